#pragma once

#include <QWidget>

class QPlainTextEdit;

/**
 * A plain window that follows the debug log live: every line the log accepts
 * is appended to its memo. It has no parent, so it neither follows nor hides
 * with the main window, and it does not keep the program running on its
 * own. Closing it only hides it; lines keep arriving.
 */
class TFmDebugWindow : public QWidget
{
public:
    TFmDebugWindow();

    QPlainTextEdit *Memo1() const { return m_memo1; }
    /// Adds `text` (CR LF line ends allowed) as new memo lines; an empty text adds nothing.
    void appendLine(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPlainTextEdit *m_memo1;
};

/**
 * Creates the debug window (once per run), registers its listener with the
 * debug log, which hands it the recent lines at once, and shows it. A
 * second call does nothing. User-interface thread only.
 */
void ShowDebugWindow();
/// The window ShowDebugWindow() created; nullptr before (or after FreeDebugWindow()).
TFmDebugWindow *DebugWindow();
/**
 * The debug log's listener: may run in any thread. It queues the append of
 * `text` to the user-interface thread and returns at once; it never waits for
 * the window.
 */
void DebugWindowListener(const QString &text);
/// Program end: unregisters the listener and frees the window.
void FreeDebugWindow();
