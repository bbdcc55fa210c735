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
 * model the res card hands in. Closes with OK when a booking was read.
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

protected:
    void showEvent(QShowEvent *event) override;

private:
    void SetupForSystem();
    void ImportClicked();
    bool RunImport(int id);
    bool CommonEnd(bool imported);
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
    TdmRescardClient *m_dmRes;

    QComboBox *cbCRS = nullptr;
    QLabel *lRecLocator = nullptr;
    QLineEdit *eRecLocator = nullptr;
    QLabel *lAgentSine = nullptr;
    QLineEdit *eAgentSine = nullptr;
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
};
