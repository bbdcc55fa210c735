// 100,000 enciphered card numbers deciphered in one run: in the database by
// the card function f_decryptccno inside one SELECT (the way card searches
// decipher), against reading the same cipher columns and deciphering each row
// in-process with the field cipher. Both read through a session's RunQuery
// from the same file. Ends with the line "ratio card_udr_decrypt_100k: <in the
// database/in-process>".

#include "benchdatabase.h"
#include "benchreport.h"

#include "data/dataset/dataset.h"
#include "data/fieldcipher.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbscript.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/rijndaelcipher.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tdatabaseinfo.h"
#include "data/tibdatabasedatamodule.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int rowCount = 100'000;
const QString KeyHex = QStringLiteral("00112233445566778899AABBCCDDEEFF");

BenchDatabase::File &database()
{
    static BenchDatabase::File db;
    return db;
}

void runSql(FbAttachment &attachment, const QString &sql)
{
    FbTransaction transaction(attachment);
    FbStatement statement(attachment, transaction, sql);
    statement.execute(transaction);
    transaction.commit();
}

void createDatabase()
{
    BenchDatabase::File &db = database();
    db.path = db.folder.filePath(QStringLiteral("bench.fdb"));
    FbAttachment attachment;
    attachment.create(db.path, BenchDatabase::sysdbaLogin());
    runSql(attachment, QStringLiteral("create role VELOR_USER"));
    QFile script(QStringLiteral(KV_CARD_UDR_SCRIPT));
    if (!script.open(QIODevice::ReadOnly))
        throw std::runtime_error("the card function script cannot be read");
    FbScript::run(attachment, QString::fromUtf8(script.readAll()));
    runSql(attachment, QStringLiteral("create table CARD_ROWS (CARDNO bigint not null primary key, "
                                      "CIPHER blob sub_type binary)"));
    runSql(attachment, QStringLiteral("execute block as declare i bigint = 0; begin while (i < %1) do begin "
                                      "insert into CARD_ROWS values (:i, F_ENCRYPTCCNO('4111' || "
                                      "lpad(:i, 12, '0'), '%2')); i = i + 1; end end")
                           .arg(rowCount)
                           .arg(KeyHex));
}

struct Session
{
    Session()
        : module(info())
    {
        TSessionIdentity identity;
        identity.AgencyNo = 1;
        identity.AppType = 2000;
        identity.Username = QStringLiteral("SYSDBA");
        module.SetSessionIdentity(identity);
        module.GrabDatabaseConnection(QStringLiteral("bench"));
    }
    ~Session() { module.ReleaseDatabaseConnection(true); }

    static TDatabaseInfo info()
    {
        TDatabaseInfo result;
        TIBDatabaseDataModule::SetItemInfo(result, QStringLiteral("bench"), database().path, QStringLiteral("SYSDBA"),
                                           {}, {}, {});
        return result;
    }

    TBaseDatabaseDataModule module;
};

// Deciphered by the database server's card function, in the SELECT itself.
void BM_DecryptInDatabase(benchmark::State &state)
{
    Session session;
    const QString sql = QStringLiteral("select CARDNO, F_DECRYPTCCNO(CIPHER, '%1') as NUMBERTEXT from CARD_ROWS")
                            .arg(KeyHex);
    for (auto _ : state) {
        DataSet &rows = session.module.RunQuery(sql, false);
        if (rows.recordCount() != rowCount)
            state.SkipWithError("the database path read a wrong number of rows");
        benchmark::DoNotOptimize(&rows);
    }
}

// The baseline: the cipher columns read, each deciphered here.
void BM_DecryptInProcess(benchmark::State &state)
{
    Session session;
    const CipherKey key = HexToKey(KeyHex);
    const FieldCipher cipher(key);
    std::vector<QString> numbers;
    numbers.reserve(rowCount);
    for (auto _ : state) {
        DataSet &rows = session.module.RunQuery(QStringLiteral("select CARDNO, CIPHER from CARD_ROWS"), false);
        numbers.clear();
        const Field &column = rows.fieldByName(QStringLiteral("CIPHER"));
        for (rows.first(); !rows.eof(); rows.next())
            numbers.push_back(cipher.DecryptField(column));
        if (numbers.size() != std::size_t(rowCount))
            state.SkipWithError("the in-process path read a wrong number of rows");
        benchmark::DoNotOptimize(numbers.data());
    }
}

BENCHMARK(BM_DecryptInDatabase)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecryptInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The embedded engine loads the card functions from the build, as in the tests.
    if (qEnvironmentVariableIsEmpty("FIREBIRD"))
        qputenv("FIREBIRD", KV_FIREBIRD_ROOT);
    QCoreApplication app(argc, argv);
    if (!BenchReport::start(argc, argv))
        return 1;
    if (!BenchDatabase::prepare("Cannot create the benchmark database", createDatabase))
        return 1;
    // Deciphering in the database happens in the server's threads: wall time compares the two.
    BenchReport::RecordingReporter reporter(BenchReport::RecordingReporter::TimeBase::Wall);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatio("card_udr_decrypt_100k", "BM_DecryptInDatabase", "BM_DecryptInProcess");
    return 0;
}
