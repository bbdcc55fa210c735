/*
 * Loads, saves and deletes one invoice as a tree: bookings below the invoice, and segments,
 * agents, UDIDs and tax details below each booking, with payments beside the bookings. One set of
 * field definitions drives the select lists, the checks and the write statements, and its hooks
 * lead changed rows back into the handlers here. A load runs one joined query for invoice,
 * bookings and segments, then a query for each other kind of row. A save resets two pieces of
 * state at its start, the list of bookings whose segments changed and a touch flag; the row
 * handlers fill them and the end of the apply acts on them. Numbering, voiding, renaming of
 * payments and the writing of new payments are handed to helper objects.
 */
#include "features/accounting/server/tdmservernewinvoice.h"

#include "data/dataset/dataset.h"
#include "data/sessionconnection.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/velorfielddefs.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/model/accountingtables.h"
#include "features/accounting/server/invoicerights.h"
#include "features/accounting/server/invoicesaverules.h"
#include "features/accounting/server/tdmservernewpayment.h"
#include "features/profiles/model/profilescolumns.h"
#include "platform/exception.h"
#include "server/parameterbinder.h"
#include "server/serverquery.h"

#include <QHash>

#include <algorithm>

namespace BookingCols = AccountingTables::BookingCols;
namespace UDIDSCols = AccountingTables::UDIDSCols;
namespace ProfileCols = ProfilesTables::ProfileCols;

namespace {

using namespace AccountingTables;

// The name doubles as the :recNo placeholder in the load statements, so the two must change
// together.
const QString NewRecNo = QStringLiteral("recNo");
const QString BookingChild = QStringLiteral("booking");
const QString SegmentChild = QStringLiteral("segment");
const QString NewCardNumber = QStringLiteral("vaviRezezCCNo");
const QString NewCardCipher = QStringLiteral("vaviRezezCCNoEncrypt");
// Both names reappear as placeholders in the SQL appended to the booking's update. Renaming one
// here without the other leaves that condition without its value.
const QString OldClientStatus = QStringLiteral("OldClientPayStatus_LinkCode");
const QString OldVendorStatus = QStringLiteral("OldVendorPayStatus_LinkCode");

/// The column `name` of `table`, with the type, size and money unit the table declares.
TVelorFieldDef &declaredColumn(TVelorFieldDefs &defs, const TableDecl &table, const char *name,
                               TVelorFieldFlagsSet flags = {}, const char *defaultValue = nullptr,
                               const char *checkValues = nullptr)
{
    const QString fieldName = QLatin1String(name);
    const ColumnDecl &column = table.column(fieldName);
    TVelorFieldDef *def = nullptr;
    // Text and codes need the declared size and flags have an adder of their own. Every other kind
    // takes its type from the table declaration and also its money unit, so an amount is read and
    // written in the unit the table declares.
    switch (column.kind) {
    case ColumnKind::Text:
    case ColumnKind::Code:
        def = &defs.AddString(fieldName, column.size);
        break;
    case ColumnKind::Flag:
        def = &defs.AddYNField(fieldName);
        break;
    default:
        def = &defs.Add(fieldName, column.fieldType());
        def->setMoneyUnit(column.unit);
        break;
    }
    // Flags are added to those the definition already has, so what the adder itself set is kept.
    def->SetFlags(def->Flags() | flags);
    // A null pointer means no default at all, while "0" is a real default: commAmt gets one,
    // confirmNo does not.
    if (defaultValue)
        def->SetDefaultValue(QLatin1String(defaultValue));
    if (checkValues)
        def->SetCheckValueList(QLatin1String(checkValues));
    return *def;
}

// Gives every listed column the same flags and default. There is no parameter for a list of
// allowed values, so a column that has one needs its own declaredColumn call.
void declaredColumns(TVelorFieldDefs &defs, const TableDecl &table, std::initializer_list<const char *> names,
                     TVelorFieldFlagsSet flags = {}, const char *defaultValue = nullptr)
{
    for (const char *name : names)
        declaredColumn(defs, table, name, flags, defaultValue);
}

/// A table of the definitions: name, alias, the declaration its writes are checked against.
void describe(TVelorFieldDefs &defs, const TableDecl &table, const char *alias)
{
    defs.SetTableName(table.tableName());
    defs.SetDeclaredTable(&table);
    defs.SetTableAlias(QLatin1String(alias));
    // Rows of a described table may be inserted, changed and deleted. The payment children are set
    // up without this function because they allow less.
    defs.SetFlags(tdfInsert | tdfUpdate | tdfDelete);
}

// The agency is flagged insert-only, so an update does not move a row to another agency, and
// hidden because it is not meant for the client.
void addAgencyColumn(TVelorFieldDefs &defs, const TableDecl &table)
{
    declaredColumn(defs, table, "agency_LinkNo", tffInsertOnly | tffHidden);
}

ServerQuery &statementOfDefs(UpdateStatement *statement)
{
    // The cast gives null for a missing statement as well as for one of another class, so both end
    // in the exception and the callers can use the reference without a check.
    auto *query = dynamic_cast<ServerQuery *>(statement);
    if (!query)
        throw Exception(QStringLiteral("TdmServerNewInvoice: statement not prepared"));
    return *query;
}

// Every payment column is bound to the agency: a payment of another agency never joins a booking.
QString paymentOfBooking(const char *comparison)
{
    // The placeholder takes "=" for payments whose profile type is 'V' and "<>" for the others. A
    // booking with several payment details shows the payment of the lowest PayDetailNo; one with
    // none shows null. A detail without a profile type matches neither comparison, as SQL compares
    // null to nothing.
    return QStringLiteral("(select first 1 PD.Payment_LinkNo from PayDtl PD where PD.Booking_LinkNo=B.BookingNo and "
                          "PD.Agency_LinkNo=B.Agency_LinkNo and PD.ProfileType_LinkCode %1 'V' order by "
                          "PD.PayDetailNo)")
        .arg(QLatin1String(comparison));
}

QString paymentBranchOfBooking(const char *comparison)
{
    // Filter and order repeat those of paymentOfBooking. If one changes alone, a booking could
    // show the number of one payment beside the branch of another.
    return QStringLiteral("(select first 1 P.Branch_LinkNo from PayDtl PD join Payment P on P.PaymentNo=PD.Payment_LinkNo "
                          "and P.Agency_LinkNo=PD.Agency_LinkNo where PD.Booking_LinkNo=B.BookingNo and "
                          "PD.Agency_LinkNo=B.Agency_LinkNo and PD.ProfileType_LinkCode %1 'V' order by "
                          "PD.PayDetailNo)")
        .arg(QLatin1String(comparison));
}

// Turns a missing or null key into 0, which the callers treat as "no key": it is not renamed, and
// no booking is noted for it.
qint64 keyOf(const QVariant &value)
{
    return value.isValid() && !value.isNull() ? value.toLongLong() : 0;
}

} // namespace

// The helpers receive this object while it is still being built, so their constructors may keep
// the reference but must not rely on members that are set up later.
TdmServerNewInvoice::TdmServerNewInvoice()
    : m_numbering(*this, InvoiceNumbering::Texts::FieldDefined)
    , m_paymentRenamer(*this)
    , m_voider(*this)
    , m_payment(std::make_unique<TdmServerNewPayment>())
{
    m_payment->SetRightsPerPayment(true);
}

// A destructor's body runs before the members are destroyed and the base destructor runs after
// them. Leaving the release to the base would therefore come too late, with m_payment already
// gone.
TdmServerNewInvoice::~TdmServerNewInvoice()
{
    // The session's hold is given back while the linked definitions of the owned module still exist.
    if (DatabaseConnectionCount() == 1)
        ReleaseDatabaseConnection(Name() + QStringLiteral(":Destroy"));
}

void TdmServerNewInvoice::SetDatabaseDM(TBaseDatabaseDataModule *value)
{
    TdmServerBaseUpdateDataset::SetDatabaseDM(value);
    // The payment module works on the same data module as the invoice, so new payments go through
    // the same session. A null value reaches the base alone and leaves the payment module with
    // what it had.
    if (value)
        m_payment->SetDatabaseDM(value);
}

// ---------------------------------------------------------------------------
// Definitions

void TdmServerNewInvoice::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    TdmServerBaseUpdateDataset::CreateVelorFieldDefs(fieldDefs);
    describe(fieldDefs, Invoice, "I");
    // The reference is kept because the relations of bookings, segments, agents and UDIDs, and the
    // link of new payments, are all tied to this very field. It is how they receive the number of
    // a new invoice.
    TVelorFieldDef &invoiceNo = fieldDefs.AddGeneratorField(QStringLiteral("invoiceNo"), Invoice.generatorName());
    declaredColumn(fieldDefs, Invoice, "client_LinkNo", tffRequired);
    declaredColumn(fieldDefs, Invoice, "issueDate", tffRequired);
    declaredColumn(fieldDefs, Invoice, "branch_LinkNo", tffRequired);
    declaredColumn(fieldDefs, Invoice, "recordLocator");
    // Flagged insert-only: a new invoice may bring one of the four codes or gets O, and a later
    // save of the invoice row does not change it.
    declaredColumn(fieldDefs, Invoice, "payStatus_LinkCode", tffInsertOnly, "O", "O,C,V,N");
    declaredColumn(fieldDefs, Invoice, "invoiceType_LinkCode", tffRequired | tffInsertOnly);
    declaredColumn(fieldDefs, Invoice, "invoiceNumber", tffRequired);
    // Kept by the database from the invoice's payments.
    declaredColumn(fieldDefs, Invoice, "partPayAmt", tffDefault, "0");
    declaredColumns(fieldDefs, Invoice,
                    {"invoiceGroup", "ARC_LinkNo", "PNRCreationDate", "receivedBy", "homeHost_LinkNo",
                     "itinInvRemarks", "marketId", "accountingRemarks", "remarks"});
    // Calculated, not a column of the invoice. With reservations on cards 12 and 9 among its
    // bookings the invoice shows 9; without any reservation card it shows null.
    fieldDefs.Add(QStringLiteral("resCardNo"), ftLargeint, QString(),
                  QStringLiteral("(select min(RR.Rescard_LinkNo) from Booking BB join RescardReservation RR on "
                                 "RR.ReservationNo=BB.Reservation_LinkNo and RR.Agency_LinkNo=BB.Agency_LinkNo where "
                                 "BB.Invoice_LinkNo=I.InvoiceNo and BB.Agency_LinkNo=I.Agency_LinkNo)"));
    addAgencyColumn(fieldDefs, Invoice);
    fieldDefs.SetOnBeforeUpdateDataRow([this](DataSet &delta) { invoiceBeforeUpdateRow(delta); });
    // Setting applied tells the caller that the row has been dealt with. It comes after the
    // handler, so a handler that throws leaves it untouched.
    fieldDefs.SetOnProcessUpdates([this](DataSet &delta, UpdateKind kind, TVelorFieldDefs &defs, bool &applied) {
        processInvoiceUpdates(delta, kind, defs);
        applied = true;
    });

    TVelorFieldDefs &booking = fieldDefs.AddChild(BookingChild);
    describe(booking, Booking, "B");
    // Kept by reference like invoiceNo, since the rows below a booking take their booking_LinkNo
    // from it.
    TVelorFieldDef &bookingNo = booking.AddGeneratorField(QStringLiteral("bookingNo"), Booking.generatorName());
    booking.AddRelation(QStringLiteral("invoice_LinkNo"), invoiceNo);
    // The vendor is a row of Profile, so the parent table and its key field are named here; the
    // column name alone does not tell them.
    declaredColumn(booking, Booking, "vendor_LinkNo", tffRequired | tffFKField)
        .SetParentTableName(QStringLiteral("Profile"));
    booking.FindField(QStringLiteral("vendor_LinkNo"))->SetParentFieldName(ProfileCols::ProfileNo);
    declaredColumns(booking, Booking,
                    {"carDesc", "departDate", "fareCode", "finalPayDate", "numberInParty", "numberOfRooms",
                     "resubmitDate", "returnDate"});
    // Defaults and allowed values are given as text whatever the column's type, so a numeric link
    // also has its list written as "1,2,3".
    declaredColumn(booking, Booking, "ticketType_LinkNo", {}, "1", "1,2,3,4,5,6");
    declaredColumn(booking, Booking, "travelType_LinkNo", {}, "1");
    declaredColumns(booking, Booking,
                    {"validAL", "origTicketNo", "startingTicketNo", "endingTicketNo", "indexNo", "flownCarrier",
                     "itinerary"});
    declaredColumn(booking, Booking, "clientPayStatus_LinkCode", {}, "O", "O,C,V,N");
    declaredColumn(booking, Booking, "vendorPayStatus_LinkCode", {}, "O", "O,C,V");
    declaredColumn(booking, Booking, "inter_LinkCode", {}, "D", "D,I,T");
    declaredColumn(booking, Booking, "submitTo_LinkCode", tffRequired, nullptr, "A,S,C,V");
    // Set by the payment rules, never by the client.
    declaredColumn(booking, Booking, "clientPaidByCC", tffDefault, "N");
    declaredColumn(booking, Booking, "clientRemarks");
    declaredColumn(booking, Booking, "commAmt", {}, "0");
    declaredColumn(booking, Booking, "commRate", {}, "0");
    declaredColumn(booking, Booking, "confirmNo");
    declaredColumns(booking, Booking, {"faceValue", "finalPayAmt", "finalPayCommAmt", "GSTAmt", "highFare", "lowFare"},
                    {}, "0");
    declaredColumns(booking, Booking, {"passengerDept", "passengerName"});
    declaredColumns(booking, Booking, {"QSTAmt", "QSTRate"}, {}, "0");
    declaredColumn(booking, Booking, "remitAmount", tffDefault, "0");
    declaredColumns(booking, Booking,
                    {"tax1Amt", "tax2Amt", "tax3Amt", "tax4Amt", "tax1Rate", "tax2Rate", "tax3Rate", "tax4Rate",
                     "totalFare"},
                    {}, "0");
    declaredColumn(booking, Booking, "vendorRemarks");
    declaredColumn(booking, Booking, "GSTRate", {}, "0");
    declaredColumns(booking, Booking, {"tourCode", "ticketDesig", "ETicketInd", "reservation_LinkNo"});
    // Stored masked; the number itself only enciphered in its twin.
    declaredColumn(booking, Booking, "vaviRezezCCNo");
    declaredColumns(booking, Booking,
                    {"convTotalFare", "convCommAmt", "convTax1Amt", "convTax2Amt", "convTax3Amt", "convTax4Amt",
                     "convGSTAmt", "convQSTAmt", "convFaceValue", "convRemitAmt", "convRate"},
                    {}, "0");
    declaredColumns(booking, Booking, {"convCurrCode", "CADDestCode"});
    declaredColumns(booking, Booking, {"clientGSTAmt", "clientGSTRate"}, {}, "0");
    declaredColumn(booking, Booking, "homeHost_LinkNo");
    // This column is defined so that it can be written, but ExecuteMainQuery leaves it out of the
    // select list. The client sees only its masked twin, which bookingAfterUpdateRow handles
    // together with it.
    declaredColumn(booking, Booking, "vaviRezezCCNoEncrypt", tffHidden | tffEncrypted);
    declaredColumns(booking, Booking, {"recordLocator", "splitCount", "convClientGSTAmt"});
    declaredColumn(booking, Booking, "CCDataMasked");
    declaredColumn(booking, Booking, "passenger_LinkNo");
    // The client side is everything that is not 'V', the vendor side exactly 'V'. The two branch
    // fields further down must use the same comparison as their payment number.
    booking.Add(QStringLiteral("clientPaymentNo"), ftLargeint, QString(), paymentOfBooking("<>"));
    booking.Add(QStringLiteral("vendorPaymentNo"), ftLargeint, QString(), paymentOfBooking("="));
    booking.AddString(QStringLiteral("vendorName"), 150, QString(),
                      QStringLiteral("(select V.Name from Profile V where V.ProfileNo=B.Vendor_LinkNo and "
                                     "V.Agency_LinkNo=B.Agency_LinkNo)"));
    booking.Add(QStringLiteral("clientPayBranchNo"), ftLargeint, QString(), paymentBranchOfBooking("<>"));
    booking.Add(QStringLiteral("vendorPayBranchNo"), ftLargeint, QString(), paymentBranchOfBooking("="));
    // The pay statuses the booking was loaded with, which its update must still find.
    booking.AddString(OldClientStatus, 1, tffCalculated | tffHidden);
    // Neither status field exists in the table. They are calculated so that no statement writes
    // them, and serve only to carry values to the condition below.
    booking.AddString(OldVendorStatus, 1, tffCalculated | tffHidden);
    // A booking loaded with client status O and since set to C by another session is not found by
    // this update, so the other change is not overwritten. "Is not distinct from" lets a null
    // status match a null one, where "=" would find no row. The values come from
    // processBookingUpdates, which must fill them before the statement runs.
    booking.SetUpdateAppendWhereSQL(QStringLiteral(
        "and ClientPayStatus_LinkCode is not distinct from cast(:OldClientPayStatus_LinkCode as char(1)) and "
        "VendorPayStatus_LinkCode is not distinct from cast(:OldVendorPayStatus_LinkCode as char(1))"));
    addAgencyColumn(booking, Booking);
    // Bookings have their own handler because a change needs the old statuses and a deletion must
    // first clear the rows below.
    booking.SetOnProcessUpdates([this](DataSet &delta, UpdateKind kind, TVelorFieldDefs &defs, bool &applied) {
        processBookingUpdates(delta, kind, defs);
        applied = true;
    });
    booking.SetOnAfterUpdateDataRow([this](DataSet &delta) { bookingAfterUpdateRow(delta); });

    TVelorFieldDefs &segment = booking.AddChild(SegmentChild);
    describe(segment, Segments, "S");
    segment.AddGeneratorField(QStringLiteral("segmentNo"), Segments.generatorName());
    declaredColumn(segment, Segments, "indexNo");
    // This relies on the evaluation order of C++17: AddRelation runs before the argument of
    // SetFlags is worked out, so FindField already finds the new field. The old flags are kept and
    // only the hidden one is added. A segment stores both its invoice and its booking, and both
    // numbers come from the parents.
    segment.AddRelation(QStringLiteral("invoice_LinkNo"), invoiceNo).SetFlags(
        segment.FindField(QStringLiteral("invoice_LinkNo"))->Flags() | tffHidden);
    segment.AddRelation(QStringLiteral("booking_LinkNo"), bookingNo);
    declaredColumns(segment, Segments,
                    {"airline", "arriveCity", "arriveDateTime", "connection", "departCity", "departDateTime",
                     "flightNo", "fareBasis"});
    declaredColumn(segment, Segments, "fare", {}, "0");
    declaredColumns(segment, Segments, {"classOfSvc", "ticketDesig"});
    declaredColumn(segment, Segments, "mileage", {}, "0");
    declaredColumns(segment, Segments, {"departCityName", "arriveCityName"});
    addAgencyColumn(segment, Segments);
    // The handler also notes the booking of each changed segment, which is what EndApplyUpdates
    // needs to rebuild the city pairs.
    segment.SetOnProcessUpdates([this](DataSet &delta, UpdateKind kind, TVelorFieldDefs &defs, bool &applied) {
        processSegmentUpdates(delta, kind, defs);
        applied = true;
    });

    TVelorFieldDefs &agent = booking.AddChild(QStringLiteral("agentBkg"));
    describe(agent, AgentBkg, "AB");
    agent.AddGeneratorField(QStringLiteral("agentBkgNo"), AgentBkg.generatorName());
    TVelorFieldDef &agentInvoice = agent.AddRelation(QStringLiteral("invoice_LinkNo"), invoiceNo);
    agentInvoice.SetFlags(agentInvoice.Flags() | tffHidden);
    agent.AddRelation(QStringLiteral("booking_LinkNo"), bookingNo);
    // As with the vendor of a booking, the agent is a row of Profile and is required. No handler
    // is set for agent rows here.
    TVelorFieldDef &agentNo = declaredColumn(agent, AgentBkg, "agent_LinkNo", tffRequired | tffFKField);
    agentNo.SetParentTableName(QStringLiteral("Profile"));
    agentNo.SetParentFieldName(ProfileCols::ProfileNo);
    declaredColumns(agent, AgentBkg, {"datePaid", "indexNo"});
    declaredColumn(agent, AgentBkg, "agentStatus_LinkCode", tffRequired, nullptr, "I,O");
    declaredColumn(agent, AgentBkg, "remarks");
    declaredColumn(agent, AgentBkg, "amount", {}, "0");
    declaredColumn(agent, AgentBkg, "rate", {}, "0");
    // The client sees which payment an agent's row belongs to but cannot change it through an
    // invoice save.
    declaredColumn(agent, AgentBkg, "payment_LinkNo", tffReadOnly);
    declaredColumn(agent, AgentBkg, "action_LinkCode", {}, nullptr, "B,T");
    agent.AddString(QStringLiteral("name"), 150, QString(),
                    QStringLiteral("(select P.Name from Profile P where P.ProfileNo=AB.Agent_LinkNo and "
                                   "P.Agency_LinkNo=AB.Agency_LinkNo)"));
    addAgencyColumn(agent, AgentBkg);

    TVelorFieldDefs &udid = booking.AddChild(QStringLiteral("UDID"));
    describe(udid, UDIDS, "U");
    // UDID rows have no generated key: the number and the booking together identify one. Booking
    // 501 can hold UDID 1 and UDID 2, but each only once. Changing the number therefore changes
    // the key, which processUDIDUpdates handles.
    declaredColumn(udid, UDIDS, "UDIDNo", tffPKField);
    TVelorFieldDef &udidBooking = udid.AddRelation(QStringLiteral("booking_LinkNo"), bookingNo);
    udidBooking.SetFlags(udidBooking.Flags() | tffPKField);
    TVelorFieldDef &udidInvoice = udid.AddRelation(QStringLiteral("invoice_LinkNo"), invoiceNo);
    udidInvoice.SetFlags(udidInvoice.Flags() | tffHidden);
    declaredColumn(udid, UDIDS, "UDID");
    addAgencyColumn(udid, UDIDS);
    udid.SetOnProcessUpdates([this](DataSet &delta, UpdateKind kind, TVelorFieldDefs &defs, bool &applied) {
        processUDIDUpdates(delta, kind, defs);
        applied = true;
    });

    TVelorFieldDefs &tax = booking.AddChild(QStringLiteral("taxDetail"));
    describe(tax, TaxDetail, "TD");
    tax.AddGeneratorField(QStringLiteral("recNo"), TaxDetail.generatorName());
    // Tax details are tied to the booking alone and carry no invoice link, so the load has to
    // reach them through the booking.
    tax.AddRelation(QStringLiteral("booking_LinkNo"), bookingNo);
    declaredColumns(tax, TaxDetail, {"code", "amount"});
    addAgencyColumn(tax, TaxDetail);

    // What was paid on the invoice, read only: payments are saved by the payment modules.
    TVelorFieldDefs &partPay = fieldDefs.AddChild(QStringLiteral("partPay"));
    // The fields come from two tables: number, date and remarks from Payment under alias P, amount
    // and booking from PayDtl under alias PD. The load statement must use these same aliases.
    partPay.SetTableName(QStringLiteral("Payment"));
    partPay.SetTableAlias(QStringLiteral("P"));
    partPay.SetFlags(tdfReadOnly);
    partPay.Add(QStringLiteral("paymentNo"), ftLargeint);
    partPay.Add(QStringLiteral("paymentDate"), ftDateTime);
    // Only the type and money unit of Booking's totalFare are borrowed; the rename makes the field
    // read the amount column. The next line looks it up by the new name, so the rename has to come
    // first.
    declaredColumn(partPay, Booking, "totalFare").SetName(QStringLiteral("amount"));
    partPay.FindField(QStringLiteral("amount"))->SetTableAlias(QStringLiteral("PD"));
    partPay.AddString(QStringLiteral("remarks"), 512);
    TVelorFieldDef &paidBooking = partPay.AddRelation(QStringLiteral("booking_LinkNo"), bookingNo);
    // A payment may be made on the whole invoice and then has no booking, so the required flag is
    // taken off again.
    paidBooking.SetFlags(paidBooking.Flags() & ~TVelorFieldFlagsSet(tffRequired));
    paidBooking.SetTableAlias(QStringLiteral("PD"));
    // A changed row that arrives here all the same is refused with an exception, not silently
    // skipped.
    partPay.SetOnProcessUpdates([](DataSet &, UpdateKind, TVelorFieldDefs &, bool &) {
        throw Exception(InvoiceSaveRules::paymentRowRefusal());
    });

    // New payments of the invoice, written by the payment module's rules.
    m_payment->BuildVelorFieldDefs();
    // The payment module's own definitions are hung into this tree, not copied field by field, so
    // they must have been built on the line before. They still belong to m_payment, which has to
    // outlive their use here.
    TVelorFieldDefs &payment = fieldDefs.LinkChild(m_payment->VelorFieldDefs());
    // Through an invoice, payments can only be added, not changed or deleted.
    payment.SetFlags(tdfInsert);
    // Once tied to invoiceNo, the payment's invoice link takes the number of the invoice being
    // saved, also when that invoice is new.
    TVelorFieldDef *paidInvoice = payment.FindField(BookingCols::Invoice_LinkNo);
    if (paidInvoice)
        paidInvoice->SetParentField(&invoiceNo);
}

// ---------------------------------------------------------------------------
// Reading one invoice

void TdmServerNewInvoice::runNestedLoad(const QString &sql, const QStringList &detailLevels)
{
    // The null check comes first, so a call that does not give allowCancel counts as false and the
    // parameter is not read.
    const bool allowCancel =
        !ParamIsNull(QStringLiteral("allowCancel")) && GetParamAsBoolean(QStringLiteral("allowCancel"));
    RunNestedQuery(sql, QStringLiteral("invoiceNo"), false, allowCancel, NewCardCipher, detailLevels);
}

void TdmServerNewInvoice::ExecuteMainQuery()
{
    // Without a record number nothing is read, and the view right is not asked for either.
    if (ParamIsNull(NewRecNo))
        return;
    InvoiceRights::requireView(GetDatabaseDM());
    PrepareQuery();
    // The enciphered card number never leaves the server.
    const QString bookingColumns = GenerateColumnList(BookingChild, nullptr, false, NewCardCipher);
    // One row comes back for each segment, or one for a booking without segments: two bookings
    // with 3 and 0 segments give 4 rows. The levels at the end name the key columns by which these
    // rows are folded back into bookings and segments. Left joins keep an invoice without bookings
    // in the result.
    runNestedLoad(QStringLiteral("select B.BookingNo BookingNo, S.SegmentNo SegmentNo, ") + GenerateColumnList() + u','
                      + bookingColumns + u',' + GenerateColumnList(SegmentChild)
                      + QStringLiteral(" from Invoice I left join Booking B on B.Invoice_LinkNo=I.InvoiceNo and "
                                       "B.Agency_LinkNo=I.Agency_LinkNo left join Segments S on "
                                       "S.Booking_LinkNo=B.BookingNo and S.Agency_LinkNo=B.Agency_LinkNo "
                                       "Where I.InvoiceNo=:recNo AND I.Agency_LinkNo=:AgencyNo"),
                  {QStringLiteral("booking,BookingNo"), QStringLiteral("segment,SegmentNo")});
    // An invoice that does not exist, or belongs to another agency, leaves the dataset empty. The
    // detail queries are then skipped.
    DataSet &invoice = MainCDSQuery();
    if (invoice.isEmpty())
        return;
    invoice.first();
    // Read from the row just loaded, since the payment query at the end depends on the invoice
    // type.
    const bool voucher = invoice.fieldByName(AccountingTables::InvoiceCols::InvoiceType_LinkCode).asString() == u"V";

    // Agents, UDIDs and tax details are read by separate queries. Joined to the first one they
    // would multiply its rows: 3 segments and 2 agents would give 6 rows for one booking.
    // BookingNo tells under which booking a row belongs.
    runNestedLoad(QStringLiteral("select AB.Invoice_LinkNo InvoiceNo, AB.Booking_LinkNo BookingNo, AB.AgentBkgNo "
                                 "AgentBkgNo, ")
                      + GenerateColumnList(QStringLiteral("agentBkg"))
                      + QStringLiteral(" from AgentBkg AB join Booking B on B.BookingNo=AB.Booking_LinkNo and "
                                       "B.Agency_LinkNo=AB.Agency_LinkNo Where B.Invoice_LinkNo=:recNo AND "
                                       "AB.Agency_LinkNo=:AgencyNo"),
                  {QStringLiteral("booking,BookingNo"), QStringLiteral("agentBkg,AgentBkgNo")});
    // The invoice is matched through the booking, not through the invoice link stored in the UDID
    // row, so rows follow the booking they hang on.
    runNestedLoad(QStringLiteral("select B.Invoice_LinkNo InvoiceNo, U.Booking_LinkNo BookingNo, U.UDIDNo UDIDNo, ")
                      + GenerateColumnList(QStringLiteral("UDID"))
                      + QStringLiteral(" from UDIDS U join Booking B on B.BookingNo=U.Booking_LinkNo and "
                                       "B.Agency_LinkNo=U.Agency_LinkNo Where B.Invoice_LinkNo=:recNo AND "
                                       "U.Agency_LinkNo=:AgencyNo"),
                  {QStringLiteral("booking,BookingNo"), QStringLiteral("UDID,UDIDNo")});
    runNestedLoad(QStringLiteral("select B.Invoice_LinkNo InvoiceNo, B.BookingNo BookingNo, TD.RecNo RecNo, ")
                      + GenerateColumnList(QStringLiteral("taxDetail"))
                      + QStringLiteral(" from Booking B join TaxDetail TD on TD.Booking_LinkNo=B.BookingNo and "
                                       "TD.Agency_LinkNo=B.Agency_LinkNo Where B.Invoice_LinkNo=:recNo AND "
                                       "B.Agency_LinkNo=:AgencyNo"),
                  {QStringLiteral("booking,BookingNo"), QStringLiteral("taxDetail,RecNo")});
    // A voucher invoice lists only what was paid on the whole invoice.
    runNestedLoad(QStringLiteral("select PD.Invoice_LinkNo InvoiceNo, PD.PayDetailNo PayDetailNo, ")
                      + GenerateColumnList(QStringLiteral("partPay"))
                      + QStringLiteral(" from PayDtl PD join Payment P on P.PaymentNo=PD.Payment_LinkNo and "
                                       "P.Agency_LinkNo=PD.Agency_LinkNo Where PD.Invoice_LinkNo=:recNo AND "
                                       "PD.Agency_LinkNo=:AgencyNo")
                      + (voucher ? QStringLiteral(" and PD.Booking_LinkNo+0 is null") : QString()),
                  {QStringLiteral("partPay")});
    // Leaves the caller on the invoice row, whatever the nested loads did to the position.
    invoice.first();
}

// ---------------------------------------------------------------------------
// Applying changes

void TdmServerNewInvoice::BeginApplyUpdates()
{
    // Refused before the apply's transaction opens.
    InvoiceRights::requireRecordWrite(GetDatabaseDM());
    TdmServerBaseUpdateDataset::BeginApplyUpdates();
    // What an earlier apply collected must not leak into this one: a leftover booking number would
    // have its city pairs rebuilt again, and a leftover flag would touch an invoice for no reason.
    fBookingSegChangeList.clear();
    fDummyUpdateInvoice = false;
}

void TdmServerNewInvoice::EndApplyUpdates()
{
    // An error of the closing work is held back until the base has ended the apply, because the
    // base's part must run in either case. Throwing at once would skip it.
    std::exception_ptr failure;
    if (!RollbackInProgress()) {
        try {
            // City pairs are rebuilt here and not row by row, so a booking with several changed
            // segments is worked out once, from its final set of segments.
            InvoiceSaveRules::rebuildCityPairs(*this, fBookingSegChangeList);
            // The touch is skipped when there is no invoice number to touch.
            if (fDummyUpdateInvoice && ProviderRecNo() > 0)
                InvoiceSaveRules::touchInvoice(*this, ProviderRecNo());
        } catch (const std::exception &error) {
            // The error is reported before the base ends the apply, and the same exception is kept
            // so that the caller still receives it afterwards.
            HandleUpdateError(messageOf(error), QStringLiteral("EndApplyUpdates"));
            failure = std::current_exception();
        }
    }
    TdmServerBaseUpdateDataset::EndApplyUpdates();
    // Rethrowing the stored exception keeps its original type and message.
    if (failure)
        std::rethrow_exception(failure);
}

void TdmServerNewInvoice::invoiceBeforeUpdateRow(DataSet &delta)
{
    // A new voucher invoice and a deleted invoice are not touched at the end of the apply; every
    // other row status sets the flag, an unmodified one included.
    const bool newVoucher = delta.updateStatus() == UpdateStatus::Inserted
        && ParameterBinder::deltaValue(delta, QStringLiteral("invoiceType_LinkCode")).toString() == u"V";
    if (!newVoucher && delta.updateStatus() != UpdateStatus::Deleted)
        fDummyUpdateInvoice = true;
    // Runs while the invoice row is still being prepared, since bookings and payments must agree
    // on their keys before the first of them is written.
    linkInvoicePayments(delta);
}

void TdmServerNewInvoice::linkInvoicePayments(DataSet &invoice)
{
    // The field bears the name of the payment module's own definitions, so it is looked up by that
    // name. A delta without payments or without bookings has nothing to link.
    Field *paymentsField = invoice.findField(m_payment->VelorFieldDefs().Name());
    Field *bookingsField = invoice.findField(BookingChild);
    if (!paymentsField || !bookingsField)
        return;
    DataSet payments;
    payments.setDataSetField(paymentsField);
    if (payments.isEmpty())
        return;
    // The bookings' keys are given now, so that the applications can name them before anything is written.
    TVelorFieldDefs &bookingDefs = *VelorFieldDefs().FindField(BookingChild)->ChildDefs();
    // Maps the key a new booking was sent with to the key it is given. A booking sent as -1 and
    // given 501 makes every new application to booking -1 point to 501.
    QHash<qint64, qint64> renamed;
    DataSet bookings;
    bookings.setDataSetField(bookingsField);
    for (bookings.first(); !bookings.eof(); bookings.next()) {
        if (bookings.updateStatus() != UpdateStatus::Inserted)
            continue;
        // The sent key is read first, because the next call puts the generated one in its place
        // and the applications still know only the sent one.
        const qint64 sent = keyOf(ParameterBinder::deltaValue(bookings, QStringLiteral("bookingNo")));
        const qint64 given = AssignGeneratorKey(bookings, QStringLiteral("bookingNo"), bookingDefs);
        // A booking sent without a key cannot have been named by an application, and an unchanged
        // key needs no renaming.
        if (sent != 0 && given > 0 && sent != given)
            renamed.insert(sent, given);
    }
    // Each value is set in an edit and post of its own, so the row is not left in edit mode
    // between two calls.
    const auto put = [](DataSet &rows, const char *name, const QVariant &value) {
        rows.edit();
        rows.fieldByName(QLatin1String(name)).setValue(value);
        rows.post();
    };
    bool first = true;
    for (payments.first(); !payments.eof(); payments.next()) {
        if (payments.updateStatus() != UpdateStatus::Inserted)
            continue;
        // Only the first new payment takes over the invoice's date, client and branch; further
        // ones keep what they were sent with.
        if (first) {
            first = false;
            put(payments, "paymentDate", ParameterBinder::deltaValue(invoice, QStringLiteral("issueDate")));
            put(payments, "profile_LinkNo", ParameterBinder::deltaValue(invoice, QStringLiteral("client_LinkNo")));
            put(payments, "branch_LinkNo", ParameterBinder::deltaValue(invoice, QStringLiteral("branch_LinkNo")));
        }
        DataSet applications;
        applications.setDataSetField(&payments.fieldByName(QStringLiteral("payDtl")));
        for (applications.first(); !applications.eof(); applications.next()) {
            // An application to the whole invoice has no booking and gives 0 here. The map does
            // not hold 0, so its link stays empty.
            const qint64 booking = keyOf(ParameterBinder::deltaValue(applications, QStringLiteral("booking_LinkNo")));
            const auto given = renamed.constFind(booking);
            if (given != renamed.constEnd())
                put(applications, "booking_LinkNo", given.value());
        }
    }
}

void TdmServerNewInvoice::ProcessUpdates(DataSet &delta, UpdateKind updateKind, bool &applied,
                                         const QString &datasetName)
{
    // These are the tables below a payment. Their rows arrive here because the payment definitions
    // are linked into the invoice's tree, but they follow the payment module's rules.
    static const QStringList paymentTables{QStringLiteral("payDtl"), QStringLiteral("depositDtl"),
                                           QStringLiteral("JE"), QStringLiteral("JEDtl")};
    if (!datasetName.isEmpty()
        && datasetName.compare(m_payment->VelorFieldDefs().Name(), Qt::CaseInsensitive) == 0) {
        // Seen from the payment module its payment rows are the main dataset, so they are passed
        // with an empty name; its detail tables keep theirs in the branch below.
        m_payment->ProcessUpdates(delta, updateKind, applied, QString());
    } else if (paymentTables.contains(datasetName, Qt::CaseInsensitive)) {
        m_payment->ProcessUpdates(delta, updateKind, applied, datasetName);
    } else {
        // An empty name is the invoice itself and matches neither branch above, so it goes to the
        // base together with the bookings and their details.
        TdmServerBaseUpdateDataset::ProcessUpdates(delta, updateKind, applied, datasetName);
    }
}

void TdmServerNewInvoice::processInvoiceUpdates(DataSet &delta, UpdateKind updateKind, TVelorFieldDefs &defs)
{
    if (updateKind == UpdateKind::Delete) {
        // A deleted row has no new values, so its number is taken from the old one. No delete
        // statement runs from here: the voider does the whole removal under its own rules.
        DoDeleteRecord(keyOf(delta.fieldByName(AccountingTables::InvoiceCols::InvoiceNo).oldValue()));
        return;
    }
    try {
        ProcessDeltasFromFieldDefs(delta, updateKind, defs);
    } catch (const std::exception &error) {
        // Only a broken unique key gets the readable message; other errors pass on unchanged. The
        // handler covers the invoice row alone, so a duplicate among the detail rows is not
        // reported as a duplicate invoice number.
        if (InvoiceSaveRules::isUniqueViolation(error))
            throw Exception(QStringLiteral("Invoice Number Already Exists."));
        throw;
    }
}

void TdmServerNewInvoice::processBookingUpdates(DataSet &delta, UpdateKind updateKind, TVelorFieldDefs &defs)
{
    if (updateKind == UpdateKind::Modify) {
        delta.edit();
        // The loaded statuses are copied where the update's extra condition reads them. This has
        // to be the old value: with the new one, an update that changes O to C would look for a
        // stored C and miss its own row.
        delta.fieldByName(OldClientStatus).setValue(delta.fieldByName(BookingCols::ClientPayStatus_LinkCode).oldValue());
        delta.fieldByName(OldVendorStatus).setValue(delta.fieldByName(BookingCols::VendorPayStatus_LinkCode).oldValue());
        delta.post();
    } else if (updateKind == UpdateKind::Delete) {
        // The rows below the booking go first, so that none is left pointing to a booking that no
        // longer exists. The key comes from the old value, as in any deletion.
        InvoiceSaveRules::deleteBookingDetails(*this, keyOf(delta.fieldByName(BookingCols::BookingNo).oldValue()));
    }
    // A modification finding no row: the booking went, or another session changed its pay statuses.
    ProcessDeltasFromFieldDefs(delta, updateKind, defs);
}

void TdmServerNewInvoice::bookingAfterUpdateRow(DataSet &delta)
{
    const UpdateStatus status = delta.updateStatus();
    if (status != UpdateStatus::Inserted && status != UpdateStatus::Modified)
        return;
    // Only a modified booking has an earlier status to compare with, so a new one skips this
    // check.
    if (status == UpdateStatus::Modified)
        InvoiceSaveRules::requireClosedStatusesKept(delta);
    // Runs for new and changed bookings alike, so that the number ends up masked in its own column
    // and enciphered in the twin.
    EncryptCardField(delta, NewCardNumber, false, true, true, NewCardCipher);
}

void TdmServerNewInvoice::processSegmentUpdates(DataSet &delta, UpdateKind updateKind, TVelorFieldDefs &defs)
{
    // The row is written first; if that throws, the booking is not noted for a rebuild.
    ProcessDeltasFromFieldDefs(delta, updateKind, defs);
    const Field &booking = delta.fieldByName(QStringLiteral("booking_LinkNo"));
    // A new segment has no old value, and a deleted one has nothing but old values. A changed
    // segment counts for the booking it was loaded with.
    const qint64 bookingNo = keyOf(updateKind == UpdateKind::Insert ? ParameterBinder::deltaValue(booking)
                                                                    : booking.oldValue());
    // Each booking is listed once, in the order of first change: three changed segments of booking
    // 501 leave a single 501. A row without a booking is left out.
    if (bookingNo > 0
        && std::find(fBookingSegChangeList.begin(), fBookingSegChangeList.end(), bookingNo) == fBookingSegChangeList.end())
        fBookingSegChangeList.push_back(bookingNo);
}

void TdmServerNewInvoice::processUDIDUpdates(DataSet &delta, UpdateKind updateKind, TVelorFieldDefs &defs)
{
    const Field &number = delta.fieldByName(UDIDSCols::UDIDNo);
    // Inserts, deletions and changes of the text alone take the normal path. Only a changed
    // number, say 2 to 3, needs the two steps below, because the number is part of the key.
    if (updateKind != UpdateKind::Modify || ParameterBinder::deltaValue(number) == number.oldValue()) {
        ProcessDeltasFromFieldDefs(delta, updateKind, defs);
        return;
    }
    // A value moved to another number: the row is written anew under its new key.
    ServerQuery &remove = statementOfDefs(defs.DeleteQuery());
    // The old values are bound so that the deletion finds the row under its stored number, 2 in
    // the example; the new number would name a row that may not exist or may be another one.
    Binder().bindOldValues(remove.params(), delta);
    Binder().bindAgency(remove.params());
    // Anything but exactly one row means that the stored row is not the one this change was based
    // on, so the change is refused before anything is inserted.
    if (ExecuteWrite(remove) != 1)
        throw Exception(QStringLiteral("Error Updating UDID"));
    ServerQuery &insert = statementOfDefs(defs.InsertQuery());
    // All fields are bound, not just the changed ones, since the new row has to carry everything
    // the deleted one held.
    Binder().bindAllFields(insert.params(), delta);
    Binder().bindAgency(insert.params());
    insert.setWrites(UDIDS);
    // The old row is already deleted at this point, so a failed insert must be raised; passing
    // over it would lose the UDID.
    if (ExecuteWrite(insert) != 1)
        throw Exception(QStringLiteral("Error Updating UDID"));
}

// Deleting by number and deleting through a changed invoice row both end here, so the same rules
// hold for both. The returned string is empty in every case.
QString TdmServerNewInvoice::DoDeleteRecord(qint64 recNo)
{
    // The delete rules every invoice module keeps: void right, no payments, open period, all rows below it.
    m_voider.VoidInvoice(recNo, 2, false);
    return {};
}

QString TdmServerNewInvoice::ViewEncryptedField(const QString &, const QString &, qint64 recNo, qint64,
                                                const QString &, const QString &)
{
    // Only the record number decides which card number is returned; the other arguments are
    // accepted but not used.
    return InvoiceSaveRules::wholeCardNumber(*this, recNo);
}

// ---------------------------------------------------------------------------
// Shared invoice rules

qint64 TdmServerNewInvoice::GetNextInvoiceNumber(const QString &invoiceType, qint64 branch)
{
    // InsertInvoice hands this same method to the builder, so invoices built in code and callers
    // who ask directly draw on one numbering.
    return m_numbering.GetNextInvoiceNumber(invoiceType, branch);
}

void TdmServerNewInvoice::SetNextInvoiceNumber(const QString &invoiceType, qint64 branch, qint64 invoiceNumber)
{
    m_numbering.SetNextInvoiceNumber(invoiceType, branch, invoiceNumber);
}

qint64 TdmServerNewInvoice::GetNextTicketNo(qint64 branch)
{
    return m_numbering.GetNextTicketNo(branch);
}

void TdmServerNewInvoice::SetNextTicketNo(qint64 branch, qint64 value)
{
    m_numbering.SetNextTicketNo(branch, value);
}

bool TdmServerNewInvoice::CheckDupeInvoice(const QString &invoiceType, qint64 branch, qint64 invoiceNumber)
{
    return m_numbering.CheckDupeInvoice(invoiceType, branch, invoiceNumber);
}

bool TdmServerNewInvoice::CheckDupeTicket(const QString &ticketNo, const QString &invoiceType, qint64 invoiceNo,
                                          qint64 bookingNo)
{
    return m_numbering.CheckDupeTicket(ticketNo, invoiceType, invoiceNo, bookingNo);
}

bool TdmServerNewInvoice::CheckDupeConfirmNo(const QString &confirmNo, qint64 vendorNo, const QString &submitToCode,
                                             qint64 invoiceNo, qint64 bookingNo)
{
    return m_numbering.CheckDupeConfirmNo(confirmNo, vendorNo, submitToCode, invoiceNo, bookingNo);
}

bool TdmServerNewInvoice::CheckRenameClientPayments(qint64 invoiceNo, qint64 clientNo)
{
    return m_paymentRenamer.CheckRenameClientPayments(invoiceNo, clientNo);
}

void TdmServerNewInvoice::RenameClientPayments(qint64 invoiceNo, qint64 clientNo)
{
    m_paymentRenamer.RenameClientPayments(invoiceNo, clientNo);
}

// ---------------------------------------------------------------------------
// Building an invoice in code

void TdmServerNewInvoice::InsertInvoice(InvoiceBuilder::InvoiceRow &row)
{
    // Key and invoice number are passed as functions, not as values, which leaves it to the
    // builder when to fetch them.
    InvoiceBuilder::appendInvoice(
        MainCDSQuery(), row, [this] { return GetNewRecNo(); },
        [this](const QString &type, qint64 branch) { return GetNextInvoiceNumber(type, branch); });
}

void TdmServerNewInvoice::InsertBookingFull(InvoiceBuilder::BookingRow &row)
{
    // The dataset is a view on the booking field of the current invoice row, so the invoice must
    // have been added before. It is kept as a member because InsertAgentBooking adds its agents to
    // the booking it stands on.
    m_bookingCDS = std::make_unique<DataSet>();
    m_bookingCDS->setDataSetField(&MainCDSQuery().fieldByName(BookingChild));
    InvoiceBuilder::appendBooking(
        *m_bookingCDS, row,
        [this] { return m_numbering.GetNewBookingNo(1); }, true);
}

void TdmServerNewInvoice::InsertAgentBooking(const InvoiceBuilder::AgentRow &row)
{
    // InsertBookingFull has to be called first; without it there is no booking row to hang the
    // agent on.
    if (!m_bookingCDS)
        throw Exception(QStringLiteral("TdmServerNewInvoice: no booking to add an agent to"));
    m_agentBkgCDS = std::make_unique<DataSet>();
    m_agentBkgCDS->setDataSetField(&m_bookingCDS->fieldByName(QStringLiteral("agentBkg")));
    // The agent row gets both parent keys from the rows just built: the invoice number from the
    // main dataset and the booking number from the current booking.
    InvoiceBuilder::appendAgent(*m_agentBkgCDS, MainCDSQuery().fieldByName(AccountingTables::InvoiceCols::InvoiceNo).asLargeInt(),
                                m_bookingCDS->fieldByName(BookingCols::BookingNo).asLargeInt(), row);
}

void TdmServerNewInvoice::DummyUpdateInvoice(qint64 invoiceNo)
{
    // Called outside an apply, the touch needs a transaction of its own, whereas EndApplyUpdates
    // does the same touch as part of the running apply. The commit is reached only if the touch
    // does not throw.
    SessionTransaction transaction(GetDatabaseDM().Connection(), QStringLiteral("DummyUpdateInvoice"));
    InvoiceSaveRules::touchInvoice(*this, invoiceNo);
    transaction.commit();
}

void TdmServerNewInvoice::DoGlobalModify(qint64, qint64, int, int, int, const QString &, bool, bool, const QString &,
                                         int, QList<qint64> &, QList<qint64> &, bool, int &, int &)
{
}

void TdmServerNewInvoice::Check_VoidInvoice(qint64 invoiceNo)
{
    m_voider.Check_VoidInvoice(invoiceNo);
}

void TdmServerNewInvoice::VoidInvoice(qint64 invoiceNo, int trackVoid, bool ignoreError)
{
    // The caller chooses trackVoid and ignoreError here, while DoDeleteRecord calls the same
    // voider with 2 and false.
    m_voider.VoidInvoice(invoiceNo, trackVoid, ignoreError);
}

void TdmServerNewInvoice::UnvoidInvoice(qint64 invoiceNo, const QString &invoiceType)
{
    m_voider.UnvoidInvoice(invoiceNo, invoiceType);
}

void TdmServerNewInvoice::VoidBooking(qint64 bookingNo)
{
    m_voider.VoidBooking(bookingNo);
}
