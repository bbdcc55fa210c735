/*
 * Saves a batch of mailer records from a single run of the "Create Mailer" dialog. Both entry
 * points fetch fresh sources, show the record count and save only after OK, under a wait cursor.
 * They return how many saves succeeded; no targets, no sources or a cancelled dialog gives 0.
 */
#include "features/merge/ui/mailersofdialog.h"

#include "features/merge/ui/tfmcreatemailer.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/waitcursorscope.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>

MailersOfDialog::MailersOfDialog(std::function<CreateMailerSources()> sources)
    : m_sources(std::move(sources))
{
}

int MailersOfDialog::CreateMailers(QWidget *parent, const QList<MailerTarget> &targets)
{
    if (targets.isEmpty() || !m_sources)
        return 0;
    TfmCreateMailer dialog(m_sources(), parent);
    dialog.ShowRecordCount(int(targets.size()));
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    int saved = 0;
    try {
        WaitCursorScope wait;
        for (const MailerTarget &target : targets) {
            dialog.InsertMailerRec(target.profileNo, target.rescardNo);
            // Counted only after the save returns: if the third of five targets throws, the error
            // is shown, the last two are not tried and 2 is returned.
            ++saved;
        }
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(parent, messageOf(error));
    }
    return saved;
}

int MailersOfDialog::CreateMergedMailers(QWidget *parent, const MergedMailers &mailers)
{
    if (mailers.count <= 0 || !mailers.record || !m_sources)
        return 0;
    TfmCreateMailer dialog(m_sources(), parent);
    dialog.ShowRecordCount(mailers.count);
    {
        // Preselecting must not set off what a user's own choice would. The match ignores case,
        // and an unknown subject leaves the box as it was.
        const QSignalBlocker quiet(dialog.cbSubject);
        const int subject = dialog.cbSubject->findText(mailers.subject, Qt::MatchFixedString);
        if (subject >= 0)
            dialog.cbSubject->setCurrentIndex(subject);
    }
    dialog.mRemarks->setPlainText(mailers.remarks);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    // Read once before the loop, which overwrites the editor with each record's remarks; read
    // later, it would give one client's text as the pattern for the next.
    const QString pattern = dialog.mRemarks->toPlainText();
    int saved = 0;
    try {
        WaitCursorScope wait;
        for (int index = 0; index < mailers.count; ++index) {
            const auto [target, remarks] = mailers.record(index, pattern);
            dialog.mRemarks->setPlainText(remarks);
            dialog.InsertMailerRec(target.profileNo, target.rescardNo);
            ++saved;
        }
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(parent, messageOf(error));
    }
    return saved;
}
