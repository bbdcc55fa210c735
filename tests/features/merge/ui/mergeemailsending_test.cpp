#include "features/merge/ui/mergeemailsending.h"

#include "data/dataset/dataset.h"
#include "features/activities/client/activitymailers.h"
#include "features/merge/client/ksemailsmtp.h"
#include "features/merge/client/mergeemailbodykinds.h"
#include "features/merge/ui/mergeemailbodypages.h"
#include "features/merge/ui/tfmcreatemailer.h"
#include "features/merge/ui/tfmcreatemailertemplate.h"
#include "features/merge/ui/tfmmergeemailparam.h"
#include "features/merge/ui/tfmmergeemailprogress.h"
#include "features/query/model/managertypes.h"
#include "features/security/client/tloginsecurity.h"
#include "ui/wpfuncs.h"
#include "util/ksenvironment.h"
#include "util/registryfuncs.h"

#include "common/desktophandlersandbox.h"
#include "common/loopbacksmtpserver.h"
#include "common/settingssandbox.h"
#include "common/textfilelines.h"
#include "mergeemailwhenopen.h"
#include "profilerows.h"
#include "ui/recordingmessagepresenter.h"

#include "../server/mergequeryfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextCursor>
#include <QTextEdit>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

const QString SendingAccount = QStringLiteral("desk.mail");
const QString SendingPassword = QStringLiteral("Form#Pw-5521");

QStringList recipientsArrived(const LoopbackSmtpServer &server)
{
    QStringList to;
    for (int n = 1; !server.message(n).isEmpty(); ++n)
        to << server.message(n).value("rcpt_tos").toArray().at(0).toString();
    return to;
}

/// Runs `step` on the modal dialog of type T once it is the active modal window (checked as events are turned).
template <typename T>
void whenShown(std::function<void(T &)> step)
{
    auto *poll = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, tries, step] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            poll->stop();
            step(*dialog);
        } else if (++*tries > 1000) {
            poll->deleteLater();
            poll->stop();
            ADD_FAILURE() << "no " << T::staticMetaObject.className() << " came up";
        }
    });
    poll->start(5);
}

} // namespace

/**
 * The window's sending against the test mail server on 127.0.0.1: the
 * recipients are five profiles of the agency database (5001 to 5005), the
 * mailers go to its ACTIVITY table.
 */
class MergeEmailSendingTest : public MergeQueryFixture
{
protected:
    static void SetUpTestSuite()
    {
        MergeQueryFixture::SetUpTestSuite();
        const struct
        {
            int profile;
            const char *name;
            const char *address;
        } clients[] = {{5001, "Abbot", "ann@trip.example"},
                       {5002, "Baker", "bob@trip.example"},
                       {5003, "Abbot Jr", "ann@trip.example"},
                       {5004, "Crane", "crane at trip"},
                       {5005, "Dunne", "cy@trip.example"},
                       {5006, "Bold", "bold@trip.example"}};
        for (const auto &client : clients) {
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                               "values (%1, 'I', '%2', 1)").arg(client.profile).arg(QLatin1String(client.name)));
            run(QStringLiteral("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, ISVALID, "
                               "PERMITMARKET, COMMVALUE, AGENCY_LINKNO) values (%1, %1, 3, 'Y', 'Y', 'Y', '%2', 1)")
                    .arg(client.profile).arg(QLatin1String(client.address)));
        }
        run("update PROFILE set FIRSTNAME = '<b>Bo</b>' where PROFILENO = 5006");
    }

    void SetUp() override
    {
        MergeQueryFixture::SetUp();
        run("delete from ACTIVITY");
        m_session->KSUserPermissions().SetMailerAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite);
        environment.emplace();
        environment->SetLoginName(QStringLiteral("agent1"));
        login.SetLoginName(QStringLiteral("AGENT1"));
        login.SetFullAccess();
        MailerActivities::SetInstance(&mailerActivities);
        m_previousSender = std::exchange(MergeEmailSender::Registered().create, CreateMergeEmailSending);
    }

    void TearDown() override
    {
        MergeEmailSender::Registered().create = m_previousSender;
        MailerActivities::SetInstance(nullptr);
        environment.reset();
        MergeQueryFixture::TearDown();
    }

    std::unique_ptr<LoopbackSmtpServer> startServer(const QStringList &options = {})
    {
        auto server = std::make_unique<LoopbackSmtpServer>(SendingAccount, SendingPassword, options);
        EXPECT_TRUE(server->waitUntilListening());
        return server;
    }

    TfmMergeEmail::Sources sources(quint16 port)
    {
        TfmMergeEmail::Sources s;
        s.connection = m_connection.get();
        s.environment = &*environment;
        s.login = &login;
        s.mergeFields = DocTempFuncs::EmailMergeFields(TCountryCodeType::Ver_US, false);
        s.bodies.mergeNames = s.mergeFields.displayNames;
        s.bodies.spellChecking = false;
        s.runParameters = {10, 20, 0, 400};
        TDMAppServerClient *connection = m_connection.get();
        s.createEmail = [connection, port]() -> std::unique_ptr<TKSCustomEmail> {
            auto mail = std::make_unique<TKSSMTPEmail>(connection);
            mail->SetHost("127.0.0.1");
            mail->SetSecureConnectionType(0);
            mail->SetPort(port);
            mail->SetAuthType(0);
            mail->SetUserName(SendingAccount);
            mail->SetPassword(SendingPassword);
            mail->SetResponseTimeoutSeconds(10);
            mail->SetFromAddress("desk@agency.example");
            return mail;
        };
        return s;
    }

    /// Opens the window on the manager rows of `profiles` and runs `step` in it.
    void openOn(TfmMergeEmail &form, const QList<qint64> &profiles, std::function<void(TfmMergeEmail &)> step)
    {
        DataSet shown;
        fillProfileRows(shown, profiles);
        QList<int> selected;
        for (int row = 0; row < profiles.size(); ++row)
            selected << row;
        mergeEmailWhenOpen<TfmMergeEmailParam>([step](TfmMergeEmailParam &options) {
            options.rbSelected->setChecked(true);
            options.chUseBCC->setChecked(false);
            options.cbEmailOpt->setCurrentText(QStringLiteral("Profile (If none, then Primary Traveler)"));
            options.cbOnlyPrimaryEmail->setChecked(false);
            options.chMarkPermitOnly->setChecked(false);
            mergeEmailWhenOpen<TfmMergeEmail>(step);
            options.btnOK->click();
        });
        form.ShowMergeToEmailUseDBGrid({&shown, selected, {}, TManager::mProfile, false});
    }

    static void typeMessage(TfmMergeEmail &window, const QString &subject, const QString &body)
    {
        window.cbMode->setCurrentIndex(window.cbMode->findData(MergeEmailBodyKinds::PlainTextOnly));
        QTest::keyClicks(window.edSubject, subject);
        window.Bodies().mmText->setPlainText(body);
    }

    static MergeEmailSending &sending(TfmMergeEmail &window) { return dynamic_cast<MergeEmailSending &>(*window.Sending()); }

    int mailerRows(const QString &where = QStringLiteral("1 = 1"))
    {
        return value(QStringLiteral("select count(*) from ACTIVITY where ACTTYPE_LINKNO = 2 and ") + where).toInt();
    }

    SettingsSandbox sandbox;
    QTemporaryDir folder;
    std::optional<TKSEnvironment> environment;
    TLoginSecurity login;
    RecordingMessagePresenter messages;
    ActivityMailers mailerActivities;
    std::function<std::unique_ptr<MergeEmailFormSending>(TfmMergeEmail &)> m_previousSender;
};

TEST_F(MergeEmailSendingTest, send_all_with_auto_create_sends_each_address_once_logs_the_invalid_one_and_records_the_mailers)
{
    auto server = startServer();
    const QString opened = folder.filePath("opened.txt");
    DesktopHandlerSandbox desktop(folder.path(), QByteArray("#!/bin/sh\necho \"$1\" >> '") + opened.toUtf8() + "'\n");
    QString logPath;
    TfmMergeEmail form(sources(server->port()));
    EXPECT_TRUE(form.btnSendAll->isEnabled()) << "the registered sending side switches the send commands on";
    openOn(form, {5001, 5002, 5003, 5004, 5005}, [&](TfmMergeEmail &window) {
        typeMessage(window, "Spring «First Name»", "Our spring offers.");
        window.chAutoCreate->setChecked(true);
        EXPECT_FALSE(window.btnCreateMailer->isEnabled()) << "Auto-Create takes the place of Create Mailers";
        whenShown<TfmCreateMailerTemplate>([](TfmCreateMailerTemplate &mailer) {
            mailer.edMailerID->setText("SPRING-27");
            mailer.btnOK->click();
        });
        window.btnSendAll->click();
        logPath = sending(window).Log().Path();
    });
    EXPECT_FALSE(form.isVisible()) << "Send All closes the window";
    EXPECT_EQ(recipientsArrived(*server), QStringList({"ann@trip.example", "bob@trip.example", "cy@trip.example"}));
    EXPECT_EQ(server->message(1).value("subject").toString(), "Spring «First Name»");
    EXPECT_EQ(server->message(1).value("body").toString().trimmed(), "Our spring offers.");
    ASSERT_GE(messages.questions.size(), 2);
    EXPECT_EQ(messages.questions[0], "Automatically create a mailer after each E-mail sent?\r\n"
                                     "(\"No\" will cancel send.  Uncheck \"Auto-Create\" mailers if you do not want "
                                     "this feature)");
    EXPECT_EQ(messages.questions[1], "Are you sure you are ready to send all merged E-mails?");
    EXPECT_TRUE(messages.informations.contains(
        "** Merge to E-mail Summary **\nTotal sent: 4\nTotal errors: 1\nMailers created: 4"))
        << messages.informations.join(" | ").toStdString();
    EXPECT_TRUE(messages.errors.contains(
        "Errors were encountered during the Merge to E-mail. Press OK to view the log of errors."));
    const QStringList lines = testing_files::textFileLines(logPath);
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith("**** DATE/TIME: "));
    EXPECT_EQ(lines[1], "**** LOGIN NAME: AGENT1");
    EXPECT_TRUE(lines[2].startsWith("1.\t( PROFILENO: 5004; NAME: Crane; FROM: desk@agency.example; TO: crane at trip;"))
        << lines[2].toStdString();
    EXPECT_TRUE(lines[2].endsWith("ERROR: Invalid E-mail Format \"crane at trip\" (EInvalidEmailFormat)"));
    QDeadlineTimer handlerDone(10000);
    while (!QFile::exists(opened) && !handlerDone.hasExpired())
        QTest::qWait(20);
    EXPECT_EQ(testing_files::textFileLines(opened), QStringList({logPath})) << "the log with errors was offered";
    EXPECT_EQ(mailerRows("MAILERID = 'SPRING-27'"), 4) << "one mailer per recipient counted as sent";
    EXPECT_EQ(mailerRows("PROFILE_LINKNO = 5004"), 0);
    EXPECT_TRUE(QFile::exists(logPath)) << "a log with errors stays";
}

TEST_F(MergeEmailSendingTest, the_checks_before_sending_stop_the_send_with_their_message_and_tab)
{
    auto server = startServer();
    TfmMergeEmail form(sources(server->port()));
    openOn(form, {5002}, [&](TfmMergeEmail &window) {
        MergeEmailBodyPages &pages = window.Bodies();
        window.edTo->clear();
        window.btnSendCurrent->click();
        EXPECT_EQ(messages.errors.value(0), "Please enter TO E-mail address");

        window.edTo->setText("bob@trip.example");
        window.cbMode->setCurrentIndex(window.cbMode->findData(MergeEmailBodyKinds::RawHtml));
        pages.mmHTML->setPlainText("<p>Hello</p>");
        pages.mmText->clear();
        messages.answer = QMessageBox::No;
        pages.PageControl1->setCurrentWidget(pages.tabHTML);
        window.btnSendCurrent->click();
        EXPECT_EQ(messages.questions.value(0), "The Plain Text section is empty. Do you want to send E-mail anyway?");
        EXPECT_EQ(pages.PageControl1->currentWidget(), pages.tabDocTemplate) << "No brings the Plain Text tab forward";
        EXPECT_EQ(messages.errors.size(), 1) << "No stops silently";

        server.reset();
        messages.answer = QMessageBox::Yes;
        pages.PageControl1->setCurrentWidget(pages.tabHTML);
        window.btnSendCurrent->click();
        EXPECT_EQ(messages.errors.value(1), "Test of E-mail settings failed.");
        EXPECT_EQ(pages.PageControl1->currentWidget(), pages.tabSettings);
        EXPECT_TRUE(sending(window).Log().Path().isEmpty()) << "nothing was started";
        messages.answer = QMessageBox::Yes;
        window.btnClose->click();
    });
    EXPECT_EQ(messages.questions.constLast(), "E-mails have not been sent. Close Merge E-mail anyway?");
}

TEST_F(MergeEmailSendingTest, closing_after_sending_without_mailers_asks_for_them_and_cancel_keeps_the_window)
{
    auto server = startServer();
    TfmMergeEmail form(sources(server->port()));
    const QString question = "You have not created Mailers for these E-mails. Do you want to create Mailers?";
    openOn(form, {5001, 5002}, [&](TfmMergeEmail &window) {
        typeMessage(window, "Hello", "Body");
        window.btnSendCurrent->click();
        EXPECT_EQ(recipientsArrived(*server), QStringList({"ann@trip.example"}));
        EXPECT_TRUE(messages.informations.contains(
            "** Merge to E-mail Summary **\nTotal sent: 1\nTotal errors: 0\nMailers created: 0"));
        messages.answer = QMessageBox::Cancel;
        window.btnClose->click();
        EXPECT_TRUE(window.isVisible()) << "Cancel keeps the window";
        EXPECT_EQ(messages.questions.constLast(), question);
        messages.answer = QMessageBox::Yes;
        whenShown<TfmCreateMailer>([](TfmCreateMailer &mailer) {
            EXPECT_EQ(mailer.eNumRec->text(), "2");
            mailer.edMailerID->setText("HELLO-1");
            mailer.btnOK->click();
        });
        window.btnClose->click();
    });
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(mailerRows("MAILERID = 'HELLO-1'"), 2) << "Yes made a mailer for each recipient: " << messages.shown.join(" | ").toStdString();
}

TEST_F(MergeEmailSendingTest, mailers_are_refused_before_the_run_without_the_right_to_add_them)
{
    auto server = startServer();
    login.SetAccess(TLoginSecurity::AccessKind::Mailer, TSecAccessType::atRead);
    TfmMergeEmail form(sources(server->port()));
    openOn(form, {5001, 5002}, [&](TfmMergeEmail &window) {
        typeMessage(window, "Hello", "Body");
        window.chAutoCreate->setChecked(true);
        window.btnSendAll->click();
        EXPECT_TRUE(window.isVisible());
        window.btnClose->click();
    });
    EXPECT_TRUE(recipientsArrived(*server).isEmpty()) << "nothing was sent";
    EXPECT_TRUE(messages.errors.contains("You do not have the right to add mailers: no mailer can be created."));
    EXPECT_EQ(mailerRows(), 0);
}

TEST_F(MergeEmailSendingTest, a_log_without_errors_goes_with_the_window_unless_every_log_is_kept)
{
    for (const bool keepAll : {false, true}) {
        SCOPED_TRACE(keepAll ? "kept" : "deleted");
        RegWriteBool(HKEY_CURRENT_USER, "SOFTWARE\\VELOR\\KSPLUS", "KeepAllMergeEmailLogs", keepAll);
        auto server = startServer();
        QString logPath;
        {
            TfmMergeEmail form(sources(server->port()));
            openOn(form, {5002}, [&](TfmMergeEmail &window) {
                typeMessage(window, "Hello", "Body");
                window.btnSendCurrent->click();
                logPath = sending(window).Log().Path();
                messages.answer = QMessageBox::No;
                window.btnClose->click();
                messages.answer = QMessageBox::Yes;
            });
            ASSERT_TRUE(QFile::exists(logPath));
            EXPECT_EQ(testing_files::textFileLines(logPath).size(), 2) << "the two header lines only";
        }
        EXPECT_EQ(QFile::exists(logPath), keepAll);
        QFile::remove(logPath);
    }
}

TEST_F(MergeEmailSendingTest, formatted_text_arrives_as_html_whose_picture_resolves_with_values_escaped_only_there)
{
    auto server = startServer();
    QTemporaryDir pictures;
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(pictures.filePath("red.png")));
    TfmMergeEmail form(sources(server->port()));
    openOn(form, {5006}, [&](TfmMergeEmail &window) {
        MergeEmailBodyPages &pages = window.Bodies();
        window.cbMode->setCurrentIndex(window.cbMode->findData(MergeEmailBodyKinds::FormattedText));
        QTest::keyClicks(window.edSubject, "Hello");
        pages.mmBody->setPlainText(QStringLiteral("Hello \u00abFirst Name\u00bb"));
        pages.mmBody->moveCursor(QTextCursor::End);
        ASSERT_TRUE(WPFuncs::InsertPictureFile(pages.mmBody, pictures.filePath("red.png")));
        messages.answer = QMessageBox::No;
        window.btnSendCurrent->click();
        window.btnClose->click();
    });
    const QJsonObject message = server->message(1);
    ASSERT_FALSE(message.isEmpty()) << messages.shown.join(" | ").toStdString();
    QString html;
    QString imageId;
    std::function<void(const QJsonObject &)> walk = [&](const QJsonObject &node) {
        if (node.value("type").toString() == "text/html")
            html = node.value("text").toString();
        if (node.value("type").toString() == "image/png")
            imageId = node.value("cid").toString();
        for (const QJsonValue &part : node.value("parts").toArray())
            walk(part.toObject());
    };
    walk(message.value("tree").toObject());
    ASSERT_FALSE(imageId.isEmpty()) << "the picture goes as an inline part";
    imageId.remove(u'<').remove(u'>');
    EXPECT_TRUE(html.contains("src=\"cid:" + imageId + "\"")) << html.toStdString();
    EXPECT_TRUE(html.contains("Hello &lt;b&gt;Bo&lt;/b&gt;")) << html.toStdString();
    EXPECT_TRUE(message.value("body").toString().contains("Hello <b>Bo</b>")) << message.value("body").toString().toStdString();
}
