#pragma once

#include "features/query/ui/tfrbasel3filter.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TDecimalEdit;
class TFieldOpBox;
class TNumEdit;
class TTravelHistoryTabBuffer2;
class TVLComboCheckList;
class TVLProfileEdit;
class TVlDateEdit;

/**
 * The "Travel History" tab of the level-3 profile query: profiles that do
 * (or do not) have invoices, bookings or agent bookings matching free
 * operators, plus the client sales or commission total over a period and the
 * top X clients by sales. Amounts reach the tab buffer as exact money values.
 *
 * The "Client Totals" group follows the profile types of the query's
 * general-information tab when a filter is loaded: shown for clients (or no
 * type at all); while hidden, its values never reach the buffer.
 */
class TfrL3ProfFilterTravHistory : public TfrBaseL3Filter
{
    Q_OBJECT

public:
    static constexpr int GroupNo = 18000;

    explicit TfrL3ProfFilterTravHistory(QWidget *parent = nullptr);

    void DoOnCreateFrame() override;
    void Translate() override;
    void ValidateFrame(FilterErrors &errors) override;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override;
    void UpdateControlStates() override;

    /// The operator kinds of the filter type chosen, the controls' states and the criteria group.
    void ApplyFilterType();
    /// The total amounts and the "for only" group follow the total type and the amounts.
    void UpdateClientTotals();

    QComboBox *cbMainFilterType = nullptr;
    QGroupBox *gbTravelHistory = nullptr;
    TVLComboCheckList *ccTravCats = nullptr;
    TFieldOpBox *fbVendor = nullptr;
    TVLProfileEdit *edVendor = nullptr;
    QLineEdit *edBookVendorID = nullptr;
    TFieldOpBox *fbTotalFare = nullptr;
    TDecimalEdit *deTotalFareFrom = nullptr;
    TDecimalEdit *deTotalFareTo = nullptr;
    TFieldOpBox *fbBookCommAmt = nullptr;
    TDecimalEdit *deBookCommAmtFrom = nullptr;
    TDecimalEdit *deBookCommAmtTo = nullptr;
    TFieldOpBox *fbTravHisAgent = nullptr;
    TVLProfileEdit *cbTravHisAgent = nullptr;
    TFieldOpBox *fbTicketNo = nullptr;
    QLineEdit *edTicketNo = nullptr;
    TFieldOpBox *fbConfirmNo = nullptr;
    QLineEdit *edConfirmNo = nullptr;
    TFieldOpBox *fbPassenger = nullptr;
    QLineEdit *edPassenger = nullptr;
    TFieldOpBox *fbDepart = nullptr;
    TVlDateEdit *deDepartFrom = nullptr;
    TVlDateEdit *deDepartTo = nullptr;
    TFieldOpBox *fbUDID = nullptr;
    QLineEdit *edUDID = nullptr;
    TFieldOpBox *fbInvoiceNo = nullptr;
    TNumEdit *edInvoiceNo = nullptr;
    TVLComboCheckList *ccInvTypes = nullptr;
    TVLComboCheckList *ccInvStatus = nullptr;
    TFieldOpBox *fbClient = nullptr;
    TVLProfileEdit *edClient = nullptr;
    TFieldOpBox *fbIssue = nullptr;
    TVlDateEdit *deIssueFrom = nullptr;
    TVlDateEdit *deIssueTo = nullptr;
    TDecimalEdit *deInvTotalFareFrom = nullptr;
    TDecimalEdit *deInvTotalFareTo = nullptr;
    TDecimalEdit *deInvTotCommFrom = nullptr;
    TDecimalEdit *deInvTotCommTo = nullptr;
    TFieldOpBox *fbInvGroup = nullptr;
    QComboBox *cbInvGroup = nullptr;

    QGroupBox *gbTopX = nullptr;
    TNumEdit *neTopX = nullptr;

    QGroupBox *gbClientSales = nullptr;
    QComboBox *cbTotalType = nullptr;
    QLabel *lbClientSalesTotalFrom = nullptr;
    QLabel *lbClientSalesTotalTo = nullptr;
    TDecimalEdit *deClientSalesTotalFrom = nullptr;
    TDecimalEdit *deClientSalesTotalTo = nullptr;
    QGroupBox *gbSalesTotalONLY = nullptr;
    TVlDateEdit *deCSIssueFrom = nullptr;
    TVlDateEdit *deCSIssueTo = nullptr;
    TVlDateEdit *deCSDepartFrom = nullptr;
    TVlDateEdit *deCSDepartTo = nullptr;
    TVLComboCheckList *ccCSTravCats = nullptr;
    TVLProfileEdit *edCSVendor = nullptr;

protected:
    void ClearFrame() override;

private:
    void wireHandlers();
    void operatorChanged();
    void applyDefaultTotalType();
    QList<TFieldOpBox *> operatorBoxes() const;
    static TTravelHistoryTabBuffer2 *tab(TManagerQueryBuffer &buffer);
};
