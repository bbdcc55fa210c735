#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

/**
 * Shows the program's message boxes. Forms and widgets go through
 * MessagePresenter::instance() instead of calling QMessageBox directly, so a
 * test can install its own presenter (setInstance) that records the texts and
 * answers questions without a modal loop.
 */
class MessagePresenter
{
public:
    virtual ~MessagePresenter();

    virtual void showError(QWidget *parent, const QString &text) = 0;
    virtual void showInformation(QWidget *parent, const QString &text) = 0;
    /// Returns QMessageBox::Yes, No or Cancel.
    virtual QMessageBox::StandardButton askYesNoCancel(QWidget *parent, const QString &text) = 0;
    /// A question with Yes and No only; true for Yes. By default the answer of askYesNoCancel.
    virtual bool askYesNo(QWidget *parent, const QString &text);
    /// A warning with OK and Cancel; true for OK. By default the answer of askYesNo.
    virtual bool askOkCancel(QWidget *parent, const QString &text);

    /// The presenter in use: the one installed with setInstance(), else the message-box one.
    static MessagePresenter &instance();
    /**
     * Installs `presenter` (not owned; nullptr restores the message-box one)
     * and returns the one it replaces, or nullptr when that was the default.
     */
    static MessagePresenter *setInstance(MessagePresenter *presenter);
};
