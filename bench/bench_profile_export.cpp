// The general profile file export of 100,000 profiles written to a comma-delimited file as the export dialog
// writes it: the export module's statement prepared from the export's column list (name, profile type, primary
// address line and city, primary phone and e-mail), opened, and every row written by the export's writer
// (its value rules, quoting and code page). The baseline is the same statement prepared once and run on the
// bare Firebird API, its rows written with plain buffered fwrite. Ends with
//   "ratio profile_export_100k: <export/bare API and fwrite>"
// KV_BENCH_PROFILES (default 100,000) sets the number of profiles.

#include "bareselect.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"

#include "data/firebird/fbscript.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/reports/client/exportcollists.h"
#include "features/reports/client/profileexportwriter.h"
#include "features/reports/server/tdmfileexportserver.h"
#include "server/serverquery.h"

#include <QFile>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr qint64 Agency = 1;
const QString ReportID = QStringLiteral("REPX1");

QString &databasePath()
{
    static QString path;
    return path;
}

QString &outputFolder()
{
    static QString folder;
    return folder;
}

int profileCount()
{
    return BenchDatabase::sizeFromEnvironment("KV_BENCH_PROFILES", 100'000);
}

/// Each profile: a primary address, a primary phone and e-mail, covered under ReportID; every tenth name holds a comma.
void prepareDatabase(const QString &folder)
{
    outputFolder() = folder;
    databasePath() = folder + QStringLiteral("/profileexportfile.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
    FbScript::run(attachment,
                  QStringLiteral("SET TERM ^ ;\n"
                                 "EXECUTE BLOCK AS\n"
                                 "DECLARE I INTEGER = 1;\n"
                                 "BEGIN\n"
                                 "  WHILE (I <= %1) DO BEGIN\n"
                                 "    INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, NAMEUPPER, AGENCY_LINKNO) "
                                 "VALUES (:I, 'I', IIF(MOD(:I, 10) = 0, 'Client, ' || :I, 'Client ' || :I), "
                                 "'CLIENT ' || :I, %2);\n"
                                 "    INSERT INTO ADDRESS (ADDRESSNO, ADDRESS1, CITY, PERMITMARKET, AGENCY_LINKNO) "
                                 "VALUES (:I, :I || ' Main Street', 'Springfield', 'Y', %2);\n"
                                 "    INSERT INTO ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, AGENCY_LINKNO) "
                                 "VALUES (:I, :I, 1, %2);\n"
                                 "    INSERT INTO COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, "
                                 "COMMVALUE, AGENCY_LINKNO) VALUES (2 * :I, :I, 2, 'Y', '555-0100', %2);\n"
                                 "    INSERT INTO COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, "
                                 "COMMVALUE, AGENCY_LINKNO) VALUES (2 * :I + 1, :I, 3, 'Y', 'client' || :I || '@example.com', %2);\n"
                                 "    INSERT INTO PROFILECROSSREF (LOGINNAME, PROFILE_LINKNO, PROFILETYPE_LINKCODE, "
                                 "PASSENGER_LINKNO) VALUES ('%3', :I, 'I', -1);\n"
                                 "    I = I + 1;\n"
                                 "  END\n"
                                 "END^\n"
                                 "SET TERM ; ^\n")
                      .arg(profileCount())
                      .arg(Agency)
                      .arg(ReportID));
}

ExportColumns exportColumns(const TKSPColList &list)
{
    ExportColumns columns;
    for (const auto &[table, field] : {std::pair{"PROFILE", "NAME"}, std::pair{"PROFILE", "PROFILETYPE_LINKCODE"},
                                       std::pair{"ADDRESS", "ADDRESS1"}, std::pair{"ADDRESS", "CITY"},
                                       std::pair{"PRIMARYPHONETABLE", "COMMVALUE"},
                                       std::pair{"PRIMARYEMAILTABLE", "COMMVALUE"}})
        columns.append(list.ColByTableFieldName(QLatin1String(table), QLatin1String(field)));
    return columns;
}

/// The export's statement as the module writes it, its named parameters as the bare API's markers.
std::string &bareStatement()
{
    static std::string sql;
    return sql;
}

void BM_ExportToFile(benchmark::State &state)
{
    BenchSession session(QStringLiteral("profileexportfile"), databasePath(), Agency);
    const auto list = TKSPColList::Make<TExportProfileGenColList>(nullptr);
    const ExportColumns columns = exportColumns(*list);
    int written = 0;
    for (auto _ : state) {
        TdmFileExportServer module;
        module.SetDatabaseDM(&session.module);
        module.SetReportID(ReportID);
        ProfileExportOptions options;
        options.delimiter = u',';
        options.general = module.PrepareProfGenExpQuery(true, columns, 1);
        if (bareStatement().empty())
            bareStatement() = QString(module.MainQuery().sql())
                                  .replace(QRegularExpression(QStringLiteral(":[A-Z_]+")), QStringLiteral("?"))
                                  .toStdString();
        module.MainQuery().open(session.module);
        QFile file(outputFolder() + QStringLiteral("/export.csv"));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        ProfileExportWriter writer(module.MainQuery().result(), columns, options, {});
        written = writer.Write(file).written;
        file.close();
        module.MainQuery().close();
        module.SetDatabaseDM(nullptr);
    }
    state.counters["rows"] = double(written);
}

void BM_BareExportToFile(benchmark::State &state)
{
    const std::string fileName = (outputFolder() + QStringLiteral("/bare.csv")).toStdString();
    // The chosen columns follow the two hidden ones.
    const auto writeRows = [&fileName](const BareRowTexts &rows) {
        std::FILE *out = std::fopen(fileName.c_str(), "wb");
        for (const std::vector<std::string> &row : rows) {
            for (size_t c = 2; c < 8 && c < row.size(); ++c) {
                if (c > 2)
                    std::fputc(',', out);
                const std::string &text = row[c];
                if (text.find(',') != std::string::npos) {
                    std::fputc('"', out);
                    std::fwrite(text.data(), 1, text.size(), out);
                    std::fputc('"', out);
                } else {
                    std::fwrite(text.data(), 1, text.size(), out);
                }
            }
            std::fwrite("\r\n", 1, 2, out);
        }
        std::fclose(out);
    };
    const std::vector<long long> keys = runBareSelect(state, databasePath(), "export to file", bareStatement(),
                                                      {ReportID.toStdString(), std::to_string(Agency)}, 1, -1,
                                                      writeRows);
    state.counters["rows"] = double(keys.size());
}

BENCHMARK(BM_ExportToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareExportToFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The export's columns are the groups the profiles feature registers at start-up.
    RegisterProfilesClient();
    return BenchDatabase::runMain(argc, argv, prepareDatabase, [](const BenchReport::RecordingReporter &reporter) {
        reporter.printRatio("profile_export_100k", "BM_ExportToFile", "BM_BareExportToFile");
    });
}
