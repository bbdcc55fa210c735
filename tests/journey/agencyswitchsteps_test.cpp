// The agency's switches from the main menu: the administrator turns off the automatic query of the
// profile's travel history tab, turns the agency's alarm checking off with another interval, and switches
// on the res card status update by travel date, which offers the update of the cards whose trip is over at
// once. Each is a row of the agency settings; the next visit shows it, and she puts each one back.

#include "agentsday.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

using namespace journey;

namespace {

const QStringList AutoQueryMenu{QStringLiteral("Global Defaults"), QStringLiteral("Settings"),
                                QStringLiteral("Automatic Query Settings")};
const QStringList AlarmMenu{QStringLiteral("Global Defaults"), QStringLiteral("Settings"),
                            QStringLiteral("Reminder Alarm Settings")};
const QStringList AutoUpdateMenu{QStringLiteral("Global Defaults"), QStringLiteral("Res Card Defaults"),
                                 QStringLiteral("Auto Update Settings")};

// Opens the dialog named `objectName` from `menu`, lets `act` work in it and waits until it is gone.
bool visitSwitch(const QMainWindow &main, const QStringList &menu, const QString &objectName,
           std::function<void(QWidget *dialog)> act)
{
    // The handler has to be registered before the menu choice that opens the dialog. It works
    // through references to the caller's locals, which stay alive because this call returns only
    // after waiting for the dialog to go. False means that the dialog was still open.
    whenDialog(objectName, std::move(act));
    choose(main, menu);
    return waitForGone(objectName);
}

QString switchSetting(int number)
{
    return value(QStringLiteral("select coalesce(max(FIELDSTRVALUE), '<none>') from VELOR_SETTINGS where FIELDNO = "
                                ":NO and AGENCY_LINKNO = (select first 1 AGENCY_LINKNO from PROFILE where LASTNAME = "
                                ":LAST)"),
                 {{QStringLiteral("NO"), number}, {QStringLiteral("LAST"), Client.lastName}})
        .toString();
}

// A missing label gives a readable text that fails the comparison, instead of a null pointer being
// used.
QString switchAlarmPane(const QMainWindow &main)
{
    const auto *pane = main.findChild<QLabel *>(QStringLiteral("spAlarmType"));
    return pane ? pane->text() : QStringLiteral("<no pane>");
}

} // namespace

TEST_F(Journey, the_agency_switches_store_automatic_queries_alarm_checking_and_the_res_card_update_and_are_put_back)
{
    Day day;

    // Automatic query: the travel history tab no longer queries as it opens.
    QStringList shownAtFirst;
    // The current texts are gathered from every combo box in the dialog before one is changed, so
    // they show the state on opening.
    ASSERT_TRUE(visitSwitch(*day.main, AutoQueryMenu, QStringLiteral("fmAutoQuerySettings"), [&](QWidget *dialog) {
        for (QComboBox *box : dialog->findChildren<QComboBox *>())
            shownAtFirst << box->currentText();
        screenshot(dialog, QStringLiteral("automatic_query_settings"));
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbAutoQProfHis")), QStringLiteral("Disabled"));
        click(child<QPushButton>(dialog, QStringLiteral("Button1")));
    })) << day.messages.seen().join(u'\n').toStdString();
    // The expected list is seven copies of "Enabled", so the check covers the number of boxes as
    // well as their values: a box more or less fails it.
    EXPECT_EQ(shownAtFirst, QStringList(7, QStringLiteral("Enabled")));
    EXPECT_EQ(switchSetting(2008), QStringLiteral("0"));
    for (const int number : {2003, 2004, 2005, 2006, 2007, 2009})
        EXPECT_EQ(switchSetting(number), QStringLiteral("1")) << number;
    QString shownAgain;
    // This visit proves that the stored value is read back and also restores it. The text must be
    // taken before the choice, or it would show "Enabled" whatever had been stored.
    ASSERT_TRUE(visitSwitch(*day.main, AutoQueryMenu, QStringLiteral("fmAutoQuerySettings"), [&](QWidget *dialog) {
        auto *history = child<QComboBox>(dialog, QStringLiteral("cbAutoQProfHis"));
        shownAgain = history->currentText();
        chooseItem(history, QStringLiteral("Enabled"));
        click(child<QPushButton>(dialog, QStringLiteral("Button1")));
    }));
    EXPECT_EQ(shownAgain, QStringLiteral("Disabled"));
    EXPECT_EQ(switchSetting(2008), QStringLiteral("1"));

    // Reminder alarms: checking off with another interval, which the status bar shows at once.
    bool defaultAlarmsOn = false;
    ASSERT_TRUE(visitSwitch(*day.main, AlarmMenu, QStringLiteral("fmGlobalReminderAlarmSettings"), [&](QWidget *dialog) {
        screenshot(dialog, QStringLiteral("global_reminder_alarm_settings"));
        auto *check = child<QCheckBox>(dialog, QStringLiteral("chCheckForAlarms"));
        auto *interval = child<QSpinBox>(dialog, QStringLiteral("edPollInterval"));
        // A click toggles the box, so it is first brought to on, whatever its state was. The
        // interval can be edited only then, and the later click is sure to turn checking off.
        if (!check->isChecked())
            click(check);
        EXPECT_TRUE(interval->isEnabled());
        // With the old value selected, the typed 9 replaces it instead of joining its digits.
        interval->selectAll();
        typeInto(interval, QStringLiteral("9"));
        click(check);
        EXPECT_FALSE(interval->isEnabled());
        auto *defaultAlarms = child<QCheckBox>(dialog, QStringLiteral("ckDefAlarmCheck"));
        // Read before the click, since the starting state is not assumed. If the box was ticked,
        // the click unticks it and setting 2049 must become "N"; if it was not, "Y".
        defaultAlarmsOn = defaultAlarms->isChecked();
        click(defaultAlarms);
        click(child<QPushButton>(dialog, QStringLiteral("btnOK")));
    })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(switchSetting(2001), QStringLiteral("0"));
    EXPECT_EQ(switchSetting(2002), QStringLiteral("9")) << "the interval is kept while checking is off";
    EXPECT_EQ(switchSetting(2049), defaultAlarmsOn ? QStringLiteral("N") : QStringLiteral("Y"));
    // Read right after the dialog has gone, with the same main window still open, so the pane must
    // follow the change without a restart.
    EXPECT_EQ(switchAlarmPane(*day.main), QStringLiteral("Global : Disabled"));
    // Both start at values the checks below reject, so a handler that did not run cannot pass for
    // a correct dialog.
    bool checkShown = true;
    int intervalShown = 0;
    ASSERT_TRUE(visitSwitch(*day.main, AlarmMenu, QStringLiteral("fmGlobalReminderAlarmSettings"), [&](QWidget *dialog) {
        checkShown = child<QCheckBox>(dialog, QStringLiteral("chCheckForAlarms"))->isChecked();
        intervalShown = child<QSpinBox>(dialog, QStringLiteral("edPollInterval"))->value();
        click(child<QCheckBox>(dialog, QStringLiteral("ckDefAlarmCheck")));
        click(child<QPushButton>(dialog, QStringLiteral("btnOK")));
    }));
    EXPECT_FALSE(checkShown);
    EXPECT_EQ(intervalShown, 9);
    // The second click on the box has brought this setting back to its starting state, so the
    // expected letters are the reverse of those above.
    EXPECT_EQ(switchSetting(2049), defaultAlarmsOn ? QStringLiteral("Y") : QStringLiteral("N"));

    // Res card auto update: switched on, the cards whose trip is over are offered at once; she declines.
    const int departed = value(QStringLiteral("select count(*) from RESCARD where STATUS = 0 and TRIPENDDATE < "
                                              "LOCALTIMESTAMP and AGENCY_LINKNO = (select first 1 AGENCY_LINKNO from "
                                              "PROFILE where LASTNAME = :LAST)"),
                               {{QStringLiteral("LAST"), Client.lastName}})
                             .toInt();
    const QString offer = QStringLiteral("Do you want to update Res Card Status to Departed now?");
    day.messages.answerWith(offer, QMessageBox::No);
    // Earlier messages are dropped so that the offers counted below come from this visit.
    day.messages.clear();
    bool tickedAtFirst = true;
    ASSERT_TRUE(visitSwitch(*day.main, AutoUpdateMenu, QStringLiteral("fmResAutoUpdate"), [&](QWidget *dialog) {
        auto *box = child<QCheckBox>(dialog, QStringLiteral("ckResStatusOnDates"));
        tickedAtFirst = box->isChecked();
        click(box);
        screenshot(dialog, QStringLiteral("res_card_auto_update_settings"));
        click(child<QPushButton>(dialog, QStringLiteral("btnOK")));
    })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_FALSE(tickedAtFirst);
    EXPECT_EQ(switchSetting(2052), QStringLiteral("Y"));
    // filter() keeps messages that contain the question, so the number in front of it does not
    // prevent a match.
    const QStringList offered = day.messages.seen().filter(offer);
    // The cards share a single offer: 3 finished trips give one message, and none gives no
    // message.
    EXPECT_EQ(offered.size(), departed > 0 ? 1 : 0) << day.messages.seen().join(u'\n').toStdString();
    // A failed EXPECT does not end the test, so the list is checked again before front(), which
    // needs at least one entry. With 3 cards the message must start with "3 "; the space keeps
    // "30" from matching.
    if (departed > 0 && !offered.isEmpty()) {
        EXPECT_TRUE(offered.front().startsWith(QString::number(departed) + u' '));
    }
    bool tickedAgain = false;
    ASSERT_TRUE(visitSwitch(*day.main, AutoUpdateMenu, QStringLiteral("fmResAutoUpdate"), [&](QWidget *dialog) {
        auto *box = child<QCheckBox>(dialog, QStringLiteral("ckResStatusOnDates"));
        tickedAgain = box->isChecked();
        click(box);
        click(child<QPushButton>(dialog, QStringLiteral("btnOK")));
    }));
    EXPECT_TRUE(tickedAgain);
    EXPECT_EQ(switchSetting(2052), QStringLiteral("N"));
    // The messages have not been cleared since the first visit, so the count covers both visits.
    // An unchanged number means that switching off brought no new offer.
    EXPECT_EQ(day.messages.seen().filter(offer).size(), offered.size()) << "switched off, nothing more is offered";
}
