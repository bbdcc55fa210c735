/*
 * Turns a filter value object into a run of primitive values on a filer stream and back. Both
 * functions pick a branch by the object's run-time class, and each reader branch takes the values
 * in the order its writer branch puts them. These functions write no class marker or field name,
 * so the reader must be handed an object of the class that was written. A change to one branch
 * needs the same change in its counterpart, or the values after it are read out of step.
 */
#include "features/query/client/saveobjviewstreamfuncs.h"

#include "features/query/client/bufferobjs.h"
#include "platform/exception.h"

#include <QLocale>

namespace SaveObjViewStreamFuncs {
namespace {

TFieldOperation opFromOrdinal(qint64 ordinal)
{
    // A stored number outside foNoOp to foNotInRange becomes foNoOp, so the cast can't yield an
    // operator the enumeration lacks.
    return ordinal >= foNoOp && ordinal <= foNotInRange ? static_cast<TFieldOperation>(ordinal) : foNoOp;
}

} // namespace

void WriteObjToStream(const TCompObj &obj, TFilerWriter &w)
{
    // The first cast that fits wins, so a class derived from another one listed here has to be
    // tested before its base.
    if (auto *o = dynamic_cast<const TStrObj *>(&obj)) {
        w.WriteString(o->Text());
    } else if (auto *o = dynamic_cast<const TStrListObj *>(&obj)) {
        w.WriteString(o->LinesText());
    } else if (auto *o = dynamic_cast<const TNumObj *>(&obj)) {
        w.WriteFloat(o->Value());
        // The text goes along because the number alone can't tell an empty entry from a zero. The
        // reader looks only at whether it is empty.
        w.WriteString(o->Text());
    } else if (auto *o = dynamic_cast<const TCheckedObj *>(&obj)) {
        w.WriteBoolean(o->Checked());
    } else if (auto *o = dynamic_cast<const TIntValObj *>(&obj)) {
        w.WriteInteger(o->Value());
    } else if (auto *o = dynamic_cast<const TRecordNoObj *>(&obj)) {
        w.WriteString(o->Text());
        w.WriteInteger(o->RecordNo());
    } else if (auto *o = dynamic_cast<const TFieldOpObj *>(&obj)) {
        w.WriteInteger(o->FieldOp());
    } else if (auto *o = dynamic_cast<const TCheckListObj *>(&obj)) {
        // The checked entries are gathered first because their number has to precede them. Without
        // IDs, a list of four with the first and third checked is written as 2, 0, 2; with IDs,
        // the IDs take the place of the positions.
        QList<qint64> checked;
        for (int i = 0; i < o->Count(); ++i)
            if (o->GetChecked(i))
                checked << (o->UsesIDs() ? o->GetIDs(i) : i);
        w.WriteInteger(checked.size());
        for (qint64 k : checked)
            w.WriteInteger(k);
    } else if (auto *o = dynamic_cast<const TDateObj *>(&obj)) {
        w.WriteString(o->Text());
        // The date follows only a text that is filled and has no '='. The reader repeats this test
        // on the text it has read to know whether a float comes next, so both conditions must stay
        // alike.
        if (!o->Text().isEmpty() && !o->Text().contains(QLatin1Char('=')))
            w.WriteFloat(o->Date());
    } else if (auto *o = dynamic_cast<const TIntervalObj *>(&obj)) {
        w.WriteString(o->Text());
    } else if (auto *o = dynamic_cast<const TLookupObj *>(&obj)) {
        w.WriteInteger(o->ObjectNo());
        w.WriteString(o->Text());
    } else if (auto *o = dynamic_cast<const TCustomMoreFieldObj *>(&obj)) {
        w.WriteInteger(o->Count());
        for (int i = 0; i < o->Count(); ++i) {
            w.WriteString(o->GetComboText(i));
            w.WriteInteger(o->GetFieldOp(i));
        }
    } else if (auto *o = dynamic_cast<const TOpComboCheckObj *>(&obj)) {
        w.WriteInteger(o->Count());
        w.WriteInteger(o->Mode());
        for (int i = 0; i < o->Count(); ++i) {
            w.WriteString(o->GetComboText(i));
            w.WriteInteger(o->GetRecNo(i));
        }
    } else {
        throw Exception(QStringLiteral("Error: Unknown object. Cannot write object to stream"));
    }
}

void ReadObjFromStream(TCompObj &obj, TFilerReader &r)
{
    if (auto *o = dynamic_cast<TStrObj *>(&obj)) {
        o->SetText(r.ReadString());
    } else if (auto *o = dynamic_cast<TStrListObj *>(&obj)) {
        QString text = r.ReadString();
        // A closing line break would make split() give an extra empty line: "a", CR LF, "b", CR LF
        // is cut to two parts, "a" and "b". An empty text has to give an empty list, since split()
        // would return one empty string.
        if (text.endsWith(QStringLiteral("\r\n")))
            text.chop(2);
        o->SetLines(text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n")));
    } else if (auto *o = dynamic_cast<TNumObj *>(&obj)) {
        o->SetValue(r.ReadFloat());
        // The string is taken off the stream in either case. Clearing the text comes after
        // SetValue, so that an entry stored as empty doesn't stay behind as its number.
        if (r.ReadString().isEmpty())
            o->SetText(QString());
    } else if (auto *o = dynamic_cast<TCheckedObj *>(&obj)) {
        o->SetChecked(r.ReadBoolean());
    } else if (auto *o = dynamic_cast<TIntValObj *>(&obj)) {
        o->SetValue(r.ReadInteger());
    } else if (auto *o = dynamic_cast<TRecordNoObj *>(&obj)) {
        // Read into a local first: C++ doesn't fix the order in which arguments are evaluated, and
        // the text lies before the number on the stream.
        const QString text = r.ReadString();
        o->Assign(r.ReadInteger(), text);
    } else if (auto *o = dynamic_cast<TFieldOpObj *>(&obj)) {
        o->SetFieldOp(opFromOrdinal(r.ReadInteger()));
    } else if (auto *o = dynamic_cast<TCheckListObj *>(&obj)) {
        // Drops the present checks, as the stream names only the checked entries and not the
        // unchecked ones.
        o->Reset();
        const qint64 n = r.ReadInteger();
        for (qint64 i = 0; i < n; ++i) {
            const qint64 k = r.ReadInteger();
            if (o->UsesIDs())
                o->AddCheck(k, QString());
            else {
                // A position past the end makes the list grow to hold it: with a count of 3,
                // position 4 sets the count to 5.
                if (k >= o->Count())
                    o->SetCount(int(k + 1));
                o->SetChecked(int(k), true);
            }
        }
    } else if (auto *o = dynamic_cast<TDateObj *>(&obj)) {
        const QString text = r.ReadString();
        o->SetText(text);
        if (!text.isEmpty() && !text.contains(QLatin1Char('=')))
            o->SetDate(r.ReadFloat());
    } else if (auto *o = dynamic_cast<TIntervalObj *>(&obj)) {
        o->SetText(r.ReadString());
    } else if (auto *o = dynamic_cast<TLookupObj *>(&obj)) {
        const qint64 objectNo = r.ReadInteger();
        o->Assign(objectNo, r.ReadString());
    } else if (auto *o = dynamic_cast<TCustomMoreFieldObj *>(&obj)) {
        const int count = int(r.ReadInteger());
        // The size has to be set before the loop fills the entries by index.
        o->SetCount(count);
        for (int i = 0; i < count; ++i) {
            o->SetComboText(i, r.ReadString());
            o->SetFieldOp(i, opFromOrdinal(r.ReadInteger()));
        }
    } else if (auto *o = dynamic_cast<TOpComboCheckObj *>(&obj)) {
        const qint64 count = r.ReadInteger();
        // Add() appends, so old entries have to go first. The count is already read by then
        // because it precedes the mode on the stream.
        o->Clear();
        o->SetMode(int(r.ReadInteger()));
        for (qint64 i = 0; i < count; ++i) {
            const QString text = r.ReadString();
            o->Add(text, r.ReadInteger());
        }
    } else {
        throw Exception(QStringLiteral("Error: Unknown object. Cannot read object from stream"));
    }
}

} // namespace SaveObjViewStreamFuncs
