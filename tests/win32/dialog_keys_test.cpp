/*
 * Checks the mapping from a key, its modifiers and the focus to a dialog action, passed as plain
 * values, so no window or keyboard state is needed.
 */
#include "ui/win32/dialog_keys.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

TEST(DialogKeys, TabMovesTheFocusAndEnterPressesOnlyAFocusedButton) {
  // The four flags stand in the order of the call's parameters; swapped ones would still compile.
  // Alt+Enter on a button sets the last two and gives kNone, where Enter alone gives kPress.
  const struct {
    const char* name;
    unsigned key;
    bool shift, ctrl, alt, onButton;
    DialogKey action;
  } cases[] = {
      {"Tab", VK_TAB, false, false, false, false, DialogKey::kFocusNext},
      {"Tab on a button", VK_TAB, false, false, false, true, DialogKey::kFocusNext},
      {"Shift+Tab", VK_TAB, true, false, false, false, DialogKey::kFocusPrevious},
      {"Ctrl+Tab is no move", VK_TAB, false, true, false, false, DialogKey::kNone},
      {"Alt+Tab belongs to the system", VK_TAB, false, false, true, false, DialogKey::kNone},
      {"Enter on a button", VK_RETURN, false, false, false, true, DialogKey::kPress},
      {"Enter in a field: no default button", VK_RETURN, false, false, false, false,
       DialogKey::kNone},
      {"Alt+Enter on a button", VK_RETURN, false, false, true, true, DialogKey::kNone},
      {"Escape: no cancel button", VK_ESCAPE, false, false, false, true, DialogKey::kNone},
      {"Space is the button's own", VK_SPACE, false, false, false, true, DialogKey::kNone},
  };
  for (const auto& c : cases) {
    // A failed case doesn't stop the loop, and its name tells which row failed.
    EXPECT_EQ(DialogKeyAction(c.key, c.shift, c.ctrl, c.alt, c.onButton), c.action) << c.name;
  }
}

}  // namespace
}  // namespace tovrel
