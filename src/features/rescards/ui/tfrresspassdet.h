#pragma once

#include "features/rescards/ui/tfrbaseressp.h"
#include "ui/cdslistview.h"

class QListWidget;
class QPushButton;
class TfrResSPGeneral;

/**
 * The Traveler Details tab of a service provider: the names of the travelers
 * it serves and a "Travelers" button that opens the seat editor (Air, Rail)
 * or the choice of travelers (every other category). It holds the
 * provider-traveler dataset's save point for the area.
 */
class TfrResSPPassDet : public TfrBaseResSP
{
    Q_OBJECT

public:
    explicit TfrResSPPassDet(QWidget *parent = nullptr);

    QPushButton *bSPPassenger = nullptr;
    QListWidget *gProvPassengers = nullptr;

    void SetSavePoint();
    void ClearSavePoint() { m_savePoint.Clear(); }
    void RestoreSavePoint(bool forceRestore);
    int StartProvPassSavingPoint() const { return m_savePoint.Point(); }
    /// The sort keys of the seat editor's list, kept between its openings.
    const TSortByArray &PassengerSort() const { return m_passengerSort; }

    void bSPPassengerClick();
    void LoadFrameFromData() override;
    using TfrBaseResSP::DoOnCreateFrame;
    void DoOnCreateFrame(QWidget *sender) override;

protected:
    void SetColors(const QColor &color) override;

private:
    void openSeatEditor();
    void openChoice();

    ProviderSavePoint m_savePoint;
    QPointer<TfrResSPGeneral> m_general;
    TSortByArray m_passengerSort{0, 0, 0, 0, 0};
};
