#pragma once

class TfrReservationDELVPassengers;

/**
 * The widgets of a reservation's passenger entry: it makes the fare, tax,
 * commission and GST edits with their totals (the frame's members) and
 * connects what their changes do.
 */
class PassengerEntryLayout final
{
public:
    explicit PassengerEntryLayout(TfrReservationDELVPassengers &window) : m_w(window) {}

    void buildControls();
    void connectReactions();

private:
    TfrReservationDELVPassengers &m_w;
};
