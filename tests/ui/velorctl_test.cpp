/*
 * Drives the decimal, whole-number and date edits with key, mouse and focus events in a shown
 * dialog, and checks the text, value and messages that come out. The fixture tests call
 * show<Edit>() first, mostly type through typeAndLeave(), then compare m_messages.errors with the
 * exact wording. Whether the focus stays on the edit or reaches m_next tells if leaving was
 * refused. The locale and today's date are shared by the whole process, so SetUp() fixes them and
 * TearDown() replaces them again.
 */
#include "ui/velorctl.h"

#include "recordingmessagepresenter.h"

#include "data/dataset/params.h"
#include "data/worddate.h"
#include "platform/exception.h"

#include <QDialog>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

/**
 * A shown, active dialog with the edit under test, a plain edit after it, a
 * default OK button and a Cancel button; English (United States) locale,
 * today fixed at 10 June 2024.
 */
class EditWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Expected texts such as "1,234.50" and "(MM/DD/YYYY)" depend on the locale. Qt's default
        // and the one used for dates are separate settings, so both are set.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        setWordDateLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        // With today fixed, "=+7" gives 17 June 2024 on whatever day the tests run.
        setWordDateToday([] { return QDate(2024, 6, 10); });
    }

    void TearDown() override
    {
        // The dialog and its edits go first, while the fixed day, the locale and m_messages they
        // may use are still in place.
        m_dialog.reset();
        setWordDateToday({});
        setWordDateLocale(QLocale::system());
        QLocale::setDefault(QLocale::c());
    }

    // Builds a new dialog on each call and returns its edit with the focus. Assigning m_dialog
    // deletes the previous dialog with all its children, so a pointer returned by an earlier call
    // must not be used afterwards.
    template<typename Edit>
    Edit *show()
    {
        m_dialog = std::make_unique<QDialog>();
        auto *edit = new Edit(m_dialog.get());
        // Qt's tab order follows the order of creation, so this field has to be made right after
        // the edit for Tab to land on it.
        m_next = new QLineEdit(m_dialog.get());
        m_ok = new QPushButton(QStringLiteral("OK"), m_dialog.get());
        // A Return key that the edit lets through clicks this button and accepts the dialog.
        m_ok->setDefault(true);
        m_cancel = new QPushButton(QStringLiteral("Cancel"), m_dialog.get());
        MarkCancelButton(m_cancel);
        QObject::connect(m_ok, &QPushButton::clicked, m_dialog.get(), &QDialog::accept);
        QObject::connect(m_cancel, &QPushButton::clicked, m_dialog.get(), &QDialog::reject);
        auto *layout = new QVBoxLayout(m_dialog.get());
        layout->addWidget(edit);
        layout->addWidget(m_next);
        layout->addWidget(m_ok);
        layout->addWidget(m_cancel);
        m_dialog->show();
        m_dialog->activateWindow();
        // Focus is only given within an active window, so without this wait the hasFocus() checks
        // could fail at random. EXPECT is used because ASSERT cannot stand in a function that
        // returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
        edit->setFocus();
        return edit;
    }

    /// Types `text` into the focused edit and presses Tab.
    static void typeAndLeave(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        // With everything selected, the first key typed replaces the old text instead of adding to
        // it.
        edit->selectAll();
        // keyClicks() with an empty string sends no key at all, so the selected text has to be
        // removed with Delete.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
        // Tab tries to move the focus on, and this is what starts the check of the text.
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    // Collects the messages raised during a test. The list grows until a test clears it, and being
    // declared before m_dialog it also outlives the dialog.
    RecordingMessagePresenter m_messages;
    std::unique_ptr<QDialog> m_dialog;
    // This field and the two buttons belong to m_dialog and are replaced by each show().
    QLineEdit *m_next = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

using DecimalEdit = EditWindow;
using NumEdit = EditWindow;
using DateEdit = EditWindow;
using ValidatingEdit = EditWindow;

// One typed text with its outcome. An accepted text is compared by value and moves the focus on; a
// refused one is compared by message and keeps it.
struct TypedCase
{
    const char *name;
    const char *typed;
    // Whole number of hundredths, so 1,234.50 is 123450. It is not compared when the text is
    // refused.
    qint64 value;
    // Text in the edit after Tab: reformatted when accepted, exactly as typed when refused.
    const char *shown;
    const char *error; // empty when the text is accepted
};

TEST_F(DecimalEdit, typed_amounts_are_read_rounded_and_shown_or_refused_keeping_focus)
{
    // 12.345 is 1234.5 hundredths and becomes 1235. -12.345 becomes -1235 rather than -1234,
    // because the size is rounded and the sign put back. The twenty nines exceed
    // 9223372036854775807, the largest qint64, and are refused as out of range, not as unreadable;
    // the range reads 0.00 .. 0.00 because no limits were set.
    const TypedCase cases[] = {
        {"grouped with one decimal", "1,234.5", 123450, "1,234.50", ""},
        {"surplus decimal rounds half up", "12.345", 1235, "12.35", ""},
        {"surplus decimal below half drops", "12.344", 1234, "12.34", ""},
        {"negative rounds on the magnitude", "-12.345", -1235, "-12.35", ""},
        {"trailing minus", "5-", -500, "-5.00", ""},
        {"no digits", "-", 0, "0.00", ""},
        {"second decimal point", "1.2.3", 0, "1.2.3", "Invalid Number. Please enter again."},
        {"second minus", "-1-", 0, "-1-", "Invalid Number. Please enter again."},
        {"more digits than 64 bits hold", "99999999999999999999", 0, "99999999999999999999",
         "Invalid Number.  Number must be in range 0.00 .. 0.00"},
    };
    // One edit serves all the rows, so each row also shows that a refused text before it does not
    // disturb the next one.
    auto *edit = show<TDecimalEdit>();
    for (const TypedCase &c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.errors.clear();
        typeAndLeave(edit, QString::fromUtf8(c.typed));
        if (*c.error) {
            // Comparing the whole list checks the wording and also that the message came exactly
            // once.
            EXPECT_EQ(m_messages.errors, QStringList{QString::fromUtf8(c.error)});
            EXPECT_TRUE(edit->hasFocus());
            EXPECT_FALSE(edit->CanExit());
        } else {
            EXPECT_EQ(m_messages.errors, QStringList{});
            EXPECT_TRUE(m_next->hasFocus());
            EXPECT_EQ(edit->Value(), c.value);
        }
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
    }
}

TEST_F(DecimalEdit, limits_scale_with_digits_and_show_as_amounts_in_the_message)
{
    auto *edit = show<TDecimalEdit>();
    // Limits are given in the stored unit: 99999999 stands for 999,999.99. The text 1,000,000.00
    // is read as 100000000, one above it.
    edit->SetMax(99999999);
    typeAndLeave(edit, QStringLiteral("1,000,000.00"));
    EXPECT_EQ(m_messages.errors,
              QStringList{QStringLiteral("Invalid Number.  Number must be in range 0.00 .. 999,999.99")});
    EXPECT_TRUE(edit->hasFocus());

    m_messages.errors.clear();
    typeAndLeave(edit, QStringLiteral("999,999.99"));
    EXPECT_EQ(m_messages.errors, QStringList{});
    EXPECT_EQ(edit->Value(), 99999999);

    // Digits 3 multiplies the limits by 100.
    edit->SetMin(-5);
    edit->SetMax(5);
    // The limits -5 and 5 now stand for -500 and 500 hundredths. The typed 5.01 is 501, one too
    // many, and the message shows the scaled limits as amounts.
    edit->SetDigits(3);
    typeAndLeave(edit, QStringLiteral("5.01"));
    EXPECT_EQ(m_messages.errors,
              QStringList{QStringLiteral("Invalid Number.  Number must be in range -5.00 .. 5.00")});
}

TEST_F(DecimalEdit, decimals_set_the_scale_of_the_stored_whole_number)
{
    auto *edit = show<TDecimalEdit>();
    edit->SetDecimals(0);
    // The stored number stays 100 from here on and only the place of the point changes: "100" with
    // no decimals, "0.100" with three, "1.00" with two.
    edit->SetValue(100);
    EXPECT_EQ(edit->text(), QStringLiteral("100"));
    edit->SetDecimals(3);
    EXPECT_EQ(edit->text(), QStringLiteral("0.100"));
    // Switching to currency sets the decimals to 2 by itself, replacing the 3 set just before.
    edit->SetIsCurrency(true);
    EXPECT_EQ(edit->Decimals(), 2);
    EXPECT_EQ(edit->text(), QStringLiteral("1.00"));

    edit->SetValue(0);
    EXPECT_EQ(edit->text(), QStringLiteral("0.00"));
    // The shown text follows at once, without the value being set again.
    edit->SetBlankZero(true);
    EXPECT_EQ(edit->text(), QString());
}

// Setting a value that is already shown must still clear the marks of the user's editing, even
// though the text does not change.
TEST_F(DecimalEdit, a_value_put_in_over_the_same_text_leaves_the_edit_as_a_fresh_text_does)
{
    struct Case
    {
        const char *name;
        std::function<void(TDecimalEdit &)> touch; // what the user did to the shown "12.50"
    };
    const Case cases[] = {
        {"typed", [](TDecimalEdit &e) { e.selectAll(); QTest::keyClicks(&e, QStringLiteral("12.50")); }},
        {"selected", [](TDecimalEdit &e) { e.setSelection(1, 2); }},
        {"cursor moved", [](TDecimalEdit &e) { e.setCursorPosition(0); }},
        {"untouched", [](TDecimalEdit &) {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new edit for each row, so that no undo step or selection is carried over from the row
        // before.
        auto *edit = show<TDecimalEdit>();
        edit->SetValue(1250);
        c.touch(*edit);
        // The row only means something if the user's action left the text the same, so the test
        // stops here otherwise.
        ASSERT_EQ(edit->text(), QStringLiteral("12.50"));
        edit->SetValue(1250);
        EXPECT_EQ(edit->text(), QStringLiteral("12.50"));
        EXPECT_FALSE(edit->isModified());
        EXPECT_FALSE(edit->hasSelectedText());
        EXPECT_FALSE(edit->isUndoAvailable());
        // 5 is the length of "12.50", so the cursor stands at the end.
        EXPECT_EQ(edit->cursorPosition(), 5);
    }
}

TEST_F(DecimalEdit, blank_edit_reads_zero_and_reports_a_change_only_while_editable)
{
    auto *edit = show<TDecimalEdit>();
    edit->SetAllowBlank(true);
    edit->SetMin(100); // a blank edit is not out of range
    edit->SetMax(100000);
    QSignalSpy changed(edit, &TBaseEdit::OnValueChanged);
    // Leaving the edit blank reads as 0, the value it already had, so no change is reported.
    typeAndLeave(edit, QString());
    EXPECT_EQ(m_messages.errors, QStringList{});
    EXPECT_EQ(edit->Value(), 0);
    EXPECT_EQ(changed.count(), 0);

    // "2" is read as 200 hundredths, inside the limits 100 to 100000. The change is reported on
    // leaving, before Value() is called.
    typeAndLeave(edit, QStringLiteral("2"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(edit->Value(), 200);
    EXPECT_EQ(changed.count(), 1); // reading again finds the same value

    // setText() still works on a read-only edit. The new text is read as 300, but the count of
    // changes stays at 1.
    edit->setReadOnly(true);
    edit->setText(QStringLiteral("3"));
    EXPECT_EQ(edit->Value(), 300);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(DecimalEdit, letters_typed_are_dropped)
{
    auto *edit = show<TDecimalEdit>();
    QTest::keyClicks(edit, QStringLiteral("1a2b.5x"));
    // The edit was not left, so the text is not yet reformatted to "12.50".
    EXPECT_EQ(edit->text(), QStringLiteral("12.5"));
}

TEST_F(DecimalEdit, shortcuts_reach_the_edit_whatever_text_their_key_carries)
{
    auto *edit = show<TDecimalEdit>();
    edit->SetDecimals(2);
    edit->SetValue(0);
    edit->setFocus();
    // Some platforms give Ctrl+A the text "a": it selects all, it is not a letter to drop.
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    // The event is built and sent by hand to choose the text it carries. Had it been dropped as a
    // letter, the digits typed next would join the "0.00" already there instead of replacing it.
    QApplication::sendEvent(edit, &selectAll);
    QTest::keyClicks(edit, QStringLiteral("1234.50"));
    EXPECT_EQ(edit->text(), QStringLiteral("1234.50"));
}

TEST_F(NumEdit, range_and_width_rules_give_the_exact_messages)
{
    struct Case
    {
        const char *name;
        qint64 min;
        qint64 max;
        TVlNumType type;
        const char *typed;
        const char *error;
    };
    // A max of 0 means no upper limit, so with min 1 the message says "greater than 0", one below
    // the min. With no limits set, vlntInteger still holds the number to 32 bits, which 3000000000
    // exceeds. A number beyond 64 bits is refused here as unreadable, unlike in the decimal edit.
    // The last row shows that the max itself is allowed.
    const Case cases[] = {
        {"below min without max", 1, 0, TVlNumType::vlntComp, "0",
         "Invalid Number.  Number must be greater than 0"},
        {"above max", 1, 10, TVlNumType::vlntComp, "11", "Invalid Number.  Number must be in range 1 .. 10"},
        {"below min with max", 5, 10, TVlNumType::vlntComp, "-2", "Invalid Number.  Number must be in range 5 .. 10"},
        {"32-bit overflow", 0, 0, TVlNumType::vlntInteger, "3000000000",
         "Invalid Number.  Number must be in range -2147483648 .. 2147483647"},
        {"beyond 64 bits", 0, 0, TVlNumType::vlntComp, "99999999999999999999",
         "Invalid Number. Please enter again."},
        {"inside the range", 1, 10, TVlNumType::vlntComp, "10", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new edit for each row, because limits left behind would act on the next ones: a min
        // above a max already set is taken as that max.
        auto *edit = show<TNumEdit>();
        edit->SetNumType(c.type);
        edit->SetMin(c.min);
        edit->SetMax(c.max);
        // Cleared only after show(), which deletes the previous row's dialog while its edit may
        // still hold a refused text.
        m_messages.errors.clear();
        typeAndLeave(edit, QString::fromUtf8(c.typed));
        if (*c.error) {
            EXPECT_EQ(m_messages.errors, QStringList{QString::fromUtf8(c.error)});
            EXPECT_TRUE(edit->hasFocus());
        } else {
            EXPECT_EQ(m_messages.errors, QStringList{});
            EXPECT_TRUE(m_next->hasFocus());
            EXPECT_EQ(edit->Value(), QString::fromUtf8(c.typed).toLongLong());
        }
    }
}

TEST_F(NumEdit, limits_pull_the_value_in_and_set_the_zero_padding)
{
    auto *edit = show<TNumEdit>();
    edit->SetMin(-99);
    edit->SetMax(9999);
    // The padding takes its width from the longer limit: 9999 has four characters and -99 three,
    // so 7 is shown as "0007". The minus sign counts as one of the four, which gives "-007".
    edit->SetLeadZeros(true);
    edit->SetValue(7);
    EXPECT_EQ(edit->text(), QStringLiteral("0007"));
    edit->SetValue(-7);
    EXPECT_EQ(edit->text(), QStringLiteral("-007"));

    // This deletes the first dialog, so `edit` must not be used below.
    auto *other = show<TNumEdit>();
    other->SetMin(5);
    other->SetValue(7);
    // A max of 0 sets no limit, so 7 stays. The max of 6 set next pulls it down to 6.
    other->SetMax(0);
    EXPECT_EQ(other->Value(), 7);
    other->SetMax(6);
    EXPECT_EQ(other->Value(), 6);
    other->SetMin(9); // a min above max is taken as max
    EXPECT_EQ(other->Min(), 6);

    // A new limit adjusts the value, but a value set outside the limits, here 6 to 6, is refused
    // with an error and leaves the edit empty.
    EXPECT_THROW(other->SetValue(50), ConversionError);
    EXPECT_EQ(other->text(), QString());
}

TEST_F(NumEdit, typing_keeps_only_digits_and_minus_and_reads_trailing_minus_as_negative)
{
    auto *edit = show<TNumEdit>();
    QTest::keyClicks(edit, QStringLiteral("1a2.3-"));
    EXPECT_EQ(edit->text(), QStringLiteral("123-"));
    // Reading the value also rewrites the text, moving the minus to the front, so the text as
    // typed has to be checked before this.
    EXPECT_EQ(edit->Value(), -123);
    EXPECT_EQ(edit->text(), QStringLiteral("-123"));
}

TEST_F(NumEdit, blank_edit_stays_blank_and_control_value_round_trips)
{
    auto *edit = show<TNumEdit>();
    typeAndLeave(edit, QString());
    EXPECT_EQ(edit->text(), QString());
    EXPECT_TRUE(edit->IsBlank());
    // Once blank is no longer allowed, reading the empty edit gives 0 and also writes "0" into it.
    edit->SetAllowBlank(false);
    EXPECT_EQ(edit->Value(), 0);
    EXPECT_EQ(edit->text(), QStringLiteral("0"));

    edit->SetAllowBlank(true);
    // While blank is allowed, a control value of 0 empties the edit, and 42 is shown as a number.
    edit->SetControlValue(QString(), 0);
    EXPECT_TRUE(edit->IsBlank());
    edit->SetControlValue(QString(), 42);
    QString text;
    qint64 number = 0;
    edit->GetControlValue(text, number);
    EXPECT_EQ(text, QStringLiteral("42"));
    EXPECT_EQ(number, 42);

    Param param(QStringLiteral("N"), FieldType::ftLargeint);
    edit->SetParamValue(param);
    EXPECT_EQ(param.asLargeInt(), 42);
}

TEST_F(DateEdit, typed_dates_are_read_in_the_short_date_order_or_refused)
{
    const struct
    {
        const char *name;
        const char *typed;
        QDate value;
        const char *shown;
        // "=+7" counts from the fixed 10 June and is replaced by the date it gives. The null date
        // is the expected value only for the blank row; for the refused row it is not compared.
        const char *error;
    } cases[] = {
        {"month day year", "3/15/2024", QDate(2024, 3, 15), "3/15/2024", ""},
        {"expression relative to today", "=+7", QDate(2024, 6, 17), "6/17/2024", ""},
        {"not a date stays for correcting, with the form to type", "13/45/2024", QDate(), "13/45/2024",
         "Invalid Date. Please enter again. (MM/DD/YYYY)"},
        {"blank", "", QDate(), "", ""},
    };
    auto *edit = show<TDateEdit>();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.errors.clear();
        typeAndLeave(edit, QString::fromUtf8(c.typed));
        if (*c.error) {
            EXPECT_EQ(m_messages.errors, QStringList{QString::fromUtf8(c.error)});
            EXPECT_TRUE(edit->hasFocus());
        } else {
            EXPECT_EQ(m_messages.errors, QStringList{});
            EXPECT_TRUE(m_next->hasFocus());
            EXPECT_EQ(edit->Value(), c.value);
        }
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
    }
}

TEST_F(DateEdit, a_refused_date_is_said_once_per_text_and_enter_says_it_again)
{
    auto *edit = show<TDateEdit>();
    const QString refusal = QStringLiteral("Invalid Date. Please enter again. (MM/DD/YYYY)");
    typeAndLeave(edit, QStringLiteral("12/2028"));
    EXPECT_EQ(m_messages.errors, QStringList{refusal});
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_TRUE(edit->TextRefused());

    // Leaving again with the same text: no second message, the focus goes on.
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(m_messages.errors.size(), 1);
    EXPECT_TRUE(m_next->hasFocus());
    EXPECT_EQ(edit->text(), QStringLiteral("12/2028"));
    // The second Tab let the focus go without accepting the text: CanExit() still says no and
    // Value() still throws.
    EXPECT_FALSE(edit->CanExit());
    // Caught by hand, since the message has to be compared as well as the type of the error.
    try {
        edit->Value();
        ADD_FAILURE() << "no error";
    } catch (const ConversionError &error) {
        EXPECT_EQ(error.message(), refusal);
    }

    // Enter asks for the check again; another bad text is said again.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(m_messages.errors.size(), 2);
    // A different text has not been refused before, so it brings a message of its own, the third.
    typeAndLeave(edit, QStringLiteral("12/45"));
    EXPECT_EQ(m_messages.errors.size(), 3);
    typeAndLeave(edit, QStringLiteral("12/31/2028"));
    EXPECT_EQ(m_messages.errors.size(), 3);
    EXPECT_TRUE(m_next->hasFocus());
    EXPECT_FALSE(edit->TextRefused());
    EXPECT_EQ(edit->Value(), QDate(2028, 12, 31));

    // A text the program puts in that is no date empties the edit.
    EXPECT_THROW(edit->SetEditText(QStringLiteral("31/31/2028")), ConversionError);
    EXPECT_EQ(edit->text(), QString());
}

// One or two day or month letters become two, three or four month letters become three, and the
// year keeps its length. Text in quotes is copied without them, so the d in 'de' is not taken for
// a day.
TEST(TypedDateForm, date_formats_read_as_the_letters_a_user_types)
{
    const struct
    {
        const char *format;
        const char *form;
    } cases[] = {{"M/d/yyyy", "MM/DD/YYYY"}, {"dd/MM/yyyy", "DD/MM/YYYY"}, {"d MMM yyyy", "DD MMM YYYY"},
                 {"dd.MM.yy", "DD.MM.YY"},   {"yyyy-MM-dd", "YYYY-MM-DD"}, {"d 'de' MMMM 'de' yyyy", "DD de MMM de YYYY"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(TypedDateForm(QString::fromLatin1(c.format)), QString::fromLatin1(c.form));
    }
}

TEST_F(DateEdit, unresolved_expression_stays_as_typed_and_saves_as_text)
{
    auto *edit = show<TDateEdit>();
    edit->SetResolveDateExpr(false);
    typeAndLeave(edit, QStringLiteral("=+1"));
    EXPECT_EQ(edit->text(), QStringLiteral("=+1"));
    EXPECT_EQ(edit->Value(), QDate(2024, 6, 11));
    QString text;
    // Starting from -1 shows that GetControlValue() really writes the 0.
    qint64 number = -1;
    edit->GetControlValue(text, number);
    EXPECT_EQ(text, QStringLiteral("=+1"));
    EXPECT_EQ(number, 0);

    // An expression is saved as text with number 0, a plain date as a number with empty text.
    // Setting the number therefore has to clear the expression kept before.
    edit->SetControlValue(QString(), TDateEdit::dayNumberFromDate(QDate(2024, 1, 2)));
    edit->GetControlValue(text, number);
    EXPECT_EQ(text, QString());
    EXPECT_EQ(number, 45293); // 2 January 2024 on the day-number scale
}

TEST_F(DateEdit, from_date_fills_an_empty_to_date_only)
{
    auto *from = show<TDateEdit>();
    auto *to = new TDateEdit(m_dialog.get());
    from->SetToDateControl(to);
    // Leaving the first edit copies its date to the second, which is still empty. Later the second
    // holds 1 April, and a new first date leaves it alone.
    typeAndLeave(from, QStringLiteral("3/15/2024"));
    EXPECT_EQ(to->Value(), QDate(2024, 3, 15));

    to->SetValue(QDate(2024, 4, 1));
    typeAndLeave(from, QStringLiteral("3/20/2024"));
    EXPECT_EQ(to->Value(), QDate(2024, 4, 1));
}

TEST_F(DateEdit, dates_set_by_the_program_read_back_outside_the_typing_range)
{
    auto *edit = show<TDateEdit>();
    edit->SetValue(QDate(1965, 7, 4));
    EXPECT_EQ(edit->Value(), QDate(1965, 7, 4));
    // Midday rounds to the even day number, later than midday to the next day.
    edit->SetValue(QDateTime(QDate(2024, 1, 2), QTime(12, 0))); // day 45293, odd
    EXPECT_EQ(edit->Value(), QDate(2024, 1, 3));
    // Midday on 3 January is 45294.5, which goes to the even 45294, the same day. One second more
    // is past the half and gives 45295, 4 January.
    edit->SetValue(QDateTime(QDate(2024, 1, 3), QTime(12, 0)));
    EXPECT_EQ(edit->Value(), QDate(2024, 1, 3));
    edit->SetValue(QDateTime(QDate(2024, 1, 3), QTime(12, 0, 1)));
    EXPECT_EQ(edit->Value(), QDate(2024, 1, 4));
}

TEST_F(ValidatingEdit, cancel_button_takes_the_focus_without_the_check)
{
    auto *edit = show<TDecimalEdit>();
    // Left with Tab, this text would bring a message and keep the focus.
    QTest::keyClicks(edit, QStringLiteral("1.2.3"));
    QTest::mouseClick(m_cancel, Qt::LeftButton);
    EXPECT_EQ(m_messages.errors, QStringList{});
    EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
    // Rejected is also the result a new dialog starts with, so it is the hidden window that proves
    // the click closed it.
    EXPECT_FALSE(m_dialog->isVisible());
}

TEST_F(ValidatingEdit, escape_closes_the_dialog_without_the_check)
{
    auto *edit = show<TNumEdit>();
    edit->SetMax(5);
    QTest::keyClicks(edit, QStringLiteral("9"));
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(m_messages.errors, QStringList{});
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
}

TEST_F(ValidatingEdit, enter_reaches_the_default_button_only_after_the_check_passed)
{
    auto *edit = show<TNumEdit>();
    edit->SetMin(1);
    edit->SetMax(5);
    QTest::keyClicks(edit, QStringLiteral("9"));
    // The edit checks the text on Return and keeps the key when the check fails, so the default
    // button is not clicked.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(m_messages.errors, QStringList{QStringLiteral("Invalid Number.  Number must be in range 1 .. 5")});
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_TRUE(edit->hasFocus());

    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("4"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    // Accepting only hides the dialog. The edit lives until m_dialog is reset and can still be
    // read.
    EXPECT_EQ(edit->Value(), 4);
}

TEST_F(ValidatingEdit, reading_the_value_of_bad_text_throws_the_message_and_zeroes_it)
{
    auto *edit = show<TDecimalEdit>();
    edit->SetValue(500);
    // setText() does not check the text; the error comes only when the value is read.
    edit->setText(QStringLiteral("1..2"));
    try {
        edit->Value();
        ADD_FAILURE() << "no error";
    } catch (const ConversionError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Invalid Number. Please enter again."));
    }
    QString text;
    qint64 number = -1;
    edit->GetControlValue(text, number);
    // The failed reading has replaced the earlier 500 by 0, and asking for the control value does
    // not throw.
    EXPECT_EQ(number, 0);
}

} // namespace
