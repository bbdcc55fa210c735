#pragma once

#include "ui/activemanagerwindow.h"
#include "util/registeredservice.h"

#include <QString>

#include <functional>

class QTableView;
class QWidget;
class TCDSListView;

/// How a list is printed as the current-view report.
struct CurrentViewReportOptions
{
    /// The report's title, shown alone.
    QString title;
    bool landscape = false;
    bool fitToPageWidth = true;
};

/// The results of one manager printed as the current query results report.
struct ManagerResultsReport
{
    ActiveManagerWindow::Kind manager = ActiveManagerWindow::Kind::None;
    /// The manager's caption, the report's title.
    QString caption;
    /// The text of the manager's filters, printed on the first page.
    QString filter;
    /// Runs the manager's query again (the options dialog's "Run").
    std::function<void()> requery;
};

/**
 * The current-view report window: previews the rows and visible columns of a
 * list as they are shown. The report screens register one at start-up;
 * without one, the commands that print a list stay disabled.
 */
class CurrentViewReportOpener : public RegisteredService<CurrentViewReportOpener>
{
public:
    virtual ~CurrentViewReportOpener() = default;
    virtual void PreviewList(QWidget *owner, TCDSListView *list, const CurrentViewReportOptions &options) = 0;
    /// Asks for the page and record options over the manager's result grid, then previews the report.
    virtual void PreviewManagerResults(QWidget *owner, QTableView *grid, const ManagerResultsReport &report)
    {
        Q_UNUSED(owner);
        Q_UNUSED(grid);
        Q_UNUSED(report);
    }

};
