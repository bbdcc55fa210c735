/*
 * Copies what the filter controls show into the query's tab values, puts stored values back, and
 * saves or loads single controls as dataset rows. Each ToValue overload overwrites its target, so
 * a value left from an earlier read does not survive, and the FromValue overloads do the reverse.
 * Dates travel as text plus a day count from DayZero, and amounts as locale text made by
 * CurrencyText. SaveTaggedControl and LoadTaggedControl pick the SaveViewDatasetFuncs overload by
 * the control's run-time type, and the order of their tests matters.
 */
#include "features/query/ui/tabvaluecontrols.h"

#include "data/currency.h"
#include "features/query/ui/saveviewdatasetfuncs.h"
#include "features/query/ui/tintervalcombobox.h"
#include "client/referencepicklists.h"
#include "client/tkscache.h"
#include "ui/timeedit.h"
#include "ui/tvlprofileedit.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "ui/vlcomboedit.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>

namespace TabValueControls {

namespace {

// Day 0 of the stored day numbers: 1 January 1900 is day 2. Both date conversions must use the
// same origin, or a date would shift on its way through the buffer.
const QDate DayZero(1899, 12, 30);

// A null opValue means that the caller keeps no operator. An unfilled control stores foNoOp
// whatever `op` says, so an operator from an earlier read cannot stay behind with an empty value.
void setOp(TabValues::Op *opValue, bool filled, TFieldOperation op)
{
    if (opValue)
        opValue->op = filled ? op : foNoOp;
}

} // namespace

void ToValue(const QLineEdit &edit, TFieldOperation op, TabValues::Text &value, TabValues::Op *opValue)
{
    value.text = edit.text();
    setOp(opValue, !value.text.isEmpty(), op);
}

void ToValue(const QComboBox &combo, TFieldOperation op, TabValues::Text &value, TabValues::Op *opValue)
{
    value.text = combo.currentText();
    setOp(opValue, !value.text.isEmpty(), op);
}

void ToValue(const QComboBox &combo, TFieldOperation op, TabValues::OpCombo &value, TabValues::Op *opValue)
{
    value.clear();
    const QString text = combo.currentText();
    if (!text.isEmpty())
        value.Add(text, -1);
    setOp(opValue, !text.isEmpty(), op);
}

// Text beginning with '=' is kept as typed with day number 0, because it is not parsed as a date
// here. A blank edit and a date that is not valid also give 0, so the text has to be looked at to
// tell these cases apart.
void ToValue(TVlDateEdit &edit, TabValues::Date &value)
{
    value.text = edit.text().trimmed();
    value.dayNumber = 0;
    if (!value.text.isEmpty() && !value.text.startsWith(u'=')) {
        const QDate date = edit.Date();
        value.dayNumber = date.isValid() ? double(DayZero.daysTo(date)) : 0;
    }
}

void ToValues(TVlDateEdit &from, TVlDateEdit &to, TFieldOperation op, TabValues::Date &fromValue,
              TabValues::Date &toValue, TabValues::Op *opValue)
{
    ToValue(from, fromValue);
    ToValue(to, toValue);
    // The texts decide, not the day numbers: an entry starting with '=' has day number 0 and still
    // counts as filled. Both ends must therefore be converted before this line.
    setOp(opValue, !fromValue.text.isEmpty() || !toValue.text.isEmpty(), op);
}

void ToValues(const TIntervalComboBox &from, const TIntervalComboBox &to, TFieldOperation op,
              TabValues::Interval &fromValue, TabValues::Interval &toValue, TabValues::Op *opValue)
{
    fromValue.text = from.currentText();
    toValue.text = to.currentText();
    setOp(opValue, !fromValue.text.isEmpty() || !toValue.text.isEmpty(), op);
}

// The loop runs over the value's own entries as they stand after Reset, so the size of the value,
// not that of the list, decides how many positions are read.
void ToValue(const TVLComboCheckList &list, TabValues::CheckList &value)
{
    value.Reset();
    for (int i = 0; i < value.checked.size(); ++i)
        value.checked[i] = list.GetChecked(i);
}

void ToValue(const TVLProfileEdit &edit, TabValues::RecordNo &value)
{
    QString text;
    qint64 profileNo = 0;
    edit.GetControlValue(text, profileNo);
    // Any number of 0 or below becomes -1 and drops the text, so text without a chosen profile is
    // not stored as if it named one.
    value.recordNo = profileNo > 0 ? profileNo : -1;
    value.text = profileNo > 0 ? edit.text() : QString();
}

void SetComboItems(QComboBox *combo, const QStringList &items)
{
    // Read before clear(), which also empties the edit line of an editable combo.
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(items);
    // Qt selects the first item when items are added to an empty combo, so the selection is taken
    // away again. This also blanks the edit line, which is why the typed text is put back only
    // afterwards.
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(text);
}

void FillFromZip(const QString &zip, QComboBox &city, QComboBox &state, QLineEdit &country)
{
    const QString key = zip.trimmed();
    ReferencePickLists *places = ReferencePickLists::Instance();
    if (key.isEmpty() || !Cache() || !places)
        return;
    QString foundCity;
    QString foundState;
    QString foundCountry;
    // The results go to local strings first, so a part that comes back empty does not wipe what
    // the user already entered in that control.
    places->ZipInfo(key, foundCity, foundState, foundCountry);
    if (!foundCity.isEmpty())
        city.setCurrentText(foundCity);
    if (!foundState.isEmpty())
        state.setCurrentText(foundState);
    if (!foundCountry.isEmpty())
        country.setText(foundCountry);
}

QString CurrencyText(qint64 cents)
{
    const Currency amount = Currency::fromCents(cents);
    const qint64 whole = amount.toCents() / 100;
    const qint64 fraction = qAbs(amount.toCents() % 100);
    // Integer division drops the sign when the whole part is 0: -5 cents gives whole 0 and
    // fraction 5, so the minus is added here for "-0.05". For -150 the whole part is already -1,
    // and a second minus must not be added.
    const QString sign = amount.raw() < 0 && whole == 0 ? QStringLiteral("-") : QString();
    // The fraction is padded to two digits, so 1205 cents gives 12 and "05". No thousands
    // separators are written; FromValue relies on this, as it converts only the decimal point.
    return sign + QString::number(whole) + QLocale().decimalPoint() + QStringLiteral("%1").arg(fraction, 2, 10, QChar(u'0'));
}

void ToValue(TDecimalEdit &edit, TabValues::Number &value)
{
    if (edit.text().trimmed().isEmpty()) {
        value.text.clear();
        return;
    }
    // The edit holds the amount in 10^-Decimals units; scale it to hundredths.
    qint64 units = edit.Value();
    // Digits beyond hundredths are cut, not rounded: with three decimals 12345 units become 1234,
    // shown as 12.34. With no decimals the second loop turns 12 units into 1200.
    for (int d = edit.Decimals(); d > 2; --d)
        units /= 10;
    for (int d = edit.Decimals(); d < 2; ++d)
        units *= 10;
    value.text = CurrencyText(units);
}

void FromValue(const TabValues::Text &value, QLineEdit &edit)
{
    edit.setText(value.text);
}

void FromValue(const TabValues::Text &value, QComboBox &combo)
{
    combo.setCurrentText(value.text);
}

void FromValue(const TabValues::OpCombo &value, QComboBox &combo)
{
    combo.setCurrentText(value.Text());
}

// For a plain date the day number is what gets restored and the text only tells which case
// applies. Day number 2 sets 1 January 1900, while text starting with '=' goes back unchanged.
void FromValue(const TabValues::Date &value, TVlDateEdit &edit)
{
    if (value.text.isEmpty())
        edit.clear();
    else if (value.text.startsWith(u'='))
        edit.setText(value.text);
    else
        edit.SetDate(DayZero.addDays(qint64(value.dayNumber)));
}

void FromValue(const TabValues::Interval &value, TIntervalComboBox &box)
{
    box.setCurrentText(value.text);
}

void FromValue(const TabValues::CheckList &value, TVLComboCheckList &list)
{
    // Here the list's size rules. If the value holds two entries and the list four, positions 2
    // and 3 are unchecked instead of keeping their old state.
    for (int i = 0; i < list.Items().size(); ++i)
        list.SetChecked(i, i < value.checked.size() && value.checked[i]);
}

void FromValue(const TabValues::RecordNo &value, TVLProfileEdit &edit)
{
    if (value.recordNo > 0)
        edit.SetProfileNameAndNo(value.text, value.recordNo);
    else
        edit.SetProfileNo(0);
}

void FromValue(const TabValues::Number &value, TDecimalEdit &edit)
{
    if (value.text.isEmpty()) {
        edit.clear();
        return;
    }
    bool ok = false;
    QString text = value.text;
    // Currency::fromString is given a point as the decimal sign, so "1234,56" under a German
    // locale becomes "1234.56". The text must have been written under the same locale's decimal
    // sign; text that does not parse clears the edit.
    text.replace(QLocale().decimalPoint(), QStringLiteral("."));
    const Currency amount = Currency::fromString(text, &ok);
    if (!ok) {
        edit.clear();
        return;
    }
    qint64 units = amount.toCents();
    // The inverse of the scaling in ToValue: 1234 cents become 12340 units for three decimals, and
    // 12 units for none, where the cents are cut off.
    for (int d = edit.Decimals(); d > 2; --d)
        units *= 10;
    for (int d = edit.Decimals(); d < 2; ++d)
        units /= 10;
    edit.SetValue(units);
}

void SelectIndex(QComboBox &combo, int index)
{
    // With three items, index 7 or -1 selects item 0. An empty combo gets -1, as it has no item to
    // select.
    combo.setCurrentIndex(index >= 0 && index < combo.count() ? index : (combo.count() > 0 ? 0 : -1));
}

} // namespace TabValueControls

namespace TabValueControls {

namespace SV = SaveViewDatasetFuncs;

void SaveTaggedControl(QWidget &control, DataSet &controls, qint64 dialogLinkNo, int groupNo)
{
    const int id = groupNo + SV::ControlTag(&control);
    QWidget *w = &control;
    // dynamic_cast also succeeds for a base class, so the special kinds are tested before
    // QLineEdit and QComboBox. Moving either of those up would catch every control derived from it
    // and save it through the general overload. A control of none of these kinds writes nothing.
    if (auto *e = dynamic_cast<TVlDateEdit *>(w))
        SV::SaveControlToView(*e, controls, dialogLinkNo, id);
    else if (auto *e = dynamic_cast<TDecimalEdit *>(w))
        SV::SaveControlToView(*e, controls, dialogLinkNo, id);
    else if (auto *e = dynamic_cast<TNumEdit *>(w))
        SV::SaveControlToView(*e, controls, dialogLinkNo, id);
    else if (auto *e = dynamic_cast<TVLComboCheckList *>(w))
        SV::SaveControlToView(*e, controls, dialogLinkNo, id);
    else if (auto *e = dynamic_cast<TVLBaseComboEdit *>(w))
        SV::SaveControlToView(*e, controls, dialogLinkNo, id);
    else if (auto *e = dynamic_cast<QLineEdit *>(w))
        SV::SaveControlToView(*e, controls, dialogLinkNo, id);
    else if (auto *c = dynamic_cast<TIntervalComboBox *>(w))
        SV::SaveControlToView(*c, controls, dialogLinkNo, id);
    else if (auto *c = dynamic_cast<TTimeEdit *>(w))
        SV::SaveControlToView(*c, controls, dialogLinkNo, id);
    else if (auto *c = dynamic_cast<TLookupComboBox *>(w))
        SV::SaveControlToView(*c, controls, dialogLinkNo, id);
    else if (auto *c = dynamic_cast<QComboBox *>(w)) {
        // An editable combo may hold typed text that belongs to no item, so its index cannot tell
        // whether it is filled and it goes on to the save call regardless.
        if (c->isEditable() || c->currentIndex() > 0)
            SV::SaveControlToView(*c, controls, dialogLinkNo, id);
    } else if (auto *b = dynamic_cast<QCheckBox *>(w))
        SV::SaveControlToView(*b, controls, dialogLinkNo, id);
}

void LoadTaggedControl(QWidget &control, DataSet &controls, int groupNo)
{
    QWidget *w = &control;
    // The same order of tests as in SaveTaggedControl, so a control is read back by the overload
    // for the kind that wrote it. A new kind has to be added to both chains, ahead of its base
    // class.
    if (auto *e = dynamic_cast<TVlDateEdit *>(w))
        SV::LoadControlFromView(*e, controls, groupNo);
    else if (auto *e = dynamic_cast<TDecimalEdit *>(w))
        SV::LoadControlFromView(*e, controls, groupNo);
    else if (auto *e = dynamic_cast<TNumEdit *>(w))
        SV::LoadControlFromView(*e, controls, groupNo);
    else if (auto *e = dynamic_cast<TVLComboCheckList *>(w))
        SV::LoadControlFromView(*e, controls, groupNo);
    else if (auto *e = dynamic_cast<TVLBaseComboEdit *>(w))
        SV::LoadControlFromView(*e, controls, groupNo);
    else if (auto *e = dynamic_cast<QLineEdit *>(w))
        SV::LoadControlFromView(*e, controls, groupNo);
    else if (auto *c = dynamic_cast<TIntervalComboBox *>(w))
        SV::LoadControlFromView(*c, controls, groupNo);
    else if (auto *c = dynamic_cast<TTimeEdit *>(w))
        SV::LoadControlFromView(*c, controls, groupNo);
    else if (auto *c = dynamic_cast<TLookupComboBox *>(w))
        SV::LoadControlFromView(*c, controls, groupNo);
    else if (auto *c = dynamic_cast<QComboBox *>(w))
        SV::LoadControlFromView(*c, controls, groupNo);
    else if (auto *b = dynamic_cast<QCheckBox *>(w))
        SV::LoadControlFromView(*b, controls, groupNo);
}

} // namespace TabValueControls
