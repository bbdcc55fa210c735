/*
 * Tests the server module that reads and writes VELOR_SETTINGS: whose rows it returns, who may
 * write them, which name it stores and how it hands out interface numbers. A typical test seeds
 * rows by SQL, ties a module to a session of one agency, loads the packet, edits it and sends its
 * change log through apply; the table is then read back by SQL, past the module. The session
 * decides agency and rights, so it is made first and must outlive the module. Two further tests
 * cover a text helper and the lookup of names by number, with no fixture.
 */
#include "data/dataset/dataset.h"
#include "features/settings/server/tdmvelorsettingsserver.h"

#include "server/sessiontestfixture.h"

#include <gmock/gmock.h>

#include <QLocale>
#include <QSet>

#include <functional>

#include <thread>

namespace {

const qint64 Agency = 1;
const qint64 OtherAgency = 2;

/// The packet of the settings module for `session`, open for editing.
void loadSettings(TdmVelorSettingsServer &module, DataSet &rows)
{
    // The parameters come from the module itself, so no agency is passed; the module's session
    // decides it. Tests call this again on a used data set to begin a fresh round of edits.
    module.GetRecords(module.GetProviderParams(), rows);
}

// Leaves the cursor on the posted row, which callers rely on when they go on with edit(). The
// agency stays unset and the name is empty by default, since the server fills in both.
void appendSetting(DataSet &rows, qint64 fieldNo, const QString &value, const QString &name = {})
{
    rows.append();
    rows.fieldByName(QStringLiteral("FIELDNO")).setAsLargeInt(fieldNo);
    rows.fieldByName(QStringLiteral("FIELDNAME")).setAsString(name);
    rows.fieldByName(QStringLiteral("FIELDSTRVALUE")).setAsString(value);
    rows.post();
}

qint64 apply(TdmVelorSettingsServer &module, DataSet &rows)
{
    DataSet delta;
    // Only the logged changes travel. When the apply is refused it throws, and `rows` keeps its
    // changes, so a test can correct them and apply again.
    delta.loadDelta(rows);
    return module.ApplyUpdates(delta);
}

} // namespace

class TdmVelorSettingsServerTest : public SessionTestFixture
{
protected:
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        // Tests count on an empty table, for instance the one with two concurrent callers, whose
        // numbers must begin at 1.
        run("delete from VELOR_SETTINGS");
    }

    static void seed(qint64 agency, int fieldNo, const QString &value)
    {
        // Writes past the module, so it can also create rows the module refuses, such as number
        // 47. The name X belongs to no setting looked up here, so a proper name read back later
        // must come from the module.
        run(QStringLiteral("insert into VELOR_SETTINGS (AGENCY_LINKNO, FIELDNO, FIELDNAME, FIELDSTRVALUE) "
                               "values (%1, %2, 'X', '%3')")
                    .arg(agency)
                    .arg(fieldNo)
                    .arg(value));
    }

    static Session makeAdministrator(qint64 agency)
    {
        Session session = makeSession(agency);
        // 0 makes the session an administrator's; the permission test below uses 1 for an agent
        // and -1 for a login without rights.
        session->SetUserAuthorization(0);
        return session;
    }

    /// An agent that may write profiles, as every login that takes interface IDs for new profiles.
    static Session makeProfileWriter(qint64 agency)
    {
        Session session = makeSession(agency);
        session->SetUserAuthorization(1);
        // The interface-ID counter asks for the right to write profiles and not for an
        // administrator, so an agent with the record rights is enough.
        grantEveryRecordRight(*session);
        return session;
    }

    /// Every settings row of every agency, to compare before and after a refused write.
    static QString settingRows()
    {
        // Without coalesce a NULL name or value would turn the whole concatenation into NULL, and
        // list would leave that row out. The inner ordering keeps two snapshots comparable as
        // text.
        return value("select list(AGENCY_LINKNO || '|' || FIELDNO || '|' || coalesce(FIELDNAME, '') || '|' || "
                     "coalesce(FIELDSTRVALUE, ''), ';') from (select * from VELOR_SETTINGS order by AGENCY_LINKNO, "
                     "FIELDNO)")
            .toString();
    }

    static QVariant stored(qint64 agency, int fieldNo, const char *column = "FIELDSTRVALUE")
    {
        // No matching row gives an invalid QVariant, by which the tests tell a missing row from an
        // empty value. The column name is put into the SQL text because a query parameter cannot
        // stand for a column.
        return value(QStringLiteral("select %1 from VELOR_SETTINGS where AGENCY_LINKNO = %2 and FIELDNO = %3")
                             .arg(QLatin1String(column))
                             .arg(agency)
                             .arg(fieldNo));
    }
};

TEST_F(TdmVelorSettingsServerTest, ReadsEveryRowOfTheSessionsAgencyAndNoOther)
{
    seed(Agency, 2016, QStringLiteral("Mail"));
    seed(Agency, 14, QStringLiteral("GST"));
    seed(OtherAgency, 2016, QStringLiteral("Other mail"));
    auto session = makeAdministrator(Agency);
    TdmVelorSettingsServer module;
    module.SetDatabaseDM(session.get());
    DataSet rows;
    loadSettings(module, rows);

    // Two of the three seeded rows: the third has the number 2016 as well, but belongs to agency
    // 2.
    EXPECT_EQ(rows.recordCount(), 2);
    ASSERT_TRUE(rows.locate(QStringLiteral("FIELDNO"), {qlonglong(2016)}));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("FIELDSTRVALUE")).asString(), QStringLiteral("Mail"));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("AGENCY_LINKNO")).asLargeInt(), Agency);
}

TEST_F(TdmVelorSettingsServerTest, WritesEachRowUnderItsNameFromTheTableAndTheSessionsAgency)
{
    auto session = makeAdministrator(Agency);
    TdmVelorSettingsServer module;
    module.SetDatabaseDM(session.get());
    DataSet rows;
    loadSettings(module, rows);

    // Inserted with no name and a forged agency.
    appendSetting(rows, 2016, QStringLiteral("E-mail"));
    // The cursor is still on the appended row, so this edit amends the new row before it is sent.
    rows.edit();
    rows.fieldByName(QStringLiteral("AGENCY_LINKNO")).setAsLargeInt(OtherAgency);
    rows.post();
    apply(module, rows);
    EXPECT_EQ(stored(Agency, 2016, "FIELDNAME").toString(), QStringLiteral("EMAILDESC"));
    EXPECT_EQ(stored(Agency, 2016).toString(), QStringLiteral("E-mail"));
    EXPECT_FALSE(stored(OtherAgency, 2016).isValid());

    // Modified with a wrong name.
    loadSettings(module, rows);
    // The packet was loaded afresh, so the next delta holds this change and not the insert applied
    // above.
    ASSERT_TRUE(rows.locate(QStringLiteral("FIELDNO"), {qlonglong(2016)}));
    rows.edit();
    rows.fieldByName(QStringLiteral("FIELDNAME")).setAsString(QStringLiteral("WRONG"));
    rows.fieldByName(QStringLiteral("FIELDSTRVALUE")).setAsString(QStringLiteral("Mail"));
    rows.post();
    apply(module, rows);
    EXPECT_EQ(stored(Agency, 2016, "FIELDNAME").toString(), QStringLiteral("EMAILDESC"));
    EXPECT_EQ(stored(Agency, 2016).toString(), QStringLiteral("Mail"));

    loadSettings(module, rows);
    ASSERT_TRUE(rows.locate(QStringLiteral("FIELDNO"), {qlonglong(2016)}));
    rows.deleteRow();
    apply(module, rows);
    EXPECT_FALSE(stored(Agency, 2016).isValid());
}

TEST_F(TdmVelorSettingsServerTest, ASettingOutsideTheNameTableFailsTheWholeApply)
{
    auto session = makeAdministrator(Agency);
    TdmVelorSettingsServer module;
    module.SetDatabaseDM(session.get());
    DataSet rows;
    loadSettings(module, rows);
    // Valid by itself, so its absence after the failure shows that a refused apply keeps nothing,
    // not even the good rows.
    appendSetting(rows, 2017, QStringLiteral("Y"));
    appendSetting(rows, 9999, QStringLiteral("?"));

    const QString message = QStringLiteral(
        "Error Inserting VELOR_SETTINGS FIELDNO=9999: Cannot find a FieldName for Velor_Settings FieldNo \"9999\"");
    EXPECT_EQ(failureOf<EApplyUpdatesError>([&] { apply(module, rows); }), message);
    // The module keeps the text of the failure too, so a caller can ask for it after the
    // exception.
    EXPECT_EQ(module.GetExceptionMsg(), message);
    EXPECT_FALSE(stored(Agency, 2017).isValid());
    // The rows the client kept are applied once the bad one is gone.
    rows.last();
    // The bad row was appended last, so the cursor is on it. Deleting a row that was never stored
    // leaves nothing of it to send, and the delta holds 2017 alone.
    rows.deleteRow();
    apply(module, rows);
    EXPECT_EQ(stored(Agency, 2017).toString(), QStringLiteral("Y"));
}

TEST_F(TdmVelorSettingsServerTest, AnotherAgencysSettingCannotBeChangedOrDeleted)
{
    seed(OtherAgency, 2016, QStringLiteral("Other mail"));
    auto session = makeAdministrator(Agency);
    TdmVelorSettingsServer module;
    module.SetDatabaseDM(session.get());

    DataSet forged;
    // Built from the module's field list without a read, because a read would not deliver a row of
    // another agency.
    forged.setFieldDefs(module.MainCDSQuery().fieldDefs());
    forged.createDataSet();
    // The row is added unlogged and so counts as one that came from the server. The logged edit
    // that follows then makes it an update and not an insert, as the expected message shows.
    forged.setLogChanges(false);
    appendSetting(forged, 2016, QStringLiteral("Other mail"), QStringLiteral("EMAILDESC"));
    forged.setLogChanges(true);
    forged.edit();
    forged.fieldByName(QStringLiteral("FIELDSTRVALUE")).setAsString(QStringLiteral("Taken"));
    forged.post();
    EXPECT_EQ(failureOf<EApplyUpdatesError>([&] { apply(module, forged); }),
              QStringLiteral("Error Updating VELOR_SETTINGS FIELDNO=2016: Record not found or changed by another user"));
    EXPECT_EQ(failureOf<Exception>([&] { module.DeleteRecord(2016); }),
              QStringLiteral("Error Deleting VELOR_SETTINGS FIELDNO=2016: Record not found or changed by another user"));
    EXPECT_EQ(stored(OtherAgency, 2016).toString(), QStringLiteral("Other mail"));
}

TEST_F(TdmVelorSettingsServerTest, TheCardKeySettingsAreNeitherReadNorWrittenHere)
{
    seed(Agency, 47, QStringLiteral("{KEY-GUID}"));
    seed(Agency, 48, QStringLiteral("KEY-TEST"));
    seed(Agency, 2016, QStringLiteral("Mail"));
    auto session = makeAdministrator(Agency);
    TdmVelorSettingsServer module;
    module.SetDatabaseDM(session.get());
    DataSet rows;
    loadSettings(module, rows);
    // Finding 2016 shows that the packet was filled, which gives the two misses below their
    // meaning.
    EXPECT_TRUE(rows.locate(QStringLiteral("FIELDNO"), {qlonglong(2016)}));
    EXPECT_FALSE(rows.locate(QStringLiteral("FIELDNO"), {qlonglong(47)}));
    EXPECT_FALSE(rows.locate(QStringLiteral("FIELDNO"), {qlonglong(48)}));

    const QString before = settingRows();
    appendSetting(rows, 47, QStringLiteral("{FORGED}"));
    // The session is an administrator's, so the refusal comes from the setting number and not from
    // missing rights. ApplyUpdates puts the action and the row before the reason, while
    // DeleteRecord below gives the bare reason.
    EXPECT_EQ(failureOf<EApplyUpdatesError>([&] { apply(module, rows); }),
              QStringLiteral("Error Inserting VELOR_SETTINGS FIELDNO=47: No permission to change settings."));
    EXPECT_EQ(failureOf<Exception>([&] { module.DeleteRecord(48); }), QStringLiteral("No permission to change settings."));
    EXPECT_EQ(settingRows(), before);
}

TEST_F(TdmVelorSettingsServerTest, OnlyAnAdministratorWritesTheAgencysSettingsWhileEveryLoginCountsInterfaceIDs)
{
    seed(Agency, 2016, QStringLiteral("Mail"));
    seed(OtherAgency, 2016, QStringLiteral("Other mail"));
    struct Case
    {
        const char *name;
        qint64 agency;
        int authorization;
        bool refused;
    };
    // The order matters: an administrator's last write deletes setting 2016 of that agency and
    // nothing seeds it again, so the refused logins of an agency must run before its
    // administrator.
    const Case cases[] = {
        {"agent", Agency, 1, true},
        {"login without rights", Agency, -1, true},
        {"agent of the other agency", OtherAgency, 1, true},
        {"administrator of the other agency", OtherAgency, 0, false},
        {"administrator", Agency, 0, false},
    };
    // Each write alone, so that every refusal is seen: a change, a new setting, a start setting with
    // another value than its start value, and a delete.
    const std::function<void(DataSet &)> writes[] = {
        [](DataSet &rows) {
            // A failed ASSERT returns from this lambda and not from the test; it compiles here
            // because the lambda returns nothing.
            ASSERT_TRUE(rows.locate(QStringLiteral("FIELDNO"), {qlonglong(2016)}));
            rows.edit();
            rows.fieldByName(QStringLiteral("FIELDSTRVALUE")).setAsString(QStringLiteral("Changed"));
            rows.post();
        },
        [](DataSet &rows) { appendSetting(rows, 2017, QStringLiteral("Y")); },
        [](DataSet &rows) { appendSetting(rows, 2064, QStringLiteral("Y")); },
        [](DataSet &rows) {
            ASSERT_TRUE(rows.locate(QStringLiteral("FIELDNO"), {qlonglong(2016)}));
            rows.deleteRow();
        },
    };
    const QString refusal = QStringLiteral("No permission to change settings.");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A refused case leaves 2064 behind, and an administrator leaves 2017 and 2064. With them
        // gone, both are new settings again for the next case.
        run(QStringLiteral("delete from VELOR_SETTINGS where FIELDNO in (2017, 2064)"));
        auto session = makeSession(c.agency);
        session->SetUserAuthorization(c.authorization);
        TdmVelorSettingsServer module;
        module.SetDatabaseDM(session.get());
        int step = 0;
        for (const auto &write : writes) {
            SCOPED_TRACE(++step);
            // A new data set for each write, so that a refused change is not sent again together
            // with the next one.
            DataSet rows;
            loadSettings(module, rows);
            write(rows);
            const QString before = settingRows();
            if (c.refused) {
                // The text in front names the action and the row and so differs from write to
                // write; the ending is common to them.
                EXPECT_THAT(failureOf<Exception>([&] { apply(module, rows); }).toStdString(),
                            ::testing::EndsWith(": " + refusal.toStdString()));
                EXPECT_EQ(settingRows(), before);
            } else {
                apply(module, rows);
                // Each of the four writes alters the table: Mail becomes Changed, 2017 appears,
                // 2064 appears, and 2016 goes.
                EXPECT_NE(settingRows(), before);
            }
        }
        if (c.refused) {
            EXPECT_EQ(failureOf<Exception>([&] { module.DeleteRecord(2016); }), refusal);
            // A start setting that is missing, with its start value, is what every first read adds.
            DataSet rows;
            loadSettings(module, rows);
            // The same number as in the third write, which was refused with Y. With N even the
            // login without rights may store it.
            appendSetting(rows, 2064, QStringLiteral("N"));
            apply(module, rows);
            EXPECT_EQ(stored(c.agency, 2064).toString(), QStringLiteral("N"));
        }
        // The interface-ID counter is the server's to count on, for every login that may write a profile.
        EXPECT_EQ(failureOf<Exception>([&] { module.GetNextAutoInterfaceID(); }),
                  QStringLiteral("No permission to insert/update profiles."));
        // Until this line the two administrators were refused as well, since the counter looks at
        // this right whatever the authorization. It is set on the live session, and the module
        // already tied to it takes it into account.
        session->KSUserPermissions().SetIndProfileAccessRights(TSecAccessType::atWrite);
        EXPECT_FALSE(module.GetNextAutoInterfaceID().isEmpty());
    }
    EXPECT_FALSE(stored(Agency, 2016).isValid());
    EXPECT_FALSE(stored(OtherAgency, 2016).isValid());
    // Each case took one number: three cases ran for agency 1 and two for agency 2. The refused
    // calls used up none.
    EXPECT_EQ(stored(Agency, 5000).toString(), QStringLiteral("3"));
    EXPECT_EQ(stored(OtherAgency, 5000).toString(), QStringLiteral("2"));
}

TEST_F(TdmVelorSettingsServerTest, TheInterfaceIDCounterCountsOnAndNeverStartsAgain)
{
    // The default locale is shared by the whole process, so the end of the test sets it to C
    // again.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case
    {
        const char *name;
        QString counter; ///< empty: no row
        QString result;
    };
    // 17.9 gives 18 because the fraction is dropped before one is added; rounding first would give
    // 19. Text that is no number counts as 0 and so gives 1.
    const Case cases[] = {
        {"no counter yet", {}, QStringLiteral("1")},
        {"a counter", QStringLiteral("41"), QStringLiteral("42")},
        {"a fraction", QStringLiteral("17.9"), QStringLiteral("18")},
        {"not a number", QStringLiteral("abc"), QStringLiteral("1")},
    };
    auto session = makeProfileWriter(Agency);
    TdmVelorSettingsServer module;
    module.SetDatabaseDM(session.get());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from VELOR_SETTINGS");
        if (!c.counter.isEmpty())
            seed(Agency, 5000, c.counter);
        // Agency 2 has a counter of its own, which must neither move nor serve as the start for
        // agency 1.
        seed(OtherAgency, 5000, QStringLiteral("500"));
        EXPECT_EQ(module.GetNextAutoInterfaceID(), c.result);
        EXPECT_EQ(stored(Agency, 5000).toString(), c.result);
        // The seeded counters were named X, so the proper name is written when counting on as well
        // as on a first insert.
        EXPECT_EQ(stored(Agency, 5000, "FIELDNAME").toString(), QStringLiteral("AUTOINCIFID"));
        EXPECT_EQ(stored(OtherAgency, 5000).toString(), QStringLiteral("500"));
    }

    // After ten nines there is no eleven-digit number to give, and 1 was given long ago.
    run("delete from VELOR_SETTINGS");
    seed(Agency, 5000, QStringLiteral("9999999999"));
    EXPECT_EQ(failureOf<Exception>([&] { module.GetNextAutoInterfaceID(); }),
              QStringLiteral("The automatic interface numbers are used up: the next one would have more than 10 "
                             "digits."));
    // The refusal must leave the row untouched: a counter set back here would let the next call
    // hand out a number that is already taken.
    EXPECT_EQ(stored(Agency, 5000).toString(), QStringLiteral("9999999999"));
    // Still one connection after five calls, the failing one included.
    EXPECT_EQ(module.DatabaseConnectionCount(), 1);
    QLocale::setDefault(QLocale::c());
}

TEST_F(TdmVelorSettingsServerTest, ConcurrentCallersNeverReceiveTheSameInterfaceID)
{
    constexpr int PerCaller = 8;
    // Each caller gets its own session and module, so the two meet in the database, and a lock
    // inside one module could not keep them apart.
    auto first = makeProfileWriter(Agency);
    auto second = makeProfileWriter(Agency);
    std::vector<QString> results[2];
    QString failures[2];
    // Each thread writes to the slot of its own index, so the arrays need no lock; the main thread
    // reads them after both joins.
    auto caller = [&](TBaseDatabaseDataModule *session, int index) {
        // An exception that leaves a thread function ends the whole process, so its text is kept
        // and checked on the main thread.
        try {
            TdmVelorSettingsServer module;
            module.SetDatabaseDM(session);
            for (int i = 0; i < PerCaller; ++i)
                results[index].push_back(module.GetNextAutoInterfaceID());
        } catch (const Exception &error) {
            failures[index] = error.message();
        }
    };
    std::thread one(caller, first.get(), 0);
    std::thread two(caller, second.get(), 1);
    one.join();
    two.join();

    EXPECT_EQ(failures[0], QString());
    EXPECT_EQ(failures[1], QString());
    QSet<QString> distinct;
    for (const auto &list : results)
        for (const QString &id : list)
            distinct.insert(id);
    // Two callers with eight calls each must give 16 different numbers; a duplicate would make the
    // set smaller. The counter at 16 also shows that no number was skipped, as the table began
    // empty.
    EXPECT_EQ(distinct.size(), 2 * PerCaller);
    EXPECT_EQ(stored(Agency, 5000).toString(), QString::number(2 * PerCaller));
}

TEST(StripDatabaseErrorPrefixTest, RemovesTheDriverPrefixAndTheErrorNumberOnly)
{
    struct Case
    {
        const char *name;
        QString text;
        QString result;
    };
    // The space after the number stays, so the first two results begin with one. The second text
    // shows control characters dropped inside and at the end, the third that the number is kept
    // when the prefix is missing.
    const Case cases[] = {
        {"prefix, number, text", QStringLiteral("[FireDAC][Phys][IB]exception 335544517 Profile is in use"),
         QStringLiteral(" Profile is in use")},
        {"any case, control characters", QStringLiteral("[firedac][phys][ib]EXCEPTION\r\n12 Row locked\r\n"),
         QStringLiteral(" Row locked")},
        {"no prefix", QStringLiteral("335544517 Profile is in use"), QStringLiteral("335544517 Profile is in use")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StripDatabaseErrorPrefix(c.text), c.result);
    }
}

TEST(TdmVelorSettingsServerNames, EverySettingNumberHasItsNameAndOthersNone)
{
    EXPECT_EQ(TdmVelorSettingsServer::SettingName(2016), QStringLiteral("EMAILDESC"));
    EXPECT_EQ(TdmVelorSettingsServer::SettingName(2514), QStringLiteral("ACC_PROFADDITIONALNAME"));
    // An unknown number gives an empty name and no exception here, whereas applying a row with
    // one, such as 9999 above, fails.
    EXPECT_EQ(TdmVelorSettingsServer::SettingName(29), QString());
}
