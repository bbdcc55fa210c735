// The amounts of a reservation's passenger entry: the adjustment, the GST of the client
// and of the commission, the taxes and the commission from their rates, and their sums.
#include "features/rescards/ui/passengerentryamounts.h"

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

// Works in whole cents on edTotalFare and writes no control. A total of 500.00 is 50000, so an
// adjustment of 25.00 gives 52500 for Markup and 47500 for Discount; a type that is neither
// returns the total unchanged.
qint64 PassengerEntryAmounts::afterAdjustment()
{
    switch (m_w.cbAdjust->currentData().toInt()) {
    case m_w.Markup: return m_w.edTotalFare->Value() + m_w.dAdjAmt->Value();
    case m_w.Discount: return m_w.edTotalFare->Value() - m_w.dAdjAmt->Value();
    default: return m_w.edTotalFare->Value();
    }
}

void PassengerEntryAmounts::UpdateAfterAdjustment()
{
    const int type = m_w.cbAdjust->currentData().toInt();
    const bool shown = m_w.dAdjAmt->Value() > 0 && type != m_w.NoAdjustment;
    m_w.lTotalFare->setText(shown ? m_w.tr("Fare") : m_w.tr("Total Fare"));
    m_w.lAfterAdj->setVisible(shown);
    m_w.dAfterAdjAmt->setVisible(shown);
    if (shown)
        m_w.lAfterAdj->setText(type == m_w.Markup ? m_w.tr("After Markup") : m_w.tr("After Discount"));
    m_w.dAfterAdjAmt->SetValue(afterAdjustment());
}

void PassengerEntryAmounts::CalcClientGST()
{
    const qint64 rate = m_w.dClientGSTRate->Value();
    // A zero rate beside a positive amount marks an amount that no rate produced, as
    // TaxAmountChanged leaves it; recalculating here would replace it with 0.
    if (rate == 0 && m_w.eClientGst->Value() > 0)
        return;
    // Each part to the nearest cent, halves to even, as the General tab does.
    qint64 gst = AmountRounding::RateOfNearest(m_w.edBase->Value(), rate);
    // Rounding each part apart can differ from rounding the sum. At 5%, a base of 10.10 gives 50.5
    // cents, kept as 50, and a ticked tax of 0.10 gives 0.5, kept as 0: 50 in all, where the sum
    // 10.20 would give 51.
    for (int n = 1; n <= 4; ++n)
        if (m_w.m_gstApplies[n - 1]->isChecked())
            gst += AmountRounding::RateOfNearest(m_w.taxEdit(n)->Value(), rate);
    m_w.eClientGst->SetValue(gst);
}

void PassengerEntryAmounts::CalcCommGST()
{
    // Unless commission, rate and Include GST are all set, dCommGST is left as it stands, which
    // keeps an amount entered with its rate cleared to 0.
    if (m_w.edComm->Value() > 0 && m_w.dCommGSTPercent->Value() > 0 && m_w.ckIncGst->isChecked())
        m_w.dCommGST->SetValue(AmountRounding::RateOfNearest(m_w.edComm->Value(), m_w.dCommGSTPercent->Value()));
}

// Runs in dependency order: commission and taxes from the base, then their sum, then the client
// GST, which reads the taxes, then the total and the adjusted figure. A zero base leaves
// commission and tax amounts alone, and a zero rate leaves its own amount alone.
void PassengerEntryAmounts::RecalcAmounts()
{
    const qint64 base = m_w.edBase->Value();
    if (base != 0 && m_w.edCommPercent->Value() != 0)
        m_w.edComm->SetValue(m_w.percentOf(base, m_w.edCommPercent->Value()));
    if (base != 0)
        for (int n = 1; n <= 4; ++n)
            if (m_w.rateEdit(n)->Value() > 0)
                m_w.taxEdit(n)->SetValue(m_w.percentOf(base, m_w.rateEdit(n)->Value()));
    m_w.edTax->SetValue(m_w.dTax1->Value() + m_w.otherTaxes());
    m_w.setTaxEditsEnabled(m_w.otherTaxes() <= 0, true);
    m_w.edTotalFare->SetValue(base + m_w.edTax->Value());
    if (!m_w.isUsEdition()) {
        if (m_w.ckIncGst->isChecked()) {
            CalcClientGST();
        } else {
            m_w.eClientGst->SetValue(0);
            m_w.dClientGSTRate->SetValue(0);
        }
        m_w.edTotalFare->SetValue(m_w.edTotalFare->Value() + m_w.eClientGst->Value());
        CalcCommGST();
    }
    UpdateAfterAdjustment();
}

// Adds up the amounts as they stand, without applying tax rates; an unchanged record is left
// untouched. Outside the US edition, a base of 200.00, tax 1 of 15.00, other taxes of 5.00 and
// client GST of 10.00 make edTax 20.00 and edTotalFare 230.00.
void PassengerEntryAmounts::SumTaxes()
{
    if (!m_w.RecordChanged())
        return;
    m_w.edTax->SetValue(m_w.dTax1->Value() + m_w.otherTaxes());
    m_w.edTotalFare->SetValue(m_w.edBase->Value() + m_w.edTax->Value());
    if (!m_w.isUsEdition()) {
        if (m_w.ckIncGst->isChecked())
            CalcClientGST();
        m_w.edTotalFare->SetValue(m_w.edTotalFare->Value() + m_w.eClientGst->Value());
    }
    m_w.setTaxEditsEnabled(m_w.otherTaxes() <= 0, false);
    UpdateAfterAdjustment();
}

void PassengerEntryAmounts::edBaseChanged()
{
    RecalcAmounts();
}

void PassengerEntryAmounts::edTaxChanged()
{
    // The whole typed tax goes to tax 1 before CalcClientGST reads it; both rates are cleared
    // because the amount no longer comes from them.
    m_w.dTax1->SetValue(m_w.edTax->Value());
    m_w.edTaxPercent->SetValue(0);
    m_w.dTax1Rate->SetValue(0);
    m_w.edTotalFare->SetValue(m_w.edBase->Value() + m_w.edTax->Value());
    if (!m_w.isUsEdition() && m_w.ckIncGst->isChecked()) {
        CalcClientGST();
        m_w.edTotalFare->SetValue(m_w.edTotalFare->Value() + m_w.eClientGst->Value());
    }
    UpdateAfterAdjustment();
}

void PassengerEntryAmounts::edTaxPercentChanged()
{
    // Zero percent leaves the tax amount alone, so clearing the rate after an amount is typed does
    // not wipe that amount.
    if (m_w.edTaxPercent->isEnabled() && m_w.edTaxPercent->Value() != 0) {
        m_w.edTax->SetValue(m_w.percentOf(m_w.edBase->Value(), m_w.edTaxPercent->Value()));
        m_w.edTotalFare->SetValue(m_w.edBase->Value() + m_w.edTax->Value());
        m_w.dTax1->SetValue(m_w.edTax->Value());
        if (!m_w.isUsEdition() && m_w.ckIncGst->isChecked()) {
            CalcClientGST();
            m_w.edTotalFare->SetValue(m_w.edTotalFare->Value() + m_w.eClientGst->Value());
        }
    }
    m_w.dTax1Rate->SetValue(m_w.edTaxPercent->Value());
    UpdateAfterAdjustment();
}

void PassengerEntryAmounts::edCommChanged()
{
    if (!m_w.isUsEdition())
        CalcCommGST();
    // edCommPercentChanged returns on 0, so this clearing keeps the typed commission.
    m_w.edCommPercent->SetValue(0);
}

void PassengerEntryAmounts::edCommPercentChanged()
{
    if (m_w.edCommPercent->Value() == 0)
        return;
    m_w.edComm->SetValue(m_w.percentOf(m_w.edBase->Value(), m_w.edCommPercent->Value()));
    if (!m_w.isUsEdition())
        CalcCommGST();
}

void PassengerEntryAmounts::TaxRateChanged(int n)
{
    if (m_w.rateEdit(n)->Value() > 0) {
        m_w.taxEdit(n)->SetValue(m_w.percentOf(m_w.edBase->Value(), m_w.rateEdit(n)->Value()));
        // Tax 1 also fills the General tab's tax edits; SumTaxes then sets edTax to tax 1 plus the
        // other taxes.
        if (n == 1) {
            m_w.edTaxPercent->SetValue(m_w.dTax1Rate->Value());
            m_w.edTax->SetValue(m_w.dTax1->Value());
        }
    }
    SumTaxes();
}

// An amount typed in wins over its rate, which drops to 0 so that later recalculation leaves the
// amount alone. The GST edits return before the tax loop; summing is the caller's part.
void PassengerEntryAmounts::TaxAmountChanged(TDecimalEdit *edit)
{
    if (edit == m_w.dCommGST) {
        m_w.dCommGSTPercent->SetValue(0);
        return;
    }
    if (edit == m_w.eClientGst) {
        m_w.dClientGSTRate->SetValue(0);
        return;
    }
    for (int n = 1; n <= 4; ++n) {
        if (m_w.taxEdit(n) != edit)
            continue;
        m_w.rateEdit(n)->SetValue(0);
        if (n == 1) {
            m_w.edTax->SetValue(m_w.dTax1->Value());
            m_w.edTaxPercent->SetValue(0);
        }
    }
}

void PassengerEntryAmounts::dCommGSTPercentChanged()
{
    TfmReservation *form = m_w.ReservationForm();
    if (!form || m_w.isUsEdition())
        return;
    if (form->Edition() == TCountryCodeType::Ver_Canada) {
        // In Canada the two GST rates are kept alike, except where the client has an amount with
        // no rate: filling in the rate would overwrite that amount.
        if (m_w.dClientGSTRate->Value() != 0 || m_w.eClientGst->Value() == 0)
            m_w.dClientGSTRate->SetValue(m_w.dCommGSTPercent->Value());
        return;
    }
    CalcCommGST();
}

void PassengerEntryAmounts::dClientGSTRatechanged()
{
    TfmReservation *form = m_w.ReservationForm();
    if (form && form->Edition() == TCountryCodeType::Ver_Canada
        && (m_w.dCommGSTPercent->Value() != 0 || m_w.dCommGST->Value() == 0))
        m_w.dCommGSTPercent->SetValue(m_w.dClientGSTRate->Value());
    RecalcAmounts();
}

void PassengerEntryAmounts::ckIncGstClick()
{
    if (m_w.ckIncGst->isChecked()) {
        // The default GSTRate goes in only when the client has no rate, so a rate already there
        // survives ticking; the commission rate is replaced together with it.
        if (m_w.dClientGSTRate->Value() == 0) {
            m_w.dClientGSTRate->SetValue(m_w.GSTRate);
            m_w.dCommGSTPercent->SetValue(m_w.GSTRate);
        }
    } else {
        for (TDecimalEdit *edit : {m_w.eClientGst, m_w.dClientGSTRate, m_w.dCommGST, m_w.dCommGSTPercent})
            edit->SetValue(0);
    }
    if (m_w.edBase->Value() != 0)
        RecalcAmounts();
    m_w.setGstEditsEnabled();
    m_w.SetRecordChanged(true);
}

void PassengerEntryAmounts::cbAdjustChange()
{
    m_w.SetRecordChanged(true);
    const int type = m_w.cbAdjust->currentData().toInt();
    if (type == m_w.NoAdjustment) {
        m_w.dAdjAmt->SetValue(0);
        m_w.dAdjRate->SetValue(0);
    }
    // The adjustment edits open only for a chosen type, and stay closed in the foreign currency
    // view, on an invoiced entry and in read-only mode.
    const bool adjusted = type != m_w.NoAdjustment && !m_w.m_foreignCurrShowing && !m_w.m_invoiced && !m_w.ReadOnlyMode();
    m_w.dAdjAmt->setEnabled(adjusted);
    m_w.dAdjRate->setEnabled(adjusted);
    UpdateAfterAdjustment();
}
