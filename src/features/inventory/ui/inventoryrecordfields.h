#pragma once

class TfmInventory;

/**
 * The inventory record's header fields in the window's controls: shown when
 * the record is read (dates, vendor, provider, destinations, a flight's or
 * train's itinerary, address, flight information, payment due rules,
 * remarks, then the details), and written back to the record, its
 * destinations and its single itinerary when it is saved.
 */
class InventoryRecordFields final
{
public:
    /// The travel category of flights, whose Code is kept even while the box is hidden.
    static constexpr int AirCategory = 1;

    explicit InventoryRecordFields(TfmInventory &window) : m_window(window) {}

    void AssignControlValues();
    void readDestinations();
    void writeHeader();
    void writeDestinations();
    void writeAirRailItinerary();

private:
    TfmInventory &m_window;
};
