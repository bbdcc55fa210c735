#include "features/dashboard/client/tdmdashreportsclient.h"

#include "data/dataset/field.h"
#include "platform/exception.h"

#include "features/settings/client/cachesessionfixture.h"

#include <memory>

class TdmDashReportsClientTest : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1, {QStringLiteral("DASHREPORTS")});
        m_reports = CreateClientDM<TdmDashReportsClient>(m_factory->dmDBConnection());
    }

    void TearDown() override
    {
        m_reports.reset();
        CacheSessionFixture::TearDown();
    }

    DataSet &rows() { return m_reports->GetMainQueryDataset(); }

    void fillNew(const QString &description, const QString &path, const QString &isDefault)
    {
        m_reports->InsertDashReport();
        rows().fieldByName("DESCRIPTION").setAsString(description);
        rows().fieldByName("REPORTPATH").setAsString(path);
        rows().fieldByName("ISDEFAULT").setAsString(isDefault);
        rows().post();
    }

    /// Saves one new row through the module; answers the key the server gave it.
    qint64 saveNew(const QString &description)
    {
        m_reports->LoadDashReports();
        fillNew(description, QStringLiteral("/reports/") + description, QStringLiteral("N"));
        m_reports->ApplyUpdates(QStringLiteral("Dashboard Reports"));
        return m_reports->recNo();
    }

    static QString storedRow(qint64 key)
    {
        return value(QStringLiteral("select DESCRIPTION || '|' || REPORTPATH || '|' || ISDEFAULT || '|' || "
                                    "AGENCY_LINKNO from DASHREPORTS where DASHREPNO=%1")
                         .arg(key))
            .toString();
    }

    std::unique_ptr<TdmDashReportsClient> m_reports;
};

TEST_F(TdmDashReportsClientTest, an_empty_list_loads_with_its_captions_and_widths_and_the_key_hidden)
{
    m_reports->LoadDashReports();
    EXPECT_EQ(rows().recordCount(), 0);
    EXPECT_FALSE(rows().fieldByName("DASHREPNO").isVisible());
    const struct
    {
        const char *field;
        const char *label;
        int width; // 0: left as it was
    } columns[] = {
        {"DESCRIPTION", "Description", 30},
        {"REPORTPATH", "Report Path", 40},
        {"ISDEFAULT", "Is Default", 0},
    };
    for (const auto &c : columns) {
        SCOPED_TRACE(c.field);
        const Field &field = rows().fieldByName(QLatin1String(c.field));
        EXPECT_TRUE(field.isVisible());
        EXPECT_EQ(field.displayLabel(), QLatin1String(c.label));
        if (c.width) {
            EXPECT_EQ(field.displayWidth(), c.width);
        }
    }
}

TEST_F(TdmDashReportsClientTest, rows_inserted_before_one_apply_get_distinct_generator_keys_for_the_agency)
{
    m_reports->LoadDashReports();
    const qint64 firstTemporary = m_reports->InsertDashReport();
    EXPECT_LT(firstTemporary, 0);
    EXPECT_EQ(rows().fieldByName("DASHREPNO").asLargeInt(), firstTemporary);
    rows().fieldByName("DESCRIPTION").setAsString(QStringLiteral("Sales"));
    rows().fieldByName("REPORTPATH").setAsString(QStringLiteral("/reports/sales.rav"));
    rows().fieldByName("ISDEFAULT").setAsString(QStringLiteral("Y"));
    rows().post();
    fillNew(QStringLiteral("Leads"), QStringLiteral("/reports/leads.rav"), QStringLiteral("N"));
    m_reports->ApplyUpdates(QStringLiteral("Dashboard Reports"));

    EXPECT_EQ(value(QStringLiteral("select count(distinct DASHREPNO) from DASHREPORTS where AGENCY_LINKNO=1"))
                  .toInt(),
              2);
    EXPECT_EQ(value(QStringLiteral("select count(*) from DASHREPORTS where DASHREPNO<=0")).toInt(), 0);

    m_reports->LoadDashReports();
    ASSERT_EQ(rows().recordCount(), 2);
    QStringList stored;
    for (rows().first(); !rows().eof(); rows().next())
        stored << storedRow(rows().fieldByName("DASHREPNO").asLargeInt());
    stored.sort();
    EXPECT_EQ(stored, (QStringList{QStringLiteral("Leads|/reports/leads.rav|N|1"),
                                   QStringLiteral("Sales|/reports/sales.rav|Y|1")}));
}

TEST_F(TdmDashReportsClientTest, another_agency_s_rows_are_never_listed_and_a_write_that_finds_no_row_is_refused)
{
    run(QStringLiteral("insert into DASHREPORTS (DASHREPNO, DESCRIPTION, REPORTPATH, ISDEFAULT, AGENCY_LINKNO) "
                       "values (900001, 'Theirs', '/theirs', 'Y', 2)"));
    m_reports->LoadDashReports();
    EXPECT_EQ(rows().recordCount(), 0);

    const struct
    {
        const char *what;
        bool remove;
        bool rowDeleted; // else the row has become another agency's
        const char *error;
    } cases[] = {
        {"edit, row deleted by another session", false, true, "Error Updating record"},
        {"delete, row deleted by another session", true, true, "Error Deleting record"},
        {"edit, row now another agency's", false, false, "Error Updating record"},
        {"delete, row now another agency's", true, false, "Error Deleting record"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 key = saveNew(QStringLiteral("Ours"));
        m_reports->LoadDashReports();
        ASSERT_TRUE(rows().locate(QStringLiteral("DASHREPNO"), {key}));
        run(c.rowDeleted ? QStringLiteral("delete from DASHREPORTS where DASHREPNO=%1").arg(key)
                         : QStringLiteral("update DASHREPORTS set AGENCY_LINKNO=2 where DASHREPNO=%1").arg(key));
        if (c.remove) {
            rows().deleteRow();
        } else {
            rows().edit();
            rows().fieldByName("DESCRIPTION").setAsString(QStringLiteral("Changed"));
            rows().post();
        }
        const QString failure = failureOf<Exception>([&] { m_reports->ApplyUpdates(QStringLiteral("Dashboard")); });
        EXPECT_TRUE(failure.contains(QLatin1String(c.error))) << failure.toStdString();
        EXPECT_EQ(storedRow(key), c.rowDeleted ? QString() : QStringLiteral("Ours|/reports/Ours|N|2"));
    }
    EXPECT_EQ(storedRow(900001), QStringLiteral("Theirs|/theirs|Y|2"));
}

TEST_F(TdmDashReportsClientTest, a_login_who_is_not_an_administrator_reads_the_list_but_cannot_save_it)
{
    const qint64 key = saveNew(QStringLiteral("Kept"));
    m_session->SetUserAuthorization(3);
    m_reports->LoadDashReports();
    ASSERT_EQ(rows().recordCount(), 1);
    rows().edit();
    rows().fieldByName("DESCRIPTION").setAsString(QStringLiteral("Changed"));
    rows().post();
    const QString failure = failureOf<Exception>([&] { m_reports->ApplyUpdates(QStringLiteral("Dashboard")); });
    EXPECT_TRUE(failure.contains(QLatin1String("No permission to change settings."))) << failure.toStdString();
    EXPECT_EQ(storedRow(key), QStringLiteral("Kept|/reports/Kept|N|1"));
}
