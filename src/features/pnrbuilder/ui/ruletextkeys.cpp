/*
 * Filters an editor's key presses before the editor sees them: returning true swallows the key,
 * false lets the editor handle it.
 */
#include "features/pnrbuilder/ui/ruletextkeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

RuleTextKeys::RuleTextKeys(QPlainTextEdit *editor, bool enterBreaksLine)
    : QObject(editor)
    , m_editor(editor)
    , m_enterBreaksLine(enterBreaksLine)
{
    editor->installEventFilter(this);
}

bool RuleTextKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_editor || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Tested before the modifiers, so Shift+Enter follows the same rule.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        return !m_enterBreaksLine;
    const QString text = key->text();
    // Arrow keys have no one-letter text, and Ctrl+C must stay a shortcut.
    if (m_editor->isReadOnly() || text.size() != 1 || text.at(0) < u'a' || text.at(0) > u'z'
        || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    QTextCursor cursor = m_editor->textCursor();
    // Replaces a selection, as normal typing does.
    cursor.insertText(text.toUpper());
    m_editor->setTextCursor(cursor);
    return true;
}
