#pragma once

#include <QObject>

class QPlainTextEdit;

/**
 * Typing in a rule text or a name format: letters a to z are entered as
 * capitals, and Enter starts a new line only where the system takes
 * multi-line entries (Teskar); elsewhere it does nothing.
 */
class RuleTextKeys : public QObject
{
    Q_OBJECT

public:
    /// Watches `editor` (and goes with it).
    explicit RuleTextKeys(QPlainTextEdit *editor, bool enterBreaksLine = false);

    void SetEnterBreaksLine(bool breaks) { m_enterBreaksLine = breaks; }
    bool EnterBreaksLine() const { return m_enterBreaksLine; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPlainTextEdit *m_editor;
    bool m_enterBreaksLine;
};
