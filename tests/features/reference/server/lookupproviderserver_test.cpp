/*
 * Tests a lookup provider that writes its select, insert, update and delete statements from a
 * table description, serves rows to a client packet and applies the client's delta as a whole or
 * not at all. The usual path is makeSession, SetDatabaseDM, load into a DataSet, edit the packet,
 * loadDelta into a second DataSet and ApplyUpdates, after which the stored rows are read back with
 * plain SQL. SPECIALDATETYPE serves as the table kept per agency and CARDTYPE as the read-only one
 * without an agency. Statement texts can be read without a session.
 */
#include "features/reference/server/lookupproviderserver.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

#include "server/sessiontestfixture.h"
#include "server/testlookupproviders.h"

namespace {

const qint64 Agency = 1;
const qint64 OtherAgency = 2;

// Walks the rows with their own cursor and leaves it at the end, so callers must reposition before
// editing. A status filter set on the rows limits what is returned.
QList<qint64> keys(DataSet &rows, const QString &keyField)
{
    QList<qint64> result;
    for (rows.first(); !rows.eof(); rows.next())
        result << rows.fieldByName(keyField).asLargeInt();
    return result;
}

} // namespace

class LookupProviderServerTest : public SessionTestFixture
{
protected:
    /// A session of the administrator, who keeps the settings and look-up tables.
    static Session makeSession(qint64 agency)
    {
        Session session = SessionTestFixture::makeSession(agency);
        session->SetUserAuthorization(0);
        return session;
    }
protected:
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        seed();
    }

    // Resets the table to keys 11 and 12 for agency 1 and 21 for agency 2. It deletes first so
    // that it can be called again within a test, after an earlier case has removed a row.
    static void seed()
    {
        run("delete from SPECIALDATETYPE");
        run("insert into SPECIALDATETYPE (SPECIALDATETYPENO, DESCRIPTION, AGENCY_LINKNO) values (11, 'Wedding', 1)");
        run("insert into SPECIALDATETYPE (SPECIALDATETYPENO, DESCRIPTION, AGENCY_LINKNO) values (12, 'Birthday', 1)");
        run("insert into SPECIALDATETYPE (SPECIALDATETYPENO, DESCRIPTION, AGENCY_LINKNO) values (21, 'Anniversary', 2)");
    }

    /// The module's rows as a client receives them.
    template <typename Module>
    static void load(Module &module, DataSet &packet)
    {
        module.GetRecords(module.GetProviderParams(), packet);
    }

    // With change logging on, the posted row becomes an insert in the next delta; with logging off
    // it counts as loaded data. The tests pass a negative key for a new row whose real key is to
    // come from the generator.
    static void appendDateType(DataSet &packet, qint64 key, const QString &description)
    {
        packet.append();
        packet.fieldByName(QStringLiteral("SPECIALDATETYPENO")).setAsLargeInt(key);
        packet.fieldByName(QStringLiteral("DESCRIPTION")).setAsString(description);
        packet.post();
    }

    static QString descriptions(qint64 agency)
    {
        // The inner select sorts the names before list() joins them, so results compare as one
        // string; the seeded agency 1 gives Birthday|Wedding.
        return value(QStringLiteral("select list(DESCRIPTION, '|') from (select DESCRIPTION from SPECIALDATETYPE "
                                    "where AGENCY_LINKNO = %1 order by DESCRIPTION)")
                         .arg(agency))
            .toString();
    }
};

TEST_F(LookupProviderServerTest, StatementsAreWrittenFromTheTableDescription)
{
    struct Case
    {
        const char *name;
        std::unique_ptr<LookupProviderServer> module;
        QString main;
        QString insert;
        QString update;
        QString remove;
    };
    // In an agency table the agency column joins the insert list and the where clauses but stays
    // out of the update's set list, as does the key. The extra condition is put in parentheses, so
    // an "or" inside it can't widen the agency filter. Alias, joins and select list shape the
    // select only: C.Description is read through the join, while insert and update write the
    // table's own columns.
    Case cases[] = {
        {"agency table with generator", std::make_unique<DateTypeLookup>(),
         "select SPECIALDATETYPENO, DESCRIPTION from SPECIALDATETYPE where AGENCY_LINKNO=:AGENCY_LINKNO "
         "order by DESCRIPTION",
         "insert into SPECIALDATETYPE (SPECIALDATETYPENO, DESCRIPTION, AGENCY_LINKNO) "
         "values (:SPECIALDATETYPENO, :DESCRIPTION, :AGENCY_LINKNO)",
         "update SPECIALDATETYPE set DESCRIPTION=:DESCRIPTION "
         "where SPECIALDATETYPENO=:SPECIALDATETYPENO and AGENCY_LINKNO=:AGENCY_LINKNO",
         "delete from SPECIALDATETYPE where SPECIALDATETYPENO=:SPECIALDATETYPENO and AGENCY_LINKNO=:AGENCY_LINKNO"},
        {"read-only table of every agency", std::make_unique<CardTypeLookup>(),
         "select C.CARDTYPENO, C.DESCRIPTION from CARDTYPE C order by C.CARDTYPENO", {}, {}, {}},
        {"select list, joins and condition",
         std::make_unique<LookupProviderServer>(LookupProviderServer::LookupTable{
             .table = &ReferenceTables::KSPLookupItem,
             .selectList = QStringLiteral("I.KSPLookupItemNo, I.ItemValue, C.Description"),
             .alias = QStringLiteral("I"),
             .joins = QStringLiteral("join KSPLookupCat C on C.KSPLookupCatNo = I.KSPLookupCat_LinkNo and "
                                     "C.Agency_LinkNo = I.Agency_LinkNo"),
             .where = QStringLiteral("C.IsFreeFlow = 'N'")}),
         "select I.KSPLookupItemNo, I.ItemValue, C.Description from KSPLookupItem I join KSPLookupCat C on "
         "C.KSPLookupCatNo = I.KSPLookupCat_LinkNo and C.Agency_LinkNo = I.Agency_LinkNo "
         "where (C.IsFreeFlow = 'N') and I.Agency_LinkNo=:Agency_LinkNo",
         "insert into KSPLookupItem (KSPLookupItemNo, KSPLookupCat_LinkNo, ItemValue, Agency_LinkNo) "
         "values (:KSPLookupItemNo, :KSPLookupCat_LinkNo, :ItemValue, :Agency_LinkNo)",
         "update KSPLookupItem set KSPLookupCat_LinkNo=:KSPLookupCat_LinkNo, ItemValue=:ItemValue "
         "where KSPLookupItemNo=:KSPLookupItemNo and Agency_LinkNo=:Agency_LinkNo",
         "delete from KSPLookupItem where KSPLookupItemNo=:KSPLookupItemNo and Agency_LinkNo=:Agency_LinkNo"},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.module->EnsureCreated();
        EXPECT_EQ(c.module->MainQuery().sql(), c.main);
        EXPECT_EQ(c.module->InsertQuery().sql(), c.insert);
        EXPECT_EQ(c.module->UpdateQuery().sql(), c.update);
        EXPECT_EQ(c.module->DeleteQuery().sql(), c.remove);
    }
}

TEST_F(LookupProviderServerTest, ATableWithoutOneKeyOrAnAliasThatIsNoPlainIdentifierIsRefused)
{
    static constexpr ColumnDecl keylessColumns[] = {Col::text("DESCRIPTION", 20)};
    constexpr TableDecl keyless{"CARDTYPE", keylessColumns};
    struct Case
    {
        const char *name;
        LookupProviderServer::LookupTable table;
        QString message;
    };
    // The alias becomes part of the select text, as in "CARDTYPE C", so it has to be a plain
    // identifier.
    const Case cases[] = {
        {"no table", {}, "LookupProviderServer: no table declared"},
        {"no key", {.table = &keyless}, "LookupProviderServer: the table CARDTYPE has no single key"},
        {"alias", {.table = &ReferenceTables::CardType, .alias = QStringLiteral("C; drop table CARDTYPE")},
         "LookupProviderServer: invalid alias \"C; drop table CARDTYPE\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The constructor itself throws, so a bad description fails before a session is attached.
        EXPECT_EQ(failureOf<Exception>([&] { LookupProviderServer module(c.table); }), c.message);
    }
}

TEST_F(LookupProviderServerTest, AClientGetsTheQueryColumnsAndOnlyItsAgencysRows)
{
    auto session = makeSession(Agency);
    DateTypeLookup module;
    module.SetDatabaseDM(session.get());
    DataSet packet;
    load(module, packet);

    EXPECT_TRUE(module.SourceIsQuery());
    // The agency column filters the rows but isn't among the two fields sent. Birthday (12) sorts
    // before Wedding (11), and agency 2's row 21 is absent.
    EXPECT_EQ(packet.fieldCount(), 2);
    EXPECT_EQ(keys(packet, QStringLiteral("SPECIALDATETYPENO")), (QList<qint64>{12, 11}));
    // Loaded rows mustn't count as changes, or the next delta would send them back as inserts.
    EXPECT_EQ(packet.changeCount(), 0);
}

TEST_F(LookupProviderServerTest, NewRowsWithTemporaryKeysGetGeneratorKeysInTheDeltaAndTheDatabase)
{
    auto session = makeSession(Agency);
    DateTypeLookup module;
    module.SetDatabaseDM(session.get());
    DataSet packet;
    load(module, packet);
    appendDateType(packet, -2, QStringLiteral("Retirement"));
    appendDateType(packet, -3, QStringLiteral("Graduation"));
    // The first row is 12, Birthday, as the loaded rows are sorted by description; the delta then
    // holds two inserts and one change.
    packet.first();
    packet.edit();
    packet.fieldByName(QStringLiteral("DESCRIPTION")).setAsString(QStringLiteral("Birthday party"));
    packet.post();

    DataSet delta;
    delta.loadDelta(packet);
    module.ApplyUpdates(delta);

    // Hides the edited row 12 and leaves the two inserts, whose -2 and -3 ApplyUpdates has
    // replaced in the delta.
    delta.setStatusFilter(UpdateStatus::Inserted);
    const QList<qint64> newKeys = keys(delta, QStringLiteral("SPECIALDATETYPENO"));
    ASSERT_EQ(newKeys.size(), 2);
    EXPECT_GT(newKeys.at(0), 0);
    // Keys are handed out in the order the rows were appended, so Retirement gets the lower one
    // and Graduation the higher one, which the next query looks up.
    EXPECT_GT(newKeys.at(1), newKeys.at(0));
    EXPECT_EQ(value(QStringLiteral("select DESCRIPTION from SPECIALDATETYPE where SPECIALDATETYPENO = %1 "
                                   "and AGENCY_LINKNO = 1")
                        .arg(newKeys.at(1)))
                  .toString(),
              QStringLiteral("Graduation"));
    EXPECT_EQ(descriptions(Agency), QStringLiteral("Birthday party|Graduation|Retirement|Wedding"));
    EXPECT_EQ(descriptions(OtherAgency), QStringLiteral("Anniversary"));
    // No transaction may stay open after an apply, or later work on the session would run inside
    // it.
    EXPECT_EQ(session->DatabaseConnection()->NestedTransactionCount(), 0);
}

TEST_F(LookupProviderServerTest, ARowThatIsNotExactlyOneStoredRowUndoesTheWholeApply)
{
    struct Case
    {
        const char *name;
        bool remove;
        qint64 key;
        // Run after the packet is loaded, to change the table behind the client's back.
        QString setUp;
        QString message;
    };
    const Case cases[] = {
        {"changed after another user deleted it", false, 11, "delete from SPECIALDATETYPE where SPECIALDATETYPENO = 11",
         "Error Updating SPECIALDATETYPE SPECIALDATETYPENO=11: Error Updating record"},
        {"deleted after another user deleted it", true, 11, "delete from SPECIALDATETYPE where SPECIALDATETYPENO = 11",
         "Error Deleting SPECIALDATETYPE SPECIALDATETYPENO=11: Error Deleting record"},
        {"another agency's row changed", false, 21, {},
         "Error Updating SPECIALDATETYPE SPECIALDATETYPENO=21: Error Updating record"},
        {"another agency's row deleted", true, 21, {},
         "Error Deleting SPECIALDATETYPE SPECIALDATETYPENO=21: Error Deleting record"},
    };
    auto session = makeSession(Agency);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seed();
        DateTypeLookup module;
        module.SetDatabaseDM(session.get());
        // Loaded data as the client holds it: agency 1's two rows and, for the forged cases, agency 2's.
        DataSet packet;
        load(module, packet);
        // Row 21 goes in unlogged so that it looks like loaded data; logged, it would travel as an
        // insert and not as a change to agency 2's row.
        packet.setLogChanges(false);
        appendDateType(packet, 21, QStringLiteral("Anniversary"));
        packet.setLogChanges(true);

        // A valid insert and a valid edit of row 12 share the delta with the bad change, so the
        // test can tell a full undo from a partial one.
        appendDateType(packet, -2, QStringLiteral("Retirement"));
        ASSERT_TRUE(packet.locate(QStringLiteral("SPECIALDATETYPENO"), {qlonglong(12)}));
        packet.edit();
        packet.fieldByName(QStringLiteral("DESCRIPTION")).setAsString(QStringLiteral("Changed"));
        packet.post();
        ASSERT_TRUE(packet.locate(QStringLiteral("SPECIALDATETYPENO"), {c.key}));
        if (c.remove) {
            packet.deleteRow();
        } else {
            packet.edit();
            packet.fieldByName(QStringLiteral("DESCRIPTION")).setAsString(QStringLiteral("Taken"));
            packet.post();
        }
        if (!c.setUp.isEmpty())
            run(c.setUp);
        // Taken after setUp, so it holds Birthday alone in the cases that delete row 11 and
        // Birthday|Wedding in the others.
        const QString before = descriptions(Agency);

        DataSet delta;
        delta.loadDelta(packet);
        EXPECT_EQ(failureOf<EApplyUpdatesError>([&] { module.ApplyUpdates(delta); }), c.message);
        EXPECT_EQ(module.GetExceptionMsg(), c.message);
        EXPECT_EQ(descriptions(Agency), before);
        EXPECT_EQ(descriptions(OtherAgency), QStringLiteral("Anniversary"));
        EXPECT_EQ(session->DatabaseConnection()->NestedTransactionCount(), 0);
    }
}

TEST_F(LookupProviderServerTest, AChangedRowIsFoundByItsLoadedKey)
{
    auto session = makeSession(Agency);
    DateTypeLookup module;
    module.SetDatabaseDM(session.get());
    DataSet packet;
    load(module, packet);
    ASSERT_TRUE(packet.locate(QStringLiteral("SPECIALDATETYPENO"), {qlonglong(12)}));
    packet.edit();
    // The update looks for the loaded key 12, not the edited 11, and doesn't write the key column.
    // Using 11 would rename Wedding and give Birthday|Name day; instead row 12 becomes Name day
    // and Wedding stays.
    packet.fieldByName(QStringLiteral("SPECIALDATETYPENO")).setAsLargeInt(11);
    packet.fieldByName(QStringLiteral("DESCRIPTION")).setAsString(QStringLiteral("Name day"));
    packet.post();

    DataSet delta;
    delta.loadDelta(packet);
    module.ApplyUpdates(delta);

    EXPECT_EQ(descriptions(Agency), QStringLiteral("Name day|Wedding"));
}

TEST_F(LookupProviderServerTest, AReadOnlyTableRefusesEveryKindOfChange)
{
    run("delete from CARDTYPE");
    run("insert into CARDTYPE (CARDTYPENO, DESCRIPTION) values (0, 'Credit card')");
    run("insert into CARDTYPE (CARDTYPENO, DESCRIPTION) values (6, 'Bank account')");
    struct Case
    {
        const char *name;
        UpdateKind kind;
        QString message;
    };
    // CardTypeLookup has no insert, update or delete statement, so the apply fails on the row and
    // the message names its key. The new row keeps the 7 given by the client.
    const Case cases[] = {
        {"insert", UpdateKind::Insert, "Error Inserting CARDTYPE CARDTYPENO=7: Error Inserting record"},
        {"modify", UpdateKind::Modify, "Error Updating CARDTYPE CARDTYPENO=6: Error Updating record"},
        {"delete", UpdateKind::Delete, "Error Deleting CARDTYPE CARDTYPENO=6: Error Deleting record"},
    };
    // The CARDTYPE select has no agency condition, so agency 2 sees both rows. The cases share one
    // module, so a refused apply must leave it able to load again.
    auto session = makeSession(OtherAgency);
    CardTypeLookup module;
    module.SetDatabaseDM(session.get());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet packet;
        load(module, packet);
        ASSERT_EQ(keys(packet, QStringLiteral("CARDTYPENO")), (QList<qint64>{0, 6}));
        // The call to keys() has moved the cursor; this puts it on row 6, which the modify and
        // delete cases work on.
        packet.last();
        if (c.kind == UpdateKind::Insert) {
            packet.append();
            packet.fieldByName(QStringLiteral("CARDTYPENO")).setAsLargeInt(7);
            packet.post();
        } else if (c.kind == UpdateKind::Modify) {
            packet.edit();
            packet.fieldByName(QStringLiteral("DESCRIPTION")).setAsString(QStringLiteral("Account"));
            packet.post();
        } else {
            packet.deleteRow();
        }
        DataSet delta;
        delta.loadDelta(packet);
        EXPECT_EQ(failureOf<EApplyUpdatesError>([&] { module.ApplyUpdates(delta); }), c.message);
        EXPECT_EQ(value("select list(DESCRIPTION, '|') from (select DESCRIPTION from CARDTYPE order by CARDTYPENO)")
                      .toString(),
                  QStringLiteral("Credit card|Bank account"));
    }
}
