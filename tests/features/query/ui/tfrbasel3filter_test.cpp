#include "features/query/ui/tfieldopbox.h"
#include "features/query/ui/tfrbasel3filter.h"

#include "ui/opcombochecklist.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

/// A tab whose controls are locked as a test says.
class LockedControlsFrame : public TfrBaseL3Filter
{
public:
    LockedControlsFrame()
    {
        auto *group = new QGroupBox(this);
        readOnlyEdit = new QLineEdit(group);
        editableEdit = new QLineEdit(group);
        dateEdit = new TVlDateEdit(this);
        dropDownList = new QComboBox(this);
        emptyDropDownList = new QComboBox(this);
        editableCombo = new QComboBox(this);
        lookup = new TLookupComboBox(this);
        checkBox = new QCheckBox(this);
        valueList = new TOpComboCheckList(this);
        checkList = new TVLComboCheckList(this);
        opBox = new TFieldOpBox(this);
        dropDownList->addItems({QStringLiteral("Any"), QStringLiteral("Air"), QStringLiteral("Car")});
        editableCombo->setEditable(true);
        editableCombo->addItems({QStringLiteral("First"), QStringLiteral("Second")});
        lookup->addLookupItem(QStringLiteral("Main"), 7);
        checkList->SetItems({QStringLiteral("Air"), QStringLiteral("Car")});
    }

    QLineEdit *readOnlyEdit;
    QLineEdit *editableEdit;
    TVlDateEdit *dateEdit;
    QComboBox *dropDownList;
    QComboBox *emptyDropDownList;
    QComboBox *editableCombo;
    TLookupComboBox *lookup;
    QCheckBox *checkBox;
    TOpComboCheckList *valueList;
    TVLComboCheckList *checkList;
    TFieldOpBox *opBox;
};

} // namespace

TEST(TfrBaseL3FilterTest, value_box_follows_its_operator)
{
    struct Step
    {
        const char *name;
        TFieldOperation op;
        int maxLength;
        TComboCheckMode mode;
        const char *text;
    };
    TFieldOpBox ops;
    ops.SetDataKind(dkString3);
    TOpComboCheckList box;
    box.SetMaxLength(30);
    box.setText(QStringLiteral("SMITH"));
    const Step limited[] = {
        {"many values lift the limit", foInAny, 0, TComboCheckMode::ccmCheckListComboBox, "SMITH"},
        {"one value gives it back, text kept", foEqual, 30, TComboCheckMode::ccmComboBox, "SMITH"},
        {"not-any lifts it again", foNotInAny, 0, TComboCheckMode::ccmCheckListComboBox, "SMITH"},
        {"no-value operator empties", foIsBlank, 30, TComboCheckMode::ccmComboBox, ""},
    };
    for (const Step &s : limited) {
        SCOPED_TRACE(s.name);
        ops.SetFieldOp(s.op);
        TfrBaseL3Filter::UpdateValueBoxForOp(&ops, &box);
        EXPECT_EQ(box.MaxLength(), s.maxLength);
        EXPECT_EQ(box.Mode(), s.mode);
        EXPECT_EQ(box.text(), QString::fromLatin1(s.text));
    }

    TFieldOpBox unlimitedOps;
    unlimitedOps.SetDataKind(dkString3);
    TOpComboCheckList unlimited;
    for (TFieldOperation op : {foInAny, foEqual, foNoOp}) {
        unlimitedOps.SetFieldOp(op);
        TfrBaseL3Filter::UpdateValueBoxForOp(&unlimitedOps, &unlimited);
        EXPECT_EQ(unlimited.MaxLength(), 0) << "operator " << int(op);
    }
}

TEST(TfrBaseL3FilterTest, clear_inactive_values_empties_only_locked_controls)
{
    LockedControlsFrame frame;
    frame.readOnlyEdit->setText(QStringLiteral("locked"));
    frame.readOnlyEdit->setReadOnly(true);
    frame.editableEdit->setText(QStringLiteral("kept"));
    frame.dateEdit->setText(QStringLiteral("01/02/2026"));
    frame.dateEdit->setReadOnly(true);
    frame.dropDownList->setCurrentIndex(2);
    frame.dropDownList->setEnabled(false);
    frame.emptyDropDownList->setEnabled(false);
    frame.editableCombo->setEditText(QStringLiteral("typed"));
    frame.editableCombo->setEnabled(false);
    frame.lookup->setCurrentIndex(0);
    frame.lookup->setEnabled(false);
    frame.checkBox->setChecked(true);
    frame.checkBox->setEnabled(false);
    frame.valueList->setText(QStringLiteral("A,B"));
    frame.valueList->setEnabled(false);
    frame.checkList->SetAllChecked(true);
    frame.checkList->setEnabled(false);

    frame.ClearInactiveValues();

    EXPECT_EQ(frame.readOnlyEdit->text(), QString());
    EXPECT_EQ(frame.editableEdit->text(), QStringLiteral("kept"));
    EXPECT_EQ(frame.dateEdit->text(), QString());
    EXPECT_EQ(frame.dropDownList->currentIndex(), 0) << "a locked list goes back to its first item";
    EXPECT_EQ(frame.emptyDropDownList->currentIndex(), -1);
    EXPECT_EQ(frame.editableCombo->currentText(), QString());
    EXPECT_EQ(frame.lookup->currentIndex(), -1);
    EXPECT_TRUE(frame.checkBox->isChecked()) << "check boxes are left alone";
    EXPECT_EQ(frame.valueList->text(), QStringLiteral("A,B")) << "value lists empty only through their operator";
    EXPECT_FALSE(frame.checkList->AllChecked());
}

TEST(TfrBaseL3FilterTest, no_value_operator_locks_and_empties_the_edit_beside_it)
{
    struct OneCriterion : TfrBaseL3Filter
    {
        OneCriterion() : ops(new TFieldOpBox(this)), edit(new QLineEdit(this)) {}
        void UpdateControlStates() override
        {
            SetReadOnlyByOp(ops, {edit});
            ClearInactiveValues();
        }
        TFieldOpBox *ops;
        QLineEdit *edit;
    } frame;
    frame.ops->SetFieldOp(foStartsWith);
    frame.UpdateControlStates();
    frame.edit->setText(QStringLiteral("ABC"));
    frame.ops->SetFieldOp(foIsNotBlank);
    frame.UpdateControlStates();
    EXPECT_TRUE(frame.edit->isReadOnly());
    EXPECT_EQ(frame.edit->text(), QString());
    frame.ops->SetFieldOp(foContains);
    frame.UpdateControlStates();
    EXPECT_FALSE(frame.edit->isReadOnly());
}
