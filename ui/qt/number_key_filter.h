#pragma once
// The key filter of the settings dialog's number fields, at the level of typed
// characters: key presses that carry text and the commits of input methods.

#include <QObject>
#include <QString>
#include <functional>

class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;

namespace tovrel {

/// One typed character for a number field whose whole text is fieldText.
/// Digits "0" to "9" and backspace pass unchanged; "," and "." (and the regional
/// decimal separator itself) become the regional decimal separator unless
/// fieldText already holds one, wherever the caret and the selection are;
/// anything else is discarded, which leaves key empty.
///   "" + "." -> "," (with ","),  "1,5" + "." -> "",  "1" + "a" -> "",  "1" + "7" -> "7"
void FilterNumberKey(const QString& fieldText, QString& key);

/// Runs every character typed into a line edit through a handler that may
/// replace it or discard it (by leaving it empty) before the field inserts it.
/// A discarded key press is consumed, so the field and the dialog never see it:
/// Enter, Escape and the shortcuts that arrive as control characters (Ctrl+C,
/// Ctrl+V, Ctrl+X, Ctrl+Z) do nothing. Keys without a character (arrows, Home,
/// End, Shift+Insert), Tab and Delete pass untouched, and so does the context
/// menu's paste. Input-method commits go through the handler too, and their
/// preedit text is dropped, so that no composed text slips past it.
class NumberKeyFilter : public QObject {
 public:
  using KeyPress = std::function<void(QObject* sender, QString& key)>;

  /// Installs itself on field, which owns it.
  NumberKeyFilter(QLineEdit* field, KeyPress keyPress);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool FilterKeyPress(const QKeyEvent& event);
  void FilterCommit(const QInputMethodEvent& event);
  /// Offers each character of text to the handler and inserts what it lets pass.
  void InsertFiltered(const QString& text);

  QLineEdit* field_;
  KeyPress keyPress_;
};

}  // namespace tovrel
