#pragma once

#include "features/merge/client/mailerwriter.h"
#include "features/merge/client/mergeemailbodies.h"
#include "features/merge/client/mergeemailrunlog.h"
#include "features/merge/client/mergeemailsendrun.h"
#include "features/merge/ui/tfmbasecreatemailer.h"
#include "features/merge/ui/tfmmergeemail.h"

#include <QObject>

#include <memory>
#include <optional>

class TfmCreateMailerTemplate;

/**
 * The client survey attached to each merged message when "Client Survey" is
 * checked: its PDF for the recipient in hand, written into the message's
 * folder (with a trailing "/"); empty when the recipient has none. Sending
 * with the box checked is refused while none is installed.
 */
struct MergeEmailSurveyAttachment
{
    std::function<QString(TfmMergeEmail &form, const QString &folder)> build;

    static MergeEmailSurveyAttachment &Registered();
};

/**
 * The sending side of a merge-to-e-mail window: the checks and questions
 * before a send, the run (on a worker, the window disabled and the
 * progress window live meanwhile), the summary and the log, the mailers
 * after each message or for every recipient, the close questions, and the
 * clean-up of the run logs when the window goes.
 */
class MergeEmailSending final : public QObject, public MergeEmailFormSending
{
    Q_OBJECT

public:
    explicit MergeEmailSending(TfmMergeEmail &form);
    /// Deletes the logs without errors unless the user keeps every log.
    ~MergeEmailSending() override;

    void Send(bool all) override;
    bool ConfirmClose() override;
    bool CloseQuery() override;
    void CreateMailersClicked() override;

    /// Whether a send may start; a failing check brings its tab forward and says why.
    bool CheckBeforeSend(bool all);
    /// nullopt when the send is cancelled, else whether mailers follow each message.
    std::optional<bool> ConfirmAutoMailers();
    bool ConfirmCCCopies();
    /// The trial merge of both bodies for the recipient on screen; false, having said why, for a broken field.
    bool CheckMergeFields();
    void SendCurrentEmail();
    void SendAllEmails();
    /// True when mailers were made for a list of recipients.
    bool CreateMailers();

    MergeEmailRunLog &Log() { return m_log; }
    int MailerCount() const { return m_mailerCount; }

private:
    /// The run of `scope` with the progress window, then its summary.
    void runWithProgress(MergeEmailSendRun::Scope scope, MergeEmailRunRecipients &recipients, bool createMailers);
    /// The bodies built from the editors for this send; false, having said why, when they cannot be built.
    bool prepareBodies();
    MergeEmailRunMessage message() const;
    MergeEmailRunHooks hooks(bool createMailers);
    MergeEmailRunRecipient recipientOnScreen();
    void showSummary(int sent);
    void openLog();
    /// Refuses with a message when the login may not add mailers.
    bool mayAddMailers();
    TfmCreateMailerTemplate &mailerTemplate();
    void setFormEnabled(bool enabled);
    /// A new run log; false, having said why, when it cannot be written.
    bool startLog();
    QString loginName() const;
    CreateMailerSources mailerSources() const;

    TfmMergeEmail &m_form;
    MergeEmailRunLog m_log;
    std::unique_ptr<TfmCreateMailerTemplate> m_mailerTemplate;
    std::unique_ptr<MailerWriter> m_mailerWriter;
    MailerRecord m_mailerRecord;
    PreparedEmailBodies m_bodies;
    QList<QWidget *> m_disabled;
    int m_mailerCount = 0;
    bool m_sentEmail = false;
    bool m_createdMailers = false;
    bool m_sendAllClicked = false;
};

/// The sending side every merge-to-e-mail window gets once the merge feature's windows are registered.
std::unique_ptr<MergeEmailFormSending> CreateMergeEmailSending(TfmMergeEmail &form);
