#pragma once

#include "features/reports/client/currentqueryformat.h"
#include "features/reports/client/currentquerylayout.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class CurrentQueryRows;
class QWidget;
class ReportCanvas;
class ReportFiler;

/**
 * "Report": prints the rows of a result grid or list as a table — one
 * column per shown column with its caption as heading, the values as the
 * manager shows them — with the report, agent, date and filter on the first
 * page, "Page N" at the foot of each page and the record count at the end.
 * All rows, or the selected ones (the current row when none is selected).
 *
 * The pages are recorded on a running report: the banded report window
 * (TfmCurrentQryRep) previews them, or they go straight to a PDF file.
 */
class TfmCurrentQry
{
public:
    static constexpr double LeftMargin = 0.5;
    static constexpr double RightMargin = 0.5;
    static constexpr double TopMargin = 1.0;
    static constexpr double BottomMargin = 0.5;

    TfmCurrentQry() = default;

    TManager Manager = TManager::mProfile;
    /// A manager's caption, or one of the two edit-history titles.
    QString RepTitle1;
    /// Kept for the caller; not printed.
    QString RepTitle2;
    bool Landscape = true;
    bool FitToPage = true;
    /// True: every row of the dataset; false: the selected rows.
    bool IsCurrentView = true;
    QString Filter;
    /// The login name shown as "Agent:".
    QString AgentName;
    CurrentQueryLookups Lookups;
    /// The moment shown as "Date/Time:"; the current time when not set.
    QDateTime PrintedAt;
    /// Where the rows come from; not owned.
    CurrentQueryRows *CurrentGrid = nullptr;

    /// The report's title as printed.
    QString Title() const { return CurrentQueryLayout::ReportTitle(RepTitle1); }

    /// False, after telling the user, when the columns cannot be printed on the page.
    bool CanPrint(QWidget *owner);
    /// The report's margins and orientation on `filer`.
    void SetUp(ReportFiler &filer) const;
    /// Prints the rows on a running report, below its designed page header when it has one.
    void Render(ReportCanvas &report);
    /// The report as a PDF file; false (and no file) when it is cancelled.
    bool SaveToPdf(QWidget *owner, const QString &fileName);

    /// Rows printed by the last run.
    int Count() const { return m_count; }

private:
    /// False, after telling the user, when the columns cannot be printed on the page.
    bool CheckLayout(QWidget *owner, double pageWidth);
    QList<int> rowsToPrint() const;

    int m_count = 0;
};
