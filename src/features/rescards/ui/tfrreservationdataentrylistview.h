#pragma once

#include "features/rescards/ui/tfrdataentrylistview.h"

class Field;
class TdmRescardClient;
class TfmReservation;

/**
 * A data-entry list of a reservation window: it finds its window up the
 * parent chain when it is made (directly on a tab, or in a dialog the
 * window owns) and reaches the window's res card module.
 */
class TfrReservationDataEntryListView : public TfrDataEntryListView
{
    Q_OBJECT

public:
    explicit TfrReservationDataEntryListView(QWidget *parent = nullptr);

    TfmReservation *ReservationForm() const { return m_reservationForm; }
    /// The window's res card module; null without a window.
    TdmRescardClient *ResData() const;

    /// The list text of a whole number of hundredths ("#,##0.00"); empty for null.
    static void GetAmountText(const Field &field, QString &text);

private:
    TfmReservation *m_reservationForm = nullptr;
};
