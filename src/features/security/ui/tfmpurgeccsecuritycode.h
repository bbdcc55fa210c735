#pragma once

#include "ui/tfmksbase.h"

class QCheckBox;
class QPushButton;
class CardDataPurge;
class TdmVelorSettingsClient;

/**
 * "Credit Card Settings": whether card entries carry a security code (agency
 * setting 2045, written only when changed) and clearing every stored code.
 */
class TfmPurgeCCSecurityCode : public TfmKSBase
{
    Q_OBJECT

public:
    /// `enabled` is the setting now; on a synchronised copy nothing can be changed.
    TfmPurgeCCSecurityCode(CardDataPurge &purge, TdmVelorSettingsClient &settings, bool enabled, bool syncCopy,
                           QWidget *parent = nullptr);

    QCheckBox *chkCCSecCodeEnabled() const { return m_chkCCSecCodeEnabled; }
    QPushButton *btnClearCCSecCodes() const { return m_btnClearCCSecCodes; }
    QPushButton *btnOK() const { return m_btnOK; }
    QPushButton *btnCancel() const { return m_btnCancel; }

public slots:
    void btnClearCCSecCodesClick();
    void btnOKClick();

private:
    CardDataPurge &m_purge;
    TdmVelorSettingsClient &m_settings;
    const bool m_enabled;
    QCheckBox *m_chkCCSecCodeEnabled;
    QPushButton *m_btnClearCCSecCodes;
    QPushButton *m_btnOK;
    QPushButton *m_btnCancel;
};
