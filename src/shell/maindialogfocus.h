#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

/**
 * The modal dialogs over the main window: made window-modal, so that they
 * block only the main window and its children, and on closing they give the
 * keyboard back to the control that had it when they showed, bringing its
 * record window to the front. Installed on the application. Parentless
 * windows (the debug window) stay usable.
 */
class MainDialogFocus : public QObject
{
public:
    explicit MainDialogFocus(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void noteFocusBeforeDialog(QWidget *dialog);
    void handFocusBack(const QPointer<QWidget> &focus);

    QWidget *m_window;
    // The control that had the keyboard when each modal dialog over the window showed.
    QHash<QObject *, QPointer<QWidget>> m_focusBeforeDialog;
};
