#pragma once

#include "render/recordedreport.h"
#include "util/registeredservice.h"

#include <QString>

#include <memory>

/**
 * Shows a report's recorded pages in the report preview window, in the main window's area
 * with `title` as its Windows menu entry. The reports feature installs it at login.
 */
class ReportPreviewOpener : public RegisteredService<ReportPreviewOpener>
{
public:
    virtual ~ReportPreviewOpener() = default;
    virtual void PreviewReport(std::shared_ptr<const RecordedReport> report, const QString &title) = 0;
};
