/*
 * Drives edits through an update module and checks with plain SQL what the database then holds.
 * The usual path is the same throughout: a module gets the session, its structure or rows are
 * copied into a client DataSet that logs changes, the edits are cut into a delta, and ApplyUpdates
 * writes it. The value it returns, the SQL queries and the module's connection count are then
 * compared. Other tests look at the SQL texts built from the field definitions, at JSON deltas,
 * and at card number encryption called directly on a delta row. The modules come from
 * testservermodules.h and borrow the fixture's session, which has to outlive them.
 */
#include "server/tdmserverbaseupdatedataset.h"

#include "data/dataset/datasetcopy.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonvalue.h"

#include "loadagencysettings.h"
#include "servermodulefixture.h"
#include "testservermodules.h"
#include "common/failureof.h"

namespace {

// The insert statements below write this number as a literal 1 in AGENCY_LINKNO, so both have to
// change together or the session stops seeing its own rows.
const qint64 Agency = 1;
const qint64 OtherAgency = 2;

/// An editable copy of the module's (empty) result structure, logging changes like a client dataset.
void makeClientDataset(TdmServerBaseDataset &module, DataSet &client)
{
    // Builds the field structure without loading rows, so a test can append to an empty client and
    // its delta then holds insertions alone.
    module.CreateMainDataset();
    CopyToClientDataset(module.MainCDSQuery(), client);
    client.setLogChanges(true);
}

/// Loads the module's rows for `params` into an editable client copy.
void loadClientDataset(TdmServerBaseDataset &module, DataSet &client, const Params *params = nullptr)
{
    CopyToClientDataset(module.GetData(params), client);
    // Logging starts after the copy, so loaded rows count as stored data and only later edits
    // reach the delta. An unchanged client therefore yields an empty delta.
    client.setLogChanges(true);
}

// Returns the key ApplyUpdates reports: the generator key of a newly inserted main row, or 0 when
// the delta is empty or only deletes. The client is const and keeps its temporary keys, so tests
// look up the stored row by the returned key instead of reading the client again.
qint64 applyChanges(TdmServerBaseUpdateDataset &module, const DataSet &client)
{
    DataSet delta;
    delta.loadDelta(client);
    return module.ApplyUpdates(delta);
}

// Callers pass a negative key for a new row, which the apply replaces by a generator key. ISACTIVE
// and AGENCY_LINKNO stay null here; on insertion the apply fills them with the declared default
// and the session's agency.
void appendGroup(DataSet &client, qint64 key, qint64 type, const QString &name)
{
    client.append();
    client.fieldByName("GROUPNO").setAsLargeInt(key);
    client.fieldByName("GROUPTYPE_LINKNO").setAsLargeInt(type);
    client.fieldByName("GROUPS").setAsString(name);
    client.post();
}

} // namespace

class TdmServerBaseUpdateDatasetTest : public ServerModuleFixture
{
protected:
    // Several tests count whole tables or reuse a key such as 41, so rows left over from an
    // earlier test would falsify them. Both tables are emptied before the session is made.
    void SetUp() override
    {
        ServerModuleFixture::SetUp();
        run("delete from ACTIVITY");
        run("delete from GROUPS");
        m_session = makeSession(Agency);
    }

    // Owned by the fixture, while modules only get the raw pointer. They are locals of the test
    // bodies and so are gone before the session is destroyed.
    std::unique_ptr<TBaseDatabaseDataModule> m_session;
};

// The parent carries the temporary key -1 and both children point to it with ACTIVITY_LINKNO -1.
// When the parent gets its generator key, the children's links have to follow, or they would refer
// to an activity that does not exist.
TEST_F(TdmServerBaseUpdateDatasetTest, NewParentWithTemporaryKeyAndItsChildrenShareOneGeneratorKey)
{
    TdmServerTestActivity module;
    module.SetDatabaseDM(m_session.get());
    DataSet client;
    makeClientDataset(module, client);
    client.append();
    client.fieldByName("ACTIVITYNO").setAsLargeInt(-1);
    client.fieldByName("SUBJECT").setAsString("Call back");
    client.post();
    DataSet times;
    // Binds the nested dataset to the field of the current client record, so the rows appended
    // next belong to the activity just posted.
    times.setDataSetField(&client.fieldByName("ACTDATETIME"));
    for (const char *agent : {"ANN", "BOB"}) {
        times.append();
        // Both children carry the same temporary key -2 on purpose: a temporary key need not be
        // unique, and each row still has to receive a generator key of its own.
        times.fieldByName("ACTDATETIMENO").setAsLargeInt(-2);
        times.fieldByName("ACTIVITY_LINKNO").setAsLargeInt(-1);
        times.fieldByName("COMPLETEAGENT").setAsString(agent);
        times.post();
    }

    const qint64 key = applyChanges(module, client);

    EXPECT_GT(key, 0);
    EXPECT_EQ(value(QStringLiteral("select SUBJECT from ACTIVITY where ACTIVITYNO = %1").arg(key)).toString(),
              "Call back");
    EXPECT_EQ(value(QStringLiteral("select count(*) from ACTDATETIME where ACTIVITY_LINKNO = %1").arg(key)).toLongLong(),
              2);
    // Two distinct positive keys show that the shared -2 was replaced separately for each child.
    EXPECT_EQ(value("select count(distinct ACTDATETIMENO) from ACTDATETIME where ACTDATETIMENO > 0").toLongLong(), 2);
    // The children were sent without an agency number, so the 1 found here was put in by the
    // apply.
    EXPECT_EQ(value(QStringLiteral("select min(AGENCY_LINKNO) from ACTDATETIME where ACTIVITY_LINKNO = %1").arg(key))
                  .toLongLong(),
              Agency);
    EXPECT_EQ(module.DatabaseConnectionCount(), 1) << "only the hold of SetDatabaseDM is left";
}

// Reads the activity back through the module instead of by SQL, which also covers the joined load
// that splits parent and nested rows again.
TEST_F(TdmServerBaseUpdateDatasetTest, ReloadedNestedRecordShowsTheChildrenItWroteWithTheirKeys)
{
    TdmServerTestActivity module;
    module.SetDatabaseDM(m_session.get());
    DataSet client;
    makeClientDataset(module, client);
    client.append();
    client.fieldByName("ACTIVITYNO").setAsLargeInt(-5);
    client.fieldByName("SUBJECT").setAsString("Visa");
    client.post();
    DataSet times;
    times.setDataSetField(&client.fieldByName("ACTDATETIME"));
    times.append();
    // ACTDATETIMENO is left null here, unlike in the test above: a missing key has to draw a
    // generator value just as a negative one does.
    times.fieldByName("ACTIVITY_LINKNO").setAsLargeInt(-5);
    times.fieldByName("COMPLETEAGENT").setAsString("ANN");
    times.post();
    const qint64 key = applyChanges(module, client);

    // The result is a reference to a dataset of the module, so the module has to stay alive while
    // it and the nested view on it are read.
    DataSet &loaded = module.GetDataForRecNo(key);
    ASSERT_EQ(loaded.recordCount(), 1);
    EXPECT_EQ(loaded.fieldByName("ACTIVITYNO").asLargeInt(), key);
    DataSet loadedTimes;
    loadedTimes.setDataSetField(&loaded.fieldByName("ACTDATETIME"));
    ASSERT_EQ(loadedTimes.recordCount(), 1);
    EXPECT_EQ(loadedTimes.fieldByName("ACTIVITY_LINKNO").asLargeInt(), key);
    EXPECT_EQ(loadedTimes.fieldByName("COMPLETEAGENT").asString(), "ANN");
    EXPECT_GT(loadedTimes.fieldByName("ACTDATETIMENO").asLargeInt(), 0);
}

TEST_F(TdmServerBaseUpdateDatasetTest, DeletionsRunBeforeInsertsSoANewRowMayTakeTheNameOfADeletedOne)
{
    run("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (11, 3, 'West', 1)");
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    DataSet client;
    loadClientDataset(module, client);
    // The new row comes first in the dataset; the unique name is free only once the old row is gone.
    client.first();
    // Inserting at the first record puts the new row ahead of row 11, so applying the rows in
    // dataset order would meet the unique name 'West' while it is still taken.
    client.insert();
    client.fieldByName("GROUPNO").setAsLargeInt(-1);
    client.fieldByName("GROUPTYPE_LINKNO").setAsLargeInt(3);
    client.fieldByName("GROUPS").setAsString("West");
    client.post();
    // Moves the cursor from the new row back to the stored one; without it the deletion would hit
    // the row just inserted.
    ASSERT_TRUE(client.locate("GROUPNO", {qint64(11)}));
    client.deleteRow();

    const qint64 key = applyChanges(module, client);

    // The new row has to get a fresh key and not take over that of the row it replaces.
    EXPECT_NE(key, 11);
    EXPECT_EQ(value("select count(*) from GROUPS where GROUPNO = 11").toLongLong(), 0);
    EXPECT_EQ(value("select GROUPNO from GROUPS where GROUPS = 'West'").toLongLong(), key);
    EXPECT_EQ(value("select ISACTIVE from GROUPS where GROUPS = 'West'").toString(), "N")
        << "a null flag takes its declared default";
}

TEST_F(TdmServerBaseUpdateDatasetTest, DeltaOfOnlyDeletionsAnswersNoKeyAndAnEmptyDeltaTouchesNothing)
{
    run("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (21, 3, 'North', 1)");
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    DataSet client;
    loadClientDataset(module, client);
    // The client holds row 21, but loaded rows are not changes, so the delta is empty.
    EXPECT_EQ(applyChanges(module, client), 0) << "no change";

    client.first();
    client.deleteRow();
    // The key of the deleted row, 21, is not reported; callers can read 0 as "no row was
    // inserted".
    EXPECT_EQ(applyChanges(module, client), 0);
    EXPECT_EQ(value("select count(*) from GROUPS").toLongLong(), 0);
}

// The delta holds an insertion that succeeds and an update that finds no row. An update matching
// nothing counts as a failure, and the whole delta is one transaction, so the insertion has to
// vanish with it.
TEST_F(TdmServerBaseUpdateDatasetTest, UpdateOfARowGoneMeanwhileFailsNamingTheRecordAndKeepsNothingOfTheApply)
{
    run("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (31, 3, 'East', 1)");
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    DataSet client;
    loadClientDataset(module, client);
    // Gives the failing apply something to undo; without this row the empty table at the end would
    // prove nothing about the rollback.
    appendGroup(client, -1, 3, "South");
    ASSERT_TRUE(client.locate("GROUPNO", {qint64(31)}));
    client.edit();
    client.fieldByName("DESCRIPTION").setAsString("changed");
    client.post();
    // Removes the row behind the client's back, after it was loaded and edited, as a second user
    // would.
    run("delete from GROUPS where GROUPNO = 31");

    const QString failure = failureOf<Exception>([&] { applyChanges(module, client); });

    EXPECT_EQ(failure, "Error Updating GROUPS (GROUPNO=31)");
    // The module keeps the same text it throws, so a caller that reads the message later sees the
    // same failure.
    EXPECT_EQ(module.GetExceptionMsg(), failure);
    EXPECT_EQ(value("select count(*) from GROUPS").toLongLong(), 0) << "the insert before it is rolled back";
    EXPECT_EQ(module.DatabaseConnectionCount(), 1);
    // A count above 0 would mean that the failed apply left a transaction open on the session's
    // connection, and later work would run inside it.
    EXPECT_EQ(m_session->DatabaseConnection()->NestedTransactionCount(), 0);
}

// 'Fresh' can be stored, 'Taken' collides with the unique name of row 41. The error is given a new
// text that names the record, yet has to stay a DatabaseUniqueKeyError so that callers can still
// tell a duplicate from other failures.
TEST_F(TdmServerBaseUpdateDatasetTest, DatabaseRefusalOfARowKeepsItsKindAndNamesTheRecord)
{
    run("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (41, 3, 'Taken', 1)");
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    DataSet client;
    makeClientDataset(module, client);
    appendGroup(client, -1, 3, "Fresh");
    appendGroup(client, -2, 3, "Taken");

    QString failure;
    // Catches the specific type instead of using failureOf with the base class: another exception
    // type would escape and fail the test, and if nothing is thrown the empty text fails the
    // prefix check below.
    try {
        applyChanges(module, client);
    } catch (const DatabaseUniqueKeyError &error) {
        failure = error.message();
    }

    // Compares the text only up to the key, so the test does not depend on the number the row
    // bears when it fails.
    EXPECT_TRUE(failure.startsWith("Error Inserting GROUPS (GROUPNO=")) << failure.toStdString();
    EXPECT_EQ(module.GetExceptionMsg(), failure);
    // The one row left is 41 from the setup; 'Fresh' was rolled back although it caused no error
    // itself.
    EXPECT_EQ(value("select count(*) from GROUPS").toLongLong(), 1) << "nothing of the apply is kept";
}

TEST_F(TdmServerBaseUpdateDatasetTest, LargeObjectSetToNullIsWrittenAsNull)
{
    run("insert into ACTIVITY (ACTIVITYNO, SUBJECT, REMARKS, AGENCY_LINKNO) values (51, 'Note', 'long text', 1)");
    TdmServerTestActivity module;
    module.SetDatabaseDM(m_session.get());
    // The activity module loads a single activity by this parameter, so it is set before the
    // client is filled.
    module.GetParams().paramByName("recNo").setAsLargeInt(51);
    DataSet client;
    loadClientDataset(module, client, &module.GetParams());
    // Makes sure the text was there and was loaded; otherwise the null found at the end could
    // simply be the initial state.
    ASSERT_EQ(client.fieldByName("REMARKS").asString(), "long text");
    client.edit();
    client.fieldByName("REMARKS").clear();
    client.fieldByName("SUBJECT").setAsString("Note 2");
    client.post();

    applyChanges(module, client);

    // An invalid value stands for SQL null, as opposed to an empty text. The SUBJECT check after
    // it shows that the row still exists and that the update ran.
    EXPECT_FALSE(value("select REMARKS from ACTIVITY where ACTIVITYNO = 51").isValid());
    EXPECT_EQ(value("select SUBJECT from ACTIVITY where ACTIVITYNO = 51").toString(), "Note 2");
}

// Row 61 belongs to agency 1 and row 62 to agency 2, while the session is that of agency 1.
// Reading, updating, deleting and inserting are tried in turn, as each builds its statement
// separately.
TEST_F(TdmServerBaseUpdateDatasetTest, NothingOfAnotherAgencyIsReadChangedOrDeletedThroughASession)
{
    run("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (61, 3, 'Mine', 1)");
    run("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (62, 3, 'Theirs', 2)");
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());

    // Read: only the own agency's row, also when asked for the other's by key.
    DataSet &rows = module.GetData();
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.fieldByName("GROUPNO").asLargeInt(), 61);
    // Key and agency conditions are joined with "and", so asking for 62 gives an empty result and
    // not the foreign row.
    module.GetParams().paramByName("recNo").setAsLargeInt(62);
    EXPECT_TRUE(module.GetData(&module.GetParams()).isEmpty());

    // Change: a row of agency 2 sent in a delta is not found for agency 1.
    DataSet client;
    makeClientDataset(module, client);
    // The client claims to hold the other agency's row as stored data.
    client.setLogChanges(false);
    // With logging off this row leaves no log entry, so the edit below enters the delta as an
    // update of key 62 and not as an insertion.
    appendGroup(client, 62, 3, "Theirs");
    client.setLogChanges(true);
    client.first();
    client.edit();
    client.fieldByName("GROUPS").setAsString("Hijacked");
    client.post();
    // The statement matches on key and agency, so the foreign row looks exactly like one that is
    // gone, and the message is the same as for a vanished row.
    EXPECT_EQ(failureOf<Exception>([&] { applyChanges(module, client); }), "Error Updating GROUPS (GROUPNO=62)");
    EXPECT_EQ(value("select GROUPS from GROUPS where GROUPNO = 62").toString(), "Theirs");

    // Delete by key: the other agency's row stays, and the caller is told no row of its agency has the key.
    EXPECT_EQ(failureOf<Exception>([&] { module.DeleteRecord(62); }), "Record Not Found.");
    EXPECT_EQ(value("select count(*) from GROUPS where GROUPNO = 62").toLongLong(), 1);
    // An empty text means success; a missing row is reported by an exception, as just shown for
    // 62.
    EXPECT_EQ(module.DeleteRecord(61), "");
    EXPECT_EQ(value("select count(*) from GROUPS where GROUPNO = 61").toLongLong(), 0);

    // Insert: an agency number in the delta is replaced by the session's.
    DataSet fresh;
    makeClientDataset(module, fresh);
    fresh.append();
    fresh.fieldByName("GROUPNO").setAsLargeInt(-1);
    fresh.fieldByName("GROUPS").setAsString("Planted");
    fresh.fieldByName("AGENCY_LINKNO").setAsLargeInt(OtherAgency);
    fresh.post();
    const qint64 key = applyChanges(module, fresh);
    // The delta said 2, the stored row says 1: on insertion the session's agency overrides what
    // the client sent.
    EXPECT_EQ(value(QStringLiteral("select AGENCY_LINKNO from GROUPS where GROUPNO = %1").arg(key)).toLongLong(), Agency);
}

TEST_F(TdmServerBaseUpdateDatasetTest, JsonDeltaIsAppliedLikeADatasetDelta)
{
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    DataSet client;
    makeClientDataset(module, client);
    appendGroup(client, -7, 4, "Json");
    const std::optional<JsonMember> delta = TDatasetJSONConverter::DeltaDatasetToJSON(client);
    ASSERT_TRUE(delta.has_value());
    JsonObject document;
    // The converter gives a single name and value pair, which becomes a parsable JSON text only as
    // a member of an object.
    document.append(*delta);

    const qint64 key = module.ApplyUpdatesJSON(document.toJson());

    EXPECT_GT(key, 0);
    EXPECT_EQ(value(QStringLiteral("select GROUPS from GROUPS where GROUPNO = %1").arg(key)).toString(), "Json");
    // This is valid JSON but an array, while a delta document has to be an object, so it is
    // refused with the whole text quoted.
    EXPECT_EQ(failureOf<Exception>([&] { module.ApplyUpdatesJSON("[1,2]"); }),
              "TdmServerTestGroups.ApplyUpdatesJSON: Error Parsing JSON: \"[1,2]\"");
    // The text breaks off after the colon. It is 10 characters long, so the reported offset 10 is
    // the position just past its end, where the value should start.
    EXPECT_EQ(failureOf<Exception>([&] { module.ApplyUpdatesJSON("{\"GROUPS\":"); }),
              "TdmServerTestGroups.ApplyUpdatesJSON: Error Parsing JSON: value expected at offset 10 near "
              "\"{\"GROUPS\":\"");
}

// Compares the exact texts, so column order and letter case count. Columns appear in the order in
// which CreateVelorFieldDefs adds them, and the update's set list leaves out the key and the
// agency, since these select the row.
TEST_F(TdmServerBaseUpdateDatasetTest, GeneratedStatementsMatchOnKeyAndAgencyAndLeaveSyncColumnsAlone)
{
    TdmServerTestGroups module;
    // Building the definitions needs no session, so the statements can be checked without
    // SetDatabaseDM.
    module.BuildVelorFieldDefs();
    EXPECT_EQ(module.BuildInsertSQLFromFieldDefs(),
              "Insert Into GROUPS (GROUPNO,GROUPTYPE_LINKNO,GROUPS,DESCRIPTION,ISACTIVE,agency_LinkNo) values "
              "(:GROUPNO,:GROUPTYPE_LINKNO,:GROUPS,:DESCRIPTION,:ISACTIVE,:agency_LinkNo)");
    EXPECT_EQ(module.BuildUpdateSQLFromFieldDefs(),
              "Update GROUPS set GROUPTYPE_LINKNO=:GROUPTYPE_LINKNO, GROUPS=:GROUPS, DESCRIPTION=:DESCRIPTION, "
              "ISACTIVE=:ISACTIVE where GROUPNO=:GROUPNO and AGENCY_LINKNO=:AGENCY_LINKNO");
    EXPECT_EQ(module.BuildDeleteSQLFromFieldDefs(), "Delete from GROUPS where GROUPNO=:GROUPNO and AGENCY_LINKNO=:AGENCY_LINKNO");

    // A table with neither key nor agency column. It still gets an insert statement, from which
    // SYNCMODDATETIME is left out although it was added like NAME.
    TVelorFieldDefs keyless;
    keyless.SetTableName("NOKEY");
    keyless.AddString("NAME", 10);
    keyless.AddString("SYNCMODDATETIME", 10);
    EXPECT_EQ(module.BuildInsertSQLFromFieldDefs(&keyless), "Insert Into NOKEY (NAME) values (:NAME)");
    // Without key columns a delete would have nothing to pick its row by and would hit the whole
    // table, so building it fails.
    EXPECT_EQ(failureOf<Exception>([&] { module.BuildDeleteSQLFromFieldDefs(&keyless); }),
              "TdmServerTestGroups.BuildDeleteSQLFromFieldDefs error: No PK fields defined");
}

TEST_F(TdmServerBaseUpdateDatasetTest, SavesWriteTheColumnsTheFlagsOfTheirTimeAllow)
{
    run("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, DESCRIPTION, AGENCY_LINKNO) values (41, 3, 'East', 'old', 1)");
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    module.BuildVelorFieldDefs();
    ASSERT_NE(module.VelorFieldDefs().FindField("DESCRIPTION"), nullptr);
    // Refers to the module's own definition, so SetFlags on it affects the next save of the same
    // module instance.
    TVelorFieldDef &description = *module.VelorFieldDefs().FindField("DESCRIPTION");
    const TVelorFieldFlagsSet written = description.Flags();
    // Loads a fresh client for each save, so the edit starts from the stored row and not from
    // values of the round before.
    const auto saveDescription = [&](const QString &text) {
        DataSet client;
        loadClientDataset(module, client);
        EXPECT_TRUE(client.locate("GROUPNO", {qint64(41)}));
        client.edit();
        client.fieldByName("DESCRIPTION").setAsString(text);
        // GROUPS gets the same text as a control: its flags never change, so it proves that the
        // save reached the database even when DESCRIPTION keeps its old value.
        client.fieldByName("GROUPS").setAsString(text);
        client.post();
        applyChanges(module, client);
        return value("select DESCRIPTION || '/' || GROUPS from GROUPS where GROUPNO = 41").toString();
    };

    // Each save writes what the definitions say at its time, not what an earlier save made its texts from.
    const struct
    {
        TVelorFieldFlagsSet flags;
        const char *text;
        const char *stored;
    } saves[] = {
        {written, "first", "first/first"},
        {written | tffInsertOnly, "second", "first/second"},
        {written, "third", "third/third"},
        {written | tffSelectOnly, "fourth", "third/fourth"},
    };
    // In the second round DESCRIPTION is insert-only, so the update skips it and the row reads
    // first/second. The third round lifts the flag and writes both again; the fourth makes the
    // column select-only and leaves it at third.
    for (const auto &save : saves) {
        description.SetFlags(save.flags);
        EXPECT_EQ(saveDescription(save.text), QString::fromLatin1(save.stored)) << save.text;
    }
}

TEST_F(TdmServerBaseUpdateDatasetTest, LoadsReadTheColumnsTheFlagsOfTheirTimeAllow)
{
    run("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, DESCRIPTION, AGENCY_LINKNO) values (41, 3, 'East', 'old', 1)");
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    module.BuildVelorFieldDefs();
    ASSERT_NE(module.VelorFieldDefs().FindField("DESCRIPTION"), nullptr);
    TVelorFieldDef &description = *module.VelorFieldDefs().FindField("DESCRIPTION");
    const TVelorFieldFlagsSet read = description.Flags();
    const auto loadedDescription = [&] {
        DataSet client;
        loadClientDataset(module, client);
        EXPECT_TRUE(client.locate("GROUPNO", {qint64(41)}));
        // Looks the field up without requiring it, since a column that is not selected may be
        // absent from the dataset or be there as null. Both count as "(none)".
        const Field *field = client.findField("DESCRIPTION");
        return field && !field->isNull() ? field->asString() : QStringLiteral("(none)");
    };

    // Each load reads what the definitions say at its time, not what an earlier load made its list from.
    for (const bool selected : {false, true, false, true}) {
        // The flag goes on, off, on and off again, so a column list kept from an earlier load
        // would show up in either direction.
        description.SetFlags(selected ? read : read | tffNoSelect);
        EXPECT_EQ(loadedDescription(), selected ? "old" : "(none)") << selected;
    }
}

TEST_F(TdmServerBaseUpdateDatasetTest, ViewingAFullCardNumberIsRefusedToThisProgram)
{
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    EXPECT_EQ(failureOf<Exception>([&] { module.DecryptCCNo(5, 0); }), "No Permission To View Full CC Number");
    // The refusal comes before the view is logged, so the change log holds no entry for a number
    // nobody got to see.
    EXPECT_EQ(value("select count(*) from CHANGELOG where LOGACTION = 'View Encrypted Field'").toLongLong(), 0);
}

TEST_F(TdmServerBaseUpdateDatasetTest, CardNumberIsStoredMaskedAndEncipheredAndAMaskedTextNeverReplacesTheCipher)
{
    // The test holds the connection itself until its last line. The checks in between are EXPECT
    // and not ASSERT, so a failed one still lets the release run.
    m_session->GrabDatabaseConnection("Login");
    loadAgencySettings(*m_session);
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    // EncryptCardField is told its column names, so a bare dataset with these three fields is
    // enough and no card table is needed.
    FieldDefs defs;
    defs.add("CCNUMBER", ftString, 35);
    defs.add("CCDataMasked", ftString, 1);
    defs.add("NUMBERENCRYPT", ftBlob);
    DataSet client;
    client.setFieldDefs(defs);
    client.createDataSet();
    client.append();
    client.fieldByName("CCNUMBER").setAsString("4111111111111111");
    client.post();
    DataSet delta;
    delta.loadDelta(client);
    // The call works on the current record of the delta and changes it in place: the text becomes
    // masked and the cipher goes to NUMBERENCRYPT.
    delta.first();

    module.EncryptCardField(delta, "CCNUMBER", false, true, true, "NUMBERENCRYPT");

    const QString masked = delta.fieldByName("CCNUMBER").asString();
    EXPECT_EQ(masked, m_session->MaskNo("4111111111111111", true));
    EXPECT_NE(masked, "4111111111111111");
    EXPECT_EQ(delta.fieldByName("CCDataMasked").asString(), "N");
    EXPECT_EQ(m_session->DecryptField(delta.fieldByName("NUMBERENCRYPT")), "4111111111111111");

    // The client sends the row back with the masked text and the flag changed: the cipher stays.
    DataSet stored;
    CopyToClientDataset(delta, stored);
    // Turns the masked row into stored data, so the edit after it is logged as an update of that
    // row and not as part of its insertion.
    stored.mergeChangeLog();
    stored.setLogChanges(true);
    stored.edit();
    stored.fieldByName("CCDataMasked").setAsString("Y");
    stored.post();
    DataSet second;
    second.loadDelta(stored);
    second.first();
    // Taken before the second call. Encrypting the masked text would replace the cipher and lose
    // the real number, so the bytes have to be identical afterwards.
    const QByteArray cipher = second.fieldByName("NUMBERENCRYPT").value().toByteArray();
    module.EncryptCardField(second, "CCNUMBER", false, true, true, "NUMBERENCRYPT");
    EXPECT_EQ(second.fieldByName("NUMBERENCRYPT").value().toByteArray(), cipher);
    EXPECT_EQ(second.fieldByName("CCNUMBER").asString(), masked);
    m_session->ReleaseDatabaseConnection(false);
}
