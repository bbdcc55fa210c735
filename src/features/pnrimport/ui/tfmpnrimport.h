#pragma once

#include "features/pnrimport/client/gdshosts.h"
#include "ui/tfmksbase.h"

#include <QStringList>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class TKSEnvironment;
class TKSGlobalSettings;
class TKSSettings;
class TNewRescardDefaults;
class TPNRImport;
class TdmCityClient;
class TdmRescardClient;
class TdmSelectProfileAirlineClient;
class TdmSelectProfileClient;
struct TPnrRescard;

/**
 * "PNR Import": the agent picks the reservation system, types the record
 * locator (and, for Worldspan, the agent sine) and imports one PNR into the
 * model the res card hands in. Where the workstation has no desktop of the
 * system (or its local-import switch is set) the PNR comes from a saved
 * answer: the record locator's file in the documents folder, or a file the
 * agent names or picks. Closes with OK when a booking was read; after an
 * error it stays open for another try or Cancel.
 */
class TfmPNRImport : public TfmKSBase
{
    Q_OBJECT

public:
    /// What the dialog takes from the program.
    struct Sources
    {
        /// The workstation settings: the local import switches, the Teskar interface and the last system.
        TKSEnvironment *environment = nullptr;
        const TKSGlobalSettings *globalSettings = nullptr;
        const TKSSettings *settings = nullptr;
        const TNewRescardDefaults *newRescardDefaults = nullptr;
        TdmCityClient *cities = nullptr;
        TdmSelectProfileClient *profiles = nullptr;
        TdmSelectProfileAirlineClient *airlines = nullptr;
        /// Agency setting 2100: match the imported travelers with the res card's.
        std::function<bool()> promptMatchTravelers;
        /// The Worldspan agent sine and agency pool name of the logged-in user.
        std::function<void(QString &agentSine, QString &poolName)> worldspanLogin;
        /// The Teskar connection type of the PNR settings (1 when none).
        std::function<int()> teskarConnectionType;
        QString teskarAccountCode;
        QString teskarCompanyName;
        QString teskarClientKey;
        QStringList teskarEndpoints;
        QString viewpointVendorId;
        GdsHosts hosts = GdsHosts::Current();
    };

    enum SystemId { Amadeus = 1, ApolloGalileo = 2, Teskar = 3, Worldspan = 4 };

    TfmPNRImport(const Sources &sources, TPnrRescard &rescard, TdmRescardClient *dmRes, QWidget *parent = nullptr);
    ~TfmPNRImport() override;

    /// The text of the chosen system ("Apollo/Galileo", ...); empty when none.
    QString SelectedSystem() const;
    /// After an import that worked: whether its importer names each reservation's own travelers.
    bool NamesReservationTravelers() const { return m_namesReservationTravelers; }
    /// After an import that worked: whether the agent tied its travelers to the res card's.
    bool TravelersMatched() const { return m_travelersMatched; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void SetupForSystem();
    /// The memo's instructions of a system whose desktop runs on this workstation.
    static QStringList DesktopInstructions(int id);
    /// The memo's instructions of a system read from saved answers.
    QStringList SavedAnswerInstructions(int id) const;
    void ImportClicked();
    bool RunImport(int id);
    bool CommonEnd(const TPNRImport &importer, bool imported);
    /// The end of an import: closes with OK after one that worked (or Cancel when the agent cancelled a vendor
    /// choice or the traveler matching); otherwise says so when nothing did, forgets what was read and stays open.
    void Finish(bool imported);

    /// Whether the workstation has the system's desktop component.
    bool HasDesktop(int id) const;
    /// Whether the workstation's local-import switch of the system is set.
    bool LocalImportSwitch(int id) const;
    /// The ending of the system's saved answers (".xml", ".txt").
    static QString SavedAnswerSuffix(int id);
    /// The file the agent named or picked; relative names lie in the documents folder. Empty when none.
    QString NamedAnswer() const;
    /// The saved answer to read: the named one, else the record locator's file; empty when neither is given.
    QString SavedAnswerPath(int id) const;
    void PickSavedAnswer();
    void ShowSavedAnswerName();
    /// "Please enter PNR Record Locator."; false.
    bool AskForLocator();
    void AssignImportServices(TPNRImport &importer);
    bool ImportAmadeus();
    bool ImportApollo();
    bool ImportTeskar();
    bool ImportWorldspan();
    void StartWorldspanHost();
    void WorldspanReceived(const QString &text);
    void SendWorldspanRequest();
    void ProcessWorldspanDir(const QString &text);
    void Log(const QString &text);
    void FlushImportLog();
    void SetButtonsEnabled(bool enabled);
    void ShowError(const QString &text);
    void ShowInformation(const QString &text);
    int SelectedId() const;
    bool PromptMatch() const;

    Sources m_sources;
    TPnrRescard &m_rescard;
    bool m_namesReservationTravelers = false;
    bool m_travelersMatched = false;
    TdmRescardClient *m_dmRes;

    QComboBox *cbCRS = nullptr;
    QLabel *lRecLocator = nullptr;
    QLineEdit *eRecLocator = nullptr;
    QLabel *lAgentSine = nullptr;
    QLineEdit *eAgentSine = nullptr;
    QLabel *lSavedAnswer = nullptr;
    QLineEdit *eSavedAnswer = nullptr;
    QPushButton *bPickAnswer = nullptr;
    QPlainTextEdit *mSettings = nullptr;
    QPushButton *bImport = nullptr;
    QPushButton *bCancel = nullptr;
    QMenu *pmImport = nullptr;
    QAction *miImportOnly = nullptr;
    QAction *miImportAndFile = nullptr;
    QAction *miSeparator = nullptr;
    QAction *miCreateLog = nullptr;

    QStringList m_importLines;
    bool CreateLocalFile = false;
    bool CreateLog = false;
    bool CheckClose = false;
    std::unique_ptr<IWorldspanHost> cWS;
    bool WSPNRRetrieved = false;
    QString WSPNPoolName;
    /// The chosen system's PNR comes from a saved answer.
    bool m_readsSavedAnswer = false;
    /// Messages shown since the import started.
    int m_said = 0;
    /// The agent cancelled a question of the import.
    bool m_agentCancelled = false;
};
