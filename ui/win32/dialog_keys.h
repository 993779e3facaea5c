#pragma once
// The keys that work across the controls of both windows, as in a dialog:
// Tab and Shift+Tab move the focus in the tab order, Enter presses a focused
// button. Neither window has a default or a cancel button, so Enter in a field
// and Escape anywhere do nothing. Space on a button is the button's own.

#include <windows.h>

namespace tovrel {

enum class DialogKey { kNone, kFocusNext, kFocusPrevious, kPress };

/// What a key press does, given the modifier keys held and what has the focus.
DialogKey DialogKeyAction(unsigned virtualKey, bool shift, bool ctrl, bool alt, bool focusOnButton);

/// Carries out a key press meant for a control of one of the program's
/// windows; true when the message is used up.
bool HandleDialogKey(const MSG& message);

}  // namespace tovrel
