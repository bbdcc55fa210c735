#pragma once

#include "features/reports/ui/tfmbaseprofstats.h"

#include <QList>

/**
 * "Completed Field Statistics": how many of the chosen profiles have each of
 * twelve fields filled in (the primary address lines, city, state and zip,
 * primary phone, fax and e-mail, interface ID, salutation, primary agent and
 * referred-by).
 */
class TfmProfFieldStats : public TfmBaseProfStats
{
    Q_OBJECT

public:
    explicit TfmProfFieldStats(TDMAppServerClient &connection, QWidget *parent = nullptr);

protected:
    void BodyBefore(ReportCanvas &report) override;
    void PrintBody(ReportCanvas &report) override;

private:
    struct FieldCount
    {
        QString caption;
        int count = 0;
    };
    QList<FieldCount> m_counts;
};
