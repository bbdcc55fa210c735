#pragma once

#include "features/reports/ui/tfmresbookingrep.h"

/// The "Client Booking Report": the reservations of the chosen res cards grouped by the res card's client.
class TfmResClientBookRep : public TfmResBookingRep
{
    Q_OBJECT

public:
    explicit TfmResClientBookRep(TDMAppServerClient &connection, QWidget *parent = nullptr);

    static QString Title();
    static Layout BookingLayout();
};
