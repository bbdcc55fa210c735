#pragma once

#include <QScrollArea>
#include <QSet>

#include <memory>

class RecordedReport;

/// One recorded page drawn at the preview's zoom.
class ReportPreviewPage : public QWidget
{
    Q_OBJECT

public:
    explicit ReportPreviewPage(QWidget *parent = nullptr);

    void SetReport(std::shared_ptr<const RecordedReport> report);
    const RecordedReport *Report() const { return m_report.get(); }
    int Page() const { return m_page; }
    void SetPage(int page);
    /// Percent of the page's real size.
    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom);
    /// The page's size in screen pixels at `zoom`.
    QSize PagePixels(double zoom) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void resizeToPage();

    std::shared_ptr<const RecordedReport> m_report;
    int m_page = 1;
    double m_zoom = 100;
};

/**
 * The scroll box of a report preview with the recorded pages: paging, zoom steps, zoom to the
 * whole page or its width, and the keys and wheel of the preview. Page Up/Down, Home, End, Up
 * and Down scroll with no modifier or Ctrl alone; Ctrl+Left/Right scroll a line sideways,
 * Ctrl+Shift+Left/Right a box's width. Alt+P asks for the print dialog; holding Ctrl, Shift,
 * the Right arrow and T together asks for the text file. The wheel scrolls (sideways with
 * Shift) and zooms with Alt.
 */
class ReportPreviewBox : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr double ZoomStep = 10;

    explicit ReportPreviewBox(QWidget *parent = nullptr);

    ReportPreviewPage *PageView() const { return m_page; }
    void SetReport(std::shared_ptr<const RecordedReport> report);
    void Clear() { SetReport(nullptr); }
    int PageCount() const;
    int CurrentPage() const { return m_page->Page(); }
    void ShowPage(int page);
    double Zoom() const { return m_page->Zoom(); }
    void SetZoom(double zoom);
    void ZoomIn() { SetZoom(Zoom() + ZoomStep); }
    void ZoomOut() { SetZoom(Zoom() - ZoomStep); }
    void ZoomToPage();
    void ZoomToPageWidth();

    /// Handles a key of the preview; false for a key it leaves alone.
    bool HandleKey(QKeyEvent *event);
    void KeyReleased(QKeyEvent *event) { m_held.remove(event->key()); }

signals:
    void PageChanged(int page, int count);
    void ZoomChanged(double zoom);
    void PrintRequested();
    void TextFileRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    ReportPreviewPage *m_page;
    QSet<int> m_held;
};
