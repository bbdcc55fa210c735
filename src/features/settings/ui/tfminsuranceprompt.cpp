/*
 * Edits four insurance waiver settings and shows the log of earlier changes to them. loadSettings
 * keeps the opening values in the m_current members, changes() compares the controls with them,
 * and save() turns each difference into one stored setting and one log entry. Both OK, through
 * Validate, and the question asked on closing go through save(). The history page is filled on
 * first use, by opening its tab or by printing. The change-log module exists only when a
 * connection was given, so code that uses it tests for null first.
 */
#include "features/settings/ui/tfminsuranceprompt.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reference/client/tdmchangelogclient.h"
#include "features/settings/client/changelogreports.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "platform/exception.h"
#include "ui/datagrid.h"
#include "ui/editcontrols.h"
#include "ui/formbuilder.h"
#include "ui/kspenviron.h"
#include "ui/messagepresenter.h"
#include "ui/savebeforeclosing.h"
#include "ui/tvlprofileedit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>


namespace {

constexpr int PromptInvSetting = 2027;
constexpr int PromptItinSetting = 2028;
constexpr int DefaultVendorSetting = 2013;
constexpr int WaiverMessageSetting = 2020;

// This table name and record number are used both to write entries and to query them; changing
// either one hides the entries logged so far from the history page.
const QString LogTable = QStringLiteral("INSPROMPT");
constexpr qint64 LogRecord = -1;
const QString HistoryIndex = QStringLiteral("TIME_STAMP_DESC");
// The width of a change-log description: two long messages make a longer one, which is cut.
constexpr int LogDescriptionLength = 1024;

// Counterpart of the test in loadSettings, which reads "Y" as on and anything else, including a
// setting with no value, as off.
QString flag(bool on)
{
    return on ? QStringLiteral("Y") : QStringLiteral("N");
}

QString quoted(const QString &text)
{
    return u'"' + text.trimmed() + u'"';
}

} // namespace

TfmInsurancePrompt::TfmInsurancePrompt(const Sources &sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_sources(sources)
{
    setObjectName(QStringLiteral("fmInsurancePrompt"));
    setWindowTitle(tr("Insurance Prompt"));
    if (m_sources.connection) {
        m_changeLog = CreateClientDM<TdmChangeLogClient>(m_sources.connection);
        m_changeLog->SetEntryWriter(m_sources.logWriter);
    }
    // The pages are built before the connections below, which need the check boxes, edits, log
    // view and Print button created there.
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->addTab(buildDefaultsPage(), tr("Defaults"));
    m_pages->addTab(buildHistoryPage(), tr("Edit History"));
    m_ok = NamedButton(this, "bOK", tr("OK"));
    m_ok->setDefault(true);
    m_cancel = NamedButton(this, "bCancel", tr("Cancel"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(ButtonRow({m_ok, m_cancel}));
    resize(520, 400);

    connect(m_ok, &QPushButton::clicked, this, &TfmInsurancePrompt::OkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &TfmInsurancePrompt::cancelClicked);
    connect(m_print, &QPushButton::clicked, this, &TfmInsurancePrompt::PrintHistory);
    // The history is queried when its tab is shown, not when the dialog opens. The view's parent
    // identifies the page, so the test does not depend on the tab order.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (m_pages->widget(page) != m_log->parentWidget())
            return;
        // Exceptions must not leave a slot into Qt's event loop, so a failed query is reported
        // here. m_historyLoaded is then still false, and the next visit to the tab tries again.
        try {
            loadHistory();
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, QString::fromUtf8(error.what()));
        }
    });
    // The edit log prints through the reports feature, once it is installed.
    m_print->setEnabled(m_changeLog && ChangeLogReports::Instance());
    for (QCheckBox *prompt : {m_promptInv, m_promptItin}) {
        // clicked comes from the user and not from setChecked, so loading the settings does not
        // mark the record changed; no LoadingRecord test is needed here, unlike in the two
        // handlers below.
        connect(prompt, &QCheckBox::clicked, this, [this] {
            SetRecordChanged(true);
            applyEnabling();
        });
    }
    connect(m_message, &QPlainTextEdit::textChanged, this, [this] {
        // QPlainTextEdit has no length limit of its own, so longer text is cut after the fact.
        // Pasting up to 600 characters keeps the first 512; setPlainText emits textChanged again,
        // and that nested call finds 512 characters and does not cut further. setPlainText also
        // resets the cursor, which is therefore put at the end of the kept text.
        if (m_message->toPlainText().size() > MaxMessageLength) {
            QTextCursor cursor = m_message->textCursor();
            m_message->setPlainText(m_message->toPlainText().left(MaxMessageLength));
            cursor.setPosition(MaxMessageLength);
            m_message->setTextCursor(cursor);
        }
        if (!LoadingRecord())
            SetRecordChanged(true);
    });
    connect(m_vendor, &TVLProfileEdit::OnValueChanged, this, [this] {
        if (!LoadingRecord())
            SetRecordChanged(true);
    });

    // Runs once the controls and connections exist; the LoadingScope inside it keeps the edit
    // handlers from counting the loaded values as user changes.
    loadSettings();
    if (m_sources.syncCopy)
        setReadOnly();
}

TfmInsurancePrompt::~TfmInsurancePrompt() = default;

QWidget *TfmInsurancePrompt::buildDefaultsPage()
{
    auto *page = new QWidget;
    m_promptInv = new QCheckBox(tr("Turn on Insurance Waiver Prompt for Invoices"));
    m_promptInv->setObjectName(QStringLiteral("ckPromptInv"));
    m_promptItin = new QCheckBox(tr("Turn on Insurance Waiver Prompt for Itins and Trip Proposals"));
    m_promptItin->setObjectName(QStringLiteral("ckPromptItin"));
    m_vendorLabel = new QLabel(tr("Insurance Vendor:"));
    m_vendor = new TVLProfileEdit;
    m_vendor->setObjectName(QStringLiteral("peVendor"));
    m_vendor->SetProfileTypes(int(ProfileTypeValue::prVendor));
    // The user can pick an existing vendor profile but cannot create one from this dialog.
    m_vendor->SetAllowNew(false);
    if (m_sources.profiles)
        m_vendor->SetDataset(m_sources.profiles);
    m_vendorLabel->setBuddy(m_vendor);
    m_messageLabel = new QLabel(tr("Insurance Waiver Message:"));
    m_message = new QPlainTextEdit;
    m_message->setObjectName(QStringLiteral("mPromptMsg"));
    m_message->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of putting a tab character into the message.
    m_message->setTabChangesFocus(true);
    m_messageLabel->setBuddy(m_message);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_promptInv);
    layout->addWidget(m_promptItin);
    layout->addWidget(m_vendorLabel);
    layout->addWidget(m_vendor);
    layout->addWidget(m_messageLabel);
    layout->addWidget(m_message, 1);
    return page;
}

QWidget *TfmInsurancePrompt::buildHistoryPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsEditHistory"));
    // The page must stay the view's parent: the tab handler in the constructor recognises the
    // history page by it.
    m_log = new QTableView(page);
    m_log->setObjectName(QStringLiteral("gLog"));
    m_log->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_log->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_log->horizontalHeader()->setStretchLastSection(true);
    m_print = NamedButton(page, "bPrint", tr("Print"));
    // Push buttons in a dialog are auto-default, so Print would otherwise take over the Enter key
    // from OK when it has the focus.
    m_print->setAutoDefault(false);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_log, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_print);
    layout->addLayout(buttons);
    return page;
}

void TfmInsurancePrompt::loadSettings()
{
    LoadingScope loading(*this);
    TdmVelorSettingsClient &settings = *m_sources.settings;
    settings.LoadVelorSettings();
    m_currentPromptInv = settings.GetVelorSettingsValue(PromptInvSetting, QString()) == u"Y";
    m_currentPromptItin = settings.GetVelorSettingsValue(PromptItinSetting, QString()) == u"Y";
    bool isNumber = false;
    // Text that is not a whole number counts as no vendor: an empty setting or "12a" gives 0,
    // while " 57 " gives 57.
    m_currentDefaultVendor = settings.GetVelorSettingsValue(DefaultVendorSetting, QString()).trimmed().toLongLong(&isNumber);
    if (!isNumber)
        m_currentDefaultVendor = 0;
    m_currentDefaultMessage = settings.GetVelorSettingsValue(WaiverMessageSetting, QString());
    m_promptInv->setChecked(m_currentPromptInv);
    m_promptItin->setChecked(m_currentPromptItin);
    m_message->setPlainText(m_currentDefaultMessage);
    try {
        m_vendor->SetProfileNo(m_currentDefaultVendor);
    } catch (const Exception &error) {
        // A vendor deleted since it was chosen: the edit keeps its number and says so.
        MessagePresenter::instance().showError(this, error.message());
    }
    // Read after SetProfileNo, when the edit shows the vendor's name; changes() needs it for the
    // "from" part of the log text, after the edit has moved on to another vendor.
    m_currentDefaultVendorName = m_vendor->text();
    applyEnabling();
    // Comes last, so the dialog starts out unchanged whatever the steps above set off.
    SetRecordChanged(false);
}

void TfmInsurancePrompt::applyEnabling()
{
    // Vendor and message serve both prompts, so one ticked box is enough to enable them. With both
    // boxes off they are disabled but keep their contents, and changes() still compares them.
    const bool prompting = m_promptInv->isChecked() || m_promptItin->isChecked();
    for (QWidget *control : std::initializer_list<QWidget *>{m_vendorLabel, m_vendor, m_messageLabel, m_message})
        control->setEnabled(prompting);
}

void TfmInsurancePrompt::setReadOnly()
{
    // The edits are made read-only rather than disabled, so their text can still be selected and
    // copied. The boxes have no read-only state and are disabled, which also keeps them from
    // emitting clicked.
    m_promptInv->setEnabled(false);
    m_promptItin->setEnabled(false);
    m_ok->setEnabled(false);
    m_vendor->setReadOnly(true);
    m_message->setReadOnly(true);
    EditControls::SetBackgrounds({m_vendor, m_message}, ReadOnlyColor());
}

QString TfmInsurancePrompt::messageText() const
{
    return m_message->toPlainText();
}

// Compares the controls with the opening values each time it is called, so a change that was
// undone is not reported. If the invoice prompt was on and is now unticked, the entry is "Turned
// off Insurance Waiver Prompt for Invoices", setting 2027, value "N".
std::vector<TfmInsurancePrompt::Change> TfmInsurancePrompt::changes() const
{
    const auto switched = [](bool on, const QString &what) {
        return (on ? tr("Turned on") : tr("Turned off")) + u' ' + what;
    };
    std::vector<Change> found;
    if (m_promptInv->isChecked() != m_currentPromptInv)
        found.push_back({switched(m_promptInv->isChecked(), tr("Insurance Waiver Prompt for Invoices")),
                         PromptInvSetting, flag(m_promptInv->isChecked())});
    if (m_promptItin->isChecked() != m_currentPromptItin)
        found.push_back({switched(m_promptItin->isChecked(), tr("Insurance Waiver Prompt for Itins")),
                         PromptItinSetting, flag(m_promptItin->isChecked())});
    // Vendors are compared by profile number, while the log text carries their names.
    if (m_vendor->Value() != m_currentDefaultVendor)
        found.push_back({tr("Changed Default Insurance Vendor from") + u' ' + m_currentDefaultVendorName + u' '
                             + tr("to") + u' ' + m_vendor->text(),
                         DefaultVendorSetting, QString::number(m_vendor->Value())});
    // Spaces around the message are no change, yet a changed message is stored as typed.
    if (messageText().trimmed() != m_currentDefaultMessage.trimmed())
        found.push_back({tr("Changed Default Insurance Waiver Message from") + u' ' + quoted(m_currentDefaultMessage)
                             + u' ' + tr("to") + u' ' + quoted(messageText()),
                         WaiverMessageSetting, messageText()});
    return found;
}

QStringList TfmInsurancePrompt::ChangeDescriptions() const
{
    QStringList descriptions;
    for (const Change &change : changes())
        descriptions << change.description;
    return descriptions;
}

bool TfmInsurancePrompt::save()
{
    if (m_sources.syncCopy)
        return false;
    // An empty vendor field passes this check; text that has not been matched to a profile does
    // not.
    if (!m_vendor->text().trimmed().isEmpty() && m_vendor->Unresolved()) {
        // Several matches wait in the list for the user's choice.
        if (m_vendor->Choosing())
            return false;
        ValidateError(tr("No Matching Vendor Profiles Found."), m_vendor);
    }
    // Taken once, so the settings stored and the entries logged come from the same list. With no
    // differences the save succeeds without needing the change log.
    const std::vector<Change> found = changes();
    if (found.empty())
        return true;
    // Every change is logged: without the log nothing is stored.
    if (!m_changeLog)
        throw Exception(tr("The changes cannot be logged on this connection."));
    TdmVelorSettingsClient &settings = *m_sources.settings;
    // The last argument is true for the final change alone: three changes pass false, false, true.
    for (size_t i = 0; i < found.size(); ++i)
        settings.ModifyVelorSettings(found[i].setting, found[i].value, i + 1 == found.size());
    // Logging starts after all the settings calls have returned. The cut matters for long
    // messages: two of 512 characters with their four quotation marks already make 1028, over the
    // limit of 1024 before the wording is added.
    for (const Change &change : found)
        m_changeLog->LogChange(LogRecord, LogTable, tr("Update"), change.description.left(LogDescriptionLength));
    return true;
}

bool TfmInsurancePrompt::Validate()
{
    if (!save())
        return false;
    // An earlier Cancel may have set the flag and the user then stayed in the dialog; clearing it
    // keeps a successful OK from being followed by the question about unsaved changes.
    m_askOnClose = false;
    return true;
}

void TfmInsurancePrompt::cancelClicked()
{
    // Set before reject(), because FormCloseQuery reads it to decide whether to ask.
    m_askOnClose = true;
    reject();
}

bool TfmInsurancePrompt::FormCloseQuery()
{
    if (!m_askOnClose || !RecordChanged() || m_sources.syncCopy)
        return true;
    // save() is passed as the action to run if the user chooses to save, so this path makes the
    // same vendor check and log entries as OK.
    return SaveBeforeClosing::Ask(this, [this] { return save(); });
}

void TfmInsurancePrompt::loadHistory()
{
    // Later calls return here and keep the rows of the first load. Without a change log the page
    // stays empty.
    if (m_historyLoaded || !m_changeLog)
        return;
    m_changeLog->RunChangeLogQuery(LogRecord, LogTable);
    DataSet &rows = m_changeLog->GetMainQueryDataset();
    for (const char *hidden : {"RECNO", "TABLENAME", "LOGACTION", "FIELDNAME", "OLDVALUE", "NEWVALUE"}) {
        // findField gives null for a column the result lacks, so such a column is skipped rather
        // than raising.
        if (Field *field = rows.findField(QLatin1String(hidden)))
            field->setVisible(false);
    }
    const std::pair<const char *, QString> captions[] = {
        {"USERID", tr("Login Name")}, {"TIME_STAMP", tr("Time Stamp")}, {"DESCRIPTION", tr("Description")}};
    for (const auto &[name, caption] : captions) {
        if (Field *field = rows.findField(QLatin1String(name)))
            field->setDisplayLabel(caption);
    }
    // Naming TIME_STAMP as a descending field puts the newest entry on top. The index is made
    // active before first(), so the cursor starts on that entry.
    rows.addIndex(HistoryIndex, QStringLiteral("TIME_STAMP"), IndexOption::CaseInsensitive, QStringLiteral("TIME_STAMP"));
    rows.setIndexName(HistoryIndex);
    rows.first();
    // Visibility, captions and order are settled before the grid is set up from the dataset.
    SetUpDataGrid(m_log, rows);
    // The login and the time stamp show whole; the description takes the rest of the width.
    for (int column = 0; column + 1 < m_log->model()->columnCount(); ++column)
        m_log->resizeColumnToContents(column);
    // Set at the very end, so an exception in any step above leaves the history to be loaded
    // again.
    m_historyLoaded = true;
}

void TfmInsurancePrompt::PrintHistory()
{
    // Tested again although the button is disabled without them, since this method is public and
    // can be called directly.
    ChangeLogReports *reports = ChangeLogReports::Instance();
    if (!reports || !m_changeLog)
        return;
    try {
        // The report is given the change-log module itself, so its rows must be loaded even if the
        // history tab was never opened.
        loadHistory();
        reports->PreviewInsurancePromptLog(this, *m_changeLog);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, QString::fromUtf8(error.what()));
    }
}
