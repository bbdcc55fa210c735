#pragma once

#include "ui/tfmksbase.h"

class DataSet;
class QLineEdit;
class QPushButton;
class TDateEdit;
class TDecimalEdit;
class TdmConvRateClient;

/**
 * "Currency Setup" entry: one conversion rate from a foreign currency to
 * the agency currency, in force from its effective date. OK is disabled
 * until a field changes; it refuses an empty date, a blank code, a zero rate
 * and a second rate of the same code, agency currency and date, then writes
 * the row into the rate module (a new row appended) for the list to save.
 */
class TfmCurrencySetupEntry : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmCurrencySetupEntry(QWidget *parent = nullptr);

    TDateEdit *dtEffectiveDate = nullptr;
    QLineEdit *edToCurrency = nullptr;
    TDecimalEdit *deConvRate = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    /// A new rate (today, no code, rate 0) or the module's current row.
    void SetIsNew(bool isNew);
    bool IsNew() const { return m_isNew; }
    /// The rates the entry checks and writes; for an existing row the fields show the current row.
    void SetdmConvRate(TdmConvRateClient *rates);
    /// Stored upper case and trimmed.
    void SetAgencyCurrency(const QString &currency);
    QString AgencyCurrency() const { return m_agencyCurrency; }

    bool Validate() override;

private:
    void clearFields();
    void showCurrentRow();
    bool refuse(const QString &message, QWidget *field);
    bool isDuplicate(const QString &code, const QDate &date);
    void writeRow(const QString &code, const QDate &date, qint64 rate);

    TdmConvRateClient *m_rates = nullptr;
    QString m_agencyCurrency;
    bool m_isNew = true;
};
