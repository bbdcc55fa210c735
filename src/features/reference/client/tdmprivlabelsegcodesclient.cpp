/*
 * Loads the segmentation codes of one edition and turns them into two parallel pick lists, one of
 * names and one of numbers. The load hands rebuildLists to the base class as a callback, and the
 * lists are replaced as a whole each time. GetSegmentDescription bypasses the lists and searches
 * the dataset itself, because the notes are not kept in them.
 */
#include "features/reference/client/tdmprivlabelsegcodesclient.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/server/tdmprivlabelsegcodesserver.h"

namespace PrivLabelSegCodesCols = ReferenceTables::PrivLabelSegCodesCols;

namespace {

const QString PrivLabelNo = QStringLiteral("PRIVLABELNO");
// The entry both lists open with: no segment.
constexpr qint64 NoSegment = -1;

} // namespace

TdmPrivLabelSegCodesClient::TdmPrivLabelSegCodesClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
    // Gives both lists their blank entry from the start, so they can be shown before any load.
    m_names.add(QString(), NoSegment);
    m_numbers.add(QString(), NoSegment);
}

TdmPrivLabelSegCodesClient::~TdmPrivLabelSegCodesClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmPrivLabelSegCodesClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmPrivLabelSegCodesServer>();
}

void TdmPrivLabelSegCodesClient::SetPrivLabelNo(qint64 number)
{
    GetParams().paramByName(PrivLabelNo).setAsLargeInt(number);
}

void TdmPrivLabelSegCodesClient::LoadPrivLabelSegCodes()
{
    RunQueryForLookups([this] { rebuildLists(); });
}

void TdmPrivLabelSegCodesClient::rebuildLists()
{
    m_names.clear();
    m_numbers.clear();
    m_names.add(QString(), NoSegment);
    m_numbers.add(QString(), NoSegment);
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive())
        return;
    const Field &number = rows.fieldByName(PrivLabelSegCodesCols::SEGNUMBER);
    const Field &name = rows.fieldByName(PrivLabelSegCodesCols::SEGNAME);
    // Each row adds one entry to both lists, which keeps their positions equal. A first row with
    // number 7 and name "Gold" becomes entry 1 of each, "Gold" and "7", both with object 7.
    for (int row = 0; row < rows.recordCount(); ++row) {
        const qint64 segment = rows.valueAt(row, number).toLongLong();
        m_names.add(rows.valueAt(row, name).toString(), segment);
        m_numbers.add(QString::number(segment), segment);
    }
}

QString TdmPrivLabelSegCodesClient::GetSegmentDescription(int SegNo)
{
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive())
        return {};
    const Field &number = rows.fieldByName(PrivLabelSegCodesCols::SEGNUMBER);
    const Field &notes = rows.fieldByName(PrivLabelSegCodesCols::SEGNOTES);
    for (rows.first(); !rows.eof(); rows.next()) {
        // The null test comes first so that a row without a number matches no segment, not even 0.
        if (!number.isNull() && number.asLargeInt() == SegNo)
            return notes.asString();
    }
    return {};
}
