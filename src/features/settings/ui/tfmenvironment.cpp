/*
 * Edits the settings of this workstation on six tabs, with TKSEnvironment as the store between the
 * controls and the registry. The constructor builds the pages, fills the lists that depend on the
 * edition, loads the values and connects the signals, in that order. OK only accepts the dialog;
 * SaveToReg is a separate call that copies the controls into the environment and writes it out.
 * The import page uses the same controls for several GDSs, so m_pending holds the choices of each
 * and m_currentGds tells whose are on display. The connection ID stands apart: its own button
 * writes it at once.
 */
#include "features/settings/ui/tfmenvironment.h"

#include "platform/exception.h"
#include "platform/registry.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "util/ksenvironment.h"
#include "util/registryfuncs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The helpers in this namespace are no members, so they need their own way to the translations;
// the context name is that of the class, whose own tr() serves the member functions.
QString tr(const char *text)
{
    return QCoreApplication::translate("TfmEnvironment", text);
}

// The machine's Worldspan OpenAPI client reads which connection this program uses from here.
const QString kOpenApiKey = QStringLiteral("SOFTWARE\\WORLDSPAN\\OpenAPI");
const QString kOpenApiClientKey = QStringLiteral("SOFTWARE\\WORLDSPAN\\OpenAPI\\WSClient\\KSPlus");

// These names are both the item texts of cbCRS and the values m_currentGds is compared with. They
// are therefore not translated; a translated item would match none of the branches in
// showImportChoices.
const QString kApolloGalileo = QStringLiteral("Apollo/Galileo");
const QString kTeskar = QStringLiteral("Teskar");
const QString kWorldspan = QStringLiteral("Worldspan");

QComboBox *namedList(QWidget *parent, const char *name, const QStringList &items = {})
{
    auto *box = Named(new QComboBox(parent), name);
    box->addItems(items);
    return box;
}

// The order of the three entries is a contract with autoQueryIndex and autoQueryMode, which turn a
// mode into an index and back.
QComboBox *autoQueryList(QWidget *parent, const char *name)
{
    QComboBox *box = namedList(parent, name, {tr("Use Global Setting"), tr("Enable"), tr("Disable")});
    box->setCurrentIndex(0);
    return box;
}

int autoQueryIndex(TLocalAutoQueryMode mode)
{
    switch (mode) {
    case TLocalAutoQueryMode::aqUseGlobal: return 0;
    case TLocalAutoQueryMode::aqEnabled: return 1;
    case TLocalAutoQueryMode::aqDisabled: break;
    }
    return 2;
}

TLocalAutoQueryMode autoQueryMode(const QComboBox *box)
{
    switch (box->currentIndex()) {
    case 0: return TLocalAutoQueryMode::aqUseGlobal;
    case 1: return TLocalAutoQueryMode::aqEnabled;
    // An empty selection, index -1, ends here too and counts as disabled.
    default: return TLocalAutoQueryMode::aqDisabled;
    }
}

// The merge codes by item: "0" the global setting, "1" the clipboard, then the APIs.
const QStringList kMergeCodes{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("A")};
// Teskar needs its own list because it offers two APIs. Positions must agree with the items added
// in fillChoiceLists: "F" is at 2, the KDWX 2.0 API, and "N" at 3, the ZKDWX 3.0 API.
const QStringList kTeskarMergeCodes{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("F"), QStringLiteral("N")};

void showCode(QComboBox *box, const QStringList &codes, const QString &code)
{
    // A code that is unknown, or lies beyond the items of this box, falls back to the first item.
    // Worldspan shares kMergeCodes but has two items, so "A" at index 2 shows entry 0. A box
    // without items gets qMin(0, -1) = -1, no selection, as happens in the edition whose lists are
    // not filled.
    const int index = static_cast<int>(codes.indexOf(code));
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : qMin(0, box->count() - 1));
}

QString codeOf(const QComboBox *box, const QStringList &codes)
{
    const int index = box->currentIndex();
    return index >= 0 && index < codes.size() ? codes.at(index) : QString();
}

// A stored value shown as "item index minus 1", "<ignore>" first.
void showShifted(QComboBox *box, int value)
{
    // A stored -1 becomes index 0, "<ignore>", and a text mode of 2 becomes index 3, "Raw HTML". A
    // value past the list, such as 7 with five items, also shows "<ignore>".
    const int index = value + 1;
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
}

void showAll(std::initializer_list<QWidget *> widgets, bool visible)
{
    for (QWidget *widget : widgets)
        widget->setVisible(visible);
}

} // namespace

TfmEnvironment::TfmEnvironment(EnvironmentSources sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("fmEnvironment"));
    setWindowTitle(tr("Environment"));
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    // Every page's tab in sight: the window is as wide as the tabs.
    PageControl1->setUsesScrollButtons(false);
    tabGlobal = buildGeneralPage();
    tabProfile = buildProfilePage();
    tabPNRSettings = buildMergePage();
    tabPNRImport = buildImportPage();
    tabSMTP = buildEmailPage();
    tabProfXMLExport = buildXmlExportPage();
    PageControl1->addTab(tabGlobal, tr("General Options"));
    PageControl1->addTab(tabProfile, tr("Profile Options"));
    PageControl1->addTab(tabPNRSettings, tr("Merge to PNR Settings"));
    PageControl1->addTab(tabPNRImport, tr("PNR Import Settings"));
    PageControl1->addTab(tabSMTP, tr("E-mail Settings"));
    PageControl1->addTab(tabProfXMLExport, tr("XML Profile Export"));

    btnOk = NamedButton(this, "btnOk", tr("OK"));
    btnOk->setDefault(true);
    btnCancel = NamedButton(this, "btnCancel", tr("Cancel"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(ButtonRow({btnOk, btnCancel}));
    // A synchronised copy takes its settings from the agency: they can be looked at only.
    btnOk->setEnabled(!m_sources.syncCopy);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The lists must be filled before the values are loaded, since an index can only be selected
    // once its item exists. This call also sets m_currentGds, which LoadFromReg needs to show the
    // right import choices.
    fillChoiceLists();
    LoadFromReg();
    // Setting the text from code does not emit textEdited, so a stored ID is shown with its case
    // unchanged.
    eConnectionID->setText(RegReadString(HKEY_LOCAL_MACHINE, kOpenApiClientKey, QStringLiteral("ConnectAs"), {}));

    // The handlers are connected after the loading. LoadFromReg applies the visibility rules
    // itself, and cbCRSChange must not run before m_pending holds the stored choices, because it
    // first copies the controls into it.
    connect(cbReminderAlarmSettings, &QComboBox::currentIndexChanged, this,
            &TfmEnvironment::cbReminderAlarmSettingsChange);
    connect(cbCRS, &QComboBox::currentIndexChanged, this, &TfmEnvironment::cbCRSChange);
    connect(chLocalPNRImport, &QCheckBox::toggled, this, &TfmEnvironment::applyConnectionIdRule);
    connect(cbEmailClient, &QComboBox::currentIndexChanged, this, &TfmEnvironment::applyEmailRule);
    connect(cbSecConn, &QComboBox::currentIndexChanged, this, &TfmEnvironment::cbSecConnChange);
    connect(btnXMLDir, &QPushButton::clicked, this, &TfmEnvironment::btnXMLDirClick);
    connect(bUpdateReg, &QPushButton::clicked, this, &TfmEnvironment::bUpdateRegClick);
    PageControl1->setCurrentWidget(tabGlobal);
    resize(sizeHint());
}

QWidget *TfmEnvironment::buildGeneralPage()
{
    auto *page = Named(new QWidget, "tabGlobal");
    chUseBigBtns = Named(new QCheckBox(tr("Use Big Toolbar Buttons"), page), "chUseBigBtns");
    chAskBeforeClose = Named(new QCheckBox(tr("Prompt Before Closing Application"), page), "chAskBeforeClose");
    cbReminderAlarmSettings = namedList(page, "cbReminderAlarmSettings",
                                        {tr("Use Global Settings"), tr("Check for alarms every..."),
                                         tr("Disable Alarms")});
    edPollInterval = Named(new QSpinBox(page), "edPollInterval");
    // The spin box limits what is set from code as well: a stored interval of 0 is shown as 1, and
    // 90 as 60.
    edPollInterval->setRange(1, 60);
    edPollInterval->setValue(1);
    lbPollMin = Named(new QLabel(tr("minute(s)"), page), "lbPollMin");
    edPollInterval->hide();
    lbPollMin->hide();

    QGroupBox *queries = TitledGroup(tr("Automatic Query Settings"), "gbAutoQuery");
    cbAutoProfQuery = autoQueryList(queries, "cbAutoProfQuery");
    cbAutoActQuery = autoQueryList(queries, "cbAutoActQuery");
    cbAutoResCardQuery = autoQueryList(queries, "cbAutoResCardQuery");
    cbAutoInvenQuery = autoQueryList(queries, "cbAutoInvenQuery");
    FieldRowBuilder(queries)
        .row(tr("Profile Manager"), cbAutoProfQuery)
        .row(tr("Activity Manager"), cbAutoActQuery)
        .row(tr("Res Card Manager"), cbAutoResCardQuery)
        .row(tr("Inventory Manager"), cbAutoInvenQuery);

    FieldRowBuilder rows(page);
    rows.row(chUseBigBtns).row(chAskBeforeClose);
    rows.row(tr("Reminder Alarm Setting"), {cbReminderAlarmSettings, edPollInterval, lbPollMin});
    rows.row(queries);
    return page;
}

QWidget *TfmEnvironment::buildProfilePage()
{
    auto *page = Named(new QWidget, "tabProfile");
    QGroupBox *queries = TitledGroup(tr("Automatic Query"), "gbProfAutoQuery");
    cbAutoQueryProfIndicator = autoQueryList(queries, "cbAutoQueryProfIndicator");
    cbAutoQueryTraveHistory = autoQueryList(queries, "cbAutoQueryTraveHistory");
    cbAutoQueryPayHistory = autoQueryList(queries, "cbAutoQueryPayHistory");
    FieldRowBuilder(queries)
        .row(tr("Profile Indicators"), cbAutoQueryProfIndicator)
        .row(tr("Profile Travel History Tab"), cbAutoQueryTraveHistory)
        .row(tr("Profile Payment History Tab"), cbAutoQueryPayHistory);
    FieldRowBuilder(page).row(queries);
    return page;
}

QWidget *TfmEnvironment::buildMergePage()
{
    auto *page = Named(new QWidget, "tabPNRSettings");
    // The five boxes stay empty here; fillChoiceLists adds their items, as these depend on the
    // edition and the GDS.
    cbSetAmadeus = namedList(page, "cbSetAmadeus");
    cbSetApollo = namedList(page, "cbSetApollo");
    cbSetGalileo = namedList(page, "cbSetGalileo");
    cbSetTeskar = namedList(page, "cbSetTeskar");
    cbSetWorldspan = namedList(page, "cbSetWorldspan");
    FieldRowBuilder(page)
        .row(tr("for Amadeus"), cbSetAmadeus)
        .row(tr("for Apollo"), cbSetApollo)
        .row(tr("for Galileo"), cbSetGalileo)
        .row(tr("for Teskar"), cbSetTeskar)
        .row(tr("for Worldspan"), cbSetWorldspan);
    return page;
}

QWidget *TfmEnvironment::buildImportPage()
{
    auto *page = Named(new QWidget, "tabPNRImport");
    cbCRS = namedList(page, "cbCRS");
    cbAPI = namedList(page, "cbAPI");
    lbAPI = Named(new QLabel(tr("API"), page), "lbAPI");
    lbAPI->setBuddy(cbAPI);
    gbLocalPNRImport = Named(new QGroupBox(page), "gbLocalPNRImport");
    chLocalPNRImport = Named(new QCheckBox(tr("Use Local Files for PNR Import"), gbLocalPNRImport), "chLocalPNRImport");
    (new QVBoxLayout(gbLocalPNRImport))->addWidget(chLocalPNRImport);

    gbConnectionID = TitledGroup(tr("Connection ID "), "gbConnectionID");
    eConnectionID = Named(new QLineEdit(gbConnectionID), "eConnectionID");
    bUpdateReg = NamedButton(gbConnectionID, "bUpdateReg", tr("Update Registry Setting"), ButtonKind::Panel);
    auto *connection = new QHBoxLayout(gbConnectionID);
    connection->addWidget(eConnectionID, 1);
    connection->addWidget(bUpdateReg);
    gbConnectionID->hide();
    // Typed text is turned into capitals. The setText call inside does not emit textEdited, so the
    // handler does not call itself. It does move the cursor to the end, hence the restore: a "b"
    // typed into the middle of "AC" gives "ABC" with the cursor still at 2, not 3.
    connect(eConnectionID, &QLineEdit::textEdited, eConnectionID, [this](const QString &text) {
        if (text == text.toUpper())
            return;
        const int cursor = eConnectionID->cursorPosition();
        eConnectionID->setText(text.toUpper());
        eConnectionID->setCursorPosition(cursor);
    });

    auto *api = new QHBoxLayout;
    api->addWidget(lbAPI);
    api->addWidget(cbAPI, 1);
    auto *layout = new QVBoxLayout(page);
    auto *gds = new QHBoxLayout;
    auto *gdsLabel = new QLabel(tr("GDS"), page);
    gdsLabel->setBuddy(cbCRS);
    gds->addWidget(gdsLabel);
    gds->addWidget(cbCRS, 1);
    layout->addLayout(gds);
    layout->addLayout(api);
    layout->addWidget(gbLocalPNRImport);
    layout->addWidget(gbConnectionID);
    layout->addStretch();
    return page;
}

QWidget *TfmEnvironment::buildEmailPage()
{
    auto *page = Named(new QWidget, "tabSMTP");
    QGroupBox *group = TitledGroup(tr("Workstation Override of User Level E-mail Settings"), "gbEmailOverride");
    cbEmailClient = namedList(group, "cbEmailClient",
                              {tr("<ignore>"), tr("Outlook/MAPI Client"), tr("MAPI Client"), tr("SMTP Client")});
    cbTextMode = namedList(group, "cbTextMode",
                           {tr("<ignore>"), tr("Formatted Text"), tr("Document Template"), tr("Raw HTML"),
                            tr("Plain Text Only")});
    edSMTPServer = Named(new QLineEdit(group), "edSMTPServer");
    edSMTPPort = Named(new QLineEdit(QStringLiteral("25"), group), "edSMTPPort");
    cbAuthType = namedList(group, "cbAuthType", {tr("<ignore>"), tr("Default"), tr("None")});
    edAccount = Named(new QLineEdit(group), "edAccount");
    edPassword = Named(new QLineEdit(group), "edPassword");
    edPassword->setEchoMode(QLineEdit::Password);
    lbNoKeyring = Named(new QLabel(tr("No keyring available: the password will not be kept."), group), "lbNoKeyring");
    lbNoKeyring->setWordWrap(true);
    cbSecConn = namedList(group, "cbSecConn", {tr("<ignore>"), tr("None"), tr("TLS, if available"), tr("TLS"), tr("SSL")});
    seResetSMPTConn = Named(new QSpinBox(group), "seResetSMPTConn");
    seResetSMPTConn->setRange(0, 99999);
    auto *resetNote = new QLabel(tr("(0 means never reset)"), group);
    cbEmailClient->setCurrentIndex(0);
    cbTextMode->setCurrentIndex(0);

    FieldRowBuilder rows(group);
    rows.row(tr("Default E-mail Client:"), cbEmailClient)
        .row(tr("Default Mode:"), cbTextMode)
        .row(tr("Outgoing Mail Server (SMTP):"), edSMTPServer)
        .row(tr("Port:"), edSMTPPort)
        .row(tr("Authentication Type:"), cbAuthType)
        .row(tr("E-mail Account Login:"), edAccount)
        .row(tr("Password:"), edPassword)
        .row(lbNoKeyring)
        .row(tr("Secure Connection:"), cbSecConn)
        .row(tr("Reset connection every X E-mails sent:"), {seResetSMPTConn, resetNote});
    m_emailRows = rows.layout();
    // The reset row holds two widgets side by side, so applyEmailRule addresses it by number and
    // not by a field widget. It must be the last row when this line runs; a row inserted above it
    // later would make the number stale.
    m_resetRow = m_emailRows->rowCount() - 1;
    FieldRowBuilder(page).row(group);
    return page;
}

QWidget *TfmEnvironment::buildXmlExportPage()
{
    auto *page = Named(new QWidget, "tabProfXMLExport");
    chEnableXMLProfExp = Named(new QCheckBox(tr("Enable Automatic XML Profile Export"), page), "chEnableXMLProfExp");
    edXMLProfDir = Named(new QLineEdit(page), "edXMLProfDir");
    btnXMLDir = NamedButton(page, "btnXMLDir", QStringLiteral("..."), ButtonKind::Panel);
    FieldRowBuilder(page).row(chEnableXMLProfExp).row(tr("Export to directory"), {edXMLProfDir, btnXMLDir});
    return page;
}

void TfmEnvironment::fillChoiceLists()
{
    // Hiding a tab hides only the way to its page. The controls still exist, and LoadFromReg and
    // SaveToReg handle them in the same way in other editions.
    PageControl1->setTabVisible(PageControl1->indexOf(tabProfXMLExport),
                                m_sources.edition == TCountryCodeType::Ver_Australia);
    // This edition has neither import nor merge page, so their lists stay empty and the registry
    // is not asked for a GDS. The loading code still runs over these boxes and has to cope with
    // lists without items.
    if (m_sources.edition == TCountryCodeType::Ver_VIVARU) {
        PageControl1->setTabVisible(PageControl1->indexOf(tabPNRImport), false);
        PageControl1->setTabVisible(PageControl1->indexOf(tabPNRSettings), false);
        return;
    }
    const QStringList withApi{tr("Use Global Setting"), tr("Use Clipboard"), tr("Use API")};
    for (QComboBox *box : {cbSetAmadeus, cbSetApollo, cbSetGalileo})
        box->addItems(withApi);
    cbSetWorldspan->addItems({tr("Use Global Setting"), tr("Use Clipboard")});
    cbSetTeskar->addItems({tr("Use Global Setting"), tr("Use Clipboard"), tr("Use KDWX 2.0 API"),
                           tr("Use ZKDWX 3.0 API")});
    for (QComboBox *box : {cbSetAmadeus, cbSetApollo, cbSetGalileo, cbSetTeskar, cbSetWorldspan})
        box->setCurrentIndex(0);
    cbCRS->addItems({kApolloGalileo, kTeskar, kWorldspan});
    cbAPI->addItems({tr("Use Local Files"), tr("Use KDWX 2.0 API"), tr("Use ZKDWX 3.0 API")});
    QString gds = m_sources.environment->Options().ReadRegistryCRS();
    // Apollo and Galileo share one entry. Either name in any case, such as "APOLLO", is mapped to
    // the combined text before the search, which would not find it otherwise.
    if (gds.compare(QStringLiteral("Apollo"), Qt::CaseInsensitive) == 0
        || gds.compare(QStringLiteral("Galileo"), Qt::CaseInsensitive) == 0)
        gds = kApolloGalileo;
    // MatchFixedString compares the whole text without regard to case. A name not in the list
    // gives -1, which leaves the box unselected and m_currentGds empty; showImportChoices then
    // takes its last branch.
    cbCRS->setCurrentIndex(cbCRS->findText(gds, Qt::MatchFixedString));
    m_currentGds = cbCRS->currentText();
}

void TfmEnvironment::LoadFromReg()
{
    TKSEnvironment &env = *m_sources.environment;
    // Refreshes the environment from the registry first, so that the values read below are the
    // stored ones.
    env.WorkstationLoadFromReg();
    chUseBigBtns->setChecked(env.UseBigToolBtns);
    chAskBeforeClose->setChecked(env.AskBeforeClose);
    const std::pair<QComboBox *, TLocalAutoQueryMode> queries[] = {
        {cbAutoProfQuery, env.AutoQueryProf},
        {cbAutoActQuery, env.AutoQueryAct},
        {cbAutoResCardQuery, env.AutoQueryResCard},
        {cbAutoInvenQuery, env.AutoQueryInven},
        {cbAutoQueryProfIndicator, env.AutoQueryProfIndicators},
        {cbAutoQueryTraveHistory, env.AutoQueryTravHist},
        {cbAutoQueryPayHistory, env.AutoQueryPayHist},
    };
    for (const auto &[box, mode] : queries)
        box->setCurrentIndex(autoQueryIndex(mode));

    // The alarm type comes from an optional callback; without one it counts as unknown and shows
    // the global setting. Both local kinds of checking, by events and by polling, share entry 1.
    const TAlarmType alarms = m_sources.alarmType ? m_sources.alarmType() : TAlarmType::atUnknown;
    if (alarms == TAlarmType::atLocalIBEvents || alarms == TAlarmType::atLocalPolling)
        cbReminderAlarmSettings->setCurrentIndex(1);
    else
        cbReminderAlarmSettings->setCurrentIndex(alarms == TAlarmType::atLocalDisabled ? 2 : 0);
    edPollInterval->setValue(env.ReminderAlarmPollMin);

    showMergeCodes();
    // Has to be set before showImportChoices, which picks the values of the current GDS out of it.
    m_pending = {env.LocalPNRImport, env.LocalPNRImportTK, env.PNRImportAPITK, env.LocalPNRImportWS};
    // No control here shows these two values. They are held so that SaveToReg can write them back.
    m_apClientId = env.ApClientID;
    m_apHostName = env.ApHostName;
    showImportChoices();
    {
        // The stored port stays as it is: no proposal for the stored secure connection.
        const QSignalBlocker quiet(cbSecConn);
        showEmailSettings();
    }
    chEnableXMLProfExp->setChecked(env.EnableXMLProfExp);
    edXMLProfDir->setText(env.XMLProfExpDir);
    // Both rules are applied directly, because a combo box reports only an actual change of index,
    // and during the constructor's call the handlers are not connected yet.
    applyAlarmRule();
    applyEmailRule();
}

void TfmEnvironment::SaveToReg()
{
    TKSEnvironment &env = *m_sources.environment;
    env.UseBigToolBtns = chUseBigBtns->isChecked();
    env.AskBeforeClose = chAskBeforeClose->isChecked();
    env.AutoQueryProf = autoQueryMode(cbAutoProfQuery);
    env.AutoQueryAct = autoQueryMode(cbAutoActQuery);
    env.AutoQueryResCard = autoQueryMode(cbAutoResCardQuery);
    env.AutoQueryInven = autoQueryMode(cbAutoInvenQuery);
    env.AutoQueryProfIndicators = autoQueryMode(cbAutoQueryProfIndicator);
    env.AutoQueryTravHist = autoQueryMode(cbAutoQueryTraveHistory);
    env.AutoQueryPayHist = autoQueryMode(cbAutoQueryPayHistory);
    const int alarms = cbReminderAlarmSettings->currentIndex();
    // Entry 1, check every so many minutes, is stored as 2, and entry 2, disabled, as 3. The
    // global setting and an empty selection give 0.
    env.ReminderAlarmMechanism = alarms == 1 ? 2 : alarms == 2 ? 3 : 0;
    // This asks for the box's own hidden flag, which applyAlarmRule sets. isVisible() would not
    // do: it is false as well when another tab is in front or the dialog has closed, and the
    // interval would then be lost. If the alarm choice has hidden the box, the former interval
    // stays in the environment.
    if (!edPollInterval->isHidden())
        env.ReminderAlarmPollMin = edPollInterval->value();

    // Choices move into m_pending only when the user switches to another GDS, so those of the one
    // still on display have to be collected before the four values are copied.
    keepImportChoices();
    env.LocalPNRImport = m_pending.apolloGalileoLocal;
    env.LocalPNRImportTK = m_pending.teskarLocal;
    env.PNRImportAPITK = m_pending.teskarApi;
    env.LocalPNRImportWS = m_pending.worldspanLocal;
    env.ApClientID = m_apClientId;
    env.ApHostName = m_apHostName;
    storeMergeCodes();
    storeEmailSettings();
    env.EnableXMLProfExp = chEnableXMLProfExp->isChecked();
    env.XMLProfExpDir = edXMLProfDir->text();
    // Writing to the registry comes last, when the environment holds the values of all pages.
    env.WorkstationSaveToReg();
}

void TfmEnvironment::showMergeCodes()
{
    const TKSEnvironment &env = *m_sources.environment;
    showCode(cbSetAmadeus, kMergeCodes, env.UseClipAm);
    showCode(cbSetApollo, kMergeCodes, env.UseClipAp);
    showCode(cbSetGalileo, kMergeCodes, env.UseClipGl);
    // Teskar has to use its own code list: "N" is at 3 there, but it is missing from kMergeCodes
    // and would show the global setting.
    showCode(cbSetTeskar, kTeskarMergeCodes, env.UseClipTk);
    showCode(cbSetWorldspan, kMergeCodes, env.UseClipWs);
}

// The reverse of showMergeCodes, with the same list for each box. Since a code without an item was
// shown as entry 0, it is stored as "0" from here.
void TfmEnvironment::storeMergeCodes()
{
    TKSEnvironment &env = *m_sources.environment;
    env.UseClipAm = codeOf(cbSetAmadeus, kMergeCodes);
    env.UseClipAp = codeOf(cbSetApollo, kMergeCodes);
    env.UseClipGl = codeOf(cbSetGalileo, kMergeCodes);
    env.UseClipTk = codeOf(cbSetTeskar, kTeskarMergeCodes);
    env.UseClipWs = codeOf(cbSetWorldspan, kMergeCodes);
}

void TfmEnvironment::showEmailSettings()
{
    const TKSEnvironment &env = *m_sources.environment;
    static const QStringList clients{QString(), QStringLiteral("M"), QStringLiteral("MAPI"), QStringLiteral("S")};
    // The position in the list is the index of the combo item, so "MAPI" selects entry 2. An
    // unknown type gives -1, which qMax raises to 0, "<ignore>". storeEmailSettings uses the same
    // list in the other direction.
    cbEmailClient->setCurrentIndex(qMax(0, static_cast<int>(clients.indexOf(env.DefEmailType))));
    showShifted(cbTextMode, env.DefSMTPMode);
    edSMTPServer->setText(env.SMTPHostAddr);
    edSMTPPort->setText(env.SMTPPort);
    const QString login = env.SMTPLoginType;
    // Both "D" and "S" are shown as Default, entry 1. storeEmailSettings knows only "D" for that
    // entry, so a stored "S" becomes "D" when the settings are saved.
    cbAuthType->setCurrentIndex(login == QStringLiteral("D") || login == QStringLiteral("S") ? 1
                                : login == QStringLiteral("N")                               ? 2
                                                                                             : 0);
    edAccount->setText(env.SMTPLoginName);
    edPassword->setText(env.SMTPLoginPassword);
    // The stored values 0 to 3 are shown as entries 1 to 4, so 3 selects "SSL"; larger ones are
    // treated like -1 and show "<ignore>".
    showShifted(cbSecConn, env.SMTPSecConnection > 3 ? -1 : env.SMTPSecConnection);
    seResetSMPTConn->setValue(env.ResetSMTPConnX);
}

void TfmEnvironment::storeEmailSettings()
{
    TKSEnvironment &env = *m_sources.environment;
    static const QStringList clients{QString(), QStringLiteral("M"), QStringLiteral("MAPI"), QStringLiteral("S")};
    env.DefEmailType = clients.value(cbEmailClient->currentIndex());
    // The reverse of showShifted: "<ignore>" at index 0 is stored as -1, "Formatted Text" at 1 as
    // 0.
    env.DefSMTPMode = cbTextMode->currentIndex() - 1;
    env.SMTPHostAddr = edSMTPServer->text();
    env.SMTPPort = edSMTPPort->text();
    static const QStringList logins{QString(), QStringLiteral("D"), QStringLiteral("N")};
    env.SMTPLoginType = logins.value(cbAuthType->currentIndex());
    env.SMTPLoginName = edAccount->text();
    env.SMTPLoginPassword = edPassword->text();
    const int secure = cbSecConn->currentIndex();
    // Entries 1 to 4 are stored as 0 to 3; "<ignore>" and an empty selection give -1.
    env.SMTPSecConnection = secure >= 1 && secure <= 4 ? secure - 1 : -1;
    env.ResetSMTPConnX = seResetSMPTConn->value();
}

void TfmEnvironment::showImportChoices()
{
    // Starts from the arrangement with the check box and without the API list, which the Teskar
    // branch then turns round. Traces of the GDS shown before are removed this way.
    showAll({cbAPI, lbAPI}, false);
    gbLocalPNRImport->show();
    // Setting the box from code would emit toggled and run applyConnectionIdRule in the middle of
    // the change; it runs once at the end instead.
    const QSignalBlocker quiet(chLocalPNRImport);
    if (m_currentGds == kApolloGalileo) {
        chLocalPNRImport->setChecked(m_pending.apolloGalileoLocal);
    } else if (m_currentGds == kWorldspan) {
        chLocalPNRImport->setChecked(m_pending.worldspanLocal);
    } else if (m_currentGds == kTeskar) {
        showAll({cbAPI, lbAPI}, true);
        gbLocalPNRImport->hide();
        // The local files win over a stored API. Without them "F" selects entry 1, and any other
        // code entry 2, the newer of the two APIs.
        cbAPI->setCurrentIndex(m_pending.teskarLocal ? 0 : m_pending.teskarApi == QStringLiteral("F") ? 1 : 2);
    } else {
        chLocalPNRImport->setChecked(false);
    }
    applyConnectionIdRule();
}

void TfmEnvironment::keepImportChoices()
{
    // The branch depends on m_currentGds and not on cbCRS, because on a switch the combo box
    // already names the new GDS while the controls still hold the choices of the old one. With no
    // GDS chosen nothing is kept.
    if (m_currentGds == kApolloGalileo) {
        m_pending.apolloGalileoLocal = chLocalPNRImport->isChecked();
    } else if (m_currentGds == kWorldspan) {
        m_pending.worldspanLocal = chLocalPNRImport->isChecked();
    } else if (m_currentGds == kTeskar) {
        m_pending.teskarLocal = cbAPI->currentIndex() == 0;
        // Choosing local files leaves the API code as it was, so the previously stored API is not
        // lost while it is out of use.
        if (cbAPI->currentIndex() == 1)
            m_pending.teskarApi = QStringLiteral("F");
        else if (cbAPI->currentIndex() == 2)
            m_pending.teskarApi = QStringLiteral("N");
    }
}

void TfmEnvironment::applyAlarmRule()
{
    showAll({edPollInterval, lbPollMin}, cbReminderAlarmSettings->currentIndex() == 1);
}

void TfmEnvironment::applyEmailRule()
{
    const int client = cbEmailClient->currentIndex();
    // The text mode applies to "Outlook/MAPI Client" at index 1 and "SMTP Client" at 3. With the
    // plain "MAPI Client" at 2, or with "<ignore>", only the client list itself remains on the
    // page.
    m_emailRows->setRowVisible(cbTextMode, client == 1 || client == 3);
    const bool smtp = client == 3;
    QWidget *const smtpFields[] = {edSMTPServer, edSMTPPort, cbAuthType, edAccount, edPassword, cbSecConn};
    for (QWidget *field : smtpFields)
        m_emailRows->setRowVisible(field, smtp);
    m_emailRows->setRowVisible(m_resetRow, smtp);
    // The note on the password needs both conditions: the password row is on display and there is
    // no keyring to keep it.
    m_emailRows->setRowVisible(lbNoKeyring, smtp && !m_sources.keyringAvailable);
}

void TfmEnvironment::applyConnectionIdRule()
{
    // The ID matters only when Worldspan is imported through its connection, so the group hides
    // for another GDS and while local files are used.
    gbConnectionID->setVisible(m_currentGds == kWorldspan && !chLocalPNRImport->isChecked());
}

void TfmEnvironment::cbReminderAlarmSettingsChange()
{
    applyAlarmRule();
}

void TfmEnvironment::cbCRSChange()
{
    // The order matters. The controls are saved under the old GDS, then m_currentGds changes, and
    // then the controls are filled for the new one. With the assignment first, a tick made for
    // Worldspan would be kept as the choice for Apollo/Galileo when switching to that.
    keepImportChoices();
    m_currentGds = cbCRS->currentText();
    showImportChoices();
}

void TfmEnvironment::cbSecConnChange()
{
    const QString port = edSMTPPort->text().trimmed();
    // Proposes a port to suit the connection, but replaces only an empty field or the other
    // proposal. Going from "None" to "SSL" turns 25 into 465, and going back restores 25, while a
    // port such as 587 typed by the user stays. "TLS, if available" at index 2 counts as secure.
    if (cbSecConn->currentIndex() <= 1) {
        if (port.isEmpty() || port == QStringLiteral("465"))
            edSMTPPort->setText(QStringLiteral("25"));
    } else if (port.isEmpty() || port == QStringLiteral("25")) {
        edSMTPPort->setText(QStringLiteral("465"));
    }
}

void TfmEnvironment::btnXMLDirClick()
{
    // The dialog returns an empty string when it is cancelled; the directory entered before then
    // stays.
    const QString folder = QFileDialog::getExistingDirectory(this, tr("XML Export to Directory"), edXMLProfDir->text());
    if (!folder.isEmpty())
        edXMLProfDir->setText(folder);
}

void TfmEnvironment::bUpdateRegClick()
{
    const QString connection = eConnectionID->text();
    if (connection.isEmpty()) {
        MessagePresenter::instance().showError(this, tr("Please enter Connection ID."));
        return;
    }
    // Both values are written at once, whether the dialog is later accepted or cancelled. Writing
    // below HKEY_LOCAL_MACHINE normally needs administrator rights, so a failure has to be
    // expected; its message is shown and the report of success is skipped.
    try {
        RegWriteString(HKEY_LOCAL_MACHINE, kOpenApiKey, QStringLiteral("UserID"), QString());
        RegWriteString(HKEY_LOCAL_MACHINE, kOpenApiClientKey, QStringLiteral("ConnectAs"), connection);
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
        return;
    }
    MessagePresenter::instance().showInformation(this, tr("Update Successful."));
}
