/*
 * Tracks whether the window is up only for lack of a tray, a mark that reading it through
 * IconInTray also clears.
 */
#include "ui/common/lack_of_tray.h"

namespace tovrel {

void LackOfTrayWindow::ShownForLackOfTray(bool wasHidden) {
  if (!wasHidden) {
    shownForLackOfTray_ = false;
    return;
  }
  shownForLackOfTray_ = true;
  // Forgets a loss of activation from before this showing, or the window's first activation would
  // count as the user's return.
  deactivatedSinceShown_ = false;
}

void LackOfTrayWindow::ActivationChanged(bool active) {
  if (!active) {
    deactivatedSinceShown_ = true;
  } else if (deactivatedSinceShown_) {
    shownForLackOfTray_ = false;  // the user came back to it
  }
}

bool LackOfTrayWindow::IconInTray() {
  const bool back = shownForLackOfTray_;
  shownForLackOfTray_ = false;
  return back;
}

}  // namespace tovrel
