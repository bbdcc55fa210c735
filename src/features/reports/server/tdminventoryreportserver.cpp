/*
 * Builds the SQL behind the inventory reports and binds the keys it runs with. The main statement
 * goes into MainQuery, the per-detail lists take turns in DetailQuery1, and the passengers of one
 * reservation use DetailQuery2, so they can be prepared while a DetailQuery1 list is in use. The
 * Prepare methods set the statement and leave opening it to the caller; the destination lookups
 * run their own query in MiscQuery and return finished text. The main statement is narrowed by key
 * lists of details and inventories, the others by a single number passed in.
 */
#include "features/reports/server/tdminventoryreportserver.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/params.h"
#include "features/reports/server/profilereportsql.h"
#include "features/reports/server/reportkeylist.h"
#include "platform/exception.h"

using ProfileReportSql::Select;

namespace {

// Must match the :INVDETAILNO written out in the statements below; renaming it here alone would
// break the binding.
const QString DetailParam = QStringLiteral("INVDETAILNO");

// "(column IN (a,b) OR column IN (c))": every line of the split list an IN list of its own.
QString inLists(const QString &column, const QStringList &lines)
{
    QStringList parts;
    for (const QString &line : lines)
        parts.append(column + QStringLiteral(" IN (") + line + u')');
    // The outer brackets matter once there are several lists: AND binds tighter than OR, so
    // without them a preceding agency condition would hold for the first list only. The lines must
    // not be empty, or the result is a bare "()"; AddInventoryKeyCondition checks this before it
    // calls.
    return parts.size() == 1 ? parts.first() : u'(' + parts.join(QStringLiteral(" OR ")) + u')';
}

// P.NAME has to stay first, because the profile statement sorts with ORDER BY 1. EM, PH and FX are
// aliases that prepareProfiles joins; asking for the e-mail column without its join gives an
// invalid statement.
QStringList clientColumns(bool withEMail)
{
    QStringList columns;
    for (const char *name : {"P.NAME", "P.PROFILETYPE_LINKCODE", "P.PROFILENO", "P.COURTESYTITLE", "P.FIRSTNAME",
                             "P.LASTNAME", "P.MIDDLEINIT", "P.INTERFACEID", "P.CREATIONDATE", "P.CREATEBY",
                             "P.PREFERREDVENDOR", "AD.ADDRESS1", "AD.ADDRESS2", "AD.CITY", "AD.STATE", "AD.ZIP",
                             "AD.COUNTRY", "AD.APTSUITE"})
        columns.append(QLatin1String(name));
    if (withEMail)
        columns.append(QStringLiteral("EM.COMMVALUE EMAIL"));
    columns += {QStringLiteral("PH.COMMVALUE PHONE"), QStringLiteral("FX.COMMVALUE FAX")};
    return columns;
}

} // namespace

TdmInventoryReportServer::TdmInventoryReportServer() = default;
TdmInventoryReportServer::~TdmInventoryReportServer() = default;

// The key follows from the columns of the current query. Detail columns are tested first, so a
// query that carries both INVENTORYDETAILNO and INVENTORYNO is keyed by detail. With no current
// query, or neither column, the result is a null string.
QString TdmInventoryReportServer::GetKeyFieldName() const
{
    const DataSet *current = CurrentQuery();
    if (!current)
        return QString();
    if (current->findField(QStringLiteral("INVENTORYDETAILNO")) || current->findField(QStringLiteral("INVENTORYDETAIL_LINKNO")))
        return QStringLiteral("REPID.INVENTORYDETAILNO");
    if (current->findField(QStringLiteral("INVENTORYNO")))
        return QStringLiteral("IG.INVENTORYNO");
    return QString();
}

// Overridden to throw, since the statements here are narrowed by key lists and single numbers and
// not through a cross-reference table.
void TdmInventoryReportServer::AddCrossRefCondition(QStringList &)
{
    throw Exception(QStringLiteral("Inventory Reports CrossRef SQL Not Defined"));
}

// The statement must already join REPID and IG, the aliases named in the condition. If the current
// query is not SQL, or both lists are empty, nothing is appended and the statement keeps just the
// conditions it has.
void TdmInventoryReportServer::AddInventoryKeyCondition(QStringList &sql, bool hasWhere) const
{
    if (!CurrentQueryIsSql())
        return;
    const QStringList details = ReportKeyList::Split(m_detailKeyNoList);
    // KeyNoList() is not const while this method is, hence the cast.
    const QStringList inventories = ReportKeyList::Split(const_cast<TdmInventoryReportServer *>(this)->KeyNoList());
    QString condition;
    // With both lists filled a row needs to match only one of them. An inventory without details
    // has a null REPID.INVENTORYDETAILNO, so it can come in through the inventory list but never
    // through the detail list.
    if (!details.isEmpty() && !inventories.isEmpty())
        condition = QStringLiteral("((%1) OR (%2))")
                        .arg(inLists(QStringLiteral("REPID.INVENTORYDETAILNO"), details),
                             inLists(QStringLiteral("IG.INVENTORYNO"), inventories));
    else if (!details.isEmpty())
        condition = inLists(QStringLiteral("REPID.INVENTORYDETAILNO"), details);
    else if (!inventories.isEmpty())
        condition = inLists(QStringLiteral("IG.INVENTORYNO"), inventories);
    if (!condition.isEmpty())
        sql.append((hasWhere ? QStringLiteral("AND ") : QStringLiteral("WHERE ")) + condition);
}

// One row per inventory detail, plus one for an inventory that has no detail. A detail with
// QUANTITY 10 and three counted units gives SOLD 3 and AVAILABLE 7; with no counted unit COUNT
// skips the null from the left join and gives 0 and 10.
void TdmInventoryReportServer::PrepareInventoryRepQuery()
{
    QStringList sql = Select(
        QStringLiteral("SELECT"),
        {QStringLiteral("IG.INVENTORYNO"), QStringLiteral("IG.INVENTORYID"), QStringLiteral("REPIV.NAME"),
         QStringLiteral("IG.SERVICEPROVIDERNAME"), QStringLiteral("IGRP.MARKETINGVALUE"), QStringLiteral("IG.REGION_LINKNO"),
         QStringLiteral("IG.STARTDATE"), QStringLiteral("IG.ENDDATE"), QStringLiteral("IG.DESCRIPTION INVDESCRIPTION"),
         QStringLiteral("IG.GROUPID"), QStringLiteral("REPID.INVENTORYDETAILNO"),
         QStringLiteral("REPID.DESCRIPTION DETDESCRIPTION"), QStringLiteral("REPID.QUANTITY"),
         QStringLiteral("REPID.GROUPRATECODE"), QStringLiteral("COUNT(REPIIN.INVENTORYINSTANCENO) AS SOLD"),
         QStringLiteral("REPID.QUANTITY-COUNT(REPIIN.INVENTORYINSTANCENO) AS AVAILABLE")});
    // The SHAREQTY test sits in the join and not in the WHERE, so details without such a unit keep
    // their row. The MIN subquery picks one marketing row per inventory; joining all of them would
    // multiply the rows being counted.
    sql += {QStringLiteral("FROM"), QStringLiteral("INVENTORY IG"),
            QStringLiteral("LEFT JOIN PROFILE REPIV ON IG.VENDOR_LINKNO = REPIV.PROFILENO"),
            QStringLiteral("LEFT JOIN INVENTORYDETAIL REPID ON REPID.INVENTORY_LINKNO = IG.INVENTORYNO"),
            // Only units that are not shared count as sold.
            QStringLiteral("LEFT JOIN INVENTORYINSTANCE REPIIN ON REPIIN.INVENTORYDETAIL_LINKNO = REPID.INVENTORYDETAILNO "
                           "AND REPIIN.SHAREQTY = 0 "),
            QStringLiteral("LEFT JOIN INVENTORYMARKETING IGRP ON IGRP.INVMARKETINGNO = (SELECT MIN(INVMARKETINGNO+0) FROM "
                           "INVENTORYMARKETING WHERE INVENTORY_LINKNO=IG.INVENTORYNO)"),
            QStringLiteral("WHERE ") + GetAgencyCondition()};
    // Has to come after the WHERE line, which is why it passes true, and before GROUP BY.
    AddInventoryKeyCondition(sql, true);
    // Lists each selected column that is not a count, so a column added to the SELECT must be
    // added here as well.
    sql += {QStringLiteral("GROUP BY"),
            QStringLiteral("IG.INVENTORYNO,IG.INVENTORYID,REPIV.NAME,IG.SERVICEPROVIDERNAME,IGRP.MARKETINGVALUE,"
                           "IG.REGION_LINKNO,IG.STARTDATE,IG.ENDDATE,IG.DESCRIPTION,IG.GROUPID,REPID.INVENTORYDETAILNO,"
                           "REPID.DESCRIPTION,REPID.QUANTITY,REPID.GROUPRATECODE")};
    SetPrepared(MainQuery(), sql);
}

// A unit can be tied to a reservation directly (first half) or to one of its travelers (second
// half); UNION merges both and drops equal rows. The joins in afterReservation may build on RR
// alone, since the unit is RII in one half and PII in the other. Callers append ORDER BY
// themselves, by column position, because it sorts the whole union.
QStringList TdmInventoryReportServer::perDetail(const QStringList &select, const QStringList &afterReservation,
                                                const QString &secondHead) const
{
    QStringList sql = select;
    sql += {QStringLiteral("FROM"), QStringLiteral("INVENTORYINSTANCE RII"),
            QStringLiteral("JOIN RESCARDRESERVATION RR ON RR.INVENTORYINSTANCE_LINKNO = RII.INVENTORYINSTANCENO")};
    sql += afterReservation;
    // Each half needs its own detail and agency conditions, as a WHERE reaches no further than its
    // side of the UNION.
    sql += {QStringLiteral("WHERE"), QStringLiteral("RII.INVENTORYDETAIL_LINKNO = :INVDETAILNO"),
            QStringLiteral("AND RII.AGENCY_LINKNO = :AGENCY_LINKNO"), QStringLiteral("UNION")};
    QStringList second = select;
    // A non-empty secondHead replaces the first line of the second SELECT; the number of columns
    // must still equal that of the first half.
    if (!secondHead.isEmpty())
        second.first() = secondHead;
    sql += second;
    // The space held through one of the reservation's travelers.
    sql += {QStringLiteral("FROM"), QStringLiteral("INVENTORYINSTANCE PII"),
            QStringLiteral("LEFT JOIN RESRVTNPASSENGERS RP ON RP.INVENTORYINSTANCE_LINKNO = PII.INVENTORYINSTANCENO"),
            QStringLiteral("JOIN RESCARDRESERVATION RR ON RP.RESERVATION_LINKNO = RR.RESERVATIONNO")};
    sql += afterReservation;
    sql += {QStringLiteral("WHERE"), QStringLiteral("PII.INVENTORYDETAIL_LINKNO = :INVDETAILNO"),
            QStringLiteral("AND PII.AGENCY_LINKNO = :AGENCY_LINKNO")};
    return sql;
}

// The clients whose reservations hold units of the detail, sorted by name. The address type is
// tested in the join, and the phone, fax and e-mail lookups are left joined ON 1=1, so a client
// lacking any of these still gets a row with nulls.
void TdmInventoryReportServer::prepareProfiles(qint64 InvDetailNo, bool withEMail)
{
    QStringList joins{QStringLiteral("JOIN RESCARD R ON RR.RESCARD_LINKNO = R.RESCARDNO"),
                      QStringLiteral("JOIN PROFILE P ON R.PROFILE_LINKNO = P.PROFILENO"),
                      QStringLiteral("LEFT JOIN ADDRINSTANCE AIF ON AIF.PROFILE_LINKNO = P.PROFILENO AND "
                                     "AIF.ADDRTYPE_LINKNO = 1"),
                      QStringLiteral("LEFT JOIN ADDRESS AD ON AD.ADDRESSNO = AIF.ADDRESS_LINKNO"),
                      QStringLiteral("LEFT OUTER JOIN PROFILEPASSENGERCOMM(P.PROFILENO,2) PH ON 1=1"),
                      QStringLiteral("LEFT OUTER JOIN PROFILEPASSENGERCOMM(P.PROFILENO,1) FX ON 1=1")};
    // Must follow the same flag as clientColumns, which selects EM.COMMVALUE.
    if (withEMail)
        joins.append(QStringLiteral("LEFT OUTER JOIN PROFILEPASSENGERCOMM(P.PROFILENO,3) EM ON 1=1"));
    QStringList sql = perDetail(Select(QStringLiteral("SELECT DISTINCT "), clientColumns(withEMail)), joins, QString());
    sql.append(QStringLiteral("ORDER BY 1"));
    DetailQuery1().close();
    SetPrepared(DetailQuery1(), sql);
    // Bound after SetPrepared, as the parameter belongs to the statement just set. The name occurs
    // in both halves of the union.
    DetailQuery1().paramByName(DetailParam).setAsLargeInt(InvDetailNo);
}

void TdmInventoryReportServer::PrepareProfile1Line(qint64 InvDetailNo) { prepareProfiles(InvDetailNo, false); }
// The two-line and three-line layouts read the same data; only the one-line layout goes without
// e-mail.
void TdmInventoryReportServer::PrepareProfile2Line(qint64 InvDetailNo) { prepareProfiles(InvDetailNo, true); }
void TdmInventoryReportServer::PrepareProfile3Line(qint64 InvDetailNo) { prepareProfiles(InvDetailNo, true); }

// No selected column comes from the reservation, so a card with several reservations on the detail
// is listed once. PROFILE is joined twice: P is the client and is required, A is the creating
// agent and may be absent.
void TdmInventoryReportServer::PrepareRescardList(qint64 InvDetailNo)
{
    const QStringList columns = Select(
        QStringLiteral("SELECT DISTINCT "),
        {QStringLiteral("R.RESCARDNO"), QStringLiteral("R.CREATEDATE"), QStringLiteral("A.NAME AGENTNAME"),
         QStringLiteral("R.STATUS"), QStringLiteral("R.RESCYCLE"), QStringLiteral("R.TRIPSOURCE"), QStringLiteral("R.GROUPNAME"),
         QStringLiteral("R.BRANCH_LINKNO"), QStringLiteral("P.NAME CLIENTNAME"), QStringLiteral("R.TRIPTITLE"),
         QStringLiteral("D.REGIONSTR"), QStringLiteral("R.TRIPSTARTDATE"), QStringLiteral("R.TRIPENDDATE")});
    const QStringList joins{QStringLiteral("JOIN RESCARD R ON RR.RESCARD_LINKNO = R.RESCARDNO"),
                            QStringLiteral("JOIN PROFILE P ON R.PROFILE_LINKNO = P.PROFILENO"),
                            QStringLiteral("LEFT JOIN REGION D ON R.REGION_LINKNO = D.REGIONNO"),
                            QStringLiteral("LEFT JOIN PROFILE A ON R.CREATEAGENT_LINKNO = A.PROFILENO")};
    QStringList sql = perDetail(columns, joins, QString());
    sql.append(QStringLiteral("ORDER BY 1"));
    DetailQuery1().close();
    SetPrepared(DetailQuery1(), sql);
    DetailQuery1().paramByName(DetailParam).setAsLargeInt(InvDetailNo);
}

// Written out without perDetail because the passenger joins differ: the first half starts at the
// reservation and takes all its passengers, the second already has RP and takes just the passenger
// holding the unit. A passenger found both ways appears once through UNION.
void TdmInventoryReportServer::PreparePassengerList(qint64 InvDetailNo)
{
    const QStringList columns = Select(
        QStringLiteral("SELECT"),
        {QStringLiteral("RR.RESERVATIONNO"), QStringLiteral("RR.RESDATE"), QStringLiteral("RR.CALCTOTALBASE"),
         QStringLiteral("RR.CALCTOTALTAX"), QStringLiteral("RR.CALCTOTALCOMM"), QStringLiteral("RR.INVOICEREMARKS"),
         QStringLiteral("RPA.PASSNAME"), QStringLiteral("RPA.PASSTYPE")});
    QStringList sql;
    sql += columns;
    sql += {QStringLiteral("FROM"), QStringLiteral("INVENTORYINSTANCE RII"),
            QStringLiteral("JOIN RESCARDRESERVATION RR ON RR.INVENTORYINSTANCE_LINKNO = RII.INVENTORYINSTANCENO"),
            QStringLiteral("LEFT JOIN RESRVTNPASSENGERS RP ON RP.RESERVATION_LINKNO = RR.RESERVATIONNO"),
            QStringLiteral("JOIN RESCARDPASSENGERS RPA ON RP.RESCARDPASSENGER_LINKNO = RPA.RESCARDPASSENGERNO"),
            QStringLiteral("WHERE"), QStringLiteral("RII.INVENTORYDETAIL_LINKNO = :INVDETAILNO"),
            QStringLiteral("AND RII.AGENCY_LINKNO = :AGENCY_LINKNO"), QStringLiteral("UNION")};
    QStringList second = columns;
    // Folds the SELECT line and the first column line into one, then removes the latter, so both
    // halves still select the same eight columns. This relies on RR.RESERVATIONNO being first in
    // the list above.
    second[0] = QStringLiteral("SELECT RR.RESERVATIONNO,");
    second.removeAt(1);
    sql += second;
    // ORDER BY 2,1 sorts by reservation date, then by reservation number; moving columns in the
    // list changes the sort.
    sql += {QStringLiteral("FROM"), QStringLiteral("INVENTORYINSTANCE PII"),
            QStringLiteral("LEFT JOIN RESRVTNPASSENGERS RP ON RP.INVENTORYINSTANCE_LINKNO = PII.INVENTORYINSTANCENO"),
            QStringLiteral("JOIN RESCARDRESERVATION RR ON RP.RESERVATION_LINKNO = RR.RESERVATIONNO"),
            QStringLiteral("JOIN RESCARDPASSENGERS RPA ON RP.RESCARDPASSENGER_LINKNO = RPA.RESCARDPASSENGERNO"),
            QStringLiteral("WHERE"), QStringLiteral("PII.INVENTORYDETAIL_LINKNO = :INVDETAILNO"),
            QStringLiteral("AND PII.AGENCY_LINKNO = :AGENCY_LINKNO"), QStringLiteral("ORDER BY 2,1")};
    DetailQuery1().close();
    SetPrepared(DetailQuery1(), sql);
    DetailQuery1().paramByName(DetailParam).setAsLargeInt(InvDetailNo);
}

// RP stands for RESCARDPASSENGERS here, while in the statements above it is RESRVTNPASSENGERS. The
// left join to PASSENGER keeps a traveler without a linked record, with null birth date parts. No
// order is set for the rows.
void TdmInventoryReportServer::PrepareResPassenger(qint64 ReservationNo)
{
    QStringList sql = Select(QStringLiteral("SELECT"),
                             {QStringLiteral("RP.PASSNAME"), QStringLiteral("RP.PASSFIRSTNAME"),
                              QStringLiteral("RP.PASSLASTNAME"), QStringLiteral("RP.MIDDLENAME"),
                              QStringLiteral("P.BIRTHMDYMONTH"), QStringLiteral("P.BIRTHMDYDAY"),
                              QStringLiteral("P.BIRTHMDYYEAR")});
    sql += {QStringLiteral("FROM"), QStringLiteral("RESRVTNPASSENGERS RRP"),
            QStringLiteral("LEFT JOIN RESCARDPASSENGERS RP ON RRP.RESCARDPASSENGER_LINKNO = RP.RESCARDPASSENGERNO"),
            QStringLiteral("LEFT JOIN PASSENGER P ON RP.PASSENGER_LINKNO = P.PASSENGERNO"), QStringLiteral("WHERE"),
            QStringLiteral("RRP.RESERVATION_LINKNO = :RESERVATIONNO"), QStringLiteral("AND RRP.AGENCY_LINKNO = :AGENCY_LINKNO")};
    DetailQuery2().close();
    SetPrepared(DetailQuery2(), sql);
    DetailQuery2().paramByName(QStringLiteral("RESERVATIONNO")).setAsLargeInt(ReservationNo);
}

// The table and column names become part of the SQL text, so they must be fixed names from the
// code; the key is bound as a parameter. Rows come in descending order, so Athens, Paris and Rome
// give "Rome,Paris,Athens". No rows give an empty string, and repeated destinations stay repeated.
QString TdmInventoryReportServer::destinations(const QString &table, const QString &column, qint64 key)
{
    MiscQuery().close();
    const QStringList sql{QStringLiteral("SELECT"), QStringLiteral("R.DESTINATION"), QStringLiteral("FROM"),
                          table + QStringLiteral(" R"), QStringLiteral("WHERE"),
                          QStringLiteral("R.") + column + QStringLiteral(" = :KEYNO"),
                          QStringLiteral("AND R.AGENCY_LINKNO = :AGENCY_LINKNO"), QStringLiteral("ORDER BY"),
                          QStringLiteral("R.DESTINATION DESC")};
    SetPrepared(MiscQuery(), sql);
    MiscQuery().paramByName(QStringLiteral("KEYNO")).setAsLargeInt(key);
    // Opened right here, unlike the report statements, and left open until the next use of
    // MiscQuery; each lookup therefore closes it first.
    MiscQuery().open(GetDatabaseDM());
    QStringList found;
    DataSet &rows = MiscQuery().result();
    for (rows.first(); !rows.eof(); rows.next())
        found.append(rows.field(0).asString());
    return found.join(u',');
}

QString TdmInventoryReportServer::GetRescardDestination(qint64 ResNo)
{
    return destinations(QStringLiteral("RESCARDDESTINATION"), QStringLiteral("RESCARD_LINKNO"), ResNo);
}

QString TdmInventoryReportServer::GetInvDestination(qint64 InvNo)
{
    return destinations(QStringLiteral("INVENTORYDESTINATION"), QStringLiteral("INVENTORY_LINKNO"), InvNo);
}
