// The reservation cycle report of 10,000 res cards (four cycles, two reservations each, one of them confirmed and
// half of those booked on an invoice, one invoiced outside the system) recorded to pages as the report window runs
// it: the cycle query prepared over the manager's query, the reservation and booking amounts of all the res cards
// read once, every res card laid out in its cycle with its destinations, the totals and the page breaks. The
// baseline is one aggregate SELECT, prepared once, through the bare Firebird API: the same res cards with their
// confirmed fares, commissions and invoiced amounts summed by the server. Ends with
//   "ratio res_cycle_10k: <report/bare aggregate SELECT>"
// KV_BENCH_RESCARDS (default 10,000) sets the number of res cards.

#include "bareselect.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "data/firebird/fbscript.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/reports/ui/tfmrescyclerep.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 Agency = 1;
const QStringList ManagerQuery{QStringLiteral("SELECT"), QStringLiteral("RC.RESCARDNO"), QStringLiteral("FROM"),
                               QStringLiteral("RESCARD RC")};

QString &databasePath()
{
    static QString path;
    return path;
}

int rescardCount()
{
    return BenchDatabase::sizeFromEnvironment("KV_BENCH_RESCARDS", 10'000);
}

void prepareDatabase(const QString &folder)
{
    databasePath() = folder + QStringLiteral("/rescycle.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
    FbScript::run(attachment,
                  QStringLiteral("SET TERM ^ ;\n"
                                 "EXECUTE BLOCK AS\n"
                                 "DECLARE I INTEGER = 1;\n"
                                 "BEGIN\n"
                                 "  INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                                 "VALUES (1, 'I', 'Client One', %2);\n"
                                 "  INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                                 "VALUES (2, 'A', 'Agent One', %2);\n"
                                 "  INSERT INTO INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, "
                                 "INVOICETYPE_LINKCODE, CLIENT_LINKNO, PAYSTATUS_LINKCODE, AGENCY_LINKNO) "
                                 "VALUES (1, '2024-03-20', 1, 0, 'S', 1, 'O', %2);\n"
                                 "  WHILE (I <= %1) DO BEGIN\n"
                                 "    INSERT INTO RESCARD (RESCARDNO, PROFILE_LINKNO, CREATEAGENT_LINKNO, CREATEDATE, "
                                 "RESCYCLE, TRIPTITLE, AGENCY_LINKNO) VALUES (:I, 1, 2, '2024-03-15', "
                                 "'Cycle ' || MOD(:I, 4), 'Trip ' || :I, %2);\n"
                                 "    INSERT INTO RESCARDDESTINATION (RESCARDDESTINATIONNO, RESCARD_LINKNO, DESTINATION, "
                                 "AGENCY_LINKNO) VALUES (:I, :I, 'Paris', %2);\n"
                                 "    INSERT INTO RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, RESCONFSTATUS_LINKNO, "
                                 "CALCTOTALFARE, CALCTOTALCOMM, INVOICEOUTOFKSP, AGENCY_LINKNO) VALUES (2 * :I, :I, 2, "
                                 "100000, 10000, IIF(MOD(:I, 10) = 0, 'Y', 'N'), %2);\n"
                                 "    INSERT INTO RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, RESCONFSTATUS_LINKNO, "
                                 "CALCTOTALFARE, CALCTOTALCOMM, AGENCY_LINKNO) VALUES (2 * :I + 1, :I, 1, 50000, 5000, "
                                 "%2);\n"
                                 "    IF (MOD(:I, 2) = 0) THEN\n"
                                 "      INSERT INTO BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, TOTALFARE, "
                                 "AGENCY_LINKNO) VALUES (:I, 1, 2 * :I, 60000, %2);\n"
                                 "    I = I + 1;\n"
                                 "  END\n"
                                 "END^\n"
                                 "SET TERM ; ^\n")
                      .arg(rescardCount())
                      .arg(Agency));
}

/// The report window over the manager's current view of every res card.
struct ReportSide
{
    ReportSide()
    {
        manager.Connect();
        manager.SetLocalDatabaseConnection(&session.module);
        FieldDefs defs;
        defs.add(QStringLiteral("RESCARDNO"), ftLargeint);
        shown.setFieldDefs(defs);
        shown.createDataSet();
        report.SetCurrentQuery(&shown, ManagerQuery);
        report.dmResRep().SetIsCurrentView(true);
        report.SetRepTitle(QStringLiteral("Reservation Cycle Report"));
        report.SetLoginName(QStringLiteral("AGENT1"));
    }

    BenchSession session{QStringLiteral("rescycle"), databasePath(), Agency, grantEveryProfileRight};
    TDMAppServerClient manager;
    DataSet shown;
    TfmResCycleRep report{manager};
};

void BM_ResCycleReport(benchmark::State &state)
{
    ReportSide side;
    int pages = 0;
    for (auto _ : state) {
        side.report.ReportFiler1.Execute();
        pages = side.report.ReportFiler1.Stream()->PageCount();
    }
    state.counters["pages"] = pages;
}

// Each res card once with its cycle, names and the sums the report prints, in the report's order.
const std::string AggregateSelect =
    "SELECT RC.RESCARDNO, TRIM(LEADING FROM RC.RESCYCLE), AGPRE.NAME, RC.CREATEDATE, RC.TRIPTITLE, P.NAME, "
    "(SELECT SUM(RV.CALCTOTALFARE) FROM RESCARDRESERVATION RV WHERE RV.RESCARD_LINKNO = RC.RESCARDNO "
    "AND RV.RESCONFSTATUS_LINKNO = 2), "
    "(SELECT SUM(RV.CALCTOTALCOMM) FROM RESCARDRESERVATION RV WHERE RV.RESCARD_LINKNO = RC.RESCARDNO "
    "AND RV.RESCONFSTATUS_LINKNO = 2), "
    "(SELECT SUM(B.TOTALFARE) FROM BOOKING B JOIN RESCARDRESERVATION RV ON RV.RESERVATIONNO = B.RESERVATION_LINKNO "
    "WHERE RV.RESCARD_LINKNO = RC.RESCARDNO AND B.CLIENTPAYSTATUS_LINKCODE <> 'V'), "
    "(SELECT LIST(D.DESTINATION) FROM RESCARDDESTINATION D WHERE D.RESCARD_LINKNO = RC.RESCARDNO) "
    "FROM RESCARD RC LEFT JOIN PROFILE P ON RC.PROFILE_LINKNO = P.PROFILENO "
    "LEFT JOIN PROFILE AGPRE ON AGPRE.PROFILENO = RC.CREATEAGENT_LINKNO "
    "WHERE RC.AGENCY_LINKNO = ? ORDER BY 2, 3";

void BM_BareAggregateSelect(benchmark::State &state)
{
    const std::vector<long long> keys =
        runBareSelect(state, databasePath(), "cycle aggregate", AggregateSelect, {std::to_string(Agency)}, 0);
    state.counters["rows"] = double(keys.size());
}

BENCHMARK(BM_ResCycleReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareAggregateSelect)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    RegisterProfilesClient();
    return BenchDatabase::runMain<QApplication>(
        argc, argv, prepareDatabase, [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("res_cycle_10k", "BM_ResCycleReport", "BM_BareAggregateSelect");
        });
}
