#pragma once

#include "features/settings/client/settingscache.h"
#include "ui/tfmksbase.h"
#include "util/countrycodetype.h"

#include <QString>

#include <functional>

class QCheckBox;
class QFormLayout;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;
class TKSEnvironment;

/// What the workstation settings window works on.
struct EnvironmentSources
{
    /// The session's workstation settings, reloaded from the store when the window opens.
    TKSEnvironment *environment = nullptr;
    /// The agency's country edition: which pages show and which merge choices there are.
    TCountryCodeType edition = TCountryCodeType::Ver_US;
    /// How this workstation learns of due reminders now (asked after the reload).
    std::function<TAlarmType()> alarmType;
    /// On a synchronised copy the window shows the settings but cannot save them.
    bool syncCopy = false;
    /// Whether a keyring answers, to keep the SMTP password in.
    bool keyringAvailable = true;
};

/**
 * The PNR import choices of each GDS while the window is open: the import
 * box shows the choice of one GDS at a time (the current one) and keeps it
 * here before another is shown and on save.
 */
struct GdsImportChoices
{
    bool apolloGalileoLocal = false;
    bool teskarLocal = false;
    QString teskarApi = QStringLiteral("F");
    bool worldspanLocal = false;
};

/**
 * "Environment": the logged-in user's settings of this workstation, on the
 * pages "General Options", "Profile Options", "Merge to PNR Settings", "PNR
 * Import Settings", "E-mail Settings" and (in the Australian edition) "XML
 * Profile Export". It shows what the store holds when it opens; OK leaves
 * the values in the controls for SaveToReg(), which writes them, the
 * settings it does not show unchanged. Only "Update Registry Setting"
 * writes at once (the machine's Worldspan connection ID).
 */
class TfmEnvironment : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmEnvironment(EnvironmentSources sources, QWidget *parent = nullptr);

    /// Reloads the settings from the store and shows them.
    void LoadFromReg();
    /// Takes the controls into the settings and stores them.
    void SaveToReg();

    QTabWidget *PageControl1 = nullptr;
    QWidget *tabGlobal = nullptr;
    QWidget *tabProfile = nullptr;
    QWidget *tabPNRSettings = nullptr;
    QWidget *tabPNRImport = nullptr;
    QWidget *tabSMTP = nullptr;
    QWidget *tabProfXMLExport = nullptr;

    QCheckBox *chUseBigBtns = nullptr;
    QCheckBox *chAskBeforeClose = nullptr;
    QComboBox *cbReminderAlarmSettings = nullptr;
    QSpinBox *edPollInterval = nullptr;
    QLabel *lbPollMin = nullptr;
    QComboBox *cbAutoProfQuery = nullptr;
    QComboBox *cbAutoActQuery = nullptr;
    QComboBox *cbAutoResCardQuery = nullptr;
    QComboBox *cbAutoInvenQuery = nullptr;

    QComboBox *cbAutoQueryProfIndicator = nullptr;
    QComboBox *cbAutoQueryTraveHistory = nullptr;
    QComboBox *cbAutoQueryPayHistory = nullptr;

    QComboBox *cbSetAmadeus = nullptr;
    QComboBox *cbSetApollo = nullptr;
    QComboBox *cbSetGalileo = nullptr;
    QComboBox *cbSetTeskar = nullptr;
    QComboBox *cbSetWorldspan = nullptr;

    QComboBox *cbCRS = nullptr;
    QLabel *lbAPI = nullptr;
    QComboBox *cbAPI = nullptr;
    QGroupBox *gbLocalPNRImport = nullptr;
    QCheckBox *chLocalPNRImport = nullptr;
    QGroupBox *gbConnectionID = nullptr;
    QLineEdit *eConnectionID = nullptr;
    QPushButton *bUpdateReg = nullptr;

    QComboBox *cbEmailClient = nullptr;
    QComboBox *cbTextMode = nullptr;
    QLineEdit *edSMTPServer = nullptr;
    QLineEdit *edSMTPPort = nullptr;
    QComboBox *cbAuthType = nullptr;
    QLineEdit *edAccount = nullptr;
    QLineEdit *edPassword = nullptr;
    QLabel *lbNoKeyring = nullptr;
    QComboBox *cbSecConn = nullptr;
    QSpinBox *seResetSMPTConn = nullptr;

    QCheckBox *chEnableXMLProfExp = nullptr;
    QLineEdit *edXMLProfDir = nullptr;
    QPushButton *btnXMLDir = nullptr;

    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    /// The GDS whose import choices are on screen; empty when none is chosen.
    const QString &CurrentGds() const { return m_currentGds; }

private:
    QWidget *buildGeneralPage();
    QWidget *buildProfilePage();
    QWidget *buildMergePage();
    QWidget *buildImportPage();
    QWidget *buildEmailPage();
    QWidget *buildXmlExportPage();
    void fillChoiceLists();

    void showMergeCodes();
    void storeMergeCodes();
    void showEmailSettings();
    void storeEmailSettings();
    void showImportChoices();
    void keepImportChoices();
    void applyAlarmRule();
    void applyEmailRule();
    void applyConnectionIdRule();

    void cbReminderAlarmSettingsChange();
    void cbCRSChange();
    void cbSecConnChange();
    void btnXMLDirClick();
    void bUpdateRegClick();

    EnvironmentSources m_sources;
    GdsImportChoices m_pending;
    QString m_apClientId;
    QString m_apHostName;
    QString m_currentGds;
    QFormLayout *m_emailRows = nullptr;
    int m_resetRow = -1;
};
