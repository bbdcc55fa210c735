/*
 * Checks, with real Qt widgets, the functions that hold back a save while a field is empty, the
 * tree that lists missing fields and the combo box that edits a rule. The fixture puts four fields
 * on a tab page that is not current and records messages instead of showing boxes. A test sets
 * contents, rule and answer, calls a check and compares its result with the record. Rule "M" stops
 * the save with an information, while "O" asks a question and lets the answer decide.
 */
#include "ui/mandatoryfieldchecks.h"

#include "ui/recordingmessagepresenter.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace ManditoryFieldGUIFuncs;

namespace {

const QString MandatoryText = QStringLiteral("Subject field is mandatory and must be completed before saving this record.");
const QString OptionalText = QStringLiteral("Subject field is not completed. Save Reminder anyway?");

} // namespace

/// A window with a line edit, a combo box, a memo and a date edit on the second page of a tab widget.
class MandatoryFieldChecksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(400, 300);
        auto *layout = new QVBoxLayout(&window);
        tabs = new QTabWidget(&window);
        layout->addWidget(tabs);
        // The first page added becomes the current one, so the fields on the second page begin out
        // of sight.
        tabs->addTab(new QWidget, QStringLiteral("General"));
        auto *page = new QWidget;
        auto *fields = new QVBoxLayout(page);
        edit = new QLineEdit(page);
        combo = new QComboBox(page);
        combo->setEditable(true);
        memo = new QPlainTextEdit(page);
        date = new QLineEdit(page);
        for (QWidget *field : std::initializer_list<QWidget *>{edit, combo, memo, date})
            fields->addWidget(field);
        tabs->addTab(page, QStringLiteral("Details"));
        window.show();
        // Visibility and focus can only be judged once the window is on the screen; a timeout ends
        // the test here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Owns the whole widget tree through Qt parents, so the raw pointers below must not be
    // deleted.
    QWidget window;
    QTabWidget *tabs = nullptr;
    QLineEdit *edit = nullptr;
    QComboBox *combo = nullptr;
    QPlainTextEdit *memo = nullptr;
    QLineEdit *date = nullptr;
    // Installs itself when the fixture is built, before SetUp runs, and puts the previous
    // presenter back when the fixture is destroyed.
    RecordingMessagePresenter messages;
};

TEST_F(MandatoryFieldChecksTest, each_check_passes_or_stops_by_visibility_rule_contents_and_answer)
{
    // An empty message means that no box of either kind may appear, whatever answer has been
    // prepared.
    struct Case
    {
        const char *name;
        bool hidden;
        const char *rule;
        bool filled;
        bool yes;
        bool passes;
        QString message;
    };
    const Case cases[] = {
        {"hidden, mandatory, empty", true, "M", false, true, true, {}},
        {"hidden, optional, empty, No", true, "O", false, false, true, {}},
        {"shown, mandatory, empty", false, "M", false, true, false, MandatoryText},
        {"shown, mandatory, filled", false, "M", true, true, true, {}},
        {"shown, optional, empty, Yes", false, "O", false, true, true, OptionalText},
        {"shown, optional, empty, No", false, "O", false, false, false, OptionalText},
        {"shown, optional, filled, No", false, "O", true, false, true, {}},
        {"shown, no rule, empty", false, "", false, false, true, {}},
        {"shown, lower-case m is no rule", false, "m", false, false, true, {}},
    };
    using Check = std::function<bool(const QString &rule)>;
    // The lambdas read the fixture's pointers when called, so one table of cases can drive four
    // functions that take different widget types.
    const std::pair<const char *, Check> checks[] = {
        {"edit", [this](const QString &rule) { return CheckEditField("Subject", "Reminder", edit, rule); }},
        {"combo", [this](const QString &rule) { return CheckComboBoxField("Subject", "Reminder", combo, rule); }},
        {"memo", [this](const QString &rule) { return CheckMemoField("Subject", "Reminder", memo, rule); }},
        {"date", [this](const QString &rule) { return CheckDateEditField("Subject", "Reminder", date, rule); }},
    };
    for (const auto &[kind, check] : checks) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(kind) + ": " + c.name);
            const QString text = c.filled ? QStringLiteral("12/03/2026") : QString();
            edit->setText(text);
            combo->setEditText(text);
            memo->setPlainText(text);
            date->setText(text);
            // This hides the field itself. A field left unhidden may still sit on a page out of
            // sight, yet its cases expect messages, so isVisible() alone would be the wrong
            // measure for a check.
            for (QWidget *field : std::initializer_list<QWidget *>{edit, combo, memo, date})
                field->setHidden(c.hidden);
            // The recorder lives through all rounds; without this, the message of one case would
            // show up in the next.
            messages.shown.clear();
            messages.answer = c.yes ? QMessageBox::Yes : QMessageBox::No;
            EXPECT_EQ(check(QString::fromLatin1(c.rule)), c.passes);
            EXPECT_EQ(messages.shown, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        }
    }
}

TEST_F(MandatoryFieldChecksTest, a_field_on_a_hidden_tab_page_is_shown_and_focused_before_the_message)
{
    tabs->setCurrentIndex(0);
    // Guards the premise: if the memo were visible already, the expectations after the call would
    // prove nothing.
    ASSERT_FALSE(memo->isVisible());
    EXPECT_FALSE(CheckMemoField(QStringLiteral("Subject"), QStringLiteral("Reminder"), memo, QStringLiteral("M")));
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(memo->isVisible());
    EXPECT_TRUE(memo->hasFocus());
    EXPECT_EQ(messages.informations, QStringList{MandatoryText});
}

TEST_F(MandatoryFieldChecksTest, the_record_kind_replaces_every_percent_sign_of_the_question)
{
    messages.answer = QMessageBox::No;
    // Calls the rule function directly, with "Note" as record kind, which has to land between
    // "Save" and "anyway?".
    EXPECT_FALSE(CheckFieldRule(QStringLiteral("Remarks"), QStringLiteral("Note"), memo, QStringLiteral("O"), true));
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Remarks field is not completed. Save Note anyway?")});
}

TEST_F(MandatoryFieldChecksTest, a_disabled_edit_is_not_focused_but_still_stops_the_save)
{
    memo->setFocus();
    // Qt gives no focus to a disabled widget, so the check has to stop the save by its message and
    // result alone.
    edit->setEnabled(false);
    EXPECT_FALSE(CheckEditField(QStringLiteral("Subject"), QStringLiteral("Reminder"), edit, QStringLiteral("M")));
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(messages.informations, QStringList{MandatoryText});
}

TEST(MissingFieldTree, required_stays_first_when_added_after_recommended)
{
    QTreeWidget tree;
    QLineEdit phone, name, fax;
    QTreeWidgetItem *required = nullptr;
    QTreeWidgetItem *recommended = nullptr;
    // The first call fills the null pointer with a new heading and the later call reuses it, so
    // Phone and Fax become two children of one node.
    AddRecommendedFieldNode(&tree, recommended, QStringLiteral("Phone"), &phone);
    AddRequiredFieldNode(&tree, required, QStringLiteral("Name"), &name);
    AddRecommendedFieldNode(&tree, recommended, QStringLiteral("Fax"), &fax);
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0), required);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("Required"));
    EXPECT_EQ(tree.topLevelItem(1)->text(0), QStringLiteral("Optional, but Recommended"));
    ASSERT_EQ(recommended->childCount(), 2);
    EXPECT_EQ(recommended->child(1)->text(0), QStringLiteral("Fax"));
    EXPECT_EQ(FieldNodeControl(recommended->child(1)), &fax);
    EXPECT_EQ(FieldNodeControl(required->child(0)), &name);
    // A heading stands for no single field, so it yields null; callers have to expect that.
    EXPECT_EQ(FieldNodeControl(required), nullptr);
}

TEST(RuleCombo, rules_and_items_map_both_ways)
{
    QComboBox combo;
    combo.addItems({QString(), QStringLiteral("Required"), QStringLiteral("Optional")});
    // Whatever is neither "M" nor "O" here selects index 0, so "X" set and then read back comes
    // out as no rule: the unknown letter is lost.
    const std::pair<const char *, int> rules[] = {{"M", 1}, {"O", 2}, {"", 0}, {"X", 0}, {"m", 0}};
    for (const auto &[rule, index] : rules) {
        SCOPED_TRACE(rule);
        SetRuleComboIndex(&combo, QString::fromLatin1(rule));
        EXPECT_EQ(combo.currentIndex(), index);
        EXPECT_EQ(GetRuleFromCombo(&combo), index == 0 ? QString() : QString::fromLatin1(rule));
    }
}
