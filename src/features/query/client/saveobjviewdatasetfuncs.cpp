/*
 * Converts filter value objects to CONTROL rows and back, choosing the columns by the object's
 * runtime type. The two entry points at the end work out the tab's group base and hand over to
 * SaveObjRows and ReadObjRows. Their branches form pairs: what one stores as text, number or blob,
 * the other must read from the same column. Several types write no row in their empty state, and
 * lists may write several rows under one id. ControlRows does the access to the columns
 * themselves.
 */
#include "features/query/client/saveobjviewdatasetfuncs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/client/bufferobjs.h"
#include "features/query/model/controlrows.h"
#include "platform/exception.h"

#include <QLocale>

#include <optional>

namespace SaveObjViewDatasetFuncs {
namespace {

// One row appended after the object's earlier rows; the columns not given stay null.
void addRow(DataSet &ds, const QString &name, qint64 dialogLinkNo, int controlId,
            const std::optional<QString> &text, std::optional<double> number,
            const std::optional<QByteArray> &blob)
{
    // An absent optional becomes a null pointer; the others point into the caller's arguments and
    // hold only for this call.
    ControlRows::Append(ds, name, dialogLinkNo, controlId, text ? &*text : nullptr, number ? &*number : nullptr,
                        blob ? &*blob : nullptr);
}

QByteArray linesBlob(const QString &text)
{
    return text.toUtf8();
}

} // namespace

void AppendControlRow(DataSet &dataset, const QString &name, qint64 dialogLinkNo, int controlId,
                      const std::optional<QString> &text, std::optional<double> number)
{
    addRow(dataset, name, dialogLinkNo, controlId, text, number, {});
}

qint64 RoundedNumber(double value)
{
    return ControlRows::RoundedNumber(value);
}

bool CheckControlRow(const DataSet &ds, const QString &name, int controlId)
{
    return ControlRows::CheckRow(ds, name, controlId);
}

// The first cast that fits decides, so a type derived from another one listed here must be tested
// before its base. `id` is the finished CONTROLID, with the tag already added.
void SaveObjRows(const TCompObj &obj, DataSet &ds, qint64 link, int id)
{
    const QString &name = obj.Name();
    if (auto *o = dynamic_cast<const TStrObj *>(&obj)) {
        if (!o->Text().isEmpty())
            addRow(ds, name, link, id, o->Text(), {}, {});
    } else if (auto *o = dynamic_cast<const TStrListObj *>(&obj)) {
        if (!o->LinesText().isEmpty())
            addRow(ds, name, link, id, {}, {}, linesBlob(o->LinesText()));
    } else if (auto *o = dynamic_cast<const TNumObj *>(&obj)) {
        // The text is tested and not the value, so an entered 0 is stored while an empty box
        // leaves no row.
        if (!o->Text().isEmpty())
            addRow(ds, name, link, id, {}, o->Value(), {});
    } else if (auto *o = dynamic_cast<const TCheckedObj *>(&obj)) {
        // The row's presence is the information: reading sets the object to checked without
        // looking at the X.
        if (o->Checked())
            addRow(ds, name, link, id, QStringLiteral("X"), {}, {});
    } else if (auto *o = dynamic_cast<const TIntValObj *>(&obj)) {
        // Written even for zero, unlike the types above, which leave out their empty state.
        addRow(ds, name, link, id, {}, double(o->Value()), {});
    } else if (auto *o = dynamic_cast<const TRecordNoObj *>(&obj)) {
        addRow(ds, name, link, id, o->Text(), double(o->RecordNo()), {});
    } else if (auto *o = dynamic_cast<const TFieldOpObj *>(&obj)) {
        if (o->FieldOp() != foNoOp)
            addRow(ds, name, link, id, {}, double(o->FieldOp()), {});
    } else if (auto *o = dynamic_cast<const TCheckListObj *>(&obj)) {
        for (int i = 0; i < o->Count(); ++i)
            if (o->GetChecked(i)) {
                // A checked item is stored under its ID when the list has IDs, else under its
                // position: the item at position 2 with ID 57 is stored as 57 or as 2. The key
                // goes into both the row name and the number.
                const qint64 k = o->UsesIDs() ? o->GetIDs(i) : i;
                addRow(ds, ControlRows::ListRowName(name, k), link, id, o->GetItems(i), double(k), {});
            }
    } else if (auto *o = dynamic_cast<const TDateObj *>(&obj)) {
        // A text with an equals sign is kept word for word; any other date is stored only as its
        // day number, and its text is rebuilt on reading.
        if (o->Text().contains(QLatin1Char('=')))
            addRow(ds, name, link, id, o->Text(), {}, {});
        else if (!o->Text().isEmpty())
            addRow(ds, name, link, id, {}, o->Date(), {});
    } else if (auto *o = dynamic_cast<const TIntervalObj *>(&obj)) {
        if (!o->Text().isEmpty())
            addRow(ds, name, link, id, o->Text(), {}, {});
    } else if (auto *o = dynamic_cast<const TLookupObj *>(&obj)) {
        addRow(ds, name, link, id, o->Text(), double(o->ObjectNo()), {});
    } else if (auto *o = dynamic_cast<const TCustomMoreFieldObj *>(&obj)) {
        // Each item with an operator gets its own row, its index carried in the row name. The
        // combo text of an item at foNoOp is not stored.
        for (int i = 0; i < o->Count(); ++i)
            if (o->GetFieldOp(i) != foNoOp)
                addRow(ds, ControlRows::ListRowName(name, i), link, id, o->GetComboText(i), double(o->GetFieldOp(i)), {});
    } else if (auto *o = dynamic_cast<const TOpComboCheckObj *>(&obj)) {
        // Mode and entries travel together in one blob, which is written even when there are no
        // entries, so the mode is kept.
        ControlRows::OpComboList list;
        list.mode = o->Mode();
        for (int i = 0; i < o->Count(); ++i)
            list.entries.append({o->GetComboText(i), o->GetRecNo(i)});
        addRow(ds, name, link, id, {}, {}, ControlRows::OpComboBlob(list));
    } else {
        throw Exception(QStringLiteral("Error: Unknown object. Cannot save object to dataset"));
    }
}

// Answers true only when a stored operator number differs from what the object holds after reading
// it; every other type answers false.
bool ReadObjRows(TCompObj &obj, DataSet &ds, int groupBase)
{
    // The type is checked before the dataset or the object is touched, so an unknown object throws
    // with nothing half read. A new type has to be added here as well as to the branches below.
    const bool known = dynamic_cast<TStrObj *>(&obj) || dynamic_cast<TStrListObj *>(&obj)
        || dynamic_cast<TNumObj *>(&obj) || dynamic_cast<TCheckedObj *>(&obj) || dynamic_cast<TIntValObj *>(&obj)
        || dynamic_cast<TRecordNoObj *>(&obj) || dynamic_cast<TFieldOpObj *>(&obj)
        || dynamic_cast<TCheckListObj *>(&obj) || dynamic_cast<TDateObj *>(&obj)
        || dynamic_cast<TIntervalObj *>(&obj) || dynamic_cast<TLookupObj *>(&obj)
        || dynamic_cast<TCustomMoreFieldObj *>(&obj) || dynamic_cast<TOpComboCheckObj *>(&obj);
    if (!known)
        throw Exception(QStringLiteral("Error: Unknown object. Cannot read object from dataset"));
    // The same sum as on saving; groupBase must already be a multiple of 1000.
    const int id = groupBase + obj.Tag();
    if (auto *o = dynamic_cast<TOpComboCheckObj *>(&obj)) {
        // Read before the object is cleared, because the call is given the object's present mode.
        // Clearing then keeps a second read from doubling the entries.
        const ControlRows::OpComboList list = ControlRows::RowOpCombo(ds, o->Mode());
        o->Clear();
        o->SetMode(list.mode);
        for (const ControlRows::OpComboList::Entry &entry : list.entries)
            o->Add(entry.text, entry.recNo);
        return false;
    }
    // A check list is spread over a run of rows, so it is read as a whole and returns before the
    // handling of single rows. The reset matters because the callback only adds checks.
    if (auto *o = dynamic_cast<TCheckListObj *>(&obj)) {
        o->Reset();
        ControlRows::ReadRun(ds, o->Name(), id, [o](qint64 k, const QString &text) { o->AddCheck(k, text); });
        return false;
    }
    CheckControlRow(ds, obj.Name(), id);
    if (auto *o = dynamic_cast<TStrObj *>(&obj)) {
        o->SetText(ControlRows::Text(ds));
    } else if (auto *o = dynamic_cast<TStrListObj *>(&obj)) {
        o->SetLines(ControlRows::BlobLines(ds));
    } else if (auto *o = dynamic_cast<TNumObj *>(&obj)) {
        QLocale format;
        // Without group separators 1234.5 comes back with no mark between the 1 and the 234; the
        // decimal sign follows the default locale, with 17 decimals.
        format.setNumberOptions(QLocale::OmitGroupSeparator);
        o->SetText(format.toString(ControlRows::Number(ds), 'f', 17));
    } else if (auto *o = dynamic_cast<TCheckedObj *>(&obj)) {
        o->SetChecked(true);
    } else if (auto *o = dynamic_cast<TIntValObj *>(&obj)) {
        o->SetValue(RoundedNumber(ControlRows::Number(ds)));
    } else if (auto *o = dynamic_cast<TRecordNoObj *>(&obj)) {
        o->Assign(RoundedNumber(ControlRows::Number(ds)), ControlRows::Text(ds));
    } else if (auto *o = dynamic_cast<TFieldOpObj *>(&obj)) {
        // The stored number is turned into an operator and then compared with what the object
        // kept. Equal numbers give false, and a number that did not survive the conversion gives
        // true.
        const qint64 stored = RoundedNumber(ControlRows::Number(ds));
        o->SetFieldOp(ControlRows::OpFromOrdinal(stored));
        return o->StoredFieldOp() != stored;
    } else if (auto *o = dynamic_cast<TDateObj *>(&obj)) {
        const QString text = ControlRows::Text(ds);
        // Three cases, tried in this order: an expression with an equals sign is restored as text,
        // a day number sets both date and text, and a row with neither clears the text.
        if (text.contains(QLatin1Char('='))) {
            o->SetText(text);
        } else if (!ControlRows::NumberIsNull(ds)) {
            o->SetDate(ControlRows::Number(ds));
            // The text follows the present locale's short format, so a filter saved under one
            // locale is shown in the style of the one that loads it.
            o->SetText(QLocale().toString(TDateObj::DayNumberToDate(ControlRows::Number(ds)), QLocale::ShortFormat));
        } else {
            o->SetText(QString());
        }
    } else if (auto *o = dynamic_cast<TIntervalObj *>(&obj)) {
        o->SetText(ControlRows::Text(ds));
    } else if (auto *o = dynamic_cast<TLookupObj *>(&obj)) {
        o->SetText(ControlRows::Text(ds));
        o->SetObjectNo(RoundedNumber(ControlRows::Number(ds)));
    } else if (auto *o = dynamic_cast<TCustomMoreFieldObj *>(&obj)) {
        // One call fills one item, and the tab's loop calls again for each further row with this
        // id. A row that yields no index changes nothing.
        if (const std::optional<int> i = ControlRows::ListRowIndex(ds)) {
            if (*i < o->Count()) {
                o->SetComboText(*i, ControlRows::Text(ds));
                o->SetFieldOp(*i, ControlRows::OpFromOrdinal(RoundedNumber(ControlRows::Number(ds))));
            } else {
                o->SetComboText(*i, QString());
                o->SetFieldOp(*i, foNoOp);
            }
        }
    } else {
        throw Exception(QStringLiteral("Error: Unknown object. Cannot read object from dataset"));
    }
    return false;
}

// With group 2040 and tag 7 the division gives base 2000 and the row gets id 2007. A tag must stay
// below 1000, or its row would fall into another tab's thousand.
void SaveObjToDataset(const TCompObj &obj, DataSet &dataset, qint64 dialogLinkNo, int groupNo)
{
    SaveObjRows(obj, dataset, dialogLinkNo, (groupNo / 1000) * 1000 + obj.Tag());
}

void ReadObjFromDataset(TCompObj &obj, DataSet &dataset, int groupNo)
{
    // Only the base is passed, as ReadObjRows adds the tag itself, whereas SaveObjRows expects the
    // finished id.
    ReadObjRows(obj, dataset, (groupNo / 1000) * 1000);
}

} // namespace SaveObjViewDatasetFuncs
