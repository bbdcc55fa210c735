#include "features/activities/client/batchreminderstore.h"
#include "features/activities/ui/tfmbatchlist.h"
#include "features/activities/ui/tfmbatchreminderdesign.h"
#include "features/activities/ui/tfmrembatchsetup.h"
#include "features/query/ui/tintervalcombobox.h"
#include "util/stringfuncs.h"

#include "features/settings/client/cachesessionfixture.h"
#include "shell/modaldriver.h"
#include "ui/recordingmessagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class BatchReminderWindowsTest : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1, {QStringLiteral("CONTROL"), QStringLiteral("DIALOG"), QStringLiteral("BATCH")});
        m_sources.loginNames = {QStringLiteral("ANNA"), QStringLiteral("BEN")};
        m_sources.subjects = {QStringLiteral("Call client"), QStringLiteral("Pay deposit")};
        m_sources.reminderTypes = {QStringLiteral("Call")};
    }

    std::unique_ptr<DatabaseBatchReminderStore> store()
    {
        return std::make_unique<DatabaseBatchReminderStore>(m_factory->dmDBConnection(), QStringLiteral("ANNA"));
    }

    static QString storedRows()
    {
        return value("select list(k, ';') from (select 'B' || BATCHNO || NAME k from BATCH union all select 'D' || "
                     "DIALOGNO || '/' || INDEXNO from DIALOG union all select 'C' || CONTROLNO || '/' || "
                     "coalesce(TEXTVALUE, '') from CONTROL order by 1)")
            .toString();
    }

    /// Adds a template with `subject` through the setup window's Add and the design window.
    static void addTemplate(TfmRemBatchSetup *setup, const QString &subject)
    {
        whenModal<TfmBatchReminderDesign>([subject](TfmBatchReminderDesign *design) {
            design->cbDescription->setEditText(subject);
            design->cbLoginName->setCurrentIndex(0);
            QTest::mouseClick(design->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(setup->btnAdd, Qt::LeftButton);
    }

    static QString cell(QTableWidget *grid, int row, int column)
    {
        const QTableWidgetItem *item = grid->item(row, column);
        return item ? item->text() : QStringLiteral("(none)");
    }

    BatchWindowSources m_sources;
    RecordingMessagePresenter m_messages;
};

TEST_F(BatchReminderWindowsTest, a_batch_added_with_templates_moved_and_deleted_is_there_when_the_list_opens_again)
{
    {
        auto batches = store();
        TfmBatchList list(*batches, m_sources);
        list.show();
        EXPECT_FALSE(list.btnModify->isEnabled());
        whenModal<TfmRemBatchSetup>([this](TfmRemBatchSetup *setup) {
            setup->edBatchName->setText(QStringLiteral("Deposits"));
            setup->edDescription->setText(QStringLiteral("Before the trip"));
            addTemplate(setup, QStringLiteral("Call client"));
            addTemplate(setup, QStringLiteral("Pay deposit"));
            EXPECT_EQ(setup->sReminders->rowCount(), 2);
            EXPECT_EQ(cell(setup->sReminders, 0, 7), QStringLiteral("<Current User>"));
            // The last one moves up and stays selected; up again at the top does nothing.
            setup->sReminders->selectRow(1);
            QTest::mouseClick(setup->btnUp, Qt::LeftButton);
            QTest::mouseClick(setup->btnUp, Qt::LeftButton);
            EXPECT_EQ(cell(setup->sReminders, 0, 4), QStringLiteral("Pay deposit"));
            EXPECT_EQ(setup->sReminders->currentRow(), 0);
            setup->sReminders->selectRow(1);
            QTest::mouseClick(setup->btnDelete, Qt::LeftButton);
            EXPECT_EQ(setup->sReminders->rowCount(), 1);
            QTest::mouseClick(setup->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(list.btnAdd, Qt::LeftButton);
        ASSERT_EQ(list.sBatches->rowCount(), 1);
        EXPECT_EQ(cell(list.sBatches, 0, 1), QStringLiteral("Deposits"));
        EXPECT_TRUE(list.btnModify->isEnabled());
        const QString shots = QDir::current().filePath(QStringLiteral("shots"));
        QDir().mkpath(shots);
        list.grab().save(shots + QStringLiteral("/batch_reminder_list.png"));
        QTest::mouseClick(list.btnClose, Qt::LeftButton);
    }
    EXPECT_EQ(m_messages.questions, QStringList{QStringLiteral("Delete?")});
    EXPECT_TRUE(m_messages.errors.isEmpty()) << m_messages.errors.join(u'\n').toStdString();

    auto batches = store();
    const std::vector<TBatchReminderBuffer> stored = batches->LoadBatches();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Description, QStringLiteral("Before the trip"));
    ASSERT_EQ(stored[0].GetReminderCount(), 1);
    EXPECT_EQ(stored[0].Reminders[0].Description, QStringLiteral("Pay deposit"));
    EXPECT_EQ(stored[0].Reminders[0].LoginName, QStringLiteral("="));

    // Opening and closing again writes nothing.
    const QString rows = storedRows();
    {
        TfmBatchList again(*batches, m_sources);
        again.show();
        EXPECT_EQ(cell(again.sBatches, 0, 0), QStringLiteral("1"));
        QTest::mouseClick(again.btnClose, Qt::LeftButton);
    }
    EXPECT_EQ(storedRows(), rows);
}

TEST_F(BatchReminderWindowsTest, a_blank_name_keeps_the_setup_open_and_a_new_batch_without_templates_is_not_added)
{
    auto batches = store();
    TfmBatchList list(*batches, m_sources);
    list.show();
    whenModal<TfmRemBatchSetup>([this](TfmRemBatchSetup *setup) {
        setup->edBatchName->setText(QStringLiteral("   "));
        QTest::mouseClick(setup->btnOk, Qt::LeftButton);
        EXPECT_EQ(m_messages.errors, QStringList{QStringLiteral("Batch Reminder Name cannot be blank.")});
        EXPECT_TRUE(setup->isVisible());
        setup->edBatchName->setText(QStringLiteral("Nothing"));
        QTest::mouseClick(setup->btnOk, Qt::LeftButton);
    });
    QTest::mouseClick(list.btnAdd, Qt::LeftButton);
    EXPECT_EQ(list.sBatches->rowCount(), 0);
    QTest::mouseClick(list.btnClose, Qt::LeftButton);
    EXPECT_EQ(storedRows(), QString());
}

TEST_F(BatchReminderWindowsTest, on_a_synchronised_copy_the_windows_only_show)
{
    {
        auto batches = store();
        TBatchReminderList list = batches->LoadList();
        TBatchReminderBuffer batch;
        batch.BatchName = QStringLiteral("Stored");
        batch.Reminders.emplace_back().Clear();
        list.Batches.push_back(batch);
        batches->SaveList(list);
    }
    const QString rows = storedRows();
    m_sources.syncCopy = true;
    auto batches = store();
    TfmBatchList list(*batches, m_sources);
    list.show();
    EXPECT_EQ(list.btnModify->text(), QStringLiteral("Open"));
    EXPECT_TRUE(list.btnModify->isEnabled());
    EXPECT_FALSE(list.btnAdd->isEnabled());
    EXPECT_FALSE(list.btnDelete->isEnabled());
    whenModal<TfmRemBatchSetup>([](TfmRemBatchSetup *setup) {
        EXPECT_TRUE(setup->edBatchName->isReadOnly());
        EXPECT_FALSE(setup->btnAdd->isEnabled());
        EXPECT_EQ(setup->btnModify->text(), QStringLiteral("Open"));
        whenModal<TfmBatchReminderDesign>([](TfmBatchReminderDesign *design) {
            EXPECT_FALSE(design->btnOk->isEnabled());
            EXPECT_TRUE(design->mmDetails->isReadOnly());
            design->reject();
        });
        QTest::mouseClick(setup->btnModify, Qt::LeftButton);
        setup->edBatchName->setText(QStringLiteral("Changed"));
        QTest::mouseClick(setup->btnOk, Qt::LeftButton);
    });
    QTest::mouseClick(list.btnModify, Qt::LeftButton);
    QTest::mouseClick(list.btnClose, Qt::LeftButton);
    EXPECT_EQ(storedRows(), rows);
}

TEST_F(BatchReminderWindowsTest, the_design_window_keeps_the_alarm_completion_and_to_do_rules)
{
    m_sources.alarmOnByDefault = true;
    TfmBatchReminderDesign design(m_sources);
    design.show();
    EXPECT_TRUE(design.chSetAlarm->isChecked());
    EXPECT_EQ(design.edAlarmPrior->currentText(), QStringLiteral("0 minutes"));
    EXPECT_EQ(design.cbBatchSelected->currentText(), QStringLiteral("Always"));
    EXPECT_EQ(design.icDuration->currentText(), QStringLiteral("15 minutes"));
    EXPECT_EQ(design.cbLoginName->itemText(0), QStringLiteral("<Current User>"));

    design.chSetAlarm->click();
    EXPECT_FALSE(design.edAlarmPrior->isVisible());
    EXPECT_EQ(design.edAlarmPrior->currentText(), QStringLiteral("15 minutes"));
    design.chSetAlarm->click();
    design.chCompleted->click();
    EXPECT_FALSE(design.chSetAlarm->isChecked());
    EXPECT_FALSE(design.chSetAlarm->isEnabled());
    EXPECT_EQ(design.dpCompletedDate->text(), QDate::currentDate().toString(StringFuncs::ShortDateFormat()));
    design.chTimeless->click();
    EXPECT_FALSE(design.chCompleted->isChecked());
    EXPECT_FALSE(design.teEventTime->isEnabled());
    EXPECT_FALSE(design.icDuration->isEnabled());

    // What the controls hold goes into the template and comes back.
    TReminderBuffer typed;
    typed.Clear();
    typed.LoginName = QStringLiteral("=");
    typed.ResDateUsing = TReminderBuffer::DateBase::StartDate;
    typed.DatePlusMinus = 1;
    typed.NumDays = 5;
    typed.EventTimeMinutes = 9 * 60 + 30;
    typed.DurationMinutes = 30;
    typed.Description = QStringLiteral("Not in the list");
    typed.Completed = true;
    typed.CompletedDate = QDate(2026, 4, 2);
    typed.CompletedDateText = typed.CompletedDate.toString(StringFuncs::ShortDateFormat());
    typed.Details = {QStringLiteral("one"), QStringLiteral("two")};
    TfmBatchReminderDesign again(m_sources);
    again.LoadFromReminder(typed);
    EXPECT_EQ(again.cbLoginName->currentIndex(), 0);
    EXPECT_EQ(again.teEventTime->currentText(), QStringLiteral("9:30 AM"));
    TReminderBuffer saved;
    saved.Clear();
    again.SaveToReminder(saved);
    EXPECT_EQ(saved, typed);
    again.dpCompletedDate->setText(QStringLiteral("=TODAY-1"));
    again.SaveToReminder(saved);
    EXPECT_EQ(saved.CompletedDateText, QStringLiteral("=TODAY-1"));
    EXPECT_FALSE(saved.CompletedDate.isValid());
}
