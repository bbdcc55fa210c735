/*
 * Holds one row of operator and text per user-defined field offered for profiles, and stores the
 * rows by position. The categories come first: SetCategories rebuilds the rows with their
 * captions, and reading CONTROL rows then fills in text and operator by index. The stream form
 * instead replaces the rows with as many as it holds. A row counts as a criterion through its
 * operator alone, for the summary as well as for the initial state.
 */
#include "features/profiles/model/morefieldtabbuffer.h"

#include "features/query/model/filerstream.h"
#include "features/query/model/tabvalues.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/model/querycolumns.h"
#include "platform/exception.h"

namespace ControlCols = QueryTables::ControlCols;

using namespace TabValues;

namespace {

const QString kMoreFieldsName = QStringLiteral("MFMOREFIELDS");

} // namespace

TMoreFieldTabBuffer2::TMoreFieldTabBuffer2(TManagerQueryBuffer *owner) : TManagerTabBuffer(owner)
{
    Reset();
}

void TMoreFieldTabBuffer2::SetCategories(const QList<MoreFieldCategory> &categories)
{
    m_categories = categories;
    // Values already entered are lost here, so categories have to be set before a saved view is
    // read.
    Reset();
}

void TMoreFieldTabBuffer2::Reset()
{
    TManagerTabBuffer::Reset();
    rows.clear();
    for (const auto &c : m_categories)
        if (c.access & 1)
            rows.append(Row{c.name, foNoOp, {}});
}

void TMoreFieldTabBuffer2::AddCriteriaLines(SummaryLines &lines) const
{
    for (const Row &r : rows)
        if (r.op != foNoOp)
            lines.append(QStringLiteral("More Fields: ") + SummarizeOpLine(r.op, r.caption, r.text));
}

bool TMoreFieldTabBuffer2::IsInitialState(bool) const
{
    // Text without an operator does not count as a filter.
    for (const Row &r : rows)
        if (r.op != foNoOp)
            return false;
    return true;
}

void TMoreFieldTabBuffer2::ReadControlsFromDataSet(DataSet &controls)
{
    const auto idOf = [&] { return controls.fieldByName(ControlCols::ControlId).asLargeInt(); };
    if (controls.eof() || idOf() < 15000 || idOf() >= 16000) {
        controls.next();
        return;
    }
    while (!controls.eof() && idOf() >= 15000 && idOf() <= 15999) {
        const qint64 id = idOf();
        // IDs from 15002 on are stepped over without a check. 15001 gets in here only to be
        // refused below.
        if (id == 15000 || id == 15001) {
            const QString name = controls.fieldByName(ControlCols::ControlName).asString();
            if (id != 15000 || !(name == kMoreFieldsName || name.startsWith(kMoreFieldsName + u'.')))
                throw Exception(QStringLiteral("PROGRAMMER'S NOTE: Invalid ControlName or ControlID for Control ")
                                + kMoreFieldsName);
            // "MFMOREFIELDS.2" addresses row 2, counted from zero; a name without a dot carries no
            // row and is passed over.
            const qsizetype dot = name.indexOf(u'.');
            if (dot >= 0) {
                bool ok = false;
                const int i = name.mid(dot + 1).toInt(&ok);
                if (!ok || i < 0)
                    throw ConversionError(
                        QStringLiteral("'%1' is not a valid integer value").arg(name.mid(dot + 1)));
                if (i < rows.size()) {
                    // The caption is left alone: it belongs to the category and is not stored.
                    rows[i].text = RowText(controls);
                    rows[i].op = RowOp(controls);
                } else {
                    while (rows.size() <= i)
                        rows.append(Row{});
                }
            }
        }
        controls.next();
    }
}

void TMoreFieldTabBuffer2::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) const
{
    // Rows share the group's base ID, so the index in the name is what tells them apart. Rows
    // without an operator are passed on too.
    for (qsizetype i = 0; i < rows.size(); ++i)
        AddTextOpRow(controls, kMoreFieldsName + u'.' + QString::number(i), GetGroupBase(), rows.at(i).text, rows.at(i).op,
                     dialogLinkNo);
}

void TMoreFieldTabBuffer2::SaveControlsToStream(TFilerWriter &writer) const
{
    // The count lets the reader know where this tab's values end.
    writer.WriteInteger(rows.size());
    for (const Row &r : rows) {
        writer.WriteString(r.text);
        WriteOp(writer, r.op);
    }
}

void TMoreFieldTabBuffer2::ReadControlsFromStream(TFilerReader &reader)
{
    const qint64 count = reader.ReadInteger();
    if (count < 0)
        throw Exception(QStringLiteral("Invalid property value"));
    // Row by row: a count larger than the stream holds ends at the stream's end, before that many rows
    // are made.
    rows.clear();
    for (qint64 i = 0; i < count; ++i) {
        Row r;
        r.text = reader.ReadString();
        r.op = ReadOp(reader);
        rows.append(r);
    }
}
