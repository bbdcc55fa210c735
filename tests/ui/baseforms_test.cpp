/*
 * Drives probe forms and frames to check how an edit's change travels outwards from an inner frame
 * through its owner to the form, when it is ignored, and how the flag is cleared again. The probes
 * log the colours they are given, so comparing the whole list also catches a repeated or missing
 * call. Further tests cover resetting and addressing controls by name, the palette and text
 * helpers of EditControls, the window menu, and translation rows applied to a form or a frame.
 * Each test builds its own widgets.
 */
#include "probeforms.h"

#include "data/dataset/dataset.h"
#include "platform/exception.h"
#include "ui/editcontrols.h"
#include "ui/fieldlink.h"
#include "ui/formtexts.h"
#include "ui/kspenviron.h"
#include "ui/tfmksbase.h"
#include "ui/tfrbase.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Form → outer frame → inner frame, each with a watched edit.
struct NestedForm
{
    // The form's edit exists before the form starts watching its edits. The frames come
    // afterwards, each with an edit of its own, and inner is handed outer as its owner, so a
    // change there has two steps to go before it reaches the form.
    NestedForm()
    {
        formEdit = form.addEdit("edForm");
        form.watchOwnedEdits();
        outer = new ProbeFrame(&form);
        inner = new ProbeFrame(outer);
    }

    ProbeForm form;
    QLineEdit *formEdit;
    ProbeFrame *outer;
    ProbeFrame *inner;
};

} // namespace

TEST(BaseForms, a_change_deep_in_nested_frames_marks_the_form_once)
{
    NestedForm nested;

    nested.inner->edit->setText("first");
    // The flag is already set on all three levels by now, so this second change must not colour
    // them again: each list below still holds a single entry.
    nested.inner->edit->setText("second");

    EXPECT_TRUE(nested.form.RecordChanged());
    EXPECT_TRUE(nested.outer->RecordChanged());
    EXPECT_TRUE(nested.inner->RecordChanged());
    EXPECT_EQ(nested.form.colors, QList<QColor>{ChangedColor()});
    EXPECT_EQ(nested.outer->colors, QList<QColor>{ChangedColor()});
    EXPECT_EQ(nested.inner->colors, QList<QColor>{ChangedColor()});

    // Clearing is the form's business: the frames then report the form's flag.
    nested.form.SetRecordChanged(false);
    EXPECT_FALSE(nested.inner->RecordChanged());
    // The form is already clear, so clearing through the frame adds no colour. The form's log
    // therefore ends with one changed and one unchanged entry, not two of the latter.
    nested.inner->SetRecordChanged(false);
    EXPECT_FALSE(nested.form.RecordChanged());
    EXPECT_EQ(nested.form.colors, (QList<QColor>{ChangedColor(), UnchangedColor()}));
}

TEST(BaseForms, a_frame_with_its_own_flag_does_not_mark_its_owner)
{
    NestedForm nested;
    // This cuts the chain at its first link: the inner frame keeps the change to itself, and
    // neither the outer frame nor the form beyond it hears of it.
    nested.inner->SetOwnerRecordChanged(false);

    nested.inner->edit->setText("changed");

    EXPECT_TRUE(nested.inner->RecordChanged());
    EXPECT_FALSE(nested.outer->RecordChanged());
    EXPECT_FALSE(nested.form.RecordChanged());
}

TEST(BaseForms, changes_are_ignored_while_loading_resetting_or_read_only_and_clearing_is_kept)
{
    struct Case
    {
        const char *name;
        // Puts a mode into effect, calls the function it is given, and returns. The scope objects
        // live in this function, so loading ends when it returns and the mode must cover the whole
        // call.
        std::function<void(NestedForm &, const std::function<void()> &)> during;
    };
    const Case cases[] = {
        {"while the form loads a record",
         [](NestedForm &n, const std::function<void()> &change) {
             // The scope needs a name: an unnamed temporary would be destroyed at the end of this
             // statement, before change() runs.
             const TfmKSBase::LoadingScope loading(n.form);
             change();
         }},
        {"while the outer frame is filled",
         [](NestedForm &n, const std::function<void()> &change) {
             const TfrBase::LoadingScope loading(*n.outer);
             change();
         }},
        {"in read-only mode",
         [](NestedForm &n, const std::function<void()> &change) {
             n.form.SetReadOnlyMode(true);
             n.outer->SetReadOnlyMode(true);
             n.inner->SetReadOnlyMode(true);
             change();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NestedForm nested;
        c.during(nested, [&] {
            nested.outer->edit->setText("outer");
            nested.inner->edit->setText("inner");
            // The form's own edit is touched only when the form itself is loading or read-only.
            // While just the outer frame is being filled, a change to the form's edit would
            // rightly count, and the checks below expect no mark.
            if (nested.form.ReadOnlyMode() || nested.form.LoadingRecord() > 0)
                nested.formEdit->setText("form");
        });
        EXPECT_FALSE(nested.form.RecordChanged());
        EXPECT_FALSE(nested.outer->RecordChanged());

        // Only the form leaves read-only mode here; in that case the frames stay in it. That is
        // enough, because the next change is made in the form's own edit.
        nested.form.SetReadOnlyMode(false);
        nested.formEdit->setText("recorded");
        // Must hold before going on: if the flag were still false, the clearing below would pass
        // without having cleared anything.
        ASSERT_TRUE(nested.form.RecordChanged());
        // The modes block setting the flag but not clearing it, so code that is loading a record
        // can drop the mark of the previous one.
        c.during(nested, [&] { nested.form.SetRecordChanged(false); });
        EXPECT_FALSE(nested.form.RecordChanged());
    }
}

TEST(BaseForms, read_only_mode_colours_through_the_hooks)
{
    NestedForm nested;

    nested.form.SetReadOnlyMode(true);
    nested.form.SetReadOnlyMode(false);
    // The form's switches on and off have left no colour in this frame's log, and this one leaves
    // none in the form's: each colours only itself.
    nested.inner->SetReadOnlyMode(true);

    EXPECT_EQ(nested.form.colors, (QList<QColor>{ReadOnlyColor(), UnchangedColor()}));
    EXPECT_EQ(nested.inner->colors, QList<QColor>{ReadOnlyColor()});
}

TEST(BaseForms, reset_clears_the_editable_controls_and_leaves_the_rest)
{
    ProbeForm form;
    QLineEdit *plain = form.addEdit("edPlain");
    QLineEdit *readOnly = form.addEdit("edReadOnly");
    readOnly->setReadOnly(true);
    QLineEdit *disabled = form.addEdit("edDisabled");
    disabled->setEnabled(false);
    QLineEdit *kept = form.addEdit("edProfile");
    // This property exempts an edit from the reset although it is enabled and writable.
    kept->setProperty(EditControls::KeepOnClearProperty, true);
    auto *memo = new QPlainTextEdit("notes", &form);
    auto *readOnlyMemo = new QPlainTextEdit("fixed", &form);
    readOnlyMemo->setReadOnly(true);
    auto *spin = new QSpinBox(&form);
    // Any value but 0 will do, since 0 is what the reset must leave.
    spin->setValue(7);
    auto *editableCombo = new QComboBox(&form);
    editableCombo->setEditable(true);
    editableCombo->addItems({"A", "B"});
    // Index 1 rather than 0 for both combo boxes, so that a reset to the first item would also
    // show up as wrong. The editable one must end with empty text, the list with no item chosen
    // (-1).
    editableCombo->setCurrentIndex(1);
    auto *listCombo = new QComboBox(&form);
    listCombo->addItems({"A", "B"});
    listCombo->setCurrentIndex(1);
    auto *check = new QCheckBox(&form);
    check->setChecked(true);
    auto *frame = new ProbeFrame(&form);
    DataSet data;
    FieldDefs defs;
    defs.add("NAME", ftString, 10);
    data.setFieldDefs(defs);
    data.createDataSet();
    data.append();
    data.fieldByName("NAME").setAsString("bound");
    data.post();
    QLineEdit *bound = form.addEdit("edBound");
    // The edit is tied to the field, so emptying it could also empty the record. Both the edit's
    // text and the field are compared after the reset.
    new FieldLink(bound, data, "NAME");
    // The bound edit is left out because its text comes from the field. The loop runs before the
    // form watches its edits, so of these only the frame's edit can mark the form.
    for (QLineEdit *edit : {plain, readOnly, disabled, kept, frame->edit})
        edit->setText("text");
    form.watchOwnedEdits();

    form.SetRecordChanged(false); // the frame's edit above marked it

    form.ResetForm();

    EXPECT_EQ(plain->text(), "");
    EXPECT_EQ(readOnly->text(), "text");
    EXPECT_EQ(disabled->text(), "text");
    EXPECT_EQ(kept->text(), "text");
    // The reset stops at the frame's border: a frame's edits are not cleared with the form's own.
    EXPECT_EQ(frame->edit->text(), "text");
    EXPECT_EQ(bound->text(), "bound");
    EXPECT_EQ(data.fieldByName("NAME").asString(), "bound");
    EXPECT_EQ(memo->toPlainText(), "");
    EXPECT_EQ(readOnlyMemo->toPlainText(), "fixed");
    EXPECT_EQ(spin->value(), 0);
    EXPECT_EQ(editableCombo->currentText(), "");
    EXPECT_EQ(listCombo->currentIndex(), -1);
    EXPECT_FALSE(check->isChecked());
    // The reset emptied a watched edit, yet the form does not count that as a change by the user.
    EXPECT_FALSE(form.RecordChanged());
}

TEST(BaseForms, control_values_by_name_go_only_to_enabled_controls_of_the_form)
{
    ProbeForm form;
    QLineEdit *name = form.addEdit("edName");
    QLineEdit *disabled = form.addEdit("edDisabled");
    disabled->setEnabled(false);
    auto *check = new QCheckBox(&form);
    check->setObjectName("chkActive");
    auto *list = new QComboBox(&form);
    list->setObjectName("cbList");
    list->addItems({"A", "B", "C"});
    auto *editable = new QComboBox(&form);
    editable->setObjectName("cbEditable");
    editable->setEditable(true);
    auto *group = new QGroupBox(&form);
    group->setObjectName("rgKind");
    auto *groupLayout = new QVBoxLayout(group);
    // The buttons are added in caption order, and the position among them is the group's value,
    // counted from 0.
    for (const char *caption : {"One", "Two", "Three"})
        groupLayout->addWidget(new QRadioButton(caption, group));
    auto *frame = new ProbeFrame(&form);

    struct Case
    {
        const char *name;
        const char *control;
        const char *text;
        qint64 value;
        // Called after the value is set, so it reads the control as it then stands. The captured
        // locals outlive the table.
        std::function<QString()> result;
        const char *expected;
    };
    // The rows run in order on one form, and the last one relies on the first: an unknown name
    // must leave "Ann" in edName. Text and number are both passed, and the kind of control decides
    // which counts: cbList is given "A" and 2 and shows C, its item at index 2. For a check box 1
    // means checked, and 2 does not. EDNAME finds edName, so case is ignored.
    const Case cases[] = {
        {"an edit takes the text", "EDNAME", "Ann", 5, [&] { return name->text(); }, "Ann"},
        {"a disabled edit is left alone", "edDisabled", "Ann", 0,
         [&] { return disabled->text(); }, ""},
        {"a check box takes 1 as checked", "chkActive", "", 1,
         [&] { return QString::number(check->isChecked()); }, "1"},
        {"a check box takes 2 as unchecked", "chkActive", "", 2,
         [&] { return QString::number(check->isChecked()); }, "0"},
        {"a drop-down list takes the index", "cbList", "A", 2,
         [&] { return list->currentText(); }, "C"},
        {"an editable combo box takes the text", "cbEditable", "free", 2,
         [&] { return editable->currentText(); }, "free"},
        {"a radio group takes the index", "rgKind", "", 1,
         [&] {
             // Value 1 must check the second button, Two, whose index among the group's buttons is
             // 1.
             const QList<QRadioButton *> items = group->findChildren<QRadioButton *>();
             return QString::number(items.indexOf(*std::find_if(
                 items.begin(), items.end(), [](QRadioButton *b) { return b->isChecked(); })));
         },
         "1"},
        {"a frame's control is not the form's", "edInFrame", "x", 0,
         [&] { return frame->edit->text(); }, ""},
        {"an unknown name does nothing", "edNowhere", "x", 0, [&] { return name->text(); }, "Ann"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        form.SetControlValueByName(c.control, c.text, c.value);
        EXPECT_EQ(c.result(), c.expected);
    }

    QString text;
    // Starts at a value that neither call below should leave, so each result is known to have been
    // written.
    qint64 value = -1;
    EXPECT_TRUE(form.GetControlValueOf(list, text, false, value));
    EXPECT_EQ(value, 2);
    // A disabled control answers false and sets the value to 0; the 2 from the call above does not
    // linger.
    EXPECT_FALSE(form.GetControlValueOf(disabled, text, false, value));
    EXPECT_EQ(value, 0);
}

TEST(BaseForms, the_required_mark_keeps_a_colour_of_its_own_whatever_the_changed_colour)
{
    struct Case
    {
        const char *name;
        EnvColor changed;
        // Red marks a required field unless red is also the colour for changed ones; then dark red
        // takes its place, so that the two marks can be told apart.
        QColor required;
    } cases[] = {{"aqua, the default", kEnvColorAqua, QColor(Qt::red)},
                 {"red, as a workstation may set it", kEnvColorRed, QColor(Qt::darkRed)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKSEnvironment workstation;
        workstation.ChangedColor = c.changed;
        SetKSPEnviron(&workstation);
        EXPECT_EQ(RequiredColor(), c.required);
        EXPECT_NE(RequiredColor(), ChangedColor());
        // Taken back before workstation goes out of scope at the end of this round, because the
        // environment was handed over by pointer.
        SetKSPEnviron(nullptr);
    }
}

TEST(BaseForms, set_control_color_takes_only_combo_boxes)
{
    ProbeForm form;
    QLineEdit *edit = form.addEdit("edName");
    auto *editable = new QComboBox(&form);
    editable->setEditable(true);
    auto *list = new QComboBox(&form);
    // Remembered beforehand, as the uncoloured list must keep exactly this background.
    const QColor listColor = list->palette().color(QPalette::Base);

    form.SetControlColor(Qt::yellow, editable);
    // A list that cannot be typed into is passed over silently, unlike the line edit below, which
    // raises an error.
    form.SetControlColor(Qt::yellow, list);

    EXPECT_EQ(editable->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(list->palette().color(QPalette::Base), listColor);
    try {
        form.SetControlColor(Qt::yellow, edit);
        ADD_FAILURE() << "no exception";
    } catch (const Exception &error) {
        // The message names the class of the form and that of the control, so the probe's own
        // class name appears in it.
        EXPECT_EQ(error.message(), "ProbeForm.SetControlColor does not support QLineEdit");
    }
}

TEST(BaseForms, a_palette_given_is_the_widgets_own_even_when_it_held_those_colours_already)
{
    // A colour the control only inherited must become its own, or the container's next palette would
    // take it away; a colour it set itself stays when the same palette comes again.
    const struct
    {
        const char *name;
        bool ownFirst;
        QColor given;
    } cases[] = {
        {"inherited colour given again", false, QColor(Qt::white)},
        {"own colour given again", true, QColor(Qt::yellow)},
        {"a new colour", true, QColor(Qt::cyan)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget container;
        QPalette white = container.palette();
        white.setColor(QPalette::Base, Qt::white);
        container.setPalette(white);
        auto *edit = new QLineEdit(&container);
        if (c.ownFirst)
            EditControls::SetBackground(edit, Qt::yellow);

        // This is the palette in effect, inherited colours included. In the first case its base is
        // already white, so giving white changes no colour on screen; what must change is whose
        // colour it is.
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, c.given);
        EditControls::SetPalette(edit, palette);
        EXPECT_EQ(edit->palette().color(QPalette::Base), c.given);

        QPalette grey = container.palette();
        grey.setColor(QPalette::Base, Qt::gray);
        // The trial itself: Qt passes a parent's palette on to children for the colours they have
        // not set themselves. An edit that still only inherited its base would turn grey here.
        container.setPalette(grey);
        EXPECT_EQ(edit->palette().color(QPalette::Base), c.given);
    }
}

TEST(BaseForms, backgrounds_given_together_keep_each_controls_other_colours)
{
    // Controls holding one palette share its coloured copy; a control with colours of its own, or the
    // same colours inherited rather than set, must keep what it had besides the background.
    QWidget container;
    auto *plain = new QLineEdit(&container);
    auto *red = new QLineEdit(&container);
    QPalette redText = red->palette();
    redText.setColor(QPalette::Text, Qt::red);
    red->setPalette(redText);
    auto *plainToo = new QLineEdit(&container);
    auto *blackSet = new QLineEdit(&container);
    QPalette blackText = blackSet->palette();
    // Sets each group's text colour to the one it already has. The colours stay the same, but the
    // palette's resolve mask now says they are set and not inherited, so blackSet looks like plain
    // and yet must not share its coloured copy.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        blackText.setColor(group, QPalette::Text, blackText.color(group, QPalette::Text));
    blackSet->setPalette(blackText);
    // The null entry checks that a missing control is skipped.
    const QList<QWidget *> edits{plain, red, plainToo, blackSet, nullptr};

    // The second round starts from the palettes that the first one gave out, so replacing a
    // background is covered as well as setting one.
    for (const QColor &background : {QColor(Qt::yellow), QColor(Qt::cyan)}) {
        SCOPED_TRACE(background.name().toStdString());
        EditControls::SetBackgrounds(edits, background);
        // The disabled group is read because a colour given to the active group alone would be
        // missed there.
        for (QWidget *edit : {plain, red, plainToo, blackSet})
            EXPECT_EQ(edit->palette().color(QPalette::Disabled, QPalette::Base), background);
        EXPECT_EQ(red->palette().color(QPalette::Text), QColor(Qt::red));
        // Whatever plain has set, blackSet has set too, and blackSet has more besides. Equal masks
        // would mean that blackSet had lost its own text colour or that plain had been given one.
        EXPECT_EQ(plain->palette().resolveMask() & ~blackSet->palette().resolveMask(), 0u);
        EXPECT_NE(plain->palette().resolveMask(), blackSet->palette().resolveMask());
    }

    // Inherited colours still follow the container.
    QPalette green = container.palette();
    green.setColor(QPalette::Text, Qt::green);
    container.setPalette(green);
    EXPECT_EQ(plain->palette().color(QPalette::Text), QColor(Qt::green));
    EXPECT_EQ(plainToo->palette().color(QPalette::Text), QColor(Qt::green));
    // Its text colour was set, even though to the inherited value, so the container's green does
    // not reach it.
    EXPECT_NE(blackSet->palette().color(QPalette::Text), QColor(Qt::green));
    EXPECT_EQ(red->palette().color(QPalette::Text), QColor(Qt::red));
}

TEST(BaseForms, show_text_leaves_an_edit_as_set_text_leaves_it)
{
    struct State
    {
        // What a user or a caller can observe of an edit besides its look. All five must match
        // what setText leaves, even when the text itself does not change.
        QString text;
        bool modified;
        bool undo;
        bool selected;
        int cursor;
        bool operator==(const State &) const = default;
    };
    const auto stateOf = [](const QLineEdit &edit) {
        return State{edit.text(), edit.isModified(), edit.isUndoAvailable(), edit.hasSelectedText(), edit.cursorPosition()};
    };
    const struct
    {
        const char *name;
        const char *shown;
        std::function<void(QLineEdit &)> before;
    } cases[] = {
        {"the same text as loaded", "Smith", [](QLineEdit &) {}},
        {"another text", "Jones", [](QLineEdit &) {}},
        {"the same text typed again", "Smith", [](QLineEdit &edit) {
             // Deletes and retypes the last letter: the text is Smith again, but the edit now
             // counts as modified and has something to undo. A shortcut that returned early on
             // equal text would leave both behind.
             edit.end(false);
             edit.backspace();
             edit.insert(QStringLiteral("h"));
         }},
        {"the same text, part selected", "Smith", [](QLineEdit &edit) { edit.setSelection(1, 2); }},
        {"the same text, the cursor moved", "Smith", [](QLineEdit &edit) { edit.home(false); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit shown;
        QLineEdit set;
        // Both edits go through the same steps, so that a difference afterwards can come only from
        // ShowText and setText.
        for (QLineEdit *edit : {&shown, &set}) {
            edit->setText(QStringLiteral("Smith"));
            c.before(*edit);
        }
        int changes = 0;
        // Connected after the preparation, so the signals from loading and typing are not counted.
        // Showing Smith over Smith must send none, Jones exactly one.
        QObject::connect(&shown, &QLineEdit::textChanged, [&changes] { ++changes; });
        EditControls::ShowText(&shown, QString::fromLatin1(c.shown));
        set.setText(QString::fromLatin1(c.shown));
        EXPECT_EQ(stateOf(shown), stateOf(set));
        EXPECT_EQ(changes, QLatin1String(c.shown) == u"Smith" ? 0 : 1);
    }
}

TEST(BaseForms, window_menu_item_brings_the_form_forward_and_needs_a_menu)
{
    ProbeForm form;
    form.LinkMenuItem(nullptr, "Smith, Ann", 2);
    // Without a menu there is nothing to link to, and the form is left with no item.
    EXPECT_EQ(form.WindowMenuItem(), nullptr);

    QMenu windows;
    form.LinkMenuItem(&windows, "Smith, Ann", 2);
    ASSERT_EQ(windows.actions().size(), 1);
    windows.actions().first()->trigger();
    // The form was never shown before, so its visibility comes from the triggered item.
    EXPECT_TRUE(form.isVisible());

    // Created on the heap so that it can be deleted while the menu lives on: its item must leave
    // the menu with it, and the first form's must stay.
    auto *other = new ProbeForm;
    other->LinkMenuItem(&windows, "Jones, Bob", 1);
    ASSERT_EQ(windows.actions().size(), 2);
    delete other;
    EXPECT_EQ(windows.actions().size(), 1);
}

TEST(BaseForms, validate_error_throws_the_message_and_keeps_a_hidden_form_unfocused)
{
    ProbeForm form;
    QLineEdit *edit = form.addEdit("edName");

    try {
        // The edit is passed as the control to focus. The form was never shown, so the focus must
        // not go there, but the message must still be thrown.
        form.ValidateError("Name is required.", edit);
        ADD_FAILURE() << "no exception";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Name is required.");
    }
    EXPECT_FALSE(edit->hasFocus());
}

TEST(FormTexts, a_second_instance_uses_the_rows_of_the_first)
{
    struct Case
    {
        const char *componentName;
        const char *formName;
    };
    // One digit from 1 to 9 after an underscore is taken as an instance number and dropped:
    // fmProfile_9 becomes fmProfile. The names ending in _0 and _10 stay whole.
    const Case cases[] = {
        {"fmProfile_1", "fmProfile"}, {"fmProfile_9", "fmProfile"}, {"fmProfile", "fmProfile"},
        {"fmProfile_10", "fmProfile_10"}, {"fmProfile_0", "fmProfile_0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.componentName);
        EXPECT_EQ(FormTexts::FormNameForTranslation(c.componentName), c.formName);
    }
}

TEST(FormTexts, rows_reach_the_form_its_controls_items_and_menu_but_not_its_frames)
{
    ProbeForm form;
    // Named like a second instance, so its rows may come under fmClient, the name passed to
    // ApplyTranslationRow, or under this object name.
    form.setObjectName("fmClient_1");
    auto *label = new QLabel("Name", &form);
    label->setObjectName("lblName");
    auto *ok = new QPushButton("OK", &form);
    ok->setObjectName("btnOk");
    auto *group = new QGroupBox(&form);
    group->setObjectName("rgKind");
    auto *groupLayout = new QVBoxLayout(group);
    for (const char *caption : {"One", "Two"})
        groupLayout->addWidget(new QRadioButton(caption, group));
    auto *menu = new QMenu(&form);
    // An action is no widget, so it has to be found separately from the form's controls.
    QAction *open = menu->addAction("Open");
    open->setObjectName("miOpen");
    form.layout()->addWidget(label);
    auto *frame = new ProbeFrame(&form);

    struct Case
    {
        FormTextRow row;
        bool applied;
        std::function<QString()> result;
        const char *expected;
    };
    // The rows build on each other: the last two expect the "Nom" set by the third. Names match
    // whatever their case. Items count from 1, so ITEM 2 is the button at index 1, and ITEM 3 of a
    // group with two buttons is refused, as are an unknown control and an unknown property.
    const Case cases[] = {
        {{"FMCLIENT", "CAPTION", 0, "Client"}, true, [&] { return form.windowTitle(); }, "Client"},
        {{"fmClient_1", "HINT", 0, "A client"}, true, [&] { return form.toolTip(); }, "A client"},
        {{"LBLNAME", "CAPTION", 0, "Nom"}, true, [&] { return label->text(); }, "Nom"},
        {{"btnOk", "HINT", 0, "Accept"}, true, [&] { return ok->toolTip(); }, "Accept"},
        {{"rgKind", "ITEM", 2, "Deux"}, true,
         [&] { return group->findChildren<QRadioButton *>().at(1)->text(); }, "Deux"},
        {{"rgKind", "ITEM", 3, "Trois"}, false, [&] { return QString(); }, ""},
        {{"miOpen", "CAPTION", 0, "Ouvrir"}, true, [&] { return open->text(); }, "Ouvrir"},
        {{"edInFrame", "HINT", 0, "no"}, false, [&] { return frame->edit->toolTip(); }, ""},
        {{"lblMissing", "CAPTION", 0, "x"}, false, [&] { return label->text(); }, "Nom"},
        {{"lblName", "COLOR", 0, "red"}, false, [&] { return label->text(); }, "Nom"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row.objectName.toStdString() + " " + c.row.propertyType.toStdString());
        EXPECT_EQ(form.ApplyTranslationRow(c.row, "fmClient"), c.applied);
        EXPECT_EQ(c.result(), c.expected);
    }

    // A frame has no caption: a row naming it is not applied.
    EXPECT_FALSE(FormTexts::ApplyRow(frame, {"frProbe", "CAPTION", 0, "Frame"}, "frProbe"));
    // The same row that the form refused is accepted when the frame is addressed directly.
    EXPECT_TRUE(FormTexts::ApplyRow(frame, {"edInFrame", "HINT", 0, "in"}, "frProbe"));
    EXPECT_EQ(frame->edit->toolTip(), "in");
}
