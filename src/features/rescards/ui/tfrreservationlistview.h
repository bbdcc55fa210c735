#pragma once

#include "ui/tfrlistview.h"

class TdmRescardClient;
class TfmReservation;

/// A plain list on a reservation window, with the window's res card, reservation and module at hand.
class TfrReservationListView : public TfrListView
{
    Q_OBJECT

public:
    explicit TfrReservationListView(QWidget *parent = nullptr);

    /// `sender` when it is a reservation window, the window that owns `sender`, else the base's answer.
    QWidget *GetOwnerForm(QWidget *sender) override;
    bool GetSyncCopyCanMakeChanges() override { return true; }

    TfmReservation *ReservationForm() const;
    /// The owning window's res card module; null without one.
    TdmRescardClient *ResData() const;
    qint64 RescardNo() const;
    qint64 ReservationNo() const;
};
