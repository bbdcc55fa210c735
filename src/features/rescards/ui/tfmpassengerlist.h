#pragma once

#include "features/rescards/ui/tfmtravelerchecklist.h"

/**
 * "Travelers": which of the res card's travelers take part in the open
 * reservation. A newly ticked traveler gets an unpriced row; an unticked one
 * loses the row and its rows on the reservation's service providers (after a
 * question when the row holds tickets or amounts). The dialog edits the
 * module's rows directly.
 */
class TfmPassengerList : public TfmTravelerCheckList
{
    Q_OBJECT

public:
    explicit TfmPassengerList(TdmRescardClient *module, QWidget *parent = nullptr);

    void ReadDataSetToForm();
    void WriteFormToDataSet() override;

protected:
    void FillList() override;
    void ItemToggled(QListWidgetItem *item) override;

private:
    /// Whether the reservation's row of the traveler holds ticket numbers or amounts.
    bool rowHasDetails(qint64 reservationPassengerNo);
    void removeFromProviders(qint64 rescardPassengerNo);

    bool m_answering = false;
};
