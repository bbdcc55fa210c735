#pragma once

#include "ui/tfmksbase.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TDecimalEdit;
class TdmConvRateClient;
class TdmRescardClient;

/**
 * "Reservation Currency": one reservation's amounts in the vendor's currency,
 * in the agency's currency and in the client's currency, linked by two
 * conversion rates (agency = vendor × agency rate, client = agency × client
 * rate; computed amounts to the nearest cent, halves to even). Amounts are
 * whole hundredths, percentages hundredths of a percent, rates
 * ten-thousandths (13500 is 1.3500); an empty rate is 0.
 *
 * The caller fills the edits, sets the fields and runs exec(); Accepted means
 * write the values back, or clear the multi-currency amounts when
 * MultiCurrCleared. The dialog reads and writes no dataset.
 */
class TfmResCurrency : public TfmKSBase
{
    Q_OBJECT

public:
    /// `convRates` gives the currency codes and the stored rates; it may be null.
    explicit TfmResCurrency(TdmConvRateClient *convRates, QWidget *parent = nullptr);

    bool IsLoading = false;
    /// The reservation has no multi-currency amounts yet: the defaults of a new one apply on show.
    bool IsNewRecord = false;
    /// Result: the user chose "Clear All Currency".
    bool MultiCurrCleared = false;
    /// The reservation has multi-currency amounts ("Clear All Currency" shows).
    bool HasMultiCurrency = false;
    TdmRescardClient *dmRes = nullptr;

    /// The rate in an edit; an empty edit is 0.
    static qint64 RateOf(TDecimalEdit *edit);
    /// Shows `rate` in the edit, or empties it for 0.
    static void SetRate(TDecimalEdit *edit, qint64 rate);

    void VendorToAgency();
    void AgencyToClient();
    /// What the show does: the currency lists, a new record's defaults, the cleared flags.
    void FormShow();

    QComboBox *eVendorCurr = nullptr;
    TDecimalEdit *eVBase = nullptr;
    TDecimalEdit *eVTax = nullptr;
    TDecimalEdit *eVTaxPer = nullptr;
    TDecimalEdit *eVComm = nullptr;
    TDecimalEdit *eVCommPer = nullptr;
    TDecimalEdit *eVTotFare = nullptr;
    QLineEdit *eAgencyCurrency = nullptr;
    TDecimalEdit *eAgencyConvRate = nullptr;
    TDecimalEdit *eABase = nullptr;
    TDecimalEdit *eATax = nullptr;
    TDecimalEdit *eATaxPer = nullptr;
    TDecimalEdit *eAComm = nullptr;
    TDecimalEdit *eACommPer = nullptr;
    TDecimalEdit *eATotFare = nullptr;
    QComboBox *eClientCurrency = nullptr;
    TDecimalEdit *eClientConvRate = nullptr;
    TDecimalEdit *eCBase = nullptr;
    TDecimalEdit *eCTax = nullptr;
    TDecimalEdit *eCTaxPer = nullptr;
    TDecimalEdit *eCComm = nullptr;
    TDecimalEdit *eCCommPer = nullptr;
    TDecimalEdit *eCTotFare = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bCancel = nullptr;
    QPushButton *btnClearCurr = nullptr;

protected:
    bool Validate() override;
    void SetColors(const QColor &color) override;
    void showEvent(QShowEvent *event) override;

private:
    void connectReactions();
    void vendorCurrChanged();
    void clientCurrChanged();
    void setClientEnabled();
    void cancelClicked();
    void clearCurrClicked();
    void changed();

    TdmConvRateClient *m_convRates = nullptr;
};
