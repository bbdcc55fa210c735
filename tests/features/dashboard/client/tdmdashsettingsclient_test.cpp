#include "features/dashboard/client/tdmdashsettingsclient.h"

#include "data/dataset/field.h"
#include "platform/exception.h"

#include "features/settings/client/cachesessionfixture.h"

#include <QTimeZone>

#include <memory>

class TdmDashSettingsClientTest : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1, {QStringLiteral("DASHSETTINGS")});
        m_settings = CreateClientDM<TdmDashSettingsClient>(m_factory->dmDBConnection());
    }

    void TearDown() override
    {
        m_settings.reset();
        CacheSessionFixture::TearDown();
    }

    DataSet &rows() { return m_settings->GetMainQueryDataset(); }

    /// Saves a new bulletin through the module; answers the key the server gave it.
    qint64 saveNew(const QString &bulletin)
    {
        m_settings->LoadDashSettings();
        m_settings->InsertDashSetting();
        rows().fieldByName("AGENCYBULLETIN").setAsString(bulletin);
        rows().fieldByName("MODIFYDATETIME").setAsDateTime(QDateTime(QDate(2026, 3, 1), QTime(9, 30)));
        m_settings->ApplyUpdates(QStringLiteral("Dashboard Settings"));
        return m_settings->recNo();
    }

    static QString storedRow(qint64 key)
    {
        return value(QStringLiteral("select cast(AGENCYBULLETIN as varchar(200)) || '/' || AGENCY_LINKNO from "
                                    "DASHSETTINGS where DASHSETTINGSNO=%1")
                         .arg(key))
            .toString();
    }

    std::unique_ptr<TdmDashSettingsClient> m_settings;
};

TEST_F(TdmDashSettingsClientTest, new_rows_on_temporary_keys_are_stored_under_generator_keys_for_the_agency)
{
    m_settings->LoadDashSettings();
    const qint64 temporary = m_settings->InsertDashSetting();
    EXPECT_LT(temporary, 0);
    EXPECT_EQ(rows().fieldByName("DASHSETTINGSNO").asLargeInt(), temporary);
    rows().cancel();


    // A second workstation holding its own temporary key saves alongside: each row takes a generator key.
    const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
    auto other = CreateClientDM<TdmDashSettingsClient>(m_factory->dmDBConnection());
    const qint64 first = saveNew(QStringLiteral("<p>First</p>"));
    other->LoadDashSettings();
    other->InsertDashSetting();
    other->GetMainQueryDataset().fieldByName("AGENCYBULLETIN").setAsString(QStringLiteral("<p>Second</p>"));
    other->ApplyUpdates(QStringLiteral("Dashboard Settings"));
    const qint64 second = other->recNo();
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);
    EXPECT_EQ(storedRow(first), QStringLiteral("<p>First</p>/1"));
    EXPECT_EQ(storedRow(second), QStringLiteral("<p>Second</p>/1"));

    m_settings->LoadDashSettings();
    ASSERT_EQ(rows().recordCount(), 2);
    rows().first();
    EXPECT_EQ(rows().fieldByName("DASHSETTINGSNO").asLargeInt(), first);
    EXPECT_EQ(rows().fieldByName("AGENCYBULLETIN").asString(), QStringLiteral("<p>First</p>"));
    // Saved at the server's clock, whatever the workstation's row said.
    const QDateTime saved = rows().fieldByName("MODIFYDATETIME").asDateTime();
    EXPECT_GE(QDateTime(saved.date(), saved.time(), QTimeZone::utc()), before);
}

TEST_F(TdmDashSettingsClientTest, a_write_that_finds_no_row_of_the_agency_is_refused_with_its_statement_s_error)
{
    run(QStringLiteral("insert into DASHSETTINGS (DASHSETTINGSNO, AGENCYBULLETIN, AGENCY_LINKNO) "
                       "values (900001, 'Theirs', 2)"));
    m_settings->LoadDashSettings();
    EXPECT_EQ(rows().recordCount(), 0);

    const struct
    {
        const char *what;
        bool remove;
        bool rowDeleted; // else the row has become another agency's
        const char *error;
    } cases[] = {
        {"edit, row now another agency's", false, false, "Error Updating record"},
        {"delete, row now another agency's", true, false, "Error Deleting record"},
        {"edit, row deleted meanwhile", false, true, "Error Updating record"},
        {"delete, row deleted meanwhile", true, true, "Error Deleting record"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 key = saveNew(QStringLiteral("Ours"));
        m_settings->LoadDashSettings();
        ASSERT_TRUE(rows().locate(QStringLiteral("DASHSETTINGSNO"), {key}));
        run(c.rowDeleted ? QStringLiteral("delete from DASHSETTINGS where DASHSETTINGSNO=%1").arg(key)
                         : QStringLiteral("update DASHSETTINGS set AGENCY_LINKNO=2 where DASHSETTINGSNO=%1").arg(key));
        if (c.remove) {
            rows().deleteRow();
        } else {
            rows().edit();
            rows().fieldByName("AGENCYBULLETIN").setAsString(QStringLiteral("Changed"));
            rows().post();
        }
        const QString failure = failureOf<Exception>([&] { m_settings->ApplyUpdates(QStringLiteral("Dashboard")); });
        EXPECT_TRUE(failure.contains(QLatin1String(c.error))) << failure.toStdString();
        EXPECT_EQ(storedRow(key), c.rowDeleted ? QString() : QStringLiteral("Ours/2"));
    }
    EXPECT_EQ(storedRow(900001), QStringLiteral("Theirs/2"));
}
