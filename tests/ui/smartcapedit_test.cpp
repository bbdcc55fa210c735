/*
 * Sends key events to shown, active windows and compares the resulting letter case, selection and
 * caret. The same capitalising options are tried on TSmartCapEdit, on TSmartCapCombo and on plain
 * Qt controls that get the rule from a TSmartCapFilter. Focus matters throughout: one option
 * depends on what the control held when the focus came, and a combo box takes over an item's
 * spelling when the focus leaves. The window therefore has to be active before a test moves the
 * focus.
 */
#include "ui/smartcapedit.h"

#include <QComboBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(SmartCapControls, typing_recapitalises_as_the_option_says)
{
    struct Case
    {
        const char *name;
        TSmartCapOption option;
        const char *before; // text held when the focus arrives
        const char *expected;
    } const cases[] = {
        {"none", TSmartCapOption::scoNone, "", "jean-luc o'neil"},
        {"when typing", TSmartCapOption::scoWhenTyping, "", "Jean-Luc O'neil"},
        {"initial blank, was blank", TSmartCapOption::scoWhenInitialBlank, "", "Jean-Luc O'neil"},
        {"initial blank, held text", TSmartCapOption::scoWhenInitialBlank, "x ", "x jean-luc o'neil"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        // Made before the edit, so it comes first in the focus chain and can take the focus when
        // the window is activated; the edit then gets it from setFocus() below.
        auto *other = new QLineEdit(&window);
        auto *edit = new TSmartCapEdit(&window);
        (new QVBoxLayout(&window))->addWidget(other);
        window.layout()->addWidget(edit);
        edit->SetSmartCapOption(c.option);
        edit->setText(QString::fromUtf8(c.before));
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        // Puts the caret behind the held text with nothing selected, so that the keys append: "x "
        // becomes "x jean-luc o'neil" instead of being typed over.
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral("jean-luc o'neil"));
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.expected));
        // Replacing an edit's text can move its caret. It must still stand behind the last
        // character, or the next key would land inside the word.
        EXPECT_EQ(edit->cursorPosition(), edit->text().size());
    }
}

TEST(SmartCapControls, combo_takes_the_spelling_of_a_matching_item)
{
    QWidget window;
    auto *combo = new TSmartCapCombo(&window);
    auto *other = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(combo);
    window.layout()->addWidget(other);
    combo->addItems({QStringLiteral("McDonald"), QStringLiteral("New York")});
    // Adding items to an empty combo box makes the first one current; without this the edit would
    // already hold "McDonald" when the typing starts.
    combo->setCurrentIndex(-1);
    combo->SetSmartCapOption(TSmartCapOption::scoWhenTyping);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    combo->setFocus();
    QTest::keyClicks(combo, QStringLiteral("new york"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("New York"));

    // With the option off, capitalising cannot explain the result: "MCDONALD" becomes "McDonald"
    // through the matching item, once the focus moves to the other edit.
    combo->SetSmartCapOption(TSmartCapOption::scoNone);
    combo->setEditText(QStringLiteral("MCDONALD"));
    other->setFocus();
    EXPECT_EQ(combo->currentText(), QStringLiteral("McDonald"));
}

TEST(SmartCapControls, a_filter_gives_other_edits_the_rule_when_they_start_blank)
{
    QWidget window;
    auto *plain = new QLineEdit(&window);
    auto *held = new QLineEdit(&window);
    auto *combo = new QComboBox(&window);
    combo->setEditable(true);
    combo->addItems({QStringLiteral("New York")});
    combo->setCurrentIndex(-1);
    auto *layout = new QVBoxLayout(&window);
    for (QWidget *control : {static_cast<QWidget *>(plain), static_cast<QWidget *>(held), static_cast<QWidget *>(combo)})
        layout->addWidget(control);
    new TSmartCapFilter(plain, plain, TSmartCapOption::scoWhenInitialBlank);
    new TSmartCapFilter(held, held, TSmartCapOption::scoWhenInitialBlank);
    // A plain edit is passed twice, but for a combo box the control and the line edit that holds
    // its text are two widgets.
    new TSmartCapFilter(combo, combo->lineEdit(), TSmartCapOption::scoWhenInitialBlank);
    // The filter is already attached while this edit is still empty. The expected "x jean" shows
    // that blankness is judged later than at the filter's creation.
    held->setText(QStringLiteral("x "));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    plain->setFocus();
    QTest::keyClicks(plain, QStringLiteral("jean-luc o'neil"));
    EXPECT_EQ(plain->text(), QStringLiteral("Jean-Luc O'neil"));
    held->setFocus();
    held->end(false);
    QTest::keyClicks(held, QStringLiteral("jean"));
    EXPECT_EQ(held->text(), QStringLiteral("x jean"));
    combo->setFocus();
    QTest::keyClicks(combo, QStringLiteral("new york"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("New York"));
    // The right text alone is not enough: the matching item has to be the current one too.
    EXPECT_EQ(combo->currentIndex(), 0);
}

// Leaving the combo takes an item's own spelling; while typing, what the completion added to the typed
// text stays selected, so that the next key replaces it, and a text that is no item is kept as typed.
TEST(SmartCapControls, combo_keeps_the_typed_text_and_the_item_spelling)
{
    QWidget window;
    auto *combo = new TSmartCapCombo(&window);
    auto *other = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(combo);
    window.layout()->addWidget(other);
    combo->addItems({QStringLiteral("John"), QStringLiteral("Johnson")});
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    combo->setCurrentIndex(-1);
    combo->setFocus();
    // Differs from "John" in case only. It is also the beginning of "Johnson", but the item of the
    // same length has to win, hence index 0 below.
    combo->setEditText(QStringLiteral("jOHN"));
    other->setFocus();
    EXPECT_EQ(combo->currentText(), QStringLiteral("John"));
    EXPECT_EQ(combo->currentIndex(), 0);

    combo->SetSmartCapOption(TSmartCapOption::scoWhenTyping);
    // After "johns" the completion shows "Johnson" with "on" selected. In "johnst" the "t"
    // replaces that "on" and leaves "Johnst", which is no item. In "jo smith" the space replaces
    // the "hn" offered after "jo".
    struct Case
    {
        const char *typed;
        const char *shown;
        const char *selected;
    } const cases[] = {
        {"johns", "Johnson", "on"},
        {"johnst", "Johnst", ""},
        {"jo smith", "Jo Smith", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // From the second round on the combo box already has the focus, so this reset alone
        // removes what the last round left.
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
        combo->setFocus();
        QTest::keyClicks(combo, QString::fromLatin1(c.typed));
        EXPECT_EQ(combo->currentText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(combo->lineEdit()->selectedText(), QString::fromLatin1(c.selected));
    }

    // Typed, "Jo" would be completed to "John"; forced, it has to stay as given.
    combo->ForceText(QStringLiteral("Jo"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Jo"));
    EXPECT_NE(combo->lineEdit()->completer(), nullptr) << "the completion works again after a forced text";
}

} // namespace
