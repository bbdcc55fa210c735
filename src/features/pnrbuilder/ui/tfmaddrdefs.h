#pragma once

#include "ui/tfmksbase.h"

class QComboBox;
class QPushButton;
class TdmVelorSettingsClient;

/**
 * "Profile Address Defaults": whether a new profile address starts with
 * marketing permission (agency setting 2047, the list position stored). On
 * a synchronised copy the list cannot be changed and OK stores the value shown.
 */
class TfmAddrDefs : public TfmKSBase
{
    Q_OBJECT

public:
    TfmAddrDefs(TdmVelorSettingsClient &settings, bool syncCopy, QWidget *parent = nullptr);
    ~TfmAddrDefs() override;

    QComboBox *cbMarketPerm() const { return m_permission; }
    QPushButton *btnOK() const { return m_ok; }
    QPushButton *btnCancel() const { return m_cancel; }

protected:
    bool Validate() override;

private:
    TdmVelorSettingsClient &m_settings;
    QComboBox *m_permission = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
