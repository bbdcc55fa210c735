#pragma once

#include "ui/tfmksbase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TDecimalEdit;
class TKSGlobalSettings;

/**
 * "Agency Currency": a foreign-currency reservation's base, tax and
 * commission converted into the agency's currency, with their percentages of
 * the converted base, optionally multiplied by the charged-as count; the
 * conversion rate may be changed. Amounts are whole hundredths, rates
 * hundredths of a percent, the conversion rate ten-thousandths (12500 is 1.2500).
 */
class TfmResCurrView : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmResCurrView(const TKSGlobalSettings *settings = nullptr, QWidget *parent = nullptr);

    qint64 ResBase = 0;
    qint64 ResTax = 0;
    qint64 ResComm = 0;
    qint64 ResTaxRate = 0;
    qint64 ResCommRate = 0;

    int ChargedAs() const { return m_chargedAs; }
    void SetChargedAs(int value);
    QString ChargedAsType() const { return m_chargedAsType; }
    /// Shows the charged-as panel for a name, hides it (and shrinks the dialog) without one.
    void SetChargedAsType(const QString &value);
    qint64 ConvRate();
    void SetConvRate(qint64 rate);
    void CalculateAmountsFromRes();

    QLineEdit *eAgencyCurrency = nullptr;
    TDecimalEdit *eConvRate = nullptr;
    TDecimalEdit *eABase = nullptr;
    TDecimalEdit *eATax = nullptr;
    TDecimalEdit *eAComm = nullptr;
    TDecimalEdit *eATaxPer = nullptr;
    TDecimalEdit *eACommPer = nullptr;
    TDecimalEdit *eATotFare = nullptr;
    QWidget *pChargedAs = nullptr;
    QLabel *lChargedAs = nullptr;
    TDecimalEdit *dChargedAs = nullptr;
    TDecimalEdit *eTotBase = nullptr;
    TDecimalEdit *eTotTax = nullptr;
    TDecimalEdit *eTotComm = nullptr;
    TDecimalEdit *eTotTaxPer = nullptr;
    TDecimalEdit *eTotCommPer = nullptr;
    TDecimalEdit *eTotTotalFare = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bCancel = nullptr;

protected:
    bool Validate() override;
    bool FormCloseQuery() override;
    void showEvent(QShowEvent *event) override;

private:
    void convRateChanged();
    void cancelClicked();

    int m_chargedAs = 1;
    QString m_chargedAsType;
};
