#pragma once

#include <QString>

/**
 * What a data module may ask of the user without knowing widgets: a Yes/No
 * question and an error box with an OK button. The program's implementation
 * shows message boxes (ui/messagepresenterconfirm.h); tests give their own.
 */
class IConfirm
{
public:
    virtual ~IConfirm() = default;

    /// Asks `text` with Yes and No buttons; true for Yes.
    virtual bool askYesNo(const QString &text) = 0;
    /// Warns with `text` and OK and Cancel buttons; true for OK. Without its own box, the Yes/No question.
    virtual bool askOkCancel(const QString &text) { return askYesNo(text); }
    /// Shows `text` in an error box with an OK button and returns when it is closed.
    virtual void showError(const QString &text) = 0;
    /// Shows `text` in an information box with an OK button; without its own box, the error box.
    virtual void showInformation(const QString &text) { showError(text); }
};
