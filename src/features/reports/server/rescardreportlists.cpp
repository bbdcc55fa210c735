// The res card list and statistics statements over the res cards chosen in the manager.

#include "features/reports/server/tdmrescardreportserver.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/params.h"
#include "features/reports/server/profilereportsql.h"
#include "platform/exception.h"

#include <QDateTime>

#include <set>

using ProfileReportSql::Select;

namespace {

// Each join is one complete list entry, because tableOfLine reads table and alias from a single
// line. Client, Agent and Region name the alias RC in their conditions, so they must stand after
// the line that brings in RESCARD RC.
const QString Client = QStringLiteral("LEFT JOIN PROFILE P ON RC.PROFILE_LINKNO = P.PROFILENO");
const QString Agent = QStringLiteral("LEFT JOIN PROFILE AGPRE ON AGPRE.PROFILENO = RC.CREATEAGENT_LINKNO");
const QString Region = QStringLiteral("LEFT JOIN REGION REG ON RC.REGION_LINKNO = REG.REGIONNO");
// Needs RV earlier in the FROM part and supplies RC, so statements that start from reservations or
// providers put it before Client and Agent.
const QString RescardOfReservation = QStringLiteral("LEFT JOIN RESCARD RC ON RV.RESCARD_LINKNO = RC.RESCARDNO");

// A plain prefix test: the line is not trimmed, so a clause word after leading blanks is not
// recognised.
bool startsWithWord(const QString &line, QLatin1String word)
{
    return line.startsWith(word, Qt::CaseInsensitive);
}

// "LEFT JOIN PROFILE P ON ..." gives "PROFILE P", "FROM RESCARD RC" and "RESCARD RC" give "RESCARD RC".
QString tableOfLine(const QString &line)
{
    // Upper case makes the result comparable with the upper-case names in AddCurrentQueryJoins. A
    // bare "FROM" loses its only word and gives an empty string.
    QStringList words = line.trimmed().toUpper().split(u' ', Qt::SkipEmptyParts);
    while (!words.isEmpty()
           && (words.first() == u"FROM" || words.first() == u"LEFT" || words.first() == u"RIGHT"
               || words.first() == u"OUTER" || words.first() == u"INNER" || words.first() == u"JOIN"))
        words.removeFirst();
    // A table without an alias is known by its name alone: "JOIN REGION ON ..." gives "REGION".
    if (words.size() < 2 || words.at(1) == u"ON")
        return words.isEmpty() ? QString() : words.first();
    return words.at(0) + u' ' + words.at(1);
}

// The reservation's adjustment as it counts toward fare and commission: type 2 lowers them.
Currency adjustmentOf(const DataSet &rows)
{
    // An amount of 50 counts as -50 with type 2 and as 50 with any other type.
    const Currency amount = rows.fieldByName(QStringLiteral("CALCTOTALADJUSTMENT")).asAmount();
    return rows.fieldByName(QStringLiteral("ADJUSTMENTTYPE")).asInteger() == 2 ? -amount : amount;
}

// Turns a caller's sort index into the column position written into ORDER BY. An index outside the
// list raises instead of falling back to a default, so no number from the caller reaches the
// statement text itself.
QString pick(const QStringList &choices, int at)
{
    if (at < 0 || at >= choices.size())
        throw Exception(QStringLiteral("Sort order %1 is not offered").arg(at));
    return choices.at(at);
}

} // namespace

// Empties all five lists so that a helper has to fill just the clauses it uses; the ones it leaves
// alone then add nothing when the statement is put together.
void TdmRescardReportServer::ClearClauses(QStringList &SelectClause, QStringList &FromClause, QStringList &WhereClause,
                                          QStringList &GroupClause, QStringList &OrderClause)
{
    SelectClause.clear();
    FromClause.clear();
    WhereClause.clear();
    GroupClause.clear();
    OrderClause.clear();
}

// Adds the joins that the manager's current statement relies on and this one lacks, so that
// conditions taken over from the manager find their aliases. The joins are appended at the end, so
// sql must still end with its FROM part when this runs. Both possible joins refer to RC, which the
// statement must already contain.
void TdmRescardReportServer::AddCurrentQueryJoins(QStringList &sql) const
{
    const QStringList manager = GetCurrentQuerySQL();
    std::set<QString> topTables;
    // The manager's statement is expected to hold FROM as a line of its own, with the table on the
    // next line; stopping one short of the end keeps that next line within the list. Every such
    // FROM is taken, not just the first.
    for (qsizetype at = 0; at + 1 < manager.size(); ++at) {
        if (manager.at(at) == u"FROM")
            topTables.insert(tableOfLine(manager.at(at + 1)));
    }
    // Collects the tables from the FROM line up to the first WHERE, ORDER BY or GROUP BY. The
    // select columns before FROM are passed over, as tableOfLine would otherwise take a column and
    // its alias for a table.
    std::set<QString> own;
    bool inFrom = false;
    for (const QString &line : sql) {
        if (!inFrom && startsWithWord(line, QLatin1String("FROM")))
            inFrom = true;
        else if (inFrom
                 && (startsWithWord(line, QLatin1String("WHERE")) || startsWithWord(line, QLatin1String("ORDER BY"))
                     || startsWithWord(line, QLatin1String("GROUP BY"))))
            break;
        if (inFrom)
            own.insert(tableOfLine(line));
    }
    // Comparing table and alias together avoids joining the same alias twice. Tables other than
    // the two below are passed over without an error, so a new table in the manager's statement
    // needs its own branch here. The set is sorted, which puts ACTIVITY before COMMUNICATION
    // whatever the manager's order.
    for (const QString &table : topTables) {
        if (own.contains(table))
            continue;
        if (table == u"ACTIVITY RCA")
            sql.append(QStringLiteral("LEFT JOIN ACTIVITY RCA ON RCA.RESCARD_LINKNO=RC.RESCARDNO"));
        else if (table == u"COMMUNICATION C")
            sql.append(QStringLiteral("LEFT JOIN COMMUNICATION C ON C.PROFILE_LINKNO=RC.PROFILE_LINKNO"));
    }
}

// The common path of the list statements: FROM part, the manager's joins, the report's own
// conditions, the record selection, then the sort order. sql is taken by value, so the caller's
// list stays as it was. The query is prepared but not opened here.
void TdmRescardReportServer::prepareSelected(ServerQuery &query, QStringList sql, const QStringList &where,
                                             const QStringList &trailing, const QStringList &order)
{
    query.close();
    query.setSql(QString());
    // Has to come before the conditions are added: the joins go to the end of the list and would
    // otherwise land behind WHERE.
    AddCurrentQueryJoins(sql);
    sql += where;
    // The trailing lines, a GROUP BY where there is one, are handed over rather than appended
    // here, since they must follow the selection's conditions. ORDER BY is added afterwards
    // because it ends the statement.
    AddRecordSelection(sql, false, trailing);
    sql += order;
    SetPrepared(query, sql);
}

void TdmRescardReportServer::PrepareSPActivity(int SortBy)
{
    // One list serves as both select columns and GROUP BY, so the two cannot drift apart: every
    // selected column that is not summed has to be grouped. A column added here appears in both,
    // and one added before the end shifts the positions used for sorting.
    const QStringList grouped{
        QStringLiteral("RP.SERVICEPROVIDERNAME"), QStringLiteral("AGPRE.NAME"),        QStringLiteral("RC.CREATEDATE"),
        QStringLiteral("REG.REGIONSTR"),          QStringLiteral("RP.TRAVELCATEGORY_LINKNO"), QStringLiteral("RP.STARTDATE"),
        QStringLiteral("RP.ENDDATE"),             QStringLiteral("RP.BASE"),          QStringLiteral("RP.TAX"),
        QStringLiteral("RP.COMMISSION"),          QStringLiteral("RP.PROVIDERNO"),    QStringLiteral("P.NAME"),
        QStringLiteral("RV.CONFIRMATIONNUMBER"),  QStringLiteral("RV.GROUPID"),       QStringLiteral("RV.GROUPRATECODE"),
        QStringLiteral("RC.RESCARDNO")};
    QStringList columns = grouped;
    // Index 11 is P.NAME, the twelfth column. The alias is set in the select copy alone, because
    // the GROUP BY list must keep the bare column. The index has to follow when columns are
    // inserted before it.
    columns[11] = QStringLiteral("P.NAME CLIENTNAME");
    columns.append(QStringLiteral("SUM (SPPASS.SEGMENTFARE) SEGMENTFARE"));
    QStringList sql = Select(QStringLiteral("SELECT"), columns);
    // The test for a non-empty provider name belongs to the join condition, not to a WHERE: a
    // reservation without a named provider keeps its row, with empty provider columns, instead of
    // dropping out.
    sql += {QStringLiteral("FROM"), QStringLiteral("RESCARDRESERVATION RV"), RescardOfReservation, Client, Agent,
            QStringLiteral("LEFT JOIN RESCARDPROVIDER RP ON RP.RESERVATION_LINKNO = RV.RESERVATIONNO AND "
                           "STRLEN(RP.SERVICEPROVIDERNAME) > 0"),
            QStringLiteral("LEFT JOIN RESPROVPASSENGERS SPPASS ON RP.PROVIDERNO = SPPASS.PROVIDER_LINKNO"), Region};
    QStringList trailing = Select(QStringLiteral("GROUP BY"), grouped);
    // Positions in the select list: 2 is the agent's name, 3 the creation date, 4 the region and 6
    // the provider's start date. SortBy 3 therefore orders by "1, 6", provider name first and
    // start date within it.
    const QString sort = pick({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("6")}, SortBy);
    prepareSelected(MainQuery(), sql, {}, trailing, {QStringLiteral("ORDER BY"), QStringLiteral("1,"), sort});
}

void TdmRescardReportServer::PrepareVendorBooking(int MainSort, int SortBy)
{
    // The first sort key is the vendor's name (1), the agent's name (2) or the client's name (16).
    // The comma is part of the text because the second key follows directly. MainSort 2 with
    // SortBy 3 gives "16," and "6": by client, then by start date.
    const QString main = pick({QStringLiteral("1,"), QStringLiteral("2,"), QStringLiteral("16,")}, MainSort);
    const QString sort = pick({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("6"),
                               QStringLiteral("1"), QStringLiteral("16")},
                              SortBy);
    // RESERVATIONNO among the columns keeps two reservations with otherwise equal values apart
    // under DISTINCT, while repeated rows from the manager's joins still fall together. Columns
    // may be added at the end freely, but one inserted before CLIENTNAME moves the positions
    // chosen above.
    QStringList sql = Select(
        QStringLiteral("SELECT DISTINCT"),
        {QStringLiteral("VPROF.NAME VNAME"),        QStringLiteral("AGPRE.NAME ANAME"),     QStringLiteral("RC.CREATEDATE"),
         QStringLiteral("REG.REGIONSTR"),           QStringLiteral("RV.TRAVELCATEGORY_LINKNO"), QStringLiteral("RV.STARTDATE"),
         QStringLiteral("RV.ENDDATE"),              QStringLiteral("RV.CALCTOTALBASE"),     QStringLiteral("RV.CALCTOTALTAX"),
         QStringLiteral("RV.CALCTOTALCOMM"),        QStringLiteral("RV.CALCTOTALAFTERADJUST"), QStringLiteral("RV.ADJUSTMENTTYPE"),
         QStringLiteral("RV.CALCTOTALADJUSTMENT"),  QStringLiteral("RV.RESERVATIONNO"),     QStringLiteral("RV.NOOFPAX"),
         QStringLiteral("P.NAME CLIENTNAME"),       QStringLiteral("RV.GROUPID"),           QStringLiteral("RV.GROUPRATECODE"),
         QStringLiteral("RV.CONFIRMATIONNUMBER"),   QStringLiteral("RC.RESCARDNO"),         QStringLiteral("RV.ALLOWMULTICURRENCY"),
         QStringLiteral("RV.VENDORCURRENCY")});
    sql += {QStringLiteral("FROM"), QStringLiteral("RESCARD RC"),
            QStringLiteral("LEFT JOIN RESCARDRESERVATION RV ON RV.RESCARD_LINKNO = RC.RESCARDNO"), Client, Agent,
            QStringLiteral("LEFT JOIN PROFILE VPROF ON RV.VENDOR_LINKNO = VPROF.PROFILENO"), Region};
    // Res cards without reservations drop out.
    prepareSelected(MainQuery(), sql, {QStringLiteral("WHERE"), QStringLiteral("RV.RESERVATIONNO+0>0")}, {},
                    {QStringLiteral("ORDER BY"), main, sort});
}

// Fills the clauses for the statistic by res cycle. RESCARDNO makes every res card one row under
// DISTINCT, and the order by agent number and then cycle puts equal pairs next to each other. No
// counting happens in the statement.
void TdmRescardReportServer::PrepareAgentStatResCycle(QStringList &SelectClause, QStringList &FromClause,
                                                      QStringList &WhereClause, QStringList &GroupClause,
                                                      QStringList &OrderClause)
{
    ClearClauses(SelectClause, FromClause, WhereClause, GroupClause, OrderClause);
    SelectClause = Select(QStringLiteral("SELECT DISTINCT"),
                          {QStringLiteral("RC.RESCARDNO"), QStringLiteral("AGPRE.NAME"),
                           QStringLiteral("RC.CREATEAGENT_LINKNO"), QStringLiteral("RC.RESCYCLE")});
    // The agent comes by a left join, so a res card whose creating agent has no profile stays in
    // the list with an empty name.
    FromClause = {QStringLiteral("FROM"), QStringLiteral("RESCARD RC"), Client, Agent};
    OrderClause = {QStringLiteral("ORDER BY"), QStringLiteral("3,"), QStringLiteral("4")};
}

// Here a row stands for a reservation, not a res card, and the order is agent number, then vendor
// number. Sorting by number keeps two vendors of the same name apart.
void TdmRescardReportServer::PrepareAgentStatVendor(QStringList &SelectClause, QStringList &FromClause,
                                                    QStringList &WhereClause, QStringList &GroupClause,
                                                    QStringList &OrderClause)
{
    ClearClauses(SelectClause, FromClause, WhereClause, GroupClause, OrderClause);
    SelectClause = Select(QStringLiteral("SELECT DISTINCT"),
                          {QStringLiteral("RV.RESERVATIONNO"), QStringLiteral("AGPRE.NAME"),
                           QStringLiteral("RC.CREATEAGENT_LINKNO"), QStringLiteral("RV.VENDOR_LINKNO"),
                           QStringLiteral("VPRE.NAME VNAME")});
    // Agent and vendor are inner joins, unlike the shared Agent line: a reservation that lacks
    // either profile does not appear in this statistic.
    FromClause = {QStringLiteral("FROM"), QStringLiteral("RESCARDRESERVATION RV"), RescardOfReservation, Client,
                  QStringLiteral("JOIN PROFILE AGPRE ON AGPRE.PROFILENO = RC.CREATEAGENT_LINKNO"),
                  QStringLiteral("JOIN PROFILE VPRE ON VPRE.PROFILENO = RV.VENDOR_LINKNO")};
    OrderClause = {QStringLiteral("ORDER BY"), QStringLiteral("3,"), QStringLiteral("4")};
}

// A row stands for one provider entry of a reservation. Providers are ordered by their name, there
// being no provider profile in the statement, so different spellings count as different providers.
void TdmRescardReportServer::PrepareAgentStatSP(QStringList &SelectClause, QStringList &FromClause,
                                                QStringList &WhereClause, QStringList &GroupClause,
                                                QStringList &OrderClause)
{
    ClearClauses(SelectClause, FromClause, WhereClause, GroupClause, OrderClause);
    SelectClause = Select(QStringLiteral("SELECT DISTINCT"),
                          {QStringLiteral("RP.PROVIDERNO"), QStringLiteral("AGPRE.NAME"),
                           QStringLiteral("RC.CREATEAGENT_LINKNO"), QStringLiteral("RP.SERVICEPROVIDERNAME")});
    // The order of the joins matters: provider to reservation, reservation to res card, and only
    // then client and agent, which both refer to the res card.
    FromClause = {QStringLiteral("FROM"), QStringLiteral("RESCARDPROVIDER RP"),
                  QStringLiteral("LEFT JOIN RESCARDRESERVATION RV ON RP.RESERVATION_LINKNO = RV.RESERVATIONNO"),
                  RescardOfReservation, Client, Agent};
    OrderClause = {QStringLiteral("ORDER BY"), QStringLiteral("3,"), QStringLiteral("4")};
}

void TdmRescardReportServer::PrepareAgentStatResStat(QStringList &SelectClause, QStringList &FromClause,
                                                     QStringList &WhereClause, QStringList &GroupClause,
                                                     QStringList &OrderClause)
{
    ClearClauses(SelectClause, FromClause, WhereClause, GroupClause, OrderClause);
    SelectClause = Select(QStringLiteral("SELECT DISTINCT"),
                          {QStringLiteral("RC.RESCARDNO"), QStringLiteral("AGPRE.NAME"),
                           QStringLiteral("RC.CREATEAGENT_LINKNO"), QStringLiteral("RC.STATUS")});
    // As for vendors, the inner join leaves out res cards without an agent profile; the otherwise
    // similar res cycle statement keeps them.
    FromClause = {QStringLiteral("FROM"), QStringLiteral("RESCARD RC"), Client,
                  QStringLiteral("JOIN PROFILE AGPRE ON AGPRE.PROFILENO = RC.CREATEAGENT_LINKNO")};
    OrderClause = {QStringLiteral("ORDER BY"), QStringLiteral("3,"), QStringLiteral("4")};
}

void TdmRescardReportServer::PrepareAgentStat(int SortBy)
{
    // Closed and emptied before the choice is made, so after an unknown SortBy the main query
    // holds no earlier report's statement.
    MainQuery().close();
    MainQuery().setSql(QString());
    QStringList select, from, where, group, order;
    // The chosen helper fills the lists by reference. All four leave where and group empty, so
    // prepareSelected receives just the select, FROM and order parts.
    switch (SortBy) {
    case 0:
        PrepareAgentStatResCycle(select, from, where, group, order);
        break;
    case 1:
        PrepareAgentStatVendor(select, from, where, group, order);
        break;
    case 2:
        PrepareAgentStatSP(select, from, where, group, order);
        break;
    case 3:
        PrepareAgentStatResStat(select, from, where, group, order);
        break;
    default:
        throw Exception(QStringLiteral("SortBy Type\"%1\" is unknown.").arg(SortBy));
    }
    prepareSelected(MainQuery(), select + from, where, group, order);
}

// Adds up the days of an agent's reservations with one vendor (Idx 1), trips (Idx 2) or entries of
// one service provider (Idx 3), within the manager's selection. SortByText carries the value to
// match and SortBy matters for Idx 2 alone. It runs on MiscQuery and so replaces whatever
// statement that query held.
int TdmRescardReportServer::GetDuration(int Idx, qint64 AgentNo, int SortBy, const QString &SortByText)
{
    QStringList sql;
    QStringList where{QStringLiteral("WHERE"), QStringLiteral("RC.CREATEAGENT_LINKNO = :AGENTNO")};
    QString textParam;
    std::optional<qint64> numberParam;
    switch (Idx) {
    case 1: {
        // The text is checked before MiscQuery is touched, so a bad vendor number raises without
        // disturbing it. Blanks around the number are accepted; an empty text is not.
        bool ok = false;
        numberParam = SortByText.trimmed().toLongLong(&ok);
        if (!ok)
            throw Exception(QStringLiteral("The vendor number is not a number: \"%1\"").arg(SortByText));
        // All three kinds select the key first, the end date second and the start date third. The
        // loop below reads the dates by position, so this order must stay the same in each branch.
        // The key also keeps DISTINCT from merging two entries with equal dates.
        sql = Select(QStringLiteral("SELECT DISTINCT"),
                     {QStringLiteral("RV.RESERVATIONNO"), QStringLiteral("RV.ENDDATE"), QStringLiteral("RV.STARTDATE")});
        sql += {QStringLiteral("FROM"), QStringLiteral("RESCARDRESERVATION RV"), RescardOfReservation, Client};
        where.append(QStringLiteral("AND RV.VENDOR_LINKNO = :SORTBYNO"));
        break;
    }
    case 2:
        sql = Select(QStringLiteral("SELECT DISTINCT"),
                     {QStringLiteral("RC.RESCARDNO"), QStringLiteral("RC.TRIPENDDATE"), QStringLiteral("RC.TRIPSTARTDATE")});
        sql += {QStringLiteral("FROM"), QStringLiteral("RESCARD RC"), Client};
        // Trips are matched by res cycle text (0) or by status number (3). With any other SortBy
        // no further condition is added, and all of the agent's selected trips count.
        if (SortBy == 0) {
            where.append(QStringLiteral("AND RC.RESCYCLE = :SORTBYTEXT"));
            textParam = SortByText;
        } else if (SortBy == 3) {
            bool ok = false;
            numberParam = SortByText.trimmed().toLongLong(&ok);
            if (!ok)
                throw Exception(QStringLiteral("The res card status is not a number: \"%1\"").arg(SortByText));
            where.append(QStringLiteral("AND RC.STATUS = :SORTBYNO"));
        }
        break;
    case 3:
        sql = Select(QStringLiteral("SELECT DISTINCT"),
                     {QStringLiteral("RP.PROVIDERNO"), QStringLiteral("RP.ENDDATE"), QStringLiteral("RP.STARTDATE")});
        sql += {QStringLiteral("FROM"), QStringLiteral("RESCARDPROVIDER RP"),
                QStringLiteral("LEFT JOIN RESCARDRESERVATION RV ON RP.RESERVATION_LINKNO = RV.RESERVATIONNO"),
                RescardOfReservation, Client};
        where.append(QStringLiteral("AND RP.SERVICEPROVIDERNAME = :SORTBYTEXT"));
        textParam = SortByText;
        break;
    default:
        throw Exception(QStringLiteral("Duration kind %1 is unknown").arg(Idx));
    }
    // The parameters belong to the statement text, so they can be set only after it has been
    // prepared.
    prepareSelected(MiscQuery(), sql, where, {}, {});
    MiscQuery().paramByName(QStringLiteral("AGENTNO")).setAsLargeInt(AgentNo);
    // numberParam is filled in exactly the branches that add :SORTBYNO, so the parameter is not
    // looked up in a statement without it.
    if (numberParam)
        MiscQuery().paramByName(QStringLiteral("SORTBYNO")).setAsLargeInt(*numberParam);
    // :SORTBYTEXT is present for Idx 3 and for Idx 2 with SortBy 0. The lookup gives null for the
    // other statements, which are then left alone.
    if (Param *text = MiscQuery().findParam(QStringLiteral("SORTBYTEXT")))
        text->setAsString(textParam);
    qint64 days = 0;
    try {
        MiscQuery().open(GetDatabaseDM());
        DataSet &rows = MiscQuery().result();
        for (rows.first(); !rows.eof(); rows.next()) {
            const Field &end = rows.field(1);
            const Field &start = rows.field(2);
            // An entry with either date missing has no length and adds nothing. For the others, 36
            // hours count as 1 day, and each row is cut to whole days before it is added: two rows
            // of 36 hours give 2, not 3. An end before the start lowers the sum.
            if (end.isNull() || start.isNull())
                continue;
            // Whole days, truncated toward zero.
            days += start.asDateTime().secsTo(end.asDateTime()) / 86400;
        }
    } catch (...) {
        // MiscQuery is shared by several methods of this class, so it is closed before the error
        // is passed on and does not stay open for the next one.
        MiscQuery().close();
        throw;
    }
    MiscQuery().close();
    // The extra day is added once to the whole sum, not per reservation: reservations of 3 and 4
    // days give 8.
    if (Idx == 1)
        ++days;
    return static_cast<int>(days);
}

void TdmRescardReportServer::PrepareResCycle(int SortBy)
{
    // The rows always come by res cycle first, as position 2 below, and within it by agent name
    // (3), creation date (4) or region (5). The cycle sorts by its trimmed text, so leading blanks
    // do not split a group.
    const QString sort = pick({QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}, SortBy);
    // The function answers up to 8191 characters: cast back to the column's size, the DISTINCT sort stays small.
    QStringList sql = Select(QStringLiteral("SELECT DISTINCT"),
                             {QStringLiteral("RC.RESCARDNO"), QStringLiteral("CAST(F_LTRIM(RC.RESCYCLE) AS VARCHAR(30)) RESCYCLE"),
                              QStringLiteral("AGPRE.NAME ANAME"), QStringLiteral("RC.CREATEDATE"),
                              QStringLiteral("REG.REGIONSTR"), QStringLiteral("RC.TRIPTITLE"),
                              QStringLiteral("P.NAME PNAME")});
    sql += {QStringLiteral("FROM"), QStringLiteral("RESCARD RC"), Client, Agent, Region};
    prepareSelected(MainQuery(), sql, {}, {}, {QStringLiteral("ORDER BY"), QStringLiteral("2,"), sort});
}

// Sums base and tax of the bookings of one res card. The statement is not restricted by the
// manager's selection; GetBookingInvoices is the counterpart that covers all chosen res cards in
// one pass.
Currency TdmRescardReportServer::GetRescardInvoice(qint64 RescardNo)
{
    // The comparison with 'V' also leaves out bookings whose status is null, as SQL does not count
    // an unknown result as true. The prefix "B." goes into the amount expressions because BOOKING
    // and RESCARDRESERVATION are both in the statement.
    const QStringList sql{QStringLiteral("SELECT"),
                          QStringLiteral("SUM(") + BookingBase(QStringLiteral("B.")) + QStringLiteral(") INVBASE,"),
                          QStringLiteral("SUM(") + BookingTax(QStringLiteral("B.")) + QStringLiteral(") INVTAX"),
                          QStringLiteral("FROM"),
                          QStringLiteral("BOOKING B"),
                          QStringLiteral("JOIN RESCARDRESERVATION R ON B.RESERVATION_LINKNO = R.RESERVATIONNO AND "
                                         "B.CLIENTPAYSTATUS_LINKCODE <> 'V'"),
                          QStringLiteral("WHERE"),
                          QStringLiteral("R.RESCARD_LINKNO = :RESCARDNO"),
                          QStringLiteral("AND R.AGENCY_LINKNO = :AGENCY_LINKNO")};
    setWithNumber(MiscQuery(), sql, QStringLiteral("RESCARDNO"), RescardNo);
    Currency total;
    try {
        MiscQuery().open(GetDatabaseDM());
        DataSet &rows = MiscQuery().result();
        // Sums without GROUP BY come as a single row, so the first row is all there is to read.
        // Should there be no row, total keeps its initial value.
        rows.first();
        if (!rows.eof())
            total = rows.field(0).asAmount() + rows.field(1).asAmount();
    } catch (...) {
        MiscQuery().close();
        throw;
    }
    MiscQuery().close();
    return total;
}

// Gives the totals of one res card through the four references. The addition is left to
// AddReservation, which GetReservationTotals uses too, so that the single and the collected
// figures follow the same rules.
void TdmRescardReportServer::GetReservationTotal(qint64 RescardNo, Currency &Fare, Currency &Comm, Currency &Bal,
                                                 Currency &InvOutKSP)
{
    // Reset before anything can raise: after a failed query the caller finds initial values, not
    // the figures of the previous res card.
    Fare = Comm = Bal = InvOutKSP = Currency();
    const QStringList sql{QStringLiteral("SELECT"),
                          QStringLiteral("CALCTOTALFARE,"),
                          QStringLiteral("CALCTOTALCOMM,"),
                          QStringLiteral("ADJUSTMENTTYPE,"),
                          QStringLiteral("CALCTOTALADJUSTMENT,"),
                          QStringLiteral("INVOICEOUTOFKSP,"),
                          QStringLiteral("RESCONFSTATUS_LINKNO"),
                          QStringLiteral("FROM"),
                          QStringLiteral("RESCARDRESERVATION"),
                          QStringLiteral("WHERE"),
                          QStringLiteral("RESCARD_LINKNO = :RESCARDNO"),
                          QStringLiteral("AND AGENCY_LINKNO = :AGENCY_LINKNO")};
    setWithNumber(MiscQuery(), sql, QStringLiteral("RESCARDNO"), RescardNo);
    ReservationTotals totals;
    // AddReservation reads its columns by name, so both statements that feed it must select all
    // the fields it asks for.
    readAll(MiscQuery(), [&totals](const DataSet &rows) { AddReservation(totals, rows); });
    Fare = totals.Fare;
    Comm = totals.Comm;
    Bal = totals.Bal;
    InvOutKSP = totals.InvOutKSP;
}

// Adds one reservation to the running totals. A reservation with confirmation status 2 counts; the
// others leave the totals untouched.
void TdmRescardReportServer::AddReservation(ReservationTotals &totals, const DataSet &rows)
{
    if (rows.fieldByName(QStringLiteral("RESCONFSTATUS_LINKNO")).asInteger() != 2)
        return;
    // The signed adjustment goes into both fare and commission. A fare of 1000 and a commission of
    // 100 with an adjustment of 50 of type 2 add 950 and 50.
    const Currency adjustment = adjustmentOf(rows);
    const Currency fare = rows.fieldByName(QStringLiteral("CALCTOTALFARE")).asAmount() + adjustment;
    totals.Fare += fare;
    totals.Comm += rows.fieldByName(QStringLiteral("CALCTOTALCOMM")).asAmount() + adjustment;
    // The adjusted fare goes to exactly one of the two parts, so Fare equals Bal plus InvOutKSP.
    // The 950 above land in InvOutKSP when the flag is "Y" and in Bal for any other text, a small
    // "y" included. The commission is not split.
    if (rows.fieldByName(QStringLiteral("INVOICEOUTOFKSP")).asString() == u"Y")
        totals.InvOutKSP += fare;
    else
        totals.Bal += fare;
}

// Collects in one query, for all res cards the manager has chosen, what GetReservationTotal reads
// card by card. The result is keyed by res card number.
QHash<qint64, TdmRescardReportServer::ReservationTotals> TdmRescardReportServer::GetReservationTotals()
{
    // One row per reservation, however many rows the manager's joins make of it.
    QStringList sql = Select(QStringLiteral("SELECT DISTINCT"),
                             {QStringLiteral("RV.RESERVATIONNO"), QStringLiteral("RV.RESCARD_LINKNO"),
                              QStringLiteral("RV.CALCTOTALFARE"), QStringLiteral("RV.CALCTOTALCOMM"),
                              QStringLiteral("RV.ADJUSTMENTTYPE"), QStringLiteral("RV.CALCTOTALADJUSTMENT"),
                              QStringLiteral("RV.INVOICEOUTOFKSP"), QStringLiteral("RV.RESCONFSTATUS_LINKNO")});
    // The inner join leaves out res cards without reservations, so they have no entry in the
    // result and a lookup has to allow for that.
    sql += {QStringLiteral("FROM"), QStringLiteral("RESCARD RC"),
            QStringLiteral("JOIN RESCARDRESERVATION RV ON RV.RESCARD_LINKNO = RC.RESCARDNO"), Client};
    prepareSelected(MiscQuery(), sql, {}, {}, {});
    QHash<qint64, ReservationTotals> totals;
    readAll(MiscQuery(), [&totals](const DataSet &rows) {
        // The index operator creates the entry before AddReservation looks at the status. A res
        // card with no reservation of status 2 is therefore present, with totals that were never
        // added to.
        AddReservation(totals[rows.fieldByName(QStringLiteral("RESCARD_LINKNO")).asLargeInt()], rows);
    });
    return totals;
}

// Collects the invoiced amounts of the chosen res cards once and files them under two keys, the
// res card and the reservation, so a report can look up either without a query per row.
TdmRescardReportServer::BookingInvoices TdmRescardReportServer::GetBookingInvoices()
{
    // BOOKINGNO keeps bookings with equal amounts apart: two bookings of 100 plus 10 tax stay two
    // rows and give 220, while a booking repeated by the manager's joins is counted once.
    QStringList sql = Select(QStringLiteral("SELECT DISTINCT"),
                             {QStringLiteral("B.BOOKINGNO"), QStringLiteral("RV.RESCARD_LINKNO"),
                              QStringLiteral("RV.RESERVATIONNO"), BookingBase(QStringLiteral("B.")) + QStringLiteral(" INVBASE"),
                              BookingTax(QStringLiteral("B.")) + QStringLiteral(" INVTAX")});
    sql += {QStringLiteral("FROM"), QStringLiteral("RESCARD RC"),
            QStringLiteral("JOIN RESCARDRESERVATION RV ON RV.RESCARD_LINKNO = RC.RESCARDNO"),
            QStringLiteral("JOIN BOOKING B ON B.RESERVATION_LINKNO = RV.RESERVATIONNO"), Client};
    prepareSelected(MiscQuery(), sql, {QStringLiteral("WHERE"), QStringLiteral("B.CLIENTPAYSTATUS_LINKCODE <> 'V'")}, {},
                    {});
    BookingInvoices invoices;
    readAll(MiscQuery(), [&invoices](const DataSet &rows) {
        const Currency invoiced = rows.fieldByName(QStringLiteral("INVBASE")).asAmount()
            + rows.fieldByName(QStringLiteral("INVTAX")).asAmount();
        // Each booking adds to both hashes, so the amounts of a res card's reservations sum up to
        // the amount of the res card. Numbers without a counted booking have no entry.
        invoices.byRescard[rows.fieldByName(QStringLiteral("RESCARD_LINKNO")).asLargeInt()] += invoiced;
        invoices.byReservation[rows.fieldByName(QStringLiteral("RESERVATIONNO")).asLargeInt()] += invoiced;
    });
    return invoices;
}

// Opens an already prepared query, hands each row to read and closes the query at the end. It is
// closed as well when opening or read raises, and the error then goes on to the caller. read must
// not use the same query for something else, since the loop is still walking its rows.
void TdmRescardReportServer::readAll(ServerQuery &query, const std::function<void(const DataSet &)> &read)
{
    try {
        query.open(GetDatabaseDM());
        DataSet &rows = query.result();
        for (rows.first(); !rows.eof(); rows.next())
            read(rows);
    } catch (...) {
        query.close();
        throw;
    }
    query.close();
}

void TdmRescardReportServer::PrepareFinalPayment(int SortBy)
{
    // Positions in the select list: 7 is the agent's name, 5 the client's, 4 the due date, 8 the
    // travel category and 6 the vendor's name. Year and month of the due date are always sorted
    // first, so SortBy 1 lists the clients alphabetically within each month.
    const QString sort = pick({QStringLiteral("7"), QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("8"),
                               QStringLiteral("6")},
                              SortBy);
    // Year and month are columns of their own so that the rows can be ordered by month through
    // positions 2 and 3. These entries carry their own commas, as Select does not write them.
    QStringList sql{QStringLiteral("SELECT DISTINCT"), QStringLiteral("RV.RESERVATIONNO,"),
                    QStringLiteral("F_YEAR(RV.FINALPYMNTDUEDATE),"), QStringLiteral("F_MONTH(RV.FINALPYMNTDUEDATE),")};
    // Select is used here for the remaining columns alone. Its first entry, the place of the
    // SELECT word, is cut off by mid(1), because the statement already has its beginning.
    sql += Select(QString(),
                  {QStringLiteral("RV.FINALPYMNTDUEDATE"), QStringLiteral("P.NAME CNAME"), QStringLiteral("VPRE.NAME VNAME"),
                   QStringLiteral("AGPRE.NAME ANAME"), QStringLiteral("RV.TRAVELCATEGORY_LINKNO"),
                   QStringLiteral("RV.GROUPID"), QStringLiteral("RV.GROUPRATECODE"), QStringLiteral("RV.CALCTOTALFARE"),
                   QStringLiteral("RV.CALCTOTALCOMM"), QStringLiteral("RV.ADJUSTMENTTYPE"),
                   QStringLiteral("RV.CALCTOTALADJUSTMENT"), QStringLiteral("RV.INVOICEOUTOFKSP"),
                   QStringLiteral("RV.CONFIRMATIONNUMBER"), QStringLiteral("RV.RESCONFSTATUS_LINKNO")})
               .mid(1);
    sql += {QStringLiteral("FROM"), QStringLiteral("RESCARDRESERVATION RV"), RescardOfReservation, Client, Agent,
            QStringLiteral("LEFT JOIN PROFILE VPRE ON VPRE.PROFILENO = RV.VENDOR_LINKNO")};
    // Reservations without a due date are left out; they would have no year or month to be sorted
    // under.
    prepareSelected(MainQuery(), sql, {QStringLiteral("WHERE"), QStringLiteral("RV.FINALPYMNTDUEDATE IS NOT NULL")}, {},
                    {QStringLiteral("ORDER BY"), QStringLiteral("2,"), QStringLiteral("3,"), sort});
}

// The counterpart of GetRescardInvoice for a single reservation, with the same rule on the client
// pay status. BOOKING stands alone in this statement and has no alias, hence the empty prefix for
// the amount expressions.
Currency TdmRescardReportServer::GetResInvoices(qint64 ResNo)
{
    const QStringList sql{QStringLiteral("SELECT"),
                          QStringLiteral("SUM(") + BookingBase(QString()) + QStringLiteral(") INVBASE,"),
                          QStringLiteral("SUM(") + BookingTax(QString()) + QStringLiteral(") INVTAX"),
                          QStringLiteral("FROM"),
                          QStringLiteral("BOOKING"),
                          QStringLiteral("WHERE"),
                          QStringLiteral("RESERVATION_LINKNO = :RESNO"),
                          QStringLiteral("AND CLIENTPAYSTATUS_LINKCODE <> 'V'"),
                          QStringLiteral("AND AGENCY_LINKNO = :AGENCY_LINKNO")};
    setWithNumber(MiscQuery(), sql, QStringLiteral("RESNO"), ResNo);
    Currency total;
    try {
        MiscQuery().open(GetDatabaseDM());
        DataSet &rows = MiscQuery().result();
        rows.first();
        // As with the res card's invoices, the sums form one row, and total keeps its initial
        // value if none comes.
        if (!rows.eof())
            total = rows.fieldByName(QStringLiteral("INVBASE")).asAmount()
                + rows.fieldByName(QStringLiteral("INVTAX")).asAmount();
    } catch (...) {
        MiscQuery().close();
        throw;
    }
    MiscQuery().close();
    return total;
}

void TdmRescardReportServer::PrepareCloseRatioByInvoice(int SortBy)
{
    // One row per booking: a reservation with two bookings comes twice.
    QStringList sql = Select(QStringLiteral("SELECT"),
                             {QStringLiteral("RC.RESCARDNO"), QStringLiteral("AGPRE.NAME"), QStringLiteral("RC.TRIPSOURCE"),
                              QStringLiteral("RC.CREATEDATE"), QStringLiteral("RVI.ISSUEDATE"),
                              QStringLiteral("(CAST(RVI.ISSUEDATE AS TIMESTAMP) - RC.CREATEDATE) CLOSEDAYS"), QStringLiteral("RVB.BOOKINGNO"),
                              QStringLiteral("RV.CALCTOTALFARE"), QStringLiteral("RV.CALCTOTALCOMM")});
    // Left joins all the way keep res cards that never got a reservation, a booking or an invoice.
    // Their issue date, and with it CLOSEDAYS, is null, so a reader of the rows must expect that.
    sql += {QStringLiteral("FROM"), QStringLiteral("RESCARD RC"),
            QStringLiteral("LEFT JOIN PROFILE AGPRE ON RC.CREATEAGENT_LINKNO = AGPRE.PROFILENO"),
            QStringLiteral("LEFT JOIN RESCARDRESERVATION RV ON RV.RESCARD_LINKNO = RC.RESCARDNO"),
            QStringLiteral("LEFT JOIN BOOKING RVB ON RVB.RESERVATION_LINKNO = RV.RESERVATIONNO"),
            QStringLiteral("LEFT JOIN INVOICE RVI ON RVB.INVOICE_LINKNO = RVI.INVOICENO")};
    // SortBy 0 orders by agent name, any other value by trip source. Res card number and issue
    // date follow in both cases, so the rows of one res card stand together within their group,
    // ordered by invoice date.
    prepareSelected(MainQuery(), sql, {}, {},
                    {QStringLiteral("ORDER BY"), SortBy != 0 ? QStringLiteral("3,") : QStringLiteral("2,"),
                     QStringLiteral("1,"), QStringLiteral("5")});
}

// Measures the time from the creation of the res card to the date of the reservation instead of
// the invoice. The confirmation status is selected, not filtered: reservations of every status
// come back, and res cards without any reservation come with null values.
void TdmRescardReportServer::PrepareCloseRatioByConfRes(int SortBy)
{
    QStringList sql = Select(QStringLiteral("SELECT DISTINCT"),
                             {QStringLiteral("RC.RESCARDNO"), QStringLiteral("AGPRE.NAME"), QStringLiteral("RC.TRIPSOURCE"),
                              QStringLiteral("RC.CREATEDATE"), QStringLiteral("RV.RESDATE"),
                              QStringLiteral("(RV.RESDATE - RC.CREATEDATE) CLOSEDAYS"), QStringLiteral("RV.RESERVATIONNO"),
                              QStringLiteral("RV.RESCONFSTATUS_LINKNO"), QStringLiteral("RV.CALCTOTALFARE"),
                              QStringLiteral("RV.CALCTOTALCOMM")});
    sql += {QStringLiteral("FROM"), QStringLiteral("RESCARD RC"),
            QStringLiteral("LEFT JOIN RESCARDRESERVATION RV ON RV.RESCARD_LINKNO = RC.RESCARDNO"),
            QStringLiteral("LEFT JOIN PROFILE AGPRE ON RC.CREATEAGENT_LINKNO = AGPRE.PROFILENO")};
    // The same positions as in the invoice variant: 2 agent name, 3 trip source, 1 res card, and
    // 5, which is the reservation date here.
    prepareSelected(MainQuery(), sql, {}, {},
                    {QStringLiteral("ORDER BY"), SortBy != 0 ? QStringLiteral("3,") : QStringLiteral("2,"),
                     QStringLiteral("1,"), QStringLiteral("5")});
}

namespace {

// The conditions for a booking that counts as closed: it belongs to a reservation and neither pay
// status is 'V'. A null in either status fails the test too. The AND stands at the end of each
// line, so a further condition must be added with that in mind.
const QStringList BookedWhere{QStringLiteral("WHERE"), QStringLiteral("RVB.RESERVATION_LINKNO>0 AND"),
                              QStringLiteral("RVB.CLIENTPAYSTATUS_LINKCODE<>'V' AND"),
                              QStringLiteral("RVB.VENDORPAYSTATUS_LINKCODE<>'V'")};

// Starts from the bookings and follows the links to reservation, res card and client, each line
// using an alias from a line before it. A reservation with several providers repeats its booking,
// so the statements built on this use DISTINCT or MIN, which repeated rows do not change.
QStringList bookedFrom()
{
    return {QStringLiteral("FROM"),
            QStringLiteral("BOOKING RVB"),
            QStringLiteral("LEFT JOIN RESCARDRESERVATION RV ON RVB.RESERVATION_LINKNO = RV.RESERVATIONNO"),
            QStringLiteral("LEFT JOIN RESCARD RC ON RC.RESCARDNO=RV.RESCARD_LINKNO"),
            QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO"),
            QStringLiteral("LEFT JOIN RESCARDPROVIDER RP ON RP.RESERVATION_LINKNO=RV.RESERVATIONNO"),
            QStringLiteral("LEFT JOIN INVOICE RVI ON RVB.INVOICE_LINKNO=RVI.INVOICENO")};
}

// The left join keeps res cards without reservations, so they count in the total that the closed
// ones are set against. A res card with three reservations gives three rows, which is why the
// callers count DISTINCT numbers.
QStringList rescardsWithReservations()
{
    return {QStringLiteral("FROM"), QStringLiteral("RESCARD RC"),
            QStringLiteral("LEFT JOIN RESCARDRESERVATION RV ON RV.RESCARD_LINKNO = RC.RESCARDNO"),
            QStringLiteral("LEFT JOIN PROFILE AGPRE ON RC.CREATEAGENT_LINKNO  = AGPRE.PROFILENO")};
}

} // namespace

// Prepares three statements that belong together: the main query counts the res cards per agent,
// the first detail query brings the fares and commissions of booked reservations, and the second
// the days until closing. They are tied by the agent number, PROFILENO in the main query and
// CREATEAGENT_LINKNO in the others.
void TdmRescardReportServer::PrepareCloseRatioInvAgent()
{
    QStringList main{QStringLiteral("SELECT"), QStringLiteral("AGPRE.PROFILENO,"), QStringLiteral("AGPRE.NAME,"),
                     QStringLiteral("COUNT(DISTINCT RC.RESCARDNO)")};
    // GROUP BY goes in as the trailing part so that it ends up behind the selection's conditions.
    // The main rows are sorted by agent name, the detail rows by agent number.
    prepareSelected(MainQuery(), main + rescardsWithReservations(), {},
                    {QStringLiteral("GROUP BY"), QStringLiteral("AGPRE.PROFILENO,"), QStringLiteral("AGPRE.NAME")},
                    {QStringLiteral("ORDER BY"), QStringLiteral("2")});

    QStringList detail = Select(QStringLiteral("SELECT DISTINCT"),
                                {QStringLiteral("RC.CREATEAGENT_LINKNO"), QStringLiteral("RV.CALCTOTALFARE"),
                                 QStringLiteral("RV.CALCTOTALCOMM"), QStringLiteral("RC.RESCARDNO"),
                                 QStringLiteral("RV.RESCONFSTATUS_LINKNO")});
    prepareSelected(DetailQuery1(), detail + bookedFrom(), BookedWhere, {}, {QStringLiteral("ORDER BY"), QStringLiteral("1")});

    // MIN takes the earliest invoice of each res card: created on the 7th at midnight and invoiced
    // on the 10th and the 14th gives 3 days. Without an invoice the value is null.
    const QStringList days{QStringLiteral("SELECT"), QStringLiteral("RC.CREATEAGENT_LINKNO,"),
                           QStringLiteral("RC.RESCARDNO,(MIN(CAST(RVI.ISSUEDATE AS TIMESTAMP))-RC.CREATEDATE) CLOSEDAYS")};
    // CREATEDATE stands outside MIN in the select column and so has to be grouped. RESCARDNO is
    // already unique per res card, so this does not split the groups further.
    prepareSelected(DetailQuery2(), days + bookedFrom(), BookedWhere,
                    {QStringLiteral("GROUP BY"), QStringLiteral("RC.CREATEAGENT_LINKNO,"), QStringLiteral("RC.RESCARDNO,"),
                     QStringLiteral("RC.CREATEDATE")},
                    {QStringLiteral("ORDER BY"), QStringLiteral("1")});
}

// The same three statements as for agents, with the trip source as the key in each of them. Res
// cards without a trip source form a group of their own in the main query.
void TdmRescardReportServer::PrepareCloseRatioInvSource()
{
    const QStringList main{QStringLiteral("SELECT"), QStringLiteral("RC.TRIPSOURCE,"),
                           QStringLiteral("COUNT(DISTINCT RC.RESCARDNO)")};
    prepareSelected(MainQuery(), main + rescardsWithReservations(), {},
                    {QStringLiteral("GROUP BY"), QStringLiteral("RC.TRIPSOURCE")},
                    {QStringLiteral("ORDER BY"), QStringLiteral("1")});

    // Kept in a variable because the loop below finds this line by comparing the whole text; the
    // inserted line and the one searched for must stay identical.
    const QString reservationJoin = QStringLiteral("JOIN RESCARDRESERVATION RV ON RC.RESCARDNO=RV.RESCARD_LINKNO");
    QStringList detail = Select(QStringLiteral("SELECT DISTINCT"),
                                {QStringLiteral("RC.TRIPSOURCE"), QStringLiteral("RV.CALCTOTALFARE"),
                                 QStringLiteral("RV.CALCTOTALCOMM"), QStringLiteral("RC.RESCARDNO"),
                                 QStringLiteral("RV.RESCONFSTATUS_LINKNO")});
    detail += {QStringLiteral("FROM"), QStringLiteral("RESCARD RC"), reservationJoin,
               QStringLiteral("LEFT JOIN RESCARDPROVIDER RP ON RP.RESERVATION_LINKNO=RV.RESERVATIONNO"),
               QStringLiteral("LEFT JOIN BOOKING RVB ON RVB.RESERVATION_LINKNO = RV.RESERVATIONNO"),
               QStringLiteral("LEFT JOIN INVOICE RVI ON RVB.INVOICE_LINKNO = RVI.INVOICENO")};
    // The steps of prepareSelected are written out here, as the lines must be rearranged after the
    // record selection is in and before ORDER BY is added.
    DetailQuery1().close();
    // Before WHERE, for the same reason as in prepareSelected: the joins are appended at the end
    // of the list.
    AddCurrentQueryJoins(detail);
    detail += {QStringLiteral("WHERE"), QStringLiteral("RVB.CLIENTPAYSTATUS_LINKCODE<>'V' AND RVB.VENDORPAYSTATUS_LINKCODE<>'V'")};
    AddRecordSelection(detail, false);
    // The manager's joins may have come between the res card and its inner join: that join follows its table.
    qsizetype table = -1;
    // Remembers where the res card table stands and pulls the reservation join up to the line
    // after it. When the join is already there, nothing changes.
    for (qsizetype at = 0; at < detail.size(); ++at) {
        if (detail.at(at) == u"RESCARD RC") {
            table = at;
        } else if (detail.at(at) == reservationJoin && table >= 0 && at != table + 1) {
            detail.move(at, table + 1);
        }
    }
    detail += {QStringLiteral("ORDER BY"), QStringLiteral("1")};
    SetPrepared(DetailQuery1(), detail);

    // Inner joins to reservation, provider and invoice leave out bookings that lack one of them,
    // whereas bookedFrom, used for the agents, keeps these with empty columns.
    QStringList days{QStringLiteral("SELECT"), QStringLiteral("RC.TRIPSOURCE,(MIN(CAST(RVI.ISSUEDATE AS TIMESTAMP))-RC.CREATEDATE) CLOSEDAYS"),
                     QStringLiteral("FROM"), QStringLiteral("BOOKING RVB"),
                     QStringLiteral("JOIN RESCARDRESERVATION RV ON RVB.RESERVATION_LINKNO = RV.RESERVATIONNO"),
                     QStringLiteral("JOIN RESCARDPROVIDER RP ON RP.RESERVATION_LINKNO=RV.RESERVATIONNO"),
                     QStringLiteral("JOIN INVOICE RVI ON RVB.INVOICE_LINKNO=RVI.INVOICENO"),
                     QStringLiteral("LEFT JOIN RESCARD RC ON RC.RESCARDNO=RV.RESCARD_LINKNO"),
                     QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO")};
    prepareSelected(DetailQuery2(), days,
                    {QStringLiteral("WHERE"), QStringLiteral("RVB.CLIENTPAYSTATUS_LINKCODE<>'V' AND"),
                     QStringLiteral("RVB.VENDORPAYSTATUS_LINKCODE<>'V'")},
                    {QStringLiteral("GROUP BY"), QStringLiteral("RC.TRIPSOURCE,"), QStringLiteral("RC.CREATEDATE")},
                    {QStringLiteral("ORDER BY"), QStringLiteral("1")});
}

// Gives the amount lines of the chosen reservations, built at the first call and reused
// afterwards. The query is a member: the caller gets a reference and must not keep it longer than
// this object. It is not opened here.
ServerQuery &TdmRescardReportServer::ResvtnItemizeDataSet()
{
    // While the flag is set, the statement keeps the selection it was built with; a later change
    // in the manager is not picked up by this call.
    if (!m_resvtnItemizeBuilt) {
        QStringList sql = Select(QStringLiteral("SELECT DISTINCT"),
                                 {QStringLiteral("RCAMT.RESERVATION_LINKNO"), QStringLiteral("RCAMT.AMOUNTNO"),
                                  QStringLiteral("RCAMT.SORTNO"), QStringLiteral("RCAMT.DESCRIPTION"),
                                  QStringLiteral("RCAMT.TRAVELCATEGORY_LINKNO"), QStringLiteral("RCAMT.PLUSMINUS"),
                                  QStringLiteral("RCAMT.QTY"), QStringLiteral("RCAMT.BASE"), QStringLiteral("RCAMT.TAX"),
                                  QStringLiteral("RCAMT.COMMISSION")});
        sql += {QStringLiteral("FROM"), QStringLiteral("RESCARD RC"),
                QStringLiteral("LEFT JOIN RESCARDRESERVATION RV ON RV.RESCARD_LINKNO = RC.RESCARDNO"),
                QStringLiteral("LEFT JOIN RESCARDAMOUNT RCAMT ON RCAMT.RESERVATION_LINKNO = RV.RESERVATIONNO"), Client};
        // The condition drops the rows that the left joins leave without an amount line. The order
        // is by reservation and then by SORTNO, the third column.
        prepareSelected(m_resvtnItemize, sql, {QStringLiteral("WHERE"), QStringLiteral("RCAMT.RESERVATION_LINKNO+0>0")},
                        {}, {QStringLiteral("ORDER BY"), QStringLiteral("1,3")});
        // Set after the preparation has succeeded, so a call that raised is tried again the next
        // time.
        m_resvtnItemizeBuilt = true;
    }
    return m_resvtnItemize;
}

// Gives the destinations of the chosen res cards, built once and handed out by reference in the
// same way as the amount lines.
ServerQuery &TdmRescardReportServer::RescardDestDataSet()
{
    if (!m_rescardDestBuilt) {
        // The outer join keeps a res card without destinations as one row with a null destination.
        // DISTINCT merges a destination entered twice for the same res card.
        const QStringList sql{QStringLiteral("SELECT DISTINCT"), QStringLiteral("RC.RESCARDNO,"),
                              QStringLiteral("RDST_REP.DESTINATION"), QStringLiteral("FROM"), QStringLiteral("RESCARD RC"),
                              QStringLiteral("LEFT OUTER JOIN RESCARDDESTINATION RDST_REP ON "
                                             "RC.RESCARDNO=RDST_REP.RESCARD_LINKNO")};
        // The rows of a res card stand together, its destinations in descending order.
        prepareSelected(m_rescardDest, sql, {}, {}, {QStringLiteral("ORDER BY"), QStringLiteral("1,"), QStringLiteral("2 DESC")});
        m_rescardDestBuilt = true;
    }
    return m_rescardDest;
}
