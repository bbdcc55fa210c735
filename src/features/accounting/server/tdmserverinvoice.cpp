/*
 * Loads one invoice with its nested rows and writes changes to it back row by row. GetData fills
 * the invoice first, then its bookings, the details below them, the part payments and the
 * attachments. On a save, BeforeApplyUpdates clears the state of the previous one,
 * BeforeUpdateRecordHook sends each changed row to the method for its nested dataset, and
 * AfterApplyUpdates does the work that needs all rows in place. Members such as m_invoiceNo and
 * m_newBookingKeys carry keys from parent rows to later ones, so parents must be applied before
 * their children.
 */
#include "features/accounting/server/tdmserverinvoice.h"

#include "data/cardnumbers.h"
#include "data/dataset/fielddefs.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/json/deltaroutines.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/model/accountingtables.h"
#include "features/accounting/server/invoicerights.h"
#include "features/accounting/server/invoicesaverules.h"
#include "features/accounting/server/tdmserverpayment.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/model/profilestables.h"
#include "platform/exception.h"
#include "server/columntable.h"
#include "server/encipheredparam.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>

namespace InvoiceCols = AccountingTables::InvoiceCols;
namespace UDIDSCols = AccountingTables::UDIDSCols;
namespace BookingCols = AccountingTables::BookingCols;
namespace CardCols = ProfilesTables::CardCols;
namespace ProfileCols = ProfilesTables::ProfileCols;

namespace {

const QString RecNoParam = QStringLiteral("RecNo");
const QString NoCCDataParam = QStringLiteral("NoCCData");
const QString BookingNested = QStringLiteral("BookingQuery");
const QString AttachmentNested = QStringLiteral("AttachmentQuery");
const QString PartPayNested = QStringLiteral("PartPayQuery");
const QString PaymentNested = QStringLiteral("PaymentQuery");
// The datasets of a payment saved with its invoice, below "PaymentQuery".
const QStringList PaymentRowsNested{QStringLiteral("PaymentQuery"), QStringLiteral("PayDtlQuery"),
                                    QStringLiteral("DepositDtlQuery"), QStringLiteral("JEQuery"),
                                    QStringLiteral("JEDtlQuery")};
const QString InvoiceLink = QStringLiteral("Invoice_LinkNo");
const QString BookingLink = QStringLiteral("Booking_LinkNo");
// Read by the load from other tables, never written.
const QString BookingJoined =
    QStringLiteral("VendorName,ClientPaymentNo,VendorPaymentNo,ClientPayBranchNo,VendorPayBranchNo");
// The enciphered card number never leaves the server.
// How a new booking names its card without the whole number; never stored, never read.
const QString BookingCardNaming = QStringLiteral("VaviRezezCard_LinkNo,VaviRezezCCNoSealed");
// Columns the booking select must not name. The joined ones are part of the declared shape but not
// of the table; prepareReads supplies them as subselects under the same names.
const QString BookingNotRead = BookingJoined + QStringLiteral(",VaviRezezCCNoEncrypt,") + BookingCardNaming;
// The file is read on demand; the invoice link is the invoice's own key.
const QString AttachmentNotRead = QStringLiteral("Data,Invoice_LinkNo");
// Kept by the database (part payments and pay status) or fixed at insert (the type).
const QString InvoiceNotUpdated = QStringLiteral("PayStatus_LinkCode,PartPayAmt,InvoiceType_LinkCode");
// Written by the payment and reservation modules, or by the card rules alone.
const QString BookingNotUpdated = QStringLiteral(
    "Invoice_LinkNo,ClientPaidByCC,Reservation_LinkNo,VaviRezezCCNo,VaviRezezCCNoEncrypt,CCDataMasked");

// Describes one detail table below a booking, so that the four tables share their loading code and
// most of their writing code. AfterCreateHook turns each entry into a DetailStep with its own
// queries. A new detail table needs an entry here and a nested definition of the same name in
// CreateFieldDefs.
struct DetailRule
{
    const char *nestedField;
    const TableDecl *table;
    // Comma-separated without blanks, since the text is split at the comma and not trimmed.
    // applyDetailRow uses the whole text as one column name, so a table with a key of two columns
    // needs its own method, as UDIDS has.
    const char *keyFields;
    // The link columns, which are written at insert and left out of the update, so an edit cannot
    // move a row to another booking.
    const char *updateLeftOut;
    const char *what;
    const char *alias;
    // Select expressions for fields the table does not hold. A field supplied here must also stand
    // in leftOut, or it would be named as a plain column too: the agent's Name is in both.
    const char *extraCols;
    const char *leftOut;
    // Set where a change to the row means that the city pairs of its booking must be rebuilt at
    // the end of the save.
    bool segments;
};

// In the order the nested datasets of a booking are declared.
const DetailRule DetailRules[] = {
    {"SegmentQuery", &AccountingTables::Segments, "SegmentNo", "Booking_LinkNo,Invoice_LinkNo", "Segment", "S", "",
     "", true},
    {"AgentBkgQuery", &AccountingTables::AgentBkg, "AgentBkgNo", "Booking_LinkNo,Invoice_LinkNo", "Agent Booking",
     "AB",
     "(select P.Name from Profile P where P.ProfileNo=AB.Agent_LinkNo and P.Agency_LinkNo=AB.Agency_LinkNo) Name",
     "Name", false},
    {"UDIDQuery", &AccountingTables::UDIDS, "UDIDNo,Booking_LinkNo", "Invoice_LinkNo", "UDID", "U", "", "", false},
    {"TaxDetailQuery", &AccountingTables::TaxDetail, "RecNo", "Booking_LinkNo", "Tax Detail", "TD", "", "", false},
};

QString invoiceText(const char *text)
{
    return QCoreApplication::translate("TdmServerInvoice", text);
}

// Declares a field with the type, size and money unit of an existing column under another name.
// Only the shape is borrowed: ClientPaymentNo takes its type from BookingNo but holds a payment's
// number.
void addColumnAs(FieldDefs &defs, const char *name, ColumnName column)
{
    const ColumnDecl &declared = column.declaration();
    defs.add(QString::fromLatin1(name), declared.fieldType(), declared.size).moneyUnit = declared.unit;
}

// Opens a cursor on the rows nested in the parent's field. The caller owns the cursor, and it must
// not be used after the parent dataset is gone.
std::unique_ptr<DataSet> nestedRows(DataSet &parent, const QString &name)
{
    auto cursor = std::make_unique<DataSet>();
    cursor->setDataSetField(&parent.fieldByName(name));
    return cursor;
}

// Tells whether a value is no stored key: missing, null, 0 or negative. Text that is not a number
// converts to 0 and counts as no key too.
bool isKeyBelowOne(const QVariant &value)
{
    return !value.isValid() || value.isNull() || value.toLongLong() <= 0;
}

} // namespace

// Creates the queries but gives them no text yet. The write statements get theirs in
// AfterCreateHook, the read statements in prepareReads at the first load.
TdmServerInvoice::TdmServerInvoice()
    : AttachmentOwnerServer(QStringLiteral("AttachmentRow"),
                            {&AccountingTables::AttachmentInvoice, QStringLiteral("Attachment"), InvoiceLink,
                             InvoiceCols::InvoiceNo, QStringLiteral("Error Deleting Attachment.")})
    , m_numbering(*this, InvoiceNumbering::Texts::ProviderStyle)
    , m_paymentRenamer(*this)
    , m_voider(*this)
    , m_readInvoice(CreateQuery(QStringLiteral("InvoiceRead"), ServerQuery::TransactionKind::ReadOnly))
    , m_readBookings(CreateQuery(QStringLiteral("BookingRead"), ServerQuery::TransactionKind::ReadOnly))
    , m_readAttachments(CreateQuery(QStringLiteral("AttachmentRead"), ServerQuery::TransactionKind::ReadOnly))
    , m_readPartPays(CreateQuery(QStringLiteral("PartPayRead"), ServerQuery::TransactionKind::ReadOnly))
    , m_readPartPaysOfVoucher(CreateQuery(QStringLiteral("VoucherPartPayRead"), ServerQuery::TransactionKind::ReadOnly))
    , m_insertBooking(CreateWriteQuery(QStringLiteral("InsertBooking")))
    , m_updateBooking(CreateWriteQuery(QStringLiteral("UpdateBooking")))
    , m_updateBookingCard(CreateWriteQuery(QStringLiteral("UpdateBookingCard")))
    , m_deleteBooking(CreateWriteQuery(QStringLiteral("DeleteBooking")))
    , m_cardEntry(*this)
{
}

TdmServerInvoice::~TdmServerInvoice() = default;

QString TdmServerInvoice::GetGeneratorName() const
{
    return AccountingTables::Invoice.generatorName();
}

QString TdmServerInvoice::GetTableName() const
{
    return QStringLiteral("Invoice");
}

QString TdmServerInvoice::GetPrimaryKeyFields() const
{
    return InvoiceCols::InvoiceNo;
}

// ---------------------------------------------------------------------------
// Numbering

qint64 TdmServerInvoice::GetNextInvoiceNumber(const QString &invoiceType, qint64 branch)
{
    // The numbering methods from here to GetNewBookingNo only pass their arguments on to
    // m_numbering, so a rule about numbers or duplicates is to be changed there.
    return m_numbering.GetNextInvoiceNumber(invoiceType, branch);
}

void TdmServerInvoice::SetNextInvoiceNumber(const QString &invoiceType, qint64 branch, qint64 invoiceNumber)
{
    m_numbering.SetNextInvoiceNumber(invoiceType, branch, invoiceNumber);
}

qint64 TdmServerInvoice::GetNextTicketNo(qint64 branch)
{
    return m_numbering.GetNextTicketNo(branch);
}

void TdmServerInvoice::SetNextTicketNo(qint64 branch, qint64 value)
{
    m_numbering.SetNextTicketNo(branch, value);
}

bool TdmServerInvoice::CheckDupeInvoice(const QString &invoiceType, qint64 branch, qint64 invoiceNumber)
{
    return m_numbering.CheckDupeInvoice(invoiceType, branch, invoiceNumber);
}

bool TdmServerInvoice::CheckDupeTicket(const QString &ticketNo, const QString &invoiceType, qint64 invoiceNo,
                                       qint64 bookingNo)
{
    return m_numbering.CheckDupeTicket(ticketNo, invoiceType, invoiceNo, bookingNo);
}

bool TdmServerInvoice::CheckDupeConfirmNo(const QString &confirmNo, qint64 vendorNo, const QString &submitToCode,
                                          qint64 invoiceNo, qint64 bookingNo)
{
    return m_numbering.CheckDupeConfirmNo(confirmNo, vendorNo, submitToCode, invoiceNo, bookingNo);
}

void TdmServerInvoice::FindOriginalBooking(const QString &origTicketNo, qint64 &invoiceNo, qint64 &bookingNo)
{
    m_numbering.FindOriginalBooking(origTicketNo, invoiceNo, bookingNo);
}

qint64 TdmServerInvoice::GetNewBookingNo(int count)
{
    return m_numbering.GetNewBookingNo(count);
}

bool TdmServerInvoice::CheckRenameClientPayments(qint64 invoiceNo, qint64 clientNo)
{
    return m_paymentRenamer.CheckRenameClientPayments(invoiceNo, clientNo);
}

void TdmServerInvoice::RenameClientPayments(qint64 invoiceNo, qint64 clientNo)
{
    m_paymentRenamer.RenameClientPayments(invoiceNo, clientNo);
}

// ---------------------------------------------------------------------------
// Building an invoice in code

void TdmServerInvoice::InsertInvoice(InvoiceBuilder::InvoiceRow &row)
{
    // The builder draws keys and numbers through these callbacks, so an invoice built in code uses
    // the same number sources as the public methods. InsertInvoice comes first, then
    // InsertBookingFull, then InsertAgentBooking, because each one adds below a row the one before
    // it left in place.
    InvoiceBuilder::appendInvoice(
        MainCDS(), row, [this] { return GetNewRecNo(); },
        [this](const QString &type, qint64 branch) { return GetNextInvoiceNumber(type, branch); });
}

void TdmServerInvoice::InsertBookingFull(InvoiceBuilder::BookingRow &row)
{
    // The cursor is kept as a member because InsertAgentBooking adds its row below it. A further
    // booking replaces it, so the agents of one booking must be added before the next booking.
    m_bookingCDS = nestedRows(MainCDS(), BookingNested);
    InvoiceBuilder::appendBooking(*m_bookingCDS, row, [this] { return GetNewBookingNo(1); }, true);
}

void TdmServerInvoice::InsertAgentBooking(const InvoiceBuilder::AgentRow &row)
{
    // Without InsertBookingFull there is no cursor to nest the agent under, so the call fails here
    // instead of using a null pointer.
    if (!m_bookingCDS)
        throw Exception(QStringLiteral("TdmServerInvoice: no booking to add an agent to"));
    m_agentBkgCDS = nestedRows(*m_bookingCDS, QStringLiteral("AgentBkgQuery"));
    InvoiceBuilder::appendAgent(*m_agentBkgCDS, MainCDS().fieldByName(InvoiceCols::InvoiceNo).asLargeInt(),
                                m_bookingCDS->fieldByName(BookingCols::BookingNo).asLargeInt(), row);
}

void TdmServerInvoice::Check_VoidInvoice(qint64 invoiceNo)
{
    m_voider.Check_VoidInvoice(invoiceNo);
}

void TdmServerInvoice::VoidInvoice(qint64 invoiceNo, int trackVoid, bool ignoreError)
{
    m_voider.VoidInvoice(invoiceNo, trackVoid, ignoreError);
}

void TdmServerInvoice::UnvoidInvoice(qint64 invoiceNo, const QString &invoiceType)
{
    m_voider.UnvoidInvoice(invoiceNo, invoiceType);
}

void TdmServerInvoice::VoidBooking(qint64 bookingNo)
{
    m_voider.VoidBooking(bookingNo);
}

void TdmServerInvoice::DoGlobalModify(qint64, qint64, int, int, int, const QString &, bool, bool, const QString &, int,
                                      QList<qint64> &, QList<qint64> &, bool, int &, int &)
{
    // Changes nothing on this module; a login without the invoice right is refused all the same.
    InvoiceRights::requireWrite(GetDatabaseDM());
}

QString TdmServerInvoice::DecryptCCNo(qint64 bookingNo)
{
    // The load leaves the enciphered number out, so the whole number is obtained only by this
    // separate call for one booking.
    return InvoiceSaveRules::wholeCardNumber(*this, bookingNo);
}

// ---------------------------------------------------------------------------
// Shape and statements

void TdmServerInvoice::CreateFieldDefs(FieldDefs &fieldDefs)
{
    using namespace AccountingTables;
    TdmServerBaseDSEditProvider::CreateFieldDefs(fieldDefs);
    addDeclaredFields(fieldDefs, Invoice);
    // The least res card of the invoice's bookings; never stored.
    fieldDefs.add(QStringLiteral("ResCardNo"), ftLargeint);

    // The nested names are looked up again by text when the statements are built, when rows are
    // loaded and when changes are sent to their methods. They must agree with the constants at the
    // top and with DetailRules.
    FieldDefs &bookings = addNested(fieldDefs, BookingNested);
    addDeclaredFields(bookings, Booking);
    addColumnAs(bookings, "ClientPaymentNo", BookingCols::BookingNo);
    addColumnAs(bookings, "VendorPaymentNo", BookingCols::BookingNo);
    addColumnAs(bookings, "VendorName", ProfileCols::Name);
    addColumnAs(bookings, "ClientPayBranchNo", InvoiceCols::Branch_LinkNo);
    addColumnAs(bookings, "VendorPayBranchNo", InvoiceCols::Branch_LinkNo);
    // The commission-tracking card of a new booking without its whole number: a stored card of the client, or a
    // typed number the server sealed. Never stored, never read.
    addColumnAs(bookings, "VaviRezezCard_LinkNo", CardCols::CCNo);
    bookings.add(QStringLiteral("VaviRezezCCNoSealed"), ftString, 512);
    addDeclaredFields(addNested(bookings, QStringLiteral("SegmentQuery")), Segments);
    FieldDefs &agents = addNested(bookings, QStringLiteral("AgentBkgQuery"));
    addDeclaredFields(agents, AgentBkg);
    addColumnAs(agents, "Name", ProfileCols::Name);
    addDeclaredFields(addNested(bookings, QStringLiteral("UDIDQuery")), UDIDS);
    addDeclaredFields(addNested(bookings, QStringLiteral("TaxDetailQuery")), TaxDetail);

    // The types are borrowed from columns of the same kind: Amount has the type and money unit of
    // a fare, PaymentDate the type of PNRCreationDate. The names are those prepareReads selects.
    FieldDefs &partPays = addNested(fieldDefs, PartPayNested);
    addColumnAs(partPays, "PaymentNo", InvoiceCols::InvoiceNo);
    addColumnAs(partPays, "PaymentDate", InvoiceCols::PNRCreationDate);
    addColumnAs(partPays, "Amount", BookingCols::TotalFare);
    partPays.add(QStringLiteral("Remarks"), ftString, 512);
    addColumnAs(partPays, "Booking_LinkNo", BookingCols::BookingNo);

    FieldDefs &attachments = addNested(fieldDefs, AttachmentNested);
    addDeclaredFields(attachments, ProfilesTables::Attachment);
    // Filled by the client for a new attachment; never loaded.
    addColumnAs(attachments, "Invoice_LinkNo", InvoiceCols::InvoiceNo);

    // Payments saved with the invoice; never loaded with it.
    TdmServerPayment::DeclarePaymentShape(addNested(fieldDefs, PaymentNested));
}

void TdmServerInvoice::CreateParams(Params &params)
{
    TdmServerBaseDSEditProvider::CreateParams(params);
    params.createParam(ftBoolean, NoCCDataParam);
}

// Builds the select for one nested dataset of the invoice. The columns come from the nested
// definition, less leftOut, plus extraCols. The rows are chosen by keyColumn against RecNo within
// the agency, and so a table that does not hold the invoice number reaches it through join. The
// nested field must already be declared, because the result of the lookup is used without a null
// test.
QString TdmServerInvoice::detailSelect(const QString &nestedField, const QString &table, const QString &alias,
                                       const QString &join, const QString &keyColumn, const QString &leftOut,
                                       const QString &extraCols, const QString &orderBy)
{
    SelectRequest select;
    select.tableName = table;
    select.alias = alias;
    select.join = join;
    select.keyField = keyColumn;
    select.paramName = RecNoParam;
    select.excludeCols = leftOut;
    select.extraCols = extraCols;
    select.orderBy = orderBy;
    select.byAgency = true;
    return ExpandSQLMacros(BuildSelectSQL(select, *nestedDefs(MainCDSQuery().fieldDefs(), nestedField)));
}

// Prepares the write statements and the list of detail steps when the module is created. It must
// run before the first load or save, since both go through m_steps.
void TdmServerInvoice::AfterCreateHook()
{
    using namespace AccountingTables;
    TdmServerBaseDSEditProvider::AfterCreateHook();
    InsertQuery().setSql(TableStatements::insertStatement(Invoice));
    InsertQuery().setWrites(Invoice);
    UpdateQuery().setSql(
        BuildUpdateSQL(declaredFieldDefs(Invoice), GetTableName(), true, InvoiceNotUpdated, InvoiceCols::InvoiceNo));
    UpdateQuery().setWrites(Invoice);

    // The extra test on the update uses "is not distinct from" because a pay status may be null.
    // With a plain equals sign null would not match null, and a booking loaded without a status
    // could never be updated.
    const TableDecl &booking = Booking;
    m_insertBooking.setSql(TableStatements::insertStatement(booking));
    m_insertBooking.setWrites(booking);
    // Updated only while both pay statuses are those the booking was loaded with.
    m_updateBooking.setSql(
        BuildUpdateSQL(declaredFieldDefs(booking), booking.tableName(), true, BookingNotUpdated, BookingCols::BookingNo)
        + QStringLiteral(" and ClientPayStatus_LinkCode is not distinct from cast("
                         ":OldClientPayStatus_LinkCode as char(1)) and VendorPayStatus_LinkCode "
                         "is not distinct from cast(:OldVendorPayStatus_LinkCode as char(1))"));
    m_updateBooking.setWrites(booking);
    // The card columns are kept out of the general update and have this statement of their own. It
    // runs only when the number changed, so other edits leave the stored card alone.
    m_updateBookingCard.setSql(QStringLiteral(
        "update Booking set VaviRezezCCNo=:VaviRezezCCNo, VaviRezezCCNoEncrypt=:VaviRezezCCNoEncrypt, "
        "CCDataMasked=:CCDataMasked where BookingNo=:BookingNo and Agency_LinkNo=:AGENCY_LINKNO"));
    m_deleteBooking.setSql(TableStatements::deleteStatement(booking));

    // Emptied first, so that a second run of the hook does not leave each detail table in the list
    // twice.
    m_steps.clear();
    for (const DetailRule &rule : DetailRules) {
        const TableDecl &table = *rule.table;
        DetailStep step;
        step.nestedField = QString::fromLatin1(rule.nestedField);
        step.table = &table;
        step.keyFields = QString::fromLatin1(rule.keyFields);
        // The generator belongs to the first key column. The pointer is null for a column without
        // one, and the name then stays empty.
        step.generator = table.keyColumns().front()->generator
                             ? QString::fromLatin1(table.keyColumns().front()->generator)
                             : QString();
        step.what = QString::fromLatin1(rule.what);
        step.segments = rule.segments;
        // Created without text: prepareReads sets it from the alias, extraCols and leftOut stored
        // below. The query names come from the nested field, such as SegmentQueryRead and
        // InsertSegmentQuery, so they stay distinct.
        step.read = &CreateQuery(step.nestedField + QStringLiteral("Read"), ServerQuery::TransactionKind::ReadOnly);
        step.alias = QString::fromLatin1(rule.alias);
        step.extraCols = QString::fromLatin1(rule.extraCols);
        step.leftOut = QString::fromLatin1(rule.leftOut);
        step.insert = &CreateWriteQuery(QStringLiteral("Insert") + step.nestedField);
        step.insert->setSql(TableStatements::insertStatement(table));
        step.insert->setWrites(table);
        step.update = &CreateWriteQuery(QStringLiteral("Update") + step.nestedField);
        step.update->setSql(BuildUpdateSQL(declaredFieldDefs(table), table.tableName(), true,
                                           QString::fromLatin1(rule.updateLeftOut), step.keyFields));
        step.update->setWrites(table);
        step.remove = &CreateWriteQuery(QStringLiteral("Delete") + step.nestedField);
        step.remove->setSql(TableStatements::deleteStatement(table));
        m_steps.push_back(step);
    }

    prepareAttachmentWrites();
}

// Builds the read statements at the first load and keeps them for later ones. The flag is set only
// at the end, so if a step throws, the next load builds them all again.
void TdmServerInvoice::prepareReads()
{
    if (m_readsPrepared)
        return;
    SelectRequest master;
    master.tableName = GetTableName();
    master.alias = QStringLiteral("i");
    master.keyField = InvoiceCols::InvoiceNo;
    master.paramName = RecNoParam;
    // ResCardNo is a declared field but no column of Invoice. It is left out here and supplied
    // below as an expression of the same name. The minimum gives one value when the bookings lie
    // on several res cards, and null when they lie on none.
    master.excludeCols = QStringLiteral("ResCardNo");
    master.extraCols = QStringLiteral(
        "(select min(rr.Rescard_LinkNo) from Booking bb join RescardReservation rr on "
        "rr.ReservationNo=bb.Reservation_LinkNo and rr.Agency_LinkNo=bb.Agency_LinkNo where "
        "bb.Invoice_LinkNo=i.InvoiceNo and bb.Agency_LinkNo=i.Agency_LinkNo) ResCardNo");
    master.byAgency = true;
    m_readInvoice.setSql(ExpandSQLMacros(BuildSelectSQL(master, MainCDSQuery().fieldDefs())));

    // Every payment column is bound to the agency: a payment of another agency never joins a booking.
    const QString payment = QStringLiteral(
        "(select first 1 PD.Payment_LinkNo from PayDtl PD where PD.Booking_LinkNo=b.BookingNo and "
        "PD.Agency_LinkNo=b.Agency_LinkNo and PD.ProfileType_LinkCode %1 'V' order by PD.PayDetailNo)");
    // The placeholder takes "<>" for the client's side and "=" for the vendor's. The first row by
    // PayDetailNo counts: with client details 10 and 12 and vendor detail 11, the client columns
    // come from 10 and the vendor columns from 11. The payment number and its branch use the same
    // filter and order, so they describe the same payment detail.
    const QString paymentBranch = QStringLiteral(
        "(select first 1 P.Branch_LinkNo from PayDtl PD join Payment P on P.PaymentNo=PD.Payment_LinkNo and "
        "P.Agency_LinkNo=PD.Agency_LinkNo where PD.Booking_LinkNo=b.BookingNo and PD.Agency_LinkNo=b.Agency_LinkNo "
        "and PD.ProfileType_LinkCode %1 'V' order by PD.PayDetailNo)");
    m_readBookings.setSql(detailSelect(
        BookingNested, QStringLiteral("Booking"), QStringLiteral("b"), {}, QStringLiteral("b.Invoice_LinkNo"),
        BookingNotRead,
        payment.arg(QStringLiteral("<>")) + QStringLiteral(" ClientPaymentNo, ") + payment.arg(QStringLiteral("="))
            + QStringLiteral(" VendorPaymentNo, ") + paymentBranch.arg(QStringLiteral("<>"))
            + QStringLiteral(" ClientPayBranchNo, ") + paymentBranch.arg(QStringLiteral("="))
            + QStringLiteral(" VendorPayBranchNo, (select V.Name from Profile V where V.ProfileNo=b.Vendor_LinkNo "
                             "and V.Agency_LinkNo=b.Agency_LinkNo) VendorName"),
        QStringLiteral("b.IndexNo, b.BookingNo")));

    for (DetailStep &step : m_steps) {
        // Rows are sorted by booking first and then by the first key column. For UDIDS, section
        // cuts "UDIDNo,Booking_LinkNo" down to "UDIDNo", which gives U.Booking_LinkNo, U.UDIDNo.
        const QString &alias = step.alias;
        // Joined through the booking, so that a row is read with the booking it belongs to.
        step.read->setSql(detailSelect(
            step.nestedField, step.table->tableName(), alias,
            QStringLiteral("Booking BK on BK.BookingNo=%1.Booking_LinkNo and BK.Agency_LinkNo=%1.Agency_LinkNo")
                .arg(alias),
            QStringLiteral("BK.Invoice_LinkNo"), step.leftOut, step.extraCols,
            alias + QStringLiteral(".Booking_LinkNo, ") + alias + u'.' + step.keyFields.section(u',', 0, 0)));
    }
    // The attachment table does not name the invoice; the link table does, so the invoice is found
    // through AI. The file's content is not selected, which keeps the load small.
    m_readAttachments.setSql(detailSelect(
        AttachmentNested, QStringLiteral("Attachment"), QStringLiteral("A"),
        QStringLiteral("AttachmentInvoice AI on AI.Attachment_LinkNo=A.AttachNo and AI.Agency_LinkNo=A.Agency_LinkNo"),
        QStringLiteral("AI.Invoice_LinkNo"), AttachmentNotRead, {}, QStringLiteral("A.AttachNo")));
    // One text for both lists: the placeholder is empty for an ordinary invoice and takes one more
    // condition for a voucher. The columns and their order match the nested shape of PartPayQuery.
    const QString partPays = QStringLiteral(
        "select P.PaymentNo, P.PaymentDate, PD.Amount, P.Remarks, PD.Booking_LinkNo from Payment P "
        "join PayDtl PD on PD.Payment_LinkNo=P.PaymentNo and PD.Agency_LinkNo=P.Agency_LinkNo "
        "where PD.Invoice_LinkNo=:RecNo and PD.Agency_LinkNo=:Agency_LinkNo%1 order by PD.PayDetailNo");
    m_readPartPays.setSql(partPays.arg(QString()));
    // A voucher invoice lists only what was paid on the whole invoice.
    m_readPartPaysOfVoucher.setSql(partPays.arg(QStringLiteral(" and PD.Booking_LinkNo+0 is null")));

    m_readsPrepared = true;
}

// ---------------------------------------------------------------------------
// Reading one invoice

void TdmServerInvoice::loadUnderBookings(DataSet &bookings, DetailStep &step)
{
    // One read fetches this detail for all bookings of the invoice, and its rows are then handed
    // out by Booking_LinkNo. That saves a query per booking, but needs the bookings loaded
    // beforehand.
    SubQueryRequest sub;
    sub.linkField = BookingLink;
    sub.nestedFieldName = step.nestedField;
    CopyQueryParams(*step.read, true);
    ProcessSubQuery(*step.read, bookings, sub);
}

void TdmServerInvoice::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    // Without a RecNo nothing more is read, and the dataset keeps what the inherited call left in
    // it.
    TdmServerBaseDSEditProvider::GetData(dataSet, sourceDataSet);
    if (ParamIsNull(RecNoParam))
        return;
    prepareReads();

    ProcessMasterQuery(m_readInvoice, dataSet, {}, {}, false);
    // An invoice that is not found for this agency ends the load here, before a nested cursor is
    // opened on a missing row.
    if (dataSet.isEmpty())
        return;
    // The nested cursors below belong to the current invoice row, so the position must be settled
    // before they are opened.
    dataSet.first();
    const bool voucher = dataSet.fieldByName(InvoiceCols::InvoiceType_LinkCode).asString() == u"V";

    auto bookings = nestedRows(dataSet, BookingNested);
    // The names passed here are fields of the shape that the select does not return. VendorName
    // and the payment columns are not among them, because the select supplies those.
    ProcessMasterQuery(m_readBookings, *bookings, {}, BookingCols::VaviRezezCCNoEncrypt + u',' + BookingCardNaming,
                       false);
    if (!bookings->isEmpty()) {
        // The detail rows are matched to their bookings by BookingNo, so the bookings are put in
        // that order before the first detail is loaded. Without bookings there is nothing to hang
        // details on, and their queries are not run.
        bookings->setIndexFieldNames(BookingCols::BookingNo);
        for (DetailStep &step : m_steps)
            loadUnderBookings(*bookings, step);
    }
    auto partPays = nestedRows(dataSet, PartPayNested);
    ProcessMasterQuery(voucher ? m_readPartPaysOfVoucher : m_readPartPays, *partPays, {}, {}, false);
    auto attachments = nestedRows(dataSet, AttachmentNested);
    ProcessMasterQuery(m_readAttachments, *attachments, {}, AttachmentNotRead, false);
    dataSet.first();
}

// ---------------------------------------------------------------------------
// Applying changes

void TdmServerInvoice::InternalDeleteRecord(qint64 recNo)
{
    // A delete by key takes the invoice as its delete by the void rules does: with the right to delete invoices.
    InvoiceRights::requireVoid(GetDatabaseDM(), true);
    TdmServerBaseDSEditProvider::InternalDeleteRecord(recNo);
}

// The write right is demanded before any row is touched. The members below last longer than one
// save: a key left in m_newBookingKeys could send a payment of this save to a booking of an
// earlier one.
void TdmServerInvoice::BeforeApplyUpdates()
{
    InvoiceRights::requireWrite(GetDatabaseDM());
    TdmServerBaseDSEditProvider::BeforeApplyUpdates();
    m_invoiceNo = 0;
    m_invoiceType.clear();
    m_cityPairBookings.clear();
    m_newBookingKeys.clear();
    m_paymentsOpen = false;
    m_issueDateWritten = false;
    fProviderRecNo = 0;
}

// Closes the nested payment apply at most once; a call with none open does nothing. The flag is
// cleared before EndNestedApply, so an exception from there cannot lead to a second end.
void TdmServerInvoice::endPayments(bool rollback)
{
    if (!m_paymentsOpen)
        return;
    m_paymentsOpen = false;
    m_payment->EndNestedApply(rollback);
}

// Finishes the save once all rows are written. The order matters: payments are ended first, then
// the period is checked and the city pairs are rebuilt, and the invoice is touched last so that
// its totals take in the payments. If the save is already rolling back, only the payments are
// ended.
void TdmServerInvoice::AfterApplyUpdates()
{
    if (fRollbackInProgress)
        endPayments(true);
    if (!fRollbackInProgress) {
        try {
            endPayments(false);
            // The issue date is checked on the invoice as written. An exception from the check
            // reaches the handler below, which undoes the whole save.
            if (m_issueDateWritten && m_invoiceNo > 0)
                InvoiceSaveRules::requireOpenPeriod(*this, m_invoiceNo);
            InvoiceSaveRules::rebuildCityPairs(*this, m_cityPairBookings);
            // The database recomputes the invoice's part payments and pay status when its row is written.
            if (m_invoiceNo > 0 && m_invoiceType != u"V")
                InvoiceSaveRules::touchInvoice(*this, m_invoiceNo);
        } catch (const std::exception &error) {
            // The message is stored and the flag set before the rollback, and the first error
            // travels along inside the new one. The throw leaves the method, so the inherited end
            // of the save is not run after a failure.
            SetExceptionMsg(messageOf(error));
            fRollbackInProgress = true;
            TdmBaseDataSnap::RollbackTransaction(QStringLiteral("ApplyUpdates"));
            throw EApplyUpdatesError(GetExceptionMsg(), {}, std::current_exception());
        }
    }
    TdmServerBaseDSEditProvider::AfterApplyUpdates();
}

// Finds the detail step for a nested dataset, ignoring case. Null means that the name is not a
// booking detail, and the caller then refuses the row.
TdmServerInvoice::DetailStep *TdmServerInvoice::stepFor(const QString &nestedField)
{
    for (DetailStep &step : m_steps) {
        if (step.nestedField.compare(nestedField, Qt::CaseInsensitive) == 0)
            return &step;
    }
    return nullptr;
}

// Sends each changed row to the method that writes it. A row whose dataset is nested in no field
// is the invoice itself; the others are told apart by the name of that field. applied is set
// before anything else because every path below either handles the row here or throws.
void TdmServerInvoice::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                              UpdateKind updateKind)
{
    Q_UNUSED(sourceDS);
    applied = true;
    if (!deltaDS.dataSetField()) {
        applyInvoiceRow(deltaDS, updateKind);
        return;
    }
    const QString name = deltaDS.dataSetField()->fieldName();
    // The attachments of a payment stand one level deeper than the invoice's own.
    const bool paymentRow = PaymentRowsNested.contains(name, Qt::CaseInsensitive)
        || (name.compare(AttachmentNested, Qt::CaseInsensitive) == 0
            && deltaDS.dataSetField()->dataSet().dataSetField());
    // AttachmentQuery occurs at two levels. Directly below the invoice its parent is not nested,
    // and the row goes to applyAttachmentRow; below a payment the parent is nested itself, and the
    // row goes with the payment.
    if (paymentRow) {
        try {
            applyPaymentRow(deltaDS, updateKind);
        } catch (...) {
            // The apply rolls back without reaching AfterApplyUpdates.
            endPayments(true);
            throw;
        }
    } else if (name.compare(BookingNested, Qt::CaseInsensitive) == 0) {
        applyBookingRow(deltaDS, updateKind);
    } else if (name.compare(AttachmentNested, Qt::CaseInsensitive) == 0) {
        applyAttachmentRow(deltaDS, updateKind);
    } else if (DetailStep *step = stepFor(name)) {
        // UDIDS has a method of its own because its key has two columns and the user can change
        // one of them.
        if (step->table == &AccountingTables::UDIDS)
            applyUDIDRow(deltaDS, updateKind, *step);
        else
            applyDetailRow(deltaDS, updateKind, *step);
    } else {
        throw Exception(InvoiceSaveRules::paymentRowRefusal());
    }
}

// Writes the invoice row, on which the nested rows depend for their key. A delete is refused
// before a key is assigned or a member changed.
void TdmServerInvoice::applyInvoiceRow(DataSet &delta, UpdateKind updateKind)
{
    if (updateKind == UpdateKind::Delete)
        throw Exception(invoiceText("An invoice is removed only by voiding it."));
    qint64 key = 0;
    AssignNewKey(delta, InvoiceCols::InvoiceNo, InvoiceLink, key, GetGeneratorName());
    // Number and type are kept for the rest of the save: new payment rows take the number as their
    // link, and AfterApplyUpdates decides by both whether to touch the invoice.
    m_invoiceNo = key;
    m_invoiceType = GetDeltaValueAsString(delta, InvoiceCols::InvoiceType_LinkCode);
    // Type "R" asks for the refund right on top of the write right. An insert is the only time to
    // ask, since the type is not among the updated columns.
    if (updateKind == UpdateKind::Insert && m_invoiceType == QLatin1String("R"))
        InvoiceRights::requireRefund(GetDatabaseDM());
    const Field *issueDate = delta.findField(InvoiceCols::IssueDate);
    // A new invoice or a changed issue date is only noted here; the open period is checked after
    // all rows are written.
    if (updateKind == UpdateKind::Insert || (issueDate && issueDate->isAssigned()))
        m_issueDateWritten = true;
    fProviderRecNo = key;
    StampRecordRow(delta, QStringLiteral("RowStamp"));
    try {
        ProcessDeltas(delta, updateKind, InvoiceNotUpdated, true, InvoiceCols::InvoiceNo, GetTableName(), nullptr,
                      &UpdateQuery(), &InsertQuery());
    } catch (const std::exception &error) {
        // Only a violated unique key becomes the message about the number. Other errors pass on
        // unchanged, so their cause is not hidden.
        if (InvoiceSaveRules::isUniqueViolation(error))
            throw Exception(QStringLiteral("Invoice Number Already Exists."));
        throw;
    }
}

// Fills the links of a new row from its parent, but only where the row has no stored key yet and
// the parent has one. A link of -1 below booking 501 becomes 501, while a link of 480 stays as
// sent. The parent must already have its final key, so it has to be applied first.
void TdmServerInvoice::fillParentLinks(DataSet &delta)
{
    DataSet &parent = delta.dataSetField()->dataSet();
    const auto fill = [&](const QString &link, const QVariant &value) {
        // A table without this link column is passed over, which lets one helper serve all nested
        // tables.
        Field *field = delta.findField(link);
        if (!field || !isKeyBelowOne(ParameterBinder::deltaValue(*field)) || isKeyBelowOne(value))
            return;
        delta.edit();
        field->setValue(value);
        delta.post();
    };
    // A parent that is nested itself is a booking, so the row is one of its details and takes both
    // links. Otherwise the parent is the invoice and the row a booking, which takes the invoice
    // link alone.
    if (parent.dataSetField()) {
        // A booking's detail row: the booking's key and the booking's invoice.
        fill(BookingLink, ParameterBinder::deltaValue(parent, BookingCols::BookingNo));
        fill(InvoiceLink, ParameterBinder::deltaValue(parent, InvoiceLink));
    } else {
        fill(InvoiceLink, ParameterBinder::deltaValue(parent, InvoiceCols::InvoiceNo));
    }
}

// Collects each booking once, in the order met, so three changed segments of one booking cause one
// rebuild. Missing keys and those below 1 are ignored.
void TdmServerInvoice::noteCityPairBooking(const QVariant &bookingNo)
{
    if (isKeyBelowOne(bookingNo))
        return;
    const qint64 key = bookingNo.toLongLong();
    if (std::find(m_cityPairBookings.begin(), m_cityPairBookings.end(), key) == m_cityPairBookings.end())
        m_cityPairBookings.push_back(key);
}

// Binds the card of a booking: the masked number for display and, withCipher, the enciphered one
// with its marker. The delta must be a booking row directly below its invoice, because the client
// is read from the parent.
void TdmServerInvoice::bindCardNumber(ServerQuery &query, DataSet &delta, bool withCipher)
{
    const TBaseDatabaseDataModule &session = GetDatabaseDM();
    // The card is the invoice client's: the booking's parent row names it.
    DataSet &invoice = delta.dataSetField()->dataSet();
    const QVariant client = ParameterBinder::deltaValue(invoice, InvoiceCols::Client_LinkNo);
    const QVariant cardNo = ParameterBinder::deltaValue(delta, QStringLiteral("VaviRezezCard_LinkNo"));
    // The number may come from a stored card of the client, a sealed text or the plain field;
    // m_cardEntry settles which. A missing client or card is passed as 0.
    const QString number =
        m_cardEntry.enteredNumber(client.isNull() ? 0 : client.toLongLong(), cardNo.isNull() ? 0 : cardNo.toLongLong(),
                                  GetDeltaValueAsString(delta, QStringLiteral("VaviRezezCCNoSealed")),
                                  GetDeltaValueAsString(delta, BookingCols::VaviRezezCCNo));
    Param &shown = query.paramByName(BookingCols::VaviRezezCCNo);
    shown.setDataType(ftString);
    // No number is stored as null. A whole number is masked before it reaches the readable column;
    // one that is masked already is kept as it is and not masked again.
    if (number.isEmpty())
        shown.clear();
    else
        shown.setValue(IsMaskedCardNumber(number) ? number : session.MaskNo(number, true));
    if (!withCipher)
        return;
    // A number that arrives masked is all its enciphered twin can hold.
    bindEnciphered(query.paramByName(BookingCols::VaviRezezCCNoEncrypt), number, session);
    Param &masked = query.paramByName(CardCols::CCDataMasked);
    masked.setDataType(ftString);
    // "Y" records that the enciphered column holds only a masked number, so a reader knows that
    // the whole number cannot be recovered from it.
    masked.setValue(IsMaskedCardNumber(number) ? QStringLiteral("Y") : QStringLiteral("N"));
}

// Writes one booking. Each statement must affect exactly one row; another count throws.
void TdmServerInvoice::applyBookingRow(DataSet &delta, UpdateKind updateKind)
{
    switch (updateKind) {
    case UpdateKind::Insert: {
        fillParentLinks(delta);
        // Read before AssignNewKey replaces it. A booking sent as -3 and stored as 812 leaves the
        // pair -3 to 812, by which applyPaymentRow finds it again. A missing or 0 key, or one that
        // did not change, needs no entry.
        const QVariant sentKey = ParameterBinder::deltaValue(delta, BookingCols::BookingNo);
        qint64 newKey = 0;
        AssignNewKey(delta, AccountingTables::Booking, BookingLink, newKey);
        if (!sentKey.isNull() && sentKey.toLongLong() != 0 && sentKey.toLongLong() != newKey)
            m_newBookingKeys.insert(sentKey.toLongLong(), newKey);
        Binder().bindAllFields(m_insertBooking.params(), delta);
        // Must follow bindAllFields, which binds the row as it was sent; the card parameters are
        // then replaced with the masked and enciphered values.
        bindCardNumber(m_insertBooking, delta, true);
        if (ExecuteWrite(m_insertBooking, BookingCols::VaviRezezCCNoEncrypt) != 1)
            throw Exception(QStringLiteral("Error Inserting Booking"));
        break;
    }
    case UpdateKind::Modify: {
        // Stands before the first write, so a refused change of status leaves the booking
        // untouched.
        InvoiceSaveRules::requireClosedStatusesKept(delta);
        const Field &client = delta.fieldByName(BookingCols::ClientPayStatus_LinkCode);
        const Field &vendor = delta.fieldByName(BookingCols::VendorPayStatus_LinkCode);
        // The three parameters left out are bound by hand with the values the row was loaded with:
        // the key finds the row, and the two old statuses let the update miss it if they have
        // changed since.
        Binder().bindDeltaExcept(m_updateBooking.params(), delta,
                                 QStringLiteral("BookingNo,OldClientPayStatus_LinkCode,OldVendorPayStatus_LinkCode"));
        ParameterBinder::bindField(delta.fieldByName(BookingCols::BookingNo),
                                   m_updateBooking.paramByName(BookingCols::BookingNo), fvtOldValue);
        ParameterBinder::bindField(client, m_updateBooking.paramByName(QStringLiteral("OldClientPayStatus_LinkCode")),
                                   fvtOldValue);
        ParameterBinder::bindField(vendor, m_updateBooking.paramByName(QStringLiteral("OldVendorPayStatus_LinkCode")),
                                   fvtOldValue);
        RequireRowAsLoaded(delta, m_updateBooking, AccountingTables::Booking.tableName(), BookingCols::BookingNo);
        // No row: the booking went, or another session changed its pay statuses since it was loaded.
        if (ExecuteWrite(m_updateBooking, BookingCols::VaviRezezCCNoEncrypt) != 1)
            throw Exception(invoiceText("Error Updating Booking: it was changed by another user. Reload the invoice."));
        // The card is written by a second statement, and only when the number was edited. It
        // follows the main update, so a booking changed by another session fails before its card
        // is touched.
        if (DeltaFieldChanged(delta, BookingCols::VaviRezezCCNo)) {
            bindCardNumber(m_updateBookingCard, delta, true);
            ParameterBinder::bindField(delta.fieldByName(BookingCols::BookingNo),
                                       m_updateBookingCard.paramByName(BookingCols::BookingNo), fvtOldValue);
            if (ExecuteWrite(m_updateBookingCard, BookingCols::VaviRezezCCNoEncrypt) != 1)
                throw Exception(QStringLiteral("Error Updating Booking Encrypted Fields"));
        }
        break;
    }
    case UpdateKind::Delete: {
        const QVariant bookingNo = delta.fieldByName(BookingCols::BookingNo).oldValue();
        // The details go first, while the booking they point to still exists.
        InvoiceSaveRules::deleteBookingDetails(*this, bookingNo.toLongLong());
        Binder().bindOldValues(m_deleteBooking.params(), delta);
        if (ExecuteWrite(m_deleteBooking) != 1)
            throw Exception(QStringLiteral("Error Deleting Booking"));
        break;
    }
    }
    // If only bookings changed, applyInvoiceRow has set no number. It is taken from the booking's
    // link, so that AfterApplyUpdates still knows which invoice to touch.
    if (m_invoiceNo == 0)
        m_invoiceNo = ParameterBinder::deltaValue(delta, InvoiceLink).toLongLong();
}

// Passes a payment row saved with the invoice on to the payment module. That module is created at
// the first such row and kept for later saves; the nested apply is begun once per save and closed
// by endPayments.
void TdmServerInvoice::applyPaymentRow(DataSet &delta, UpdateKind updateKind)
{
    if (!m_payment)
        m_payment = std::make_unique<TdmServerPayment>();
    if (!m_paymentsOpen) {
        m_payment->BeginNestedApply(GetDatabaseDM());
        m_paymentsOpen = true;
    }
    const bool application =
        delta.dataSetField()->fieldName().compare(QStringLiteral("PayDtlQuery"), Qt::CaseInsensitive) == 0;
    // Only a new PayDtl row can carry links to rows that got their keys during this save, so the
    // links of other rows stay as they are.
    if (application && updateKind == UpdateKind::Insert) {
        const auto setLink = [&](const QString &link, qint64 value) {
            delta.edit();
            delta.fieldByName(link).setValue(value);
            delta.post();
        };
        // A booking saved new with this invoice was sent under its temporary key.
        const QVariant bookingNo = ParameterBinder::deltaValue(delta, BookingLink);
        if (!bookingNo.isNull()) {
            // A link of -3 becomes 812 if a booking of this save was sent as -3 and stored as 812.
            // A link that is not in the map is kept. The booking must therefore be applied before
            // the payments.
            const auto renamed = m_newBookingKeys.constFind(bookingNo.toLongLong());
            if (renamed != m_newBookingKeys.constEnd())
                setLink(BookingLink, renamed.value());
        }
        // A link that already names a stored invoice is kept; only a missing one, or one below 1,
        // takes the number of the invoice being saved.
        if (isKeyBelowOne(ParameterBinder::deltaValue(delta, InvoiceLink)) && m_invoiceNo > 0)
            setLink(InvoiceLink, m_invoiceNo);
    }
    m_payment->ApplyNestedRow(delta, updateKind);
}

// Writes a detail row whose key is a single column. Insert returns by itself because its booking
// must be read from the new values, after the links are filled; the other two cases share the note
// at the end, which reads the old ones.
void TdmServerInvoice::applyDetailRow(DataSet &delta, UpdateKind updateKind, DetailStep &step)
{
    const QString key = step.keyFields;
    switch (updateKind) {
    case UpdateKind::Insert: {
        fillParentLinks(delta);
        qint64 newKey = 0;
        AssignNewKey(delta, key, {}, newKey, step.generator);
        Binder().bindAllFields(step.insert->params(), delta);
        if (ExecuteWrite(*step.insert) != 1)
            throw Exception(QStringLiteral("Error Inserting ") + step.what);
        // Noted only after the insert has succeeded, when fillParentLinks has put in the booking's
        // final key.
        if (step.segments)
            noteCityPairBooking(ParameterBinder::deltaValue(delta, BookingLink));
        return;
    }
    case UpdateKind::Modify:
        Binder().bindDeltaExcept(step.update->params(), delta, key);
        // The row is found by the key it was loaded with, which is why the key is left out of the
        // binding above.
        ParameterBinder::bindField(delta.fieldByName(key), step.update->paramByName(key), fvtOldValue);
        RequireRowAsLoaded(delta, *step.update, step.table->tableName(), key);
        if (ExecuteWrite(*step.update) != 1)
            throw Exception(QStringLiteral("Error Updating ") + step.what);
        break;
    case UpdateKind::Delete:
        Binder().bindOldValues(step.remove->params(), delta);
        if (ExecuteWrite(*step.remove) != 1)
            throw Exception(QStringLiteral("Error Deleting ") + step.what);
        break;
    }
    // The old link is right for both cases: a deleted row has no new one, and the update leaves
    // Booking_LinkNo out, so the segment stays with its booking.
    if (step.segments)
        noteCityPairBooking(delta.fieldByName(BookingLink).oldValue());
}

// Writes a user defined value, whose key is its number together with the booking.
void TdmServerInvoice::applyUDIDRow(DataSet &delta, UpdateKind updateKind, DetailStep &step)
{
    const Field &number = delta.fieldByName(UDIDSCols::UDIDNo);
    if (updateKind == UpdateKind::Insert)
        fillParentLinks(delta);
    // Changing number 2 to 5 removes row 2 and inserts row 5, because the ordinary update looks
    // for the old key and treats the number as fixed. The removal comes first, and if either
    // statement does not affect one row the save fails.
    if (updateKind == UpdateKind::Modify && ParameterBinder::deltaValue(number) != number.oldValue()) {
        // A value moved to another number: the row is written anew under its new key.
        Binder().bindOldValues(step.remove->params(), delta);
        if (ExecuteWrite(*step.remove) != 1)
            throw Exception(QStringLiteral("Error Updating UDID"));
        Binder().bindDeltaExcept(step.insert->params(), delta, {});
        if (ExecuteWrite(*step.insert) != 1)
            throw Exception(QStringLiteral("Error Updating UDID"));
        return;
    }
    switch (updateKind) {
    case UpdateKind::Insert:
        // No key is drawn here: the number comes with the row, and the booking link was filled
        // from the parent above.
        Binder().bindAllFields(step.insert->params(), delta);
        if (ExecuteWrite(*step.insert) != 1)
            throw Exception(QStringLiteral("Error Inserting UDID"));
        return;
    case UpdateKind::Modify:
        Binder().bindDeltaExcept(step.update->params(), delta, step.keyFields);
        // Both key columns are bound with their old values, one parameter each, because the
        // statement finds the row by number and booking. A number alone would not tell the rows of
        // two bookings apart.
        for (const QString &keyField : step.keyFields.split(u','))
            ParameterBinder::bindField(delta.fieldByName(keyField), step.update->paramByName(keyField), fvtOldValue);
        RequireRowAsLoaded(delta, *step.update, step.table->tableName(), step.keyFields);
        if (ExecuteWrite(*step.update) != 1)
            throw Exception(QStringLiteral("Error Updating UDID"));
        return;
    case UpdateKind::Delete:
        // The delete also goes by the old values, so it removes the row as it was loaded.
        Binder().bindOldValues(step.remove->params(), delta);
        if (ExecuteWrite(*step.remove) != 1)
            throw Exception(QStringLiteral("Error Deleting UDID"));
        return;
    }
}
