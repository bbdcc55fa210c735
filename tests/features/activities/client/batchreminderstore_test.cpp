/*
 * Checks how batches of reminder templates are kept in the database and shown in the grids. A
 * batch is a BATCH row, each of its templates a DIALOG row, and each template value a CONTROL row
 * found by its CONTROLID. LoadList returns the batches in a list that can tell whether it was
 * changed, and SaveList writes the differences, so a save starts from a load. The tests edit such
 * a list, save it and compare the rows by SQL, including their keys, to tell an update in place
 * from a delete and insert. The last test needs no database and compares the cell texts of the
 * designer and run grids.
 */
#include "features/activities/client/batchreminderstore.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/activities/client/tdmbatchclient.h"
#include "platform/exception.h"
#include "util/stringfuncs.h"

#include "common/failureof.h"
#include "features/settings/client/cachesessionfixture.h"

#include <gmock/gmock.h>

#include <memory>

class BatchReminderStoreTest : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1, {QStringLiteral("CONTROL"), QStringLiteral("DIALOG"), QStringLiteral("BATCH")});
        m_store = std::make_unique<DatabaseBatchReminderStore>(m_factory->dmDBConnection(), QStringLiteral("ANNA"));
    }

    void TearDown() override
    {
        // The store was built on the fixture's connection, so it has to go before the base class
        // takes the session down.
        m_store.reset();
        CacheSessionFixture::TearDown();
    }

    // Calls Clear() rather than relying on the constructor: the cleared state is the one for which
    // the store leaves rows out.
    static TReminderBuffer cleared()
    {
        TReminderBuffer reminder;
        reminder.Clear();
        return reminder;
    }

    // Moves the values away from their cleared state so that they get rows of their own. The event
    // date stays unset, because a stored template holds a rule for the date and not the date
    // itself.
    static TReminderBuffer filled(const QString &subject)
    {
        TReminderBuffer r = cleared();
        r.Description = subject;
        r.ReminderType = QStringLiteral("Call");
        r.Details = {QStringLiteral("first line"), QStringLiteral("second line")};
        r.SetAlarm = true;
        r.AlarmPriorMinutes = 30;
        r.Completed = true;
        // A formula, which is stored as text; a plain date goes to the number column instead.
        r.CompletedDateText = QStringLiteral("=TODAY+1");
        r.Private = true;
        r.Priority = 0;
        r.LoginName = QStringLiteral("=");
        r.DurationMinutes = 90;
        r.EventTimeMinutes = 9 * 60 + 15;
        r.PromptDuration = true;
        r.PromptLoginName = true;
        r.Selected = false;
        r.ResDateUsing = TReminderBuffer::DateBase::StartDate;
        r.DatePlusMinus = 1;
        r.NumDays = 5;
        return r;
    }

    static TBatchReminderBuffer batch(const QString &name, std::vector<TReminderBuffer> reminders)
    {
        TBatchReminderBuffer b;
        // -1 marks a batch that isn't stored yet; the save gives it a positive number.
        b.BatchNo = -1;
        b.BatchName = name;
        b.Description = name + QStringLiteral(" description");
        b.Reminders = std::move(reminders);
        return b;
    }

    /// The stored CONTROL rows of the template at `indexNo` of batch `name`: "id:text:number" joined by ";".
    static QString controlRows(const QString &name, int indexNo)
    {
        // Nulls become empty text, because in SQL a null part would turn the whole joined row into
        // null. An alarm of 30 minutes reads "3:30 minutes:", and a list index of 1 reads "9::1".
        const QString stored =
            value(QStringLiteral("select list(r, ';') from (select C.CONTROLID || ':' || coalesce(C.TEXTVALUE, '') "
                                 "|| ':' || coalesce(cast(C.NUMERICVALUE as varchar(30)), '') r from CONTROL C "
                                 "join DIALOG D on D.DIALOGNO = C.DIALOG_LINKNO join BATCH B on B.BATCHNO = "
                                 "D.BATCH_LINKNO where B.NAME = '%1' and D.INDEXNO = %2 order by C.CONTROLID)")
                      .arg(name)
                      .arg(indexNo))
                .toString();
        // Numbers in their shortest form.
        QStringList rows;
        for (const QString &row : stored.split(u';')) {
            QStringList parts = row.split(u':');
            // Only a row of exactly three parts with a number is reformatted. A text with a colon
            // in it splits into more parts and is joined again unchanged.
            if (parts.size() == 3 && !parts[2].isEmpty())
                parts[2] = QString::number(parts[2].toDouble(), 'g', 10);
            rows << parts.join(u':');
        }
        return rows.join(u';');
    }

    /// Every stored key of batches, templates and values, to see that a save kept or changed them.
    static QString allKeys()
    {
        // The letter keeps equal numbers from different tables apart. Keys alone are compared, so
        // a text changed in place doesn't show here.
        return value("select list(k, ';') from (select 'B' || BATCHNO k from BATCH union all select 'D' || DIALOGNO "
                     "from DIALOG union all select 'C' || CONTROLNO from CONTROL order by 1)")
            .toString();
    }

    void save(std::vector<TBatchReminderBuffer> batches)
    {
        // Loads first because SaveList works out its changes against the loaded state. Replacing
        // the batches also means that stored ones not passed in are deleted.
        TBatchReminderList list = m_store->LoadList();
        list.Batches = std::move(batches);
        m_store->SaveList(list);
    }

    std::unique_ptr<DatabaseBatchReminderStore> m_store;
};

TEST_F(BatchReminderStoreTest, values_in_their_empty_state_store_no_rows_but_the_four_list_indexes)
{
    save({batch(QStringLiteral("Empty"), {cleared()})});
    // Values 9, 23, 24 and 25 are list indexes, for which 0 is a real choice, so they are written
    // even when cleared. The other values leave no row, and a missing row reads back as the
    // cleared state.
    EXPECT_EQ(controlRows(QStringLiteral("Empty"), 1), QStringLiteral("9::1;23::1;24::0;25::0"));
    // Template places count from 1 in INDEXNO, while the Reminders vector counts from 0.
    EXPECT_EQ(value("select DIALOGID || '/' || INDEXNO || '/' || B.APPTYPE_LINKNO || '/' || B.AGENCY_LINKNO from "
                    "DIALOG D join BATCH B on B.BATCHNO = D.BATCH_LINKNO")
                  .toString(),
              QStringLiteral("1000000/1/2000/1"));
}

TEST_F(BatchReminderStoreTest, every_kind_of_value_is_stored_in_its_column_and_read_back)
{
    TReminderBuffer dated = filled(QStringLiteral("Dated"));
    dated.CompletedDate = QDate(2026, 3, 14);
    // Loading fills both the date and its text, so both must agree here or the comparison after
    // the load fails.
    dated.CompletedDateText = dated.CompletedDate.toString(StringFuncs::ShortDateFormat());
    save({batch(QStringLiteral("Kinds"), {filled(QStringLiteral("Pay deposit")), dated})});

    const QString rows = controlRows(QStringLiteral("Kinds"), 1);
    // Row 1 looks empty because the details are in BLOBVALUE, which controlRows doesn't read.
    // Flags are stored as X, and the alarm and duration as words with their unit.
    for (const char *row : {"1::", "2:X:", "3:30 minutes:", "4:X:", "5:=TODAY+1:", "6:Pay deposit:", "7:Call:",
                            "8:X:", "9::0", "10:=:", "12:90 minutes:", "17:X:", "22:X:", "23::0", "24::2", "25::1",
                            "26::5"}) {
        EXPECT_THAT(rows.split(u';'), testing::Contains(QString::fromLatin1(row))) << row;
    }
    // The time is a fraction of a day: 9:15 is 555 of 1440 minutes, or 0.385416..., which comes
    // back rounded to eight decimals.
    EXPECT_THAT(rows.split(u';'), testing::Contains(QStringLiteral("13::0.38541667")));
    // A plain date is kept as its day number.
    EXPECT_THAT(controlRows(QStringLiteral("Kinds"), 2).split(u';'), testing::Contains(QStringLiteral("5::46095")));
    // "first line" has 10 characters, so a line feed at position 12 means that a carriage return
    // stands at 11: the lines are joined by CRLF. The count of 2 covers both templates.
    EXPECT_EQ(value("select count(*) from CONTROL where CONTROLID = 1 and position(ascii_char(10) in BLOBVALUE) = 12")
                  .toInt(),
              2);

    const std::vector<TBatchReminderBuffer> loaded = m_store->LoadBatches();
    // ASSERT instead of EXPECT, because the lines below index into the vector.
    ASSERT_EQ(loaded.size(), 1u);
    ASSERT_EQ(loaded[0].GetReminderCount(), 2);
    TReminderBuffer expected = filled(QStringLiteral("Pay deposit"));
    EXPECT_EQ(loaded[0].Reminders[0], expected);
    EXPECT_EQ(loaded[0].Reminders[1], dated);
    EXPECT_EQ(loaded[0].BatchName, QStringLiteral("Kinds"));
    EXPECT_GT(loaded[0].BatchNo, 0);
}

TEST_F(BatchReminderStoreTest, three_batches_come_back_in_list_order_with_their_templates_in_place_order)
{
    std::vector<TReminderBuffer> templates;
    // Neither these subjects nor the batch names are in alphabetical order, so a load that sorted
    // by text would fail.
    for (const char *subject : {"third", "first", "second"})
        templates.push_back(filled(QString::fromLatin1(subject)));
    save({batch(QStringLiteral("One"), templates), batch(QStringLiteral("Two"), {cleared()}),
          batch(QStringLiteral("Three"), {filled(QStringLiteral("only"))})});

    const std::vector<TBatchReminderBuffer> loaded = m_store->LoadBatches();
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[0].BatchName, QStringLiteral("One"));
    EXPECT_EQ(loaded[1].BatchName, QStringLiteral("Two"));
    EXPECT_EQ(loaded[2].BatchName, QStringLiteral("Three"));
    EXPECT_EQ(loaded[1].Description, QStringLiteral("Two description"));
    ASSERT_EQ(loaded[0].GetReminderCount(), 3);
    EXPECT_EQ(loaded[0].Reminders[0].Description, QStringLiteral("third"));
    EXPECT_EQ(loaded[0].Reminders[2].Description, QStringLiteral("second"));
    // Read in key order, the places come out as 1,2,3, so the templates were also inserted in
    // their list order.
    EXPECT_EQ(value("select list(INDEXNO) from (select INDEXNO from DIALOG D join BATCH B on B.BATCHNO = "
                    "D.BATCH_LINKNO where B.NAME = 'One' order by DIALOGNO)")
                  .toString(),
              QStringLiteral("1,2,3"));
}

TEST_F(BatchReminderStoreTest, a_save_changes_what_changed_in_place_and_deletes_what_went)
{
    // One batch for each outcome: the first is edited, the second deleted from the list, and the
    // third loses its templates.
    save({batch(QStringLiteral("Kept"), {filled(QStringLiteral("a")), filled(QStringLiteral("b"))}),
          batch(QStringLiteral("Dropped"), {cleared()}), batch(QStringLiteral("Emptied"), {cleared()})});
    // The keys are noted before the edit. If the save deleted and inserted again, the names would
    // look right but these numbers would differ.
    const QString keptBatch = value("select BATCHNO from BATCH where NAME = 'Kept'").toString();
    const QString firstDialog =
        value("select DIALOGNO from DIALOG where INDEXNO = 1 and BATCH_LINKNO = " + keptBatch).toString();
    const QString subjectRow = value("select CONTROLNO from CONTROL where CONTROLID = 6 and DIALOG_LINKNO = "
                                     + firstDialog)
                                   .toString();

    TBatchReminderList list = m_store->LoadList();
    EXPECT_FALSE(list.Changed());
    list.Batches[0].BatchName = QStringLiteral("Renamed");
    list.Batches[0].Reminders[0].Description = QStringLiteral("changed");
    list.Batches[0].Reminders[0].SetAlarm = false;
    list.Batches[0].Reminders.pop_back();
    // A batch left without templates is not kept: after the save Renamed is the one batch in the
    // table. This edit comes before DeleteBatch(1), while index 2 still means Emptied.
    list.Batches[2].Reminders.clear();
    list.DeleteBatch(1);
    EXPECT_TRUE(list.Changed());
    m_store->SaveList(list);

    EXPECT_EQ(value("select list(NAME) from BATCH").toString(), QStringLiteral("Renamed"));
    EXPECT_EQ(value("select BATCHNO from BATCH").toString(), keptBatch);
    EXPECT_EQ(value("select list(DIALOGNO) from DIALOG").toString(), firstDialog);
    // Same key and new text: the value row was updated. There is one such row, because the subject
    // of the removed template went with it.
    EXPECT_EQ(value("select CONTROLNO || '/' || TEXTVALUE from CONTROL where CONTROLID = 6").toString(),
              subjectRow + QStringLiteral("/changed"));
    // Switching the alarm off returns value 2 to its empty state, so its row is deleted rather
    // than blanked.
    EXPECT_EQ(value("select count(*) from CONTROL where CONTROLID = 2").toInt(), 0);
    // Nothing is left of the templates of the batches that went.
    EXPECT_EQ(value("select count(*) from CONTROL C where not exists (select 1 from DIALOG D where D.DIALOGNO = "
                    "C.DIALOG_LINKNO)")
                  .toInt(),
              0);

    // Saving again what was loaded writes nothing.
    const QString keys = allKeys();
    TBatchReminderList again = m_store->LoadList();
    m_store->SaveList(again);
    EXPECT_EQ(allKeys(), keys);
}

TEST_F(BatchReminderStoreTest, another_agencys_batches_are_never_listed_nor_changed)
{
    // The type 2000 and the dialog id 1000000 are those our own batches use, so the agency number
    // is what keeps this batch off the list.
    run("insert into BATCH (BATCHNO, NAME, APPTYPE_LINKNO, AGENCY_LINKNO) values (900, 'Theirs', 2000, 2)");
    run("insert into DIALOG (DIALOGNO, BATCH_LINKNO, DIALOGID, INDEXNO) values (901, 900, 1000000, 1)");
    run("insert into CONTROL (CONTROLNO, CONTROLNAME, DIALOG_LINKNO, TEXTVALUE, CONTROLID) values "
        "(902, '6', 901, 'their subject', 6)");
    save({batch(QStringLiteral("Ours"), {cleared()})});

    TBatchReminderList list = m_store->LoadList();
    ASSERT_EQ(list.BatchCount(), 1);
    EXPECT_EQ(list.Batches[0].BatchName, QStringLiteral("Ours"));

    // A list that names their batch changes nothing of it: it is stored as a new batch of our agency.
    TBatchReminderBuffer forged = batch(QStringLiteral("Forged"), {filled(QStringLiteral("mine"))});
    // The number of a batch that wasn't in the load. The save must not take it as proof that the
    // batch is ours.
    forged.BatchNo = 900;
    list.Batches.clear();
    list.Batches.push_back(forged);
    m_store->SaveList(list);
    EXPECT_EQ(value("select NAME || '/' || AGENCY_LINKNO from BATCH where BATCHNO = 900").toString(),
              QStringLiteral("Theirs/2"));
    EXPECT_EQ(value("select TEXTVALUE from CONTROL where CONTROLNO = 902").toString(), QStringLiteral("their subject"));
    // Ours is gone because the list was cleared before the save, which deletes what it no longer
    // holds.
    EXPECT_EQ(value("select list(NAME) from BATCH where AGENCY_LINKNO = 1").toString(), QStringLiteral("Forged"));
}

TEST_F(BatchReminderStoreTest, a_failed_save_changes_nothing)
{
    save({batch(QStringLiteral("Before"), {filled(QStringLiteral("a"))})});
    TBatchReminderList list = m_store->LoadList();
    // The list holds an addition as well as a rename, so a save that stopped halfway could leave a
    // new batch behind.
    list.Batches.push_back(batch(QStringLiteral("Added"), {cleared()}));
    list.Batches[0].BatchName = QStringLiteral("After");
    // Another agent renames the batch after this load: the save from the older load is refused whole.
    run("update BATCH set NAME = 'Elsewhere'");
    // Taken after the other agent's rename and before the save, so a difference could come only
    // from the refused save.
    const QString keys = allKeys();
    const QString failure = failureOf<Exception>([&] { m_store->SaveList(list); });
    EXPECT_THAT(failure.toStdString(), testing::StartsWith("Error Saving Batch Reminder List: "));
    EXPECT_EQ(allKeys(), keys);
    EXPECT_EQ(value("select NAME from BATCH").toString(), QStringLiteral("Elsewhere"));
}

TEST_F(BatchReminderStoreTest, only_a_login_that_may_change_settings_saves_batches)
{
    save({batch(QStringLiteral("Before"), {cleared()})});
    // Lowered after the first save, which needed the permission. Loading still works at this
    // level; the check sits in SaveList.
    m_session->SetUserAuthorization(3);
    TBatchReminderList list = m_store->LoadList();
    EXPECT_EQ(list.BatchCount(), 1);
    list.Batches[0].BatchName = QStringLiteral("After");
    EXPECT_THAT(failureOf<Exception>([&] { m_store->SaveList(list); }).toStdString(),
                testing::HasSubstr("No permission to change settings."));
    EXPECT_EQ(value("select NAME from BATCH").toString(), QStringLiteral("Before"));
}

TEST_F(BatchReminderStoreTest, a_value_row_under_the_wrong_name_stops_reading)
{
    save({batch(QStringLiteral("Odd"), {cleared()})});
    // Value 9 is stored even for a cleared template, so there is certainly a row to alter. Reading
    // compares the name with the id and throws on a mismatch, rather than putting a value into the
    // wrong field.
    run("update CONTROL set CONTROLNAME = 'PRIORITY' where CONTROLID = 9");
    EXPECT_EQ(failureOf<Exception>([&] { m_store->LoadBatches(); }),
              QStringLiteral("PROGRAMMER'S NOTE: Invalid ControlName or ControlID for Control 9"));
}

TEST(BatchReminderCells, both_grids_show_a_template_as_the_batch_windows_do)
{
    TReminderBuffer r;
    r.Clear();
    r.LoginName = QStringLiteral("=");
    r.ResDateUsing = TReminderBuffer::DateBase::ReturnDate;
    r.DatePlusMinus = 1;
    r.NumDays = 3;
    r.EventTimeMinutes = 9 * 60;
    r.DurationMinutes = 75;
    r.SetAlarm = true;
    r.AlarmPriorMinutes = 15;
    r.Priority = 2;
    r.Completed = true;
    r.CompletedDateText = QStringLiteral("=TODAY");
    const QStringList designer = DesignerCells(r);
    // The cells are matched to columns by position, so both lists must have the same length; this
    // also guards the indexes below.
    ASSERT_EQ(designer.size(), BatchReminderColumns().size());
    EXPECT_EQ(designer[0], QStringLiteral("Yes"));
    // The designer has no res card to date from, so it shows the rule in words where the run grid
    // shows a date.
    EXPECT_EQ(designer[1], QStringLiteral("Trip Return Date minus 3 days"));
    EXPECT_EQ(designer[2], QStringLiteral("9:00 AM"));
    // 75 minutes split into 1 hour and 15 minutes; the unit stays plural even for 1.
    EXPECT_EQ(designer[5], QStringLiteral("1 hours, 15 minutes"));
    EXPECT_EQ(designer[7], QStringLiteral("<Current User>"));
    EXPECT_EQ(designer[8], QStringLiteral("Low"));
    // 9:00 less the 15 minutes of notice. The designer gives the time alone, while the run grid
    // puts the event date in front.
    EXPECT_EQ(designer[11], QStringLiteral("8:45 AM"));
    EXPECT_EQ(designer[12], QStringLiteral("Yes"));
    EXPECT_EQ(designer[13], QStringLiteral("=TODAY"));

    r.EventDate = QDate(2026, 5, 15);
    r.EventDateText = r.EventDate.toString(StringFuncs::ShortDateFormat());
    const QStringList run = RunCells(r, QStringLiteral("ANNA"));
    EXPECT_EQ(run[0], QString());
    EXPECT_EQ(run[1], r.EventDateText);
    // The run grid knows who is running the batch, so "=" becomes that login instead of <Current
    // User>.
    EXPECT_EQ(run[7], QStringLiteral("ANNA"));
    EXPECT_EQ(run[11], r.EventDateText + QStringLiteral(" 8:45 AM"));
    EXPECT_EQ(run[12], QStringLiteral("yes"));
    // The time and duration are still set in the buffer; a timeless template merely hides them.
    r.Timeless = true;
    EXPECT_EQ(DesignerCells(r)[2], QString());
    EXPECT_EQ(DesignerCells(r)[5], QString());
}
