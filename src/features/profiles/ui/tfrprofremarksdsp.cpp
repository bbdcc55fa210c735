/*
 * Shows and edits a profile's remarks as rich text, with a toolbar, a context menu, printing, an
 * optional spell checker and a check for missing remarks. The text comes from the notes column of
 * the profile client's main dataset, read according to a kind stored beside it, and goes back
 * there as kind 2. Typing marks the record as changed, while a loading flag keeps a programmatic
 * load from counting as typing. DoOnCreateFrame completes the setup that the constructor begins,
 * since the spell checker depends on the login held by the profile form. Loading and writing both
 * end by clearing the change marks, so RemarksChanged reports edits made since the last of either.
 */
#include "features/profiles/ui/tfrprofremarksdsp.h"
#include "features/profiles/model/profilescolumns.h"
#include "ui/standardicons.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/tdmspellchecker.h"
#include "ui/wpfuncs.h"
#include "util/lookupstring.h"

#include <QAction>
#include <QColor>
#include <QHash>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QPrintDialog>
#include <QPrinter>
#include <QStyle>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString NotesColumn = ProfilesTables::ProfileCols::KS_Notes;
const QString NotesKindColumn = ProfilesTables::ProfileCols::KSNotesBlobType_LinkNo;
// The kind that saving stores beside the text. Both must go out together, because loading picks
// its way of reading the text from the stored kind.
constexpr int RtfKind = 2;

// Maps the form's one-letter profile type to the enum the mandatory rules are keyed by. The match
// is exact and case-sensitive: "V" gives ptVendor, while "v" or an empty string throws.
TProfType remarksProfType(const QString &letter)
{
    static const QHash<QString, TProfType> types{
        {QStringLiteral("I"), TProfType::ptIndividual}, {QStringLiteral("C"), TProfType::ptCommercial},
        {QStringLiteral("V"), TProfType::ptVendor},     {QStringLiteral("S"), TProfType::ptServiceProvider},
        {QStringLiteral("A"), TProfType::ptAgent},      {QStringLiteral("O"), TProfType::ptOther},
    };
    const auto found = types.constFind(letter);
    if (found == types.constEnd())
        throw Exception(QStringLiteral("ProfileType unknown (\"%1\")").arg(letter));
    return *found;
}

/// "Profile Remarks", the subject of both remarks messages.
QString remarksSubject()
{
    // Both captions go into one arg call, so a percent sign inside a translated caption is not
    // taken for a place marker.
    return LookupString(QStringLiteral("PROFILEFIELDCAPTIONFMT"), QStringLiteral("%1 %2"))
        .arg(LookupString(QStringLiteral("PROFILE"), QStringLiteral("Profile")),
             LookupString(QStringLiteral("REMARKS"), QStringLiteral("Remarks")));
}

} // namespace

TfrProfRemarksDSP::TfrProfRemarksDSP(QWidget *parent)
    : TfrBaseProfileDSP(parent)
{
    setObjectName(QStringLiteral("frProfRemarksDSP"));
    // A child widget paints its own palette background only with this set; the white below, and
    // the colour SetColors gives later, would not show without it.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_editor = new QTextEdit(this);
    m_editor->setObjectName(QStringLiteral("wpRemarks"));
    m_editor->setLineWrapMode(QTextEdit::WidgetWidth);
    // Eight blanks of the editor's current font: with a blank 4 pixels wide, tabs stop every 32
    // pixels.
    m_editor->setTabStopDistance(QFontMetricsF(m_editor->font()).horizontalAdvance(QLatin1Char(' ')) * 8);
    // Makes a right click emit customContextMenuRequested, which opens m_editMenu, instead of
    // showing the editor's built-in menu.
    m_editor->setContextMenuPolicy(Qt::CustomContextMenu);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("WPToolBar1"));
    m_printButton = new QToolButton(this);
    m_printButton->setObjectName(QStringLiteral("sbPrint"));
    m_printButton->setToolTip(LookupString(QStringLiteral("PRINT"), QStringLiteral("Print")));
    m_printButton->setIcon(StandardIcon(this, QStyle::SP_DialogSaveButton));
    connect(m_printButton, &QToolButton::clicked, this, &TfrProfRemarksDSP::PrintClick);

    m_editMenu = new QMenu(this);
    m_editMenu->setObjectName(QStringLiteral("pmRtf"));
    const auto addCommand = [this](const char *name, const QString &caption, auto slot) {
        QAction *action = m_editMenu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    // The editing commands test for read-only themselves, because a toolbar button can run them
    // without the menu having opened and UpdateEditMenu having set their state.
    m_undo = addCommand("miUndo1", tr("Undo"), [this] {
        if (!m_editor->isReadOnly())
            m_editor->undo();
    });
    m_editMenu->addSeparator();
    m_cut = addCommand("miCut1", tr("Cut"), [this] {
        if (!m_editor->isReadOnly())
            m_editor->cut();
    });
    m_copy = addCommand("miCopy1", tr("Copy"), [this] { m_editor->copy(); });
    m_paste = addCommand("miPaste1", tr("Paste"), [this] {
        if (!m_editor->isReadOnly())
            m_editor->paste();
    });
    m_delete = addCommand("miDelete1", tr("Delete"), [this] {
        if (!m_editor->isReadOnly())
            m_editor->textCursor().removeSelectedText();
    });
    m_editMenu->addSeparator();
    m_selectAll = addCommand("miSelectAll1", tr("Select All"), [this] { m_editor->selectAll(); });
    connect(m_editMenu, &QMenu::aboutToShow, this, &TfrProfRemarksDSP::UpdateEditMenu);
    connect(m_editor, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_editMenu->popup(m_editor->mapToGlobal(at)); });

    // The toolbar carries the editor's own commands; Spell Check joins them once the login may use it.
    const auto addTool = [this](QAction *command, QStyle::StandardPixmap icon) {
        QAction *tool = m_toolBar->addAction(StandardIcon(this, icon), command->text());
        tool->setToolTip(command->text());
        // The tool is a separate action that forwards its click to the menu command, so the
        // behaviour is written once. Its own enabled state does not follow the command's.
        connect(tool, &QAction::triggered, command, &QAction::trigger);
    };
    addTool(m_undo, QStyle::SP_ArrowBack);
    addTool(m_copy, QStyle::SP_FileDialogContentsView);
    addTool(m_cut, QStyle::SP_DialogDiscardButton);
    addTool(m_paste, QStyle::SP_DialogOpenButton);
    addTool(m_selectAll, QStyle::SP_FileDialogListView);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_toolBar, 1);
    top->addWidget(m_printButton);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(top);
    column->addWidget(m_editor, 1);

    connect(m_editor, &QTextEdit::textChanged, this, &TfrProfRemarksDSP::editorChanged);
}

TfrProfRemarksDSP::~TfrProfRemarksDSP() = default;

void TfrProfRemarksDSP::DoOnCreateFrame(QWidget *sender)
{
    TfrBaseProfileDSP::DoOnCreateFrame(sender);
    WPFuncs::SetDefaultEditorFont(m_editor);
    // Comes after the font is set, so that a modified mark left by that step does not count as a
    // user's edit.
    SetRemarksChanged(false);
    const TLoginSecurity *login = ProfileForm() ? ProfileForm()->Context().login : nullptr;
    // An existing action means the checker is already in place, so a repeated call adds no second
    // button. With no login at hand the command is still added; only a login that denies the menu
    // item keeps it out.
    if (m_spellCheck || (login && !login->MenuItemEnabled(QStringLiteral("SpellChecker1"))))
        return;
    m_checker = new TdmSpellChecker(this);
    m_checker->SetSpellCheckControl(m_editor);
    m_spellCheck = m_toolBar->addAction(StandardIcon(this, QStyle::SP_DialogApplyButton), tr("Spell Check"));
    m_spellCheck->setObjectName(QStringLiteral("SpellCheck"));
    m_spellCheck->setToolTip(m_checker->IsAvailable() ? tr("Spell Check") : tr("Spell Check: no dictionary is installed"));
    m_spellCheck->setEnabled(m_checker->IsAvailable());
    connect(m_spellCheck, &QAction::triggered, this, &TfrProfRemarksDSP::SpellCheckClick);
}

// Prints the whole document `copies` times, collated: two copies of three pages come out as 1, 2,
// 3, 1, 2, 3. Zero or fewer copies print nothing, and a printer that does not start raises an
// exception.
void TfrProfRemarksDSP::PrintCopies(const QTextDocument &document, QPrinter &printer, int copies)
{
    if (copies <= 0)
        return;
    // Works on a clone, since the paint device and page size set below would otherwise change the
    // layout of the document shown in the editor.
    std::unique_ptr<QTextDocument> pages(document.clone());
    // Text is measured at the printer's resolution, in the same device pixels as the page size.
    // Both must be set before pageCount is read, as they decide where pages break.
    pages->documentLayout()->setPaintDevice(&printer);
    const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();
    pages->setPageSize(page);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Exception(tr("The printer could not be started."));
    const int count = pages->pageCount();
    for (int copy = 0; copy < copies; ++copy) {
        for (int index = 0; index < count; ++index) {
            // Starting the painter already opens the first sheet, so a new page is asked for
            // before each one but that: five times for two copies of three pages.
            if (copy > 0 || index > 0)
                printer.newPage();
            painter.save();
            // The layout is one tall strip of pages. With a page height of 3000, index 2 covers
            // 6000 to 9000; shifting up by 6000 brings it to the top of the sheet, and the
            // rectangle clips away its neighbours.
            painter.translate(0, -index * page.height());
            pages->drawContents(&painter, QRectF(QPointF(0, index * page.height()), page));
            painter.restore();
        }
    }
    painter.end();
}

void TfrProfRemarksDSP::PrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(tr("Remarks"));
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    dialog.setWindowTitle(LookupString(QStringLiteral("PRINT"), QStringLiteral("Print")));
    // PrintCopies prints every page, so the dialog offers no page range.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The copies are printed here, one after another, whatever the printer could do itself.
    const int copies = printer.copyCount();
    // The chosen number must be read before this reset. If it stayed set, a printer that repeats
    // jobs itself would multiply the copies: 3 could become 9.
    printer.setCopyCount(1);
    try {
        PrintCopies(*m_editor->document(), printer, copies);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

void TfrProfRemarksDSP::SpellCheckClick()
{
    if (m_checker && m_checker->IsAvailable())
        m_checker->StartSpellCheck();
}

void TfrProfRemarksDSP::editorChanged()
{
    // Setting the text during a load also emits textChanged; without this test, merely opening a
    // profile would mark its record as changed.
    if (m_loading)
        return;
    SetRecordChanged(true);
    m_remarksChanged = true;
}

// Fills the editor from the current record; without a profile client the editor keeps what it has.
void TfrProfRemarksDSP::LoadFrameFromData()
{
    TdmProfileClient *data = ProfileData();
    if (!data)
        return;
    DataSet &main = data->GetMainQueryDataset();
    {
        LoadingScope loading(*this);
        m_loading = true;
        struct Reset
        {
            bool &flag;
            // Clears the flag on leaving the block, even when loading throws. If it stayed set,
            // editorChanged would ignore all later typing.
            ~Reset() { flag = false; }
        } reset{m_loading};
        WPFuncs::LoadEditorFromField(int(main.fieldByName(NotesKindColumn).asLargeInt()), main.fieldByName(NotesColumn),
                                     m_editor);
    }
    SetRemarksChanged(false);
}

void TfrProfRemarksDSP::WriteFrameToData()
{
    TdmProfileClient *data = ProfileData();
    if (!data)
        return;
    DataSet &main = data->GetMainQueryDataset();
    // Fields can be assigned only in an editing state. A dataset that has left Browse is not
    // switched again, so an edit or insert under way continues.
    if (main.state() == DataSetState::Browse)
        main.edit();
    main.fieldByName(NotesKindColumn).setAsLargeInt(RtfKind);
    WPFuncs::SaveEditorToField(RtfKind, main.fieldByName(NotesColumn), m_editor);
    SetRemarksChanged(false);
}

bool TfrProfRemarksDSP::RemarksChanged() const
{
    // Three sources count: the frame's own flag, the document's modified mark and the checker's.
    // SetRemarksChanged(false) must therefore clear all three, whereas passing true sets only the
    // frame's flag.
    return m_remarksChanged || m_editor->document()->isModified() || (m_checker && m_checker->Modified());
}

void TfrProfRemarksDSP::SetRemarksChanged(bool changed)
{
    m_remarksChanged = changed;
    if (!changed) {
        m_editor->document()->setModified(false);
        if (m_checker)
            m_checker->SetModified(false);
    }
}

bool TfrProfRemarksDSP::IsEmpty() const
{
    return m_editor->document()->isEmpty();
}

// Decides whether empty remarks may be saved. No rule for the profile type, or any text at all,
// passes; rule "M" refuses with a message; any other non-empty rule leaves it to the user.
bool TfrProfRemarksDSP::ProcessMandatoryFields()
{
    if (m_onQuickEntry)
        return false;
    // Both callbacks are optional, so each is tested before it is called. This one comes before
    // the type lookup, so an inactive profile passes whatever its type letter is.
    if (m_inactiveTest && m_inactiveTest())
        return true;
    const TProfType type = remarksProfType(ProfileForm() ? ProfileForm()->ProfileType() : QString());
    const QString rule = m_rules ? m_rules->GetProfMandatory(type).Flag(ProfField::Remarks) : QString();
    if (rule.isEmpty())
        return true;
    // The plain text as it is: remarks made only of blanks count as filled.
    if (!m_editor->toPlainText().isEmpty())
        return true;
    MessagePresenter &messages = MessagePresenter::instance();
    if (rule == QLatin1String("M")) {
        if (m_quickViewOff)
            m_quickViewOff();
        messages.showInformation(
            this, remarksSubject()
                      + LookupString(QStringLiteral("FIELDISMANDATORYMSG"),
                                     QStringLiteral(" field is mandatory and must be completed before saving this record.")));
        return false;
    }
    const QString profile = LookupString(QStringLiteral("PROFILE"), QStringLiteral("Profile"));
    const QString question =
        remarksSubject()
        + LookupString(QStringLiteral("FIELDNOTCOMPLETEDMSG"), QStringLiteral(" field is not completed. Save % anyway?"))
              .replace(QLatin1Char('%'), profile);
    // The percent sign was replaced only in the looked-up sentence, giving "Save Profile anyway?".
    // Yes accepts the empty remarks; No calls the quick view callback and then refuses.
    if (messages.askYesNo(this, question))
        return true;
    if (m_quickViewOff)
        m_quickViewOff();
    return false;
}

// Runs each time the menu is about to open, so it sees the present selection. In an editable text
// with nothing selected, Paste is enabled but Cut and Delete are not.
void TfrProfRemarksDSP::UpdateEditMenu()
{
    const bool editable = !m_editor->isReadOnly();
    const bool selection = m_editor->textCursor().hasSelection();
    m_undo->setEnabled(editable);
    m_paste->setEnabled(editable);
    m_cut->setEnabled(editable && selection);
    m_delete->setEnabled(editable && selection);
    m_copy->setEnabled(true);
    m_selectAll->setEnabled(true);
}

void TfrProfRemarksDSP::SetControlsReadOnly(bool readOnly)
{
    m_editor->setReadOnly(readOnly);
}

// Colours the text area through Base and the surrounding frame through Window. On quick entry both
// keep their present colours.
void TfrProfRemarksDSP::SetColors(const QColor &color)
{
    if (m_onQuickEntry)
        return;
    QPalette palette = m_editor->palette();
    palette.setColor(QPalette::Base, color);
    m_editor->setPalette(palette);
    QPalette own = this->palette();
    own.setColor(QPalette::Window, color);
    setPalette(own);
}
