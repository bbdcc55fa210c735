/*
 * Switches input controls between editable and read-only, limits their text and enables control
 * trees. SetControlReadOnly picks a routine by the control's class, asking the registered routines
 * first, and most routines end in switchEnabled or switchReadOnly, which change the state, the
 * focus policy and the background together. Both return early when the control is already in the
 * wanted state, so repeated calls do not repaint it. The registered routines are the only state
 * kept here; colours come from the environment passed to each call.
 */
#include "ui/manditoryfieldguifuncs.h"

#include "platform/exception.h"
#include "ui/comboboxfuncs.h"
#include "ui/editcontrols.h"
#include "ui/kspenviron.h"
#include "ui/opcombochecklist.h"
#include "ui/raizecompfuncs.h"
#include "ui/smartcapedit.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "ui/vlcomboedit.h"
#include "util/ksenvironment.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <vector>

namespace ManditoryFieldGUIFuncs {

namespace {

QColor switchedColor(bool readOnly, const TKSEnvironment &environment)
{
    return EnvColorToQColor(readOnly ? environment.ReadOnlyColor : environment.UnchangedColor);
}

void leaveTabOrder(QWidget *control, bool readOnly)
{
    // Becoming editable sets StrongFocus, whatever policy the control had before it was locked.
    control->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
}

// Enabled pattern: the control is disabled while read-only.
bool switchEnabled(QWidget *control, bool readOnly, const TKSEnvironment &environment)
{
    // isEnabled() is also false under a disabled parent, so such a control counts as read-only
    // already and keeps its colour and focus policy.
    if (!control || control->isEnabled() == !readOnly)
        return false;
    control->setEnabled(!readOnly);
    leaveTabOrder(control, readOnly);
    EditControls::SetBackground(control, switchedColor(readOnly, environment));
    return true;
}

// ReadOnly pattern: the text is locked while read-only.
bool switchReadOnly(QLineEdit *edit, bool readOnly, const QColor &color)
{
    if (!edit || edit->isReadOnly() == readOnly)
        return false;
    // QLineEdit::setReadOnly is not virtual, so a date edit's own SetReadOnly has to be called
    // through its own type.
    if (auto *dateEdit = qobject_cast<TVlDateEdit *>(edit))
        dateEdit->SetReadOnly(readOnly);
    else
        edit->setReadOnly(readOnly);
    leaveTabOrder(edit, readOnly);
    EditControls::SetBackground(edit, color);
    return true;
}

bool isRzCombo(const QWidget *control)
{
    return qobject_cast<const TVlComboBox *>(control) || qobject_cast<const TSmartCapCombo *>(control);
}

bool isRzEdit(const QWidget *control)
{
    return qobject_cast<const TBaseEdit *>(control) || qobject_cast<const TVLBaseComboEdit *>(control);
}

std::vector<ReadOnlyRoutine> &registeredRoutines()
{
    static std::vector<ReadOnlyRoutine> routines;
    return routines;
}

QString ownerPart(const QWidget *control)
{
    const QWidget *owner = EditControls::OwnerOf(control);
    if (!owner)
        return {};
    // Both values go into one arg() call, so a "%1" inside an object name is not taken for a
    // placeholder.
    return QStringLiteral("  (located %1.%2)")
        .arg(QString::fromLatin1(owner->metaObject()->className()), control->objectName());
}

} // namespace

void SetTextCompLength(QWidget *control, int maxLength)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        // With maxLength 10 a text of 12 characters loses its last two; a text that fits is not
        // set again.
        if (edit->text().size() > maxLength)
            edit->setText(edit->text().left(maxLength));
        edit->setMaxLength(maxLength);
        return;
    }
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // A limit on typing only: the text the combo holds stays as it is.
        combo->setProperty("maxLength", maxLength);
        // Only an editable combo has the line edit that a validator works on. The pattern takes 0
        // to maxLength characters of any kind, line breaks included, and the combo owns the
        // validator.
        if (combo->isEditable())
            combo->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("^.{0,%1}$").arg(maxLength),
                                   QRegularExpression::DotMatchesEverythingOption),
                combo));
        return;
    }
    // A null control fails both casts and arrives here too; it is reported as "nil", without an
    // owner part.
    throw Exception(QStringLiteral("SetTextCompLength: Class not supported ")
                    + QString::fromLatin1(control ? control->metaObject()->className() : "nil")
                    + (control ? ownerPart(control) : QString()));
}

void RegisterReadOnlyRoutine(ReadOnlyRoutine routine)
{
    // Goes to the front, so the routine registered last is asked first and can take over a class
    // from an earlier one.
    registeredRoutines().insert(registeredRoutines().begin(), std::move(routine));
}

void SetControlReadOnly(QWidget *control, bool readOnly, const TKSEnvironment &environment)
{
    // The first routine that answers true ends the search, so a routine must answer false for
    // controls it leaves alone.
    for (const ReadOnlyRoutine &routine : registeredRoutines())
        if (routine(control, readOnly, environment))
            return;
    // The order matters, from special classes to general ones. A date edit is also a QLineEdit, so
    // a later row would take it and skip KeepEditColors. A null control that no registered routine
    // takes matches no row and ends in the exception.
    if (qobject_cast<TVlDateEdit *>(control))
        SetDateEditReadOnly(control, readOnly, environment);
    else if (qobject_cast<TVLComboCheckList *>(control))
        SetComboCheckListReadOnly(control, readOnly, environment);
    else if (qobject_cast<TOpComboCheckList *>(control))
        SetCheckListReadOnly(control, readOnly, environment);
    else if (qobject_cast<QComboBox *>(control) && !isRzCombo(control))
        SetComboReadOnly(control, readOnly, environment);
    else if (isRzCombo(control))
        SetRzComboReadOnly(control, readOnly, environment);
    else if (isRzEdit(control))
        SetRzEditReadOnly(control, readOnly, QColor(), environment);
    else if (qobject_cast<QLineEdit *>(control))
        SetEditReadOnly(control, readOnly, environment);
    else
        throw Exception(QStringLiteral("Error: Unknown component. Unable to set component to readonly."));
}

void SetDateEditReadOnly(QWidget *control, bool readOnly, const TKSEnvironment &environment)
{
    auto *edit = qobject_cast<QLineEdit *>(control);
    // Tested here although switchReadOnly tests it again, so that KeepEditColors runs only when
    // the state really changes.
    if (!edit || edit->isReadOnly() == readOnly)
        return;
    RaizeCompFuncs::KeepEditColors(edit);
    switchReadOnly(edit, readOnly, switchedColor(readOnly, environment));
}

void SetComboCheckListReadOnly(QWidget *control, bool readOnly, const TKSEnvironment &environment)
{
    switchEnabled(control, readOnly, environment);
}

void SetCheckListReadOnly(QWidget *control, bool readOnly, const TKSEnvironment &environment)
{
    switchEnabled(control, readOnly, environment);
}

void SetComboReadOnly(QWidget *control, bool readOnly, const TKSEnvironment &environment)
{
    switchEnabled(control, readOnly, environment);
}

void SetRzComboReadOnly(QWidget *control, bool readOnly, const TKSEnvironment &environment)
{
    if (!control || control->isEnabled() == !readOnly)
        return;
    control->setEnabled(!readOnly);
    leaveTabOrder(control, readOnly);
    if (readOnly) {
        // Changes the Disabled group alone, in a copy of the palette, so the colours for the
        // enabled state are kept. switchEnabled sets the background through EditControls for both
        // states instead.
        QPalette palette = control->palette();
        palette.setColor(QPalette::Disabled, QPalette::Base, EnvColorToQColor(environment.ReadOnlyColor));
        control->setPalette(palette);
    } else {
        EditControls::SetBackground(control, EnvColorToQColor(environment.UnchangedColor));
    }
}

// SetControlReadOnly has no built-in row that leads here.
void SetLookupComboReadOnly(QWidget *control, bool readOnly, const TKSEnvironment &environment)
{
    switchEnabled(control, readOnly, environment);
}

void SetRzEditReadOnly(QWidget *control, bool readOnly, const QColor &color, const TKSEnvironment &environment)
{
    // A control that is not a QLineEdit becomes null in the cast, and switchReadOnly then changes
    // nothing.
    switchReadOnly(qobject_cast<QLineEdit *>(control), readOnly,
                   color.isValid() ? color : switchedColor(readOnly, environment));
}

void SetEditReadOnly(QWidget *control, bool readOnly, const TKSEnvironment &environment)
{
    // A date edit passed here is still locked through its own SetReadOnly, but without the
    // KeepEditColors step of SetDateEditReadOnly.
    switchReadOnly(qobject_cast<QLineEdit *>(control), readOnly, switchedColor(readOnly, environment));
}

void SetNumEditReadOnly(QWidget *control, bool readOnly, const TKSEnvironment &environment)
{
    SetEditReadOnly(control, readOnly, environment);
}

void SetDecimalEditReadOnly(QWidget *control, bool readOnly, const TKSEnvironment &environment)
{
    SetEditReadOnly(control, readOnly, environment);
}

void SetControlTreeEnabled(QWidget *control, bool enabled)
{
    if (!control)
        return;
    control->setEnabled(enabled);
    // Enabling a parent does not enable a child that was disabled by itself, so each child is set
    // explicitly. The walk goes deeper only through component owners: in any other container, a
    // grandchild disabled by itself stays disabled.
    for (QWidget *child : control->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (EditControls::IsComponentOwner(child))
            SetControlTreeEnabled(child, enabled);
        else
            child->setEnabled(enabled);
    }
}

void SelectComboItemByText(QComboBox *combo, bool noChangeEvent)
{
    if (!combo || isRzCombo(combo) || !combo->isEditable() || !combo->completer()
        || combo->property("autoDropDown").toBool())
        return;
    const QString text = combo->currentText();
    // MatchFixedString compares the whole text and ignores case: "boston" finds the item "Boston",
    // "bost" does not.
    const bool found = combo->findText(text, Qt::MatchFixedString) >= 0;
    // When nothing was found the last argument is true whatever the caller asked, which keeps the
    // change event from firing.
    ComboBoxFuncs::SetComboTextByItem(combo, text, found ? noChangeEvent : true);
}

} // namespace ManditoryFieldGUIFuncs
