/*
 * Counts profiles per referred-by text, merging spellings that differ only in case. BodyBefore
 * uses the main query twice: first to sum the profiles without a text, then, after closing it, to
 * open the rows that PrintBody reads. The column headings belong to the page header and so repeat
 * on each page.
 */
#include "features/reports/ui/tfmprofreferredbystat.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

namespace {

const QString ReferredByColumn = QStringLiteral("REFERREDBY");
const QString ProfileNoColumn = QStringLiteral("PROFILENO");
// The rows of the referred-by pick list stand in the query with this profile number.
constexpr qint64 PickListRow = -1;

} // namespace

TfmProfReferredByStat::TfmProfReferredByStat(TDMAppServerClient &connection, QWidget *parent)
    : TfmBaseProfStats(connection, parent)
{
    setObjectName(QStringLiteral("fmProfReferredByStat"));
}

void TfmProfReferredByStat::PrintPageHeader(ReportCanvas &report)
{
    TfmBaseProfStats::PrintPageHeader(report);
    PrintHeaderRow(report, {tr("Referred By"), tr("Profile Count"), tr("Matches"), tr("% of Results")});
}

void TfmProfReferredByStat::BodyBefore(ReportCanvas &report)
{
    TfmBaseProfStats::BodyBefore(report);
    m_queryResult = dmProfRep().GetQueryResults();
    dmProfRep().PrepareRefferedByQueryNull();
    DataSet &nulls = dmProfRep().OpenQuery(dmProfRep().MainQuery());
    m_refByNullCount = 0;
    for (nulls.first(); !nulls.eof(); nulls.next())
        m_refByNullCount += nulls.fieldByName(QStringLiteral("REFCNT")).asInteger();
    dmProfRep().MainQuery().close();
    dmProfRep().PrepareRefferedByQuery();
    m_rows = &dmProfRep().OpenQuery(dmProfRep().MainQuery());
}

void TfmProfReferredByStat::PrintBody(ReportCanvas &report)
{
    RowFont(report);
    if (m_queryResult <= 0)
        return;
    DataSet &rows = *m_rows;
    rows.first();
    while (!rows.eof()) {
        // The row shows the spelling met first, while the upper-cased key decides what belongs to
        // it.
        const QString text = rows.fieldByName(ReferredByColumn).asString();
        const QString key = text.toUpper();
        qint64 matches = text.isEmpty() ? m_refByNullCount : 0;
        // "Smith" with profile 4 followed by "SMITH" with -1 prints as "Smith" with 1 match: the
        // pick list row brings the text in without being counted. Spellings have to arrive next to
        // each other to be merged.
        for (; !rows.eof() && rows.fieldByName(ReferredByColumn).asString().toUpper() == key; rows.next())
            if (rows.fieldByName(ProfileNoColumn).asLargeInt() != PickListRow)
                ++matches;
        PrintDataRow(report, text, m_queryResult, matches);
    }
}
