/*
 * Takes the card key form through its stages, from setting the password through asking for it to
 * showing the key, and checks each step on the controls and in the database. SetUp stores an
 * agent, connects a client and logs in; the form then does its work through m_methods. Refusals
 * are read from m_messages, while the stored setting and the log rows are read with SQL. The
 * password can be set once only, so TearDown has to remove it for a later run to begin at the
 * first stage.
 */
#include "features/security/ui/tfmccencryptkey.h"

#include "client/tdmappserverclient.h"
#include "data/passwordhash.h"
#include "features/security/client/tdmlocalappmethods.h"

#include "server/loadagencysettings.h"
#include "server/sessiontestfixture.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const qint64 KeyAgency = 7;
const QString KeyPassword = QStringLiteral("Key#Display9");

} // namespace

/*
 * The key form against the session methods of a real agency database: SYSDBA
 * (the database login acting for an agent) sets the key-display password, and
 * the key is shown only after it.
 */
class CardKeyFormTest : public SessionTestFixture
{
protected:
    // A server session is opened first just to obtain the agency's cipher key, which the hash of
    // the agent's password needs. Its connection is released before the client logs in.
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        auto keySession = ServerModuleFixture::makeSession(KeyAgency, QStringLiteral("/key"));
        keySession->GrabDatabaseConnection(QStringLiteral("Key"));
        loadAgencySettings(*keySession);
        const CipherKey key = keySession->CipherKey128();
        keySession->ReleaseDatabaseConnection(true);
        // The row has to exist before Login, which names AGENT07 as the agent.
        run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, CURRENTPASSWORDHASH, "
                           "PSWDLASTMOD, AGENCY_LINKNO) values (711, 'AGENT07', 1, '%1', CURRENT_TIMESTAMP, %2)")
                .arg(HashAndEncryptPassword(QStringLiteral("Agent#Pass7"), key))
                .arg(KeyAgency));
        m_manager = std::make_unique<TDMAppServerClient>();
        m_manager->Connect();
        m_methods = CreateClientDM<TDMLocalAppMethods>(m_manager.get());
        m_manager->SetLocalAppMethodsDM(m_methods.get());
        QString sessionId;
        QString message;
        // Login returns 0 on success. A failed ASSERT in SetUp skips the test body but still runs
        // TearDown, which is why TearDown asks LoggedIn first.
        ASSERT_EQ(m_methods->Login({}, databasePath(), QStringLiteral("SYSDBA"), {}, QStringLiteral("sysdba"), {},
                                   2000, QStringLiteral("Kestrovane"), 1, 0, KeyAgency, {}, {}, sessionId, message,
                                   {}, false, {}, QStringLiteral("AGENT07")),
                  0)
            << message.toStdString();
    }

    void TearDown() override
    {
        if (m_methods->LoggedIn())
            m_methods->Logout();
        // The methods module was created with the manager's raw pointer, so it is destroyed before
        // the manager.
        m_methods.reset();
        m_manager.reset();
        run(QStringLiteral("delete from USERPROFILE where AGENCY_LINKNO = %1").arg(KeyAgency));
        // This is the row the form's password is stored in. If it stayed, the form would open at
        // the Password stage next time.
        run(QStringLiteral("delete from VELOR_SETTINGS where FIELDNO = 2080"));
        run(QStringLiteral("delete from CHANGELOG"));
        SessionTestFixture::TearDown();
    }

    // Counts rows of all agencies, so the exact numbers expected below rely on TearDown having
    // emptied CHANGELOG.
    static int logRows(const char *action)
    {
        return value(QStringLiteral("select count(*) from CHANGELOG where TABLENAME = 'System' and LOGACTION = '%1'")
                         .arg(QLatin1String(action)))
            .toInt();
    }

    RecordingMessagePresenter m_messages;
    std::unique_ptr<TDMAppServerClient> m_manager;
    std::unique_ptr<TDMLocalAppMethods> m_methods;
};

TEST_F(CardKeyFormTest, sysdba_sets_the_password_a_wrong_one_never_shows_the_key_the_right_one_shows_it_read_only)
{
    const QString cardKey = m_manager->DatabaseDM()->CipherKeyString();
    {
        TfmCCEncryptKey form(*m_methods, true, false);
        ASSERT_EQ(form.CurrentStage(), TfmCCEncryptKey::Stage::SetPassword);
        form.edKey()->setText(KeyPassword);
        form.edConfirmKey()->setText(QStringLiteral("Key#Display8"));
        form.bOKClick();
        EXPECT_EQ(m_messages.errors, QStringList{QStringLiteral("The encryption password confirmation did not pass.")});
        form.edKey()->setText(KeyPassword);
        form.edConfirmKey()->setText(KeyPassword);
        form.bOKClick();
        EXPECT_EQ(form.CurrentStage(), TfmCCEncryptKey::Stage::Password);
        // OK was pressed twice, but the try with the wrong confirmation left no such row, so the
        // count is 1.
        EXPECT_EQ(logRows("Card Key Pswd Set"), 1);
        const QString stored =
            value(QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = 2080 and AGENCY_LINKNO = %1")
                      .arg(KeyAgency))
                .toString();
        EXPECT_FALSE(stored.isEmpty());
        EXPECT_FALSE(stored.contains(KeyPassword)) << "kept as a salted hash";
    }
    EXPECT_THROW(m_methods->SetCardKeyPassword(QStringLiteral("Other#Pass1")), Exception) << "set once only";

    TfmCCEncryptKey form(*m_methods, true, false);
    ASSERT_EQ(form.CurrentStage(), TfmCCEncryptKey::Stage::Password);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Credit Card Encryption Key "));
    EXPECT_EQ(form.lInstruction()->text(),
              QStringLiteral("Enter the encryption password below and press <Ok> to display the encryption key."));
    EXPECT_EQ(form.edKey()->echoMode(), QLineEdit::Password);
    form.show();
    saveScreenshot(&form, QStringLiteral("credit-card-encryption-key"));

    // The confirmation error from the first form is still in the list, which is compared whole
    // below.
    m_messages.errors.clear();
    form.edKey()->setText(QStringLiteral("wrong"));
    form.bOK()->click();
    EXPECT_EQ(m_messages.errors, QStringList{QStringLiteral("Invalid Encryption Key Password")});
    EXPECT_EQ(form.CurrentStage(), TfmCCEncryptKey::Stage::Password);
    EXPECT_NE(form.edKey()->text(), cardKey);
    EXPECT_EQ(logRows("Card Key Refused"), 1);
    EXPECT_EQ(logRows("Card Key Shown"), 0);

    form.edKey()->setText(KeyPassword);
    form.bOK()->click();
    EXPECT_EQ(form.CurrentStage(), TfmCCEncryptKey::Stage::Key);
    EXPECT_EQ(form.edKey()->text(), cardKey);
    EXPECT_EQ(cardKey.size(), 32);
    EXPECT_TRUE(form.edKey()->isReadOnly());
    EXPECT_EQ(form.edKey()->echoMode(), QLineEdit::Normal);
    // These checks mean something only because form.show() was called above: a child of a window
    // that is not shown is never visible.
    EXPECT_FALSE(form.bCancel()->isVisible());
    EXPECT_FALSE(form.lPassword()->isVisible());
    EXPECT_EQ(logRows("Card Key Shown"), 1);
    // The button that submitted the password now closes the form.
    form.bOK()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(CardKeyFormTest, over_an_application_server_the_form_says_the_key_is_not_available_there)
{
    // Only the last constructor argument differs from the other test. The session is logged in
    // just the same, yet the form takes no input and raises no error.
    TfmCCEncryptKey form(*m_methods, true, true);
    EXPECT_EQ(form.CurrentStage(), TfmCCEncryptKey::Stage::Unavailable);
    EXPECT_EQ(form.lInstruction()->text(),
              QStringLiteral("The encryption key is not available through the application server."));
    EXPECT_FALSE(form.bOK()->isEnabled());
    EXPECT_FALSE(form.edKey()->isEnabled());
    EXPECT_TRUE(m_messages.errors.isEmpty());
}
