/*
 * Checks whether a window that came up for lack of a tray goes back when the icon gets into one.
 * Each case shows the window, runs its own events and then asks IconInTray. The answer is no once
 * the user has touched the window or returned to it after it lost activation.
 */
#include "ui/common/lack_of_tray.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tovrel {
namespace {

// What happens to a window between its coming up for lack of a tray and the
// icon's getting into one, and whether it then goes back into the tray.
struct Case {
  std::string name;
  std::function<void(LackOfTrayWindow&)> between;
  bool backIntoTray;
};

TEST(LackOfTrayWindow, GoesBackIntoTheTrayUnlessTheUserTookItUp) {
  const std::vector<Case> cases = {
      {"left alone", [](LackOfTrayWindow&) {}, true},
      {"activated as it came up", [](LackOfTrayWindow& w) { w.ActivationChanged(true); }, true},
      {"another window activated over it",
       [](LackOfTrayWindow& w) {
         w.ActivationChanged(true);
         w.ActivationChanged(false);
       },
       true},
      {"the user came back to it",
       [](LackOfTrayWindow& w) {
         w.ActivationChanged(false);
         // Activation counts as the user's return because a deactivation came first; without one
         // it is part of the window's coming up.
         w.ActivationChanged(true);
       },
       false},
      {"a press or a key in it, or on the icon", [](LackOfTrayWindow& w) { w.Touched(); }, false},
      {"already up when the tray went", [](LackOfTrayWindow& w) { w.ShownForLackOfTray(false); },
       false},
      {"taken up, then brought up again for lack of a tray",
       [](LackOfTrayWindow& w) {
         w.Touched();
         w.ShownForLackOfTray(true);
       },
       true},
      {"deactivated before it came up again",
       [](LackOfTrayWindow& w) {
         w.ActivationChanged(false);
         w.ShownForLackOfTray(true);
         // The new showing forgets the earlier deactivation, so this activation is not taken for a
         // return.
         w.ActivationChanged(true);
       },
       true},
  };
  for (const Case& c : cases) {
    LackOfTrayWindow window;
    window.ShownForLackOfTray(true);
    c.between(window);
    EXPECT_EQ(window.IconInTray(), c.backIntoTray) << c.name;
    // Asking uses up the mark, so a second call must say no.
    EXPECT_FALSE(window.IconInTray()) << c.name << ": only once";
  }
}

TEST(LackOfTrayWindow, AWindowTheUserBroughtUpStaysWhenTheTrayComes) {
  LackOfTrayWindow window;
  EXPECT_FALSE(window.IconInTray());
}

}  // namespace
}  // namespace tovrel
