// The reservation window's recalculation of the amounts that follow from the base.

#include "features/rescards/ui/tfmreservation.h"

#include "features/rescards/ui/tfrresvtnexpandedfare.h"
#include "features/rescards/ui/tfrresvtngeneral.h"
#include "features/rescards/ui/tfrresvtnmoretaxes.h"
#include "ui/velorctl.h"
#include "util/amountrounding.h"

#include <QCheckBox>

using AmountRounding::RateOfNearest;
using AmountRounding::RateOfRoundAmount;

// The order matters: commission, taxes and adjustment come from the base first, the client GST
// then reads those taxes, and the commission GST reads the commission just set. With WithItemize
// on, the rate steps are skipped and the amounts in the edits are taken as they stand, while GST
// and totals still run.
void TfmReservation::CalculateFromBase()
{
    TfrResvtnGeneral *general = frResGeneral();
    TfrResvtnMoreTaxes *taxes = frResMoreTaxes();
    TfrResvtnExpandedFare *fare = frResExpFare();
    const qint64 base = general->edBase->Value();
    if (!WithItemize) {
        if (general->edCommPercent->Value() > 0)
            general->edCommission->SetValue(RateOfRoundAmount(base, general->edCommPercent->Value()));
        {
            const TfrBase::LoadingScope quiet(*taxes);
            // A tax with no rate keeps its typed amount.
            for (int n = 1; n <= 4; ++n)
                if (taxes->rateEdit(n)->Value() > 0)
                    taxes->taxEdit(n)->SetValue(RateOfRoundAmount(base, taxes->rateEdit(n)->Value()));
        }
        // The General tab's tax is a derived sum: 30 in dTax1 and 20 in the others give 50. While
        // other taxes exist its edits are disabled, because the next recalculation would overwrite
        // a value typed there.
        general->edTax->SetValue(taxes->dTax1->Value() + taxes->OtherTaxes());
        taxes->rbPlusAppTaxes->setVisible(general->edTax->Value() <= 0);
        if (taxes->OtherTaxes() <= 0) {
            general->SetTaxEditsEnabled(true);
        } else {
            general->SetTaxEditsEnabled(false);
            general->edCommission->setFocus();
        }
        if (fare->dAdjRate->Value() > 0) {
            const TfrBase::LoadingScope quiet(*fare);
            fare->dAdjAmt->SetValue(RateOfRoundAmount(base, fare->dAdjRate->Value()));
        }
    }
    const bool includeGst = general->ckIncGst->isChecked();
    if (includeGst) {
        CalculateClientGST();
    } else {
        general->eClientGst->SetValue(0);
        general->dClientGSTRate->SetValue(0);
        const TfrBase::LoadingScope quiet(*taxes);
        taxes->dCommGST->SetValue(0);
        taxes->dCommGSTPercent->SetValue(0);
    }
    const qint64 commission = general->edCommission->Value();
    const qint64 commGstRate = taxes->dCommGSTPercent->Value();
    {
        const TfrBase::LoadingScope quiet(*taxes);
        taxes->dCommGST->SetValue(commission > 0 && commGstRate > 0 && includeGst
                                      ? RateOfRoundAmount(commission, commGstRate)
                                      : 0);
    }
    // Commission plus its GST, kept only while GST is included: 100 and 5 give 105, but with the
    // box unticked this is 0, not 100.
    general->FCommIncGST = includeGst ? commission + taxes->dCommGST->Value() : 0;
    general->CalculateResTotals();
    // The totals run a second time so that they take in what SetGeneralTabFields wrote.
    if (fare->dAdjAmt->Value() > 0) {
        fare->SetGeneralTabFields();
        general->CalculateResTotals();
    }
}

// The base and each ticked tax get their GST separately before adding, so rounding can make the
// sum differ slightly from the rate over their total. FBaseIncGST holds base plus GST, without the
// taxes themselves.
void TfmReservation::CalculateClientGST()
{
    if (ClientGSTEdited)
        return;
    TfrResvtnGeneral *general = frResGeneral();
    TfrResvtnMoreTaxes *taxes = frResMoreTaxes();
    const qint64 rate = general->dClientGSTRate->Value();
    qint64 gst = RateOfNearest(general->edBase->Value(), rate);
    for (int n = 1; n <= 4; ++n)
        if (taxes->gstApplies(n)->isChecked())
            gst += RateOfNearest(taxes->taxEdit(n)->Value(), rate);
    general->eClientGst->SetValue(gst);
    general->FBaseIncGST = general->edBase->Value() + gst;
}
