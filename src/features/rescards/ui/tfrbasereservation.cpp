/*
 * Ties a tab frame to its reservation window and passes the booking-field flag on to it.
 */
#include "features/rescards/ui/tfrbasereservation.h"

#include "features/rescards/ui/tfmreservation.h"

TfrBaseReservation::TfrBaseReservation(QWidget *parent) : TfrBaseRecord(parent)
{
}

void TfrBaseReservation::DoOnCreateFrame(QWidget *form)
{
    TfrBaseRecord::DoOnCreateFrame();
    SetResForm(form);
    Translate();
}

void TfrBaseReservation::SetResForm(QWidget *form)
{
    // A plain pointer, not cleared when the window is destroyed, so the frame must not use it
    // after that.
    m_reservationForm = qobject_cast<TfmReservation *>(form);
}

TdmRescardClient *TfrBaseReservation::ResData() const
{
    return m_reservationForm ? m_reservationForm->dmRes : nullptr;
}

bool TfrBaseReservation::BookFieldChanged() const
{
    return m_reservationForm && m_reservationForm->BookFieldChanged();
}

void TfrBaseReservation::SetBookFieldChanged(bool changed)
{
    if (m_reservationForm && LoadingFrame() <= 0)
        m_reservationForm->SetBookFieldChanged(changed);
}

// A descendant has to call this before writing its own columns, or the check would compare the
// controls with values already overwritten.
void TfrBaseReservation::WriteFrameToData()
{
    CheckBookFieldChanges();
}

void TfrBaseReservation::CheckBookFieldChanges()
{
}

void TfrBaseReservation::PrepareNewRecord()
{
}
