#pragma once

#include "features/rescards/ui/tfmtravelerchecklist.h"

/**
 * Picks which of the reservation's travelers a service provider serves; one
 * unticked and ticked again keeps its row and seat data.
 */
class TfmProvPassengerList : public TfmTravelerCheckList
{
    Q_OBJECT

public:
    TfmProvPassengerList(TdmRescardClient *module, QWidget *parent = nullptr);

    bool OverrideStartSavingPoint() const { return m_overrideStartSavingPoint; }
    void SetOverrideStartSavingPoint(bool on) { m_overrideStartSavingPoint = on; }
    int StartSavingPoint() const { return m_startSavingPoint; }

    void WriteFormToDataSet() override;

protected:
    /// Fills the list and ticks the provider's travelers (and takes the save point when asked).
    void FillList() override;

private:
    int m_startSavingPoint = -1;
    bool m_overrideStartSavingPoint = true;
};
