#pragma once

#include "features/rescards/ui/tfrbaseressp.h"

class QComboBox;
class QLabel;
class QLineEdit;
class THyperLabel;
class TNumEdit;
class TTimeEdit;
class TfrResSPGeneral;

/**
 * The flight or train details of an Air or Rail provider: equipment, meal
 * service, duration ("hh:mm"), check-in time, mileage, locator, stops,
 * ticket designator, a note and (Air only) a description.
 */
class TfrResSPFlightDet : public TfrBaseResSP
{
    Q_OBJECT

public:
    explicit TfrResSPFlightDet(QWidget *parent = nullptr);

    THyperLabel *hlAircraftType = nullptr;
    THyperLabel *hlTrainType = nullptr;
    QComboBox *cbAircraftType = nullptr;
    THyperLabel *hlMealService = nullptr;
    QComboBox *cbMealService = nullptr;
    QLabel *lFlightDuration = nullptr;
    QLineEdit *eFlightLength = nullptr;
    TTimeEdit *eCheckinTime = nullptr;
    TNumEdit *eSegMile = nullptr;
    QLabel *lAirlineLocator = nullptr;
    QLineEdit *eAirLocator = nullptr;
    TNumEdit *eNumStops = nullptr;
    QLineEdit *eTicketDesig = nullptr;
    QLineEdit *eMisc = nullptr;
    QLineEdit *edFlightDesc = nullptr;

    /// The type list and the captions of `travelCategory` (Air or Rail; others leave the page as it is).
    void SetCategory(int travelCategory);

    using TfrBaseResSP::DoOnCreateFrame;
    void DoOnCreateFrame(QWidget *sender) override;
    void LoadFrameFromData() override;
    void WriteFrameToData() override;

protected:
    void ClearFrame() override;
    void SetColors(const QColor &color) override;

private:
    void loadTypes(bool rail);
    void loadMeals();

    TfrResSPGeneral *m_general = nullptr;
};
