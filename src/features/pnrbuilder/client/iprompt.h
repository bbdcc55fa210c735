#pragma once

#include <QString>

/**
 * The plain messages a sending routine shows without knowing widgets: an
 * information box and a warning, each with an OK button. Questions and
 * error boxes go through IConfirm.
 */
class IPrompt
{
public:
    virtual ~IPrompt() = default;
    virtual void showMessage(const QString &text) = 0;
    virtual void showWarning(const QString &text) = 0;
};
