#pragma once

#include "util/registeredservice.h"
#include <QString>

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

};
