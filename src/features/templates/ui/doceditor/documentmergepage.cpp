/*
 * Merges the template body with one record at a time into the window's document editor and moves
 * between the letters. PrepareMerge runs the query and builds the first letter; after that
 * moveAndShow saves pending edits, sets the index and has ShowCurrentDocument load the letter,
 * saved edits before a new merge. The record cursor, the agent and the branch fields are shared
 * state, so they must stand on a record before its fields are merged. m_showing marks changes made
 * by the code, so that they do not count as the user's edits.
 */
#include "features/templates/ui/doceditor/documentmergepage.h"

#include "features/merge/client/mergefieldvalue.h"
#include "features/templates/client/documentrtfmerge.h"
#include "features/templates/ui/doceditor/tfmdoctempedt.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/rtfcodec.h"

#include <QLabel>
#include <QScopedValueRollback>
#include <QMessageBox>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

// The window's m_sources is read here, so it must be filled before the page is made.
DocumentMergePage::DocumentMergePage(TfmDocTempEdt &window)
    : QObject(nullptr)
    , m_w(window)
    , m_records(window.m_sources.connection)
    , m_rtfMerge(std::make_unique<DocumentRtfMerge>(window.m_sources.mergeFields))
    , m_fields(window.m_sources.merge)
{
}

// Defined here, where DocumentRtfMerge is a complete type: the header only declares it, and
// unique_ptr needs the whole type to delete it.
DocumentMergePage::~DocumentMergePage() = default;

QToolBar *DocumentMergePage::BuildBar(QWidget *page)
{
    auto *bar = new QToolBar(page);
    bar->setObjectName(QStringLiteral("tbDocument"));
    const auto button = [bar](const char *name, const QString &text) {
        auto *result = new QToolButton(bar);
        result->setObjectName(QLatin1String(name));
        result->setText(text);
        result->setToolTip(text);
        bar->addWidget(result);
        return result;
    };
    sbFirst = button("sbFirst", tr("First Document"));
    sbPrevious = button("sbPrevious", tr("Previous Document"));
    pPage = new QLabel(bar);
    pPage->setObjectName(QStringLiteral("pPage"));
    pPage->setMinimumWidth(90);
    pPage->setAlignment(Qt::AlignCenter);
    bar->addWidget(pPage);
    sbNext = button("sbNext", tr("Next Document"));
    sbLast = button("sbLast", tr("Last Document"));
    bar->addSeparator();
    sbSaveEdt = button("sbSaveEdt", tr("Save Edits"));
    sbPrint = button("sbPrint", tr("Print"));
    sbPrintPreview = button("sbPrintPreview", tr("Preview"));
    sbViewInWord = button("sbViewInWord", tr("View in Word"));
    sbCreateMailer = button("sbCreateMailer", tr("Create Mailers"));
    connect(sbFirst, &QToolButton::clicked, this, &DocumentMergePage::FirstDocument);
    connect(sbPrevious, &QToolButton::clicked, this, &DocumentMergePage::PreviousDocument);
    connect(sbNext, &QToolButton::clicked, this, &DocumentMergePage::NextDocument);
    connect(sbLast, &QToolButton::clicked, this, &DocumentMergePage::LastDocument);
    connect(sbSaveEdt, &QToolButton::clicked, this, &DocumentMergePage::SaveDocumentEdits);
    // The window's rtDocument must exist before the bar is built.
    connect(m_w.rtDocument->document(), &QTextDocument::contentsChanged, this, [this] {
        if (!m_showing)
            m_isEdited = true;
    });
    updateCounter();
    refreshCommands();
    return bar;
}

bool DocumentMergePage::confirmMany(int total)
{
    // Zero or less turns the question off. With the default of 500, 500 letters are merged unasked
    // and 501 ask.
    const int limit = m_w.m_sources.merge.confirmCount;
    if (limit <= 0 || total <= limit)
        return true;
    return MessagePresenter::instance().askYesNo(
        &m_w, QString::number(total) + tr(" documents are to be merged. This may take a while. Continue?"));
}

void DocumentMergePage::PrepareMerge()
{
    m_documentIndex = 0;
    // The column groups are found by the field names in rtDocument's text, so it must hold the
    // unmerged template at this point.
    const DocumentMergeRecords::FieldKinds kinds =
        DocumentMergeRecords::KindsOf(m_w.rtDocument->toPlainText(), m_w.m_sources.mergeFields);
    m_totalDoc = m_records.Prepare(Inputs, kinds);
    // Declined: no letters, and nothing to tell.
    const bool declined = m_totalDoc > 0 && !confirmMany(m_totalDoc);
    if (declined)
        m_totalDoc = 0;
    const DocumentMergeSources &sources = m_w.m_sources.merge;
    m_userInfo = sources.userInfo ? sources.userInfo() : TUserLoginInfo{};
    // The user's branch and the first record's agent and branch have to be loaded before mergeInto
    // asks for field values.
    m_fields.LoadUserBranch();
    readRecordPeople();
    if (m_totalDoc <= 0 && !declined) {
        MessagePresenter::instance().showError(&m_w, tr("No Profiles or Passengers to merge."));
    } else if (m_totalDoc > 0) {
        // Filling the document emits contentsChanged; without the flag the merge itself would be
        // taken for an edit.
        const QScopedValueRollback showing(m_showing, true);
        mergeInto(*m_w.rtDocument->document());
        m_isEdited = false;
    }
    updateCounter();
    refreshCommands();
    emit DocumentShown();
}

QString DocumentMergePage::fieldValue(const QString &fieldKey) const
{
    return DocTempFuncs::GetMergeFieldValue(fieldKey, m_userInfo, m_primAgent, m_w.UseSecAdd, m_records.Record());
}

void DocumentMergePage::readRecordPeople()
{
    const qint64 agent = m_records.PrimaryAgentNo();
    const DocumentMergeSources &sources = m_w.m_sources.merge;
    // A record without an agent, or a login that gives no lookup, gets an empty TPrimAgentInfo, so
    // the agent of the record before does not linger in the fields.
    m_primAgent = agent > 0 && sources.primAgentInfo ? sources.primAgentInfo(agent) : TPrimAgentInfo{};
    m_fields.SetRecord(m_records.BranchNo(), m_primAgent);
}

void DocumentMergePage::mergeInto(QTextDocument &into) const
{
    // Starts from BodyS and not from the letter shown, whose field names are already replaced by
    // values.
    const QByteArray merged =
        m_rtfMerge->MergeRtfFields(m_w.BodyS, [this](const QString &fieldKey) { return fieldValue(fieldKey); });
    into.clear();
    RtfCodec::read(merged, &into);
    DocumentRtfMerge::RemoveEmptiedLines(*m_w.rtTemplate->document(), into);
}

void DocumentMergePage::MoveToRecord(int index)
{
    // The move comes first, as readRecordPeople takes agent and branch from the record under the
    // cursor.
    m_records.MoveTo(index);
    readRecordPeople();
}

void DocumentMergePage::LoadDocument(int index, QTextDocument &into)
{
    // The records move even when saved edits are used, because header and footer fields and
    // mailers read the record of this letter.
    MoveToRecord(index);
    if (m_edits.Has(index)) {
        into.clear();
        RtfCodec::read(m_edits.Read(index), &into);
        return;
    }
    mergeInto(into);
}

QByteArray DocumentMergePage::DocumentRtf(int index)
{
    QTextDocument letter;
    // Text without a font of its own falls back to the document's default, so the copy takes over
    // the editor's.
    letter.setDefaultFont(m_w.rtDocument->document()->defaultFont());
    LoadDocument(index, letter);
    return RtfCodec::write(letter, &m_w.m_margins.DocumentPage());
}

QString DocumentMergePage::MergePlainText(const QString &pattern) const
{
    // Works on the record under the cursor; for another letter call MoveToRecord first, as
    // CreateMailers does.
    const QStringList merged = m_rtfMerge->MergePlainText(pattern.split(u'\n'),
                                                          [this](const QString &fieldKey) { return fieldValue(fieldKey); });
    return merged.join(u'\n');
}

void DocumentMergePage::ShowCurrentDocument()
{
    QTextEdit *editor = m_w.rtDocument;
    {
        const QScopedValueRollback showing(m_showing, true);
        editor->hide();
        LoadDocument(m_documentIndex, *editor->document());
        editor->moveCursor(QTextCursor::Start);
        editor->show();
    }
    // A letter just loaded, even from its edits file, has nothing left to save.
    m_isEdited = false;
    updateCounter();
    editor->setFocus();
    emit DocumentShown();
}

void DocumentMergePage::moveAndShow(int index)
{
    // The index already shown is turned down too, so First on the first letter neither saves nor
    // reloads. With 5 letters, Next on index 4 asks for 5 and stops here.
    if (index == m_documentIndex || index < 0 || index >= m_totalDoc)
        return;
    // Saved while m_documentIndex still names the letter on screen; once it has changed, the text
    // would go into another letter's file.
    if (m_isEdited)
        SaveDocumentEdits();
    m_documentIndex = index;
    ShowCurrentDocument();
}

void DocumentMergePage::FirstDocument()
{
    moveAndShow(0);
}

void DocumentMergePage::PreviousDocument()
{
    moveAndShow(m_documentIndex - 1);
}

void DocumentMergePage::NextDocument()
{
    moveAndShow(m_documentIndex + 1);
}

void DocumentMergePage::LastDocument()
{
    moveAndShow(m_totalDoc - 1);
}

void DocumentMergePage::SaveDocumentEdits()
{
    if (m_totalDoc <= 0)
        return;
    try {
        m_edits.Save(m_documentIndex, RtfCodec::write(*m_w.rtDocument->document(), &m_w.m_margins.DocumentPage()));
        m_isEdited = false;
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(&m_w, error.message());
    }
}

void DocumentMergePage::UpdateDocument()
{
    const QMessageBox::StandardButton answer = MessagePresenter::instance().askYesNoCancel(
        &m_w, tr("Update will re-build preview text. Edits will be overwritten. Continue?"));
    if (answer != QMessageBox::Yes)
        return;
    m_documentIndex = 0;
    // Edits are kept by index, and the new merge can put other records at the same indexes.
    m_edits.Clear();
    // The body is stored before LoadDocumentFromBody puts it into rtDocument again, which gives
    // PrepareMerge the field names to search for.
    m_w.StoreTemplateBody();
    m_w.SetDocTempMode(TfmDocTempEdt::TDocTempMode::dtDocPrev);
    QTextEdit *editor = m_w.rtDocument;
    editor->hide();
    // Shows the editor again on each way out of the method, also when the merge raises.
    struct ShowAgain
    {
        QTextEdit *editor;
        ~ShowAgain() { editor->show(); }
    } showAgain{editor};
    {
        const QScopedValueRollback showing(m_showing, true);
        m_w.LoadDocumentFromBody();
    }
    PrepareMerge();
}

void DocumentMergePage::updateCounter()
{
    // The index counts from 0 and the label from 1: index 2 of 5 letters reads "3 of 5".
    if (pPage)
        pPage->setText(QString::number(m_documentIndex + 1) + tr(" of ") + QString::number(m_totalDoc));
}

void DocumentMergePage::refreshCommands()
{
    if (!sbFirst)
        return;
    const bool any = m_totalDoc > 0;
    // Preview and Create Mailers are not in this list, as ConnectCommands sets them by conditions
    // other than the number of letters.
    for (QToolButton *command : {sbFirst, sbPrevious, sbNext, sbLast, sbSaveEdt, sbPrint, sbViewInWord})
        command->setEnabled(any);
}
