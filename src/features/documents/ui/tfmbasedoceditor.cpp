/*
 * Shows one document, RTF or plain text, in a rich text editor with header and footer designs
 * around each printed page. SetUp stores the request, and the first show then loads the file,
 * fetches the branch data and ticks the include boxes. The shared state is m_page: while a box is
 * ticked its margins also hold the room of the designs, so saving and page setup take that room
 * out and put it back. Print, preview and PDF output all run through paintDocument, which calls
 * PaintHeaderFooter for the designs, and the PDF serves both e-mail and attachments. Commands that
 * would discard text go through askToSave first.
 */
#include "features/documents/ui/tfmbasedoceditor.h"

#include "features/documents/ui/documenteditorsources.h"
#include "features/documents/ui/documentfiledialogs.h"
#include "ui/documentpages.h"
#include "ui/documentruler.h"
#include "features/documents/ui/tfmbasedocpreview.h"

#include "data/dataset/dataset.h"
#include "features/profiles/client/attachmentfiles.h"
#include "features/reports/client/headerfooterfuncs.h"
#include "features/reports/client/printsetupdialogs.h"
#include "features/reports/client/reportemailform.h"
#include "features/reports/client/rppfuncs.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "platform/desktopopen.h"
#include "platform/exception.h"
#include "render/reportpagesection.h"
#include "ui/messagepresenter.h"
#include "ui/formbuilder.h"
#include "ui/richtextcommands.h"
#include "ui/waitcursorscope.h"
#include "ui/wpfuncs.h"
#include "util/filefuncs.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr double TwipsPerInch = 1440;
const QString LogoField = QStringLiteral("Primary Agent Logo");

// The fraction is cut off, not rounded: 0.5 inch gives 720 twips, and 0.4999 inch (719.856) gives
// 719.
int twips(double inches)
{
    return int(inches * TwipsPerInch);
}

/// A design's height in twips, truncated; an empty or missing design has none.
int heightOf(const std::unique_ptr<ReportPageSection> &section)
{
    // Margins and drawing positions both use this truncated height, so room added to a margin
    // later comes off again exactly and the designs line up with the text.
    return section ? twips(section->MaxHeight()) : 0;
}

} // namespace

// Builds the whole window before any request is known. The order matters: buildToolPanel adds its
// panel to the layout made here, and connectCommands needs every action, button and the text
// editor to exist.
TfmBaseDocEditor::TfmBaseDocEditor(QWidget *parent)
    : TfmKSBase(parent, true)
    , m_printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("fmBaseDocEditor"));
    setWindowTitle(tr("Editor"));
    // Takes sections from the registered factory, or falls back to a text section that knows the
    // logo field. A factory has to return a real section, because LoadDesigns and
    // PaintHeaderFooter use the four pointers without a null check.
    const auto makeSection = [] {
        const DocumentEditorSources &sources = DocumentEditorSources::Current();
        if (sources.makeSection)
            return sources.makeSection();
        return std::unique_ptr<ReportPageSection>(std::make_unique<TextPageSection>(QStringList{LogoField}));
    };
    sdHeader = makeSection();
    sdFooter = makeSection();
    sdRepHeader = makeSection();
    sdRepFooter = makeSection();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    // The menu handlers capture only this and read rtDocument when they are triggered, which is
    // why the menus and the edit toolbar can be built before the text editor exists.
    buildMenus();
    layout->setMenuBar(MainMenu);
    buildToolPanel();
    buildEditToolBar();
    layout->addWidget(WPToolBar2);
    rtDocument = new QTextEdit(this);
    rtDocument->setObjectName(QStringLiteral("rtDocument"));
    rtDocument->setAcceptRichText(true);
    // Lines wrap at a fixed width, which takePage derives from the paper and the side margins, so
    // the wrap does not follow the size of the window.
    rtDocument->setLineWrapMode(QTextEdit::FixedPixelWidth);
    // With this policy the editor emits customContextMenuRequested instead of showing its built-in
    // menu; connectCommands answers that signal with pmRtf.
    rtDocument->setContextMenuPolicy(Qt::CustomContextMenu);
    WPRuler2 = new DocumentRuler(rtDocument, this);
    WPRuler2->setObjectName(QStringLiteral("WPRuler2"));
    layout->addWidget(WPRuler2);
    rtDocument->document()->setDefaultFont(QFont(QStringLiteral("Times New Roman"), 12));
    rtDocument->setTabStopDistance(254 / RtfCodec::TwipsPerPixel); // a tab stop every 254 twips
    m_printer.setDocName(QStringLiteral("Document Template"));
    layout->addWidget(rtDocument, 1);

    OpenDialog = DocumentFileDialogs::Make(this, "OpenDialog", QFileDialog::AcceptOpen, QStringLiteral("RTF"),
                                           {QStringLiteral("*.rtf"), tr("All (*)")});
    SaveDialog = DocumentFileDialogs::Make(this, "SaveDialog", QFileDialog::AcceptSave, QStringLiteral("RTF"),
                                           {QStringLiteral("*.rtf")});
    // The set-up margins the caller gives replace these; the text starts 725 twips from either edge.
    m_page.marginLeft = m_page.marginRight = 725;
    m_page.marginTop = m_page.marginBottom = 725;
    connectCommands();
    resize(1000, 720);
}

// DoDelete marks the document file as the editor's own, to be removed with it. LoadFromFile clears
// the mark as soon as the user opens another file.
TfmBaseDocEditor::~TfmBaseDocEditor()
{
    if (DoDelete && !FDocFileName.isEmpty())
        QFile::remove(FDocFileName);
    // The preview is a child window that was given the address of m_printer. Left to the base
    // class it would be deleted only after the members are gone, so it goes here; deleting null
    // does nothing.
    delete DocPreview.data();
}

// Creates the main menu and the text editor's pop-up menu. The plain edit commands are wired here,
// while those that need the tool panel or other methods are wired in connectCommands.
void TfmBaseDocEditor::buildMenus()
{
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    QMenu *file = MainMenu->addMenu(tr("&File"));
    New1 = NamedMenuItem(file, "New1", tr("&New "));
    Load1 = NamedMenuItem(file, "Load1", tr("Load"));
    Close1 = NamedMenuItem(file, "Close1", tr("Close"));
    Save1 = NamedMenuItem(file, "Save1", tr("&Save "));
    SaveAs1 = NamedMenuItem(file, "SaveAs1", tr("Save &As "));
    file->addSeparator();
    IncludeGlobalHeader1 = NamedMenuItem(file, "IncludeGlobalHeader1", tr("Include Header"));
    IncludeGlobalHeader1->setCheckable(true);
    IncludeGlobalFooter1 = NamedMenuItem(file, "IncludeGlobalFooter1", tr("Include Footer"));
    IncludeGlobalFooter1->setCheckable(true);
    file->addSeparator();
    PageSetup1 = NamedMenuItem(file, "PageSetup1", tr("Page Setup"));
    PrintPreview1 = NamedMenuItem(file, "PrintPreview1", tr("Print Pre&view"));
    Print1 = NamedMenuItem(file, "Print1", tr("&Print"));
    file->addSeparator();
    Exit1 = NamedMenuItem(file, "Exit1", tr("E&xit"));

    QMenu *edit = MainMenu->addMenu(tr("&Edit"));
    QAction *cut = NamedMenuItem(edit, "Cut1", tr("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X));
    QAction *copy = NamedMenuItem(edit, "Copy1", tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    QAction *paste = NamedMenuItem(edit, "Paste1", tr("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    QAction *selectAll = NamedMenuItem(edit, "SelectAll1", tr("&Select All"));
    edit->addSeparator();
    Find1 = NamedMenuItem(edit, "Find1", tr("&Find"), QKeySequence(Qt::CTRL | Qt::Key_F));
    FindNext1 = NamedMenuItem(edit, "FindNext1", tr("Find &Next"), QKeySequence(Qt::Key_F3));
    Replace1 = NamedMenuItem(edit, "Replace1", tr("&Replace"), QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(cut, &QAction::triggered, this, [this] { rtDocument->cut(); });
    connect(copy, &QAction::triggered, this, [this] { rtDocument->copy(); });
    connect(paste, &QAction::triggered, this, [this] { rtDocument->paste(); });
    connect(selectAll, &QAction::triggered, this, [this] { rtDocument->selectAll(); });

    QMenu *insert = MainMenu->addMenu(tr("&Insert"));
    QAction *picture = NamedMenuItem(insert, "Picture1", tr("&Picture"));
    connect(picture, &QAction::triggered, this, [this] { WPFuncs::InsertPictureDialog(rtDocument); });

    QMenu *format = MainMenu->addMenu(tr("F&ormat"));
    QAction *font = NamedMenuItem(format, "Font1", tr("&Font"));
    QAction *paragraph = NamedMenuItem(format, "Paragraph1", tr("Paragraph"));
    QAction *bullets = NamedMenuItem(format, "BulletsandNumbering1", tr("Bullets and Numbering"));
    connect(font, &QAction::triggered, this, &TfmBaseDocEditor::chooseFont);
    connect(paragraph, &QAction::triggered, this, &TfmBaseDocEditor::paragraphDialog);
    connect(bullets, &QAction::triggered, this, [this] { toggleList(QTextListFormat::ListDisc); });

    // Spell checking and the thesaurus are not offered with documents.
    QMenu *tools = MainMenu->addMenu(tr("&Tools"));
    NamedMenuItem(tools, "SpellChecker1", tr("Spell Checker"));
    NamedMenuItem(tools, "Thesaurus1", tr("Thesaurus"));
    // The menu and its items exist but stay hidden through the menu's action.
    Tools1 = tools->menuAction();
    Tools1->setVisible(false);

    pmRtf = new QMenu(this);
    pmRtf->setObjectName(QStringLiteral("pmRtf"));
    QAction *undo = NamedMenuItem(pmRtf, "Undo2", tr("Undo"));
    QAction *cut2 = NamedMenuItem(pmRtf, "Cut2", tr("Cut"));
    QAction *copy2 = NamedMenuItem(pmRtf, "Copy2", tr("Copy"));
    QAction *paste2 = NamedMenuItem(pmRtf, "Paste2", tr("Paste"));
    QAction *delete2 = NamedMenuItem(pmRtf, "Delete2", tr("Delete"));
    QAction *select2 = NamedMenuItem(pmRtf, "SelectAll2", tr("Select All"));
    // The pop-up commands that change text ask this first. It matters most for Delete, since an
    // edit through a QTextCursor ignores the read-only state of the QTextEdit.
    const auto writable = [this] { return !rtDocument->isReadOnly(); };
    connect(undo, &QAction::triggered, this, [this, writable] { if (writable()) rtDocument->undo(); });
    connect(cut2, &QAction::triggered, this, [this, writable] { if (writable()) rtDocument->cut(); });
    connect(copy2, &QAction::triggered, this, [this] { rtDocument->copy(); });
    connect(paste2, &QAction::triggered, this, [this, writable] { if (writable()) rtDocument->paste(); });
    connect(delete2, &QAction::triggered, this, [this, writable] {
        if (writable())
            rtDocument->textCursor().removeSelectedText();
    });
    connect(select2, &QAction::triggered, this, [this] { rtDocument->selectAll(); });
}

// Needs the vertical layout already installed on the window, as it appends the finished panel to
// it.
void TfmBaseDocEditor::buildToolPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("ToolPanel"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    // Captures the local panel and row by reference, so it may only be used inside this method;
    // the panel owns the buttons.
    const auto button = [&](const char *name, const QString &text, const QString &hint) {
        auto *result = new QToolButton(panel);
        result->setObjectName(QLatin1String(name));
        result->setText(text);
        result->setToolTip(hint);
        result->setToolButtonStyle(Qt::ToolButtonTextOnly);
        row->addWidget(result);
        return result;
    };
    sbPrint = button("sbPrint", tr("Print"), tr("Print"));
    sbSaveEdt = button("sbSaveEdt", tr("Save"), tr("Save Edits"));
    sbPrintPreview = button("sbPrintPreview", tr("Preview"), tr("Preview"));
    sbMergeEmail = button("sbMergeEmail", tr("E-mail"), tr("Merge To E-mail"));
    sbView = button("sbView", tr("View"), tr("View in Word"));
    sbAttach = button("sbAttach", tr("Attach"), tr("Save as Res Card Attachment"));
    bExit = button("bExit", tr("Exit"), tr("Exit"));
    cbIncH = new QCheckBox(tr("Include Header"), panel);
    cbIncH->setObjectName(QStringLiteral("cbIncH"));
    cbIncF = new QCheckBox(tr("Include Footer"), panel);
    cbIncF->setObjectName(QStringLiteral("cbIncF"));
    row->addSpacing(12);
    row->addWidget(cbIncH);
    row->addWidget(cbIncF);
    row->addStretch(1);
    // The cast holds only while the constructor installs a QVBoxLayout as the window's layout.
    static_cast<QVBoxLayout *>(layout())->addWidget(panel);
}

void TfmBaseDocEditor::buildEditToolBar()
{
    WPToolBar2 = new QToolBar(this);
    WPToolBar2->setObjectName(QStringLiteral("WPToolBar2"));
    WPToolBar2->addAction(tr("Copy"), this, [this] { rtDocument->copy(); });
    WPToolBar2->addAction(tr("Cut"), this, [this] { rtDocument->cut(); });
    WPToolBar2->addAction(tr("Paste"), this, [this] { rtDocument->paste(); });
    WPToolBar2->addAction(tr("Select All"), this, [this] { rtDocument->selectAll(); });
    WPToolBar2->addSeparator();
    WPToolBar2->addAction(tr("Find"), this, &TfmBaseDocEditor::findText);
    WPToolBar2->addAction(tr("Replace"), this, &TfmBaseDocEditor::replaceText);
    WPToolBar2->addSeparator();
    WPToolBar2->addAction(tr("Bullets"), this, [this] { toggleList(QTextListFormat::ListDisc); });
    WPToolBar2->addAction(tr("Numbering"), this, [this] { toggleList(QTextListFormat::ListDecimal); });
}

// Runs once, at the end of construction. Menu items and buttons for the same command lead to the
// same method, so a change there covers both.
void TfmBaseDocEditor::connectCommands()
{
    connect(New1, &QAction::triggered, this, &TfmBaseDocEditor::NewDocument);
    connect(Load1, &QAction::triggered, this, &TfmBaseDocEditor::LoadFromFile);
    connect(Close1, &QAction::triggered, this, &TfmBaseDocEditor::CloseDocument);
    // Save and Save As do the same: both ask for a file name every time, and so does the Save
    // button.
    for (QAction *save : {Save1, SaveAs1})
        connect(save, &QAction::triggered, this, [this] { SaveDocumentAs(); });
    connect(sbSaveEdt, &QToolButton::clicked, this, [this] { SaveDocumentAs(); });
    // The menu items mirror the check boxes; a change of a box adds or removes its room.
    connect(IncludeGlobalHeader1, &QAction::triggered, this, [this](bool on) { cbIncH->setChecked(on); });
    connect(IncludeGlobalFooter1, &QAction::triggered, this, [this](bool on) { cbIncF->setChecked(on); });
    // No loop arises here: setHeaderIncluded sets the menu item with setChecked, which does not
    // emit triggered, so the item does not call back to the box.
    connect(cbIncH, &QCheckBox::toggled, this, &TfmBaseDocEditor::setHeaderIncluded);
    connect(cbIncF, &QCheckBox::toggled, this, &TfmBaseDocEditor::setFooterIncluded);
    connect(PageSetup1, &QAction::triggered, this, &TfmBaseDocEditor::pageSetup);
    connect(PrintPreview1, &QAction::triggered, this, &TfmBaseDocEditor::PreviewDocument);
    connect(sbPrintPreview, &QToolButton::clicked, this, &TfmBaseDocEditor::PreviewDocument);
    connect(Print1, &QAction::triggered, this, &TfmBaseDocEditor::PrintDocument);
    connect(sbPrint, &QToolButton::clicked, this, &TfmBaseDocEditor::PrintDocument);
    connect(sbView, &QToolButton::clicked, this, &TfmBaseDocEditor::ViewInWord);
    connect(sbMergeEmail, &QToolButton::clicked, this, &TfmBaseDocEditor::MergeToEmail);
    connect(sbAttach, &QToolButton::clicked, this, &TfmBaseDocEditor::sbAttachClick);
    connect(Exit1, &QAction::triggered, this, &QWidget::close);
    connect(bExit, &QToolButton::clicked, this, &QWidget::close);
    connect(Find1, &QAction::triggered, this, &TfmBaseDocEditor::findText);
    connect(FindNext1, &QAction::triggered, this, &TfmBaseDocEditor::FindNext);
    connect(Replace1, &QAction::triggered, this, &TfmBaseDocEditor::replaceText);
    connect(rtDocument, &QTextEdit::customContextMenuRequested, this,
            [this](const QPoint &at) { pmRtf->popup(rtDocument->mapToGlobal(at)); });
    // Every content change sets the flag, including those made by code. Methods that load or clear
    // the document must therefore reset IsEdited after their last change to the text.
    connect(rtDocument->document(), &QTextDocument::contentsChanged, this, [this] { IsEdited = true; });
}

// Copies the request into the editor and has to run before the first show, because formShow reads
// the file name, branch, profile and margins from these fields.
void TfmBaseDocEditor::SetUp(const DocumentEditorRequest &request)
{
    FDocFileName = request.fileName;
    IsTextFormat = request.isTextFormat;
    setWindowTitle(request.caption);
    RecordNo = request.recordNo;
    ProfileNo = request.profileNo;
    ProfileName = request.profileName;
    ResPassDataset = request.passengers;
    BranchNo = request.branchNo;
    HeaderPageInd = request.headerPageInd;
    FooterPageInd = request.footerPageInd;
    UseGlobalHeaderFooter = request.useGlobalHeaderFooter;
    LoginAgentRec = request.loginAgent;
    RescardAgentRec = request.rescardAgent;
    Rescard = request.rescard;
    OnAttached = request.attached;
    // The designs only fill the sections here; their heights enter the margins later, when the
    // include boxes are ticked.
    LoadDesigns(request.designs);
    SetMargins(request.margins);
}

// The blobs come in a fixed order: page header, page footer, report header, report footer. A
// change of heights while their room is counted in m_page would make the later subtraction wrong,
// so SetUp lets SetMargins follow, which starts the count anew.
void TfmBaseDocEditor::LoadDesigns(const std::array<QByteArray, 4> &designs)
{
    ReportPageSection *sections[] = {sdHeader.get(), sdFooter.get(), sdRepHeader.get(), sdRepFooter.get()};
    for (size_t i = 0; i < designs.size(); ++i) {
        // Clearing first means an empty blob leaves an empty section rather than an earlier design
        // or the default content.
        sections[i]->Clear();
        if (!designs[i].isEmpty())
            sections[i]->LoadFromBlob(designs[i]);
    }
}

// Expects inches in the order left, top, right, bottom, without room for headers or footers. The
// paper size is kept, as only the margins of the copied layout change.
void TfmBaseDocEditor::SetMargins(const std::array<double, 4> &inches)
{
    RtfCodec::PageLayout page = m_page;
    page.marginLeft = twips(inches[0]);
    page.marginTop = twips(inches[1]);
    page.marginRight = twips(inches[2]);
    page.marginBottom = twips(inches[3]);
    takePage(page);
}

// Makes a layout without header and footer room the current one. Both flags drop to false to
// match, so the next setHeaderIncluded(true) or setFooterIncluded(true) adds the room once.
void TfmBaseDocEditor::takePage(const RtfCodec::PageLayout &page)
{
    m_page = page;
    m_headerAdded = m_footerAdded = false;
    // The text gets what the side margins leave of the paper: with paper 12240 twips wide and 725
    // on either side, 10790 twips, converted to pixels.
    rtDocument->setLineWrapColumnOrWidth(
        int((m_page.paperWidth - m_page.marginLeft - m_page.marginRight) / RtfCodec::TwipsPerPixel));
}

void TfmBaseDocEditor::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // A window can receive several show events. Running formShow again would reload the file over
    // the user's edits, so it runs for the first one only.
    if (!m_shown) {
        m_shown = true;
        formShow();
    }
}

// Finishes the set-up once the window appears. The file is loaded before the boxes are ticked,
// because ticking them changes m_page, which has to hold the plain set-up margins by then.
void TfmBaseDocEditor::formShow()
{
    DocumentPages::SetUpPrinter(m_printer, m_page);
    rtDocument->setFocus();
    const RtfCodec::PageLayout setUp = m_page;
    // A file that fails to load is reported, and the rest of the set-up still runs, leaving a
    // usable editor.
    try {
        if (!FDocFileName.isEmpty())
            LoadDocument();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, QString::fromUtf8(error.what()));
    }
    m_page = setUp; // a margin stored in the file never replaces the set-up's
    cbIncH->setText(UseGlobalHeaderFooter ? tr("Include Global Header") : tr("Include Branch Header"));
    cbIncF->setText(UseGlobalHeaderFooter ? tr("Include Global Footer") : tr("Include Branch Footer"));
    // One design with any height is enough to tick both boxes; a side without a design then adds
    // 0. Ticking fires setHeaderIncluded and setFooterIncluded, which widen the margins. With a
    // top margin of 725, a page header of 1440 and a report header of 720, marginTop becomes 2885.
    if (HeaderSpace() > 0 || FooterSpace() > 0 || heightOf(sdRepHeader) > 0 || heightOf(sdRepFooter) > 0) {
        cbIncH->setChecked(true);
        cbIncF->setChecked(true);
    }
    const DocumentEditorSources &sources = DocumentEditorSources::Current();
    m_branch = std::make_unique<DataSet>();
    if (sources.loadBranch)
        sources.loadBranch(BranchNo, *m_branch);
    // MISC1 is optional: an inactive branch data set or one without that field gives an empty
    // string, which ProcessHeaderFooterField passes on to the VAT step.
    bmisc1 = m_branch->isActive() && m_branch->findField(QStringLiteral("MISC1"))
                 ? m_branch->fieldByName(QStringLiteral("MISC1")).asString()
                 : QString();
    pmisc1 = sources.clientVatNo ? sources.clientVatNo(ProfileNo) : QString();
    // Buttons stay disabled when the service behind them is absent or refuses, and attaching needs
    // a res card.
    sbView->setEnabled(sources.mayViewInWord && sources.mayViewInWord());
    sbMergeEmail->setEnabled(ReportEmailForms::Available());
    sbPrint->setEnabled(PrintSetupDialogs::Instance() != nullptr);
    Print1->setEnabled(sbPrint->isEnabled());
    sbAttach->setEnabled(Rescard != nullptr);
}

// Replaces the text with the content of FDocFileName, tidies it and marks it unedited. It throws
// if the file cannot be opened. The RTF reader is handed m_page and may change it, so both callers
// save the layout before and restore it after.
void TfmBaseDocEditor::LoadDocument()
{
    QFile file(FDocFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(tr("Cannot open file %1.").arg(FDocFileName));
    const QByteArray bytes = file.readAll();
    QTextDocument *document = rtDocument->document();
    if (IsTextFormat) {
        rtDocument->clear();
        QTextCharFormat courier;
        courier.setFontFamilies({QStringLiteral("Courier New")});
        courier.setFontPointSize(12);
        QTextCursor cursor(document);
        // Carriage returns are dropped so that a CR LF pair makes one line break.
        cursor.insertText(QString::fromUtf8(bytes).remove(u'\r'), courier);
    } else {
        RtfCodec::read(bytes, document, &m_page);
    }
    // The pages break by themselves.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.pageBreakPolicy() == QTextFormat::PageBreak_Auto)
            continue;
        format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        QTextCursor(block).setBlockFormat(format);
    }
    // Trailing lines that hold nothing but blanks go, up to the last line with text.
    while (document->blockCount() > 1 && document->lastBlock().text().trimmed().isEmpty()) {
        // The selection runs from the end of the line before to the end of the document, so it
        // includes the paragraph break and removing it takes away the whole last line.
        QTextCursor cursor(document->lastBlock().previous());
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        const int before = document->blockCount();
        cursor.removeSelectedText();
        // If the removal did not reduce the number of blocks, another round would not either, and
        // the loop would never end.
        if (document->blockCount() == before)
            break;
    }
    rtDocument->moveCursor(QTextCursor::Start);
    // CloseDocument hides the text editor, so a load has to show it again.
    rtDocument->setVisible(true);
    document->setModified(false);
    IsNew = false;
    // Comes after all the tidying, because each of those edits set the flag through
    // contentsChanged.
    IsEdited = false;
}

int TfmBaseDocEditor::HeaderSpace() const
{
    return heightOf(sdHeader) + heightOf(sdRepHeader);
}

int TfmBaseDocEditor::FooterSpace() const
{
    return heightOf(sdFooter) + heightOf(sdRepFooter);
}

// Brings the top margin in line with the box. The check against m_headerAdded makes repeated calls
// harmless: the room is added or taken off only when the state really changes.
void TfmBaseDocEditor::setHeaderIncluded(bool included)
{
    IncludeGlobalHeader1->setChecked(included);
    if (included == m_headerAdded)
        return;
    m_page.marginTop += included ? HeaderSpace() : -HeaderSpace();
    m_headerAdded = included;
}

void TfmBaseDocEditor::setFooterIncluded(bool included)
{
    IncludeGlobalFooter1->setChecked(included);
    if (included == m_footerAdded)
        return;
    m_page.marginBottom += included ? FooterSpace() : -FooterSpace();
    m_footerAdded = included;
}

// Takes the header and footer room out of the margins but leaves the flags set, so that
// addIncludedSpace knows what to put back. The two belong in pairs, unless takePage resets the
// flags in between.
void TfmBaseDocEditor::removeIncludedSpace()
{
    if (m_headerAdded)
        m_page.marginTop -= HeaderSpace();
    if (m_footerAdded)
        m_page.marginBottom -= FooterSpace();
}

void TfmBaseDocEditor::addIncludedSpace()
{
    if (m_headerAdded)
        m_page.marginTop += HeaderSpace();
    if (m_footerAdded)
        m_page.marginBottom += FooterSpace();
}

// The dialog works on a copy of the plain margins. With 2160 twips of header room in a top margin
// of 2885 it shows 725; if the user enters 1440, the room is added again and m_page holds 3600.
void TfmBaseDocEditor::pageSetup()
{
    removeIncludedSpace();
    const DocumentEditorSources &sources = DocumentEditorSources::Current();
    RtfCodec::PageLayout page = m_page;
    // Without a usEdition source the dialog is told that this is the US edition.
    if (RichTextCommands::EditPageLayout(this, m_printer, page, !sources.usEdition || sources.usEdition())) {
        // The new margins are without the room; the boxes add it again.
        takePage(page);
        setHeaderIncluded(cbIncH->isChecked());
        setFooterIncluded(cbIncF->isChecked());
        DocumentPages::SetUpPrinter(m_printer, m_page);
        return;
    }
    // Cancelled: the flags are still set, so the old margins come back unchanged.
    addIncludedSpace();
    DocumentPages::SetUpPrinter(m_printer, m_page);
}

// Lays the document out anew at each call, so the page count matches the present text and margins.
std::unique_ptr<DocumentPages> TfmBaseDocEditor::Pages() const
{
    return std::make_unique<DocumentPages>(*rtDocument->document(), m_page);
}

// Draws the designs of one page into the room that the ticked boxes added to the margins; all
// positions are in inches from the paper's edge. The page number is stored first because the field
// callback reads it through ProcessHeaderFooterField.
void TfmBaseDocEditor::PaintHeaderFooter(QPainter &painter, int page, int pageCount, double dpi)
{
    CurrentPageNo = page;
    SectionCanvas canvas;
    canvas.painter = &painter;
    canvas.dpi = dpi;
    canvas.page = page;
    canvas.field = [this](const QString &caption) { return ProcessHeaderFooterField(caption); };
    canvas.image = [](const QString &caption) {
        QImage picture;
        const DocumentEditorSources &sources = DocumentEditorSources::Current();
        // Without a logo source an empty image is handed over.
        HeaderFooterFuncs::ProcessLogoImageField(caption, picture, sources.agentLogo ? sources.agentLogo() : QImage());
        return picture;
    };
    const double left = m_page.marginLeft / TwipsPerInch;
    const double top = m_page.marginTop / TwipsPerInch;
    const double pageHeight = m_page.paperHeight / TwipsPerInch;
    const double bottom = m_page.marginBottom / TwipsPerInch;
    const double pageHeader = heightOf(sdHeader) / TwipsPerInch;
    const double reportHeader = heightOf(sdRepHeader) / TwipsPerInch;
    const double pageFooter = heightOf(sdFooter) / TwipsPerInch;
    // The report header belongs to page 1 only and sits above the page header, whose lower edge
    // meets the text. With a top margin of 2885 twips, a page header of 1440 and a report header
    // of 720, the report header starts at 725 twips and the page header at 1445. HeaderPageInd
    // decides which pages carry the page header.
    if (IncludeGlobalHeader1->isChecked()) {
        if (page == 1)
            sdRepHeader->Draw(canvas, left, top - pageHeader - reportHeader);
        if (RPPFuncs::SectionOnPage(HeaderPageInd, page))
            sdHeader->Draw(canvas, left, top - pageHeader);
    }
    // Footers start where the text area ends. The report footer appears on the last page only,
    // below the height of the page footer, and keeps that distance even if the page footer is not
    // drawn there.
    if (IncludeGlobalFooter1->isChecked()) {
        if (RPPFuncs::SectionOnPage(FooterPageInd, page))
            sdFooter->Draw(canvas, left, pageHeight - bottom);
        if (page == pageCount)
            sdRepFooter->Draw(canvas, left, pageHeight - bottom + pageFooter);
    }
}

// Turns a field caption of a design into its text. The branch data is asked first, then the page
// number, the record number or the general lookup, and the VAT and agent steps run last for every
// caption.
QString TfmBaseDocEditor::ProcessHeaderFooterField(const QString &caption)
{
    QString value;
    HeaderFooterFuncs::GetBranchFieldValue(m_branch && m_branch->isActive() ? m_branch.get() : nullptr, caption, value);
    if (caption == u"Page No.") {
        value = QString::number(CurrentPageNo);
    } else if (caption == u"Res Card  Number") {
        value = QString::number(RecordNo);
    } else {
        const DocumentEditorSources &sources = DocumentEditorSources::Current();
        RPPFuncs::GetHeaderFooterFieldValue(nullptr, QString(), caption, value,
                                            sources.agentName ? sources.agentName() : QString());
    }
    ReportCaptions::VATCaptionValue(caption, pmisc1, bmisc1, value);
    ReportCaptions::AgentCaptionValue(RescardAgentRec, LoginAgentRec, caption, value);
    return value;
}

// The common path for printer, preview and PDF. It paints either the whole document or the given
// selection, and PageCount is then the count of what is painted, so the report footer falls on the
// last page of a printed selection too.
void TfmBaseDocEditor::paintDocument(QPrinter &printer, int from, int to, int copies, const QTextDocument *selection)
{
    const DocumentPages pages(selection ? *selection : *rtDocument->document(), m_page);
    PageCount = pages.PageCount();
    pages.Paint(printer, from, to, copies, [this](QPainter &painter, int page, int count, double dpi) {
        PaintHeaderFooter(painter, page, count, dpi);
    });
}

void TfmBaseDocEditor::PrintDocument()
{
    PrintSetupDialogs *dialogs = PrintSetupDialogs::Instance();
    if (!dialogs)
        return;
    // Printing itself happens in DoPrinting, which the dialog calls with itself as the sender.
    dialogs->Show(this, m_printer, 1, [this](QObject *sender) { DoPrinting(sender); });
}

// Reads the range and copies from the dialog that called back, and throws if the sender is not a
// print setup dialog.
void TfmBaseDocEditor::DoPrinting(QObject *sender)
{
    PrintSetupDialogs *dialogs = PrintSetupDialogs::Instance();
    const std::optional<PrintSetupDialogs::Choice> choice = dialogs ? dialogs->ChoiceOf(sender) : std::nullopt;
    if (!choice)
        throw Exception(QStringLiteral("Sender is not TfmPrintSetup"));
    // Keeps the copies between 1 and 9999, so 0 prints one copy.
    const int copies = qBound(1, choice->copies, 9999);
    DocumentPages::SetUpPrinter(m_printer, m_page);
    ToPrinter = true;
    // The destructor switches ToPrinter off on every way out, also when painting throws.
    struct PrinterMode
    {
        bool &on;
        ~PrinterMode() { on = false; }
    } mode{ToPrinter};
    switch (choice->range) {
    case PrintSetupDialogs::Choice::Range::All:
        rtDocument->moveCursor(QTextCursor::Start);
        // INT_MAX as the last page sets no limit, so the caller need not know the page count.
        paintDocument(m_printer, 1, INT_MAX, copies);
        break;
    case PrintSetupDialogs::Choice::Range::Pages:
        rtDocument->moveCursor(QTextCursor::Start);
        paintDocument(m_printer, choice->from, choice->to, copies);
        break;
    // The selected text goes into a document of its own, so its pages count from 1. The cursor is
    // not moved here as in the other cases, since that would drop the selection. The default font
    // is copied so that text without a font of its own looks the same.
    case PrintSetupDialogs::Choice::Range::Selection: {
        QTextDocument selection;
        selection.setDefaultFont(rtDocument->document()->defaultFont());
        QTextCursor(&selection).insertFragment(rtDocument->textCursor().selection());
        paintDocument(m_printer, 1, INT_MAX, copies, &selection);
        break;
    }
    }
}

// Writes the margins as they stand in m_page, with the header and footer room if the boxes are
// ticked; SaveDocumentTo takes that room out first.
QByteArray TfmBaseDocEditor::documentRtf() const
{
    return RtfCodec::write(*rtDocument->document(), &m_page);
}

// Shows the preview as a modal window made for this call. The window does not hold the document
// itself but gets callbacks that paint it or give its RTF or plain text on request.
void TfmBaseDocEditor::PreviewDocument()
{
    if (!DocPreview) {
        DocPreview = new TfmBaseDocPreview(&m_printer, this);
        connect(DocPreview->SBPrint, &QToolButton::clicked, this, &TfmBaseDocEditor::PrintDocument);
        DocPreview->SBPrint->setEnabled(PrintSetupDialogs::Instance() != nullptr);
    }
    PrintFromPreview = true;
    // Clean-up runs when the method ends, also by an exception: the flag goes off, the preview is
    // deleted so that the next call makes a new one, and the cursor returns to the start.
    struct PreviewFlag
    {
        TfmBaseDocEditor &editor;
        ~PreviewFlag()
        {
            editor.PrintFromPreview = false;
            delete editor.DocPreview.data();
            editor.rtDocument->moveCursor(QTextCursor::Start);
        }
    } flag{*this};
    DocumentPages::SetUpPrinter(m_printer, m_page);
    PageCount = Pages()->PageCount();
    TfmBaseDocPreview::Document shown;
    shown.paint = [this](QPrinter &printer) { paintDocument(printer, 1, INT_MAX, 1); };
    shown.rtf = [this] { return documentRtf(); };
    shown.plainText = [this] { return rtDocument->toPlainText(); };
    DocPreview->Attach(std::move(shown));
    DocPreview->setWindowState(DocPreview->windowState() | Qt::WindowMaximized);
    DocPreview->exec();
}

// Returns true only when the file was written. A cancelled file dialog and a failed write both
// give false, which askToSave passes on to stop the command that asked.
bool TfmBaseDocEditor::SaveDocumentAs()
{
    const QString fileName = DocumentFileDialogs::Choose(*SaveDialog, tr("Save Itinerary"), QStringLiteral("*.rtf"));
    if (fileName.isEmpty())
        return false;
    try {
        SaveDocumentTo(fileName);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

// Saves the margins without header and footer room, so the file does not carry space that belongs
// to the designs.
void TfmBaseDocEditor::SaveDocumentTo(const QString &fileName)
{
    removeIncludedSpace();
    const QByteArray rtf = documentRtf();
    // The room is put back before the file is touched, so a failed write, which throws, leaves
    // m_page whole. IsEdited then stays true, as it is cleared only after a complete write.
    addIncludedSpace();
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(rtf) != rtf.size())
        throw Exception(tr("Cannot write file %1.").arg(fileName));
    IsEdited = false;
}

// Writes a copy and opens it in the desktop's program for RTF; edits made there do not come back
// into the editor. Returns an empty name if viewing is not allowed, and the file name even if no
// program started.
QString TfmBaseDocEditor::ViewInWord()
{
    const DocumentEditorSources &sources = DocumentEditorSources::Current();
    if (!sources.mayViewInWord || !sources.mayViewInWord())
        return {};
    // The copy lies in the editor's private folder, which goes with the editor.
    const QString name = QStringLiteral("RTF") + QDateTime::currentDateTime().toString(QStringLiteral("yyMMddhhmmsszzz"));
    const QString fileName = m_privateFiles.writeFile(name + QStringLiteral(".rtf"), documentRtf());
    const DesktopHandler handler = FindDesktopHandler(fileName);
    // The empty check must come first, as first() needs an element. The first entry is the program
    // and the others are its arguments; started detached, it keeps running after the editor
    // closes.
    if (handler.command.isEmpty() || !QProcess::startDetached(handler.command.first(), handler.command.mid(1)))
        MessagePresenter::instance().showError(this, tr("No program could open %1.").arg(fileName));
    return fileName;
}

// Every call gets a folder of its own, so the PDF can carry a plain name such as "Trip
// Statement.pdf" without meeting an earlier one.
QString TfmBaseDocEditor::CreateEmailPdf()
{
    const WaitCursorScope wait;
    auto folder = std::make_unique<PrivateTempDir>(QStringLiteral("CS"));
    const QString caption = windowTitle();
    const QString name = (caption == u"Itinerary No Pricing" ? QStringLiteral("Itinerary") : caption) + QStringLiteral(".pdf");
    const QString fileName = folder->createFile(name);
    ExportPdf(fileName);
    // The folder is kept with the editor so that the attached PDF stays on disk after this method
    // returns. If the export throws, the folder is not kept.
    m_emailFolders.push_back(std::move(folder));
    return fileName;
}

// Uses a separate printer object, so the user's choices in m_printer are left alone.
void TfmBaseDocEditor::ExportPdf(const QString &fileName)
{
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(fileName);
    pdf.setCreator(QStringLiteral("Kestrovane"));
    DocumentPages::SetUpPrinter(pdf, m_page);
    paintDocument(pdf, 1, INT_MAX, 1);
}

// Hands the mail form the document as RTF and also attaches it as a PDF. Does nothing if no mail
// form can be made.
void TfmBaseDocEditor::MergeToEmail()
{
    std::unique_ptr<ReportEmailForm> form = ReportEmailForms::Create();
    if (!form)
        return;
    form->SetFormattedDocument(RtfCodec::write(*rtDocument->document(), &m_page));
    const QString pdf = CreateEmailPdf();
    if (!pdf.isEmpty())
        form->AddAttachment(pdf);
    form->HideReportAttachment();
    // A profile number counts from 1 and a record number from 0. With profile 0 and record 15 the
    // form gets -1 for the profile and 15 for the record; with neither, it opens without a record.
    if (ProfileNo > 0 || RecordNo >= 0)
        form->ShowForRecord(ProfileNo > 0 ? ProfileNo : -1, RecordNo);
    else
        form->ShowAdHoc();
}

// The window title tells the kind of document, so the captions given to SetUp must match these
// strings exactly. Any other title counts as an itinerary. The message pointer must not be null.
QString TfmBaseDocEditor::attachmentPrefix(QString *message) const
{
    const QString caption = windowTitle();
    if (caption == u"Client Quote") {
        *message = tr("Trip Proposal saved as Res Card Attachment.");
        return QStringLiteral("Prop");
    }
    if (caption == u"Trip Statement") {
        *message = tr("Trip Statement saved as Res Card Attachment.");
        return QStringLiteral("Stmt");
    }
    *message = tr("Itinerary saved as Res Card Attachment.");
    return QStringLiteral("Itin");
}

// Exports a PDF, adds it to the res card's attachments and deletes the exported file. After a
// failure neither the callback nor the success message follows.
void TfmBaseDocEditor::sbAttachClick()
{
    if (!Rescard)
        return;
    MessagePresenter &messages = MessagePresenter::instance();
    QString message;
    const QString prefix = attachmentPrefix(&message);
    try {
        // Only the name part of the temporary file name is used; the file itself is made in the
        // editor's private folder.
        const QString fileName = m_privateFiles.createFile(QFileInfo(GetTempPdfFileName(prefix)).fileName());
        ExportPdf(fileName);
        rtDocument->moveCursor(QTextCursor::Start);
        AddAttachment(Rescard->cdsAttach(), 1, fileName, {}, true, windowTitle());
        QFile::remove(fileName);
    } catch (const std::exception &error) {
        messages.showError(this, QString::fromUtf8(error.what()));
        return;
    }
    if (OnAttached)
        OnAttached();
    messages.showInformation(this, message);
}

// Returns true when the caller may go on: nothing was edited, the user chose No, or the save
// succeeded. Cancel, and Yes followed by a cancelled or failed save, return false and keep the
// text.
bool TfmBaseDocEditor::askToSave()
{
    if (!IsEdited)
        return true;
    switch (MessagePresenter::instance().askYesNoCancel(this, tr("Document changed. Save changes?"))) {
    case QMessageBox::Yes:
        return SaveDocumentAs();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void TfmBaseDocEditor::NewDocument()
{
    if (!askToSave())
        return;
    rtDocument->setVisible(true);
    // Clearing the text sets IsEdited through contentsChanged, so the flag is reset below.
    rtDocument->clear();
    rtDocument->setFocus();
    IsNew = true;
    IsEdited = false;
}

// Nothing changes until the user has picked a file: cancelling the question or the file dialog
// leaves the document as it is.
void TfmBaseDocEditor::LoadFromFile()
{
    if (!askToSave())
        return;
    const QString fileName = DocumentFileDialogs::Choose(*OpenDialog, tr("Load Document"), QStringLiteral("*.rtf"));
    if (fileName.isEmpty())
        return;
    if (DoDelete && !FDocFileName.isEmpty())
        QFile::remove(FDocFileName); // the generated document is the editor's; the agent's own file is not
    DoDelete = false;
    rtDocument->clear();
    FDocFileName = fileName;
    // The content decides the format, not the file extension; the first 64 bytes are enough for
    // the test.
    IsTextFormat = !RtfCodec::looksLikeRtf([&] {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.read(64) : QByteArray();
    }());
    // The set-up's margins stay, with the header and footer room the boxes include.
    const RtfCodec::PageLayout kept = m_page;
    try {
        LoadDocument();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, QString::fromUtf8(error.what()));
    }
    // Also runs after a failed load, since the reader may have changed the margins before it
    // stopped.
    m_page = kept;
}

// Hides the text editor, which NewDocument or a load shows again; the window itself stays open.
void TfmBaseDocEditor::CloseDocument()
{
    if (!askToSave())
        return;
    rtDocument->clear();
    rtDocument->setVisible(false);
    IsNew = true;
    IsEdited = false;
}

// LastFind is shared by find, find next and replace, so each command starts from the last search.
void TfmBaseDocEditor::findText()
{
    if (RichTextCommands::AskFind(this, LastFind))
        FindNext();
}

void TfmBaseDocEditor::FindNext()
{
    RichTextCommands::FindNext(rtDocument, LastFind, this);
}

void TfmBaseDocEditor::replaceText()
{
    RichTextCommands::ReplaceAll(rtDocument, LastFind, this);
}

void TfmBaseDocEditor::chooseFont()
{
    // Only the name and the size are taken; style and colour stay.
    RichTextCommands::ChooseFont(rtDocument, RichTextCommands::FontParts::NameAndSize, this);
}

void TfmBaseDocEditor::paragraphDialog()
{
    RichTextCommands::ParagraphDialog(rtDocument, this);
}

// The style comes as an int holding a QTextListFormat::Style value, such as ListDisc for bullets
// or ListDecimal for numbers.
void TfmBaseDocEditor::toggleList(int style)
{
    RichTextCommands::ToggleList(rtDocument, QTextListFormat::Style(style));
}

// Closing follows the same rule as New, Load and Close: false means that the user cancelled or the
// save did not succeed.
bool TfmBaseDocEditor::FormCloseQuery()
{
    return askToSave();
}
