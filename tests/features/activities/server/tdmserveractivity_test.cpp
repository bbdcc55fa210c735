/*
 * Checks the activity module from a client's side: storing one activity per user, the private
 * flag, the invoice link, rights by activity type, separation of agencies, and a round trip of the
 * columns with wide keys. The usual path is to open a session, grant rights on it, load rows with
 * GetRecords, edit and post them, and send the logged changes through apply(). Results are then
 * read back by SQL or by a new GetRecords. Types are plain numbers throughout: 0 is a reminder, 1
 * a note and 2 a mailer.
 */
#include "data/dataset/dataset.h"
#include "data/userpermissions.h"
#include "features/activities/model/activitiestables.h"
#include "features/activities/server/tdmserveractivity.h"

#include "data/declaredsamples.h"
#include "server/sessiontestfixture.h"

namespace {

const qint64 Agency = 1;
const TSecAccessTypes AllRights = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;

// Asks for one activity by key. The same parameters with RecNo left as provided load no rows,
// which is how the tests get an empty DataSet to append to.
Params recordRequest(TdmServerActivity &module, qint64 recNo)
{
    Params params = module.GetProviderParams();
    params.paramByName(QStringLiteral("RecNo")).setValue(recNo);
    return params;
}

// Rights are held separately for reminders, notes and mailers. Tests about rights grant everything
// here and then narrow notes alone, so a refusal can be traced to that one setting.
void grantAll(TBaseDatabaseDataModule &session)
{
    session.KSUserPermissions().SetReminderAccessRights(AllRights);
    session.KSUserPermissions().SetNotesAccessRights(AllRights);
    session.KSUserPermissions().SetMailerAccessRights(AllRights);
}

// Only posted changes reach the delta. The result is the key of the written activity: the new key
// for an insert, the existing one for an update, and the last one when a row is stored for several
// users.
qint64 apply(TdmServerActivity &module, DataSet &rows)
{
    DataSet delta;
    delta.loadDelta(rows);
    return module.ApplyUpdates(delta);
}

} // namespace

class TdmServerActivityTest : public SessionTestFixture
{
protected:
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        run("delete from ACTIVITY");
    }

    /// An activity of `agency` with its date-time row (key = activity key) and, when given, an invoice link.
    static void seed(qint64 activityNo, int type, qint64 invoice = 0, qint64 agency = Agency)
    {
        run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, SUBJECT, PRIVATE, AGENCY_LINKNO) "
                               "values (%1, %2, 'Call', '0', %3)")
                    .arg(activityNo)
                    .arg(type)
                    .arg(agency));
        run(QStringLiteral("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, AGENCY_LINKNO) "
                               "values (%1, %1, %2)")
                    .arg(activityNo)
                    .arg(agency));
        if (invoice > 0)
            run(QStringLiteral("insert into ACTIVITYINVOICE (ACTIVITY_LINKNO, INVOICE_LINKNO, AGENCY_LINKNO) "
                                   "values (%1, %2, %3)")
                        .arg(activityNo)
                        .arg(invoice)
                        .arg(agency));
    }

    // With no links, list() yields NULL, which toString() turns into an empty string. That is what
    // the cleared case compares with.
    static QString invoices(qint64 activityNo)
    {
        return value(QStringLiteral("select list(INVOICE_LINKNO) from ACTIVITYINVOICE where ACTIVITY_LINKNO = %1")
                             .arg(activityNo))
            .toString();
    }
};

TEST_F(TdmServerActivityTest, AnActivityForTwoUsersIsStoredOncePerUser)
{
    auto session = makeSession(Agency);
    grantAll(*session);
    TdmServerActivity module;
    module.SetDatabaseDM(session.get());
    DataSet rows;
    module.GetRecords(module.GetProviderParams(), rows);
    EXPECT_TRUE(rows.isEmpty());
    rows.append();
    rows.fieldByName(QStringLiteral("ActivityNo")).setAsLargeInt(-1);
    rows.fieldByName(QStringLiteral("ActType_LinkNo")).setAsLargeInt(0);
    // The comma-separated names are split on saving: this one row becomes two activities, one for
    // ANNA and one for BEN.
    rows.fieldByName(QStringLiteral("UserName")).setAsString(QStringLiteral("ANNA,BEN"));
    rows.fieldByName(QStringLiteral("Subject")).setAsString(QStringLiteral("Call back"));
    rows.fieldByName(QStringLiteral("Private")).setAsString(QStringLiteral("1"));
    rows.fieldByName(QStringLiteral("Remarks")).setAsString(QStringLiteral("About the cruise"));
    rows.fieldByName(QStringLiteral("Invoice_LinkNo")).setAsLargeInt(501);
    rows.post();
    const qint64 last = apply(module, rows);

    EXPECT_EQ(value("select list(USERNAME) from (select USERNAME from ACTIVITY order by ACTIVITYNO)").toString(),
              QStringLiteral("ANNA,BEN"));
    // The returned key is the highest, so it belongs to the last name in the list. That is why the
    // record read back below is BEN's.
    EXPECT_EQ(value("select max(ACTIVITYNO) from ACTIVITY").toLongLong(), last);
    // The join leaves out date-time rows without an activity, so the 2 means that both copies got
    // their own.
    EXPECT_EQ(value("select count(*) from ACTDATETIME D join ACTIVITY A on A.ACTIVITYNO = D.ACTIVITY_LINKNO")
                  .toLongLong(),
              2);
    EXPECT_EQ(value("select count(*) from ACTIVITYINVOICE where INVOICE_LINKNO = 501 and AGENCY_LINKNO = 1")
                  .toLongLong(),
              2);
    EXPECT_EQ(value("select count(*) from ACTIVITY where PRIVATE = '1'").toLongLong(), 2);

    // The record reads back with its date-time row and invoice.
    DataSet loaded;
    module.GetRecords(recordRequest(module, last), loaded);
    ASSERT_EQ(loaded.recordCount(), 1);
    EXPECT_EQ(loaded.fieldByName(QStringLiteral("UserName")).asString(), QStringLiteral("BEN"));
    EXPECT_EQ(loaded.fieldByName(QStringLiteral("Invoice_LinkNo")).asLargeInt(), 501);
    EXPECT_EQ(loaded.fieldByName(QStringLiteral("Remarks")).asString(), QStringLiteral("About the cruise"));
    EXPECT_FALSE(loaded.fieldByName(QStringLiteral("ActDateTimeNo")).isNull());
}

TEST_F(TdmServerActivityTest, OnlyRemindersAndNotesKeepPrivate)
{
    struct Case
    {
        const char *name;
        // Private is sent as "1" for both types, and only the stored value differs. The reminder
        // is covered by the two-user test, which saves type 0 and finds "1" in both rows.
        int type;
        QString stored;
    };
    const Case cases[] = {{"note", 1, QStringLiteral("1")}, {"mailer", 2, QStringLiteral("0")}};
    auto session = makeSession(Agency);
    grantAll(*session);
    TdmServerActivity module;
    module.SetDatabaseDM(session.get());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet rows;
        module.GetRecords(module.GetProviderParams(), rows);
        rows.append();
        rows.fieldByName(QStringLiteral("ActType_LinkNo")).setAsLargeInt(c.type);
        rows.fieldByName(QStringLiteral("UserName")).setAsString(QStringLiteral("ANNA"));
        rows.fieldByName(QStringLiteral("Private")).setAsString(QStringLiteral("1"));
        rows.post();
        const qint64 key = apply(module, rows);
        EXPECT_EQ(value(QStringLiteral("select PRIVATE from ACTIVITY where ACTIVITYNO = %1").arg(key)).toString(),
                  c.stored);
    }
}

TEST_F(TdmServerActivityTest, AnInvoiceChangeReplacesTheLinkAndAClearedOneOnlyRemovesIt)
{
    struct Case
    {
        const char *name;
        QVariant invoice; ///< invalid: NULL; a string: leave untouched
        QString links;
    };
    // The kind of variant selects the action: the number 502 is written, the invalid variant is
    // written as NULL, and the string means the field is not assigned at all.
    const Case cases[] = {
        {"changed", QVariant(qlonglong(502)), QStringLiteral("502")},
        {"cleared", QVariant(), QString()},
        {"untouched", QVariant(QStringLiteral("keep")), QStringLiteral("501")},
    };
    auto session = makeSession(Agency);
    grantAll(*session);
    TdmServerActivity module;
    module.SetDatabaseDM(session.get());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Activity 70 is seeded anew for each case. This relies on its date-time row and invoice
        // link going with the activity, as the seed reuses key 70 for the date-time row.
        run("delete from ACTIVITY");
        seed(70, 1, 501);
        DataSet rows;
        module.GetRecords(recordRequest(module, 70), rows);
        ASSERT_EQ(rows.recordCount(), 1);
        rows.edit();
        // Changed in all three cases, so the untouched case still has an update to send and shows
        // that saving alone keeps link 501.
        rows.fieldByName(QStringLiteral("Subject")).setAsString(QStringLiteral("Changed"));
        // An invalid variant does not have the string type, so it passes this check and clears the
        // field.
        if (c.invoice.typeId() != QMetaType::QString)
            rows.fieldByName(QStringLiteral("Invoice_LinkNo")).setValue(c.invoice);
        rows.post();
        EXPECT_EQ(apply(module, rows), 70);
        EXPECT_EQ(invoices(70), c.links);
        EXPECT_EQ(value("select SUBJECT from ACTIVITY where ACTIVITYNO = 70").toString(), QStringLiteral("Changed"));
    }
}

TEST_F(TdmServerActivityTest, DeletingNeedsTheDeleteRightOnTheActivitysType)
{
    auto session = makeSession(Agency);
    grantAll(*session);
    session->KSUserPermissions().SetNotesAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite);
    TdmServerActivity module;
    module.SetDatabaseDM(session.get());
    seed(80, 1);
    seed(81, 0);
    // Written without seed() because that always sets a type; here ACTTYPE_LINKNO stays NULL.
    run("insert into ACTIVITY (ACTIVITYNO, AGENCY_LINKNO) values (82, 1)");

    const QString refused = QStringLiteral("ACTIVITY delete permissions denied");
    // Activity 80 is a note, and notes have just lost the delete right. Activity 81 is a reminder,
    // which keeps it and is deleted further down.
    EXPECT_EQ(failureOf<EDeletePermissionException>([&] { module.DeleteRecord(80); }), refused);
    // A type that cannot be read needs every delete right.
    EXPECT_EQ(failureOf<EDeletePermissionException>([&] { module.DeleteRecord(82); }), refused);
    // The same rule is tried through a delta. There the refusal arrives as EApplyUpdatesError, not
    // as the permission exception DeleteRecord throws.
    DataSet rows;
    module.GetRecords(recordRequest(module, 80), rows);
    rows.deleteRow();
    EXPECT_THROW(apply(module, rows), EApplyUpdatesError);
    EXPECT_EQ(value("select count(*) from ACTIVITY where ACTIVITYNO in (80, 82)").toLongLong(), 2);

    module.DeleteRecord(81);
    EXPECT_EQ(value("select count(*) from ACTDATETIME where ACTIVITY_LINKNO = 81").toLongLong(), 0);

    // The back-office product does not check this program's rights.
    auto backOffice = makeSession(Agency, 1);
    TdmServerActivity other;
    other.SetDatabaseDM(backOffice.get());
    other.DeleteRecord(80);
    EXPECT_EQ(value("select count(*) from ACTIVITY where ACTIVITYNO = 80").toLongLong(), 0);
}

TEST_F(TdmServerActivityTest, WritingNeedsTheWriteRightOnTheActivitysType)
{
    // The login may write reminders and mailers, only read notes.
    auto session = makeSession(Agency);
    grantAll(*session);
    session->KSUserPermissions().SetNotesAccessRights(TSecAccessType::atRead);
    TdmServerActivity module;
    module.SetDatabaseDM(session.get());
    // Loaded by the cases below: 90 is a note, which the login may not write, and 91 a reminder,
    // which it may.
    seed(90, 1);
    seed(91, 0);
    const QString refused = QStringLiteral("ACTIVITY insert/update permissions denied");

    struct Case
    {
        const char *name;
        qint64 loadNo; ///< 0: a new activity
        int newType;   ///< -1: the type is left as loaded
        bool allowed;
    };
    // A change of type needs the write right on both sides: 91 to type 1 fails on the new type,
    // and 90 to type 0 fails on the stored one. The -2 is below zero like -1, so the type is not
    // assigned and the new row has none.
    const Case cases[] = {
        {"new note", 0, 1, false},
        {"new reminder", 0, 0, true},
        {"new activity without a type", 0, -2, false},
        {"changed note", 90, -1, false},
        {"reminder turned into a note", 91, 1, false},
        {"note turned into a reminder", 90, 0, false},
        {"changed reminder", 91, -1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 before = value("select count(*) from ACTIVITY").toLongLong();
        DataSet rows;
        if (c.loadNo > 0) {
            module.GetRecords(recordRequest(module, c.loadNo), rows);
            rows.edit();
        } else {
            module.GetRecords(module.GetProviderParams(), rows);
            rows.append();
            rows.fieldByName(QStringLiteral("UserName")).setAsString(QStringLiteral("ANNA"));
        }
        if (c.newType >= 0)
            rows.fieldByName(QStringLiteral("ActType_LinkNo")).setAsLargeInt(c.newType);
        rows.fieldByName(QStringLiteral("Subject")).setAsString(QStringLiteral("Written"));
        rows.post();
        if (c.allowed) {
            apply(module, rows);
            EXPECT_GE(value("select count(*) from ACTIVITY where SUBJECT = 'Written'").toLongLong(), 1);
            // An allowed case puts the table back to the two seeded rows with their old subject.
            // Without this, a later refusal would find "Written" left over and fail its check.
            run("delete from ACTIVITY where ACTIVITYNO not in (90, 91)");
            run("update ACTIVITY set SUBJECT = 'Call'");
            continue;
        }
        EXPECT_TRUE(failureOf<Exception>([&] { apply(module, rows); }).contains(refused));
        EXPECT_EQ(value("select count(*) from ACTIVITY").toLongLong(), before);
        EXPECT_EQ(value("select count(*) from ACTIVITY where SUBJECT = 'Written'").toLongLong(), 0);
        // In key order this is the note 90 and then the reminder 91, so "1,0" shows that a refused
        // change of type left both as seeded.
        EXPECT_EQ(value("select list(ACTTYPE_LINKNO) from (select ACTTYPE_LINKNO from ACTIVITY order by ACTIVITYNO)")
                      .toString(),
                  QStringLiteral("1,0"));
    }

    // The back-office product does not check this program's rights.
    auto backOffice = makeSession(Agency, 1);
    TdmServerActivity other;
    other.SetDatabaseDM(backOffice.get());
    DataSet rows;
    other.GetRecords(recordRequest(other, 90), rows);
    rows.edit();
    rows.fieldByName(QStringLiteral("Subject")).setAsString(QStringLiteral("Written"));
    rows.post();
    apply(other, rows);
    EXPECT_EQ(value("select SUBJECT from ACTIVITY where ACTIVITYNO = 90").toString(), QStringLiteral("Written"));
}

TEST_F(TdmServerActivityTest, AnotherAgencysActivityCanNeitherBeReadNorDeleted)
{
    seed(90, 1, 0, 2);
    auto session = makeSession(Agency);
    grantAll(*session);
    TdmServerActivity module;
    module.SetDatabaseDM(session.get());
    DataSet rows;
    module.GetRecords(recordRequest(module, 90), rows);
    EXPECT_TRUE(rows.isEmpty());
    // All delete rights are granted, so the refusal comes from the agency. It is reported as a
    // record not found, not as a missing permission.
    EXPECT_EQ(failureOf<Exception>([&] { module.DeleteRecord(90); }),
              QStringLiteral("Record not found or changed by another user"));
    EXPECT_EQ(value("select count(*) from ACTIVITY where ACTIVITYNO = 90").toLongLong(), 1);
}

TEST_F(TdmServerActivityTest, EveryColumnComesBackAsSavedWithWideKeysAndNeverReachesAnotherAgency)
{
    using namespace DeclaredSamples;
    const qint64 othersKey = WideKey + 900;
    seed(othersKey, 1, WideKey + 901, 2);
    auto otherSession = makeSession(2);
    grantAll(*otherSession);
    TdmServerActivity others;
    others.SetDatabaseDM(otherSession.get());
    // Taken before agency 1 writes anything, for comparison with the same record at the end.
    DataSet othersBefore;
    others.GetRecords(recordRequest(others, othersKey), othersBefore);
    ASSERT_EQ(othersBefore.recordCount(), 1);

    // Keys drawn from here on lie above 2147483647, the largest signed 32-bit number, so a
    // narrowed key anywhere along the path would show up in the checks.
    run("set generator ACTIVITYNO_GEN to 3000000000");
    run("set generator ACTDATETIMENO_GEN to 3000000000");
    auto session = makeSession(Agency);
    grantAll(*session);
    TdmServerActivity module;
    module.SetDatabaseDM(session.get());

    // Saved as a new activity, then every column changed. It is created by the saving login at the server's
    // clock, and the update keeps that and leaves the recurrence and the calendar sequence alone; only reminders and notes keep Private, and a priority is 0, 1 or 2.
    const struct
    {
        const char *name;
        int seed;
        qint64 type;
        // Columns for which the update sends new values that must not be stored; the values of the
        // first pass are expected instead.
        QStringList kept;
    } passes[] = {
        {"inserted", 1, 1, {}},
        // The calendar sequence is the send's to raise (TdmServerActivityCalendar).
        {"updated", 3, 0, {"ActRecur_LinkNo", "IsRecurException", "ICalSequence"}},
    };
    // Zero until the first pass has inserted the activity. It also decides whether a pass appends
    // a row or edits the stored one.
    qint64 key = 0;
    QHash<QString, QVariant> saved;
    QDateTime created;
    for (const auto &pass : passes) {
        SCOPED_TRACE(pass.name);
        QHash<QString, QVariant> values = samplesOf(ActivitiesTables::Activity, pass.seed, {"SubjectUpper", "RowStamp"});
        // Merged into the same hash because the record shows both tables as one row. The next seed
        // is used, and a column name present in both takes the date-time sample.
        values.insert(samplesOf(ActivitiesTables::ActDateTime, pass.seed + 1, {"Activity_LinkNo"}));
        // The fixed values must follow the samples, since insert() replaces what is already there.
        // Priority stays within 0 to 2 and differs between passes: seed 1 gives 1 and seed 3 gives
        // 0.
        values.insert(QStringLiteral("Invoice_LinkNo"), QVariant::fromValue<qint64>(WideKey + pass.seed));
        values.insert(QStringLiteral("ActType_LinkNo"), QVariant::fromValue<qint64>(pass.type));
        values.insert(QStringLiteral("Private"), QStringLiteral("1"));
        values.insert(QStringLiteral("Priority"), QVariant::fromValue<qint64>(pass.seed % 3));
        DataSet rows;
        module.GetRecords(key ? recordRequest(module, key) : module.GetProviderParams(), rows);
        if (key) {
            rows.edit();
        } else {
            rows.append();
            rows.fieldByName(QStringLiteral("ActivityNo")).setAsLargeInt(-1);
        }
        setSamples(rows, values);
        rows.post();
        const qint64 applied = apply(module, rows);
        if (!key)
            key = applied;
        EXPECT_EQ(applied, key);
        EXPECT_GE(key, WideKey);

        // Done only after the save, so the row really carried new values for these columns and the
        // check proves that they were ignored.
        for (const QString &column : pass.kept)
            values.insert(column, saved.value(column));
        // The alarm's own time is the database's: the activity's time less the alarm's offset.
        values.insert(QStringLiteral("AlarmDateTime"),
                      values.value(QStringLiteral("AlarmMinOffset")).isNull()
                          ? QVariant()
                          : QVariant(values.value(QStringLiteral("ActDateTime")).toDateTime().addSecs(
                                -60 * values.value(QStringLiteral("AlarmMinOffset")).toLongLong())));
        DataSet loaded;
        module.GetRecords(recordRequest(module, key), loaded);
        ASSERT_EQ(loaded.recordCount(), 1);
        expectSamples(loaded, values);
        EXPECT_EQ(loaded.fieldByName(QStringLiteral("SubjectUpper")).asString(),
                  values.value(QStringLiteral("Subject")).toString().toUpper());
        EXPECT_GE(loaded.fieldByName(QStringLiteral("ActDateTimeNo")).asLargeInt(), WideKey);
        EXPECT_EQ(loaded.fieldByName(QStringLiteral("CreateUser")).asString(), QStringLiteral("AGENT1"));
        const QDateTime createDate = loaded.fieldByName(QStringLiteral("CreateDate")).asDateTime();
        EXPECT_TRUE(createDate.isValid());
        // The first pass has nothing to compare with and only records the date; the second must
        // find it unchanged.
        if (created.isValid()) {
            EXPECT_EQ(createDate, created);
        }
        created = createDate;
        saved = values;
    }

    DataSet unseen;
    module.GetRecords(recordRequest(module, othersKey), unseen);
    EXPECT_TRUE(unseen.isEmpty());
    DataSet othersAfter;
    // Read through agency 2's own module, since agency 1's has just been shown to return nothing
    // for this key.
    others.GetRecords(recordRequest(others, othersKey), othersAfter);
    EXPECT_EQ(rowsText(othersAfter), rowsText(othersBefore));
}
