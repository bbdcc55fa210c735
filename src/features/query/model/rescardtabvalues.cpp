/*
 * Implements how the filter values of this tab are limited, stored and read back, each in a stream
 * form and a CONTROL-row form. In the stream the order of reads has to mirror the order of writes,
 * as nothing there names a value. LimitedOp filters what its base class has read, Lookup keeps a
 * number with its text, and MoreFieldRows keeps a list whose stream form holds every row and whose
 * row form holds just those in use.
 */
#include "features/query/model/rescardtabvalues.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/model/controlrows.h"
#include "features/query/model/filerstream.h"
#include "platform/exception.h"

#include <optional>

namespace TabValues {

QString ZeroToBlank(const QString &text)
{
    // "0.00" comes back empty, while "0,50" is returned unchanged because of its 5.
    for (const QChar c : text)
        if (c != u'0' && c != u'.' && c != u',' && c != u' ')
            return text;
    return {};
}

// ---- LimitedOp

void LimitedOp::AllowOnly(std::initializer_list<TFieldOperation> ops)
{
    // One bit per operator ordinal: ordinals 1 and 3 give binary 1010. The new mask replaces the
    // old one and applies to later sets and reads; the current operator is not checked against it
    // here.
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
    // The base read overwrites op, so the old value is saved first. A refused operator is still
    // consumed from the stream, which leaves the reader at the next value.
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
    text = RowText(ds);
    // The object number was stored as a double and is rounded back to a whole number.
    objectNo = ControlRows::RoundedNumber(RowNumber(ds));
}

// ---- MoreFieldRows

void MoreFieldRows::Reset()
{
    rows.clear();
    for (const Category &c : m_categories)
        if (c.access & 1)
            rows.append(Row{c.name, foNoOp, {}});
}

void MoreFieldRows::ClearCriteria()
{
    for (Row &row : rows) {
        row.op = foNoOp;
        row.text.clear();
    }
}

void MoreFieldRows::SetCategory(int catNo, TFieldOperation op, const QString &text, const QString &caption)
{
    if (catNo < 1)
        return;
    // Rows added to fill a gap have no operator and so do not count as criteria: category 3 on an
    // empty list adds three rows and fills the last.
    while (rows.size() < catNo)
        rows.append(Row{});
    Row &row = rows[catNo - 1];
    row.op = op;
    row.text = text;
    if (row.caption.isEmpty())
        row.caption = caption;
}

const MoreFieldRows::Row *MoreFieldRows::RowOfCategory(int catNo) const
{
    return catNo >= 1 && catNo <= rows.size() ? &rows.at(catNo - 1) : nullptr;
}

bool MoreFieldRows::IsInitialState() const
{
    // Only the operator counts; a text left without one does not make the filter changed.
    for (const Row &r : rows)
        if (r.op != foNoOp)
            return false;
    return true;
}

void MoreFieldRows::Write(TFilerWriter &w) const
{
    // Rows without an operator are written too, because a row is known in the stream by its
    // position alone.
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
    // Rows beyond the login's categories are read and kept without a caption. Each is added once read:
    // a count larger than the stream holds ends at the stream's end, before that many rows are made.
    for (qint64 i = 0; i < count; ++i) {
        QString text = r.ReadString();
        const TFieldOperation op = OpFromOrdinal(r.ReadInteger());
        // Since i rises by one from 0, adding a single row is enough to reach it. Existing rows
        // keep their captions, and rows past the count keep what they held.
        if (i == rows.size())
            rows.append(Row{});
        rows[i].text = std::move(text);
        rows[i].op = op;
    }
}

void MoreFieldRows::SaveRows(DataSet &ds, qint64 link, int base) const
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).op == foNoOp)
            continue;
        const double number = rows.at(i).op;
        // The index goes into the row name, so unused rows can be left out: with rows 0 and 2 in
        // use, two records are written and each finds its place again.
        addRow(ds, link, base, &rows.at(i).text, &number, ControlRows::ListRowName(Name(), i));
    }
}

void MoreFieldRows::ReadRows(DataSet &ds, int base)
{
    checkRow(ds, base);
    const std::optional<int> i = ControlRows::ListRowIndex(ds);
    // A row of a category the login no longer reads is dropped.
    if (!i || *i >= rows.size())
        return;
    rows[*i].text = RowText(ds);
    rows[*i].op = RowOp(ds);
}

} // namespace TabValues
