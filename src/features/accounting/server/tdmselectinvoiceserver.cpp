/*
 * Answers read-only questions about invoices, vouchers and bookings along two paths. A record
 * request goes through BeforeGetRecordsHook, which checks the view right, picks one statement by
 * which request parameter is not null and binds it; GetData then nests the agents when a PNR
 * invoice was asked for. The four direct look-ups check a right, hold a connection, run their
 * statement through runLookup, read the result, close the query and release the hold, in that
 * order. Both paths append NotVoided where voided bookings must not count.
 */
#include "features/accounting/server/tdmselectinvoiceserver.h"

#include "data/dataset/datasetcopy.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/server/invoicerights.h"
#include "features/accounting/server/paymentrules.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/rescards/model/rescardscolumns.h"

namespace BookingCols = AccountingTables::BookingCols;
namespace InvoiceCols = AccountingTables::InvoiceCols;
namespace PaymentCols = AccountingTables::PaymentCols;
namespace ProfileCols = ProfilesTables::ProfileCols;
namespace RescardReservationCols = RescardsTables::RescardReservationCols;
namespace AgentBkgCols = AccountingTables::AgentBkgCols;

namespace {

// Each name is spelled exactly as the placeholder it feeds, for example PNRINVOICENO for
// :PNRINVOICENO, so renaming one means changing the statement too.
const QString VoucherProfileNo = QStringLiteral("VOUCHERPROFILENO");
const QString ReservationLinkNo = QStringLiteral("RESERVATION_LINKNO");
const QString SaleAgentResLinkNo = QStringLiteral("SALEAGENTRES_LINKNO");
const QString PnrInvoiceNo = QStringLiteral("PNRINVOICENO");
const QString InvTotalRescardNo = QStringLiteral("INVTOTALRESCARDNO");
const QString RescardNo = QStringLiteral("RESCARDNO");
const QString PassengerNameUpper = QStringLiteral("PASSENGERNAMEUPPER");
const QString StartTicketNo = QStringLiteral("STARTTICKETNO");

// A booking marked void for the client ("V") no longer counts; a missing status does.
const char *const NotVoided = "COALESCE(B.CLIENTPAYSTATUS_LINKCODE, '') <> 'V'";

// AMOUNT and BALANCE both carry PARTPAYAMT, so the two columns are equal in each row. The > 0 test
// leaves out a voucher that is still marked open but has no amount left.
const char *const OpenVouchersSql =
    "SELECT I.INVOICENUMBER AS VOUCHERNO, I.INVOICENO, I.PARTPAYAMT AS AMOUNT, I.PARTPAYAMT AS BALANCE, "
    "I.ISSUEDATE, I.BRANCH_LINKNO AS BRANCHNO, I.INVOICEGROUP, I.REMARKS FROM INVOICE I "
    "WHERE I.AGENCY_LINKNO = :AGENCY_LINKNO AND I.CLIENT_LINKNO = :VOUCHERPROFILENO "
    "AND I.INVOICETYPE_LINKCODE = 'V' AND I.PAYSTATUS_LINKCODE = 'O' AND I.PARTPAYAMT > 0 "
    "ORDER BY I.ISSUEDATE, I.INVOICENUMBER";

// The text ends in AND, so it is valid only with a condition appended; BeforeGetRecordsHook adds
// the filters. The left join keeps a booking whose travel type row is absent, with TRAVELTYPE
// null.
const char *const RefundableSql =
    "SELECT B.TOTALFARE, B.TAX1AMT, B.TAX2AMT, B.TAX3AMT, B.TAX4AMT, B.COMMAMT, B.CLIENTGSTAMT, B.GSTAMT, "
    "B.CONVTOTALFARE, B.CONVTAX1AMT, B.CONVTAX2AMT, B.CONVTAX3AMT, B.CONVTAX4AMT, B.CONVCOMMAMT, B.CONVGSTAMT, "
    "B.CONVCURRCODE, B.CONVRATE, B.RESERVATION_LINKNO, B.INVOICE_LINKNO, B.SUBMITTO_LINKCODE, "
    "B.VENDORPAYSTATUS_LINKCODE, B.PASSENGERNAMEUPPER, B.STARTINGTICKETNO, B.CONFIRMNO, "
    // Only whether the booking carries a commission card: its number never leaves the server.
    "CASE WHEN COALESCE(B.VAVIREZEZCCNO, '') <> '' THEN 'Y' END AS VAVIREZEZCCNO, T.TRAVELTYPE FROM BOOKING B "
    "LEFT JOIN TRAVELTYPE T ON T.TRAVELTYPENO = B.TRAVELTYPE_LINKNO AND T.AGENCY_LINKNO = B.AGENCY_LINKNO "
    "WHERE B.AGENCY_LINKNO = :AGENCY_LINKNO AND B.RESERVATION_LINKNO = :RESERVATION_LINKNO AND ";

// Also ends in AND and takes the same filters. It gives one row per agent row of a booking, so an
// agent on three bookings appears three times; nothing is summed here.
const char *const SaleAgentsSql =
    "SELECT A.AGENT_LINKNO, A.AGENTSTATUS_LINKCODE, A.AMOUNT, A.RATE, P.NAME FROM AGENTBKG A "
    "JOIN PROFILE P ON P.PROFILENO = A.AGENT_LINKNO "
    "JOIN BOOKING B ON B.BOOKINGNO = A.BOOKING_LINKNO AND B.AGENCY_LINKNO = A.AGENCY_LINKNO "
    "WHERE A.AGENCY_LINKNO = :AGENCY_LINKNO AND B.RESERVATION_LINKNO = :SALEAGENTRES_LINKNO AND ";

// A booking's total fare holds its base, its four taxes and its client GST, each kept apart. The tax
// handed to the merge counts the client GST too (the merge's "Invoice Tax" takes it out again), so that
// base and tax always add up to the total fare.
const char *const PnrInvoiceSql =
    "SELECT I.INVOICENUMBER, I.ISSUEDATE, I.INVOICEGROUP, I.REMARKS, I.ITININVREMARKS, B.BOOKINGNO, B.TOTALFARE, "
    "CAST(COALESCE(B.TOTALFARE, 0) - COALESCE(B.TAX1AMT, 0) - COALESCE(B.TAX2AMT, 0) - COALESCE(B.TAX3AMT, 0) "
    "- COALESCE(B.TAX4AMT, 0) - COALESCE(B.CLIENTGSTAMT, 0) AS BIGINT) AS CALCBASEFARE, "
    "CAST(COALESCE(B.TAX1AMT, 0) + COALESCE(B.TAX2AMT, 0) + COALESCE(B.TAX3AMT, 0) + COALESCE(B.TAX4AMT, 0) "
    "+ COALESCE(B.CLIENTGSTAMT, 0) AS BIGINT) AS CALCTOTALTAXAMT, "
    "B.COMMAMT, B.GSTAMT, B.CLIENTGSTAMT, B.VALIDAL, B.ITINERARY, B.CLIENTREMARKS, B.DEPARTDATE, B.RETURNDATE, "
    "T.TRAVELTYPE, PM.PAYMENTNO, PM.CKCCNO, PM.PAYMETHOD_LINKNO, R.TRAVELCATEGORY_LINKNO, R.CONFIRMATIONNUMBER, R.STARTDATE, "
    "R.ENDDATE, R.NOOFPAX, R.DURATION, R.NOOFUNITS, R.CHARGEDAS, R.TOTALBASE, R.TOTALTAX, R.TOTALCOMMISSION, "
    "R.RESDATE, R.RECORDLOCATOR, R.SOURCEOFBOOKING, R.STATUS, V.NAME, V.INTERFACEID, V.VENDORID "
    "FROM INVOICE I JOIN BOOKING B ON B.INVOICE_LINKNO = I.INVOICENO AND B.AGENCY_LINKNO = I.AGENCY_LINKNO "
    "JOIN PROFILE V ON V.PROFILENO = B.VENDOR_LINKNO "
    "JOIN TRAVELTYPE T ON T.TRAVELTYPENO = B.TRAVELTYPE_LINKNO AND T.AGENCY_LINKNO = B.AGENCY_LINKNO "
    "JOIN RESCARDRESERVATION R ON R.RESERVATIONNO = B.RESERVATION_LINKNO AND R.AGENCY_LINKNO = B.AGENCY_LINKNO "
    "LEFT JOIN PAYDTL D ON D.BOOKING_LINKNO = B.BOOKINGNO AND D.AGENCY_LINKNO = B.AGENCY_LINKNO "
    "LEFT JOIN PAYMENT PM ON PM.PAYMENTNO = D.PAYMENT_LINKNO AND PM.AGENCY_LINKNO = D.AGENCY_LINKNO "
    "WHERE I.AGENCY_LINKNO = :AGENCY_LINKNO AND I.INVOICENO = :PNRINVOICENO ORDER BY B.BOOKINGNO";

// The agents of the invoice's bookings, each booking's rows together, as the nested rows of the PNR invoice.
const char *const PnrBookAgentSql =
    "SELECT A.BOOKING_LINKNO AS BOOKINGNO, A.AGENTBKGNO, A.AGENTSTATUS_LINKCODE, P.FIRSTNAME, P.LASTNAME, A.RATE "
    "FROM AGENTBKG A JOIN BOOKING B ON B.BOOKINGNO = A.BOOKING_LINKNO AND B.AGENCY_LINKNO = A.AGENCY_LINKNO "
    "JOIN PROFILE P ON P.PROFILENO = A.AGENT_LINKNO AND P.AGENCY_LINKNO = A.AGENCY_LINKNO "
    "WHERE A.AGENCY_LINKNO = :AGENCY_LINKNO AND B.INVOICE_LINKNO = :PNRINVOICENO "
    "ORDER BY A.BOOKING_LINKNO, A.AGENTBKGNO";

// Names the nested field in both the packet's shape and the sub-query request in GetData; the two
// must agree for the agents to land in it.
const QString PnrBookAgent = QStringLiteral("qPNRBookAgent");

// The first inside ('I') or outside ('O') agent row of the invoice decides its agent.
QString firstAgent(const char *column, char status)
{
    // The column is pasted into the SQL text, so it must be a constant from the code and never
    // request data. Calls with the same status use the same filter and order, so the name and the
    // number come from the same agent row. An invoice without such an agent gives null.
    return QStringLiteral("(SELECT FIRST 1 %1 FROM AGENTBKG A JOIN PROFILE P ON P.PROFILENO = A.AGENT_LINKNO "
                          "WHERE A.INVOICE_LINKNO = I.INVOICENO AND A.AGENCY_LINKNO = I.AGENCY_LINKNO "
                          "AND A.AGENTSTATUS_LINKCODE = '%2' ORDER BY A.AGENTBKGNO)")
        .arg(QLatin1String(column), QChar::fromLatin1(status));
}

// The invoice's bookings of a reservation submitted to ARC, the supplier or commission tracking.
QString bookingSum(const char *column, bool notVoided)
{
    // With notVoided the voided bookings drop out of the sum: for fares of 10000 and 4000, the
    // second voided, TOTALAMT is 14000 and TOTAINVLAMT is 10000. An invoice with no matching
    // booking gives null, not 0.
    return QStringLiteral("(SELECT SUM(B.%1) FROM BOOKING B WHERE B.INVOICE_LINKNO = I.INVOICENO "
                          "AND B.AGENCY_LINKNO = I.AGENCY_LINKNO AND B.RESERVATION_LINKNO IS NOT NULL "
                          "AND B.SUBMITTO_LINKCODE IN ('A', 'S', 'C')%2)")
        .arg(QLatin1String(column), notVoided ? QStringLiteral(" AND ") + QLatin1String(NotVoided) : QString());
}

// Lists the invoices that hold at least one booking of the res card's reservations. The bookings
// are looked up inside IN rather than joined, so an invoice with five such bookings is still one
// row. REMARKS is cut to 254 characters for lists, while FULLREMARKS carries the whole text. A
// type or status code outside the CASE lists gives a null label.
QString rescardInvoicesSql()
{
    return QStringLiteral(
               "SELECT I.INVOICENO, I.CLIENT_LINKNO, I.ISSUEDATE, I.BRANCH_LINKNO, I.RECORDLOCATOR, "
               "I.PAYSTATUS_LINKCODE, I.INVOICETYPE_LINKCODE, I.INVOICENUMBER, "
               "CAST(SUBSTRING(I.REMARKS FROM 1 FOR 254) AS VARCHAR(255)) AS REMARKS, I.REMARKS AS FULLREMARKS, "
               "I.PARTPAYAMT, I.INVOICEGROUP, I.CALCINVOICENUMBER, I.ALTINVOICENUMBER, I.ARC_LINKNO, "
               "I.PNRCREATIONDATE, I.RECEIVEDBY, I.FACTURANO, I.SERVICIONO, "
               "CASE I.INVOICETYPE_LINKCODE WHEN 'S' THEN 'Sale' WHEN 'R' THEN 'Refund' WHEN 'V' THEN 'Voucher' "
               "END AS INVOICETYPE, "
               "CASE I.PAYSTATUS_LINKCODE WHEN 'O' THEN 'Open' WHEN 'C' THEN 'Closed' WHEN 'V' THEN 'Voided' "
               "WHEN 'N' THEN 'N/A' END AS STATUS, ")
        + firstAgent("P.NAME", 'I') + QStringLiteral(" AS IANAME, ") + firstAgent("A.AGENT_LINKNO", 'I')
        + QStringLiteral(" AS IANO, ") + firstAgent("P.NAME", 'O') + QStringLiteral(" AS OANAME, ")
        + firstAgent("A.AGENT_LINKNO", 'O') + QStringLiteral(" AS OANO, ") + bookingSum("TOTALFARE", false)
        + QStringLiteral(" AS TOTALAMT, ") + bookingSum("COMMAMT", false) + QStringLiteral(" AS TOTALCOMM, ")
        + bookingSum("TOTALFARE", true)
        + QStringLiteral(
               " AS TOTAINVLAMT FROM INVOICE I WHERE I.AGENCY_LINKNO = :AGENCY_LINKNO AND I.INVOICENO IN ("
               "SELECT B.INVOICE_LINKNO FROM RESCARDRESERVATION R JOIN BOOKING B "
               "ON B.RESERVATION_LINKNO = R.RESERVATIONNO AND B.AGENCY_LINKNO = R.AGENCY_LINKNO "
               "WHERE R.AGENCY_LINKNO = :AGENCY_LINKNO AND R.RESCARD_LINKNO = :RESCARDNO) "
               "ORDER BY I.ISSUEDATE DESC, I.INVOICENO");
}

// One row per booking, not a sum: each row brings its own currency code and its reservation's
// ALLOWMULTICURRENCY, so the reader can decide which of the two fares to add up. It ends in AND,
// and the hook appends NotVoided.
const char *const RescardInvTotalsSql =
    "SELECT B.TOTALFARE, B.CONVCURRCODE, B.CONVTOTALFARE, B.SUBMITTO_LINKCODE, R.ALLOWMULTICURRENCY "
    "FROM RESCARDRESERVATION R JOIN BOOKING B "
    "ON B.RESERVATION_LINKNO = R.RESERVATIONNO AND B.AGENCY_LINKNO = R.AGENCY_LINKNO "
    "WHERE R.AGENCY_LINKNO = :AGENCY_LINKNO AND R.RESCARD_LINKNO = :INVTOTALRESCARDNO "
    "AND B.SUBMITTO_LINKCODE IN ('A', 'S', 'C') AND ";

// The type is stated with each value instead of being left to the QVariant. The name must be a
// placeholder of the text already set on the query.
void bindValue(ServerQuery &query, const QString &name, FieldType type, const QVariant &value)
{
    Param &param = query.paramByName(name);
    param.setDataType(type);
    param.setValue(value);
}

qint64 largeIntOf(DataSet &rows, QStringView column)
{
    return rows.fieldByName(column).asLargeInt();
}

QString textOf(DataSet &rows, QStringView column)
{
    return rows.fieldByName(column).asString();
}

} // namespace

void TdmSelectInvoiceServer::CreateQueryParams(Params &params)
{
    TdmBaseDSProvider::CreateQueryParams(params);
    // A key that the request leaves out must stay null, because BeforeGetRecordsHook takes any
    // other value as a request for that statement. A default of 0 here would therefore change
    // which statement runs.
    for (const QString &name : {RescardNo, VoucherProfileNo, ReservationLinkNo, SaleAgentResLinkNo, PnrInvoiceNo,
                                InvTotalRescardNo})
        params.createParam(ftLargeint, name);
    params.createParam(ftString, PassengerNameUpper);
    params.createParam(ftString, StartTicketNo);
}

void TdmSelectInvoiceServer::BeforeGetRecordsHook()
{
    InvoiceRights::requireView(GetDatabaseDM());
    // The passenger and ticket filters of the refund and sale-agent statements. One text whether they are
    // given or not, so that a window asking line after line reuses the prepared statement.
    auto filters = [] {
        // A null parameter makes its bracket true and so switches that filter off. With no name
        // and ticket 12345, a booking passes when its starting ticket number or its confirmation
        // number is 12345. The CAST gives the parameter a type in the IS NULL test, where there is
        // no column to take one from.
        return QLatin1String(NotVoided)
               + QStringLiteral(" AND (CAST(:PASSENGERNAMEUPPER AS VARCHAR(255)) IS NULL "
                                "OR B.PASSENGERNAMEUPPER = :PASSENGERNAMEUPPER) "
                                "AND (CAST(:STARTTICKETNO AS VARCHAR(40)) IS NULL "
                                "OR B.STARTINGTICKETNO = :STARTTICKETNO OR B.CONFIRMNO = :STARTTICKETNO)");
    };
    QString sql;
    // The first parameter that is not null wins: with both VOUCHERPROFILENO and PNRINVOICENO
    // given, the vouchers are read. With none given the res card's invoice list runs, and a null
    // RESCARDNO equals no card, so it finds no rows.
    if (!ParamIsNull(VoucherProfileNo))
        sql = QLatin1String(OpenVouchersSql);
    else if (!ParamIsNull(ReservationLinkNo))
        // "+ 0": the few rows of one reservation are sorted, rather than the whole key index walked in order.
        sql = QLatin1String(RefundableSql) + filters() + QStringLiteral(" ORDER BY B.BOOKINGNO + 0");
    else if (!ParamIsNull(SaleAgentResLinkNo))
        sql = QLatin1String(SaleAgentsSql) + filters() + QStringLiteral(" ORDER BY A.AGENTBKGNO");
    else if (!ParamIsNull(PnrInvoiceNo))
        sql = QLatin1String(PnrInvoiceSql);
    else if (ParamIsNull(InvTotalRescardNo))
        sql = rescardInvoicesSql();
    else
        sql = QLatin1String(RescardInvTotalsSql) + QLatin1String(NotVoided) + QStringLiteral(" ORDER BY B.BOOKINGNO");
    // Set and bound before the base step so that its log lines show this request's statement and values.
    MainQuery().setSql(sql);
    // Binding comes after setSql because the placeholders to fill are those of the newly chosen
    // text.
    CopyQueryParams(MainQuery(), true);
    TdmBaseDSProvider::BeforeGetRecordsHook();
}

void TdmSelectInvoiceServer::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    // The base step has to come first: the rebuilding below takes its field definitions and rows
    // from the filled packet.
    TdmBaseDSProvider::GetData(dataSet, sourceDataSet);
    if (ParamIsNull(PnrInvoiceNo))
        return;
    // The statement's rows become the packet again, now with the nested agents field.
    FieldDefs shape;
    // Nested fields are skipped in the copied shape, and the agents' field is then added by hand
    // with just the columns the window reads.
    shape.assign(dataSet.fieldDefs(), FieldDefs::NestedFields::Skip);
    FieldDefs &agents = *shape.add(PnrBookAgent, ftDataSet).childDefs;
    addDeclaredField(agents, AgentBkgCols::AgentBkgNo);
    addDeclaredField(agents, AgentBkgCols::AgentStatus_LinkCode);
    addDeclaredField(agents, ProfileCols::FirstName);
    addDeclaredField(agents, ProfileCols::LastName);
    // Declared a 32-bit number; the invoice window has always read the agents' rates as 64-bit.
    agents.add(AgentBkgCols::Rate, ftLargeint);
    // The fields of a data set are fixed when it is created, so the rows go into a second set that
    // has the nested field from the start and are copied back at the end.
    DataSet shaped;
    shaped.setFieldDefs(shape);
    shaped.createDataSet();
    std::vector<int> fieldMap;
    // The same fieldMap is handed to each call, so the matching of source and target fields can be
    // kept from one row to the next. It holds only while both sets keep their fields.
    for (dataSet.first(); !dataSet.eof(); dataSet.next())
        CopyDatasetRecord(dataSet, shaped, nullptr, {}, true, false, {}, &fieldMap);
    // Agents are matched to their rows by BOOKINGNO, which the agent statement returns as an alias
    // of BOOKING_LINKNO. The nested field has no BOOKINGNO column of its own, so skipMissingTarget
    // is needed to let that column pass.
    SubQueryRequest sub;
    sub.sql = QLatin1String(PnrBookAgentSql);
    sub.linkField = BookingCols::BookingNo;
    sub.nestedFieldName = PnrBookAgent;
    sub.skipMissingTarget = true;
    ProcessSubQuery(DetailQuery(), shaped, sub);
    // Replaces the packet only now that its old rows have been read and the agents are nested.
    // Change logging is then switched off on the result.
    CopyToClientDataset(shaped, dataSet);
    dataSet.setLogChanges(false);
}

// Sets the text first, then binds the caller's values and the session's agency, logs and opens.
// The returned query stays open: the caller must read what it needs and close it before the same
// name is used again, since that call reuses the same query.
ServerQuery &TdmSelectInvoiceServer::runLookup(const char *name, const QString &sql,
                                               const std::function<void(ServerQuery &)> &bind)
{
    // The entry is null the first time a name is asked for, and the query is then created once and
    // kept for later calls. The map holds plain pointers and frees nothing.
    ServerQuery *&cached = m_lookups[QString::fromLatin1(name)];
    if (!cached)
        cached = &CreateQuery(QString::fromLatin1(name), ServerQuery::TransactionKind::ReadOnly);
    ServerQuery &query = *cached;
    // The text is set again only when it differs, which spares preparing it anew. VoucherBalance
    // needs the test because its text changes with the arguments given under one name.
    if (query.sql() != sql)
        query.setSql(sql);
    bind(query);
    Binder().bindAgency(query.params());
    LogQueryStart(query);
    LogQueryParams(query);
    query.open(GetDatabaseDM());
    return query;
}

void TdmSelectInvoiceServer::GetReceipt(qint64 ReceiptPayNo, qint64 &ReceiptNumber, QString &Group, QString &PayType,
                                        QString &PayNo, QString &InvoiceRemarks, QString &PayRemarks,
                                        QString &Currency, QDateTime &IssueDate, qint64 &EquivAmount, qint64 &Amount,
                                        qint64 &BranchNo)
{
    // This look-up shows payment data, so it asks for the payment view right, where the other
    // three ask for the invoice one.
    PaymentRules::requireView(GetDatabaseDM());
    ConnectionHold hold(*this, Name() + QStringLiteral(":GetReceipt"));
    // The inner join goes through VOUCHER_LINKNO, so a payment that created no voucher gives no
    // row, just as an unknown payment number does.
    ServerQuery &query = runLookup(
        "Receipt",
        QStringLiteral("SELECT I.INVOICENUMBER, I.ISSUEDATE, I.INVOICEGROUP, I.REMARKS AS INVOICEREMARKS, "
                       "I.BRANCH_LINKNO, P.AMOUNT, P.EQUIVAMOUNT, P.CURRENCYCODE, P.PAYMETHOD_LINKNO, P.CKCCNO, "
                       "P.REMARKS AS PAYREMARKS FROM PAYMENT P JOIN INVOICE I "
                       "ON I.INVOICENO = P.VOUCHER_LINKNO AND I.AGENCY_LINKNO = P.AGENCY_LINKNO "
                       "WHERE P.AGENCY_LINKNO = :AGENCY_LINKNO AND P.PAYMENTNO = :PAYMENTNO"),
        [ReceiptPayNo](ServerQuery &q) { bindValue(q, PaymentCols::PaymentNo, ftLargeint, ReceiptPayNo); });
    DataSet &rows = query.result();
    if (!query.eof()) {
        rows.first();
        ReceiptNumber = largeIntOf(rows, InvoiceCols::InvoiceNumber);
        IssueDate = rows.fieldByName(InvoiceCols::IssueDate).asDateTime();
        Group = textOf(rows, InvoiceCols::InvoiceGroup);
        InvoiceRemarks = textOf(rows, u"INVOICEREMARKS");
        BranchNo = largeIntOf(rows, InvoiceCols::Branch_LinkNo);
        // Both sums go out as the stored whole numbers. Inside this method the name Currency means
        // the text output, which hides the Currency type the other look-ups return.
        Amount = largeIntOf(rows, PaymentCols::Amount);
        EquivAmount = largeIntOf(rows, PaymentCols::EquivAmount);
        Currency = textOf(rows, PaymentCols::CurrencyCode);
        PayType = textOf(rows, PaymentCols::PayMethod_LinkNo);
        // The stored number is not handed out directly: shownNumber decides what the caller sees
        // from the session, the payment method and the number. PayType above is the method's key
        // as text, not its name.
        PayNo = PaymentRules::shownNumber(GetDatabaseDM(), largeIntOf(rows, PaymentCols::PayMethod_LinkNo),
                                          textOf(rows, PaymentCols::CkCCNo));
        PayRemarks = textOf(rows, u"PAYREMARKS");
    }
    // Taken before close, while the query can still tell whether it had a row. The code above does
    // not move past the first row, so the answer is the same as in the test before reading.
    const bool found = !query.eof();
    query.close();
    hold.release();
    // A receipt is read back only to print it again: the session's login is logged with it.
    if (found)
        GetDatabaseDM().LogMsg(QStringLiteral("Payment"), QStringLiteral("View"), ReceiptPayNo, QStringLiteral("Reprint"),
                               {}, {}, {});
}

void TdmSelectInvoiceServer::GetVaviRezezInvoice(qint64 ReservationNo, qint64 ResTotalFare, qint64 &InvoiceNo,
                                                 qint64 &BookingNo, bool &HasVendorPay, bool &HasMultipleBook)
{
    InvoiceRights::requireView(GetDatabaseDM());
    // The outputs are set before the query runs, so a reservation without a matching booking
    // answers 0 and false rather than whatever the caller passed in.
    InvoiceNo = 0;
    BookingNo = 0;
    HasVendorPay = false;
    HasMultipleBook = false;
    ConnectionHold hold(*this, Name() + QStringLiteral(":GetVaviRezezInvoice"));
    // Two rows are enough: the first is compared and the second only shows that there is more than
    // one, however many bookings the reservation has.
    ServerQuery &query = runLookup(
        "CommissionTrackBooking",
        QStringLiteral("SELECT FIRST 2 B.BOOKINGNO, B.INVOICE_LINKNO, B.TOTALFARE, B.VENDORPAYSTATUS_LINKCODE "
                       "FROM BOOKING B WHERE B.AGENCY_LINKNO = :AGENCY_LINKNO "
                       "AND B.RESERVATION_LINKNO = :RESERVATIONNO AND B.SUBMITTO_LINKCODE = 'C' AND ")
            + QLatin1String(NotVoided) + QStringLiteral(" ORDER BY B.BOOKINGNO"),
        [ReservationNo](ServerQuery &q) {
            bindValue(q, RescardReservationCols::RESERVATIONNO, ftLargeint, ReservationNo);
        });
    DataSet &rows = query.result();
    if (!query.eof()) {
        rows.first();
        // Whole numbers are compared exactly, and only the booking with the lowest number is
        // tried. For a fare of 50000 and bookings of 50000 and 20000, the first is returned and
        // HasMultipleBook stays false. With 45000 and 50000 no booking is returned and
        // HasMultipleBook becomes true.
        if (largeIntOf(rows, BookingCols::TotalFare) == ResTotalFare) {
            InvoiceNo = largeIntOf(rows, BookingCols::Invoice_LinkNo);
            BookingNo = largeIntOf(rows, BookingCols::BookingNo);
            HasVendorPay = textOf(rows, BookingCols::VendorPayStatus_LinkCode) == QLatin1String("C");
        } else {
            HasMultipleBook = rows.recordCount() > 1;
        }
    }
    query.close();
    hold.release();
}

Currency TdmSelectInvoiceServer::GetProfVoucherBalance(qint64 ProfileNo, qint64 VoucherNo, const QString &GroupName)
{
    InvoiceRights::requireView(GetDatabaseDM());
    // Unlike the open voucher list, this sum has no > 0 test, so any PARTPAYAMT of an open voucher
    // goes into it.
    QString sql = QStringLiteral(
        "SELECT SUM(I.PARTPAYAMT) FROM INVOICE I WHERE I.AGENCY_LINKNO = :AGENCY_LINKNO "
        "AND I.CLIENT_LINKNO = :PROFILENO AND I.INVOICETYPE_LINKCODE = 'V' AND I.PAYSTATUS_LINKCODE = 'O'");
    const bool byNumber = VoucherNo > 0;
    const bool byGroup = !GroupName.isEmpty();
    // The brackets around OR keep both alternatives inside the agency, client and open-voucher
    // conditions; without them a group match alone would bring in other clients' vouchers. Number
    // 7 with group A sums voucher 7 and the vouchers of group A, while number 0 with an empty
    // group sums them all.
    if (byNumber && byGroup)
        sql += QStringLiteral(" AND (I.INVOICENUMBER = :VOUCHERNO OR I.INVOICEGROUP = :GROUPNAME)");
    else if (byNumber)
        sql += QStringLiteral(" AND I.INVOICENUMBER = :VOUCHERNO");
    else if (byGroup)
        sql += QStringLiteral(" AND I.INVOICEGROUP = :GROUPNAME");
    ConnectionHold hold(*this, Name() + QStringLiteral(":GetProfVoucherBalance"));
    // The optional values are bound under the same two flags that added their placeholders, so no
    // name is looked up that the text does not have.
    ServerQuery &query = runLookup("VoucherBalance", sql, [&](ServerQuery &q) {
        bindValue(q, ProfileCols::ProfileNo, ftLargeint, ProfileNo);
        if (byNumber)
            bindValue(q, QStringLiteral("VOUCHERNO"), ftLargeint, VoucherNo);
        if (byGroup)
            bindValue(q, QStringLiteral("GROUPNAME"), ftString, GroupName);
    });
    // SUM without grouping returns one row even when no voucher matches, and that row holds null.
    // The value is copied out before close, as the row belongs to the query.
    const qint64 total = query.eof() ? 0 : query.result().field(0).asLargeInt();
    query.close();
    hold.release();
    return Currency::fromCents(total);
}

Currency TdmSelectInvoiceServer::GetResvtnInvoiceTotal(qint64 ReservationNo, bool ResHasForeignCurr)
{
    InvoiceRights::requireView(GetDatabaseDM());
    ConnectionHold hold(*this, Name() + QStringLiteral(":GetResvtnInvoiceTotal"));
    // Each of the two columns has its own query name, so switching between converted and plain
    // totals does not replace a prepared text. Bookings count here whatever their
    // SUBMITTO_LINKCODE is, unlike in the res card's totals.
    ServerQuery &query = runLookup(
        ResHasForeignCurr ? "ReservationInvoicedConverted" : "ReservationInvoiced",
        QStringLiteral("SELECT SUM(%1) FROM BOOKING B WHERE B.AGENCY_LINKNO = :AGENCY_LINKNO "
                       "AND B.RESERVATION_LINKNO = :RESERVATIONNO AND ")
                .arg(ResHasForeignCurr ? QStringLiteral("B.CONVTOTALFARE") : QStringLiteral("B.TOTALFARE"))
            + QLatin1String(NotVoided),
        [ReservationNo](ServerQuery &q) {
            bindValue(q, RescardReservationCols::RESERVATIONNO, ftLargeint, ReservationNo);
        });
    const qint64 total = query.eof() ? 0 : query.result().field(0).asLargeInt();
    query.close();
    hold.release();
    // The fares are summed in cents: 12550 becomes an amount of 125.50.
    return Currency::fromCents(total);
}
