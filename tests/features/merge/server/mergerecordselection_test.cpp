/*
 * Checks how a merge decides which records it covers: from single numbers, from the rows of a
 * grid, from the text of the manager's query, or through rows in PROFILECROSSREF when the
 * selection is large. In the client tests the module gets a grid and a query, SetIsCurrentView
 * then settles where the keys come from, and preparing passes them to the server module, which
 * builds the SQL. Other tests use the server module or the SQL text functions alone, without a
 * client.
 */
#include "features/merge/client/mergegridrows.h"
#include "features/merge/client/tdmmergedoctempclient.h"
#include "features/merge/server/mergesqltext.h"
#include "features/merge/server/tdmmergedoctempserver.h"
#include "platform/exception.h"

#include "mergequeryfixture.h"

class MergeRecordSelectionTest : public MergeQueryFixture
{
protected:
    // Selects the first count bulk profiles: 1499 gives 1001 to 2499. Counts above 1500 would find
    // no further rows. The clauses stand on lines of their own because the modules take the query
    // as a list of lines.
    QString bulkSql(int count) const
    {
        return QStringLiteral("SELECT\nP.PROFILENO,\nP.PROFILETYPE_LINKCODE\nFROM\nPROFILE P\nWHERE\n"
                              "P.PROFILENO BETWEEN 1001 AND %1\nORDER BY P.PROFILENO")
            .arg(1000 + count);
    }

    // Rows of one merge are found by LOGINNAME, the column that holds the report ID here.
    static int crossRefRows(const QString &reportID)
    {
        return value(QStringLiteral("select count(*) from PROFILECROSSREF where LOGINNAME = '%1'").arg(reportID)).toInt();
    }
};

// In these properties -1 stands for "not set", while 0 already counts as a given profile. Setting
// -1 is ignored and does not reset an earlier number.
TEST_F(MergeRecordSelectionTest, TheSingleRecordPropertiesAndTheCurrentViewSwitch)
{
    TdmMergeServer module;
    EXPECT_EQ(module.ProfileNo(), -1);
    EXPECT_EQ(module.RescardNo(), -1);
    EXPECT_EQ(module.PassengerNo(), -1);
    module.SetPassengerNo(12);
    EXPECT_EQ(module.PassengerNo(), 12);
    // A second traveler makes the single-number getter ambiguous, and it throws instead of
    // returning the first.
    module.PassNoList().append(13);
    try {
        (void)module.PassengerNo();
        FAIL() << "two travelers read as one";
    } catch (const std::exception &error) {
        EXPECT_EQ(messageOf(error), QStringLiteral("TdmMergeServer.GetSinglePassNo: FPassNoList.Count>1"));
    }
    module.SetProfileNo(-1);
    EXPECT_FALSE(module.SingleProfileOnly());
    module.SetProfileNo(0);
    EXPECT_TRUE(module.SingleProfileOnly());
    module.SetProfileNo(-1);
    EXPECT_TRUE(module.SingleProfileOnly()) << "-1 clears nothing";
    module.SetRescardNo(7);
    EXPECT_TRUE(module.SingleRescardOnly());

    module.SetReportID(QStringLiteral("REPQ1"));
    module.SetUseCrossRef(true);
    module.SetIsCurrentView(false);
    EXPECT_EQ(module.ReportID(), QStringLiteral("REPQ1"));
    // Switching to the current view drops both the report ID and the cross-reference flag, so rows
    // stored for an earlier selection are no longer used.
    module.SetIsCurrentView(true);
    EXPECT_TRUE(module.ReportID().isEmpty());
    EXPECT_FALSE(module.UseCrossRef());
}

TEST_F(MergeRecordSelectionTest, TheTravelerAliasOfAManagerQuery)
{
    struct Case
    {
        const char *name;
        QStringList sql;
        const char *alias;
    };
    const QStringList traveler{"SELECT", "P.PROFILENO", "FROM", "PROFILE P",
                               "LEFT JOIN PROFILEPASSENGER PP ON PP.PROFILE_LINKNO=P.PROFILENO",
                               "LEFT JOIN PASSENGER T ON T.PASSENGERNO=PP.PASSENGER_LINKNO"};
    const QStringList profile{"SELECT", "P.PROFILENO", "FROM", "PROFILE P"};
    // The query's own alias is used only if every part of a union joins the traveler table under
    // it; otherwise the answer is LABPASS. A T_PRIMPASS join does not count, and neither does the
    // word PASSENGER inside a quoted text.
    const Case cases[] = {
        {"traveler in every part", traveler + QStringList{"UNION"} + traveler, "T"},
        {"one part without", traveler + QStringList{"UNION"} + profile, "LABPASS"},
        {"no lines", {}, "LABPASS"},
        {"primary traveler view only", {"SELECT", "P.PROFILENO", "FROM", "PROFILE P",
                                        "LEFT JOIN PASSENGER T_PRIMPASS ON T_PRIMPASS.PASSENGERNO=P.PROFILENO"}, "LABPASS"},
        {"named in a text", profile + QStringList{"WHERE", "P.NAME = 'PASSENGER Q'"}, "LABPASS"},
        {"a text holding UNION does not split", traveler + QStringList{"WHERE", "P.NAME <> 'X UNION PROFILE'"}, "T"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Masking hides the quoted texts, so that words such as UNION inside them are not taken
        // for SQL; Restore must bring back the exact lines.
        const MergeSqlText::MaskedQuery masked = MergeSqlText::Mask(c.sql);
        EXPECT_EQ(MergeSqlText::TravelerAlias(masked.lines), QLatin1String(c.alias));
        // Only list entries that are exactly UNION are counted, so one inside a quoted text adds
        // no part. An empty query still counts as one part.
        EXPECT_EQ(MergeSqlText::UnionParts(masked.lines).size(), c.sql.count(QStringLiteral("UNION")) + 1);
        EXPECT_EQ(MergeSqlText::Restore(masked.lines, masked), c.sql);
    }
}

TEST_F(MergeRecordSelectionTest, KeyListsComeFromTheGridRows)
{
    // Brown's key reads as empty: a current view stops there.
    DataSet &shown = managerResult(QStringLiteral(
        "select iif(PROFILENO = 2, null, PROFILENO) PROFILENO, PROFILETYPE_LINKCODE from PROFILE "
        "where PROFILENO in (1, 2, 3) order by NAME"));
    struct Case
    {
        const char *name;
        bool currentView;
        QList<int> selected;
        qint64 profileNo;
        QStringList keys;
    };
    // Ordered by name the rows are Adams, Brown, Clark, and selected indexes count from 0. So {1,
    // 2} means Brown, whose key is null, and Clark, which leaves "3". With nothing selected the
    // list holds a single "0", which matches no seeded profile, instead of being empty.
    const Case cases[] = {
        {"current view up to the first empty key", true, {}, -1, {"1"}},
        {"selected rows, the empty key skipped", false, {1, 2}, -1, {"3"}},
        {"no row selected", false, {}, -1, {"0"}},
        {"one given profile wins over the selection", false, {0, 2}, 3, {"3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto merge = CreateClientDM<TdmMergeDocTempClient>(m_connection.get());
        DataSetMergeRows grid(&shown, c.selected);
        merge->SetCurrentGrid(&grid);
        merge->SetCurrentQuery(&shown);
        // Collecting keys walks through the rows, so the cursor is put on a known row first to see
        // that it is restored.
        shown.setRecNo(2);
        merge->SetProfileNo(c.profileNo);
        merge->SetIsCurrentView(c.currentView);
        EXPECT_EQ(merge->ProfileKeyNoList(), c.keys);
        EXPECT_EQ(shown.recNo(), 2) << "the grid stays on its row";
        EXPECT_TRUE(merge->PassengerKeyNoList().isEmpty()) << "no traveler column";
    }
}

TEST_F(MergeRecordSelectionTest, FifteenHundredSelectedProfilesMergeThroughTheCrossReference)
{
    // One below the limit and the limit itself: 1499 keys go into the SQL as a list, 1500 go
    // through PROFILECROSSREF.
    for (const int count : {1499, 1500}) {
        SCOPED_TRACE(count);
        DataSet &shown = managerResult(bulkSql(count).replace(u'\n', u' '));
        QList<int> all;
        for (int row = 0; row < shown.recordCount(); ++row)
            all << row;
        auto merge = CreateClientDM<TdmMergeDocTempClient>(m_connection.get());
        DataSetMergeRows grid(&shown, all);
        merge->SetCurrentGrid(&grid);
        merge->SetCurrentQuery(&shown, lines(bulkSql(count)));
        // This call stores the selection and sets the report ID, as the checks right after it
        // show, so the grid and the query must be set before it.
        merge->SetIsCurrentView(false);
        const bool crossRef = count == 1500;
        ASSERT_EQ(merge->ReportID().startsWith(QStringLiteral("REPQ")), crossRef);
        // Copied because the client is gone by the time the last check needs the ID.
        QString reportID = merge->ReportID();
        if (crossRef) {
            EXPECT_EQ(crossRefRows(reportID), 1500);
            // A row of another agency's profile under the same report ID is not merged.
            run(QStringLiteral("insert into PROFILECROSSREF (LOGINNAME, PROFILE_LINKNO, PASSENGER_LINKNO) values ('%1', 9, -1)")
                    .arg(reportID));
        }
        // With the extra row there are 1501 entries under the report ID, yet the count stays at
        // 1500.
        EXPECT_EQ(merge->PrepareDocTempQuery(false), count);
        auto *server = dynamic_cast<TdmMergeDocTempServer *>(merge->LocalAppServer());
        ASSERT_NE(server, nullptr);
        const QString sql = server->MergeQuery().sql();
        EXPECT_EQ(sql.contains(QStringLiteral("PROFILECROSSREF")), crossRef);
        EXPECT_EQ(sql.contains(QStringLiteral("(P.PROFILENO IN (1001,1002,")), !crossRef);
        QSet<QString> profiles;
        for (const QString &profile : rowsOf(merge->MainQuery(), {QStringLiteral("PROFILENO")}))
            profiles.insert(profile);
        EXPECT_FALSE(profiles.contains(QStringLiteral("9")));
        // Destroying the client is what deletes its cross-reference rows, so the count is taken
        // only after this.
        merge.reset();
        if (crossRef) {
            EXPECT_EQ(crossRefRows(reportID), 0) << "the rows go with the merge";
        }
    }
}

TEST_F(MergeRecordSelectionTest, TooManyKeysWithoutACrossReferenceAreRefused)
{
    struct Case
    {
        const char *name;
        bool sqlQuery;
        bool travelers;
        const char *message;
    };
    const Case cases[] = {
        {"a manager query's keys need the report ID", true, false, "ReportID is not set.  Profilecrossref is required."},
        {"profile keys of another result", false, false, "ProfileKeyNoList is greater than max allowed."},
        {"traveler keys of another result", false, true, "PassengerKeyNoList is greater than max allowed."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TdmMergeDocTempServer module;
        module.SetDatabaseDM(m_session.get());
        DataSet shown;
        // Passing no lines marks a result that does not come from a manager's SQL; the refusal
        // then names the key list instead of the report ID.
        module.SetCurrentQuery(&shown, c.sqlQuery ? std::optional<QStringList>(lines(bulkSql(1500))) : std::nullopt);
        module.SetWithTrvlr(c.travelers);
        // For the traveler case only ten profile keys are added, 1001 to 1010, so that the 1,500
        // traveler keys alone reach the limit. The other cases add 1001 to 2500, and their
        // traveler loop below does not run.
        for (qint64 key = 1001; key <= (c.travelers ? 1010 : 2500); ++key)
            module.ProfileKeyNoList().add(key);
        for (qint64 key = 1; key <= (c.travelers ? 1500 : 0); ++key)
            module.PassengerKeyNoList().add(key);
        try {
            module.PrepareDocTempQuery(false);
            FAIL() << "prepared";
        } catch (const std::exception &error) {
            EXPECT_EQ(messageOf(error), QLatin1String(c.message));
        }
        module.SetDatabaseDM(nullptr);
    }
}
