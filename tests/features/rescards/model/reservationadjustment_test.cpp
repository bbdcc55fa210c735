#include "features/rescards/model/reservationadjustment.h"

#include <gtest/gtest.h>

// A markup adds, a discount deducts; "none" (0), an empty type (read as 0) and any other value count
// nothing, whatever amount the row carries. Outside the US a markup's client tax is split out.
TEST(ReservationAdjustmentTest, what_an_adjustment_counts_by_its_type_and_edition)
{
    struct Case
    {
        qint64 type, amount, rate;
        bool us;
        qint64 net, gst;
    };
    const Case cases[] = {
        {1, 1050, 500, false, 1000, 50}, {1, 1000, 500, false, 953, 47}, {1, -1000, 500, false, -952, -48},
        {2, 300, 500, false, -300, 0},   {1, 1000, 500, true, 1000, 0},  {2, 10500, 500, true, -10500, 0},
        {0, 0, 500, false, 0, 0},        {0, 10500, 500, false, 0, 0},   {0, 10500, 500, true, 0, 0},
        {3, 10500, 500, false, 0, 0},    {-1, 10500, 0, true, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " amount " << c.amount << " us " << c.us);
        const ReservationAdjustment::Parts parts = ReservationAdjustment::Split(c.type, c.amount, c.rate, c.us);
        EXPECT_EQ(parts.net, c.net);
        EXPECT_EQ(parts.gst, c.gst);
        EXPECT_EQ(ReservationAdjustment::Signed(c.type, c.amount), c.net + c.gst);
        EXPECT_EQ(ReservationAdjustment::Counts(c.type), c.type == 1 || c.type == 2);
    }
}
