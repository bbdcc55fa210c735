/*
 * Sends the merged letters, or the bare template, to a printer or the preview, and the letters
 * also to a word processor as one RTF file and to the mailers. Printing and preview end in
 * paintPages, which lays out one document and paints header and footer on its pages. Loops over
 * the letters move the record cursor they share with the Document page, so they put it back on the
 * letter shown. The commands that go through all letters save pending edits first, because
 * LoadDocument reads edits from their files and not from the editor.
 */
#include "features/templates/ui/doceditor/documentprintrun.h"

#include "features/documents/client/doctemppreviewopener.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reports/client/mailercreator.h"
#include "features/templates/client/tdmdoctemplatesclient.h"
#include "features/templates/model/templatescolumns.h"
#include "features/reports/client/printsetupdialogs.h"
#include "features/templates/client/wordhandoffrtf.h"
#include "features/templates/ui/doceditor/documentmergepage.h"
#include "features/templates/ui/doceditor/tfmdoctempedt.h"
#include "platform/desktopopen.h"
#include "platform/exception.h"
#include "render/reportpagesection.h"
#include "ui/documentpages.h"
#include "ui/messagepresenter.h"
#include "ui/rtfcodec.h"
#include "ui/waitcursorscope.h"
#include "util/filefuncs.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QProgressDialog>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <map>

namespace {

/// The lines of a design's texts, top to bottom, with their fields' values: its part of the word-processor file.
class DesignLines final : public SectionTarget
{
public:
    DesignLines(HeaderFooterFields &fields, double width) : m_fields(fields), m_width(width) {}

    void DrawSectionText(const SectionTextElement &element, double, double) override
    {
        // Nothing is drawn here. The key sorts by top, then by left: texts at (top 0.5, left 3)
        // and (top 0.5, left 1) come out with the left one first, each on a line of its own.
        m_lines.emplace(std::make_pair(element.box.top(), element.box.left()), element.text);
    }
    // Pictures have no place in plain text and are left out.
    void DrawSectionImage(const QImage &, const QRectF &, double, double) override {}
    QString SectionFieldValue(const QString &field) override { return m_fields.Value(field, 1); }
    QImage SectionImageValue(const QString &field) override { return m_fields.Image(field); }
    double SectionWidth() const override { return m_width; }

    QString Text() const
    {
        QStringList lines;
        for (const auto &[place, text] : m_lines)
            lines << text;
        return lines.join(u'\n');
    }

private:
    HeaderFooterFields &m_fields;
    double m_width;
    // A multimap, so that two texts at exactly the same place are both kept.
    std::multimap<std::pair<double, double>, QString> m_lines;
};

/// A progress dialog over the window that keeps it painted; Cancel is read between letters.
class LetterProgress
{
public:
    LetterProgress(QWidget *owner, const QString &text, int total)
        : m_dialog(text, QCoreApplication::translate("DocumentPrintRun", "Cancel"), 0, total, owner)
    {
        m_dialog.setObjectName(QStringLiteral("dlgLetterProgress"));
        m_dialog.setWindowModality(Qt::WindowModal);
        // Work expected to end within half a second shows no dialog at all.
        m_dialog.setMinimumDuration(500);
    }
    /// Shows letter `done` reached; false once the user cancelled.
    bool Step(int done)
    {
        // For a window-modal dialog setValue also handles waiting events, which is how a click on
        // Cancel arrives before the next line asks for it.
        m_dialog.setValue(done);
        return !m_dialog.wasCanceled();
    }

private:
    QProgressDialog m_dialog;
};

} // namespace

DocumentPrintRun::DocumentPrintRun(TfmDocTempEdt &window, DocumentMergePage &page)
    : QObject(nullptr)
    , m_w(window)
    , m_page(page)
    , m_painter(window.m_designs, page.Fields())
{
}

// Needs the page's tool buttons, so BuildBar must have run before.
void DocumentPrintRun::ConnectCommands()
{
    DocumentMergePage &page = m_page;
    connect(m_w.SaveEdits1, &QAction::triggered, &page, &DocumentMergePage::SaveDocumentEdits);
    connect(m_w.bApplyUpdt, &QPushButton::clicked, &page, &DocumentMergePage::UpdateDocument);
    connect(m_w.PrintPreview1, &QAction::triggered, this, &DocumentPrintRun::ShowPreview);
    // One Print action serves both pages: the letters while the Document page is up, else the
    // template.
    connect(m_w.Print1, &QAction::triggered, this, [this] {
        m_w.DocTempMode() == TfmDocTempEdt::TDocTempMode::dtDocPrev ? PrintDocuments() : PrintTemplate();
    });
    connect(page.sbPrint, &QToolButton::clicked, this, &DocumentPrintRun::PrintDocuments);
    connect(page.sbPrintPreview, &QToolButton::clicked, this, &DocumentPrintRun::ShowPreview);
    connect(page.sbViewInWord, &QToolButton::clicked, this, &DocumentPrintRun::ViewInWord);
    connect(page.sbCreateMailer, &QToolButton::clicked, this, [this] { CreateMailers(false); });
    page.sbPrint->setEnabled(page.sbPrint->isEnabled() && m_w.Print1->isEnabled());
    page.sbPrintPreview->setEnabled(m_w.PrintPreview1->isEnabled());
    const DocumentMergeSources &sources = m_w.m_sources.merge;
    // Takes the login's right, whose callback may be empty, and an existing MailerCreator.
    // CreateMailers tests the same again before it makes anything.
    page.sbCreateMailer->setEnabled(sources.mayAddMailer && sources.mayAddMailer() && MailerCreator::Instance());
}

QString DocumentPrintRun::templateTitle() const
{
    // Without an open row there is no field to read, and the title is empty.
    const DataSet &row = m_w.m_templates->GetMainQueryDataset();
    return row.isActive() && !row.isEmpty() ? row.fieldByName(TemplatesTables::DocTemplatesCols::Title.toString()).asString()
                                            : QString();
}

HeaderFooterPainter::Choices DocumentPrintRun::Choices() const
{
    return {m_w.cbIncH->isChecked(), m_w.cbIncF->isChecked(), m_w.HeaderInd, m_w.FooterInd};
}

// Lays out one document and paints its pages. `fresh` is true while nothing has been painted on
// the device: a paged device opens on its first page, so only later pages need a page break.
void DocumentPrintRun::paintPages(QPainter &painter, QPagedPaintDevice &device, const QTextDocument &document,
                                  const RtfCodec::PageLayout &layout, bool &fresh) const
{
    const DocumentPages pages(document, layout);
    const HeaderFooterPainter::Choices choices = Choices();
    // Page and count are those of this one document, not of the whole print job.
    pages.PaintAll(painter, device, fresh, [&](QPainter &on, int page, int count, double dpi) {
        m_painter.Paint(on, page, count, dpi, layout, choices, m_toPrinter);
    });
}

void DocumentPrintRun::paintLetter(QPainter &painter, QPagedPaintDevice &device, const QTextDocument &letter,
                                   bool &fresh)
{
    paintPages(painter, device, letter, m_w.m_margins.DocumentPage(), fresh);
    // The device's first page is used now, so the next letter or copy has to begin on a new one.
    fresh = false;
}

// Prints what stands in the editor, unsaved edits included, and leaves the records where they are.
void DocumentPrintRun::PrintCurrentDocument(QPagedPaintDevice &device, int copies)
{
    // A single painter spans the copies, which makes them one print job.
    QPainter painter(&device);
    bool fresh = true;
    for (int copy = 0; copy < qMax(1, copies); ++copy)
        paintLetter(painter, device, *m_w.rtDocument->document(), fresh);
}

bool DocumentPrintRun::PrintAllDocuments(QPagedPaintDevice &device, int copies)
{
    // The letters are loaded again below, so text that stands only in the editor would be missing
    // from the print.
    if (m_page.IsEdited())
        m_page.SaveDocumentEdits();
    const int total = m_page.TotalDoc();
    const int shown = m_page.DocumentIndex();
    // Progress counts letters over all copies: 3 letters in 2 copies make 6 steps, and the second
    // letter of the second copy is step 1 * 3 + 1 = 4.
    LetterProgress progress(&m_w, tr("Printing documents..."), total * qMax(1, copies));
    QPainter painter(&device);
    bool fresh = true;
    bool finished = true;
    // Copies come as whole sets: letters 1, 2, 3 and then 1, 2, 3 again. Cancel leaves the inner
    // loop by break and the outer one through `finished`; letters painted before it stay in the
    // job.
    for (int copy = 0; copy < qMax(1, copies) && finished; ++copy) {
        for (int index = 0; index < total; ++index) {
            if (!progress.Step(copy * total + index)) {
                finished = false;
                break;
            }
            // Each letter goes into a document of its own, so the one in the editor is not
            // touched.
            QTextDocument letter;
            letter.setDefaultFont(m_w.rtDocument->document()->defaultFont());
            m_page.LoadDocument(index, letter);
            paintLetter(painter, device, letter, fresh);
        }
    }
    // Loading the letters moved the records; the fields must belong to the letter on screen again.
    m_page.MoveToRecord(shown);
    return finished;
}

void DocumentPrintRun::printThroughDialog(bool documents)
{
    PrintSetupDialogs *dialogs = PrintSetupDialogs::Instance();
    if (!dialogs)
        return;
    QPrinter &printer = *m_w.m_printer;
    // Paper and margins are taken from the page to be printed and set before the dialog opens on
    // this printer.
    DocumentPages::SetUpPrinter(printer, documents ? m_w.m_margins.DocumentPage() : m_w.m_margins.TemplatePage());
    printer.setFromTo(1, qMax(1, m_page.TotalDoc()));
    // The printing is done in this callback. It may hold the printer by reference because the
    // window owns the printer, not this method.
    dialogs->Show(&m_w, printer, 1, [this, documents, dialogs, &printer](QObject *sender) {
        const std::optional<PrintSetupDialogs::Choice> choice = dialogs->ChoiceOf(sender);
        if (!choice)
            throw Exception(QStringLiteral("Sender is not TfmPrintSetup"));
        // True just for the time of this print; paintPages hands it on to the header and footer
        // painter.
        const QScopedValueRollback toPrinter(m_toPrinter, true);
        if (!documents) {
            QPainter painter(&printer);
            bool fresh = true;
            paintPages(painter, printer, *m_w.rtTemplate->document(), m_w.m_margins.TemplatePage(), fresh);
            return;
        }
        // Keeps the number within 1 to 9999: 0 prints one copy, 12000 prints 9999.
        const int copies = qBound(1, choice->copies, 9999);
        // Selection means the letter on screen; any other range prints all letters.
        if (choice->range == PrintSetupDialogs::Choice::Range::Selection)
            PrintCurrentDocument(printer, copies);
        else
            PrintAllDocuments(printer, copies);
    });
}

void DocumentPrintRun::PrintDocuments()
{
    if (m_page.IsEdited())
        m_page.SaveDocumentEdits();
    // Comes before the print dialog, so mailers the user agrees to are made whatever is then
    // chosen there.
    CreateMailers(true);
    printThroughDialog(true);
}

void DocumentPrintRun::PrintTemplate()
{
    m_w.StoreTemplateBody();
    printThroughDialog(false);
}

void DocumentPrintRun::ShowPreview()
{
    DocTempPreviewOpener *opener = DocTempPreviewOpener::Instance();
    if (!opener)
        return;
    // Letters are previewed only in document mode and when the merge gave some; otherwise the
    // template is shown with its own page set-up.
    const bool documents = m_w.DocTempMode() == TfmDocTempEdt::TDocTempMode::dtDocPrev && m_page.TotalDoc() > 0;
    QTextEdit *editor = documents ? m_w.rtDocument : m_w.rtTemplate;
    // Refers to the window's own page set-up and not to a local copy, which lets the callbacks
    // below use it after this method has returned.
    const RtfCodec::PageLayout &layout = documents ? m_w.m_margins.DocumentPage() : m_w.m_margins.TemplatePage();
    DocumentPages::SetUpPrinter(*m_w.m_printer, layout);
    DocTempPreviewRequest request;
    request.owner = &m_w;
    request.printer = m_w.m_printer.get();
    request.documents = documents;
    // The template counts as one document, so the total is at least 1.
    request.total = qMax(1, m_page.TotalDoc());
    request.current = m_page.DocumentIndex();
    request.paint = [this, editor, &layout](QPrinter &printer) {
        // The preview shows the whole page: no printer edge to make up for.
        const QScopedValueRollback onScreen(m_toPrinter, false);
        QPainter painter(&printer);
        bool fresh = true;
        paintPages(painter, printer, *editor->document(), layout, fresh);
    };
    request.rtf = [editor, &layout] { return RtfCodec::write(*editor->document(), &layout); };
    request.plainText = [editor] { return editor->toPlainText(); };
    if (documents) {
        // Moves the window's own page. As paint, rtf and plainText read the editor, they give the
        // new letter afterwards. The index returned is the one really reached, unchanged when
        // there is no further letter.
        request.navigate = [this](DocTempPreviewRequest::Step step) {
            using Step = DocTempPreviewRequest::Step;
            switch (step) {
            case Step::First: m_page.FirstDocument(); break;
            case Step::Previous: m_page.PreviousDocument(); break;
            case Step::Next: m_page.NextDocument(); break;
            case Step::Last: m_page.LastDocument(); break;
            }
            return m_page.DocumentIndex();
        };
        request.print = [this] { PrintDocuments(); };
    } else {
        request.print = [this] { PrintTemplate(); };
    }
    opener->ShowPreview(request);
}

bool DocumentPrintRun::WriteWordFile(const QString &path, QString &error)
{
    const RtfCodec::PageLayout &layout = m_w.m_margins.DocumentPage();
    // The layout is in twips, 1440 to the inch: paper 12240 wide with margins of 1800 on both
    // sides leaves 8640 / 1440 = 6 inches.
    const double width = (layout.paperWidth - layout.marginLeft - layout.marginRight) / 1440.0;
    // Turns a design into plain lines by drawing it on a DesignLines. Both designs are read before
    // the letters move the records, so their fields have the values of the letter shown.
    const auto designText = [this, width](TemplateDesigns::Design design) {
        DesignLines lines(m_page.Fields(), width);
        m_w.m_designs.Section(design).DrawTo(lines, 0, 0);
        return WordHandOffRtf::PlainTextRtf(lines.Text());
    };
    WordHandOffRtf file;
    if (!file.Open(path, layout, designText(TemplateDesigns::PageHeader), designText(TemplateDesigns::PageFooter),
                   m_w.cbIncH->isChecked(), m_w.cbIncF->isChecked())) {
        error = file.ErrorString();
        return false;
    }
    const int shown = m_page.DocumentIndex();
    const bool appended = appendLetters(file, error);
    // Put back before the result is looked at, so that success, failure and Cancel all leave the
    // records on the letter shown.
    m_page.MoveToRecord(shown);
    if (!appended) {
        file.Abort();
        return false;
    }
    // Closing can fail as well, so success is reported only after it.
    if (!file.Close()) {
        error = file.ErrorString();
        return false;
    }
    return true;
}

bool DocumentPrintRun::appendLetters(WordHandOffRtf &file, QString &error)
{
    const int total = m_page.TotalDoc();
    LetterProgress progress(&m_w, tr("Writing documents..."), total);
    // Failures are turned into an error text here and do not leave the method, so WriteWordFile
    // still gets to restore the record and abort the file.
    try {
        for (int index = 0; index < total; ++index) {
            if (!progress.Step(index)) {
                // Cancel takes the path of a failure: ViewInWord deletes the file and shows this
                // text.
                error = tr("Cancelled.");
                return false;
            }
            file.AppendDocument(m_page.DocumentRtf(index));
        }
    } catch (const std::exception &failure) {
        error = messageOf(failure);
        return false;
    }
    return true;
}

void DocumentPrintRun::ViewInWord()
{
    // DocumentRtf takes edited letters from their files, so the edits on screen must be written
    // first.
    if (m_page.IsEdited())
        m_page.SaveDocumentEdits();
    // Declared outside the try block so that the handler can delete the file.
    QString path;
    try {
        // Lives inside the try block, so the wait cursor is gone before an error message opens.
        WaitCursorScope wait;
        path = GetProductTempFileName(QStringLiteral("RTF"), QStringLiteral("rtf"));
        QString error;
        if (!WriteWordFile(path, error))
            throw Exception(error);
        const DesktopHandler handler = FindDesktopHandler(path);
        // The first entry is the program and the rest are its arguments; an empty list means no
        // program was found. Started detached, it does not end with this one.
        if (handler.command.isEmpty() || !QProcess::startDetached(handler.command.first(), handler.command.mid(1)))
            throw Exception(tr("No program could be started to open the document."));
        // The word processor reads the file after this returns: it goes when the window closes.
        m_w.m_handedOffFiles << path;
    } catch (const std::exception &failure) {
        // An empty path means the failure came before a file name was made.
        if (!path.isEmpty())
            QFile::remove(path);
        MessagePresenter::instance().showError(&m_w, messageOf(failure));
    }
}

// Makes mailers for the merged letters. With `ask`, as printing calls it, the user is asked first;
// the tool button goes straight on.
void DocumentPrintRun::CreateMailers(bool ask)
{
    MailerCreator *creator = MailerCreator::Instance();
    const DocumentMergeSources &sources = m_w.m_sources.merge;
    const int total = m_page.TotalDoc();
    if (!creator || total <= 0 || !sources.mayAddMailer || !sources.mayAddMailer())
        return;
    if (ask && !MessagePresenter::instance().askYesNo(&m_w, tr("Do you want to track by creating a mailer?")))
        return;
    const int shown = m_page.DocumentIndex();
    MergedMailers mailers;
    mailers.subject = templateTitle();
    // A single letter gives its own text as it stands in the editor. For several, the template's
    // text is passed with its field names, and `record` merges a pattern for each letter.
    mailers.remarks = total == 1 ? m_w.rtDocument->toPlainText() : m_w.rtTemplate->toPlainText();
    mailers.count = total;
    mailers.record = [this](int index, const QString &pattern) {
        // The move must come first, since both Target and MergePlainText read the record under the
        // cursor.
        m_page.MoveToRecord(index);
        return std::make_pair(m_page.Records().Target(), m_page.MergePlainText(pattern));
    };
    int made = 0;
    // The creator moves the records through `record`, so they are put back on both ways out, and
    // an exception then travels on to the caller.
    try {
        made = creator->CreateMergedMailers(&m_w, mailers);
    } catch (...) {
        m_page.MoveToRecord(shown);
        throw;
    }
    m_page.MoveToRecord(shown);
    // With no mailer made, nothing is said.
    if (made > 0)
        MessagePresenter::instance().showInformation(&m_w, QString::number(made) + u' ' + tr("Mailers created."));
}
