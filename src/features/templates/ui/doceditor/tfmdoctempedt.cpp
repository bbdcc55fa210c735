/*
 * Builds the template window with its menus, Document and Template pages, and routes the commands
 * to the editor in use. That editor is m_activeRT, which follows focus, page changes and the
 * pop-up menu, and which the Edit, Format and Find commands read at the moment they run.
 * SetDocTempMode decides which page and commands are shown, and refreshTemplateCommands then
 * settles which may be used. Header and footer heights pass through m_margins, and applyPage turns
 * the paper and side margins into the editor's wrap width.
 */
#include "features/templates/ui/doceditor/tfmdoctempedt.h"

#include "features/documents/client/doctemppreviewopener.h"
#include "features/reports/client/printsetupdialogs.h"
#include "features/templates/client/tdmdoctemplatesclient.h"
#include "features/templates/ui/doceditor/documentmergepage.h"
#include "features/templates/ui/doceditor/documentprintrun.h"
#include "ui/documentpages.h"
#include "ui/documentruler.h"
#include "ui/formbuilder.h"
#include "ui/richtextcommands.h"
#include "ui/tdmspellchecker.h"
#include "ui/wpfuncs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString editorText(const char *text)
{
    return QCoreApplication::translate("TfmDocTempEdt", text);
}

/// The template and document editors' tool bar; its spelling button runs `spelling`.
QToolBar *makeFormatToolBar(const char *name, QTextEdit *editor, QWidget *parent, QAction *spelling)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(QLatin1String(name));
    // Only the property being changed is set in an otherwise empty format, so merging it leaves
    // the font, size and other styles of the selection as they were.
    const auto format = [editor](auto change) {
        QTextCharFormat chosen;
        change(chosen, editor->currentCharFormat());
        editor->mergeCurrentCharFormat(chosen);
    };
    bar->addAction(editorText("Bold"), editor, [format] {
        format([](QTextCharFormat &to, const QTextCharFormat &now) {
            // Anything heavier than normal counts as bold, so a demi-bold text goes to normal on
            // the first click rather than to bold.
            to.setFontWeight(now.fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
        });
    });
    bar->addAction(editorText("Italic"), editor, [format] {
        format([](QTextCharFormat &to, const QTextCharFormat &now) { to.setFontItalic(!now.fontItalic()); });
    });
    bar->addAction(editorText("Underline"), editor, [format] {
        format([](QTextCharFormat &to, const QTextCharFormat &now) { to.setFontUnderline(!now.fontUnderline()); });
    });
    bar->addSeparator();
    bar->addAction(editorText("Left"), editor, [editor] { editor->setAlignment(Qt::AlignLeft); });
    bar->addAction(editorText("Centre"), editor, [editor] { editor->setAlignment(Qt::AlignHCenter); });
    bar->addAction(editorText("Right"), editor, [editor] { editor->setAlignment(Qt::AlignRight); });
    bar->addSeparator();
    bar->addAction(editorText("Bullets"), editor, [editor] { RichTextCommands::ToggleList(editor, QTextListFormat::ListDisc); });
    bar->addAction(editorText("Numbering"), editor, [editor] { RichTextCommands::ToggleList(editor, QTextListFormat::ListDecimal); });
    QAction *picture = bar->addAction(editorText("Picture"), editor, [editor] {
        // Read-only stops typing but not changes made by code, so the dialog must be held back
        // here.
        if (!editor->isReadOnly())
            WPFuncs::InsertPictureDialog(editor);
    });
    picture->setToolTip(editorText("Insert Picture"));
    // The button triggers the menu's own action, so both share one handler and a disabled menu
    // item also makes the button do nothing. The object name set below is how the constructor
    // finds the button to remove it.
    QAction *spellButton = bar->addAction(editorText("Spelling"), spelling, &QAction::trigger);
    spellButton->setObjectName(QStringLiteral("SpellCheckButton"));
    spellButton->setToolTip(editorText("Spell Checker"));
    return bar;
}

/// The editors' pop-up menu, acting on the editor `active` answers: Undo and Paste only while it is writable,
/// Cut and Delete only with a selection too.
QMenu *makeEditPopup(QWidget *parent, std::function<QTextEdit *()> active)
{
    auto *pmRtf = new QMenu(parent);
    const auto writable = [active] { return active() && !active()->isReadOnly(); };
    pmRtf->setObjectName(QStringLiteral("pmRtf"));
    QAction *undo = NamedMenuItem(pmRtf, "Undo2", editorText("Undo"));
    QAction *cut = NamedMenuItem(pmRtf, "Cut2", editorText("Cut"));
    NamedMenuItem(pmRtf, "Copy2", editorText("Copy"));
    QAction *paste = NamedMenuItem(pmRtf, "Paste2", editorText("Paste"));
    QAction *remove = NamedMenuItem(pmRtf, "Delete2", editorText("Delete"));
    NamedMenuItem(pmRtf, "SelectAll2", editorText("Select All"));
    // Worked out each time the menu is about to open, since the active editor, its read-only state
    // and its selection may have changed since the last time.
    QObject::connect(pmRtf, &QMenu::aboutToShow, pmRtf, [active, writable, undo, cut, paste, remove] {
        const bool selected = active() && active()->textCursor().hasSelection();
        undo->setEnabled(writable());
        paste->setEnabled(writable());
        cut->setEnabled(writable() && selected);
        remove->setEnabled(writable() && selected);
    });
    // One handler serves the whole menu and picks the command by object name, so these names must
    // stay the same as those given to the items above.
    QObject::connect(pmRtf, &QMenu::triggered, pmRtf, [active](QAction *action) {
        QTextEdit *editor = active();
        if (!editor)
            return;
        const QString name = action->objectName();
        if (name == u"Undo2")
            editor->undo();
        else if (name == u"Cut2")
            editor->cut();
        else if (name == u"Copy2")
            editor->copy();
        else if (name == u"Paste2")
            editor->paste();
        else if (name == u"Delete2")
            editor->textCursor().removeSelectedText();
        else if (name == u"SelectAll2")
            editor->selectAll();
    });
    return pmRtf;
}


} // namespace

// The order of the steps matters. The menus come first because the tool bars of both pages need
// SpellChecker1. The Document page is added before the Template page, giving them the tab indexes
// 0 and 1 that SetDocTempMode uses. The commands are connected once the pages, the field list and
// the print run exist, and the first mode is set after that.
TfmDocTempEdt::TfmDocTempEdt(DocTempEditorSources sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_sources(std::move(sources))
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("fmDocTempEdt"));
    setWindowTitle(tr("Document Templates"));
    m_margins.Reset(NewTemplatePage());
    m_templates = CreateClientDM<TdmDocTemplatesClient>(m_sources.connection);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    buildMenus();
    layout->setMenuBar(MainMenu);
    pcDocTemp = new QTabWidget(this);
    pcDocTemp->setObjectName(QStringLiteral("pcDocTemp"));
    pcDocTemp->addTab(buildDocumentPage(), tr("&Document"));
    pcDocTemp->addTab(buildTemplatePage(), tr("Te&mplate"));
    layout->addWidget(pcDocTemp, 1);
    lbDocTemp = new QListWidget(this);
    lbDocTemp->setObjectName(QStringLiteral("lbDocTemp"));
    lbDocTemp->addItems(m_sources.mergeFields.displayNames);
    lbDocTemp->resize(260, 300);
    lbDocTemp->hide();
    if (m_sources.spellChecking) {
        makeSpellCheckers();
    } else {
        // The login may not check spelling: the command goes and so do the tool bars' buttons.
        SpellChecker1->setEnabled(false);
        // Deleting an action also takes its button off the tool bar. The menu item is only
        // disabled, so the pointer to it stays valid for the other code.
        for (QToolBar *bar : {WPToolBar1, WPToolBar2})
            delete bar->findChild<QAction *>(QStringLiteral("SpellCheckButton"));
    }
    connectCommands();
    ckUseSecond->setChecked(true);
    // Set directly because setActiveRT goes by which editor is visible, and none is before the
    // window is shown; showEvent chooses again.
    m_activeRT = rtTemplate;
    SetDocTempMode(TDocTempMode::dtEditor);
    resize(1000, 720);
    // Without a key the state is neither read here nor saved when the window is destroyed. The
    // default size is set first, so it is what remains when there is no key.
    if (!m_sources.formStateKey.isEmpty())
        LoadFormState();
    if (m_sources.syncCopy)
        SetReadOnlyMode(true);
}

TfmDocTempEdt::~TfmDocTempEdt()
{
    if (!m_sources.formStateKey.isEmpty())
        SaveFormState();
    // The files handed to other programs last as long as the window and are removed with it. A
    // file that cannot be removed is passed over, as the result is not looked at.
    for (const QString &handedOff : std::as_const(m_handedOffFiles))
        QFile::remove(handedOff);
}

void TfmDocTempEdt::PrepareMerge()
{
    m_mergePage->PrepareMerge();
}

RtfCodec::PageLayout TfmDocTempEdt::NewTemplatePage()
{
    // Margins are in twips, 1440 to the inch: half an inch left and right, one inch at the top and
    // bottom. The paper size stays at the layout's own default.
    RtfCodec::PageLayout page;
    page.marginLeft = 720;
    page.marginTop = 1440;
    page.marginRight = 720;
    page.marginBottom = 1440;
    return page;
}

QString TfmDocTempEdt::GetFormStateRegKey()
{
    return m_sources.formStateKey;
}

void TfmDocTempEdt::buildMenus()
{
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    QMenu *file = MainMenu->addMenu(tr("&File"));
    New1 = NamedMenuItem(file, "New1", tr("&New"));
    Load1 = NamedMenuItem(file, "Load1", tr("&Load"));
    Close1 = NamedMenuItem(file, "Close1", tr("&Close"));
    Save1 = NamedMenuItem(file, "Save1", tr("&Save"));
    SaveAs1 = NamedMenuItem(file, "SaveAs1", tr("Save &As"));
    Delete1 = NamedMenuItem(file, "Delete1", tr("&Delete"));
    SaveEdits1 = NamedMenuItem(file, "SaveEdits1", tr("Save &Edits"));
    ImportSeparator = file->addSeparator();
    Import1 = NamedMenuItem(file, "Import1", tr("&Import"));
    Export1 = NamedMenuItem(file, "Export1", tr("E&xport"));
    file->addSeparator();
    PageSetup1 = NamedMenuItem(file, "PageSetup1", tr("Page Set&up"));
    PrintPreview1 = NamedMenuItem(file, "PrintPreview1", tr("Print Pre&view"));
    Print1 = NamedMenuItem(file, "Print1", tr("&Print Template"));
    file->addSeparator();
    Exit1 = NamedMenuItem(file, "Exit1", tr("E&xit"));
    // Preview and printing are reached through registered instances. This is asked once, while the
    // menus are built, so an instance must be registered before the window is made for its command
    // to be enabled.
    PrintPreview1->setEnabled(DocTempPreviewOpener::Instance() != nullptr);
    Print1->setEnabled(PrintSetupDialogs::Instance() != nullptr);
    Delete1->setEnabled(false);

    buildEditMenus();
    QMenu *view = MainMenu->addMenu(tr("&View"));
    HeaderandFooter1 = NamedMenuItem(view, "HeaderandFooter1", tr("&Header and Footer"));
    QMenu *format = MainMenu->addMenu(tr("F&ormat"));
    Format1 = format->menuAction();
    // The editor is read when the command runs, not when it is connected, so the same menu item
    // serves both pages.
    connect(NamedMenuItem(format, "Font1", tr("&Font")), &QAction::triggered, this, [this] {
        RichTextCommands::ChooseFont(m_activeRT, RichTextCommands::FontParts::NameStyleAndSize, this);
    });
    connect(NamedMenuItem(format, "Paragraph1", tr("&Paragraph")), &QAction::triggered, this,
            [this] { RichTextCommands::ParagraphDialog(m_activeRT, this); });
    connect(NamedMenuItem(format, "BulletsandNumbering1", tr("&Bullets and Numbering")), &QAction::triggered, this,
            [this] { RichTextCommands::ToggleList(m_activeRT, QTextListFormat::ListDisc); });
    QMenu *tools = MainMenu->addMenu(tr("&Tools"));
    SpellChecker1 = NamedMenuItem(tools, "SpellChecker1", tr("&Spell Checker"));
    NamedMenuItem(tools, "Thesaurus1", tr("&Thesaurus"))->setEnabled(false);
    // The menu's own action is kept so that the whole menu can be hidden or disabled like a single
    // command, as is done with Format1 too.
    Tools1 = tools->menuAction();
    Tools1->setVisible(false);
}

QMenu *TfmDocTempEdt::buildEditMenus()
{
    QMenu *edit = MainMenu->addMenu(tr("&Edit"));
    // Cut, paste and inserting a picture change the text and ask this first. Copy and Select All
    // do not, so they also work in a read-only editor.
    const auto writable = [this] { return m_activeRT && !m_activeRT->isReadOnly(); };
    connect(NamedMenuItem(edit, "Cut1", tr("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X)), &QAction::triggered, this,
            [this, writable] { if (writable()) m_activeRT->cut(); });
    connect(NamedMenuItem(edit, "Copy1", tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C)), &QAction::triggered, this,
            [this] { m_activeRT->copy(); });
    connect(NamedMenuItem(edit, "Paste1", tr("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V)), &QAction::triggered, this,
            [this, writable] { if (writable()) m_activeRT->paste(); });
    connect(NamedMenuItem(edit, "SelectAll1", tr("Select &All")), &QAction::triggered, this, [this] { m_activeRT->selectAll(); });
    edit->addSeparator();
    Find1 = NamedMenuItem(edit, "Find1", tr("&Find"), QKeySequence(Qt::CTRL | Qt::Key_F));
    FindNext1 = NamedMenuItem(edit, "FindNext1", tr("Find &Next"), QKeySequence(Qt::Key_F3));
    Replace1 = NamedMenuItem(edit, "Replace1", tr("&Replace"), QKeySequence(Qt::CTRL | Qt::Key_R));
    QMenu *insert = MainMenu->addMenu(tr("&Insert"));
    connect(NamedMenuItem(insert, "Picture1", tr("&Picture")), &QAction::triggered, this,
            [this, writable] { if (writable()) WPFuncs::InsertPictureDialog(m_activeRT); });

    pmRtf = makeEditPopup(this, [this] { return m_activeRT.data(); });
    return edit;
}

QTextEdit *TfmDocTempEdt::makeEditor(const char *name, QWidget *parent)
{
    auto *editor = new QTextEdit(parent);
    editor->setObjectName(QLatin1String(name));
    editor->setAcceptRichText(true);
    // Lines wrap at a width taken from the paper, which applyPage sets, and not at the window's
    // edge, so resizing the window does not move the line breaks.
    editor->setLineWrapMode(QTextEdit::FixedPixelWidth);
    // Replaces the editor's built-in menu with pmRtf, which is opened through the signal connected
    // below.
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    editor->document()->setDefaultFont(QFont(QStringLiteral("Times New Roman"), 12));
    WPFuncs::SetDefaultEditorFont(editor);
    // Lets eventFilter see when the editor gets the focus, which is how m_activeRT follows the
    // user between the two editors.
    editor->installEventFilter(this);
    connect(editor, &QTextEdit::customContextMenuRequested, this,
            [this, editor](const QPoint &at) { popupEditMenu(editor, at); });
    return editor;
}

QWidget *TfmDocTempEdt::buildTemplatePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsTemplate"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    // The editor is made before the tool bar and the ruler because both act on it, although they
    // stand above it in the column.
    rtTemplate = makeEditor("rtTemplate", page);
    WPToolBar1 = makeFormatToolBar("WPToolBar1", rtTemplate, page, SpellChecker1);
    WPRuler1 = new DocumentRuler(rtTemplate, page);
    WPRuler1->setObjectName(QStringLiteral("WPRuler1"));
    auto *buttons = new QHBoxLayout;
    const auto button = [page, buttons](const char *name, const QString &text) {
        auto *result = new QPushButton(text, page);
        result->setObjectName(QLatin1String(name));
        buttons->addWidget(result);
        return result;
    };
    bInsFields = button("bInsFields", tr("I&nsert Fields"));
    bApplyUpdt = button("bApplyUpdt", tr("Update Document"));
    bApplyUpdt->setEnabled(false);
    bViewHeaderFooter = button("bViewHeaderFooter", tr("Header and Footer"));
    const auto box = [page, buttons](const char *name, const QString &text) {
        auto *result = new QCheckBox(text, page);
        result->setObjectName(QLatin1String(name));
        buttons->addWidget(result);
        return result;
    };
    cbIncH = box("cbIncH", tr("Include Global Header"));
    cbIncF = box("cbIncF", tr("Include Global Footer"));
    ckUseSecond = box("ckUseSecond", tr("Use Secondary Address if in date range"));
    buttons->addStretch(1);
    column->addWidget(WPToolBar1);
    column->addLayout(buttons);
    column->addWidget(WPRuler1);
    column->addWidget(rtTemplate, 1);
    // The wrap width must be set once here, since the editor was created without one that fits the
    // page.
    applyPage(rtTemplate, m_margins.TemplatePage());
    return page;
}

QWidget *TfmDocTempEdt::buildDocumentPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsDocument"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    rtDocument = makeEditor("rtDocument", page);
    WPToolBar2 = makeFormatToolBar("WPToolBar2", rtDocument, page, SpellChecker1);
    WPRuler2 = new DocumentRuler(rtDocument, page);
    WPRuler2->setObjectName(QStringLiteral("WPRuler2"));
    // The print run takes a reference to the merge page, so the merge page is made first. Both are
    // needed by the time connectCommands runs.
    m_mergePage = std::make_unique<DocumentMergePage>(*this);
    m_printRun = std::make_unique<DocumentPrintRun>(*this, *m_mergePage);
    column->addWidget(m_mergePage->BuildBar(page));
    column->addWidget(WPToolBar2);
    column->addWidget(WPRuler2);
    column->addWidget(rtDocument, 1);
    applyPage(rtDocument, m_margins.DocumentPage());
    return page;
}

void TfmDocTempEdt::makeSpellCheckers()
{
    // Each editor has a checker of its own. They are made only when the login may check spelling,
    // so the code that uses them tests the pointer first.
    dmSpellCheckerTemplate = new TdmSpellChecker(this);
    dmSpellCheckerTemplate->SetSpellCheckControl(rtTemplate);
    dmSpellCheckerDocument = new TdmSpellChecker(this);
    dmSpellCheckerDocument->SetSpellCheckControl(rtDocument);
}

void TfmDocTempEdt::connectCommands()
{
    connect(New1, &QAction::triggered, this, &TfmDocTempEdt::NewTemplate);
    connect(Load1, &QAction::triggered, this, &TfmDocTempEdt::LoadTemplate);
    connect(Close1, &QAction::triggered, this, &TfmDocTempEdt::CloseTemplate);
    connect(Save1, &QAction::triggered, this, [this] { SaveTemplate(tr("Save")); });
    connect(SaveAs1, &QAction::triggered, this, [this] { SaveTemplate(tr("Save As"), true); });
    connect(Delete1, &QAction::triggered, this, &TfmDocTempEdt::DeleteTemplate);
    connect(Import1, &QAction::triggered, this, [this] {
        // An empty name ends the command without importing anything; the export below does the
        // same.
        const QString fileName = askImportFile();
        if (!fileName.isEmpty())
            ImportTemplate(fileName);
    });
    connect(Export1, &QAction::triggered, this, [this] {
        const QString fileName = askExportFile();
        if (!fileName.isEmpty())
            ExportTemplate(fileName);
    });
    connect(PageSetup1, &QAction::triggered, this, &TfmDocTempEdt::PageSetup);
    m_printRun->ConnectCommands();
    connect(Exit1, &QAction::triggered, this, &QWidget::close);
    connect(HeaderandFooter1, &QAction::triggered, this, &TfmDocTempEdt::EditHeaderFooter);
    connect(bViewHeaderFooter, &QPushButton::clicked, this, &TfmDocTempEdt::EditHeaderFooter);
    connect(bInsFields, &QPushButton::clicked, this, &TfmDocTempEdt::ToggleFieldList);
    connect(lbDocTemp, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { InsertField(item->text()); });
    connect(Find1, &QAction::triggered, this, [this] {
        if (RichTextCommands::AskFind(this, LastFind))
            FindNext();
    });
    connect(FindNext1, &QAction::triggered, this, &TfmDocTempEdt::FindNext);
    connect(Replace1, &QAction::triggered, this, [this] { RichTextCommands::ReplaceAll(m_activeRT, LastFind, this); });
    connect(SpellChecker1, &QAction::triggered, this, [this] {
        // Chosen by the active editor, so the one menu item and both tool bar buttons check the
        // text the user is working in.
        TdmSpellChecker *checker = m_activeRT == rtTemplate ? dmSpellCheckerTemplate : dmSpellCheckerDocument;
        if (checker)
            checker->StartSpellCheck();
    });
    connect(cbIncH, &QCheckBox::toggled, this, [this](bool on) { includeReaction(true, on); });
    connect(cbIncF, &QCheckBox::toggled, this, [this](bool on) { includeReaction(false, on); });
    // The signal also comes when code fills the editor. Loading must be set around such changes,
    // or a template that was just opened would count as edited.
    connect(rtTemplate->document(), &QTextDocument::contentsChanged, this, [this] {
        if (!Loading)
            TemplateEdited = true;
    });
    connect(pcDocTemp, &QTabWidget::currentChanged, this, [this](int index) {
        // A hidden tab bar means the template editor stands alone, and a change of page must not
        // switch it to a merge mode. isHidden is true only when the bar itself was hidden, so
        // pages can also be switched before the window is shown.
        if (pcDocTemp->tabBar()->isHidden())
            return;
        // The page is known by its object name, so this does not depend on the order of the tabs.
        const bool templatePage = pcDocTemp->widget(index)->objectName() == u"tsTemplate";
        SetDocTempMode(templatePage ? TDocTempMode::dtDocEdit : TDocTempMode::dtDocPrev);
        setActiveRT(templatePage ? rtTemplate : rtDocument);
    });
}

// Shows the page and the commands that belong to the mode. Both dtEditor and dtDocEdit show the
// Template page; they differ in the tab bar and the "Update Document" button, which dtEditor
// hides.
void TfmDocTempEdt::SetDocTempMode(TDocTempMode mode)
{
    m_mode = mode;
    const bool documentMode = mode == TDocTempMode::dtDocPrev;
    // The template editor alone has no Document page to switch to; the merge shows both pages.
    pcDocTemp->tabBar()->setVisible(mode != TDocTempMode::dtEditor);
    bApplyUpdt->setVisible(mode != TDocTempMode::dtEditor);
    {
        // Without this, changing the page would run the currentChanged handler, which calls this
        // method again and moves the focus. The block ends with the inner scope, so that later
        // page changes by the user are heard.
        const QSignalBlocker quiet(pcDocTemp);
        pcDocTemp->setCurrentIndex(documentMode ? 0 : 1);
    }
    Print1->setText(documentMode ? tr("Print Document") : tr("Print Template"));
    for (QAction *command : {New1, Load1, Save1, SaveAs1, Delete1, ImportSeparator, Import1, Export1, Close1, Format1})
        command->setVisible(!documentMode);
    SaveEdits1->setVisible(documentMode);
    bApplyUpdt->setEnabled(mode != TDocTempMode::dtEditor);
    // Must come after the visibility is set, because Delete1 is enabled only while it is visible.
    refreshTemplateCommands();
}

void TfmDocTempEdt::refreshTemplateCommands()
{
    const bool writable = !m_sources.syncCopy;
    // A new template has nothing stored to delete, so Delete1 stays off until IsNew is false. In a
    // sync copy this and the four commands below are off whatever the template is.
    Delete1->setEnabled(Delete1->isVisible() && writable && !IsNew);
    for (QAction *command : {New1, Save1, SaveAs1, Import1})
        command->setEnabled(writable);
}

void TfmDocTempEdt::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // Only now can an editor be visible and take the focus, so the choice made in the constructor
    // is repeated for the current mode.
    setActiveRT(m_mode == TDocTempMode::dtDocPrev ? rtDocument : rtTemplate);
}

void TfmDocTempEdt::setActiveRT(QTextEdit *editor)
{
    // An editor that is not on show gives way to the one on the current page: asked for rtDocument
    // while the Template page is open, this takes rtTemplate. Commands therefore do not change a
    // text the user cannot see.
    if (!editor->isVisible())
        editor = pcDocTemp->currentWidget()->objectName() == u"tsTemplate" ? rtTemplate : rtDocument;
    m_activeRT = editor;
    // Before the window is shown neither editor is visible, so the active one is noted without
    // asking for the focus.
    if (editor->isVisible())
        editor->setFocus();
}

bool TfmDocTempEdt::eventFilter(QObject *watched, QEvent *event)
{
    // Runs before the editor handles the event itself. The event is only observed and goes on to
    // the base class, so the editor still gets its cursor and focus.
    if (event->type() == QEvent::FocusIn && (watched == rtTemplate || watched == rtDocument)) {
        m_activeRT = static_cast<QTextEdit *>(watched);
        TdmSpellChecker *checker = watched == rtTemplate ? dmSpellCheckerTemplate : dmSpellCheckerDocument;
        if (checker)
            checker->RefreshSpellController();
        // Going back to the template's text closes the field list, which otherwise stays open over
        // the page.
        if (watched == rtTemplate)
            lbDocTemp->hide();
    }
    return TfmKSBase::eventFilter(watched, event);
}

void TfmDocTempEdt::popupEditMenu(QTextEdit *editor, const QPoint &at)
{
    // Set before the menu opens, because pmRtf is shared and both its enabled items and its
    // commands go by the active editor.
    m_activeRT = editor;
    pmRtf->popup(editor->mapToGlobal(at));
}

void TfmDocTempEdt::FindNext()
{
    RichTextCommands::FindNext(m_activeRT, LastFind, this);
}

void TfmDocTempEdt::ToggleFieldList()
{
    if (lbDocTemp->isVisible()) {
        lbDocTemp->hide();
        // Closing the list gives the focus back to the text, so typing can go on where it stopped.
        m_activeRT->setFocus();
        return;
    }
    // The list is a child of the window and not of the Template page, so the button's lower edge
    // is converted to the window's coordinates.
    const QPoint under = bInsFields->mapTo(this, QPoint(0, bInsFields->height()));
    lbDocTemp->move(under);
    // Fills the room down to 8 pixels above the window's bottom, but is at least 120 high. In a
    // window 720 high with the button ending at 100 it gets 612; ending at 640 would leave 72, so
    // it gets 120.
    lbDocTemp->resize(lbDocTemp->width(), qMax(120, height() - under.y() - 8));
    lbDocTemp->show();
    // The list overlaps the tab pages, so it has to be brought in front of them to be seen.
    lbDocTemp->raise();
}

void TfmDocTempEdt::InsertField(const QString &displayName)
{
    // A field is plain text between « and », for example «Branch Name». The insertion goes in at
    // the cursor and replaces the selection if there is one. In a read-only editor nothing is
    // inserted, but the list still closes.
    if (!m_activeRT->isReadOnly())
        m_activeRT->textCursor().insertText(u'«' + displayName + u'»');
    lbDocTemp->hide();
    m_activeRT->setFocus();
}

void TfmDocTempEdt::SetControlsEnabled(bool enabled)
{
    // Only the template's editor is locked or unlocked here; rtDocument keeps its own state.
    rtTemplate->setReadOnly(!enabled);
    for (QAction *command : {Import1, New1, Save1, SaveAs1, Delete1, SaveEdits1, Tools1})
        command->setEnabled(enabled);
    // The loop has just enabled every command, including those that a new template or a sync copy
    // must not have. The refresh turns these off again, so it has to follow the loop.
    if (enabled)
        refreshTemplateCommands();
}

void TfmDocTempEdt::SetColors(const QColor &color)
{
    // The area around the page shows whether the template can be changed.
    QPalette palette = rtTemplate->palette();
    palette.setColor(QPalette::Base, color);
    rtTemplate->setPalette(palette);
}

void TfmDocTempEdt::applyPage(QTextEdit *editor, const RtfCodec::PageLayout &page)
{
    // The text width is the paper less the side margins: 12240 twips with 720 on each side leaves
    // 10800, which is then converted to whole pixels. The top and bottom margins play no part, so
    // adding header or footer heights does not change the wrapping.
    editor->setLineWrapColumnOrWidth(int((page.paperWidth - page.marginLeft - page.marginRight) / RtfCodec::TwipsPerPixel));
}

void TfmDocTempEdt::AdjustHeaderMargin(bool add)
{
    // This does not test whether the height is already in the margin, so calling it twice with the
    // same value would count the height twice. includeReaction compares first.
    m_margins.AdjustHeader(add, m_designs);
}

void TfmDocTempEdt::AdjustFooterMargin(bool add)
{
    m_margins.AdjustFooter(add, m_designs);
}

void TfmDocTempEdt::removeIncludedHeights()
{
    m_margins.RemoveAdded(m_designs);
}

void TfmDocTempEdt::addIncludedHeights()
{
    // Goes by the boxes as they are ticked now and skips heights that are already in, so a
    // repeated call changes nothing.
    m_margins.AddTicked(m_designs, cbIncH->isChecked(), cbIncF->isChecked());
}

void TfmDocTempEdt::includeReaction(bool header, bool on)
{
    // While a template loads, the boxes are set by code, and this must neither move the margins
    // nor mark the template as edited.
    if (Loading)
        return;
    // Adjusts only when the margins do not yet match the box. If they already do, the body is
    // still stored and the template still counts as edited.
    if ((header ? m_margins.HeaderAdded() : m_margins.FooterAdded()) != on)
        header ? AdjustHeaderMargin(on) : AdjustFooterMargin(on);
    StoreTemplateBody();
    TemplateEdited = true;
}

// The dialog must show the margins without the header and footer heights. With a top margin of
// 1440 and a header of 720 the page holds 2160, but the dialog starts from 1440. If the user
// chooses 1080, putting the height back gives 1800.
void TfmDocTempEdt::PageSetup()
{
    const bool onDocument = m_mode == TDocTempMode::dtDocPrev;
    // A reference into m_margins, so it follows the heights being taken out and put back below,
    // and the last line sees the final margins.
    RtfCodec::PageLayout &page = onDocument ? m_margins.DocumentPage() : m_margins.TemplatePage();
    removeIncludedHeights();
    // The dialog works on a copy, so a refused dialog leaves the page as it was. The heights are
    // put back in either case.
    RtfCodec::PageLayout chosen = page;
    if (RichTextCommands::EditPageLayout(this, *m_printer, chosen, m_sources.usEdition)) {
        page = chosen;
        // The document's page is not part of the template, so changing it does not call for saving
        // the template.
        if (!onDocument)
            TemplateEdited = true;
    }
    addIncludedHeights();
    applyPage(onDocument ? rtDocument : rtTemplate, page);
}

void TfmDocTempEdt::setCaption(const QString &title)
{
    // A title of "Welcome" gives "Document Template - Welcome"; without a title the dash is left
    // out too.
    setWindowTitle(title.isEmpty() ? tr("Document Template") : tr("Document Template") + QStringLiteral(" - ") + title);
}

void TfmDocTempEdt::setIncludeCaptions(bool global)
{
    // Only the wording changes. The ticks and the margins stay as they are.
    cbIncH->setText(global ? tr("Include Global Header") : tr("Include Template Header"));
    cbIncF->setText(global ? tr("Include Global Footer") : tr("Include Template Footer"));
}
