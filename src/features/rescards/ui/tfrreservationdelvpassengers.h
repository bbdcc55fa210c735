#pragma once

#include <memory>

#include "features/rescards/ui/tfrreservationdataentrylistview.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TDecimalEdit;

/**
 * The Travelers page of a reservation: one row of cdsResvtnPass per res card
 * traveler on the reservation, with the ticket numbers, the fare (base, four
 * taxes with their rates, commission), GST outside the US edition, fare
 * ladder and remarks, high and low fare with a fare code, a markup or
 * discount and the e-ticket flag. Money is whole hundredths, rates hundredths
 * of a percent, the conversion rate ten-thousandths.
 *
 * The host sets IssuedARC, ValidAL, Comm, GSTRate, Invoiced, the currency and
 * ForeignCurrShowing before LoadFrameFromData(), and reads the totals after
 * the dialog's OK. A foreign-currency reservation takes vendor amounts and
 * stores the agency amounts at the conversion rate, each rounded to the cent.
 */
class PassengerEntryLayout;
class PassengerEntryAmounts;

class TfrReservationDELVPassengers : public TfrReservationDataEntryListView
{
    Q_OBJECT
    friend class PassengerEntryLayout;
    friend class PassengerEntryAmounts;

public:
    /// ADJUSTMENTTYPE and TotalAdj.
    enum Adjustment { NoAdjustment = 0, Markup = 1, Discount = 2 };

    explicit TfrReservationDELVPassengers(QWidget *parent = nullptr);

    ~TfrReservationDELVPassengers() override;

    QTabWidget *pcResPassengers = nullptr;
    QComboBox *cbPassName = nullptr;
    QWidget *pArc = nullptr;
    QLineEdit *edTicketNo = nullptr;
    QLineEdit *edEndTicketNo = nullptr;
    QWidget *pNonArc = nullptr;
    QLineEdit *eNonArcStartTicket = nullptr;
    QLineEdit *eNonArcEndTicket = nullptr;
    QCheckBox *ckEticket = nullptr;
    TDecimalEdit *edBase = nullptr;
    QLabel *lTax = nullptr;
    TDecimalEdit *edTax = nullptr;
    TDecimalEdit *edTaxPercent = nullptr;
    TDecimalEdit *edComm = nullptr;
    TDecimalEdit *edCommPercent = nullptr;
    QCheckBox *ckIncGst = nullptr;
    QLabel *lClientGst = nullptr;
    TDecimalEdit *eClientGst = nullptr;
    QLabel *lClientGstRate = nullptr;
    TDecimalEdit *dClientGSTRate = nullptr;
    QLabel *lTotalFare = nullptr;
    TDecimalEdit *edTotalFare = nullptr;
    QLabel *lAfterAdj = nullptr;
    TDecimalEdit *dAfterAdjAmt = nullptr;
    QPlainTextEdit *mFareLatter = nullptr;
    QPlainTextEdit *mRemarks = nullptr;
    QLabel *lResCurr = nullptr;
    QLineEdit *eResCurr = nullptr;
    QLabel *lConvRate = nullptr;
    TDecimalEdit *eConvRate = nullptr;
    QPushButton *bResCurr = nullptr;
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
    TDecimalEdit *dCommGST = nullptr;
    QLabel *lCommGSTPercent = nullptr;
    TDecimalEdit *dCommGSTPercent = nullptr;
    TDecimalEdit *dHighFare = nullptr;
    TDecimalEdit *dLowFare = nullptr;
    QComboBox *cbFareCode = nullptr;
    QComboBox *cbAdjust = nullptr;
    TDecimalEdit *dAdjAmt = nullptr;
    TDecimalEdit *dAdjRate = nullptr;
    QWidget *pnlListViewBottom = nullptr;
    QLabel *lTotalTax = nullptr;
    QLineEdit *tBase = nullptr;
    QLineEdit *tTax = nullptr;
    QLineEdit *tComm = nullptr;
    QLineEdit *tFare = nullptr;
    QLabel *lTotalClientGST = nullptr;
    QLineEdit *tClientGST = nullptr;
    QLabel *lAfterTotAdj = nullptr;
    QLineEdit *tAfterTotAdj = nullptr;

    // --- set by the host before loading ------------------------------------------------------
    bool ForeignCurrShowing() const { return m_foreignCurrShowing; }
    void SetForeignCurrShowing(bool value);
    bool IssuedARC() const { return m_issuedARC; }
    void SetIssuedARC(bool value);
    bool Invoiced() const { return m_invoiced; }
    void SetInvoiced(bool value);
    QString ValidAL;
    /// The reservation's default commission rate, hundredths of a percent.
    qint64 Comm = 0;
    /// The default GST rate, hundredths of a percent.
    qint64 GSTRate = 0;

    // --- the totals, read by the host after OK -------------------------------------------------
    bool HasPassAmount() const { return m_hasPassAmount; }
    qint64 TotalBase() const { return m_totalBase; }
    qint64 TotalTax() const { return m_totalTax; }
    qint64 TotalComm() const { return m_totalComm; }
    qint64 TotalClientGST() const { return m_totalClientGST; }
    qint64 TotalCommGST() const { return m_totalCommGST; }
    qint64 TotalHighFare() const { return m_totalHighFare; }
    qint64 TotalLowFare() const { return m_totalLowFare; }
    /// The fare code every row shares; empty when they differ.
    const QString &FareCode() const { return m_fareCode; }
    /// NoAdjustment, or the net of the rows' adjustments as a Markup or a Discount.
    int TotalAdj() const { return m_totalAdj; }
    /// The net adjustment's absolute amount.
    qint64 TotalAdjAmt() const { return m_totalAdjAmt; }
    int ProvStartSavingPoint() const { return m_provStartSavingPoint; }

    /// The agency's Include GST (0) and "GST applies" of taxes 1 to 4; throws for another index.
    bool GetIncGST(int index) const;
    /// The agency's tax rates 1 to 4; throws for another index.
    qint64 GetRate(int index) const;

    using TfrReservationDataEntryListView::DoOnCreateFrame;
    void DoOnCreateFrame(QWidget *sender) override;
    /// Loads the list and the entry, then sums the totals of the rows as loaded.
    void LoadFrameFromData() override;
    DataSet *GetDataSet() override;
    void GetFieldText(int columnIndex, QString &text) override;
    void GetColumnsRegKey(QString &key) override;
    void SetupColumns() override;
    bool ConfirmDelete() override;
    void DoSetSavePoints() override;
    void DoRestoreSavePoints() override;
    void DeleteCurrentRecord() override;
    void GetDataEntryErrors(DataEntryErrors &errors) override;
    void InitSubjectArea(QString &singular, QString &plural) override;
    void WriteDataEntryToRecord() override;
    void ReadRecordToDataEntry() override;
    void AfterDataEntryApplied() override;

    // --- the reactions, public for the dialog's host and tests ---------------------------------
    void RecalcAmounts();
    void SumTaxes();
    void CalcClientGST();
    void CalcCommGST();
    void UpdateAfterAdjustment();
    void TaxRateChanged(int n);
    void TaxAmountChanged(TDecimalEdit *edit);
    void edEndTicketNoExit();
    void bResCurrClick();
    /// The list name of a row: the linked traveler's or the res card traveler's own.
    QString GetTravelerName();
    QString GetTravelerMiddleName();

protected:
    void ClearFrame() override;
    void SetControlsReadOnly(bool readOnly) override;
    void SetColors(const QColor &color) override;

private:
    bool isUsEdition() const;
    QList<QWidget *> entryControls() const;
    QList<QWidget *> gstControls() const;
    TDecimalEdit *taxEdit(int n) const { return m_tax[n - 1]; }
    TDecimalEdit *rateEdit(int n) const { return m_rate[n - 1]; }
    /// `rate` (hundredths of a percent) of `amount`, to the cent.
    static qint64 percentOf(qint64 amount, qint64 rate);
    qint64 otherTaxes();
    void setTaxEditsEnabled(bool enabled, bool moveFocus);
    void setGstEditsEnabled();
    void applyDefaultRates(bool withAirlineFallback);
    qint64 airlineRate() const;
    /// Finds the res card traveler of the current row; false when there is none.
    bool locateRescardTraveler(const std::function<void(const DataSet &)> &read);
    void deleteProviderTravelers(qint64 rescardPassengerNo);

    TDecimalEdit *m_tax[4] = {};
    TDecimalEdit *m_rate[4] = {};
    QCheckBox *m_gstApplies[4] = {};
    bool m_foreignCurrShowing = false;
    bool m_issuedARC = false;
    bool m_invoiced = false;
    int m_provStartSavingPoint = -1;
    bool m_hasPassAmount = false;
    qint64 m_totalBase = 0;
    qint64 m_totalTax = 0;
    qint64 m_totalComm = 0;
    qint64 m_totalClientGST = 0;
    qint64 m_totalCommGST = 0;
    qint64 m_totalHighFare = 0;
    qint64 m_totalLowFare = 0;
    QString m_fareCode;
    int m_totalAdj = NoAdjustment;
    qint64 m_totalAdjAmt = 0;
    std::unique_ptr<PassengerEntryLayout> m_layout;
    std::unique_ptr<PassengerEntryAmounts> m_amounts;
};
