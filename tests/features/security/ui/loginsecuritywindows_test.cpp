#include "features/security/ui/loginsecuritywindows.h"

#include "features/profiles/client/securityadminsourcesinstall.h"
#include "features/settings/client/tdmvelorsettingsclient.h"

#include "client/clientmodulefixture.h"
#include "server/loadagencysettings.h"
#include "ui/recordingmessagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

#include "ui/veloredits.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

const qint64 PolicyAgency = 73;

} // namespace

/// The password policy, the login audit and the attached users of agency 73.
class LoginSecurityWindowsTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run(QStringLiteral("delete from VELOR_SETTINGS where AGENCY_LINKNO=%1 and FIELDNO in (51, 52)").arg(PolicyAgency));
        run(QStringLiteral("delete from CHANGELOG where AGENCY_LINKNO in (%1, %2)").arg(PolicyAgency).arg(PolicyAgency + 1));
        run(QStringLiteral("delete from USERPROFILE where AGENCY_LINKNO=%1").arg(PolicyAgency));
        connectClient(PolicyAgency);
        loadAgencySettings(*m_session);
        m_session->SetUsername(QStringLiteral("SYSDBA"));
        m_session->SetUserAuthorization(2);
    }

    void TearDown() override
    {
        disconnectClient();
        ClientModuleFixture::TearDown();
    }

    static void setting(int fieldNo, const QString &text)
    {
        run(QStringLiteral("update or insert into VELOR_SETTINGS (FIELDNO, FIELDSTRVALUE, AGENCY_LINKNO) values "
                           "(%1, '%2', %3) matching (AGENCY_LINKNO, FIELDNO)")
                .arg(fieldNo)
                .arg(text)
                .arg(PolicyAgency));
    }

    static QString stored(int fieldNo)
    {
        return value(QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO=%1 and AGENCY_LINKNO=%2")
                         .arg(fieldNo)
                         .arg(PolicyAgency))
            .toString();
    }

    static void logAttempt(const char *login, const QDateTime &when, qint64 agency = PolicyAgency,
                           const char *action = "LoginException")
    {
        run(QStringLiteral("insert into CHANGELOG (TABLENAME, TIME_STAMP, LOGACTION, DESCRIPTION, USERID, AGENCY_LINKNO) "
                           "values ('System', '%1', '%2', 'Invalid password', '%3', %4)")
                .arg(when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                .arg(QLatin1String(action))
                .arg(QLatin1String(login))
                .arg(agency));
    }

    static QStringList loginsListed(const TLoginExceptionHistoryForm &form)
    {
        QStringList logins;
        for (int r = 0; r < form.CDSListView1()->rowCount(); ++r)
            logins << form.CDSListView1()->item(r, 1)->text();
        return logins;
    }
};

TEST_F(LoginSecurityWindowsTest, PolicySettingsOpenWithTheirFallbacksAndSaveTogether)
{
    struct Case
    {
        QString expiry;
        QString level;
        bool checked;
        int days;
        int levelIndex;
        QString savedExpiry;
        QString savedLevel;
    };
    const Case cases[] = {
        {"-3", "0", false, 30, 0, "0", "0"},
        {"x", "1", false, 30, 1, "0", "1"},
        {"0", "2", false, 30, 2, "0", "2"},
        {"45", "7", true, 45, 0, "45", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expiry.toStdString() + "/" + c.level.toStdString());
        setting(51, c.expiry);
        setting(52, c.level);
        auto settings = CreateClientDM<TdmVelorSettingsClient>(m_manager.get());
        settings->LoadVelorSettings();
        TfmLoginSecuritySettings form(*settings, false);
        EXPECT_EQ(form.chPasswordExpirationEnabled()->isChecked(), c.checked);
        EXPECT_EQ(form.edExpiresEveryXDays()->isEnabled(), c.checked);
        EXPECT_EQ(form.edExpiresEveryXDays()->value(), c.days);
        EXPECT_EQ(form.cbPasswordLevel()->currentIndex(), c.levelIndex);
        // The memo keeps the lines; it shows them with its own line ends.
        EXPECT_EQ(form.mPasswordLevel()->toPlainText(),
                  TfmLoginSecuritySettings::LevelRulesText(c.levelIndex).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        form.btnOKClick();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(stored(51), c.savedExpiry);
        EXPECT_EQ(stored(52), c.savedLevel);
    }
    EXPECT_TRUE(TfmLoginSecuritySettings::LevelRulesText(2).startsWith(
        QStringLiteral("+  High Strength Passwords must contain::\r\n    -  A minimum of 7 characters")));
    EXPECT_TRUE(TfmLoginSecuritySettings::LevelRulesText(0).endsWith(QStringLiteral("Cannot be a repeat of last 4 passwords")));

    auto settings = CreateClientDM<TdmVelorSettingsClient>(m_manager.get());
    settings->LoadVelorSettings();
    TfmLoginSecuritySettings copy(*settings, true);
    EXPECT_TRUE(copy.btnOK()->isHidden());
    EXPECT_EQ(copy.btnCancel()->text(), QStringLiteral("Close"));
    EXPECT_FALSE(copy.cbPasswordLevel()->isEnabled());
    EXPECT_TRUE(copy.edExpiresEveryXDays()->isReadOnly());
}

TEST_F(LoginSecurityWindowsTest, AuditListsTheAgencysFailedLoginsInThePeriodDescendingByLogin)
{
    RecordingMessagePresenter messages;
    const QDate today = QDate::currentDate();
    logAttempt("ALPHA71", QDateTime(today, QTime(23, 30)));
    logAttempt("CLERK71", QDateTime(today.addDays(-2), QTime(9, 0)));
    logAttempt("GONER71", QDateTime(today.addDays(-10), QTime(9, 0)));
    logAttempt("CLERK71", QDateTime(today, QTime(9, 0)), PolicyAgency + 1);
    logAttempt("CLERK71", QDateTime(today, QTime(9, 0)), PolicyAgency, "View");

    // The history comes from the profiles feature, as its client registration installs it.
    InstallSecurityAdminSources();
    TLoginExceptionHistoryForm form(m_manager.get());
    EXPECT_EQ(form.ComboBoxUIDs()->itemText(0), QStringLiteral("[Any]"));
    EXPECT_EQ(form.CurrentQueryUID(), QStringLiteral("All Login Names"));
    // The defaults: the last week up to the whole of today.
    EXPECT_EQ(loginsListed(form), (QStringList{"CLERK71", "ALPHA71"}));
    EXPECT_EQ(messages.informations, QStringList());

    form.FromDate()->SetDate(QDate());
    form.ToDate()->SetDate(QDate());
    form.btnQueryClick();
    EXPECT_EQ(loginsListed(form), (QStringList{"GONER71", "CLERK71", "ALPHA71"}));

    form.ToDate()->SetDate(today.addDays(-5));
    form.btnQueryClick();
    EXPECT_EQ(loginsListed(form), QStringList{"GONER71"});

    form.ToDate()->SetDate(QDate());
    form.ComboBoxUIDs()->setEditText(QStringLiteral("clerk71"));
    form.btnQueryClick();
    EXPECT_EQ(form.CurrentQueryUID(), QStringLiteral("CLERK71"));
    EXPECT_EQ(loginsListed(form), QStringList{"CLERK71"});

    form.ComboBoxUIDs()->setEditText(QStringLiteral("nobody"));
    form.btnQueryClick();
    EXPECT_EQ(form.CDSListView1()->rowCount(), 0);
    EXPECT_EQ(messages.informations, QStringList{"No results found for the search entered."});
}

TEST_F(LoginSecurityWindowsTest, WhoIsLoggedInListsTheAttachedUsersAndRefreshesWhileOpen)
{
    QString attached = QStringLiteral("SYSDBA\r\nCLERK71\r\n");
    TfmWhoIsLoggedIn form([&] { return attached; });
    form.show();
    EXPECT_EQ(form.boxUsers()->count(), 2);
    EXPECT_TRUE(form.tmRefresh()->isActive());
    EXPECT_EQ(form.tmRefresh()->interval(), 3000);
    attached = QStringLiteral("SYSDBA\r\n");
    // The next tick reads the list again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.boxUsers()->count() == 1; }, 6000));
    form.close();
    EXPECT_FALSE(form.tmRefresh()->isActive());
}
