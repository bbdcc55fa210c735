/*
 * Converts the profile filter's values to CONTROL rows, to level-3 stream items and to summary
 * text, and reads the first two back. A row writer opens a row through ptvBeginRow, fills the
 * value columns it needs and posts it; the Row functions read the dataset's current row and move
 * no cursor. Stream writers and readers are pairs that must keep the same item order. Operators
 * coming from either source pass through OpFromOrdinal, so a number outside the known range ends
 * up as no operator.
 */
#include "features/query/server/proftabvalues.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/sql/filerstream.h"

#include <cmath>

namespace ProfTabValues {
namespace {

const QString kPtvName = QStringLiteral("CONTROLNAME");
const QString kPtvLink = QStringLiteral("DIALOG_LINKNO");
const QString kPtvText = QStringLiteral("TEXTVALUE");
const QString kPtvNumber = QStringLiteral("NUMERICVALUE");
const QString kPtvId = QStringLiteral("CONTROLID");
const QString kPtvBlob = QStringLiteral("BLOBVALUE");

// Appends a row and fills its key columns, but leaves it unposted: the caller must set its value
// and call post(). The name is stored in upper case whatever case the caller uses.
void ptvBeginRow(DataSet &ds, const QString &name, int controlId, qint64 dialogLinkNo)
{
    ds.append();
    ds.fieldByName(kPtvName).setAsString(name.toUpper());
    ds.fieldByName(kPtvLink).setAsLargeInt(dialogLinkNo);
    ds.fieldByName(kPtvId).setAsInteger(controlId);
}

qint64 ptvRounded(double value)
{
    return static_cast<qint64>(std::nearbyint(value));
}

} // namespace

QString OpComboList::text() const
{
    QStringList texts;
    for (const Entry &e : entries)
        texts << e.text;
    return texts.join(u',');
}

QString OpComboList::recNoText() const
{
    QStringList numbers;
    for (const Entry &e : entries)
        numbers << QString::number(e.recNo);
    return numbers.join(u',');
}

// Entries are compared position by position, so the same picks in another order count as
// different.
bool OpComboList::operator==(const OpComboList &other) const
{
    if (mode != other.mode || entries.size() != other.entries.size())
        return false;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries.at(i).text != other.entries.at(i).text || entries.at(i).recNo != other.entries.at(i).recNo)
            return false;
    return true;
}

TFieldOperation OpFromOrdinal(qint64 ordinal)
{
    return ordinal >= foNoOp && ordinal <= foNotInRange ? static_cast<TFieldOperation>(ordinal) : foNoOp;
}

void AddTextRow(DataSet &ds, const QString &name, int controlId, const QString &text, qint64 dialogLinkNo)
{
    if (text.isEmpty())
        return;
    ptvBeginRow(ds, name, controlId, dialogLinkNo);
    ds.fieldByName(kPtvText).setAsString(text);
    ds.post();
}

void AddOpRow(DataSet &ds, const QString &name, int controlId, TFieldOperation op, qint64 dialogLinkNo)
{
    if (op == foNoOp)
        return;
    ptvBeginRow(ds, name, controlId, dialogLinkNo);
    ds.fieldByName(kPtvNumber).setAsFloat(double(op));
    ds.post();
}

// An operator with an empty text still gets its row, with TEXTVALUE left unset; a blank test needs
// no text and would otherwise be lost.
void AddTextOpRow(DataSet &ds, const QString &name, int controlId, const QString &text, TFieldOperation op,
                  qint64 dialogLinkNo)
{
    if (op == foNoOp)
        return;
    ptvBeginRow(ds, name, controlId, dialogLinkNo);
    if (!text.isEmpty())
        ds.fieldByName(kPtvText).setAsString(text);
    ds.fieldByName(kPtvNumber).setAsFloat(double(op));
    ds.post();
}

void AddIndexRow(DataSet &ds, const QString &name, int controlId, int index, qint64 dialogLinkNo)
{
    ptvBeginRow(ds, name, controlId, dialogLinkNo);
    ds.fieldByName(kPtvNumber).setAsFloat(double(index));
    ds.post();
}

void AddCheckRow(DataSet &ds, const QString &name, int controlId, bool checked, qint64 dialogLinkNo)
{
    if (!checked)
        return;
    ptvBeginRow(ds, name, controlId, dialogLinkNo);
    ds.fieldByName(kPtvText).setAsString(QStringLiteral("X"));
    ds.post();
}

// Mode 2 with the entries Gold (5) and Silver (7) becomes "2", ESC, "Gold", TAB, "5", CRLF,
// "Silver", TAB, "7", CRLF. The mode travels with the first entry, so an empty list stores an
// empty text and its mode is not kept.
void AddOpComboRow(DataSet &ds, const QString &name, int controlId, const OpComboList &list, qint64 dialogLinkNo)
{
    // First line: mode ESC text TAB recno; further lines: text TAB recno.
    QString text;
    for (qsizetype i = 0; i < list.entries.size(); ++i) {
        if (i == 0)
            text += QString::number(list.mode) + QChar(27);
        text += list.entries.at(i).text + QChar(9) + QString::number(list.entries.at(i).recNo)
            + QStringLiteral("\r\n");
    }
    ptvBeginRow(ds, name, controlId, dialogLinkNo);
    if (ds.findField(kPtvBlob))
        ds.fieldByName(kPtvBlob).setValue(text.toUtf8());
    ds.post();
}

QString RowText(const DataSet &ds)
{
    return ds.fieldByName(kPtvText).asString();
}

TFieldOperation RowOp(const DataSet &ds)
{
    return OpFromOrdinal(ptvRounded(ds.fieldByName(kPtvNumber).asFloat()));
}

int RowIndex(const DataSet &ds)
{
    return static_cast<int>(ptvRounded(ds.fieldByName(kPtvNumber).asFloat()));
}

// Accepts two row forms. A row with a text or a number is a single entry with mode 0; otherwise
// the list is taken from BLOBVALUE, and a dataset without that column gives an empty list.
OpComboList RowOpCombo(const DataSet &ds)
{
    OpComboList list;
    if (!RowText(ds).isEmpty() || !ds.fieldByName(kPtvNumber).isNull()) {
        list.entries.append({RowText(ds), ptvRounded(ds.fieldByName(kPtvNumber).asFloat())});
        return list;
    }
    if (!ds.findField(kPtvBlob))
        return list;
    QString text = QString::fromUtf8(ds.fieldByName(kPtvBlob).value().toByteArray());
    // Both line endings are accepted. The final one is cut off, because splitting would otherwise
    // add an empty entry after the last real one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(u'\n'))
        text.chop(1);
    if (text.isEmpty())
        return list;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // The mode is looked for on the first line alone; without an ESC there it stays 0 and the
        // line is read as a plain entry.
        if (i == 0 && line.contains(QChar(27))) {
            const qsizetype esc = line.indexOf(QChar(27));
            list.mode = line.left(esc).toInt();
            line = line.mid(esc + 1);
        }
        const qsizetype tab = line.indexOf(QChar(9));
        // A line without a TAB is kept as a text with record number 0.
        if (tab >= 0)
            list.entries.append({line.left(tab), line.mid(tab + 1).toLongLong()});
        else
            list.entries.append({line, 0});
    }
    return list;
}

void WriteOpCombo(TFilerWriter &w, const OpComboList &list)
{
    w.WriteInteger(list.entries.size());
    w.WriteInteger(list.mode);
    for (const auto &e : list.entries) {
        w.WriteString(e.text);
        w.WriteInteger(e.recNo);
    }
}

// Must read in WriteOpCombo's order: count, mode, then text and number per entry. A count of zero
// or less gives no entries, but the mode has still been consumed.
OpComboList ReadOpCombo(TFilerReader &r)
{
    OpComboList list;
    const qint64 count = r.ReadInteger();
    list.mode = static_cast<int>(r.ReadInteger());
    for (qint64 i = 0; i < count; ++i) {
        OpComboList::Entry e;
        e.text = r.ReadString();
        e.recNo = r.ReadInteger();
        list.entries.append(e);
    }
    return list;
}

void WriteOp(TFilerWriter &w, TFieldOperation op)
{
    w.WriteInteger(op);
}

TFieldOperation ReadOp(TFilerReader &r)
{
    return OpFromOrdinal(r.ReadInteger());
}

QString SummarizeOpLine(TFieldOperation op, const QString &caption, const QString &value)
{
    if (op == foNoOp)
        return {};
    const QString opText = FieldOpBoxes::FieldOpCaption(op);
    if (op == foIsBlank || op == foIsNotBlank)
        return caption + u' ' + opText;
    return caption + u' ' + opText + QStringLiteral(" \"") + value + u'"';
}

// Equal and In Range share one wording, as do their negations: caption "Fare" with 1, "to" and 5
// gives "Fare Is From 1 to 5" or "Fare Is NOT From 1 to 5". Blank tests drop the range.
QString SummarizeRangeLine(TFieldOperation op, const QString &caption, const QString &value1, const QString &toStr,
                       const QString &value2)
{
    const QString range = value1 + u' ' + toStr + u' ' + value2;
    switch (op) {
    case foNoOp:
        return {};
    case foEqual:
    case foInRange:
        return caption + QStringLiteral(" Is From ") + range;
    case foNotEqual:
    case foNotInRange:
        return caption + QStringLiteral(" Is NOT From ") + range;
    case foIsBlank:
    case foIsNotBlank:
        return caption + u' ' + FieldOpBoxes::FieldOpCaption(op);
    default:
        return caption + u' ' + FieldOpBoxes::FieldOpCaption(op) + u' ' + range;
    }
}

} // namespace ProfTabValues
