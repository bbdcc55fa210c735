/*
 * Moves filter values between value objects and screen controls, in pairs of functions that mirror
 * each other. Entries of lists are matched by caption or record number rather than by position, so
 * a saved filter still fits a list whose order has changed. RegisterDateParser stands apart: it
 * installs the parser that "=" dates are evaluated with.
 */
#include "features/query/ui/filtervalueadapters.h"

#include "features/query/client/bufferobjs.h"
#include "features/query/model/tabvalues.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/query/ui/tfieldopbox.h"
#include "features/query/ui/tintervalcombobox.h"
#include "ui/opcombochecklist.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"

namespace FilterValueAdapters {

void GetControlValues(TIntervalObj &obj, const TIntervalComboBox &box)
{
    obj.SetText(box.currentText().trimmed());
}

void SetControlValues(const TIntervalObj &obj, TIntervalComboBox &box)
{
    box.setEditText(obj.Text().trimmed());
}

void GetControlValues(TDateObj &obj, TVlDateEdit &edit)
{
    const QString text = edit.text().trimmed();
    obj.SetText(text);
    // An "=" expression is kept as text with day number 0, since the day it means is worked out on
    // evaluation; only a plain date stores a fixed day.
    if (text.isEmpty() || text.startsWith(QLatin1Char('=')))
        obj.SetDate(0);
    else
        obj.SetDate(TDateObj::DateToDayNumber(edit.Date()));
}

void SetControlValues(const TDateObj &obj, TVlDateEdit &edit)
{
    edit.setText(obj.Text());
    // For a plain date the stored day number is applied after the text; empty and "=" texts are
    // left as written.
    if (!obj.Text().isEmpty() && !obj.Text().startsWith(QLatin1Char('=')))
        edit.SetDate(TDateObj::DayNumberToDate(obj.Date()));
}

void GetControlValues(TCheckListObj &obj, const TVLComboCheckList &list)
{
    const QStringList items = list.Items();
    const QStringList codes = list.Lookup();
    // With IDs in use the object gets a list of freshly built items, so an item whose code yields
    // no ID below carries none over.
    if (obj.UsesIDs())
        obj.SetItemList(QList<TCheckListObjItem>(items.size()));
    else
        obj.SetCount(int(items.size()));
    for (int i = 0; i < items.size(); ++i) {
        obj.SetItems(i, items.at(i));
        obj.SetChecked(i, list.GetChecked(i));
        bool ok = false;
        // The lookup list may be shorter than the items. A missing, non-numeric or zero code sets
        // no ID.
        const qint64 id = i < codes.size() ? codes.at(i).toLongLong(&ok) : 0;
        if (obj.UsesIDs() && ok && id != 0)
            obj.SetIDs(i, id);
    }
}

void SetControlValues(const TCheckListObj &obj, TVLComboCheckList &list)
{
    const QStringList items = list.Items();
    // Everything is unchecked first, so the result depends on the object alone. Checked entries
    // are then found by caption, ignoring case; one that is no longer in the list is dropped, and
    // a caption listed twice is checked twice.
    for (int i = 0; i < items.size(); ++i)
        list.SetChecked(i, false);
    for (int k = 0; k < obj.Count(); ++k) {
        if (!obj.GetChecked(k))
            continue;
        for (int i = 0; i < items.size(); ++i)
            if (items.at(i).compare(obj.GetItems(k), Qt::CaseInsensitive) == 0)
                list.SetChecked(i, true);
    }
}

// Splits the text at commas only in check list mode; otherwise the whole text is one entry. For
// example "A, B",C has its first comma outside quotes at index 6, giving the entry A, B with its
// quotes removed, and then C. Text without a comma is taken as it stands.
void GetControlValues(TOpComboCheckObj &obj, const TOpComboCheckList &combo)
{
    obj.Clear();
    const bool checkListMode = combo.Mode() == TComboCheckMode::ccmCheckListComboBox;
    obj.SetMode(checkListMode ? 1 : 0);
    QString text = combo.text();
    while (!text.isEmpty()) {
        QString entry;
        if (checkListMode && text.contains(QLatin1Char(','))) {
            bool inQuotes = false;
            int comma = -1;
            for (int i = 0; i < text.size() && comma < 0; ++i) {
                if (text.at(i) == QLatin1Char('"'))
                    inQuotes = !inQuotes;
                else if (text.at(i) == QLatin1Char(',') && !inQuotes)
                    comma = i;
            }
            const bool quoted = text.startsWith(QLatin1Char('"'));
            // No comma outside quotes: the rest is the last entry, and clearing the text ends the
            // loop.
            if (comma < 0) {
                entry = text;
                text.clear();
            } else {
                entry = text.left(comma);
                text = text.mid(comma + 1).trimmed();
            }
            if (quoted)
                entry.remove(QLatin1Char('"'));
        } else {
            entry = text;
            text.clear();
        }
        // Skips the gap in text such as A,,B.
        if (entry.isEmpty())
            continue;
        // Stays 0 for a typed value that matches no list item; among equal texts the first item
        // wins.
        qint64 recNo = 0;
        const LookupList &items = combo.Items();
        for (qsizetype i = 0; i < items.count(); ++i)
            if (items.text(i).compare(entry, Qt::CaseInsensitive) == 0) {
                recNo = items.object(i);
                break;
            }
        obj.Add(entry, recNo);
    }
}

void SetControlValues(const TOpComboCheckObj &obj, TOpComboCheckList &combo)
{
    const bool checkListMode = combo.Mode() == TComboCheckMode::ccmCheckListComboBox;
    const LookupList &items = combo.Items();
    QStringList texts;
    for (int i = 0; i < obj.Count(); ++i) {
        QString text = obj.GetComboText(i);
        const qint64 recNo = obj.GetRecNo(i);
        // A record number still in the list takes the list's present wording over the stored text,
        // so a renamed item shows its new name. Number 0 marks a typed value and is not looked up.
        const qsizetype at = recNo != 0 ? items.indexOfObject(recNo) : -1;
        if (at >= 0)
            text = items.text(at);
        // Quotes keep a comma inside an entry from splitting it when the text is read back.
        if (checkListMode && text.contains(QLatin1Char(',')))
            text = QLatin1Char('"') + text + QLatin1Char('"');
        texts << text;
    }
    combo.setText(texts.join(QLatin1Char(',')));
}

void GetControlValues(TCustomMoreFieldObj &obj, const TFilterMoreFieldsBox &box)
{
    // The count is set before the loop because the setters below write by index.
    obj.Reset();
    obj.SetCount(box.Count());
    for (int i = 0; i < box.Count(); ++i) {
        obj.SetFieldOp(i, box.FieldOpBoxes(i)->GetFieldOp());
        obj.SetComboText(i, box.ComboBoxes(i)->text());
    }
}

void SetControlValues(const TCustomMoreFieldObj &obj, TFilterMoreFieldsBox &box)
{
    // The box's count drives the loop, so the object is asked for every row the box has.
    for (int i = 0; i < box.Count(); ++i) {
        box.FieldOpBoxes(i)->SetFieldOp(obj.GetFieldOp(i));
        box.ComboBoxes(i)->setText(obj.GetComboText(i));
    }
}

void GetControlValues(TRecordNoObj &obj, const TLookupComboBox &combo)
{
    obj.SetRecordNo(combo.ObjectNo());
    obj.SetText(combo.currentText());
}

void SetControlValues(const TRecordNoObj &obj, TLookupComboBox &combo)
{
    // Only the record number goes back to the control; the stored text is not used.
    combo.SetDesiredNo(obj.RecordNo());
}

void RegisterDateParser()
{
    // The entry order is read inside the lambda, on each parse, so it is not frozen at
    // registration.
    TDateObj::SetDateParser([](const QString &text) { return TextToDate(text, DateEntryOrder()); });
    // The filter tabs word and query "=" dates through their own resolver: the same parser.
    TabValues::Date::SetResolver([](const QString &text) { return TextToDate(text, DateEntryOrder()); });
}

} // namespace FilterValueAdapters
