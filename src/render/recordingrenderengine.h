#pragma once

#include "render/recordedreport.h"
#include "render/renderengine.h"

#include <memory>

/**
 * The render engine that records a report's pages for the report preview: every text, rule,
 * rectangle and picture becomes a step of the page it is drawn on, measured on the screen as
 * the preview shows it. Initialize begins the first page; Finalize hands the pages over
 * through Report (a cancelled run keeps none).
 */
class RecordingRenderEngine final : public RenderEngine
{
public:
    /// The pages recorded; none before Initialize or after a cancelled run.
    std::shared_ptr<const RecordedReport> Report() const { return m_done; }

    double GetLineHeight(const ReportFont *font = nullptr) override;
    double PageHeight() const override;
    double PageWidth() const override;
    bool Initialized() const override { return m_report != nullptr; }
    double MeasureText(const QString &text) override;
    void OutputText(const QString &text, double x) override;
    void Initialize() override;
    void Finalize(bool cancel) override;
    void NewPage() override;
    void DrawLine(double x, double width, double y) override;
    void DrawRectangle(bool border, bool filled, double x, double y, double width, double height,
                       const QColor &fillColor) override;
    void DrawImage(const QImage &picture, double left, double top, double right, double bottom) override;
    /// A chart is kept as the picture it draws.
    void DrawMetaFile(const QPicture &picture, double left, double top, double right, double bottom) override;

private:
    void add(RecordedStep step);

    std::shared_ptr<RecordedReport> m_report;
    std::shared_ptr<const RecordedReport> m_done;
};
