#pragma once

#include "render/recordedreport.h"
#include "ui/tfmksbase.h"

#include <QPointer>
#include <QPrinter>

#include <functional>
#include <memory>

class QLabel;
class QToolButton;
class ReportPreviewBox;
class ReportPrinterRenderer;

/**
 * "Report Preview": the recorded pages of a document report with zoom, paging, page set-up,
 * print, e-mail, view in the word processor, attach and save; the buttons call back into the
 * report form, which shows or hides those it offers. Closing the preview closes the form.
 */
class TfmRPPPreview : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmRPPPreview(QWidget *parent = nullptr);
    ~TfmRPPPreview() override;

    ReportPreviewBox *ScrollBox1 = nullptr;
    QLabel *PageLabel = nullptr;
    QToolButton *SBZoomIn = nullptr;
    QToolButton *SBZoomOut = nullptr;
    QToolButton *SBZoomPage = nullptr;
    QToolButton *SBZoomSize = nullptr;
    QToolButton *SBZoomPageWidth = nullptr;
    QToolButton *SBFirstPage = nullptr;
    QToolButton *SBPrevPage = nullptr;
    QToolButton *SBNextPage = nullptr;
    QToolButton *SBLastPage = nullptr;
    QToolButton *SBPageSetup = nullptr;
    QToolButton *SBDone = nullptr;
    QToolButton *sbGenerate = nullptr;
    QToolButton *sbSave = nullptr;
    QToolButton *sbAttach = nullptr;
    QToolButton *SBEmail = nullptr;
    QToolButton *sbView = nullptr;
    QToolButton *SBPrint = nullptr;
    ReportPrinterRenderer *RvRenderPrinter1 = nullptr;

    bool IsMDI() const { return m_isMDI; }
    void SetIsMDI(bool mdi) { m_isMDI = mdi; }
    /// Holding Ctrl, Shift, Right and T: the report form writes its text file.
    std::function<void()> OnCreateTextFile;
    /// Runs the report again into the given pages (a paper-source change); set by the report form.
    std::function<std::shared_ptr<const RecordedReport>()> Regenerate;
    bool FormClosed = false;
    /// A file the caller hands over, deleted when the window closes.
    QString ResultFileName;
    /// The window's entry in the Windows menu.
    QString Title;
    /// The recorded pages, shared with the report form.
    std::shared_ptr<const RecordedReport> ReportStream;

    QPrinter *Printer() const { return m_printer.get(); }
    /// The report form; closed together with the preview.
    QPointer<QWidget> ReportForm;

    /// Once the report form has filled the fields: the Windows menu entry, the pages, the View right.
    void DoAfterCreate();
    /// Shows or hides a button of the preview (sbSave and sbGenerate start hidden).
    static void ShowToolButton(QToolButton *button, bool visible);
    /// Shows the pages now in ReportStream.
    void Render();
    void ShowPrintDialog();
    /// Prints from the print dialog `sender`; anything else raises "Sender is not TfmPrintSetup".
    void PrintFromDialog(QObject *sender);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QToolButton *addButton(const char *name, const QString &caption, const QString &hint, int icon);
    void showPageLabel(int page, int count);

    std::unique_ptr<QPrinter> m_printer;
    bool m_isMDI = true;
};
