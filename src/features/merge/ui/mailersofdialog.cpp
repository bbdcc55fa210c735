#include "features/merge/ui/mailersofdialog.h"

#include "features/merge/ui/tfmcreatemailer.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/waitcursorscope.h"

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
            ++saved;
        }
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(parent, messageOf(error));
    }
    return saved;
}
