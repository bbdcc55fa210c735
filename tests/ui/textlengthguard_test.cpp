/*
 * Overfills edits by typing, by shortcut and by context menu, and reads the balloon that
 * TextLengthGuard shows when text is cut. The fixture builds one window whose edits get their
 * names in different ways: from a label's buddy, a grid or form label, an accessible name or a
 * bound field. Each action first empties the edit and waits for the last balloon to go, because
 * there is one tooltip for the whole application and an old one would pass for a new one.
 */
#include "ui/textlengthguard.h"

#include "data/dataset/dataset.h"
#include "ui/fieldlink.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolTip>
#include <QWindow>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Edits named in each of the ways a window names its fields, in one shown window.
class TextLengthGuards : public ::testing::Test
{
protected:
    // Installed once on the application object, ahead of the tests, so it serves the edits of each
    // window made later.
    static void SetUpTestSuite() { TextLengthGuard::Install(QCoreApplication::instance()); }

    void SetUp() override
    {
        FieldDefs defs;
        // The field's size is the only limit given for the bound edit: no maximum length is set on
        // that edit here.
        defs.add("NAME", ftString, 8);
        people.setFieldDefs(defs);
        people.createDataSet();
        // The bound edit has no label beside it, so the notice has to take its name from here.
        people.fieldByName("NAME").setDisplayLabel(QStringLiteral("Client Name"));
        people.append();
        people.post();

        auto *column = new QVBoxLayout(&window);
        auto *grid = new QGridLayout;
        column->addLayout(grid);
        // The notice drops the shortcut mark and the colon: "&Additional Name:" is told as
        // "Additional Name".
        auto *buddyLabel = new QLabel(QStringLiteral("&Additional Name:"), &window);
        buddied = limited(new QLineEdit(&window), 8);
        buddyLabel->setBuddy(buddied);
        // The buddy names the edit also where another label stands beside it.
        grid->addWidget(new QLabel(QStringLiteral("Beside"), &window), 0, 0);
        grid->addWidget(buddied, 0, 1);
        grid->addWidget(buddyLabel, 1, 0);
        combo = new QComboBox(&window);
        combo->setEditable(true);
        // A combo box has no maximum length itself; the limit sits on its inner line edit, while
        // the label stands beside the combo box.
        limited(combo->lineEdit(), 6);
        grid->addWidget(new QLabel(QStringLiteral("City"), &window), 2, 0);
        grid->addWidget(combo, 2, 1);
        auto *form = new QFormLayout;
        column->addLayout(form);
        formed = limited(new QLineEdit(&window), 5);
        form->addRow(QStringLiteral("Misc. 1"), formed);
        accessible = limited(new QLineEdit(&window), 4);
        // Goes before the row's label, so the notice says "Zip Code" and not "Postal".
        accessible->setAccessibleName(QStringLiteral("Zip Code"));
        form->addRow(QStringLiteral("Postal"), accessible);
        bound = new QLineEdit(&window);
        column->addWidget(bound);
        new FieldLink(bound, people, QStringLiteral("NAME"));
        // Keeps Qt's own maximum of 32767 characters, far above the 300 pasted into it.
        unlimited = new QLineEdit(&window);
        column->addWidget(unlimited);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    static QLineEdit *limited(QLineEdit *edit, int length)
    {
        edit->setMaxLength(length);
        return edit;
    }

    // The notice shown once the events of the action are done; empty when none shows.
    static QString notice()
    {
        QCoreApplication::processEvents();
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    // Empties `control` with the keys, the last balloon gone.
    static void start(QWidget *control)
    {
        QToolTip::hideText();
        // QToolTip hides its label after a short delay, so hideText() alone would leave the old
        // balloon visible for a moment.
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        control->setFocus();
        // Emptied by keys as a user would do it, and with the limit in force all the while.
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(control, Qt::Key_Delete);
    }

    DataSet people;
    QWidget window;
    QLineEdit *buddied = nullptr;
    QComboBox *combo = nullptr;
    QLineEdit *formed = nullptr;
    QLineEdit *accessible = nullptr;
    QLineEdit *bound = nullptr;
    QLineEdit *unlimited = nullptr;
};

} // namespace

TEST_F(TextLengthGuards, typing_or_pasting_past_an_edits_length_names_the_field_and_what_it_holds)
{
    const auto type = [](QWidget *control, const QString &text) {
        start(control);
        QTest::keyClicks(control, text);
    };
    const auto paste = [](QWidget *control, const QString &text) {
        // The clipboard is filled before the edit is emptied, so the paste follows directly on the
        // emptying.
        QGuiApplication::clipboard()->setText(text);
        start(control);
        QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
    };
    struct Case
    {
        const char *name;
        // The keys go to `control` and the text is read from `edit`; the two differ for the combo
        // box, whose text is in its line edit.
        QWidget *control;
        QLineEdit *edit;
        std::function<void(QWidget *, const QString &)> act;
        QString text;
        QString kept;
        QString notice;
    };
    // "Maximilian" has 10 letters: with a limit of 8 the first 8 stay and a notice is due.
    // "Maximili" fills the edit exactly, loses nothing and must bring no notice. A paste is worded
    // differently from typing, so both are tried on the same edit.
    const Case cases[] = {
        {"typed into the label's buddy", buddied, buddied, type, "Maximilian", "Maximili",
         "Additional Name holds at most 8 characters."},
        {"typed to the length exactly", buddied, buddied, type, "Maximili", "Maximili", {}},
        {"pasted into the label's buddy", buddied, buddied, paste, "Maximilian", "Maximili",
         "The pasted text was cut: Additional Name holds at most 8 characters."},
        {"pasted to the length exactly", buddied, buddied, paste, "Maximili", "Maximili", {}},
        {"typed into a combo box beside its grid label", combo, combo->lineEdit(), type, "Springfield", "Spring",
         "City holds at most 6 characters."},
        {"pasted into a combo box", combo, combo->lineEdit(), paste, "Springfield", "Spring",
         "The pasted text was cut: City holds at most 6 characters."},
        {"typed into a form row", formed, formed, type, "abcdefg", "abcde", "Misc. 1 holds at most 5 characters."},
        {"an accessible name before the row's label", accessible, accessible, type, "627011", "6270",
         "Zip Code holds at most 4 characters."},
        {"a bound edit without a label", bound, bound, type, "Maximilian", "Maximili",
         "Client Name holds at most 8 characters."},
        {"an edit without a limit", unlimited, unlimited, paste, QString(300, u'x'), QString(300, u'x'), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.act(c.control, c.text);
        EXPECT_EQ(c.edit->text(), c.kept);
        EXPECT_EQ(notice(), c.notice);
    }

    // Within the length a selection makes room: typing over it is no cut.
    start(formed);
    QTest::keyClicks(formed, "abcde");
    // Selects "bc". The "X" replaces both and leaves 4 characters, the "Y" makes 5 again, so the
    // limit of 5 is reached but not passed.
    formed->setSelection(1, 2);
    QTest::keyClicks(formed, "XY");
    EXPECT_EQ(formed->text(), "aXYde");
    EXPECT_EQ(notice(), QString());
}

TEST_F(TextLengthGuards, the_context_menus_paste_says_so_when_it_is_cut)
{
    // Filled before the menu is made, because the edit enables Paste according to what the
    // clipboard holds at that time.
    QGuiApplication::clipboard()->setText(QStringLiteral("Maximilian"));
    start(buddied);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), buddied->mapToGlobal(QPoint(2, 2)));
    // The edit pops its menu up without waiting for a choice, so the call returns with the menu
    // open and it can be found as the active popup.
    QApplication::sendEvent(buddied, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "the edit's own menu shows";
    QAction *pasteAction = nullptr;
    // The action's text may go on with its shortcut after a tab, hence the comparison of the
    // beginning only, in the edit's own translation.
    for (QAction *action : menu->actions())
        if (action->text().startsWith(QLineEdit::tr("&Paste")))
            pasteAction = action;
    ASSERT_NE(pasteAction, nullptr) << "the menu offers Paste";
    ASSERT_TRUE(pasteAction->isEnabled());
    // As a click on it: the menu closes, then the action runs.
    menu->close();
    // Has to follow the closing directly: the menu deletes itself once events run again, and its
    // actions go with it.
    pasteAction->trigger();
    EXPECT_EQ(buddied->text(), "Maximili");
    const QString told = QStringLiteral("The pasted text was cut: Additional Name holds at most 8 characters.");
    // Waits for the exact text, as the notice need not be up yet when trigger() returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == told; }))
        << QToolTip::text().toStdString();
}

TEST_F(TextLengthGuards, a_click_on_the_balloon_reaches_what_lies_below_it)
{
    start(formed);
    QTest::keyClicks(formed, "abcdefg");
    ASSERT_EQ(notice(), "Misc. 1 holds at most 5 characters.");
    QWidget *balloon = nullptr;
    // QToolTip gives no access to its label, so it is looked up among the top-level windows by the
    // object name Qt gives it.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("qtooltip_label") && window->isVisible())
            balloon = window;
    ASSERT_NE(balloon, nullptr);
    ASSERT_NE(balloon->windowHandle(), nullptr);
    // Asked of the native window, whose flags the window system goes by when it decides where a
    // click lands; no click is simulated.
    EXPECT_TRUE(balloon->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
}
