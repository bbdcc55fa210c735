#include "features/accounting/client/tdmselectitininvremarksclient.h"

#include "features/accounting/server/tdmselectitininvremarksserver.h"

std::unique_ptr<TdmBaseDataSnap> TdmSelectItinInvRemarksClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmSelectItinInvRemarksServer>();
}

void TdmSelectItinInvRemarksClient::LoadRemarks()
{
    RunQuery();
    m_remarksList.clear();
    DataSet &rows = GetMainQueryDataset();
    for (rows.first(); !rows.eof(); rows.next())
        if (rows.fieldByName(QStringLiteral("ALWAYSINCLUDE")).asString() == QLatin1String("Y"))
            m_remarksList << rows.fieldByName(QStringLiteral("REMARKS")).asString();
    rows.first();
}

void TdmSelectItinInvRemarksClient::LoadBranchRemarks(qint64 BranchNo)
{
    PrepareQuery();
    ParamByName(QStringLiteral("BRANCHNO")).setAsLargeInt(BranchNo);
    LoadRemarks();
}

void TdmSelectItinInvRemarksClient::LoadProfileRemarks(qint64 ProfileNo)
{
    PrepareQuery();
    ParamByName(QStringLiteral("PROFILENO")).setAsLargeInt(ProfileNo);
    LoadRemarks();
}
