/*
 * Shows a modal dialog for one PNR entry and writes the result into the caller's dataset.
 * RegisterPNREntryDialog installs two hooks: a provider that each new dialog asks for its GDS
 * settings, and an editor for the entry list. The PNREntryForm routines create a dialog per call,
 * set its level, record number and read-only mode, and then call ShowNewRecord or LoadFromDataSet.
 * Both end in run, which changes the dataset only after Ok. The special-key buttons and the entry
 * font follow the selected GDS.
 */
#include "features/profiles/ui/tfmpnrentry.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reference/client/tdmpnrsettingsclient.h"
#include "features/reference/model/referencecolumns.h"
#include "features/settings/client/ksglobalsettings.h"
#include "client/tkscache.h"
#include "features/settings/model/settingscolumns.h"
#include "platform/ansicodepage.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "util/countrycodetype.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One provider serves all dialogs. As a local static it is created on first use, whatever the
// order in which other statics start up.
std::function<PNREntrySources()> &pnrSourcesProvider()
{
    static std::function<PNREntrySources()> provider;
    return provider;
}

QString pnrText(const char *key, const char *text)
{
    return LookupString(QString::fromLatin1(key), QString::fromLatin1(text));
}

const QString VivaruShown = QStringLiteral("Vivaru");
const QString VivaruStored = QStringLiteral("Vivaru Whiz");
/// Typing stops once the entry holds more than this many characters.
constexpr int EntryTypingLimit = 60;

// A missing column and a null both count as off. The whole value has to be Y, T or 1 in either
// case, so "y" is on while "yes" is off.
bool flagSet(const DataSet &rows, QStringView column)
{
    const Field *field = rows.findField(column);
    if (!field || field->isNull())
        return false;
    const QString value = field->asString().toUpper();
    return value == u"Y" || value == u"T" || value == u"1";
}

void setFlag(DataSet &rows, QStringView column, bool value)
{
    rows.fieldByName(column).setAsString(value ? QStringLiteral("Y") : QStringLiteral("N"));
}

} // namespace

QString CrsToStoredName(const QString &shown)
{
    return shown == VivaruShown ? VivaruStored : shown;
}

// The dataset pointer is borrowed from the cache, which therefore has to outlive every dialog
// using these sources.
PNREntrySources PNREntrySources::fromCache(TKSCache &cache)
{
    PNREntrySources sources;
    sources.vivaruEdition = cache.GlobalSettings().DBCountryCode() == TCountryCodeType::Ver_VIVARU;
    sources.userCrs = cache.KSPEnviron().Options().ReadRegistryCRS();
    sources.gdsSettings = &cache.dmPNRSettings().GetMainQueryDataset();
    return sources;
}

TfmPNREntry::TfmPNREntry(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmPNREntry"));
    setWindowTitle(pnrText("PNRENTRYDETAIL", "PNR Entry Detail"));
    // The controls have to exist first, as both branches below fill cbCRS. Without a provider the
    // defaults of PNREntrySources apply, with Amadeus as the user's GDS.
    buildForm();
    if (pnrSourcesProvider())
        SetSources(pnrSourcesProvider()());
    else
        fillCrsList();
}

void TfmPNREntry::SetSourcesProvider(std::function<PNREntrySources()> provider)
{
    pnrSourcesProvider() = std::move(provider);
}

void TfmPNREntry::SetSources(const PNREntrySources &sources)
{
    m_sources = sources;
    fillCrsList();
}

void TfmPNREntry::buildForm()
{
    cbCRS = new QComboBox(this);
    cbCRS->setObjectName(QStringLiteral("cbCRS"));
    edDescription = new QLineEdit(this);
    edDescription->setObjectName(QStringLiteral("edDescription"));
    edDescription->setMaxLength(40);
    chAlwaysMove = new QCheckBox(pnrText("ALWAYSMOVETHISENTRY", "Always Move this Entry"), this);
    chAlwaysMove->setObjectName(QStringLiteral("chAlwaysMove"));
    chAlwaysMove->setChecked(true);
    chDispOnSelScreen = new QCheckBox(pnrText("DISPLAYONSELECTIONSCREEN", "Display on Selection Screen"), this);
    chDispOnSelScreen->setObjectName(QStringLiteral("chDispOnSelScreen"));
    chDispOnSelScreen->setChecked(true);
    chAssignPosition = new QCheckBox(pnrText("ASSIGNNAMEFIELDPOSITION", "Assign Name Field Position"), this);
    chAssignPosition->setObjectName(QStringLiteral("chAssignPosition"));

    auto *entryGroup = new QGroupBox(pnrText("PNRENTRY", "PNR Entry"), this);
    entryGroup->setObjectName(QStringLiteral("gbEntry"));
    auto *entryColumn = new QVBoxLayout(entryGroup);
    mEntry = new QPlainTextEdit(entryGroup);
    mEntry->setObjectName(QStringLiteral("mEntry"));
    // Tab moves on to the next control, so typing puts no tab character into the entry.
    mEntry->setTabChangesFocus(true);
    mEntry->installEventFilter(this);
    entryColumn->addWidget(mEntry);
    auto *keys = new QHBoxLayout;
    // A fixed row of hidden buttons that SetupSpecialKeys labels and shows as needed, so a change
    // of GDS creates and deletes no widgets.
    for (int i = 0; i < SpecialKeyCount; ++i) {
        auto *button = new QPushButton(entryGroup);
        button->setObjectName(QStringLiteral("btnSpecKey%1").arg(i + 1));
        button->setFixedWidth(28);
        button->setAutoDefault(false);
        button->hide();
        // The character goes to the end of the text wherever the cursor stands. No key press
        // passes through eventFilter this way, so EntryTypingLimit does not apply.
        connect(button, &QPushButton::clicked, this, [this, button] {
            mEntry->moveCursor(QTextCursor::End);
            mEntry->insertPlainText(button->text());
        });
        keys->addWidget(button);
        FBtnList << button;
    }
    keys->addStretch();
    entryColumn->addLayout(keys);

    btnOk = new QPushButton(pnrText("OK", "Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(pnrText("CANCEL", "Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *form = new QFormLayout;
    form->addRow(pnrText("GDS", "GDS"), cbCRS);
    form->addRow(pnrText("DESCRIPTIONOFENTRY", "Description of Entry"), edDescription);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(chAlwaysMove);
    column->addWidget(chDispOnSelScreen);
    column->addWidget(chAssignPosition);
    column->addWidget(entryGroup, 1);
    column->addLayout(buttons);

    connect(cbCRS, &QComboBox::currentIndexChanged, this, &TfmPNREntry::SetupSpecialKeys);
    // Switching Always Move off ticks Display on Selection Screen and locks it; switching it on
    // unlocks that box but leaves its tick. The read-only test keeps a toggle made while a row is
    // loaded from unlocking it.
    connect(chAlwaysMove, &QCheckBox::toggled, this, [this](bool checked) {
        if (!checked)
            chDispOnSelScreen->setChecked(true);
        chDispOnSelScreen->setEnabled(checked && !ReadOnlyMode());
    });
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 360);
}

void TfmPNREntry::fillCrsList()
{
    // Clearing and refilling would otherwise run SetupSpecialKeys for passing selections;
    // showEvent runs it for the one that remains.
    const QSignalBlocker quiet(cbCRS);
    cbCRS->clear();
    if (m_sources.vivaruEdition) {
        cbCRS->addItem(VivaruShown);
        cbCRS->setCurrentIndex(0);
    } else {
        cbCRS->addItems({QStringLiteral("Amadeus"), QStringLiteral("Apollo"), QStringLiteral("Galileo"),
                         QStringLiteral("Teskar"), QStringLiteral("Worldspan")});
        // A name that is not in the list gives -1, which leaves the combo box without a selection.
        cbCRS->setCurrentIndex(cbCRS->findText(StoredCrsDisplayName(m_sources.userCrs)));
    }
}

// All buttons are cleared first, so an early return, for want of settings or of a matching row,
// leaves no keys of the previously selected GDS on show.
void TfmPNREntry::SetupSpecialKeys()
{
    for (QPushButton *button : std::as_const(FBtnList)) {
        button->hide();
        button->setText(QString());
    }
    DataSet *settings = m_sources.gdsSettings;
    if (!settings || !settings->isActive())
        return;
    // The settings rows are matched by stored name, so "Vivaru" is looked up as "Vivaru Whiz". The
    // first row that matches, regardless of case, wins.
    const QString stored = CrsToStoredName(cbCRS->currentText());
    const Field &crs = settings->fieldByName(ReferenceTables::PNRSettingCols::CRS);
    int found = -1;
    for (int row = 0; row < settings->recordCount() && found < 0; ++row)
        if (settings->valueAt(row, crs).toString().compare(stored, Qt::CaseInsensitive) == 0)
            found = row;
    if (found < 0)
        return;
    const QString keys = settings->valueAt(found, settings->fieldByName(ReferenceTables::PNRSettingCols::SPECIALKEYS)).toString();
    QFont font = mEntry->font();
    const QString fontName = settings->valueAt(found, settings->fieldByName(ReferenceTables::PNRSettingCols::FONTNAME)).toString();
    const int fontSize = settings->valueAt(found, settings->fieldByName(ReferenceTables::PNRSettingCols::FONTSIZE)).toInt();
    if (!fontName.isEmpty())
        font.setFamilies({fontName, QStringLiteral("Monospace")});
    if (fontSize > 0)
        font.setPointSize(fontSize);
    // Each code counts only with its ";"; a text that is no code shows nothing for its place.
    int from = 0;
    // With "36; abc;128;42" the first button shows a dollar sign, the second stays hidden, the
    // third shows the euro sign, and 42 is ignored because no semicolon follows it. Codes past the
    // tenth are not read.
    for (int i = 0; i < SpecialKeyCount; ++i) {
        const int end = keys.indexOf(u';', from);
        if (end < 0)
            break;
        bool ok = false;
        const int code = keys.mid(from, end - from).trimmed().toInt(&ok);
        from = end + 1;
        if (!ok || code < 1 || code > 255)
            continue;
        QPushButton *button = FBtnList.at(i);
        // Each code is one Windows-1252 byte, hence the upper bound of 255. Decoding matters from
        // 128 to 159, where that code page has printable characters and Unicode has control codes.
        const char byte = char(code);
        button->setText(fromWindows1252(QByteArrayView(&byte, 1)));
        button->setFont(font);
        button->show();
    }
    mEntry->setFont(font);
}

bool TfmPNREntry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mEntry && event->type() == QEvent::KeyPress && !mEntry->isReadOnly()) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Tested before the key takes effect: with 60 characters held the 61st still goes in, and
        // the one after it is swallowed.
        if (mEntry->toPlainText().size() > EntryTypingLimit)
            return true;
        // Keeps typed text on one line and keeps Enter from reaching the default Ok button. Line
        // breaks that arrive by pasting are removed in writeRow.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return true;
        const QString text = key->text();
        // Only a single letter from a to z is replaced by its capital, at the cursor; digits and
        // accented letters go on to the editor unchanged.
        if (text.size() == 1 && text.at(0) >= u'a' && text.at(0) <= u'z') {
            mEntry->insertPlainText(text.toUpper());
            return true;
        }
    }
    return TfmKSBase::eventFilter(watched, event);
}

void TfmPNREntry::showEvent(QShowEvent *event)
{
    SetupSpecialKeys();
    // Decided on show rather than in the constructor, because SetGroupLevel can only be called
    // after construction.
    chAssignPosition->setVisible(m_groupLevel == TPNREntryLevelType::pnrTraveler);
    TfmKSBase::showEvent(event);
}

// In read-only mode the Cancel button is relabelled Close instead of being disabled here. The two
// text fields turn read-only rather than disabled, so their text can still be selected and copied.
void TfmPNREntry::SetControlsEnabled(bool enabled)
{
    TfmKSBase::SetControlsEnabled(enabled);
    btnOk->setEnabled(enabled);
    btnCancel->setText(enabled ? pnrText("CANCEL", "Cancel") : pnrText("CLOSE", "Close"));
    cbCRS->setEnabled(enabled);
    chAlwaysMove->setEnabled(enabled);
    // Follows the same rule as the chAlwaysMove handler: the box can be changed only while Always
    // Move is ticked.
    chDispOnSelScreen->setEnabled(enabled && chAlwaysMove->isChecked());
    chAssignPosition->setEnabled(enabled);
    for (QPushButton *button : std::as_const(FBtnList))
        button->setEnabled(enabled);
    edDescription->setReadOnly(!enabled);
    mEntry->setReadOnly(!enabled);
}

void TfmPNREntry::readRow(const DataSet &rows)
{
    const LoadingScope loading(*this);
    const Field *crs = rows.findField(SettingsTables::PNREntryCols::CRS);
    cbCRS->setCurrentIndex(cbCRS->findText(StoredCrsDisplayName(crs && !crs->isNull() ? crs->asString() : QString())));
    const Field *description = rows.findField(SettingsTables::PNREntryCols::Description);
    edDescription->setText(description ? description->asString() : QString());
    chAlwaysMove->setChecked(flagSet(rows, SettingsTables::PNREntryCols::AlwaysMove));
    // Comes after Always Move, whose handler may just have ticked this box, so the stored value
    // has the last word.
    chDispOnSelScreen->setChecked(flagSet(rows, SettingsTables::PNREntryCols::DisplayOnScreen));
    chAssignPosition->setChecked(flagSet(rows, SettingsTables::PNREntryCols::AssignPosition));
    const Field *entry = rows.findField(SettingsTables::PNREntryCols::Entry);
    mEntry->setPlainText(entry ? entry->asString() : QString());
}

// Expects the row to be in append or edit state, which run sees to. Profile and agent entries
// share Profile_LinkNo and are told apart by FieldGroup. Owner and group are written on edits too,
// so the level and record number have to be right even when an existing row is changed.
void TfmPNREntry::writeRow(DataSet &rows)
{
    switch (m_groupLevel) {
    case TPNREntryLevelType::pnrProfile:
        rows.fieldByName(SettingsTables::PNREntryCols::Profile_LinkNo).setAsLargeInt(m_recordNo);
        rows.fieldByName(SettingsTables::PNREntryCols::FieldGroup).setAsString(QStringLiteral("Profile PNR Entry"));
        break;
    case TPNREntryLevelType::pnrTraveler:
        rows.fieldByName(SettingsTables::PNREntryCols::Passenger_LinkNo).setAsLargeInt(m_recordNo);
        rows.fieldByName(SettingsTables::PNREntryCols::FieldGroup).setAsString(QStringLiteral("Passenger PNR Entry"));
        break;
    case TPNREntryLevelType::pnrAgent:
        rows.fieldByName(SettingsTables::PNREntryCols::Profile_LinkNo).setAsLargeInt(m_recordNo);
        rows.fieldByName(SettingsTables::PNREntryCols::FieldGroup).setAsString(QStringLiteral("Agent PNR Entry"));
        break;
    case TPNREntryLevelType::pnrBranch:
        rows.fieldByName(SettingsTables::PNREntryCols::Branch_LinkNo).setAsLargeInt(m_recordNo);
        rows.fieldByName(SettingsTables::PNREntryCols::FieldGroup).setAsString(QStringLiteral("Branch PNR Entry"));
        break;
    case TPNREntryLevelType::pnrUser:
        // A user's entry has no owner column of its own.
        break;
    }
    rows.fieldByName(SettingsTables::PNREntryCols::CRS).setAsString(CrsToStoredName(cbCRS->currentText()));
    rows.fieldByName(SettingsTables::PNREntryCols::Description).setAsString(edDescription->text());
    setFlag(rows, SettingsTables::PNREntryCols::AlwaysMove, chAlwaysMove->isChecked());
    setFlag(rows, SettingsTables::PNREntryCols::DisplayOnScreen, chDispOnSelScreen->isChecked());
    setFlag(rows, SettingsTables::PNREntryCols::AssignPosition, chAssignPosition->isChecked());
    QString entry = mEntry->toPlainText();
    // Lines are joined without a separator: "AB" and "CD" on two lines are stored as "ABCD".
    entry.remove(u'\r');
    entry.remove(u'\n');
    rows.fieldByName(SettingsTables::PNREntryCols::Entry).setAsString(entry);
}

// Returns false before touching the dataset when the dialog was cancelled or is read-only,
// whichever button closed it. True means that the row was posted.
bool TfmPNREntry::run(DataSet &rows)
{
    if (exec() != QDialog::Accepted || ReadOnlyMode())
        return false;
    if (m_isNew) {
        if (!rows.isActive())
            rows.open();
        rows.append();
        // A cursor without the model's insert step (a traveler's clone) numbers its row here.
        if (Field *key = rows.findField(SettingsTables::PNREntryCols::EntryNo); key && key->isNull())
            key->setAsLargeInt(GetNextTempRecNo());
    } else {
        rows.edit();
    }
    try {
        writeRow(rows);
        rows.post();
    } catch (...) {
        // Drops the half-written row so the dataset does not stay in append or edit state, then
        // passes the error on. The dialog has already closed by then.
        rows.cancel();
        throw;
    }
    m_isNew = false;
    return true;
}

// Reads no row, so a fresh dialog shows what its constructor set: Always Move and Display on
// Selection Screen ticked and the user's GDS selected.
bool TfmPNREntry::ShowNewRecord(DataSet &rows)
{
    m_isNew = true;
    return run(rows);
}

bool TfmPNREntry::LoadFromDataSet(DataSet &rows)
{
    // ModifyPNREntry makes the same test first and returns false, so this exception concerns
    // direct callers of the method.
    if (!rows.isActive() || rows.isEmpty())
        throw Exception(QStringLiteral("Record does not exist"));
    m_isNew = false;
    readRow(rows);
    return run(rows);
}

namespace PNREntryForm {

// The setters have to come before ShowNewRecord, which returns only after the dialog has closed:
// showEvent needs the level, and run needs the mode and record number.
bool AddPNREntry(DataSet &rows, qint64 recordNo, TPNREntryLevelType level, bool readOnly, QWidget *owner)
{
    TfmPNREntry dialog(owner);
    dialog.SetGroupLevel(level);
    dialog.SetRecordNo(recordNo);
    dialog.SetReadOnlyMode(readOnly);
    return dialog.ShowNewRecord(rows);
}

bool ModifyPNREntry(DataSet &rows, qint64 recordNo, TPNREntryLevelType level, bool readOnly, QWidget *owner)
{
    if (!rows.isActive() || rows.isEmpty())
        return false;
    TfmPNREntry dialog(owner);
    dialog.SetGroupLevel(level);
    dialog.SetRecordNo(recordNo);
    dialog.SetReadOnlyMode(readOnly);
    return dialog.LoadFromDataSet(rows);
}

bool DeletePNREntry(DataSet &rows, QWidget *owner)
{
    // Tested before the question, so the user is not asked when there is no row to delete.
    if (!rows.isActive() || rows.isEmpty())
        return false;
    if (!MessagePresenter::instance().askYesNo(owner, pnrText("TEXT_DELETE_PNR_ENTRY", "Delete PNR Entry?")))
        return false;
    rows.deleteRow();
    return true;
}

} // namespace PNREntryForm

void RegisterPNREntryDialog(TKSCache &cache)
{
    // The cache is captured by reference and has to outlive the dialogs. It is read again for each
    // new dialog, so changed settings take effect the next time one is opened.
    TfmPNREntry::SetSourcesProvider([&cache] { return PNREntrySources::fromCache(cache); });
    TfrProfPnrsDSP::SetEntryEditor(
        [](DataSet &entries, qint64 recNo, TPNREntryLevelType level, bool readOnly, bool isNew) {
            return isNew ? PNREntryForm::AddPNREntry(entries, recNo, level, readOnly)
                         : PNREntryForm::ModifyPNREntry(entries, recNo, level, readOnly);
        });
}
