#pragma once

// The activity and res card managers over one seeded agency database: the
// real modules with the real column lists, a session per agency and the
// rows the expected keys are read from by hand-written SQL.

#include "features/activities/client/activitiesclientregistration.h"
#include "features/activities/server/actmanagersqlbuffer.h"
#include "features/activities/server/tdmactivitymanagerserver.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/query/client/tkspcollist.h"
#include "features/reference/client/referenceclientregistration.h"
#include "features/rescards/client/rescardsclientregistration.h"
#include "features/rescards/server/rescardmanagersqlbuffer.h"
#include "features/rescards/server/tdmrescardmanagerserver.h"

#include "features/query/sql/tcollist.h"

#include "server/servermodulefixture.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <stdexcept>
#include <string>

#include <functional>

namespace managers {

inline ManagerLogin login(const QString &name = QStringLiteral("AGENT1"))
{
    ManagerLogin l;
    l.loginName = name;
    return l;
}

/// The keys of a result's first column named `key`, in row order.
inline QList<qint64> keysOf(DataSet &rows, const QString &key)
{
    QList<qint64> keys;
    for (rows.first(); !rows.eof(); rows.next())
        keys << rows.fieldByName(key).asLargeInt();
    return keys;
}

/// The column of `table` with `alias` in a manager's list.
inline TColItem *columnOf(TColList &columns, const char *table, const char *alias)
{
    for (int i = 0; i < columns.Count(); ++i) {
        TColItem *c = columns.GetColItems(i);
        if (c->TableName == QLatin1String(table) && c->FieldAlias == QLatin1String(alias))
            return c;
    }
    return nullptr;
}

/// Shows the column (so the statement selects it) and, with `sortPosition` 0-2, sorts by it.
inline void show(TColList &columns, const char *table, const char *alias, int sortPosition = -1,
                 bool ascending = true)
{
    TColItem *c = columnOf(columns, table, alias);
    if (!c)
        throw std::logic_error(std::string("no column ") + table + "." + alias);
    c->ColState = cisVisibleToUserAndSelected;
    if (sortPosition >= 0) {
        columns.SetSortByColItem(sortPosition, c);
        columns.SetSortColItemAsc(sortPosition, ascending);
    }
}

/// The lines of a statement's clause, from the line after `header` up to the next header.
inline QStringList clause(const QStringList &sql, const QString &header)
{
    static const QStringList headers{QStringLiteral("SELECT"),   QStringLiteral("SELECT DISTINCT"),
                                     QStringLiteral("FROM"),     QStringLiteral("WHERE"),
                                     QStringLiteral("GROUP BY"), QStringLiteral("HAVING"),
                                     QStringLiteral("ORDER BY"), QStringLiteral("UNION")};
    static const QRegularExpression separator(QStringLiteral("( AND|,)$"));
    QStringList lines;
    const qsizetype start = sql.indexOf(header);
    for (qsizetype i = start + 1; start >= 0 && i < sql.size() && !headers.contains(sql.at(i)); ++i)
        lines << sql.at(i).trimmed().remove(separator);
    return lines;
}

inline const QStringList &twelveProfileColumns()
{
    static const QStringList columns{
        QStringLiteral("P.PROFILENO"),     QStringLiteral("P.PROFILETYPE_LINKCODE"), QStringLiteral("P.NAME"),
        QStringLiteral("P.INTERFACEID"),   QStringLiteral("P.TITLE"),                QStringLiteral("P.FIRSTNAME"),
        QStringLiteral("P.LASTNAME"),      QStringLiteral("P.MODIFYBY"),             QStringLiteral("P.MODIFYDATETIME"),
        QStringLiteral("P.CREATIONDATE"),  QStringLiteral("P.PREFERREDVENDOR"),      QStringLiteral("P.SERVICEPROVIDERONLY")};
    return columns;
}

/// Lines of a statement holding `text`.
inline qsizetype linesWith(const QStringList &sql, const QString &text)
{
    return std::count_if(sql.cbegin(), sql.cend(), [&](const QString &line) { return line.contains(text); });
}

} // namespace managers

/**
 * Agency 1: agents Ann (900, branch 1) and Bob (901, branch 2); clients
 * Adams (101, Ann's, branch 1), Baker (102, Bob's, branch 2), Otis (103, type
 * Other, Ann's, branch 1) and Cole (104, Ann's, branch 1, a phone 555-1).
 * Agency 2: Adams (201).
 *
 * Activities of agency 1: 1 AGENT1's reminder for Adams (timed, 2026-03-02),
 * 2 OTHER's private note for Baker, 3 OTHER's public note for Baker, 4
 * AGENT1's note for Otis, 6 AGENT1's to-do reminder for Cole (2026-03-03)
 * on res card 7001, 7 OTHER's private reminder for Adams; agency 2: 5.
 *
 * Res cards of agency 1: 7001 Adams's (Ann's, branch 1, two confirmed
 * reservations of 100.00 and 50.00, one unconfirmed of 999.00, bookings of
 * 120.00 and a voided 40.00, a 1,000-character client feedback), 7002
 * Baker's (Bob's, branch 2), 7003 Otis's (branch 1), 7004 Cole's (Ann's,
 * branch 1, nothing reserved); agency 2: 7005.
 */
class ManagerFixture : public ServerModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        // As the program's start-up does: the features register their tables and column groups.
        RegisterReferenceClient();
        RegisterActivitiesClient();
        RegisterProfilesClient();
        RegisterRescardsClient();
        const auto profile = [](qint64 no, const char *type, const char *name, qint64 agent, qint64 branch,
                                qint64 agency) {
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, PRIMARYAGENT_LINKNO, "
                               "BRANCH_LINKNO, AGENCY_LINKNO) values (%1, '%2', '%3', %4, %5, %6)")
                    .arg(no)
                    .arg(QLatin1String(type), QLatin1String(name))
                    .arg(agent ? QString::number(agent) : QStringLiteral("null"))
                    .arg(branch)
                    .arg(agency));
        };
        profile(900, "A", "Ann", 0, 1, 1);
        profile(901, "A", "Bob", 0, 2, 1);
        profile(101, "I", "Adams", 900, 1, 1);
        profile(102, "I", "Baker", 901, 2, 1);
        profile(103, "O", "Otis", 900, 1, 1);
        profile(104, "I", "Cole", 900, 1, 1);
        profile(201, "I", "Adams", 0, 1, 2);
        run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
            "values (1, 104, 2, '555-1', 1)");

        const auto activity = [](qint64 no, qint64 profileNo, int type, const char *user, const char *priv,
                                 const char *todo, const char *when, qint64 resCard, qint64 agency) {
            run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, PROFILE_LINKNO, RESCARD_LINKNO, "
                               "USERNAME, PRIVATE, ISTODO, SUBJECT, AGENCY_LINKNO) values (%1, %2, %3, %4, '%5', "
                               "'%6', '%7', 'Subject %1', %8)")
                    .arg(no)
                    .arg(type)
                    .arg(profileNo)
                    .arg(resCard ? QString::number(resCard) : QStringLiteral("null"))
                    .arg(QLatin1String(user), QLatin1String(priv), QLatin1String(todo))
                    .arg(agency));
            run(QStringLiteral("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, AGENCY_LINKNO) "
                               "values (%1, %1, '%2', %3)")
                    .arg(no)
                    .arg(QLatin1String(when))
                    .arg(agency));
        };
        activity(1, 101, 0, "AGENT1", "0", "N", "2026-03-02 10:00", 0, 1);
        activity(2, 102, 1, "OTHER", "1", "N", "2026-03-01 09:00", 0, 1);
        activity(3, 102, 1, "OTHER", "0", "N", "2026-03-01 11:00", 0, 1);
        activity(4, 103, 1, "AGENT1", "0", "N", "2026-03-01 12:00", 0, 1);
        activity(5, 201, 0, "AGENT1", "0", "N", "2026-03-02 10:00", 0, 2);
        activity(6, 104, 0, "AGENT1", "0", "Y", "2026-03-03 00:00", 7001, 1);
        activity(7, 101, 0, "OTHER", "1", "N", "2026-03-02 12:00", 0, 1);

        const auto resCard = [](qint64 no, qint64 profileNo, qint64 agent, qint64 branch, const char *title,
                                qint64 agency) {
            run(QStringLiteral("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, CREATEAGENT_LINKNO, BRANCH_LINKNO, "
                               "TRIPTITLE, TRIPSTARTDATE, AGENCY_LINKNO) values (%1, %2, %3, %4, '%5', '2026-05-01', %6)")
                    .arg(no)
                    .arg(profileNo)
                    .arg(agent)
                    .arg(branch)
                    .arg(QLatin1String(title))
                    .arg(agency));
        };
        resCard(7001, 101, 900, 1, "Rome", 1);
        resCard(7002, 102, 901, 2, "Oslo", 1);
        resCard(7003, 103, 900, 1, "Lima", 1);
        resCard(7004, 104, 900, 1, "Kyiv", 1);
        resCard(7005, 201, 900, 1, "Rome", 2);
        run(QStringLiteral("update RESCARD set CLIENTFEEDBACK='%1' where RESCARDNO=7001").arg(QString(1000, u'x')));
        const auto reservation = [](qint64 no, qint64 resCardNo, int status, qint64 fare) {
            run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, RESCONFSTATUS_LINKNO, "
                               "CALCTOTALFARE, VENDOR_LINKNO, AGENCY_LINKNO) values (%1, %2, %3, %4, 901, 1)")
                    .arg(no)
                    .arg(resCardNo)
                    .arg(status)
                    .arg(fare));
        };
        reservation(81, 7001, 2, 10000);
        reservation(82, 7001, 2, 5000);
        reservation(83, 7001, 1, 99900);
        reservation(84, 7002, 2, 2500);
        run("insert into BOOKING (BOOKINGNO, RESERVATION_LINKNO, TOTALFARE, CLIENTPAYSTATUS_LINKCODE, AGENCY_LINKNO) "
            "values (91, 81, 12000, 'O', 1)");
        run("insert into BOOKING (BOOKINGNO, RESERVATION_LINKNO, TOTALFARE, CLIENTPAYSTATUS_LINKCODE, AGENCY_LINKNO) "
            "values (92, 82, 4000, 'V', 1)");
    }

    /// The keys a hand-written statement returns, in its order.
    static QList<qint64> expectedKeys(const QString &sql)
    {
        FbTransaction t(database(), {.readOnly = true});
        FbStatement s(database(), t, sql);
        s.execute(t);
        QList<qint64> keys;
        while (s.next())
            keys << s.value(0).toLongLong();
        return keys;
    }

    /// Runs a statement a buffer built (limited to agency 1 like the module's) and
    /// answers the distinct values of its column `key`, sorted.
    static QList<qint64> keysOfStatement(TKSPlusSQLGenerator &g, const QString &mainAlias, const QString &key)
    {
        g.Where().Add(mainAlias + QStringLiteral(".AGENCY_LINKNO=1"));
        g.Evaluate();
        FbTransaction t(database(), {.readOnly = true});
        FbStatement s(database(), t, g.SQLText());
        s.execute(t);
        QList<qint64> keys;
        while (s.next())
            if (!keys.contains(s.value(key).toLongLong()))
                keys << s.value(key).toLongLong();
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    void SetUp() override
    {
        session = makeSession(1);
        grantEveryRecordRight(*session);
    }
    void TearDown() override { session.reset(); }

    std::unique_ptr<TBaseDatabaseDataModule> session;
};
