/*
 * Checks the change log module's reading side on a small, fixed set of rows. Criteria are set as
 * parameters or sent as JSON; the tests compare the where clause they produce, the record numbers
 * found and the lines the statement leaves in the debug log. The rows are inserted once for the
 * suite and no test changes them, so the expected numbers can be exact.
 */
#include "features/profiles/server/tdmserverhistory.h"

#include "data/debuglog.h"

#include "server/servermodulefixture.h"

#include <QDateTime>

#include <memory>

namespace {

using Values = std::vector<std::pair<const char *, QVariant>>;

// Sorts the keys so that the comparison does not depend on row order, but keeps duplicates: a
// record with two log rows appears twice. A dataset that is not open gives an empty list.
QList<qint64> recNosOf(DataSet &rows)
{
    QList<qint64> keys;
    if (!rows.isActive())
        return keys;
    for (rows.first(); !rows.eof(); rows.next())
        keys << rows.fieldByName("recNo").asLargeInt();
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The listener is a plain function and cannot capture anything, so the lines it hears are kept in
// this static list, which the test has to clear before each pass.
QStringList &heardLines()
{
    static QStringList lines;
    return lines;
}

void hearLine(const QString &line)
{
    heardLines() << line;
}

} // namespace

class TdmServerHistoryTest : public ServerModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        run("delete from CHANGELOG");
        struct Row
        {
            const char *table, *stamp, *action;
            int recNo;
            const char *user;
            int agency;
        };
        // Each row serves a criterion: record 1 occurs twice to show duplicates, View lies outside
        // the Create,Update list, record 4 belongs to another table, and record 5 belongs to
        // agency 2 and must not turn up in any result.
        const Row rows[] = {
            {"PROFILE", "2026-03-01 09:00", "Create", 1, "AGENT1", 1},
            {"PROFILE", "2026-03-02 10:00", "Update", 1, "AGENT2", 1},
            {"PROFILE", "2026-03-03 11:00", "View", 2, "AGENT1", 1},
            {"PROFILE", "2026-03-04 12:00", "Create", 3, "AGENT2", 1},
            {"RESCARD", "2026-03-04 12:00", "Create", 4, "AGENT1", 1},
            {"PROFILE", "2026-03-04 12:00", "Create", 5, "AGENT1", 2},
        };
        for (const Row &r : rows)
            run(QStringLiteral("insert into CHANGELOG (TABLENAME, TIME_STAMP, LOGACTION, RECNO, USERID, AGENCY_LINKNO) "
                               "values ('%1', '%2', '%3', %4, '%5', %6)")
                    .arg(QLatin1String(r.table), QLatin1String(r.stamp), QLatin1String(r.action))
                    .arg(r.recNo)
                    .arg(QLatin1String(r.user))
                    .arg(r.agency));
    }

    void SetUp() override
    {
        ServerModuleFixture::SetUp();
        m_session = makeSession(1);
        m_module.SetDatabaseDM(m_session.get());
    }

    // Declared before the module, and therefore destroyed after it, because the module is given
    // just a raw pointer to the session.
    std::unique_ptr<TBaseDatabaseDataModule> m_session;
    TdmServerHistory m_module;
};

TEST_F(TdmServerHistoryTest, CriteriaSelectTheAgencysChangeLogRows)
{
    struct Case
    {
        const char *name;
        Values params;
        QString where;
        QList<qint64> recNos;
    };
    // In the third case the period ends on 2 March at 00:00, so record 1's update at 10:00 that
    // day falls outside and its creation on 1 March at 09:00 is the one row left. In the second,
    // agent1 finds AGENT1 because the statement puts the parameter in upper case.
    const Case cases[] = {
        {"two actions from a time on",
         {{"tableName", "PROFILE"}, {"logAction", "Create,Update"},
          {"timeStampFrom", QDateTime(QDate(2026, 3, 2), QTime(0, 0))}},
         "Where Agency_LinkNo=:AgencyNo AND TableName = :tableName AND LogAction in (:logAction_1,:logAction_2) AND "
         "Time_Stamp>=:timeStampFrom",
         {1, 3}},
        {"one action by a user, any case",
         {{"logAction", "Create"}, {"userID", "agent1"}},
         "Where Agency_LinkNo=:AgencyNo AND LogAction = :logAction AND UserID = Upper(:userID)", {1, 4}},
        {"one record within a period",
         {{"recNo", qint64(1)}, {"timeStampFrom", QDateTime(QDate(2026, 3, 1), QTime(0, 0))},
          {"timeStampTo", QDateTime(QDate(2026, 3, 2), QTime(0, 0))}},
         "Where Agency_LinkNo=:AgencyNo AND RecNo=:recNo AND Time_Stamp Between :timeStampFrom and :timeStampTo",
         {1}},
        {"no criteria: the agency's rows only", {}, "Where Agency_LinkNo=:AgencyNo", {1, 1, 2, 3, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Runs before PrepareQuery and again before GetData, so that each starts from the criteria
        // as given. The reset comes first, or values of the previous case would still restrict
        // this one.
        const auto set = [&] {
            m_module.GetParamDefs().ResetValues(true);
            for (const auto &[name, value] : c.params)
                m_module.GetParams().paramByName(QString::fromLatin1(name)).setValue(value);
        };
        set();
        const QString sql = m_module.PrepareQuery();
        // The comparison starts at the from clause, which leaves the column list free to change.
        EXPECT_EQ(sql.mid(sql.indexOf(QStringLiteral("from changeLog"))), QStringLiteral("from changeLog ") + c.where);
        set();
        EXPECT_EQ(recNosOf(m_module.GetData(&m_module.GetParams())), c.recNos);
    }
}

// Agency 1 has four PROFILE rows for three records, since record 1 was created and then updated.
// The list must name it once, unlike GetData above.
TEST_F(TdmServerHistoryTest, RecordNumberListGivesEachRecordOnce)
{
    RecNoArray list;
    m_module.GetRecNoList(nullptr, R"({"tableName": "PROFILE"})", list, QStringLiteral("recNo"));
    EXPECT_EQ(list, (RecNoArray{1, 2, 3}));
}

TEST_F(TdmServerHistoryTest, StatementLinesReachTheLogOnlyWhenItKeepsInformationLines)
{
    // The log outlives this test, so its priority is remembered here and put back at the end.
    const int priority = DebugLog().LogPriority();
    for (const int logPriority : {0, 1}) {
        SCOPED_TRACE(logPriority);
        DebugLog().SetLogPriority(logPriority);
        DebugLog().RegisterListener(hearLine);
        heardLines().clear();
        RecNoArray list;
        m_module.GetRecNoList(nullptr, R"({"userID": "agent1"})", list, QStringLiteral("recNo"));
        DebugLog().RegisterListener(hearLine, true);
        const auto heard = [](const QString &text) {
            return std::any_of(heardLines().begin(), heardLines().end(),
                               [&text](const QString &line) { return line.contains(text); });
        };
        // Both the statement and its parameter value must appear at priority 0 and both be absent
        // at 1.
        EXPECT_EQ(heard(QStringLiteral("[SQL] ")), logPriority == 0);
        EXPECT_EQ(heard(QStringLiteral("userID=agent1")), logPriority == 0);
    }
    DebugLog().SetLogPriority(priority);
}
