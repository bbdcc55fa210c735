#pragma once

#include <QString>

class QWidget;

class TfmReservation;

/**
 * The mandatory fields of a reservation window: each rule of the reservation
 * tested on its control (on whatever tab it sits), and the one service
 * provider a rule may ask for.
 */
class ReservationWindowMandatory final
{
public:
    explicit ReservationWindowMandatory(TfmReservation &window) : m_w(window) {}

    /**
     * One res card rule on one control: true when the control is hidden, the
     * rule empty or the control holds a value; otherwise "M" refuses with the
     * mandatory message, "O" asks whether to save the res card anyway, any
     * other letter passes.
     */
    bool CheckMandatoryControl(const QString &caption, QWidget *control, const QString &rule);
    /// Pending provider edits saved, then a provider named other than the vendor.
    bool CheckUniqueServiceProvider(const QString &rule);
    /// Later tabs fill these: the mandatory rules and the pending service-provider edits.
    bool ProcessMandatoryFields();
    /// A refused check: its tab comes forward and its control takes the focus; answers false.
    bool refuseAt(int tab, QWidget *control);

private:
    TfmReservation &m_w;
};
