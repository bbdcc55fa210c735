/*
 * Holds one invoice with its bookings, details and payments in nested client datasets, and passes
 * numbering, duplicate checks, renames and voids on to the invoice server module. Loading or
 * creating an invoice binds the booking dataset to a nested field of the main dataset, and
 * segments, agents, UDIDs and tax details bind to the booking dataset in turn. Insert handlers
 * give new rows their temporary keys and parent links, so the right booking must be current before
 * its details are added. Copies and invoices built in code go through those same handlers.
 * PrepareAllCDSs checks ticket numbers, derives the pay status and posts the invoice row. JSON
 * requests run the same public methods as in-process callers.
 */
#include "features/accounting/client/tdmlocalinvoice.h"

#include "data/currency.h"
#include "data/dataset/field.h"
#include "data/json/jsonutils.h"
#include "data/numbertext.h"
#include "features/accounting/client/tdmlocalpayment.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/server/invoicemethods.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "features/settings/client/tdmlocalglobalsettings.h"
#include "util/iconfirm.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <utility>

namespace AgentBkgCols = AccountingTables::AgentBkgCols;
namespace BookingCols = AccountingTables::BookingCols;
namespace InvoiceCols = AccountingTables::InvoiceCols;
namespace SegmentsCols = AccountingTables::SegmentsCols;
namespace TaxDetailCols = AccountingTables::TaxDetailCols;
namespace UDIDSCols = AccountingTables::UDIDSCols;
namespace AttachmentCols = ProfilesTables::AttachmentCols;
namespace PaymentCols = AccountingTables::PaymentCols;

namespace {

// Link columns that several nested datasets have in common, which lets the insert handlers fill
// them by one name whatever the row type.
const QString InvoiceLinkField = QStringLiteral("Invoice_LinkNo");
const QString BookingLinkField = QStringLiteral("Booking_LinkNo");
const QString SubmitToField = QStringLiteral("SubmitTo_LinkCode");

// The branch new invoices start in (a setting of the accounting product).
const int NewInvoiceBranchSetting = 38;
// First argument of the GetGlobalSetting calls here, for the starting branch as well as for the
// choice to keep an invoice number on copies.
const int AccountingAppType = 1;

// The translation context is fixed to the class name, so the free functions and the methods look
// their texts up in one place.
QString invoiceText(const char *text)
{
    return QCoreApplication::translate("TDMLocalInvoice", text);
}

// Type "A" changes the wording of questions and errors from ticket to memo. The copy code tests
// for the same letter itself, so a change here must be made there too.
bool isMemo(const QString &invoiceType)
{
    return invoiceType == QLatin1String("A");
}

// Writes keys, links and plain numbers. Money goes through setAsCurrency or setAsAmount instead,
// because a large integer carries no scale.
void setField(DataSet &row, const QString &name, qint64 value)
{
    row.fieldByName(name).setAsLargeInt(value);
}

// The text is read as Latin-1, which suits the one-letter codes written in this code but not user
// text.
void setText(DataSet &row, ColumnName name, const char *value)
{
    row.fieldByName(name).setAsString(QString::fromLatin1(value));
}

/// Zero in an amount (whole hundredths) or a rate alike.
void setZero(DataSet &row, ColumnName name)
{
    // The field itself tells whether it holds money, so callers can mix amounts and rates in one
    // list of columns.
    Field &field = row.fieldByName(name);
    if (field.isMoney())
        field.setAsCurrency(Currency());
    else
        field.setAsLargeInt(0);
}

/// The wire name of argument `index` of a declared method: the key both the JSON path and the dispatcher use.
template <typename Method>
QString keyOf(const Method &method, std::size_t index)
{
    return QLatin1String(method.args[index].name());
}

// `index` is the zero-based position in the method's declaration. Reordering declared arguments
// therefore changes which JSON value is read here, without a compile error.
template <typename Method>
qint64 numberArg(const JsonObject &params, const Method &method, std::size_t index)
{
    return GetJSONPairValueAsInteger(params, keyOf(method, index), true);
}

// Text counterpart of numberArg, with the same dependence on the declared argument order.
template <typename Method>
QString textArg(const JsonObject &params, const Method &method, std::size_t index)
{
    return GetJSONPairValueAsString(params, keyOf(method, index), true);
}

// Wraps a single value in an object under the result name that the method's declaration gives, so
// the name is not repeated in the request table.
template <typename Method>
JsonObject resultOf(const Method &method, JsonValue value)
{
    JsonObject answer;
    answer.append(QLatin1String(method.jsonResult), std::move(value));
    return answer;
}

} // namespace

TDMLocalInvoice::TDMLocalInvoice(TDMAppServerClient *ParamDMAppServerClient, IConfirm &confirm)
    : TDMBaseLocalDSEditProvider(ParamDMAppServerClient)
    , m_confirm(confirm)
{
    // The member datasets get their names in one table; a dataset added to the class needs its
    // entry here to be named like the others.
    const std::pair<DataSet *, const char *> names[] = {
        {&m_bookingCDS, "BookingCDS"},     {&m_segmentCDS, "SegmentCDS"},         {&m_agentBkgCDS, "AgentBkgCDS"},
        {&m_udidCDS, "UdidCDS"},           {&m_taxDetailCDS, "TaxDetailCDS"},     {&m_attachmentsCDS, "AttachmentsCDS"},
        {&m_partPayCDS, "PartPayCDS"},     {&m_paymentCDS, "PaymentCDS"},         {&m_payDtlCDS, "PayDtlCDS"}};
    for (const auto &[dataSet, name] : names)
        dataSet->setName(QString::fromLatin1(name));
    // Installed before a dataset can be opened, because the first opening of the bookings already
    // relies on the after-open handler to bind their details.
    installHandlers();
}

// Defined here, where the headers of the payment and settings modules are included, so those owned
// modules are destroyed as complete types.
TDMLocalInvoice::~TDMLocalInvoice() = default;

// The module that answers the calls when the application runs in process, without a remote server.
std::unique_ptr<TdmBaseDataSnap> TDMLocalInvoice::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerInvoice>();
}

// Also used by bookingPosted, so the question shown on posting matches the invoice type.
QString TDMLocalInvoice::duplicateTicketQuestion(const QString &InvoiceType)
{
    return isMemo(InvoiceType) ? invoiceText("Duplicate Memo Number. Continue?")
                               : invoiceText("Duplicate Ticket Number. Continue?");
}

// The text is separate from RenameClientPayments, which asks it only after the server has reported
// payments under another name.
QString TDMLocalInvoice::renamePaymentsQuestion()
{
    return invoiceText("Warning: Payments For This Invoice Exist Under A Different Name Than The One Specified.  "
                       "Do You Wish To Change The Names On The Payments As Well?");
}

void TDMLocalInvoice::installHandlers()
{
    // A new row carries a temporary key until the server gives it a generator key, and the keys
    // of the rows it belongs to, so the server can link it on save.
    auto bookingKey = [this] { return m_bookingCDS.fieldByName(BookingCols::BookingNo).asLargeInt(); };
    // Reads the parent keys from the booking that is current at the moment of the insert. With the
    // wrong booking current, the new row would be linked to that one. The invoice link is taken
    // from the booking row, not from the main dataset.
    auto underBooking = [this, bookingKey](DataSet &row, bool invoiceLink) {
        setField(row, BookingLinkField, bookingKey());
        if (invoiceLink)
            setField(row, InvoiceLinkField, m_bookingCDS.fieldByName(InvoiceLinkField).asLargeInt());
    };

    // Runs on every append to the bookings, from the user interface or from code.
    // InsertBookingFull and CopyOneBooking overwrite these starting values afterwards, so a
    // default here shows only where they leave a column alone.
    m_bookingCDS.setAfterInsert([this](DataSet &row) {
        setField(row, BookingCols::BookingNo, GetRecNoIndex());
        // invoiceKey gives 0 while no invoice is open, and -1 for a new invoice whose number was
        // not fetched.
        setField(row, InvoiceLinkField, invoiceKey());
        setField(row, BookingCols::Vendor_LinkNo, 0);
        // Amounts and rates start at zero rather than null, so a new row has a value in each of
        // these columns before anything is typed.
        for (const ColumnName zero : {BookingCols::TotalFare,      BookingCols::CommAmt,       BookingCols::CommRate,
                                      BookingCols::Tax1Amt,        BookingCols::Tax2Amt,       BookingCols::Tax3Amt,
                                      BookingCols::Tax4Amt,        BookingCols::Tax1Rate,      BookingCols::Tax2Rate,
                                      BookingCols::Tax3Rate,       BookingCols::Tax4Rate,      BookingCols::FaceValue,
                                      BookingCols::GSTRate,        BookingCols::QSTRate,       BookingCols::GSTAmt,
                                      BookingCols::QSTAmt,         BookingCols::HighFare,      BookingCols::LowFare,
                                      BookingCols::ClientGSTAmt,   BookingCols::ClientGSTRate, BookingCols::FinalPayAmt,
                                      BookingCols::FinalPayCommAmt})
            setZero(row, zero);
        setText(row, BookingCols::ClientPaidByCC, "N");
        setField(row, BookingCols::TicketType_LinkNo, 1);
        setField(row, BookingCols::TravelType_LinkNo, 1);
        setText(row, BookingCols::CCDataMasked, "N");
        // Counts on from the highest index in use: if the loaded bookings go up to 4, the next new
        // one gets 5. LoadInvoice and NewInvoice set the counter, and the insert and copy methods
        // keep it from falling behind.
        setField(row, BookingCols::IndexNo, ++fBookingNoIndex);
    });
    // The detail datasets hang on nested fields of the booking dataset, so they are attached each
    // time it opens.
    m_bookingCDS.setAfterOpen([this](DataSet &) { bindBookingDetails(); });
    // The duplicate ticket check hangs on the post itself, so bookings inserted or copied in code
    // pass through it as well as edited ones.
    m_bookingCDS.setAfterPost([this](DataSet &) { bookingPosted(); });

    // The index is only a placeholder here; InsertSegment writes the caller's value over it.
    m_segmentCDS.setAfterInsert([this, underBooking](DataSet &row) {
        setField(row, SegmentsCols::SegmentNo, GetRecNoIndex());
        underBooking(row, true);
        setField(row, SegmentsCols::IndexNo, 0);
    });
    // UDID rows get the two links but no key of their own, which is why CopyOneBooking names no
    // key column when it copies them.
    m_udidCDS.setAfterInsert([underBooking](DataSet &row) { underBooking(row, true); });
    m_agentBkgCDS.setAfterInsert([this, underBooking](DataSet &row) {
        setField(row, AgentBkgCols::AgentBkgNo, GetRecNoIndex());
        underBooking(row, true);
        setZero(row, AgentBkgCols::Amount);
        setZero(row, AgentBkgCols::Rate);
    });
    // Tax details are linked to the booking alone, so the invoice link is not written for them.
    m_taxDetailCDS.setAfterInsert([this, underBooking](DataSet &row) {
        setField(row, TaxDetailCols::RecNo, GetRecNoIndex());
        underBooking(row, false);
    });
    // Attachments belong to the invoice as a whole and take their link from the main dataset, not
    // from the current booking.
    m_attachmentsCDS.setAfterInsert([this](DataSet &row) {
        setField(row, AttachmentCols::AttachNo, GetRecNoIndex());
        setField(row, InvoiceLinkField, invoiceKey());
    });
}

// Called after the bookings open and again after a booking is inserted or copied, so that details
// added next go under that booking. The names are those of nested fields in the booking dataset; a
// dataset missing from this table would show no rows.
void TDMLocalInvoice::bindBookingDetails()
{
    const std::pair<DataSet *, const char *> bindings[] = {{&m_segmentCDS, "SegmentQuery"},
                                                           {&m_agentBkgCDS, "AgentBkgQuery"},
                                                           {&m_udidCDS, "UDIDQuery"},
                                                           {&m_taxDetailCDS, "TaxDetailQuery"}};
    for (const auto &[dataSet, nestedField] : bindings)
        dataSet->setDataSetField(&m_bookingCDS.fieldByName(QString::fromLatin1(nestedField)));
}

// Gives 0 instead of failing when no invoice is open, so the insert handlers and the duplicate
// check can call it at any time.
qint64 TDMLocalInvoice::invoiceKey()
{
    DataSet &main = GetMainQueryDataset();
    return main.isActive() ? main.fieldByName(InvoiceCols::InvoiceNo).asLargeInt() : 0;
}

// An empty text stands for "no invoice open"; isMemo then answers false and the ticket wording is
// used.
QString TDMLocalInvoice::invoiceType()
{
    DataSet &main = GetMainQueryDataset();
    return main.isActive() ? main.fieldByName(InvoiceCols::InvoiceType_LinkCode).asString() : QString();
}

// ---------------------------------------------------------------------------
// Loading

qint64 TDMLocalInvoice::LoadInvoice(qint64 RecNo, bool LogView)
{
    // The main dataset must be loaded first, because the nested fields bound below belong to it.
    const qint64 key = LoadRecord(RecNo, QStringLiteral("RecNo"), LogView);
    DataSet &main = GetMainQueryDataset();
    m_bookingCDS.setDataSetField(&main.fieldByName(QStringLiteral("BookingQuery")));
    // Finds the highest index among the loaded bookings. It is the maximum and not the row count,
    // since indexes may have gaps: rows with 1, 2 and 7 make the next new booking 8.
    fBookingNoIndex = 0;
    for (m_bookingCDS.first(); !m_bookingCDS.eof(); m_bookingCDS.next())
        fBookingNoIndex = std::max(fBookingNoIndex, m_bookingCDS.fieldByName(BookingCols::IndexNo).asLargeInt());
    // The scan ends past the last row, so the cursor goes back to the first booking for the
    // caller.
    m_bookingCDS.first();
    m_attachmentsCDS.setDataSetField(&main.fieldByName(QStringLiteral("AttachmentQuery")));
    // The payment dataset is not bound here; InsertPay does that when the first payment is made.
    m_partPayCDS.setDataSetField(&main.fieldByName(QStringLiteral("PartPayQuery")));
    return key;
}

// Loads an empty invoice and fills in its starting values. The row is left unposted so that a
// caller can go on filling it; InsertInvoice does so and then posts. Returns the key written to
// the row.
qint64 TDMLocalInvoice::NewInvoice(const QString &InvoiceType, bool FetchInvoiceNo)
{
    const qint64 key = LoadInvoice(FetchInvoiceNo ? NewGeneratorRecNo : NewTempRecNo);
    // A new invoice is keyed -1 until the server gives it a generator key, unless one was fetched.
    const qint64 invoiceNo = FetchInvoiceNo ? key : NewTempRecNo;
    // The settings module is created on first use and kept, and globalSettings() shares the same
    // instance.
    if (!m_globalSettings)
        m_globalSettings = CreateClientDM<TDMLocalGlobalSettings>(&DMAppServerClient());
    // The setting is text and is converted to a number below; "-1" is handed over as the fallback,
    // which would make the branch -1.
    const QString branch =
        m_globalSettings->GetGlobalSetting(AccountingAppType, NewInvoiceBranchSetting, QStringLiteral("-1"));

    DataSet &main = GetMainQueryDataset();
    setField(main, InvoiceCols::InvoiceNo, invoiceNo);
    main.fieldByName(InvoiceCols::InvoiceType_LinkCode).setAsString(InvoiceType);
    main.fieldByName(InvoiceCols::PartPayAmt).setAsCurrency(Currency());
    // A new invoice starts as open. PrepareAllCDSs works the status out again from the bookings,
    // so this value holds only until then.
    main.fieldByName(InvoiceCols::PayStatus_LinkCode).setAsString(QStringLiteral("O"));
    setField(main, InvoiceCols::Client_LinkNo, 0);
    main.fieldByName(InvoiceCols::IssueDate).setValue(QDate::currentDate());
    main.fieldByName(InvoiceCols::Branch_LinkNo).setAsInteger(StrToIntChecked(branch));
    // 0 marks an invoice without a number yet. InsertInvoice passes a callback that can draw the
    // next one from the server.
    setField(main, InvoiceCols::InvoiceNumber, 0);
    // A new invoice has no bookings, so its first one gets index 1.
    fBookingNoIndex = 0;
    return invoiceNo;
}

// Neither argument is used. The key sent is that of the current booking, so a caller must move the
// booking dataset to the wanted row first.
QString TDMLocalInvoice::DecryptCCNo(qint64 CCRecNo, qint64 ParentRecNo)
{
    Q_UNUSED(CCRecNo);
    Q_UNUSED(ParentRecNo);
    return call(InvoiceMethods::DecryptCCNo, m_bookingCDS.fieldByName(BookingCols::BookingNo).asLargeInt());
}

// ---------------------------------------------------------------------------
// Building an invoice in code

void TDMLocalInvoice::InsertInvoice(InvoiceBuilder::InvoiceRow &row)
{
    // Called without fetching a key, so the invoice is keyed -1 and the same value is handed back
    // to the caller in the row.
    const qint64 key = NewInvoice(row.invoiceType, false);
    row.invoiceRecNo = key;
    // The next number is passed as a callback, not as a value, so the server is asked only if the
    // resolver calls it.
    InvoiceBuilder::resolveInvoiceKeys(
        row, [key] { return key; },
        [this](const QString &type, qint64 branch) { return GetNextInvoiceNumber(type, branch); });
    DataSet &main = GetMainQueryDataset();
    InvoiceBuilder::fillInvoice(main, row);
    main.post();
    // Bound once the invoice row is posted, so the bookings appended next are nested in that row.
    m_bookingCDS.setDataSetField(&main.fieldByName(QStringLiteral("BookingQuery")));
}

// Adds one booking to the open invoice and leaves it current, ready for its segments, agents,
// UDIDs and tax details. The key it ends up with is written back to `row`.
void TDMLocalInvoice::InsertBookingFull(InvoiceBuilder::BookingRow &row)
{
    // The append fires the insert handler, which sets the temporary key, the defaults and the next
    // index before the caller's values go in.
    m_bookingCDS.append();
    // The new row's temporary key, unless the caller brought its own.
    if (row.bookingNo == NewTempRecNo || row.bookingNo == 0)
        row.bookingNo = m_bookingCDS.fieldByName(BookingCols::BookingNo).asLargeInt();
    InvoiceBuilder::fillBooking(m_bookingCDS, row, false);
    // Keeps the counter at or above the index just used. With the counter at 4 after the append, a
    // caller's index of 10 raises it to 10 and the next booking gets 11; an index of 2 leaves it
    // at 4.
    fBookingNoIndex = std::max(fBookingNoIndex, row.indexNo);
    // Posting may ask about a duplicate ticket, and a refusal throws before the details are bound.
    m_bookingCDS.post();
    bindBookingDetails();
}

// Short form of InsertBookingFull for callers with only the main values. `BookingNo` goes in and
// out: pass 0 or -1 to receive the temporary key, which the detail methods then need.
void TDMLocalInvoice::InsertBookingBasic(qint64 &BookingNo, qint64 IndexNo, qint64 InvoiceNo, qint64 VendorNo,
                                         qint64 TotalFare, qint64 Tax1Amt, int Tax1Rate, qint64 CommAmt, int CommRate,
                                         int TicketTypeNo, int TravelTypeNo, const QString &TicketNo,
                                         const QString &ConfirmNo, const QString &SubmitTo,
                                         const QString &ClientPayStatus, const QString &VendorPayStatus)
{
    InvoiceBuilder::BookingRow row;
    row.bookingNo = BookingNo;
    row.indexNo = IndexNo;
    row.invoiceNo = InvoiceNo;
    row.vendorNo = VendorNo;
    // One ticket number serves as both the ticket and the starting ticket; a range needs
    // InsertBookingFull.
    row.ticketNo = row.startTicketNo = TicketNo;
    row.confirmNo = ConfirmNo;
    row.totalFare = TotalFare;
    row.tax1Amt = Tax1Amt;
    row.tax1Rate = Tax1Rate;
    row.commAmt = CommAmt;
    row.commRate = CommRate;
    row.ticketTypeNo = TicketTypeNo;
    row.travelTypeNo = TravelTypeNo;
    row.submitTo = SubmitTo;
    row.clientPayStatus = ClientPayStatus;
    row.vendorPayStatus = VendorPayStatus;
    // Fixed to "D" here, so a booking that needs another indicator must be added through
    // InsertBookingFull.
    row.intlInd = QStringLiteral("D");
    InsertBookingFull(row);
    BookingNo = row.bookingNo;
}

// The insert handler has already linked the row to the current booking; the caller's keys then
// replace those links. They should name the booking that is current, since the row is nested in
// it.
void TDMLocalInvoice::InsertUDID(qint64 InvoiceNo, qint64 BookingNo, qint64 UDIDNo, const QString &UDIDVal)
{
    m_udidCDS.append();
    setField(m_udidCDS, InvoiceLinkField, InvoiceNo);
    setField(m_udidCDS, BookingLinkField, BookingNo);
    setField(m_udidCDS, UDIDSCols::UDIDNo, UDIDNo);
    m_udidCDS.fieldByName(UDIDSCols::UDID).setAsString(UDIDVal);
    m_udidCDS.post();
}

void TDMLocalInvoice::InsertSegment(qint64 IndexNo, qint64 Invoice_LinkNo, qint64 Booking_LinkNo,
                                    const QString &Airline, const QString &ArriveCity, const QDateTime &ArriveDateTime,
                                    const QString &Connection, const QString &DepartCity,
                                    const QDateTime &DepartDateTime, const QString &FareBasis, const QString &FlightNo,
                                    qint64 Fare, const QString &ClassOfSvc, const QString &TktDesig, int Mileage,
                                    const QString &DepartCityName, const QString &ArriveCityName,
                                    const QString &RecLoc)
{
    Q_UNUSED(RecLoc); // segments keep no record locator of their own
    DataSet &row = m_segmentCDS;
    const auto text = [&row](ColumnName name, const QString &value) {
        row.fieldByName(name).setAsString(value);
    };
    // An invalid date is stored as null, so an unknown time does not end up as a made-up value.
    const auto dateTime = [&row](ColumnName name, const QDateTime &value) {
        Field &field = row.fieldByName(name);
        if (value.isValid())
            field.setAsDateTime(value);
        else
            field.clear();
    };
    row.append();
    // These values replace the index and links set by the insert handler. The temporary segment
    // key from the handler stays.
    setField(row, SegmentsCols::IndexNo, IndexNo);
    setField(row, InvoiceLinkField, Invoice_LinkNo);
    setField(row, BookingLinkField, Booking_LinkNo);
    text(SegmentsCols::Airline, Airline);
    text(SegmentsCols::ArriveCity, ArriveCity);
    dateTime(SegmentsCols::ArriveDateTime, ArriveDateTime);
    // A missing connection code, empty or one blank, is stored as "O"; anything else is stored as
    // given.
    text(SegmentsCols::Connection,
         Connection.isEmpty() || Connection == QLatin1String(" ") ? QStringLiteral("O") : Connection);
    text(SegmentsCols::DepartCity, DepartCity);
    dateTime(SegmentsCols::DepartDateTime, DepartDateTime);
    text(SegmentsCols::FareBasis, FareBasis);
    // Only the first four characters are kept, so "12345" is stored as "1234".
    text(SegmentsCols::FlightNo, FlightNo.left(4));
    // The fare arrives in whole hundredths: 12550 is stored as 125.50.
    row.fieldByName(SegmentsCols::Fare).setAsAmount(Currency::fromCents(Fare));
    text(SegmentsCols::ClassOfSvc, ClassOfSvc);
    text(SegmentsCols::TicketDesig, TktDesig);
    setField(row, SegmentsCols::Mileage, Mileage);
    text(SegmentsCols::DepartCityName, DepartCityName);
    text(SegmentsCols::ArriveCityName, ArriveCityName);
    row.post();
}

// The row goes into the agent dataset bound to the current booking, so `BookingNo` should be that
// booking's key.
void TDMLocalInvoice::InsertAgentBkg(qint64 InvoiceNo, qint64 BookingNo, const InvoiceBuilder::AgentRow &row)
{
    InvoiceBuilder::appendAgent(m_agentBkgCDS, InvoiceNo, BookingNo, row);
}

// Strips blanks and carriage returns from both ends of the code, but no other characters: " YQ\r"
// is stored as "YQ". A code of nothing but blanks gives an empty text, and its row is added all
// the same.
void TDMLocalInvoice::InsertTaxDetail(qint64 BookingNo, const QString &Code, qint64 Amount)
{
    static const QString trimmed = QStringLiteral(" \r");
    qsizetype from = 0;
    qsizetype to = Code.size();
    while (from < to && trimmed.contains(Code.at(from)))
        ++from;
    while (to > from && trimmed.contains(Code.at(to - 1)))
        --to;
    m_taxDetailCDS.append();
    setField(m_taxDetailCDS, BookingLinkField, BookingNo);
    m_taxDetailCDS.fieldByName(TaxDetailCols::Code).setAsString(Code.mid(from, to - from));
    m_taxDetailCDS.fieldByName(TaxDetailCols::Amount).setAsAmount(Currency::fromCents(Amount));
    m_taxDetailCDS.post();
}

// Replaces the tax details of one booking and rebuilds its tax columns from them. An empty ticket
// number picks the first booking. If the ticket isn't found or there are no bookings, nothing is
// changed. The booking cursor is moved, and stays on the chosen booking.
void TDMLocalInvoice::SetBookingTaxDetails(const QString &TicketNo, const TTaxDetailRecArray &TaxDetails,
                                           const QString &Tax1Code, const QString &Tax2Code, const QString &Tax3Code,
                                           const QString &Tax4Code, const QString &GSTCode)
{
    Q_UNUSED(Tax1Code); // what no other list takes goes to Tax1Amt
    if (!m_bookingCDS.isActive())
        return;
    m_bookingCDS.first();
    if (!TicketNo.isEmpty() && !m_bookingCDS.locate(BookingCols::StartingTicketNo, {TicketNo}))
        return;
    if (m_bookingCDS.isEmpty())
        return;
    // A code is one item of a list, never part of a longer code.
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    // Splits on commas and white space and drops empty items, so "US, XF" gives "US" and "XF", and
    // an empty list matches no code.
    const auto lists = [](const QString &list) { return list.split(separators, Qt::SkipEmptyParts); };
    const QStringList gstCodes = lists(GSTCode);
    const QStringList tax4Codes = lists(Tax4Code);
    const QStringList tax3Codes = lists(Tax3Code);
    const QStringList tax2Codes = lists(Tax2Code);
    // The edition comes from an optional callback. Without one it is unknown, and GST codes get no
    // column of their own.
    const TCountryCodeType edition = m_edition ? m_edition() : TCountryCodeType::Ver_unknown;
    // This is a range over the order of the enumerators, both ends included; inserting or moving
    // one in the enumeration changes which editions count.
    const bool gstEdition = edition >= TCountryCodeType::Ver_Canada && edition <= TCountryCodeType::Ver_AMEA;

    const qint64 bookingNo = m_bookingCDS.fieldByName(BookingCols::BookingNo).asLargeInt();
    m_taxDetailCDS.first();
    // Deletes the current row until none is left. Stepping with next() as well could skip rows,
    // because a delete already moves on to another one.
    while (!m_taxDetailCDS.isEmpty())
        m_taxDetailCDS.deleteRow();
    m_bookingCDS.edit();
    // The columns are summed up below, so they must start from zero or a second call would add to
    // the first. The rates go too, as they would no longer match amounts taken from the list.
    for (const ColumnName zero :
         {BookingCols::Tax1Amt, BookingCols::Tax2Amt, BookingCols::Tax3Amt, BookingCols::Tax4Amt, BookingCols::Tax1Rate,
          BookingCols::Tax2Rate, BookingCols::Tax3Rate, BookingCols::Tax4Rate, BookingCols::ClientGSTAmt})
        setZero(m_bookingCDS, zero);
    for (const TTaxDetailRec &tax : TaxDetails) {
        InsertTaxDetail(bookingNo, tax.Code, tax.Amount);
        const QString code = tax.Code.trimmed();
        // The first matching list wins, in the order GST, 4, 3, 2, and the rest goes to the first
        // column. With "US" in list 2 and "XF,ZP" in list 3, taxes of US 10.00, ZP 4.50 and YQ
        // 30.00 give Tax2Amt 10.00, Tax3Amt 4.50 and Tax1Amt 30.00.
        const ColumnName column = gstEdition && gstCodes.contains(code) ? BookingCols::ClientGSTAmt
                             : tax4Codes.contains(code)             ? BookingCols::Tax4Amt
                             : tax3Codes.contains(code)             ? BookingCols::Tax3Amt
                             : tax2Codes.contains(code)             ? BookingCols::Tax2Amt
                                                                    : BookingCols::Tax1Amt;
        Field &field = m_bookingCDS.fieldByName(column);
        // Several codes can share a column, so amounts are added: 250 and 450 hundredths in one
        // list come to 7.00.
        field.setAsAmount(field.asAmount() + Currency::fromCents(tax.Amount));
    }
    m_bookingCDS.post();
}

// ---------------------------------------------------------------------------
// Copies

TDMLocalGlobalSettings &TDMLocalInvoice::globalSettings()
{
    // Same lazy creation as in NewInvoice; whichever runs first creates the module and the other
    // finds it.
    if (!m_globalSettings)
        m_globalSettings = CreateClientDM<TDMLocalGlobalSettings>(&DMAppServerClient());
    return *m_globalSettings;
}

// Fills the current invoice from a stored one, header first and bookings second. `BookingNo` of -1
// copies the whole invoice, any other value just that booking. An empty type makes a plain copy
// that keeps the source's type. The flag is set only for refunds.
void TDMLocalInvoice::CopyInvoice(qint64 InvoiceNo, qint64 BookingNo, const QString &Invoice_Type,
                                  bool &OriginalInvoicePaidByCC)
{
    CopyRecord(InvoiceNo, QStringLiteral("RecNo"));
    DataSet &source = CopyDataset();
    source.first();
    // Source bookings get a dataset of their own, so they can be walked while the copies are
    // appended to m_bookingCDS.
    m_copyBookingCDS.setDataSetField(&source.fieldByName(QStringLiteral("BookingQuery")));

    DataSet &main = GetMainQueryDataset();
    // Only a browsing row needs edit(); one already being inserted or edited stays in that state.
    if (main.state() == DataSetState::Browse)
        main.edit();
    main.fieldByName(InvoiceCols::InvoiceType_LinkCode)
        .setAsString(Invoice_Type.isEmpty() ? source.fieldByName(InvoiceCols::InvoiceType_LinkCode).asString()
                                            : Invoice_Type);
    // Keeping the original number on refunds and memos is the agency's choice.
    if ((Invoice_Type == u"R" || Invoice_Type == u"A")
        && globalSettings().GetGlobalSetting(AccountingAppType, 2, QStringLiteral("N")) == u"Y")
        main.fieldByName(InvoiceCols::InvoiceNumber).setValue(source.fieldByName(InvoiceCols::InvoiceNumber).value());
    // Just these header fields carry over. Dates, pay status and part payment are not among them
    // and keep what the target invoice already has.
    for (const ColumnName name :
         {InvoiceCols::Branch_LinkNo, InvoiceCols::RecordLocator, InvoiceCols::InvoiceGroup, InvoiceCols::Remarks,
          InvoiceCols::ARC_LinkNo, InvoiceCols::Client_LinkNo, InvoiceCols::HomeHost_LinkNo})
        main.fieldByName(name).setValue(source.fieldByName(name).value());
    main.post();
    // The posted header row must be in place before the bookings are nested in it.
    m_bookingCDS.setDataSetField(&main.fieldByName(QStringLiteral("BookingQuery")));

    CopyBookings(m_copyBookingCDS, BookingNo, BookingNo == -1, Invoice_Type, false);

    OriginalInvoicePaidByCC = false;
    // Reads the source bookings, because the copies have had ClientPaidByCC reset to "N". All of
    // them are looked at, even when a single booking was copied, so one card-paid booking anywhere
    // on the invoice sets the flag.
    if (Invoice_Type == u"R")
        for (m_copyBookingCDS.first(); !m_copyBookingCDS.eof(); m_copyBookingCDS.next())
            OriginalInvoicePaidByCC = OriginalInvoicePaidByCC
                                      || m_copyBookingCDS.fieldByName(BookingCols::ClientPaidByCC).asString() == u"Y";
}

// Returns the new booking's key when one is copied, and 0 when all are, since there is no single
// key to give. The source cursor is moved either way.
qint64 TDMLocalInvoice::CopyBookings(DataSet &SourceCDS, qint64 CopyBookingNo, bool CopyAll,
                                     const QString &TargetInvoiceType, bool SplitBooking)
{
    if (CopyAll) {
        for (SourceCDS.first(); !SourceCDS.eof(); SourceCDS.next()) {
            // The filter applies only to whole-invoice copies. With source bookings submitted to
            // "A", "C" and "S", a memo gets the first and third; a single booking asked for by key
            // is copied whatever its code.
            const QString submitTo = SourceCDS.fieldByName(SubmitToField).asString();
            // A memo adjusts what was reported or paid to a supplier only.
            if (TargetInvoiceType == u"A" && submitTo != u"A" && submitTo != u"S")
                continue;
            CopyOneBooking(SourceCDS, TargetInvoiceType, SplitBooking);
        }
        return 0;
    }
    // A key that isn't in the source is an error here, not an empty copy.
    if (!SourceCDS.locate(BookingCols::BookingNo, {CopyBookingNo}))
        throw Exception(invoiceText("Booking Not Found"));
    return CopyOneBooking(SourceCDS, TargetInvoiceType, SplitBooking);
}

namespace {

/// Copies every field `target` shares with `source` but those named in `skipped` (upper case).
void copyRowFields(const DataSet &source, DataSet &target, const QStringList &skipped)
{
    // Nested datasets are passed over because CopyNestedRows copies them row by row with new keys.
    // Fields the target lacks are ignored, so the two datasets need not have the same columns.
    // Names in `skipped` must be upper case, or they will not match.
    for (int i = 0; i < source.fieldCount(); ++i) {
        const Field &from = source.field(i);
        if (from.dataType() == ftDataSet || skipped.contains(from.fieldName().toUpper()))
            continue;
        if (Field *to = target.findField(from.fieldName()))
            to->setValue(from.value());
    }
}

void zeroAmounts(DataSet &row, std::initializer_list<ColumnName> names)
{
    for (const ColumnName name : names)
        setZero(row, name);
}

// Null amounts stay null instead of turning into zero. Otherwise 125.50 becomes -125.50, and a
// negative amount becomes positive.
void negateAmounts(DataSet &row, std::initializer_list<ColumnName> names)
{
    for (const ColumnName name : names) {
        Field &field = row.fieldByName(name);
        if (!field.isNull())
            field.setAsAmount(Currency() - field.asAmount());
    }
}

} // namespace

// Copies one booking and its details into the current invoice, and returns the copy's key. A copy
// starts as unpaid, and the target type then decides the money: memos and splits lose their fares,
// refunds change sign, and other copies keep their amounts. The booking is posted before its
// details are copied, because they link to it.
qint64 TDMLocalInvoice::CopyOneBooking(DataSet &source, const QString &targetType, bool split)
{
    DataSet &b = m_bookingCDS;
    b.append();
    // The two skipped columns keep what the insert handler gave them, so the copy belongs to the
    // new invoice and has its own key. The index is not skipped and comes over from the source.
    copyRowFields(source, b, {QStringLiteral("INVOICE_LINKNO"), QStringLiteral("BOOKINGNO")});
    if (targetType.isEmpty() && !split) {
        // A plain copy dated in a closed period can only track commission.
        TDMLocalAppMethods *methods = DMAppServerClient().LocalAppMethodsDM();
        // A shared methods module is used if there is one; otherwise a temporary one is created
        // and freed at the end of this block.
        std::unique_ptr<TDMLocalAppMethods> own;
        if (!methods) {
            own = CreateClientDM<TDMLocalAppMethods>(&DMAppServerClient());
            methods = own.get();
        }
        const QDate closedUntil = methods->EOPDate();
        const QDate issued = GetMainQueryDataset().fieldByName(InvoiceCols::IssueDate).asDateTime().date();
        // The closing date itself counts as closed: closed until 31 March, a copy issued on 31
        // March gets "C" and one issued on 1 April does not. If either date is missing, the code
        // is left alone.
        if (closedUntil.isValid() && issued.isValid() && closedUntil >= issued)
            setText(b, BookingCols::SubmitTo_LinkCode, "C");
    }
    // Must come after the closed-period step, which may just have changed the submit code to "C".
    setText(b, BookingCols::ClientPayStatus_LinkCode, b.fieldByName(SubmitToField).asString() == u"C" ? "N" : "O");
    setText(b, BookingCols::VendorPayStatus_LinkCode, "O");
    setText(b, BookingCols::ClientPaidByCC, "N");
    // These columns are looked up with findField because they may be absent; where present they
    // are emptied, so the copy does not point to the source's payments.
    for (const char *name : {"ClientPaymentNo", "VendorPaymentNo"})
        if (Field *field = b.findField(QLatin1String(name)))
            field->clear();
    // Only a split stays tied to the source's reservation.
    if (!split)
        b.fieldByName(BookingCols::Reservation_LinkNo).clear();

    const bool memo = targetType == u"A";
    if (memo || split) {
        // Commission, GST and QST are left out of this list because memos and splits treat them
        // differently just below.
        zeroAmounts(b, {BookingCols::TotalFare,       BookingCols::FaceValue,        BookingCols::FinalPayAmt,
                        BookingCols::FinalPayCommAmt, BookingCols::HighFare,         BookingCols::LowFare,
                        BookingCols::Tax1Amt,         BookingCols::Tax2Amt,          BookingCols::Tax3Amt,
                        BookingCols::Tax4Amt,         BookingCols::ConvTotalFare,    BookingCols::ConvCommAmt,
                        BookingCols::ConvFaceValue,   BookingCols::ConvGSTAmt,       BookingCols::ConvQSTAmt,
                        BookingCols::ConvTax1Amt,     BookingCols::ConvTax2Amt,      BookingCols::ConvTax3Amt,
                        BookingCols::ConvTax4Amt,     BookingCols::ConvClientGSTAmt, BookingCols::ClientGSTAmt,
                        BookingCols::CommRate,        BookingCols::ClientGSTRate,    BookingCols::Tax1Rate,
                        BookingCols::Tax2Rate,        BookingCols::Tax3Rate,         BookingCols::Tax4Rate});
        if (split && !memo) {
            zeroAmounts(b, {BookingCols::CommAmt, BookingCols::GSTAmt, BookingCols::QSTAmt});
        } else if (memo) {
            // A memo turns the commission and its taxes around while the fares stay at zero: a
            // booking of 500.00 with 50.00 commission becomes 0.00 with -50.00.
            negateAmounts(b, {BookingCols::CommAmt, BookingCols::GSTAmt, BookingCols::QSTAmt});
            b.fieldByName(BookingCols::FareCode).clear();
            setField(b, BookingCols::TicketType_LinkNo, 5);
            // The ticket number has to be saved as the original one before the next lines clear
            // it.
            b.fieldByName(BookingCols::OrigTicketNo).setValue(b.fieldByName(BookingCols::StartingTicketNo).value());
            b.fieldByName(BookingCols::StartingTicketNo).clear();
            b.fieldByName(BookingCols::EndingTicketNo).clear();
            // Overrides the "O" set above for memos, whatever their submit code.
            setText(b, BookingCols::ClientPayStatus_LinkCode, "N");
            for (const ColumnName name : {BookingCols::DepartDate, BookingCols::ReturnDate, BookingCols::Itinerary})
                b.fieldByName(name).clear();
        }
    } else if (targetType == u"R") {
        // A refund changes the sign of the amounts but not of the rates, and keeps the ticket
        // numbers of the booking it refunds.
        negateAmounts(b, {BookingCols::TotalFare,     BookingCols::CommAmt,          BookingCols::FaceValue,
                          BookingCols::FinalPayAmt,   BookingCols::FinalPayCommAmt,  BookingCols::GSTAmt,
                          BookingCols::HighFare,      BookingCols::LowFare,          BookingCols::QSTAmt,
                          BookingCols::Tax1Amt,       BookingCols::Tax2Amt,          BookingCols::Tax3Amt,
                          BookingCols::Tax4Amt,       BookingCols::ConvTotalFare,    BookingCols::ConvCommAmt,
                          BookingCols::ConvFaceValue, BookingCols::ConvGSTAmt,       BookingCols::ConvQSTAmt,
                          BookingCols::ConvTax1Amt,   BookingCols::ConvTax2Amt,      BookingCols::ConvTax3Amt,
                          BookingCols::ConvTax4Amt,   BookingCols::ConvClientGSTAmt, BookingCols::ClientGSTAmt});
        b.fieldByName(BookingCols::OrigTicketNo).clear();
    } else {
        // For other targets the copy gets no ticket numbers, as it stands for a new sale and not
        // for the old tickets.
        b.fieldByName(BookingCols::StartingTicketNo).clear();
        b.fieldByName(BookingCols::EndingTicketNo).clear();
    }
    // The index copied from the source can be higher than the counter, and the next new booking
    // must come after it.
    fBookingNoIndex = std::max(fBookingNoIndex, b.fieldByName(BookingCols::IndexNo).asLargeInt());
    b.post();
    // Read before the details are bound and copied, while the new booking is the current row.
    const qint64 newKey = b.fieldByName(BookingCols::BookingNo).asLargeInt();
    bindBookingDetails();

    // Memos get no segments, in line with the dates and itinerary cleared above.
    if (!memo)
        CopyNestedRows(source, QStringLiteral("SegmentQuery"), m_segmentCDS, QStringLiteral("SEGMENTNO"), targetType);
    CopyNestedRows(source, QStringLiteral("AgentBkgQuery"), m_agentBkgCDS, QStringLiteral("AGENTBKGNO"), targetType);
    CopyNestedRows(source, QStringLiteral("UDIDQuery"), m_udidCDS, QString(), targetType);
    CopyNestedRows(source, QStringLiteral("TaxDetailQuery"), m_taxDetailCDS, QStringLiteral("RECNO"), targetType);
    return newKey;
}

// Copies the rows nested in one field of the source booking to the matching dataset of the new
// booking, which must be current and posted. `ownKey` is the row type's key column, empty if it
// has none.
void TDMLocalInvoice::CopyNestedRows(DataSet &sourceBooking, const QString &nestedField, DataSet &target,
                                     const QString &ownKey, const QString &targetType)
{
    DataSet rows;
    rows.setDataSetField(&sourceBooking.fieldByName(nestedField));
    // Compared with the upper-cased field names.
    QStringList skipped{QStringLiteral("INVOICE_LINKNO"), QStringLiteral("BOOKING_LINKNO")};
    if (!ownKey.isEmpty())
        skipped << ownKey;
    const bool agents = &target == &m_agentBkgCDS;
    const bool taxes = &target == &m_taxDetailCDS;
    // Taken from the new booking, so it is already negated for a refund or memo and zero for a
    // split. Agent shares worked out from it follow without a sign change of their own.
    const qint64 commission = m_bookingCDS.fieldByName(BookingCols::CommAmt).asAmount().toCents();
    for (rows.first(); !rows.eof(); rows.next()) {
        // The insert handler sets the key and links of the new row, which is why those columns are
        // in `skipped`.
        target.append();
        copyRowFields(rows, target, skipped);
        if (agents) {
            // CheckAgentPaid treats either of these fields as a sign of payment, so both must be
            // empty on a copy.
            target.fieldByName(AgentBkgCols::DatePaid).clear();
            target.fieldByName(AgentBkgCols::Payment_LinkNo).clear();
            Field &amount = target.fieldByName(AgentBkgCols::Amount);
            const qint64 rate = target.fieldByName(AgentBkgCols::Rate).asLargeInt();
            // An agent with a rate gets a share of the new commission. A fixed amount has no
            // commission to follow: 20.00 becomes 0.00 on a memo, -20.00 on a refund, and stays
            // 20.00 on other copies.
            if (rate != 0)
                amount.setAsAmount(Currency::fromCents(InvoiceBuilder::amountOfRate(rate, commission)));
            else if (targetType == u"A")
                amount.setAsAmount(Currency());
            else if (targetType == u"R")
                amount.setAsAmount(Currency() - amount.asAmount());
        } else if (taxes && targetType == u"R") {
            // Keeps the details in step with the negated tax columns of the refunded booking.
            Field &amount = target.fieldByName(TaxDetailCols::Amount);
            amount.setAsAmount(Currency() - amount.asAmount());
        }
        target.post();
    }
}

// ---------------------------------------------------------------------------
// Payments

TDMLocalPayment &TDMLocalInvoice::DMPayment()
{
    // The payment module is created when first needed, so an invoice without payments never loads
    // it.
    if (!m_dmPayment)
        m_dmPayment = CreateClientDM<TDMLocalPayment>(&DMAppServerClient());
    return *m_dmPayment;
}

qint64 TDMLocalInvoice::InsertPay(qint64 PayType, qint64 Amount, qint64 BankNo, const QDateTime &PayDate,
                                  qint64 PayMethod, qint64 ProfileNo, const QString &Remarks, const QString &CCCkNo,
                                  const QString &SubmitTo, const QString &ProfileType, const QString &PayGroup,
                                  qint64 BranchNo)
{
    // Payments made for the invoice being edited travel nested in it and are saved in its apply.
    DataSet &main = GetMainQueryDataset();
    // Bound once and then left alone, so further payments join the same nested dataset. If no
    // invoice is open, or it has no such field, the payment dataset is passed on as it is.
    if (!m_paymentCDS.dataSetField() && main.isActive())
        if (Field *nested = main.findField(QStringLiteral("PaymentQuery")))
            m_paymentCDS.setDataSetField(nested);
    const qint64 key = DMPayment().InsertPay(m_paymentCDS, PayType, Amount, BankNo, PayDate, PayMethod, ProfileNo,
                                             Remarks, CCCkNo, SubmitTo, ProfileType, PayGroup, BranchNo);
    // The details are nested in the payment just added. InsertPayDtl relies on this binding, so a
    // payment must be inserted before its details.
    m_payDtlCDS.setDataSetField(&m_paymentCDS.fieldByName(QStringLiteral("PayDtlQuery")));
    return key;
}

// Changes the current payment, so it belongs after InsertPay. With neither a card record nor a
// sealed text it does nothing. Without a card record the link is cleared, so no earlier card stays
// on the payment.
void TDMLocalInvoice::SetPayCard(qint64 CardNo, const QString &Sealed)
{
    if (CardNo <= 0 && Sealed.isEmpty())
        return;
    m_paymentCDS.edit();
    Field &card = m_paymentCDS.fieldByName(QStringLiteral("Card_LinkNo"));
    if (CardNo > 0)
        card.setAsLargeInt(CardNo);
    else
        card.clear();
    m_paymentCDS.fieldByName(QStringLiteral("CkCCNoSealed")).setAsString(Sealed);
    m_paymentCDS.post();
}

// Like SetPayCard, it works on the current payment. An empty code leaves the currency as it is.
void TDMLocalInvoice::SetPayCurrency(const QString &CurrencyCode)
{
    if (CurrencyCode.isEmpty())
        return;
    m_paymentCDS.edit();
    m_paymentCDS.fieldByName(PaymentCols::CurrencyCode).setAsString(CurrencyCode);
    m_paymentCDS.post();
}

// Writes to the detail dataset that InsertPay bound to its payment, so it has to follow that call.
void TDMLocalInvoice::InsertPayDtl(qint64 PaymentNo, qint64 InvoiceNo, qint64 BookingNo, qint64 Amount,
                                   const QString &ProfileType)
{
    DMPayment().InsertPayDtl(m_payDtlCDS, PaymentNo, InvoiceNo, BookingNo, Amount, ProfileType);
}

// ---------------------------------------------------------------------------
// Saving

void TDMLocalInvoice::bookingPosted()
{
    // Only bookings submitted to "A" are checked, and only while the check is switched on.
    if (!CheckDupeTicketNoOnPost || m_bookingCDS.fieldByName(SubmitToField).asString() != QLatin1String("A"))
        return;
    const Field &ticket = m_bookingCDS.fieldByName(BookingCols::StartingTicketNo);
    const bool isNew = m_bookingCDS.updateStatus() == UpdateStatus::Inserted;
    // An edited booking whose ticket number is unchanged is not asked about again, so saving other
    // changes brings up no question.
    if (!isNew && ticket.oldValue().toString() == ticket.asString())
        return;
    const QString type = invoiceType();
    if (!CheckDupeTicket(ticket.asString(), type, invoiceKey(),
                         m_bookingCDS.fieldByName(BookingCols::BookingNo).asLargeInt()))
        return;
    // The exception carries no text because the user has just answered the question and needs no
    // further message.
    if (!m_confirm.askOkCancel(duplicateTicketQuestion(type)))
        throw EInvoicePostAborted(QString());
}

void TDMLocalInvoice::PrepareAllCDSs()
{
    DataSet &main = GetMainQueryDataset();
    main.checkActive();
    const bool memo = isMemo(invoiceType());
    // A booking still being edited is posted first, so that the loop below sees its final values.
    if (m_bookingCDS.isActive())
        m_bookingCDS.post();

    bool someOpen = false;
    bool someClosed = false;
    // Collects the client pay states while checking the tickets. An error leaves the cursor on the
    // booking at fault. A ticket number of blanks counts as missing.
    for (m_bookingCDS.first(); !m_bookingCDS.eof(); m_bookingCDS.next()) {
        if (m_bookingCDS.fieldByName(SubmitToField).asString() == QLatin1String("A")
            && m_bookingCDS.fieldByName(BookingCols::StartingTicketNo).asString().trimmed().isEmpty())
            throw Exception(memo ? invoiceText("Memo Number Is Missing.") : invoiceText("Ticket Number Is Missing."));
        const QString status = m_bookingCDS.fieldByName(BookingCols::ClientPayStatus_LinkCode).asString();
        someOpen = someOpen || status == QLatin1String("O");
        someClosed = someClosed || status == QLatin1String("C");
    }

    Field &payStatus = main.fieldByName(InvoiceCols::PayStatus_LinkCode);
    // A voided invoice keeps its status, whatever its bookings say.
    if (payStatus.asString() != QLatin1String("V")) {
        const bool partPaid = main.fieldByName(InvoiceCols::PartPayAmt).asCurrency() != Currency();
        // Open beats closed: bookings "C" and "O" give "O", "C" and "N" give "C", and "N" alone or
        // no bookings give "N". A part payment other than zero makes the invoice open even if its
        // bookings are closed.
        const QString status = someOpen || partPaid ? QStringLiteral("O")
                               : someClosed          ? QStringLiteral("C")
                                                     : QStringLiteral("N");
        // Written only when different, so an unchanged invoice is not put into edit for nothing.
        if (payStatus.asString() != status) {
            if (main.state() == DataSetState::Browse)
                main.edit();
            payStatus.setAsString(status);
        }
    }
    main.post();
}

// Tells whether an agent on the booking has been paid, by a payment link or a paid date on any
// agent row. Keys of 0 or less and unknown bookings give false.
bool TDMLocalInvoice::CheckAgentPaid(qint64 BookingNo)
{
    if (BookingNo <= 0 || !m_bookingCDS.isActive())
        return false;
    // The search moves the booking cursor, and the agent rows follow it, so the caller's place is
    // noted and restored below.
    const Bookmark current = m_bookingCDS.bookmark();
    bool paid = false;
    if (m_bookingCDS.locate(BookingCols::BookingNo, {BookingNo})) {
        for (m_agentBkgCDS.first(); !m_agentBkgCDS.eof() && !paid; m_agentBkgCDS.next())
            paid = !m_agentBkgCDS.fieldByName(AgentBkgCols::Payment_LinkNo).isNull()
                   || !m_agentBkgCDS.fieldByName(AgentBkgCols::DatePaid).isNull();
    }
    if (m_bookingCDS.bookmarkValid(current))
        m_bookingCDS.gotoBookmark(current);
    return paid;
}

void TDMLocalInvoice::StartTransaction()
{
    // Starts from a blank invoice row: an open dataset has its fields emptied, a closed one is
    // opened by the query. No call in this method begins a database transaction; InTrans is a flag
    // of this client module.
    DataSet &main = GetMainQueryDataset();
    if (main.isActive()) {
        main.edit();
        for (int i = 0; i < main.fieldCount(); ++i) {
            Field &field = main.field(i);
            // Nested datasets and read-only fields are left out, so the bookings are not emptied
            // by this loop.
            if (field.dataType() != ftDataSet && !field.isReadOnly())
                field.clear();
        }
    } else {
        RunQuery();
    }
    InTrans = true;
}

// Sends the changes in one apply. If that fails, the rollback closes the dataset before the error
// is passed on, so the caller must not expect the edits to be there still.
void TDMLocalInvoice::CommitTransaction()
{
    try {
        ApplyUpdates(QStringLiteral("Invoice"));
        InTrans = false;
    } catch (...) {
        RollbackTransaction();
        throw;
    }
}

// Discards by closing the main dataset; nothing is sent to the server.
void TDMLocalInvoice::RollbackTransaction()
{
    GetMainQueryDataset().close();
    InTrans = false;
}

// ---------------------------------------------------------------------------
// The server module's operations

qint64 TDMLocalInvoice::GetNextInvoiceNumber(const QString &InvoiceType, qint64 Branch)
{
    return call(InvoiceMethods::GetNextInvoiceNumber, InvoiceType, Branch);
}

qint64 TDMLocalInvoice::GetNextTicketNo(qint64 Branch)
{
    return call(InvoiceMethods::GetNextTicketNo, Branch);
}

void TDMLocalInvoice::SetNextInvoiceNumber(const QString &InvoiceType, qint64 Branch, qint64 InvoiceNumber)
{
    call(InvoiceMethods::SetNextInvoiceNumber, InvoiceType, Branch, InvoiceNumber);
}

void TDMLocalInvoice::SetNextTicketNo(qint64 Branch, qint64 TicketNo)
{
    call(InvoiceMethods::SetNextTicketNo, Branch, TicketNo);
}

// The code is one character here but travels as a text, the form the declared method takes.
bool TDMLocalInvoice::CheckDupeConfirmNo(const QString &ConfirmNo, qint64 VendorNo, QChar SubmitToCode,
                                         qint64 InvoiceNo, qint64 BookingNo)
{
    return call(InvoiceMethods::CheckDupeConfirmNo, ConfirmNo, VendorNo, QString(SubmitToCode), InvoiceNo, BookingNo);
}

bool TDMLocalInvoice::CheckDupeInvoice(const QString &InvoiceType, qint64 Branch, qint64 InvoiceNumber)
{
    return call(InvoiceMethods::CheckDupeInvoice, InvoiceType, Branch, InvoiceNumber);
}

// bookingPosted calls this with the keys of the invoice and booking being posted, which may still
// be temporary ones.
bool TDMLocalInvoice::CheckDupeTicket(const QString &TicketNo, const QString &InvoiceType, qint64 InvoiceNo,
                                      qint64 BookingNo)
{
    return call(InvoiceMethods::CheckDupeTicket, TicketNo, InvoiceType, InvoiceNo, BookingNo);
}

bool TDMLocalInvoice::CheckRenameClientPayments(qint64 InvoiceNo, qint64 ClientNo)
{
    return call(InvoiceMethods::CheckRenameClientPayments, InvoiceNo, ClientNo);
}

// Asks only if the server finds payments under another name. Answering no leaves the payments as
// they are and is not an error.
void TDMLocalInvoice::RenameClientPayments(qint64 InvoiceNo, qint64 ClientNo)
{
    if (!CheckRenameClientPayments(InvoiceNo, ClientNo))
        return;
    if (m_confirm.askYesNo(renamePaymentsQuestion()))
        call(InvoiceMethods::RenameClientPayments, InvoiceNo, ClientNo);
}

void TDMLocalInvoice::Check_VoidInvoice(qint64 InvoiceNo)
{
    call(InvoiceMethods::Check_VoidInvoice, InvoiceNo);
}

// The two numbers are filled in by the call. An invoice number of -1 means that no booking was
// found, so the result must be tested before the keys are used.
bool TDMLocalInvoice::FindOriginalBooking(const QString &OrigTicketNo, qint64 &InvoiceNo, qint64 &BookingNo)
{
    call(InvoiceMethods::FindOriginalBooking, OrigTicketNo, InvoiceNo, BookingNo);
    return InvoiceNo != -1;
}

void TDMLocalInvoice::UnvoidInvoice(qint64 InvoiceNo, const QString &InvoiceType)
{
    call(InvoiceMethods::UnvoidInvoice, InvoiceNo, InvoiceType);
}

void TDMLocalInvoice::VoidBooking(qint64 BookingNo)
{
    call(InvoiceMethods::VoidBooking, BookingNo);
}

void TDMLocalInvoice::VoidInvoice(qint64 InvoiceNo, int TrackVoid)
{
    // Never past an error: a void is all or nothing.
    call(InvoiceMethods::VoidInvoice, InvoiceNo, TrackVoid, false);
}

// ---------------------------------------------------------------------------
// JSON requests

std::optional<JsonObject> TDMLocalInvoice::InvokeRESTMethod(const QString &MethodName, const JsonObject &RESTParams,
                                                            QString &ResultParamName, bool &Handled,
                                                            const QString &PathInfo)
{
    Q_UNUSED(ResultParamName);
    Q_UNUSED(PathInfo);
    namespace IM = InvoiceMethods;
    const JsonObject &p = RESTParams;
    using Request = std::function<std::optional<JsonObject>()>;
    // Maps request names to actions. Building the table runs nothing; the lambdas capture by
    // reference and are called only before this method returns. They go through the public
    // methods, so a JSON request follows the same rules as a call from the windows.
    const std::pair<const char *, Request> requests[] = {
        {IM::GetNextInvoiceNumber.requestName(),
         [&]() -> std::optional<JsonObject> {
             return resultOf(IM::GetNextInvoiceNumber,
                             GetNextInvoiceNumber(textArg(p, IM::GetNextInvoiceNumber, 0),
                                                  numberArg(p, IM::GetNextInvoiceNumber, 1)));
         }},
        {IM::SetNextInvoiceNumber.requestName(),
         [&]() -> std::optional<JsonObject> {
             SetNextInvoiceNumber(textArg(p, IM::SetNextInvoiceNumber, 0), numberArg(p, IM::SetNextInvoiceNumber, 1),
                                  numberArg(p, IM::SetNextInvoiceNumber, 2));
             // No result object, but still a handled request: `Handled` tells the two cases apart.
             return std::nullopt;
         }},
        {IM::GetNextTicketNo.requestName(),
         [&]() -> std::optional<JsonObject> {
             return resultOf(IM::GetNextTicketNo, GetNextTicketNo(numberArg(p, IM::GetNextTicketNo, 0)));
         }},
        {IM::SetNextTicketNo.requestName(),
         [&]() -> std::optional<JsonObject> {
             SetNextTicketNo(numberArg(p, IM::SetNextTicketNo, 0), numberArg(p, IM::SetNextTicketNo, 1));
             return std::nullopt;
         }},
        {IM::CheckDupeConfirmNo.requestName(),
         [&]() -> std::optional<JsonObject> {
             const QString code = textArg(p, IM::CheckDupeConfirmNo, 2);
             // Checked before the first character is taken, because an empty text has none.
             // Characters after the first are ignored.
             if (code.isEmpty())
                 throw Exception(invoiceText("SubmitToCode must be specified"));
             return resultOf(IM::CheckDupeConfirmNo,
                             CheckDupeConfirmNo(textArg(p, IM::CheckDupeConfirmNo, 0),
                                                numberArg(p, IM::CheckDupeConfirmNo, 1), code.at(0),
                                                numberArg(p, IM::CheckDupeConfirmNo, 3),
                                                numberArg(p, IM::CheckDupeConfirmNo, 4)));
         }},
        {IM::CheckDupeInvoice.requestName(),
         [&]() -> std::optional<JsonObject> {
             return resultOf(IM::CheckDupeInvoice,
                             CheckDupeInvoice(textArg(p, IM::CheckDupeInvoice, 0),
                                              numberArg(p, IM::CheckDupeInvoice, 1),
                                              numberArg(p, IM::CheckDupeInvoice, 2)));
         }},
        {IM::CheckDupeTicket.requestName(),
         [&]() -> std::optional<JsonObject> {
             return resultOf(IM::CheckDupeTicket,
                             CheckDupeTicket(textArg(p, IM::CheckDupeTicket, 0), textArg(p, IM::CheckDupeTicket, 1),
                                             numberArg(p, IM::CheckDupeTicket, 2),
                                             numberArg(p, IM::CheckDupeTicket, 3)));
         }},
        {IM::CheckRenameClientPayments.requestName(),
         [&]() -> std::optional<JsonObject> {
             return resultOf(IM::CheckRenameClientPayments,
                             CheckRenameClientPayments(numberArg(p, IM::CheckRenameClientPayments, 0),
                                                       numberArg(p, IM::CheckRenameClientPayments, 1)));
         }},
        {IM::RenameClientPayments.requestName(),
         [&]() -> std::optional<JsonObject> {
             // Takes the same path as the windows, including the confirmation question when
             // payments are found.
             RenameClientPayments(numberArg(p, IM::RenameClientPayments, 0), numberArg(p, IM::RenameClientPayments, 1));
             return std::nullopt;
         }},
        {IM::Check_VoidInvoice.requestName(),
         [&]() -> std::optional<JsonObject> {
             Check_VoidInvoice(numberArg(p, IM::Check_VoidInvoice, 0));
             return std::nullopt;
         }},
        {IM::FindOriginalBooking.requestName(),
         [&]() -> std::optional<JsonObject> {
             // Both numbers start at -1, the value that stands for "not found".
             qint64 invoiceNo = -1;
             qint64 bookingNo = -1;
             FindOriginalBooking(textArg(p, IM::FindOriginalBooking, 0), invoiceNo, bookingNo);
             JsonObject answer;
             // The output arguments are returned under their declared names. The method's own
             // result is dropped, so a caller tests the invoice number for -1.
             answer.append(keyOf(IM::FindOriginalBooking, 1), invoiceNo);
             answer.append(keyOf(IM::FindOriginalBooking, 2), bookingNo);
             return answer;
         }},
        {IM::VoidInvoice.requestName(),
         [&]() -> std::optional<JsonObject> {
             // Whatever a caller sends, a void is never forced past an error.
             VoidInvoice(numberArg(p, IM::VoidInvoice, 0), int(numberArg(p, IM::VoidInvoice, 1)));
             return std::nullopt;
         }},
        {IM::VoidBooking.requestName(),
         [&]() -> std::optional<JsonObject> {
             VoidBooking(numberArg(p, IM::VoidBooking, 0));
             return std::nullopt;
         }},
        {IM::UnvoidInvoice.requestName(),
         [&]() -> std::optional<JsonObject> {
             UnvoidInvoice(numberArg(p, IM::UnvoidInvoice, 0), textArg(p, IM::UnvoidInvoice, 1));
             return std::nullopt;
         }},
    };
    for (const auto &[name, request] : requests) {
        // Names are compared without regard to case. An exception from the request passes through
        // with `Handled` already true.
        if (MethodName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            Handled = true;
            return request();
        }
    }
    // An unknown name is not an error here; the caller learns from the flag that the request is
    // still open.
    Handled = false;
    return std::nullopt;
}
