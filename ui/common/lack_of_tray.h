#pragma once
// The main window and the tray, as both programs keep them. When the icon has
// no tray to sit in for a while, the window comes up, as the one way in left.
// When the icon gets into a tray later (a panel or a taskbar that starts after
// the program, at log-on), a window that came up only for that goes back into
// it, unless the user has taken it up in the meantime: a press of a mouse
// button or a key in it, a press on the icon, or coming back to it after it
// had lost the activation.

namespace tovrel {

/// No tray for this long, at start-up too: the window comes up.
inline constexpr int kNoTrayGraceMs = 5000;

/// "Skryť" is disabled while there is no tray to hide into; its tip says why.
inline constexpr char kNoTrayTip[] = "Bez oblasti oznámení sa okno nedá skryť";  // UTF-8

class LackOfTrayWindow {
 public:
  /// The window was brought up for lack of a tray; `wasHidden` is false when
  /// it was up already, and so the user's.
  void ShownForLackOfTray(bool wasHidden);
  /// The user pressed a mouse button or a key in the window, or the icon.
  void Touched() { shownForLackOfTray_ = false; }
  /// The window got (true) or lost (false) the activation.
  void ActivationChanged(bool active);
  /// The icon got into a tray: true when the window is to go back into it now.
  /// From then on the window is the user's until it comes up for lack of a tray again.
  bool IconInTray();

  bool ShownForLackOfTray() const { return shownForLackOfTray_; }

 private:
  bool shownForLackOfTray_ = false;
  bool deactivatedSinceShown_ = false;  // the window lost the activation after it came up
};

}  // namespace tovrel
