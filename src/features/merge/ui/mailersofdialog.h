#pragma once

#include "features/reports/client/mailercreator.h"
#include "features/merge/ui/tfmbasecreatemailer.h"

#include <functional>

/**
 * Records a mailing to many clients through "Create Mailer": the dialog shows
 * how many mailer records OK makes, then one mailer is saved per target with
 * the values the user left in it.
 */
class MailersOfDialog final : public MailerCreator
{
public:
    explicit MailersOfDialog(std::function<CreateMailerSources()> sources);

    int CreateMailers(QWidget *parent, const QList<MailerTarget> &targets) override;
    int CreateMergedMailers(QWidget *parent, const MergedMailers &mailers) override;

private:
    std::function<CreateMailerSources()> m_sources;
};
