#include "features/reports/ui/changelogreportsopener.h"

#include "features/reference/client/tdmchangelogclient.h"
#include "features/reports/ui/tfminsurancepromptrep.h"

ChangeLogReportsOpener::ChangeLogReportsOpener(std::function<QString()> loginName)
    : m_loginName(std::move(loginName))
{
}

void ChangeLogReportsOpener::PreviewInsurancePromptLog(QWidget *parent, TdmChangeLogClient &log)
{
    // The form goes when its preview closes, or with the dialog that printed.
    auto *form = new TfmInsurancePromptRep(log.GetMainQueryDataset(), m_loginName ? m_loginName() : QString(), parent);
    try {
        form->Preview();
    } catch (...) {
        delete form;
        throw;
    }
}
