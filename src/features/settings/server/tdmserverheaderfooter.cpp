/*
 * Builds the SELECT for stored headers and footers from whichever optional parameters a request
 * sets, and opens the rows to inserts, changes and deletes. AddParamDefs declares the parameters
 * that PrepareQuery then tests for null.
 */
#include "features/settings/server/tdmserverheaderfooter.h"

#include "features/settings/model/settingscolumns.h"
#include "features/settings/model/settingstables.h"

namespace {

const QString AppType = QStringLiteral("AppType");
const QString BranchNo = QStringLiteral("BranchNo");
const QString IsGlobal = QStringLiteral("IsGlobal");
// One name serves as both column and request parameter.
const QString SetupInd = SettingsTables::ReportHeaderFooterCols::SetupInd;

} // namespace

TdmServerHeaderFooter::TdmServerHeaderFooter() = default;

void TdmServerHeaderFooter::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    TdmServerBaseUpdateDataset::CreateVelorFieldDefs(fieldDefs);
    fieldDefs.SetFlags(tdfInsert | tdfUpdate | tdfDelete);
    addDeclaredFields(fieldDefs, SettingsTables::ReportHeaderFooter);
}

void TdmServerHeaderFooter::AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs)
{
    TdmServerBaseUpdateDataset::AddParamDefs(paramDefs, noChildDefs);
    paramDefs.AddInteger(AppType);
    paramDefs.AddLargeInt(BranchNo);
    paramDefs.AddBoolean(IsGlobal);
    paramDefs.AddInteger(SetupInd);
}

QString TdmServerHeaderFooter::PrepareQuery()
{
    TdmServerBaseUpdateDataset::PrepareQuery();
    // IsGlobal set to false acts like a missing one, and BranchNo then decides. BranchNo 4 gives
    // only rows of branch 4, not the agency-wide ones; with neither set, both kinds are listed.
    if (!ParamIsNull(IsGlobal) && GetParamAsBoolean(IsGlobal))
        Where().add(QStringLiteral("Branch_LinkNo is NULL"));
    else if (!ParamIsNull(BranchNo))
        Where().add(QStringLiteral("Branch_LinkNo=:BranchNo"));
    if (!ParamIsNull(AppType))
        Where().add(QStringLiteral("AppType_LinkNo=:AppType"));
    if (!ParamIsNull(SetupInd))
        Where().add(QStringLiteral("SetupInd=:SetupInd"));
    // With RecNo only the key and the agency select the row.
    return BuildRecordSQL();
}
