#pragma once

#include "features/query/ui/tfrbasefilter.h"

#include <initializer_list>

class QBoxLayout;
class QComboBox;
class QLabel;
class TFieldOpBox;
class TOpComboCheckList;

/**
 * Base of the level-3 filter tabs. A criterion is an operator box beside
 * one or more value controls; the operator decides whether the value
 * controls take input, whether a value list takes one value or several
 * (only under "Is Equal to Any" / "Is NOT Equal to Any", with its length
 * limit lifted) and when a typed value is thrown away (only for the
 * operators that take no value).
 *
 * A derived tab overrides UpdateValueBoxes() to fit each value list to its
 * operator and UpdateControlStates() to lock the value controls whose
 * operator takes no value, ending with ClearInactiveValues().
 */
class TfrBaseL3Filter : public TfrBaseFilter
{
    Q_OBJECT

public:
    explicit TfrBaseL3Filter(QWidget *parent = nullptr);

    /// Set by creation; a tab that can hide its operator boxes shows them only while it holds.
    bool AllowVisibleFieldOps() const { return m_allowVisibleFieldOps; }
    void SetAllowVisibleFieldOps(bool allow) { m_allowVisibleFieldOps = allow; }

    void DoOnCreateFrame() override;

    /// foNoOp, foIsBlank and foIsNotBlank.
    static bool TakesNoValue(TFieldOperation op);
    /// foInAny and foNotInAny.
    static bool TakesManyValues(TFieldOperation op);

    /**
     * Fits `valueBox` to the operator chosen in `fieldOpBox`: several values
     * and no length limit under the two "Any" operators (the old limit kept
     * in the operator box), one value and the old limit otherwise; the text
     * is emptied only when the operator takes no value.
     */
    static void UpdateValueBoxForOp(TFieldOpBox *fieldOpBox, TOpComboCheckList *valueBox);

    /**
     * Empties the value controls their operators locked: read-only edits lose
     * their text, a read-only profile picker its profile, a disabled
     * check-list drop-down its checks, a disabled drop-down list goes back to
     * its first item (an editable one loses its text). Operator boxes, value
     * lists and check boxes are left alone. Then applies the login's limits.
     */
    void ClearInactiveValues();

    virtual void UpdateControlStates() {}
    virtual void UpdateValueBoxes() {}

    /// Blank, "Does Have <records> Records with the following criteria" and "Does NOT Have ..." in `combo`.
    static void FillFilterTypes(QComboBox *combo, const QString &records);
    /**
     * The row a tab of such criteria opens with, added to `outer`: `label` captioned "Filter Type:" beside
     * `combo`, named cbMainFilterType and filled by FillFilterTypes().
     */
    static void AddFilterTypeRow(QBoxLayout &outer, QLabel *label, QComboBox *combo, const QString &records);

protected:
    /// Each control read-only (or disabled) while the operator of `fieldOpBox` takes no value.
    void SetReadOnlyByOp(const TFieldOpBox *fieldOpBox, std::initializer_list<QWidget *> controls);
    /// Read-only (or disabled) with the workstation's colours, as the record editors lock controls.
    static void SetControlReadOnly(QWidget *control, bool readOnly);

private:
    bool m_allowVisibleFieldOps = false;
};
