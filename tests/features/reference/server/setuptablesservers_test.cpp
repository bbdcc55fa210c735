/*
 * Checks the server modules for e-mail signatures, PNR rules and the synchronisation history
 * against a real database. The first two are driven as a client would do it: load a packet, change
 * it, send its delta, then read the tables with plain SQL. The synchronisation module is only
 * queried, over import and export runs that small helpers insert. Each module gets its session
 * through SetDatabaseDM before its first use.
 */
#include "features/reference/server/tdmemailsignatureserver.h"
#include "features/reference/server/tdmpnrrulesserver.h"
#include "features/reference/server/tdmsyncserver.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

#include "server/sessiontestfixture.h"

#include <QDateTime>

namespace {

// Also the agency of the signature and rule tests, not just of the synchronisation ones.
const qint64 SyncAgency = 1;
const qint64 SyncOtherAgency = 2;

// Uses the provider's parameters as they come, with no value set, so the packet holds what the
// module returns by default.
template <typename Module>
void loadSetupRows(Module &module, DataSet &packet)
{
    module.GetRecords(module.GetProviderParams(), packet);
}

// Sends the packet's logged changes and then folds them into its data. The merge has to come last:
// it empties the change log, so a delta taken after it would carry nothing. If ApplyUpdates
// throws, the merge is skipped and the changes stay pending in the packet.
template <typename Module>
void applySetupChanges(Module &module, DataSet &packet)
{
    DataSet delta;
    delta.loadDelta(packet);
    module.ApplyUpdates(delta);
    packet.mergeChangeLog();
}

// Gives a moment in March 2026, at noon unless told otherwise; syncAt(3) is 3 March, 12:00. Whole
// hours matter because the helpers write dates to the second, and a finer value would not compare
// equal when read back.
QDateTime syncAt(int day, int hour = 12)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, 0));
}

} // namespace

// Hides the base makeSession by name, as static methods aren't virtual: only tests of this class
// get the administrator's session, while SyncServerTest below derives from the base and gets the
// plain one.
class SetupTablesServersTest : public SessionTestFixture
{
protected:
    /// A session of the administrator, who keeps the settings and look-up tables.
    static Session makeSession(qint64 agency)
    {
        // The base class must be named here, or the method would call itself without end.
        Session session = SessionTestFixture::makeSession(agency);
        session->SetUserAuthorization(0);
        return session;
    }
};

// Makes two edits in one delta: signature 1 changes only its name, signature 2 only loses its
// document. Each must leave the other column of its row alone.
TEST_F(SetupTablesServersTest, ARenamedSignatureKeepsItsStoredDocumentAndAClearedOneIsNull)
{
    run("delete from EMAILSIGNATURES");
    run(QStringLiteral("insert into EMAILSIGNATURES (SIGNATURENO, NAME, SIGNATURE, AGENCY_LINKNO) "
                       "values (1, 'Office', '{\\rtf1 Regards}', %1)")
            .arg(SyncAgency));
    run(QStringLiteral("insert into EMAILSIGNATURES (SIGNATURENO, NAME, SIGNATURE, AGENCY_LINKNO) "
                       "values (2, 'Home', '{\\rtf1 Cheers}', %1)")
            .arg(SyncAgency));
    auto session = makeSession(SyncAgency);
    TdmEmailSignatureServer module;
    module.SetDatabaseDM(session.get());
    DataSet packet;
    loadSetupRows(module, packet);
    // The document changes in the database after the load: a rename must not write the loaded copy back.
    run("update EMAILSIGNATURES set SIGNATURE='{\\rtf1 Kind regards}' where SIGNATURENO=1");

    // An ASSERT, because after a failed locate the edit would land on whichever row happens to be
    // current.
    ASSERT_TRUE(packet.locate(QStringLiteral("SIGNATURENO"), {1}));
    packet.edit();
    packet.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Office team"));
    packet.post();
    ASSERT_TRUE(packet.locate(QStringLiteral("SIGNATURENO"), {2}));
    packet.edit();
    // Clearing makes the field null, which differs from setting an empty text; the count at the
    // end checks for exactly that.
    packet.fieldByName(QStringLiteral("SIGNATURE")).clear();
    packet.post();
    applySetupChanges(module, packet);

    EXPECT_EQ(value("select NAME from EMAILSIGNATURES where SIGNATURENO=1").toString(), "Office team");
    // 'Kind regards' was written behind the packet's back, so finding 'Regards' here would mean
    // that the update had sent the unchanged column too.
    EXPECT_EQ(value("select SIGNATURE from EMAILSIGNATURES where SIGNATURENO=1").toString(), "{\\rtf1 Kind regards}");
    EXPECT_EQ(value("select NAME from EMAILSIGNATURES where SIGNATURENO=2").toString(), "Home");
    // Counted in SQL because a null and an empty text both read as an empty string once toString
    // has run.
    EXPECT_EQ(value("select count(*) from EMAILSIGNATURES where SIGNATURENO=2 and SIGNATURE is null").toInt(), 1);
}

// A new row carries a negative key until it is saved. The two halves do the same for two modules,
// each of which draws from its own generator.
TEST_F(SetupTablesServersTest, NewRulesAndSignaturesWithTemporaryKeysAreStoredUnderGeneratorKeys)
{
    // Emptying the table lets the later select of RULE, which has no condition, find just the one
    // new row.
    run("delete from PNRRULE");
    run("delete from EMAILSIGNATURES");
    auto session = makeSession(SyncAgency);
    TdmPNRRulesServer rules;
    rules.SetDatabaseDM(session.get());
    DataSet rulePacket;
    loadSetupRows(rules, rulePacket);
    rulePacket.append();
    // The stored key must not be this -7 but the number the server draws.
    rulePacket.fieldByName(QStringLiteral("PNRRULENO")).setAsLargeInt(-7);
    rulePacket.fieldByName(QStringLiteral("CRS")).setAsString(QStringLiteral("Sabre"));
    rulePacket.fieldByName(QStringLiteral("RULE")).setAsString(QStringLiteral("5H-*"));
    rulePacket.post();
    applySetupChanges(rules, rulePacket);

    TdmEmailSignatureServer signatures;
    signatures.SetDatabaseDM(session.get());
    DataSet signaturePacket;
    loadSetupRows(signatures, signaturePacket);
    signaturePacket.append();
    signaturePacket.fieldByName(QStringLiteral("SIGNATURENO")).setAsLargeInt(-8);
    signaturePacket.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("New"));
    signaturePacket.post();
    applySetupChanges(signatures, signaturePacket);

    const qint64 rule = value("select PNRRULENO from PNRRULE where CRS='Sabre'").toLongLong();
    // Rules out both the temporary key and a missing row, whose empty value would convert to 0.
    EXPECT_GT(rule, 0);
    // A step of 0 reads the generator without advancing it, so this is the last number handed out;
    // rdb$database serves as Firebird's one-row table.
    EXPECT_EQ(rule, value("select gen_id(RULEID_GEN, 0) from rdb$database").toLongLong());
    EXPECT_EQ(value("select RULE from PNRRULE").toString(), "5H-*");
    const qint64 signature = value("select SIGNATURENO from EMAILSIGNATURES where NAME='New'").toLongLong();
    EXPECT_EQ(signature, value("select gen_id(SIGNATURENO_GENERATOR, 0) from rdb$database").toLongLong());
}

/// The history of agency 1 as database 1 of a scheme with databases 2 and 3, and a decoy history of agency 2.
class SyncServerTest : public SessionTestFixture
{
protected:
    // Clears the three tables for all agencies, so each test can reuse low run numbers such as 1
    // and 2 without a clash.
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        for (const char *table : {"SYNCIMPHISTORY", "SYNCEXPHISTORY", "SYNCUNRESOLVEDLOG"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
    }

    // Stores one import run. endChange is the last change number taken from the remote database,
    // and 0 stands for a run that brought nothing. The agency comes last with a default, so only
    // the decoy rows need to name it.
    static void importRun(qint64 run_no, qint64 remote, qint64 endChange, const QDateTime &when, qint64 agency = SyncAgency)
    {
        run(QStringLiteral("insert into SYNCIMPHISTORY (SYNCIMPHISTORYNO, REMOTE_SYNCDBGUID_LINKNO, "
                           "REMOTE_END_SYNCCHANGELOGNO, IMPDATETIME, AGENCY_LINKNO) values (%1, %2, %3, '%4', %5)")
                .arg(run_no)
                .arg(remote)
                .arg(endChange)
                .arg(when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                .arg(agency));
    }

    // The export counterpart; it has no change number, so here no run can be set aside as empty.
    static void exportRun(qint64 run_no, qint64 remote, const QDateTime &when, qint64 agency = SyncAgency)
    {
        run(QStringLiteral("insert into SYNCEXPHISTORY (SYNCEXPHISTORYNO, REMOTE_SYNCDBGUID_LINKNO, EXPDATETIME, "
                           "AGENCY_LINKNO) values (%1, %2, '%3', %4)")
                .arg(run_no)
                .arg(remote)
                .arg(when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                .arg(agency));
    }
};

// Every table holds at least one row, yet none may count. An invalid QDateTime is the answer for
// "never".
TEST_F(SyncServerTest, WithoutRunsOrConflictsEveryDateIsNeverAndTheCountZero)
{
    // SyncAgency 2's history is never read for agency 1.
    importRun(1, 2, 50, syncAt(1), SyncOtherAgency);
    exportRun(1, 2, syncAt(1), SyncOtherAgency);
    run("insert into SYNCUNRESOLVEDLOG (SYNCUNRESOLVEDLOGNO, STATUS, AGENCY_LINKNO) values (1, 'A', 2)");
    // The two log rows miss for different reasons: the first has status 'A' but belongs to agency
    // 2, this one belongs to agency 1 but has status 'R'. A query that dropped either condition
    // would count 1.
    run("insert into SYNCUNRESOLVEDLOG (SYNCUNRESOLVEDLOGNO, STATUS, AGENCY_LINKNO) values (2, 'R', 1)");
    auto session = makeSession(SyncAgency);
    TdmSyncServer sync;
    sync.SetDatabaseDM(session.get());

    EXPECT_EQ(sync.GetTotalSyncUnresolved(), 0);
    EXPECT_FALSE(sync.GetLastSyncInDateForGuidNo(1).isValid());
    EXPECT_FALSE(sync.GetLastSyncInDateForGuidNoFromGuidNo(1, 2).isValid());
    EXPECT_FALSE(sync.GetLastSyncOutDateForGuidNo(1).isValid());
    EXPECT_FALSE(sync.GetLastSyncOutDateForGuidNoFromGuidNo(1, 2).isValid());
}

// The run number decides, not the date, so the dates are seeded out of step with the numbers.
// Picking the latest date would give 9 March for imports from database 3 instead of 7 March.
TEST_F(SyncServerTest, TheLastRunIsTheHighestNumberedQualifyingOne)
{
    // Database 2: run 3 took changes; run 4, later, took none and does not count.
    importRun(3, 2, 40, syncAt(3));
    importRun(4, 2, 0, syncAt(4));
    // Database 3: run 6 has a higher number but an earlier date than run 5.
    importRun(5, 3, 10, syncAt(9));
    importRun(6, 3, 11, syncAt(7));
    // This database's own number never counts in the GuidNo form.
    importRun(8, 1, 90, syncAt(20));
    // Export 1 is dated 2 March and export 2 is dated 1 March, so for database 2 the answer is the
    // earlier day.
    exportRun(1, 2, syncAt(2));
    exportRun(2, 2, syncAt(1));
    exportRun(3, 3, syncAt(5));
    // The highest export number with the latest date, but it goes to database 1 itself; none of
    // the expected answers is its 25 March.
    exportRun(9, 1, syncAt(25));
    exportRun(4, 0, syncAt(6));
    // Two rows with status 'A' and one with 'R' make the unresolved total 2.
    run("insert into SYNCUNRESOLVEDLOG (SYNCUNRESOLVEDLOGNO, STATUS, AGENCY_LINKNO) values (1, 'A', 1)");
    run("insert into SYNCUNRESOLVEDLOG (SYNCUNRESOLVEDLOGNO, STATUS, AGENCY_LINKNO) values (2, 'A', 1)");
    run("insert into SYNCUNRESOLVEDLOG (SYNCUNRESOLVEDLOGNO, STATUS, AGENCY_LINKNO) values (3, 'R', 1)");
    auto session = makeSession(SyncAgency);
    TdmSyncServer sync;
    sync.SetDatabaseDM(session.get());

    EXPECT_EQ(sync.GetTotalSyncUnresolved(), 2);
    struct Case
    {
        const char *name;
        QDateTime answer;
        QDateTime expected;
    };
    // All answers are fetched while this array is built, before the first comparison. An empty
    // expected value is an invalid QDateTime, and two invalid ones compare equal, so "never" needs
    // no check of its own. For imports from any other database, run 8 drops out as database 1's
    // own, which leaves run 6 as the highest.
    const Case cases[] = {
        {"in, from 2: the newer run without changes is skipped", sync.GetLastSyncInDateForGuidNoFromGuidNo(1, 2),
         syncAt(3)},
        {"in, from 3: the higher run's earlier date", sync.GetLastSyncInDateForGuidNoFromGuidNo(1, 3), syncAt(7)},
        {"in, from any other: run 6", sync.GetLastSyncInDateForGuidNo(1), syncAt(7)},
        {"in, from a database without runs", sync.GetLastSyncInDateForGuidNoFromGuidNo(1, 5), {}},
        {"out, to 2: the higher run's earlier date", sync.GetLastSyncOutDateForGuidNoFromGuidNo(1, 2), syncAt(1)},
        {"out, to remote 0: every export counts", sync.GetLastSyncOutDateForGuidNoFromGuidNo(1, 0), syncAt(6)},
        {"out, to any other: run 4", sync.GetLastSyncOutDateForGuidNo(1), syncAt(6)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.answer, c.expected);
    }
}
