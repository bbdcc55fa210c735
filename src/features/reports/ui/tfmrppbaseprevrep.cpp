/*
 * Runs a banded report into recorded pages and serves preview, printing, PDF, text and e-mail from
 * that one recording. Preview loads the header and footer designs, which also enlarges the bottom
 * margin, then executes ReportFiler1, whose band callbacks come back to the Print... methods here.
 * runReport turns a failed run into ReportCancelled, the flag that the zoom, paging, set-up and
 * print actions test first. Page set-up runs ReportFiler1 again and replaces the recording, while
 * a changed paper source is run through ReportFiler2 so that the recording on show is left alone.
 * The grid or list a descendant reads is held as one current source, with a row wrapper made on
 * demand.
 */
#include "features/reports/ui/tfmrppbaseprevrep.h"

#include "data/dataset/field.h"
#include "data/debuglog.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reports/client/headerfooterfuncs.h"
#include "features/reports/client/reportemailform.h"
#include "features/reports/client/rppfuncs.h"
#include "features/reports/ui/currentqueryrows.h"
#include "features/reports/ui/gridreportselection.h"
#include "features/reports/ui/printingfuncs.h"
#include "features/reports/ui/reportpreviewbox.h"
#include "features/reports/ui/reportwindowsources.h"
#include "features/reports/ui/tfmpagesetup.h"
#include "features/reports/ui/tfmprintsetup.h"
#include "platform/exception.h"
#include "render/reportpagesection.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "ui/standardicons.h"
#include "ui/waitcursorscope.h"

#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Space between the report body and the page footer, in the units of the margins.
// LoadGlobalHeaderFooter adds it to the bottom margin and both footer methods move down by it, so
// all these uses must agree.
constexpr double FooterGap = 0.25;
constexpr int WindowsMenuImage = 61;

QFileDialog *saveDialog(QWidget *parent, const char *name, const QString &suffix, const QStringList &filters)
{
    auto *dialog = new QFileDialog(parent);
    dialog->setObjectName(QLatin1String(name));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets the user name a file that does not exist yet.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // A name typed without an extension gets this one: "june" becomes "june.pdf" when the suffix
    // is "pdf".
    dialog->setDefaultSuffix(suffix);
    dialog->setNameFilters(filters);
    return dialog;
}

/// The file the user chose in `dialog`; empty when the dialog was cancelled.
QString chosenFile(QFileDialog &dialog)
{
    // An accepted dialog with nothing selected counts as cancelled, so callers need only test for
    // an empty name.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

// Never returns null: when no factory is set, or the factory returns nothing, a plain text section
// is used. The drawing and height code relies on this and dereferences the four sections without a
// check.
std::unique_ptr<ReportPageSection> newSection()
{
    const ReportWindowSources &sources = ReportWindowSources::Current();
    std::unique_ptr<ReportPageSection> section = sources.makeSection ? sources.makeSection() : nullptr;
    return section ? std::move(section) : std::make_unique<TextPageSection>(QStringList{QStringLiteral("Primary Agent Logo")});
}

} // namespace

TfmRPPBasePrevRep::TfmRPPBasePrevRep(QWidget *parent)
    : TfmKSBase(parent, false), sdHeader(newSection()), sdFooter(newSection()), sdRepHeader(newSection()),
      sdRepFooter(newSection()), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("fmRPPBasePrevRep"));
    // The renderer works on the same QPrinter that ShowPrintDialog gives to the print dialog, so a
    // printer chosen there is the one the pages go to.
    RvRenderPrinter1 = new ReportPrinterRenderer(*m_printer, this);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    SBZoomIn = addButton("SBZoomIn", tr("Zoom In"), QStyle::SP_ArrowUp);
    SBZoomOut = addButton("SBZoomOut", tr("Zoom Out"), QStyle::SP_ArrowDown);
    SBZoomPage = addButton("SBZoomPage", tr("Zoom to fit"), QStyle::SP_TitleBarMaxButton);
    SBNormal = addButton("SBNormal", tr("Zoom To Size"), QStyle::SP_TitleBarNormalButton);
    SBZoomPageWidth = addButton("SBZoomPageWidth", tr("Zoom To Page Width"), QStyle::SP_ToolBarHorizontalExtensionButton);
    SBFirstPage = addButton("SBFirstPage", tr("First Page"), QStyle::SP_MediaSkipBackward);
    SBPrevPage = addButton("SBPrevPage", tr("Previous Page"), QStyle::SP_MediaSeekBackward);
    SBNextPage = addButton("SBNextPage", tr("Next Page"), QStyle::SP_MediaSeekForward);
    SBLastPage = addButton("SBLastPage", tr("Last Page"), QStyle::SP_MediaSkipForward);
    SBPageSetup = addButton("SBPageSetup", tr("Page Setup"), QStyle::SP_FileDialogDetailedView);
    SBPrint = addButton("SBPrint", tr("Print"), QStyle::SP_DialogSaveButton);
    SBSave = addButton("SBSave", tr("Save"), QStyle::SP_DriveFDIcon);
    btnEmail = addButton("btnEmail", tr("E-mail Report"), QStyle::SP_MessageBoxInformation);
    SBDone = addButton("SBDone", tr("Exit"), QStyle::SP_DialogCloseButton);

    ScrollBox1 = new ReportPreviewBox(this);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    PageLabel = new QLabel(tr("Page 1 of 1"), Panel1);
    PageLabel->setObjectName(QStringLiteral("PageLabel"));
    auto *panel = new QHBoxLayout(Panel1);
    panel->setContentsMargins(4, 2, 4, 2);
    panel->addStretch();
    panel->addWidget(PageLabel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(ScrollBox1, 1);
    layout->addWidget(Panel1);

    dlgSave = saveDialog(this, "dlgSave", QStringLiteral("pdf"), {tr("Pdf file (*.pdf)"), tr("All (*)")});
    dlgSaveTxt = saveDialog(this, "dlgSaveTxt", QStringLiteral("txt"), {tr("Text file (*.txt)"), tr("All (*)")});

    connect(SBZoomIn, &QToolButton::clicked, this, [this] { whenRun(&ReportPreviewBox::ZoomIn); });
    connect(SBZoomOut, &QToolButton::clicked, this, [this] { whenRun(&ReportPreviewBox::ZoomOut); });
    connect(SBZoomPage, &QToolButton::clicked, this, [this] { whenRun(&ReportPreviewBox::ZoomToPage); });
    // SetZoom takes an argument, so this button cannot go through whenRun and tests
    // ReportCancelled itself.
    connect(SBNormal, &QToolButton::clicked, this, [this] {
        if (!ReportCancelled)
            ScrollBox1->SetZoom(100);
    });
    connect(SBZoomPageWidth, &QToolButton::clicked, this, [this] { whenRun(&ReportPreviewBox::ZoomToPageWidth); });
    // Builds a click handler from a function that gives the page number. The function is called at
    // the click, not while connecting, so Previous and Next count from the page then in view. The
    // range is left to ShowPage: Previous on page 1 asks for page 0.
    const auto toPage = [this](auto page) {
        return [this, page] {
            if (!ReportCancelled)
                ScrollBox1->ShowPage(page());
        };
    };
    connect(SBFirstPage, &QToolButton::clicked, this, toPage([] { return 1; }));
    connect(SBPrevPage, &QToolButton::clicked, this, toPage([this] { return ScrollBox1->CurrentPage() - 1; }));
    connect(SBNextPage, &QToolButton::clicked, this, toPage([this] { return ScrollBox1->CurrentPage() + 1; }));
    connect(SBLastPage, &QToolButton::clicked, this, toPage([this] { return ScrollBox1->PageCount(); }));
    connect(SBPageSetup, &QToolButton::clicked, this, &TfmRPPBasePrevRep::PageSetupClick);
    connect(SBPrint, &QToolButton::clicked, this, &TfmRPPBasePrevRep::ShowPrintDialog);
    connect(SBSave, &QToolButton::clicked, this, &TfmRPPBasePrevRep::SaveAsPDF);
    connect(btnEmail, &QToolButton::clicked, this, &TfmRPPBasePrevRep::EmailAsPDF);
    connect(SBDone, &QToolButton::clicked, this, &TfmRPPBasePrevRep::ExitClick);
    connect(ScrollBox1, &ReportPreviewBox::PageChanged, this, &TfmRPPBasePrevRep::showPageLabel);
    connect(ScrollBox1, &ReportPreviewBox::PrintRequested, this, &TfmRPPBasePrevRep::ShowPrintDialog);
    connect(ScrollBox1, &ReportPreviewBox::TextFileRequested, this, &TfmRPPBasePrevRep::SaveAsText);

    // The bands call virtual methods through this, so a descendant's override of a header or
    // footer is used when the report runs, although the callbacks are set in the base constructor.
    ReportFiler1.Bands.reportHeader = [this](ReportCanvas &report) { PrintReportHeader(report); };
    ReportFiler1.Bands.pageHeader = [this](ReportCanvas &report) { PrintPageHeader(report); };
    ReportFiler1.Bands.pageFooter = [this](ReportCanvas &report) { PrintPageFooter(report); };
    ReportFiler1.Bands.reportFooter = [this](ReportCanvas &report) { PrintReportFooter(report); };
    ReportFiler1.FieldValue = [this](const QString &caption) {
        QString value;
        ProcessHeaderFooterField(caption, value);
        return value;
    };
    // The sources are looked up at each call, so a logo source set after this window was made is
    // still used. Without one an empty QImage is passed on.
    ReportFiler1.ImageValue = [](const QString &caption) {
        QImage picture;
        const ReportWindowSources &sources = ReportWindowSources::Current();
        HeaderFooterFuncs::ProcessLogoImageField(caption, picture, sources.agentLogo ? sources.agentLogo() : QImage());
        return picture;
    };

    const ReportWindowSources &sources = ReportWindowSources::Current();
    if (sources.loadBranch)
        sources.loadBranch(m_branch);
    ReportWindows::Track(this);
}

// Must be defined here and not in the header, which only forward declares ReportPageSection and
// CurrentQueryRows: unique_ptr needs the complete types to delete them. The writer is aborted
// before the private folder is removed.
TfmRPPBasePrevRep::~TfmRPPBasePrevRep()
{
    ReportFiler1.Abort();
    m_tempDir.remove();
}

// `icon` is a QStyle::StandardPixmap value. The button has to be a direct child of ToolBar1,
// because EnableToolButtons looks only at direct children.
QToolButton *TfmRPPBasePrevRep::addButton(const char *name, const QString &hint, int icon)
{
    auto *button = new QToolButton(ToolBar1);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setIcon(StandardIcon(this, QStyle::StandardPixmap(icon)));
    button->setFixedWidth(24);
    ToolBar1->addWidget(button);
    return button;
}

// Creates the module at first use. The constructor cannot do it, since CreateReportDM is pure
// virtual and the descendant does not exist yet at that point. The exception names the actual
// class, taken from its meta object.
ReportDataModule &TfmRPPBasePrevRep::GetdmReport()
{
    if (!m_dmReport)
        m_dmReport = CreateReportDM();
    if (!m_dmReport)
        throw Exception(QString::fromLatin1(metaObject()->className()) + QStringLiteral(" made no report module"));
    return *m_dmReport;
}

// Grid and list view exclude each other: setting one clears the other. The cached wrapper goes
// first because it was built on the previous source.
void TfmRPPBasePrevRep::SetCurrentGridImpl(TOPDBGrid *grid)
{
    FreeCurrentWrapper();
    m_currentListView = nullptr;
    AssignReportGrid(grid);
}

TOPDBGrid *TfmRPPBasePrevRep::GetCurrentGrid() const
{
    // The QPointer turns null when the grid is destroyed, and qobject_cast passes null through, so
    // callers get null rather than a dangling pointer.
    return qobject_cast<TOPDBGrid *>(m_currentGrid.data());
}

TCDSListView *TfmRPPBasePrevRep::GetCurrentListView() const
{
    return qobject_cast<TCDSListView *>(m_currentListView.data());
}

// The selection object is owned here and the module gets a plain pointer to it, so the two must be
// changed together. Passing null clears both, and still creates the module if there was none.
void TfmRPPBasePrevRep::AssignReportGrid(TOPDBGrid *grid)
{
    m_currentGrid = grid;
    // The report's module takes its keys from the same grid.
    m_gridSelection = grid ? std::make_unique<GridReportSelection>(*grid) : nullptr;
    GetdmReport().SetCurrentGrid(m_gridSelection.get());
}

void TfmRPPBasePrevRep::SetCurrentListViewImpl(TCDSListView *list)
{
    FreeCurrentWrapper();
    AssignReportGrid(nullptr);
    m_currentListView = list;
}

// Built at the first call and kept until FreeCurrentWrapper, which both setters call. The grid is
// tried before the list view.
CurrentQueryRows &TfmRPPBasePrevRep::GetCurrentWrapper()
{
    if (!m_currentWrapper) {
        if (TOPDBGrid *grid = GetCurrentGrid())
            m_currentWrapper = std::make_unique<GridQueryRows>(*grid);
        else if (TCDSListView *list = GetCurrentListView())
            m_currentWrapper = std::make_unique<ListQueryRows>(*list);
        else
            throw Exception(tr("CurrentGrid/CurrentListView is not assigned"));
    }
    return *m_currentWrapper;
}

void TfmRPPBasePrevRep::FreeCurrentWrapper()
{
    m_currentWrapper.reset();
}

QString TfmRPPBasePrevRep::GetFieldOrAlternative(const Field *field, const Field *alternative, bool emptyCounts)
{
    // A missing field object counts as null. With an empty field and the alternative "Smith", the
    // result is "Smith" when emptyCounts is true and an empty string when it is false.
    const bool useAlternative = !field || field->isNull() || (emptyCounts && field->asString().isEmpty());
    if (!useAlternative)
        return field->asString();
    // With no alternative either, the result is an empty string.
    return alternative ? alternative->asString() : QString();
}

// Has to come before the run, because the body is laid out within the bottom margin that is set
// here.
void TfmRPPBasePrevRep::LoadGlobalHeaderFooter()
{
    const ReportWindowSources &sources = ReportWindowSources::Current();
    if (sources.reportIndicators)
        std::tie(HeaderPageInd, FooterPageInd) = sources.reportIndicators();
    const QStringList files = sources.reportDesignFiles ? sources.reportDesignFiles() : QStringList();
    // value() gives an empty string for an index past the end, so a short or empty list of files
    // is accepted. The order of the files must match the sections: page header, page footer,
    // report header, report footer.
    HeaderFooterFuncs::LoadHeaderFooterDesigns(
        files.value(0), files.value(1), files.value(2), files.value(3),
        {sdHeader.get(), sdFooter.get(), sdRepHeader.get(), sdRepFooter.get()},
        [this](const QString &message) { MessagePresenter::instance().showInformation(this, message); });
    if (sdFooter->MaxHeight() > 0 || sdRepFooter->MaxHeight() > 0) {
        // Reserves room for both footers below the body. With a margin of 0.5, a page footer of
        // 0.5 and a report footer of 0.25, MaxHeight is 0.75 and the margin becomes 0.5 + 0.75 +
        // 0.25 = 1.5.
        MaxHeight = sdFooter->MaxHeight() + sdRepFooter->MaxHeight();
        ReportFiler1.BottomMargin += MaxHeight + FooterGap;
    }
}

// Two lookups work on the same `value` in turn: the branch fields first, then the fields of the
// running report such as its title. m_running is set only while drawSection draws, and is null at
// other times.
void TfmRPPBasePrevRep::ProcessHeaderFooterField(const QString &caption, QString &value)
{
    HeaderFooterFuncs::GetBranchFieldValue(&m_branch, caption, value);
    const ReportWindowSources &sources = ReportWindowSources::Current();
    RPPFuncs::GetHeaderFooterFieldValue(m_running, m_repTitle, caption, value,
                                        sources.agentName ? sources.agentName() : QString());
}

// The field callback receives only a caption, so the canvas is left in m_running for
// ProcessHeaderFooterField to find while the section is drawn.
void TfmRPPBasePrevRep::drawSection(ReportCanvas &report, ReportPageSection &section, double top)
{
    m_running = &report;
    section.DrawTo(report, report.LeftMargin, top);
    m_running = nullptr;
}

void TfmRPPBasePrevRep::PrintPageHeader(ReportCanvas &report)
{
    const int page = report.CurrentPage();
    // When the header is not due on this page, the position and the font are left as they were.
    if (!RPPFuncs::SectionOnPage(HeaderPageInd, page))
        return;
    // Page 1 also carries the report header, so the page header starts below it. With a top margin
    // of 1.0, a report header of 0.75 and a page header of 0.5, it is drawn at 1.75 on page 1 and
    // the body starts two lines below 2.25. On page 2 the figures are 1.0 and 1.5.
    const double above = page == 1 ? sdRepHeader->MaxHeight() : 0;
    drawSection(report, *sdHeader, report.TopMargin + above);
    report.YPos = report.TopMargin + above + sdHeader->MaxHeight();
    report.NewLine();
    report.NewLine();
    report.SetFont(QStringLiteral("Arial"), 10);
}

void TfmRPPBasePrevRep::PrintPageFooter(ReportCanvas &report)
{
    if (!RPPFuncs::SectionOnPage(FooterPageInd, report.CurrentPage()))
        return;
    // On a page 11 high with the bottom margin enlarged to 1.5, the footer starts at 11 - 1.5 +
    // 0.25 = 9.75.
    drawSection(report, *sdFooter, report.PageHeight() - report.BottomMargin + FooterGap);
    report.SetFont(QStringLiteral("Arial"), 10);
}

void TfmRPPBasePrevRep::PrintReportHeader(ReportCanvas &report)
{
    drawSection(report, *sdRepHeader, report.TopMargin);
    report.YPos = report.TopMargin + sdRepHeader->MaxHeight();
    report.NewLine();
}

void TfmRPPBasePrevRep::PrintReportFooter(ReportCanvas &report)
{
    // Sits directly under the page footer's space. With that footer starting at 9.75 and 0.5 high,
    // this one starts at 10.25; a height of 0.25 then ends it at 10.5, which leaves the 0.5 of the
    // margin before it was enlarged. The page footer's height is counted even on pages where it is
    // not printed.
    drawSection(report, *sdRepFooter, report.PageHeight() - report.BottomMargin + sdFooter->MaxHeight() + FooterGap);
}

// Sets ReportCancelled on failure but never clears it, so a caller that wants a fresh start, such
// as Preview, clears it first. While m_isPrinting is set, FormCloseQuery refuses to close the
// window.
bool TfmRPPBasePrevRep::runReport(ReportFiler &filer)
{
    WaitCursorScope wait;
    m_isPrinting = true;
    bool done = true;
    try {
        filer.Execute();
    } catch (const std::exception &error) {
        done = false;
        ReportCancelled = true;
        DebugLog().Add(windowTitle() + QStringLiteral(": the report failed: ") + QString::fromUtf8(error.what()), true);
    }
    m_isPrinting = false;
    // Shown after m_isPrinting is cleared, so the window can be closed again by the time the user
    // reads the message.
    if (!done)
        MessagePresenter::instance().showInformation(this, tr("Report Cancelled. Click on Exit."));
    return done;
}

std::shared_ptr<const RecordedReport> TfmRPPBasePrevRep::stream() const
{
    return ReportFiler1.Stream();
}

void TfmRPPBasePrevRep::Preview()
{
    LoadGlobalHeaderFooter();
    ResultFileName = m_tempDir.createFile(QStringLiteral("TMP"));
    ReportCancelled = false;
    // A failed run still shows the window, with its buttons enabled again, so that the user can
    // reach Exit.
    if (!runReport(ReportFiler1)) {
        EnableToolButtons(true);
        showWindow();
        return;
    }
    // Exit stays usable while the window is being prepared.
    EnableToolButtons(false, SBDone);
    // The title as the agent reads it, with "Report" added when it does not say so already.
    QString caption = m_repTitle;
    // The comparison ignores case. "Activity Detail" becomes "Activity Detail Report", a title
    // that already contains "REPORT" stays as it is, and an empty title gives "Report" without a
    // leading space.
    if (!m_repTitle.toUpper().contains(tr("Report").toUpper()))
        caption += (caption.isEmpty() ? QString() : QStringLiteral(" ")) + tr("Report");
    setWindowTitle(caption);
    LinkMenuItem(ReportWindowSources::Current().windowsMenu, m_repTitle, WindowsMenuImage);
    EnableToolButtons(true);
    showWindow();
    ScrollBox1->SetReport(stream());
}

void TfmRPPBasePrevRep::showWindow()
{
    QMdiArea *area = ReportWindowSources::Current().mdiArea;
    if (m_isMDI && area) {
        // After an earlier Preview the form already sits in a sub-window, which is its parent
        // widget. That one is used again instead of adding a second.
        QMdiSubWindow *window = qobject_cast<QMdiSubWindow *>(parentWidget());
        if (!window)
            window = area->addSubWindow(this);
        window->showMaximized();
        // Shown is not yet in front: a window the agent was working in (the manager) may still be the active one.
        area->setActiveSubWindow(window);
        ScrollBox1->setFocus();
        return;
    }
    showMaximized();
    ScrollBox1->setFocus();
}

void TfmRPPBasePrevRep::Print()
{
    // Pages already recorded are printed as they are; the report runs only when there are none.
    if (!stream() && !runReport(ReportFiler1))
        return;
    const int copies = std::max(1, m_printer->copyCount());
    // The loop below makes the copies, so the printer itself must make one per pass. Left at 3,
    // three passes would give nine copies.
    m_printer->setCopyCount(1);
    RvRenderPrinter1->FirstPage = 0;
    RvRenderPrinter1->LastPage = 0;
    for (int pass = 1; pass <= copies; ++pass) {
        WaitCursorScope wait;
        PrintingFuncs::RenderStreamToPrinter(RvRenderPrinter1, *stream());
    }
}

// Takes a member pointer so that one test of ReportCancelled serves the zoom actions that need no
// argument.
void TfmRPPBasePrevRep::whenRun(void (ReportPreviewBox::*action)())
{
    if (!ReportCancelled)
        (ScrollBox1->*action)();
}

void TfmRPPBasePrevRep::showPageLabel(int page, int count)
{
    PageLabel->setText(tr("Page") + u' ' + QString::number(page) + u' ' + tr("of") + u' ' + QString::number(count));
}

void TfmRPPBasePrevRep::EnableToolButtons(bool enable, QToolButton *except)
{
    for (QToolButton *button : ToolBar1->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
        if (button == except)
            continue;
        // E-mail stays disabled even when the others are enabled if no e-mail form is available.
        button->setEnabled(enable && (button != btnEmail || ReportEmailForms::Available()));
    }
}

void TfmRPPBasePrevRep::ShowPrintDialog()
{
    if (ReportCancelled)
        return;
    TfmPrintSetup dialog(m_printer.get(), this);
    dialog.eFrom->setValue(1);
    // The upper page is at least 1, even when the preview holds no pages.
    dialog.eTo->setValue(std::max(1, ScrollBox1->PageCount()));
    dialog.SetMode(0);
    dialog.SetOnPrinting([this](QObject *sender) { PrintFromDialog(sender); });
    dialog.exec();
}

void TfmRPPBasePrevRep::PrintFromDialog(QObject *sender)
{
    auto *dialog = qobject_cast<TfmPrintSetup *>(sender);
    if (!dialog)
        throw Exception(tr("Sender is not TfmPrintSetup"));
    std::shared_ptr<const RecordedReport> pages = stream();
    // A changed paper source needs a new run. It goes through ReportFiler2 with the settings of
    // ReportFiler1, so stream() and the preview keep their pages.
    if (dialog->BinChanged()) {
        ReportCancelled = false;
        ReportFiler2.CopySettings(ReportFiler1);
        pages = runReport(ReportFiler2) ? ReportFiler2.Stream() : nullptr;
    }
    if (ReportCancelled || !pages)
        return;
    // The renderer is shared by all print jobs of this window, so the file name and the page range
    // of an earlier job are cleared first.
    RvRenderPrinter1->OutputFileName.clear();
    RvRenderPrinter1->FirstPage = 0;
    RvRenderPrinter1->LastPage = 0;
    // Pages 2 to 4 set 2 and 4; a selection with page 3 in view sets 3 and 3. For any other choice
    // both stay 0, as in Print for the whole report.
    if (dialog->rbPages->isChecked()) {
        RvRenderPrinter1->FirstPage = dialog->eFrom->value();
        RvRenderPrinter1->LastPage = dialog->eTo->value();
    } else if (dialog->rbSelection->isChecked()) {
        RvRenderPrinter1->FirstPage = RvRenderPrinter1->LastPage = ScrollBox1->CurrentPage();
    }
    m_printer->setCopyCount(1);
    for (int copy = 1; copy <= dialog->eCopies->value(); ++copy)
        PrintingFuncs::RenderStreamToPrinter(RvRenderPrinter1, *pages);
}

void TfmRPPBasePrevRep::PageSetupClick()
{
    if (ReportCancelled)
        return;
    TfmPageSetup setup(this);
    // The bottom margin shown includes the room that LoadGlobalHeaderFooter added for the footers.
    // The value is written back whole and the designs are not loaded again, so that room is not
    // added a second time.
    setup.SetMargins(ReportFiler1.TopMargin, ReportFiler1.BottomMargin, ReportFiler1.LeftMargin,
                     ReportFiler1.RightMargin);
    setup.SetOrientation(ReportFiler1.Orientation);
    if (setup.exec() != QDialog::Accepted)
        return;
    // Cleared before the run, so a failed run leaves no pages of the old layout on show.
    ScrollBox1->Clear();
    ReportFiler1.TopMargin = setup.edTop->value();
    ReportFiler1.BottomMargin = setup.edBottom->value();
    ReportFiler1.LeftMargin = setup.edLeft->value();
    ReportFiler1.RightMargin = setup.edRight->value();
    ReportFiler1.Orientation = setup.Orientation();
    if (runReport(ReportFiler1))
        ScrollBox1->SetReport(stream());
}

// The buttons are disabled while the file is written and enabled again on both ways out; an error
// is then passed on to the caller. With no recorded pages an empty RecordedReport is saved, which
// avoids a null dereference.
void TfmRPPBasePrevRep::SaveAsPDF()
{
    const QString fileName = chosenFile(*dlgSave);
    if (fileName.isEmpty())
        return;
    EnableToolButtons(false);
    try {
        WaitCursorScope wait;
        (stream() ? *stream() : RecordedReport()).SaveAsPdf(fileName);
    } catch (...) {
        EnableToolButtons(true);
        throw;
    }
    EnableToolButtons(true);
}

void TfmRPPBasePrevRep::SaveAsText()
{
    const QString fileName = chosenFile(*dlgSaveTxt);
    if (fileName.isEmpty())
        return;
    // As in SaveAsPDF, the catch block must enable the buttons before it rethrows, or they would
    // stay disabled after a failed write.
    EnableToolButtons(false);
    try {
        WaitCursorScope wait;
        RPPFuncs::SaveReportToText(fileName, stream() ? *stream() : RecordedReport());
    } catch (...) {
        EnableToolButtons(true);
        throw;
    }
    EnableToolButtons(true);
}

// Depends on the window caption, which Preview sets, so the name is right only after that.
QString TfmRPPBasePrevRep::EmailFileName() const
{
    // The caption run together ("ActivityDetailReport.pdf").
    return QString(windowTitle()).remove(u' ') + QStringLiteral(".pdf");
}

void TfmRPPBasePrevRep::EmailAsPDF()
{
    WaitCursorScope wait;
    const std::unique_ptr<ReportEmailForm> form = ReportEmailForms::Create();
    // The folder goes with everything in it however the e-mail ends.
    PrivateTempDir folder(QStringLiteral("CS"));
    // Written before `form` is checked, so LastEmailFile is set even when there is no e-mail form.
    m_lastEmailFile = folder.createFile(EmailFileName());
    EnableToolButtons(false);
    try {
        (stream() ? *stream() : RecordedReport()).SaveAsPdf(m_lastEmailFile);
    } catch (...) {
        EnableToolButtons(true);
        throw;
    }
    EnableToolButtons(true);
    if (!form)
        return;
    // The text of the pages goes in as the document text, while the PDF is attached separately as
    // a file.
    form->SetDocumentText((stream() ? *stream() : RecordedReport()).TextLines());
    form->HideReportAttachment();
    form->AddAttachment(m_lastEmailFile);
    form->SetAttachReport(false);
    form->SetBlindCopies(true);
    // The attachment lies in `folder`, which is removed when this method returns, so ShowAdHoc
    // must not return before the form has finished with the file.
    form->ShowAdHoc();
}

void TfmRPPBasePrevRep::ExitClick()
{
    ReportFiler1.Abort();
    close();
}

bool TfmRPPBasePrevRep::FormCloseQuery()
{
    // The run is tested first, so the base class is not asked at all while a report is running.
    return !m_isPrinting && TfmKSBase::FormCloseQuery();
}

void TfmRPPBasePrevRep::keyPressEvent(QKeyEvent *event)
{
    // The preview gets each key first; only keys it does not handle reach the base class.
    if (ScrollBox1->HandleKey(event)) {
        event->accept();
        return;
    }
    TfmKSBase::keyPressEvent(event);
}

void TfmRPPBasePrevRep::keyReleaseEvent(QKeyEvent *event)
{
    // A key held down sends repeated release events. Those are kept from the preview, which sees
    // only the real release, while the base class gets them all.
    if (!event->isAutoRepeat())
        ScrollBox1->KeyReleased(event);
    TfmKSBase::keyReleaseEvent(event);
}
