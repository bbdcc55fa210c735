// Merge to e-mail sends: the profile manager's client through "Merge To > E-mail", a subject and a plain body typed,
// "Auto-Create" mailers and "Send All" to the agency's mail server (a local one here). Every address of the client
// and her travelers gets one message, each sent message its mailer on her profile, and the run's log (kept, as the
// agency keeps every log) opens with the date and the login. Her mail settings are put back afterwards.

#include "agentsday.h"

#include "common/loopbacksmtpserver.h"
#include "util/filefuncs.h"
#include "util/registryfuncs.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>

using namespace journey;

namespace {

const QString SendMailAccount = QStringLiteral("office.send");
const QString SendMailPassword = QStringLiteral("Send#5566");
const QString SenderAddress = QStringLiteral("office.admin@agency.example");
const QString SpringSubject = QStringLiteral("Spring offers for you");
const QString SpringMailerId = QStringLiteral("SPRING-MERGE");
const QString LogsKey = QStringLiteral("SOFTWARE\\VELOR\\KSPLUS");
const QString KeepLogs = QStringLiteral("KeepAllMergeEmailLogs");

// The run logs written in the user's temporary folder since `since`.
QStringList runLogsSince(const QDateTime &since)
{
    QStringList logs;
    QDirIterator files(GetTempPath(), {QStringLiteral("EMAILLOG_*.TXT")}, QDir::Files);
    while (files.hasNext()) {
        const QString path = files.next();
        if (QFileInfo(path).lastModified() >= since)
            logs << path;
    }
    return logs;
}

} // namespace

TEST_F(Journey, merge_to_email_send_all_mails_each_address_of_the_client_once_with_a_mailer_each_and_its_run_log)
{
    LoopbackSmtpServer mailServer(SendMailAccount, SendMailPassword);
    ASSERT_TRUE(mailServer.waitUntilListening());
    Day day;
    const MailSettings before = setMyMail(*day.main,
                                          {SenderAddress, QStringLiteral("Never"), QStringLiteral("SMTP Client"),
                                           SenderAddress, QStringLiteral("127.0.0.1"),
                                           QString::number(mailServer.port()), SendMailAccount},
                                          SendMailPassword);
    ASSERT_EQ(day.messages.seen(), QStringList());
    // The agency keeps every run log, those without errors too.
    RegWriteBool(HKEY_CURRENT_USER, LogsKey, KeepLogs, true);
    const qint64 mailersBefore = value(QStringLiteral("select count(*) from ACTIVITY where ACTTYPE_LINKNO = 2")).toLongLong();
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);

    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    const int row = findClientInLevel1(manager);
    ASSERT_GE(row, 0);
    clickRow(child<QAbstractItemView>(manager, QStringLiteral("gResults")), row);
    day.messages.answerWith(QStringLiteral("Automatically create a mailer"), QMessageBox::Yes);
    day.messages.answerWith(QStringLiteral("Are you sure you are ready to send all merged E-mails?"), QMessageBox::Yes);
    QStringList addresses;
    bool sent = false;
    whenDialog(QStringLiteral("fmMergeEmailParam"), [&](QWidget *options) {
        click(child<QRadioButton>(options, QStringLiteral("rbSelected")));
        chooseItem(child<QComboBox>(options, QStringLiteral("cbEmailOpt")), QStringLiteral("All (Profile and Traveler)"));
        whenDialog(QStringLiteral("fmMergeEmail"), [&](QWidget *window) {
            // The recipients, walked to the end and back to the first.
            auto *to = child<QLineEdit>(window, QStringLiteral("edTo"));
            auto *count = child<QLabel>(window, QStringLiteral("lbCount"));
            for (int step = 0; step < 20 && count->text().endsWith(u'?'); ++step) {
                if (!addresses.contains(to->text(), Qt::CaseInsensitive))
                    addresses << to->text();
                click(child<QPushButton>(window, QStringLiteral("btnNext")));
            }
            if (!addresses.contains(to->text(), Qt::CaseInsensitive))
                addresses << to->text();
            click(child<QPushButton>(window, QStringLiteral("btnFirst")));
            chooseItem(child<QComboBox>(window, QStringLiteral("cbMode")), QStringLiteral("Plain Text Only"));
            typeInto(child<QLineEdit>(window, QStringLiteral("edSubject")), SpringSubject);
            typeInto(child<QPlainTextEdit>(window, QStringLiteral("mmText")), QStringLiteral("Our spring offers."));
            click(child<QCheckBox>(window, QStringLiteral("chAutoCreate")));
            whenDialog(QStringLiteral("fmCreateMailerTemplate"), [&](QWidget *mailer) {
                typeInto(child<QLineEdit>(mailer, QStringLiteral("edMailerID")), SpringMailerId);
                click(child<QPushButton>(mailer, QStringLiteral("btnOK")));
            });
            day.messages.attendNamed(QStringLiteral("fmMergeEmailProgress"));
            sent = true;
            click(child<QPushButton>(window, QStringLiteral("btnSendAll")));
        });
        click(child<QPushButton>(options, QStringLiteral("btnOK")));
    });
    choose(*day.main, {QStringLiteral("Merge To"), QStringLiteral("E-mail")});
    ASSERT_TRUE(waitUntil([&sent] { return sent; })) << day.messages.seen().join(u'\n').toStdString();
    ASSERT_TRUE(waitForGone(QStringLiteral("fmMergeEmail"), 60000)) << "Send All closes the window";
    ASSERT_FALSE(addresses.isEmpty());

    // One message per address, to that address, with the subject as typed.
    QStringList arrived;
    for (int n = 1; !mailServer.message(n).isEmpty(); ++n) {
        const QJsonObject message = mailServer.message(n);
        arrived << message.value("rcpt_tos").toArray().at(0).toString();
        EXPECT_EQ(message.value("subject").toString(), SpringSubject);
        EXPECT_EQ(message.value("body").toString().trimmed(), QStringLiteral("Our spring offers."));
        EXPECT_EQ(message.value("login").toString(), SendMailAccount);
    }
    QStringList expected = addresses;
    arrived.sort(Qt::CaseInsensitive);
    expected.sort(Qt::CaseInsensitive);
    EXPECT_EQ(arrived.join(u',').toLower(), expected.join(u',').toLower()) << day.messages.seen().join(u'\n').toStdString();
    const QString summary = QStringLiteral("** Merge to E-mail Summary **\nTotal sent: %1\nTotal errors: 0\nMailers created: %1")
                                .arg(addresses.size());
    EXPECT_TRUE(day.messages.seen().contains(summary)) << day.messages.seen().join(u'\n').toStdString();

    // Each sent message its mailer on the client's profile, with the identifier typed in the template.
    EXPECT_EQ(value(QStringLiteral("select count(*) from ACTIVITY a join PROFILE p on p.PROFILENO = a.PROFILE_LINKNO "
                                   "where a.ACTTYPE_LINKNO = 2 and a.MAILERID = :ID and p.LASTNAME = :LAST"),
                    {{QStringLiteral("ID"), SpringMailerId}, {QStringLiteral("LAST"), Client.lastName}})
                  .toInt(),
              addresses.size());
    EXPECT_EQ(value(QStringLiteral("select count(*) from ACTIVITY where ACTTYPE_LINKNO = 2")).toLongLong(),
              mailersBefore + addresses.size());

    // The run's log: the date and time, the login, and no error line.
    const QStringList logs = runLogsSince(started);
    ASSERT_EQ(logs.size(), 1) << logs.join(u',').toStdString();
    QFile log(logs.constFirst());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("**** DATE/TIME: "))) << lines[0].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("**** LOGIN NAME: ") + AdminLogin);
    EXPECT_TRUE(QFileInfo(log).fileName().contains(QRegularExpression(QStringLiteral("^EMAILLOG_\\d{17}\\.TXT$"))));
    log.close();
    QFile::remove(logs.constFirst());

    RegWriteBool(HKEY_CURRENT_USER, LogsKey, KeepLogs, false);
    day.messages.clear();
    setMyMail(*day.main, before, QString());
}
