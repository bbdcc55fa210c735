#pragma once

#include "features/reports/ui/tfmresbookingrep.h"

/// The "Vendor Booking Report": the reservations of the chosen res cards grouped by the vendor.
class TfmResVendorBookRep : public TfmResBookingRep
{
    Q_OBJECT

public:
    explicit TfmResVendorBookRep(TDMAppServerClient &connection, QWidget *parent = nullptr);

    static QString Title();
    static Layout BookingLayout();
};
