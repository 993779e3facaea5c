#pragma once
// Enter and the keypad's Enter press a focused push button, as Space does, the
// way desktop toolkits let them. Qt's buttons take Enter only as a dialog's
// default button, which the settings dialog must not have: there, Enter typed
// in a field presses nothing.

class QPushButton;

namespace tovrel {

/// Lets Enter press `button` while it has the focus, for as long as it lives.
void PressOnEnter(QPushButton* button);

}  // namespace tovrel
