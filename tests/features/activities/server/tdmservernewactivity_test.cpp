/*
 * Checks that the module for a single activity reads, saves and deletes it together with its
 * date-time row and invoice link, within the user's rights and agency. loadRecord reads a record
 * into a client dataset that logs edits, a test changes it, and applyChanges sends the logged
 * delta back through ApplyUpdates. Load and save may use different sessions, which is how the
 * tests on rights, foreign agencies and stale loads work. Results are then read from the database
 * itself, not from the module.
 */
#include "features/activities/server/tdmservernewactivity.h"

#include "data/dataset/datasetcopy.h"
#include "data/userpermissions.h"

#include "common/failureof.h"
#include "server/sessiontestfixture.h"

#include <gmock/gmock.h>

namespace {

const qint64 OwnAgency = 1;
const QString ViewRefusal = QStringLiteral("No permission to view activities.");
const QString WriteRefusal = QStringLiteral("No permission to insert/update activities.");

// Logging is switched on after the copy, so the loaded row counts as the original and the delta
// holds later edits only. A refused read throws out of GetData, before the client is filled.
void loadRecord(TdmServerNewActivity &module, qint64 recNo, DataSet &client)
{
    Params params;
    params.createParam(ftLargeint, "recNo").setAsLargeInt(recNo);
    CopyToClientDataset(module.GetData(&params), client);
    client.setLogChanges(true);
}

// Sends what the client has logged and returns the key ApplyUpdates gives, for a new record the
// final one. The client is not altered, so the same edits can go through any module.
qint64 applyChanges(TdmServerNewActivity &module, const DataSet &client)
{
    DataSet delta;
    delta.loadDelta(client);
    return module.ApplyUpdates(delta);
}

} // namespace

class TdmServerNewActivityTest : public SessionTestFixture
{
protected:
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        // Names only ACTIVITY, yet the tests seed the same keys again and expect no leftovers,
        // such as date-time row 1030 of activity 30. The dependent rows therefore have to
        // disappear with their activity.
        run("delete from ACTIVITY");
    }

    /// An activity of `agency` with its date-time row (key = activity key + 1000) and, when given, an invoice link.
    static void seed(qint64 activityNo, int type, qint64 invoice = 0, qint64 agency = OwnAgency)
    {
        // Creator and creation date are fixed, so a test can tell whether a save has overwritten
        // them. ROWSTAMP is not given here; a later test looks for it after a save.
        run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, SUBJECT, PRIVATE, CREATEUSER, "
                           "CREATEDATE, AGENCY_LINKNO) values (%1, %2, 'Call', '0', 'ANNA', "
                           "'2026-01-02 10:00:00', %3)")
                .arg(activityNo)
                .arg(type)
                .arg(agency));
        run(QStringLiteral("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, COMPLETEAGENT, AGENCY_LINKNO) "
                           "values (%1 + 1000, %1, 'ANNA', %2)")
                .arg(activityNo)
                .arg(agency));
        if (invoice > 0)
            run(QStringLiteral("insert into ACTIVITYINVOICE (ACTIVITY_LINKNO, INVOICE_LINKNO, AGENCY_LINKNO) "
                               "values (%1, %2, %3)")
                    .arg(activityNo)
                    .arg(invoice)
                    .arg(agency));
    }

    // The inner select fixes the order, so several links always give the same text. Without links
    // the list is NULL and becomes an empty string.
    static QString invoices(qint64 activityNo)
    {
        return value(QStringLiteral("select list(INVOICE_LINKNO) from (select INVOICE_LINKNO from ACTIVITYINVOICE "
                                    "where ACTIVITY_LINKNO = %1 order by 1)")
                         .arg(activityNo))
            .toString();
    }

    /// Every activity row of every agency with its date-time and invoice rows.
    static QString allRows()
    {
        // Used to compare the tables before and after a refused call. Activity 30 as seeded with
        // type 1 and no invoice gives "30|1|Call|1/1030|ANNA/0", and empty tables give "//0".
        // Joining with NULL would make the whole entry NULL and list would skip it, hence coalesce
        // on the columns that may be empty.
        return value("select list(ACTIVITYNO || '|' || AGENCY_LINKNO || '|' || coalesce(SUBJECT, '') || '|' || "
                     "coalesce(ACTTYPE_LINKNO, ''), ';') from (select * from ACTIVITY order by ACTIVITYNO)")
                   .toString()
            + u'/'
            + value("select list(ACTDATETIMENO || '|' || coalesce(COMPLETEAGENT, ''), ';') from "
                    "(select * from ACTDATETIME order by ACTDATETIMENO)")
                  .toString()
            + u'/' + value("select count(*) from ACTIVITYINVOICE").toString();
    }
};

TEST_F(TdmServerNewActivityTest, NewActivityIsWrittenWithItsDateTimeRowAndInvoiceLinkAndReadsBack)
{
    auto session = makeSession(OwnAgency);
    grantEveryRecordRight(*session);
    TdmServerNewActivity module;
    module.SetDatabaseDM(session.get());

    DataSet client;
    CopyToClientDataset(module.GetData(), client);
    EXPECT_TRUE(client.isEmpty()); // no recNo: nothing is read
    client.setLogChanges(true);
    client.append();
    // Negative keys stand in for a record not yet saved. The save must replace both, so the
    // returned key and the date-time key read back are expected above zero.
    client.fieldByName("activityNo").setAsLargeInt(-1);
    client.fieldByName("actDateTimeNo").setAsLargeInt(-2);
    client.fieldByName("actType_LinkNo").setAsInteger(0);
    client.fieldByName("userName").setAsString(QStringLiteral("ANNA"));
    client.fieldByName("subject").setAsString(QStringLiteral("Call back"));
    client.fieldByName("remarks").setAsString(QStringLiteral("About the cruise"));
    client.fieldByName("createUser").setAsString(QStringLiteral("ANNA"));
    client.fieldByName("completeAgent").setAsString(QStringLiteral("BEN"));
    client.fieldByName("invoice_LinkNo").setAsLargeInt(10);
    client.post();
    const qint64 key = applyChanges(module, client);
    ASSERT_GT(key, 0);

    // The client set none of these three columns. Priority 0 and to-do N have to be filled in
    // during the save, and the agency has to be that of the session.
    EXPECT_EQ(value(QStringLiteral("select PRIORITY || '|' || ISTODO || '|' || AGENCY_LINKNO from ACTIVITY where "
                                   "ACTIVITYNO = %1")
                        .arg(key))
                  .toString(),
              QStringLiteral("0|N|1"));
    EXPECT_EQ(invoices(key), QStringLiteral("10"));
    DataSet loaded;
    loadRecord(module, key, loaded);
    ASSERT_EQ(loaded.recordCount(), 1);
    EXPECT_EQ(loaded.fieldByName("remarks").asString(), QStringLiteral("About the cruise"));
    EXPECT_EQ(loaded.fieldByName("completeAgent").asString(), QStringLiteral("BEN"));
    EXPECT_EQ(loaded.fieldByName("invoice_LinkNo").asLargeInt(), 10);
    EXPECT_GT(loaded.fieldByName("actDateTimeNo").asLargeInt(), 0);
}

TEST_F(TdmServerNewActivityTest, ReadingFollowsTheProgramAndTheRightOnTheActivitysType)
{
    seed(10, 1);
    seed(11, 3);
    struct Case
    {
        const char *name;
        int appType;
        int authorization;
        bool notesReadable;
        qint64 activity;
        bool reads;
    };
    // The notes right covers activity 10 of type 1, but not 11 of type 3, which stays refused
    // although notes are readable. Application type 1 reads without any right, 2000 goes by the
    // right on the type, and 7 goes by the authorization: level 1 is refused even with the notes
    // right, level 2 reads.
    const Case cases[] = {
        {"back office without rights", 1, 1, false, 10, true},
        {"this program with the read right on notes", 2000, 1, true, 10, true},
        {"this program without it", 2000, 1, false, 10, false},
        {"this program, a type without rights", 2000, 0, true, 11, false},
        {"another program's agent", 7, 1, true, 10, false},
        {"another program's administrator", 7, 2, true, 10, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto session = makeSession(OwnAgency, c.appType);
        session->SetUserAuthorization(c.authorization);
        session->KSUserPermissions().SetNotesAccessRights(c.notesReadable ? TSecAccessTypes(TSecAccessType::atRead)
                                                                          : TSecAccessTypes());
        TdmServerNewActivity module;
        module.SetDatabaseDM(session.get());
        DataSet loaded;
        if (c.reads) {
            loadRecord(module, c.activity, loaded);
            EXPECT_EQ(loaded.recordCount(), 1);
        } else {
            EXPECT_EQ(failureOf<EViewPermissionException>([&] { loadRecord(module, c.activity, loaded); }),
                      ViewRefusal);
            // A row read before the refusal does not stay in the result.
            EXPECT_TRUE(module.MainCDSQuery().isEmpty());
        }
    }
}

TEST_F(TdmServerNewActivityTest, InvoiceLinkChangeDeletesAndInsertsOnlyWhatChanged)
{
    struct Case
    {
        const char *name;
        qint64 before; ///< 0: no link
        QVariant after; ///< invalid: cleared
        QString links;
    };
    const Case cases[] = {
        {"10 to 11", 10, QVariant(qlonglong(11)), QStringLiteral("11")},
        {"cleared", 10, QVariant(), QString()},
        {"set from empty", 0, QVariant(qlonglong(11)), QStringLiteral("11")},
    };
    auto session = makeSession(OwnAgency);
    grantEveryRecordRight(*session);
    TdmServerNewActivity module;
    module.SetDatabaseDM(session.get());
    // One module serves all cases, so a link remembered from an earlier save would show up in the
    // next. The database row is seeded anew each time.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from ACTIVITY");
        seed(20, 1, c.before);
        DataSet client;
        loadRecord(module, 20, client);
        ASSERT_EQ(client.recordCount(), 1);
        client.edit();
        client.fieldByName("invoice_LinkNo").setValue(c.after);
        client.fieldByName("subject").setAsString(QStringLiteral("Changed"));
        client.fieldByName("remarks").setAsString(QStringLiteral("New remarks"));
        // Creator and creation date are changed on purpose: the save must ignore both, so the
        // check below still expects ANNA and 2026-01-02 beside the new subject and remarks.
        client.fieldByName("createUser").setAsString(QStringLiteral("MALLORY"));
        client.fieldByName("createDate").setAsDateTime(QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
        client.fieldByName("completeAgent").setAsString(QStringLiteral("BEN"));
        client.post();
        applyChanges(module, client);
        EXPECT_EQ(invoices(20), c.links);
        EXPECT_EQ(value("select SUBJECT || '|' || REMARKS || '|' || CREATEUSER || '|' || "
                        "cast(CREATEDATE as date) from ACTIVITY where ACTIVITYNO = 20")
                      .toString(),
                  QStringLiteral("Changed|New remarks|ANNA|2026-01-02"));
        EXPECT_EQ(value("select COMPLETEAGENT from ACTDATETIME where ACTIVITY_LINKNO = 20").toString(),
                  QStringLiteral("BEN"));
    }
}

TEST_F(TdmServerNewActivityTest, WritesAndDeletesFollowTheRightsOnTheActivitysType)
{
    struct Case
    {
        const char *name;
        int appType;
        TSecAccessTypes noteRights;
        int type;
        bool remove; ///< delete instead of change
        QString refusal; ///< "(no failure)": allowed
    };
    const QString Allowed = QStringLiteral("(no failure)");
    const TSecAccessTypes readDelete = TSecAccessType::atRead | TSecAccessType::atDelete;
    const TSecAccessTypes all = readDelete | TSecAccessType::atWrite;
    // Changing and deleting both need the write right: with read and delete alone, even the delete
    // is refused with the write message. All rights on notes do not help for type 3, which they do
    // not cover. Application type 1 passes with an empty set of rights.
    const Case cases[] = {
        {"change without the write right", 2000, readDelete, 1, false, WriteRefusal},
        {"delete with delete but no write right", 2000, readDelete, 1, true, WriteRefusal},
        {"change of a type without rights", 2000, all, 3, false, WriteRefusal},
        {"change with every right", 2000, all, 1, false, Allowed},
        {"delete with every right", 2000, all, 1, true, Allowed},
        {"back office needs no right", 1, {}, 1, true, Allowed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from ACTIVITY");
        seed(30, c.type);
        // Loaded by an agent who may read everything, saved by the login of the case.
        auto reader = makeSession(OwnAgency, 1);
        TdmServerNewActivity readerModule;
        readerModule.SetDatabaseDM(reader.get());
        DataSet client;
        loadRecord(readerModule, 30, client);
        ASSERT_EQ(client.recordCount(), 1);
        if (c.remove) {
            client.deleteRow();
        } else {
            client.edit();
            client.fieldByName("subject").setAsString(QStringLiteral("Changed"));
            client.post();
        }
        auto session = makeSession(OwnAgency, c.appType);
        session->KSUserPermissions().SetNotesAccessRights(c.noteRights);
        TdmServerNewActivity module;
        module.SetDatabaseDM(session.get());
        const QString before = allRows();
        // Gives "(no failure)" when nothing is thrown, so allowed and refused cases share one
        // comparison.
        const QString failure = failureOf<Exception>([&] { applyChanges(module, client); });
        EXPECT_EQ(failure, c.refusal);
        if (c.refusal != Allowed) {
            EXPECT_EQ(allRows(), before);
        } else if (c.remove) {
            // No activity, no date-time row and a link count of zero are left.
            EXPECT_EQ(allRows(), QStringLiteral("//0"));
        }
    }
}

TEST_F(TdmServerNewActivityTest, DeletedActivityLeavesNoDateTimeOrInvoiceRowAndNeedsTheDeleteRight)
{
    seed(40, 1, 10);
    seed(41, 0, 10);
    auto session = makeSession(OwnAgency);
    grantEveryRecordRight(*session);
    // Comes after the general grant, as it takes the delete right on notes away again. Activity 40
    // of type 1 is a note and is refused; 41 of type 0 falls under another right and is deleted
    // with its dependent rows.
    session->KSUserPermissions().SetNotesAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite);
    TdmServerNewActivity module;
    module.SetDatabaseDM(session.get());
    EXPECT_EQ(failureOf<EDeletePermissionException>([&] { module.DeleteRecord(40); }),
              QStringLiteral("No permission to delete activities."));
    module.DeleteRecord(41);
    EXPECT_EQ(value("select count(*) from ACTIVITY where ACTIVITYNO = 41").toLongLong(), 0);
    EXPECT_EQ(value("select count(*) from ACTDATETIME where ACTIVITY_LINKNO = 41").toLongLong(), 0);
    EXPECT_EQ(value("select count(*) from ACTIVITYINVOICE where ACTIVITY_LINKNO = 41").toLongLong(), 0);
    EXPECT_EQ(value("select count(*) from ACTIVITY where ACTIVITYNO = 40").toLongLong(), 1);
}

TEST_F(TdmServerNewActivityTest, AnotherAgencysActivityIsNeitherChangedNorDeletedByItsKey)
{
    seed(50, 1, 10, 2);
    auto owner = makeSession(2);
    grantEveryRecordRight(*owner);
    TdmServerNewActivity ownerModule;
    ownerModule.SetDatabaseDM(owner.get());
    DataSet client;
    loadRecord(ownerModule, 50, client);
    ASSERT_EQ(client.recordCount(), 1);
    client.edit();
    client.fieldByName("subject").setAsString(QStringLiteral("Hijacked"));
    client.fieldByName("completeAgent").setAsString(QStringLiteral("MALLORY"));
    client.fieldByName("invoice_LinkNo").setAsLargeInt(11);
    client.post();

    auto session = makeSession(OwnAgency);
    grantEveryRecordRight(*session);
    TdmServerNewActivity module;
    module.SetDatabaseDM(session.get());
    DataSet other;
    loadRecord(module, 50, other);
    EXPECT_TRUE(other.isEmpty());
    const QString before = allRows();
    // The edits were loaded legitimately by agency 2 and are now sent through a session of agency
    // 1 with every right, so the agency alone can stop them. Both an exception and a silent no-op
    // pass; the row comparison decides.
    try {
        applyChanges(module, client);
    } catch (const Exception &) {
        // Refusing is as good as changing nothing.
    }
    // Outside the try block, so this call must return without an exception and still leave the
    // foreign activity in place.
    module.DeleteRecord(50);
    EXPECT_EQ(allRows(), before);
}

TEST_F(TdmServerNewActivityTest, ASaveFromALoadOlderThanAnotherSessionsSaveIsRefusedAndWritesNothing)
{
    struct Case
    {
        const char *name;
        const char *field; ///< What the second session changes.
        const char *stored; ///< The statement that reads it back.
    };
    // The first session changes the subject and the completing agent. The second is refused even
    // for linkDetails, which the first left alone, so the check covers the activity as a whole and
    // not just columns both have changed.
    const Case cases[] = {
        {"the same column", "subject", "select SUBJECT from ACTIVITY where ACTIVITYNO = 20"},
        {"another column", "linkDetails", "select LINKDETAILS from ACTIVITY where ACTIVITYNO = 20"},
        {"its date-time row", "completeAgent", "select COMPLETEAGENT from ACTDATETIME where ACTIVITY_LINKNO = 20"},
    };
    auto first = makeSession(OwnAgency);
    auto second = makeSession(OwnAgency);
    grantEveryRecordRight(*first);
    grantEveryRecordRight(*second);
    TdmServerNewActivity mine;
    mine.SetDatabaseDM(first.get());
    TdmServerNewActivity theirs;
    theirs.SetDatabaseDM(second.get());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from ACTIVITY");
        seed(20, 1);
        DataSet a;
        DataSet b;
        // Both loads have to come before the first save, otherwise the second session would hold
        // current data and its save would be accepted.
        loadRecord(mine, 20, a);
        loadRecord(theirs, 20, b);
        a.edit();
        a.fieldByName("subject").setAsString(QStringLiteral("Saved by A"));
        a.fieldByName("completeAgent").setAsString(QStringLiteral("ANN"));
        a.post();
        applyChanges(mine, a);
        // The row's stamp is renewed, so that the activity window's own check sees this save too.
        EXPECT_FALSE(value("select ROWSTAMP from ACTIVITY where ACTIVITYNO = 20").isNull());
        const QString before = value(QString::fromLatin1(c.stored)).toString();

        b.edit();
        b.fieldByName(QLatin1String(c.field)).setAsString(QStringLiteral("Typed by B"));
        b.post();
        // Besides the message, the checks below prove that the refused save wrote nothing: the
        // column it aimed at and both values of the first session are unchanged.
        EXPECT_THAT(failureOf<Exception>([&] { applyChanges(theirs, b); }).toStdString(),
                    ::testing::HasSubstr("Record not found or changed by another user"));
        EXPECT_EQ(value(QString::fromLatin1(c.stored)).toString(), before);
        EXPECT_EQ(value("select SUBJECT from ACTIVITY where ACTIVITYNO = 20").toString(), QStringLiteral("Saved by A"));
        EXPECT_EQ(value("select COMPLETEAGENT from ACTDATETIME where ACTIVITY_LINKNO = 20").toString(),
                  QStringLiteral("ANN"));

        // A fresh load saves.
        DataSet fresh;
        // Goes through the module that was just refused, so a failed save must not leave it unable
        // to load and save again.
        loadRecord(theirs, 20, fresh);
        fresh.edit();
        fresh.fieldByName(QLatin1String(c.field)).setAsString(QStringLiteral("Again by B"));
        fresh.post();
        applyChanges(theirs, fresh);
        EXPECT_EQ(value(QString::fromLatin1(c.stored)).toString(), QStringLiteral("Again by B"));
    }
}
