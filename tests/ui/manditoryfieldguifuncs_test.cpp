/*
 * Checks the helpers that lock, colour, limit, enable and complete input controls of many classes.
 * Locking follows one of two patterns: line edits become read-only, while combo boxes and check
 * lists are disabled. Colours come from an environment object handed to each call, and a control
 * of an unsupported class raises an Exception whose text is compared. The tables build a fresh
 * control for each case, so no state carries over from one class to the next.
 */
#include "ui/manditoryfieldguifuncs.h"

#include "platform/exception.h"
#include "ui/editcontrols.h"
#include "ui/kspenviron.h"
#include "ui/opcombochecklist.h"
#include "ui/smartcapedit.h"
#include "ui/tfmbasedlg.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "util/ksenvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalSpy>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace ManditoryFieldGUIFuncs;

namespace {

// Returns the message of an Exception thrown by the call. The fixed text for a call that throws
// nothing makes a missing failure show up as an ordinary mismatch; exceptions of other types pass
// through.
template<typename F>
QString failureOf(F &&call)
{
    try {
        call();
    } catch (const Exception &error) {
        return error.message();
    }
    return QStringLiteral("(no failure)");
}

// The two colours differ, so a test can tell which of them a control was given.
TKSEnvironment colouredEnvironment()
{
    TKSEnvironment environment;
    environment.ReadOnlyColor = 0x00C0C0C0;
    environment.UnchangedColor = 0x0000FFFF;
    return environment;
}

// Covers both patterns: a disabled control counts as locked whatever its class, an enabled one
// only if it is a QLineEdit in read-only mode.
bool lockedOf(QWidget *control)
{
    if (!control->isEnabled())
        return true;
    auto *edit = qobject_cast<QLineEdit *>(control);
    return edit && edit->isReadOnly();
}

} // namespace

TEST(ControlReadOnly, each_class_takes_its_pattern_colours_and_tab_stop_and_a_repeat_changes_nothing)
{
    const TKSEnvironment environment = colouredEnvironment();
    const QColor readOnly = EnvColorToQColor(environment.ReadOnlyColor);
    const QColor editable = EnvColorToQColor(environment.UnchangedColor);
    struct Case
    {
        const char *name;
        std::function<QWidget *()> make;
        bool enabledPattern; ///< disabled rather than locked
        bool keepsColour;    ///< only the disabled colour changes (combo boxes of the Raize family)
    };
    const Case cases[] = {
        {"date edit", [] { return new TVlDateEdit; }, false, false},
        {"combo check list", [] { return new TVLComboCheckList; }, true, false},
        {"option check list", [] { return new TOpComboCheckList; }, true, false},
        {"plain combo box", [] { return new QComboBox; }, true, false},
        {"combo box", [] { return new TVlComboBox; }, true, true},
        {"lookup combo box", [] { return new TLookupComboBox; }, true, true},
        {"smart caps combo", [] { return new TSmartCapCombo; }, true, true},
        {"number edit", [] { return new TNumEdit; }, false, false},
        {"decimal edit", [] { return new TDecimalEdit; }, false, false},
        {"line edit", [] { return new QLineEdit; }, false, false},
        {"smart caps edit", [] { return new TSmartCapEdit; }, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The controls are made without a parent, so the pointer has to delete them at the end of
        // each round.
        std::unique_ptr<QWidget> control(c.make());
        const QColor before = EditControls::Background(control.get());

        SetControlReadOnly(control.get(), true, environment);
        EXPECT_TRUE(lockedOf(control.get()));
        EXPECT_EQ(!control->isEnabled(), c.enabledPattern);
        EXPECT_EQ(control->focusPolicy(), Qt::NoFocus);
        // A disabled control paints with the Disabled colour group, so these boxes look read-only
        // although their Active colour is untouched.
        if (c.keepsColour) {
            EXPECT_EQ(control->palette().color(QPalette::Active, QPalette::Base), before);
            EXPECT_EQ(control->palette().color(QPalette::Disabled, QPalette::Base), readOnly);
        } else {
            EXPECT_EQ(EditControls::Background(control.get()), readOnly);
        }

        // Magenta is neither environment colour. If the second call did its work again instead of
        // noticing that the control is locked, it would paint over this mark.
        EditControls::SetBackground(control.get(), Qt::magenta);
        SetControlReadOnly(control.get(), true, environment);
        EXPECT_EQ(control->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::magenta)) << "a repeat";

        SetControlReadOnly(control.get(), false, environment);
        EXPECT_FALSE(lockedOf(control.get()));
        EXPECT_EQ(control->focusPolicy(), Qt::StrongFocus);
        // Unlocking sets the editable colour for all classes, including those whose Active colour
        // was left alone while locking.
        EXPECT_EQ(EditControls::Background(control.get()), editable);
    }
    QCheckBox box;
    EXPECT_EQ(failureOf([&] { SetControlReadOnly(&box, true, environment); }),
              "Error: Unknown component. Unable to set component to readonly.");
    // The failure must come before any change, so the unsupported box stays usable.
    EXPECT_TRUE(box.isEnabled());
}

TEST(ControlReadOnly, text_length_cuts_an_edit_but_not_a_combo_and_names_an_unsupported_control)
{
    QLineEdit edit;
    edit.setText(QString(60, u'x'));
    SetTextCompLength(&edit, 50);
    // The 60 characters are cut to the first 50 at once, not only when the user next types.
    EXPECT_EQ(edit.text(), QString(50, u'x'));
    EXPECT_EQ(edit.maxLength(), 50);

    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText(QString(60, u'y'));
    SetTextCompLength(&combo, 50);
    EXPECT_EQ(combo.currentText(), QString(60, u'y'));

    TfmBaseDlg form;
    auto *box = new QCheckBox(&form);
    box->setObjectName(QStringLiteral("chkActive"));
    EXPECT_EQ(failureOf([&] { SetTextCompLength(box, 5); }),
              "SetTextCompLength: Class not supported QCheckBox  (located TfmBaseDlg.chkActive)");
    // Without a form around it the control has no location to report, so the message ends after
    // the class name.
    QCheckBox loose;
    loose.setObjectName(QStringLiteral("chkLoose"));
    EXPECT_EQ(failureOf([&] { SetTextCompLength(&loose, 5); }), "SetTextCompLength: Class not supported QCheckBox");
}

TEST(ControlReadOnly, a_control_tree_is_enabled_and_disabled_as_a_whole)
{
    QWidget panel;
    auto *edit = new QLineEdit(&panel);
    // A form nested in the panel, to see that the switch reaches controls inside it as well.
    auto *frameForm = new TfmBaseDlg(&panel);
    auto *inner = new QLineEdit(frameForm);
    SetControlTreeEnabled(&panel, false);
    EXPECT_FALSE(panel.isEnabled());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(inner->isEnabled());
    SetControlTreeEnabled(&panel, true);
    // Asks only about the chain below the panel, so a nested form left explicitly disabled would
    // be noticed.
    EXPECT_TRUE(inner->isEnabledTo(&panel));
    EXPECT_TRUE(edit->isEnabled());
}

TEST(ControlReadOnly, leaving_an_editable_combo_takes_the_items_spelling_only_with_completion)
{
    struct Case
    {
        const char *name;
        const char *typed;
        bool completion;
        const char *expected;
        int changes;
    };
    const Case cases[] = {
        {"a listed text takes the item's spelling", "banana", true, "Banana", 1},
        {"an unlisted text stays", "cherry", true, "cherry", 0},
        {"without completion nothing happens", "banana", false, "banana", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QComboBox combo;
        combo.setEditable(true);
        combo.addItems({QStringLiteral("Apple"), QStringLiteral("Banana")});
        // An editable combo box has a completer by default, so switching completion off takes an
        // explicit null.
        if (!c.completion)
            combo.setCompleter(nullptr);
        combo.setEditText(QLatin1String(c.typed));
        // Attached after the text is typed, so only changes made by the function under test are
        // counted.
        QSignalSpy changed(&combo, &QComboBox::currentTextChanged);
        SelectComboItemByText(&combo, false);
        EXPECT_EQ(combo.currentText(), c.expected);
        if (c.changes == 0) {
            EXPECT_EQ(changed.count(), 0);
        } else {
            // Taking over an item may raise the signal more than once, so the number is a lower
            // limit.
            EXPECT_GE(changed.count(), c.changes);
        }
    }
}
