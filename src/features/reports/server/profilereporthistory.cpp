// The travel history of the profiles: a client's invoiced bookings, a vendor's supplied ones, an agent's earned ones.
#include "features/reports/server/tdmprofilereportserver.h"

namespace {

// The booking tables are joined by their links and the session's agency: a vendor or an agent can be named
// by the bookings of another agency.
const QStringList SharedJoins{
    QStringLiteral("LEFT OUTER JOIN AGENTBKG IAB ON IAB.AGENTBKGNO=I.FIRSTINSIDEAGENTBKG_LINKNO"),
    QStringLiteral("LEFT OUTER JOIN PROFILE IA ON IA.PROFILENO=IAB.AGENT_LINKNO"),
    QStringLiteral("LEFT JOIN TRAVELTYPE TT ON TT.TRAVELTYPENO=B.TRAVELTYPE_LINKNO"),
    QStringLiteral("LEFT JOIN TRAVELCATEGORY TC ON TC.TRAVELCATEGORYNO=TT.TRAVELCATEGORY_LINKNO"),
    QStringLiteral("LEFT OUTER JOIN PROFILE V ON B.VENDOR_LINKNO=V.PROFILENO")};
// Reads alias I, so each statement must place it after the table or join that brings in INVOICE I.
const QString InvoiceTypeJoin = QStringLiteral("LEFT OUTER JOIN INVOICETYPE IT ON IT.INVOICETYPECODE=I.INVOICETYPE_LINKCODE");

enum class HistoryPart { Clients, Vendors, Agents };
// The unions walk this array, so a value missing here is never queried. The order doesn't decide
// the sorting of the result, because both statements end with their own ORDER BY.
const HistoryPart Parts[] = {HistoryPart::Clients, HistoryPart::Vendors, HistoryPart::Agents};

// The conditions don't overlap, so a profile falls into one part at most and UNION ALL can join
// the parts without repeating it.
QString typeCondition(HistoryPart part)
{
    switch (part) {
    case HistoryPart::Clients:
        return QStringLiteral("(P.PROFILETYPE_LINKCODE = 'I' OR P.PROFILETYPE_LINKCODE = 'C')");
    case HistoryPart::Vendors:
        return QStringLiteral("P.PROFILETYPE_LINKCODE = 'V'");
    case HistoryPart::Agents:
        break;
    }
    // Agents leave the switch by break, so this return is theirs and the function returns a
    // condition on every path.
    return QStringLiteral("P.PROFILETYPE_LINKCODE = 'A'");
}

} // namespace

bool TdmProfileReportServer::PrepareProfileTravelHistory(qint64 ProfNo, const QString &ProfileType, int MaxCount)
{
    // Lower case and stray spaces are accepted: " v " becomes "V".
    const QString type = ProfileType.trimmed().toUpper();
    ServerQuery &statement = detailStatement(QStringLiteral("TravelHistory") + type, DetailQuery1());
    QStringList sql{QStringLiteral("SELECT"),        QStringLiteral("IT.INVOICETYPE,"),  QStringLiteral("I.INVOICENUMBER,"),
                    QStringLiteral("I.ISSUEDATE,"),  QStringLiteral("TC.TRAVELCATEGORY,"), QStringLiteral("B.ITINERARY,"),
                    QStringLiteral("V.NAME VENDORNAME,"), QStringLiteral("B.DEPARTDATE,"), QStringLiteral("B.TOTALFARE,"),
                    QStringLiteral("B.COMMAMT,"),    QStringLiteral("IA.NAME INSIDEAGENT,"), QStringLiteral("B.PASSENGERNAME"),
                    QStringLiteral("FROM")};
    QString where;
    QString agency;
    if (type == u"I" || type == u"C") {
        // An invoice with three bookings gives three rows; one with none still gives a row, with
        // the booking columns null.
        sql += {QStringLiteral("INVOICE I"), InvoiceTypeJoin,
                QStringLiteral("LEFT OUTER JOIN BOOKING B ON I.INVOICENO=B.INVOICE_LINKNO")};
        where = QStringLiteral("I.CLIENT_LINKNO = :PROFNO");
        agency = QStringLiteral("AND I.AGENCY_LINKNO = :AGENCY_LINKNO");
    } else if (type == u"V") {
        sql += {QStringLiteral("BOOKING B"), QStringLiteral("LEFT OUTER JOIN INVOICE I ON I.INVOICENO=B.INVOICE_LINKNO"),
                InvoiceTypeJoin};
        where = QStringLiteral("B.VENDOR_LINKNO = :PROFNO");
        agency = QStringLiteral("AND B.AGENCY_LINKNO = :AGENCY_LINKNO");
    } else if (type == u"A") {
        // AB is the link of the agent asked for, while IAB in SharedJoins is the invoice's first
        // inside agent, so INSIDEAGENT may name somebody else.
        sql += {QStringLiteral("AGENTBKG AB"), QStringLiteral("LEFT OUTER JOIN BOOKING B ON B.BOOKINGNO=AB.BOOKING_LINKNO"),
                QStringLiteral("LEFT OUTER JOIN INVOICE I ON I.INVOICENO=B.INVOICE_LINKNO"), InvoiceTypeJoin};
        where = QStringLiteral("AB.AGENT_LINKNO = :PROFNO");
        agency = QStringLiteral("AND AB.AGENCY_LINKNO = :AGENCY_LINKNO");
    } else {
        // An unknown or empty type leaves neither an open result nor earlier SQL in the statement.
        statement.close();
        statement.setSql(QString());
        return false;
    }
    sql += SharedJoins;
    sql += {QStringLiteral("WHERE"), where, agency, QStringLiteral("ORDER BY"), QStringLiteral("I.ISSUEDATE DESC")};
    AddRowsLimit(sql, MaxCount);
    SetPrepared(statement, sql);
    // Set after SetPrepared, once the statement holds the text with :PROFNO.
    setNumber(statement, QStringLiteral("PROFNO"), ProfNo);
    return true;
}

// Lists the chosen profiles with one row a booking, from one SELECT per part. A union matches
// columns by position, so the parts share one column list; a column added or moved there also
// shifts the numbers in the final ORDER BY.
void TdmProfileReportServer::PrepareTravelHistoryDetQuery()
{
    QStringList sql;
    for (HistoryPart part : Parts) {
        QStringList lines{QStringLiteral("SELECT P.PROFILENO,"),  QStringLiteral("P.NAME PROFNAME,"),
                          QStringLiteral("I.INVOICENUMBER,"),     QStringLiteral("I.ISSUEDATE,"),
                          QStringLiteral("IA.NAME INSIDEAGENT,"), QStringLiteral("OA.NAME OUTSIDEAGENT,"),
                          QStringLiteral("V.NAME VENDORNAME,"),   QStringLiteral("B.TOTALFARE,"),
                          QStringLiteral("B.COMMAMT,"),           QStringLiteral("B.ITINERARY,"),
                          QStringLiteral("B.CLIENTPAYSTATUS_LINKCODE"), QStringLiteral("FROM"), QStringLiteral("PROFILE P")};
        switch (part) {
        case HistoryPart::Clients:
            // The agency is tested in ON, not in WHERE: a profile without an invoice in this
            // agency keeps one row with null invoice and booking columns instead of being dropped
            // by the test.
            lines += {QStringLiteral("LEFT OUTER JOIN INVOICE I ON P.PROFILENO = I.CLIENT_LINKNO AND I.AGENCY_LINKNO = :AGENCY_LINKNO"),
                      QStringLiteral("LEFT OUTER JOIN BOOKING B ON I.INVOICENO = B.INVOICE_LINKNO")};
            break;
        case HistoryPart::Vendors:
            lines += {QStringLiteral("LEFT OUTER JOIN BOOKING B ON B.VENDOR_LINKNO = P.PROFILENO AND B.AGENCY_LINKNO = :AGENCY_LINKNO"),
                      QStringLiteral("LEFT OUTER JOIN INVOICE I ON I.INVOICENO = B.INVOICE_LINKNO")};
            break;
        case HistoryPart::Agents:
            lines += {QStringLiteral("LEFT OUTER JOIN AGENTBKG AB ON AB.AGENT_LINKNO = P.PROFILENO AND AB.AGENCY_LINKNO = :AGENCY_LINKNO"),
                      QStringLiteral("LEFT OUTER JOIN BOOKING B ON B.BOOKINGNO = AB.BOOKING_LINKNO"),
                      QStringLiteral("LEFT OUTER JOIN INVOICE I ON I.INVOICENO = B.INVOICE_LINKNO")};
            break;
        }
        lines += {QStringLiteral("LEFT OUTER JOIN AGENTBKG IAB ON IAB.AGENTBKGNO = I.FIRSTINSIDEAGENTBKG_LINKNO"),
                  QStringLiteral("LEFT OUTER JOIN PROFILE IA ON IA.PROFILENO = IAB.AGENT_LINKNO"),
                  QStringLiteral("LEFT OUTER JOIN AGENTBKG OAB ON OAB.AGENTBKGNO = I.FIRSTOUTSIDEAGENTBKG_LINKNO"),
                  QStringLiteral("LEFT OUTER JOIN PROFILE OA ON  OA.PROFILENO = OAB.AGENT_LINKNO"),
                  QStringLiteral("LEFT OUTER JOIN PROFILE V ON B.VENDOR_LINKNO = V.PROFILENO"), QStringLiteral("WHERE"),
                  typeCondition(part)};
        // Called inside the loop because a condition narrows only its own SELECT, not the whole
        // union.
        AddRecordSelection(lines, false);
        if (!sql.isEmpty())
            sql.append(QStringLiteral("UNION ALL"));
        sql += lines;
    }
    // Positions, because the sort covers the whole union: 2 is PROFNAME, 1 is PROFILENO, which
    // keeps namesakes apart, and 4 is ISSUEDATE, newest first.
    sql += {QStringLiteral("ORDER BY"), QStringLiteral("2,"), QStringLiteral("1,"), QStringLiteral("4 DESC")};
    SetPrepared(MainQuery(), sql);
}

// Adds up fares, taxes and commission to one row a profile: bookings with fares of 200 and 300
// give a TOTFARE of 500. The parts differ only in their way from the profile to its bookings and
// in the type condition.
void TdmProfileReportServer::PrepareTravelHistorySumQuery()
{
    QStringList sql;
    for (HistoryPart part : Parts) {
        QStringList lines{QStringLiteral("SELECT DISTINCT P.PROFILENO,"), QStringLiteral("P.NAMEUPPER,"),
                          QStringLiteral("P.NAME,"),                      QStringLiteral("SUM(B.TOTALFARE) TOTFARE,"),
                          QStringLiteral("SUM(B.TAX1AMT) TOTTAX1,"),      QStringLiteral("SUM(B.TAX2AMT) TOTTAX2,"),
                          QStringLiteral("SUM(B.TAX3AMT) TOTTAX3,"),      QStringLiteral("SUM(B.TAX4AMT) TOTTAX4,"),
                          QStringLiteral("SUM(B.COMMAMT) TOTCOMM"),       QStringLiteral("FROM"),
                          QStringLiteral("PROFILE P")};
        switch (part) {
        case HistoryPart::Clients:
            lines += {QStringLiteral("LEFT OUTER JOIN INVOICE I ON P.PROFILENO = I.CLIENT_LINKNO AND I.AGENCY_LINKNO = :AGENCY_LINKNO"),
                      QStringLiteral("LEFT OUTER JOIN BOOKING B ON I.INVOICENO = B.INVOICE_LINKNO")};
            break;
        case HistoryPart::Vendors:
            // A booking names its vendor directly and no invoice column is selected, so this part
            // needs no INVOICE join.
            lines.append(QStringLiteral("LEFT OUTER JOIN BOOKING B ON B.VENDOR_LINKNO = P.PROFILENO AND B.AGENCY_LINKNO = :AGENCY_LINKNO"));
            break;
        case HistoryPart::Agents:
            lines += {QStringLiteral("LEFT OUTER JOIN AGENTBKG AB ON AB.AGENT_LINKNO = P.PROFILENO AND AB.AGENCY_LINKNO = :AGENCY_LINKNO"),
                      QStringLiteral("LEFT OUTER JOIN BOOKING B ON B.BOOKINGNO = AB.BOOKING_LINKNO")};
            break;
        }
        // For a profile without bookings this status is null and the comparison isn't true, so
        // such a profile is left out here, though the detail statement can list it.
        lines += {QStringLiteral("WHERE"), typeCondition(part), QStringLiteral("AND B.CLIENTPAYSTATUS_LINKCODE <> 'V'")};
        // GROUP BY goes in with the selection because it must follow the conditions and belongs to
        // a single SELECT; countProfiles shows that a selection may bring in a UNION.
        AddRecordSelection(lines, false,
                           {QStringLiteral("GROUP BY"), QStringLiteral("P.PROFILENO,"), QStringLiteral("P.NAMEUPPER,"),
                            QStringLiteral("P.NAME")});
        if (!sql.isEmpty())
            sql.append(QStringLiteral("UNION ALL"));
        sql += lines;
    }
    // 2 is NAMEUPPER, so the sort ignores the case of the names.
    sql += {QStringLiteral("ORDER BY"), QStringLiteral("2")};
    SetPrepared(MainQuery(), sql);
}
