#pragma once

#include <memory>

#include "features/rescards/ui/tfrbaseressp.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDecimalEdit;
class THyperLabel;
class TTimeEdit;
class TVLProfileEdit;
class TVlDateEdit;

/**
 * The General page of a service provider: its travel category, its name (a
 * vendor or service-provider profile, or free text), for airlines the
 * carrier code, its dates and times and the details of its category, each
 * category on its own panel. Choosing the category also decides which of
 * the area's tabs are shown.
 */
class ResSPGeneralPlaces;

class TfrResSPGeneral : public TfrBaseResSP
{
    Q_OBJECT
    friend class ResSPGeneralPlaces;

public:
    explicit TfrResSPGeneral(QWidget *parent = nullptr);
    ~TfrResSPGeneral() override;

    QComboBox *cbSPTravelCat = nullptr;
    QLabel *lProvider = nullptr;
    TVLProfileEdit *vlProvider = nullptr;
    QPushButton *bGoToProvider = nullptr;
    QLabel *lCode = nullptr;
    QComboBox *cbCode = nullptr;

    QWidget *pDate = nullptr;
    QLabel *lStartDate = nullptr;
    TVlDateEdit *dpStartDate = nullptr;
    QLabel *lEndDate = nullptr;
    TVlDateEdit *dpEndDate = nullptr;

    QWidget *pFlight = nullptr;
    QLabel *lFlightNo = nullptr;
    QLineEdit *eFilghtNo = nullptr;
    QCheckBox *ckConnectFlight = nullptr;

    QWidget *pAirRail = nullptr;
    QLabel *lblDepartDate = nullptr;
    TVlDateEdit *dpDepartDate = nullptr;
    TTimeEdit *teDepartTime = nullptr;
    QLabel *lblArrivalDate = nullptr;
    TVlDateEdit *dpArrivalDate = nullptr;
    TTimeEdit *teArrivalTime = nullptr;
    QComboBox *cbDepartShortCity = nullptr;
    QComboBox *cbDepartLongCity = nullptr;
    QComboBox *cbArrivalShortCity = nullptr;
    QComboBox *cbArrivalLongCity = nullptr;
    THyperLabel *hlDepartCity = nullptr;
    THyperLabel *hlArriveCity = nullptr;
    QLineEdit *eDepartTerminal = nullptr;
    QLineEdit *eArriveTerminal = nullptr;

    QWidget *pHotel = nullptr;
    TTimeEdit *edCheckinTime = nullptr;
    TTimeEdit *edCheckOutTime = nullptr;
    QLineEdit *edRoomType = nullptr;
    QLineEdit *edRoomDesc = nullptr;
    QComboBox *cbSmoking = nullptr;
    THyperLabel *hlHotelBedding = nullptr;
    QComboBox *cbHotelBedding = nullptr;

    QWidget *pCar = nullptr;
    TTimeEdit *tePickupTime = nullptr;
    TTimeEdit *teDropoffTime = nullptr;
    QLabel *lCategory = nullptr;
    QLineEdit *edCarCategory = nullptr;
    QLabel *lDescription = nullptr;
    QLineEdit *edCarDesc = nullptr;
    QComboBox *cbPickUpCityCode = nullptr;
    QComboBox *cbPickUpCityName = nullptr;
    QComboBox *cbDropOffCityCode = nullptr;
    QComboBox *cbDropOffCityName = nullptr;
    THyperLabel *hlPickUpCity = nullptr;
    THyperLabel *hlDropOffCity = nullptr;

    QWidget *pCruise = nullptr;
    QLineEdit *edCategory = nullptr;
    QLineEdit *edDeck = nullptr;
    QLineEdit *edCabin = nullptr;
    QLineEdit *edCruiseDesc = nullptr;
    THyperLabel *hlDining = nullptr;
    QComboBox *cbDining = nullptr;
    QComboBox *cbShipSmoking = nullptr;
    THyperLabel *hlCruiseBedding = nullptr;
    QComboBox *cbCruiseBedding = nullptr;

    QWidget *pTour = nullptr;
    QLineEdit *edTourName = nullptr;
    QLineEdit *edTourDesc = nullptr;

    QWidget *pInsurance = nullptr;
    TDecimalEdit *edDetuctible = nullptr;
    TDecimalEdit *edMaxCoverage = nullptr;
    QLineEdit *edInsuranceDesc = nullptr;

    QWidget *pMisc = nullptr;
    QLineEdit *edMiscDesc = nullptr;

    /// The number the selected category carries; -1 when none is selected.
    int GetProviderTravelCategoryNo() const;
    void SetProviderTravelCategory(int travelCategory);
    /// Shows the category's panel and captions and applies the area's tab rules.
    void SetProviderDetails();
    /// The print-order controls of the itinerary follow the category.
    void SetProviderDetailTab();
    /// The reservation's vendor as provider; `travelCategory` < 0 takes the vendor's first travel category.
    void SetProviderName(const QString &vendorName, qint64 vendorNo, int travelCategory);
    void ClearProviderName();
    /// Shows the vendor or service provider named `name`, or `name` as free text.
    void FindProviderByName(const QString &name);
    void PrepareNewRecord();
    /// The dates are entered here unless the itinerary has cities.
    void EnableStartEndDate();
    /// The detail panel shown now; null when no category is selected.
    QWidget *CurrentDetailPanel() const { return m_currentDetailPanel; }

    /// The time combos of the category's start and end; null for categories without times.
    TTimeEdit *StartTimeEdit() const;
    TTimeEdit *EndTimeEdit() const;
    /// The start and end place combos (code, name) of the category; null without places.
    QComboBox *StartCityCode() const;
    QComboBox *StartCityName() const;
    QComboBox *EndCityCode() const;
    QComboBox *EndCityName() const;
    /// The start and end date edits of the category (depart and arrival for Air and Rail).
    TVlDateEdit *StartDateEdit() const;
    TVlDateEdit *EndDateEdit() const;

    void LoadFrameFromData() override;
    void WriteFrameToData() override;
    using TfrBaseResSP::DoOnCreateFrame;
    void DoOnCreateFrame(QWidget *sender) override;

    void cbSPTravelCatChange();
    void cbCodeExit();
    void vlProviderExit();
    void SyncCodeFromProvider();
    /// The Address page takes the chosen profile's address, or is emptied without one.
    void FillAddressFromProvider();
    void ApplyProviderFilter();
    /// Leaving a city code or name combo: the partner follows.
    void CityCodeToName(QComboBox *code, QComboBox *name);
    void CityNameToCode(QComboBox *code, QComboBox *name);
    /// The one look-up behind both: `left` was left, `partner` is the other combo of its pair.
    void LookUpPartnerCity(QComboBox *left, QComboBox *partner, bool leftIsCode);
    void LoadCityLists();

protected:
    void ClearFrame() override;
    void SetColors(const QColor &color) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QWidget *> entryControls() const;
    /// The dining and bedding lists; only `only` when given.
    void loadLookups(QComboBox *only = nullptr);
    QComboBox *smokingBox() const;

    QWidget *m_currentDetailPanel = nullptr;
    bool m_insideCityNameCode = false;
    bool m_cityNameCodeChanged = false;
    /// The provider's text was typed since the edit was entered.
    bool m_providerEdited = false;
    std::unique_ptr<ResSPGeneralPlaces> m_places;
};
