/*
 * Checks that the module for new profile defaults keeps agencies apart, both in reading and in
 * writing. Each test starts from three rows, two of agency 1 and one of agency 2, with a module
 * bound to a session of agency 1. Reads go through GetRecords; writes use hand-built packets that
 * claim agency 2, sent with ApplyUpdates. Afterwards the whole table is read as one string, so a
 * change to any agency's row shows.
 */
#include "features/reference/server/tdmnewprofdefaultserver.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "server/tdmbasedsupdateprovider.h"

#include "common/failureof.h"
#include "server/sessiontestfixture.h"

namespace {

const qint64 ProfDefaultsAgency = 1;
const qint64 ProfDefaultsOtherAgency = 2;

} // namespace

/*
 * The new profile defaults belong to one agency: its session reads, changes
 * and deletes only its own rows, and what it inserts is its own.
 */
class TdmNewProfDefaultServerTest : public SessionTestFixture
{
protected:
    /// A session of the administrator, who keeps the settings and look-up tables.
    static Session makeSession(qint64 agency)
    {
        // Named in full to reach the base version; a bare call would recurse.
        Session session = SessionTestFixture::makeSession(agency);
        session->SetUserAuthorization(0);
        return session;
    }
protected:
    // Key 9005 goes in before 9003, so rows returned in insertion order would fail the test for
    // lowest key first.
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        run("delete from NEWPROFDEFAULT");
        run("insert into NEWPROFDEFAULT (NEWPROFDEFNO, NFLMASK, AGENCY_LINKNO) values (9005, 'LATER', 1)");
        run("insert into NEWPROFDEFAULT (NEWPROFDEFNO, NFLMASK, AGENCY_LINKNO) values (9003, 'FIRST', 1)");
        run("insert into NEWPROFDEFAULT (NEWPROFDEFNO, NFLMASK, AGENCY_LINKNO) values (9001, 'OTHER', 2)");
        m_session = makeSession(ProfDefaultsAgency);
        m_module.SetDatabaseDM(m_session.get());
    }

    void TearDown() override { run("delete from NEWPROFDEFAULT"); }

    // Joins all rows as mask@agency, sorted by mask, for example "FIRST@1 LATER@1 OTHER@2". The
    // sort sits in the inner select so that the joined text comes out the same each time.
    static QString stored()
    {
        return value("select list(NFLMASK || '@' || AGENCY_LINKNO, ' ') from "
                     "(select NFLMASK, AGENCY_LINKNO from NEWPROFDEFAULT order by NFLMASK)")
            .toString();
    }

    // Declared before the module, which works on a plain pointer to it; members are destroyed in
    // reverse order, so the session outlives the module.
    Session m_session;
    TdmNewProfDefaultServer m_module;
};

TEST_F(TdmNewProfDefaultServerTest, ReadsOnlyTheSessionsAgencyLowestKeyFirst)
{
    DataSet packet;
    m_module.GetRecords(m_module.GetProviderParams(), packet);
    QStringList masks;
    for (packet.first(); !packet.eof(); packet.next())
        masks << packet.fieldByName(QStringLiteral("NFLMASK")).asString();
    EXPECT_EQ(masks, (QStringList{"FIRST", "LATER"}));
    // An index of -1 means that the packet has no such field at all, not merely an empty one.
    EXPECT_EQ(packet.fieldDefs().indexOf(QStringLiteral("AGENCY_LINKNO")), -1) << "the agency never travels";
}

TEST_F(TdmNewProfDefaultServerTest, WritesReachOnlyTheSessionsAgencyWhateverTheClientSends)
{
    // An insert is accepted but stored under agency 1, whatever the packet says. Changing or
    // deleting key 9001 must fail, although that row exists, because it belongs to agency 2. The
    // "(no failure)" text is what failureOf gives when nothing is thrown.
    const struct
    {
        const char *name;
        UpdateKind kind;
        qint64 key;
        const char *message;
        const char *stored;
    } cases[] = {
        {"an insert claiming the other agency is the session's", UpdateKind::Insert, -1, "(no failure)",
         "FIRST@1 LATER@1 NEW@1 OTHER@2"},
        {"the other agency's row is not changed", UpdateKind::Modify, 9001,
         "Error Updating NEWPROFDEFAULT NEWPROFDEFNO=9001: Error Updating record", "FIRST@1 LATER@1 OTHER@2"},
        {"the other agency's row is not deleted", UpdateKind::Delete, 9001,
         "Error Deleting NEWPROFDEFAULT NEWPROFDEFNO=9001: Error Deleting record", "FIRST@1 LATER@1 OTHER@2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves a NEW row behind, and the expected strings of the later ones don't
        // have it.
        run("delete from NEWPROFDEFAULT where NFLMASK = 'NEW'");
        // A forged packet: the table's columns with the agency added, holding the other agency's row.
        DataSet loaded;
        // Loaded only for its field definitions; the rows sent are built from nothing below.
        m_module.GetRecords(m_module.GetProviderParams(), loaded);
        FieldDefs defs;
        defs.assign(loaded.fieldDefs());
        // Added by hand because a loaded packet doesn't carry this column, and without it there
        // would be no agency to claim.
        defs.add(QStringLiteral("AGENCY_LINKNO"), ftLargeint);
        DataSet rows;
        rows.setFieldDefs(defs);
        rows.createDataSet();
        auto fill = [&rows](qint64 key, const char *mask) {
            rows.fieldByName(QStringLiteral("NEWPROFDEFNO")).setAsLargeInt(key);
            rows.fieldByName(QStringLiteral("NFLMASK")).setAsString(QString::fromLatin1(mask));
            rows.fieldByName(QStringLiteral("AGENCY_LINKNO")).setAsLargeInt(ProfDefaultsOtherAgency);
        };
        if (c.kind == UpdateKind::Insert) {
            rows.append();
            fill(c.key, "NEW");
            rows.post();
        } else {
            // With logging off, the row goes in as if it had been loaded from the server. Once
            // logging is back on, the edit or delete is the only logged change; had the append
            // been logged too, the delta would hold an insert instead.
            rows.setLogChanges(false);
            rows.append();
            fill(c.key, "OTHER");
            rows.post();
            rows.setLogChanges(true);
            if (c.kind == UpdateKind::Delete) {
                rows.deleteRow();
            } else {
                rows.edit();
                rows.fieldByName(QStringLiteral("NFLMASK")).setAsString(QStringLiteral("TAKEN"));
                rows.post();
            }
        }
        DataSet delta;
        delta.loadDelta(rows);
        // delta and rows are made afresh in each pass, so a failed update leaves nothing pending
        // for the next case.
        EXPECT_EQ(failureOf<EApplyUpdatesError>([&] { m_module.ApplyUpdates(delta); }), c.message);
        EXPECT_EQ(stored(), c.stored);
    }
}
