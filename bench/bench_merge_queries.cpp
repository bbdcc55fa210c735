// A merge of 100,000 chosen profiles, as a document-template merge runs it:
// the cross-reference rows written under a new report ID (one prepared INSERT
// in one transaction) and removed again with the module, and the
// document-merge query read whole over those rows. The baselines are the
// same INSERTs and the same SELECT prepared once through the bare Firebird
// API. Ends with
//   "ratio merge_crossref_100k: <module/bare API>"
//   "ratio merge_doctemp_query_100k: <module/bare API>"
// KV_BENCH_PROFILES (default 100,000) sets the number of profiles.

#include "bareselect.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"
#include "mergebench.h"

#include "data/firebird/fbscript.h"
#include "features/merge/server/tdmmergedoctempserver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr qint64 Agency = 1;
// One ID ties the bare benchmarks together: the rows are written under it, and the query's
// parameter values are made with it. If the two differed, the query would find no rows.
const char *const BareReportID = "REPQBARE";

QString &databasePath()
{
    static QString path;
    return path;
}

// qEnvironmentVariableIntValue gives 0 for a variable that is unset or not a number, so those
// cases and negative values fall back to the default: "5000" gives 5000, "-3" gives 100,000.
int profileCount()
{
    const int wanted = qEnvironmentVariableIntValue("KV_BENCH_PROFILES");
    return wanted > 0 ? wanted : 100'000;
}

/// Every profile has a primary address; every third one a primary e-mail.
void prepareDatabase(const QString &folder)
{
    databasePath() = folder + QStringLiteral("/mergequeries.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
    // The terminator is switched to ^ so that the semicolons inside the block don't end the
    // statement early. Each table uses the loop counter as its key, so profile 3 has address 3 and
    // communication 3. With 100,000 profiles, 33,333 get an e-mail.
    FbScript::run(attachment,
                  QStringLiteral("SET TERM ^ ;\n"
                                 "EXECUTE BLOCK AS\n"
                                 "DECLARE I INTEGER = 1;\n"
                                 "BEGIN\n"
                                 "  WHILE (I <= %1) DO BEGIN\n"
                                 "    INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, LASTNAME, "
                                 "AGENCY_LINKNO) VALUES (:I, 'I', 'Client ' || :I, 'Ann', 'Client', %2);\n"
                                 "    INSERT INTO ADDRESS (ADDRESSNO, ADDRESS1, CITY, PERMITMARKET, AGENCY_LINKNO) "
                                 "VALUES (:I, :I || ' Main St', 'Leeds', 'Y', %2);\n"
                                 "    INSERT INTO ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, "
                                 "AGENCY_LINKNO) VALUES (:I, :I, 1, %2);\n"
                                 "    IF (MOD(:I, 3) = 0) THEN\n"
                                 "      INSERT INTO COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, "
                                 "COMMVALUE, AGENCY_LINKNO) VALUES (:I, :I, 3, 'Y', 'client' || :I || '@mail', %2);\n"
                                 "    I = I + 1;\n"
                                 "  END\n"
                                 "END^\n"
                                 "SET TERM ; ^\n")
                      .arg(profileCount())
                      .arg(Agency));
}

QList<MergeCrossRefRow> chosenRows()
{
    return MergeBench::chosenRows(profileCount());
}

// Used for the measured module and for the one that supplies the bare statement, so both sides run
// a query built from the same settings.
void setUpModule(TdmMergeDocTempServer &module)
{
    module.SetWithEmail(true);
    module.SetSortBy(0);
}

void BM_ModuleCrossRef(benchmark::State &state)
{
    BenchSession session(QStringLiteral("mergecrossref"), databasePath(), Agency);
    const QList<MergeCrossRefRow> rows = chosenRows();
    for (auto _ : state) {
        // Made inside the loop so that its destruction, which takes the rows away again, is
        // measured too. The DELETE in BM_BareCrossRef is the counterpart.
        TdmMergeDocTempServer module;
        module.SetDatabaseDM(&session.module);
        benchmark::DoNotOptimize(module.WriteCrossRefRows(rows));
    }
    state.counters["rows"] = double(rows.size());
}

/// The bare API's INSERT prepared once, run once per row in one transaction, and the rows' DELETE.
void BM_BareCrossRef(benchmark::State &state)
{
    using namespace Firebird;
    IMaster *master = fb_get_master_interface();
    ThrowStatusWrapper status(master->getStatus());
    IAttachment *attachment = bareAttach(status, databasePath());
    const char *insertSql = "INSERT INTO PROFILECROSSREF (LOGINNAME, PROFILE_LINKNO, PROFILETYPE_LINKCODE, "
                            "PASSENGER_LINKNO) VALUES (?, ?, ?, ?)";
    const char *deleteSql = "DELETE FROM PROFILECROSSREF WHERE LOGINNAME = ?";
    // A prepared statement belongs to the attachment, so it outlives this transaction and can run
    // in the later ones. The 3 is the SQL dialect, and the length of 0 tells Firebird that the
    // text ends with a null character.
    ITransaction *preparing = attachment->startTransaction(&status, 0, nullptr);
    IStatement *insert = attachment->prepare(&status, preparing, 0, insertSql, 3, 0);
    IStatement *remove = attachment->prepare(&status, preparing, 0, deleteSql, 3, 0);
    preparing->commit(&status);
    IMessageMetadata *meta = insert->getInputMetadata(&status);
    IMessageMetadata *deleteMeta = remove->getInputMetadata(&status);
    std::vector<unsigned char> row(meta->getMessageLength(&status));
    std::vector<unsigned char> deleteRow(deleteMeta->getMessageLength(&status));
    // Writes a VARCHAR parameter as Firebird lays it out: a two-byte length, then the characters
    // without a terminator. REPQBARE is stored as length 8 and eight characters. The text must fit
    // the parameter's declared length. A null flag of 0 means that the value is present.
    const auto setText = [&](IMessageMetadata *m, std::vector<unsigned char> &buffer, unsigned i, const char *text) {
        auto *value = reinterpret_cast<paramvary *>(buffer.data() + m->getOffset(&status, i));
        value->vary_length = ISC_USHORT(std::strlen(text));
        std::memcpy(value->vary_string, text, value->vary_length);
        *reinterpret_cast<short *>(buffer.data() + m->getNullOffset(&status, i)) = 0;
    };
    // Writes eight bytes, so it suits only parameters that the statement describes as BIGINT.
    const auto setKey = [&](unsigned i, ISC_INT64 key) {
        *reinterpret_cast<ISC_INT64 *>(row.data() + meta->getOffset(&status, i)) = key;
        *reinterpret_cast<short *>(row.data() + meta->getNullOffset(&status, i)) = 0;
    };
    // CHAR(1) is a fixed text, padded with blanks to the room its character set takes.
    const auto setChar = [&](unsigned i, char code) {
        char *text = reinterpret_cast<char *>(row.data() + meta->getOffset(&status, i));
        // The length is in bytes, not characters: where the character set takes up to four bytes
        // each, 'I' is followed by three blanks. The fill has to come first, or it would wipe out
        // the code.
        std::memset(text, ' ', meta->getLength(&status, i));
        *text = code;
        *reinterpret_cast<short *>(row.data() + meta->getNullOffset(&status, i)) = 0;
    };
    // Parameter indexes start at 0 and follow the order of the question marks. The report ID is
    // the same in every row, so it is put into both buffers once, ahead of the loop.
    setText(meta, row, 0, BareReportID);
    setText(deleteMeta, deleteRow, 0, BareReportID);
    for (auto _ : state) {
        ITransaction *transaction = attachment->startTransaction(&status, 0, nullptr);
        for (int key = 1; key <= profileCount(); ++key) {
            setKey(1, key);
            setChar(2, 'I');
            setKey(3, -1);
            insert->execute(&status, transaction, meta, row.data(), nullptr, nullptr);
        }
        transaction->commit(&status);
        // The rows are removed in a second transaction once the inserts are committed. Each
        // iteration thus leaves nothing behind under this ID for the next one, or for
        // BM_BareDocTempQuery.
        ITransaction *removing = attachment->startTransaction(&status, 0, nullptr);
        remove->execute(&status, removing, deleteMeta, deleteRow.data(), nullptr, nullptr);
        removing->commit(&status);
    }
    meta->release();
    deleteMeta->release();
    // On success, free also releases the statement's interface, and detach does the same for the
    // attachment, so neither is followed by a release call. The statements go before the
    // attachment they belong to.
    insert->free(&status);
    remove->free(&status);
    attachment->detach(&status);
    state.counters["rows"] = double(profileCount());
}

void BM_ModuleDocTempQuery(benchmark::State &state)
{
    BenchSession session(QStringLiteral("mergedoctemp"), databasePath(), Agency);
    TdmMergeDocTempServer module;
    module.SetDatabaseDM(&session.module);
    setUpModule(module);
    // Written once and outside the measured time. The module has to live through the whole loop,
    // because its rows go when it does.
    module.WriteCrossRefRows(chosenRows());
    int rows = 0;
    for (auto _ : state) {
        // The query is built anew in each iteration, so the measured time covers making the
        // statement as well as opening it.
        module.GetCurrentView(false, true, false);
        module.OpenMergeQuery();
        rows = module.MergeQuery().result().recordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
    // Only a third of the profiles have an e-mail, yet the result must hold as many rows as there
    // are profiles. The check looks at the last iteration's count.
    if (rows != profileCount())
        state.SkipWithError("not every profile was merged");
}

/// The module's own statement, its parameters as markers, prepared once through the bare API.
void BM_BareDocTempQuery(benchmark::State &state)
{
    // Both are filled in the inner block and outlive it, so the session and module that supplied
    // the statement are gone before the bare query runs.
    std::string sql;
    std::vector<std::string> values;
    {
        BenchSession session(QStringLiteral("mergedoctemptext"), databasePath(), Agency);
        TdmMergeDocTempServer module;
        module.SetDatabaseDM(&session.module);
        setUpModule(module);
        module.SetReportID(QLatin1String(BareReportID));
        module.GetCurrentView(false, true, false);
        sql = MergeBench::bareStatement(module.MergeQuery().sql(), BareReportID, Agency, values);
    }
    MergeBench::writeBareCrossRefRows(databasePath(), profileCount(), BareReportID);
    // Takes the state because the measuring loop runs inside it; this function has none of its
    // own. The number of keys it returns is reported as the row count.
    const std::vector<long long> keys = runBareSelect(state, databasePath(), "document merge", sql, values, 0);
    state.counters["rows"] = double(keys.size());
}

BENCHMARK(BM_ModuleCrossRef)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCrossRef)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModuleDocTempQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDocTempQuery)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The ratios are looked up by benchmark name, so renaming a function registered above means
    // changing its text here as well.
    return BenchDatabase::runMain(argc, argv, prepareDatabase, [](const BenchReport::RecordingReporter &reporter) {
        reporter.printRatio("merge_crossref_100k", "BM_ModuleCrossRef", "BM_BareCrossRef");
        reporter.printRatio("merge_doctemp_query_100k", "BM_ModuleDocTempQuery", "BM_BareDocTempQuery");
    });
}
