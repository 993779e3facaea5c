/*
 * Stands between a line edit and its typed text as an event filter. Key presses and input-method
 * commits are cut into characters, and each is handed to the callback, which edits it in place. A
 * lone character that comes back unchanged is left to the field; otherwise the event is consumed
 * and the result inserted from here. The free function only converts between QString and UTF-16
 * around the shared number rule.
 */
#include "ui/qt/number_key_filter.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <utility>

#include "core/separators.h"
#include "ui/common/number_key_filter.h"
#include "ui/qt/qt_text.h"

namespace tovrel {

namespace {

constexpr QChar kBackspace(kBackspaceKey);

// The length in UTF-16 units of the character that starts at text[i].
qsizetype CharLength(const QString& text, qsizetype i) {
  // An unpaired surrogate counts as one unit, so a loop stepping by this length always advances.
  return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

}  // namespace

void FilterNumberKey(const QString& fieldText, QString& key) {
  std::u16string typed = ToU16(key);
  FilterNumberKey(ToU16(fieldText), typed, ToU16(QString::fromUtf8(RegionalSeparators().decimal)));
  key = FromU16(typed);
}

NumberKeyFilter::NumberKeyFilter(QLineEdit* field, KeyPress keyPress)
    : QObject(field), field_(field), keyPress_(std::move(keyPress)) {
  field_->installEventFilter(this);
}

bool NumberKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != field_) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
      return FilterKeyPress(static_cast<const QKeyEvent&>(*event));
    case QEvent::InputMethod: {
      const auto& commit = static_cast<const QInputMethodEvent&>(*event);
      // An event with preedit text alone is still consumed: its commit string is empty, so nothing
      // is inserted.
      if (commit.commitString().isEmpty() && commit.preeditString().isEmpty()) return false;
      FilterCommit(commit);
      return true;
    }
    default:
      return false;
  }
}

bool NumberKeyFilter::FilterKeyPress(const QKeyEvent& event) {
  // Tab and Delete carry control characters ("\t", DEL) on some platforms, but
  // they are keys the field or the dialog handles before any character arises.
  switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
      return false;
    default:
      break;
  }
  const QString text = event.text();
  if (text.isEmpty()) return false;
  // True for exactly one character, be it one unit or a surrogate pair; longer text is filtered
  // piece by piece.
  if (CharLength(text, 0) == text.size()) {
    QString key = text;
    keyPress_(field_, key);
    // An accepted backspace takes this way too, so the field does the deleting itself.
    if (key == text) return false;  // the field inserts it as usual
    if (!key.isEmpty()) field_->insert(key);
    return true;
  }
  InsertFiltered(text);
  return true;
}

void NumberKeyFilter::FilterCommit(const QInputMethodEvent& event) {
  InsertFiltered(event.commitString());
}

void NumberKeyFilter::InsertFiltered(const QString& text) {
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype length = CharLength(text, i);
    QString key = text.mid(i, length);
    i += length;
    // Earlier characters are already in the field when the next is offered. With FilterNumberKey
    // as the rule and "," as separator, "1.5.2" typed into an empty field gives "1,52".
    keyPress_(field_, key);
    if (key.isEmpty()) continue;
    // Backspace has to delete; insert() would treat it as text.
    if (key == QString(kBackspace)) {
      field_->backspace();
    } else {
      field_->insert(key);
    }
  }
}

}  // namespace tovrel
