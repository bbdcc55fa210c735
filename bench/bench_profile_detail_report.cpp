// The profile detail report of 1,000 profiles with every section on, recorded to pages as the report window
// runs it: the detail query over the manager's query, then for each profile the statements of its
// sections (communications, special dates, travelers with their phone and preferred vendors, PNR entries,
// marketing codes, cards with the credit card deciphered, mailers, notes and reminders, res cards with
// their destinations, travel history, more fields and groups) bound to its number, and its sheet laid out.
// The baseline prepares the same statements once on the bare Firebird API and runs them for every profile
// (and every traveler, res card and credit card), reading every row. Ends with
//   "ratio profile_detail_1k: <report/bare API>"
// KV_BENCH_PROFILES (default 1,000) sets the number of profiles.

#include "bareattachment.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "data/firebird/fbscript.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/reports/ui/tfmprofdetailrep.h"
#include "server/serverquery.h"

#include <QApplication>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <firebird/Interface.h>

namespace {

// Stamped on the seeded profile rows and handed to the session below; the two must agree for the
// report to read the data as its own agency's.
constexpr qint64 Agency = 1;
// The manager's query in pieces, one clause or column per entry, as SetCurrentQuery takes it.
const QStringList ManagerQuery{QStringLiteral("SELECT"), QStringLiteral("P.PROFILENO"), QStringLiteral("FROM"),
                               QStringLiteral("PROFILE P")};

// Set once by prepareDatabase and read by both benchmarks, so the report and the baseline work on
// the same file.
QString &databasePath()
{
    static QString path;
    return path;
}

// Must stay below 900,000: the clients are numbered from 1 up, and 900000 is taken by the vendor
// that the travelers prefer.
int profileCount()
{
    return BenchDatabase::sizeFromEnvironment("KV_BENCH_PROFILES", 1'000);
}

// Runs before the benchmarks, as the setup callback of main. The path is stored first because
// everything afterwards reads it through databasePath().
void prepareDatabase(const QString &folder)
{
    databasePath() = folder + QStringLiteral("/profiledetail.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
    // SET TERM switches the terminator to ^ so the semicolons inside the block do not end it
    // early. Numbers are spread so that one loop counter fills several rows without clashes:
    // client 1 gets communications 4, 5 and 6, activities 5, 6 and 7, and cards 2 and 3; client 2
    // gets 8 to 10, 9 to 11, and 4 and 5. The activity type is K - 1, so each client has one
    // activity of each type 0, 1 and 2. %1 is the number of clients, %2 the agency.
    FbScript::run(
        attachment,
        QStringLiteral(
            "INSERT INTO MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION, SORTNO) VALUES (1, 'Interests', 1);\n"
            "INSERT INTO MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) VALUES (1, 1, 'Golf', 1);\n"
            "INSERT INTO MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) VALUES (2, 1, 'Opera', 2);\n"
            "INSERT INTO MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) VALUES (3, 1, 'Ski', 3);\n"
            "INSERT INTO MOREFIELDCAT (MOREFIELDCATNO, CATEGORY, ISACTIVE) VALUES (1, 'Diet', 'Y');\n"
            "INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) VALUES (900000, 'V', 'Air Vendor', %2);\n"
            "SET TERM ^ ;\n"
            "EXECUTE BLOCK AS\n"
            "DECLARE I INTEGER = 1;\n"
            "DECLARE K INTEGER;\n"
            "BEGIN\n"
            "  WHILE (I <= %1) DO BEGIN\n"
            "    INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, LASTNAME, NAMEUPPER, KS_NOTES, "
            "AGENCY_LINKNO) VALUES (:I, 'I', 'Client ' || :I, 'Ann', 'Client', 'CLIENT ' || :I, "
            "'Prefers morning flights' || ASCII_CHAR(10) || 'Window seat', %2);\n"
            "    INSERT INTO ADDRESS (ADDRESSNO, ADDRESS1, CITY, STATE, ZIP, AGENCY_LINKNO) "
            "VALUES (:I, :I || ' Main Street', 'Springfield', 'IL', '62701', %2);\n"
            "    INSERT INTO ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, AGENCY_LINKNO) "
            "VALUES (:I, :I, 1, %2);\n"
            "    INSERT INTO COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
            "VALUES (:I * 4, :I, 2, 'Y', '555-0100', %2);\n"
            "    INSERT INTO COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
            "VALUES (:I * 4 + 1, :I, 3, 'Y', 'client' || :I || '@example.com', %2);\n"
            "    INSERT INTO SPECIALDATE (SPECIALDATENO, PROFILE_LINKNO, MONTHDAY, YEARMONTHDAY, DESCRIPTION, AGENCY_LINKNO) "
            "VALUES (:I, :I, '0704', '19800704', 'Anniversary', %2);\n"
            "    INSERT INTO PASSENGER (PASSENGERNO, NAME, SMOKING, AIRSEATS, NOTES, AGENCY_LINKNO) "
            "VALUES (:I, 'Traveler ' || :I, 'X', 2, 'Frequent traveler', %2);\n"
            "    INSERT INTO PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
            "VALUES (:I, :I, 'Y', %2);\n"
            "    INSERT INTO COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
            "VALUES (:I * 4 + 2, :I, 2, 'Y', '555-0199', %2);\n"
            "    INSERT INTO PASPREFVENDOR (PASSENGER_LINKNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) "
            "VALUES (:I, 900000, 1, %2);\n"
            "    INSERT INTO PNRENTRY (ENTRYNO, PROFILE_LINKNO, FIELDGROUP, ENTRY, AGENCY_LINKNO) "
            "VALUES (:I, :I, 'Profile PNR Entry', 'RM*CLIENT ' || :I, %2);\n"
            "    K = 1;\n"
            "    WHILE (K <= 3) DO BEGIN\n"
            "      INSERT INTO PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) "
            "VALUES (:I, :K, 'Y', %2);\n"
            "      INSERT INTO ACTIVITY (ACTIVITYNO, PROFILE_LINKNO, ACTTYPE_LINKNO, USERNAME, SUBJECT, AGENCY_LINKNO) "
            "VALUES (:I * 4 + :K, :I, :K - 1, 'AGENT1', 'Follow up ' || :K, %2);\n"
            "      INSERT INTO ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, AGENCY_LINKNO) "
            "VALUES (:I * 4 + :K, :I * 4 + :K, DATEADD(:K DAY TO TIMESTAMP '2026-01-01 10:00:00'), %2);\n"
            "      K = K + 1;\n"
            "    END\n"
            "    INSERT INTO CC (CCNO, PROFILE_LINKNO, CCNUMBER, CARDTYPE_LINKNO, AGENCY_LINKNO) "
            "VALUES (:I * 2, :I, 'XXXX-1111', 0, %2);\n"
            "    INSERT INTO CC (CCNO, PASSENGER_LINKNO, CCNUMBER, CARDTYPE_LINKNO, AGENCY_LINKNO) "
            "VALUES (:I * 2 + 1, :I, 'FF' || :I, 1, %2);\n"
            "    INSERT INTO RESCARD (RESCARDNO, PROFILE_LINKNO, STATUS, TRIPTITLE, CREATEDATE, AGENCY_LINKNO) "
            "VALUES (:I, :I, 0, 'Trip ' || :I, TIMESTAMP '2026-02-01 09:00:00', %2);\n"
            "    INSERT INTO RESCARDDESTINATION (RESCARDDESTINATIONNO, RESCARD_LINKNO, DESTINATION, AGENCY_LINKNO) "
            "VALUES (:I, :I, 'Paris', %2);\n"
            "    INSERT INTO PROFMOREFIELD (PROFMOREFIELDNO, MOREFIELDCAT_LINKNO, PROFILE_LINKNO, FIELDVALUE, AGENCY_LINKNO) "
            "VALUES (:I, 1, :I, 'Vegetarian', %2);\n"
            "    INSERT INTO MARKETING (MARKETINGNO, PROFILE_LINKNO, MARKETINGVALUE, AGENCY_LINKNO) "
            "VALUES (:I, :I, 'Travel Club', %2);\n"
            "    I = I + 1;\n"
            "  END\n"
            "END^\n"
            "SET TERM ; ^\n")
            .arg(profileCount())
            .arg(Agency));
}

/// The report window over the manager's current view of every profile, every section on.
struct ReportSide
{
    // The members are already built here, so the report holds the manager before it is connected;
    // the connection has to be in place before the report is executed.
    ReportSide()
    {
        manager.Connect();
        manager.SetLocalDatabaseConnection(&session.module);
        // A dataset with the key column and no rows. Nothing is added to it, so the profiles
        // reported cannot come from its contents, only from the query text passed along with it.
        FieldDefs defs;
        defs.add(QStringLiteral("PROFILENO"), ftLargeint);
        shown.setFieldDefs(defs);
        shown.createDataSet();
        report.SetCurrentQuery(&shown, ManagerQuery);
        report.dmProfRep().SetForceCurrentView(true);
        report.dmProfRep().SetIsCurrentView(true);
        report.SetRepTitle(QStringLiteral("Profile Detail Report"));
        report.SetLoginName(QStringLiteral("AGENT1"));
        // A value-initialized settings object: the sections printed are the ones its defaults
        // switch on, so a changed default changes what is measured.
        report.DetailSectionSettings = TDetailSectionSettings{};
    }

    // Member order matters: the report is declared last and so destroyed first, while the dataset,
    // manager and session it was given still exist.
    BenchSession session{QStringLiteral("profiledetail"), databasePath(), Agency, grantEveryProfileRight};
    TDMAppServerClient manager;
    DataSet shown;
    TfmProfDetailRep report{manager};
};

/// A statement as the report module ran it, its named parameters turned into markers in their order.
struct CapturedStatement
{
    // Holds one ? per entry of `parameters`; entry i names marker i, so the two must be changed
    // together.
    std::string sql;
    QStringList parameters;
    /// The fixed values (agency, login); the rest are the row's keys.
    std::map<QString, std::string> fixed;
};

// The detail query stands apart because it runs once per pass and yields the profile numbers; the
// sections then run for each of them.
struct Captured
{
    CapturedStatement main;
    // Keyed by the labels given in captureStatements. BM_BareStatements looks them up with at(),
    // which throws on a label that was not captured.
    std::map<std::string, CapturedStatement> sections;
};

// Filled at the end of the report benchmark and read by the baseline. It is static because each
// BareStatement keeps a reference into it.
Captured &captured()
{
    static Captured statements;
    return statements;
}

// Turns named parameters into positional ones. "A = :ProfNo AND B = :Agency" becomes "A = ? AND B
// = ?" with the list PROFNO, AGENCY. A name used twice is listed twice, once per marker, and both
// get the same value.
CapturedStatement capture(const ServerQuery &query)
{
    CapturedStatement statement;
    QString sql = query.sql();
    // A letter or underscore must follow the colon, so a time such as 10:00 in the text is left
    // alone.
    static const QRegularExpression named(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    // The names are gathered before the replacement below, which wipes them from the text.
    for (const QRegularExpressionMatch &match : named.globalMatch(sql))
        statement.parameters << match.captured(1).toUpper();
    sql.replace(named, QStringLiteral("?"));
    statement.sql = sql.toStdString();
    // Stores every parameter, the row's key included, with the value it had at capture. The keys
    // passed to BareStatement::run take precedence over these.
    for (int i = 0; i < query.params().count(); ++i) {
        const Param &param = query.params().at(i);
        statement.fixed[param.name().toUpper()] = param.value().toString().toStdString();
    }
    return statement;
}

// Prepares each section through the report's own module and keeps the SQL that results.
// LastPrepared() changes with the next call, so each keep() has to follow its statement directly.
void captureStatements(TdmProfileReportClient &module)
{
    Captured &statements = captured();
    // Google Benchmark may call a benchmark function several times while it settles the iteration
    // count; only the first call captures.
    if (!statements.sections.empty())
        return;
    module.PrepareProfDetailQuery();
    // The detail query is taken from MainQuery(), not from LastPrepared() like the sections.
    statements.main = capture(module.MainQuery());
    const auto keep = [&](const char *name) { statements.sections[name] = capture(module.LastPrepared()); };
    // The key 1 is only a sample, replaced on each baseline run. The row constants come from the
    // report class, so the captured statements follow it when those values change.
    module.PrepareCommunication(1, TfmProfDetailRep::CommunicationRows);
    keep("communications");
    module.PrepareSpecialDates(1, TfmProfDetailRep::SpecialDateRows);
    keep("special dates");
    module.PreparePassengerInfo(1);
    keep("travelers");
    module.PreparePasPrefVendor(1);
    keep("preferred vendors");
    // Needed only as output arguments; the call is made for the statement it leaves behind.
    QString phone, description;
    module.GetPassengerComm(1, phone, description);
    keep("traveler phone");
    module.PreparePNREntries(1);
    keep("pnr entries");
    module.PrepareProfileMarketing(1);
    keep("marketing");
    module.PrepareProfileCards(1);
    keep("cards");
    // Card 2 is the one seeded for profile 1 itself (CCNO = I * 2); its traveler's card is 3.
    module.CardNumberLongMask(2);
    keep("card number");
    module.PrepareProfileMailers(1, TfmProfDetailRep::ActivityRows);
    keep("mailers");
    module.PrepareProfileNotes(1, TfmProfDetailRep::ActivityRows);
    keep("notes");
    module.PrepareProfileReminders(1, TfmProfDetailRep::ActivityRows);
    keep("reminders");
    module.PrepareProfileRescards(1, TfmProfDetailRep::RescardRows);
    keep("res cards");
    module.GetRescardDestination(1);
    keep("destinations");
    // 'I' is the profile type the seeded clients carry.
    module.PrepareProfileTravelHistory(1, QStringLiteral("I"), TfmProfDetailRep::HistoryRows);
    keep("travel history");
    module.PrepareProfileMoreFields(1);
    keep("more fields");
    module.PrepareProfileGroups(1);
    keep("groups");
}

// Has to run before BM_BareStatements, which replays what is captured here. Building the window
// and capturing the statements both lie outside the timed loop.
void BM_ProfileDetailReport(benchmark::State &state)
{
    ReportSide side;
    int pages = 0;
    for (auto _ : state) {
        side.report.ReportFiler1.Execute();
        // Read on each pass, but only the last count is reported.
        pages = side.report.ReportFiler1.Stream()->PageCount();
    }
    state.counters["pages"] = pages;
    captureStatements(side.report.dmProfRep());
}

/// One statement prepared once on a bare attachment: its markers take text values, its rows are read whole.
class BareStatement
{
public:
    // Prepares the statement and sizes its buffers once, so that run() only fills in values and
    // fetches. `captured` is held by reference and must outlive the object.
    BareStatement(Firebird::ThrowStatusWrapper &status, Firebird::IAttachment *attachment,
                  Firebird::ITransaction *transaction, const CapturedStatement &captured)
        : m_status(status), m_transaction(transaction), m_captured(captured)
    {
        using namespace Firebird;
        // Length 0 tells Firebird the SQL is null-terminated; 3 is the SQL dialect.
        m_statement = attachment->prepare(&status, transaction, 0, captured.sql.c_str(), 3,
                                          IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata *described = m_statement->getInputMetadata(&status);
        IMetadataBuilder *builder = described->getBuilder(&status);
        // Redescribes each marker as a nullable VARCHAR of 64 bytes (the + 1 marks it nullable) in
        // character set 0, NONE. The engine converts the text to the type it needs, so keys and
        // fixed values can be bound alike.
        for (unsigned i = 0; i < described->getCount(&status); ++i) {
            builder->setType(&status, i, SQL_VARYING + 1);
            builder->setLength(&status, i, 64);
            builder->setCharSet(&status, i, 0);
        }
        m_input = builder->getMetadata(&status);
        builder->release();
        described->release();
        // The length must come from the rebuilt metadata: the text slots differ in size and offset
        // from the ones first described.
        m_inputBuffer.resize(m_input->getMessageLength(&status));
        // Output keeps the native column types, which is why run() can copy a key out as a binary
        // number.
        m_output = m_statement->getOutputMetadata(&status);
        m_row.resize(m_output->getMessageLength(&status));
        for (unsigned i = 0; i < m_output->getCount(&status); ++i)
            m_columns[m_output->getAlias(&status, i)] = i;
    }
    // Needs a live attachment and status, so objects of this class must be gone before the detach.
    ~BareStatement()
    {
        m_input->release();
        m_output->release();
        m_statement->free(&m_status);
    }

    /// Runs with `keys` for the markers the fixed values do not fill; answers the number in column `key` of each row.
    std::vector<long long> run(const std::map<QString, std::string> &keys, const char *key = nullptr)
    {
        using namespace Firebird;
        const QStringList &names = m_captured.parameters;
        for (int i = 0; i < names.size(); ++i) {
            // The caller's key wins over the captured value. A name found in neither map makes
            // at() throw.
            const auto own = keys.find(names.at(i));
            const std::string &text = own != keys.end() ? own->second : m_captured.fixed.at(names.at(i));
            // A varying value is a two-byte length followed by the characters: "1000" is stored as
            // length 4 and four bytes, without a terminator. The text must fit the 64 bytes
            // described in the constructor.
            auto *value = reinterpret_cast<paramvary *>(m_inputBuffer.data() + m_input->getOffset(&m_status, unsigned(i)));
            value->vary_length = ISC_USHORT(text.size());
            std::memcpy(value->vary_string, text.data(), text.size());
            *reinterpret_cast<short *>(m_inputBuffer.data() + m_input->getNullOffset(&m_status, unsigned(i))) = 0;
        }
        std::vector<long long> found;
        // -1 means no column is wanted; an alias the statement does not return throws here, before
        // a cursor is opened.
        const int keyColumn = key ? int(m_columns.at(key)) : -1;
        // Flags 0 open a forward-only cursor.
        IResultSet *cursor = m_statement->openCursor(&m_status, m_transaction, m_input, m_inputBuffer.data(), m_output, 0);
        // Stops at the first result other than RESULT_OK, normally the end of the rows; errors
        // arrive as exceptions through the status wrapper.
        while (cursor->fetchNext(&m_status, m_row.data()) == IStatus::RESULT_OK) {
            // A copy, since the next fetch overwrites m_row.
            m_rows.push_back(m_row);
            if (keyColumn >= 0) {
                long long number = 0;
                // Copies eight bytes, so the key column must be a BIGINT. memcpy avoids relying on
                // the alignment of the byte buffer.
                std::memcpy(&number, m_row.data() + m_output->getOffset(&m_status, unsigned(keyColumn)), sizeof number);
                found.push_back(number);
            }
        }
        // The cursor must be closed before the same statement can be opened again for the next
        // key.
        cursor->close(&m_status);
        // Keeps the compiler from dropping the row copies as unused; it has to come before the
        // clear.
        benchmark::DoNotOptimize(m_rows.data());
        m_rows.clear();
        return found;
    }

private:
    Firebird::ThrowStatusWrapper &m_status;
    Firebird::ITransaction *m_transaction;
    const CapturedStatement &m_captured;
    Firebird::IStatement *m_statement = nullptr;
    Firebird::IMessageMetadata *m_input = nullptr;
    Firebird::IMessageMetadata *m_output = nullptr;
    std::vector<unsigned char> m_inputBuffer, m_row;
    // Kept between runs so the outer vector's capacity is reused.
    std::vector<std::vector<unsigned char>> m_rows;
    // Column alias to position, for finding the key column by name.
    std::map<std::string, unsigned> m_columns;
};

// Connecting, starting the transaction and preparing all statements happen before the timed loop,
// so only binding, execution and fetching are measured.
void BM_BareStatements(benchmark::State &state)
{
    using namespace Firebird;
    IMaster *master = fb_get_master_interface();
    IStatus *rawStatus = master->getStatus();
    // Turns a failed API call into an exception, which is why no call below checks its status.
    ThrowStatusWrapper status(rawStatus);
    IAttachment *attachment = bareAttach(status, databasePath());
    // A read-only, read-committed transaction that sees the latest committed record versions
    // without waiting for writers. One transaction serves all iterations.
    IXpbBuilder *tpb = master->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::TPB, nullptr, 0);
    tpb->insertTag(&status, isc_tpb_read);
    tpb->insertTag(&status, isc_tpb_read_committed);
    tpb->insertTag(&status, isc_tpb_rec_version);
    ITransaction *transaction =
        attachment->startTransaction(&status, tpb->getBufferLength(&status), tpb->getBuffer(&status));
    tpb->dispose();
    {
        const Captured &statements = captured();
        BareStatement main(status, attachment, transaction, statements.main);
        std::map<std::string, std::unique_ptr<BareStatement>> sections;
        // Held by pointer so each prepared statement has one owner; a copied BareStatement would
        // release the same interfaces twice.
        for (const auto &[name, statement] : statements.sections)
            sections[name] = std::make_unique<BareStatement>(status, attachment, transaction, statement);
        const auto number = [](long long value) { return std::to_string(value); };
        for (auto _ : state) {
            // run() returns all numbers after closing its cursor, so no detail cursor stays open
            // while the sections execute.
            for (long long profile : main.run({}, "PROFILENO")) {
                // The names in these key maps must match the captured parameters in upper case. A
                // mismatch would not throw: the sample value from the capture would be used, and
                // each pass would read the same row.
                const std::map<QString, std::string> byProfile{{QStringLiteral("PROFNO"), number(profile)}};
                // The ten sections that depend on the profile alone. A profile with one traveler
                // and one res card runs 16 statements in all, plus one for each card.
                for (const char *name : {"communications", "special dates", "pnr entries", "marketing", "mailers",
                                         "notes", "reminders", "travel history", "more fields", "groups"})
                    sections.at(name)->run(byProfile);
                for (long long traveler : sections.at("travelers")->run(byProfile, "PASSENGERNO")) {
                    const std::map<QString, std::string> byTraveler{{QStringLiteral("PASSNO"), number(traveler)}};
                    sections.at("traveler phone")->run(byTraveler);
                    sections.at("preferred vendors")->run(byTraveler);
                }
                // One lookup per card, as the number is fetched by a statement of its own.
                for (long long card : sections.at("cards")->run(byProfile, "CCNO"))
                    sections.at("card number")->run({{QStringLiteral("CCNO"), number(card)}});
                for (long long rescard : sections.at("res cards")->run(byProfile, "RESCARDNO"))
                    sections.at("destinations")->run({{QStringLiteral("RESNO"), number(rescard)}});
            }
        }
    }
    // Comes after the inner block has freed the statements; the detach follows once the
    // transaction has ended.
    transaction->commit(&status);
    attachment->detach(&status);
    // Last, because the wrapper used by the calls above works on this status object.
    rawStatus->dispose();
}

// Benchmarks run in the order registered, so the report goes first and leaves its statements for
// the baseline.
BENCHMARK(BM_ProfileDetailReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareStatements)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The profile type captions come from the profiles feature's registration, as in the program.
    RegisterProfilesClient();
    // QApplication is required because the report side is a window with widgets.
    return BenchDatabase::runMain<QApplication>(
        argc, argv, prepareDatabase, [](const BenchReport::RecordingReporter &reporter) {
            // Both names must match the registered functions, since the ratio is looked up by
            // them.
            reporter.printRatio("profile_detail_1k", "BM_ProfileDetailReport", "BM_BareStatements");
        });
}
