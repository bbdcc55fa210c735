#pragma once

#include "util/registeredservice.h"

#include <QString>

class QWidget;

/**
 * The "Confirmation" question with "Do not prompt me again" of the profile's
 * card dialog, for other features' windows asking before a card number is
 * shown in full. The profile windows install it; while none is installed the
 * answer is No.
 */
class ConfirmationPrompt : public RegisteredService<ConfirmationPrompt>
{
public:
    struct Answer
    {
        bool yes = false;
        /// "Do not prompt me again" was ticked, whatever the answer.
        bool doNotPromptAgain = false;
    };

    virtual ~ConfirmationPrompt() = default;
    /// Shows `message` modally over `parent`.
    virtual Answer Confirm(QWidget *parent, const QString &message) = 0;

    /// The installed question's answer; No while none is installed.
    static Answer Ask(QWidget *parent, const QString &message)
    {
        ConfirmationPrompt *prompt = Instance();
        return prompt ? prompt->Confirm(parent, message) : Answer{};
    }
};
