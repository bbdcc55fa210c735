/*
 * Checks reading and writing of an agency's settings in VELOR_SETTINGS, both through the module's
 * data sets and through a session's single-setting calls. For the data set route, loadRows copies
 * the module's rows into a client DataSet that records changes, and setValue edits one field,
 * sends the delta and marks it as saved. For the other route, a GlobalSettingsServerStore is set
 * on the session before its Settings are used. Results are read back with SQL, and refused writes
 * are checked by comparing a snapshot of the table from before with one from after.
 */
#include "data/dataset/dataset.h"
#include "features/settings/server/tdmserverglobalsettings.h"

#include "server/sessiontestfixture.h"

#include <algorithm>

namespace {

const qint64 Agency = 1;

/// Loads the module's rows into an editable client copy.
void loadRows(TdmServerGlobalSettings &module, DataSet &rows, const Params *params = nullptr)
{
    // GetData hands out a reference to the module's own data set, so the rows are copied and edits
    // stay apart from it.
    DataSet &result = module.GetData(params);
    rows.close();
    // The field definitions must be in place before createDataSet. Since they come from the same
    // result, fields can be copied by position below.
    rows.setFieldDefs(result.fieldDefs());
    rows.createDataSet();
    // Logging is off during the copy, so the rows count as loaded data. With it on, each of them
    // would appear in the next delta as an insert.
    rows.setLogChanges(false);
    for (result.first(); !result.eof(); result.next()) {
        rows.append();
        for (int i = 0; i < result.fieldCount(); ++i)
            rows.field(i).setValue(result.field(i).value());
        rows.post();
    }
    // From here on changes are recorded, which is what loadDelta later picks up.
    rows.setLogChanges(true);
}

// Changes one field of the row with the given number and applies it. The column parameter lets a
// test aim at FIELDNO, FIELDNAME or APPTYPE_LINKNO instead of the value.
void setValue(TdmServerGlobalSettings &module, DataSet &rows, qint64 fieldNo, const QString &value,
              const char *column = "FIELDSTRVALUE")
{
    // A failed ASSERT returns from this helper only, and the calling test carries on.
    ASSERT_TRUE(rows.locate(QStringLiteral("FIELDNO"), {qlonglong(fieldNo)}));
    rows.edit();
    rows.fieldByName(QString::fromLatin1(column)).setValue(value);
    rows.post();
    DataSet delta;
    delta.loadDelta(rows);
    module.ApplyUpdates(delta);
    // Saved: the rows are as stored now, as the settings client holds them after it reloads.
    rows.mergeChangeLog();
}

} // namespace

// Starts each test with empty settings and an empty change log. Tests build their own sessions and
// modules, because agency and authorization differ between them.
class TdmServerGlobalSettingsTest : public SessionTestFixture
{
protected:
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        // settingRows and changeLog read whole tables, so rows left by an earlier test would end
        // up in their results.
        run("delete from VELOR_SETTINGS");
        run("delete from CHANGELOG");
    }

    // Inserts a setting for agency 1. The application type goes into the SQL unquoted, so "NULL"
    // becomes a database null and "2000" a number. Value and type are filled in by a single arg
    // call, so a percent marker inside the value is not replaced in turn. As an example, seed(14,
    // "GST") creates field 14 named NAME14 with no application type.
    static void seed(qint64 fieldNo, const QString &value, const QString &appType = QStringLiteral("NULL"))
    {
        run(QStringLiteral("insert into VELOR_SETTINGS (AGENCY_LINKNO, FIELDNO, FIELDNAME, FIELDSTRVALUE, "
                               "APPTYPE_LINKNO) values (%1, %2, 'NAME%2', '%3', %4)")
                    .arg(Agency)
                    .arg(fieldNo)
                    .arg(value, appType));
    }

    /// Every settings row of every agency, to compare before and after a refused write.
    static QString settingRows()
    {
        // Joining a null to a string gives null in SQL, and list skips nulls, so without coalesce
        // a row with an empty column would be missing from the snapshot. The ordered subquery
        // keeps two snapshots of the same rows comparable.
        return value("select list(AGENCY_LINKNO || '|' || FIELDNO || '|' || coalesce(FIELDNAME, '') || '|' || "
                     "coalesce(FIELDSTRVALUE, '') || '|' || coalesce(APPTYPE_LINKNO, ''), ';') from "
                     "(select * from VELOR_SETTINGS order by AGENCY_LINKNO, FIELDNO)")
            .toString();
    }

    static QString changeLog()
    {
        // With no log entries list gives null, which becomes an empty string. A test can therefore
        // compare with QString() to show that nothing was logged.
        return value("select list(TABLENAME || '|' || LOGACTION || '|' || RECNO || '|' || DESCRIPTION || '|' || "
                         "FIELDNAME || '|' || coalesce(OLDVALUE, '') || '|' || coalesce(NEWVALUE, ''), ';') "
                         "from CHANGELOG")
            .toString();
    }
};

TEST_F(TdmServerGlobalSettingsTest, AnApplicationTypeReadsItsOwnRowsTheCommonOnesAndRow46)
{
    // Rows 46 and 2018 both carry application type 1. When type 2000 is asked for, 2018 drops out
    // and 46 stays, so 46 is let through by its number. Row 2017 has no type and is therefore
    // common to all.
    seed(2016, QStringLiteral("Mail"), QStringLiteral("2000"));
    seed(2017, QStringLiteral("Y"));
    seed(46, QStringLiteral("GST"), QStringLiteral("1"));
    seed(2018, QStringLiteral("Fax"), QStringLiteral("1"));
    auto session = makeSession(Agency);
    TdmServerGlobalSettings module;
    module.SetDatabaseDM(session.get());

    auto numbers = [&](const Params *params) {
        QList<qint64> result;
        // The reference stays bound to the module's data set, so the numbers are copied out before
        // the next call loads it anew.
        DataSet &rows = module.GetData(params);
        for (rows.first(); !rows.eof(); rows.next())
            result << rows.fieldByName(QStringLiteral("FIELDNO")).asLargeInt();
        std::sort(result.begin(), result.end());
        return result;
    };
    EXPECT_EQ(numbers(nullptr), (QList<qint64>{46, 2016, 2017, 2018}));
    // The module supplies its own parameter set and the test fills in just the type. Passing no
    // parameters at all, as above, means no filter by type.
    Params params = module.GetParams();
    params.paramByName(QStringLiteral("AppType")).setValue(2000);
    EXPECT_EQ(numbers(&params), (QList<qint64>{46, 2016, 2017}));
}

TEST_F(TdmServerGlobalSettingsTest, ChangingTheBranchSettingIsLoggedAndReachesTheSessionAtOnce)
{
    seed(29, QStringLiteral("0"));
    auto session = makeSession(Agency);
    // Authorization 0 marks an administrator; without it the apply would be refused.
    session->SetUserAuthorization(0);
    TdmServerGlobalSettings module;
    module.SetDatabaseDM(session.get());
    DataSet rows;
    loadRows(module, rows);

    setValue(module, rows, 29, QStringLiteral("1"));
    // The entry reads table, action, setting number, description, field name, old value and new
    // value. The description is AllowBranch, although the row was seeded with the name NAME29.
    EXPECT_EQ(changeLog(), QStringLiteral("Velor_Settings|Update|29|AllowBranch|FieldNo|0|1"));
    // Nothing is reloaded between the apply and this check, so the running session has to receive
    // the new value from the apply itself.
    EXPECT_EQ(session->AllowBranch(), 1);
    EXPECT_EQ(value("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = 29").toString(), QStringLiteral("1"));

    // Not a number: the apply fails and nothing changes.
    const QString failure = failureOf<Exception>([&] { setValue(module, rows, 29, QStringLiteral("two")); });
    // Only a part of the message is compared, so text around it does not matter.
    EXPECT_TRUE(failure.contains(QStringLiteral("Invalid Integer Format: two"))) << failure.toStdString();
    EXPECT_EQ(value("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = 29").toString(), QStringLiteral("1"));
    EXPECT_EQ(session->AllowBranch(), 1);
}

TEST_F(TdmServerGlobalSettingsTest, TheCardKeySettingsAreNeitherReadNorWrittenHere)
{
    seed(47, QStringLiteral("{KEY-GUID}"));
    seed(48, QStringLiteral("KEY-TEST"));
    seed(2016, QStringLiteral("Mail"));
    auto session = makeSession(Agency);
    session->SetUserAuthorization(0);
    TdmServerGlobalSettings module;
    module.SetDatabaseDM(session.get());

    DataSet rows;
    loadRows(module, rows);
    // Three rows were seeded, and the full read delivers just 2016.
    EXPECT_EQ(rows.recordCount(), 1);
    EXPECT_FALSE(rows.locate(QStringLiteral("FIELDNO"), {qlonglong(47)}));
    const QString json = module.GetDataJSON({});
    EXPECT_TRUE(json.contains(QStringLiteral("Mail"))) << json.toStdString();
    // Both seeded values, {KEY-GUID} and KEY-TEST, contain "KEY-", so this one search covers the
    // two settings.
    EXPECT_FALSE(json.contains(QStringLiteral("KEY-"))) << json.toStdString();
    EXPECT_EQ(module.GetDataForRecNo(47).recordCount(), 1);
    // Nor does the session read them as single settings.
    session->SetGlobalSettingsStore(std::make_shared<GlobalSettingsServerStore>());
    EXPECT_EQ(session->Settings().GetGlobalSetting(47), QString());

    // Not even an administrator writes them: inserted, renumbered or deleted.
    const QString before = settingRows();
    rows.append();
    rows.fieldByName(QStringLiteral("FIELDNO")).setAsLargeInt(48);
    rows.fieldByName(QStringLiteral("FIELDSTRVALUE")).setAsString(QStringLiteral("FORGED"));
    rows.post();
    DataSet delta;
    delta.loadDelta(rows);
    EXPECT_EQ(failureOf<Exception>([&] { module.ApplyUpdates(delta); }),
              QStringLiteral("No permission to change settings."));
    // The refused insert is still recorded in rows. Without a fresh load it would be part of the
    // next delta, and the refusal below would prove nothing about renumbering.
    loadRows(module, rows);
    // Row 2016 may be changed as such, so the refusal must come from the new number 47. A check of
    // the loaded number alone would let this through.
    EXPECT_EQ(failureOf<Exception>([&] { setValue(module, rows, 2016, QStringLiteral("47"), "FIELDNO"); }),
              QStringLiteral("No permission to change settings."));
    EXPECT_EQ(settingRows(), before);
    // A refused write must leave no log entry either.
    EXPECT_EQ(changeLog(), QString());
}

TEST_F(TdmServerGlobalSettingsTest, OnlyAnAdministratorOfTheAgencyWritesItsSettings)
{
    seed(2016, QStringLiteral("Mail"));
    run("insert into VELOR_SETTINGS (AGENCY_LINKNO, FIELDNO, FIELDNAME, FIELDSTRVALUE) values (2, 2016, 'N', 'Two')");
    struct Case
    {
        const char *name;
        qint64 agency;
        int authorization;
        // An empty text means that the write is expected to succeed.
        QString refusal;
    };
    // Authorization 0 may write, while 1 and -1 may not, so a comparison such as "at most 0" would
    // wrongly admit the login without rights.
    const Case cases[] = {
        {"agent", Agency, 1, QStringLiteral("No permission to change settings.")},
        {"login without rights", Agency, -1, QStringLiteral("No permission to change settings.")},
        {"administrator of the other agency", 2, 0, {}},
        {"administrator", Agency, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto session = makeSession(c.agency);
        session->SetUserAuthorization(c.authorization);
        TdmServerGlobalSettings module;
        module.SetDatabaseDM(session.get());
        // Taken anew in each round, because the rounds that succeed change the table.
        const QString before = settingRows();
        DataSet rows;
        loadRows(module, rows);
        // Setting 49 ("the last update failed") would lock the agency's logins out.
        rows.append();
        rows.fieldByName(QStringLiteral("FIELDNO")).setAsLargeInt(49);
        rows.fieldByName(QStringLiteral("FIELDNAME")).setAsString(QStringLiteral("LASTUPDATE"));
        rows.fieldByName(QStringLiteral("FIELDSTRVALUE")).setAsString(QStringLiteral("Kestrovane;9.9;forged"));
        rows.post();
        ASSERT_TRUE(rows.locate(QStringLiteral("FIELDNO"), {qlonglong(2016)}));
        rows.edit();
        rows.fieldByName(QStringLiteral("FIELDSTRVALUE")).setAsString(QStringLiteral("Changed"));
        rows.post();
        // The delta holds an insert and an update together, so a refusal has to stop both.
        DataSet delta;
        delta.loadDelta(rows);
        if (c.refusal.isEmpty()) {
            module.ApplyUpdates(delta);
            EXPECT_EQ(value(QStringLiteral("select count(*) from VELOR_SETTINGS where FIELDNO = 49 and "
                                           "AGENCY_LINKNO = %1")
                                .arg(c.agency))
                          .toLongLong(),
                      1);
            EXPECT_EQ(value(QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = 2016 and "
                                           "AGENCY_LINKNO = %1")
                                .arg(c.agency))
                          .toString(),
                      QStringLiteral("Changed"));
            // Removes the inserted row so that the next round can add setting 49 again.
            run(QStringLiteral("delete from VELOR_SETTINGS where FIELDNO = 49"));
            continue;
        }
        EXPECT_EQ(failureOf<Exception>([&] { module.ApplyUpdates(delta); }), c.refusal);
        // Deleting by number bypasses the delta, so its permission check is tested on its own.
        EXPECT_EQ(failureOf<Exception>([&] { module.DeleteRecord(2016); }), c.refusal);
        EXPECT_EQ(settingRows(), before);
    }
    // The other agency's administrator changed only its own row.
    EXPECT_EQ(value("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = 2016 and AGENCY_LINKNO = 1").toString(),
              QStringLiteral("Changed"));
}

TEST_F(TdmServerGlobalSettingsTest, NameAndApplicationTypeAreWrittenOnlyWhenTheRowIsCreated)
{
    seed(2016, QStringLiteral("Mail"), QStringLiteral("2000"));
    auto session = makeSession(Agency);
    session->SetUserAuthorization(0);
    TdmServerGlobalSettings module;
    module.SetDatabaseDM(session.get());
    DataSet rows;
    loadRows(module, rows);
    // The change is accepted without an error, yet the column keeps its stored value. A caller
    // therefore gets no sign that the new name was ignored.
    setValue(module, rows, 2016, QStringLiteral("RENAMED"), "FIELDNAME");
    // After setValue the client copy holds RENAMED as if it were saved. Loading again brings back
    // the stored name before the next change.
    loadRows(module, rows);
    setValue(module, rows, 2016, QStringLiteral("1"), "APPTYPE_LINKNO");
    EXPECT_EQ(value("select FIELDNAME || '/' || APPTYPE_LINKNO from VELOR_SETTINGS where FIELDNO = 2016").toString(),
              QStringLiteral("NAME2016/2000"));
}

TEST_F(TdmServerGlobalSettingsTest, TheSessionReadsAndWritesSingleSettingsThroughTheModule)
{
    seed(2016, QStringLiteral("Mail"));
    // Agency 2 has setting 2018 and agency 1 does not, so the session of agency 1 must first read
    // it as empty.
    run("insert into VELOR_SETTINGS (AGENCY_LINKNO, FIELDNO, FIELDSTRVALUE) values (2, 2018, 'Other')");
    auto session = makeSession(Agency);
    session->SetGlobalSettingsStore(std::make_shared<GlobalSettingsServerStore>());
    EXPECT_EQ(session->Settings().GetGlobalSetting(2016), QStringLiteral("Mail"));
    EXPECT_EQ(session->Settings().GetGlobalSetting(2018), QString());

    // Setting 2016 exists and is updated, while 2018 is missing for this agency and gets created.
    // The arguments are number, name, application type and value.
    session->Settings().SetGlobalSetting(2016, QStringLiteral("EMAILDESC"), 0, QStringLiteral("E-mail"));
    session->Settings().SetGlobalSetting(2018, QStringLiteral("FAXDESC"), 2000, QStringLiteral("Fax"));
    EXPECT_EQ(session->Settings().GetGlobalSetting(2016), QStringLiteral("E-mail"));
    EXPECT_EQ(session->Settings().GetGlobalSetting(2018), QStringLiteral("Fax"));
    EXPECT_EQ(value("select APPTYPE_LINKNO from VELOR_SETTINGS where FIELDNO = 2018 and AGENCY_LINKNO = 1")
                  .toLongLong(),
              2000);
    // Creating 2018 for agency 1 must not touch the row with the same number in agency 2.
    EXPECT_EQ(value("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = 2018 and AGENCY_LINKNO = 2")
                  .toString(),
              QStringLiteral("Other"));
}

TEST_F(TdmServerGlobalSettingsTest, SettingASettingChangesOnlyItsRowAndEverySessionSeesItAtOnce)
{
    seed(14, QStringLiteral("GST"));
    seed(15, QStringLiteral("PST"));
    auto writer = makeSession(Agency);
    auto reader = makeSession(Agency);
    // Each session gets a store object of its own, so the reader cannot see the change merely by
    // sharing the writer's store.
    for (auto *session : {writer.get(), reader.get()})
        session->SetGlobalSettingsStore(std::make_shared<GlobalSettingsServerStore>());
    // Both sessions read before the write, including the still missing 2016. If a session held on
    // to what it had read, the last two checks would find the old values.
    EXPECT_EQ(writer->Settings().GetGlobalSetting(14), QStringLiteral("GST"));
    EXPECT_EQ(reader->Settings().GetGlobalSetting(14), QStringLiteral("GST"));
    EXPECT_EQ(reader->Settings().GetGlobalSetting(2016), QString());

    writer->Settings().SetGlobalSetting(2016, "EMAILDESC", 2000, "E-mail");
    writer->Settings().SetGlobalSetting(14, "TAX1CODE", 0, "HST");

    // Opened after both writes in a transaction of its own, so it sees only what has been
    // committed.
    FbTransaction transaction(database(), {.readOnly = true});
    FbStatement rows(database(), transaction,
                     QStringLiteral("select FIELDNO, FIELDNAME, FIELDSTRVALUE, APPTYPE_LINKNO from VELOR_SETTINGS "
                                    "where AGENCY_LINKNO = %1 order by FIELDNO")
                         .arg(Agency));
    rows.execute(transaction);
    struct Row
    {
        qint64 fieldNo;
        QString name;
        QString value;
        QVariant appType;
    };
    // Row 14 existed, so it keeps the name NAME14 and its null type although TAX1CODE and 0 were
    // passed. Row 2016 is new and takes the passed name and type. Row 15 was never written and
    // must be as seeded.
    const Row expected[] = {
        {14, "NAME14", "HST", QVariant()},
        {15, "NAME15", "PST", QVariant()},
        {2016, "EMAILDESC", "E-mail", qlonglong(2000)},
    };
    for (const Row &row : expected) {
        SCOPED_TRACE(row.fieldNo);
        // Rows are matched by position, which relies on the order by FIELDNO above. The ASSERT
        // stops the test before it reads from a row that is not there.
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.value("FIELDNO"), qlonglong(row.fieldNo));
        EXPECT_EQ(rows.value("FIELDNAME"), row.name);
        EXPECT_EQ(rows.value("FIELDSTRVALUE"), row.value);
        EXPECT_EQ(rows.value("APPTYPE_LINKNO"), row.appType);
    }
    // A fourth row would mean that an update was stored as an extra insert.
    EXPECT_FALSE(rows.next());

    EXPECT_EQ(reader->Settings().GetGlobalSetting(14), QStringLiteral("HST"));
    EXPECT_EQ(reader->Settings().GetGlobalSetting(2016), QStringLiteral("E-mail"));
}
