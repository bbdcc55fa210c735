/*
 * Runs a report into ReportFiler1 and shows its recorded pages in a separate TfmRPPPreview window,
 * whose buttons are wired back to this form. Preview, page set-up, printing, saving and e-mail
 * share that recording; RegenerateReport alone records into ReportFiler2. The preview keeps its
 * own pointer to the pages, so whoever runs the report again must hand it the new stream. Errors
 * from the wired buttons are caught by `guarded` and shown as messages, among them those of
 * operations that this class does not define.
 */
#include "features/reports/ui/tfmrppbaserep.h"

#include "features/reports/client/reportemailform.h"
#include "features/reports/client/rppfuncs.h"
#include "features/reports/ui/printingfuncs.h"
#include "features/reports/ui/reportpreviewbox.h"
#include "features/reports/ui/reportwindowsources.h"
#include "features/reports/ui/tfmpagesetup.h"
#include "features/reports/ui/tfmrpppreview.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/waitcursorscope.h"
#include "util/privatetempdir.h"

#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QToolButton>

namespace {

QFileDialog *documentSaveDialog(QWidget *parent, const char *name, const QString &suffix, const QStringList &filters)
{
    auto *dialog = new QFileDialog(parent);
    dialog->setObjectName(QLatin1String(name));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setDefaultSuffix(suffix);
    dialog->setNameFilters(filters);
    return dialog;
}

QString chosenDocumentFile(QFileDialog &dialog)
{
    // As with a cancelled dialog, an empty selection gives an empty name, which the save methods
    // take as "do nothing".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

TfmRPPBaseRep::TfmRPPBaseRep(QWidget *parent)
    : TfmKSBase(parent, false), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("fmRPPBaseRep"));
    setWindowTitle(tr("Base Report"));
    // Set in the base constructor, so a descendant's constructor runs later and can replace these
    // margins.
    ReportFiler1.LeftMargin = 0.5;
    ReportFiler1.RightMargin = 0.5;
    ReportFiler1.TopMargin = 1.0;
    ReportFiler1.BottomMargin = 0.5;
    dlgSave = documentSaveDialog(this, "dlgSave", QStringLiteral("pdf"), {tr("Pdf file (*.pdf)"), tr("All (*)")});
    dlgSaveTxt = documentSaveDialog(this, "dlgSaveTxt", QStringLiteral("txt"), {tr("Text file (*.txt)"), tr("All (*)")});
    const ReportWindowSources &sources = ReportWindowSources::Current();
    if (sources.loadBranch)
        sources.loadBranch(m_branch);
}

TfmRPPBaseRep::~TfmRPPBaseRep()
{
    if (m_preview) {
        // The link back is cut before the delete, so the preview cannot reach this form through
        // ReportForm while either of them is being destroyed. Preview does the same when it
        // replaces an old window.
        m_preview->ReportForm = nullptr;
        delete m_preview;
    }
    ReportFiler1.Abort();
}

void TfmRPPBaseRep::SetRepTitle(const QString &title)
{
    m_repTitle = title;
    // An empty title keeps the present caption, which also serves as the preview's title and as
    // the file name of the e-mailed PDF.
    if (!title.isEmpty())
        setWindowTitle(title);
}

ReportDataModule &TfmRPPBaseRep::GetdmReport()
{
    // Made at the first request and then kept; a descendant that returns nothing gets an exception
    // with its class name.
    if (!m_dmReport)
        m_dmReport = CreateReportDM();
    if (!m_dmReport)
        throw Exception(QString::fromLatin1(metaObject()->className()) + QStringLiteral(" made no report module"));
    return *m_dmReport;
}

// Always throws, for example "Generate not defined for class TfmRPPBaseRep". The class is the
// actual one, taken from the meta object. When a preview button led here, `guarded` shows the text
// as an error.
void TfmRPPBaseRep::notDefined(const char *operation) const
{
    throw Exception(QString::fromLatin1(operation) + tr(" not defined for class ")
                    + QString::fromLatin1(metaObject()->className()));
}

void TfmRPPBaseRep::ViewInWord()
{
    notDefined("ViewInWord");
}

void TfmRPPBaseRep::AttachToRescard()
{
    notDefined("AttachToRescard");
}

void TfmRPPBaseRep::Generate()
{
    notDefined("Generate");
}

void TfmRPPBaseRep::Repreview()
{
    notDefined("Repreview");
}

void TfmRPPBaseRep::PageSetup()
{
    bPrintHeaderFooter = true;
    RunPageSetup(ReportFiler1, m_preview);
}

void TfmRPPBaseRep::RunPageSetup(ReportFiler &writer, TfmRPPPreview *preview)
{
    TfmPageSetup setup(preview ? static_cast<QWidget *>(preview) : this);
    setup.SetMargins(writer.TopMargin, writer.BottomMargin, writer.LeftMargin, writer.RightMargin);
    setup.SetOrientation(writer.Orientation);
    if (setup.exec() == QDialog::Accepted) {
        writer.TopMargin = setup.edTop->value();
        writer.BottomMargin = setup.edBottom->value();
        writer.LeftMargin = setup.edLeft->value();
        writer.RightMargin = setup.edRight->value();
        writer.Orientation = setup.Orientation();
    }
    m_genFromPageSetup = true;
    {
        WaitCursorScope wait;
        writer.Execute();
    }
    if (preview) {
        // The preview still points at the pages of the previous run, so it needs the new stream
        // before it renders.
        preview->ReportStream = writer.Stream();
        preview->Render();
    }
}

// Qt does not support exceptions leaving a slot, so each button's action runs through here. The
// message belongs to the preview when there is one, because that is the window the user is working
// in.
void TfmRPPBaseRep::guarded(void (TfmRPPBaseRep::*action)())
{
    try {
        (this->*action)();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(m_preview ? static_cast<QWidget *>(m_preview) : this,
                                               QString::fromUtf8(error.what()));
    }
}

void TfmRPPBaseRep::wirePreview(TfmRPPPreview &preview)
{
    preview.OnCreateTextFile = [this] { guarded(&TfmRPPBaseRep::SaveAsText); };
    // Not guarded, because the caller needs the returned pages; an exception from the run goes on
    // to the preview's code.
    preview.Regenerate = [this] { return RegenerateReport(); };
    // With `this` as context, these connections end when either the preview or this form is
    // destroyed.
    connect(preview.sbSave, &QToolButton::clicked, this, [this] { guarded(&TfmRPPBaseRep::SaveAsPDF); });
    connect(preview.SBPageSetup, &QToolButton::clicked, this, [this] { guarded(&TfmRPPBaseRep::PageSetup); });
    connect(preview.SBEmail, &QToolButton::clicked, this, [this] { guarded(&TfmRPPBaseRep::MergeToEmail); });
    connect(preview.sbView, &QToolButton::clicked, this, [this] { guarded(&TfmRPPBaseRep::ViewInWord); });
    connect(preview.sbAttach, &QToolButton::clicked, this, [this] { guarded(&TfmRPPBaseRep::AttachToRescard); });
    connect(preview.sbGenerate, &QToolButton::clicked, this, [this] { guarded(&TfmRPPBaseRep::Generate); });
}

void TfmRPPBaseRep::Preview()
{
    bPrintHeaderFooter = true;
    {
        WaitCursorScope wait;
        // Runs before the old preview is deleted, so if the run raises, that window stays as it
        // was.
        ReportFiler1.Execute();
    }
    if (m_preview) {
        m_preview->ReportForm = nullptr;
        delete m_preview;
    }
    m_preview = new TfmRPPPreview;
    m_preview->ReportForm = this;
    wirePreview(*m_preview);
    m_preview->ReportStream = ReportFiler1.Stream();
    m_preview->Title = windowTitle();
    m_preview->SetIsMDI(m_isMDI);
    // The stream, the title and the MDI flag are in place before DoAfterCreate is called.
    m_preview->DoAfterCreate();
    m_preview->SBEmail->setEnabled(ReportEmailForms::Available());
    QMdiArea *area = ReportWindowSources::Current().mdiArea;
    if (m_isMDI && area)
        area->addSubWindow(m_preview)->showMaximized();
    else
        m_preview->showMaximized();
    m_preview->ScrollBox1->setFocus();
}

void TfmRPPBaseRep::Print()
{
    if (!ReportFiler1.Stream()) {
        WaitCursorScope wait;
        ReportFiler1.Execute();
    }
    const int copies = std::max(1, m_printer->copyCount());
    // The passes below make the copies: a count of 2 gives two passes of one copy each, not two of
    // two.
    m_printer->setCopyCount(1);
    ReportPrinterRenderer renderer(*m_printer);
    // PrintSetup leaves 0 and 0 here when all pages are chosen.
    renderer.FirstPage = m_printer->fromPage();
    renderer.LastPage = m_printer->toPage();
    for (int pass = 1; pass <= copies; ++pass) {
        WaitCursorScope wait;
        PrintingFuncs::RenderStreamToPrinter(&renderer, *ReportFiler1.Stream());
    }
}

void TfmRPPBaseRep::PrintSetup()
{
    QPrintDialog dialog(m_printer.get(), m_preview ? static_cast<QWidget *>(m_preview) : this);
    dialog.setObjectName(QStringLiteral("dlgPrintSetup"));
    dialog.setMinMax(0, 9999);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintSelection);
    // Each opening starts from all pages, whatever range was chosen the time before.
    m_printer->setPrintRange(QPrinter::AllPages);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Clears a range left from earlier. After pages 2 to 4, choosing all pages would otherwise
    // leave 2 and 4 for Print to pick up.
    if (m_printer->printRange() == QPrinter::AllPages)
        m_printer->setFromTo(0, 0);
    const int index = FindPrinterIndex(m_printer->printerName());
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    // A printer that is no longer in the system's list is replaced by the default one.
    m_printer->setPrinterName(index < 0 ? QPrinterInfo::defaultPrinterName() : printers[index]);
}

// Gives -1 both for an empty name and for one that is not in the list.
int TfmRPPBaseRep::FindPrinterIndex(const QString &printerName)
{
    if (printerName.isEmpty())
        return -1;
    return int(QPrinterInfo::availablePrinterNames().indexOf(printerName));
}

std::shared_ptr<const RecordedReport> TfmRPPBaseRep::RegenerateReport()
{
    WaitCursorScope wait;
    // Recording into the second writer keeps the pages of ReportFiler1, which saving and e-mail
    // read.
    ReportFiler2.CopySettings(ReportFiler1);
    ReportFiler2.Execute();
    return ReportFiler2.Stream();
}

void TfmRPPBaseRep::SaveAsPDF()
{
    const QString fileName = chosenDocumentFile(*dlgSave);
    if (fileName.isEmpty())
        return;
    // Starts after the dialog has closed, so the wait cursor does not cover the user's choice of
    // file.
    WaitCursorScope wait;
    (ReportFiler1.Stream() ? *ReportFiler1.Stream() : RecordedReport()).SaveAsPdf(fileName);
}

void TfmRPPBaseRep::SaveAsText()
{
    const QString fileName = chosenDocumentFile(*dlgSaveTxt);
    if (fileName.isEmpty())
        return;
    WaitCursorScope wait;
    RPPFuncs::SaveReportToText(fileName, ReportFiler1.Stream() ? *ReportFiler1.Stream() : RecordedReport());
}

void TfmRPPBaseRep::MergeToEmail()
{
    const std::unique_ptr<ReportEmailForm> form = ReportEmailForms::Create();
    // Tested first, so without an e-mail form no folder or PDF is made.
    if (!form)
        return;
    WaitCursorScope wait;
    // The folder goes with everything in it however the e-mail ends.
    PrivateTempDir folder(QStringLiteral("CS"));
    m_lastEmailFile = folder.createFile(windowTitle() + QStringLiteral(".pdf"));
    // The conditional yields a temporary copy of the pages, or an empty report when there are
    // none. Binding it to a const reference keeps it alive to the end of the method.
    const ::RecordedReport &report = ReportFiler1.Stream() ? *ReportFiler1.Stream() : RecordedReport();
    report.SaveAsPdf(m_lastEmailFile);
    form->SetDocumentText(report.TextLines());
    form->HideReportAttachment();
    form->AddAttachment(m_lastEmailFile);
    form->SetAttachReport(false);
    form->SetBlindCopies(true);
    // The folder with the PDF is removed on return, so this call has to last until the e-mail is
    // done.
    form->ShowAdHoc();
}
