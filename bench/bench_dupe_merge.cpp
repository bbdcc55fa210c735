// Merge All of 500 Corporate duplicates into their masters, each duplicate with 20 rows of its own
// (activities, res cards, payments, marketing codes, communications, cards, special dates, a PNR
// entry, groups), the communications, cards, special dates, PNR entries and groups ticked, the
// duplicates made inactive. Ours calls the duplicate search module's MergeRecord once per duplicate,
// as the client's Merge All does; the baseline runs the same statements, in the same order and one
// transaction per duplicate, through the bare Firebird API, each prepared once. Both must leave the
// same rows. Ends with "ratio dupe_merge_all_500: <ours/baseline>".
//
// Every round merges rows of its own: the database is seeded afresh in the benchmark's temporary folder
// with a round of 500 pairs for each timed round of either side. The two sides take turns in rounds
// mixed at random, and each counts with its median round, so that both meet the machine as it stands
// rather than one side a busy minute and the other a quiet one (run in one block each, the ratio moved
// from 1.2 to 1.7 between runs).

#include "bareattachment.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"

#include "features/profiles/server/tdmprofiledupecheckserver.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QRegularExpression>

#include <firebird/Interface.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr qint64 Agency = 1;
constexpr int Pairs = 500;
constexpr int Runs = BenchReport::InterleavedRounds;
// Rounds of pairs: Runs for ours, then Runs for the baseline.
constexpr qint64 RoundBase = 100000;
// A round takes 2 * Pairs = 1000 profile numbers, which must stay within this step or rounds would
// share rows: round 0 ends at 100999 and round 1 starts at 110000.
constexpr qint64 RoundSize = 10000;

// Masters get even numbers and each duplicate the odd number after its master: round 1, pair 3
// gives 100000 + 10000 + 6 = 110006, with duplicate 110007. roundRows tells the two apart by
// parity, so RoundBase and RoundSize must stay even.
qint64 masterOf(int round, int pair)
{
    return RoundBase + round * RoundSize + 2 * pair;
}

// Seeds a whole round in one server-side block. Child keys are the profile number times 100 plus a
// counter of at most 3, so they cannot collide between profiles. Each master starts with code 1
// unchecked and group G0, while its duplicate has codes 1 and 2 checked and groups G0 and G1; that
// overlap makes the merge take both the "already there" and the "missing" path. Changing the row
// counts here changes the amount of work per merge on both sides.
QString roundBlock(int round)
{
    return QStringLiteral(
               "execute block as "
               "declare p integer = 0; declare m bigint; declare s bigint; declare j integer; "
               "begin while (p < %1) do begin "
               "m = %2 + 2 * p; s = m + 1; "
               "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, ISACTIVE, UNAPPLIEDBALANCE, AGENCY_LINKNO) "
               "values (:m, 'C', 'Dup ' || :m, 'Y', 100, %3); "
               "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, ISACTIVE, UNAPPLIEDBALANCE, AGENCY_LINKNO) "
               "values (:s, 'C', 'Dup ' || :m, 'Y', 250, %3); "
               "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values (:m, 1, 'N', %3); "
               "insert into MARKETING (MARKETINGNO, PROFILE_LINKNO, MARKETINGVALUE, AGENCY_LINKNO) "
               "values (:m * 100, :m, 'G0', %3); "
               "j = 0; while (j < 4) do begin "
               "insert into ACTIVITY (ACTIVITYNO, PROFILE_LINKNO, AGENCY_LINKNO) values (:s * 100 + :j, :s, %3); "
               "j = j + 1; end "
               "j = 0; while (j < 2) do begin "
               "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, AGENCY_LINKNO) values (:s * 100 + :j, :s, %3); "
               "insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, AMOUNT, AGENCY_LINKNO) values (:s * 100 + :j, :s, 100, %3); "
               "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) "
               "values (:s, :j + 1, 'Y', %3); "
               "insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, AGENCY_LINKNO) values (:s * 100 + :j, :s, 'XXXX', %3); "
               "insert into SPECIALDATE (SPECIALDATENO, PROFILE_LINKNO, MONTHDAY, AGENCY_LINKNO) "
               "values (:s * 100 + :j, :s, '0101', %3); "
               "insert into MARKETING (MARKETINGNO, PROFILE_LINKNO, MARKETINGVALUE, AGENCY_LINKNO) "
               "values (:s * 100 + :j, :s, 'G' || :j, %3); "
               "j = j + 1; end "
               "j = 0; while (j < 3) do begin "
               "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, ISPRIMARY, AGENCY_LINKNO) "
               "values (:s * 100 + :j, :s, 3, 'd' || :s || '@example.com', iif(:j = 0, 'Y', 'N'), %3); "
               "j = j + 1; end "
               "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, ENTRY, AGENCY_LINKNO) values (:s * 100, :s, 'RM X', %3); "
               "p = p + 1; end end")
        .arg(Pairs)
        .arg(RoundBase + round * RoundSize)
        .arg(Agency);
}

void prepareDatabase(const QString &folder)
{
    // Set before anything else, because the sessions, the bare attachment and roundRows all read
    // the path from here.
    BenchDatabase::databasePath() = folder + QStringLiteral("/dupemerge.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, BenchDatabase::databasePath());
    // One round for each timed round of either side, each committed on its own; mergeRounds stops
    // with an error if it needs more.
    for (int round = 0; round < 2 * Runs; ++round) {
        FbTransaction transaction(attachment);
        FbStatement statement(attachment, transaction, roundBlock(round));
        statement.execute(transaction);
        transaction.commit();
    }
    // Comes after the last commit so that the statistics reflect the filled tables; Firebird does
    // not refresh index selectivity on plain inserts.
    BenchDatabase::recomputeIndexStatistics(attachment);
}

// The baseline has these choices written out as SectionSql and InactivateSql. Ticking another
// section or changing AfterMerge means changing those lists too, or the two sides no longer do the
// same work.
TMergeSection mergeSections()
{
    TMergeSection sections;
    sections.Communications = true;
    sections.Cards = true;
    sections.SpecialDates = true;
    sections.PNREntries = true;
    sections.Groups = true;
    sections.AfterMerge = amInactive;
    return sections;
}

/// What a round left: the rows each master holds now and the inactive duplicates, as one text.
std::string roundRows(int round)
{
    // A separate attachment and a read-only transaction started after the round, so it sees what
    // the merges have committed.
    FbAttachment attachment;
    attachment.attach(BenchDatabase::databasePath(), BenchDatabase::sysdbaLogin());
    FbTransaction transaction(attachment, {.readOnly = true});
    const qint64 first = masterOf(round, 0);
    // BETWEEN includes this upper end, one past the round's last duplicate: for round 0 it is
    // 101000, while the profiles end at 100999. The next round begins far above it.
    const qint64 last = first + 2 * Pairs;
    // The counts are joined with slashes so that one string comparison covers them all. With the
    // baseline's statements a round gives 500 * 4 = 2000 activities and 500 * 3 = 1500
    // communications on the masters, 500 * 2 = 1000 checked codes and 500 * 2 = 1000 groups. The
    // checked codes are counted without the parity test, so one left behind on a duplicate would
    // show up as well.
    const QString sql =
        QStringLiteral("select (select count(*) from ACTIVITY where PROFILE_LINKNO between %1 and %2 and "
                       "mod(PROFILE_LINKNO, 2) = 0) || '/' || (select count(*) from COMMUNICATION where PROFILE_LINKNO "
                       "between %1 and %2 and mod(PROFILE_LINKNO, 2) = 0 and ISPRIMARY = 'N') || '/' || (select "
                       "count(*) from PROFILEMARKETING where PROFILE_LINKNO between %1 and %2 and CHECKED = 'Y') || "
                       "'/' || (select count(*) from MARKETING where PROFILE_LINKNO between %1 and %2 and "
                       "mod(PROFILE_LINKNO, 2) = 0) || '/' || (select sum(UNAPPLIEDBALANCE) from PROFILE where "
                       "PROFILENO between %1 and %2 and mod(PROFILENO, 2) = 0) || '/' || (select count(*) from "
                       "PROFILE where PROFILENO between %1 and %2 and ISACTIVE = 'N') from RDB$DATABASE")
            .arg(first)
            .arg(last);
    FbStatement statement(attachment, transaction, sql);
    statement.execute(transaction);
    statement.next();
    return statement.value(0).toString().toStdString();
}

/// What each side's rounds left, by the side's own count of rounds; the side that ends a round
/// second compares the two.
struct RoundsLeft
{
    std::vector<std::string> ours;
    std::vector<std::string> bare;
};

// Lives for the whole process because the benchmark functions are entered again for each turn; the
// length of each vector is also how mergeRounds knows which round comes next.
RoundsLeft &roundsLeft()
{
    static RoundsLeft left;
    return left;
}

/// Notes what `side`'s round `index` left (round `round` of the seed); answers false when the other
/// side's round of that index left other rows.
bool noteRoundLeft(std::vector<std::string> &side, const std::vector<std::string> &other, int round)
{
    side.push_back(roundRows(round));
    const size_t index = side.size() - 1;
    // Whichever side ends a round first has nothing to compare with and passes; the other side's
    // later call does the comparison. If ours ends its round 0 first, index 0 >= size 0 answers
    // true, and the baseline's first round is then checked against it.
    return index >= other.size() || other[index] == side[index];
}

/// Merges the side's next seeded round per iteration, the side's rounds counted from `firstRound`.
template <typename Merge>
void mergeRounds(benchmark::State &state, int firstRound, std::vector<std::string> &left,
                 const std::vector<std::string> &otherLeft, Merge merge)
{
    // Continues where the side's last call stopped: a third baseline call finds two texts and
    // starts at Runs + 2. This holds because each merged round adds exactly one text below.
    int round = firstRound + int(left.size());
    const int started = round;
    for (auto _ : state) {
        // A round can be merged only once, since afterwards its duplicates have no rows left to
        // move. SkipWithError does not leave the loop by itself, hence the break.
        if (round >= firstRound + Runs) {
            state.SkipWithError("no seeded round of pairs is left");
            break;
        }
        for (int pair = 0; pair < Pairs; ++pair) {
            const qint64 master = masterOf(round, pair);
            merge(master, master + 1);
        }
        ++round;
    }
    // Checked once the timed loop is over, so that attaching and counting stay out of the
    // measurement.
    for (int done = started; done < round; ++done) {
        if (!noteRoundLeft(left, otherLeft, done))
            state.SkipWithError("the baseline left other rows than the module");
    }
    state.counters["merged"] = double(Pairs);
}

void BM_dupe_merge_ours(benchmark::State &state)
{
    // Session and module are set up before the timed loop, so only the MergeRecord calls are
    // measured. The session is declared first and therefore outlives the module that points into
    // it.
    BenchSession session(QStringLiteral("dupe-merge"), BenchDatabase::databasePath(), Agency, grantEveryProfileRight);
    TdmProfileDupeCheckServer module;
    module.SetDatabaseDM(&session.module);
    const TMergeSection sections = mergeSections();
    RoundsLeft &left = roundsLeft();
    mergeRounds(state, 0, left.ours, left.bare, [&](qint64 master, qint64 slave) {
        // "C" is the profile type that roundBlock gives to both profiles of a pair.
        module.MergeRecord(master, slave, QStringLiteral("C"), sections.AfterMerge, sections);
    });
}

/// A statement of the baseline: its text with "?" markers, prepared once, and the names its markers stand for.
struct BareStatement
{
    // These are plain pointers with no cleanup of their own; BareMerge's destructor releases them.
    Firebird::IStatement *statement = nullptr;
    Firebird::IMessageMetadata *input = nullptr;
    Firebird::IMessageMetadata *output = nullptr;
    // One entry per marker in text order, so a name used twice is listed twice and its value is
    // bound twice.
    std::vector<std::string> names;
    bool select = false;
};

// The merge's statements for a Corporate master with the sections of mergeSections(), in its order
// (the module's texts).
const char *const VerifySql = "SELECT PROFILENO FROM PROFILE WHERE AGENCY_LINKNO=:AGENCYNO AND PROFILENO=:PROFILENO";
const char *const ReadPairSql = "SELECT PROFILENO, PROFILETYPE_LINKCODE, PCC, SPUNIQUEID FROM PROFILE WHERE "
                                "AGENCY_LINKNO=:AGENCY_LINKNO AND PROFILENO IN (:MASTERNO, :SLAVENO)";
const char *const ReadBalanceSql =
    "SELECT UNAPPLIEDBALANCE FROM PROFILE WHERE PROFILENO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO";
// COALESCE lets a master without a balance count as 0; NULL plus a number would stay NULL.
const char *const AddBalanceSql = "UPDATE PROFILE SET UNAPPLIEDBALANCE=COALESCE(UNAPPLIEDBALANCE,0)+:BALANCE WHERE "
                                  "PROFILENO=:MASTERNO AND AGENCY_LINKNO=:AGENCY_LINKNO";
const char *const StampSql = "UPDATE PROFILE SET MODIFYBY=:MODIFYBY, MODIFYDATETIME=:MODIFYDATETIME WHERE "
                             "PROFILENO=:PROFILENO AND AGENCY_LINKNO=:AGENCY_LINKNO";
// The order of the three PROFILEMARKETING statements matters. The first checks codes the master
// holds unchecked, the second inserts checked codes it still lacks, and the last deletes the
// duplicate's rows, which the first two read. With the seeded rows, code 1 turns from N to Y, code
// 2 is inserted, then both duplicate rows go. The CAST gives the marker in the select list a type,
// which Firebird could not infer there.
const char *const MoveSql[] = {
    "UPDATE ACTIVITY SET PROFILE_LINKNO=:MASTERNO WHERE PROFILE_LINKNO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO",
    "UPDATE PROFILEMARKETING M SET M.CHECKED='Y' WHERE M.PROFILE_LINKNO=:MASTERNO AND M.AGENCY_LINKNO=:AGENCY_LINKNO "
    "AND M.CHECKED='N' AND EXISTS (SELECT 1 FROM PROFILEMARKETING S WHERE S.PROFILE_LINKNO=:SLAVENO AND "
    "S.AGENCY_LINKNO=:AGENCY_LINKNO AND S.CODE_LINKNO=M.CODE_LINKNO AND S.CHECKED='Y')",
    "INSERT INTO PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) SELECT CAST(:MASTERNO AS "
    "BIGINT), S.CODE_LINKNO, 'Y', S.AGENCY_LINKNO FROM PROFILEMARKETING S WHERE S.PROFILE_LINKNO=:SLAVENO AND "
    "S.AGENCY_LINKNO=:AGENCY_LINKNO AND S.CHECKED='Y' AND NOT EXISTS (SELECT 1 FROM PROFILEMARKETING M WHERE "
    "M.PROFILE_LINKNO=:MASTERNO AND M.AGENCY_LINKNO=:AGENCY_LINKNO AND M.CODE_LINKNO=S.CODE_LINKNO AND "
    "M.CHECKED='Y')",
    "DELETE FROM PROFILEMARKETING WHERE PROFILE_LINKNO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO",
    "UPDATE RESCARD SET PROFILE_LINKNO=:MASTERNO WHERE PROFILE_LINKNO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO",
    "UPDATE INVOICE SET CLIENT_LINKNO=:MASTERNO WHERE CLIENT_LINKNO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO",
    "UPDATE PAYMENT SET PROFILE_LINKNO=:MASTERNO WHERE PROFILE_LINKNO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO",
};
const char *const ClearBalanceSql =
    "UPDATE PROFILE SET UNAPPLIEDBALANCE=0 WHERE PROFILENO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO";
// Moved communications lose their primary flag so they cannot compete with one of the master's.
// The last statement leaves a group with the duplicate when the master already has the same value:
// here G1 moves and G0 stays.
const char *const SectionSql[] = {
    "UPDATE COMMUNICATION SET PROFILE_LINKNO=:MASTERNO, ISPRIMARY='N' WHERE PROFILE_LINKNO=:SLAVENO AND "
    "AGENCY_LINKNO=:AGENCY_LINKNO",
    "UPDATE SPECIALDATE SET PROFILE_LINKNO=:MASTERNO WHERE PROFILE_LINKNO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO",
    "UPDATE PNRENTRY SET PROFILE_LINKNO=:MASTERNO WHERE PROFILE_LINKNO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO",
    "UPDATE CC SET PROFILE_LINKNO=:MASTERNO WHERE PROFILE_LINKNO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO",
    "UPDATE MARKETING S SET S.PROFILE_LINKNO=:MASTERNO WHERE S.PROFILE_LINKNO=:SLAVENO AND "
    "S.AGENCY_LINKNO=:AGENCY_LINKNO AND NOT EXISTS (SELECT 1 FROM MARKETING M WHERE M.PROFILE_LINKNO=:MASTERNO AND "
    "M.AGENCY_LINKNO=:AGENCY_LINKNO AND M.MARKETINGVALUE=S.MARKETINGVALUE)",
};
const char *const InactivateSql =
    "UPDATE PROFILE SET ISACTIVE='N' WHERE PROFILENO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO";

/// The baseline: the statements prepared once on a bare attachment, their values bound as text.
class BareMerge
{
public:
    BareMerge()
        : m_status(m_master->getStatus())
    {
        m_attachment = bareAttach(m_status, BenchDatabase::databasePath());
        // Firebird needs a transaction to prepare in, but the statements belong to the attachment,
        // so they remain usable after the commit below and in the transactions of merge().
        Firebird::ITransaction *transaction = m_attachment->startTransaction(&m_status, 0, nullptr);
        verify = prepare(transaction, VerifySql);
        readPair = prepare(transaction, ReadPairSql);
        readBalance = prepare(transaction, ReadBalanceSql);
        addBalance = prepare(transaction, AddBalanceSql);
        clearBalance = prepare(transaction, ClearBalanceSql);
        stamp = prepare(transaction, StampSql);
        inactivate = prepare(transaction, InactivateSql);
        for (const char *sql : MoveSql)
            moves.push_back(prepare(transaction, sql));
        for (const char *sql : SectionSql)
            sections.push_back(prepare(transaction, sql));
        transaction->commit(&m_status);
    }
    // Statements are freed while the attachment is still open, and the status goes last because
    // each of these calls reports into it.
    ~BareMerge()
    {
        for (BareStatement *statement : all) {
            statement->input->release();
            statement->output->release();
            statement->statement->free(&m_status);
            delete statement;
        }
        m_attachment->detach(&m_status);
        m_status.dispose();
    }

    void merge(qint64 master, qint64 slave)
    {
        // A new transaction per duplicate, committed at the end, so the baseline pays for as many
        // commits as there are duplicates.
        Firebird::ITransaction *transaction = m_attachment->startTransaction(&m_status, 0, nullptr);
        const std::string masterText = std::to_string(master);
        const std::string slaveText = std::to_string(slave);
        const std::string agency = std::to_string(Agency);
        const std::string now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
        // One map serves all statements, each taking the names it needs. PROFILENO stands for the
        // master at first and is switched to the duplicate near the end.
        std::map<std::string, std::string> values{{"MASTERNO", masterText},   {"SLAVENO", slaveText},
                                                  {"AGENCY_LINKNO", agency},   {"AGENCYNO", agency},
                                                  {"PROFILENO", masterText},   {"MODIFYBY", "AGENT1"},
                                                  {"MODIFYDATETIME", now}};
        // The answers of this check and of both pair reads are dropped; the statements run because
        // the module's merge issues them too.
        run(*verify, transaction, values);
        run(*readPair, transaction, values);
        for (BareStatement *move : moves)
            run(*move, transaction, values);
        // Has to be read before ClearBalanceSql sets the duplicate's balance to 0, or there would
        // be nothing to carry over.
        const std::string balance = run(*readBalance, transaction, values);
        // Empty stands for a NULL balance or no row. In that case, or at zero, the update is
        // skipped and BALANCE stays out of the map.
        if (!balance.empty() && balance != "0") {
            values["BALANCE"] = balance;
            run(*addBalance, transaction, values);
        }
        run(*clearBalance, transaction, values);
        run(*readPair, transaction, values);
        for (BareStatement *section : sections)
            run(*section, transaction, values);
        run(*stamp, transaction, values);
        run(*inactivate, transaction, values);
        // StampSql selects by PROFILENO, so changing the value makes the same prepared statement
        // stamp the duplicate after the master.
        values["PROFILENO"] = slaveText;
        run(*stamp, transaction, values);
        transaction->commit(&m_status);
    }

private:
    // Turns the named text into one Firebird accepts and prepares it: "AGENCY_LINKNO=:AGENCYNO AND
    // PROFILENO=:PROFILENO" becomes "AGENCY_LINKNO=? AND PROFILENO=?" with the names AGENCYNO and
    // PROFILENO. Names may hold capitals and underscores only, as a digit would end the match.
    BareStatement *prepare(Firebird::ITransaction *transaction, const char *namedSql)
    {
        auto *prepared = new BareStatement;
        QString sql = QString::fromLatin1(namedSql);
        static const QRegularExpression marker(QStringLiteral(":([A-Z_]+)"));
        // The names are collected before the replacement below, which wipes them from the text.
        for (auto match = marker.globalMatch(sql); match.hasNext();)
            prepared->names.push_back(match.next().captured(1).toStdString());
        sql.replace(marker, QStringLiteral("?"));
        const QByteArray text = sql.toUtf8();
        // A length of 0 tells Firebird to take the text up to its terminating null, and 3 is the
        // SQL dialect.
        prepared->statement = m_attachment->prepare(&m_status, transaction, 0, text.constData(), 3,
                                                    Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        // Only the start of the text counts, so the INSERT ... SELECT of MoveSql is rightly run as
        // a statement without a cursor.
        prepared->select = sql.startsWith(QLatin1String("SELECT"));
        Firebird::IMessageMetadata *described = prepared->statement->getInputMetadata(&m_status);
        Firebird::IMetadataBuilder *builder = described->getBuilder(&m_status);
        // Each parameter is redescribed as nullable text of up to 40 bytes, and the server
        // converts it to the column's type. This lets run() bind numbers, flags and timestamps in
        // one way. A bound value must fit in those 40 bytes; the timestamp takes 19.
        for (unsigned i = 0; i < described->getCount(&m_status); ++i) {
            builder->setType(&m_status, i, SQL_VARYING + 1);
            builder->setLength(&m_status, i, 40);
            builder->setCharSet(&m_status, i, 0);
        }
        // getMetadata builds a separate object, so the builder and the original description can be
        // released straight away.
        prepared->input = builder->getMetadata(&m_status);
        builder->release();
        described->release();
        prepared->output = prepared->statement->getOutputMetadata(&m_status);
        all.push_back(prepared);
        return prepared;
    }

    /// Runs `statement` with its values; a select answers its first row's first column as text (empty for none).
    std::string run(BareStatement &statement, Firebird::ITransaction *transaction,
                    const std::map<std::string, std::string> &values)
    {
        std::vector<unsigned char> input(statement.input->getMessageLength(&m_status));
        for (unsigned i = 0; i < statement.names.size(); ++i) {
            // at() throws for a name missing from the map, so a new marker in a statement needs a
            // value in merge() first.
            const std::string &value = values.at(statement.names[i]);
            // A varying value is a two-byte length followed by its characters, placed at the
            // offset the metadata gives. The null flag has an offset of its own and is set to 0
            // for "not null".
            auto *vary = reinterpret_cast<paramvary *>(input.data() + statement.input->getOffset(&m_status, i));
            vary->vary_length = ISC_USHORT(value.size());
            std::memcpy(vary->vary_string, value.data(), value.size());
            *reinterpret_cast<short *>(input.data() + statement.input->getNullOffset(&m_status, i)) = 0;
        }
        if (!statement.select) {
            statement.statement->execute(&m_status, transaction, statement.input, input.data(), nullptr, nullptr);
            return {};
        }
        std::vector<unsigned char> row(statement.output->getMessageLength(&m_status));
        Firebird::IResultSet *cursor =
            statement.statement->openCursor(&m_status, transaction, statement.input, input.data(), statement.output, 0);
        std::string first;
        bool firstRow = true;
        // Fetches to the end although only the first row is kept, so the cost of reading the whole
        // result is included.
        while (cursor->fetchNext(&m_status, row.data()) == Firebird::IStatus::RESULT_OK) {
            if (!firstRow)
                continue;
            firstRow = false;
            // The flag is a short in the row buffer, nonzero for NULL; first then stays empty, as
            // it does when no row comes.
            const bool isNull = *reinterpret_cast<const short *>(row.data() + statement.output->getNullOffset(&m_status, 0));
            if (!isNull) {
                long long number = 0;
                std::memcpy(&number, row.data() + statement.output->getOffset(&m_status, 0), sizeof number);
                first = std::to_string(number);
            }
        }
        cursor->close(&m_status);
        return first;
    }

    // Must be declared before m_status, whose initialiser calls it: members are initialised in
    // declaration order, whatever order a constructor lists.
    Firebird::IMaster *m_master = Firebird::fb_get_master_interface();
    // Turns a failed API call into an exception, which is why the calls in this class carry no
    // checks of their own.
    Firebird::ThrowStatusWrapper m_status;
    Firebird::IAttachment *m_attachment = nullptr;
    // Owns the prepared statements; the named pointers, moves and sections below refer to the same
    // objects and must not free them.
    std::vector<BareStatement *> all;
    BareStatement *verify = nullptr, *readPair = nullptr, *readBalance = nullptr, *addBalance = nullptr,
                  *clearBalance = nullptr, *stamp = nullptr, *inactivate = nullptr;
    std::vector<BareStatement *> moves, sections;
};

void BM_dupe_merge_bare(benchmark::State &state)
{
    // Attaching and preparing happen here, before the timed loop, so the timing covers execution
    // and commits only.
    BareMerge bare;
    RoundsLeft &left = roundsLeft();
    // Starts at round Runs, past the rounds of the module, and passes the two result lists the
    // other way round.
    mergeRounds(state, Runs, left.bare, left.ours, [&](qint64 master, qint64 slave) { bare.merge(master, slave); });
}

} // namespace

int main(int argc, char **argv)
{
    return BenchDatabase::runMain(
        argc, argv,
        [](const QString &folder) {
            // The database has to be seeded before either benchmark runs, because both attach to
            // it by path.
            prepareDatabase(folder);
            // One iteration means one seeded round per call. More would use up the rounds early,
            // since Runs rounds are seeded for each side. The interleaved turns passed to runMain
            // supply the repetition.
            benchmark::RegisterBenchmark("BM_dupe_merge_ours", BM_dupe_merge_ours)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
            benchmark::RegisterBenchmark("BM_dupe_merge_bare", BM_dupe_merge_bare)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        },
        [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("dupe_merge_all_500", "BM_dupe_merge_ours", "BM_dupe_merge_bare");
        },
        BenchReport::RecordingReporter::TimeBase::Wall, BenchReport::Turns::Interleaved);
}
