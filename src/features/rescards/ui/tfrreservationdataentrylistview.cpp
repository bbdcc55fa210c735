/*
 * Ties a data-entry list to the reservation window above it. The parent chain is walked once, in
 * the constructor, and the result is kept, so a later change of parent is not noticed; the res
 * card module, by contrast, is read from the window at each call.
 */
#include "features/rescards/ui/tfrreservationdataentrylistview.h"

#include "data/dataset/field.h"
#include "features/rescards/ui/tfmreservation.h"
#include "util/stringfuncs.h"

namespace {

// The walk starts with the widget itself, so a list placed directly on the window finds it too.
TfmReservation *reservationAbove(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *form = qobject_cast<TfmReservation *>(w))
            return form;
    }
    return nullptr;
}

} // namespace

TfrReservationDataEntryListView::TfrReservationDataEntryListView(QWidget *parent)
    : TfrDataEntryListView(parent)
    , m_reservationForm(reservationAbove(parent))
{
}

TdmRescardClient *TfrReservationDataEntryListView::ResData() const
{
    return m_reservationForm ? m_reservationForm->dmRes : nullptr;
}

void TfrReservationDataEntryListView::GetAmountText(const Field &field, QString &text)
{
    // asAmount() reads both a money column and whole hundredths (a rate) as the amount they stand for.
    text = field.isNull() ? QString() : StringFuncs::FormatCents(field.asAmount().toCents());
}
