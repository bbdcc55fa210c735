/*
 * Drives the merge-to-e-mail window: it gathers recipients, shows them one at a time or as a
 * blind-copy list, and prepares the merge record and bodies for a message. The constructor creates
 * the mail transport first, since its HTML support decides which body pages and modes are offered.
 * The public entry points fill the recipient state and then run the window modally; showing it
 * loads the signatures. m_hasRows tells recipients taken from a query or grid from a single or
 * typed address. Sending is left to an object from a registered factory, without which the send
 * buttons stay disabled.
 */
#include "features/merge/ui/tfmmergeemail.h"

#include "client/tdmbaselocaldatasnap.h"
#include "client/tkscache.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/merge/client/ksusersecuritytoemailfactory.h"
#include "features/merge/client/mergeemailbodykinds.h"
#include "features/merge/client/mergeemailrecord.h"
#include "features/merge/client/mergefieldcatalogue.h"
#include "features/merge/client/mergegridrows.h"
#include "features/merge/client/tdmmergedoctempclient.h"
#include "features/merge/client/tdmmergeemailclient.h"
#include "features/merge/ui/mergeemailbodybuilder.h"
#include "features/merge/ui/mergeemailpreviews.h"
#include "features/merge/ui/tfmmergeemailparam.h"
#include "features/merge/ui/tfmmergeemailparamfromprofile.h"
#include "features/merge/ui/tfremailsettings.h"
#include "features/query/model/managertypes.h"
#include "features/reference/client/tdmemailsignatureclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/rtfcodec.h"
#include "ui/waitcursorscope.h"
#include "util/ksenvironment.h"
#include "util/lookuplist.h"
#include "util/useroptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

template <class T>
T *formPart(T *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// A column the row does not have reads as empty text, so the label code works on rows with
// different column sets.
QString columnText(const DataSet &row, const char *name)
{
    const Field *field = row.findField(QLatin1String(name));
    return field ? field->asString().trimmed() : QString();
}

/// The lines of a mailing label: the name, then the second address when it has one, else the primary.
QStringList labelLines(const DataSet &row)
{
    QString name = columnText(row, "NAME");
    // For link code "I" with a last name, the name is rebuilt from its parts: title "Mr", first
    // "John", no initial and last "Smith" give "Mr John Smith". Without dropping the empty parts
    // the join would leave a double space.
    if (columnText(row, "PROFILETYPE_LINKCODE") == u"I" && !columnText(row, "LASTNAME").isEmpty()) {
        QStringList parts{columnText(row, "COURTESYTITLE"), columnText(row, "FIRSTNAME"), columnText(row, "MIDDLEINIT"), columnText(row, "LASTNAME")};
        parts.removeAll(QString());
        name = parts.join(u' ');
    }
    // A non-null SADDRESS1 switches the whole address to the S columns; the two addresses are
    // never mixed, even where an S column is empty.
    const Field *second = row.findField(u"SADDRESS1");
    const bool useSecond = second && !second->isNull();
    const auto part = [&](const char *primary, const char *secondary) { return columnText(row, useSecond ? secondary : primary); };
    // Trimming covers a missing first or last part: no ADDRESS2 with suite "4B" gives " 4B",
    // trimmed to "4B". Lines left empty are removed afterwards, so the label closes up.
    QStringList lines{name, columnText(row, "ADDITIONALNAME"), part("ADDRESS1", "SADDRESS1"),
                      QStringList{part("ADDRESS2", "SADDRESS2"), part("APTSUITE", "SAPTSUITE")}.join(u' ').trimmed(),
                      QStringList{part("CITY", "SCITY"), part("STATE", "SSTATE"), part("ZIP", "SZIP")}.join(u' ').trimmed(),
                      part("COUNTRY", "SCOUNTRY")};
    lines.removeAll(QString());
    return lines;
}

// Matches the exact text of the options window's combo box; a reworded entry there ends in the
// exception rather than in a default option.
TEmailOption emailOptionOf(const QString &lookFor)
{
    if (lookFor == u"Profile (If none, then Primary Traveler)")
        return TEmailOption::eoProfileThenPrimaryPass;
    if (lookFor == u"Traveler (If none, then Profile)")
        return TEmailOption::eoTravelerThenProfile;
    if (lookFor == u"Traveler Only")
        return TEmailOption::eoTravelerOnly;
    if (lookFor == u"All (Profile and Traveler)")
        return TEmailOption::eoAll;
    throw Exception(lookFor + QStringLiteral(" is not supported."));
}

qint64 keyIn(const DataSet &rows, std::initializer_list<QStringView> names)
{
    // The first column that exists decides, even when it is null: with PROFILENO present but null
    // the result is -1 and PROFILE_LINKNO is not looked at.
    for (QStringView name : names) {
        if (const Field *field = rows.findField(name))
            return field->isNull() ? -1 : field->asLargeInt();
    }
    return -1;
}

} // namespace

// One instance for the whole program, created on the first call. The window reads its factory
// once, in the constructor, so a factory registered later does not reach a window that already
// exists.
MergeEmailSender &MergeEmailSender::Registered()
{
    static MergeEmailSender sender;
    return sender;
}

TfmMergeEmail::Sources TfmMergeEmail::Sources::fromCache()
{
    Sources sources;
    TKSCache *cache = Cache();
    // Without a cache the pointers stay null, and the constructor picks the merge fields for an
    // unknown country itself.
    if (!cache)
        return sources;
    sources.connection = &cache->DMAppServerClient();
    sources.environment = &cache->KSPEnviron();
    sources.login = &cache->MyLogin();
    TCountryCodeType country = TCountryCodeType::Ver_unknown;
    if (cache->IsAvailable(TKSCache::Item::GlobalSettings))
        country = cache->GlobalSettings().DBCountryCode();
    sources.mergeFields = DocTempFuncs::EmailMergeFields(country, false);
    sources.bodies.mergeNames = sources.mergeFields.displayNames;
    sources.bodies.signatureMergeNames = DocTempFuncs::SignatureMergeFields().displayNames;
    sources.bodies.spellChecking = sources.login->MenuItemEnabled(QStringLiteral("SpellChecker1"));
    TKSEnvironment *environment = sources.environment;
    TLoginSecurity *login = sources.login;
    TDMAppServerClient *connection = sources.connection;
    // The lambda outlives this function's local Sources, so it captures the three pointers by
    // value; what they point to must still exist when the window calls it.
    sources.createEmail = [environment, login, connection] {
        std::unique_ptr<TKSCustomEmail> email = CreateEmail(GetEmailClass(*environment, *login, true), connection);
        // A null transport is passed on as it is: the window then has no settings page, no HTML
        // modes and no transport name in its title.
        if (email)
            PrepareEmail(*email, *environment, *login);
        return email;
    };
    return sources;
}

TfmMergeEmail::TfmMergeEmail(const Sources &sources, QWidget *parent) : TfmKSBase(parent, true), m_sources(sources)
{
    setObjectName(QStringLiteral("fmMergeEmail"));
    if (m_sources.mergeFields.keys.isEmpty())
        m_sources.mergeFields = DocTempFuncs::EmailMergeFields(TCountryCodeType::Ver_unknown, false);
    // Must precede the body pages: they are told whether the transport supports HTML, which counts
    // as false when there is none.
    createEmail();
    const bool html = m_email && m_email->HTMLEnabled();
    m_bodies = new MergeEmailBodyPages(m_sources.bodies, html, this);
    m_bodyBuilder = std::make_unique<MergeEmailBodyBuilder>(*m_bodies, m_sources.mergeFields.displayNames);
    m_previews = std::make_unique<MergeEmailPreviews>(*this);
    buildHeader();
    buildLayout();
    if (m_email) {
        m_settingsFrame = CreateEmailSettingsFrame(m_bodies->tabSettings, m_email.get());
        if (m_settingsFrame)
            m_bodies->SetSettingsFrame(m_settingsFrame, m_email->Title() + tr(" Settings"));
        setWindowTitle(tr("Merge to E-mail ") + m_email->Title());
    }
    // Runs before the sending side exists, so both send buttons start disabled; the last call of
    // the constructor sets them again.
    SetUseBCC(false);
    m_dmMergeEmail = CreateClientDM<TdmMergeEmailClient>(m_sources.connection);
    m_dmMergeDocTemp = CreateClientDM<TdmMergeDocTempClient>(m_sources.connection);
    m_dmSig = CreateClientDM<TdmEmailSignatureClient>(m_sources.connection);
    m_recipients = std::make_unique<MergeEmailRecipients>(*m_dmMergeEmail);
    lbPriority->setVisible(html);
    cbPriority->setVisible(html);
    FillModeList(MergeEmailBodyKinds::Offered(html));
    SelectDefaultMode();
    RestoreEditorFonts();
    // Connected after the default mode is chosen, so that choice reaches the pages once, through
    // SelectDefaultMode().
    connect(cbMode, &QComboBox::currentTextChanged, this, [this](const QString &kind) {
        cbMode->setToolTip(kind);
        m_bodies->ApplyMode(kind);
    });
    // The factory receives a finished window: header, pages, recipients and modules exist by now.
    if (MergeEmailSender::Registered().create)
        m_sending = MergeEmailSender::Registered().create(*this);
    updateSendButtons();
}

TfmMergeEmail::~TfmMergeEmail()
{
    // The sending side goes first: its logs are cleaned up while the window is whole.
    m_sending.reset();
    // The editors are child widgets and are deleted later, by the QWidget destructor, so their
    // fonts can still be read here.
    SaveEditorFonts();
    m_previews.reset();
    m_bodyMerge.reset();
}

bool TfmMergeEmail::FormCloseQuery()
{
    return TfmKSBase::FormCloseQuery() && (!m_sending || m_sending->CloseQuery());
}

void TfmMergeEmail::createEmail()
{
    if (m_sources.createEmail)
        m_email = m_sources.createEmail();
}

void TfmMergeEmail::buildHeader()
{
    pnParams = formPart(new QWidget(this), QStringLiteral("pnParams"));
    edTo = formPart(new QLineEdit(pnParams), QStringLiteral("edTo"));
    edCC = formPart(new QLineEdit(pnParams), QStringLiteral("edCC"));
    edSubject = formPart(new QLineEdit(pnParams), QStringLiteral("edSubject"));
    lbPriority = new QLabel(tr("Priority:"), pnParams);
    cbPriority = formPart(new QComboBox(pnParams), QStringLiteral("cbPriority"));
    for (const char *priority : {"Highest", "High", "Normal", "Low", "Lowest"})
        cbPriority->addItem(tr(priority));
    cbPriority->setCurrentIndex(2);
    chReturnReciept = formPart(new QCheckBox(tr("Return Reciept"), pnParams), QStringLiteral("chReturnReciept"));
    chReturnReciept->hide();
    lbMode = new QLabel(tr("Mode:"), pnParams);
    cbMode = formPart(new QComboBox(pnParams), QStringLiteral("cbMode"));
    auto *params = new QGridLayout(pnParams);
    params->setContentsMargins(0, 0, 0, 0);
    params->addWidget(new QLabel(tr("To:"), pnParams), 0, 0);
    params->addWidget(edTo, 0, 1, 1, 3);
    params->addWidget(new QLabel(tr("CC:"), pnParams), 1, 0);
    params->addWidget(edCC, 1, 1, 1, 3);
    params->addWidget(new QLabel(tr("Subject:"), pnParams), 2, 0);
    params->addWidget(edSubject, 2, 1, 1, 3);
    params->addWidget(lbPriority, 3, 0);
    params->addWidget(cbPriority, 3, 1);
    params->addWidget(lbMode, 3, 2);
    params->addWidget(cbMode, 3, 3);

    pnlLabel = formPart(new QGroupBox(this), QStringLiteral("pnlLabel"));
    auto *address = new QGridLayout(pnlLabel);
    for (int i = 0; i < 5; ++i) {
        lbAddr[i] = formPart(new QLabel(pnlLabel), QStringLiteral("lbAddr%1").arg(i + 1));
        address->addWidget(lbAddr[i], i, 0, 1, 4);
    }
    lbPhoneNum1 = formPart(new QLabel(pnlLabel), QStringLiteral("lbPhoneNum1"));
    lbPhoneNum2 = formPart(new QLabel(pnlLabel), QStringLiteral("lbPhoneNum2"));
    address->addWidget(new QLabel(tr("Phone:"), pnlLabel), 5, 0);
    address->addWidget(lbPhoneNum1, 5, 1);
    address->addWidget(new QLabel(tr("Fax:"), pnlLabel), 5, 2);
    address->addWidget(lbPhoneNum2, 5, 3);
    auto *navigation = new QHBoxLayout;
    btnFirst = formPart(new QPushButton(tr("|<"), pnlLabel), QStringLiteral("btnFirst"));
    btnPrev = formPart(new QPushButton(tr("<"), pnlLabel), QStringLiteral("btnPrev"));
    lbCount = formPart(new QLabel(pnlLabel), QStringLiteral("lbCount"));
    lbCount->setAlignment(Qt::AlignCenter);
    btnNext = formPart(new QPushButton(tr(">"), pnlLabel), QStringLiteral("btnNext"));
    btnLast = formPart(new QPushButton(tr(">|"), pnlLabel), QStringLiteral("btnLast"));
    for (QWidget *widget : std::initializer_list<QWidget *>{btnFirst, btnPrev, lbCount, btnNext, btnLast})
        navigation->addWidget(widget);
    address->addLayout(navigation, 6, 0, 1, 4);

    gbBCC = formPart(new QGroupBox(tr("BCC:"), this), QStringLiteral("gbBCC"));
    mmBCC = formPart(new QPlainTextEdit(gbBCC), QStringLiteral("mmBCC"));
    (new QVBoxLayout(gbBCC))->addWidget(mmBCC);
    gbBCC->hide();

    gbMailerOptions = formPart(new QGroupBox(tr("Mailer Options"), this), QStringLiteral("gbMailerOptions"));
    btnCreateMailer = formPart(new QPushButton(tr("Create Mailers"), gbMailerOptions), QStringLiteral("btnCreateMailer"));
    chAutoCreate = formPart(new QCheckBox(tr("Auto-Create"), gbMailerOptions), QStringLiteral("chAutoCreate"));
    auto *mailers = new QVBoxLayout(gbMailerOptions);
    mailers->addWidget(btnCreateMailer);
    mailers->addWidget(chAutoCreate);

    btnClose = formPart(new QPushButton(tr("Close"), this), QStringLiteral("btnClose"));
    btnSendCurrent = formPart(new QPushButton(tr("Send Current"), this), QStringLiteral("btnSendCurrent"));
    btnSendAll = formPart(new QPushButton(tr("Send All"), this), QStringLiteral("btnSendAll"));

    connect(btnClose, &QPushButton::clicked, this, [this] {
        if (!m_sending || m_sending->ConfirmClose())
            reject();
    });
    connect(btnCreateMailer, &QPushButton::clicked, this, [this] {
        if (m_sending)
            m_sending->CreateMailersClicked();
    });
    // Manual creation is off while auto-create is on, and stays off for blind copy whatever the
    // box says.
    connect(chAutoCreate, &QCheckBox::toggled, this, [this](bool on) { btnCreateMailer->setEnabled(!on && !m_useBCC); });
    connect(btnFirst, &QPushButton::clicked, this, [this] { move(&MergeEmailRecipients::First); });
    connect(btnPrev, &QPushButton::clicked, this, [this] { move(&MergeEmailRecipients::Prior); });
    connect(btnNext, &QPushButton::clicked, this, [this] { move(&MergeEmailRecipients::Next); });
    connect(btnLast, &QPushButton::clicked, this, [this] { move(&MergeEmailRecipients::Last); });
    connect(edTo, &QLineEdit::textChanged, this, &TfmMergeEmail::edToChange);
    for (QPushButton *send : {btnSendCurrent, btnSendAll}) {
        connect(send, &QPushButton::clicked, this, [this, send] {
            if (m_sending)
                m_sending->Send(send == btnSendAll);
        });
    }
}

void TfmMergeEmail::buildLayout()
{
    auto *top = new QHBoxLayout;
    top->addWidget(pnParams, 3);
    top->addWidget(pnlLabel, 2);
    top->addWidget(gbBCC, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(gbMailerOptions);
    buttons->addStretch();
    buttons->addWidget(btnSendCurrent);
    buttons->addWidget(btnSendAll);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_bodies, 1);
    layout->addLayout(buttons);
    resize(1000, 700);
    setMinimumSize(640, 480);
}

void TfmMergeEmail::SetUseBCC(bool useBCC)
{
    m_useBCC = useBCC;
    chAutoCreate->setEnabled(!useBCC);
    btnCreateMailer->setEnabled(!useBCC);
    updateSendButtons();
}

bool TfmMergeEmail::IncludeRescard() const
{
    return m_dmMergeEmail->IncludeRescard();
}

void TfmMergeEmail::SetIncludeRescard(bool include)
{
    m_dmMergeEmail->SetIncludeRescard(include);
}

void TfmMergeEmail::updateSendButtons()
{
    // Both buttons need a sending side. Send All is also off for blind copy and for a single
    // recipient, so those two flags must be set before this runs.
    const bool sender = bool(m_sending);
    btnSendCurrent->setEnabled(sender);
    btnSendAll->setEnabled(sender && !m_useBCC && !m_isSingleProf);
}

void TfmMergeEmail::FillModeList(const QStringList &kinds)
{
    // clear() and addItem() change the combo's current text; unblocked, the mode handler would
    // apply passing modes to the pages. The untranslated kind goes into the item data, where
    // SelectDefaultMode() looks it up.
    QSignalBlocker quiet(cbMode);
    cbMode->clear();
    for (const QString &kind : kinds)
        cbMode->addItem(tr(qPrintable(kind)), kind);
}

void TfmMergeEmail::SelectDefaultMode()
{
    QStringList offered;
    for (int i = 0; i < cbMode->count(); ++i)
        offered << cbMode->itemData(i).toString();
    const bool html = m_bodies->HtmlTransport();
    const TKSEnvironment *environment = m_sources.environment;
    const QString kind = MergeEmailBodyKinds::DefaultKind(
        offered, html, environment && !environment->DefEmailType.isEmpty(), environment ? environment->DefSMTPMode : -1,
        m_sources.login ? m_sources.login->DefSMTPMode() : -1);
    {
        QSignalBlocker quiet(cbMode);
        cbMode->setCurrentIndex(int(offered.indexOf(kind)));
    }
    // The blocked signal would have set the tool tip and applied the mode, so both are done by
    // hand.
    cbMode->setToolTip(cbMode->currentText());
    m_bodies->ApplyMode(kind);
}

void TfmMergeEmail::ForcePlainTextMode()
{
    gbMailerOptions->hide();
    // The list must hold its new entries before SelectDefaultMode() runs, which chooses among what
    // the combo offers.
    FillModeList({MergeEmailBodyKinds::PlainTextOnly});
    cbMode->setEnabled(false);
    SelectDefaultMode();
}

void TfmMergeEmail::ForceSimpleOnly()
{
    FillModeList(MergeEmailBodyKinds::SimpleOnly(m_bodies->HtmlTransport()));
    SelectDefaultMode();
}

void TfmMergeEmail::RestoreEditorFonts()
{
    if (!m_sources.environment)
        return;
    const UserOptions options = m_sources.environment->Options();
    for (const auto &[key, editor] : m_bodies->FontKeyedEditors()) {
        QFont font = editor->font();
        QString name;
        double size = 0;
        EnvColor colour = 0;
        if (options.GetToolbarFontName(key, name))
            font.setFamily(name);
        // SaveEditorFonts() stores pointSizeF(), which Qt gives as -1 for a font sized in pixels;
        // such a value is skipped and the editor keeps its size.
        if (options.GetToolbarFontSize(key, size) && size > 0)
            font.setPointSizeF(size);
        editor->setFont(font);
        if (options.GetToolbarFontColor(key, colour)) {
            QPalette palette = editor->palette();
            // Red is the lowest byte, then green, then blue: 33023 (0x0080FF) splits into red 255,
            // green 128 and blue 0. SaveEditorFonts() packs the colour the same way.
            palette.setColor(QPalette::Text, QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)));
            editor->setPalette(palette);
        }
    }
}

void TfmMergeEmail::SaveEditorFonts()
{
    if (!m_sources.environment)
        return;
    UserOptions options = m_sources.environment->Options();
    for (const auto &[key, editor] : m_bodies->FontKeyedEditors()) {
        options.SetToolbarFontName(key, editor->font().family());
        options.SetToolbarFontSize(key, editor->font().pointSizeF());
        const QColor colour = editor->palette().color(QPalette::Text);
        options.SetToolbarFontColor(key, EnvColor(colour.red()) | EnvColor(colour.green()) << 8 | EnvColor(colour.blue()) << 16);
    }
}

void TfmMergeEmail::ClearForm()
{
    TfmKSBase::ClearForm();
    m_passLinked = false;
    lbCount->clear();
    for (QLabel *line : lbAddr)
        line->clear();
    lbPhoneNum1->clear();
    lbPhoneNum2->clear();
    // Clearing edTo fires its change handler; while loading is marked, the handler does not write
    // the empty text over a recipient's address.
    LoadingScope loading(*this);
    edTo->clear();
    edCC->clear();
}

void TfmMergeEmail::setNavigationEnabled(bool enabled)
{
    for (QPushButton *button : {btnFirst, btnPrev, btnNext, btnLast})
        button->setEnabled(enabled);
}

void TfmMergeEmail::ShowBCCPanel(bool shown)
{
    gbBCC->setVisible(shown);
    pnlLabel->setVisible(!shown);
}

void TfmMergeEmail::showFirstRecipient()
{
    if (m_useBCC) {
        FillBCCList();
        return;
    }
    // When First() fails, only a list of selected rows clears the form and turns navigation and
    // mailer creation off.
    if (m_recipients->First()) {
        ShowRecipient();
        return;
    }
    if (m_recipients->InSelectedRowsMode()) {
        ClearForm();
        setNavigationEnabled(false);
        btnCreateMailer->setEnabled(false);
    }
}

void TfmMergeEmail::ShowMergeToEmailUseDBGrid(const ManagerResults &results)
{
    m_isSingleProf = false;
    if (!results.rows || !results.rows->isActive() || results.rows->isEmpty())
        return;
    TfmMergeEmailParam options(m_sources.environment, this);
    options.SetManager(results.manager);
    if (options.exec() != QDialog::Accepted)
        return;
    const bool currentResults = options.rbCurrentView->isChecked();
    // Resolved before any setting is handed to the module, so an unsupported text throws with the
    // module unchanged.
    const TEmailOption emailOption = emailOptionOf(options.cbEmailOpt->currentText());
    m_usePermitMarketing = options.chMarkPermitOnly->isChecked();
    m_primaryEmailOnly = options.cbOnlyPrimaryEmail->isChecked();
    SetUseBCC(options.chUseBCC->isChecked());
    m_dmMergeEmail->SetSortBy(options.cbSortBy->currentIndex());
    m_dmMergeEmail->SetIncludeRescard(results.includeRescard);
    m_dmMergeEmail->SetEmailOption(emailOption);
    m_dmMergeEmail->SetUsePermitMarketing(m_usePermitMarketing);
    m_dmMergeEmail->SetPrimaryEmailOnly(m_primaryEmailOnly);
    {
        WaitCursorScope wait;
        // The current results of a database query merge the query itself; others select every row.
        if (currentResults && !results.managerSql.isEmpty()) {
            m_dmMergeEmail->SetCurrentQuery(results.rows, results.managerSql);
            m_dmMergeEmail->SetIsCurrentView(true);
            m_dmMergeEmail->PrepareForCurrentResults();
            m_dmMergeEmail->RunMergeQuery();
            m_dmMergeEmail->FetchAll();
            m_recipients->UseModuleRows();
        } else {
            QList<int> selected = results.selectedRows;
            if (currentResults) {
                selected.clear();
                for (int row = 0; row < results.rows->recordCount(); ++row)
                    selected << row;
            }
            // selectedRows holds zero-based indexes while recNo() counts from 1: current record 3
            // becomes index 2, and the loop below returns to record 3 with row + 1. With nothing
            // selected, the current record is the selection.
            if (selected.isEmpty())
                selected << results.rows->recNo() - 1;
            QList<MergeEmailRecipients::GridRow> gridRows;
            // The keys are read with the grid kept still; its current row is put back.
            const int recNo = results.rows->recNo();
            const bool wasQuiet = results.rows->controlsDisabled();
            results.rows->disableControls();
            for (int row : selected) {
                results.rows->setRecNo(row + 1);
                gridRows << MergeEmailRecipients::GridRow{keyIn(*results.rows, {u"PROFILENO", u"PROFILE_LINKNO"}),
                                                          keyIn(*results.rows, {u"RESCARDNO", u"RESCARD_LINKNO"})};
            }
            results.rows->setRecNo(recNo);
            if (!wasQuiet)
                results.rows->enableControls();
            // The module gets a bare pointer, so the object is kept in a member and is still there
            // while the window runs modally.
            m_gridRows = std::make_unique<DataSetMergeRows>(results.rows, selected);
            m_dmMergeEmail->SetCurrentGrid(m_gridRows.get());
            m_dmMergeEmail->SetIsCurrentView(false);
            m_recipients->UseSelectedRows(gridRows);
        }
        // Set before the first recipient is shown: while this is false, ShowRecipient() returns at
        // once and FillBCCList() leaves the list empty.
        m_hasRows = true;
        if (m_dmMergeEmail->IncludeRescard())
            m_recipients->BuildRescardRecipientList();
        setNavigationEnabled(!m_useBCC);
        ShowBCCPanel(m_useBCC);
        showFirstRecipient();
    }
    // Outside the block, so the wait cursor is gone before the modal window takes over.
    showModal();
}

// Returns nullopt only when the dialog is cancelled, which callers tell apart from an empty list.
// Select-all gives an empty list for a profile but the full list of numbers for a res card. With
// one row the dialog is not shown: number 42 gives {42}, while a negative number gives {-1} for a
// res card and {} for a profile.
std::optional<QList<qint64>> TfmMergeEmail::chooseCommunications(const QString &caption, const QString &profName,
                                                                 DataSet &comm, DataSet *resPass, bool rescard)
{
    TfmMergeEmailParamFromProfile dialog(this);
    dialog.setWindowTitle(caption);
    dialog.ProfName = profName;
    dialog.FillGridWithDataset(comm, resPass, false);
    const int rows = dialog.gMergeEmail->rowCount();
    if (rows == 1) {
        // One address (or none) needs no choice.
        const qint64 commNo = dialog.CommNoOf(0);
        if (commNo >= 0)
            return QList<qint64>{commNo};
        return rescard ? QList<qint64>{-1} : QList<qint64>{};
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    if (dialog.chSelectAll->isChecked() && !rescard)
        return QList<qint64>{};
    if (dialog.chSelectAll->isChecked()) {
        QList<qint64> all;
        for (int row = 0; row < rows; ++row)
            all << dialog.CommNoOf(row);
        return all;
    }
    return dialog.CheckedCommNos();
}

void TfmMergeEmail::openChosenCommunications(qint64 profNo, qint64 resNo, const QList<qint64> &commNos)
{
    SetUseBCC(false);
    {
        WaitCursorScope wait;
        m_dmMergeEmail->SetEmailOption(TEmailOption::eoAll);
        m_dmMergeEmail->SetUsePermitMarketing(false);
        m_dmMergeEmail->SetPrimaryEmailOnly(false);
        m_dmMergeEmail->SetProfileNo(profNo);
        m_dmMergeEmail->SetRescardNo(resNo);
        m_dmMergeEmail->PrepareForSelectedCommNos(commNos);
        // No matching address still has to leave a record to merge with, so the query is prepared
        // again with an empty record forced and run a second time.
        if (m_dmMergeEmail->RunMergeQuery() == 0) {
            m_dmMergeEmail->SetForceEmptyRecord(true);
            m_dmMergeEmail->PrepareForSelectedCommNos(commNos);
            m_dmMergeEmail->RunMergeQuery();
        }
        m_recipients->UseModuleRows();
        if (m_dmMergeEmail->IncludeRescard() || m_dmMergeEmail->SingleRescardOnly())
            m_recipients->BuildRescardRecipientList();
        // The recipient now comes from the rows; PrepareMergeRecord() fills this from the row in
        // hand.
        m_singleProfNo = -1;
        m_hasRows = true;
        setNavigationEnabled(true);
        ShowBCCPanel(false);
        showFirstRecipient();
    }
    showModal();
    // exec() returns when the window closes, so the rows stay open for as long as it is in use.
    m_dmMergeEmail->CloseRecipientRows();
}

void TfmMergeEmail::ShowMergeToProfileEmailUseDB(const QString &profName, qint64 profNo, DataSet &comm)
{
    m_isSingleProf = false;
    m_resNo = -1;
    const auto chosen = chooseCommunications(tr("Merge to E-mail from Profile"), profName, comm, nullptr, false);
    if (chosen)
        openChosenCommunications(profNo, -1, *chosen);
}

void TfmMergeEmail::ShowMergeToRescardEmailUseDB(const QString &profName, qint64 profNo, DataSet &comm, qint64 resNo,
                                                 DataSet *resPass)
{
    m_isSingleProf = false;
    m_resNo = resNo;
    const auto chosen = chooseCommunications(tr("Merge to E-mail from Res Card"), profName, comm, resPass, true);
    if (chosen)
        openChosenCommunications(profNo, resNo, *chosen);
}

// The unnamed strings are accepted and ignored. No recipient rows are involved: with m_hasRows
// false, edToChange() writes nothing back, and PrepareMergeRecord() takes its profile key from
// profNo instead of a row. A negative profNo makes showEvent() switch to typed addresses unless
// the header is hidden.
void TfmMergeEmail::ShowMergeToEmail(const QString &, const QString &, const QString &, const QString &,
                                     const QString &, const QStringList &addressLines, const QString &phone,
                                     const QString &fax, const QString &email, qint64 profNo, qint64 resNo)
{
    m_isSingleProf = true;
    m_singleProfNo = profNo;
    m_resNo = resNo;
    m_hasRows = false;
    m_dmMergeEmail->SetEmailOption(TEmailOption::eoAll);
    m_primaryEmailOnly = true;
    updateSendButtons();
    btnSendAll->setEnabled(false);
    setNavigationEnabled(false);
    for (int i = 0; i < 5; ++i)
        lbAddr[i]->setText(addressLines.value(i));
    lbPhoneNum1->setText(phone);
    lbPhoneNum2->setText(fax);
    {
        LoadingScope loading(*this);
        edTo->setText(email);
    }
    showModal();
}

void TfmMergeEmail::HideHeader()
{
    if (m_noHeader)
        return;
    // Also read by showEvent(), which otherwise would bring up the blind-copy panel for a window
    // without a recipient.
    m_noHeader = true;
    m_bodies->btnInsertFieldMsg->hide();
    m_bodies->btnInsertFieldsHTML->hide();
    m_bodies->btnLoad->hide();
    gbBCC->hide();
    pnlLabel->hide();
    btnCreateMailer->hide();
}

void TfmMergeEmail::ShowNoHeader()
{
    HideHeader();
    ShowMergeToEmail({}, {}, {}, {}, {}, {}, {}, {}, {}, -1, -1);
}

void TfmMergeEmail::HideGreeting()
{
    m_bodies->HideGreeting();
    m_bodies->btnInsertFieldMsg->setEnabled(false);
    m_bodies->btnInsertFieldsHTML->hide();
}

void TfmMergeEmail::showModal()
{
    exec();
}

void TfmMergeEmail::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // A negative profile number means none was given; ShowNoHeader() passes -1 too, which is why
    // the header flag is tested as well.
    if (!m_hasRows && m_singleProfNo < 0 && !m_noHeader) {
        // No recipient: the addresses are typed.
        ShowBCCPanel(true);
        btnCreateMailer->setEnabled(false);
        m_bodies->gbReportAttachments->hide();
        HideGreeting();
    }
    loadSignatures();
    if (m_bodies->Mode() == MergeEmailBodyKinds::RawHtml)
        m_bodies->mmHTML->setFocus();
}

void TfmMergeEmail::loadSignatures()
{
    QComboBox *box = m_bodies->cbSignature;
    // A show event can come more than once; a filled list is kept, which also avoids a second
    // connection. After a load error the list is still empty, so the next show tries again.
    if (box->count() > 0)
        return;
    LookupList signatures;
    try {
        m_dmSig->LoadEmailSignatures();
        m_dmSig->GetSignatures(signatures);
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
        return;
    }
    for (qsizetype i = 0; i < signatures.count(); ++i)
        box->addItem(signatures.text(i), signatures.at(i).object);
    const int chosen = m_sources.login ? box->findData(qint64(m_sources.login->DefEmailSignature())) : -1;
    // Index 0 counts as no signature: a default found at index 3 selects entry 3 and loads its
    // number, while 0 or -1 (not found) selects the first entry and loads none. The load is called
    // directly because the handler is connected only afterwards.
    box->setCurrentIndex(chosen > 0 ? chosen : 0);
    LoadSignature(chosen > 0 ? box->itemData(chosen).toLongLong() : 0);
    connect(box, &QComboBox::currentIndexChanged, this,
            [this, box](int index) { LoadSignature(index > 0 ? box->itemData(index).toLongLong() : 0); });
}

void TfmMergeEmail::LoadSignature(qint64 signatureNo)
{
    // Cleared first so that a number of 0, or one that no row carries, leaves no earlier signature
    // behind.
    m_bodies->wpSig->clear();
    m_bodies->mmSignature->clear();
    if (signatureNo <= 0)
        return;
    DataSet &rows = m_dmSig->GetMainQueryDataset();
    for (rows.first(); !rows.eof(); rows.next()) {
        if (rows.fieldByName(QStringLiteral("SIGNATURENO")).asLargeInt() != signatureNo)
            continue;
        // RtfCodec works on bytes, so the field text goes to Latin-1 first; text that is not RTF
        // is turned back the same way and shown as plain text.
        const QByteArray stored = rows.fieldByName(QStringLiteral("SIGNATURE")).asString().toLatin1();
        if (RtfCodec::looksLikeRtf(stored))
            RtfCodec::read(stored, m_bodies->wpSig->document());
        else
            m_bodies->wpSig->setPlainText(QString::fromLatin1(stored));
        // The plain version is taken from the rich editor after reading, so it carries the text
        // without RTF codes.
        m_bodies->mmSignature->setPlainText(m_bodies->wpSig->toPlainText());
        return;
    }
}

// One handler for the four navigation buttons: the step is a member function pointer, and the row
// is shown again whether or not it moved. The name hides QWidget::move(), so positioning the
// window needs the qualified name.
void TfmMergeEmail::move(bool (MergeEmailRecipients::*step)())
{
    ((*m_recipients).*step)();
    ShowRecipient();
}

void TfmMergeEmail::showRecipientLines(const DataSet &row)
{
    const QStringList lines = labelLines(row);
    for (int i = 0; i < 5; ++i)
        lbAddr[i]->setText(lines.value(i));
    lbPhoneNum1->setText(columnText(row, "PHONE"));
    lbPhoneNum2->setText(columnText(row, "FAX"));
}

void TfmMergeEmail::ShowRecipient()
{
    if (!m_hasRows)
        return;
    // Setting edTo below must not look like typing, or edToChange() would write the address back
    // as a user's edit.
    LoadingScope loading(*this);
    if (m_useBCC) {
        lbCount->clear();
        edTo->clear();
        FillBCCList();
        return;
    }
    DataSet *row = m_recipients->Row();
    if (!row || row->isEmpty() || m_recipients->Position() < 1)
        return;
    // Kept for later: it goes into the choice of columns and names when the merge record is
    // prepared for this recipient.
    m_passLinked = keyIn(*row, {u"PASSENGERNO", u"PASSENGER_LINKNO"}) >= 0;
    showRecipientLines(*row);
    edTo->setText(m_recipients->RecipientAddress());
    lbCount->setText(m_recipients->CountText(tr("of")));
}

void TfmMergeEmail::edToChange()
{
    // Three cases write nothing back: the form itself is filling edTo, there are no rows, or
    // recipients are blind copied.
    if (LoadingRecord() > 0 || !m_hasRows || m_useBCC)
        return;
    m_recipients->EditAddress(edTo->text());
}

void TfmMergeEmail::FillBCCList()
{
    btnSendAll->setEnabled(false);
    mmBCC->clear();
    if (m_hasRows)
        mmBCC->setPlainText(m_recipients->BlindCopyAddresses().join(u'\n'));
    // isVisible() is false as long as a parent is hidden, as before the window is shown;
    // isVisibleTo() asks about the greeting only up to its tab, so it also works then. Greeting
    // and merge fields are withdrawn because blind copy has no single recipient to fill them from.
    if (m_bodies->cbMergeField->isVisible() || m_bodies->edGreeting->isVisibleTo(m_bodies->tabMessage)) {
        m_bodies->HideGreeting();
        m_bodies->SetInsertFieldsEnabled(false);
    }
}

// Order matters: the columns are worked out from the two bodies, the keys come from the fixed
// profile or the current row, and the names are read last because LoadRecipientNames() can fall
// back to the record just prepared.
void TfmMergeEmail::PrepareMergeRecord(const QString &htmlView, const QString &plainBody)
{
    const MergeEmailRecord::Columns columns =
        MergeEmailRecord::ColumnsFor(htmlView, plainBody, m_passLinked, m_usePermitMarketing);
    MergeEmailRecord::Keys keys;
    if (m_isSingleProf) {
        keys.profileNo = m_singleProfNo;
    } else if (DataSet *row = m_recipients->Row()) {
        keys = MergeEmailRecord::KeysOfRow(*row);
        m_singleProfNo = keys.profileNo;
    }
    MergeEmailRecord::Prepare(*m_dmMergeDocTemp, columns, m_resNo, m_dmMergeEmail->IncludeRescard(), keys);
    BodyMerge().SetRecipient(LoadRecipientNames());
}

void TfmMergeEmail::PrepareRecipientInHand(const PreparedEmailBodies &bodies)
{
    // Taken from the row again, so the record is prepared for the recipient in hand even if the
    // form was not refreshed.
    if (m_hasRows && !m_useBCC) {
        if (const DataSet *row = m_recipients->Row(); row && !row->isEmpty())
            m_passLinked = keyIn(*row, {u"PASSENGERNO", u"PASSENGER_LINKNO"}) >= 0;
    }
    PrepareMergeRecord(bodies.html.join(u'\n'), bodies.plain.join(u'\n'));
}

MergeEmailRecipientNames TfmMergeEmail::LoadRecipientNames() const
{
    // The recipient row is preferred; without one the record prepared by PrepareMergeRecord()
    // supplies the names. The leading :: is needed because this method hides the free function of
    // the same name.
    const DataSet *row = m_recipients->Row();
    if (row && row->isActive() && !row->isEmpty())
        return ::LoadRecipientNames(*row, m_passLinked);
    return ::LoadRecipientNames(m_dmMergeDocTemp->MainQuery(), m_passLinked);
}

MergeEmailBodyMerge &TfmMergeEmail::BodyMerge()
{
    // Created at first use and then reused, with the recipient set anew by PrepareMergeRecord().
    // It is built on the merge module, which the destructor keeps until after this object is
    // released.
    if (!m_bodyMerge) {
        const QString loginName = m_sources.login ? m_sources.login->LoginName() : QString();
        m_bodyMerge = std::make_unique<MergeEmailBodyMerge>(m_sources.mergeFields, *m_dmMergeDocTemp,
                                                            m_sources.connection, loginName);
    }
    return *m_bodyMerge;
}

PreparedEmailBodies TfmMergeEmail::PrepareBodies(bool previewing)
{
    // Without a transport, image links are prepared as if content IDs were required.
    return m_bodyBuilder->PrepareBodies(!m_email || m_email->CIDRequiredForImageLinks(), previewing);
}

bool TfmMergeEmail::ConfirmBCCMergeFields()
{
    if (!m_useBCC)
        return true;
    const QString question = m_bodyBuilder->BccQuestion();
    return question.isEmpty() || MessagePresenter::instance().askYesNo(this, question);
}
