#include "features/pnrimport/ui/tfmpnrimport.h"
#include "features/pnrimport/ui/tfmprompterrormessageform.h"

#include "features/pnrimport/client/gdsimporters.h"
#include "features/pnrimport/client/pnrimportlog.h"
#include "features/pnrimport/client/travelermatching.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "util/ksenvironment.h"
#include "util/useroptions.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr int WorldspanOpenAttempts = 10;

/// Typed text shown in upper case.
void upperCaseEdit(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        const int at = edit->cursorPosition();
        edit->setText(text.toUpper());
        edit->setCursorPosition(at);
    });
}

} // namespace

TfmPNRImport::TfmPNRImport(const Sources &sources, TPnrRescard &rescard, TdmRescardClient *dmRes, QWidget *parent)
    : TfmKSBase(parent, true), m_sources(sources), m_rescard(rescard), m_dmRes(dmRes)
{
    setObjectName(QStringLiteral("fmPNRImport"));
    setWindowTitle(tr("PNR Import"));

    cbCRS = Named(new QComboBox(this), "cbCRS");
    cbCRS->addItem(tr("Amadeus"), int(Amadeus));
    cbCRS->addItem(tr("Apollo/Galileo"), int(ApolloGalileo));
    cbCRS->addItem(tr("Teskar"), int(Teskar));
    cbCRS->addItem(tr("Worldspan"), int(Worldspan));
    cbCRS->setCurrentIndex(-1);
    lRecLocator = Named(new QLabel(tr("Record Locator"), this), "lRecLocator");
    eRecLocator = Named(new QLineEdit(this), "eRecLocator");
    lAgentSine = Named(new QLabel(tr("Agent Sine"), this), "lAgentSine");
    eAgentSine = Named(new QLineEdit(this), "eAgentSine");
    upperCaseEdit(eRecLocator);
    upperCaseEdit(eAgentSine);
    mSettings = Named(new QPlainTextEdit(this), "mSettings");
    mSettings->setReadOnly(true);
    bImport = NamedButton(this, "bImport", tr("Import PNR"));
    bImport->setDefault(true);
    bCancel = NamedButton(this, "bCancel", tr("Cancel"));

    pmImport = new QMenu(this);
    pmImport->setObjectName(QStringLiteral("pmImport"));
    miImportOnly = pmImport->addAction(tr("Import PNR only"));
    miImportOnly->setCheckable(true);
    miImportOnly->setChecked(true);
    miImportAndFile = pmImport->addAction(tr("Import PNR and create local file"));
    miImportAndFile->setCheckable(true);
    miSeparator = pmImport->addSeparator();
    miCreateLog = pmImport->addAction(tr("Create PNR Import Log"));
    miCreateLog->setCheckable(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmImport->popup(mapToGlobal(at)); });

    auto *layout = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    fields->addRow(tr("Connect To"), cbCRS);
    fields->addRow(lRecLocator, eRecLocator);
    fields->addRow(lAgentSine, eAgentSine);
    layout->addLayout(fields);
    layout->addWidget(new QLabel(tr("Settings/Remarks"), this));
    layout->addWidget(mSettings, 1);
    layout->addLayout(ButtonRow({bImport, bCancel}));
    resize(460, 320);

    connect(cbCRS, &QComboBox::currentIndexChanged, this, [this] { SetupForSystem(); });
    connect(bImport, &QPushButton::clicked, this, &TfmPNRImport::ImportClicked);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(miCreateLog, &QAction::toggled, this, [this](bool on) {
        CreateLog = on;
        PnrImportLog::SetEnabled(on);
    });
    connect(miImportAndFile, &QAction::triggered, this, [this] {
        CreateLocalFile = true;
        miImportAndFile->setChecked(true);
        miImportOnly->setChecked(false);
    });
    connect(miImportOnly, &QAction::triggered, this, [this] {
        CreateLocalFile = false;
        miImportOnly->setChecked(true);
        miImportAndFile->setChecked(false);
    });

    QString stored = m_sources.environment ? m_sources.environment->Options().ReadRegistryCRS() : QString();
    if (stored.isEmpty())
        stored = QStringLiteral("Amadeus");
    if (stored == u"Apollo" || stored == u"Galileo")
        stored = QStringLiteral("Apollo/Galileo");
    cbCRS->setCurrentIndex(cbCRS->findText(stored));
    CreateLocalFile = false;
    CreateLog = false;
    PnrImportLog::SetEnabled(false);
}

TfmPNRImport::~TfmPNRImport()
{
    if (cWS) {
        Log(tr("Disconnecting from WS Host."));
        cWS->Close();
    }
    PnrImportLog::SetEnabled(false);
}

QString TfmPNRImport::SelectedSystem() const
{
    return cbCRS->currentIndex() < 0 ? QString() : cbCRS->currentText();
}

int TfmPNRImport::SelectedId() const
{
    return cbCRS->currentIndex() < 0 ? 0 : cbCRS->currentData().toInt();
}

void TfmPNRImport::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    if (cbCRS->currentIndex() >= 0 && !eRecLocator->isHidden())
        eRecLocator->setFocus();
}

void TfmPNRImport::SetupForSystem()
{
    const int id = SelectedId();
    if (id == 0)
        return;
    const bool amadeus = id == Amadeus;
    for (QAction *action : {miImportOnly, miImportAndFile, miSeparator})
        action->setVisible(!amadeus);
    for (QLineEdit *edit : {eRecLocator, eAgentSine}) {
        edit->setContextMenuPolicy(amadeus ? Qt::DefaultContextMenu : Qt::CustomContextMenu);
        disconnect(edit, &QWidget::customContextMenuRequested, this, nullptr);
        if (!amadeus)
            connect(edit, &QWidget::customContextMenuRequested, this,
                    [this, edit](const QPoint &at) { pmImport->popup(edit->mapToGlobal(at)); });
    }

    QStringList lines{tr("---Connection/Login Info---")};
    switch (id) {
    case Amadeus:
        lines << tr("° Amadeus Vista, Pro Tempo, Temp Concerto or APS must be running on this workstation.")
              << QString() << tr("Enter Record Locator number or leave blank to import current PNR.");
        break;
    case ApolloGalileo:
        lines << tr("° Focalpoint/Focalpoint Net must to be running on this workstation.")
              << tr("° Viewpoint 3.0 (or higher) must to be running on this workstation.") << QString()
              << tr("Display the PNR in Viewpoint and click on the ImportPNR button.");
        break;
    case Teskar:
        lines << tr("° Teskar must to be running on this workstation.") << tr("° Agent must be signed-in to Teskar.")
              << QString() << tr("Enter Record Locator number or leave blank to import current PNR.") << QString();
        break;
    case Worldspan:
        lines << tr("° Worldspan (for Windows or Go! Res) must be installed on this workstation.")
              << tr("° DIR device must be configured on this workstation.") << QString()
              << tr("Enter Record Locator number/Agent Sine(example 9999JP/GS) and click on Import PNR.");
        break;
    default: break;
    }
    mSettings->setPlainText(lines.join(u'\n'));
    lAgentSine->setVisible(id == Worldspan);
    eAgentSine->setVisible(id == Worldspan);
    const bool locator = id != ApolloGalileo || (m_sources.environment && m_sources.environment->LocalPNRImport);
    lRecLocator->setVisible(locator);
    eRecLocator->setVisible(locator);

    if (id == Worldspan) {
        QString sine;
        WSPNPoolName.clear();
        if (m_sources.worldspanLogin)
            m_sources.worldspanLogin(sine, WSPNPoolName);
        eAgentSine->setText(sine);
    }
}

void TfmPNRImport::ImportClicked()
{
    if (m_sources.environment)
        m_sources.environment->Options().WriteRegistryCRS(SelectedId() == ApolloGalileo ? QStringLiteral("Apollo")
                                                                                        : SelectedSystem());
    SetButtonsEnabled(false);
    CheckClose = true;
    bool imported = false;
    try {
        imported = RunImport(SelectedId());
    } catch (const GdsHostUnavailable &error) {
        FlushImportLog();
        ShowError(error.message());
        imported = false;
    } catch (const Exception &error) {
        // The agent can still leave the dialog after an error the import did not expect.
        FlushImportLog();
        ShowError(error.message());
        bCancel->setEnabled(true);
        return;
    }
    FlushImportLog();
    if (CheckClose)
        done(imported ? QDialog::Accepted : QDialog::Rejected);
}

bool TfmPNRImport::RunImport(int id)
{
    switch (id) {
    case Amadeus: return ImportAmadeus();
    case ApolloGalileo: return ImportApollo();
    case Teskar: return ImportTeskar();
    case Worldspan: return ImportWorldspan();
    default: return false;
    }
}

bool TfmPNRImport::PromptMatch() const
{
    return m_sources.promptMatchTravelers && m_sources.promptMatchTravelers();
}

bool TfmPNRImport::CommonEnd(bool imported)
{
    if (!imported)
        return false;
    if (PromptMatch()) {
        if (!m_dmRes)
            return false;
        if (!PNRImportFuncs::MatchImportedTravelers(m_rescard.Reservations, m_rescard.Passengers,
                                                    m_dmRes->cdsResPass()))
            return false;
    }
    const qsizetype count = m_rescard.Reservations.count();
    if (count > 1)
        ShowInformation(QString::number(count) + tr(" reservations have been imported."));
    else if (count == 1)
        ShowInformation(QString::number(count) + tr(" reservation has been imported."));
    return true;
}

void TfmPNRImport::AssignImportServices(TPNRImport &importer)
{
    importer.ImportFormLogLines = &m_importLines;
    importer.Rescard = &m_rescard;
    importer.dmRes = m_dmRes;
    importer.EnableLog = CreateLog;
    importer.NewRescardDefaults = m_sources.newRescardDefaults;
    importer.GlobalSettings = m_sources.globalSettings;
    importer.dmCity = m_sources.cities;
    importer.dmSelectProfileAirline = m_sources.airlines;
    importer.dmSelectProfile = m_sources.profiles;
    importer.KSSettings = m_sources.settings;
    importer.KSPEnviron = m_sources.environment;
    importer.ErrorBox = [this](const QString &text) { ShowError(text); };
    importer.InformationBox = [this](const QString &text) { ShowInformation(text); };
}

bool TfmPNRImport::ImportAmadeus()
{
    TAmadeusPNRImport importer(m_sources.hosts);
    AssignImportServices(importer);
    importer.RecordLocator = eRecLocator->text();
    return CommonEnd(importer.ImportAmadeusPNR());
}

bool TfmPNRImport::ImportApollo()
{
    TApolloGalileoPNR importer(m_sources.hosts);
    AssignImportServices(importer);
    importer.SaveToLocalFile = CreateLocalFile;
    importer.RecordLocator = eRecLocator->text();
    importer.VendorId = m_sources.viewpointVendorId;
    return CommonEnd(importer.ImportApolloPNR());
}

bool TfmPNRImport::ImportTeskar()
{
    const QString locator = eRecLocator->text();
    const TKSEnvironment *environment = m_sources.environment;
    bool webServices = false;
    if (environment && environment->LocalPNRImportTK) {
        if (QFileInfo::exists(GdsImportFiles::DocumentsPath(locator, QStringLiteral(".txt")))) {
            webServices = false;
        } else if (QFileInfo::exists(GdsImportFiles::DocumentsPath(locator, QStringLiteral(".xml")))) {
            webServices = true;
        } else {
            ShowError(tr("Cannot find file for record locator."));
            return false;
        }
    } else {
        webServices = environment && environment->PNRImportAPITK == u"N";
    }
    if (webServices) {
        TPNRImportTeskarWebServices importer(m_sources.hosts);
        AssignImportServices(importer);
        importer.SaveToLocalFile = CreateLocalFile;
        importer.ConnectPrompt = [this] { TfmPromptErrorMessageForm::Prompt(this); };
        return CommonEnd(
            importer.ImportTeskarWebServicesPNR(m_sources.teskarAccountCode, locator, m_sources.teskarEndpoints));
    }
    TTeskarPNR importer(m_sources.hosts);
    AssignImportServices(importer);
    importer.SaveToLocalFile = CreateLocalFile;
    const QString clip = environment ? environment->UseClipTk : QString();
    importer.CompanyName = m_sources.teskarCompanyName;
    importer.AccountCode = m_sources.teskarAccountCode;
    importer.ClientKey = m_sources.teskarClientKey;
    importer.ConnectionType =
        (clip == u"0" || clip == u"1") && m_sources.teskarConnectionType ? m_sources.teskarConnectionType() : 1;
    return CommonEnd(importer.ImportTeskarPNR(locator));
}

bool TfmPNRImport::ImportWorldspan()
{
    const QString locator = eRecLocator->text();
    if (locator.isEmpty()) {
        ShowInformation(tr("Please enter PNR Record Locator."));
        return false;
    }
    if (m_sources.environment && m_sources.environment->LocalPNRImportWS) {
        TWorldspanPNRImport importer(m_sources.hosts);
        AssignImportServices(importer);
        importer.ClearLogFile = true;
        const QString path = GdsImportFiles::DocumentsPath(locator, QStringLiteral(".txt"));
        if (!QFileInfo::exists(path)) {
            ShowError(tr("Cannot find file for record locator."));
            return false;
        }
        return CommonEnd(importer.ParseWorldspanDIR(GdsImportFiles::ReadText(path)));
    }
    StartWorldspanHost();
    return false;
}

void TfmPNRImport::StartWorldspanHost()
{
    try {
        PnrImportLog::StartFile();
    } catch (const Exception &) {
    }
    if (WSPNPoolName.isEmpty()) {
        Log(tr("Pool Name is Blank."));
        ShowError(tr("Pool Name is Blank. Please setup Agency Pool Name in your user settings."));
        return;
    }
    WSPNRRetrieved = true;
    CheckClose = false;
    if (!cWS) {
        try {
            Log(tr("Creating Host Object."));
            std::unique_ptr<IWorldspanHost> host = m_sources.hosts.worldspan();
            Log(tr("Initializing Host Object."));
            host->InitializeEx(QStringLiteral("KSPlus"), WSPNPoolName.toUpper(), 1);
            QString error;
            bool open = false;
            for (int attempt = 0; attempt < WorldspanOpenAttempts && !open; ++attempt) {
                open = host->Open(error);
                if (!open)
                    Log(tr("WS Open failed. Retrying.."));
            }
            if (!open) {
                Log(error);
                ShowError(error.contains(QStringLiteral("All Devices are in use on Gateway"))
                              ? tr("Cannot connect to Worldspan Host. All Devices are in use. Too many Users are "
                                   "trying to import simultaneously for the number of DIR DA's currently assigned "
                                   "to your agency.  If you receive this message often, contact your Worldspan "
                                   "Account Manager to request additional DIR DA's.")
                              : tr("Cannot connect to Worldspan Host. Make sure that DIR is configured."));
                CheckClose = true;
                return;
            }
            host->OnReceive = [this](const QString &text) { WorldspanReceived(text); };
            cWS = std::move(host);
        } catch (const Exception &error) {
            Log(error.message());
            const QString text = GdsHosts::WorldspanUnavailableText();
            if (error.message() != text)
                Log(text);
            ShowError(text);
            // The dialog stays open; the agent may still leave it.
            bCancel->setEnabled(true);
            return;
        }
    }
    WSPNRRetrieved = false;
    Log(tr("Logging in Worldspan."));
    cWS->Send(QStringLiteral("BSI$") + eAgentSine->text());
}

void TfmPNRImport::WorldspanReceived(const QString &text)
{
    if (text.contains(QStringLiteral("UNAUTHORIZED USER"))) {
        ShowError(tr("Invalid Agent Sine."));
        SetupForSystem();
        SetButtonsEnabled(true);
    } else if (text.contains(QStringLiteral("WELCOME TO WORLDSPAN")) || !WSPNRRetrieved) {
        SendWorldspanRequest();
    } else if (text.contains(QStringLiteral("DIR")) || text.startsWith(QStringLiteral("R0DPN"))) {
        ProcessWorldspanDir(text);
    } else if (!text.contains(QStringLiteral("ALL-SINE OUT"))) {
        Log(QStringLiteral("WSOnHostReceive: ") + text);
        ShowError(tr("Error Importing PNR. See ImportLog.txt for more details."));
        SetButtonsEnabled(true);
    }
}

void TfmPNRImport::SendWorldspanRequest()
{
    WSPNRRetrieved = true;
    std::unique_ptr<IDirMessage> request;
    try {
        request = m_sources.hosts.dirMessage();
    } catch (const Exception &) {
        ShowError(tr("Unable to create DIR object. Please make sure that DIRX.ocx is on this machine and registered."));
        CheckClose = true;
        return;
    }
    request->Set(QStringLiteral("PNRQ.P"), QStringLiteral("   ") + eRecLocator->text() + QStringLiteral(".N"));
    request->Set(QStringLiteral("PNRQ.ETR"), QStringLiteral("A"));
    request->Set(QStringLiteral("PNRQ.FS"), QStringLiteral("A"));
    request->Set(QStringLiteral("PNRQ.ROPTS.IRRM"), QStringLiteral("Y"));
    request->Set(QStringLiteral("PNRQ.HOPT.DETAIL"), QStringLiteral("Y"));
    const QString text = request->Serialize();
    Log(QStringLiteral("Sending #DIRMQ#PING"));
    cWS->Send(QStringLiteral("#DIRMQ#PING"));
    Log(QStringLiteral("Sending ") + text);
    cWS->Send(text);
}

void TfmPNRImport::ProcessWorldspanDir(const QString &text)
{
    if (CreateLocalFile)
        PnrImportLog::SaveTextToDocumentsFile(text, GdsImportFiles::SafeName(eRecLocator->text())
                                                        + QStringLiteral(".txt"));
    Log(QStringLiteral("ProcessWSDIR: ") + text);
    cWS->Send(QStringLiteral("BSO$"));
    Log(tr("Log out WS Host."));
    TWorldspanPNRImport importer(m_sources.hosts);
    AssignImportServices(importer);
    importer.ClearLogFile = false;
    bool imported = false;
    try {
        imported = importer.ParseWorldspanDIR(text);
    } catch (const Exception &error) {
        FlushImportLog();
        ShowError(error.message());
        bCancel->setEnabled(true);
        return;
    }
    FlushImportLog();
    done(CommonEnd(imported) ? QDialog::Accepted : QDialog::Rejected);
}

void TfmPNRImport::Log(const QString &text)
{
    QStringList lines;
    PnrImportLog::AddImportLogLine(text, lines);
    for (const QString &line : lines)
        mSettings->appendPlainText(line);
}

void TfmPNRImport::FlushImportLog()
{
    for (const QString &line : std::as_const(m_importLines))
        mSettings->appendPlainText(line);
    m_importLines.clear();
}

void TfmPNRImport::SetButtonsEnabled(bool enabled)
{
    bImport->setEnabled(enabled);
    bCancel->setEnabled(enabled);
}

void TfmPNRImport::ShowError(const QString &text)
{
    MessagePresenter::instance().showError(this, text);
}

void TfmPNRImport::ShowInformation(const QString &text)
{
    MessagePresenter::instance().showInformation(this, text);
}
