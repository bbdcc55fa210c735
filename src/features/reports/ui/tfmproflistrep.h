#pragma once

#include "features/reports/ui/tfmbaseprofilerep.h"

#include <QList>
#include <QStringList>

class DataSet;

/**
 * What the one-, two- and three-line profile lists share: their list query
 * prepared and opened at body start, one block of rows per profile kept on
 * one page, the white headings on grey, and "Result Count: " at the end.
 */
class TfmProfListRep : public TfmBaseProfileRep
{
    Q_OBJECT

public:
    using TfmBaseProfileRep::TfmBaseProfileRep;

    /// Whether the membership ID is listed (the agency's setting).
    bool DisplayMembershipId = false;
    /// The profiles printed by the last run.
    int RecCount() const { return m_recCount; }

protected:
    /// The grey behind the headings and behind a shaded row.
    static constexpr int HeadingShade = 40, RowShade = 5;

    /// Prepares the module's main query for this list.
    virtual void PrepareListQuery() = 0;
    /// The lines one profile takes.
    virtual int RowLines() const = 0;
    virtual void PrintRow(ReportCanvas &report, DataSet &row) = 0;
    /// What closes the rows before the count; nothing by default.
    virtual void PrintClosingLine(ReportCanvas &report);

    void BodyBefore(ReportCanvas &report) override;
    void PrintBody(ReportCanvas &report) override;

    /// Saves as `number` cells of `widths` inches side by side from the left margin.
    static void DefineTabs(ReportCanvas &report, int number, const QList<double> &widths, int shade,
                           int boxLines = BoxLineNone, TabJustify first = TabJustify::Left);
    /// White body font for headings on their grey cells, and the black one for rows.
    static void HeadingFont(ReportCanvas &report);
    static void RowFont(ReportCanvas &report);
    /// The contact line of the two- and three-line lists: its widths, headings and cells.
    static QList<double> ContactWidths() { return {0.5, 1.75, 1.25, 1.25, 1.95, 0.8}; }
    static QStringList ContactHeadings();
    static QStringList ContactCells(const DataSet &row);
    /// A blank, the address and, when listed, the membership ID.
    QStringList AddressCells(const DataSet &row) const;
    /// `texts` into the tabs of set `number`, then a new line.
    static void PrintCells(ReportCanvas &report, int number, const QStringList &texts);

private:
    DataSet *m_rows = nullptr;
    int m_recCount = 0;
};
