/*
 * Runs the manager module against a test database, with the stub filter supplying the criteria. A
 * test stores filter streams for one of three levels, runs that level and reads the keys, row
 * counts, SQL texts or open transactions that result. The database rows are inserted once for the
 * suite, while the session and module are new for each test, so a test that adds rows has to
 * remove them. Queries may run in the background: a callback set on the module then waits until
 * the query is done. The last test needs neither database nor module.
 */
#include "features/query/server/tdmmanagerserver.h"

#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/preparedstatementshelf.h"
#include "data/tdmbasedatabaseconnection.h"
#include "features/query/server/managersqlbuild.h"
#include "features/query/sql/tcollist.h"
#include "platform/exception.h"

#include "server/servermodulefixture.h"
#include "stubmanagerserver.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <thread>

namespace {

using stubmanager::StubManagerServer;

// Gives the tests a short name for building a stream; zero for key or topX leaves that criterion
// out of the statement.
QByteArray filter(const QString &name, qint64 key = 0, qint64 topX = 0)
{
    return stubmanager::Filter(name, key, topX);
}

QList<qint64> managerKeysOf(DataSet &rows)
{
    // Walks to the end of the result, so the cursor stands past the last row afterwards; a test
    // that counts from the start has to call first() again.
    QList<qint64> keys;
    for (rows.first(); !rows.eof(); rows.next())
        keys << rows.fieldByName(QStringLiteral("PROFILENO")).asLargeInt();
    return keys;
}

/// Every row's values in field order, read through the cursor (a result still being read is read to its end).
QList<QVariantList> valuesOf(DataSet &rows)
{
    QList<QVariantList> values;
    for (rows.first(); !rows.eof(); rows.next()) {
        QVariantList row;
        for (int i = 0; i < rows.fieldCount(); ++i)
            row << rows.field(i).value();
        values << row;
    }
    return values;
}

qsizetype countLines(const QStringList &sql, const QString &text)
{
    // Counts lines that contain the text, not occurrences, so two matches within one line count
    // once.
    return std::count_if(sql.cbegin(), sql.cend(), [&](const QString &line) { return line.contains(text); });
}

} // namespace

// Agency 1: Adams (101, two communications), Baker (102), Cole (3000000103, a key beyond 32 bits),
// 2,500 profiles named BULKA and 2,501 named BULKB; Adams and Baker have sales, Baker the most.
// Agency 2: another Adams (201) and BULKA (a key beyond them).
class TdmManagerServerTest : public ServerModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        // The base fixture goes first, since the inserts below need what it sets up.
        ServerModuleFixture::SetUpTestSuite();
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (101, 'I', 'Adams', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (102, 'I', 'Baker', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
            "values (3000000103, 'I', 'Cole', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (201, 'I', 'Adams', 2)");
        // Shares its name with the 2,500 profiles of agency 1: a query that forgot the agency
        // would return 2,501 rows for BULKA.
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (9999, 'I', 'BULKA', 2)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (5, 'I', 'SLOW', 1)");
        // One block inserts all 5,001 rows on the server. Numbers 0 to 2499 become BULKA and 2500
        // to 5000 BULKB, which puts the two names on either side of the 2,500 row limit of the
        // count tests.
        run("execute block as declare i integer = 0; begin while (i < 5001) do begin "
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
            "values (10000 + :i, 'I', iif(:i < 2500, 'BULKA', 'BULKB'), 1); i = i + 1; end end");
        run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
            "values (1, 101, 2, '555-1', 1)");
        run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
            "values (2, 101, 3, 'a@b.test', 1)");
        // Stores an invoice with a single booking under the same number, so the fare is the
        // client's whole sales figure for that sale.
        const auto sale = [](int invoice, int client, int fare, int agency) {
            run(QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, "
                               "INVOICETYPE_LINKCODE, CLIENT_LINKNO, AGENCY_LINKNO) values (%1, '2026-03-01', %1, 0, "
                               "'S', %2, %3)")
                    .arg(invoice).arg(client).arg(agency));
            run(QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, TOTALFARE, AGENCY_LINKNO) "
                               "values (%1, %1, %2, %3)")
                    .arg(invoice).arg(fare).arg(agency));
        };
        sale(501, 101, 1000, 1);
        sale(502, 102, 5000, 1);
        // The largest sale of all belongs to agency 2, so a ranking that ignored the agency would
        // put client 201 first.
        sale(503, 201, 9000, 2);
    }

    void SetUp() override
    {
        // The session belongs to agency 1, which is what the agency parameter of the queries is
        // expected to hold.
        session = makeSession(1);
        module = std::make_unique<StubManagerServer>();
        module->SetDatabaseDM(session.get());
    }
    void TearDown() override
    {
        // The module goes before the session it was given, because it works on that session's
        // connection.
        module.reset();
        session.reset();
    }

    /// The screen's wait: until the module tells the query is done.
    void waitInBackground()
    {
        // The callback must not return before the query is done. It yields instead of sleeping,
        // and its counter lets a test prove that each run went through the background path.
        module->SetOnQueryAfterOpen([this] {
            ++backgroundRuns;
            while (!module->IsQueryDone())
                QThread::yieldCurrentThread();
        });
    }

    /// The transactions of the session's attachment besides the one asking.
    qint64 sessionTransactions()
    {
        FbAttachment &attachment = *session->DBConnection();
        // A new transaction for each call, because Firebird freezes its monitoring tables at the
        // first read within a transaction; a reused one would keep reporting the old number. The
        // query leaves this transaction out of its own result.
        FbTransaction transaction(attachment, FbTransactionOptions{.readOnly = true});
        FbStatement count(attachment, transaction,
                          "select count(*) from MON$TRANSACTIONS where MON$ATTACHMENT_ID = "
                          "current_connection and MON$TRANSACTION_ID <> current_transaction");
        count.execute(transaction);
        count.next();
        const qint64 transactions = count.value(0).toLongLong();
        count.close();
        transaction.commit();
        return transactions;
    }

    std::unique_ptr<TBaseDatabaseDataModule> session;
    std::unique_ptr<StubManagerServer> module;
    int backgroundRuns = 0;
};

// Uses a name held by both agencies, so finding 101 without 201 shows that the agency condition
// works. The key asked for at level 2 lies above 2147483647 and would be damaged by a signed
// 32-bit conversion on its way through the stream or the parameters.
TEST_F(TdmManagerServerTest, each_level_runs_its_filter_for_the_session_agency_only)
{
    waitInBackground();
    module->FilesLevel1() = filter(QStringLiteral("Adams"));
    module->RunLevel1Query();
    EXPECT_EQ(managerKeysOf(module->qLevel1().Rows()), QList<qint64>{101});
    EXPECT_EQ(countLines(module->qLevel1().SQL(), QStringLiteral("P.AGENCY_LINKNO=:AGENCY")), 1);

    module->FilesLevel2() = filter({}, 3000000103LL);
    module->RunLevel2Query();
    // Without a top X criterion the current dataset is the query's own result, not the client
    // copy.
    EXPECT_EQ(&module->CurrentL2Dataset(), &module->qLevel2().Rows());
    EXPECT_EQ(managerKeysOf(module->qLevel2().Rows()), QList<qint64>{3000000103LL});

    module->FilesLevel3() = {filter(QStringLiteral("Adams"))};
    module->RunLevel3Query();
    EXPECT_EQ(managerKeysOf(module->qLevel3().Rows()), QList<qint64>{101});
    // A finished level 3 run leaves no dialog streams behind.
    EXPECT_TRUE(module->DialogStreams().isEmpty());
    EXPECT_EQ(backgroundRuns, 3);
    EXPECT_TRUE(module->IsQueryDone());
}

// Level 2 serves as the yardstick: the same filter is read there in full, then at level 1, where
// rows may still be arriving after the query has opened. Both must agree in fields, values and
// order.
TEST_F(TdmManagerServerTest, a_level1_result_opens_on_its_first_rows_and_the_rest_comes_as_a_whole_read_has_it)
{
    waitInBackground();
    TColList &columns = module->ColumnList();
    columns.GetColItems(1)->ColState = cisVisibleToUserAndSelected; // a detail column: a left join, NULLs
    const qint64 transactionsBefore = sessionTransactions();
    // Covers a long result of 2,501 rows, one of two rows (Adams with two communications) and an
    // empty one.
    for (const char *name : {"BULKB", "Adams", "Nobody"}) {
        SCOPED_TRACE(name);
        module->FilesLevel2() = filter(QString::fromLatin1(name));
        module->RunLevel2Query();
        const QList<QVariantList> whole = valuesOf(module->CurrentL2Dataset());

        module->FilesLevel1() = filter(QString::fromLatin1(name));
        module->RunLevel1Query();
        DataSet &rows = module->qLevel1().Rows();
        ASSERT_TRUE(rows.isActive());
        EXPECT_TRUE(module->IsQueryDone());
        // A lower bound, as the reading may already be further than the first packet when the
        // check runs.
        EXPECT_GE(rows.recordCount(), std::min<int>(int(whole.size()), ManagerStream::FirstPacketRows));
        EXPECT_EQ(rows.fieldCount(), module->CurrentL2Dataset().fieldCount());
        // This comparison reads the level 1 result to its end; the exact record count, the absent
        // row source and the ended transaction below hold only after it.
        EXPECT_EQ(valuesOf(rows), whole);
        EXPECT_EQ(rows.recordCount(), whole.size());
        EXPECT_EQ(rows.pendingRowSource(), nullptr);
        EXPECT_EQ(sessionTransactions(), transactionsBefore) << "the reading transaction ends with the rows";
    }

    // Closed while its rows may still be read, the result stops the reading and its transaction.
    module->FilesLevel1() = filter({});
    // With no criterion the result covers the whole agency, so rows may well be outstanding when
    // it is closed.
    module->RunLevel1Query();
    module->qLevel1().Close();
    EXPECT_EQ(sessionTransactions(), transactionsBefore);
    module->RunLevel1Query();
    // Moving to the last row forces the rest to be read, which makes the count complete: 5,001
    // bulk profiles, four single ones, and one extra row for the second communication of Adams,
    // 5,006 together.
    module->qLevel1().Rows().last();
    EXPECT_EQ(module->qLevel1().Rows().recordCount(), 5001 + 4 + 1) << "a detail row each for the two of Adams";
}

TEST_F(TdmManagerServerTest, a_level1_run_again_reads_the_rows_there_now_and_only_the_last_search_stays_prepared)
{
    waitInBackground();
    const PreparedStatementShelf &shelf = *session->DatabaseConnection()->StatementShelf();
    const auto runLevel1 = [this](const char *name) {
        module->FilesLevel1() = filter(QString::fromLatin1(name));
        module->RunLevel1Query();
        // The keys are collected before closing, since the rows are gone afterwards.
        const QList<qint64> keys = managerKeysOf(module->qLevel1().Rows());
        // Closed, the result has its reading ended and its statement given back.
        module->qLevel1().Close();
        return keys;
    };
    // Deletes the profile from a destructor, so it also goes when an exception leaves the test
    // early; a leftover row would upset the fixed totals of other tests on the same database.
    struct RemoveKeller
    {
        ~RemoveKeller() { run("delete from PROFILE where NAME = 'Keller'"); }
    } removeKeller;

    // Measured as a difference, because the shelf may already hold statements of the session
    // itself.
    const int before = shelf.size();
    EXPECT_TRUE(runLevel1("Keller").isEmpty());
    const int kept = shelf.size();
    EXPECT_EQ(kept, before + 1) << "the statement waits prepared for the next run";
    // Inserted between two runs of the same search, so the second run proves that neither old rows
    // nor an old snapshot come back with the kept statement.
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (104, 'I', 'Keller', 1)");
    EXPECT_EQ(runLevel1("Keller"), QList<qint64>{104}) << "the statement kept from the last run sees the new profile";
    EXPECT_EQ(shelf.size(), kept);
    for (const char *name : {"Adams", "Baker", "Cole", "BULKB"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(runLevel1(name).isEmpty());
        EXPECT_EQ(shelf.size(), kept) << "a new search lets the statement of the one before go";
    }
    // Baker's statement was dropped two searches ago and has to be prepared again without trouble.
    EXPECT_EQ(runLevel1("Baker"), QList<qint64>{102});
}

TEST_F(TdmManagerServerTest, two_level3_filters_make_one_union_counted_by_its_keys)
{
    module->FilesLevel3() = {filter(QStringLiteral("BULKA")), filter(QStringLiteral("BULKB"))};
    module->RunLevel3Query();
    const QStringList &sql = module->qLevel3().SQL();
    EXPECT_EQ(countLines(sql, QStringLiteral("UNION")), 1);
    // Each half of the union needs its own agency condition; with it missing from the BULKA half,
    // profile 9999 would raise the total to 5,002.
    EXPECT_EQ(countLines(sql, QStringLiteral("P.AGENCY_LINKNO=:AGENCY")), 2);
    DataSet &rows = module->CurrentL3Dataset();
    ASSERT_EQ(rows.recordCount(), 5001);

    rows.first();
    // ProcessCount leaves its answer in the dataset's tag. Here 2,500 + 2,501 rows lie ahead, too
    // many to walk, so the keys are read from the database.
    module->ProcessCount(rows, ptLevel3);
    EXPECT_EQ(rows.tag(), 5001);
    const QStringList &keySql = module->FetchCountQuery().SQL();
    EXPECT_EQ(countLines(keySql, QStringLiteral("COUNT(")), 0);
    EXPECT_EQ(countLines(keySql, QStringLiteral("P.AGENCY_LINKNO=:AGENCY")), 2);
    EXPECT_TRUE(module->CountQuery().SQL().isEmpty()) << "no COUNT statement for a union";
}

TEST_F(TdmManagerServerTest, counts_walk_up_to_2500_rows_and_ask_the_database_beyond)
{
    const struct
    {
        const char *name;
        qint64 count;
        bool countStatement;
    } cases[] = {{"BULKA", 2500, false}, {"BULKB", 2501, true}, {"Adams", 1, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied first, as the presence of a COUNT statement is the sign of which way was taken,
        // and one left by an earlier case would mislead.
        module->CountQuery().SQL().clear();
        module->FilesLevel1() = filter(QString::fromLatin1(c.name));
        module->RunLevel1Query();
        DataSet &rows = module->qLevel1().Rows();
        // Counting starts at the current row, so the cursor position decides between walking and
        // asking: 2,500 rows ahead are walked, 2,501 are not.
        rows.first();
        module->ProcessCount(rows, ptLevel1);
        EXPECT_EQ(rows.tag(), c.count);
        EXPECT_EQ(!module->CountQuery().SQL().isEmpty(), c.countStatement);
        if (c.countStatement) {
            EXPECT_EQ(countLines(module->CountQuery().SQL(), QStringLiteral("P.AGENCY_LINKNO=:AGENCY")), 1);
        }
    }
}

TEST_F(TdmManagerServerTest, a_count_without_count_statement_counts_the_keys_of_the_query_itself)
{
    // A level-1 count leaves its COUNT statement behind; a count of another level must not run it.
    module->FilesLevel1() = filter(QStringLiteral("BULKB"));
    module->RunLevel1Query();
    module->qLevel1().Rows().first();
    module->ProcessCount(module->qLevel1().Rows(), ptLevel1);
    ASSERT_EQ(module->qLevel1().Rows().tag(), 2501);

    module->FilesLevel2() = filter(QStringLiteral("BULKA"));
    module->RunLevel2Query();
    DataSet &rows = module->CurrentL2Dataset();
    rows.first();
    rows.next(); // 2,499 rows remain: walked
    // The tag must include the row already passed: 1 behind the cursor and 2,499 ahead give 2500.
    module->ProcessCount(rows, ptNone);
    EXPECT_EQ(rows.tag(), 2500);
    // From the start 2,500 rows remain, from an earlier row of a longer result more: by keys.
    module->FilesLevel2() = filter(QStringLiteral("BULKB"));
    module->RunLevel2Query();
    module->CurrentL2Dataset().first();
    module->ProcessCount(module->CurrentL2Dataset(), ptNone);
    EXPECT_EQ(module->CurrentL2Dataset().tag(), 2501);
    EXPECT_FALSE(module->FetchCountQuery().SQL().isEmpty());

    // With the count query forbidden and 2,501 rows ahead, level 1 has no way left to count and
    // must raise its message instead of storing a number.
    module->canUseCountQuery = false;
    module->FilesLevel1() = filter(QStringLiteral("BULKB"));
    module->RunLevel1Query();
    module->qLevel1().Rows().first();
    try {
        module->ProcessCount(module->qLevel1().Rows(), ptLevel1);
        FAIL() << "counted";
    } catch (const Exception &failure) {
        EXPECT_EQ(failure.message(), TdmManagerServer::UnableToCount);
    }
}

TEST_F(TdmManagerServerTest, a_detail_column_repeats_rows_and_the_count_takes_distinct_keys)
{
    TColList &columns = module->ColumnList();
    columns.GetColItems(1)->ColState = cisVisibleToUserAndSelected;
    module->FilesLevel1() = filter(QStringLiteral("Adams"));
    module->RunLevel1Query();
    DataSet &rows = module->qLevel1().Rows();
    // Two communications make two rows with the same key; the count below has to report one
    // profile, not two rows.
    EXPECT_EQ(managerKeysOf(rows), (QList<qint64>{101, 101}));
    module->ProcessCount(rows, ptLevel1);
    EXPECT_EQ(rows.tag(), 1);
}

TEST_F(TdmManagerServerTest, top_x_runs_through_the_client_copy_with_the_best_clients)
{
    waitInBackground();
    TColList &columns = module->ColumnList();
    // The sort column is what gives the client copy its index order.
    columns.SetSortByColItem(0, columns.GetColItems(0));
    module->FilesLevel2() = filter({}, 0, 1);
    module->RunLevel2Query();
    ASSERT_EQ(&module->CurrentL2Dataset(), &module->cdsLevel2());
    EXPECT_TRUE(module->IsTopXInUse());
    DataSet &copy = module->cdsLevel2();
    // Within agency 1 Baker has sold 5000 and Adams 1000, so the best single client is 102.
    EXPECT_EQ(managerKeysOf(copy), QList<qint64>{102}) << "agency 2's bigger client stays out";
    // The run itself sets the tag here; no ProcessCount is called.
    EXPECT_EQ(copy.tag(), 1);
    EXPECT_EQ(copy.indexName(), QStringLiteral("IDX"));
    // The rows now live in the copy, so the query behind it is expected to be closed.
    EXPECT_FALSE(module->qLevel2().IsOpen());

    module->FilesLevel3() = {filter({}, 0, 2)};
    module->RunLevel3Query();
    ASSERT_EQ(&module->CurrentL3Dataset(), &module->cdsLevel3());
    // By sales the order would be 102, 101; sorted by name, Adams comes before Baker.
    EXPECT_EQ(managerKeysOf(module->cdsLevel3()), (QList<qint64>{101, 102})) << "in the order of the name column";
    module->FilesLevel3() = {filter({}, 0, 2), filter(QStringLiteral("Cole"))};
    // Picks the dataset from the filters alone, without running the query.
    module->UpdateCurrentL3DatasetFromFilter();
    EXPECT_EQ(&module->CurrentL3Dataset(), &module->qLevel3().Rows()) << "several filters never use the copy";
}

TEST_F(TdmManagerServerTest, a_long_query_cancelled_from_another_thread_ends_and_the_next_run_works)
{
    QElapsedTimer timer;
    std::thread canceller;
    // Starts the cancelling thread once the module reports the query as under way, then waits as a
    // screen would. Everything is captured by reference, so the callback must not be used after
    // this test's locals are gone.
    module->SetOnQueryAfterOpen([&] {
        timer.start();
        canceller = std::thread([&] { module->CancelQuery(); });
        while (!module->IsQueryDone())
            QThread::yieldCurrentThread();
    });
    module->FilesLevel1() = filter(QStringLiteral("SLOW"));
    QString failure;
    try {
        module->RunLevel1Query();
    } catch (const std::exception &error) {
        failure = messageOf(error);
    }
    // Joined before the expectations, since destroying a running std::thread terminates the
    // program; it is not joinable if the callback was not reached.
    if (canceller.joinable())
        canceller.join();
    EXPECT_EQ(failure, QString()) << "a cancelled query stays closed, nothing raised";
    const qint64 elapsed = timer.elapsed();
    EXPECT_LT(elapsed, 5000) << "the statement alone would run for hours";
    EXPECT_FALSE(module->qLevel1().IsOpen());
    EXPECT_TRUE(module->IsQueryDone());
    RecordProperty("cancelled_after_ms", int(elapsed));

    // Replaces the callback above, which would otherwise start another cancelling thread during
    // the next run.
    waitInBackground();
    module->FilesLevel1() = filter(QStringLiteral("Baker"));
    module->RunLevel1Query();
    EXPECT_EQ(managerKeysOf(module->qLevel1().Rows()), QList<qint64>{102});
    module->CancelQuery(); // nothing runs: nothing happens
    EXPECT_TRUE(module->qLevel1().IsOpen());
}

TEST_F(TdmManagerServerTest, streams_are_checked_summarised_and_defaulted)
{
    // One stream each with a name, a key and nothing, which yields the three kinds of summary
    // line.
    module->LoadStreams({filter(QStringLiteral("Adams")), filter({}, 7), filter({})});
    QStringList lines;
    module->GenComments(&lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("1. (Name Is Equal to \"Adams\")"),
                                  QStringLiteral("2. (Key Is Equal to 7)"), QStringLiteral("3. All Profiles")}));

    // Bytes that are no complete filter stream must be refused while loading, before a query is
    // built from them.
    EXPECT_THROW(module->LoadStreams({QByteArray("\x09\x06", 2)}), std::exception);

    module->FilesLevel1() = filter({}, -1); // an operator the filter type forbids
    try {
        module->RunLevel1Query();
        FAIL() << "ran";
    } catch (const Exception &failure) {
        EXPECT_EQ(failure.message(), ManagerSQL::FilterConversionFailed);
    }
    EXPECT_FALSE(module->qLevel1().IsOpen());

    // An empty list is replaced by one default filter, which selects the whole agency: 5,001 bulk
    // profiles and four others, without a detail column to repeat rows.
    module->FilesLevel3().clear();
    module->RunLevel3Query();
    EXPECT_EQ(module->FilesLevel3().size(), 1);
    EXPECT_EQ(module->qLevel3().Rows().recordCount(), 5001 + 4);
}

TEST(ManagerResultsTest, the_list_views_find_each_shown_dataset_once)
{
    FieldDefs defs;
    defs.add(QStringLiteral("PROFILENO"), ftLargeint);
    DataSet shown;
    shown.setFieldDefs(defs);
    shown.createDataSet();
    DataSet quiet;
    quiet.setFieldDefs(defs);
    quiet.createDataSet();
    quiet.disableControls();
    std::vector<DataSet *> list;
    // Added twice to show that a dataset already in the list is not repeated; the one with
    // disabled controls is left out.
    ManagerResults::DataSetWithNested(list, shown);
    ManagerResults::DataSetWithNested(list, shown);
    ManagerResults::DataSetWithNested(list, quiet);
    EXPECT_EQ(list, std::vector<DataSet *>{&shown});
    quiet.enableControls();
}
