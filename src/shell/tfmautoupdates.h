#pragma once

#include "ui/tfmksbase.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TdmVelorSettingsClient;

/**
 * The agency's update choices: whether users are prompted for Feature
 * Enhancement updates at log in (setting 2064, with 2062) and how Beta
 * updates reach them (setting 2063). OK writes only after a choice was
 * clicked; each setting is sent at once.
 */
class TfmAutoUpdates : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmAutoUpdates(TdmVelorSettingsClient &settings, QWidget *parent = nullptr);

    /// Chooses the buttons from the settings.
    void LoadSettings();

    QRadioButton *rbAlwaysCheck() const { return m_rbAlwaysCheck; }
    QRadioButton *rbNeverCheck() const { return m_rbNeverCheck; }
    QRadioButton *rbNoBeta() const { return m_rbNoBeta; }
    QRadioButton *rbAllowOptInBeta() const { return m_rbAllowOptInBeta; }
    QRadioButton *rbMandatoryBeta() const { return m_rbMandatoryBeta; }
    QGroupBox *gbBetaOptions() const { return m_gbBetaOptions; }
    QPushButton *btnOk() const { return m_btnOk; }
    QPushButton *btnCancel() const { return m_btnCancel; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void enableBeta();
    void save();

    TdmVelorSettingsClient &m_settings;
    QGroupBox *m_gbAutoUpdateOptions;
    QRadioButton *m_rbAlwaysCheck;
    QRadioButton *m_rbNeverCheck;
    QGroupBox *m_gbBetaOptions;
    QRadioButton *m_rbNoBeta;
    QRadioButton *m_rbAllowOptInBeta;
    QRadioButton *m_rbMandatoryBeta;
    QPushButton *m_btnOk;
    QPushButton *m_btnCancel;
    bool m_clicked = false;
};
