/*
 * Keeps the value controls of a level-3 criterion in step with its operator box.
 * UpdateValueBoxForOp() switches a value list between one value and several, SetReadOnlyByOp()
 * locks the controls whose operator takes no value, and ClearInactiveValues() then empties what is
 * locked. Locking has to come before clearing, because the clearing step goes by each control's
 * read-only or enabled state and not by the operator. It ends with ProcessMyLogin(), so the user's
 * limits are laid over the cleared controls.
 */
#include "features/query/ui/tfrbasel3filter.h"

#include "features/query/ui/tfieldopbox.h"
#include "ui/kspenviron.h"
#include "ui/manditoryfieldguifuncs.h"
#include "ui/opcombochecklist.h"
#include "ui/filterprofileedit.h"
#include "ui/tvlprofileedit.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

/// A widget that is part of another control (a combo's line edit, a list's viewport), not a control of its own.
bool isInnerWidget(const QWidget *widget, const QWidget *frame)
{
    // The climb ends at the frame or at a null parent. Without this test the line edit inside a
    // combo would be visited a second time, as a control of its own.
    for (const QWidget *w = widget->parentWidget(); w && w != frame; w = w->parentWidget())
        if (qobject_cast<const QComboBox *>(w) || qobject_cast<const QLineEdit *>(w)
            || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractItemView *>(w))
            return true;
    return false;
}

void resetCombo(QComboBox *combo)
{
    if (combo->isEditable())
        combo->clearEditText();
    else
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

/// One control of the walk: the first row of the table its class matches decides.
void clearInactive(QWidget *control)
{
    // TFieldOpBox is itself a combo, so it has to be caught before the QComboBox case below, or a
    // disabled operator box would lose its operator. For the same reason the specific classes are
    // tested before the general ones.
    if (qobject_cast<TFieldOpBox *>(control))
        return;
    if (auto *profile = qobject_cast<TVLProfileEdit *>(control)) {
        if (profile->isReadOnly())
            profile->SetProfileNo(0);
        return;
    }
    if (auto *profile = qobject_cast<TFilterProfileEdit *>(control)) {
        if (profile->isReadOnly())
            profile->SetProfileNo(0);
        return;
    }
    if (qobject_cast<TOpComboCheckList *>(control))
        return;
    if (auto *checks = qobject_cast<TVLComboCheckList *>(control)) {
        if (!checks->isEnabled())
            checks->SetAllChecked(false);
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        if (edit->isReadOnly())
            edit->clear();
        return;
    }
    if (auto *lookup = qobject_cast<TLookupComboBox *>(control)) {
        if (!lookup->isEnabled())
            lookup->setCurrentIndex(-1);
        return;
    }
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        const bool locked = !combo->isEnabled() || (combo->isEditable() && combo->lineEdit()->isReadOnly());
        if (locked)
            resetCombo(combo);
    }
}

} // namespace

TfrBaseL3Filter::TfrBaseL3Filter(QWidget *parent) : TfrBaseFilter(parent) {}

void TfrBaseL3Filter::DoOnCreateFrame()
{
    TfrBaseFilter::DoOnCreateFrame();
    m_allowVisibleFieldOps = true;
}

bool TfrBaseL3Filter::TakesNoValue(TFieldOperation op)
{
    return op == foNoOp || op == foIsBlank || op == foIsNotBlank;
}

bool TfrBaseL3Filter::TakesManyValues(TFieldOperation op)
{
    return op == foInAny || op == foNotInAny;
}

void TfrBaseL3Filter::UpdateValueBoxForOp(TFieldOpBox *fieldOpBox, TOpComboCheckList *valueBox)
{
    const TFieldOperation op = fieldOpBox->GetFieldOp();
    if (TakesManyValues(op)) {
        // MaxLength() 0 means the limit is already lifted. Storing just a non-zero limit keeps a
        // second call, such as a switch from foInAny to foNotInAny, from overwriting the
        // remembered length with 0.
        if (valueBox->MaxLength() != 0)
            fieldOpBox->SetInAnyOldLength(valueBox->MaxLength());
        valueBox->SetMaxLength(0);
        valueBox->SetMode(TComboCheckMode::ccmCheckListComboBox);
        return;
    }
    if (TakesNoValue(op))
        valueBox->clear();
    // With a limit of 30, foInAny remembers 30 and sets 0; a later foEqual finds 0 here and puts
    // 30 back. A box that still has its limit is left as it is.
    if (valueBox->MaxLength() == 0)
        valueBox->SetMaxLength(fieldOpBox->InAnyOldLength());
    valueBox->SetMode(TComboCheckMode::ccmComboBox);
}

void TfrBaseL3Filter::ClearInactiveValues()
{
    // The frame's controls in the order they were made, nested group boxes included.
    const QList<QWidget *> controls = findChildren<QWidget *>();
    for (QWidget *control : controls)
        if (!isInnerWidget(control, this))
            clearInactive(control);
    // Has to stay last: the login's limits may set values in controls that the loop has just
    // emptied.
    ProcessMyLogin();
}

void TfrBaseL3Filter::FillFilterTypes(QComboBox *combo, const QString &records)
{
    combo->addItems({QString(), QStringLiteral("Does Have %1 Records with the following criteria").arg(records),
                     QStringLiteral("Does NOT Have %1 Records with the following criteria").arg(records)});
}

void TfrBaseL3Filter::AddFilterTypeRow(QBoxLayout &outer, QLabel *label, QComboBox *combo, const QString &records)
{
    label->setText(QStringLiteral("Filter Type:"));
    combo->setObjectName(QStringLiteral("cbMainFilterType"));
    FillFilterTypes(combo, records);
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(combo, 1);
    outer.addLayout(row);
}

void TfrBaseL3Filter::SetControlReadOnly(QWidget *control, bool readOnly)
{
    // Stands in when KSPEnviron() gives null, so the lock works without a workstation environment;
    // being static, it is built once.
    static const TKSEnvironment defaults;
    const TKSEnvironment *environment = KSPEnviron();
    ManditoryFieldGUIFuncs::SetControlReadOnly(control, readOnly, environment ? *environment : defaults);
}

void TfrBaseL3Filter::SetReadOnlyByOp(const TFieldOpBox *fieldOpBox, std::initializer_list<QWidget *> controls)
{
    const bool readOnly = TakesNoValue(fieldOpBox->GetFieldOp());
    for (QWidget *control : controls)
        SetControlReadOnly(control, readOnly);
}
