/*
 * Takes Tab, Shift+Tab and Enter out of the message loop before they are translated and
 * dispatched. HandleDialogKey reads the focus and the modifier keys, DialogKeyAction decides from
 * those values alone, and HandleDialogKey carries the decision out. Returning false leaves the
 * message to its normal course.
 */
#include "ui/win32/dialog_keys.h"

namespace tovrel {
namespace {

bool IsPushButton(HWND window) {
  wchar_t name[16] = {};
  if (GetClassNameW(window, name, 16) == 0 || lstrcmpiW(name, L"Button") != 0) return false;
  // The low style bits hold one kind of button, not separate flags, hence the mask and the
  // comparison by equality.
  const auto type = GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

bool IsEdit(HWND window) {
  wchar_t name[16] = {};
  return GetClassNameW(window, name, 16) != 0 && lstrcmpiW(name, L"Edit") == 0;
}

bool KeyDown(int virtualKey) {
  return (GetKeyState(virtualKey) & 0x8000) != 0;
}

}  // namespace

DialogKey DialogKeyAction(unsigned virtualKey, bool shift, bool ctrl, bool alt,
                          bool focusOnButton) {
  if (ctrl || alt) return DialogKey::kNone;
  if (virtualKey == VK_TAB) return shift ? DialogKey::kFocusPrevious : DialogKey::kFocusNext;
  if (virtualKey == VK_RETURN && focusOnButton) return DialogKey::kPress;
  return DialogKey::kNone;
}

bool HandleDialogKey(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  const HWND focus = GetFocus();
  if (focus == nullptr || message.hwnd != focus) return false;
  const HWND form = GetAncestor(focus, GA_ROOT);
  // With the focus on the top-level window itself there is no control to move from or to press.
  if (form == nullptr || form == focus) return false;
  const DialogKey action =
      DialogKeyAction(static_cast<unsigned>(message.wParam), KeyDown(VK_SHIFT), KeyDown(VK_CONTROL),
                      KeyDown(VK_MENU), IsPushButton(focus));
  switch (action) {
    case DialogKey::kNone:
      return false;
    case DialogKey::kFocusNext:
    case DialogKey::kFocusPrevious: {
      const HWND next = GetNextDlgTabItem(form, focus, action == DialogKey::kFocusPrevious);
      // Tab is used up even with nowhere to go, so the control never receives it.
      if (next == nullptr || next == focus) return true;
      SetFocus(next);
      // A field reached by the keyboard has its whole text selected.
      if (IsEdit(next)) SendMessageW(next, EM_SETSEL, 0, -1);
      return true;
    }
    case DialogKey::kPress:
      // The parent gets the same notification as from a mouse click, so one handler serves both.
      SendMessageW(GetParent(focus), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(focus), BN_CLICKED),
                   reinterpret_cast<LPARAM>(focus));
      return true;
  }
  return false;
}

}  // namespace tovrel
