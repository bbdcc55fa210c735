/*
 * Builds the preview window and connects its controls: the zoom and paging buttons and the
 * keyboard drive ScrollBox1, which shows the pages held in ReportStream, and printing runs from a
 * modal dialog through RvRenderPrinter1. The owner fills the public fields first and then calls
 * DoAfterCreate, which makes the menu entry and renders. A print uses the recorded pages, or those
 * Regenerate returns when the paper source was changed. Closing deletes the handed-over file and
 * closes the report form.
 */
#include "features/reports/ui/tfmrpppreview.h"

#include "features/reports/ui/printingfuncs.h"
#include "features/reports/ui/reportpreviewbox.h"
#include "features/reports/ui/reportwindowsources.h"
#include "features/reports/ui/tfmprintsetup.h"
#include "platform/exception.h"
#include "ui/standardicons.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int PreviewMenuImage = 59;

} // namespace

TfmRPPPreview::TfmRPPPreview(QWidget *parent)
    : TfmKSBase(parent, false), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("fmRPPPreview"));
    setWindowTitle(tr("Report Preview"));
    // The renderer is built on the same QPrinter that ShowPrintDialog hands to its dialog, so both
    // work on one set of printer settings.
    RvRenderPrinter1 = new ReportPrinterRenderer(*m_printer, this);
    auto *top = new QToolBar(this);
    top->setObjectName(QStringLiteral("TopPanel"));
    const auto add = [&](const char *name, const QString &caption, const QString &hint, int icon) {
        QToolButton *button = addButton(name, caption, hint, icon);
        // A descendant shows or hides a toolbar button through its action.
        button->setProperty("toolBarAction", QVariant::fromValue(top->addWidget(button)));
        return button;
    };
    SBZoomIn = add("SBZoomIn", {}, tr("Zoom In"), QStyle::SP_ArrowUp);
    SBZoomOut = add("SBZoomOut", {}, tr("Zoom Out"), QStyle::SP_ArrowDown);
    SBZoomPage = add("SBZoomPage", {}, tr("Fit in Page"), QStyle::SP_TitleBarMaxButton);
    SBZoomSize = add("SBZoomSize", {}, tr("Zoom To Size"), QStyle::SP_TitleBarNormalButton);
    SBZoomPageWidth = add("SBZoomPageWidth", {}, tr("Zoom To Page Width"), QStyle::SP_ToolBarHorizontalExtensionButton);
    SBFirstPage = add("SBFirstPage", {}, tr("First Page"), QStyle::SP_MediaSkipBackward);
    SBPrevPage = add("SBPrevPage", {}, tr("Previous Page"), QStyle::SP_MediaSeekBackward);
    SBNextPage = add("SBNextPage", {}, tr("Next Page"), QStyle::SP_MediaSeekForward);
    SBLastPage = add("SBLastPage", {}, tr("Last Page"), QStyle::SP_MediaSkipForward);
    SBPageSetup = add("SBPageSetup", {}, tr("Page Setup"), QStyle::SP_FileDialogDetailedView);
    SBDone = add("SBDone", {}, tr("Exit"), QStyle::SP_DialogCloseButton);
    sbGenerate = add("sbGenerate", tr("Generate Invoice"), {}, QStyle::SP_FileIcon);
    sbSave = add("sbSave", {}, tr("Save"), QStyle::SP_DriveFDIcon);
    // This has to come after the buttons were added, because ShowToolButton works through the
    // action that add stored on them.
    for (QToolButton *hidden : {sbGenerate, sbSave})
        ShowToolButton(hidden, false);
    auto *right = new QToolBar(this);
    right->setObjectName(QStringLiteral("RightPanel"));
    // Each tuple carries the address of the member to fill, so one pass creates the button, stores
    // it and places it. SBPrint has an empty hint, so addButton uses its caption as the tooltip.
    for (auto [member, name, caption, hint, icon] :
         {std::tuple{&sbAttach, "sbAttach", tr("Attach"), tr("Save as Res Card Attachment"), int(QStyle::SP_DirIcon)},
          std::tuple{&SBEmail, "SBEmail", tr("E-mail"), tr("Merge To E-mail"), int(QStyle::SP_MessageBoxInformation)},
          std::tuple{&sbView, "sbView", tr("View"), tr("View in Word"), int(QStyle::SP_FileDialogContentsView)},
          std::tuple{&SBPrint, "SBPrint", tr("Print"), QString(), int(QStyle::SP_DialogSaveButton)}}) {
        *member = addButton(name, caption, hint, icon);
        // A toolbar shows its widgets by their actions: ShowToolButton hides the action.
        (*member)->setProperty("toolBarAction", QVariant::fromValue(right->addWidget(*member)));
    }
    // The top toolbar's buttons show hints only; the right panel's carry their captions.
    for (QToolButton *button : {sbAttach, SBEmail, sbView, SBPrint, sbGenerate})
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    ScrollBox1 = new ReportPreviewBox(this);
    auto *bottom = new QWidget(this);
    PageLabel = new QLabel(tr("Page 1 of 1"), bottom);
    PageLabel->setObjectName(QStringLiteral("PageLabel"));
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(4, 2, 4, 2);
    bottomLayout->addStretch();
    bottomLayout->addWidget(PageLabel);
    auto *bar = new QHBoxLayout;
    bar->addWidget(top, 1);
    bar->addWidget(right);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(ScrollBox1, 1);
    layout->addWidget(bottom);

    connect(SBZoomIn, &QToolButton::clicked, ScrollBox1, &ReportPreviewBox::ZoomIn);
    connect(SBZoomOut, &QToolButton::clicked, ScrollBox1, &ReportPreviewBox::ZoomOut);
    connect(SBZoomPage, &QToolButton::clicked, ScrollBox1, &ReportPreviewBox::ZoomToPage);
    connect(SBZoomSize, &QToolButton::clicked, this, [this] { ScrollBox1->SetZoom(100); });
    connect(SBZoomPageWidth, &QToolButton::clicked, ScrollBox1, &ReportPreviewBox::ZoomToPageWidth);
    connect(SBFirstPage, &QToolButton::clicked, this, [this] { ScrollBox1->ShowPage(1); });
    // The paging handlers check no range: from page 1 this hands ShowPage the number 0, and
    // SBNextPage on the last page hands it PageCount() + 1.
    connect(SBPrevPage, &QToolButton::clicked, this, [this] { ScrollBox1->ShowPage(ScrollBox1->CurrentPage() - 1); });
    connect(SBNextPage, &QToolButton::clicked, this, [this] { ScrollBox1->ShowPage(ScrollBox1->CurrentPage() + 1); });
    connect(SBLastPage, &QToolButton::clicked, this, [this] { ScrollBox1->ShowPage(ScrollBox1->PageCount()); });
    connect(SBDone, &QToolButton::clicked, this, &QWidget::close);
    connect(SBPrint, &QToolButton::clicked, this, &TfmRPPPreview::ShowPrintDialog);
    connect(ScrollBox1, &ReportPreviewBox::PageChanged, this, &TfmRPPPreview::showPageLabel);
    connect(ScrollBox1, &ReportPreviewBox::PrintRequested, this, &TfmRPPPreview::ShowPrintDialog);
    // The callback is looked up when the signal arrives, so it may be set after construction;
    // while it is empty the request does nothing.
    connect(ScrollBox1, &ReportPreviewBox::TextFileRequested, this, [this] {
        if (OnCreateTextFile)
            OnCreateTextFile();
    });
    ReportWindows::Track(this);
}

TfmRPPPreview::~TfmRPPPreview() = default;

QToolButton *TfmRPPPreview::addButton(const char *name, const QString &caption, const QString &hint, int icon)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolTip(hint.isEmpty() ? caption : hint);
    button->setIcon(StandardIcon(this, QStyle::StandardPixmap(icon)));
    return button;
}

// A button without the stored action yields a null pointer here, and then its own visibility is
// switched instead.
void TfmRPPPreview::ShowToolButton(QToolButton *button, bool visible)
{
    if (auto *action = button->property("toolBarAction").value<QAction *>())
        action->setVisible(visible);
    else
        button->setVisible(visible);
}

// Title and ReportStream must be set before this call, since both are read here. The View button
// stays disabled when the mayViewInWord callback is not set, just as when it answers false.
void TfmRPPPreview::DoAfterCreate()
{
    LinkMenuItem(ReportWindowSources::Current().windowsMenu, Title, PreviewMenuImage);
    FormClosed = false;
    Render();
    const ReportWindowSources &sources = ReportWindowSources::Current();
    sbView->setEnabled(sources.mayViewInWord && sources.mayViewInWord());
}

// Assigning another ReportStream does not reach the box by itself; this has to be called again
// afterwards.
void TfmRPPPreview::Render()
{
    ScrollBox1->SetReport(ReportStream);
}

void TfmRPPPreview::showPageLabel(int page, int count)
{
    PageLabel->setText(tr("Page") + u' ' + QString::number(page) + u' ' + tr("of") + u' ' + QString::number(count));
}

void TfmRPPPreview::ShowPrintDialog()
{
    TfmPrintSetup dialog(m_printer.get(), this);
    dialog.eFrom->setValue(1);
    // A report without pages still gets the range 1 to 1 instead of 1 to 0.
    dialog.eTo->setValue(std::max(1, ScrollBox1->PageCount()));
    dialog.SetMode(0);
    // Printing happens inside exec(), while the dialog still exists, so PrintFromDialog can read
    // its controls.
    dialog.SetOnPrinting([this](QObject *sender) { PrintFromDialog(sender); });
    dialog.exec();
}

void TfmRPPPreview::PrintFromDialog(QObject *sender)
{
    auto *dialog = qobject_cast<TfmPrintSetup *>(sender);
    if (!dialog)
        throw Exception(tr("Sender is not TfmPrintSetup"));
    // The report is run again only if the paper source changed and a Regenerate callback is set;
    // otherwise the recorded pages are used. A null result ends the print without a message.
    const std::shared_ptr<const RecordedReport> pages =
        dialog->BinChanged() && Regenerate ? Regenerate() : ReportStream;
    if (!pages)
        return;
    // The renderer outlives each print, so the file name and range of an earlier one are cleared
    // first. Without this, a range of 3 to 5 would still apply when neither pages nor selection is
    // chosen; in that case both ends stay 0.
    RvRenderPrinter1->OutputFileName.clear();
    RvRenderPrinter1->FirstPage = 0;
    RvRenderPrinter1->LastPage = 0;
    if (dialog->rbPages->isChecked()) {
        RvRenderPrinter1->FirstPage = dialog->eFrom->value();
        RvRenderPrinter1->LastPage = dialog->eTo->value();
    } else if (dialog->rbSelection->isChecked()) {
        // The selection is the single page now shown in the box.
        RvRenderPrinter1->FirstPage = RvRenderPrinter1->LastPage = ScrollBox1->CurrentPage();
    }
    // The loop makes the copies by sending the whole run once per copy, so the printer's own count
    // must be 1: with 3 in both places, nine would come out.
    m_printer->setCopyCount(1);
    for (int copy = 1; copy <= dialog->eCopies->value(); ++copy)
        PrintingFuncs::RenderStreamToPrinter(RvRenderPrinter1, *pages);
}

// ReportForm is a QPointer, so a form that has already been deleted reads as null and is not
// closed again.
void TfmRPPPreview::closeEvent(QCloseEvent *event)
{
    FormClosed = true;
    if (!ResultFileName.isEmpty())
        QFile::remove(ResultFileName);
    TfmKSBase::closeEvent(event);
    // The report form lives for its preview only.
    if (ReportForm)
        ReportForm->close();
}

// The box gets each key first, and a key it handles does not reach the base class.
void TfmRPPPreview::keyPressEvent(QKeyEvent *event)
{
    if (ScrollBox1->HandleKey(event)) {
        event->accept();
        return;
    }
    TfmKSBase::keyPressEvent(event);
}

void TfmRPPPreview::keyReleaseEvent(QKeyEvent *event)
{
    // A held key can produce repeated release events. Passing those on would make the box take a
    // key as let go while it is still down, which matters for its combination of held keys.
    if (!event->isAutoRepeat())
        ScrollBox1->KeyReleased(event);
    TfmKSBase::keyReleaseEvent(event);
}
