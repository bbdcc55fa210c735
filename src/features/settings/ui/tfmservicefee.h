#pragma once

#include "ui/tfmksbase.h"

class QPushButton;
class TDecimalEdit;
class TDMBaseLocalDatasnap;
class TdmVelorSettingsClient;
class TVLProfileEdit;

/**
 * "Service Fee": the vendor profile and the amount res cards take by default
 * for a service fee (agency settings 2014, the vendor's profile number or
 * empty, and 2015, the amount in whole hundredths). A stored vendor that no
 * longer exists is reported when the dialog shows; another one can be chosen.
 * Closing after a change asks whether to save. On a synchronised copy the
 * settings are only shown.
 */
class TfmServiceFee : public TfmKSBase
{
    Q_OBJECT

public:
    struct Sources
    {
        TdmVelorSettingsClient *settings = nullptr;
        /// The profile look-up the vendor edit searches (the cache's select-profile module).
        TDMBaseLocalDatasnap *selectProfile = nullptr;
        bool syncCopy = false;
    };

    explicit TfmServiceFee(const Sources &sources, QWidget *parent = nullptr);
    ~TfmServiceFee() override;

    TVLProfileEdit *peVendor() const { return m_vendor; }
    TDecimalEdit *eAmount() const { return m_amount; }
    QPushButton *bOK() const { return m_ok; }
    QPushButton *bCancel() const { return m_cancel; }
    /// A control changed since the settings were shown.
    bool Changed() const { return m_changed; }

    bool Validate() override;
    bool FormCloseQuery() override;

protected:
    void showEvent(QShowEvent *event) override;
    void SetColors(const QColor &color) override;
    void SetControlsEnabled(bool enabled) override;

private:
    void showSettings();
    void showStoredVendor();
    /// The vendor edit holds a profile or nothing; otherwise says so and focuses it.
    bool vendorValid();
    void storeSettings();

    Sources m_sources;
    TVLProfileEdit *m_vendor = nullptr;
    TDecimalEdit *m_amount = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_changed = false;
    bool m_shown = false;
};
