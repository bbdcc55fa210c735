/*
 * Works out a reservation's totals in whole cents and writes them back into the same row. Fill
 * first decides whether the row needs new totals, comparing loaded and current values, then reads
 * amounts and counts, multiplies and stores the results. It posts nothing itself, so the row must
 * already be in insert or edit state.
 */
#include "features/rescards/client/reservationcomputedtotals.h"

#include "features/rescards/model/reservationadjustment.h"

#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fieldvalue.h"
#include "features/rescards/model/rescardscolumns.h"

#include <QStringView>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace ReservationComputedTotals {

namespace Res = RescardsTables::RescardReservationCols;

namespace {

const QStringView Inputs[] = {Res::TOTALBASE,      Res::TOTALTAX,      Res::TOTALCOMMISSION, Res::CLIENTGSTAMT,
                              Res::ADJUSTMENTTYPE, Res::ADJUSTMENTAMT, Res::CHARGEDAS,       Res::DURATION,
                              Res::NOOFUNITS,      Res::NOOFPAX};
const QStringView Totals[] = {Res::CALCTOTALBASE, Res::CALCTOTALTAX,        Res::CALCTOTALCOMM,
                              Res::CALCTOTALGST,  Res::CALCTOTALFARE,       Res::CALCTOTALADJUSTMENT,
                              Res::CALCTOTALAFTERADJUST};

bool changedSinceLoaded(const DataSet &row, QStringView column)
{
    const Field &field = row.fieldByName(column);
    return !FieldValue::same(field.value(), field.oldValue());
}

qint64 cents(const DataSet &row, QStringView column)
{
    // A null amount counts as 0, so a reservation without tax or GST still gets a fare.
    const Field &field = row.fieldByName(column);
    return field.isNull() ? 0 : field.asAmount().toCents();
}

qint64 whole(const DataSet &row, QStringView column)
{
    const Field &field = row.fieldByName(column);
    return field.isNull() ? 0 : field.asLargeInt();
}

void put(DataSet &row, QStringView column, qint64 amount)
{
    row.fieldByName(column).setAsAmount(Currency::fromCents(amount));
}

} // namespace

void Fill(DataSet &row)
{
    if (row.updateStatus() != UpdateStatus::Inserted) {
        // A loaded row is left alone when no input differs from its loaded value, or when a total
        // was already changed, so a total written elsewhere is not overwritten.
        const auto changed = [&row](QStringView column) { return changedSinceLoaded(row, column); };
        if (std::none_of(std::begin(Inputs), std::end(Inputs), changed)
            || std::any_of(std::begin(Totals), std::end(Totals), changed))
            return;
    }
    // A null or other CHARGEDAS charges once. With CHARGEDAS 2, 3 units, base 100.00, tax 10.00
    // and GST 5.00, the fare is 345.00.
    qint64 times = 1;
    switch (whole(row, Res::CHARGEDAS)) {
    case 1: times = whole(row, Res::DURATION); break;
    case 2: times = whole(row, Res::NOOFUNITS); break;
    case 3: times = whole(row, Res::NOOFPAX); break;
    default: break;
    }
    const qint64 adjustment =
        ReservationAdjustment::Signed(whole(row, Res::ADJUSTMENTTYPE), cents(row, Res::ADJUSTMENTAMT));
    const qint64 base = cents(row, Res::TOTALBASE) * times;
    const qint64 tax = cents(row, Res::TOTALTAX) * times;
    const qint64 gst = cents(row, Res::CLIENTGSTAMT) * times;
    const qint64 fare = base + tax + gst;
    put(row, Res::CALCTOTALBASE, base);
    put(row, Res::CALCTOTALTAX, tax);
    put(row, Res::CALCTOTALCOMM, cents(row, Res::TOTALCOMMISSION) * times);
    put(row, Res::CALCTOTALGST, gst);
    put(row, Res::CALCTOTALFARE, fare);
    // The adjustment is stored without its sign, while the next total uses the signed value:
    // -20.00 times 3 stores 60.00 and turns 345.00 into 285.00.
    put(row, Res::CALCTOTALADJUSTMENT, std::abs(adjustment) * times);
    put(row, Res::CALCTOTALAFTERADJUST, fare + adjustment * times);
}

} // namespace ReservationComputedTotals
