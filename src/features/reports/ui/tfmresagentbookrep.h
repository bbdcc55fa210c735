#pragma once

#include "features/reports/ui/tfmresbookingrep.h"

/// The "Agent Booking Report": the reservations of the chosen res cards grouped by the agent who made the res card.
class TfmResAgentBookRep : public TfmResBookingRep
{
    Q_OBJECT

public:
    explicit TfmResAgentBookRep(TDMAppServerClient &connection, QWidget *parent = nullptr);

    static QString Title();
    static Layout BookingLayout();
};
