/*
 * Loads receipt remarks for one branch or one profile through a locally created server module.
 * Both entry points prepare the query, bind their one number, then let LoadRemarks run it and
 * collect the texts.
 */
#include "features/accounting/client/tdmselectitininvremarksclient.h"

#include "features/accounting/server/tdmselectitininvremarksserver.h"
#include "features/settings/model/settingscolumns.h"

namespace ItinInvRemarksCols = SettingsTables::ItinInvRemarksCols;

std::unique_ptr<TdmBaseDataSnap> TdmSelectItinInvRemarksClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmSelectItinInvRemarksServer>();
}

void TdmSelectItinInvRemarksClient::LoadRemarks()
{
    RunQuery();
    // Emptied once the query has run, so a second load replaces the earlier texts instead of
    // adding to them.
    m_remarksList.clear();
    DataSet &rows = GetMainQueryDataset();
    for (rows.first(); !rows.eof(); rows.next())
        if (rows.fieldByName(ItinInvRemarksCols::AlwaysInclude).asString() == QLatin1String("Y"))
            m_remarksList << rows.fieldByName(ItinInvRemarksCols::Remarks).asString();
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
