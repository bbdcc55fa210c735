#pragma once

#include "features/query/ui/tfrbasefilter.h"
#include "ui/vlcombochecklist.h"

#include <QPointer>

class QCheckBox;
class QGroupBox;
class QLabel;
class TTravelHistoryTabBuffer2;
class TVLProfileEdit;

/**
 * The travel-history tab of the profile query: profiles chosen by the
 * bookings and invoices recorded against them and by their client sales
 * totals (a commission or sales total within limits, the top X clients).
 * CONTROL ids 8001..8050.
 */
class TfrProfFilterTravHistory : public TfrBaseFilter
{
    Q_OBJECT

public:
    static constexpr int GroupNo = 8000;

    explicit TfrProfFilterTravHistory(QWidget *parent = nullptr);

    void Translate() override;
    void DoOnCreateFrame() override;
    void SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) override;
    void ReadControlsFromDataSet(DataSet &controls) override;
    void FiltersToStrings(QStringList &lines) override;
    void ValidateFrame(FilterErrors &errors) override;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override;

    /// The general-information tab's profile-type list (not owned); the client-sales controls follow it.
    void SetccProfileType(TVLComboCheckList *profileTypes);
    TVLComboCheckList *ccProfileType() const;
    /// A booking criterion is set.
    bool CheckIncBooking() const;
    /// An invoice criterion is set.
    bool CheckIncInvoice() const;
    /// Shows the client-sales controls that apply to the manager, the profile types and the total type.
    void RefreshClientSales();

    TVLComboCheckList *ccTravCats = nullptr;
    TVLProfileEdit *cbTravHisAgent = nullptr;
    QLineEdit *edTicketNo = nullptr;
    QLineEdit *edPassenger = nullptr;
    QCheckBox *chAllPassengers = nullptr;
    TVlDateEdit *deDepartFrom = nullptr;
    TVlDateEdit *deDepartTo = nullptr;
    QLineEdit *edInvoiceNo = nullptr;
    TVLComboCheckList *ccInvTypes = nullptr;
    TVLComboCheckList *ccInvStatus = nullptr;
    TVlDateEdit *deIssueFrom = nullptr;
    TVlDateEdit *deIssueTo = nullptr;
    TVLProfileEdit *edVendor = nullptr;
    TVLProfileEdit *edClient = nullptr;
    TDecimalEdit *deTotalFareFrom = nullptr;
    TDecimalEdit *deTotalFareTo = nullptr;
    TDecimalEdit *deInvTotalFareFrom = nullptr;
    TDecimalEdit *deInvTotalFareTo = nullptr;
    TDecimalEdit *deClientSalesTotalFrom = nullptr;
    TDecimalEdit *deClientSalesTotalTo = nullptr;
    /// The Top X edit: keep only the X clients with the best sales.
    TNumEdit *neTopX = nullptr;
    QComboBox *cbInvGroup = nullptr;
    TDecimalEdit *deBookCommAmtFrom = nullptr;
    TDecimalEdit *deBookCommAmtTo = nullptr;
    TDecimalEdit *deInvTotCommFrom = nullptr;
    TDecimalEdit *deInvTotCommTo = nullptr;
    TVlDateEdit *deCSIssueFrom = nullptr;
    TVlDateEdit *deCSIssueTo = nullptr;
    TVlDateEdit *deCSDepartFrom = nullptr;
    TVlDateEdit *deCSDepartTo = nullptr;
    TVLComboCheckList *ccCSTravCats = nullptr;
    TVLProfileEdit *edCSVendor = nullptr;
    QLineEdit *edUDID = nullptr;
    QComboBox *cbTotalType = nullptr;
    QLineEdit *edConfirmNo = nullptr;

    /// "Client Totals": only on the profile manager's form, for clients.
    QGroupBox *gbClientSales = nullptr;
    /// "Sales Total for ONLY:" (the client-sales dates, categories and vendor).
    QGroupBox *gbSalesTotalONLY = nullptr;
    /// Holds the Top X edit; the level-2 form hides it unless the filter is the only one.
    QGroupBox *gbTopX = nullptr;
    QLabel *lbSalesTotal = nullptr;
    QLabel *lbSalesFrom = nullptr;

protected:
    void ClearFrame() override;

private:
    void wireHandlers();
    void applyDefaultTotalType();
    void updateTravelerName();
    bool hasClientSalesAmount() const;
    QString clientSalesLine() const;
    static TTravelHistoryTabBuffer2 *tab(TManagerQueryBuffer &buffer);

    QPointer<TVLComboCheckList> m_ccProfileType;
};
