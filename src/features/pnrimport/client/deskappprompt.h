#pragma once

#include "util/registeredservice.h"

class QWidget;

/**
 * Asks the agent to log into the Teskar desktop product when its web-services
 * plug-in cannot reach it (a PNR read or a PNR sent). The PNR import windows
 * register the form; while none is registered nothing is asked.
 */
class DeskAppPrompt : public RegisteredService<DeskAppPrompt>
{
public:
    virtual ~DeskAppPrompt() = default;
    /// Shows the question modally over `parent`.
    virtual void Prompt(QWidget *parent) = 0;

    /// The registered prompt over `parent`; nothing when none is registered.
    static void Ask(QWidget *parent)
    {
        if (DeskAppPrompt *prompt = Instance())
            prompt->Prompt(parent);
    }
};
