/*
 * Checks the date edit with its drop-down calendar, the date functions beside it, two combo boxes
 * and the file that caches lookup lists. The DateEditWindow tests set the locale, build a dialog
 * with show(), and then type, open the calendar or send it keys, reading the result back from the
 * edit. Messages are collected in m_messages. The remaining tests need no dialog and work on the
 * function or widget directly.
 */
#include "ui/veloredits.h"

#include "recordingmessagepresenter.h"
#include "screenshot.h"

#include "data/worddate.h"
#include "ui/raizecompfuncs.h"
#include "platform/exception.h"
#include "util/lookuplist.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDialog>
#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

/// A shown dialog holding a date edit and a plain edit after it; today is 10 June 2024.
class DateEditWindow : public ::testing::Test
{
protected:
    void SetUp() override { useLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void TearDown() override
    {
        // The edit is deleted before the locale and the fixed day it was made with are replaced.
        m_dialog.reset();
        setWordDateToday({});
        setWordDateLocale(QLocale::system());
        QLocale::setDefault(QLocale::c());
    }

    // Sets everything that date reading depends on. A test may call it again to change the order
    // of day and month, before it builds the edit with show().
    static void useLocale(const QLocale &locale)
    {
        QLocale::setDefault(locale);
        setWordDateLocale(locale);
        setWordDateToday([] { return QDate(2024, 6, 10); });
    }

    // Replaces the dialog of an earlier call and deletes its edit. The plain field is made after
    // the date edit so that Tab leads from one to the other.
    TVlDateEdit *show()
    {
        m_dialog = std::make_unique<QDialog>();
        auto *edit = new TVlDateEdit(m_dialog.get());
        m_next = new QLineEdit(m_dialog.get());
        auto *layout = new QVBoxLayout(m_dialog.get());
        layout->addWidget(edit);
        layout->addWidget(m_next);
        m_dialog->show();
        m_dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
        edit->setFocus();
        return edit;
    }

    RecordingMessagePresenter m_messages;
    std::unique_ptr<QDialog> m_dialog;
    QLineEdit *m_next = nullptr;
};

TEST(StepDate, months_and_years_keep_the_day_but_never_pass_the_month_end)
{
    struct Case
    {
        int amount;
        // 0 steps by days, 1 by months and 2 by years.
        int unit;
        QDate from;
        // The day is kept where the target month has it, else the last day is used: 31 March 2025
        // less a month is 28 February, 31 January 2024 plus a month is 29 February, and 29
        // February 2024 plus a year is 28 February 2025.
        QDate expected;
    } const cases[] = {
        {-1, 1, QDate(2025, 3, 31), QDate(2025, 2, 28)},
        {1, 1, QDate(2024, 1, 31), QDate(2024, 2, 29)},
        {1, 2, QDate(2024, 2, 29), QDate(2025, 2, 28)},
        {10, 0, QDate(2024, 12, 25), QDate(2025, 1, 4)},
        {0, 1, QDate(2024, 5, 31), QDate(2024, 5, 31)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(StepDate(c.amount, c.unit, c.from), c.expected);
    }
}

TEST_F(DateEditWindow, typed_text_reads_any_four_digit_year_in_the_user_order)
{
    struct Case
    {
        const char *name;
        QLocale locale;
        const char *typed;
        // The same "03/04/2025" is 3 April for the British locale and 4 March for the American
        // one. A year of four digits is taken as typed, even 1955, while the two digits 55 become
        // 2055.
        QDate expected;
    } const cases[] = {
        {"day first", QLocale(QLocale::English, QLocale::UnitedKingdom), "03/04/2025", QDate(2025, 4, 3)},
        {"birth date before 1980", QLocale(QLocale::English, QLocale::UnitedKingdom), "14/07/1955", QDate(1955, 7, 14)},
        {"month first", QLocale(QLocale::English, QLocale::UnitedStates), "03/04/2025", QDate(2025, 3, 4)},
        {"two-digit year keeps its window", QLocale(QLocale::English, QLocale::UnitedStates), "7/4/55", QDate(2055, 7, 4)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        useLocale(c.locale);
        TVlDateEdit *edit = show();
        edit->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(edit->Date(), c.expected);
        // The function must agree with the edit when it is given the order of the current locale.
        EXPECT_EQ(TextToDate(QString::fromUtf8(c.typed), DateEntryOrder()), c.expected);
    }
    // Neither 31 can be a month, so the text is no date.
    EXPECT_THROW(TextToDate(QStringLiteral("31/31/1999"), 2), ConversionError);
}

TEST_F(DateEditWindow, program_dates_drop_their_time_and_expressions_stay_as_typed)
{
    TVlDateEdit *edit = show();
    // The time is cut off, not rounded: 18:00 stays on 5 March, where TDateEdit::SetValue() would
    // go on to the next day.
    edit->SetDate(QDateTime(QDate(2024, 3, 5), QTime(18, 0)));
    EXPECT_EQ(edit->Date(), QDate(2024, 3, 5));
    EXPECT_EQ(edit->text(), QStringLiteral("3/5/2024"));

    edit->SetResolveDateExpr(false);
    edit->SetEditText(QStringLiteral("=+1"));
    EXPECT_EQ(edit->text(), QStringLiteral("=+1"));
    EXPECT_EQ(edit->Date(), QDate(2024, 6, 11));
}

TEST_F(DateEditWindow, bad_text_keeps_the_focus_with_the_message)
{
    TVlDateEdit *edit = show();
    edit->setText(QStringLiteral("45/45/2024"));
    EXPECT_THROW(edit->Date(), ConversionError);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("31/31/2024"));
    QTest::keyClick(edit, Qt::Key_Tab);
    // Exactly one message: the Date() call that threw above added none of its own.
    ASSERT_EQ(m_messages.errors, QStringList{QStringLiteral("Invalid Date. Please enter again. (MM/DD/YYYY)")});
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), QStringLiteral("31/31/2024")) << "kept for correcting";

    // Moving to a cancel button checks the text as well.
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), m_dialog.get());
    MarkCancelButton(cancel);
    // A child added to a dialog already on screen stays hidden until shown, and a hidden button
    // cannot take the focus.
    cancel->show();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("99/99/2024"));
    cancel->setFocus();
    EXPECT_EQ(m_messages.errors.size(), 2);
    EXPECT_TRUE(edit->hasFocus());
    // The calendar opens on today for a text already refused, and a click on a day fills the edit.
    edit->DropDown();
    ASSERT_NE(edit->Calendar(), nullptr);
    EXPECT_EQ(m_messages.errors.size(), 2);
    // The calendar falls back to the computer's own date, not to the fixed 10 June.
    EXPECT_EQ(edit->Calendar()->selectedDate(), QDate::currentDate());
}

TEST_F(DateEditWindow, a_click_on_a_day_of_the_calendar_fills_the_edit)
{
    TVlDateEdit *edit = show();
    edit->SetDate(QDate(2024, 6, 10));
    // Created after SetDate(), so only the change made by the click is counted.
    QSignalSpy changed(edit, &TDateEdit::OnValueChanged);
    edit->DropDown();
    ASSERT_NE(edit->Calendar(), nullptr);
    // The days are drawn by an item view inside Qt's calendar widget, and a click on one has to go
    // to that view.
    auto *days = edit->Calendar()->findChild<QAbstractItemView *>();
    ASSERT_NE(days, nullptr);
    // Row 0 holds the weekday names.
    QModelIndex day;
    for (int row = 1; row < days->model()->rowCount() && !day.isValid(); ++row)
        for (int column = 0; column < days->model()->columnCount(); ++column) {
            const QModelIndex cell = days->model()->index(row, column);
            // The cells of the neighbouring months show only their last or first days, so "20" can
            // only be 20 June.
            if (cell.data().toString() == u"20") {
                day = cell;
                break;
            }
        }
    ASSERT_TRUE(day.isValid());
    // Item views take mouse events on their viewport, and visualRect() gives the cell's place in
    // it.
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(day).center());
    EXPECT_EQ(edit->Calendar(), nullptr) << "the pick closes the calendar";
    EXPECT_EQ(edit->text(), QStringLiteral("6/20/2024"));
    EXPECT_EQ(edit->Date(), QDate(2024, 6, 20));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(DateEditWindow, calendar_keys_step_and_enter_takes_the_date)
{
    struct Case
    {
        const char *name;
        QDate start;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QDate expected;
    } const cases[] = {
        {"page up is a month back", QDate(2025, 3, 31), Qt::Key_PageUp, Qt::NoModifier, QDate(2025, 2, 28)},
        {"ctrl page down is a year on", QDate(2024, 2, 29), Qt::Key_PageDown, Qt::ControlModifier, QDate(2025, 2, 28)},
        {"down is a week", QDate(2024, 6, 10), Qt::Key_Down, Qt::NoModifier, QDate(2024, 6, 17)},
        {"left is a day", QDate(2024, 6, 1), Qt::Key_Left, Qt::NoModifier, QDate(2024, 5, 31)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TVlDateEdit *edit = show();
        edit->SetDate(c.start);
        edit->DropDown();
        ASSERT_NE(edit->Calendar(), nullptr);
        EXPECT_EQ(edit->Calendar()->selectedDate(), c.start);
        saveScreenshot(edit->CalendarWindow(), QStringLiteral("date-calendar"));
        // The key only moves the selection within the calendar, and Return then writes it to the
        // edit and closes the calendar. Page Up from 31 March 2025 lands on 28 February, following
        // the month-end rule of StepDate().
        QTest::keyClick(edit->Calendar(), c.key, c.modifiers);
        QTest::keyClick(edit->Calendar(), Qt::Key_Return);
        EXPECT_EQ(edit->Calendar(), nullptr);
        EXPECT_EQ(edit->Date(), c.expected);
    }
}

TEST_F(DateEditWindow, escape_closes_the_calendar_and_a_click_right_after_does_not_reopen_it)
{
    TVlDateEdit *edit = show();
    edit->SetDate(QDate(2024, 6, 10));
    edit->DropDown();
    ASSERT_NE(edit->Calendar(), nullptr);
    QTest::keyClick(edit->Calendar(), Qt::Key_Right);
    QTest::keyClick(edit->Calendar(), Qt::Key_Escape);
    EXPECT_EQ(edit->Calendar(), nullptr);
    // The Right key had moved the calendar to 11 June, but Escape drops that and the edit keeps
    // its date.
    EXPECT_EQ(edit->Date(), QDate(2024, 6, 10));
    edit->DropDown(); // the click that closed it
    EXPECT_EQ(edit->Calendar(), nullptr);

    edit->SetReadOnly(true);
    EXPECT_FALSE(edit->Button()->isVisible());
    edit->SetReadOnly(false);
    EXPECT_TRUE(edit->Button()->isVisible());

    // After this call a read-only edit keeps its button, which was hidden a moment ago, and its
    // disabled background matches the active one.
    RaizeCompFuncs::KeepEditColors(edit);
    edit->SetReadOnly(true);
    EXPECT_TRUE(edit->Button()->isVisible());
    EXPECT_EQ(edit->palette().color(QPalette::Disabled, QPalette::Base),
              edit->palette().color(QPalette::Active, QPalette::Base));
}

TEST(LookupComboBox, desired_number_selects_past_the_blank_entry_which_reads_minus_one)
{
    TLookupComboBox combo;
    // The blank entry carries the same number as "B" and comes first, so a plain search for 7
    // would stop at it.
    combo.addLookupItem(QString(), 7);
    combo.addLookupItem(QStringLiteral("A"), 5);
    combo.addLookupItem(QStringLiteral("B"), 7);
    combo.SetDesiredNo(7);
    EXPECT_EQ(combo.currentText(), QStringLiteral("B"));
    EXPECT_EQ(combo.ObjectNo(), 7);
    combo.setCurrentIndex(0);
    // The blank entry reads as -1 although it was added with 7.
    EXPECT_EQ(combo.ObjectNo(), -1);
    combo.SetDesiredNo(99);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.ObjectNo(), -1);
}

TEST(VlComboBox, drop_down_widens_to_the_longest_item_and_the_scroll_bar)
{
    TVlComboBox combo;
    combo.resize(60, 24);
    combo.setMaxVisibleItems(8);
    const QString longest = QStringLiteral("A rather long item text");
    // Measured with the combo's own font, so the expected width holds on any platform. The 8 is
    // the room added to the text.
    const int textWidth = QFontMetrics(combo.font()).horizontalAdvance(longest) + 8;
    combo.addItem(longest);
    EXPECT_EQ(combo.DropDownWidth(), qMax(60, textWidth));
    // With 30 items and only 8 visible, a scroll bar is needed. The numbers are shorter than the
    // long text, so its width is all that is added.
    for (int i = 0; i < 29; ++i)
        combo.addItem(QString::number(i));
    EXPECT_EQ(combo.DropDownWidth(),
              qMax(60, textWidth) + combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    combo.SetMaxDropDownWidth(80);
    EXPECT_EQ(combo.DropDownWidth(), 80);
    combo.SetMaxDropDownWidth(20); // below the combo's width: no limit
    EXPECT_EQ(combo.MaxDropDownWidth(), 0);
}

TEST(CacheFile, a_section_round_trips_and_reads_as_an_ini_file)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("lists.ini"));
    LookupList list;
    list.add(QStringLiteral("A"), 5);
    list.add(QStringLiteral("B"), 7);
    // The temporary object is gone at the end of this statement, before Python opens the file.
    TCacheFile(fileName).SaveToCache(list, QStringLiteral("Vendors"));

    QProcess python;
    // An independent reader checks that the file is plain ini. The test needs python3 on the path,
    // and optionxform=str keeps the keys in capitals, which configparser would otherwise turn to
    // lower case.
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import configparser,sys\n"
                                 "c=configparser.ConfigParser()\nc.optionxform=str\nc.read(sys.argv[1])\n"
                                 "print(','.join(k+'='+v for k,v in c['Vendors'].items()))"),
                  fileName});
    ASSERT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed(),
              QStringLiteral("COUNT=2,ITEM1=A,RECORDNO1=5,ITEM2=B,RECORDNO2=7"));

    TLookupComboBox combo;
    combo.LoadFromCache(fileName, QStringLiteral("Vendors"));
    ASSERT_EQ(combo.count(), 2);
    // The file numbers its items from 1 and the combo from 0, so this is ITEM2 with its RECORDNO2
    // of 7.
    EXPECT_EQ(combo.RecordNoAt(1), 7);

    QFile broken(dir.filePath(QStringLiteral("broken.ini")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // COUNT promises two items, but the second has no RECORDNO2.
    broken.write("[Vendors]\nCOUNT=2\nITEM1=A\nRECORDNO1=5\nITEM2=B\n");
    broken.close();
    LookupList kept;
    // An entry already in the list shows that a failed load leaves the list as it was.
    kept.add(QStringLiteral("kept"), 1);
    try {
        TCacheFile(broken.fileName()).LoadFromCache(kept, QStringLiteral("Vendors"));
        ADD_FAILURE() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("CACHE FILE ERROR"));
    }
    ASSERT_EQ(kept.count(), 1);
    EXPECT_EQ(kept.text(0), QStringLiteral("kept"));
}

} // namespace
