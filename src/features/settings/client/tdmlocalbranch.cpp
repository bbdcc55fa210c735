/*
 * Connects the branch dataset to TdmServerBranch and fills a new branch row with its starting
 * values. The lists of column names below drive the filling: each list stands for one value, so a
 * new default is normally added to a list, not to the code. The lists mix columns of the branch
 * and of its print defaults because both sit in one combined row.
 */
#include "features/settings/client/tdmlocalbranch.h"

#include "data/dataset/field.h"
#include "features/reference/client/branchnumbers.h"
#include "features/settings/client/branchprintflags.h"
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

/// What a new branch sets to 'N' besides the flags of every new print-defaults row.
const ColumnName FlagsSetToNo[] = {
    BranchCols::DefaultPrintInvOnly,         BranchCols::DefaultItinInvTextFormat,
    ItinInvDefaultsCols::ITINHIDEVENNAME,    ItinInvDefaultsCols::ITINHIDERESTOTALS,
    ItinInvDefaultsCols::RCPTINCREMINVOUCH,  ItinInvDefaultsCols::RCPTINCREMINPAYMENT,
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

// Writes to the current row without starting or posting an edit. The caller must have put the
// dataset into insert or edit state and must post afterwards.
void TDMLocalBranch::SetNewBranchDefaults(DataSet &BranchCDS)
{
    // Both numbers are worked out from the dataset's rows before this row's own number fields are
    // written.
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
    // Runs last, so a column that also stood in FlagsSetToYes would end up as "N". Keep the lists
    // free of shared names.
    for (const ColumnName &name : BranchPrintFlags::OffInEveryNewRow)
        BranchCDS.fieldByName(name).setAsString(QStringLiteral("N"));
}
