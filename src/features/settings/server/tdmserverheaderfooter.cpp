#include "features/settings/server/tdmserverheaderfooter.h"

namespace {

const QString AppType = QStringLiteral("AppType");
const QString BranchNo = QStringLiteral("BranchNo");
const QString IsGlobal = QStringLiteral("IsGlobal");
const QString SetupInd = QStringLiteral("SetupInd");

} // namespace

TdmServerHeaderFooter::TdmServerHeaderFooter() = default;

void TdmServerHeaderFooter::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    TdmServerBaseUpdateDataset::CreateVelorFieldDefs(fieldDefs);
    fieldDefs.SetTableName(QStringLiteral("ReportHeaderFooter"));
    fieldDefs.SetFlags(tdfInsert | tdfUpdate | tdfDelete);
    fieldDefs.AddGeneratorField(QStringLiteral("HeaderFooterNo"), QStringLiteral("HeaderFooterNo_Gen"));
    fieldDefs.AddString(QStringLiteral("Description"), 80);
    fieldDefs.Add(QStringLiteral("Branch_LinkNo"), ftLargeint);
    fieldDefs.Add(SetupInd, ftInteger);
    fieldDefs.Add(QStringLiteral("Header"), ftBlob);
    fieldDefs.Add(QStringLiteral("Footer"), ftBlob);
    fieldDefs.Add(QStringLiteral("ReportHeader"), ftBlob);
    fieldDefs.Add(QStringLiteral("ReportFooter"), ftBlob);
    fieldDefs.Add(QStringLiteral("LeftMargin"), ftFloat);
    fieldDefs.Add(QStringLiteral("TopMargin"), ftFloat);
    fieldDefs.Add(QStringLiteral("RightMargin"), ftFloat);
    fieldDefs.Add(QStringLiteral("BottomMargin"), ftFloat);
    fieldDefs.AddString(QStringLiteral("IsDefault"), 1);
    fieldDefs.Add(QStringLiteral("HeaderPageInd"), ftInteger);
    fieldDefs.Add(QStringLiteral("FooterPageInd"), ftInteger);
    fieldDefs.Add(QStringLiteral("DocTemp_LinkNo"), ftLargeint);
    fieldDefs.AddString(QStringLiteral("FirstPageOnly"), 1);
    fieldDefs.Add(QStringLiteral("AppType_LinkNo"), ftLargeint);
    fieldDefs.AddAgencyLinkNo();
}

void TdmServerHeaderFooter::AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs)
{
    TdmServerBaseUpdateDataset::AddParamDefs(paramDefs, noChildDefs);
    paramDefs.AddInteger(AppType);
    paramDefs.AddInteger(BranchNo);
    paramDefs.AddBoolean(IsGlobal);
    paramDefs.AddInteger(SetupInd);
}

QString TdmServerHeaderFooter::PrepareQuery()
{
    TdmServerBaseUpdateDataset::PrepareQuery();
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
