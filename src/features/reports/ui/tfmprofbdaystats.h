#pragma once

#include "features/reports/ui/tfmbaseprofstats.h"

#include <QList>

class DataSet;

/**
 * "Birthday Statistics": the travelers of the chosen profiles counted by the
 * day of their birthday, one header row per month; percentages are of the
 * travelers listed.
 */
class TfmProfBdayStats : public TfmBaseProfStats
{
    Q_OBJECT

public:
    explicit TfmProfBdayStats(TDMAppServerClient &connection, QWidget *parent = nullptr);

    /// An entry of the list: a month heading (count 0) or a day with its travelers.
    struct Entry
    {
        QString text;
        int count = 0;
    };
    /// The month and day entries of `rows` (ordered by month, then day).
    static QList<Entry> BuildBirthdayList(DataSet &rows);
    /// The long month name of BIRTHMDYMONTH, or "unknown Month".
    static QString BirthMonthText(const DataSet &row);
    /// "1st", "2nd", "3rd", "4th" … "21st" of BIRTHMDYDAY, or "unknown Day".
    static QString BirthDayText(const DataSet &row);

protected:
    void BodyBefore(ReportCanvas &report) override;
    void PrintBody(ReportCanvas &report) override;

private:
    QList<Entry> m_birthdays;
    int m_total = 0;
};
