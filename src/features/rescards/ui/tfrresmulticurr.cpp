/*
 * Keeps the drop-down and the window's currency tracking flag in step, asking first where a switch
 * would clear pricing details. Loading and clearing set the box under a LoadingScope, so the
 * questions come up only for a change made outside them. The result goes straight to the window
 * through SetAllowTrackingInForeignCurrency, not into a dataset.
 */
#include "features/rescards/ui/tfrresmulticurr.h"

#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/tfmrescard.h"
#include "features/settings/client/ksglobalsettings.h"
#include "ui/messagepresenter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// These are positions in the drop-down, so they must match the order in which the constructor adds
// the two entries.
constexpr int ForeignCurrency = 0;
constexpr int AgencyCurrency = 1;

} // namespace

TfrResMultiCurr::TfrResMultiCurr(QWidget *parent)
    : TfrBaseRescard(parent)
{
    setObjectName(QStringLiteral("frResMultiCurr"));
    lbTrackResBal = new QLabel(tr("Track Res Card Balances In:"), this);
    cbTrackResBal = new QComboBox(this);
    cbTrackResBal->setObjectName(QStringLiteral("cbTrackResBal"));
    cbTrackResBal->addItems({tr("Foreign Currency"), tr("Agency Currency")});
    cbTrackResBal->setCurrentIndex(AgencyCurrency);
    auto *row = new QHBoxLayout;
    row->addWidget(lbTrackResBal);
    row->addWidget(cbTrackResBal);
    row->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addStretch();
    // Connected last, so the starting index set above does not reach the change handler.
    attachHandler();
}

void TfrResMultiCurr::attachHandler()
{
    // The test keeps a second call from connecting twice, which would run the handler, and its
    // questions, twice per change.
    if (!m_changeHandler)
        m_changeHandler = connect(cbTrackResBal, &QComboBox::currentIndexChanged, this, [this] { cbTrackResBalChange(); });
}

void TfrResMultiCurr::detachHandler()
{
    disconnect(m_changeHandler);
    // The emptied handle lets the next attachHandler call connect again.
    m_changeHandler = {};
}

bool TfrResMultiCurr::hasInvoice() const
{
    TfmRescard *form = RescardForm();
    return form && form->GetHasInvoice();
}

void TfrResMultiCurr::ClearFrame()
{
    const LoadingScope loading(*this);
    TfmRescard *form = RescardForm();
    // The global setting decides the starting choice. Without a window or settings it falls back
    // to the agency currency.
    const bool foreign = form && form->Context().globalSettings && form->Context().globalSettings->AllowTrackForeignCurr();
    cbTrackResBal->setCurrentIndex(foreign ? ForeignCurrency : AgencyCurrency);
}

void TfrResMultiCurr::LoadFrameFromData()
{
    const LoadingScope loading(*this);
    TfmRescard *form = RescardForm();
    cbTrackResBal->setCurrentIndex(form && form->AllowTrackingInForeignCurrency() ? ForeignCurrency : AgencyCurrency);
    // Both conditions must hold for the box to be open: no invoice yet and no read-only mode.
    // SetControlsReadOnly applies the same rule, so leaving read-only mode does not unlock a res
    // card that has an invoice.
    cbTrackResBal->setEnabled(!hasInvoice() && !ReadOnlyMode());
}

void TfrResMultiCurr::SetControlsReadOnly(bool readOnly)
{
    cbTrackResBal->setEnabled(!readOnly && !hasInvoice());
}

void TfrResMultiCurr::SetColors(const QColor &)
{
    // A drop-down list keeps the style's colours.
}

void TfrResMultiCurr::cbTrackResBalChange()
{
    TfmRescard *form = RescardForm();
    if (IsLoading() || !form)
        return;
    SetRecordChanged(true);
    // Answering No below moves the index back from code. With the handler still connected, that
    // would start this method again and could ask a second time.
    detachHandler();
    // Attached again whatever the questions lead to.
    struct Reattach
    {
        TfrResMultiCurr *frame;
        // The destructor runs when the method returns, after the flag has been set at the end.
        ~Reattach() { frame->attachHandler(); }
    } reattach{this};
    TdmRescardClient *module = ResData();
    MessagePresenter &messages = MessagePresenter::instance();
    if (module) {
        if (cbTrackResBal->currentIndex() == ForeignCurrency && module->HasForeignCurrExpandedFare()) {
            if (messages.askYesNo(this, tr("Reservations with Fare Savings or Markup/Discounts exist and are not "
                                           "supported when balances are tracked in the Foreign Currency.  Continuing "
                                           "will clear any Fare Savings or Markup/Discounts entered.  Continue?")))
                module->ClearResExpandedFare();
            else
                cbTrackResBal->setCurrentIndex(AgencyCurrency);
        } else if (module->HasForeignCurrItemization() || module->HasForeignCurrPassPricing()) {
            if (messages.askYesNo(this, tr("Reservations with Itemization or Traveler Pricing exists.  Currency cannot "
                                           "be converted at the Itemization/Traveler Pricing level.  Continuing will "
                                           "clear all Itemization/Traveler Pricing details.  Continue?")))
                module->ClearResItemizePassAmounts();
            else
                cbTrackResBal->setCurrentIndex(ForeignCurrency);
        }
    }
    // The box is read again because an answer may have moved it. Choosing foreign (index 0) with
    // expanded fares present and answering No puts it back to index 1, so the flag is set to
    // false.
    form->SetAllowTrackingInForeignCurrency(cbTrackResBal->currentIndex() == ForeignCurrency);
}
