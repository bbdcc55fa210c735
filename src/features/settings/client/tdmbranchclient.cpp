/*
 * Loads one branch together with its PNR entries, header and footer rows, remarks and print
 * defaults, and supports editing it, creating it, pasting another branch onto it and turning it
 * into print settings. LoadBranch runs the main query and then binds the member datasets to its
 * nested fields, so it has to come before any work on those datasets. After-insert handlers set up
 * in the constructor give new nested rows their temporary key and branch link, and the default and
 * paste methods build on that. The bank, ARC number and receipt lookups skip the datasets and ask
 * the in-process server directly.
 */
#include "features/settings/client/tdmbranchclient.h"

#include "features/settings/client/branchprintflags.h"

#include "data/dataset/field.h"
#include "features/settings/client/tresinvsettings.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/server/tdmbranchserver.h"
#include "platform/exception.h"

#include <QCoreApplication>

namespace BranchCols = SettingsTables::BranchCols;
namespace PNREntryCols = SettingsTables::PNREntryCols;
namespace ReportHeaderFooterCols = SettingsTables::ReportHeaderFooterCols;
namespace ItinInvRemarksCols = SettingsTables::ItinInvRemarksCols;
namespace ItinInvDefaultsCols = SettingsTables::ItinInvDefaultsCols;

namespace {

const QString BranchNoField = QStringLiteral("BRANCHNO");
// The nested datasets share this link column, which ties their rows to the branch.
const QString BranchLink = QStringLiteral("BRANCH_LINKNO");
const QString BranchYesFlag = QStringLiteral("Y");
// The stored text for "no", not a branch number; BranchNoField above is the number's column.
const QString BranchNoFlag = QStringLiteral("N");

// The nested field names of one document kind and the setup number callers know it by.
struct BranchKindNames
{
    const char *headerFooter;
    const char *remarks;
    int setupInd;
};

// Indexed by DocumentKind, so the order must follow that enumeration. Index and setup number are
// not interchangeable: index 3 holds ibqRcptHF and ibqRcptRem with setup number 5, and index 4 has
// number 6.
constexpr BranchKindNames BranchKinds[TdmBranchClient::DocumentKindCount] = {
    {"ibqInvHF", "ibqInvRem", 0},   {"ibqItinHF", "ibqItinRem", 1}, {"ibqTripStmtHF", "ibqTripStmtRem", 2},
    {"ibqRcptHF", "ibqRcptRem", 5}, {"ibqPropHF", "ibqPropRem", 6},
};

// The context must stay the same as in the QT_TRANSLATE_NOOP marks below, or the marked titles
// would not find their translations.
QString branchTr(const char *text)
{
    return QCoreApplication::translate("TdmBranchClient", text);
}

/// The branch columns that stay the target's own when another branch is pasted onto it.
const QStringList &pastedBranchExclusions()
{
    // Besides the identity and contact columns, this keeps the next-number columns, so that the
    // target goes on counting from its own numbers and not from the source's.
    static const QStringList names = {
        BranchCols::BranchNo,
        BranchCols::Address,
        BranchCols::CityStZip,
        BranchCols::Phone,
        BranchCols::Fax,
        BranchCols::Email,
        BranchCols::WebSite,
        BranchCols::BranchID,
        BranchCols::KSPInvoiceNextNo,
        BranchCols::KSPRefundInvoiceNextNo,
        BranchCols::ARCNo,
        BranchCols::GLBranch_LinkNo,
        BranchCols::Bank_LinkNo,
        BranchCols::SalesInvoiceNextNo,
        BranchCols::RefundInvoiceNextNo,
        BranchCols::AdjustmentInvoiceNextNo,
        BranchCols::TicketNo,
        BranchCols::VoucherInvoiceNextNo,
        BranchCols::SpoiledInvoiceNextNo,
        BranchCols::MailmergeID,
        BranchCols::BranchCode,
        BranchCols::SortNo,
    };
    return names;
}

/// What a new branch's print defaults add to those of any new row.
const ColumnName NewBranchFlagsOn[] = {
    ItinInvDefaultsCols::INVINCLUDESUMM,      ItinInvDefaultsCols::INVPREVBEFOREPRINT,
    ItinInvDefaultsCols::INVPRINTGRAPHICS,    ItinInvDefaultsCols::INVPRINTSFASLINE,
    ItinInvDefaultsCols::TRIPSTMTINCUNAPPBAL, ItinInvDefaultsCols::TRIPSTMTINCUNAPPVOUCH,
    ItinInvDefaultsCols::ITINPRINTGRAPHICS,   ItinInvDefaultsCols::ITINPRINTSFASLINE,
};
const ColumnName NewBranchFlagsOff[] = {ItinInvDefaultsCols::ITINHIDEVENNAME, ItinInvDefaultsCols::ITINHIDERESTOTALS,
                                        ItinInvDefaultsCols::RCPTINCREMINVOUCH,
                                        ItinInvDefaultsCols::RCPTINCREMINPAYMENT};
// Stored formats count from 1. GetBranchItinInvoiceDefaults subtracts 1 from the itinerary and
// proposal formats, so these defaults reach the print settings as 0, while the language is passed
// on as 1.
const ColumnName NewBranchFormatsOne[] = {ItinInvDefaultsCols::INVLANGUAGE, ItinInvDefaultsCols::TRIPPROPFORMAT,
                                          ItinInvDefaultsCols::ITINFORMAT};

/// The nine line-item kinds, in the order of the print options.
const char *const BranchLineItemKinds[] = {"AIR", "HOTEL", "CAR", "CRUISE", "INS", "MISC", "RAIL", "TOUR", "TRANS"};

void setBranchText(DataSet &row, QStringView name, const QString &text)
{
    row.fieldByName(name).setAsString(text);
}

bool branchFlag(const DataSet &row, QStringView name)
{
    // Only an exact upper-case "Y" counts as set; any other text reads as false.
    return row.fieldByName(name).asString() == BranchYesFlag;
}

/// A null number reads as 0, so a missing format becomes -1.
int branchNumber(const DataSet &row, QStringView name)
{
    const Field &field = row.fieldByName(name);
    return field.isNull() ? 0 : field.asInteger();
}

/// Copies the current row of `source` onto the current (editing) row of `target`: same-named fields but the
/// nested ones and `excluded`; a null clears.
void copyBranchRow(const DataSet &source, DataSet &target, const QStringList &excluded)
{
    // Walks the source's fields and looks each one up by name, so the two rows may differ in
    // columns and column order. A column only the target has keeps its value, which is how
    // defaults set by an after-insert handler survive.
    for (int i = 0; i < source.fieldCount(); ++i) {
        const Field &from = source.field(i);
        if (from.dataType() == ftDataSet || excluded.contains(from.fieldName(), Qt::CaseInsensitive))
            continue;
        Field *to = target.findField(from.fieldName());
        if (!to || to->dataType() == ftDataSet)
            continue;
        if (from.isNull())
            to->clear();
        else
            to->setValue(from.value());
    }
}

/// Replaces every row of `target` by new rows copied from `source`'s rows.
void replaceBranchRows(DataSet &source, DataSet &target, const QStringList &excluded)
{
    // The old rows go first, so a source without rows leaves the target empty. Both cursors are
    // moved.
    target.first();
    while (!target.isEmpty())
        target.deleteRow();
    for (source.first(); !source.eof(); source.next()) {
        // Appending runs the target's after-insert handler, which sets a fresh key and the
        // target's branch link. Callers exclude those two columns so that the copy on the next
        // line does not overwrite them with the source's.
        target.append();
        copyBranchRow(source, target, excluded);
        target.post();
    }
}

/// The remark text up to its first NUL character.
QString branchRemarkText(const Field &remarks)
{
    const QString text = remarks.asString();
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    // A text of "ABC", a NUL and "xyz" gives "ABC"; a text without a NUL is returned whole.
    return nul < 0 ? text : text.left(nul);
}

} // namespace

TdmBranchClient::TdmBranchClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSEditProvider(ParamDMAppServerClient)
{
    m_pnrEntry.setName(QStringLiteral("cdsPNREntry"));
    // The handlers below read branchNo() when a row is inserted, not when they are installed, so a
    // row added after NewBranch has set the number links to that number.
    m_pnrEntry.setAfterInsert([this](DataSet &row) {
        row.fieldByName(PNREntryCols::EntryNo).setAsLargeInt(GetNextTempRecNo());
        row.fieldByName(BranchLink).setAsLargeInt(branchNo());
    });
    m_pnrEntry.setAfterOpen([this](DataSet &) { setUpPNREntryGrid(); });
    for (DataSet &headerFooter : m_headerFooters) {
        headerFooter.setAfterInsert([this](DataSet &row) {
            row.fieldByName(ReportHeaderFooterCols::HeaderFooterNo).setAsLargeInt(GetNextTempRecNo());
            row.fieldByName(BranchLink).setAsLargeInt(branchNo());
        });
    }
    for (DataSet &remarks : m_remarks) {
        remarks.setAfterInsert([this](DataSet &row) {
            // A new remark sorts by its key until the server gives it one.
            const qint64 key = GetNextTempRecNo();
            // Key and sort number get the same temporary value. A paste later replaces the sort
            // number with the source's but keeps this key.
            row.fieldByName(ItinInvRemarksCols::ItinInvRemarksNo).setAsLargeInt(key);
            row.fieldByName(ItinInvRemarksCols::SortNo).setAsLargeInt(key);
            row.fieldByName(BranchLink).setAsLargeInt(branchNo());
        });
        remarks.setAfterOpen([](DataSet &dataSet) { setUpRemarkGrid(dataSet); });
    }
    m_settings.setName(QStringLiteral("cdsSettings"));
    m_settings.setAfterInsert([this](DataSet &row) {
        row.fieldByName(ItinInvDefaultsCols::ITININVDEFNO).setAsLargeInt(GetNextTempRecNo());
        row.fieldByName(BranchLink).setAsLargeInt(branchNo());
        // These values apply to any new settings row, whether made by SetNewBranchDefaults, by a
        // paste or by an editor. The first two then write their own values over them.
        for (const ColumnName &name : {ItinInvDefaultsCols::INVSHOWAGENCYCURR, ItinInvDefaultsCols::INVSHOWVENDORCURR,
                                       ItinInvDefaultsCols::INVSHOWCLIENTCURR})
            setBranchText(row, name, BranchYesFlag);
        for (const ColumnName &name : BranchPrintFlags::OffInEveryNewRow)
            setBranchText(row, name, BranchNoFlag);
        setBranchText(row, ItinInvDefaultsCols::TRIPPROPREMARKS, BranchNoFlag);
    });
}

TdmBranchClient::~TdmBranchClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmBranchClient::CreateLocalAppServer() const
{
    // The direct lookups further down request the local server as this same type, so the two must
    // be changed together.
    return std::make_unique<TdmBranchServer>();
}

// Gives the setup number that GetBranchItinInvoiceDefaults switches on. The kind is used directly
// as an array index, so it must be below DocumentKindCount.
int TdmBranchClient::SetupIndOf(DocumentKind kind)
{
    return BranchKinds[kind].setupInd;
}

qint64 TdmBranchClient::branchNo() const
{
    // The cast is needed because the dataset getter is not const; the row is only read here.
    DataSet &main = const_cast<TdmBranchClient *>(this)->GetMainQueryDataset();
    const Field &field = main.fieldByName(BranchNoField);
    // A row whose number is not yet set answers -1, and nested rows inserted at that moment would
    // carry -1 as their link.
    return field.isNull() ? -1 : field.asLargeInt();
}

// Both conditions are needed: the connection must be the in-process kind and a local server object
// must exist. The lookups below test this before they ask for the server.
bool TdmBranchClient::inProcess() const
{
    return serverPath() == ServerPath::InProcess && LocalAppServer();
}

// Opens the branch, or a blank row when given NewTempRecNo, binds the nested datasets and leaves
// an existing branch in edit state. For a new branch the result comes from GetRecNoIndex, and this
// method does not write it to the row; NewBranch stores the number itself.
qint64 TdmBranchClient::LoadBranch(qint64 RecNo)
{
    qint64 key = RecNo;
    if (RecNo == NewTempRecNo) {
        // No branch has a negative number: the request answers no rows.
        key = GetRecNoIndex();
        // The query runs even for a new branch, because the insert and the field lookups below
        // need an open dataset with its columns.
        PrepareQuery();
        ParamByName(BranchNoField).setAsLargeInt(RecNo);
        RunQuery();
        GetMainQueryDataset().insert();
    } else {
        key = LoadRecord(RecNo, BranchNoField);
    }
    DataSet &main = GetMainQueryDataset();
    // Binding is repeated at each load and must follow the query, since the nested fields are
    // looked up in the main dataset's current fields.
    m_pnrEntry.setDataSetField(&main.fieldByName(QStringLiteral("ibqPNREntry")));
    for (int kind = 0; kind < DocumentKindCount; ++kind) {
        m_headerFooters[kind].setDataSetField(&main.fieldByName(QLatin1String(BranchKinds[kind].headerFooter)));
        // Remarks with equal sort numbers fall back to their key, which keeps their order stable.
        m_remarks[kind].setIndexFieldNames(QStringLiteral("SORTNO;ITININVREMARKSNO"));
        m_remarks[kind].setDataSetField(&main.fieldByName(QLatin1String(BranchKinds[kind].remarks)));
    }
    m_settings.setDataSetField(&main.fieldByName(QStringLiteral("ibqSettings")));
    // The nested fields are data for the member datasets, not columns to show in a grid of
    // branches.
    for (const QString &nested : TdmBranchServer::NestedNames())
        main.fieldByName(nested).setVisible(false);
    // A new row is already in insert state and an empty answer has nothing to edit, so both are
    // left alone.
    if (main.state() == DataSetState::Browse && !main.isEmpty())
        main.edit();
    return key;
}

// Creates the branch under the number the caller chose, with its voucher, sales and refund
// counters starting at 1. Other columns are not set here.
qint64 TdmBranchClient::NewBranch(qint64 BranchNo, qint64 SortNo)
{
    LoadBranch(NewTempRecNo);
    DataSet &main = GetMainQueryDataset();
    // Must come before SetNewBranchDefaults, whose settings row takes its branch link from this
    // field.
    main.fieldByName(BranchNoField).setAsLargeInt(BranchNo);
    main.fieldByName(BranchCols::SortNo).setAsLargeInt(SortNo);
    for (const ColumnName &name :
         {BranchCols::VoucherInvoiceNextNo, BranchCols::SalesInvoiceNextNo, BranchCols::RefundInvoiceNextNo})
        main.fieldByName(name).setAsLargeInt(1);
    main.post();
    SetNewBranchDefaults();
    return BranchNo;
}

void TdmBranchClient::SetNewBranchDefaults()
{
    // Defaults are added only to an open, idle and empty settings dataset, so a second call, or a
    // call on a branch that already has settings, changes nothing.
    if (!m_settings.isActive() || m_settings.state() != DataSetState::Browse || !m_settings.isEmpty())
        return;
    // The after-insert handler has already filled the key, the link and the common flags when this
    // returns; the lines below add to them.
    m_settings.append();
    for (const ColumnName &name : NewBranchFormatsOne)
        m_settings.fieldByName(name).setAsInteger(1);
    for (const ColumnName &name : NewBranchFlagsOn)
        setBranchText(m_settings, name, BranchYesFlag);
    for (const ColumnName &name : NewBranchFlagsOff)
        setBranchText(m_settings, name, BranchNoFlag);
    setBranchText(m_settings, ItinInvDefaultsCols::INVSERVICEFEELABEL, branchTr("Agency Fee"));
    setBranchText(m_settings, ItinInvDefaultsCols::ITINSERVICEFEELABEL, branchTr("Agency Fee"));
    m_settings.post();
}

// Overwrites this branch with another one's data, apart from the excluded columns. Both modules
// must have been loaded first. Each part is posted to this module's datasets as it goes, and the
// source's rows are only read, though its cursors move.
void TdmBranchClient::PasteBranchRecord(TdmBranchClient &FromDM)
{
    DataSet &main = GetMainQueryDataset();
    // LoadBranch leaves the row in edit state, while NewBranch leaves it posted, so editing is
    // started only when it is not already under way.
    if (main.state() == DataSetState::Browse)
        main.edit();
    copyBranchRow(FromDM.GetMainQueryDataset(), main, pastedBranchExclusions());
    main.post();

    // From here on whole row sets are replaced, not merged: PNR entries, headers and footers, and
    // remarks that the target had before are deleted.
    replaceBranchRows(FromDM.m_pnrEntry, m_pnrEntry, {PNREntryCols::EntryNo, BranchLink});
    for (int kind = 0; kind < DocumentKindCount; ++kind)
        replaceBranchRows(FromDM.m_headerFooters[kind], m_headerFooters[kind],
                          {ReportHeaderFooterCols::HeaderFooterNo, BranchLink});
    for (int kind = 0; kind < DocumentKindCount; ++kind)
        replaceBranchRows(FromDM.m_remarks[kind], m_remarks[kind], {ItinInvRemarksCols::ItinInvRemarksNo, BranchLink});

    DataSet &source = FromDM.m_settings;
    source.first();
    // A source without print defaults leaves the target's own defaults as they were, although the
    // rows above have been replaced by then.
    if (source.isEmpty())
        return;
    m_settings.first();
    // A branch has one settings row in use, so it is created if missing and otherwise overwritten
    // in place, keeping its key and link.
    if (m_settings.isEmpty())
        m_settings.append();
    else
        m_settings.edit();
    copyBranchRow(source, m_settings, {ItinInvDefaultsCols::ITININVDEFNO, BranchLink});
    m_settings.post();
}

// Loads the branch and translates its print defaults into InvSettings for one setup number,
// appending its remarks to BranchRemarks. Settings outside the chosen case keep the caller's
// values. A number without a case, such as 5, sets just the two branch numbers and adds no
// remarks.
void TdmBranchClient::GetBranchItinInvoiceDefaults(int SetupInd, qint64 BranchNo, TResInvSettings &InvSettings,
                                                   DataSet &BranchRemarks)
{
    LoadBranch(BranchNo);
    InvSettings.BranchNo = BranchNo;
    InvSettings.HeaderFooterBranch = BranchNo;
    DataSet &main = GetMainQueryDataset();
    DataSet &row = m_settings;
    row.first();
    const auto lineItems = [&](const QString &prefix) {
        // The order must match BranchLineItemKinds, because the two arrays are paired by index.
        bool *const targets[] = {
            &InvSettings.PrintAirLineItem,    &InvSettings.PrintHotelLineItem, &InvSettings.PrintCarLineItem,
            &InvSettings.PrintCruiseLineItem, &InvSettings.PrintInsLineItem,   &InvSettings.PrintMiscLineItem,
            &InvSettings.PrintRailLineItem,   &InvSettings.PrintTourLineItem,  &InvSettings.PrintTransLineItem};
        // Column names are put together from three parts: for the invoice, the prefix "INVPRINT",
        // the kind "AIR" and "ASLINE" give INVPRINTAIRASLINE, which sets PrintAirLineItem.
        for (int i = 0; i < 9; ++i)
            *targets[i] = branchFlag(row, prefix + QLatin1String(BranchLineItemKinds[i]) + QLatin1String("ASLINE"));
    };
    // The invoice ("INV") and the itinerary ("ITIN") columns of the printed layout.
    const auto printLayout = [&](const char *prefix) {
        const auto column = [&](const char *name) -> QString { return QLatin1String(prefix) + QLatin1String(name); };
        InvSettings.IncludeSPGraphics = branchFlag(row, column("PRINTGRAPHICS"));
        InvSettings.HideResVenName = branchFlag(row, column("HIDEVENNAME"));
        InvSettings.HideResTotals = branchFlag(row, column("HIDERESTOTALS"));
        InvSettings.PrintSFLineItem = branchFlag(row, column("PRINTSFASLINE"));
        InvSettings.SFLabel = row.fieldByName(column("SERVICEFEELABEL")).asString();
        lineItems(column("PRINT"));
    };
    // Every remark of the kind is offered in BranchRemarks, and those flagged to be always
    // included also go into FRemarks. Both are appended to, so what the caller had in them stays.
    const auto copyRemarks = [&](DocumentKind kind) {
        DataSet &remarks = m_remarks[kind];
        for (remarks.first(); !remarks.eof(); remarks.next()) {
            const QString text = branchRemarkText(remarks.fieldByName(ItinInvRemarksCols::Remarks));
            BranchRemarks.append();
            for (const ColumnName &name : {ItinInvRemarksCols::ItinInvRemarksNo, ItinInvRemarksCols::Description,
                                           ItinInvRemarksCols::AlwaysInclude, ItinInvRemarksCols::Branch_LinkNo}) {
                BranchRemarks.fieldByName(name).setValue(remarks.fieldByName(name).value());
            }
            BranchRemarks.fieldByName(ItinInvRemarksCols::Remarks).setAsString(text);
            BranchRemarks.post();
            if (branchFlag(remarks, ItinInvRemarksCols::AlwaysInclude))
                InvSettings.FRemarks << text;
        }
    };
    // Read from the branch row itself, not from the print defaults; only the itinerary and the
    // proposal use it.
    const bool textFormat = branchFlag(main, BranchCols::DefaultItinInvTextFormat);
    switch (SetupInd) {
    case 0:
        InvSettings.InvoiceOnly = branchFlag(row, ItinInvDefaultsCols::INVPRINTINVONLY);
        InvSettings.Language = branchNumber(row, ItinInvDefaultsCols::INVLANGUAGE);
        InvSettings.PrintAllRes = branchFlag(row, ItinInvDefaultsCols::INVINCLUDESUMM);
        InvSettings.PreviewBeforePrint = branchFlag(row, ItinInvDefaultsCols::INVPREVBEFOREPRINT);
        printLayout("INV");
        InvSettings.ShowAgencyCurr = branchFlag(row, ItinInvDefaultsCols::INVSHOWAGENCYCURR);
        InvSettings.ShowVendorCurr = branchFlag(row, ItinInvDefaultsCols::INVSHOWVENDORCURR);
        InvSettings.ShowClientCurr = branchFlag(row, ItinInvDefaultsCols::INVSHOWCLIENTCURR);
        copyRemarks(Invoice);
        break;
    case 1:
        InvSettings.IsTextFormat = textFormat;
        // Changes the stored count from 1 into one from 0: a stored 1 becomes 0 and a stored 3
        // becomes 2.
        InvSettings.DefaultItinFormat = branchNumber(row, ItinInvDefaultsCols::ITINFORMAT) - 1;
        InvSettings.IncludeRemarks = branchFlag(row, ItinInvDefaultsCols::ITININCREMARKS);
        copyRemarks(Itinerary);
        break;
    case 2:
        InvSettings.IncludeVoucher = branchFlag(row, ItinInvDefaultsCols::TRIPSTMTINCUNAPPVOUCH);
        InvSettings.IncludeBalance = branchFlag(row, ItinInvDefaultsCols::TRIPSTMTINCUNAPPBAL);
        InvSettings.IncludeResDetails = branchFlag(row, ItinInvDefaultsCols::TRIPSTMTINCSPDETAILS);
        InvSettings.IncludeRemarks = branchFlag(row, ItinInvDefaultsCols::TRIPSTMTINCREMARKS);
        copyRemarks(TripStatement);
        break;
    case 6:
        InvSettings.InvoiceOnly = false;
        // A proposal prints as the itinerary does.
        printLayout("ITIN");
        // A proposal has no currency switches of its own here, so all three currencies are shown.
        InvSettings.ShowAgencyCurr = true;
        InvSettings.ShowVendorCurr = true;
        InvSettings.ShowClientCurr = true;
        InvSettings.IsTextFormat = textFormat;
        InvSettings.DefaultPropFormat = branchNumber(row, ItinInvDefaultsCols::TRIPPROPFORMAT) - 1;
        InvSettings.IncludeRemarks = branchFlag(row, ItinInvDefaultsCols::TRIPPROPREMARKS);
        copyRemarks(Proposal);
        break;
    default:
        break;
    }
    // The branch was opened just to be read. The main dataset is closed again, so it must be
    // reloaded before any further editing.
    main.close();
}

void TdmBranchClient::GetBranchReceiptSettings(qint64 BranchNo, bool &IncVoucher, bool &IncPayment)
{
    // Both are cleared first, so on a connection that is not in-process the caller gets false for
    // each and not its old values.
    IncVoucher = false;
    IncPayment = false;
    if (inProcess())
        localAppServerAs<TdmBranchServer>(QStringLiteral("GetBranchReceiptSettings"), "TdmBranchServer")
            .GetBranchReceiptSettings(BranchNo, IncVoucher, IncPayment);
}

void TdmBranchClient::SwapBranchSortNos(qint64 BranchA, qint64 SortA, qint64 BranchB, qint64 SortB)
{
    // This call changes data, so it throws where it cannot be served; the lookups below answer a
    // default value instead.
    if (!inProcess())
        throw Exception(QStringLiteral("TdmBranchClient.SwapBranchSortNos is not served on this connection"));
    localAppServerAs<TdmBranchServer>(QStringLiteral("SwapBranchSortNos"), "TdmBranchServer")
        .SwapBranchSortNos(BranchA, SortA, BranchB, SortB);
}

qint64 TdmBranchClient::GetBranchBank(qint64 BranchNo)
{
    // Here and in the two bank lookups that follow, -1 stands for no answer when the server is not
    // in-process.
    if (!inProcess())
        return -1;
    return localAppServerAs<TdmBranchServer>(QStringLiteral("GetBranchBank"), "TdmBranchServer")
        .GetBranchBank(BranchNo);
}

qint64 TdmBranchClient::GetCCMerchantBank(qint64 BranchNo)
{
    if (!inProcess())
        return -1;
    return localAppServerAs<TdmBranchServer>(QStringLiteral("GetCCMerchantBank"), "TdmBranchServer")
        .GetCCMerchantBank(BranchNo);
}

qint64 TdmBranchClient::GetEFTBank(qint64 BranchNo)
{
    if (!inProcess())
        return -1;
    return localAppServerAs<TdmBranchServer>(QStringLiteral("GetEFTBank"), "TdmBranchServer").GetEFTBank(BranchNo);
}

QString TdmBranchClient::GetARCNumber(qint64 BranchNo)
{
    // An empty text takes the place of the -1 used by the bank lookups.
    if (!inProcess())
        return {};
    return localAppServerAs<TdmBranchServer>(QStringLiteral("GetARCNumber"), "TdmBranchServer").GetARCNumber(BranchNo);
}

void TdmBranchClient::setUpPNREntryGrid()
{
    for (const ColumnName &name :
         {PNREntryCols::EntryNo, PNREntryCols::FieldGroup, PNREntryCols::Profile_LinkNo, PNREntryCols::Passenger_LinkNo,
          PNREntryCols::Branch_LinkNo, PNREntryCols::AssignPosition}) {
        // Looked up with findField and checked for null, so a dataset without one of these columns
        // is tolerated.
        if (Field *field = m_pnrEntry.findField(name))
            field->setVisible(false);
    }
    const struct
    {
        ColumnName name;
        int position;
        const char *title;
    } columns[] = {
        {PNREntryCols::Entry, 1, QT_TRANSLATE_NOOP("TdmBranchClient", "PNR Entry")},
        {PNREntryCols::Description, 2, QT_TRANSLATE_NOOP("TdmBranchClient", "Description of Entry")},
        {PNREntryCols::CRS, 3, QT_TRANSLATE_NOOP("TdmBranchClient", "GDS")},
        {PNREntryCols::AlwaysMove, 4, QT_TRANSLATE_NOOP("TdmBranchClient", "Always Move this Entry")},
        {PNREntryCols::DisplayOnScreen, 5, QT_TRANSLATE_NOOP("TdmBranchClient", "Display on Selection Screen")},
    };
    for (const auto &column : columns) {
        Field &field = m_pnrEntry.fieldByName(column.name);
        field.setIndex(column.position);
        field.setDisplayLabel(branchTr(column.title));
    }
}

// Runs after each open of a remarks dataset. It hides the key, sort and link columns and puts the
// print flag first, then the description, then the text.
void TdmBranchClient::setUpRemarkGrid(DataSet &remarks)
{
    for (const ColumnName &name : {ItinInvRemarksCols::ItinInvRemarksNo, ItinInvRemarksCols::SortNo,
                                   ItinInvRemarksCols::Branch_LinkNo, ItinInvRemarksCols::SetupInd,
                                   ItinInvRemarksCols::Profile_LinkNo})
        remarks.fieldByName(name).setVisible(false);
    Field &print = remarks.fieldByName(ItinInvRemarksCols::AlwaysInclude);
    print.setIndex(0);
    print.setAlignment(Qt::AlignCenter);
    print.setDisplayWidth(5);
    print.setDisplayLabel(branchTr("Print"));
    Field &description = remarks.fieldByName(ItinInvRemarksCols::Description);
    description.setIndex(1);
    description.setDisplayWidth(15);
    description.setDisplayLabel(branchTr("Description"));
    Field &text = remarks.fieldByName(ItinInvRemarksCols::Remarks);
    text.setIndex(3);
    text.setDisplayWidth(60);
    text.setDisplayLabel(branchTr("Remarks"));
    // The whole text, not a large-text placeholder.
    text.setOnGetText([](const Field &sender, QString &shown, bool) { shown = sender.asString(); });
}
