#pragma once

#include "features/suppliers/client/tidewiretripinfo.h"
#include "ui/tfrlistview.h"

#include <QList>
#include <QString>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TdmRescardClient;
class TDMAppServerClient;
class TKSCache;
class TVlDateEdit;

/**
 * The reservations of a res card an insurer is to cover ("Select
 * Reservation(s) to be insured:"), several at once, and the trip information
 * they make: principal supplier, dates, destination, trip cost, airline code
 * and name, car rental company. The boxes follow the selection and may be
 * changed by the agent; a typed airline code brings its airline's name and
 * the other way round.
 */
class TfrTidewrTripRes : public TfrListView
{
    Q_OBJECT

public:
    /// The cache supplies the connection, the vendor lists and the airline look-up.
    explicit TfrTidewrTripRes(TKSCache &cache, QWidget *parent = nullptr);
    ~TfrTidewrTripRes() override;

    /// Loads res card `no` into the list (and into the copy the travel information reads).
    void SetRescardNo(qint64 no);
    /// The res card's region, shown as the destination.
    void SetDestination(const QString &destination) { m_destination = destination; }
    const QString &Destination() const { return m_destination; }

    /// The travel information of the selected reservations; throws for one the res card no longer holds.
    void ShowTravelInfo();
    /// The values of the boxes as the summary lists them.
    const TidewireTravelInfo &TravelInfo() const { return m_info; }
    QString RecordLocNo() const { return m_info.RecordLocNo; }
    QString ConfirmationNo() const { return m_info.ConfirmationNo; }
    /// The first selected reservation's travel category as its position in the category lists; -1 for none.
    int TravelCat() const;
    /// The trip cost the agent sees (and may have changed), in hundredths.
    qint64 TripCostCents() const;

    void DoOnCreateFrame() override;

    QLabel *lCaption = nullptr;
    QGroupBox *gbTravelInfo = nullptr;
    QComboBox *cbVendor = nullptr;
    TVlDateEdit *dpDepartDate = nullptr;
    TVlDateEdit *dpReturnDate = nullptr;
    TVlDateEdit *dpDeposit = nullptr;
    TVlDateEdit *dpFinalPymnt = nullptr;
    QLineEdit *eDestination = nullptr;
    QLineEdit *eTripCost = nullptr;
    QComboBox *cbCode = nullptr;
    QComboBox *cbAirline = nullptr;
    QComboBox *cbCar = nullptr;

protected:
    DataSet *GetDataSet() override;
    void AdjustColumns() override;
    void GetFieldText(int columnIndex, QString &text) override;
    void ItemSelected(int row, bool selected) override;
    bool CanAdd() override { return false; }
    bool CanModify() override { return false; }
    bool CanDelete() override { return false; }

private:
    void buildTravelInfo();
    void showInfo();
    void codeLeft();
    void airlineLeft();
    QList<TidewireTripReservation> reservations();
    TDMAppServerClient *connection() const;

    TKSCache &m_cache;
    std::unique_ptr<TdmRescardClient> m_dmRescard;
    std::unique_ptr<TdmRescardClient> m_dmRescard2;
    QString m_destination;
    TidewireTravelInfo m_info;
};
