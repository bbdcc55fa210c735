#pragma once

#include "ui/tfrbaserecord.h"

class TdmRescardClient;
class TfmReservation;

/**
 * Base of the reservation window's tab frames: the owning window, its res
 * card module, and the booking-field check run before a frame writes back.
 */
class TfrBaseReservation : public TfrBaseRecord
{
    Q_OBJECT

public:
    explicit TfrBaseReservation(QWidget *parent = nullptr);

    /// Links the frame to `form` (null when it is not a reservation window), then the base creation.
    void DoOnCreateFrame(QWidget *form);
    TfmReservation *ResForm() const { return m_reservationForm; }
    void SetResForm(QWidget *form);
    /// The owning window's res card module; null without a window.
    TdmRescardClient *ResData() const;

    /// The owning window's booking-field flag; false without a window.
    bool BookFieldChanged() const;
    /// Sets the window's flag, except while the frame loads.
    void SetBookFieldChanged(bool changed);

    /// Runs CheckBookFieldChanges() before a frame overwrites the stored columns.
    void WriteFrameToData() override;
    /// Compares the controls with the stored row; nothing here.
    virtual void CheckBookFieldChanges();
    /// Fills a new reservation's defaults; nothing here.
    virtual void PrepareNewRecord();

private:
    TfmReservation *m_reservationForm = nullptr;
};
