#pragma once

#include "util/registeredservice.h"

class QString;
class QWidget;

/// What the user chose to do with an entry that was changed but not applied.
enum class TSavePromptResponse { sprCancel, sprInsert, sprUpdate };

/**
 * The question an editor of pending list entries asks before it applies one:
 * add it as a new row (Insert), write it over the selected row (Update) or
 * neither (Cancel). The res card windows install it; editors of other
 * features (the invoice's agents and payments, a branch's remarks) ask through it.
 */
class PendingEntryPrompt : public RegisteredService<PendingEntryPrompt>
{
public:
    virtual ~PendingEntryPrompt() = default;
    /// Update is offered only when `listHasRows`; any end but a choice answers sprCancel.
    virtual TSavePromptResponse Ask(QWidget *parent, const QString &subject, bool listHasRows) = 0;
};

/// The installed prompt's answer; sprCancel (the entry stays pending, nothing written) while none is installed.
inline TSavePromptResponse AskPendingEntry(QWidget *parent, const QString &subject, bool listHasRows)
{
    PendingEntryPrompt *prompt = PendingEntryPrompt::Instance();
    return prompt ? prompt->Ask(parent, subject, listHasRows) : TSavePromptResponse::sprCancel;
}
