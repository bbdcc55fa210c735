/*
 * Builds the SQL for the trip documents of one res card: the itineraries, the travelers of a
 * provider and the sections of the trip statement. Each Prepare method puts its statement together
 * as lines and hands them to setWithNumber, which sets them on a query and binds the requested
 * number. Except for the travelers, which use DetailQuery1, they share MainQuery, so preparing one
 * document replaces the statement of the one before. Both itineraries draw on the same provider
 * columns, segment columns and FROM section, so a change there reaches every UNION part of both.
 */
#include "features/reports/server/tdmrescardreportserver.h"

#include "features/reports/server/profilereportsql.h"

using ProfileReportSql::Select;

namespace {

const QString RescardNoParam = QStringLiteral("RESCARDNO");

} // namespace

// A booking's total fare holds its base, its four taxes and its client GST, each kept apart.
QString BookingBase(const QString &prefix)
{
    // The one argument replaces every %1, so the prefix must bring its own dot, as in "B.".
    // COALESCE matters for each amount, because a single null would turn the whole difference into
    // null. With a total of 1000, taxes of 50, 20, 0 and null, and a GST of 30, the base is 900.
    return QStringLiteral("CAST(COALESCE(%1TOTALFARE, 0) - COALESCE(%1TAX1AMT, 0) - COALESCE(%1TAX2AMT, 0) - "
                          "COALESCE(%1TAX3AMT, 0) - COALESCE(%1TAX4AMT, 0) - COALESCE(%1CLIENTGSTAMT, 0) AS BIGINT)")
        .arg(prefix);
}

QString BookingTax(const QString &prefix)
{
    // Adds up exactly the five amounts that BookingBase takes off, so base plus tax gives the
    // total fare again: 900 and 100 for a total of 1000. A column added to one of the two
    // expressions belongs in the other as well.
    return QStringLiteral("CAST(COALESCE(%1TAX1AMT, 0) + COALESCE(%1TAX2AMT, 0) + COALESCE(%1TAX3AMT, 0) + "
                          "COALESCE(%1TAX4AMT, 0) + COALESCE(%1CLIENTGSTAMT, 0) AS BIGINT)")
        .arg(prefix);
}

namespace {

// The provider columns both itineraries print, from the first address line to the bedding.
QStringList providerColumns()
{
    QStringList columns;
    // Some entries carry an alias after the column name; the prefix goes in front of the whole
    // entry, so "STARTDATE SP_STARTDATE" becomes "SP.STARTDATE SP_STARTDATE". Both itineraries
    // place these columns behind the ones they sort by, so the list can grow without shifting the
    // numbers in their ORDER BY.
    for (const char *name :
         {"ADDRLINE1",      "ADDRLINE2",        "ADDRCITY",        "ADDRSTATE",       "ADDRZIP",
          "ADDRCOUNTRY",    "ADDRPHONE",        "ADDRFAX",         "CATEGORY",        "DESCRIPTION",
          "SHIPDECK",       "CABINROOM",        "SMOKING",         "DINING",          "MAXCOVEREGE",
          "DEDUCTIBLES",    "STARTDATE SP_STARTDATE", "STARTTIME", "ENDDATE SP_ENDDATE", "ENDTIME",
          "CLIENTFEEDBACK SP_REMARKS", "FLIGHTNO", "DEPARTCITYNAME", "DEPARTCITYCODE", "ARRIVECITYNAME",
          "ARRIVECITYCODE", "CONNECTINGFLIGHT", "AIRCRAFTTYPE",    "MEALSERVICE",     "FLIGHTLENGTH",
          "CHECKINTIME",    "CHECKINTERMINAL",  "CHECKOUTTERMINAL", "SEGMENTMILEAGE", "AIRCRAFTLOCATOR",
          "NOOFSTOPS",      "MISCELLANEOUS",    "PRINTPROVADDR",   "BEDDING"})
        columns.append(QStringLiteral("SP.") + QLatin1String(name));
    return columns;
}

// These columns close the select list of both itineraries, after the city columns, which each
// itinerary chooses for itself.
QStringList segmentTail()
{
    return {QStringLiteral("SEG.DESCRIPTION SEGDESC"), QStringLiteral("SEG.AIRFLIGHTNUMBER"),
            QStringLiteral("SEG.AIRISCONNECTION"),     QStringLiteral("SEG.AIRCLASS"),
            QStringLiteral("SEG.AIRFAREBASIS"),        QStringLiteral("SEG.SEATNUMBER")};
}

// The reservations of one res card with their vendor, providers and segments; cancelled ones and those
// without a status stay out (a comparison with a null status is not true).
QStringList itineraryFrom()
{
    // The left joins keep a reservation that has no vendor, provider or segment; its missing
    // columns are null. A provider with three segments gives three rows. The section ends inside
    // its WHERE clause, so a caller can add a further condition only as a line that begins with
    // AND.
    return {QStringLiteral("FROM RESCARDRESERVATION RES"),
            QStringLiteral("LEFT JOIN PROFILE P ON RES.VENDOR_LINKNO = P.PROFILENO"),
            QStringLiteral("LEFT JOIN RESCARDPROVIDER SP ON SP.RESERVATION_LINKNO = RES.RESERVATIONNO"),
            QStringLiteral("LEFT JOIN RESCARDSEGMENT SEG ON SEG.PROVIDER_LINKNO = SP.PROVIDERNO"),
            QStringLiteral("WHERE RES.RESCARD_LINKNO = :RESCARDNO AND RES.RESCONFSTATUS_LINKNO <> 3"),
            QStringLiteral("AND RES.AGENCY_LINKNO = :AGENCY_LINKNO")};
}

} // namespace

// Both queries are created read-only and without a statement. The members are references, so this
// class does not delete them.
TdmRescardReportServer::TdmRescardReportServer()
    : m_resvtnItemize(CreateQuery(QStringLiteral("qResvtnItemize"), ServerQuery::TransactionKind::ReadOnly))
    , m_rescardDest(CreateQuery(QStringLiteral("qRescardDest"), ServerQuery::TransactionKind::ReadOnly))
{
}

TdmRescardReportServer::~TdmRescardReportServer() = default;

void TdmRescardReportServer::AddCrossRefCondition(QStringList &sql)
{
    // The line brings neither WHERE nor AND with it.
    sql.append(QStringLiteral("RC.RESCARDNO IN (SELECT PROFILE_LINKNO FROM PROFILECROSSREF WHERE LOGINNAME = :REPORTID)"));
}

void TdmRescardReportServer::setWithNumber(ServerQuery &query, const QStringList &sql, const QString &name,
                                           qint64 value)
{
    // The statement has to be set before the number is bound, because the parameter is looked up
    // by name in the query. SetPrepared has by then bound the agency, so callers pass only the
    // number that is their own, under a name that occurs in the text.
    SetPrepared(query, sql);
    query.paramByName(name).setAsLargeInt(value);
}

// Lists every segment twice, once at its start and once at its end, so that a stay or trip shows
// up on both days. The first part of the UNION reads the start time and city, the second the end
// time and city.
void TdmRescardReportServer::PrepareDateOrderItin(qint64 RescardNo)
{
    QStringList sql;
    for (int end = 0; end <= 1; ++end) {
        if (end)
            sql.append(QStringLiteral("UNION"));
        // Both parts need the same number of columns in the same order. F_1 tells start rows (1)
        // from end rows (2), which also keeps UNION from merging the two rows of a segment whose
        // other columns are equal.
        QStringList columns{end ? QStringLiteral("2 as F_1") : QStringLiteral("1 as F_1"),
                            end ? QStringLiteral("SEG.ENDDATETIME as F_2") : QStringLiteral("SEG.STARTDATETIME as F_2"),
                            QStringLiteral("P.NAME VENDOR_NAME"),
                            QStringLiteral("RES.CONFIRMATIONNUMBER"),
                            QStringLiteral("RES.INVOICEOUTOFKSP"),
                            QStringLiteral("RES.RESCONFSTATUS_LINKNO"),
                            QStringLiteral("RES.TRAVELCATEGORY_LINKNO RESTRAVELCAT"),
                            QStringLiteral("SP.PROVIDERNO"),
                            QStringLiteral("SP.SERVICEPROVIDERNAME"),
                            QStringLiteral("SP.SERVICEPROVIDERCODE"),
                            QStringLiteral("SP.TRAVELCATEGORY_LINKNO SPTRAVELCAT")};
        columns += providerColumns();
        // The end rows take the start rows' column names.
        columns += end ? QStringList{QStringLiteral("SEG.ENDCITY"), QStringLiteral("SEG.ENDCITYNAME")}
                       : QStringList{QStringLiteral("SEG.STARTCITY"), QStringLiteral("SEG.STARTCITYNAME")};
        columns += segmentTail();
        sql += Select(QStringLiteral("SELECT"), columns);
        sql += itineraryFrom();
    }
    // Positions count from the select list: 2 is the moment, 1 the start or end mark and 8
    // PROVIDERNO. A segment from May 1 to May 3 and another within May 2 come out as start, start,
    // end, end. At the same moment a start precedes an end. A column inserted before PROVIDERNO
    // changes what 8 refers to.
    sql.append(QStringLiteral("ORDER BY 2,1,8"));
    setWithNumber(MainQuery(), sql, RescardNoParam, RescardNo);
}

// Appends one SELECT part of the departure itinerary. The two group numbers are written into the
// select list as constants, columns 1 and 3, purely so that the ORDER BY of the whole UNION can
// sort by them. The condition must begin with AND, since it continues the WHERE clause of
// itineraryFrom.
void TdmRescardReportServer::prepareDated(QStringList &sql, int datedGroup, int timeGroup, const QString &condition)
{
    QStringList columns{QString::number(datedGroup),
                        QStringLiteral("F_STRIPTIME(SEG.STARTDATETIME)"),
                        QString::number(timeGroup),
                        QStringLiteral("SEG.STARTDATETIME"),
                        QStringLiteral("SEG.ENDDATETIME"),
                        QStringLiteral("P.NAME VENDOR_NAME"),
                        QStringLiteral("RES.CONFIRMATIONNUMBER"),
                        QStringLiteral("RES.INVOICEOUTOFKSP"),
                        QStringLiteral("RES.RESCONFSTATUS_LINKNO"),
                        QStringLiteral("RES.TRAVELCATEGORY_LINKNO RESTRAVELCAT"),
                        QStringLiteral("SP.PROVIDERNO"),
                        QStringLiteral("SP.SORTNO"),
                        QStringLiteral("SP.SERVICEPROVIDERNAME"),
                        QStringLiteral("SP.SERVICEPROVIDERCODE"),
                        QStringLiteral("SP.TRAVELCATEGORY_LINKNO SPTRAVELCAT"),
                        QStringLiteral("RES.NOOFUNITS")};
    columns += providerColumns();
    columns += {QStringLiteral("SEG.STARTCITY"), QStringLiteral("SEG.STARTCITYNAME"), QStringLiteral("SEG.ENDCITY"),
                QStringLiteral("SEG.ENDCITYNAME")};
    columns += segmentTail();
    sql += Select(QStringLiteral("SELECT"), columns);
    sql += itineraryFrom();
    sql.append(condition);
}

// Lists each segment once, by departure. The conditions of the three parts exclude one another, so
// a segment falls into one part only, and its group numbers decide where it is sorted.
void TdmRescardReportServer::PrepareDateDepartItin(qint64 RescardNo)
{
    MainQuery().close();
    QStringList sql;
    // A start at midnight has no time of day; a start without a date, and a reservation or provider
    // without a segment, come last.
    prepareDated(sql, 1, 1,
                 QStringLiteral("AND F_STRIPDATE(SEG.STARTDATETIME) <> '12/31/1899' AND SEG.STARTDATETIME IS NOT NULL"));
    sql.append(QStringLiteral("UNION"));
    // F_STRIPDATE leaves only the time of day, on the base date 12/31/1899, so a start at exactly
    // midnight equals that date with nothing added. Time group 2 puts it after the timed starts of
    // its own day.
    prepareDated(sql, 1, 2,
                 QStringLiteral("AND F_STRIPDATE(SEG.STARTDATETIME) = '12/31/1899' AND SEG.STARTDATETIME IS NOT NULL"));
    sql.append(QStringLiteral("UNION"));
    // Group 2 in the first column outranks the day, so these rows follow all dated ones.
    prepareDated(sql, 2, 1, QStringLiteral("AND SEG.STARTDATETIME IS NULL"));
    // Sorts by dated group, day, time group, start and SORTNO, the twelfth column. On one day a
    // 09:00 start (1, day, 1) comes before a midnight start (1, day, 2), although midnight is the
    // earlier moment.
    sql.append(QStringLiteral("ORDER BY 1,2,3,4,12"));
    setWithNumber(MainQuery(), sql, RescardNoParam, RescardNo);
}

// PASSENGER is reached through the res card passenger, so a traveler row without one keeps its own
// R columns and has null names from both tables. DetailQuery1 leaves an itinerary prepared in
// MainQuery as it is.
void TdmRescardReportServer::PrepareProvRepPassengers(qint64 ProvNo)
{
    const QStringList sql{
        QStringLiteral("SELECT P.PASSLASTNAME, P.PASSFIRSTNAME, P.MIDDLENAME, P.PASSENGER_LINKNO, PP.LASTNAME, "
                       "PP.FIRSTNAME, PP.MIDDLEINIT, PP.AIRMEALPREF, R.*  FROM RESPROVPASSENGERS R LEFT JOIN "
                       "RESCARDPASSENGERS P ON R.RESCARDPASSENGER_LINKNO =  P.RESCARDPASSENGERNO LEFT JOIN PASSENGER "
                       "PP ON P.PASSENGER_LINKNO = PP.PASSENGERNO"),
        QStringLiteral("WHERE R.PROVIDER_LINKNO = :PROVNO AND R.AGENCY_LINKNO = :AGENCY_LINKNO")};
    setWithNumber(DetailQuery1(), sql, QStringLiteral("PROVNO"), ProvNo);
}

// The amount condition stands before WHERE and so belongs to the last join: a payment that fails
// it gives null P columns, and the test on PAYMETHOD_LINKNO then drops the row. The lines must
// stay in this order. Amounts are summed per date, method, CKCCNO and invoice, so details of 100
// and 50 from one payment to one invoice show as 150.
void TdmRescardReportServer::PrepareStatementPayments(qint64 RescardNo, bool GetVouchers)
{
    // Voucher payments carry no amount of their own.
    const QStringList sql{
        QStringLiteral("SELECT SUM(D.AMOUNT), P.PAYMENTDATE, P.PAYMETHOD_LINKNO, P.CKCCNO, I.INVOICENUMBER FROM "
                       "RESCARDRESERVATION R LEFT JOIN Booking B On B.Reservation_LinkNo=R.ReservationNo LEFT JOIN "
                       "Invoice I On I.InvoiceNo=B.Invoice_LinkNo LEFT JOIN PAYDTL D ON D.Booking_LinkNo=B.BookingNo "
                       "And D.ProfileType_LinkCode In ('I','C') LEFT JOIN Payment P ON D.PAYMENT_LINKNO = P.PAYMENTNO"),
        GetVouchers ? QStringLiteral("AND P.AMOUNT = 0") : QStringLiteral("AND P.AMOUNT <> 0"),
        QStringLiteral("WHERE R.RESCARD_LINKNO = :RESCARDNO AND P.PAYMETHOD_LINKNO IS NOT NULL"),
        QStringLiteral("AND R.AGENCY_LINKNO = :AGENCY_LINKNO"),
        QStringLiteral("GROUP BY P.PAYMENTDATE, P.PAYMETHOD_LINKNO, P.CKCCNO, I.INVOICENUMBER")};
    setWithNumber(MainQuery(), sql, RescardNoParam, RescardNo);
}

// Gives one row per booking, as the inner joins leave out bookings without an invoice. A booking
// with a null CLIENTPAYSTATUS_LINKCODE also stays out, because the comparison with 'V' is then not
// true.
void TdmRescardReportServer::PrepareStatementVaviRezezPrintInv(qint64 RescardNo)
{
    const QStringList sql{
        QStringLiteral("SELECT ") + BookingBase(QStringLiteral("B.")) + QStringLiteral(" CALCBASEFARE, ")
            + BookingTax(QStringLiteral("B.")) + QStringLiteral(" CALCTOTALTAXAMT, B.VAVIREZEZCCNO, I.INVOICENUMBER, I.ISSUEDATE FROM "
                       "BOOKING B JOIN RESCARDRESERVATION R ON B.RESERVATION_LINKNO = R.RESERVATIONNO AND "
                       "B.SUBMITTO_LINKCODE = 'C' JOIN INVOICE I ON B.INVOICE_LINKNO = I.INVOICENO"),
        QStringLiteral("WHERE R.RESCARD_LINKNO = :RESCARDNO AND B.CLIENTPAYSTATUS_LINKCODE <> 'V'"),
        QStringLiteral("AND R.AGENCY_LINKNO = :AGENCY_LINKNO")};
    setWithNumber(MainQuery(), sql, RescardNoParam, RescardNo);
}

// One open booking of the res card is enough to bring in its invoice, but INVAMT adds up all
// bookings of that invoice submitted to A, S or C. With bookings of 300 and 200 and one payment of
// 100, both joined rows read 100 and 500, and DISTINCT makes them one. PAYAMT is null, not zero,
// for an invoice without payments.
void TdmRescardReportServer::PrepareStatemtnOpenInvoices(qint64 RescardNo)
{
    // One row per invoice: its client payments (leisure and corporate) are summed apart from the
    // bookings that brought it in, so two bookings do not count a payment twice.
    const QStringList sql{
        QStringLiteral("SELECT DISTINCT I.ISSUEDATE, I.INVOICENUMBER, (select sum(d.amount) from paydtl d where "
                       "d.invoice_linkno=i.invoiceno and d.profiletype_linkcode in ('I','C')) As PAYAMT, (select "
                       "sum(b2.totalfare) from booking b2 where b2.invoice_linkno=i.invoiceno and b2.submitto_linkcode "
                       "in ('A','S','C')) As INVAMT"),
        QStringLiteral("FROM RESCARDRESERVATION R JOIN BOOKING B ON B.RESERVATION_LINKNO = R.RESERVATIONNO JOIN "
                       "INVOICE I ON B.INVOICE_LINKNO = I.INVOICENO WHERE R.RESCARD_LINKNO = :RESCARDNO AND "
                       "B.CLIENTPAYSTATUS_LINKCODE = 'O'"),
        QStringLiteral("AND R.AGENCY_LINKNO = :AGENCY_LINKNO")};
    setWithNumber(MainQuery(), sql, RescardNoParam, RescardNo);
}

void TdmRescardReportServer::PrepareStatementReceiptDet(qint64 ProfileNo, qint64 VoucherNo, const QString &GroupName)
{
    MainQuery().close();
    QStringList sql{
        QStringLiteral("SELECT P.PAYTYPE_LINKNO,P.PAYMENTDATE,P.PAYMETHOD_LINKNO,P.CKCCNO,D.AMOUNT FROM PAYMENT P LEFT "
                       "JOIN PAYDTL D ON P.PAYMENTNO = D.PAYMENT_LINKNO LEFT JOIN INVOICE I ON I.INVOICENO = "
                       "D.INVOICE_LINKNO WHERE P.PROFILE_LINKNO = :PROFNO AND D.AMOUNT > 0 AND "
                       "I.INVOICETYPE_LINKCODE = 'V' AND I.PAYSTATUS_LINKCODE = 'O' AND P.AGENCY_LINKNO = "
                       ":AGENCY_LINKNO")};
    if (VoucherNo > 0)
        sql.append(QStringLiteral("AND I.INVOICENUMBER = :VOUCHERNO"));
    if (!GroupName.isEmpty())
        sql.append(QStringLiteral("AND I.INVOICEGROUP = :GROUPNAME"));
    setWithNumber(MainQuery(), sql, QStringLiteral("PROFNO"), ProfileNo);
    // Repeats the test that added the line, since the parameter exists only when the text names
    // it. Both optional values are bound after setWithNumber, which sets the statement.
    if (VoucherNo > 0)
        MainQuery().paramByName(QStringLiteral("VOUCHERNO")).setAsLargeInt(VoucherNo);
    if (!GroupName.isEmpty())
        MainQuery().paramByName(QStringLiteral("GROUPNAME")).setAsString(GroupName);
}
