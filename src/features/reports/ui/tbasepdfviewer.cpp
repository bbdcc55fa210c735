/*
 * Shows a PDF held in memory and lets the user page, zoom, save and print it. Load puts the bytes
 * into m_pdf, opens m_buffer over them and has m_document read from that buffer, while the view
 * renders from the document. The page buttons go through goToPage, which clamps the page and
 * refreshes the label. Saving writes the bytes of m_pdf as they came, whereas PrintTo renders each
 * page afresh from the document. Until a document is loaded the page count is zero, and paging and
 * PrintTo do nothing.
 */
#include "features/reports/ui/tbasepdfviewer.h"

#include "features/reports/ui/documentprinting.h"
#include "features/reports/ui/tfmpagesetup.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "util/filefuncs.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Zooming out divides by the same step, so 1.0 goes to 1.25 and back to 1.0.
constexpr double ZoomStep = 1.25;

QToolButton *speedButton(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

} // namespace

TBasePDFViewer::TBasePDFViewer(QWidget *parent)
    : TfmKSBase(parent)
{
    setObjectName(QStringLiteral("BasePDFViewer"));
    setWindowTitle(tr("Preview"));
    // The opener owns the window (the document openers keep it on their stack while it runs).
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildWindow();
}

TBasePDFViewer::~TBasePDFViewer()
{
    // The view renders pages on a thread of its own, straight from the document, which reads the
    // buffer member: the view (and with it that thread) goes first, then the document, while the
    // buffer is still there. Closing the document signals a page count change, which must no
    // longer reach this half-destroyed window.
    disconnect(m_document, nullptr, this, nullptr);
    // Left to Qt's child clean-up, the view and the document would be deleted in the base
    // destructor, after the members m_buffer and m_pdf are already gone.
    delete gtPDFViewer;
    gtPDFViewer = nullptr;
    delete m_document;
    m_document = nullptr;
}

void TBasePDFViewer::buildWindow()
{
    pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto *top = new QHBoxLayout(pnlTop);
    top->setContentsMargins(4, 2, 4, 2);
    SBZoomIn = speedButton(pnlTop, "SBZoomIn", tr("+"), tr("Zoom In"));
    SBZoomOut = speedButton(pnlTop, "SBZoomOut", tr("-"), tr("Zoom Out"));
    SBZoomPage = speedButton(pnlTop, "SBZoomPage", tr("Page"), tr("Fit in Page"));
    SBZoomSize = speedButton(pnlTop, "SBZoomSize", tr("100%"), tr("Zoom To Size"));
    SBZoomPageWidth = speedButton(pnlTop, "SBZoomPageWidth", tr("Width"), tr("Zoom To Page Width"));
    SBFirstPage = speedButton(pnlTop, "SBFirstPage", tr("|<"), tr("First Page"));
    SBPrevPage = speedButton(pnlTop, "SBPrevPage", tr("<"), tr("Previous Page"));
    SBNextPage = speedButton(pnlTop, "SBNextPage", tr(">"), tr("Next Page"));
    SBLastPage = speedButton(pnlTop, "SBLastPage", tr(">|"), tr("Last Page"));
    SBPageSetup = speedButton(pnlTop, "SBPageSetup", tr("Setup"), tr("Page Setup"));
    sbSave = speedButton(pnlTop, "sbSave", tr("Save"), tr("Save"));
    sbPrint = speedButton(pnlTop, "sbPrint", tr("Print"), tr("Print"));
    sbEmail = speedButton(pnlTop, "sbEmail", tr("E-mail"), tr("E-mail Report"));
    SBSaveText = speedButton(pnlTop, "SBSaveText", tr("Save"), tr("Save"));
    SBDone = speedButton(pnlTop, "SBDone", tr("Exit"), tr("Exit"));
    // Hidden widgets take no room in the row, so these two leave no gap between their neighbours.
    sbEmail->hide();
    SBSaveText->hide();
    for (QToolButton *button : {SBZoomIn, SBZoomOut, SBZoomPage, SBZoomSize, SBZoomPageWidth, SBFirstPage, SBPrevPage,
                                SBNextPage, SBLastPage, SBPageSetup, sbSave, sbPrint, sbEmail, SBSaveText, SBDone})
        top->addWidget(button);
    // The stretch has to stay the last item of the row: AddTopButton finds its place by counting
    // back from it.
    top->addStretch();

    m_document = new QPdfDocument(this);
    gtPDFViewer = new QPdfView(this);
    gtPDFViewer->setObjectName(QStringLiteral("gtPDFViewer"));
    gtPDFViewer->setDocument(m_document);
    gtPDFViewer->setPageMode(QPdfView::PageMode::SinglePage);
    gtPDFViewer->setBackgroundRole(QPalette::Dark);
    // The viewer takes the arrow keys for scrolling; the text export key is watched before it does.
    gtPDFViewer->installEventFilter(this);

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pnlBottom"));
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(4, 2, 4, 2);
    bottomLayout->addStretch();
    PageLabel = new QLabel(tr("Page 1 of 1"), bottom);
    PageLabel->setObjectName(QStringLiteral("PageLabel"));
    PageLabel->setAlignment(Qt::AlignCenter);
    bottomLayout->addWidget(PageLabel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlTop);
    layout->addWidget(gtPDFViewer, 1);
    layout->addWidget(bottom);
    resize(900, 1000);

    connect(SBZoomIn, &QToolButton::clicked, this, [this] { zoomBy(ZoomStep); });
    connect(SBZoomOut, &QToolButton::clicked, this, [this] { zoomBy(1.0 / ZoomStep); });
    connect(SBZoomPage, &QToolButton::clicked, this,
            [this] { gtPDFViewer->setZoomMode(QPdfView::ZoomMode::FitInView); });
    connect(SBZoomSize, &QToolButton::clicked, this, [this] {
        // The zoom factor takes effect only in Custom mode; in a fit mode, setting it to 1.0 would
        // leave the page at the fitted size.
        gtPDFViewer->setZoomMode(QPdfView::ZoomMode::Custom);
        gtPDFViewer->setZoomFactor(1.0);
    });
    connect(SBZoomPageWidth, &QToolButton::clicked, this,
            [this] { gtPDFViewer->setZoomMode(QPdfView::ZoomMode::FitToWidth); });
    connect(SBFirstPage, &QToolButton::clicked, this, [this] { goToPage(0); });
    // No check for the ends is needed here: on page 0 this asks for -1 and goToPage turns it back
    // into 0.
    connect(SBPrevPage, &QToolButton::clicked, this, [this] { goToPage(CurrentPage() - 1); });
    connect(SBNextPage, &QToolButton::clicked, this, [this] { goToPage(CurrentPage() + 1); });
    connect(SBLastPage, &QToolButton::clicked, this, [this] { goToPage(PageCount() - 1); });
    connect(SBPageSetup, &QToolButton::clicked, this, &TBasePDFViewer::pageSetupClicked);
    connect(sbSave, &QToolButton::clicked, this, &TBasePDFViewer::saveClicked);
    connect(sbPrint, &QToolButton::clicked, this, &TBasePDFViewer::PrintWithDialog);
    connect(SBDone, &QToolButton::clicked, this, &QDialog::close);
    connect(gtPDFViewer->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
            &TBasePDFViewer::updatePageLabel);
    // The count changes on closing as well as on loading, so the label also follows a document
    // that goes away.
    connect(m_document, &QPdfDocument::pageCountChanged, this, &TBasePDFViewer::updatePageLabel);
}

// Inserts before the trailing stretch. With the 15 buttons of buildWindow and the stretch, the
// count is 16 and the button lands at index 15, just after Exit; the next one lands at 16, so
// added buttons keep the order of the calls. The cast relies on buildWindow having given pnlTop a
// QHBoxLayout.
QToolButton *TBasePDFViewer::AddTopButton(const char *name, const QString &caption, const QString &hint)
{
    QToolButton *button = speedButton(pnlTop, name, caption, hint);
    auto *top = static_cast<QHBoxLayout *>(pnlTop->layout());
    top->insertWidget(top->count() - 1, button);
    return button;
}

// Replaces the document in a fixed order: the document lets go of the buffer before the buffer is
// closed and refilled. Zoom returns to 100% and the page to the first each time. When the bytes
// are not a readable PDF this throws, and the document shown before is not brought back.
void TBasePDFViewer::Load(const QByteArray &pdf)
{
    gtPDFViewer->setUpdatesEnabled(false);
    m_document->close();
    // QBuffer refuses setData while it is open, so without this close a second Load would keep the
    // old bytes.
    m_buffer.close();
    m_pdf = pdf;
    m_buffer.setData(m_pdf);
    m_buffer.open(QIODevice::ReadOnly);
    gtPDFViewer->setZoomMode(QPdfView::ZoomMode::Custom);
    gtPDFViewer->setZoomFactor(1.0);
    m_document->load(&m_buffer);
    // Painting is switched on again before the status check, as the throw below would otherwise
    // leave the view frozen. The status is what tells of a failure, since load on a device returns
    // nothing.
    gtPDFViewer->setUpdatesEnabled(true);
    if (m_document->status() != QPdfDocument::Status::Ready)
        throw Exception(tr("The document cannot be shown: it is not a PDF file."));
    goToPage(0);
}

// Load comes first, so bytes that cannot be read throw before the window appears.
void TBasePDFViewer::Preview(const QByteArray &pdf, bool mdi)
{
    Load(pdf);
    SetIsMDI(mdi);
    showMaximized();
}

void TBasePDFViewer::PrintPDF(const QByteArray &pdf, const QString &title)
{
    DocumentPrinting::PrintPdf(pdf, title);
}

int TBasePDFViewer::PageCount() const
{
    return m_document->pageCount();
}

int TBasePDFViewer::CurrentPage() const
{
    return gtPDFViewer->pageNavigator()->currentPage();
}

// Takes any page number and clamps it: with 5 pages, 5 becomes 4 and -1 becomes 0. The early
// return is needed because an empty document would give qBound an upper limit of -1, below its
// lower one.
void TBasePDFViewer::goToPage(int page)
{
    if (PageCount() == 0)
        return;
    gtPDFViewer->pageNavigator()->jump(qBound(0, page, PageCount() - 1), QPointF(), gtPDFViewer->zoomFactor());
    // Jumping to the page already shown signals no change, as when a new document starts on page 0
    // again, so the label is refreshed here too.
    updatePageLabel();
}

// Pages count from 0 inside and from 1 in the label. An empty document reads "Page 1 of 1", and
// the clamp keeps the number within the count while the navigator still holds a page of a longer
// document: page 7 of a 3-page document reads "Page 3 of 3".
void TBasePDFViewer::updatePageLabel()
{
    const int count = qMax(1, PageCount());
    PageLabel->setText(tr("Page %1 of %2").arg(qBound(0, CurrentPage(), count - 1) + 1).arg(count));
}

void TBasePDFViewer::zoomBy(double factor)
{
    const double current = gtPDFViewer->zoomFactor();
    gtPDFViewer->setZoomMode(QPdfView::ZoomMode::Custom);
    // The factor stays between 0.1 and 10. From 1.0, ten steps in give about 9.3 and the eleventh
    // stops at 10; a step out from there gives 8.
    gtPDFViewer->setZoomFactor(qBound(0.1, current * factor, 10.0));
}

// Draws each page as an image fitted to the sheet. Take a 792 x 612 page on paper of 2550 x 3300
// dots: the directions differ, so the size is swapped to 612 x 792 and fitted to 2550 x 3300, then
// swapped back, so that the page is rendered upright at 3300 x 2550 and turned by the painter.
void TBasePDFViewer::PrintTo(QPrinter &printer) const
{
    if (PageCount() == 0)
        return;
    // Full page makes the painter's viewport the whole sheet instead of the printable area, so
    // pages are scaled to and centred on the paper itself.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Exception(tr("The printer \"%1\" cannot print.").arg(printer.printerName()));
    for (int page = 0; page < PageCount(); ++page) {
        // The painter starts on the first sheet, so a new one is asked for only between pages;
        // asking after each page would add a blank sheet.
        if (page > 0)
            printer.newPage();
        const QRectF paper = painter.viewport();
        QSizeF size = m_document->pagePointSize(page);
        // A page that lies the other way round than the paper is turned before it is scaled.
        const bool turn = (size.width() > size.height()) != (paper.width() > paper.height());
        if (turn)
            size.transpose();
        const QSizeF fitted = size.scaled(paper.size(), Qt::KeepAspectRatio);
        const QSizeF rendered = turn ? fitted.transposed() : fitted;
        const QImage image = m_document->render(page, rendered.toSize());
        // Save and restore keep the shift and the turn of one page from adding up on the next.
        // With the origin at the centre of the paper, the turn leaves the image centred.
        painter.save();
        painter.translate(paper.center());
        if (turn)
            painter.rotate(90);
        painter.drawImage(QRectF(QPointF(-rendered.width() / 2, -rendered.height() / 2), rendered), image);
        painter.restore();
    }
    painter.end();
}

void TBasePDFViewer::PrintWithDialog()
{
    // This runs as a click handler, and Qt does not support exceptions passing through its event
    // delivery, so a failure of PrintTo ends here as a message.
    try {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(windowTitle());
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            PrintTo(printer);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

bool TBasePDFViewer::SaveTo(const QString &fileName) const
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as failure, and the flush brings out errors on data still buffered,
    // which closing the file would not report to the caller.
    return file.write(m_pdf) == m_pdf.size() && file.flush();
}

void TBasePDFViewer::saveClicked()
{
    QFileDialog dialog(this, tr("Save As PDF File"), GetMyDocumentsFolder(), tr("pdf files (*.pdf)"));
    dialog.setObjectName(QStringLiteral("dlgSave"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets one: "report" is saved as "report.pdf".
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().constFirst();
    if (!SaveTo(fileName))
        MessagePresenter::instance().showError(this, tr("The file \"%1\" could not be written.").arg(fileName));
}

void TBasePDFViewer::pageSetupClicked()
{
    TfmPageSetup dialog(this);
    dialog.SetMargins(TopMargin, BottomMargin, LeftMargin, RightMargin);
    dialog.SetOrientation(Orientation == 0 ? QPageLayout::Portrait : QPageLayout::Landscape);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The fields are updated before the callback, which receives this viewer and reads the new
    // values from it. Cancelling leaves them unchanged and calls nothing.
    TopMargin = dialog.edTop->value();
    BottomMargin = dialog.edBottom->value();
    LeftMargin = dialog.edLeft->value();
    RightMargin = dialog.edRight->value();
    Orientation = dialog.Orientation() == QPageLayout::Portrait ? 0 : 1;
    if (PageSetup)
        PageSetup(*this);
}

// A key event names a single key, so the keys held down are remembered in m_heldKeys to recognise
// Right and T together, in whichever order they were pressed. Ctrl and Shift are read from the
// event's modifiers. Only a press can return true.
bool TBasePDFViewer::trackTextExportKey(QKeyEvent *event, bool pressed)
{
    // Repeats of a held key would otherwise trigger the export again and again.
    if (event->isAutoRepeat())
        return false;
    if (!pressed) {
        m_heldKeys.remove(event->key());
        return false;
    }
    m_heldKeys.insert(event->key());
    const Qt::KeyboardModifiers mods = event->modifiers();
    return mods.testFlag(Qt::ControlModifier) && mods.testFlag(Qt::ShiftModifier) && m_heldKeys.contains(Qt::Key_Right) &&
           m_heldKeys.contains(Qt::Key_T);
}

bool TBasePDFViewer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Tracking stands first in the condition so that held keys are recorded even without a
        // SaveAsText action. Returning true stops the event here, so keyPressEvent does not run
        // the export a second time.
        if (trackTextExportKey(key, event->type() == QEvent::KeyPress) && SaveAsText) {
            SaveAsText();
            return true;
        }
    }
    return TfmKSBase::eventFilter(watched, event);
}

// Covers keys the view did not take or that arrive while another control has the focus. A key
// already recorded by the filter may come through again, which the set absorbs.
void TBasePDFViewer::keyPressEvent(QKeyEvent *event)
{
    if (trackTextExportKey(event, true) && SaveAsText) {
        SaveAsText();
        return;
    }
    TfmKSBase::keyPressEvent(event);
}

void TBasePDFViewer::keyReleaseEvent(QKeyEvent *event)
{
    trackTextExportKey(event, false);
    TfmKSBase::keyReleaseEvent(event);
}
