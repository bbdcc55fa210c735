/*
 * Writes and reads the rows in which a dialog's control values are saved, one or more per control,
 * each with a name, control id, text, number and blob. Append stores names in upper case, and
 * RowFits relies on that when it matches them. Controls with lists use either numbered rows, named
 * by ListRowName and walked by ReadRun, or a single blob, written by OpComboBlob and read back by
 * RowOpCombo. The readers work on the dataset's current row, so the caller positions the cursor.
 */
#include "features/query/model/controlrows.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "platform/exception.h"

#include <QStringList>

#include <cmath>

namespace ControlRows {
namespace {

const QString kName = NameColumn.toString();
const QString kLink = DialogLinkColumn.toString();
const QString kText = TextColumn.toString();
const QString kNumber = NumberColumn.toString();
const QString kId = IdColumn.toString();
const QString kBlob = BlobColumn.toString();

} // namespace

// Entries are joined without escaping, in the same order as recNoText, so the n-th text belongs to
// the n-th number.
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

// Order counts: the same entries in another sequence compare as different.
bool OpComboList::operator==(const OpComboList &other) const
{
    if (mode != other.mode || entries.size() != other.entries.size())
        return false;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries.at(i).text != other.entries.at(i).text || entries.at(i).recNo != other.entries.at(i).recNo)
            return false;
    return true;
}

void Append(DataSet &ds, const QString &name, qint64 dialogLinkNo, int controlId, const QString *text,
            const double *number, const QByteArray *blob)
{
    // Both length checks run before the row is appended, so a rejected value leaves no half-filled
    // row in the dataset.
    const QString upper = name.toUpper();
    if (upper.size() > MaxNameLength)
        throw Exception(
            QStringLiteral("The control name %1 is longer than %2 characters.").arg(upper).arg(MaxNameLength));
    if (text && text->size() > MaxTextLength)
        throw Exception(
            QStringLiteral("The value of control %1 is longer than %2 characters.").arg(upper).arg(MaxTextLength));
    ds.append();
    ds.fieldByName(kName).setAsString(upper);
    ds.fieldByName(kLink).setAsLargeInt(dialogLinkNo);
    ds.fieldByName(kId).setAsInteger(controlId);
    // A null pointer leaves its column untouched, which is not the same as storing 0: RowOpCombo
    // uses NumberIsNull to decide whether the row holds a single entry.
    if (text)
        ds.fieldByName(kText).setAsString(*text);
    if (number)
        ds.fieldByName(kNumber).setAsFloat(*number);
    if (blob)
        ds.fieldByName(kBlob).setValue(*blob);
    ds.post();
}

QString ListRowName(const QString &name, qint64 k)
{
    return name + u'.' + QString::number(k);
}

// COMBO.2 gives 2, COMBO gives no index, and COMBO.X or a negative number raises. The first dot
// counts, so a control name must not contain one itself.
std::optional<int> ListRowIndex(const DataSet &ds)
{
    const QString name = ds.fieldByName(kName).asString();
    const qsizetype dot = name.indexOf(u'.');
    if (dot < 0)
        return std::nullopt;
    bool ok = false;
    const int k = name.mid(dot + 1).toInt(&ok);
    if (!ok || k < 0)
        throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(name.mid(dot + 1)));
    return k;
}

bool RowFits(const DataSet &ds, const QString &name, qint64 controlId)
{
    const QString upper = name.toUpper();
    const QString stored = ds.fieldByName(kName).asString();
    // The dot keeps similar names apart: for LIST, the rows LIST and LIST.1 fit but LIST1 does
    // not.
    const bool nameMatches = stored == upper || stored.startsWith(upper + u'.');
    return nameMatches && ds.fieldByName(kId).asInteger() == controlId;
}

// Never answers false; a mismatch raises instead.
bool CheckRow(const DataSet &ds, const QString &name, int controlId)
{
    if (RowFits(ds, name, controlId))
        return true;
    throw Exception(QStringLiteral("PROGRAMMER'S NOTE: Invalid ControlName or ControlID for Control ") + name);
}

// Expects the cursor on the first row of the control and its rows side by side, since the run ends
// at the first other id. The callback must not move the cursor.
void ReadRun(DataSet &ds, const QString &name, int controlId,
             const std::function<void(qint64 number, const QString &text)> &take)
{
    while (!ds.eof() && ds.fieldByName(kId).asInteger() == controlId) {
        CheckRow(ds, name, controlId);
        take(RoundedNumber(Number(ds)), Text(ds));
        ds.next();
    }
    // Steps back onto the last row of the run, so that a caller's own next() lands on the
    // following control instead of skipping it.
    if (!ds.eof())
        ds.prior();
    else
        ds.last();
}

QString Text(const DataSet &ds)
{
    return ds.fieldByName(kText).asString();
}

double Number(const DataSet &ds)
{
    return ds.fieldByName(kNumber).asFloat();
}

bool NumberIsNull(const DataSet &ds)
{
    return ds.fieldByName(kNumber).isNull();
}

qint64 RoundedNumber(double value)
{
    // Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    const double rounded = std::nearbyint(value);
    // A damaged row may hold any double; only what a qint64 holds is a stored number.
    if (!(rounded >= -9.2e18 && rounded <= 9.2e18))
        throw Exception(QStringLiteral("Invalid property value"));
    return static_cast<qint64>(rounded);
}

// An ordinal outside the known operations becomes foNoOp instead of an invalid enumeration value.
TFieldOperation OpFromOrdinal(qint64 ordinal)
{
    return ordinal >= foNoOp && ordinal <= foNotInRange ? static_cast<TFieldOperation>(ordinal) : foNoOp;
}

// The mode and an escape character precede the first entry only. Mode 1 with A/5 and B/7 becomes 1
// ESC A TAB 5 CR LF, B TAB 7 CR LF. An empty list gives an empty blob, so its mode is not kept.
QByteArray OpComboBlob(const OpComboList &list)
{
    QString text;
    for (qsizetype i = 0; i < list.entries.size(); ++i) {
        if (i == 0)
            text += QString::number(list.mode) + QChar(27);
        text += list.entries.at(i).text + QChar(9) + QString::number(list.entries.at(i).recNo)
            + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

QStringList BlobLines(const DataSet &ds)
{
    QString text = QString::fromUtf8(ds.fieldByName(kBlob).value().toByteArray());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Drops the line end that closes the last entry; otherwise the split would yield an extra
    // empty line.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

OpComboList RowOpCombo(const DataSet &ds, int mode)
{
    OpComboList list;
    list.mode = mode;
    // A row with a text or a number is one entry and its blob is not looked at; the mode is then
    // the caller's.
    if (!Text(ds).isEmpty() || !NumberIsNull(ds)) {
        list.entries.append({Text(ds), RoundedNumber(Number(ds))});
        return list;
    }
    if (!ds.findField(kBlob))
        return list;
    const QStringList lines = BlobLines(ds);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // Only the first line can carry a mode; without the escape character the caller's mode
        // stays.
        if (i == 0 && line.contains(QChar(27))) {
            const qsizetype esc = line.indexOf(QChar(27));
            list.mode = line.left(esc).toInt();
            line = line.mid(esc + 1);
        }
        // A line without a tab is kept as text with record number 0.
        const qsizetype tab = line.indexOf(QChar(9));
        if (tab >= 0)
            list.entries.append({line.left(tab), line.mid(tab + 1).toLongLong()});
        else
            list.entries.append({line, 0});
    }
    return list;
}

} // namespace ControlRows
