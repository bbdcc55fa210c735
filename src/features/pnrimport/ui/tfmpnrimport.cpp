/*
 * Runs one PNR import from a dialog and writes the result into the res card model the caller
 * passes by reference. Choosing a system runs SetupForSystem, which decides between the desktop
 * and a saved answer; ImportClicked then goes through RunImport to that system's importer, and
 * CommonEnd and Finish settle the result. Live Worldspan differs: the click only starts the host,
 * and WorldspanReceived later sends the request, passes on the answer and ends the import.
 * CheckClose tells ImportClicked which of the two cases it has, and m_said keeps Finish from
 * adding a message to one already shown.
 */
#include "features/pnrimport/ui/tfmpnrimport.h"
#include "features/pnrimport/ui/tfmprompterrormessageform.h"

#include "features/pnrimport/client/gdsimporters.h"
#include "features/pnrimport/client/pnrimportlog.h"
#include "features/pnrimport/client/travelermatching.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "util/filefuncs.h"
#include "util/ksenvironment.h"
#include "util/useroptions.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Upper limit of Open calls per click; the loop in StartWorldspanHost stops at the first that
// succeeds.
constexpr int WorldspanOpenAttempts = 10;

/// Typed text shown in upper case.
void upperCaseEdit(QLineEdit *edit)
{
    // textEdited fires for the user's edits but not for setText, so the handler does not trigger
    // itself. For the same reason a sine filled in by SetupForSystem keeps its case.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        // setText moves the cursor to the end; without restoring it, typing in the middle of a
        // locator would jump after each character.
        const int at = edit->cursorPosition();
        edit->setText(text.toUpper());
        edit->setCursorPosition(at);
    });
}

} // namespace

// Keeps a reference to rescard, so the caller's model must outlive the dialog. dmRes may be null;
// CommonEnd then fails an import that asks for traveler matching.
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
    // The first addItem selects entry 0 by itself. Going back to -1 makes the later selection of
    // Amadeus, also entry 0, a real change that fires currentIndexChanged and runs SetupForSystem.
    cbCRS->setCurrentIndex(-1);
    lRecLocator = Named(new QLabel(tr("Record Locator"), this), "lRecLocator");
    eRecLocator = Named(new QLineEdit(this), "eRecLocator");
    lAgentSine = Named(new QLabel(tr("Agent Sine"), this), "lAgentSine");
    eAgentSine = Named(new QLineEdit(this), "eAgentSine");
    upperCaseEdit(eRecLocator);
    upperCaseEdit(eAgentSine);
    lSavedAnswer = Named(new QLabel(tr("Saved Answer"), this), "lSavedAnswer");
    eSavedAnswer = Named(new QLineEdit(this), "eSavedAnswer");
    bPickAnswer = NamedButton(this, "bPickAnswer", tr("Browse..."));
    bPickAnswer->setAutoDefault(false);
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
    auto *savedAnswer = new QHBoxLayout;
    savedAnswer->addWidget(eSavedAnswer, 1);
    savedAnswer->addWidget(bPickAnswer);
    fields->addRow(lSavedAnswer, savedAnswer);
    layout->addLayout(fields);
    layout->addWidget(new QLabel(tr("Settings/Remarks"), this));
    layout->addWidget(mSettings, 1);
    layout->addLayout(ButtonRow({bImport, bCancel}));
    resize(520, 340);

    connect(cbCRS, &QComboBox::currentIndexChanged, this, [this] { SetupForSystem(); });
    connect(bImport, &QPushButton::clicked, this, &TfmPNRImport::ImportClicked);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bPickAnswer, &QPushButton::clicked, this, &TfmPNRImport::PickSavedAnswer);
    connect(eRecLocator, &QLineEdit::textChanged, this, &TfmPNRImport::ShowSavedAnswerName);
    connect(miCreateLog, &QAction::toggled, this, [this](bool on) {
        CreateLog = on;
        PnrImportLog::SetEnabled(on);
    });
    // The two import modes act as a radio pair. A click on the entry already checked would uncheck
    // it, so the handler sets both marks again; setChecked does not emit triggered, so the
    // handlers do not call each other.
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
    // ImportClicked stores "Apollo" for the combined entry, so the stored name has to be mapped
    // back to the list text before findText can match it.
    if (stored == u"Apollo" || stored == u"Galileo")
        stored = QStringLiteral("Apollo/Galileo");
    // Runs SetupForSystem through the connection made above, so the widgets and connections must
    // exist by now. An unknown stored name gives -1, which leaves the list without a choice and
    // the setup not run.
    cbCRS->setCurrentIndex(cbCRS->findText(stored));
    CreateLocalFile = false;
    CreateLog = false;
    PnrImportLog::SetEnabled(false);
}

TfmPNRImport::~TfmPNRImport()
{
    // The host is kept open between tries and closed here. Log still works at this point, as the
    // child widgets are destroyed after this body.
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

// Returns 0 when nothing is chosen, which no SystemId uses, so callers can test for it.
int TfmPNRImport::SelectedId() const
{
    return cbCRS->currentIndex() < 0 ? 0 : cbCRS->currentData().toInt();
}

void TfmPNRImport::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // isHidden tells whether SetupForSystem hid the field itself, whereas isVisible would also
    // depend on the dialog being shown.
    if (cbCRS->currentIndex() >= 0 && !eRecLocator->isHidden())
        eRecLocator->setFocus();
}

// Fits the dialog to the chosen system and sets m_readsSavedAnswer, which the import methods rely
// on. It also runs after a refused agent sine, where it rewrites the memo and puts the stored sine
// back.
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
        // Drops the connection of the previous choice. Without this, going from Teskar to
        // Worldspan would leave two handlers on the same field.
        disconnect(edit, &QWidget::customContextMenuRequested, this, nullptr);
        if (!amadeus)
            connect(edit, &QWidget::customContextMenuRequested, this,
                    [this, edit](const QPoint &at) { pmImport->popup(edit->mapToGlobal(at)); });
    }

    const bool desktop = HasDesktop(id);
    // A saved answer is read when the switch asks for it, even with a desktop present, and
    // otherwise when there is no desktop.
    m_readsSavedAnswer = LocalImportSwitch(id) || !desktop;
    QStringList lines{tr("---Connection/Login Info---")};
    lines << (desktop ? DesktopInstructions(id) : SavedAnswerInstructions(id));
    mSettings->setPlainText(lines.join(u'\n'));
    // Only the live Worldspan session logs in with a sine; parsing a saved answer needs none.
    const bool signsIn = id == Worldspan && !m_readsSavedAnswer;
    lAgentSine->setVisible(signsIn);
    eAgentSine->setVisible(signsIn);
    // With a live Apollo/Galileo desktop the agent displays the PNR in Viewpoint, so there is no
    // locator to type. In saved-answer mode the field returns, because the locator names the file.
    const bool locator = id != ApolloGalileo || m_readsSavedAnswer;
    lRecLocator->setVisible(locator);
    eRecLocator->setVisible(locator);
    for (QWidget *widget : std::initializer_list<QWidget *>{lSavedAnswer, eSavedAnswer, bPickAnswer})
        widget->setVisible(m_readsSavedAnswer);
    ShowSavedAnswerName();

    if (signsIn) {
        QString sine;
        // Cleared first so that a missing or silent callback leaves it blank, which
        // StartWorldspanHost reports, rather than keeping an earlier name.
        WSPNPoolName.clear();
        if (m_sources.worldspanLogin)
            m_sources.worldspanLogin(sine, WSPNPoolName);
        eAgentSine->setText(sine);
    }
}

QStringList TfmPNRImport::DesktopInstructions(int id)
{
    switch (id) {
    case Amadeus:
        return {tr("° Amadeus Vista, Pro Tempo, Temp Concerto or APS must be running on this workstation."), QString(),
                tr("Enter Record Locator number or leave blank to import current PNR.")};
    case ApolloGalileo:
        return {tr("° Focalpoint/Focalpoint Net must to be running on this workstation."),
                tr("° Viewpoint 3.0 (or higher) must to be running on this workstation."), QString(),
                tr("Display the PNR in Viewpoint and click on the ImportPNR button.")};
    case Teskar:
        return {tr("° Teskar must to be running on this workstation."), tr("° Agent must be signed-in to Teskar."),
                QString(), tr("Enter Record Locator number or leave blank to import current PNR."), QString()};
    case Worldspan:
        return {tr("° Worldspan (for Windows or Go! Res) must be installed on this workstation."),
                tr("° DIR device must be configured on this workstation."), QString(),
                tr("Enter Record Locator number/Agent Sine(example 9999JP/GS) and click on Import PNR.")};
    default: return {};
    }
}

QStringList TfmPNRImport::SavedAnswerInstructions(int id) const
{
    // Teskar is the one system with two kinds of saved answer, see ImportTeskar, so its text names
    // both endings.
    const QString suffix = id == Teskar ? tr(".txt or .xml") : SavedAnswerSuffix(id);
    return {tr("° No %1 desktop on this workstation: the PNR is read from an answer saved from it.")
                .arg(SelectedSystem()),
            tr("° Saved answers are read from %1.").arg(QDir::toNativeSeparators(GetProductDocumentsFolder())),
            QString(),
            tr("Enter the Record Locator to read its file (<locator>%1), or name or pick the saved answer with "
               "Browse..., and click on Import PNR.")
                .arg(suffix)};
}

bool TfmPNRImport::HasDesktop(int id) const
{
    const GdsHosts &hosts = m_sources.hosts;
    switch (id) {
    case Amadeus: return hosts.amadeus.present();
    case ApolloGalileo: return hosts.viewpoint.present();
    case Teskar: {
        // The same setting picks the importer in ImportTeskar; both places must test it alike, or
        // the dialog would check for one component and then use the other.
        const bool webServices = m_sources.environment && m_sources.environment->PNRImportAPITK == u"N";
        return webServices ? hosts.teskarWebServices.present() : hosts.teskarTerminal.present();
    }
    case Worldspan: return hosts.worldspan.present();
    default: return true;
    }
}

bool TfmPNRImport::LocalImportSwitch(int id) const
{
    const TKSEnvironment *environment = m_sources.environment;
    if (!environment)
        return false;
    switch (id) {
    case ApolloGalileo: return environment->LocalPNRImport;
    case Teskar: return environment->LocalPNRImportTK;
    case Worldspan: return environment->LocalPNRImportWS;
    // Amadeus ends here: it has no switch, so it reads saved answers only when its desktop
    // component is absent.
    default: return false;
    }
}

QString TfmPNRImport::SavedAnswerSuffix(int id)
{
    return id == ApolloGalileo ? QStringLiteral(".xml") : QStringLiteral(".txt");
}

QString TfmPNRImport::NamedAnswer() const
{
    const QString named = eSavedAnswer->text().trimmed();
    if (named.isEmpty())
        return {};
    // A bare name such as "ABC123.txt" is looked up in the documents folder, while an absolute
    // path is taken as it is apart from normalizing it.
    return QFileInfo(named).isAbsolute() ? QDir::cleanPath(named) : QDir(GetProductDocumentsFolder()).filePath(named);
}

QString TfmPNRImport::SavedAnswerPath(int id) const
{
    const QString named = NamedAnswer();
    // A named file wins over the locator. The result is empty only when both fields are, which the
    // callers answer with AskForLocator.
    if (!named.isEmpty() || eRecLocator->text().isEmpty())
        return named;
    return GdsImportFiles::DocumentsPath(eRecLocator->text(), SavedAnswerSuffix(id));
}

void TfmPNRImport::ShowSavedAnswerName()
{
    const QString locator = GdsImportFiles::SafeName(eRecLocator->text());
    // Shows as a placeholder which file the locator leads to, e.g. "ABC123.xml" for
    // Apollo/Galileo. As it is not the field's text, NamedAnswer does not take it for a name the
    // agent gave.
    eSavedAnswer->setPlaceholderText(locator.isEmpty() ? QString() : locator + SavedAnswerSuffix(SelectedId()));
}

void TfmPNRImport::PickSavedAnswer()
{
    const QString folder = GetProductDocumentsFolder();
    QFileDialog dialog(this, tr("Saved PNR Answer"), folder);
    dialog.setObjectName(QStringLiteral("dlgSavedAnswer"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const int id = SelectedId();
    const QString pattern = id == Teskar ? QStringLiteral("*.txt *.xml") : QStringLiteral("*") + SavedAnswerSuffix(id);
    dialog.setNameFilters({tr("Saved answers (%1)").arg(pattern), tr("All files (*)")});
    // Cancelling keeps whatever name the field already held.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QFileInfo picked(dialog.selectedFiles().first());
    // A file of the documents folder is named as the agent would type it.
    eSavedAnswer->setText(picked.absolutePath() == QDir(folder).absolutePath()
                              ? picked.fileName()
                              : QDir::toNativeSeparators(picked.absoluteFilePath()));
}

bool TfmPNRImport::AskForLocator()
{
    // ShowInformation raises m_said, so the false returned here does not make Finish add "No PNR
    // was imported."
    ShowInformation(tr("Please enter PNR Record Locator."));
    return false;
}

void TfmPNRImport::ImportClicked()
{
    // The choice is remembered before the import runs, so it is kept even when the import fails.
    if (m_sources.environment)
        m_sources.environment->Options().WriteRegistryCRS(SelectedId() == ApolloGalileo ? QStringLiteral("Apollo")
                                                                                        : SelectedSystem());
    // Both buttons stay off until Finish, which for live Worldspan comes after this method has
    // returned.
    SetButtonsEnabled(false);
    // Assumes the import ends within this call; StartWorldspanHost sets it to false when the
    // answer is still to come.
    CheckClose = true;
    m_said = 0;
    m_agentCancelled = false;
    bool imported = false;
    try {
        imported = RunImport(SelectedId());
    } catch (const Exception &error) {
        // Brings the importer's lines into the memo before the error box opens, so the agent can
        // read them behind it.
        FlushImportLog();
        ShowError(error.message());
        imported = false;
    }
    FlushImportLog();
    // The Worldspan host answers later; its handlers end the import.
    if (CheckClose)
        Finish(imported);
}

void TfmPNRImport::Finish(bool imported)
{
    // Set back for the Worldspan handlers, which get here while it is still false.
    CheckClose = true;
    if (imported || m_agentCancelled) {
        done(imported ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    // Speaks up only when the import failed silently; an importer that has shown its own error has
    // already raised the count.
    if (m_said == 0)
        ShowError(tr("No PNR was imported."));
    // What a failed import read is not handed back; the agent may try again or leave.
    m_rescard = TPnrRescard();
    SetButtonsEnabled(true);
    if (!eRecLocator->isHidden())
        eRecLocator->setFocus();
}

bool TfmPNRImport::RunImport(int id)
{
    switch (id) {
    case Amadeus: return ImportAmadeus();
    case ApolloGalileo: return ImportApollo();
    case Teskar: return ImportTeskar();
    case Worldspan: return ImportWorldspan();
    default: ShowInformation(tr("Please choose the reservation system to connect to.")); return false;
    }
}

bool TfmPNRImport::PromptMatch() const
{
    return m_sources.promptMatchTravelers && m_sources.promptMatchTravelers();
}

// Shared last step of the importers. It settles traveler matching and reports the count; its
// return value becomes the one Finish receives. The getters for matching and traveler names mean
// something only after it returned true.
bool TfmPNRImport::CommonEnd(const TPNRImport &importer, bool imported)
{
    if (!imported) {
        m_agentCancelled = importer.AgentCancelled;
        return false;
    }
    m_travelersMatched = PromptMatch();
    if (m_travelersMatched) {
        // Matching needs the res card's passengers. Without them the import counts as failed, and
        // Finish supplies the message if none was shown.
        if (!m_dmRes)
            return false;
        if (!PNRImportFuncs::MatchImportedTravelers(m_rescard.Reservations, m_rescard.Passengers,
                                                    m_dmRes->cdsResPass())) {
            // A false result of the matching is treated as the agent's cancel, so Finish closes
            // the dialog with Cancel instead of offering another try.
            m_agentCancelled = true;
            return false;
        }
    }
    m_namesReservationTravelers = importer.NamesReservationTravelers();
    const qsizetype count = m_rescard.Reservations.count();
    // Three reservations give "3 reservations have been imported.", one gives the singular text.
    // Zero shows nothing, yet the import still counts as successful.
    if (count > 1)
        ShowInformation(QString::number(count) + tr(" reservations have been imported."));
    else if (count == 1)
        ShowInformation(QString::number(count) + tr(" reservation has been imported."));
    return true;
}

// Must run before the importer starts. The importer receives pointers to members of this dialog
// and lambdas holding this, so it must not outlive the dialog; the callers keep it as a local
// variable.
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
    // Routing the boxes through ShowError and ShowInformation is what makes an importer's messages
    // count in m_said.
    importer.ErrorBox = [this](const QString &text) { ShowError(text); };
    importer.InformationBox = [this](const QString &text) { ShowInformation(text); };
}

bool TfmPNRImport::ImportAmadeus()
{
    TAmadeusPNRImport importer(m_sources.hosts);
    AssignImportServices(importer);
    importer.RecordLocator = eRecLocator->text();
    if (m_readsSavedAnswer) {
        importer.SavedAnswer = SavedAnswerPath(Amadeus);
        if (importer.SavedAnswer.isEmpty())
            return AskForLocator();
    }
    // CommonEnd takes the importer by reference and its argument is evaluated first, so it reads
    // AgentCancelled as the import left it. CreateLocalFile is not passed on here, as its menu
    // entries are hidden for Amadeus.
    return CommonEnd(importer, importer.ImportAmadeusPNR());
}

bool TfmPNRImport::ImportApollo()
{
    TApolloGalileoPNR importer(m_sources.hosts);
    AssignImportServices(importer);
    importer.SaveToLocalFile = CreateLocalFile;
    importer.RecordLocator = eRecLocator->text();
    importer.VendorId = m_sources.viewpointVendorId;
    if (m_readsSavedAnswer) {
        importer.SavedAnswer = SavedAnswerPath(ApolloGalileo);
        if (importer.SavedAnswer.isEmpty())
            return AskForLocator();
    }
    return CommonEnd(importer, importer.ImportApolloPNR());
}

bool TfmPNRImport::ImportTeskar()
{
    const QString locator = eRecLocator->text();
    const TKSEnvironment *environment = m_sources.environment;
    bool webServices = false;
    QString savedAnswer;
    if (m_readsSavedAnswer) {
        // The terminal's answer is kept as text, the web services' as XML: the file says which importer reads it.
        savedAnswer = NamedAnswer();
        if (savedAnswer.isEmpty()) {
            if (locator.isEmpty())
                return AskForLocator();
            const QString text = GdsImportFiles::DocumentsPath(locator, QStringLiteral(".txt"));
            const QString xml = GdsImportFiles::DocumentsPath(locator, QStringLiteral(".xml"));
            // The text file wins when both exist. For locator ABC123 with just an .xml file
            // present, the web services importer is the one used.
            savedAnswer = QFileInfo::exists(text) ? text : QFileInfo::exists(xml) ? xml : QString();
            if (savedAnswer.isEmpty()) {
                ShowError(GdsImportFiles::MissingFileText(tr("Cannot find file for record locator."), text));
                return false;
            }
        }
        // The ending alone decides, in any letter case: "ABC123.XML" goes to the web services
        // importer, any other ending to the terminal's.
        webServices = savedAnswer.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive);
    } else {
        webServices = environment && environment->PNRImportAPITK == u"N";
    }
    if (webServices) {
        TPNRImportTeskarWebServices importer(m_sources.hosts);
        AssignImportServices(importer);
        importer.SavedAnswer = savedAnswer;
        importer.SaveToLocalFile = CreateLocalFile;
        importer.ConnectPrompt = [this] {
            // The connect prompt bypasses ShowError, so it is counted by hand; otherwise Finish
            // would follow it with "No PNR was imported."
            ++m_said;
            TfmPromptErrorMessageForm::Prompt(this);
        };
        const bool imported =
            importer.ImportTeskarWebServicesPNR(m_sources.teskarAccountCode, locator, m_sources.teskarEndpoints);
        return CommonEnd(importer, imported);
    }
    TTeskarPNR importer(m_sources.hosts);
    AssignImportServices(importer);
    importer.SavedAnswer = savedAnswer;
    importer.SaveToLocalFile = CreateLocalFile;
    const QString clip = environment ? environment->UseClipTk : QString();
    importer.CompanyName = m_sources.teskarCompanyName;
    importer.AccountCode = m_sources.teskarAccountCode;
    importer.ClientKey = m_sources.teskarClientKey;
    // The configured type applies only when UseClipTk is "0" or "1" and the callback is set. With
    // "2", or without settings, the type is 1.
    importer.ConnectionType =
        (clip == u"0" || clip == u"1") && m_sources.teskarConnectionType ? m_sources.teskarConnectionType() : 1;
    return CommonEnd(importer, importer.ImportTeskarPNR(locator));
}

bool TfmPNRImport::ImportWorldspan()
{
    if (m_readsSavedAnswer) {
        const QString path = SavedAnswerPath(Worldspan);
        if (path.isEmpty())
            return AskForLocator();
        TWorldspanPNRImport importer(m_sources.hosts);
        AssignImportServices(importer);
        importer.ClearLogFile = true;
        // Checked here because ReadText is called by the dialog itself, so a missing file gets a
        // message with its path before any parsing.
        if (!QFileInfo::exists(path)) {
            ShowError(GdsImportFiles::MissingFileText(tr("Cannot find file for record locator."), path));
            return false;
        }
        return CommonEnd(importer, importer.ParseWorldspanDIR(GdsImportFiles::ReadText(path)));
    }
    if (eRecLocator->text().isEmpty())
        return AskForLocator();
    StartWorldspanHost();
    // Not a failure in itself: once the login is sent CheckClose is false, so ImportClicked
    // ignores this value. If the host could not be started CheckClose is true, and the value ends
    // the try.
    return false;
}

// Opens the host if needed and sends the login, then returns without waiting. Every early exit
// leaves CheckClose true, so that ImportClicked finishes the import and turns the buttons on
// again.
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
    // A host opened by an earlier try is used again, so a second click goes straight to the login.
    if (!cWS) {
        try {
            Log(tr("Creating Host Object."));
            std::unique_ptr<IWorldspanHost> host = m_sources.hosts.worldspan();
            Log(tr("Initializing Host Object."));
            host->InitializeEx(QStringLiteral("KSPlus"), WSPNPoolName.toUpper(), 1);
            QString error;
            bool open = false;
            // If the third Open succeeds, two "Retrying.." lines are logged and the loop ends.
            // After ten failures the local host is released on return and cWS stays null, so the
            // next click builds a new one.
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
            // Connected before the login goes out, since the rest of the import is driven by the
            // received texts.
            host->OnReceive = [this](const QString &text) { WorldspanReceived(text); };
            cWS = std::move(host);
        } catch (const Exception &error) {
            Log(error.message());
            const QString text = GdsHosts::WorldspanUnavailableText();
            // Avoids logging the general text twice when the exception already carries it.
            if (error.message() != text)
                Log(text);
            ShowError(text);
            CheckClose = true;
            return;
        }
    }
    // Marks the request as not yet sent. Until it is, WorldspanReceived takes any text except a
    // refused sine as the go-ahead to send it.
    WSPNRRetrieved = false;
    Log(tr("Logging in Worldspan."));
    cWS->Send(QStringLiteral("BSI$") + eAgentSine->text());
}

// Moves the session on with each text from the host. The order of the tests matters: a refused
// sine arrives while WSPNRRetrieved is still false, so testing that flag first would send the
// request on a failed login. "ALL-SINE OUT" is passed over without a message, and any other
// unexpected text ends the import.
void TfmPNRImport::WorldspanReceived(const QString &text)
{
    if (text.contains(QStringLiteral("UNAUTHORIZED USER"))) {
        ShowError(tr("Invalid Agent Sine."));
        SetupForSystem();
        Finish(false);
    } else if (text.contains(QStringLiteral("WELCOME TO WORLDSPAN")) || !WSPNRRetrieved) {
        SendWorldspanRequest();
    } else if (text.contains(QStringLiteral("DIR")) || text.startsWith(QStringLiteral("R0DPN"))) {
        ProcessWorldspanDir(text);
    } else if (!text.contains(QStringLiteral("ALL-SINE OUT"))) {
        Log(QStringLiteral("WSOnHostReceive: ") + text);
        ShowError(tr("Error Importing PNR. See ImportLog.txt for more details."));
        Finish(false);
    }
}

void TfmPNRImport::SendWorldspanRequest()
{
    // Set before anything is sent, so that the next text is judged as an answer instead of causing
    // another request.
    WSPNRRetrieved = true;
    std::unique_ptr<IDirMessage> request;
    try {
        request = m_sources.hosts.dirMessage();
    } catch (const Exception &) {
        ShowError(tr("Unable to create DIR object. Please make sure that DIRX.ocx is on this machine and registered."));
        // This runs after ImportClicked has returned, so nobody else would finish the import and
        // the buttons would stay off.
        Finish(false);
        return;
    }
    // Locator ABC123 becomes three spaces, then "ABC123.N".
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
    // Saved before parsing, so the raw answer is on disk even if the parser fails. The .txt ending
    // is the one SavedAnswerSuffix gives for Worldspan.
    if (CreateLocalFile)
        PnrImportLog::SaveTextToDocumentsFile(text, GdsImportFiles::SafeName(eRecLocator->text())
                                                        + QStringLiteral(".txt"));
    Log(QStringLiteral("ProcessWSDIR: ") + text);
    cWS->Send(QStringLiteral("BSO$"));
    Log(tr("Log out WS Host."));
    TWorldspanPNRImport importer(m_sources.hosts);
    AssignImportServices(importer);
    // Differs from the saved-answer path, which passes true: here StartWorldspanHost has already
    // started the log file and the session has written to it.
    importer.ClearLogFile = false;
    bool imported = false;
    try {
        imported = importer.ParseWorldspanDIR(text);
    } catch (const Exception &error) {
        FlushImportLog();
        ShowError(error.message());
        Finish(false);
        return;
    }
    FlushImportLog();
    // CommonEnd may still turn a parsed answer into a failure or a cancel, so its result is passed
    // on, not the parser's.
    Finish(CommonEnd(importer, imported));
}

// Writes at once to both the import log and the memo, unlike the importers' lines, which wait in
// m_importLines for FlushImportLog.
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
    // Emptied after showing, so calling it again, as ImportClicked does after an exception,
    // repeats nothing.
    m_importLines.clear();
}

void TfmPNRImport::SetButtonsEnabled(bool enabled)
{
    bImport->setEnabled(enabled);
    bCancel->setEnabled(enabled);
}

void TfmPNRImport::ShowError(const QString &text)
{
    // Counted so that Finish knows the agent has been told something; ImportClicked resets the
    // count for each try.
    ++m_said;
    MessagePresenter::instance().showError(this, text);
}

void TfmPNRImport::ShowInformation(const QString &text)
{
    ++m_said;
    MessagePresenter::instance().showInformation(this, text);
}
