#include "features/settings/client/tdmlocalbranch.h"

#include "data/dataset/field.h"
#include "features/reference/client/branchnumbers.h"
#include "features/settings/server/settingscolumns.h"
#include "features/settings/server/tdmserverbranch.h"

namespace BranchCols = SettingsTables::BranchCols;

namespace {

const char *const IntegersSetToOne[] = {"VoucherInvoiceNextNo", "ITINFORMAT", "TRIPPROPFORMAT", "INVLANGUAGE"};

const char *const FlagsSetToYes[] = {
    "DEFAULTINVINCLDSUM", "DEFAULTINVPREVBEFPRINT", "DEFAULTINVPRINTSPGRAPHICS", "INVINCLUDESUMM",
    "INVPREVBEFOREPRINT", "INVPRINTGRAPHICS",       "INVPRINTSFASLINE",          "ITINPRINTGRAPHICS",
    "ITINPRINTSFASLINE",  "TRIPSTMTINCUNAPPBAL",    "TRIPSTMTINCUNAPPVOUCH",     "INVSHOWAGENCYCURR",
    "INVSHOWVENDORCURR",  "INVSHOWCLIENTCURR",
};

const char *const FeeLabels[] = {"INVSERVICEFEELABEL", "ITINSERVICEFEELABEL"};

const char *const FlagsSetToNo[] = {
    "DefaultPrintInvOnly",     "DEFAULTITININVTEXTFORMAT", "INVUSEGLOBALHEADER",       "INVUSEGLOBALREMARKS",
    "INVUSEGLOBALSETTINGS",    "ITINUSEGLOBALHEADER",      "ITINUSEGLOBALREMARKS",     "ITINUSEGLOBALSETTINGS",
    "TRIPSTMTUSEGLOBALHEADER", "TRIPSTMTUSEGLOBALREMARKS", "TRIPSTMTUSEGLOBALSETTINGS", "RCPTUSEGLOBALHEADER",
    "RCPTUSEGLOBALREMARKS",    "RCPTUSEGLOBALSETTINGS",    "TRIPPROPUSEGLOBALHEADER",  "TRIPPROPUSEGLOBALREMARKS",
    "TRIPPROPUSEGLOBALSETTINGS", "INVPRINTINVONLY",        "INVHIDEVENNAME",           "INVHIDERESTOTALS",
    "INVPRINTAIRASLINE",       "INVPRINTHOTELASLINE",      "INVPRINTCARASLINE",        "INVPRINTCRUISEASLINE",
    "INVPRINTINSASLINE",       "INVPRINTMISCASLINE",       "INVPRINTRAILASLINE",       "INVPRINTTOURASLINE",
    "INVPRINTTRANSASLINE",     "ITINPRINTAIRASLINE",       "ITINPRINTHOTELASLINE",     "ITINPRINTCARASLINE",
    "ITINPRINTCRUISEASLINE",   "ITINPRINTINSASLINE",       "ITINPRINTMISCASLINE",      "ITINPRINTRAILASLINE",
    "ITINPRINTTOURASLINE",     "ITINPRINTTRANSASLINE",     "ITININCREMARKS",           "ITINHIDEVENNAME",
    "ITINHIDERESTOTALS",       "TRIPSTMTINCSPDETAILS",     "TRIPSTMTINCREMARKS",       "RCPTINCREMINVOUCH",
    "RCPTINCREMINPAYMENT",     "DISPLAYINVZEROBAL",
};

} // namespace

TDMLocalBranch::TDMLocalBranch(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
}

std::unique_ptr<TdmBaseDataSnap> TDMLocalBranch::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerBranch>();
}

void TDMLocalBranch::SetNewBranchDefaults(DataSet &BranchCDS)
{
    const NewBranchNumbers numbers = NextBranchNumbers(BranchCDS);
    BranchCDS.fieldByName(BranchCols::BranchNo).setAsLargeInt(numbers.branchNo);
    BranchCDS.fieldByName(QStringLiteral("SortNo")).setAsLargeInt(numbers.sortNo);
    for (const char *name : IntegersSetToOne)
        BranchCDS.fieldByName(QLatin1String(name)).setAsInteger(1);
    for (const char *name : FlagsSetToYes)
        BranchCDS.fieldByName(QLatin1String(name)).setAsString(QStringLiteral("Y"));
    for (const char *name : FeeLabels)
        BranchCDS.fieldByName(QLatin1String(name)).setAsString(QStringLiteral("Agency Fee"));
    for (const char *name : FlagsSetToNo)
        BranchCDS.fieldByName(QLatin1String(name)).setAsString(QStringLiteral("N"));
}
