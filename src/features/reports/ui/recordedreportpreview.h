#pragma once

#include "render/reportpreviewopener.h"

class TfmRPPPreview;

/**
 * The report preview of pages recorded elsewhere (an activity's detail report, the activity
 * summary): zoom, paging, print, saving as a PDF and exit, maximized in the main window's area
 * when there is one. The report has no form of its own, so page set-up, e-mail, view and attach
 * are not offered.
 */
class RecordedReportPreview final : public ReportPreviewOpener
{
public:
    void PreviewReport(std::shared_ptr<const RecordedReport> report, const QString &title) override;
    /// The preview opened last (nullptr once it closed).
    TfmRPPPreview *LastPreview() const;
};
