#include "features/settings/client/tdmlocalbranch.h"

#include "data/dataset/field.h"
#include "features/reference/client/branchnumbers.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/server/tdmserverbranch.h"

namespace BranchCols = SettingsTables::BranchCols;
namespace ItinInvDefaultsCols = SettingsTables::ItinInvDefaultsCols;

namespace {

const ColumnName IntegersSetToOne[] = {BranchCols::VoucherInvoiceNextNo, ItinInvDefaultsCols::ITINFORMAT,
                                       ItinInvDefaultsCols::TRIPPROPFORMAT, ItinInvDefaultsCols::INVLANGUAGE};

const ColumnName FlagsSetToYes[] = {
    BranchCols::DefaultInvIncldSum,
    BranchCols::DefaultInvPrevBefPrint,
    BranchCols::DefaultInvPrintSPGraphics,
    ItinInvDefaultsCols::INVINCLUDESUMM,
    ItinInvDefaultsCols::INVPREVBEFOREPRINT,
    ItinInvDefaultsCols::INVPRINTGRAPHICS,
    ItinInvDefaultsCols::INVPRINTSFASLINE,
    ItinInvDefaultsCols::ITINPRINTGRAPHICS,
    ItinInvDefaultsCols::ITINPRINTSFASLINE,
    ItinInvDefaultsCols::TRIPSTMTINCUNAPPBAL,
    ItinInvDefaultsCols::TRIPSTMTINCUNAPPVOUCH,
    ItinInvDefaultsCols::INVSHOWAGENCYCURR,
    ItinInvDefaultsCols::INVSHOWVENDORCURR,
    ItinInvDefaultsCols::INVSHOWCLIENTCURR,
};

const ColumnName FeeLabels[] = {ItinInvDefaultsCols::INVSERVICEFEELABEL, ItinInvDefaultsCols::ITINSERVICEFEELABEL};

const ColumnName FlagsSetToNo[] = {
    BranchCols::DefaultPrintInvOnly,
    BranchCols::DefaultItinInvTextFormat,
    ItinInvDefaultsCols::INVUSEGLOBALHEADER,
    ItinInvDefaultsCols::INVUSEGLOBALREMARKS,
    ItinInvDefaultsCols::INVUSEGLOBALSETTINGS,
    ItinInvDefaultsCols::ITINUSEGLOBALHEADER,
    ItinInvDefaultsCols::ITINUSEGLOBALREMARKS,
    ItinInvDefaultsCols::ITINUSEGLOBALSETTINGS,
    ItinInvDefaultsCols::TRIPSTMTUSEGLOBALHEADER,
    ItinInvDefaultsCols::TRIPSTMTUSEGLOBALREMARKS,
    ItinInvDefaultsCols::TRIPSTMTUSEGLOBALSETTINGS,
    ItinInvDefaultsCols::RCPTUSEGLOBALHEADER,
    ItinInvDefaultsCols::RCPTUSEGLOBALREMARKS,
    ItinInvDefaultsCols::RCPTUSEGLOBALSETTINGS,
    ItinInvDefaultsCols::TRIPPROPUSEGLOBALHEADER,
    ItinInvDefaultsCols::TRIPPROPUSEGLOBALREMARKS,
    ItinInvDefaultsCols::TRIPPROPUSEGLOBALSETTINGS,
    ItinInvDefaultsCols::INVPRINTINVONLY,
    ItinInvDefaultsCols::INVHIDEVENNAME,
    ItinInvDefaultsCols::INVHIDERESTOTALS,
    ItinInvDefaultsCols::INVPRINTAIRASLINE,
    ItinInvDefaultsCols::INVPRINTHOTELASLINE,
    ItinInvDefaultsCols::INVPRINTCARASLINE,
    ItinInvDefaultsCols::INVPRINTCRUISEASLINE,
    ItinInvDefaultsCols::INVPRINTINSASLINE,
    ItinInvDefaultsCols::INVPRINTMISCASLINE,
    ItinInvDefaultsCols::INVPRINTRAILASLINE,
    ItinInvDefaultsCols::INVPRINTTOURASLINE,
    ItinInvDefaultsCols::INVPRINTTRANSASLINE,
    ItinInvDefaultsCols::ITINPRINTAIRASLINE,
    ItinInvDefaultsCols::ITINPRINTHOTELASLINE,
    ItinInvDefaultsCols::ITINPRINTCARASLINE,
    ItinInvDefaultsCols::ITINPRINTCRUISEASLINE,
    ItinInvDefaultsCols::ITINPRINTINSASLINE,
    ItinInvDefaultsCols::ITINPRINTMISCASLINE,
    ItinInvDefaultsCols::ITINPRINTRAILASLINE,
    ItinInvDefaultsCols::ITINPRINTTOURASLINE,
    ItinInvDefaultsCols::ITINPRINTTRANSASLINE,
    ItinInvDefaultsCols::ITININCREMARKS,
    ItinInvDefaultsCols::ITINHIDEVENNAME,
    ItinInvDefaultsCols::ITINHIDERESTOTALS,
    ItinInvDefaultsCols::TRIPSTMTINCSPDETAILS,
    ItinInvDefaultsCols::TRIPSTMTINCREMARKS,
    ItinInvDefaultsCols::RCPTINCREMINVOUCH,
    ItinInvDefaultsCols::RCPTINCREMINPAYMENT,
    ItinInvDefaultsCols::DISPLAYINVZEROBAL,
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
    BranchCDS.fieldByName(BranchCols::SortNo).setAsLargeInt(numbers.sortNo);
    for (const ColumnName &name : IntegersSetToOne)
        BranchCDS.fieldByName(name).setAsInteger(1);
    for (const ColumnName &name : FlagsSetToYes)
        BranchCDS.fieldByName(name).setAsString(QStringLiteral("Y"));
    for (const ColumnName &name : FeeLabels)
        BranchCDS.fieldByName(name).setAsString(QStringLiteral("Agency Fee"));
    for (const ColumnName &name : FlagsSetToNo)
        BranchCDS.fieldByName(name).setAsString(QStringLiteral("N"));
}
