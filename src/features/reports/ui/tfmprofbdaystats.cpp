/*
 * Counts birthdays by day and prints them under month headings. BodyBefore opens the query, lets
 * BuildBirthdayList reduce its rows to a flat list, closes the query and adds up the total;
 * PrintBody then works from that list alone. Headings and days share one entry type, and a count
 * of 0 is what marks a heading.
 */
#include "features/reports/ui/tfmprofbdaystats.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

#include <QLocale>

TfmProfBdayStats::TfmProfBdayStats(TDMAppServerClient &connection, QWidget *parent)
    : TfmBaseProfStats(connection, parent)
{
    setObjectName(QStringLiteral("fmProfBdayStats"));
}

QString TfmProfBdayStats::BirthMonthText(const DataSet &row)
{
    const Field &month = row.fieldByName(QStringLiteral("BIRTHMDYMONTH"));
    // Null and out-of-range months give the same text, so neighbouring rows of both kinds fall
    // under one heading.
    if (!month.isNull() && month.asInteger() >= 1 && month.asInteger() <= 12)
        return QLocale().monthName(month.asInteger(), QLocale::LongFormat);
    return tr("unknown Month");
}

QString TfmProfBdayStats::BirthDayText(const DataSet &row)
{
    const Field &dayField = row.fieldByName(QStringLiteral("BIRTHMDYDAY"));
    const int day = dayField.isNull() ? 0 : dayField.asInteger();
    if (day < 1 || day > 31)
        return tr("unknown Day");
    const int last = day % 10;
    // 11 to 13 take "th" in spite of their last digit: 12 gives "12th" while 22 gives "22nd".
    const bool teen = day >= 11 && day <= 13;
    const QString suffix = teen || last > 3 || last == 0 ? QStringLiteral("th")
        : last == 1                                      ? QStringLiteral("st")
        : last == 2                                      ? QStringLiteral("nd")
                                                         : QStringLiteral("rd");
    return QString::number(day) + suffix;
}

// Groups are found by comparing each row's texts with the previous ones, so unsorted rows would
// repeat headings and days. March 1, March 1, March 3, April 3 become March (0), 1st (2), 3rd (1),
// April (0), 3rd (1).
QList<TfmProfBdayStats::Entry> TfmProfBdayStats::BuildBirthdayList(DataSet &rows)
{
    QList<Entry> entries;
    rows.first();
    if (rows.eof())
        return entries;
    QString month = BirthMonthText(rows);
    entries.append({month, 0});
    // Starts at 0 because the loop visits this first row again and counts it there.
    Entry day{BirthDayText(rows), 0};
    for (; !rows.eof(); rows.next()) {
        const QString rowMonth = BirthMonthText(rows);
        const QString rowDay = BirthDayText(rows);
        // The month is tested before the day; otherwise April 3 right after March 3 would be added
        // to the March count.
        if (rowMonth != month) {
            entries.append(day);
            month = rowMonth;
            entries.append({month, 0});
            day = {rowDay, 1};
        } else if (rowDay != day.text) {
            if (day.count > 0)
                entries.append(day);
            day = {rowDay, 1};
        } else {
            ++day.count;
        }
    }
    // A day is stored only once the next one begins, so the last one is still pending here.
    entries.append(day);
    return entries;
}

void TfmProfBdayStats::BodyBefore(ReportCanvas &report)
{
    TfmBaseProfStats::BodyBefore(report);
    m_queryResult = dmProfRep().GetQueryResults();
    dmProfRep().PrepareBirthdayStats();
    m_birthdays = BuildBirthdayList(dmProfRep().OpenQuery(dmProfRep().MainQuery()));
    dmProfRep().MainQuery().close();
    m_total = 0;
    // Headings add 0, so the sum is the number of rows counted, the base for the percentages.
    for (const Entry &entry : std::as_const(m_birthdays))
        m_total += entry.count;
}

void TfmProfBdayStats::PrintBody(ReportCanvas &report)
{
    RowFont(report);
    const auto header = [&](const QString &month) {
        PrintHeaderRow(report, {month, tr("Query Results"), tr("Matches"), tr("% of Results")});
    };
    // Without birthdays the report still shows its column captions, with the month left blank.
    if (m_birthdays.isEmpty())
        return header(QString());
    for (qsizetype i = 0; i < m_birthdays.size(); ++i) {
        const Entry &entry = m_birthdays.at(i);
        if (entry.count == 0) {
            if (i > 0)
                report.NewLine();
            header(entry.text);
        } else {
            PrintDataRow(report, entry.text, m_total, entry.count);
        }
    }
}
