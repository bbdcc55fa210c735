// Merge to activities from the activity manager: the administrator records a mailer for the client of the
// selected result through Merge To > Mailer, then a reminder through Merge To > Reminder that, being the only
// one of the run, reaches her calendar at the agency's mail server (a local one here). Her mail settings are
// put back as they were afterwards.

#include "agentsday.h"

#include "common/loopbacksmtpserver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTableView>

using namespace journey;

namespace {

const QString MergeMailAccount = QStringLiteral("admin.mail");
const QString MergeMailPassword = QStringLiteral("Mail#2480");
const QString AdminAddress = QStringLiteral("office.admin@agency.example");

// Windows > Activity Manager, its level-2 query run, the result row holding `text` selected; answers the grid.
QTableView *selectActivityRow(Day &day, const QString &text)
{
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Activity Manager")});
    QWidget *manager = waitForShown(QStringLiteral("frActivityManager"));
    if (!manager)
        return nullptr;
    chooseTab(child<QTabWidget>(manager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 2"));
    click(child<QAbstractButton>(manager, QStringLiteral("btnRefreshL2")));
    auto *results = child<QTableView>(manager, QStringLiteral("gResults"));
    const int row = waitForRow(results, text);
    if (row < 0)
        return nullptr;
    clickShownCell(results, row);
    waitUntil([results] { return results->selectionModel()->selectedRows().size() == 1; });
    return results;
}

// Merge To > `kind` on the selected result: the dialog filled by `fill`, OK.
void mergeSelected(Day &day, const QString &kind, const std::function<void(QWidget *dialog)> &fill)
{
    whenDialog(QStringLiteral("fmMergeToActivity"), [&fill](QWidget *dialog) {
        click(child<QRadioButton>(dialog, QStringLiteral("rbSelected")));
        fill(dialog);
        click(child<QPushButton>(dialog, QStringLiteral("btnOK")));
    });
    choose(*day.main, {QStringLiteral("Merge To"), kind});
}

} // namespace

TEST_F(Journey, merge_to_activities_records_a_mailer_for_the_selected_client_and_mails_her_single_reminder_to_the_calendar)
{
    LoopbackSmtpServer mailServer(MergeMailAccount, MergeMailPassword);
    ASSERT_TRUE(mailServer.waitUntilListening());
    Day day;
    const MailSettings before = setMyMail(*day.main,
                                          {AdminAddress, QStringLiteral("All Reminders "), QStringLiteral("SMTP Client"),
                                           AdminAddress, QStringLiteral("127.0.0.1"),
                                           QString::number(mailServer.port()), MergeMailAccount},
                                          MergeMailPassword);
    ASSERT_EQ(day.messages.seen(), QStringList());

    // The mailer the label run recorded for the client is a row of the activity manager's results.
    const qint64 clientNo =
        value(QStringLiteral("select PROFILE_LINKNO from ACTIVITY where MAILERID = 'LABELS-SPRING'")).toLongLong();
    ASSERT_GT(clientNo, 0);
    QTableView *results = selectActivityRow(day, QStringLiteral("Spring brochure"));
    ASSERT_NE(results, nullptr) << day.messages.seen().join(u'\n').toStdString();

    mergeSelected(day, QStringLiteral("Mailer"), [](QWidget *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Merge To Activity"));
        EXPECT_EQ(child<QLabel>(dialog, QStringLiteral("lbNumCount"))->text(), QStringLiteral("1"));
        typeInto(child<QComboBox>(dialog, QStringLiteral("cbDescription"))->lineEdit(), QStringLiteral("Autumn offers"));
        typeInto(child<QLineEdit>(dialog, QStringLiteral("edMailerID")), QStringLiteral("merge-autumn"));
        screenshot(dialog, QStringLiteral("merge_to_activity_mailer"));
    });
    ASSERT_TRUE(waitForGone(QStringLiteral("fmMergeToActivity")));
    EXPECT_EQ(day.messages.seen(), QStringList());
    EXPECT_EQ(value(QStringLiteral("select list(PROFILE_LINKNO || '/' || SUBJECT || '/' || USERNAME || '/' || "
                                   "ACTTYPE_LINKNO) from ACTIVITY where MAILERID = 'MERGE-AUTUMN'"))
                  .toString(),
              QString::number(clientNo) + QStringLiteral("/Autumn offers/") + AdminLogin + QStringLiteral("/2"));

    // A reminder a month ahead for her own login: the run makes one, so it goes to her calendar.
    const QString reminderSubject = QStringLiteral("Merged calendar check");
    mergeSelected(day, QStringLiteral("Reminder"), [&reminderSubject](QWidget *dialog) {
        auto *calendar = child<QCheckBox>(dialog, QStringLiteral("chkEmailiCal"));
        EXPECT_TRUE(calendar->isVisible());
        EXPECT_TRUE(calendar->isChecked()) << "her own login with an address and All Reminders";
        typeInto(child<QLineEdit>(dialog, QStringLiteral("dpEventDate")),
                 QLocale().toString(QDate::currentDate().addDays(30), QLocale::ShortFormat));
        typeInto(child<QComboBox>(dialog, QStringLiteral("cbDescription"))->lineEdit(), reminderSubject);
        screenshot(dialog, QStringLiteral("merge_to_activity_reminder"));
    });
    ASSERT_TRUE(waitForGone(QStringLiteral("fmMergeToActivity")));
    const QList<QVariantList> stored = rows(
        QStringLiteral("select ICALUID, USERNAME, PROFILE_LINKNO from ACTIVITY where ACTTYPE_LINKNO = 0 and SUBJECT = :S"),
        {{QStringLiteral("S"), reminderSubject}});
    ASSERT_EQ(stored.size(), 1) << day.messages.seen().join(u'\n').toStdString();
    const QString uid = stored[0][0].toString();
    EXPECT_FALSE(uid.isEmpty());
    EXPECT_EQ(stored[0][1].toString(), AdminLogin);
    EXPECT_EQ(stored[0][2].toLongLong(), clientNo);
    ASSERT_TRUE(waitUntil([&mailServer] { return !mailServer.message(1).isEmpty(); }))
        << day.messages.seen().join(u'\n').toStdString();
    const QJsonObject sent = mailServer.message(1);
    EXPECT_EQ(sent.value("to").toArray(), QJsonArray({AdminAddress}));
    const QJsonArray attachments = sent.value("attachments").toArray();
    ASSERT_EQ(attachments.size(), 1);
    EXPECT_TRUE(attachments.at(0).toObject().value("filename").toString().endsWith(QStringLiteral(".ics")));
    EXPECT_TRUE(QByteArray::fromBase64(attachments.at(0).toObject().value("data").toString().toLatin1())
                    .contains(uid.toUtf8()));
    EXPECT_TRUE(mailServer.message(2).isEmpty());
    EXPECT_EQ(day.messages.seen(), QStringList());

    setMyMail(*day.main, before, QString());
}
