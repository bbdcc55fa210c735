/*
 * Edits a branch's PNR entries through controls that hold a working copy of the current row;
 * nothing reaches the rows until Insert or Update runs WriteFrameToData. A move in the grid
 * arrives at cursorMoved and goes on to SelectEntry, which asks before dropping typed changes and
 * then reloads through LoadFrameFromData and ShowEntry. m_currentRec remembers the row on show,
 * m_entryRecChanged whether the user has changed the editor since, and m_disableDataSet mutes
 * cursorMoved while the page itself moves the rows. DoOnCreateFrame has to run before loading, as
 * it fills the GDS list, makes the grid and registers the observer.
 */
#include "features/settings/ui/tfrbranchpnrentry.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "features/settings/client/tdmbranchclient.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/ui/branchsettingssources.h"
#include "platform/ansicodepage.h"
#include "ui/datagrid.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "ui/tgridcolreg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace PNREntryCols = SettingsTables::PNREntryCols;
namespace PNRSettingCols = ReferenceTables::PNRSettingCols;

namespace {

const QString VivaruShown = QStringLiteral("Vivaru");
// Written to the group field of each entry this page stores.
const QString BranchEntryGroup = QStringLiteral("Branch PNR Entry");

/// The GDS name as stored: "Vivaru" is stored as "Vivaru Whiz", every other name as shown.
QString storedCrs(const QString &shown)
{
    return shown == VivaruShown ? QStringLiteral("Vivaru Whiz") : shown;
}

// Reads T or Y, in either case, as set and other text, empty included, as not set.
bool entryFlag(const DataSet &rows, QStringView column)
{
    const QString value = rows.fieldByName(column).asString().toUpper();
    return value == u"T" || value == u"Y";
}

// Writes only T or F, so a row that held Y holds T once it is stored again.
void setEntryFlag(DataSet &rows, QStringView column, bool set)
{
    rows.fieldByName(column).setAsString(set ? QStringLiteral("T") : QStringLiteral("F"));
}

/// Raises a flag for its lifetime.
class EntryFlagScope
{
public:
    // The former value is kept rather than taken to be false, so the end of an inner scope does
    // not lower a flag an outer one still needs.
    explicit EntryFlagScope(bool &flag) : m_flag(flag), m_was(std::exchange(flag, true)) {}
    ~EntryFlagScope() { m_flag = m_was; }
    EntryFlagScope(const EntryFlagScope &) = delete;
    EntryFlagScope &operator=(const EntryFlagScope &) = delete;

private:
    bool &m_flag;
    bool m_was;
};

} // namespace

TfrBranchPNREntry::TfrBranchPNREntry(QWidget *parent)
    : TfrBaseBranch(parent)
{
    setObjectName(QStringLiteral("frBranchPNREntry"));
    buildForm();
}

TfrBranchPNREntry::~TfrBranchPNREntry()
{
    // The branch module may be gone by now. While it exists it has to forget this page, or a later
    // cursor move would call a destroyed object.
    if (TdmBranchClient *branch = GetdmBranch())
        branch->cdsPNREntry().removeObserver(this);
}

void TfrBranchPNREntry::buildForm()
{
    cbCRS = Named(new QComboBox(this), "cbCRS");
    edDescription = Named(new QLineEdit(this), "edDescription");
    edDescription->setMaxLength(40);
    mEntry = Named(new QPlainTextEdit(this), "mEntry");
    mEntry->setFixedHeight(mEntry->fontMetrics().height() * 3 + 12);
    mEntry->installEventFilter(this);
    chAlwaysMove = Named(new QCheckBox(tr("Always Move this Entry"), this), "chAlwaysMove");
    chDispOnSelScreen = Named(new QCheckBox(tr("Display on Selection Screen"), this), "chDispOnSelScreen");
    chAssignPosition = Named(new QCheckBox(tr("Assign Name Field Position"), this), "chAssignPosition");
    // Hidden, but still loaded by ShowEntry and stored by WriteFrameToData, so an Update keeps the
    // flag the row had.
    chAssignPosition->hide();

    auto *keys = new QHBoxLayout;
    for (int i = 1; i <= SpecialKeyCount; ++i) {
        // Names count from 1 and the list from 0: btnSpecKey1 is FBtnList.at(0). The buttons stay
        // blank and hidden until SetupSpecialKeys hands them characters.
        auto *button = NamedButton(this, QStringLiteral("btnSpecKey%1").arg(i).toLatin1().constData(), QString(),
                                   ButtonKind::Panel);
        button->setFixedWidth(32);
        button->hide();
        keys->addWidget(button);
        FBtnList << button;
        // The text is read at the click, so one connection serves whatever character the button
        // carries at the time. Moving to the end first appends the character wherever the text
        // cursor stood.
        connect(button, &QPushButton::clicked, this, [this, button] {
            mEntry->moveCursor(QTextCursor::End);
            mEntry->insertPlainText(button->text());
        });
    }
    keys->addStretch();

    auto *editor = new QWidget(this);
    FieldRowBuilder(editor)
        .row(tr("GDS"), cbCRS)
        .row(tr("Description of Entry"), edDescription)
        .row(tr("PNR Entry"), mEntry);
    auto *flags = new QHBoxLayout;
    flags->addWidget(chAlwaysMove);
    flags->addWidget(chDispOnSelScreen);
    flags->addWidget(chAssignPosition);
    flags->addStretch();

    btnInsert = NamedButton(this, "btnInsert", tr("Insert"), ButtonKind::Panel);
    btnUpdate = NamedButton(this, "btnUpdate", tr("Update"), ButtonKind::Panel);
    btnDelete = NamedButton(this, "btnDelete", tr("Delete"), ButtonKind::Panel);
    btnNew = NamedButton(this, "btnNew", tr("New"), ButtonKind::Panel);
    auto *commands = new QHBoxLayout;
    for (QPushButton *button : {btnInsert, btnUpdate, btnDelete, btnNew})
        commands->addWidget(button);
    commands->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(editor);
    layout->addLayout(keys);
    layout->addLayout(flags);
    layout->addLayout(commands);

    connect(btnInsert, &QPushButton::clicked, this, &TfrBranchPNREntry::InsertEntry);
    connect(btnUpdate, &QPushButton::clicked, this, &TfrBranchPNREntry::UpdateEntry);
    connect(btnDelete, &QPushButton::clicked, this, &TfrBranchPNREntry::DeleteEntry);
    // New leaves the grid on its row, so Update is switched off: it would write the blank editor
    // over that row. Insert is what stores the new entry.
    connect(btnNew, &QPushButton::clicked, this, [this] {
        ClearEntry();
        m_entryRecChanged = false;
        btnUpdate->setEnabled(false);
    });
    // Meant for the user's choice: the page's own selections block this signal and leave the call
    // of SetupSpecialKeys to their callers.
    connect(cbCRS, &QComboBox::currentIndexChanged, this, [this] {
        SetupSpecialKeys();
        editorChanged();
    });
    connect(edDescription, &QLineEdit::textChanged, this, &TfrBranchPNREntry::editorChanged);
    connect(mEntry, &QPlainTextEdit::textChanged, this, &TfrBranchPNREntry::editorChanged);
    connect(chDispOnSelScreen, &QCheckBox::toggled, this, &TfrBranchPNREntry::editorChanged);
    connect(chAssignPosition, &QCheckBox::toggled, this, &TfrBranchPNREntry::editorChanged);
    // An entry that is not always moved has to appear on the selection screen, so unticking this
    // box ticks the other one and locks it. Ticking it frees the other again, unless the page is
    // read-only.
    connect(chAlwaysMove, &QCheckBox::toggled, this, [this](bool checked) {
        if (!checked)
            chDispOnSelScreen->setChecked(true);
        chDispOnSelScreen->setEnabled(checked && !ReadOnlyMode());
        editorChanged();
    });
}

// Dereferences the branch module, which therefore has to exist before the page is created, loaded
// or edited.
DataSet &TfrBranchPNREntry::entries() const
{
    return GetdmBranch()->cdsPNREntry();
}

void TfrBranchPNREntry::DoOnCreateFrame(QWidget *form)
{
    TfrBaseBranch::DoOnCreateFrame(form);
    DataSet &rows = entries();
    gPNR = Named(CreateDataGrid(rows, this), "gPNR");
    gPNR->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The cast relies on buildForm having installed a QVBoxLayout. The stretch of 1 gives the
    // spare height to the grid.
    static_cast<QVBoxLayout *>(layout())->addWidget(gPNR, 1);
    // Brings the entry back after New: the cursor is still on m_currentRec then, so cursorMoved
    // would do nothing.
    connect(gPNR, &QTableView::doubleClicked, this, [this] {
        if (!m_disableDataSet)
            SelectEntry();
    });
    gPNR->resizeColumnsToContents();
    rows.addObserver(this);
    m_gridLayout = new TGridColReg(gPNR, this);
    m_gridLayout->SetRegPath(Sources().pnrEntryGridKey);
    const bool syncCopy = Sources().syncCopy;
    for (QPushButton *button : {btnInsert, btnDelete, btnUpdate, btnNew})
        button->setEnabled(!syncCopy);
    fillCrsList();
    selectDefaultCrs();
}

void TfrBranchPNREntry::fillCrsList()
{
    // Clearing and filling the box change its index, which would otherwise run the handler and
    // mark the entry as changed.
    const QSignalBlocker quiet(cbCRS);
    cbCRS->clear();
    if (Sources().edition == TCountryCodeType::Ver_VIVARU)
        cbCRS->addItem(VivaruShown);
    else
        cbCRS->addItems({QStringLiteral("Amadeus"), QStringLiteral("Apollo"), QStringLiteral("Galileo"),
                         QStringLiteral("Teskar"), QStringLiteral("Worldspan")});
}

// A workstation GDS that is not in the list gives index -1, which leaves the box without a choice.
void TfrBranchPNREntry::selectDefaultCrs()
{
    const QSignalBlocker quiet(cbCRS);
    if (Sources().edition == TCountryCodeType::Ver_VIVARU)
        cbCRS->setCurrentIndex(0);
    else
        cbCRS->setCurrentIndex(cbCRS->findText(Sources().workstationCRS));
}

void TfrBranchPNREntry::LoadFrameFromData()
{
    // The setters below raise the same signals as typing does; during this scope editorChanged
    // ignores them.
    const LoadingScope loading(*this);
    LoadColumns();
    DataSet &rows = entries();
    if (rows.isEmpty()) {
        btnUpdate->setEnabled(false);
        SetupSpecialKeys();
    } else {
        ShowEntry();
        m_currentRec = rows.bookmark();
    }
    m_entryRecChanged = false;
}

void TfrBranchPNREntry::ShowEntry()
{
    // DeleteEntry calls this directly, outside LoadFrameFromData, so it needs a loading scope of
    // its own.
    const LoadingScope loading(*this);
    const DataSet &rows = entries();
    {
        const QSignalBlocker quiet(cbCRS);
        if (Sources().edition == TCountryCodeType::Ver_VIVARU)
            cbCRS->setCurrentIndex(0);
        else
            cbCRS->setCurrentIndex(cbCRS->findText(rows.fieldByName(PNREntryCols::CRS).asString()));
    }
    SetupSpecialKeys();
    edDescription->setText(rows.fieldByName(PNREntryCols::Description).asString());
    // Has to come before the display flag: unticking this box ticks chDispOnSelScreen, and the
    // next line then puts the stored value in its place.
    chAlwaysMove->setChecked(entryFlag(rows, PNREntryCols::AlwaysMove));
    chDispOnSelScreen->setChecked(entryFlag(rows, PNREntryCols::DisplayOnScreen));
    chAssignPosition->setChecked(entryFlag(rows, PNREntryCols::AssignPosition));
    mEntry->setPlainText(rows.fieldByName(PNREntryCols::Entry).asString());
    btnUpdate->setEnabled(!ReadOnlyMode());
}

void TfrBranchPNREntry::ClearEntry()
{
    const LoadingScope loading(*this);
    selectDefaultCrs();
    SetupSpecialKeys();
    edDescription->clear();
    chAlwaysMove->setChecked(true);
    chDispOnSelScreen->setChecked(true);
    chAssignPosition->setChecked(false);
    mEntry->clear();
}

// Looks up the settings row of the chosen GDS by its stored name, takes the editor's font from it
// and turns its list of character codes into buttons. Without open settings or a matching row the
// font falls back to 10 points and no family.
void TfrBranchPNREntry::SetupSpecialKeys()
{
    DataSet *settings = Sources().pnrSettings;
    int found = -1;
    if (settings && settings->isActive()) {
        const QString shown = storedCrs(cbCRS->currentText());
        const Field &crs = settings->fieldByName(PNRSettingCols::CRS);
        for (int row = 0; row < settings->recordCount() && found < 0; ++row) {
            if (settings->valueAt(row, crs).toString().compare(shown, Qt::CaseInsensitive) == 0)
                found = row;
        }
    }
    QFont font = mEntry->font();
    if (found < 0) {
        font.setFamilies({});
        font.setPointSize(10);
        mEntry->setFont(font);
        return;
    }
    // The previous GDS may have had more characters, so the buttons are blanked before the new
    // ones are dealt out.
    for (QPushButton *button : std::as_const(FBtnList)) {
        button->hide();
        button->setText(QString());
    }
    // A row was found, so settings cannot be null from here on.
    const QString keys = settings->valueAt(found, settings->fieldByName(PNRSettingCols::SPECIALKEYS)).toString();
    const QString fontName = settings->valueAt(found, settings->fieldByName(PNRSettingCols::FONTNAME)).toString();
    const int fontSize = settings->valueAt(found, settings->fieldByName(PNRSettingCols::FONTSIZE)).toInt();
    // An empty name or a size of 0 leaves that part of the editor's present font as it is.
    if (!fontName.isEmpty())
        font.setFamilies({fontName});
    if (fontSize > 0)
        font.setPointSize(fontSize);
    // Each code counts with its ";" only; what follows the last one is ignored, and a code that is no number
    // leaves its button out.
    const QStringList codes = keys.split(u';');
    int shownKeys = 0;
    for (qsizetype i = 0; i + 1 < codes.size() && i < SpecialKeyCount; ++i) {
        bool ok = false;
        const int code = codes.at(i).trimmed().toInt(&ok);
        if (!ok)
            continue;
        // One byte is decoded as Windows-1252: 135 gives ‡, and so does 391, since 391 % 256 is
        // 135.
        const char byte = char(code % 256);
        // shownKeys advances for valid codes only, so the buttons fill without gaps: "135;x;164;"
        // puts ‡ on the first and ¤ on the second. It never passes i, which keeps the index inside
        // the list.
        QPushButton *button = FBtnList.at(shownKeys++);
        button->setFont(font);
        button->setText(fromWindows1252(QByteArrayView(&byte, 1)));
        button->show();
    }
    mEntry->setFont(font);
}

void TfrBranchPNREntry::editorChanged()
{
    if (!IsLoading())
        m_entryRecChanged = true;
}

void TfrBranchPNREntry::cursorMoved(DataSet &dataSet)
{
    if (m_disableDataSet || !dataSet.isActive() || dataSet.isEmpty())
        return;
    // A notice that leaves the cursor on the row already shown must not reload it, or typed text
    // would be lost.
    if (!(dataSet.bookmark() == m_currentRec))
        SelectEntry();
}

// Loads the row under the cursor into the editor, or takes the cursor back to the old row when the
// user wants to keep the changes.
void TfrBranchPNREntry::SelectEntry()
{
    if (IsLoading())
        return;
    DataSet &rows = entries();
    if (m_entryRecChanged) {
        const QMessageBox::StandardButton answer = MessagePresenter::instance().askYesNoCancel(
            this, tr("PNR Entry has been changed. Abandon changes?"));
        // No, Cancel and closing the question all mean staying with the entry being edited.
        if (answer != QMessageBox::Yes) {
            // Going back moves the cursor again; without the flag cursorMoved would come straight
            // back here and repeat the question.
            const EntryFlagScope disabled(m_disableDataSet);
            if (rows.bookmarkValid(m_currentRec))
                rows.gotoBookmark(m_currentRec);
            return;
        }
    }
    if (rows.isActive())
        LoadFrameFromData();
}

// The caller must have put the rows in insert or edit mode, as InsertEntry does with append and
// UpdateEntry with edit.
void TfrBranchPNREntry::WriteFrameToData()
{
    DataSet &rows = entries();
    rows.fieldByName(PNREntryCols::FieldGroup).setAsString(BranchEntryGroup);
    rows.fieldByName(PNREntryCols::CRS).setAsString(storedCrs(cbCRS->currentText()));
    rows.fieldByName(PNREntryCols::Description).setAsString(edDescription->text());
    setEntryFlag(rows, PNREntryCols::AlwaysMove, chAlwaysMove->isChecked());
    setEntryFlag(rows, PNREntryCols::DisplayOnScreen, chDispOnSelScreen->isChecked());
    setEntryFlag(rows, PNREntryCols::AssignPosition, chAssignPosition->isChecked());
    QString entry = mEntry->toPlainText();
    // Return is blocked while typing, but pasted text can hold line breaks. They are removed
    // without a space, so "AB" and "CD" on two lines are stored as "ABCD".
    entry.remove(u'\r');
    entry.remove(u'\n');
    rows.fieldByName(PNREntryCols::Entry).setAsString(entry);
    rows.post();
}

void TfrBranchPNREntry::InsertEntry()
{
    DataSet &rows = entries();
    {
        // Appending moves the cursor while the editor still counts as changed; unmuted,
        // cursorMoved would ask to abandon the very text being inserted.
        const EntryFlagScope disabled(m_disableDataSet);
        rows.append();
        WriteFrameToData();
        // Taken after the post and before the observer is heard again, so the new row counts as
        // the one on show.
        m_currentRec = rows.bookmark();
    }
    btnUpdate->setEnabled(!ReadOnlyMode());
    m_entryRecChanged = false;
    SetRecordChanged(true);
}

void TfrBranchPNREntry::UpdateEntry()
{
    DataSet &rows = entries();
    if (rows.isEmpty())
        return;
    {
        // Muted until the bookmark is renewed, so a move caused by the post cannot reload the
        // editor halfway through.
        const EntryFlagScope disabled(m_disableDataSet);
        rows.edit();
        WriteFrameToData();
        m_currentRec = rows.bookmark();
    }
    m_entryRecChanged = false;
    SetRecordChanged(true);
}

// Deletes the current row and shows the one the cursor lands on, or a blank editor when none is
// left. Typed changes go with the row, without a question.
void TfrBranchPNREntry::DeleteEntry()
{
    DataSet &rows = entries();
    if (rows.isEmpty())
        return;
    {
        const EntryFlagScope disabled(m_disableDataSet);
        rows.deleteRow();
        if (rows.isEmpty()) {
            ClearEntry();
            btnUpdate->setEnabled(false);
        } else {
            ShowEntry();
            m_currentRec = rows.bookmark();
        }
    }
    m_entryRecChanged = false;
    SetRecordChanged(true);
}

// Never refuses: the call is used as the moment to keep the grid's column layout, as in
// CanCloseFrame.
bool TfrBranchPNREntry::CanSaveFrame()
{
    SaveColumns();
    return true;
}

bool TfrBranchPNREntry::CanCloseFrame()
{
    SaveColumns();
    return true;
}

void TfrBranchPNREntry::LoadColumns()
{
    // The layout object exists only after DoOnCreateFrame, and an empty path means the layout is
    // not kept.
    if (m_gridLayout && !m_gridLayout->RegPath().isEmpty())
        m_gridLayout->LoadGridLayout();
}

void TfrBranchPNREntry::SaveColumns()
{
    if (m_gridLayout && !m_gridLayout->RegPath().isEmpty())
        m_gridLayout->SaveGridLayout();
}

void TfrBranchPNREntry::SetControlsReadOnly(bool readOnly)
{
    // Read-only text can still be selected and copied; combo and check boxes have no such state
    // and are disabled instead.
    edDescription->setReadOnly(readOnly);
    mEntry->setReadOnly(readOnly);
    cbCRS->setEnabled(!readOnly);
    for (QCheckBox *box : {chAlwaysMove, chDispOnSelScreen, chAssignPosition})
        box->setEnabled(!readOnly);
    for (QPushButton *button : std::as_const(FBtnList))
        button->setEnabled(!readOnly);
    for (QPushButton *button : {btnInsert, btnUpdate, btnDelete, btnNew})
        button->setEnabled(!readOnly);
}

bool TfrBranchPNREntry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mEntry && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (mEntry->isReadOnly())
            return TfrBaseBranch::eventFilter(watched, event);
        // Tests the length before the key is added: at 60 characters one more is taken, at 61
        // none.
        if (mEntry->toPlainText().size() > EntryTypingLimit)
            return true;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return true;
        const QString text = key->text();
        // Printable text is inserted in capitals and the original key swallowed, or the letter
        // would appear twice. Keys without printable text, such as the arrows, go on to the
        // editor.
        if (!text.isEmpty() && text.at(0).isPrint()) {
            mEntry->insertPlainText(text.toUpper());
            return true;
        }
    }
    return TfrBaseBranch::eventFilter(watched, event);
}
