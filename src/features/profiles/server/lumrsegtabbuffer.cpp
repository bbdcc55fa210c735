/*
 * Holds two segment choices, each a list of numbers with an operator, and carries them between
 * CONTROL rows, a stream, summary lines and SQL. Applies gates the rows, the joins and the
 * criteria, and it depends on the profile types of GenInfoTab as well as on LumrSegAllowed. For
 * SQL, BuildFromJoin must add the aliases that BuildWhere then tests, so both need the same
 * prefixes and the same state of the tab.
 */
#include "features/profiles/server/lumrsegtabbuffer.h"

#include "features/query/model/profgeninfotabbuffer.h"
#include "features/query/model/filerstream.h"
#include "features/query/sql/sqlgenerator.h"

#include "data/dataset/dataset.h"
#include "platform/exception.h"

using namespace TabValues;

namespace {

// Lets one loop serve both choices. It holds references to members and parameters, so it must not
// outlive the call that builds it.
struct LumrSegPair
{
    const OpComboList &list;
    TFieldOperation op;
    const QString &prefix;
    int k;
};

} // namespace

TLumrSegTabBuffer2::TLumrSegTabBuffer2(TManagerQueryBuffer *owner) : TManagerTabBuffer(owner)
{
    Reset();
}

bool TLumrSegTabBuffer2::Applies() const
{
    // One of the first two profile types is enough; without a GenInfoTab the tab never applies.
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
    // An empty list is shown as [-1], so a line with an operator but no number still has a value.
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
    // Values kept in a tab that does not apply count as initial, since they have no effect on the
    // query.
    return !Applies();
}

// Raises at the first number that is not in LumrSegNoItemList. Without that list nothing can be
// checked and all numbers pass.
void TLumrSegTabBuffer2::validate(const OpComboList &list) const
{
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
            // The list is assigned before it is checked, so it keeps the rejected numbers when
            // validate raises.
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
    // This reads GenInfoTab as it stands now: its profile types must be set before, or the values
    // just read are dropped.
    if (!Applies())
        Reset();
}

void TLumrSegTabBuffer2::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) const
{
    if (!Applies())
        return;
    // The last digits 1 to 4 are the tags under which ReadControlsFromDataSet takes the same
    // values back.
    AddOpComboRow(controls, QStringLiteral("CBLUMRSEGNO"), 20001, lumrSegNo, dialogLinkNo);
    AddOpComboRow(controls, QStringLiteral("CBMARKASSEGNUM"), 20002, markAsSegNum, dialogLinkNo);
    AddOpRow(controls, QStringLiteral("FBLUMRSEG"), 20003, lumrSegOp, dialogLinkNo);
    AddOpRow(controls, QStringLiteral("FBMARKASSEGNUM"), 20004, markAsSegOp, dialogLinkNo);
}

void TLumrSegTabBuffer2::SaveControlsToStream(TFilerWriter &writer) const
{
    // The values carry no names in the stream, so ReadControlsFromStream must read them in exactly
    // this order. They are written even when the tab does not apply, which keeps the stream's
    // layout constant.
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

void TLumrSegTabBuffer2::BuildFromJoin(TKSPlusSQLGenerator &g, const QString &profPrefix,
                                       const QString &lumrSegPrefix, const QString &markAsSegPrefix) const
{
    if (!Applies())
        return;
    // The last number completes the column names: 1 gives SEG_LINKNO1, 2 gives SEG_LINKNO2.
    const LumrSegPair pairs[] = {{lumrSegNo, lumrSegOp, lumrSegPrefix, 1}, {markAsSegNum, markAsSegOp, markAsSegPrefix, 2}};
    for (const LumrSegPair &p : pairs) {
        if (p.op == foNoOp)
            continue;
        const bool blankTest = p.op == foIsBlank || p.op == foIsNotBlank;
        // Chooses only the spelling, as SQL gives LEFT JOIN and LEFT OUTER JOIN the same meaning.
        // foEqual with an empty list takes the first, foEqual with a number the second.
        const bool plainLeft = p.op == foInAny || p.op == foNotInAny || (!blankTest && p.list.isEmpty());
        // With prefixes P and S, k 2 and label 7 the condition reads
        // P.PRIVLABEL_LINKNO2=S.PRIVLABELNO AND P.SEG_LINKNO2=S.SEGNUMBER AND S.PRIVLABELNO=7. A
        // profile without a match stays in the result with a null SEGNUMBER, which the blank test
        // in BuildWhere relies on.
        g.From().AddItem(QStringLiteral("%1 PRIVLABELSEGCODES %2 ON %3.PRIVLABEL_LINKNO%4=%2.PRIVLABELNO AND "
                                        "%3.SEG_LINKNO%4=%2.SEGNUMBER AND %2.PRIVLABELNO=%5")
                             .arg(plainLeft ? QStringLiteral("LEFT JOIN") : QStringLiteral("LEFT OUTER JOIN"),
                                  p.prefix, profPrefix, QString::number(p.k), QString::number(MyPrivateLabelNo)));
    }
}

void TLumrSegTabBuffer2::BuildWhere(TKSPlusSQLGenerator &g, const QString &, const QString &lumrSegPrefix,
                                    const QString &markAsSegPrefix) const
{
    if (!Applies())
        return;
    const LumrSegPair pairs[] = {{lumrSegNo, lumrSegOp, lumrSegPrefix, 1}, {markAsSegNum, markAsSegOp, markAsSegPrefix, 2}};
    for (const LumrSegPair &p : pairs) {
        if (p.op == foNoOp)
            continue;
        const QString f = p.prefix + QStringLiteral(".SEGNUMBER");
        if (p.op == foIsBlank) {
            g.Where().FieldIsNull(f);
        } else if (p.op == foIsNotBlank) {
            g.Where().FieldIsNotNull(f);
        } else if (p.list.isEmpty()) {
            // With no number chosen, foEqual asks for profiles without a segment and the remaining
            // operators, foInAny included, for those with one. This branch must precede the list
            // branches, which need at least one number.
            g.Where().AddItem(p.op == foEqual ? f + QStringLiteral(" IS NULL") : f + QStringLiteral(">0"));
        } else if (p.op == foInAny) {
            g.Where().FieldIn(f, p.list.recNoText(), true);
        } else if (p.op == foNotInAny) {
            g.Where().FieldNotIn(f, p.list.recNoText(), true);
        } else {
            // Stored filters only: the comparison takes the first segment number.
            g.Where().BuildExpInt(p.op, f, p.list.entries.first().recNo, true);
        }
    }
}
