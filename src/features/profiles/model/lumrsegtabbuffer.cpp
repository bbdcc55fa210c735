/*
 * Keeps two segment criteria, each an operator and a list of numbers, and moves them between
 * CONTROL rows, a stream and the criteria summary. Whether they count depends on another tab:
 * Applies reads the profile types of the general information tab, so that tab has to be filled
 * before this one is read from rows or saved to them. The stream form makes no such test and
 * carries the four values as they stand.
 */
#include "features/profiles/model/lumrsegtabbuffer.h"

#include "features/profiles/model/profgeninfotabbuffer.h"
#include "features/query/model/filerstream.h"

#include "data/dataset/dataset.h"
#include "platform/exception.h"

using namespace TabValues;

TLumrSegTabBuffer2::TLumrSegTabBuffer2(TManagerQueryBuffer *owner) : TManagerTabBuffer(owner)
{
    Reset();
}

bool TLumrSegTabBuffer2::Applies() const
{
    // Types 0 and 1 are Leisure and Corporate. The pointer is tested first, so without a general
    // information tab the answer is false.
    return GenInfoTab && (GenInfoTab->profileTypes[0] || GenInfoTab->profileTypes[1]) && LumrSegAllowed;
}

void TLumrSegTabBuffer2::Reset()
{
    UseDistinct = false;
    lumrSegNo.clear();
    markAsSegNum.clear();
    lumrSegOp = foNoOp;
    markAsSegOp = foNoOp;
}

void TLumrSegTabBuffer2::AddCriteriaLines(SummaryLines &lines) const
{
    // An operator set with no number picked still gets its line, with [-1] as the value.
    const auto valueOf = [](const OpComboList &list) {
        return u'[' + (list.isEmpty() ? QStringLiteral("-1") : list.recNoText()) + u']';
    };
    if (lumrSegOp != foNoOp)
        lines.append(SummarizeOpLine(lumrSegOp, PartnerCaption + QStringLiteral(" Segment Number"), valueOf(lumrSegNo)));
    if (markAsSegOp != foNoOp)
        lines.append(SummarizeOpLine(markAsSegOp, QStringLiteral("Market As Segment Number"), valueOf(markAsSegNum)));
}

bool TLumrSegTabBuffer2::AddFilterTypeLine(SummaryLines &, int &index) const
{
    index = -1;
    return Applies();
}

bool TLumrSegTabBuffer2::IsInitialState(bool) const
{
    if (lumrSegNo.isEmpty() && markAsSegNum.isEmpty() && lumrSegOp == foNoOp && markAsSegOp == foNoOp)
        return true;
    // Values left in a tab that does not apply count as no filter.
    return !Applies();
}

void TLumrSegTabBuffer2::validate(const OpComboList &list) const
{
    // Without an item list nothing is checked; with one, the first number missing from it ends the
    // read with an exception.
    if (!LumrSegNoItemList)
        return;
    for (const auto &e : list.entries)
        if (!LumrSegNoItemList->contains(e.recNo))
            throw Exception(QStringLiteral("Segment Number %1 no longer exists").arg(e.recNo));
}

void TLumrSegTabBuffer2::ReadControlsFromDataSet(DataSet &controls)
{
    ReadGroupRows(controls, [&](int tag) {
        switch (tag) {
        case 1:
            lumrSegNo = RowOpCombo(controls);
            validate(lumrSegNo);
            break;
        case 2:
            markAsSegNum = RowOpCombo(controls);
            validate(markAsSegNum);
            break;
        case 3:
            lumrSegOp = RowOp(controls);
            break;
        case 4:
            markAsSegOp = RowOp(controls);
            break;
        default:
            break;
        }
        return false;
    });
    // Tested after the last row: a view without Leisure or Corporate, or a login without segments,
    // ends with an empty tab.
    if (!Applies())
        Reset();
}

void TLumrSegTabBuffer2::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) const
{
    if (!Applies())
        return;
    AddOpComboRow(controls, QStringLiteral("CBLUMRSEGNO"), 20001, lumrSegNo, dialogLinkNo);
    AddOpComboRow(controls, QStringLiteral("CBMARKASSEGNUM"), 20002, markAsSegNum, dialogLinkNo);
    AddOpRow(controls, QStringLiteral("FBLUMRSEG"), 20003, lumrSegOp, dialogLinkNo);
    AddOpRow(controls, QStringLiteral("FBMARKASSEGNUM"), 20004, markAsSegOp, dialogLinkNo);
}

void TLumrSegTabBuffer2::SaveControlsToStream(TFilerWriter &writer) const
{
    WriteOpCombo(writer, lumrSegNo);
    WriteOpCombo(writer, markAsSegNum);
    WriteOp(writer, lumrSegOp);
    WriteOp(writer, markAsSegOp);
}

void TLumrSegTabBuffer2::ReadControlsFromStream(TFilerReader &reader)
{
    lumrSegNo = ReadOpCombo(reader);
    markAsSegNum = ReadOpCombo(reader);
    lumrSegOp = ReadOp(reader);
    markAsSegOp = ReadOp(reader);
}
