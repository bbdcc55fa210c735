/*
 * Checks the input rules for more-field controls by sending key presses and focus changes to Qt
 * widgets and then reading the text and the format balloon. The fixture keeps one category list,
 * one window and one filter; add() builds a control, ties it to a category and puts it under the
 * filter. A balloon belongs to the window, not to a single control, so a test that expects a new
 * one first deletes the old. The timer test swaps a static factory and has to put it back.
 */
#include "features/query/ui/morefieldinput.h"

#include "features/query/model/tmorefieldscat.h"
#include "ui/validateballoonhint.h"
#include "platform/exception.h"
#include "ui/icombochecklist.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A check-list box as the more-field rules see it; the real box joins through the same interface.
class CheckListDouble : public QLineEdit, public IComboCheckList
{
public:
    using QLineEdit::QLineEdit;

    // Starts as a check list; a test switches it to ccmComboBox to have the same widget and text
    // judged as one single value.
    TComboCheckMode mode = TComboCheckMode::ccmCheckListComboBox;

    TComboCheckMode Mode() const override { return mode; }
    QString checkListText() const override { return text(); }
    void setCheckListText(const QString &value) override { setText(value); }
    bool checkListHasSelectedText() const override { return hasSelectedText(); }
    int checkListMaxLength() const override { return maxLength(); }
};

// Runs the balloon's hide timer by hand.
struct ManualHideTimer final : BalloonHideTimer
{
    int msec = 0;
    // Kept instead of run, so the test decides when the time is up. After stop() it is empty, and
    // calling it would throw std::bad_function_call.
    std::function<void()> elapsed;

    void start(int ms, std::function<void()> onElapsed) override
    {
        msec = ms;
        elapsed = std::move(onElapsed);
    }
    void stop() override { elapsed = nullptr; }
};

// Category numbers, not format types: the constructor gives these three the types 2, 3 and 4, so
// Numbers is category 2 with format type 3.
enum : int { Letters = 1, Numbers = 2, LettersAndNumbers = 3 };

// A window with controls tied to three categories and the filter on them.
class MoreFieldInputTest : public ::testing::Test
{
protected:
    MoreFieldInputTest()
    {
        addCat(Letters, 2, 5);
        addCat(Numbers, 3, 6);
        addCat(LettersAndNumbers, 4, 4);
        // The layout has to exist before the first add(), which dereferences window.layout(). The
        // window owns it.
        new QVBoxLayout(&window);
    }

    void addCat(int no, int type, int maxLength)
    {
        // The list takes ownership; the returned pointer only serves to finish the category in
        // place.
        TMoreFieldsCat *cat = cats.Add(std::make_unique<TMoreFieldsCat>(no));
        cat->SetFormatType(type);
        cat->SetMaxLength(maxLength);
    }

    template<typename Control>
    Control *add(int catNo)
    {
        auto *control = new Control(&window);
        // A combo box has to be editable before install(), because the filter throws for a plain
        // drop-down list. This also creates the line edit that a test later limits.
        if constexpr (std::is_same_v<Control, QComboBox>)
            control->setEditable(true);
        window.layout()->addWidget(control);
        // The number goes on first: the hint call gets just the control and the list, so it has to
        // find the category through the control.
        SetMoreFieldCatNo(control, catNo);
        SetMoreFieldHint(control, cats);
        filter.install(control);
        return control;
    }

    void showWindow()
    {
        window.show();
        window.activateWindow();
        // Focus moves between controls only take effect in an active window, so tests that leave a
        // control wait here first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    ValidateBalloonHint *balloon() const { return ValidateBalloonHint::find(&window); }
    int balloonCount() const
    {
        // Counts the window's own children, so a second balloon would show up here, while find()
        // returns just one.
        return int(window.findChildren<ValidateBalloonHint *>(Qt::FindDirectChildrenOnly).size());
    }

    // Members are destroyed in reverse order: the filter, then the window with its controls, then
    // the categories, which thus outlive both users.
    TMoreFieldsCats cats;
    QWidget window;
    MoreFieldInputFilter filter{cats};
};

TEST_F(MoreFieldInputTest, a_refused_key_leaves_the_text_and_shows_the_format_balloon_with_the_hint)
{
    QLineEdit *edit = add<QLineEdit>(Numbers);
    edit->setMaxLength(6);
    // The 6 comes from the category: add() built the hint before setMaxLength(6) ran on the edit.
    EXPECT_EQ(edit->toolTip(), QStringLiteral("Format Type: Numbers Only\r\nMax Length: 6\r\n"));

    // The rows share one edit and build on each other, so their order counts: the digit leaves
    // "1", the blank makes it "1 ", and backspace brings back "1" for the rows after it.
    const struct
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *text;
        bool balloon;
    } cases[] = {
        {"digit", Qt::Key_1, Qt::NoModifier, "1", false},
        {"letter", Qt::Key_A, Qt::NoModifier, "1", true},
        {"blank", Qt::Key_Space, Qt::NoModifier, "1 ", false},
        {"backspace", Qt::Key_Backspace, Qt::NoModifier, "1", false},
        {"Enter outside a dialog", Qt::Key_Return, Qt::NoModifier, "1", true},
        {"control-C", Qt::Key_C, Qt::ControlModifier, "1", true},
        {"arrow", Qt::Key_Left, Qt::NoModifier, "1", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the balloon of the row before, which would otherwise pass for this row's.
        // Deleting null does nothing.
        delete balloon();
        QTest::keyClick(edit, c.key, c.modifiers);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.text));
        // An ASSERT, because the checks below dereference the balloon.
        ASSERT_EQ(balloon() != nullptr, c.balloon);
        if (c.balloon) {
            EXPECT_TRUE(balloon()->isVisible());
            EXPECT_EQ(balloon()->tag(), ValidateBalloonHint::MoreFieldFormatTag);
            EXPECT_EQ(balloon()->title(), QStringLiteral("More Field Formatting"));
            EXPECT_EQ(balloon()->description(), edit->toolTip());
        }
    }
}

TEST_F(MoreFieldInputTest, in_a_dialog_enter_reaches_the_default_button_without_a_balloon)
{
    // The dialog is a window of its own, so its balloon has to be looked up on it and not with
    // balloon(), which searches the fixture's window.
    QDialog dialog;
    auto *edit = new QLineEdit(&dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    // QDialog clicks its default button on Enter, so the dialog is accepted only if the filter
    // lets the key through.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    SetMoreFieldCatNo(edit, Numbers);
    filter.install(edit);
    dialog.show();
    edit->setFocus();

    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ValidateBalloonHint::find(&dialog), nullptr);
}

TEST_F(MoreFieldInputTest, a_full_field_refuses_a_further_character_unless_text_is_selected)
{
    QLineEdit *edit = add<QLineEdit>(Letters);
    edit->setMaxLength(5);
    QTest::keyClicks(edit, QStringLiteral("abcdef"));
    EXPECT_EQ(edit->text(), QStringLiteral("abcde"));
    // The edit's own limit would drop the "f" silently; the balloon shows that the filter refused
    // it.
    ASSERT_NE(balloon(), nullptr);

    // Selects "bc", so the X replaces two characters and the full "abcde" becomes "axde".
    edit->setSelection(1, 2);
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(edit->text(), QStringLiteral("axde"));
}

TEST_F(MoreFieldInputTest, leaving_an_editable_combo_clears_a_refused_text_and_tab_still_moves_on)
{
    auto *combo = add<QComboBox>(LettersAndNumbers);
    QLineEdit *next = add<QLineEdit>(LettersAndNumbers);
    showWindow();

    combo->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(combo, QStringLiteral("A-1"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("A1"));
    delete balloon();
    // Setting the text from code sends no key press, so the "-" gets in and is met only on leaving
    // the box.
    combo->setEditText(QStringLiteral("A-1"));
    QTest::keyClick(combo, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    // The whole text goes, not just the refused "-", which would have left "A1".
    EXPECT_EQ(combo->currentText(), QString());
    ASSERT_NE(balloon(), nullptr);
    EXPECT_EQ(balloon()->description(), QStringLiteral("Format Type: Letters and Numbers Only\r\nMax Length: 4\r\n"));
}

TEST_F(MoreFieldInputTest, leaving_an_editable_combo_cuts_a_long_text_to_its_maximum_length)
{
    auto *combo = add<QComboBox>(Letters);
    QLineEdit *next = add<QLineEdit>(Letters);
    combo->addItem(QStringLiteral("Seventh"));
    // Shorter than the category's limit of 5 on purpose: "Seve" follows the line edit's 4, where
    // the category's limit would leave "Seven".
    combo->lineEdit()->setMaxLength(4);
    showWindow();

    combo->setFocus(Qt::OtherFocusReason);
    combo->setCurrentIndex(0);
    next->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Seve"));
}

TEST_F(MoreFieldInputTest, unsupported_senders_name_their_qt_class)
{
    QComboBox dropDownList;
    QObject plain;
    const TMoreFieldsCats &list = cats;
    // The calls are stored and run inside the try block below. Exit and install name the class of
    // the sender they refuse, while the hint and key calls report a sender that is no widget.
    const struct
    {
        const char *name;
        std::function<void()> call;
        const char *message;
    } cases[] = {
        {"exit from a drop-down list", [&] { MoreFieldExit(&dropDownList, list); },
         "Sender (QComboBox) is not supported."},
        {"filter on a drop-down list", [&] { filter.install(&dropDownList); },
         "Sender (QComboBox) is not supported."},
        {"exit from a plain object", [&] { MoreFieldExit(&plain, list); }, "Sender (QObject) is not supported."},
        {"hint on a plain object", [&] { SetMoreFieldHint(&plain, list); }, "Sender is not QWidget"},
        {"key on a plain object",
         [&] {
             QChar key = u'a';
             MoreFieldKeyPress(&plain, list, key);
         },
         "Sender is not QWidget"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "no exception";
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
}

TEST_F(MoreFieldInputTest, a_check_list_with_a_full_value_refuses_any_further_character_and_repairs_on_exit)
{
    auto *checkList = add<CheckListDouble>(Letters);
    // Lowered after the control was added, so the filter has to read the list at each key press
    // and not a limit taken at install.
    cats.GetMoreFieldCatByCategoryNo(Letters)->SetMaxLength(3);
    checkList->setText(QStringLiteral("ab,cde"));
    // The carets stand before "ab", after "ab" and after "cde". Although "ab" has room for a third
    // letter, the full "cde" blocks the key in each place.
    for (int caret : {0, 2, 6}) {
        SCOPED_TRACE(caret);
        checkList->setCursorPosition(caret);
        QTest::keyClick(checkList, Qt::Key_X);
        EXPECT_EQ(checkList->text(), QStringLiteral("ab,cde"));
    }
    checkList->setText(QStringLiteral("ab"));
    QTest::keyClicks(checkList, QStringLiteral(",c"));
    EXPECT_EQ(checkList->text(), QStringLiteral("ab,c"));

    cats.GetMoreFieldCatByCategoryNo(Numbers)->SetMaxLength(3);
    SetMoreFieldCatNo(checkList, Numbers);
    // Each value is repaired by itself: "12" stays, "x4" is emptied but keeps its comma, and
    // "12345" is cut to "123".
    checkList->setText(QStringLiteral("12,x4,12345"));
    delete balloon();
    MoreFieldExit(checkList, cats);
    EXPECT_EQ(checkList->text(), QStringLiteral("12,,123"));
    EXPECT_EQ(balloon(), nullptr);

    // Holding one value, the box is checked like an edit.
    checkList->mode = TComboCheckMode::ccmComboBox;
    QTest::keyClick(checkList, Qt::Key_Comma);
    EXPECT_EQ(checkList->text(), QStringLiteral("12,,123"));
    EXPECT_NE(balloon(), nullptr);
}

TEST_F(MoreFieldInputTest, a_parent_holds_one_balloon_that_its_timer_hides_and_free_removes)
{
    std::vector<ManualHideTimer *> timers;
    // The balloon's side owns the timer and the test keeps a bare pointer, which is why the timer
    // is used before FreeValidateHint() and not after.
    ValidateBalloonHint::SetHideTimerFactory([&timers] {
        auto timer = std::make_unique<ManualHideTimer>();
        timers.push_back(timer.get());
        return timer;
    });
    QLineEdit *first = add<QLineEdit>(Numbers);
    QLineEdit *second = add<QLineEdit>(Letters);

    // An empty problem text means valid input: the call returns true and makes no balloon.
    EXPECT_TRUE(ShowValidateHint(first, QStringLiteral("Membership ID"), QString()));
    EXPECT_EQ(balloonCount(), 0);
    EXPECT_FALSE(ShowValidateHint(first, QStringLiteral(" Membership ID"), QStringLiteral("Letters only")));
    QTest::keyClick(second, Qt::Key_1);
    QTest::keyClick(first, Qt::Key_A);
    EXPECT_FALSE(ShowValidateHint(second, QStringLiteral("Associate ID"), QStringLiteral("Too long")));
    // The factory is static and its lambda refers to the local vector, so it must be cleared
    // before this test ends.
    ValidateBalloonHint::SetHideTimerFactory({});

    EXPECT_EQ(balloonCount(), 1);
    // Two direct calls and two refused keys on two edits shared one balloon and one timer; the
    // last call's title and text are the ones that stay.
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(balloon()->title(), QStringLiteral("Associate ID Formatting"));
    EXPECT_EQ(balloon()->description(), QStringLiteral("Too long\r\n"));
    EXPECT_TRUE(balloon()->isVisible());
    EXPECT_EQ(timers[0]->msec, 3000);
    timers[0]->elapsed();
    EXPECT_FALSE(balloon()->isVisible());

    // Called with the second edit although the first one's problem made the balloon: both have the
    // same parent.
    FreeValidateHint(second);
    EXPECT_EQ(balloonCount(), 0);
}

} // namespace
