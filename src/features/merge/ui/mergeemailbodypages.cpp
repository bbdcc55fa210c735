/*
 * Builds the tabs on which a merge e-mail is written and keeps them in step with the kind of
 * message chosen. The constructor makes all pages once, but ApplyMode puts them on the tab
 * control, so nothing is on a tab until it or SetSettingsFrame is called. ApplyMode can be
 * repeated: pages are taken off and put back, never rebuilt, and keep their text. Whether the
 * transport sends HTML is fixed at construction and decides between rich and plain editors for the
 * signature and the template. Focus and key events of the editors and lists come together in
 * eventFilter.
 */
#include "features/merge/ui/mergeemailbodypages.h"

#include "features/merge/client/mergefieldnames.h"
#include "features/merge/ui/rawhtmlhighlighter.h"
#include "ui/messagepresenter.h"
#include "ui/rtfcodec.h"
#include "ui/tdmspellchecker.h"
#include "ui/wpfuncs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QStringList GreetingNameForms{
    QStringLiteral("<none>"), QStringLiteral("First Name"), QStringLiteral("Full Name"),
    QStringLiteral("Courtesy Last Name"), QStringLiteral("Salutation"), QStringLiteral("Salutation | First Name"),
    QStringLiteral("Salutation | Courtesy Title Last Name"), QStringLiteral("Salutation | Name")};
// Added after the eight entries above, so these take the indexes 8 to 10.
const QStringList ProfileGreetingNameForms{QStringLiteral("Profile Salutation | Profile First Name"),
                                           QStringLiteral("Profile Salutation | Profile Courtesy Title Last Name"),
                                           QStringLiteral("Profile Salutation | Profile Name")};

QTextEdit *oneLineEditor(const QString &name, QWidget *parent)
{
    // A QTextEdit made to look like a line edit, because the greeting may carry bold, italic or
    // underlined text, which a QLineEdit cannot hold. Tab moves on to the next field instead of
    // being typed.
    auto *editor = new QTextEdit(parent);
    editor->setObjectName(name);
    editor->setAcceptRichText(true);
    editor->setTabChangesFocus(true);
    editor->setLineWrapMode(QTextEdit::NoWrap);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setFixedHeight(editor->fontMetrics().height() + 12);
    return editor;
}

template <class T>
T *named(T *widget, const QString &name)
{
    // Hands the widget back so that it can be named inside the expression that makes it. The names
    // are more than labels: HideGreeting finds its labels by them.
    widget->setObjectName(name);
    return widget;
}

} // namespace

MergeEmailBodyPages::MergeEmailBodyPages(const Sources &sources, bool htmlTransport, QWidget *parent)
    : QWidget(parent), m_sources(sources), m_html(htmlTransport)
{
    PageControl1 = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    tabPlainMessage = buildPlainPage();
    tabMessage = buildMessagePage();
    tabDocTemplate = buildTemplatePage();
    tabHTML = buildHtmlPage();
    tabSignature = buildSignaturePage();
    tabAttachments = buildAttachmentsPage();
    tabSettings = named(new QWidget(this), QStringLiteral("tabSettings"));
    tabSettings->setLayout(new QVBoxLayout);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl1);
    // Only the box of the transport in use is filled. The other stays empty at index -1, which the
    // builder reads as no name form.
    fillGreetingFieldList(m_html ? cbMergeField : cbMergeFieldPlain);

    if (m_sources.spellChecking) {
        // One checker serves one editor, so each gets its own, owned by this widget. The editors
        // must exist by now, which is why this follows the building of the pages.
        for (QTextEdit *editor : {wpDoc, mmBody, edGreeting}) {
            auto *checker = new TdmSpellChecker(this);
            checker->SetSpellCheckControl(editor);
            m_spellCheckers << checker;
        }
    }
}

QWidget *MergeEmailBodyPages::buildPlainPage()
{
    auto *page = named(new QWidget(this), QStringLiteral("tabPlainMessage"));
    edGreetingPlain = named(new QLineEdit(page), QStringLiteral("edGreetingPlain"));
    cbMergeFieldPlain = named(new QComboBox(page), QStringLiteral("cbMergeFieldPlain"));
    // The comma is there from the start, so "Dear" with First Name reads "Dear «First Name»,"
    // without more typing.
    edAfterMergeFieldPlain = named(new QLineEdit(QStringLiteral(","), page), QStringLiteral("edAfterMergeFieldPlain"));
    mmBodyPlain = named(new QPlainTextEdit(page), QStringLiteral("mmBodyPlain"));
    auto *greeting = new QHBoxLayout;
    greeting->addWidget(named(new QLabel(tr("Greeting:"), page), QStringLiteral("lbGreetingPlain")));
    greeting->addWidget(edGreetingPlain, 2);
    greeting->addWidget(named(new QLabel(tr("Merge Field"), page), QStringLiteral("lbMergeFieldPlain")));
    greeting->addWidget(cbMergeFieldPlain, 2);
    greeting->addWidget(edAfterMergeFieldPlain, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(greeting);
    layout->addWidget(mmBodyPlain, 1);
    return page;
}

QWidget *MergeEmailBodyPages::buildMessagePage()
{
    auto *page = named(new QWidget(this), QStringLiteral("tabMessage"));
    edGreeting = oneLineEditor(QStringLiteral("edGreeting"), page);
    cbMergeField = named(new QComboBox(page), QStringLiteral("cbMergeField"));
    edAfterMergeField = oneLineEditor(QStringLiteral("edAfterMergeField"), page);
    edAfterMergeField->setPlainText(QStringLiteral(","));
    mmBody = named(new QTextEdit(page), QStringLiteral("mmBody"));
    tbWPMemo = richTextToolBar(mmBody, QStringLiteral("tbWPMemo"));
    // The two greeting editors share one bar, so its target is looked up at each click instead of
    // being fixed here. It stays hidden and disabled until editorEntered has noted which of the
    // two has the focus.
    tbWPEdit = formatToolBar([this] { return m_greetingEditor; }, QStringLiteral("tbWPEdit"), false);
    tbWPEdit->setEnabled(false);
    tbWPEdit->hide();
    // Without the filter editorEntered would not hear of a change of focus, and the tool bars
    // would not swap.
    for (QTextEdit *editor : {edGreeting, edAfterMergeField, mmBody})
        editor->installEventFilter(this);
    auto *greeting = new QHBoxLayout;
    greeting->addWidget(named(new QLabel(tr("Greeting:"), page), QStringLiteral("lbGreeting")));
    greeting->addWidget(edGreeting, 2);
    greeting->addWidget(named(new QLabel(tr("Merge Field"), page), QStringLiteral("lbMergeField")));
    greeting->addWidget(cbMergeField, 2);
    greeting->addWidget(edAfterMergeField, 1);
    Button1 = named(new QPushButton(tr("Preview"), page), QStringLiteral("Button1"));
    greeting->addWidget(Button1);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(tbWPMemo);
    layout->addWidget(tbWPEdit);
    layout->addLayout(greeting);
    layout->addWidget(mmBody, 1);
    return page;
}

QWidget *MergeEmailBodyPages::buildTemplatePage()
{
    auto *page = named(new QWidget(this), QStringLiteral("tabDocTemplate"));
    wpDoc = named(new QTextEdit(page), QStringLiteral("wpDoc"));
    tbDoc = richTextToolBar(wpDoc, QStringLiteral("tbDoc"));
    mmText = named(new QPlainTextEdit(page), QStringLiteral("mmText"));
    mmText->setLineWrapMode(QPlainTextEdit::NoWrap);
    btnInsertFieldMsg = named(new QPushButton(tr("Insert Fields"), page), QStringLiteral("btnInsertFieldMsg"));
    btnLoad = named(new QPushButton(tr("Load Doc Temp"), page), QStringLiteral("btnLoad"));
    bMsg = pickList(m_sources.mergeNames, QStringLiteral("bMsg"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnLoad);
    buttons->addWidget(btnInsertFieldMsg);
    buttons->addStretch();
    btnPreview = named(new QPushButton(tr("Preview"), page), QStringLiteral("btnPreview"));
    buttons->addWidget(btnPreview);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(buttons);
    layout->addWidget(tbDoc);
    layout->addWidget(bMsg);
    layout->addWidget(wpDoc, 1);
    layout->addWidget(mmText, 1);
    connect(btnLoad, &QPushButton::clicked, this, &MergeEmailBodyPages::LoadDocTemplate);
    connect(btnInsertFieldMsg, &QPushButton::clicked, this, [this] { togglePickList(bMsg); });
    return page;
}

QWidget *MergeEmailBodyPages::buildHtmlPage()
{
    auto *page = named(new QWidget(this), QStringLiteral("tabHTML"));
    mmHTML = named(new QPlainTextEdit(page), QStringLiteral("mmHTML"));
    mmHTML->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_htmlColours = new RawHtmlHighlighter(mmHTML->document());
    tbRawHtml = named(new QToolBar(page), QStringLiteral("tbRawHtml"));
    tbRawHtml->addAction(tr("Save"), this, &MergeEmailBodyPages::SaveRawHTMLToFile)->setObjectName(QStringLiteral("actSaveHtml"));
    tbRawHtml->addAction(tr("Cut"), mmHTML, &QPlainTextEdit::cut);
    tbRawHtml->addAction(tr("Copy"), mmHTML, &QPlainTextEdit::copy);
    tbRawHtml->addAction(tr("Paste"), mmHTML, &QPlainTextEdit::paste);
    btnInsertFieldsHTML = named(new QPushButton(tr("Insert Fields"), page), QStringLiteral("btnInsertFieldsHTML"));
    btnCopyMan = named(new QPushButton(tr("Copy from Manager"), page), QStringLiteral("btnCopyMan"));
    btnCopyMan->setToolTip(tr("Copy from Internet Manager"));
    // The page source is optional. Without it the button cannot be pressed, and CopyFromManager
    // checks again for callers that do not come through the button.
    btnCopyMan->setEnabled(bool(m_sources.managerWebPage));
    bHtml = pickList(m_sources.mergeNames, QStringLiteral("bHtml"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(tbRawHtml);
    buttons->addStretch();
    buttons->addWidget(btnInsertFieldsHTML);
    buttons->addWidget(btnCopyMan);
    btnPreviewHTML = named(new QPushButton(tr("Preview"), page), QStringLiteral("btnPreviewHTML"));
    buttons->addWidget(btnPreviewHTML);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(buttons);
    layout->addWidget(bHtml);
    layout->addWidget(mmHTML, 1);
    connect(btnInsertFieldsHTML, &QPushButton::clicked, this, [this] { togglePickList(bHtml); });
    connect(btnCopyMan, &QPushButton::clicked, this, &MergeEmailBodyPages::CopyFromManager);
    return page;
}

QWidget *MergeEmailBodyPages::buildSignaturePage()
{
    auto *page = named(new QWidget(this), QStringLiteral("tabSignature"));
    cbSignature = named(new QComboBox(page), QStringLiteral("cbSignature"));
    wpSig = named(new QTextEdit(page), QStringLiteral("wpSig"));
    QToolBar *tbSig = richTextToolBar(wpSig, QStringLiteral("tbSig"));
    mmSignature = named(new QPlainTextEdit(page), QStringLiteral("mmSignature"));
    btnInsertFieldSig = named(new QPushButton(tr("Insert Fields"), page), QStringLiteral("btnInsertFieldSig"));
    bMergeFieldsSig = pickList(m_sources.signatureMergeNames, QStringLiteral("bMergeFieldsSig"));
    auto *top = new QHBoxLayout;
    top->addWidget(cbSignature, 1);
    top->addWidget(btnInsertFieldSig);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(tbSig);
    layout->addWidget(bMergeFieldsSig);
    layout->addWidget(wpSig, 1);
    layout->addWidget(mmSignature, 1);
    // Exactly one of the two signature editors is left unhidden. The body builder tells by that
    // which one to read, so they must not both be shown.
    tbSig->setVisible(m_html);
    wpSig->setVisible(m_html);
    mmSignature->setVisible(!m_html);
    connect(btnInsertFieldSig, &QPushButton::clicked, this, [this] { togglePickList(bMergeFieldsSig); });
    return page;
}

QWidget *MergeEmailBodyPages::buildAttachmentsPage()
{
    auto *page = named(new QWidget(this), QStringLiteral("tabAttachments"));
    auto *files = named(new QGroupBox(tr("File Attachments"), page), QStringLiteral("gbFileAttachments"));
    edAttachment = named(new QLineEdit(files), QStringLiteral("edAttachment"));
    btnAttach = named(new QPushButton(tr("Attach..."), files), QStringLiteral("btnAttach"));
    lvAttachments = named(new QListWidget(files), QStringLiteral("lvAttachments"));
    lvAttachments->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(edAttachment, 1);
    fileRow->addWidget(btnAttach);
    auto *filesLayout = new QVBoxLayout(files);
    filesLayout->addLayout(fileRow);
    filesLayout->addWidget(lvAttachments, 1);
    auto *reports = named(new QGroupBox(tr("Report Attachments"), page), QStringLiteral("gbReportAttachments"));
    gbReportAttachments = reports;
    chClientSurvey = named(new QCheckBox(tr("Client Survey"), reports), QStringLiteral("chClientSurvey"));
    chClientSurvey->setEnabled(bool(m_sources.chooseSurveyCategories));
    (new QVBoxLayout(reports))->addWidget(chClientSurvey);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(files, 1);
    layout->addWidget(reports);
    edAttachment->installEventFilter(this);
    lvAttachments->installEventFilter(this);
    connect(btnAttach, &QPushButton::clicked, this, &MergeEmailBodyPages::attachFiles);
    // Tied to clicked and not to toggled, so ticking the box from code does not open the category
    // chooser.
    connect(chClientSurvey, &QCheckBox::clicked, this, &MergeEmailBodyPages::clientSurveyClicked);
    connect(lvAttachments, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QListWidgetItem *item = lvAttachments->currentItem();
        if (!item)
            return;
        QMenu menu(this);
        menu.addAction(tr("Copy File Name"), this, [item] { QApplication::clipboard()->setText(item->text()); });
        // item->text() gives a string of its own, so the name is still good after
        // DeleteAttachFromList has deleted the item it came from.
        menu.addAction(tr("Delete File Name"), this, [this, item] { DeleteAttachFromList(item->text()); });
        menu.exec(lvAttachments->viewport()->mapToGlobal(at));
    });
    return page;
}

QToolBar *MergeEmailBodyPages::richTextToolBar(QTextEdit *editor, const QString &name)
{
    return formatToolBar([editor] { return editor; }, name, true);
}

QToolBar *MergeEmailBodyPages::formatToolBar(std::function<QTextEdit *()> target, const QString &name, bool withPicture)
{
    // `target` is called at the moment of each click, so one bar can serve a fixed editor or
    // whichever was entered last. The actions keep their own copy of it, since they live on after
    // this method returns.
    auto *bar = named(new QToolBar(this), name);
    const auto toggle = [bar, target](const QString &text, auto apply) {
        QAction *action = bar->addAction(text);
        action->setCheckable(true);
        QObject::connect(action, &QAction::triggered, bar, [target, apply](bool on) {
            if (QTextEdit *editor = target()) {
                QTextCharFormat format;
                apply(format, on);
                // Merging changes only the property that `apply` has set: making italic text bold
                // sets the weight and leaves it italic.
                editor->mergeCurrentCharFormat(format);
            }
        });
    };
    toggle(tr("Bold"), [](QTextCharFormat &f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
    toggle(tr("Italic"), [](QTextCharFormat &f, bool on) { f.setFontItalic(on); });
    toggle(tr("Underline"), [](QTextCharFormat &f, bool on) { f.setFontUnderline(on); });
    if (withPicture) {
        bar->addSeparator();
        bar->addAction(tr("Insert Picture"), bar, [target] {
            if (QTextEdit *editor = target())
                WPFuncs::InsertPictureDialog(editor);
        });
    }
    return bar;
}

void MergeEmailBodyPages::editorEntered(QTextEdit *editor)
{
    // The two bars take turns: the greeting editors get tbWPEdit and the message body gets
    // tbWPMemo. m_greetingEditor is left alone when the body is entered, so it still names the
    // last greeting editor used.
    const bool greeting = editor == edGreeting || editor == edAfterMergeField;
    if (greeting)
        m_greetingEditor = editor;
    tbWPEdit->setVisible(greeting);
    tbWPEdit->setEnabled(greeting);
    tbWPMemo->setVisible(!greeting);
    tbWPMemo->setEnabled(!greeting);
    // Only the editor entered keeps a selection.
    for (QTextEdit *other : {edGreeting, edAfterMergeField, mmBody}) {
        if (other != editor) {
            QTextCursor cursor = other->textCursor();
            cursor.clearSelection();
            other->setTextCursor(cursor);
        }
    }
}

QListWidget *MergeEmailBodyPages::pickList(const QStringList &names, const QString &name)
{
    // The list starts hidden, and the page that asked for it lays it out. Its event filter is what
    // closes it when the focus goes elsewhere, and a click on an entry inserts that field.
    auto *list = named(new QListWidget(this), name);
    list->addItems(names);
    list->setMaximumHeight(160);
    list->hide();
    list->installEventFilter(this);
    connect(list, &QListWidget::itemClicked, this, [this, list](QListWidgetItem *item) { InsertField(list, item->text()); });
    return list;
}

void MergeEmailBodyPages::togglePickList(QListWidget *list)
{
    list->setVisible(!list->isVisible());
    // The list must take the focus, because eventFilter closes it on losing the focus; a list that
    // never had it would stay open.
    if (list->isVisible())
        list->setFocus();
}

void MergeEmailBodyPages::InsertField(QListWidget *list, const QString &name)
{
    list->hide();
    // Fields stand in the text between double angle quotes, so First Name goes in as «First Name»,
    // the same form the greeting line uses.
    const QString field = u'\u00AB' + name + u'\u00BB';
    // The list tells which editor is meant. On the template and signature pages the one of the two
    // editors in use gets the field, at its cursor.
    if (list == bHtml)
        mmHTML->insertPlainText(field);
    else if (list == bMsg)
        wpDoc->isVisible() ? wpDoc->insertPlainText(field) : mmText->insertPlainText(field);
    else if (list == bMergeFieldsSig)
        m_html ? wpSig->insertPlainText(field) : mmSignature->insertPlainText(field);
}

bool MergeEmailBodyPages::eventFilter(QObject *watched, QEvent *event)
{
    // Focus events are only watched and then passed on, so the editors still handle them as usual.
    // The keys below return true instead, which stops them here: Return in the attachment box adds
    // the file name and does not go on to the window.
    if (event->type() == QEvent::FocusIn && (watched == edGreeting || watched == edAfterMergeField || watched == mmBody))
        editorEntered(static_cast<QTextEdit *>(watched));
    if (event->type() == QEvent::FocusOut && (watched == bMsg || watched == bHtml || watched == bMergeFieldsSig))
        static_cast<QWidget *>(watched)->hide();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == edAttachment && key == Qt::Key_F4) {
            attachFiles();
            return true;
        }
        if (watched == edAttachment && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            AddAttachToList(edAttachment->text());
            return true;
        }
        if (watched == lvAttachments && key == Qt::Key_Delete && lvAttachments->currentItem()) {
            DeleteAttachFromList(lvAttachments->currentItem()->text());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MergeEmailBodyPages::fillGreetingFieldList(QComboBox *box)
{
    box->clear();
    // The text shown is translated, while the item's data keeps the form as it is written in the
    // list above.
    for (const QString &form : GreetingNameForms)
        box->addItem(tr(qPrintable(form)), form);
    for (const QString &form : ProfileGreetingNameForms)
        box->addItem(form, form);
    box->setCurrentIndex(0);
}

QWidget *MergeEmailBodyPages::pageOf(MergeEmailBodyKinds::Tab tab) const
{
    // ApplyMode uses the answer without testing it for null, so a new kind of tab needs a case
    // here before a layout may name it.
    switch (tab) {
    case MergeEmailBodyKinds::Tab::PlainText:
        return tabPlainMessage;
    case MergeEmailBodyKinds::Tab::Message:
        return tabMessage;
    case MergeEmailBodyKinds::Tab::DocTemplate:
        return tabDocTemplate;
    case MergeEmailBodyKinds::Tab::RawHtml:
        return tabHTML;
    }
    return nullptr;
}

void MergeEmailBodyPages::ApplyMode(const QString &kind)
{
    using namespace MergeEmailBodyKinds;
    m_mode = kind;
    const Layout layout = LayoutOf(kind, m_html);
    // The caption has to be read before clear(), since the tab bar is the only place here that
    // holds it. clear() takes the pages off without deleting them, so the same widgets can be
    // added again below.
    const int settingsIndex = PageControl1->indexOf(tabSettings);
    const bool settingsShown = settingsIndex >= 0;
    QString settingsCaption = settingsShown ? PageControl1->tabText(settingsIndex) : QString();
    PageControl1->clear();
    // A page taken off the tabs is hidden, not left at no size under them.
    for (Tab tab : {Tab::PlainText, Tab::Message, Tab::DocTemplate, Tab::RawHtml}) {
        if (!layout.shown.contains(tab))
            pageOf(tab)->hide();
    }
    for (Tab tab : layout.shown) {
        QWidget *page = pageOf(tab);
        QString caption = tab == Tab::PlainText ? tr("Plain Text")
            : tab == Tab::Message               ? tr("Message")
            : tab == Tab::RawHtml               ? tr("Raw HTML")
                                                : tr(qPrintable(layout.templateCaption));
        PageControl1->addTab(page, caption);
    }
    PageControl1->addTab(tabSignature, tr("Signature"));
    PageControl1->addTab(tabAttachments, tr("Attachments"));
    // The settings tab comes back, as the last one, if it was on before or a frame has been put on
    // its page; an empty one that was never shown stays off.
    if (settingsShown || tabSettings->layout()->count() > 0)
        PageControl1->addTab(tabSettings, settingsCaption);
    // Either the document editor with its bar or the plain box is shown, never both. The body
    // builder and InsertField go by this to find the template's text.
    wpDoc->setVisible(layout.templateShowsDocument);
    tbDoc->setVisible(layout.templateShowsDocument);
    mmText->setVisible(!layout.templateShowsDocument);
    btnLoad->setVisible(layout.loadTemplateShown && m_sources.loadDocTemplate);
    btnInsertFieldMsg->setVisible(kind == DocumentTemplate);
    // Possible only now, because a tab control ignores a page it does not hold.
    PageControl1->setCurrentWidget(pageOf(layout.current));
    if (kind == RawHtml && mmHTML->isVisible())
        mmHTML->setFocus();
}

void MergeEmailBodyPages::SetSettingsFrame(QWidget *frame, const QString &caption)
{
    // The layout makes the frame a child of the settings page, which then owns it. A second frame
    // would go below the first, and the tab would take the newer caption.
    tabSettings->layout()->addWidget(frame);
    const int index = PageControl1->indexOf(tabSettings);
    if (index >= 0)
        PageControl1->setTabText(index, caption);
    else
        PageControl1->addTab(tabSettings, caption);
}

QString MergeEmailBodyPages::CopiedManagerHtml(const MergeEmailWebPage &page)
{
    QString text;
    if (page.url.startsWith(QStringLiteral("HTTP"), Qt::CaseInsensitive)) {
        // Cut back to the last slash, so an address ending in docs/page.htm keeps ending in docs/
        // and the page's relative links still lead to the right folder. The limit of 4 ends the
        // loop when there is no slash at all. In the replacements below the ampersand comes first,
        // or those written by the later ones would be escaped again.
        QString base = page.url;
        while (base.size() > 4 && !base.endsWith(u'/'))
            base.chop(1);
        // The address goes inside a quoted attribute: what would end it or start markup is escaped.
        base.replace(u'&', QStringLiteral("&amp;")).replace(u'"', QStringLiteral("&quot;"))
            .replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
        text = QStringLiteral("<base href=\"%1\">\r\n").arg(base);
    }
    return text + page.html;
}

void MergeEmailBodyPages::CopyFromManager()
{
    if (!m_sources.managerWebPage)
        return;
    // Without a page the editor keeps its text; with one, the whole text is replaced, not added
    // to.
    if (const std::optional<MergeEmailWebPage> page = m_sources.managerWebPage())
        mmHTML->setPlainText(CopiedManagerHtml(*page));
}

void MergeEmailBodyPages::SaveRawHTMLToFile()
{
    const QString fileName = QFileDialog::getSaveFileName(
        this, tr("Save"), QString(),
        tr("Text Files (*.txt);;RTF Files (*.rtf);;HTML Files (*.htm *.html);;All Files (*)"));
    if (fileName.isEmpty())
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        MessagePresenter::instance().showError(this, file.errorString());
        return;
    }
    // Written in the system's local encoding, whatever file type was picked in the dialog; the
    // type changes neither the name nor the content here.
    file.write(mmHTML->toPlainText().toLocal8Bit());
}

void MergeEmailBodyPages::LoadDocTemplate()
{
    if (!m_sources.loadDocTemplate)
        return;
    // No value leaves the editors untouched. What does not look like RTF is read as HTML in UTF-8,
    // while RTF goes through Latin-1, which turns each byte into exactly one character.
    const std::optional<QByteArray> stored = m_sources.loadDocTemplate(this);
    if (!stored)
        return;
    // The template keeps stored merge names; the editor shows their display names.
    if (RtfCodec::looksLikeRtf(*stored))
        RtfCodec::read(DocTempFuncs::RtfMergeNamesToDisplay(QString::fromLatin1(*stored)).toLatin1(), wpDoc->document());
    else
        wpDoc->setHtml(DocTempFuncs::RtfMergeNamesToDisplay(QString::fromUtf8(*stored)));
    // With a plain transport wpDoc only serves to decode the template. Its text is copied to
    // mmText, from which the plain body is then built.
    if (!m_html)
        mmText->setPlainText(wpDoc->toPlainText());
}

void MergeEmailBodyPages::attachFiles()
{
    const QFileInfo typed(edAttachment->text());
    const QStringList files = QFileDialog::getOpenFileNames(
        this, tr("Attach File"), edAttachment->text().isEmpty() ? QString() : typed.filePath(),
        tr("All (*);;Program (*.exe);;Document (*.doc);;Text (*.txt)"));
    if (files.isEmpty())
        return;
    // Only the first file chosen is shown in the box, but all of them go on the list. Its path is
    // also where the dialog opens the next time.
    edAttachment->setText(files.first());
    for (const QString &file : files)
        AddAttachToList(file);
}

void MergeEmailBodyPages::AddAttachToList(const QString &fileName)
{
    // Has to be asked before Add, after which a new name would count as contained already. Blank
    // names are treated as listed too, so they make no row.
    const bool listed = m_attachments.Contains(fileName) || fileName.trimmed().isEmpty();
    if (const std::optional<QString> warning = m_attachments.Add(fileName))
        MessagePresenter::instance().showError(this, *warning);
    // m_attachments and the list on screen are kept side by side, so a new name needs its row
    // here. The row depends on `listed` alone and not on whether a warning was shown.
    if (!listed)
        lvAttachments->addItem(new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), fileName));
}

void MergeEmailBodyPages::DeleteAttachFromList(const QString &fileName)
{
    if (!m_attachments.Remove(fileName))
        return;
    for (int row = 0; row < lvAttachments->count(); ++row) {
        // Compared without regard to case, so REPORT.PDF also finds the row Report.pdf.
        if (lvAttachments->item(row)->text().compare(fileName, Qt::CaseInsensitive) == 0) {
            // takeItem hands the item over to the caller, so it must be deleted here. The rows
            // behind it move up, and the loop ends at the first match.
            delete lvAttachments->takeItem(row);
            break;
        }
    }
}

void MergeEmailBodyPages::DisableAttachReport()
{
    gbReportAttachments->hide();
}

void MergeEmailBodyPages::clientSurveyClicked(bool checked)
{
    // Each click starts from nothing, so unticking the box forgets the earlier choice, and a
    // cancelled chooser leaves no categories, not those of the time before.
    m_surveyCategories.clear();
    m_surveyPrintAllCodes = false;
    if (!checked || !m_sources.chooseSurveyCategories)
        return;
    if (const auto chosen = m_sources.chooseSurveyCategories(this)) {
        m_surveyCategories = chosen->first;
        m_surveyPrintAllCodes = chosen->second;
    }
}

void MergeEmailBodyPages::HideGreeting()
{
    for (QWidget *widget : std::initializer_list<QWidget *>{edGreeting, edAfterMergeField, cbMergeField, edGreetingPlain,
                                                            edAfterMergeFieldPlain, cbMergeFieldPlain})
        widget->hide();
    // The labels have no fields of their own and are found by object name, so a name changed in
    // the page builders must be changed here too.
    for (const char *label : {"lbGreeting", "lbMergeField", "lbGreetingPlain", "lbMergeFieldPlain"})
        if (QWidget *widget = findChild<QWidget *>(QLatin1String(label)))
            widget->hide();
    edGreeting->clear();
    edAfterMergeField->clear();
    edGreetingPlain->clear();
    edAfterMergeFieldPlain->clear();
    cbMergeField->setCurrentIndex(0);
    cbMergeFieldPlain->setCurrentIndex(0);
}

void MergeEmailBodyPages::SetInsertFieldsEnabled(bool enabled)
{
    // Covers the template and Raw HTML buttons; the signature page's own button is not affected.
    btnInsertFieldMsg->setEnabled(enabled);
    btnInsertFieldsHTML->setEnabled(enabled);
}

void MergeEmailBodyPages::SetPlainText(const QStringList &lines)
{
    // The Plain Text tab comes first, then the template tab's plain box. When the current kind has
    // neither, the lines are dropped, so ApplyMode has to run before this.
    QPlainTextEdit *target = PageControl1->indexOf(tabPlainMessage) >= 0 ? mmBodyPlain
        : PageControl1->indexOf(tabDocTemplate) >= 0                      ? mmText
                                                                          : nullptr;
    if (!target)
        return;
    target->setPlainText(lines.join(u'\n'));
    // Lines laid out in columns would lose their shape if the window broke them.
    target->setLineWrapMode(QPlainTextEdit::NoWrap);
}

void MergeEmailBodyPages::SetRtfText(const QStringList &lines, const QByteArray *rtf)
{
    // When RTF is given it wins and `lines` is not used. In both cases mmText gets the same
    // content as plain text.
    if (rtf) {
        RtfCodec::read(*rtf, mmBody->document());
        mmText->setPlainText(mmBody->toPlainText());
        return;
    }
    mmBody->setPlainText(lines.join(u'\n'));
    mmText->setPlainText(lines.join(u'\n'));
}

void MergeEmailBodyPages::SetRtfPlainTextFont(const QString &name, double size)
{
    QFont font(name);
    font.setPointSizeF(size);
    mmBodyPlain->setFont(font);
    mmText->setFont(font);
    mmBody->setFont(font);
    // Set on the document as well as on the widget, because ComposeFormattedDocument starts its
    // new document from this default font.
    mmBody->document()->setDefaultFont(font);
}

QList<std::pair<QString, QWidget *>> MergeEmailBodyPages::FontKeyedEditors() const
{
    // Each key names one editor for callers that handle fonts by name. QWidget is the common type
    // because mmHTML is a plain-text editor and the others are rich-text ones. The pages keep
    // ownership of the widgets.
    return {{QStringLiteral("DOCTEMPLATE"), wpDoc},         {QStringLiteral("RAWHTML"), mmHTML},
            {QStringLiteral("GREETING"), edGreeting},       {QStringLiteral("AFTERMERGEFIELD"), edAfterMergeField},
            {QStringLiteral("FORMATTEDTEXT"), mmBody},      {QStringLiteral("SIGNATURE"), wpSig}};
}
