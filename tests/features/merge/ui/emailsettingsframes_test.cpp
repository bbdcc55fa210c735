/*
 * Drives the e-mail settings frames with real key presses and mouse clicks and checks what ends up
 * in the mail object behind them. SetEmail fills a frame from its object, ApplyGUIToEmail writes
 * the edits back, and the Test button runs the mail checks into a memo. The first tests need no
 * server and pass nullptr for the client; the fixture further down adds a database row, a session
 * and a loopback mail server. In the helpers and tests the mail object is created before its frame
 * and so outlives it.
 */
#include "features/merge/ui/tfremailsettings.h"
#include "features/merge/ui/tfremailsettingsoutlook.h"
#include "features/merge/ui/tfremailsettingssmtp.h"

#include "client/tdmappserverclient.h"
#include "data/databasequery.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/merge/client/ksemailmapi.h"
#include "features/merge/client/ksemailoutlook.h"
#include "features/merge/client/ksemailsmtp.h"
#include "platform/exception.h"
#include "ui/timeedit.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"

#include "common/loopbacksmtpserver.h"
#include "server/sessiontestfixture.h"
#include "ui/recordingmessagepresenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The frame alone in a window of its own, shown and active, so that it takes the focus as in its form.
template <class Frame>
std::unique_ptr<Frame> shownFrame(TKSCustomEmail &mail)
{
    auto frame = std::make_unique<Frame>();
    // The frame goes on working with this object, as ApplyGUIToEmail later writes into it without
    // naming it, so `mail` must live longer than the returned frame.
    frame->SetEmail(&mail);
    frame->resize(760, 300);
    frame->show();
    frame->activateWindow();
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns the frame.
    EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    return frame;
}

// An object with an account as the transport choice leaves it: a workstation password of its own.
void fillAccount(TKSSMTPEmail &mail)
{
    mail.SetFromAddress("desk@agency.example");
    mail.SetHost("mail.agency.example");
    mail.SetPort(587);
    mail.SetAuthType(0);
    mail.SetSecureConnectionType(1);
    // Set once more after the connection type, so that 587 stands whatever that setter does with
    // the port.
    mail.SetPort(587);
    mail.SetUserName("desk.mail");
    mail.SetPassword("Ws#Pass-1");
}

// Runs `step` and gives the message of the exception it throws, or an empty string when it throws
// none. A comparison with an expected message therefore also fails when nothing was thrown.
QString raised(const std::function<void()> &step)
{
    try {
        step();
    } catch (const std::exception &error) {
        return messageOf(error);
    }
    return {};
}

// Where a check box's own box is (its middle may lie past its caption).
QPoint boxOf(const QWidget &checkBox)
{
    // The point is in the check box's own coordinates: for one 20 pixels high it is (8, 10), near
    // the left edge at half height.
    return QPoint(8, checkBox.height() / 2);
}

void saveShot(QWidget &frame, const char *name)
{
    // Saving an image does not create missing folders, so the folder comes first; mkpath also
    // succeeds when it already exists.
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    EXPECT_TRUE(frame.grab().save(QStringLiteral(KV_SHOTS_DIR "/%1.png").arg(QLatin1String(name))));
}

} // namespace

TEST(EmailSettingsSMTPFrame, shows_the_object_s_values_and_never_its_password)
{
    TKSSMTPEmail mail(nullptr);
    fillAccount(mail);
    auto frame = shownFrame<TfrEmailSettingsSMTP>(mail);
    EXPECT_EQ(frame->edUserEmail->text(), "desk@agency.example");
    EXPECT_EQ(frame->edSMTPServer->text(), "mail.agency.example");
    EXPECT_EQ(frame->edSMTPPort->text(), "587");
    // Code 0 from fillAccount appears as "Default"; the end of this test shows code 1 as "None".
    EXPECT_EQ(frame->cbAuthType->currentText(), "Default");
    EXPECT_EQ(frame->edAccount->text(), "desk.mail");
    EXPECT_EQ(frame->edPassword->text(), "");
    // The hint is the one sign that a password exists; the edit itself stays empty, so neither its
    // text nor its length shows.
    EXPECT_EQ(frame->edPassword->placeholderText(), "(kept)");
    EXPECT_EQ(frame->edPassword->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(frame->cbSecConn->isEnabled());
    EXPECT_EQ(frame->cbSecConn->currentText(), "TLS, if available");
    EXPECT_TRUE(mail.EnableVerifyMXRecord()) << "tests from the frame include the MX record";
    EXPECT_TRUE(frame->mmSMTPTest->isReadOnly());
    saveShot(*frame, "email_settings_smtp");

    // Applying without typing keeps the password; typing replaces it.
    frame->ApplyGUIToEmail();
    // An empty edit means "unchanged" and not "erase", which is why the object still has the
    // password from fillAccount.
    EXPECT_EQ(mail.Password(), "Ws#Pass-1");
    EXPECT_EQ(mail.Port(), 587);
    QTest::keyClicks(frame->edPassword, "Typed#Pass-2");
    frame->ApplyGUIToEmail();
    EXPECT_EQ(mail.Password(), "Typed#Pass-2");

    // Without a kept password the edit says nothing; "None" shows stored code 0.
    TKSSMTPEmail plain(nullptr);
    plain.SetAuthType(1);
    frame->SetEmail(&plain);
    EXPECT_EQ(frame->edPassword->placeholderText(), "");
    EXPECT_EQ(frame->cbAuthType->currentText(), "None");
    // What was typed for the first object must not carry over to the second one shown in the same
    // frame.
    EXPECT_EQ(frame->edPassword->text(), "");
}

// The port follows the connection type as long as it holds a standard value: 25 becomes 465 for
// "TLS" and goes back to 25 for "None". A port of the user's own, such as 587, stays, and an empty
// one is filled in.
TEST(EmailSettingsSMTPFrame, the_secure_connection_moves_the_standard_ports_and_leaves_others)
{
    TKSSMTPEmail mail(nullptr);
    mail.SetSecureConnectionType(0);
    mail.SetPort(25);
    auto frame = shownFrame<TfrEmailSettingsSMTP>(mail);
    // The later steps start from 25, so the test stops here if the frame shows another port.
    ASSERT_EQ(frame->edSMTPPort->text(), "25");
    frame->cbSecConn->setFocus();
    // Down twice: "TLS, if available", then "TLS".
    QTest::keyClick(frame->cbSecConn, Qt::Key_Down);
    QTest::keyClick(frame->cbSecConn, Qt::Key_Down);
    EXPECT_EQ(frame->cbSecConn->currentText(), "TLS");
    EXPECT_EQ(frame->edSMTPPort->text(), "465");
    QTest::keyClick(frame->cbSecConn, Qt::Key_Home);
    EXPECT_EQ(frame->cbSecConn->currentText(), "None");
    EXPECT_EQ(frame->edSMTPPort->text(), "25");

    // 587 is neither 25 nor 465, so the jump from "None" to "SSL" must leave it as it is.
    frame->edSMTPPort->setText("587");
    QTest::keyClick(frame->cbSecConn, Qt::Key_End);
    EXPECT_EQ(frame->cbSecConn->currentText(), "SSL");
    EXPECT_EQ(frame->edSMTPPort->text(), "587");
    frame->edSMTPPort->clear();
    QTest::keyClick(frame->cbSecConn, Qt::Key_Home);
    EXPECT_EQ(frame->edSMTPPort->text(), "25") << "an empty port gets the plain one";
}

// Each case blanks one required field of a complete account, so exactly one message is expected.
// The sender case uses a single space, which has to count as missing just like an empty text.
TEST(EmailSettingsSMTPFrame, test_without_a_required_field_focuses_it_and_says_what_is_missing)
{
    const struct
    {
        const char *what;
        QString sender;
        QString host;
        QString message;
        const char *focused;
    } cases[] = {
        {"no sender", " ", "mail.agency.example", "Please provide a \"From E-mail\" address.", "edUserEmail"},
        {"no server", "desk@agency.example", "", "Please provide an Outgoing Mail Server.", "edSMTPServer"},
    };
    for (const auto &c : cases) {
        TKSSMTPEmail mail(nullptr);
        fillAccount(mail);
        auto frame = shownFrame<TfrEmailSettingsSMTP>(mail);
        frame->edUserEmail->setText(c.sender);
        frame->edSMTPServer->setText(c.host);
        // A marker text: a test that ran would write its results here, so finding the marker again
        // shows that the click stopped before any test.
        frame->mmSMTPTest->setPlainText("earlier result");
        // The focus starts on a field that neither case expects, so the check below can pass only
        // if the click moved it.
        frame->edAccount->setFocus();
        // Never handed to the frame, yet it collects the frame's messages, so constructing it is
        // what puts it in place. One for each case keeps the lists apart.
        RecordingMessagePresenter messages;
        QTest::mouseClick(frame->btnTest, Qt::LeftButton);
        EXPECT_EQ(messages.errors, QStringList{c.message}) << c.what;
        // Stops before the next line would follow a null pointer when no widget has the focus.
        ASSERT_NE(QApplication::focusWidget(), nullptr) << c.what;
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focused) << c.what;
        EXPECT_EQ(frame->mmSMTPTest->toPlainText(), "earlier result") << c.what << ": no test ran";
    }
}

TEST(EmailSettingsFrames, each_transport_gets_its_own_frame_and_refuses_another_s_object)
{
    TKSSMTPEmail smtp(nullptr);
    TKSOutlookEmail outlook;
    TKSMAPIEmail desktop;
    // Declared after the mail objects and therefore destroyed before them, so frames that belong
    // to it go while their objects still exist.
    QWidget owner;
    EXPECT_NE(dynamic_cast<TfrEmailSettingsSMTP *>(CreateEmailSettingsFrame(&owner, &smtp)), nullptr);
    EXPECT_NE(dynamic_cast<TfrEmailSettingsOutlook *>(CreateEmailSettingsFrame(&owner, &outlook)), nullptr);
    // nullptr is a regular result here, so a caller has to be ready for a transport without a
    // frame.
    EXPECT_EQ(CreateEmailSettingsFrame(&owner, &desktop), nullptr) << "the desktop mail program has no settings";

    TfrEmailSettingsSMTP smtpFrame;
    EXPECT_EQ(raised([&] { smtpFrame.SetEmail(&outlook); }),
              "TKSOutlookEmail is not a valid class for TfrEmailSettingsSMTP");
    // The refused object was not taken over: the frame stays without one and does not hold an
    // object of the wrong class.
    EXPECT_EQ(smtpFrame.Email(), nullptr);
    TfrEmailSettingsOutlook outlookFrame;
    EXPECT_EQ(raised([&] { outlookFrame.SetEmail(&desktop); }),
              "TKSMAPIEmail is not a valid class for TfrEmailSettingsOutlook");
}

// Follows the check box through its states: off, the date and time are disabled; on, they are
// enabled and start at today. A past moment gives an invalid delivery time, a later one is passed
// on exactly, and a second click disables the edits again.
TEST(EmailSettingsOutlookFrame, a_checked_later_moment_becomes_the_deferred_delivery_time)
{
    TKSOutlookEmail mail;
    auto frame = shownFrame<TfrEmailSettingsOutlook>(mail);
    EXPECT_FALSE(frame->dpDeliveryDate->isEnabled());
    EXPECT_FALSE(frame->teDeliveryTime->isEnabled());
    // One entry for each quarter of an hour: 24 * 4 = 96. The last, index 95, is 95 * 15 = 1425
    // minutes after midnight, or 11:45 PM.
    EXPECT_EQ(frame->teDeliveryTime->count(), 96);
    EXPECT_EQ(frame->teDeliveryTime->itemText(0), "12:00 AM");
    EXPECT_EQ(frame->teDeliveryTime->itemText(95), "11:45 PM");

    QTest::mouseClick(frame->chkDeferredDelivery, Qt::LeftButton, {}, boxOf(*frame->chkDeferredDelivery));
    ASSERT_TRUE(frame->chkDeferredDelivery->isChecked());
    EXPECT_TRUE(frame->dpDeliveryDate->isEnabled());
    EXPECT_EQ(frame->dpDeliveryDate->Date(), QDate::currentDate());
    EXPECT_FALSE(frame->teDeliveryTime->currentText().isEmpty());
    saveShot(*frame, "email_settings_outlook");

    const QDate tomorrow = QDate::currentDate().addDays(1);
    // Yesterday is past with whichever time of day is selected, so the time does not matter for
    // this step.
    frame->dpDeliveryDate->SetDate(QDate::currentDate().addDays(-1));
    frame->ApplyGUIToEmail();
    EXPECT_FALSE(mail.DeferredDeliveryTime().isValid()) << "a moment already past is no deferral";
    frame->dpDeliveryDate->SetDate(tomorrow);
    // With quarter-hour entries 9:30 AM is at index 38. A missing text would give -1 and no
    // selection, and the comparison below would fail.
    frame->teDeliveryTime->setCurrentIndex(frame->teDeliveryTime->findText("9:30 AM"));
    frame->ApplyGUIToEmail();
    EXPECT_EQ(mail.DeferredDeliveryTime(), QDateTime(tomorrow, QTime(9, 30)));

    QTest::mouseClick(frame->chkDeferredDelivery, Qt::LeftButton, {}, boxOf(*frame->chkDeferredDelivery));
    EXPECT_FALSE(frame->dpDeliveryDate->isEnabled());
}

/**
 * The Test button against the test mail server on 127.0.0.1, through the
 * in-process e-mail module over a real agency database: the login MAIL keeps
 * its account's password enciphered in its user row, which the frame never
 * sees.
 */
class EmailSettingsSMTPServerTest : public SessionTestFixture
{
protected:
    // Number of the user row that SetUp writes and TearDown removes; no other row may use it.
    static constexpr qint64 MailLogin = 9302;

    void SetUp() override
    {
        SessionTestFixture::SetUp();
        // Clears a row left by a run that ended before TearDown, which would otherwise collide
        // with the insert.
        run(QStringLiteral("delete from USERPROFILE where USERPROFILENO = %1").arg(MailLogin));
        run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, KSPENABLED, "
                           "SMTPHOSTADDR, AGENCY_LINKNO) values (%1, 'MAIL', 1, 'X', '127.0.0.1', 1)")
                .arg(MailLogin));
        m_session = makeSession(1);
        m_session->SetUserProfileNo(MailLogin);
        m_session->StartDBTransaction(false);
        {
            // The query has a block of its own, so it is destroyed before the transaction it uses
            // is committed.
            DatabaseQuery update(*m_session->DBConnection(), *m_session->ReadWriteTransaction(),
                                 "update USERPROFILE set SMTP_USERNAME_ENCRYPT = :U, SMTP_PASSWORD_ENCRYPT = :P "
                                 "where USERPROFILENO = :N");
            update.statement().bindValue("N", MailLogin);
            // The user name and password go in through the session's encryption, which is why the
            // plain insert above leaves both columns out.
            m_session->EncryptParam(Account, update.statement(), "U");
            m_session->EncryptParam(Password, update.statement(), "P");
            update.execute(*m_session->ReadWriteTransaction());
        }
        m_session->CommitDBTransaction();
        m_manager = std::make_unique<TDMAppServerClient>();
        m_manager->Connect();
        m_manager->SetLocalDatabaseConnection(m_session.get());
    }

    void TearDown() override
    {
        // The manager was given a bare pointer to the session, so it has to go first.
        m_manager.reset();
        m_session.reset();
        run(QStringLiteral("delete from USERPROFILE where USERPROFILENO = %1").arg(MailLogin));
    }

    // One pair for both ends: SetUp stores it in the user row and the loopback server expects it,
    // so a login succeeds only if the stored password got there.
    inline static const QString Account = QStringLiteral("desk.mail");
    inline static const QString Password = QStringLiteral("St0red#Pw-92");
    Session m_session;
    std::unique_ptr<TDMAppServerClient> m_manager;
};

TEST_F(EmailSettingsSMTPServerTest, test_fills_the_memo_with_the_passed_lines_of_the_mail_server)
{
    LoopbackSmtpServer server(Account, Password);
    ASSERT_TRUE(server.waitUntilListening());
    TKSSMTPEmail mail(m_manager.get());
    mail.SetResponseTimeoutSeconds(10);
    // Nothing answers DNS here: the MX query is refused at once and is only a warning.
    mail.SetMXResolver("127.0.0.1");
    // Tells the frame that a password is stored although the object has none itself, which is the
    // state for a password known to the server alone.
    mail.SetPasswordKept(true);
    mail.SetSecureConnectionType(0);
    auto frame = shownFrame<TfrEmailSettingsSMTP>(mail);
    EXPECT_EQ(frame->edPassword->placeholderText(), "(kept)");
    QTest::keyClicks(frame->edUserEmail, "desk@agency.example");
    QTest::keyClicks(frame->edSMTPServer, "127.0.0.1");
    // setText replaces whatever port the edit already shows, whereas typed keys would be added to
    // it. The number comes from the running server, so no port is fixed.
    frame->edSMTPPort->setText(QString::number(server.port()));
    frame->cbAuthType->setCurrentIndex(0);
    QTest::keyClicks(frame->edAccount, Account);
    RecordingMessagePresenter messages;
    QTest::mouseClick(frame->btnTest, Qt::LeftButton);
    EXPECT_TRUE(messages.shown.isEmpty());
    const QStringList lines = frame->mmSMTPTest->toPlainText().split(u'\n');
    ASSERT_GE(lines.size(), 4) << frame->mmSMTPTest->toPlainText().toStdString();
    EXPECT_EQ(lines[0], "SMTP TEST Results:");
    EXPECT_EQ(lines[1], "  (PASSED)  TEST 1: Lookup Outgoing Mail Server (127.0.0.1=127.0.0.1)");
    EXPECT_EQ(lines[2], "  (PASSED)  TEST 2: Connect to Outgoing Mail Server 127.0.0.1 ");
    // Neither PASSED nor a warning is demanded, as the MX lookup cannot succeed here; the line
    // must only name the address.
    EXPECT_TRUE(lines[3].contains("TEST 3: Verify MX record for desk@agency.example")) << lines[3].toStdString();
    EXPECT_EQ(server.stats().value("auth").toInt(), 1) << "the kept password logged in";
    EXPECT_EQ(mail.Password(), "") << "the login's password stayed on the server";
    saveShot(*frame, "email_settings_smtp_tested");
}

TEST(EmailSettingsFrames, fit_a_1280_by_800_screen)
{
    TKSSMTPEmail smtp(nullptr);
    TKSOutlookEmail outlook;
    TfrEmailSettingsSMTP smtpFrame;
    smtpFrame.SetEmail(&smtp);
    TfrEmailSettingsOutlook outlookFrame;
    outlookFrame.SetEmail(&outlook);
    for (QWidget *frame : {static_cast<QWidget *>(&smtpFrame), static_cast<QWidget *>(&outlookFrame)}) {
        // The smallest size the layout allows. The limits of 1200 by 600 leave 80 by 200 pixels of
        // the screen for what surrounds the frame.
        const QSize needed = frame->minimumSizeHint();
        EXPECT_LE(needed.width(), 1200) << frame->objectName().toStdString();
        EXPECT_LE(needed.height(), 600) << frame->objectName().toStdString();
    }
}
