#pragma once

#include "features/reports/ui/tfmbaseprofstats.h"

#include <QList>

#include <array>

class DataSet;
class LookupList;

/**
 * "Special Date Statistics": for each special date type, in the order of
 * their descriptions, how many of the chosen profiles' own dates of that type
 * fall in each month; a type none of them has prints its header row only.
 */
class TfmProfDateTypeStat : public TfmBaseProfStats
{
    Q_OBJECT

public:
    explicit TfmProfDateTypeStat(TDMAppServerClient &connection, QWidget *parent = nullptr);

    /// The agency's special date types (the cache's list: an empty entry of -1, then description and number).
    void SetSpecialDateTypes(const LookupList &types);
    /// The month (1 to 12) a MONTHDAY ("MMDD") starts with; 0 for anything else.
    static int MonthOfMonthDay(const QString &monthDay);

protected:
    void BodyBefore(ReportCanvas &report) override;
    void PrintBody(ReportCanvas &report) override;

private:
    struct DateType
    {
        QString description;
        qint64 number = 0;
    };
    void printType(ReportCanvas &report, const DateType &type);

    QList<DateType> m_types;
    DataSet *m_dates = nullptr;
};
