#include "features/query/ui/saveviewdatasetfuncs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/debuglog.h"
#include "features/query/client/bufferobjs.h"
#include "features/query/client/saveobjviewdatasetfuncs.h"
#include "features/query/model/controlrows.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/query/ui/tfieldopbox.h"
#include "features/query/ui/tintervalcombobox.h"
#include "ui/tibbranchcombobox.h"
#include "platform/exception.h"
#include "ui/comboboxfuncs.h"
#include "ui/opcombochecklist.h"
#include "ui/timeedit.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "ui/vlcomboedit.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QVariant>

#include <array>
#include <cmath>
#include <optional>

namespace SaveViewDatasetFuncs {
namespace {

const QString kName = QStringLiteral("CONTROLNAME");
const QString kNumber = QStringLiteral("NUMERICVALUE");
const QString kId = QStringLiteral("CONTROLID");

void writeRow(DataSet &ds, const QString &name, qint64 dialogLinkNo, int controlId, const std::optional<QString> &text,
              std::optional<double> number)
{
    SaveObjViewDatasetFuncs::AppendControlRow(ds, name, dialogLinkNo, controlId, text, number);
}

int rowControlId(const DataSet &ds)
{
    return ds.fieldByName(kId).asInteger();
}

void logSkipped(const QString &why)
{
    DebugLog().AddPriority(QStringLiteral("Saved view: row skipped: ") + why, 1);
}

bool matches(const QObject &control, const DataSet &ds, int groupNo)
{
    return MatchViewControl(ds, control.objectName(), qint64(groupNo) + ControlTag(&control));
}

/// The k after the first "." of the current row's name; nothing (and a log line) when it is no number.
std::optional<int> rowIndexOfName(const DataSet &ds)
{
    try {
        return ControlRows::ListRowIndex(ds);
    } catch (const ConversionError &) {
        logSkipped(QStringLiteral("no row number in ") + ds.fieldByName(kName).asString());
        return std::nullopt;
    }
}

// The list-style choice: the stored index while its item still has the stored text, else the first item with
// that text, else the stored index when it lies within the list (a negative one clears the choice).
int chooseItem(const QStringList &items, qint64 index, const QString &text)
{
    const QString upper = text.toUpper();
    if (index >= 0 && index < items.size() && items.at(int(index)).toUpper() == upper)
        return int(index);
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).toUpper() == upper)
            return i;
    if (index < items.size())
        return index < 0 ? -1 : int(index);
    return -2; // leave as it is
}

QStringList comboItems(const QComboBox &combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

void saveCombo(const QComboBox &combo, const QString &text, DataSet &ds, qint64 link, int id)
{
    if (!combo.currentText().isEmpty() || !combo.isEditable())
        writeRow(ds, combo.objectName(), link, id, text, combo.currentIndex());
}

void writeChecked(const TVLComboCheckList &list, DataSet &ds, qint64 link, int id, bool byId)
{
    const QStringList items = list.Items();
    const QStringList codes = list.Lookup();
    for (int i = 0; i < items.size(); ++i) {
        if (!list.GetChecked(i))
            continue;
        qint64 k = i;
        if (byId) {
            k = i < codes.size() ? codes.at(i).toLongLong() : 0;
            if (k == 0)
                continue;
        }
        writeRow(ds, list.objectName() + QLatin1Char('.') + QString::number(k), link, id, items.at(i), double(k));
    }
}

void readChecked(TVLComboCheckList &list, DataSet &ds, int groupNo, bool byId)
{
    const int id = groupNo + ControlTag(&list);
    const QStringList items = list.Items();
    const QStringList codes = list.Lookup();
    list.SetAllChecked(false);
    while (!ds.eof() && rowControlId(ds) == id) {
        if (MatchViewControl(ds, list.objectName(), id)) {
            const qint64 stored = NumericValue(ds);
            if (byId) {
                for (int i = 0; i < codes.size() && i < items.size(); ++i)
                    if (codes.at(i).toLongLong() == stored && stored != 0) {
                        list.SetChecked(i, true);
                        break;
                    }
            } else {
                const int at = chooseItem(items, stored, ControlRows::Text(ds));
                if (at >= 0)
                    list.SetChecked(at, true);
            }
        }
        ds.next();
    }
    if (!ds.eof())
        ds.prior();
}

QString profileNameCompany()
{
    return LookupString(QStringLiteral("TEXT_PROFILENAME"), QStringLiteral("Profile Name")) + QLatin1Char('/')
        + LookupString(QStringLiteral("TEXT_COMPANY"), QStringLiteral("Company"));
}

struct FieldCaption
{
    const char *stored;
    const char *key;
};

const std::array<FieldCaption, 16> kFieldCaptions{{
    {"Profile Type", "TEXT_PROFILETYPE"},
    {"Profile Name", "TEXT_PROFILENAME"},
    {"Company", "TEXT_COMPANY"},
    {"Profile Name/Company", nullptr},
    {"Last Name", "TEXT_LASTNAME"},
    {"Phone", "TEXT_PHONE"},
    {"FAX", "TEXT_FAX"},
    {"E-mail", "TEXT_EMAIL"},
    {"Web Site", "TEXT_WEBSITE"},
    {"Interface ID", "TEXT_INTERFACEID"},
    {"City", "TEXT_CITY"},
    {"State", "TEXT_STATE"},
    {"Zip Code", "TEXT_ZIPCODE"},
    {"Branch", "BRANCH_TEXT"},
    {"Primary Agent", "PRIMARYAGENTTEXT"},
    {"Profile No.", "PROFILENO_TEXT"},
}};

// Tested after the table above; the older stored names open on the same fields.
struct TravelerCaption
{
    const char *stored;
    const char *key;
    const char *olderStored;
    const char *olderKey;
};

const std::array<TravelerCaption, 2> kTravelerCaptions{{
    {"Traveler/Contact Name", "TEXT_TRAVELERCONTACTNAME", "Family/Traveler Name", "TEXT_FAMILYTRAVELERNAME"},
    {"Traveler/Contact Phone", "TEXT_TRAVELERCONTACTPHONE", "Family/Traveler Phone", "TEXT_FAMILYTRAVELERPHONE"},
}};

QString shownCaption(const FieldCaption &c)
{
    if (!c.key)
        return profileNameCompany();
    return LookupString(QLatin1String(c.key), QLatin1String(c.stored));
}

} // namespace

void WriteViewControlText(DataSet &controls, const QString &name, qint64 dialogLinkNo, int controlId,
                          const QString &text)
{
    writeRow(controls, name, dialogLinkNo, controlId, text, std::nullopt);
}

void WriteViewControlNumber(DataSet &controls, const QString &name, qint64 dialogLinkNo, int controlId, double value)
{
    writeRow(controls, name, dialogLinkNo, controlId, std::nullopt, value);
}

void WriteViewControlTextNumber(DataSet &controls, const QString &name, qint64 dialogLinkNo, int controlId,
                                double value, const QString &text)
{
    writeRow(controls, name, dialogLinkNo, controlId, text, value);
}

bool MatchViewControl(const DataSet &controls, const QString &name, qint64 controlId)
{
    if (ControlRows::RowFits(controls, name, controlId))
        return true;
    const QString stored = controls.fieldByName(kName).asString();
    logSkipped(QStringLiteral("%1 (%2) does not fit control %3 (%4)")
                   .arg(stored)
                   .arg(rowControlId(controls))
                   .arg(name)
                   .arg(controlId));
    return false;
}

qint64 NumericValue(const DataSet &controls)
{
    return qint64(std::llround(controls.fieldByName(kNumber).asFloat()));
}

// ---- writers

void SaveControlToView(const QComboBox &combo, DataSet &controls, qint64 dialogLinkNo, int controlId)
{
    saveCombo(combo, combo.currentText(), controls, dialogLinkNo, controlId);
}

void SaveComboObjectToView(const QComboBox &combo, DataSet &controls, qint64 dialogLinkNo, int controlId)
{
    const int index = combo.currentIndex();
    if (index < 0)
        return;
    const qint64 id = combo.itemData(index).toLongLong();
    if (id != 0)
        writeRow(controls, combo.objectName(), dialogLinkNo, controlId, combo.currentText(), double(id));
}

void SaveFieldComboToView(const QComboBox &combo, DataSet &controls, qint64 dialogLinkNo, int controlId)
{
    saveCombo(combo, DisplayFieldCaptionToStored(combo.currentText()), controls, dialogLinkNo, controlId);
}

void SaveControlToView(TVlDateEdit &edit, DataSet &controls, qint64 dialogLinkNo, int controlId)
{
    const QString text = edit.text().trimmed();
    if (text.isEmpty())
        return;
    if (text.contains(QLatin1Char('=')))
        writeRow(controls, edit.objectName(), dialogLinkNo, controlId, text, std::nullopt);
    else
        writeRow(controls, edit.objectName(), dialogLinkNo, controlId, std::nullopt,
                 TDateObj::DateToDayNumber(edit.Date()));
}

void SaveControlToView(const QLineEdit &edit, DataSet &controls, qint64 dialogLinkNo, int controlId)
{
    if (!edit.text().isEmpty())
        writeRow(controls, edit.objectName(), dialogLinkNo, controlId, edit.text(), std::nullopt);
}

void SaveControlToView(const TTimeEdit &edit, DataSet &controls, qint64 dialogLinkNo, int controlId)
{
    if (!edit.currentText().isEmpty())
        writeRow(controls, edit.objectName(), dialogLinkNo, controlId, edit.currentText(), std::nullopt);
}

void SaveControlToView(const TIntervalComboBox &box, DataSet &controls, qint64 dialogLinkNo, int controlId)
{
    if (!box.currentText().isEmpty())
        writeRow(controls, box.objectName(), dialogLinkNo, controlId, box.currentText(), std::nullopt);
}

void SaveControlToView(const TVLBaseComboEdit &edit, DataSet &controls, qint64 dialogLinkNo, int controlId)
{
    QString text;
    qint64 recordNo = 0;
    edit.GetControlValue(text, recordNo);
    if (recordNo > 0)
        writeRow(controls, edit.objectName(), dialogLinkNo, controlId, std::nullopt, double(recordNo));
}

void SaveControlToView(TNumEdit &edit, DataSet &controls, qint64 dialogLinkNo, int controlId)
{
    if (!edit.text().isEmpty())
        writeRow(controls, edit.objectName(), dialogLinkNo, controlId, std::nullopt, double(edit.Value()));
}

void SaveControlToView(TDecimalEdit &edit, DataSet &controls, qint64 dialogLinkNo, int controlId)
{
    if (!edit.text().isEmpty())
        writeRow(controls, edit.objectName(), dialogLinkNo, controlId, std::nullopt, double(edit.Value()));
}

void SaveControlToView(const TLookupComboBox &combo, DataSet &controls, qint64 dialogLinkNo, int controlId)
{
    if (combo.ObjectNo() >= 0)
        writeRow(controls, combo.objectName(), dialogLinkNo, controlId, std::nullopt, double(combo.ObjectNo()));
}

void SaveControlToView(const TIBBranchComboBox &combo, DataSet &controls, qint64 dialogLinkNo, int controlId)
{
    const qint64 branchNo = combo.CurrentBranchNo();
    if (branchNo >= 0)
        writeRow(controls, combo.objectName(), dialogLinkNo, controlId, std::nullopt, double(branchNo));
}

void SaveControlToView(const QCheckBox &box, DataSet &controls, qint64 dialogLinkNo, int controlId)
{
    if (box.isChecked())
        writeRow(controls, box.objectName(), dialogLinkNo, controlId, QStringLiteral("X"), std::nullopt);
}

void SaveControlToView(const TVLComboCheckList &list, DataSet &controls, qint64 dialogLinkNo, int controlId)
{
    writeChecked(list, controls, dialogLinkNo, controlId, false);
}

void SaveCheckListIDsToView(const TVLComboCheckList &list, DataSet &controls, qint64 dialogLinkNo, int controlId)
{
    writeChecked(list, controls, dialogLinkNo, controlId, true);
}

void SaveControlToView(const TFilterMoreFieldsBox &box, DataSet &controls, qint64 dialogLinkNo, int controlId)
{
    for (int i = 0; i < box.Count(); ++i) {
        const QString text = box.ComboBoxes(i)->text();
        const TFieldOperation op = box.FieldOpBoxes(i)->GetFieldOp();
        if (!text.isEmpty() && op != foNoOp)
            writeRow(controls, box.objectName() + QLatin1Char('.') + QString::number(i), dialogLinkNo, controlId,
                     text, double(op));
    }
}

void SaveControlToView(const TMoreFieldsBox &box, DataSet &controls, qint64 dialogLinkNo, int controlId)
{
    for (int i = 0; i < box.Count(); ++i) {
        const QString text = box.ComboBoxes(i)->currentText();
        if (!text.isEmpty())
            writeRow(controls, box.objectName() + QLatin1Char('.') + QString::number(i), dialogLinkNo, controlId,
                     text, std::nullopt);
    }
}

// ---- loaders

void LoadControlFromView(QComboBox &combo, const DataSet &controls, int groupNo)
{
    if (!matches(combo, controls, groupNo))
        return;
    const QString text = ControlRows::Text(controls);
    if (combo.isEditable()) {
        ComboBoxFuncs::SetComboTextByItem(&combo, text, true);
        return;
    }
    const int at = chooseItem(comboItems(combo), NumericValue(controls), text);
    if (at >= -1)
        combo.setCurrentIndex(at);
}

void LoadComboObjectFromView(QComboBox &combo, const DataSet &controls, int groupNo)
{
    if (!matches(combo, controls, groupNo))
        return;
    const qint64 id = NumericValue(controls);
    int at = -1;
    for (int i = 0; i < combo.count() && at < 0; ++i)
        if (combo.itemData(i).toLongLong() == id)
            at = i;
    combo.setCurrentIndex(at);
}

void LoadFieldComboFromView(QComboBox &combo, const DataSet &controls, int groupNo)
{
    if (!matches(combo, controls, groupNo))
        return;
    const QString shown = StoredFieldCaptionToDisplay(ControlRows::Text(controls));
    const QString company = LookupString(QStringLiteral("TEXT_COMPANY"), QStringLiteral("Company"));
    const QString profileName = LookupString(QStringLiteral("TEXT_PROFILENAME"), QStringLiteral("Profile Name"));
    const QString wanted = shown == company || shown.startsWith(profileName) ? profileNameCompany() : shown;
    combo.setCurrentIndex(combo.findText(wanted, Qt::MatchExactly));
}

void LoadControlFromView(TVlDateEdit &edit, const DataSet &controls, int groupNo)
{
    if (!matches(edit, controls, groupNo))
        return;
    const QString text = ControlRows::Text(controls);
    if (text.contains(QLatin1Char('=')))
        edit.setText(text);
    else if (!ControlRows::NumberIsNull(controls))
        edit.SetDate(TDateObj::DayNumberToDate(controls.fieldByName(kNumber).asFloat()));
    else
        edit.setText(QString());
}

void LoadControlFromView(QLineEdit &edit, const DataSet &controls, int groupNo)
{
    if (matches(edit, controls, groupNo))
        edit.setText(ControlRows::Text(controls));
}

void LoadControlFromView(TTimeEdit &edit, const DataSet &controls, int groupNo)
{
    if (matches(edit, controls, groupNo))
        edit.setCurrentText(ControlRows::Text(controls));
}

void LoadControlFromView(TIntervalComboBox &box, const DataSet &controls, int groupNo)
{
    if (matches(box, controls, groupNo))
        box.setEditText(ControlRows::Text(controls));
}

void LoadControlFromView(TVLBaseComboEdit &edit, const DataSet &controls, int groupNo)
{
    if (matches(edit, controls, groupNo))
        edit.SetControlValue(QString(), NumericValue(controls));
}

void LoadControlFromView(TNumEdit &edit, const DataSet &controls, int groupNo)
{
    if (!matches(edit, controls, groupNo))
        return;
    const qint64 value = NumericValue(controls);
    if (value <= 0)
        edit.setText(QString());
    else
        edit.SetValue(value);
}

void LoadControlFromView(TDecimalEdit &edit, const DataSet &controls, int groupNo)
{
    if (matches(edit, controls, groupNo))
        edit.SetValue(NumericValue(controls));
}

void LoadControlFromView(TLookupComboBox &combo, const DataSet &controls, int groupNo)
{
    if (matches(combo, controls, groupNo))
        combo.SetDesiredNo(NumericValue(controls));
}

void LoadControlFromView(TIBBranchComboBox &combo, const DataSet &controls, int groupNo)
{
    if (matches(combo, controls, groupNo))
        combo.SetCurrentBranchNo(NumericValue(controls));
}

void LoadControlFromView(QCheckBox &box, const DataSet &controls, int groupNo)
{
    if (matches(box, controls, groupNo))
        box.setChecked(true);
}

void LoadControlFromView(TVLComboCheckList &list, DataSet &controls, int groupNo)
{
    readChecked(list, controls, groupNo, false);
}

void LoadCheckListIDsFromView(TVLComboCheckList &list, DataSet &controls, int groupNo)
{
    readChecked(list, controls, groupNo, true);
}

void LoadControlFromView(TFilterMoreFieldsBox &box, const DataSet &controls, int groupNo)
{
    if (!matches(box, controls, groupNo))
        return;
    const std::optional<int> row = rowIndexOfName(controls);
    if (!row)
        return;
    if (*row >= box.Count()) {
        logSkipped(QStringLiteral("no field row %1 in %2").arg(*row).arg(box.objectName()));
        return;
    }
    const qint64 op = NumericValue(controls);
    box.ComboBoxes(*row)->setText(ControlRows::Text(controls));
    box.FieldOpBoxes(*row)->SetFieldOp(op >= foNoOp && op <= foNotInRange ? TFieldOperation(op) : foNoOp);
}

void LoadControlFromView(TMoreFieldsBox &box, const DataSet &controls, int groupNo)
{
    if (!matches(box, controls, groupNo))
        return;
    const std::optional<int> row = rowIndexOfName(controls);
    if (!row)
        return;
    if (*row >= box.Count()) {
        logSkipped(QStringLiteral("no field row %1 in %2").arg(*row).arg(box.objectName()));
        return;
    }
    box.ComboBoxes(*row)->setCurrentText(ControlRows::Text(controls));
}

// ---- field captions

QString StoredFieldCaptionToDisplay(const QString &caption)
{
    for (const FieldCaption &c : kFieldCaptions)
        if (caption == QLatin1String(c.stored))
            return shownCaption(c);
    for (const TravelerCaption &c : kTravelerCaptions)
        if (caption == QLatin1String(c.stored) || caption == QLatin1String(c.olderStored))
            return LookupString(QLatin1String(c.key), QLatin1String(c.stored));
    return caption;
}

QString DisplayFieldCaptionToStored(const QString &caption)
{
    for (const FieldCaption &c : kFieldCaptions)
        if (caption == shownCaption(c))
            return QLatin1String(c.stored);
    for (const TravelerCaption &c : kTravelerCaptions)
        if (caption == LookupString(QLatin1String(c.olderKey), QLatin1String(c.olderStored)))
            return QLatin1String(c.stored);
    for (const TravelerCaption &c : kTravelerCaptions)
        if (caption == LookupString(QLatin1String(c.key), QLatin1String(c.stored)))
            return QLatin1String(c.stored);
    return caption;
}

} // namespace SaveViewDatasetFuncs
