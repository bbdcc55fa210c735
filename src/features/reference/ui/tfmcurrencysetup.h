#pragma once

#include "ui/tfmbaselookup.h"

#include <memory>

class AgencyCurrencySettings;
class QCheckBox;
class QComboBox;
class QLineEdit;
class TdmConvRateClient;

/**
 * "Currency Setup": the agency currency, whether res cards take foreign
 * currency and in which currency res card balances are tracked by default,
 * above the conversion rates to the agency currency (added and changed in
 * the entry dialog). Rates and settings reach the database together at OK,
 * which, like Add and Modify, refuses a blank agency currency. On a
 * synchronised copy the window only shows.
 */
class TfmCurrencySetup : public TfmBaseLookup
{
    Q_OBJECT

public:
    TfmCurrencySetup(TdmConvRateClient &rates, std::unique_ptr<AgencyCurrencySettings> settings, bool syncCopy,
                     QWidget *parent = nullptr);
    ~TfmCurrencySetup() override;

    QLineEdit *edAgencyCurr = nullptr;
    QCheckBox *ckEnableForiegnCur = nullptr;
    QComboBox *cbTrackResBal = nullptr;

protected:
    bool ReadOnlyInSyncCopy() override { return true; }
    void LoadData() override;
    bool CanSaveChanges() override;
    void ApplyChanges() override;
    void AddRecord() override;
    void ModifyRecord() override;
    void DeleteRecord() override;
    void SetControlsEnabled(bool enabled) override;

private:
    void showSettings();
    /// Opens the entry dialog; true when it closed with OK.
    bool editRate(bool isNew);

    TdmConvRateClient &m_rates;
    std::unique_ptr<AgencyCurrencySettings> m_settings;
    bool m_gridBound = false;
};
