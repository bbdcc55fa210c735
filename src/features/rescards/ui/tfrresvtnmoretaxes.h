#pragma once

#include "features/rescards/ui/tfrbasereservation.h"

#include <array>

class DataSet;
class QCheckBox;
class QLabel;
class TDecimalEdit;
class TfrResvtnExpandedFare;
class TfrResvtnGeneral;
class TKSGlobalSettings;

/**
 * The reservation window's More Taxes tab: four extra taxes (amount and
 * rate), which of them carry GST, the commission GST outside the US edition
 * and the "Plus Applicable Taxes" print flag. The General tab's tax is always
 * the sum of the four amounts; tax 1 doubles as the General tab's own tax
 * while taxes 2 to 4 are empty.
 */
class TfrResvtnMoreTaxes : public TfrBaseReservation
{
    Q_OBJECT

public:
    explicit TfrResvtnMoreTaxes(QWidget *parent = nullptr);
    ~TfrResvtnMoreTaxes() override;

    void DoOnCreateFrame(QWidget *form);
    void LoadFrameFromData() override;
    void WriteFrameToData() override;
    void CheckBookFieldChanges() override;
    void PrepareNewRecord() override;

    /// The eight tax edits to 0, with `incGst` also the commission GST amount and rate.
    void ResetMoreTaxFields(bool incGst);
    void SetTaxesReadOnly(bool enabled);
    void SetCommGSTReadOnly(bool enabled);
    /// Ticks each tax's GST box when Include GST is on and the agency applies GST to that tax.
    void SetGSTApplies();
    /// Whether the agency applies GST to taxes 1 to 4; none without settings.
    static std::array<bool, 4> GSTAppliesToTaxes(const TKSGlobalSettings *settings);

    /// Taxes 2 to 4 together.
    qint64 OtherTaxes() const;
    TDecimalEdit *taxEdit(int n) const { return m_tax[n - 1]; }
    TDecimalEdit *rateEdit(int n) const { return m_rate[n - 1]; }
    QCheckBox *gstApplies(int n) const { return m_gstApplies[n - 1]; }

    TDecimalEdit *dTax1 = nullptr;
    TDecimalEdit *dTax2 = nullptr;
    TDecimalEdit *dTax3 = nullptr;
    TDecimalEdit *dTax4 = nullptr;
    TDecimalEdit *dTax1Rate = nullptr;
    TDecimalEdit *dTax2Rate = nullptr;
    TDecimalEdit *dTax3Rate = nullptr;
    TDecimalEdit *dTax4Rate = nullptr;
    QCheckBox *Tax1GSTApplies = nullptr;
    QCheckBox *Tax2GSTApplies = nullptr;
    QCheckBox *Tax3GSTApplies = nullptr;
    QCheckBox *Tax4GSTApplies = nullptr;
    QLabel *lCommGST = nullptr;
    QLabel *lCommGSTRate = nullptr;
    QLabel *lCommGSTPercent = nullptr;
    TDecimalEdit *dCommGST = nullptr;
    TDecimalEdit *dCommGSTPercent = nullptr;
    QCheckBox *rbPlusAppTaxes = nullptr;

    DataSet *dataSet = nullptr;
    TfrResvtnGeneral *frResGeneral = nullptr;
    TfrResvtnExpandedFare *frResExpFare = nullptr;

protected:
    void SetControlsReadOnly(bool readOnly) override;

private:
    void buildControls();
    void connectReactions();
    bool isUsEdition() const;
    void taxAmountTyped(int n);
    void taxRateTyped(int n);
    void commGstTyped();
    void commGstRateTyped();
    /// The General tab's tax from the four amounts, with what follows from it.
    void taxTotalStep();

    TDecimalEdit *m_tax[4] = {};
    TDecimalEdit *m_rate[4] = {};
    QCheckBox *m_gstApplies[4] = {};
};
