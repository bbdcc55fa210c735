#pragma once

#include "features/reports/ui/tfmbaseprofstats.h"

class DataSet;

/**
 * "Marketing Code Statistics": for each marketing category, in its sort
 * order, how many of the chosen profiles carry each of its codes; a code no
 * chosen profile carries prints with 0, a category without codes as one
 * empty row.
 */
class TfmProfMCStats : public TfmBaseProfStats
{
    Q_OBJECT

public:
    explicit TfmProfMCStats(TDMAppServerClient &connection, QWidget *parent = nullptr);

    /// The code's text: CODEVALUE, with the partner's merge code in parentheses when it has one.
    static QString CodeText(const DataSet &row);

protected:
    void ReportBefore(ReportCanvas &report) override;
    void BodyBefore(ReportCanvas &report) override;
    void PrintBody(ReportCanvas &report) override;

private:
    void printCategoryHeader(ReportCanvas &report, const QString &category);
    /// Skips the rows of profiles without a code.
    static void skipUncategorised(DataSet &rows);

    DataSet *m_rows = nullptr;
};
