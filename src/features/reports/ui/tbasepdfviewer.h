#pragma once

#include "ui/tfmksbase.h"

#include <QBuffer>
#include <QByteArray>
#include <QSet>

#include <functional>

class QLabel;
class QPdfDocument;
class QPdfView;
class QPrintDialog;
class QPrinter;
class QToolButton;
class QWidget;

/**
 * "Preview": a generated PDF held in memory, with zoom and page buttons, "Page n of m", Save
 * ("Save As PDF File", in the documents folder), Print (scaled to the paper and turned to fit)
 * and Page Setup over the opener's margins. The opener supplies what page set-up and the text
 * export key (Ctrl+Shift+Right+T) do; without them those change nothing beyond the fields.
 */
class TBasePDFViewer : public TfmKSBase
{
    Q_OBJECT

public:
    using TSaveAsTextProc = std::function<void()>;
    using TPageSetupProc = std::function<void(TBasePDFViewer &sender)>;

    explicit TBasePDFViewer(QWidget *parent = nullptr);
    ~TBasePDFViewer() override;

    /// Shows `pdf`, replacing any document shown before, at actual size; `mdi` is only kept.
    void Preview(const QByteArray &pdf, bool mdi = false);
    /// Loads `pdf` as Preview does without showing the window (a modal opener shows it with exec()).
    virtual void Load(const QByteArray &pdf);
    /// Prints `pdf` on the default printer without showing the window or a print dialog.
    static void PrintPDF(const QByteArray &pdf, const QString &title);

    /// Every page of the document on `printer`, scaled to fit its paper and turned when that fits better;
    /// a printer that prints to a PDF file gets the document itself. Raises when the file cannot be written.
    void PrintTo(QPrinter &printer) const;
    /// Writes the document as loaded to `fileName`; false when the file cannot be written.
    bool SaveTo(const QString &fileName) const;

    int PageCount() const;
    /// The page shown, from 0.
    int CurrentPage() const;
    QPdfDocument *Document() const { return m_document; }
    /// The bytes of the document loaded.
    const QByteArray &DocumentBytes() const { return m_pdf; }
    bool IsMDI() const { return FIsMDI; }

    TSaveAsTextProc SaveAsText;
    TPageSetupProc PageSetup;
    double LeftMargin = 0.5;
    double TopMargin = 0.5;
    double RightMargin = 0.5;
    double BottomMargin = 0.5;
    /// 0 portrait, 1 landscape.
    int Orientation = 0;

    QWidget *pnlTop = nullptr;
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
    QToolButton *sbSave = nullptr;
    QToolButton *sbPrint = nullptr;
    QToolButton *sbEmail = nullptr;
    QToolButton *SBSaveText = nullptr;
    QLabel *PageLabel = nullptr;
    QPdfView *gtPDFViewer = nullptr;

protected:
    virtual void SetIsMDI(bool value) { FIsMDI = value; }
    /// Adds `button` to the top bar (after the viewer's own buttons).
    QToolButton *AddTopButton(const char *name, const QString &caption, const QString &hint);
    /// The print dialog, then the document on the printer chosen; printed to a file, the document itself is written.
    void PrintWithDialog();
    /// Makes the print dialog's "Print to File" name a file titled `title` in the user's documents folder.
    static void ProposeDocumentsFile(QPrintDialog &dialog, const QString &title);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

    bool FIsMDI = false;

private:
    void buildWindow();
    void goToPage(int page);
    void updatePageLabel();
    void zoomBy(double factor);
    void saveClicked();
    void pageSetupClicked();
    /// True when the key event completes Ctrl+Shift+Right+T (the text export).
    bool trackTextExportKey(QKeyEvent *event, bool pressed);

    QByteArray m_pdf;
    QBuffer m_buffer;
    QPdfDocument *m_document = nullptr;
    QSet<int> m_heldKeys;
};
