/*
 * Tests three settings dialogs, for automatic queries, reminder alarms and the res card update,
 * through their real controls and the stored rows. A test calls open, which first reloads the
 * settings module, works the controls, presses OK or Cancel and compares the VELOR_SETTINGS rows;
 * a second open shows whether a value comes back. Errors are read from the recording presenter.
 * The last tests run one table of dialog cases through cancelling, a synchronised copy and a
 * failed save. One dialog lives at a time, and it must go before the settings it points to.
 */
#include "features/settings/ui/tfmautoquerysettings.h"
#include "features/settings/ui/tfmglobalreminderalarmsettings.h"
#include "features/settings/ui/tfmresautoupdate.h"

#include "agencysettingsformfixture.h"
#include "ui/editcontrols.h"
#include "ui/kspenviron.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A box and its setting number share an index with the array below, so both must keep the same
// order: cbAutoQResMan is third here, and its 2009 is third there.
const char *const AutoQueryBoxNames[] = {"cbAutoQProfMan", "cbAutoQActMan", "cbAutoQResMan", "cbAutoQInvenMan",
                                         "cbAutoQProfHis", "cbAutoQPayHis", "cbAutoQProfInd"};
const int AutoQuerySettingNumbers[] = {2006, 2003, 2009, 2004, 2008, 2007, 2005};

template<typename T>
T *control(const QWidget &dialog, const char *name)
{
    T *found = dialog.findChild<T *>(QLatin1String(name));
    // Reports a missing control by its name. EXPECT is used because gtest's ASSERT macros return
    // without a value and do not compile in a function that returns one.
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace

class AgencySwitchDialogsTest : public AgencySettingsFixture
{
protected:
    // The base's TearDown calls this before it frees the settings module, to which the dialog was
    // given a pointer.
    void closeForm() override { m_dialog.reset(); }

    template<typename Dialog>
    Dialog &open(bool syncCopy = false)
    {
        // Frees the dialog before, so a reference from an earlier call ends here.
        m_dialog.reset();
        // Rows written by store() go past the module, so without this reload the dialog would be
        // built on what the module read earlier.
        m_settings->LoadVelorSettings();
        auto dialog = std::make_unique<Dialog>(AgencySwitchDialog::Sources{m_settings.get(), &m_agency, syncCopy});
        // Taken before the move, which empties `dialog`. The caller needs the concrete type, while
        // m_dialog knows the base type.
        Dialog &shown = *dialog;
        m_dialog = std::move(dialog);
        shown.show();
        return shown;
    }

    // Both ends of the range are included, and rows of any agency count.
    static int rowsBetween(int first, int last)
    {
        return value(QStringLiteral("select count(*) from VELOR_SETTINGS where FIELDNO between %1 and %2")
                         .arg(first)
                         .arg(last))
            .toInt();
    }

    std::unique_ptr<AgencySwitchDialog> m_dialog;
};

TEST_F(AgencySwitchDialogsTest, each_automatic_query_box_stores_its_own_setting_and_shows_it_again)
{
    // Seven passes, each with another box disabled. In the first, cbAutoQProfMan stores 0 in 2006
    // while the other six numbers hold 1, so a box tied to the wrong number shows up.
    for (size_t disabled = 0; disabled < std::size(AutoQueryBoxNames); ++disabled) {
        SCOPED_TRACE(AutoQueryBoxNames[disabled]);
        TfmAutoQuerySettings &dialog = open<TfmAutoQuerySettings>();
        for (size_t i = 0; i < std::size(AutoQueryBoxNames); ++i)
            control<QComboBox>(dialog, AutoQueryBoxNames[i])->setCurrentIndex(i == disabled ? 1 : 0);
        dialog.OkButton()->click();
        EXPECT_EQ(m_messages.errors, QStringList());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        for (size_t i = 0; i < std::size(AutoQuerySettingNumbers); ++i) {
            EXPECT_EQ(setting(AutoQuerySettingNumbers[i]), i == disabled ? "0" : "1") << AutoQuerySettingNumbers[i];
        }

        // A new dialog has to get its state from the stored rows; `dialog` no longer exists after
        // this call.
        TfmAutoQuerySettings &again = open<TfmAutoQuerySettings>();
        for (size_t i = 0; i < std::size(AutoQueryBoxNames); ++i) {
            EXPECT_EQ(control<QComboBox>(again, AutoQueryBoxNames[i])->currentText(),
                      i == disabled ? "Disabled" : "Enabled")
                << AutoQueryBoxNames[i];
        }
    }
}

TEST_F(AgencySwitchDialogsTest, an_automatic_query_setting_shows_enabled_only_when_never_stored_or_stored_1)
{
    // 2006 never stored; the others as an older release or another tool left them.
    const struct
    {
        const char *box;
        int number;
        const char *stored;
        const char *shown;
    } cases[] = {{"cbAutoQProfMan", 2006, nullptr, "Enabled"}, {"cbAutoQActMan", 2003, "1", "Enabled"},
                 {"cbAutoQResMan", 2009, "0", "Disabled"},     {"cbAutoQInvenMan", 2004, "2", "Disabled"},
                 {"cbAutoQProfHis", 2008, "-1", "Disabled"}};
    for (const auto &c : cases) {
        // A nullptr leaves the setting without a row, which is not the same as a row with an empty
        // value.
        if (c.stored)
            store(c.number, QLatin1String(c.stored));
    }
    TfmAutoQuerySettings &dialog = open<TfmAutoQuerySettings>();
    for (const auto &c : cases) {
        QComboBox *box = control<QComboBox>(dialog, c.box);
        EXPECT_EQ(box->currentText(), QLatin1String(c.shown)) << c.box;
        // Stored values outside 0 and 1, here 2 and -1, must not add an entry to the list.
        EXPECT_EQ(box->count(), 2);
    }
}

TEST_F(AgencySwitchDialogsTest, the_alarm_check_box_shows_every_mechanism_but_disabled_ticked_and_ok_stores_polling)
{
    const struct
    {
        const char *stored; // 2001; nullptr: never stored
        bool ticked;
        const char *storedByOk;
    } cases[] = {{nullptr, true, "2"}, {"0", false, "0"}, {"1", true, "2"}, {"2", true, "2"}, {"7", true, "2"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "never stored");
        run("delete from VELOR_SETTINGS");
        if (c.stored)
            store(2001, QLatin1String(c.stored));
        store(2002, QStringLiteral("12"));
        TfmGlobalReminderAlarmSettings &dialog = open<TfmGlobalReminderAlarmSettings>();
        EXPECT_EQ(control<QCheckBox>(dialog, "chCheckForAlarms")->isChecked(), c.ticked);
        EXPECT_EQ(control<QSpinBox>(dialog, "edPollInterval")->isEnabled(), c.ticked);
        EXPECT_EQ(control<QLabel>(dialog, "lbPollMin")->isEnabled(), c.ticked);
        EXPECT_EQ(control<QLabel>(dialog, "lbPollMin")->text(), "minute(s)");
        // OK writes what the box stands for, not what was read: a stored 1 shows ticked and
        // becomes 2, although nobody touched the box.
        dialog.OkButton()->click();
        EXPECT_EQ(m_messages.errors, QStringList());
        EXPECT_EQ(setting(2001), QLatin1String(c.storedByOk));
        // The interval survives in the case with 0 as well, where its edit is disabled.
        EXPECT_EQ(setting(2002), "12");
    }
}

TEST_F(AgencySwitchDialogsTest, each_alarm_control_stores_its_setting_and_shows_it_again)
{
    store(2001, QStringLiteral("2"));
    store(2002, QStringLiteral("15"));
    store(2049, QStringLiteral("N"));
    const struct
    {
        const char *change;
        std::function<void(QWidget &dialog)> act;
        int number;
        const char *stored;
        std::function<bool(QWidget &dialog)> shownAgain;
    } cases[] = {
        {"untick the check", [](QWidget &d) { control<QCheckBox>(d, "chCheckForAlarms")->click(); }, 2001, "0",
         [](QWidget &d) {
             return !control<QCheckBox>(d, "chCheckForAlarms")->isChecked()
                    && !control<QSpinBox>(d, "edPollInterval")->isEnabled();
         }},
        {"the interval kept while unticked", [](QWidget &) {}, 2002, "15",
         [](QWidget &d) { return control<QSpinBox>(d, "edPollInterval")->value() == 15; }},
        {"tick the check", [](QWidget &d) { control<QCheckBox>(d, "chCheckForAlarms")->click(); }, 2001, "2",
         [](QWidget &d) { return control<QCheckBox>(d, "chCheckForAlarms")->isChecked(); }},
        {"type an interval",
         [](QWidget &d) {
             QSpinBox *interval = control<QSpinBox>(d, "edPollInterval");
             // Typing then replaces the 15; without the selection the digits would join it.
             interval->selectAll();
             QTest::keyClicks(interval, QStringLiteral("45"));
         },
         2002, "45", [](QWidget &d) { return control<QSpinBox>(d, "edPollInterval")->value() == 45; }},
        {"default alarms on", [](QWidget &d) { control<QCheckBox>(d, "ckDefAlarmCheck")->click(); }, 2049, "Y",
         [](QWidget &d) { return control<QCheckBox>(d, "ckDefAlarmCheck")->isChecked(); }},
        {"default alarms off", [](QWidget &d) { control<QCheckBox>(d, "ckDefAlarmCheck")->click(); }, 2049, "N",
         [](QWidget &d) { return !control<QCheckBox>(d, "ckDefAlarmCheck")->isChecked(); }},
    };
    // The cases build on each other, because click() toggles: 2001 goes from 2 to 0 in the first
    // and back to 2 in the third. Moving or dropping one changes what the later ones start from.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change);
        TfmGlobalReminderAlarmSettings &dialog = open<TfmGlobalReminderAlarmSettings>();
        c.act(dialog);
        dialog.OkButton()->click();
        EXPECT_EQ(m_messages.errors, QStringList());
        EXPECT_EQ(setting(c.number), QLatin1String(c.stored));
        // open frees the dialog just accepted and reads the settings anew, so shownAgain sees
        // stored values and not leftover states of the controls.
        EXPECT_TRUE(c.shownAgain(open<TfmGlobalReminderAlarmSettings>()));
    }
}

TEST_F(AgencySwitchDialogsTest, the_interval_edit_keeps_a_whole_number_from_1_to_60)
{
    const struct
    {
        const char *typed;
        const char *stored;
    } cases[] = {{"0", "20"}, {"", "20"}, {"75", "7"}, {"60", "60"}, {"1", "1"}, {"x", "20"}, {"-5", "5"}};
    // A key that would lead out of the range is refused: of 75 the 7 stands, as 75 is above 60,
    // and of -5 the minus is dropped. After 0, x or nothing at all there is no valid number, and
    // the stored 20 returns.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        run("delete from VELOR_SETTINGS");
        store(2001, QStringLiteral("2"));
        store(2002, QStringLiteral("20"));
        TfmGlobalReminderAlarmSettings &dialog = open<TfmGlobalReminderAlarmSettings>();
        QSpinBox *interval = control<QSpinBox>(dialog, "edPollInterval");
        interval->setFocus();
        interval->selectAll();
        // Clears the text first, so that the case with nothing typed tests an empty edit and not
        // an untouched 20.
        QTest::keyClick(interval, Qt::Key_Delete);
        QTest::keyClicks(interval, QLatin1String(c.typed));
        dialog.OkButton()->click();
        EXPECT_EQ(m_messages.errors, QStringList());
        EXPECT_EQ(setting(2002), QLatin1String(c.stored));
    }
}

TEST_F(AgencySwitchDialogsTest, the_res_card_auto_update_box_stores_y_or_n_and_shows_it_again)
{
    // The order counts. At first no row is stored and the box is unticked, so one click gives Y;
    // the second pass opens with the box ticked, and one click gives N.
    for (const char *stored : {"Y", "N"}) {
        SCOPED_TRACE(stored);
        TfmResAutoUpdate &dialog = open<TfmResAutoUpdate>();
        QCheckBox *box = control<QCheckBox>(dialog, "ckResStatusOnDates");
        EXPECT_EQ(box->text(), "Automatically Update Res Card Status Based on Travel Date");
        box->click();
        // Asked before OK, so the answer follows the box and not the stored row.
        EXPECT_EQ(dialog.UpdatesOnTravelDates(), QLatin1String(stored) == u"Y");
        dialog.OkButton()->click();
        EXPECT_EQ(setting(2052), QLatin1String(stored));
        EXPECT_EQ(control<QCheckBox>(open<TfmResAutoUpdate>(), "ckResStatusOnDates")->isChecked(),
                  QLatin1String(stored) == u"Y");
    }
}

// Each dialog with a change of every kind of its controls, and the settings it keeps.
class AgencySwitchDialogCasesTest : public AgencySwitchDialogsTest
{
protected:
    struct SwitchDialogCase
    {
        const char *dialog;
        std::function<AgencySwitchDialog &(bool syncCopy)> open;
        std::function<void(QWidget &dialog)> change;
        // An inclusive range for rowsBetween. For the alarms, 2001 to 2049 also spans the query
        // settings, which fits because the tests expect no rows at all in it.
        int firstSetting;
        int lastSetting;
    };

    std::vector<SwitchDialogCase> cases()
    {
        // The open lambdas name their return type, since without it they would return the dialog
        // by value, which a QWidget does not allow. They capture this, so the cases must not
        // outlive the fixture.
        return {
            {"automatic query", [this](bool sync) -> AgencySwitchDialog & { return open<TfmAutoQuerySettings>(sync); },
             [](QWidget &d) {
                 for (const char *name : AutoQueryBoxNames)
                     control<QComboBox>(d, name)->setCurrentIndex(1);
             },
             2003, 2009},
            {"reminder alarms",
             [this](bool sync) -> AgencySwitchDialog & { return open<TfmGlobalReminderAlarmSettings>(sync); },
             [](QWidget &d) {
                 control<QCheckBox>(d, "chCheckForAlarms")->setChecked(false);
                 // Takes effect although unticking the check has just disabled the edit: Qt keeps
                 // the user out of a disabled control, not the program.
                 control<QSpinBox>(d, "edPollInterval")->setValue(30);
                 control<QCheckBox>(d, "ckDefAlarmCheck")->setChecked(true);
             },
             2001, 2049},
            {"res card auto update", [this](bool sync) -> AgencySwitchDialog & { return open<TfmResAutoUpdate>(sync); },
             [](QWidget &d) { control<QCheckBox>(d, "ckResStatusOnDates")->setChecked(true); }, 2052, 2052},
        };
    }
};

TEST_F(AgencySwitchDialogCasesTest, cancel_stores_nothing)
{
    for (const SwitchDialogCase &c : cases()) {
        SCOPED_TRACE(c.dialog);
        AgencySwitchDialog &dialog = c.open(false);
        c.change(dialog);
        dialog.CancelButton()->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        // Also shows that loading the settings and opening the dialog add no row in this range.
        EXPECT_EQ(rowsBetween(c.firstSetting, c.lastSetting), 0);
    }
}

TEST_F(AgencySwitchDialogCasesTest, on_a_synchronised_copy_nothing_can_be_changed_or_stored)
{
    for (const SwitchDialogCase &c : cases()) {
        SCOPED_TRACE(c.dialog);
        AgencySwitchDialog &dialog = c.open(true);
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        EXPECT_TRUE(dialog.CancelButton()->isEnabled());
        // The search covers nested children too. A new kind of input control needs its own branch
        // here, or the loop passes over it.
        for (QWidget *edit : dialog.findChildren<QWidget *>()) {
            if (auto *spin = qobject_cast<QSpinBox *>(edit)) {
                EXPECT_TRUE(spin->isReadOnly()) << spin->objectName().toStdString();
                EXPECT_EQ(EditControls::Background(spin), ReadOnlyColor()) << spin->objectName().toStdString();
            } else if (qobject_cast<QComboBox *>(edit) || qobject_cast<QCheckBox *>(edit)) {
                // Combo and check boxes have no read-only mode in Qt, so they are disabled, while
                // a spin box is made read-only and coloured to match.
                EXPECT_FALSE(edit->isEnabled()) << edit->objectName().toStdString();
            }
        }
        // What a program could still do to the controls and the OK handler stores nothing either.
        c.change(dialog);
        // Called directly, because click() does nothing on a disabled button and would not reach
        // the handler.
        dialog.OkClicked();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(rowsBetween(c.firstSetting, c.lastSetting), 0);
    }
}

TEST_F(AgencySwitchDialogCasesTest, a_failed_save_shows_the_servers_reason_and_keeps_the_dialog_open)
{
    for (const SwitchDialogCase &c : cases()) {
        SCOPED_TRACE(c.dialog);
        // The presenter collects errors over all cases, while each case must show exactly one.
        m_messages.errors.clear();
        AgencySwitchDialog &dialog = c.open(false);
        c.change(dialog);
        // A row the server refuses waits in the module: the group's apply takes it along and fails.
        m_settings->ModifyVelorSettings(9999, QStringLiteral("x"), false);
        // The server has no name for 9999 and fails the whole apply, so the dialog's own valid
        // changes must not be stored either.
        dialog.OkButton()->click();
        // An ASSERT, since front() below needs at least one entry.
        ASSERT_EQ(m_messages.errors.size(), 1);
        EXPECT_TRUE(m_messages.errors.front().startsWith(QStringLiteral("Error Saving changes.  Reason: ")))
            << m_messages.errors.front().toStdString();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(rowsBetween(c.firstSetting, c.lastSetting), 0);
    }
}
