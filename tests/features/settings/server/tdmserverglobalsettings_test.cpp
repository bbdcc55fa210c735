#include "data/dataset/dataset.h"
#include "features/settings/server/tdmserverglobalsettings.h"

#include "server/sessiontestfixture.h"

#include <algorithm>

namespace {

const qint64 Agency = 1;

/// Loads the module's rows into an editable client copy.
void loadRows(TdmServerGlobalSettings &module, DataSet &rows, const Params *params = nullptr)
{
    DataSet &result = module.GetData(params);
    rows.close();
    rows.setFieldDefs(result.fieldDefs());
    rows.createDataSet();
    rows.setLogChanges(false);
    for (result.first(); !result.eof(); result.next()) {
        rows.append();
        for (int i = 0; i < result.fieldCount(); ++i)
            rows.field(i).setValue(result.field(i).value());
        rows.post();
    }
    rows.setLogChanges(true);
}

void setValue(TdmServerGlobalSettings &module, DataSet &rows, qint64 fieldNo, const QString &value,
              const char *column = "FIELDSTRVALUE")
{
    ASSERT_TRUE(rows.locate(QStringLiteral("FIELDNO"), {qlonglong(fieldNo)}));
    rows.edit();
    rows.fieldByName(QString::fromLatin1(column)).setValue(value);
    rows.post();
    DataSet delta;
    delta.loadDelta(rows);
    module.ApplyUpdates(delta);
}

} // namespace

class TdmServerGlobalSettingsTest : public SessionTestFixture
{
protected:
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        run("delete from VELOR_SETTINGS");
        run("delete from CHANGELOG");
    }

    static void seed(qint64 fieldNo, const QString &value, const QString &appType = QStringLiteral("NULL"))
    {
        run(QStringLiteral("insert into VELOR_SETTINGS (AGENCY_LINKNO, FIELDNO, FIELDNAME, FIELDSTRVALUE, "
                               "APPTYPE_LINKNO) values (%1, %2, 'NAME%2', '%3', %4)")
                    .arg(Agency)
                    .arg(fieldNo)
                    .arg(value, appType));
    }

    static QString changeLog()
    {
        return value("select list(TABLENAME || '|' || LOGACTION || '|' || RECNO || '|' || DESCRIPTION || '|' || "
                         "FIELDNAME || '|' || coalesce(OLDVALUE, '') || '|' || coalesce(NEWVALUE, ''), ';') "
                         "from CHANGELOG")
            .toString();
    }
};

TEST_F(TdmServerGlobalSettingsTest, AnApplicationTypeReadsItsOwnRowsTheCommonOnesAndRow46)
{
    seed(2016, QStringLiteral("Mail"), QStringLiteral("2000"));
    seed(2017, QStringLiteral("Y"));
    seed(46, QStringLiteral("GST"), QStringLiteral("1"));
    seed(2018, QStringLiteral("Fax"), QStringLiteral("1"));
    auto session = makeSession(Agency);
    TdmServerGlobalSettings module;
    module.SetDatabaseDM(session.get());

    auto numbers = [&](const Params *params) {
        QList<qint64> result;
        DataSet &rows = module.GetData(params);
        for (rows.first(); !rows.eof(); rows.next())
            result << rows.fieldByName(QStringLiteral("FIELDNO")).asLargeInt();
        std::sort(result.begin(), result.end());
        return result;
    };
    EXPECT_EQ(numbers(nullptr), (QList<qint64>{46, 2016, 2017, 2018}));
    Params params = module.GetParams();
    params.paramByName(QStringLiteral("AppType")).setValue(2000);
    EXPECT_EQ(numbers(&params), (QList<qint64>{46, 2016, 2017}));
}

TEST_F(TdmServerGlobalSettingsTest, ChangingTheBranchSettingIsLoggedAndReachesTheSessionAtOnce)
{
    seed(29, QStringLiteral("0"));
    auto session = makeSession(Agency);
    TdmServerGlobalSettings module;
    module.SetDatabaseDM(session.get());
    DataSet rows;
    loadRows(module, rows);

    setValue(module, rows, 29, QStringLiteral("1"));
    EXPECT_EQ(changeLog(), QStringLiteral("Velor_Settings|Update|29|AllowBranch|FieldNo|0|1"));
    EXPECT_EQ(session->AllowBranch(), 1);
    EXPECT_EQ(value("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = 29").toString(), QStringLiteral("1"));

    // Not a number: the apply fails and nothing changes.
    const QString failure = failureOf<Exception>([&] { setValue(module, rows, 29, QStringLiteral("two")); });
    EXPECT_TRUE(failure.contains(QStringLiteral("Invalid Integer Format: two"))) << failure.toStdString();
    EXPECT_EQ(value("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = 29").toString(), QStringLiteral("1"));
    EXPECT_EQ(session->AllowBranch(), 1);
}

TEST_F(TdmServerGlobalSettingsTest, CipherKeySettingsAreLoggedWithoutTheirValuesAndInsertsNotAtAll)
{
    seed(47, QStringLiteral("old-guid"));
    auto session = makeSession(Agency);
    TdmServerGlobalSettings module;
    module.SetDatabaseDM(session.get());
    DataSet rows;
    loadRows(module, rows);

    rows.append();
    rows.fieldByName(QStringLiteral("FIELDNO")).setAsLargeInt(29);
    rows.fieldByName(QStringLiteral("FIELDNAME")).setAsString(QStringLiteral("ALLOWBRANCH"));
    rows.fieldByName(QStringLiteral("FIELDSTRVALUE")).setAsString(QStringLiteral("1"));
    rows.post();
    setValue(module, rows, 47, QStringLiteral("new-guid"));

    EXPECT_EQ(changeLog(), QStringLiteral("Velor_Settings|Update|47|AllowBranch|FieldNo||"));
    EXPECT_EQ(session->AllowBranch(), 0);
    EXPECT_EQ(value("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = 29 and AGENCY_LINKNO = 1").toString(),
              QStringLiteral("1"));
}

TEST_F(TdmServerGlobalSettingsTest, NameAndApplicationTypeAreWrittenOnlyWhenTheRowIsCreated)
{
    seed(2016, QStringLiteral("Mail"), QStringLiteral("2000"));
    auto session = makeSession(Agency);
    TdmServerGlobalSettings module;
    module.SetDatabaseDM(session.get());
    DataSet rows;
    loadRows(module, rows);
    setValue(module, rows, 2016, QStringLiteral("RENAMED"), "FIELDNAME");
    loadRows(module, rows);
    setValue(module, rows, 2016, QStringLiteral("1"), "APPTYPE_LINKNO");
    EXPECT_EQ(value("select FIELDNAME || '/' || APPTYPE_LINKNO from VELOR_SETTINGS where FIELDNO = 2016").toString(),
              QStringLiteral("NAME2016/2000"));
}

TEST_F(TdmServerGlobalSettingsTest, TheSessionReadsAndWritesSingleSettingsThroughTheModule)
{
    seed(2016, QStringLiteral("Mail"));
    run("insert into VELOR_SETTINGS (AGENCY_LINKNO, FIELDNO, FIELDSTRVALUE) values (2, 2018, 'Other')");
    auto session = makeSession(Agency);
    session->SetGlobalSettingsStore(std::make_shared<GlobalSettingsServerStore>());
    EXPECT_EQ(session->Settings().GetGlobalSetting(2016), QStringLiteral("Mail"));
    EXPECT_EQ(session->Settings().GetGlobalSetting(2018), QString());

    session->Settings().SetGlobalSetting(2016, QStringLiteral("EMAILDESC"), 0, QStringLiteral("E-mail"));
    session->Settings().SetGlobalSetting(2018, QStringLiteral("FAXDESC"), 2000, QStringLiteral("Fax"));
    EXPECT_EQ(session->Settings().GetGlobalSetting(2016), QStringLiteral("E-mail"));
    EXPECT_EQ(session->Settings().GetGlobalSetting(2018), QStringLiteral("Fax"));
    EXPECT_EQ(value("select APPTYPE_LINKNO from VELOR_SETTINGS where FIELDNO = 2018 and AGENCY_LINKNO = 1")
                  .toLongLong(),
              2000);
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
    for (auto *session : {writer.get(), reader.get()})
        session->SetGlobalSettingsStore(std::make_shared<GlobalSettingsServerStore>());
    EXPECT_EQ(writer->Settings().GetGlobalSetting(14), QStringLiteral("GST"));
    EXPECT_EQ(reader->Settings().GetGlobalSetting(14), QStringLiteral("GST"));
    EXPECT_EQ(reader->Settings().GetGlobalSetting(2016), QString());

    writer->Settings().SetGlobalSetting(2016, "EMAILDESC", 2000, "E-mail");
    writer->Settings().SetGlobalSetting(14, "TAX1CODE", 0, "HST");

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
    const Row expected[] = {
        {14, "NAME14", "HST", QVariant()},
        {15, "NAME15", "PST", QVariant()},
        {2016, "EMAILDESC", "E-mail", qlonglong(2000)},
    };
    for (const Row &row : expected) {
        SCOPED_TRACE(row.fieldNo);
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.value("FIELDNO"), qlonglong(row.fieldNo));
        EXPECT_EQ(rows.value("FIELDNAME"), row.name);
        EXPECT_EQ(rows.value("FIELDSTRVALUE"), row.value);
        EXPECT_EQ(rows.value("APPTYPE_LINKNO"), row.appType);
    }
    EXPECT_FALSE(rows.next());

    EXPECT_EQ(reader->Settings().GetGlobalSetting(14), QStringLiteral("HST"));
    EXPECT_EQ(reader->Settings().GetGlobalSetting(2016), QStringLiteral("E-mail"));
}
