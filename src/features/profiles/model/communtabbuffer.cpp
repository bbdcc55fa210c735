#include "features/profiles/model/communtabbuffer.h"

#include "features/query/model/tabvalues.h"
#include "features/query/model/tabbufferfuncs.h"
#include "features/query/model/filerstream.h"

#include "data/dataset/dataset.h"

using namespace TabValues;

namespace {

constexpr int kCommBase = 21000;

struct CommTabTypeInfo
{
    const char *caption;
    int linkNo;
    int socialSubType;
};

// Item 0 is "any"; Phone is COMMTYPE_LINKNO 2 and FAX 1.
constexpr CommTabTypeInfo kCommTabTypes[] = {
    {"", 0, 0},         {"Phone", 2, 0},   {"FAX", 1, 0},      {"E-mail", 3, 0},   {"Web Site", 4, 0},
    {"(All Social Media)", 5, 0}, {"Facebook", 5, 1}, {"Twitter", 5, 2}, {"LinkedIn", 5, 3}, {"Google+", 5, 4},
};

bool validCommItem(int item)
{
    return item >= 0 && item < int(std::size(kCommTabTypes));
}

} // namespace

TCommunTabBuffer2::TCommunTabBuffer2(TManagerQueryBuffer *owner) : TManagerTabBuffer(owner)
{
    Reset();
}

int TCommunTabBuffer2::CommTypeLinkNo(int item)
{
    return validCommItem(item) ? kCommTabTypes[item].linkNo : 0;
}

int TCommunTabBuffer2::CommTypeSocialSubType(int item)
{
    return validCommItem(item) ? kCommTabTypes[item].socialSubType : 0;
}

QString TCommunTabBuffer2::CommTypeCaption(int item)
{
    return validCommItem(item) ? QString::fromLatin1(kCommTabTypes[item].caption) : QString();
}

void TCommunTabBuffer2::Reset()
{
    UseDistinct = false;
    mainFilterType = 0;
    commType = 0;
    commPrimary = false;
    comm1.clear();
    commDesc1.clear();
    cc.clear();
    ac.clear();
    ps.clear();
    commDescOp = foNoOp;
    commEntryOp = foNoOp;
    markPermit = 0;
    commInvalid = false;
    attachProfPass = 0;
}

bool TCommunTabBuffer2::AddFilterTypeLine(SummaryLines &lines, int &index) const
{
    index = -1;
    if (mainFilterType != 1 && mainFilterType != 2)
        return false;
    index = int(lines.count());
    lines.append(mainFilterType == 1
                     ? QStringLiteral("Communication Filter Type: Does Have Communication Records")
                     : QStringLiteral("Communication Filter Type: Does NOT Have Any Communication Records"));
    return true;
}

void TCommunTabBuffer2::AddCriteriaLines(SummaryLines &lines) const
{
    const QString indent = GetIndent();
    if (commType > 0 && validCommItem(commType))
        lines.append(indent + TabBufferFuncs::EqualToSummaryNoQuotes(QStringLiteral("Communication Type"),
                                                                     CommTypeCaption(commType)));
    if (commPrimary)
        lines.append(indent + QStringLiteral("Communication Primary"));
    if (!isPhoneOrFax() && commEntryOp != foNoOp)
        lines.append(indent + SummarizeOpLine(commEntryOp, QStringLiteral("Communication Entry"), comm1));
    if (isPhoneOrFax()) {
        if (!cc.isEmpty() && !ac.isEmpty() && !ps.isEmpty()) {
            lines.append(indent + TabBufferFuncs::StartsWithSummary(
                                      QStringLiteral("Communication Entry"),
                                      QStringLiteral("+%1 (%2) %3").arg(cc, ac, ps).toUpper()));
        } else if (!cc.isEmpty() && !ac.isEmpty()) {
            lines.append(indent + TabBufferFuncs::StartsWithSummary(QStringLiteral("Communication Entry"),
                                                                    QStringLiteral("+%1 (%2)").arg(cc, ac).toUpper()));
        } else {
            if (!cc.isEmpty())
                lines.append(indent + TabBufferFuncs::EqualToSummary(QStringLiteral("Country code"), cc));
            if (!ac.isEmpty())
                lines.append(indent + TabBufferFuncs::EqualToSummary(QStringLiteral("Area code"), ac));
            if (!ps.isEmpty())
                lines.append(indent + TabBufferFuncs::StartsWithSummary(QStringLiteral("Number"), ps));
        }
    }
    if (commDescOp != foNoOp)
        lines.append(indent + SummarizeOpLine(commDescOp, QStringLiteral("Communication Description"), commDesc1));
    if (markPermit == 1 || markPermit == 2)
        lines.append(indent + QStringLiteral("Marketing Permission Is Equal to ")
                     + (markPermit == 1 ? u'Y' : u'N'));
    if (commInvalid)
        lines.append(indent + QStringLiteral("Invalid"));
}

bool TCommunTabBuffer2::IsInitialState(bool ignoreMainFilterType) const
{
    if (!ignoreMainFilterType && mainFilterType >= 1)
        return false;
    return commDescOp == foNoOp && commEntryOp == foNoOp && comm1.isEmpty() && commDesc1.isEmpty() && commType < 1
        && markPermit < 1 && !commInvalid && !commPrimary && cc.isEmpty() && ac.isEmpty() && ps.isEmpty()
        && attachProfPass < 1;
}

bool TCommunTabBuffer2::GetHasInvalidFieldOp() const
{
    return mainFilterType == 2 && (commDescOp == foNotEqual || commEntryOp == foNotEqual);
}

void TCommunTabBuffer2::ReadControlsFromDataSet(DataSet &controls)
{
    ReadGroupRows(controls, [&](int tag) {
        switch (tag) {
        case 30: commType = RowIndex(controls); break;
        case 31: commPrimary = true; break;
        case 32: comm1 = RowText(controls); break;
        case 33: commDesc1 = RowText(controls); break;
        case 50: cc = RowText(controls); break;
        case 51: ac = RowText(controls); break;
        case 52: ps = RowText(controls); break;
        case 77: commDescOp = RowOp(controls); break;
        case 78: commEntryOp = RowOp(controls); break;
        case 88: markPermit = RowIndex(controls); break;
        case 100: mainFilterType = RowIndex(controls); break;
        case 101: commInvalid = true; break;
        case 102: attachProfPass = RowIndex(controls); break;
        default: break;
        }
        return false;
    });
    // Criteria saved without a filter type mean "does have".
    if (mainFilterType == 0 && !IsInitialState(true))
        mainFilterType = 1;
}

void TCommunTabBuffer2::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) const
{
    AddOpRow(controls, QStringLiteral("FBCOMMDESC1"), kCommBase + 77, commDescOp, dialogLinkNo);
    AddOpRow(controls, QStringLiteral("FBCOMMENTRY"), kCommBase + 78, commEntryOp, dialogLinkNo);
    if (commDescOp != foNoOp)
        AddTextRow(controls, QStringLiteral("EDCOMMDESC1"), kCommBase + 33, commDesc1, dialogLinkNo);
    if (!isPhoneOrFax() && commEntryOp != foNoOp)
        AddTextRow(controls, QStringLiteral("EDCOMM1"), kCommBase + 32, comm1, dialogLinkNo);
    if (isPhoneOrFax()) {
        AddTextRow(controls, QStringLiteral("EDCC"), kCommBase + 50, cc, dialogLinkNo);
        AddTextRow(controls, QStringLiteral("EDAC"), kCommBase + 51, ac, dialogLinkNo);
        AddTextRow(controls, QStringLiteral("EDPS"), kCommBase + 52, ps, dialogLinkNo);
    }
    AddCheckRow(controls, QStringLiteral("CHCOMMPRIMARY"), kCommBase + 31, commPrimary, dialogLinkNo);
    AddIndexRow(controls, QStringLiteral("CBCOMMTYPE"), kCommBase + 30, commType, dialogLinkNo);
    AddIndexRow(controls, QStringLiteral("CBMARKPERMIT"), kCommBase + 88, markPermit, dialogLinkNo);
    AddCheckRow(controls, QStringLiteral("CHCOMMINVALID"), kCommBase + 101, commInvalid, dialogLinkNo);
    AddIndexRow(controls, QStringLiteral("CBCOMMMAINFILTERTYPE"), kCommBase + 100, mainFilterType, dialogLinkNo);
    if (attachProfPass >= 1)
        AddIndexRow(controls, QStringLiteral("CBATTACHPROFPASS"), kCommBase + 102, attachProfPass, dialogLinkNo);
}

void TCommunTabBuffer2::SaveControlsToStream(TFilerWriter &writer) const
{
    writer.WriteBoolean(commPrimary);
    // The type goes twice: readers of the stream expect both.
    writer.WriteInteger(commType);
    writer.WriteInteger(commType);
    writer.WriteInteger(markPermit);
    writer.WriteBoolean(commInvalid);
    writer.WriteString(comm1);
    writer.WriteString(commDesc1);
    writer.WriteString(cc);
    writer.WriteString(ac);
    writer.WriteString(ps);
    WriteOp(writer, commDescOp);
    WriteOp(writer, commEntryOp);
    writer.WriteInteger(mainFilterType);
    writer.WriteInteger(attachProfPass);
}

void TCommunTabBuffer2::ReadControlsFromStream(TFilerReader &reader)
{
    commPrimary = reader.ReadBoolean();
    commType = int(reader.ReadInteger());
    commType = int(reader.ReadInteger());
    markPermit = int(reader.ReadInteger());
    commInvalid = reader.ReadBoolean();
    comm1 = reader.ReadString();
    commDesc1 = reader.ReadString();
    cc = reader.ReadString();
    ac = reader.ReadString();
    ps = reader.ReadString();
    commDescOp = ReadOp(reader);
    commEntryOp = ReadOp(reader);
    mainFilterType = int(reader.ReadInteger());
    attachProfPass = int(reader.ReadInteger());
}
