#include "features/merge/ui/mergeemailsending.h"

#include "client/tkscache.h"
#include "data/userpermissions.h"
#include "features/merge/client/ksemail.h"
#include "features/merge/client/mailerwriter.h"
#include "features/merge/client/mergeemailbodykinds.h"
#include "features/merge/ui/mergeemailbodypages.h"
#include "features/merge/ui/tfmcreatemailer.h"
#include "features/merge/ui/tfmcreatemailertemplate.h"
#include "features/merge/ui/tfmmergeemailprogress.h"
#include "features/merge/ui/tfremailsettings.h"
#include "features/security/client/tloginsecurity.h"
#include "ui/messagepresenter.h"
#include "ui/waitcursorscope.h"
#include "util/filefuncs.h"
#include "util/shellopen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

/// The bodies as the editors hold them, the same for every recipient.
struct TypedBodies
{
    QString plain;
    QString html;
};

TypedBodies typedBodies(const MergeEmailBodyPages &bodies)
{
    TypedBodies typed;
    const QString kind = bodies.Mode();
    const bool templateTab = bodies.HtmlTransport() || kind == MergeEmailBodyKinds::RawHtml;
    typed.plain = templateTab ? bodies.mmText->toPlainText() : bodies.mmBodyPlain->toPlainText();
    if (kind == MergeEmailBodyKinds::RawHtml)
        typed.html = bodies.mmHTML->toPlainText();
    return typed;
}

MessagePresenter &messages()
{
    return MessagePresenter::instance();
}

} // namespace

MergeEmailSending::MergeEmailSending(TfmMergeEmail &form) : m_form(form)
{
}

MergeEmailSending::~MergeEmailSending()
{
    bool keepAll = false;
    try {
        keepAll = MergeEmailRunLog::KeepAllLogs();
    } catch (const std::exception &) {
        // A setting stored in another form than a flag keeps nothing.
    }
    m_log.CleanUp(keepAll);
}

void MergeEmailSending::Send(bool all)
{
    if (!m_form.Email())
        return;
    if (all)
        SendAllEmails();
    else
        SendCurrentEmail();
}

bool MergeEmailSending::CheckBeforeSend(bool all)
{
    MergeEmailBodyPages &bodies = m_form.Bodies();
    TfrEmailSettings *frame = m_form.SettingsFrame();
    if (frame)
        frame->ApplyGUIToEmail();
    const auto fail = [&](QWidget *control, const QString &text) {
        for (QWidget *page = control; page; page = page->parentWidget()) {
            if (bodies.PageControl1->indexOf(page) >= 0) {
                bodies.PageControl1->setCurrentWidget(page);
                break;
            }
        }
        if (control)
            control->setFocus();
        if (!text.isEmpty())
            messages().showError(&m_form, text);
        return false;
    };
    if (!all && m_form.edTo->text().trimmed().isEmpty())
        return fail(m_form.edTo, tr("Please enter TO E-mail address"));
    if (frame) {
        QString message;
        QWidget *control = nullptr;
        if (!frame->AreRequiredFieldsSet(message, control))
            return fail(control ? control : bodies.tabSettings, message);
        if (!frame->TestEmailSettings())
            return fail(bodies.tabSettings, tr("Test of E-mail settings failed."));
    }
    if (bodies.Mode() == MergeEmailBodyKinds::RawHtml && bodies.mmText->toPlainText().trimmed().isEmpty()
        && !messages().askYesNo(&m_form, tr("The Plain Text section is empty. Do you want to send E-mail anyway?")))
        return fail(bodies.tabDocTemplate, {});
    return true;
}

bool MergeEmailSending::mayAddMailers()
{
    const TLoginSecurity *login = m_form.FormSources().login;
    if (!login || login->QueryPermissions().CheckPermittedOnActivity(2, TSecAccessType::atWrite))
        return true;
    messages().showError(&m_form, tr("You do not have the right to add mailers: no mailer can be created."));
    return false;
}

TfmCreateMailerTemplate &MergeEmailSending::mailerTemplate()
{
    if (!m_mailerTemplate) {
        CreateMailerSources sources;
        if (TKSCache *cache = Cache())
            sources = CreateMailerSources::fromCache(*cache);
        sources.connection = m_form.FormSources().connection;
        if (const TLoginSecurity *login = m_form.FormSources().login)
            sources.loginName = login->LoginName();
        m_mailerTemplate = std::make_unique<TfmCreateMailerTemplate>(sources, &m_form);
    }
    return *m_mailerTemplate;
}

std::optional<bool> MergeEmailSending::ConfirmAutoMailers()
{
    if (!m_form.chAutoCreate->isChecked())
        return false;
    const QString question = tr("Automatically create a mailer after each E-mail sent?") + QStringLiteral("\r\n(\"")
        + tr("No") + tr("\" will cancel send.  Uncheck \"") + tr("Auto-Create")
        + tr("\" mailers if you do not want this feature)");
    if (!messages().askYesNo(&m_form, question)) {
        messages().showInformation(&m_form, tr("Cancelled"));
        return std::nullopt;
    }
    if (!mayAddMailers())
        return std::nullopt;
    if (mailerTemplate().exec() != QDialog::Accepted) {
        messages().showInformation(&m_form, tr("Cancelled"));
        return std::nullopt;
    }
    return true;
}

bool MergeEmailSending::ConfirmCCCopies()
{
    if (m_form.edCC->text().trimmed().isEmpty())
        return true;
    QString question = tr("By including the CC entry, the CC recipient(s) will receive % copies of this E-mail.");
    question.replace(question.indexOf(u'%'), 1, QString::number(m_form.Recipients().RecipientCount()));
    return messages().askYesNo(&m_form, question + QStringLiteral("\r\n") + tr("Continue?"));
}

MergeEmailRunMessage MergeEmailSending::message() const
{
    MergeEmailRunMessage message;
    message.subject = m_form.edSubject->text();
    message.cc = m_form.edCC->text();
    if (m_form.UseBCC())
        message.bcc = m_form.mmBCC->toPlainText();
    message.priority = m_form.cbPriority->currentIndex();
    message.attachments = m_form.Bodies().Attachments().Names();
    return message;
}

MergeEmailRunHooks MergeEmailSending::hooks(bool createMailers)
{
    MergeEmailRunHooks hooks;
    const TypedBodies typed = typedBodies(m_form.Bodies());
    hooks.fillMessage = [typed](TKSCustomEmail &email, const MergeEmailRunRecipient &, const QString &) {
        email.Body().SetText(typed.plain);
        if (email.HTMLEnabled() && !typed.html.isEmpty()) {
            email.SetKSContentType(TKSContentType::HTML);
            email.HTMLBody().SetText(typed.html);
        } else {
            email.SetKSContentType(TKSContentType::PlainText);
        }
    };
    m_mailerWriter.reset();
    if (createMailers) {
        m_mailerRecord = mailerTemplate().Mailer(-1, -1);
        if (MailerActivities::Instance() && m_form.FormSources().connection)
            m_mailerWriter = MailerActivities::Instance()->Writer(*m_form.FormSources().connection);
        hooks.addMailer = [this](const MergeEmailRunRecipient &recipient) {
            if (!m_mailerWriter)
                throw Exception(tr("Mailers are not available in this version."));
            MailerRecord mailer = m_mailerRecord;
            mailer.profileNo = recipient.info.profileNo;
            mailer.rescardNo = recipient.info.rescardNo;
            m_mailerWriter->InsertMailerRec(mailer);
        };
    }
    return hooks;
}

MergeEmailRunRecipient MergeEmailSending::recipientOnScreen()
{
    const QString to = m_form.edTo->text();
    MergeEmailRunRecipient recipient;
    if (m_form.HasRecipientRows() && !m_form.UseBCC()) {
        recipient = MergeEmailRecipientWalk(m_form.Recipients(), m_form.RescardNo()).Current();
    } else {
        const qint64 profileNo = m_form.SingleProfileNo();
        recipient.info.profileNo = profileNo;
        recipient.info.rescardNo = m_form.RescardNo();
        if (m_form.RescardNo() >= 0)
            recipient.subject = MergeEmailLogSubject::Rescard(profileNo, m_form.RescardNo());
    }
    recipient.to = to;
    recipient.info = MergeEmailSentInfo::Of(to, recipient.info.profileNo, recipient.info.rescardNo);
    return recipient;
}

void MergeEmailSending::setFormEnabled(bool enabled)
{
    // The form's own widgets, not its windows: the progress window stays live.
    if (!enabled) {
        m_disabled.clear();
        for (QWidget *child : m_form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow() && child->isEnabled()) {
                child->setEnabled(false);
                m_disabled << child;
            }
        }
        return;
    }
    for (QWidget *child : std::as_const(m_disabled))
        child->setEnabled(true);
    m_disabled.clear();
}

void MergeEmailSending::runWithProgress(MergeEmailSendRun::Scope scope, MergeEmailRunRecipients &recipients,
                                        bool createMailers)
{
    MergeEmailSendRun run(*m_form.Email(), m_log, m_form.FormSources().runParameters);
    run.SetMessage(message());
    run.SetHooks(hooks(createMailers));
    run.SetRescardMode(m_form.Recipients().InRescardMode());
    TfmMergeEmailProgress progress(&m_form);
    progress.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(&run, &MergeEmailSendRun::Progress, &progress, [&progress](int done, int total, int errors) {
        progress.SetMaxProgress(total);
        progress.SetProgress(done);
        progress.SetErrorCount(errors);
        progress.UpdateGauge();
    }, Qt::QueuedConnection);
    connect(&run, &MergeEmailSendRun::Finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    connect(progress.btnCancel(), &QPushButton::clicked, &progress, [&run, &progress] {
        if (progress.Canceled)
            run.Cancel();
    });
    setFormEnabled(false);
    progress.show();
    run.Start(scope, recipients, createMailers);
    loop.exec();
    run.Wait();
    progress.hide();
    setFormEnabled(true);
    m_mailerCount += run.MailerCount();
    m_sentEmail = m_sentEmail || run.SentAny();
    m_mailerWriter.reset();
    showSummary(run.SentCount());
}

void MergeEmailSending::SendCurrentEmail()
{
    if (!CheckBeforeSend(false))
        return;
    m_log.ResetRunCounters();
    const std::optional<bool> createMailers = ConfirmAutoMailers();
    if (!createMailers)
        return;
    try {
        m_log.Start(m_form.FormSources().login ? m_form.FormSources().login->LoginName() : QString());
    } catch (const Exception &error) {
        messages().showError(&m_form, error.message());
        return;
    }
    MergeEmailOneRecipient recipient(recipientOnScreen());
    runWithProgress(MergeEmailSendRun::Scope::Current, recipient, *createMailers);
    if (m_log.ErrorCount() == 0 && m_form.UseBCC())
        m_form.reject();
}

void MergeEmailSending::SendAllEmails()
{
    if (!CheckBeforeSend(true))
        return;
    m_log.ResetRunCounters();
    const std::optional<bool> createMailers = ConfirmAutoMailers();
    if (!createMailers)
        return;
    if (!messages().askYesNo(&m_form, tr("Are you sure you are ready to send all merged E-mails?"))
        || !ConfirmCCCopies())
        return;
    try {
        m_log.Start(m_form.FormSources().login ? m_form.FormSources().login->LoginName() : QString());
    } catch (const Exception &error) {
        messages().showError(&m_form, error.message());
        return;
    }
    MergeEmailRecipientWalk recipients(m_form.Recipients(), m_form.RescardNo());
    runWithProgress(MergeEmailSendRun::Scope::All, recipients, *createMailers);
    m_sendAllClicked = true;
    m_form.reject();
}

void MergeEmailSending::showSummary(int sent)
{
    const int errors = m_log.ErrorCount();
    const QString summary = tr("** Merge to E-mail Summary **") + u'\r' + tr("Total sent: ") + QString::number(sent)
        + u'\r' + tr("Total errors: ") + QString::number(errors) + u'\r' + tr("Mailers created: ")
        + QString::number(m_mailerCount);
    messages().showInformation(&m_form, summary);
    m_mailerCount = 0;
    if (errors > 0) {
        messages().showError(&m_form, tr("Errors were encountered during the Merge to E-mail. Press OK to view the "
                                         "log of errors."));
        openLog();
    }
}

void MergeEmailSending::openLog()
{
    try {
        TShellExecObj open(m_log.Path(), {}, GetTempPath(), false, true);
        open.Execute();
    } catch (const Exception &error) {
        messages().showError(&m_form, error.message());
    }
}

bool MergeEmailSending::CreateMailers()
{
    if (!mayAddMailers())
        return false;
    CreateMailerSources sources;
    if (TKSCache *cache = Cache())
        sources = CreateMailerSources::fromCache(*cache);
    sources.connection = m_form.FormSources().connection;
    if (const TLoginSecurity *login = m_form.FormSources().login)
        sources.loginName = login->LoginName();
    TfmCreateMailer dialog(sources, &m_form);
    const bool single = m_form.IsSingleRecipient();
    dialog.ShowRecordCount(single ? 1 : m_form.Recipients().RecipientCount());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    WaitCursorScope wait;
    try {
        if (single) {
            dialog.InsertMailerRec(m_form.SingleProfileNo(), m_form.RescardNo());
        } else {
            QList<MergeEmailSentInfo> handled;
            MergeEmailRecipientWalk recipients(m_form.Recipients(), m_form.RescardNo());
            for (bool inHand = recipients.First(); inHand; inHand = recipients.Next()) {
                const MergeEmailSentInfo info = recipients.Current().info;
                if (handled.contains(info))
                    continue;
                handled << info;
                dialog.InsertMailerRec(info.profileNo, info.rescardNo);
            }
        }
    } catch (const Exception &error) {
        messages().showError(&m_form, error.message());
        return false;
    }
    m_createdMailers = true;
    return !single;
}

void MergeEmailSending::CreateMailersClicked()
{
    if (CreateMailers() && m_sendAllClicked)
        m_form.reject();
}

bool MergeEmailSending::ConfirmClose()
{
    const QPushButton *createMailers = m_form.btnCreateMailer;
    if (m_sentEmail || createMailers->isHidden() || !createMailers->isEnabled())
        return true;
    return messages().askYesNo(&m_form, tr("E-mails have not been sent. Close Merge E-mail anyway?"));
}

bool MergeEmailSending::CloseQuery()
{
    const QPushButton *createMailers = m_form.btnCreateMailer;
    if (!m_sentEmail || m_createdMailers || createMailers->isHidden() || !createMailers->isEnabled())
        return true;
    switch (messages().askYesNoCancel(&m_form,
                                      tr("You have not created Mailers for these E-mails. Do you want to create Mailers?"))) {
    case QMessageBox::Cancel:
        return false;
    case QMessageBox::Yes:
        CreateMailers();
        return true;
    default:
        return true;
    }
}

std::unique_ptr<MergeEmailFormSending> CreateMergeEmailSending(TfmMergeEmail &form)
{
    return std::make_unique<MergeEmailSending>(form);
}
