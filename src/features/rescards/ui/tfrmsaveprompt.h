#pragma once

#include "client/pendingentryprompt.h"
#include "ui/tfmksbase.h"

class QLabel;
class QPushButton;

/**
 * Asks what becomes of a pending entry of a list: added as a new row
 * (Insert), written over the selected row (Update) or neither (Cancel).
 * Callers enable btnUpdate only when the list has rows, show the prompt
 * modally and act on SaveResponse() only when it ended with OK; any other
 * end counts as Cancel (Ask() does all of that).
 */
class TfrmSavePrompt : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfrmSavePrompt(QWidget *parent = nullptr);

    QLabel *lblMessage = nullptr;
    QPushButton *btnUpdate = nullptr;
    QPushButton *btnInsert = nullptr;
    QPushButton *btnCancel = nullptr;

    TSavePromptResponse SaveResponse() const { return m_saveResponse; }
    /// Names the changed thing in the caption and the message.
    void SetSubject(const QString &subject);

    /**
     * Shows the prompt modally for `subject`, with Update enabled only when
     * `listHasRows`; the response, or sprCancel unless it ended with OK.
     */
    static TSavePromptResponse Ask(QWidget *parent, const QString &subject, bool listHasRows);

private:
    void respond(TSavePromptResponse response, int result);

    TSavePromptResponse m_saveResponse = TSavePromptResponse::sprCancel;
};

/// Installs the prompt as the program's PendingEntryPrompt; Uninstall removes it.
void InstallPendingEntryPrompt();
void UninstallPendingEntryPrompt();
