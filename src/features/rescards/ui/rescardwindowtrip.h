#pragma once

#include "features/rescards/ui/tfmrescard.h"

/**
 * The trip of a res card window: the destinations chosen for it, its status
 * (a cancelled res card asks first) and the trip dates its reservations span.
 */
class RescardWindowTrip final
{
public:
    explicit RescardWindowTrip(TfmRescard &window) : m_w(window) {}

    QString destinationText() const;
    void loadDestinationItems();
    void mergeChosenDestinations();
    void recalcTripDates();
    void statusChanged(int index);
    void writeDestinations();

private:
    TfmRescard &m_w;
};
