/*
 * Takes a merge-to-e-mail window from the Send click to the questions asked on closing. Both send
 * paths run in a fixed order: checks, bodies built into m_bodies, log counters reset, the user's
 * confirmations, a new log, and last the run itself. The run calls back through hooks that merge
 * each message and, if wanted, write its mailer, so m_bodies, m_mailerRecord and m_mailerWriter
 * must be ready before it starts and stay unchanged until it ends. What a run leaves in
 * m_sentEmail, m_createdMailers and m_sendAllClicked decides how the window may close afterwards.
 */
#include "features/merge/ui/mergeemailsending.h"

#include "client/tdmappserverclient.h"
#include "client/tkscache.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/merge/client/ksemail.h"
#include "features/merge/client/mailerwriter.h"
#include "features/merge/client/mergeemailbodies.h"
#include "features/merge/client/mergeemailbodykinds.h"
#include "features/merge/client/mergeemailbodymerge.h"
#include "features/merge/ui/mergeemailbodypages.h"
#include "features/merge/ui/mergeemailmailerremarks.h"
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
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

MessagePresenter &messages()
{
    return MessagePresenter::instance();
}

TdmKSPLookupItemsClient *mailerLookups()
{
    TKSCache *cache = Cache();
    return cache ? &cache->dmKSPLookupItems() : nullptr;
}

MailerRemarksAttachments remarkAttachments(const MergeEmailBodyPages &pages)
{
    return {pages.Attachments().Names(), pages.edAttachment->text(), pages.chClientSurvey->isChecked()};
}

} // namespace

// One object for the whole program, made on first use. Its `build` is empty until someone sets it,
// which CheckBeforeSend tests before the message hook may call it.
MergeEmailSurveyAttachment &MergeEmailSurveyAttachment::Registered()
{
    static MergeEmailSurveyAttachment survey;
    return survey;
}

MergeEmailSending::MergeEmailSending(TfmMergeEmail &form) : m_form(form)
{
}

MergeEmailSending::~MergeEmailSending()
{
    bool keepAll = false;
    // An exception leaving a destructor would end the program, so reading the setting is guarded
    // and the clean-up still runs with keepAll false.
    try {
        keepAll = MergeEmailRunLog::KeepAllLogs();
    } catch (const std::exception &) {
        // A setting stored in another form than a flag keeps nothing.
    }
    m_log.CleanUp(keepAll);
}

void MergeEmailSending::Send(bool all)
{
    // runWithProgress dereferences Email(), so a form without one must stop here.
    if (!m_form.Email())
        return;
    if (all)
        SendAllEmails();
    else
        SendCurrentEmail();
}

// The first failing check ends the method, so the user sees one problem at a time. Without a
// settings frame the settings checks are skipped.
bool MergeEmailSending::CheckBeforeSend(bool all)
{
    MergeEmailBodyPages &bodies = m_form.Bodies();
    TfrEmailSettings *frame = m_form.SettingsFrame();
    if (frame)
        frame->ApplyGUIToEmail();
    // Climbs from the control through its parents until it meets a page of PageControl1, so a
    // control nested in group boxes still brings its own tab forward. An empty text moves the
    // focus without a message. The result is false so that a check can return it directly.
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
    // Only the current message uses the typed address; a send to all takes its addresses from the
    // recipient rows.
    if (!all && m_form.edTo->text().trimmed().isEmpty())
        return fail(m_form.edTo, tr("Please enter TO E-mail address"));
    if (frame) {
        QString message;
        // The check fills both by reference. The control may stay null, and then the settings tab
        // stands in for it.
        QWidget *control = nullptr;
        if (!frame->AreRequiredFieldsSet(message, control))
            return fail(control ? control : bodies.tabSettings, message);
        if (!frame->TestEmailSettings())
            return fail(bodies.tabSettings, tr("Test of E-mail settings failed."));
    }
    // Calling an empty std::function throws, so a ticked box without a builder is refused before
    // any message is made.
    if (bodies.chClientSurvey->isChecked() && !MergeEmailSurveyAttachment::Registered().build)
        return fail(bodies.chClientSurvey, tr("The client survey cannot be attached in this version."));
    // The question comes up only in raw HTML mode with a blank plain text part. After a No the
    // text passed on is empty, as the user needs no second message.
    if (bodies.Mode() == MergeEmailBodyKinds::RawHtml && bodies.mmText->toPlainText().trimmed().isEmpty()
        && !messages().askYesNo(&m_form, tr("The Plain Text section is empty. Do you want to send E-mail anyway?")))
        return fail(bodies.tabDocTemplate, {});
    return true;
}

bool MergeEmailSending::mayAddMailers()
{
    // No login object counts as permission; only a login that denies the right refuses.
    const TLoginSecurity *login = m_form.FormSources().login;
    if (!login || login->AddMailerEnabled())
        return true;
    messages().showError(&m_form, tr("You do not have the right to add mailers: no mailer can be created."));
    return false;
}

// Made on first use and then kept: ConfirmAutoMailers shows this dialog and hooks() later reads
// the accepted record and remarks from the same object.
TfmCreateMailerTemplate &MergeEmailSending::mailerTemplate()
{
    if (!m_mailerTemplate)
        m_mailerTemplate = std::make_unique<TfmCreateMailerTemplate>(mailerSources(), &m_form);
    return *m_mailerTemplate;
}

// Callers test the optional first and its value second. An unticked box gives an optional holding
// false, which still passes `if (!createMailers)` and sends without mailers; only nullopt stops
// the send.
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
    // Reads m_bodies, so prepareBodies() must have succeeded before this question is asked.
    FillMailerRemarks(m_form, mailerTemplate(), mailerLookups(), m_bodies, false);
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
    // The count replaces the one-character % mark, so 250 recipients read "will receive 250
    // copies". Translations have to keep that mark.
    question.replace(question.indexOf(u'%'), 1, QString::number(m_form.Recipients().RecipientCount()));
    return messages().askYesNo(&m_form, question + QStringLiteral("\r\n") + tr("Continue?"));
}

// Copies the header fields out of the widgets before the run starts. Blind copies are taken only
// in BCC mode, so text left in that box otherwise stays out of the message.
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
    // Made here, on the window's thread; the run's thread then only uses it.
    m_form.BodyMerge();
    // Read once and captured by value, so the answer is the same for every message of the run.
    const bool survey = m_form.Bodies().chClientSurvey->isChecked();
    hooks.fillMessage = [this, survey](TKSCustomEmail &email, const MergeEmailRunRecipient &, const QString &folder) {
        // The merges take no recipient argument: they work on the form's recipient in hand, which
        // has to be prepared first.
        m_form.PrepareRecipientInHand(m_bodies);
        MergeEmailBodyMerge &merge = m_form.BodyMerge();
        // The plain text is set for HTML messages too. HTML is added only when both the e-mail
        // settings and the prepared bodies call for it.
        email.Body().SetText(merge.MergedPlainBody(m_bodies));
        if (email.HTMLEnabled() && m_bodies.sendsHtml) {
            email.SetKSContentType(TKSContentType::HTML);
            email.HTMLBody().SetText(merge.MergedHTMLBody(m_bodies));
            AddInlineImages(email, m_bodies);
        } else {
            // Set explicitly, so that an HTML type set earlier on the same object cannot remain.
            email.SetKSContentType(TKSContentType::PlainText);
        }
        if (survey) {
            const QString pdf = MergeEmailSurveyAttachment::Registered().build(m_form, IncludeBackslash(folder));
            if (!pdf.isEmpty())
                email.Attachments().Add(pdf);
        }
    };
    // A writer belongs to one run; without this, a run that creates no mailers could still hold an
    // earlier one.
    m_mailerWriter.reset();
    if (createMailers) {
        // The two numbers are only fillers here, as the hook writes each recipient's own into its
        // copy of the record.
        m_mailerRecord = mailerTemplate().Mailer(-1, -1);
        const QStringList typedRemarks = mailerTemplate().mRemarks->toPlainText().split(u'\n');
        const MailerRemarksAttachments attachments = remarkAttachments(m_form.Bodies());
        // Needs both the registered mailer activities and a connection. If either is absent the
        // writer stays null and the hook throws when it is called.
        if (MailerActivities::Instance() && m_form.FormSources().connection)
            m_mailerWriter = MailerActivities::Instance()->Writer(*m_form.FormSources().connection);
        hooks.addMailer = [this, typedRemarks, attachments](const MergeEmailRunRecipient &recipient) {
            if (!m_mailerWriter)
                throw Exception(tr("Mailers are not available in this version."));
            // Works on a copy, so the numbers and remarks of one recipient never reach the next
            // one's mailer.
            MailerRecord mailer = m_mailerRecord;
            mailer.profileNo = recipient.info.profileNo;
            mailer.rescardNo = recipient.info.rescardNo;
            mailer.details = m_form.BodyMerge().MailerRemarks(m_bodies, attachments, typedRemarks, recipient.to);
            m_mailerWriter->InsertMailerRec(mailer);
        };
    }
    return hooks;
}

bool MergeEmailSending::prepareBodies()
{
    try {
        // If building throws, the assignment does not happen and m_bodies keeps its former
        // content; callers therefore stop on false.
        m_bodies = m_form.PrepareBodies();
        return true;
    } catch (const std::exception &error) {
        messages().showError(&m_form, messageOf(error));
        return false;
    }
}

bool MergeEmailSending::CheckMergeFields()
{
    try {
        m_form.PrepareRecipientInHand(m_bodies);
        MergeEmailBodyMerge &merge = m_form.BodyMerge();
        // The merged texts are dropped; what counts is whether merging throws. The user thus
        // learns of a broken field before the log and the run are started.
        merge.MergedHTMLBody(m_bodies);
        merge.MergedPlainBody(m_bodies);
        return true;
    } catch (const std::exception &error) {
        messages().showError(&m_form, messageOf(error));
        return false;
    }
}

MergeEmailRunRecipient MergeEmailSending::recipientOnScreen()
{
    const QString to = m_form.edTo->text();
    MergeEmailRunRecipient recipient;
    // In BCC mode the rows are passed over even when there are some, and the form's own profile
    // and res card numbers are used. Current() is read without First(), so the walk is not moved
    // off the row in hand.
    if (m_form.HasRecipientRows() && !m_form.UseBCC()) {
        recipient = MergeEmailRecipientWalk(m_form.Recipients(), m_form.RescardNo()).Current();
    } else {
        const qint64 profileNo = m_form.SingleProfileNo();
        recipient.info.profileNo = profileNo;
        recipient.info.rescardNo = m_form.RescardNo();
        if (m_form.RescardNo() >= 0)
            recipient.subject = MergeEmailLogSubject::Rescard(profileNo, m_form.RescardNo());
    }
    // The typed address wins over the one from the row, and the info is built again from it so
    // that both agree.
    recipient.to = to;
    recipient.info = MergeEmailSentInfo::Of(to, recipient.info.profileNo, recipient.info.rescardNo);
    return recipient;
}

// Calls come in pairs, false and then true. Only widgets that were enabled are remembered: of five
// children with one already disabled, four are disabled and later enabled, and the fifth stays as
// it was. A second false before the true would clear that list.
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
    // Message, hooks and mode must all be set before the run starts. The run and the progress
    // window are locals that the connections below capture by reference, so the run has to be over
    // before this method returns.
    MergeEmailSendRun run(*m_form.Email(), m_log, m_form.FormSources().runParameters);
    run.SetMessage(message());
    run.SetHooks(hooks(createMailers));
    run.SetRescardMode(m_form.Recipients().InRescardMode());
    TfmMergeEmailProgress progress(&m_form);
    progress.setWindowModality(Qt::ApplicationModal);
    // The in-process connection serves the run's thread while the window waits; a remote channel's socket
    // belongs to this thread, so such a run stays here, turning events between messages for Stop.
    const TDMAppServerClient *connection = m_form.FormSources().connection;
    const bool ownThread = !connection || connection->LocalConnection();
    QEventLoop loop;
    // With `progress` as context, a signal from the worker is queued to the window's thread, where
    // widgets may be touched. On this thread the call is direct, and processEvents() is what lets
    // a Stop click through.
    connect(&run, &MergeEmailSendRun::Progress, &progress, [&progress, ownThread](int done, int total, int errors) {
        progress.SetMaxProgress(total);
        progress.SetProgress(done);
        progress.SetErrorCount(errors);
        progress.UpdateGauge();
        if (!ownThread)
            QCoreApplication::processEvents();
    });
    // Queued because a quit that arrives before exec() would be lost and the loop would never end.
    // As a posted event it waits until the loop runs.
    connect(&run, &MergeEmailSendRun::Finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    // The click alone does not stop the run; the progress window's Canceled flag must be set as
    // well.
    connect(progress.btnCancel(), &QPushButton::clicked, &progress, [&run, &progress] {
        if (progress.Canceled)
            run.Cancel();
    });
    setFormEnabled(false);
    progress.show();
    if (ownThread) {
        run.Start(scope, recipients, createMailers);
        loop.exec();
        // Finished can be delivered while the worker is still on its way out, so it is waited for
        // before the objects it uses go away.
        run.Wait();
    } else {
        run.Run(scope, recipients, createMailers);
    }
    progress.hide();
    setFormEnabled(true);
    // Added up here, then shown and set back to zero by showSummary(), which must therefore come
    // after it.
    m_mailerCount += run.MailerCount();
    // Stays true once any run has sent something, even if a later run sends nothing.
    m_sentEmail = m_sentEmail || run.SentAny();
    m_mailerWriter.reset();
    showSummary(run.SentCount());
}

bool MergeEmailSending::startLog()
{
    try {
        m_log.Start(loginName());
        return true;
    } catch (const std::exception &error) {
        messages().showError(&m_form, messageOf(error));
        return false;
    }
}

QString MergeEmailSending::loginName() const
{
    return m_form.FormSources().login ? m_form.FormSources().login->LoginName() : QString();
}

CreateMailerSources MergeEmailSending::mailerSources() const
{
    // The cache fills the whole structure first; connection and login name are set afterwards, or
    // that assignment would overwrite them.
    CreateMailerSources sources;
    if (TKSCache *cache = Cache())
        sources = CreateMailerSources::fromCache(*cache);
    sources.connection = m_form.FormSources().connection;
    sources.loginName = loginName();
    return sources;
}

// The log is started only after the last question, so a cancelled send starts none. Bodies are
// built only once the checks pass.
void MergeEmailSending::SendCurrentEmail()
{
    if (!CheckBeforeSend(false) || !prepareBodies())
        return;
    // Makes the error count read after the run that of this run alone.
    m_log.ResetRunCounters();
    const std::optional<bool> createMailers = ConfirmAutoMailers();
    if (!createMailers)
        return;
    // The blind-copy question is asked here, once, before the run's thread takes the message.
    if (!m_form.ConfirmBCCMergeFields())
        return;
    if (!startLog())
        return;
    MergeEmailOneRecipient recipient(recipientOnScreen());
    runWithProgress(MergeEmailSendRun::Scope::Current, recipient, *createMailers);
    // A blind-copy send without errors closes the window; after errors, or for an ordinary
    // message, it stays open.
    if (m_log.ErrorCount() == 0 && m_form.UseBCC())
        m_form.reject();
}

void MergeEmailSending::SendAllEmails()
{
    if (!CheckBeforeSend(true) || !prepareBodies())
        return;
    m_log.ResetRunCounters();
    const std::optional<bool> createMailers = ConfirmAutoMailers();
    if (!createMailers)
        return;
    // Evaluated left to right and stopped at the first refusal: the general question, the warning
    // about CC copies, then the trial merge.
    if (!messages().askYesNo(&m_form, tr("Are you sure you are ready to send all merged E-mails?"))
        || !ConfirmCCCopies() || !CheckMergeFields())
        return;
    if (!startLog())
        return;
    MergeEmailRecipientWalk recipients(m_form.Recipients(), m_form.RescardNo());
    runWithProgress(MergeEmailSendRun::Scope::All, recipients, *createMailers);
    // Set before the window is asked to close. Should it stay open, CreateMailersClicked() uses
    // this to close it once the mailers are made.
    m_sendAllClicked = true;
    m_form.reject();
}

void MergeEmailSending::showSummary(int sent)
{
    const int errors = m_log.ErrorCount();
    // One line each: a message box breaks its text at line feeds only.
    const QString summary = tr("** Merge to E-mail Summary **") + u'\n' + tr("Total sent: ") + QString::number(sent)
        + u'\n' + tr("Total errors: ") + QString::number(errors) + u'\n' + tr("Mailers created: ")
        + QString::number(m_mailerCount);
    messages().showInformation(&m_form, summary);
    // The count has been shown, so the next run in this window starts again from zero.
    m_mailerCount = 0;
    if (errors > 0) {
        messages().showError(&m_form, tr("Errors were encountered during the Merge to E-mail. Press OK to view the "
                                         "log of errors."));
        openLog();
    }
}

void MergeEmailSending::openLog()
{
    // The messages are already sent by now, so a log that will not open is only reported.
    try {
        TShellExecObj open(m_log.Path(), {}, GetTempPath(), false, true);
        open.Execute();
    } catch (const Exception &error) {
        messages().showError(&m_form, error.message());
    }
}

// The result says whether mailers were made for a list, not whether any were made: a single
// recipient's mailer gives false but still sets m_createdMailers.
bool MergeEmailSending::CreateMailers()
{
    if (!mayAddMailers())
        return false;
    TfmCreateMailer dialog(mailerSources(), &m_form);
    const bool single = m_form.IsSingleRecipient();
    // The remarks are filled from m_bodies, which must match the editors before the dialog is
    // shown.
    if (!prepareBodies())
        return false;
    try {
        FillMailerRemarks(m_form, dialog, mailerLookups(), m_bodies, false);
    } catch (const std::exception &error) {
        messages().showError(&m_form, messageOf(error));
        return false;
    }
    dialog.ShowRecordCount(single ? 1 : m_form.Recipients().RecipientCount());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    WaitCursorScope wait;
    try {
        if (single) {
            dialog.InsertMailerRec(m_form.SingleProfileNo(), m_form.RescardNo());
        } else {
            // InsertMailerRec is given only the two numbers, so the merged remarks travel through
            // the dialog's own edit box. The typed lines are kept here as the source for every
            // merge.
            const QStringList typed = dialog.mRemarks->toPlainText().split(u'\n');
            const MailerRemarksAttachments attachments = remarkAttachments(m_form.Bodies());
            QList<MergeEmailSentInfo> handled;
            MergeEmailRecipientWalk recipients(m_form.Recipients(), m_form.RescardNo());
            for (bool inHand = recipients.First(); inHand; inHand = recipients.Next()) {
                const MergeEmailRunRecipient recipient = recipients.Current();
                // Repeated rows get one mailer: rows A, B, A make two.
                if (handled.contains(recipient.info))
                    continue;
                handled << recipient.info;
                // Each recipient's remarks are the user's text merged for him; the text then goes back.
                m_form.PrepareRecipientInHand(m_bodies);
                dialog.mRemarks->setPlainText(
                    m_form.BodyMerge().MailerRemarks(m_bodies, attachments, typed, recipient.to).join(u'\n'));
                dialog.InsertMailerRec(recipient.info.profileNo, recipient.info.rescardNo);
                dialog.mRemarks->setPlainText(typed.join(u'\n'));
            }
        }
    } catch (const std::exception &error) {
        messages().showError(&m_form, messageOf(error));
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

// Asks only while nothing has been sent and the mailer button is shown and enabled. isHidden() is
// used since it tells whether the button itself was hidden, whatever the state of its window.
bool MergeEmailSending::ConfirmClose()
{
    const QPushButton *createMailers = m_form.btnCreateMailer;
    if (m_sentEmail || createMailers->isHidden() || !createMailers->isEnabled())
        return true;
    return messages().askYesNo(&m_form, tr("E-mails have not been sent. Close Merge E-mail anyway?"));
}

// The counterpart for after a send: true lets the window close, false keeps it open. No question
// is asked once CreateMailers() has succeeded.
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

// The caller owns the result, which keeps a reference to the form and so must not outlive it.
std::unique_ptr<MergeEmailFormSending> CreateMergeEmailSending(TfmMergeEmail &form)
{
    return std::make_unique<MergeEmailSending>(form);
}
