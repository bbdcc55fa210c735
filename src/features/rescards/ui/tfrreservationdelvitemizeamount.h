#pragma once

#include "data/currency.h"
#include "features/rescards/ui/tfrreservationdataentrylistview.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TDecimalEdit;
class THyperLabel;
class TVlComboBox;

/**
 * The Itemize page of a reservation: its price broken into amount rows
 * (cdsResvtnAmt), each with a traveler, a quantity (hundredths of a unit), a
 * description, a sign, base, tax and commission (the amount itself, with the
 * decimals it was entered with, up to four) and their rates (hundredths of a
 * percent), remarks, a travel category and a print-on-invoice flag. The
 * totals below the list are Σ ±Qty × amount, rounded to the cent (halves to
 * even). The print option is the host's: 1 to 5 by the list position.
 */
class TfrReservationDELVItemizeAmount : public TfrReservationDataEntryListView
{
    Q_OBJECT

public:
    explicit TfrReservationDELVItemizeAmount(QWidget *parent = nullptr);

    QWidget *pnlPrintOption = nullptr;
    QComboBox *cbPrintOption = nullptr;
    TVlComboBox *cbPassengers = nullptr;
    TDecimalEdit *edQty = nullptr;
    THyperLabel *hlDescription = nullptr;
    TVlComboBox *cbDescription = nullptr;
    QComboBox *cbAddsub = nullptr;
    TDecimalEdit *edBase = nullptr;
    TDecimalEdit *edTax = nullptr;
    TDecimalEdit *edComm = nullptr;
    TDecimalEdit *edTaxPercent = nullptr;
    TDecimalEdit *edCommPercent = nullptr;
    QLineEdit *edTotalFare = nullptr;
    QPlainTextEdit *mRemarks = nullptr;
    QComboBox *cbTravelCategory = nullptr;
    QCheckBox *ckPrintOnInv = nullptr;
    QWidget *pnlListViewBottom = nullptr;
    QLabel *lTotal = nullptr;
    QLineEdit *edTotalBase = nullptr;
    QLineEdit *edTotalTax = nullptr;
    QLineEdit *edTotalComm = nullptr;
    QLineEdit *edTotTotalFare = nullptr;

    int DefaultTax() const { return m_defaultTax; }
    void SetDefaultTax(int rate);
    int DefaultComm() const { return m_defaultComm; }
    void SetDefaultComm(int rate);
    /// The reservation's print option, 1 to 5.
    int PrintOption() const;
    void SetPrintOption(int option);
    Currency TotalBase() const { return m_totalBase; }
    Currency TotalTax() const { return m_totalTax; }
    Currency TotalComm() const { return m_totalComm; }

    /// The amount an edit holds, with as many decimals as were typed (two to four).
    static Currency AmountOf(TDecimalEdit *edit);
    /// Shows `amount` with its own decimals, at least two.
    static void ShowAmount(TDecimalEdit *edit, Currency amount);
    /// A stored amount as listed: at least two decimals, more only when it has them.
    static QString AmountText(Currency amount);

    using TfrReservationDataEntryListView::DoOnCreateFrame;
    void DoOnCreateFrame(QWidget *sender) override;
    DataSet *GetDataSet() override;
    void GetFieldText(int columnIndex, QString &text) override;
    void GetColumnsRegKey(QString &key) override;
    bool DoMoveRecord(bool up) override;
    void InitSubjectArea(QString &singular, QString &plural) override;
    void WriteDataEntryToRecord() override;
    void ReadRecordToDataEntry() override;
    void AfterDataEntryApplied() override;

    void edBaseValueChanged();
    void edTaxValueChanged();
    void edCommValueChanged();
    void edTaxPercentExit();
    void edCommPercentExit();
    void hlDescriptionReturn();

protected:
    void SetColors(const QColor &color) override;
    void ClearFrame() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadDescriptions();
    void loadTravelCategories();
    void showTotalFare();
    Currency rateOfBase(TDecimalEdit *rate) const;
    QList<QWidget *> entryControls() const;

    int m_defaultComm = 0;
    int m_defaultTax = 0;
    bool m_computing = false;
    Currency m_totalBase;
    Currency m_totalTax;
    Currency m_totalComm;
};
