/*
 * Keeps six pairs of operator and text in step across summary lines, control rows in a data set
 * and a stream. One table, indexed like the fields array, supplies the names, tags and captions,
 * so every loop works by position. Control rows are found again by their tag, while stream values
 * are known only by their order.
 */
#include "features/profiles/model/zrdfieldstabbuffer.h"

#include "features/query/model/tabvalues.h"
#include "features/query/model/filerstream.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

using namespace TabValues;

namespace {

// Entry i describes fields[i], so the table has to keep the order of the Column enum.
struct ZrdColumnInfo
{
    const char *opName;
    const char *textName;
    // Relative to the group base: with base 19000, the entry tagged 7 is saved as 19007 for its
    // operator and 19008 for its text.
    int opTag;
    const char *caption;
};

// Tags: odd for the operator, the next even one for its text.
constexpr ZrdColumnInfo kZrdColumns[] = {
    {"FBBUSAFFIL", "EDBUSAFFIL", 1, "VQZ Business Affil"},
    {"FBOTHER", "EDOTHER", 3, "VQZ Other"},
    {"FBNOTES", "EDNOTES", 5, "VQZ Notes"},
    {"FBADDLNOTES", "EDADDLNOTES", 7, "VQZ Additional Notes"},
    {"FBSTMTREMARKS", "EDSTMTREMARKS", 9, "VQZ Statement Remarks"},
    {"FBTRAVELPREF", "EDTRAVELPREF", 11, "VQZ Travel Preference"},
};

} // namespace

TZRDFieldsTabBuffer2::TZRDFieldsTabBuffer2(TManagerQueryBuffer *owner) : TManagerTabBuffer(owner)
{
    Reset();
}

void TZRDFieldsTabBuffer2::Reset()
{
    TManagerTabBuffer::Reset();
    fields.fill({});
}

void TZRDFieldsTabBuffer2::AddCriteriaLines(SummaryLines &lines) const
{
    for (int i = 0; i < ColumnCount; ++i)
        if (fields[i].op != foNoOp)
            lines.append(SummarizeOpLine(fields[i].op, QString::fromLatin1(kZrdColumns[i].caption), fields[i].text));
}

// A text without an operator already counts as a change here, although AddCriteriaLines shows
// nothing for it.
bool TZRDFieldsTabBuffer2::IsInitialState(bool) const
{
    for (const auto &f : fields)
        if (f.op != foNoOp || !f.text.isEmpty())
            return false;
    return true;
}

void TZRDFieldsTabBuffer2::ReadControlsFromDataSet(DataSet &controls)
{
    ReadGroupRows(controls, [&](int tag) {
        if (tag >= 1 && tag <= 2 * ColumnCount) {
            // Both tags of a pair give the same index: 7 and 8 lead to fields[3], where the odd 7
            // sets the operator and the even 8 the text.
            Criterion &f = fields[(tag - 1) / 2];
            if (tag % 2 == 1)
                f.op = RowOp(controls);
            else
                f.text = RowText(controls);
        }
        return false;
    });
}

void TZRDFieldsTabBuffer2::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) const
{
    for (int i = 0; i < ColumnCount; ++i)
        AddTextRow(controls, QString::fromLatin1(kZrdColumns[i].textName), GetGroupBase() + kZrdColumns[i].opTag + 1,
                   fields[i].text, dialogLinkNo);
    for (int i = 0; i < ColumnCount; ++i)
        AddOpRow(controls, QString::fromLatin1(kZrdColumns[i].opName), GetGroupBase() + kZrdColumns[i].opTag,
                 fields[i].op, dialogLinkNo);
}

// The stream carries no names or tags: six texts, then six operators. ReadControlsFromStream must
// take them in exactly this order, or a text would be read as an operator.
void TZRDFieldsTabBuffer2::SaveControlsToStream(TFilerWriter &writer) const
{
    for (const auto &f : fields)
        writer.WriteString(f.text);
    for (const auto &f : fields)
        WriteOp(writer, f.op);
}

void TZRDFieldsTabBuffer2::ReadControlsFromStream(TFilerReader &reader)
{
    for (auto &f : fields)
        f.text = reader.ReadString();
    for (auto &f : fields)
        f.op = ReadOp(reader);
}
