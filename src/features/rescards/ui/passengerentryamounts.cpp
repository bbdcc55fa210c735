// The amounts of a reservation's passenger entry: the adjustment, the GST of the client
// and of the commission, the taxes and the commission from their rates, and their sums.
#include "features/rescards/ui/tfrreservationdelvpassengers.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/tfrresvtnexpandedfare.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/tfmrescurrview.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/rescards/ui/tfrresvtnmoretaxes.h"
#include "features/settings/client/ksglobalsettings.h"
#include "platform/exception.h"
#include "ui/comboboxfuncs.h"
#include "ui/cdslistview.h"
#include "ui/editcontrols.h"
#include "ui/messagepresenter.h"
#include "ui/velorctl.h"
#include "util/amountrounding.h"
#include "util/ksenvironment.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"
#include "util/stringfuncs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

qint64 TfrReservationDELVPassengers::afterAdjustment()
{
    switch (cbAdjust->currentData().toInt()) {
    case Markup: return edTotalFare->Value() + dAdjAmt->Value();
    case Discount: return edTotalFare->Value() - dAdjAmt->Value();
    default: return edTotalFare->Value();
    }
}

void TfrReservationDELVPassengers::UpdateAfterAdjustment()
{
    const int type = cbAdjust->currentData().toInt();
    const bool shown = dAdjAmt->Value() > 0 && type != NoAdjustment;
    lTotalFare->setText(shown ? tr("Fare") : tr("Total Fare"));
    lAfterAdj->setVisible(shown);
    dAfterAdjAmt->setVisible(shown);
    if (shown)
        lAfterAdj->setText(type == Markup ? tr("After Markup") : tr("After Discount"));
    dAfterAdjAmt->SetValue(afterAdjustment());
}

void TfrReservationDELVPassengers::CalcClientGST()
{
    const qint64 rate = dClientGSTRate->Value();
    if (rate == 0 && eClientGst->Value() > 0)
        return;
    // Each part to the nearest cent, halves to even, as the General tab does.
    qint64 gst = AmountRounding::RateOfNearest(edBase->Value(), rate);
    for (int n = 1; n <= 4; ++n)
        if (m_gstApplies[n - 1]->isChecked())
            gst += AmountRounding::RateOfNearest(taxEdit(n)->Value(), rate);
    eClientGst->SetValue(gst);
}

void TfrReservationDELVPassengers::CalcCommGST()
{
    if (edComm->Value() > 0 && dCommGSTPercent->Value() > 0 && ckIncGst->isChecked())
        dCommGST->SetValue(AmountRounding::RateOfNearest(edComm->Value(), dCommGSTPercent->Value()));
}

void TfrReservationDELVPassengers::RecalcAmounts()
{
    const qint64 base = edBase->Value();
    if (base != 0 && edCommPercent->Value() != 0)
        edComm->SetValue(percentOf(base, edCommPercent->Value()));
    if (base != 0)
        for (int n = 1; n <= 4; ++n)
            if (rateEdit(n)->Value() > 0)
                taxEdit(n)->SetValue(percentOf(base, rateEdit(n)->Value()));
    edTax->SetValue(dTax1->Value() + otherTaxes());
    setTaxEditsEnabled(otherTaxes() <= 0, true);
    edTotalFare->SetValue(base + edTax->Value());
    if (!isUsEdition()) {
        if (ckIncGst->isChecked()) {
            CalcClientGST();
        } else {
            eClientGst->SetValue(0);
            dClientGSTRate->SetValue(0);
        }
        edTotalFare->SetValue(edTotalFare->Value() + eClientGst->Value());
        CalcCommGST();
    }
    UpdateAfterAdjustment();
}

void TfrReservationDELVPassengers::SumTaxes()
{
    if (!RecordChanged())
        return;
    edTax->SetValue(dTax1->Value() + otherTaxes());
    edTotalFare->SetValue(edBase->Value() + edTax->Value());
    if (!isUsEdition()) {
        if (ckIncGst->isChecked())
            CalcClientGST();
        edTotalFare->SetValue(edTotalFare->Value() + eClientGst->Value());
    }
    setTaxEditsEnabled(otherTaxes() <= 0, false);
    UpdateAfterAdjustment();
}

void TfrReservationDELVPassengers::edBaseChanged()
{
    RecalcAmounts();
}

void TfrReservationDELVPassengers::edTaxChanged()
{
    dTax1->SetValue(edTax->Value());
    edTaxPercent->SetValue(0);
    dTax1Rate->SetValue(0);
    edTotalFare->SetValue(edBase->Value() + edTax->Value());
    if (!isUsEdition() && ckIncGst->isChecked()) {
        CalcClientGST();
        edTotalFare->SetValue(edTotalFare->Value() + eClientGst->Value());
    }
    UpdateAfterAdjustment();
}

void TfrReservationDELVPassengers::edTaxPercentChanged()
{
    if (edTaxPercent->isEnabled() && edTaxPercent->Value() != 0) {
        edTax->SetValue(percentOf(edBase->Value(), edTaxPercent->Value()));
        edTotalFare->SetValue(edBase->Value() + edTax->Value());
        dTax1->SetValue(edTax->Value());
        if (!isUsEdition() && ckIncGst->isChecked()) {
            CalcClientGST();
            edTotalFare->SetValue(edTotalFare->Value() + eClientGst->Value());
        }
    }
    dTax1Rate->SetValue(edTaxPercent->Value());
    UpdateAfterAdjustment();
}

void TfrReservationDELVPassengers::edCommChanged()
{
    if (!isUsEdition())
        CalcCommGST();
    edCommPercent->SetValue(0);
}

void TfrReservationDELVPassengers::edCommPercentChanged()
{
    if (edCommPercent->Value() == 0)
        return;
    edComm->SetValue(percentOf(edBase->Value(), edCommPercent->Value()));
    if (!isUsEdition())
        CalcCommGST();
}

void TfrReservationDELVPassengers::TaxRateChanged(int n)
{
    if (rateEdit(n)->Value() > 0) {
        taxEdit(n)->SetValue(percentOf(edBase->Value(), rateEdit(n)->Value()));
        if (n == 1) {
            edTaxPercent->SetValue(dTax1Rate->Value());
            edTax->SetValue(dTax1->Value());
        }
    }
    SumTaxes();
}

void TfrReservationDELVPassengers::TaxAmountChanged(TDecimalEdit *edit)
{
    if (edit == dCommGST) {
        dCommGSTPercent->SetValue(0);
        return;
    }
    if (edit == eClientGst) {
        dClientGSTRate->SetValue(0);
        return;
    }
    for (int n = 1; n <= 4; ++n) {
        if (taxEdit(n) != edit)
            continue;
        rateEdit(n)->SetValue(0);
        if (n == 1) {
            edTax->SetValue(dTax1->Value());
            edTaxPercent->SetValue(0);
        }
    }
}

void TfrReservationDELVPassengers::dCommGSTPercentChanged()
{
    TfmReservation *form = ReservationForm();
    if (!form || isUsEdition())
        return;
    if (form->Edition() == TCountryCodeType::Ver_Canada) {
        if (dClientGSTRate->Value() != 0 || eClientGst->Value() == 0)
            dClientGSTRate->SetValue(dCommGSTPercent->Value());
        return;
    }
    CalcCommGST();
}

void TfrReservationDELVPassengers::dClientGSTRatechanged()
{
    TfmReservation *form = ReservationForm();
    if (form && form->Edition() == TCountryCodeType::Ver_Canada
        && (dCommGSTPercent->Value() != 0 || dCommGST->Value() == 0))
        dCommGSTPercent->SetValue(dClientGSTRate->Value());
    RecalcAmounts();
}

void TfrReservationDELVPassengers::ckIncGstClick()
{
    if (ckIncGst->isChecked()) {
        if (dClientGSTRate->Value() == 0) {
            dClientGSTRate->SetValue(GSTRate);
            dCommGSTPercent->SetValue(GSTRate);
        }
    } else {
        for (TDecimalEdit *edit : {eClientGst, dClientGSTRate, dCommGST, dCommGSTPercent})
            edit->SetValue(0);
    }
    if (edBase->Value() != 0)
        RecalcAmounts();
    setGstEditsEnabled();
    SetRecordChanged(true);
}

void TfrReservationDELVPassengers::cbAdjustChange()
{
    SetRecordChanged(true);
    const int type = cbAdjust->currentData().toInt();
    if (type == NoAdjustment) {
        dAdjAmt->SetValue(0);
        dAdjRate->SetValue(0);
    }
    const bool adjusted = type != NoAdjustment && !m_foreignCurrShowing && !m_invoiced && !ReadOnlyMode();
    dAdjAmt->setEnabled(adjusted);
    dAdjRate->setEnabled(adjusted);
    UpdateAfterAdjustment();
}
