/*
 * Implements operator, lookup and category filter values, plus a helper that blanks zero amounts.
 * Values travel either through a sequential stream with Write and Read, or through data set rows
 * with SaveRows and ReadRows. The stream carries no field names, so Read must take items in the
 * order in which Write put them. Rows are checked against the control's name and id before their
 * content is used.
 */
#include "features/query/server/rescardtabvalues.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/sql/filerstream.h"
#include "platform/exception.h"

#include <cmath>

namespace TabValues {
namespace {

const QString kRowName = QStringLiteral("CONTROLNAME");
const QString kRowText = QStringLiteral("TEXTVALUE");
const QString kRowNumber = QStringLiteral("NUMERICVALUE");

TFieldOperation opOf(qint64 ordinal)
{
    return ordinal >= foNoOp && ordinal <= foNotInRange ? static_cast<TFieldOperation>(ordinal) : foNoOp;
}

qint64 roundedWhole(double value)
{
    return static_cast<qint64>(std::nearbyint(value));
}

} // namespace

// Text made up only of zeros, separators and spaces becomes blank: "0.00" gives an empty string,
// while "0,50" comes back unchanged because of the 5.
QString ZeroToBlank(const QString &text)
{
    for (const QChar c : text)
        if (c != u'0' && c != u'.' && c != u',' && c != u' ')
            return text;
    return {};
}

// ---- LimitedOp

void LimitedOp::AllowOnly(std::initializer_list<TFieldOperation> ops)
{
    m_allowed = 0;
    for (TFieldOperation value : ops)
        m_allowed |= TFieldOperations(1u << value);
}

bool LimitedOp::Set(TFieldOperation value)
{
    if (!IsAllowed(value))
        return false;
    op = value;
    return true;
}

void LimitedOp::Read(TFilerReader &reader)
{
    // The base Read has to run even for an operator that is then refused, because it takes the
    // number off the stream. Only afterwards is the old operator put back.
    const TFieldOperation before = op;
    Op::Read(reader);
    if (!IsAllowed(op))
        op = before;
}

void LimitedOp::ReadRows(DataSet &controls, int groupBase)
{
    const TFieldOperation before = op;
    Op::ReadRows(controls, groupBase);
    if (!IsAllowed(op))
        op = before;
}

// ---- Lookup

void Lookup::Write(TFilerWriter &w) const
{
    w.WriteInteger(objectNo);
    w.WriteString(text);
}

void Lookup::Read(TFilerReader &r)
{
    objectNo = r.ReadInteger();
    text = r.ReadString();
}

void Lookup::SaveRows(DataSet &ds, qint64 link, int base) const
{
    const double number = double(objectNo);
    addRow(ds, link, base, &text, &number);
}

void Lookup::ReadRows(DataSet &ds, int base)
{
    checkRow(ds, base);
    text = ds.fieldByName(kRowText).asString();
    objectNo = roundedWhole(ds.fieldByName(kRowNumber).asFloat());
}

// ---- MoreFieldRows

void MoreFieldRows::Reset()
{
    rows.clear();
    // Row positions count only the categories whose access bit is set: with bits 1, 0, 1 the third
    // category becomes row 1. That position is the number used in stored row names.
    for (const Category &c : m_categories)
        if (c.access & 1)
            rows.append(Row{c.name, foNoOp, {}});
}

bool MoreFieldRows::IsInitialState() const
{
    for (const Row &r : rows)
        if (r.op != foNoOp)
            return false;
    return true;
}

void MoreFieldRows::Write(TFilerWriter &w) const
{
    w.WriteInteger(rows.size());
    for (const Row &r : rows) {
        w.WriteString(r.text);
        w.WriteInteger(r.op);
    }
}

void MoreFieldRows::Read(TFilerReader &r)
{
    const qint64 count = r.ReadInteger();
    if (count < 0)
        throw Exception(QStringLiteral("Invalid property value"));
    // Rows beyond the login's categories are read and kept without a caption.
    while (rows.size() < count)
        rows.append(Row{});
    for (qint64 i = 0; i < count; ++i) {
        rows[i].text = r.ReadString();
        rows[i].op = opOf(r.ReadInteger());
    }
}

void MoreFieldRows::SaveRows(DataSet &ds, qint64 link, int base) const
{
    // Rows without an operator are skipped but keep their number, so a control CAT with only row 2
    // set stores one data row named CAT.2.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).op == foNoOp)
            continue;
        const double number = rows.at(i).op;
        addRow(ds, link, base, &rows.at(i).text, &number, Name() + u'.' + QString::number(i));
    }
}

// Takes one data row per call: CAT.2 fills row 2. A name without a dot is ignored, while a suffix
// that is not a whole number from 0 up throws.
void MoreFieldRows::ReadRows(DataSet &ds, int base)
{
    checkRow(ds, base);
    const QString name = ds.fieldByName(kRowName).asString();
    const qsizetype dot = name.indexOf(u'.');
    if (dot < 0)
        return;
    bool ok = false;
    const int i = name.mid(dot + 1).toInt(&ok);
    if (!ok || i < 0)
        throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(name.mid(dot + 1)));
    // A row of a category the login no longer reads is dropped.
    if (i >= rows.size())
        return;
    rows[i].text = ds.fieldByName(kRowText).asString();
    rows[i].op = opOf(roundedWhole(ds.fieldByName(kRowNumber).asFloat()));
}

} // namespace TabValues
