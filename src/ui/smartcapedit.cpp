/*
 * Re-capitalises text as the user types, for a line edit, a combo and, through an event filter,
 * widgets of other classes. Gaining focus records whether the text was blank; each key release
 * then asks capitalisesOn, and recapitalise rewrites the text through a callback that knows how
 * its control takes a new text. The combo also matches its text to its items, both then and when
 * it loses focus.
 */
#include "smartcapedit.h"

#include "util/lettercase.h"
#include "util/smartcap.h"

#include <QCompleter>
#include <QSignalBlocker>
#include <QKeyEvent>

#include <functional>

namespace {

bool capitalisesOn(TSmartCapOption option, bool blankWhenEnter, int key)
{
    // The blank state dates from gaining focus, so with scoWhenInitialBlank a field entered empty
    // keeps capitalising after its first letter, while one entered with text is left alone.
    const bool wanted = option == TSmartCapOption::scoWhenTyping
        || (option == TSmartCapOption::scoWhenInitialBlank && blankWhenEnter);
    // Arrow keys only move the cursor or selection, so their release must not rewrite the text.
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
    return wanted && !arrow;
}

void recapitalise(QLineEdit *edit, bool keepsCodes, const std::function<void(const QString &)> &put)
{
    // Read before put, because setting the text drops the selection and moves the cursor to the
    // end. selectionStart() is -1 without a selection; the cursor position then serves, so a
    // cursor at 3 returns to 3.
    const int start = edit->selectionStart() >= 0 ? edit->selectionStart() : edit->cursorPosition();
    const int length = edit->selectionLength();
    put(keepsCodes ? LetterCase::CodeOrCapitalized(edit->text(), LetterCase::WordRule::TypedWords)
                   : SmartCapEdit::CapitalizeWords(edit->text()));
    if (length > 0)
        edit->setSelection(start, length);
    else
        edit->setCursorPosition(start);
}

} // namespace

TSmartCapEdit::TSmartCapEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void TSmartCapEdit::focusInEvent(QFocusEvent *event)
{
    m_blankWhenEnter = text().isEmpty();
    QLineEdit::focusInEvent(event);
}

void TSmartCapEdit::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    if (capitalisesOn(m_option, m_blankWhenEnter, event->key()))
        recapitalise(this, m_keepsCodes, [this](const QString &text) { setText(text); });
}

TSmartCapCombo::TSmartCapCombo(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
}

void TSmartCapCombo::focusInEvent(QFocusEvent *event)
{
    m_blankWhenEnter = currentText().isEmpty();
    QComboBox::focusInEvent(event);
}

void TSmartCapCombo::keyReleaseEvent(QKeyEvent *event)
{
    QComboBox::keyReleaseEvent(event);
    if (!lineEdit() || !capitalisesOn(m_option, m_blankWhenEnter, event->key()))
        return;
    recapitalise(lineEdit(), false, [this](const QString &text) {
        const int found = findText(text, Qt::MatchFixedString);
        if (found >= 0) {
            setCurrentIndex(found);
            return;
        }
        setEditText(text);
        // The text can differ here when the completion has extended it; ForceText then sets it
        // again.
        if (currentText() != text)
            ForceText(text);
    });
}

void TSmartCapCombo::ForceText(const QString &text)
{
    QLineEdit *edit = lineEdit();
    if (!edit)
        return;
    // The completion may not lengthen what is set here: what it finds it hands the edit by its signals.
    const QSignalBlocker suspended(edit->completer());
    edit->setText(text);
}

namespace {

QString asciiUpper(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper) {
        // Letters outside a to z stay as they are: "Zoë" becomes "ZOë".
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return upper;
}

} // namespace

void TSmartCapCombo::focusOutEvent(QFocusEvent *event)
{
    const QString text = currentText();
    int found = findText(text, Qt::MatchFixedString);
    if (found < 0) {
        // The list's look-up missed it: the first item equal in plain ASCII capitals is taken.
        const QString upper = asciiUpper(text);
        for (int i = 0; i < count() && found < 0; ++i) {
            if (asciiUpper(itemText(i)) == upper)
                found = i;
        }
    }
    // An exact match leaves the index alone. This comes before the base class handles the focus
    // loss, which then meets the item's spelling.
    if (found >= 0 && itemText(found) != text)
        setCurrentIndex(found);
    QComboBox::focusOutEvent(event);
}

TSmartCapFilter::TSmartCapFilter(QWidget *watched, QLineEdit *edit, TSmartCapOption option)
    : QObject(watched)
    , m_edit(edit)
    , m_option(option)
{
    // The filter is a child of the watched widget and is deleted with it; the edit is held by a
    // QPointer, which turns null if the edit goes first.
    watched->installEventFilter(this);
}

// Runs before the watched widget handles the event, and passes it on through the base class, so
// the widget still receives its keys and focus changes.
bool TSmartCapFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (m_edit && event->type() == QEvent::FocusIn) {
        m_blankWhenEnter = m_edit->text().isEmpty();
    } else if (m_edit && event->type() == QEvent::KeyRelease
               && capitalisesOn(m_option, m_blankWhenEnter, static_cast<QKeyEvent *>(event)->key())) {
        auto *combo = qobject_cast<QComboBox *>(watched);
        recapitalise(m_edit, m_keepsCodes, [this, combo](const QString &text) {
            if (!combo) {
                // Setting an equal text would still clear the edit's undo history.
                if (m_edit->text() != text)
                    m_edit->setText(text);
                return;
            }
            const int found = combo->findText(text, Qt::MatchFixedString);
            if (found >= 0)
                combo->setCurrentIndex(found);
            else
                combo->setEditText(text);
        });
    }
    return QObject::eventFilter(watched, event);
}
