/*
 * Counts special dates by type and month. SetSpecialDateTypes supplies the types before the report
 * runs, BodyBefore opens one result holding the dates, and printType scans that whole result once
 * for each type. PrintBody therefore closes the query only after the last type.
 */
#include "features/reports/ui/tfmprofdatetypestat.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "util/lookuplist.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

TfmProfDateTypeStat::TfmProfDateTypeStat(TDMAppServerClient &connection, QWidget *parent)
    : TfmBaseProfStats(connection, parent)
{
    setObjectName(QStringLiteral("fmProfDateTypeStat"));
}

void TfmProfDateTypeStat::SetSpecialDateTypes(const LookupList &types)
{
    m_types.clear();
    // Entries with a negative number, such as the empty one of -1, are no real types and would
    // print a header without a name.
    for (qsizetype i = 0; i < types.count(); ++i)
        if (types.at(i).object >= 0)
            m_types.append({types.at(i).text, types.at(i).object});
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A stable sort keeps types whose descriptions compare equal in the order of the list.
    std::stable_sort(m_types.begin(), m_types.end(), [&collator](const DateType &a, const DateType &b) {
        return collator.compare(a.description, b.description) < 0;
    });
}

int TfmProfDateTypeStat::MonthOfMonthDay(const QString &monthDay)
{
    const QString digits = monthDay.trimmed().left(2);
    bool ok = false;
    // Both characters must be digits because toInt alone would also take a sign, as in "+7".
    // "0704" gives 7, while "7/04" and "1301" give 0.
    const int month = digits.size() == 2 && digits.at(0).isDigit() && digits.at(1).isDigit() ? digits.toInt(&ok) : 0;
    return ok && month >= 1 && month <= 12 ? month : 0;
}

void TfmProfDateTypeStat::BodyBefore(ReportCanvas &report)
{
    TfmBaseProfStats::BodyBefore(report);
    dmProfRep().PrepareSpecialDayStat();
    m_dates = &dmProfRep().OpenQuery(dmProfRep().DetailQuery1());
    m_queryResult = dmProfRep().GetQueryResults();
}

void TfmProfDateTypeStat::PrintBody(ReportCanvas &report)
{
    RowFont(report);
    // With no types there is no header row either, so the body is just one blank line.
    if (m_types.isEmpty())
        report.NewLine();
    for (qsizetype i = 0; i < m_types.size(); ++i) {
        if (i > 0)
            report.NewLine();
        printType(report, m_types.at(i));
    }
    dmProfRep().DetailQuery1().close();
}

void TfmProfDateTypeStat::printType(ReportCanvas &report, const DateType &type)
{
    PrintHeaderRow(report, {type.description, tr("Query Results"), tr("Matches"), tr("% of Results")});
    std::array<int, 12> monthCounts{};
    // Goes back to the first row, since the scan for the previous type left the cursor at the end.
    for (m_dates->first(); !m_dates->eof(); m_dates->next()) {
        if (m_dates->fieldByName(QStringLiteral("SPECIALDATETYPE_LINKNO")).asLargeInt() != type.number)
            continue;
        // A month of 0 means unreadable text; skipping it also keeps the index month - 1 from
        // going below 0.
        if (const int month = MonthOfMonthDay(m_dates->fieldByName(QStringLiteral("MONTHDAY")).asString()))
            ++monthCounts[std::size_t(month - 1)];
    }
    // Months without a date get no row, so a type without matches shows its header alone.
    for (int month = 1; month <= 12; ++month)
        if (const int count = monthCounts[std::size_t(month - 1)])
            PrintDataRow(report, QLocale().monthName(month, QLocale::LongFormat), m_queryResult, count);
}
