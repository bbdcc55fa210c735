#include "features/query/client/saveobjviewdatasetfuncs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/client/bufferobjs.h"
#include "platform/exception.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace SaveObjViewDatasetFuncs {
namespace {

const QString kName = QStringLiteral("CONTROLNAME");
const QString kLink = QStringLiteral("DIALOG_LINKNO");
const QString kText = QStringLiteral("TEXTVALUE");
const QString kNumber = QStringLiteral("NUMERICVALUE");
const QString kId = QStringLiteral("CONTROLID");
const QString kBlob = QStringLiteral("BLOBVALUE");

// One row appended after the object's earlier rows; the columns not given stay null. Too long a name or
// text is refused rather than cut by the column.
void addRow(DataSet &ds, const QString &name, qint64 dialogLinkNo, int controlId,
            const std::optional<QString> &text, std::optional<double> number,
            const std::optional<QByteArray> &blob)
{
    const QString upper = name.toUpper();
    if (upper.size() > MaxControlNameLength)
        throw Exception(QStringLiteral("The control name %1 is longer than %2 characters.")
                            .arg(upper)
                            .arg(MaxControlNameLength));
    if (text && text->size() > MaxTextValueLength)
        throw Exception(QStringLiteral("The value of control %1 is longer than %2 characters.")
                            .arg(upper)
                            .arg(MaxTextValueLength));
    ds.append();
    ds.fieldByName(kName).setAsString(upper);
    ds.fieldByName(kLink).setAsLargeInt(dialogLinkNo);
    if (text)
        ds.fieldByName(kText).setAsString(*text);
    if (number)
        ds.fieldByName(kNumber).setAsFloat(*number);
    if (blob)
        ds.fieldByName(kBlob).setValue(*blob);
    ds.fieldByName(kId).setAsInteger(controlId);
    ds.post();
}

QString baseName(const QString &name, qint64 k)
{
    return name + QLatin1Char('.') + QString::number(k);
}

QByteArray linesBlob(const QString &text)
{
    return text.toUtf8();
}

QStringList blobLines(const DataSet &ds)
{
    QString text = QString::fromUtf8(ds.fieldByName(kBlob).value().toByteArray());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QString textValue(const DataSet &ds)
{
    return ds.fieldByName(kText).asString();
}

double numberValue(const DataSet &ds)
{
    return ds.fieldByName(kNumber).asFloat();
}

TFieldOperation opOf(qint64 ordinal)
{
    return ordinal >= foNoOp && ordinal <= foNotInRange ? static_cast<TFieldOperation>(ordinal) : foNoOp;
}

} // namespace

void AppendControlRow(DataSet &dataset, const QString &name, qint64 dialogLinkNo, int controlId,
                      const std::optional<QString> &text, std::optional<double> number)
{
    addRow(dataset, name, dialogLinkNo, controlId, text, number, {});
}

qint64 RoundedNumber(double value)
{
    return static_cast<qint64>(std::nearbyint(value));
}

bool CheckControlRow(const DataSet &ds, const QString &name, int controlId)
{
    const QString upper = name.toUpper();
    const QString stored = ds.fieldByName(kName).asString();
    const bool nameMatches = stored == upper || stored.startsWith(upper + QLatin1Char('.'));
    if (nameMatches && ds.fieldByName(kId).asInteger() == controlId)
        return true;
    throw Exception(QStringLiteral("PROGRAMMER'S NOTE: Invalid ControlName or ControlID for Control ") + name);
}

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
        if (!o->Text().isEmpty())
            addRow(ds, name, link, id, {}, o->Value(), {});
    } else if (auto *o = dynamic_cast<const TCheckedObj *>(&obj)) {
        if (o->Checked())
            addRow(ds, name, link, id, QStringLiteral("X"), {}, {});
    } else if (auto *o = dynamic_cast<const TIntValObj *>(&obj)) {
        addRow(ds, name, link, id, {}, double(o->Value()), {});
    } else if (auto *o = dynamic_cast<const TRecordNoObj *>(&obj)) {
        addRow(ds, name, link, id, o->Text(), double(o->RecordNo()), {});
    } else if (auto *o = dynamic_cast<const TFieldOpObj *>(&obj)) {
        if (o->FieldOp() != foNoOp)
            addRow(ds, name, link, id, {}, double(o->FieldOp()), {});
    } else if (auto *o = dynamic_cast<const TCheckListObj *>(&obj)) {
        for (int i = 0; i < o->Count(); ++i)
            if (o->GetChecked(i)) {
                const qint64 k = o->UsesIDs() ? o->GetIDs(i) : i;
                addRow(ds, baseName(name, k), link, id, o->GetItems(i), double(k), {});
            }
    } else if (auto *o = dynamic_cast<const TDateObj *>(&obj)) {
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
        for (int i = 0; i < o->Count(); ++i)
            if (o->GetFieldOp(i) != foNoOp)
                addRow(ds, baseName(name, i), link, id, o->GetComboText(i), double(o->GetFieldOp(i)), {});
    } else if (auto *o = dynamic_cast<const TOpComboCheckObj *>(&obj)) {
        // First line: mode ESC text TAB recno; further lines: text TAB recno.
        QString text;
        for (int i = 0; i < o->Count(); ++i) {
            if (i == 0)
                text += QString::number(o->Mode()) + QChar(27);
            text += o->GetComboText(i) + QChar(9) + QString::number(o->GetRecNo(i)) + QStringLiteral("\r\n");
        }
        addRow(ds, name, link, id, {}, {}, linesBlob(text));
    } else {
        throw Exception(QStringLiteral("Error: Unknown object. Cannot save object to dataset"));
    }
}

bool ReadObjRows(TCompObj &obj, DataSet &ds, int groupBase)
{
    const bool known = dynamic_cast<TStrObj *>(&obj) || dynamic_cast<TStrListObj *>(&obj)
        || dynamic_cast<TNumObj *>(&obj) || dynamic_cast<TCheckedObj *>(&obj) || dynamic_cast<TIntValObj *>(&obj)
        || dynamic_cast<TRecordNoObj *>(&obj) || dynamic_cast<TFieldOpObj *>(&obj)
        || dynamic_cast<TCheckListObj *>(&obj) || dynamic_cast<TDateObj *>(&obj)
        || dynamic_cast<TIntervalObj *>(&obj) || dynamic_cast<TLookupObj *>(&obj)
        || dynamic_cast<TCustomMoreFieldObj *>(&obj) || dynamic_cast<TOpComboCheckObj *>(&obj);
    if (!known)
        throw Exception(QStringLiteral("Error: Unknown object. Cannot read object from dataset"));
    const int id = groupBase + obj.Tag();
    if (auto *o = dynamic_cast<TOpComboCheckObj *>(&obj)) {
        if (textValue(ds).isEmpty() && ds.fieldByName(kNumber).isNull()) {
            o->Clear();
            const QStringList lines = blobLines(ds);
            for (int i = 0; i < lines.size(); ++i) {
                QString line = lines.at(i);
                if (i == 0 && line.contains(QChar(27))) {
                    const int esc = line.indexOf(QChar(27));
                    o->SetMode(line.left(esc).toInt());
                    line = line.mid(esc + 1);
                }
                const int tab = line.indexOf(QChar(9));
                if (tab >= 0)
                    o->Add(line.left(tab), line.mid(tab + 1).toLongLong());
                else
                    o->Add(line, 0);
            }
        } else {
            o->Clear();
            o->Add(textValue(ds), RoundedNumber(numberValue(ds)));
        }
        return false;
    }
    if (auto *o = dynamic_cast<TCheckListObj *>(&obj)) {
        o->Reset();
        while (!ds.eof() && ds.fieldByName(kId).asInteger() == id) {
            CheckControlRow(ds, o->Name(), id);
            o->AddCheck(RoundedNumber(numberValue(ds)), textValue(ds));
            ds.next();
        }
        if (!ds.eof())
            ds.prior();
        else
            ds.last();
        return false;
    }
    CheckControlRow(ds, obj.Name(), id);
    if (auto *o = dynamic_cast<TStrObj *>(&obj)) {
        o->SetText(textValue(ds));
    } else if (auto *o = dynamic_cast<TStrListObj *>(&obj)) {
        o->SetLines(blobLines(ds));
    } else if (auto *o = dynamic_cast<TNumObj *>(&obj)) {
        QLocale format;
        format.setNumberOptions(QLocale::OmitGroupSeparator);
        o->SetText(format.toString(numberValue(ds), 'f', 17));
    } else if (auto *o = dynamic_cast<TCheckedObj *>(&obj)) {
        o->SetChecked(true);
    } else if (auto *o = dynamic_cast<TIntValObj *>(&obj)) {
        o->SetValue(RoundedNumber(numberValue(ds)));
    } else if (auto *o = dynamic_cast<TRecordNoObj *>(&obj)) {
        o->Assign(RoundedNumber(numberValue(ds)), textValue(ds));
    } else if (auto *o = dynamic_cast<TFieldOpObj *>(&obj)) {
        const qint64 stored = RoundedNumber(numberValue(ds));
        o->SetFieldOp(opOf(stored));
        return o->StoredFieldOp() != stored;
    } else if (auto *o = dynamic_cast<TDateObj *>(&obj)) {
        const QString text = textValue(ds);
        if (text.contains(QLatin1Char('='))) {
            o->SetText(text);
        } else if (!ds.fieldByName(kNumber).isNull()) {
            o->SetDate(numberValue(ds));
            o->SetText(QLocale().toString(TDateObj::DayNumberToDate(numberValue(ds)), QLocale::ShortFormat));
        } else {
            o->SetText(QString());
        }
    } else if (auto *o = dynamic_cast<TIntervalObj *>(&obj)) {
        o->SetText(textValue(ds));
    } else if (auto *o = dynamic_cast<TLookupObj *>(&obj)) {
        o->SetText(textValue(ds));
        o->SetObjectNo(RoundedNumber(numberValue(ds)));
    } else if (auto *o = dynamic_cast<TCustomMoreFieldObj *>(&obj)) {
        const QString name = ds.fieldByName(kName).asString();
        const int dot = name.indexOf(QLatin1Char('.'));
        if (dot >= 0) {
            bool ok = false;
            const int i = name.mid(dot + 1, 255).toInt(&ok);
            if (!ok)
                throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(name.mid(dot + 1)));
            if (i < o->Count()) {
                o->SetComboText(i, textValue(ds));
                o->SetFieldOp(i, opOf(RoundedNumber(numberValue(ds))));
            } else {
                o->SetComboText(i, QString());
                o->SetFieldOp(i, foNoOp);
            }
        }
    } else {
        throw Exception(QStringLiteral("Error: Unknown object. Cannot read object from dataset"));
    }
    return false;
}

void SaveObjToDataset(const TCompObj &obj, DataSet &dataset, qint64 dialogLinkNo, int groupNo)
{
    SaveObjRows(obj, dataset, dialogLinkNo, (groupNo / 1000) * 1000 + obj.Tag());
}

void ReadObjFromDataset(TCompObj &obj, DataSet &dataset, int groupNo)
{
    ReadObjRows(obj, dataset, (groupNo / 1000) * 1000);
}

} // namespace SaveObjViewDatasetFuncs
