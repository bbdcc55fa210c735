// The General tab's pricing sources: amounts typed here, summed from the
// travelers' pricing rows or from itemized amounts, and the ARC box that
// prices a reservation per traveler.

#include "features/rescards/ui/resvtngeneralpricing.h"

#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/tfmpassengerlist.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/rescards/ui/tfrmdataentrylistview.h"
#include "features/rescards/ui/tfrreservationdelvitemizeamount.h"
#include "features/rescards/ui/tfrreservationdelvpassengers.h"
#include "features/rescards/ui/tfrresvtnexpandedfare.h"
#include "features/rescards/ui/tfrresvtngeneral.h"
#include "features/rescards/ui/tfrresvtnmoretaxes.h"
#include "ui/cdslistview.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>

namespace ResrvtnPassengersCols = RescardsTables::ResrvtnPassengersCols;

namespace {

// Data set columns hold Currency while the edits hold whole cents; this helper and the next
// convert between the two, so sums stay in integers.
qint64 travelerRowCents(const DataSet &row, QStringView column)
{
    return row.fieldByName(column).asAmount().toCents();
}

// The row must already be in edit mode, as it is between edit and post in
// CopyAmountsToSingleTraveler.
void setTravelerCents(DataSet &row, QStringView column, qint64 value)
{
    row.fieldByName(column).setAsAmount(Currency::fromCents(value));
}

// For rates and codes, which are stored as the plain number with no Currency conversion: a rate
// edit showing 7.50 stores 750.
void setTravelerNumber(DataSet &row, QStringView column, qint64 value)
{
    row.fieldByName(column).setAsLargeInt(value);
}

// The categories whose travelers can be priced row by row even when the ARC box is not checked.
bool isAirOrRail(int category)
{
    return category == TfrResvtnGeneral::Air || category == TfrResvtnGeneral::Rail;
}

} // namespace

// Decides whether amounts may be typed in the tab or come from the traveler rows, and sets every
// dependent control to match. Free unlocks, FromTravelers locks, and CheckTravelers locks only if
// the traveler rows already carry amounts. It changes no amount and does not recalculate, so
// callers follow it with CalculateResTotals where totals are affected.
void ResvtnGeneralPricing::SetAmountEntryMode(ResvtnAmountEntryMode mode)
{
    bool unlocked = mode == ResvtnAmountEntryMode::Free;
    // With no data module there are no traveler amounts to protect, so entry is unlocked.
    if (mode == ResvtnAmountEntryMode::CheckTravelers)
        unlocked = !(m_frame.ResData() && m_frame.ResData()->HasResPassengerAmounts());
    // Records where the amounts come from, not whether the controls are enabled: a read-only
    // reservation with typed amounts has this false and its edits disabled all the same.
    m_frame.FHasPassengerAmts = !unlocked;
    const bool on = unlocked && !m_frame.ReadOnlyMode();
    const bool gstOn = on && m_frame.ckIncGst->isChecked();
    TfmReservation *window = m_frame.ResForm();
    if (window && window->HasMoreTaxesFrame()) {
        window->frResMoreTaxes()->SetTaxesReadOnly(on);
        if (!m_frame.isUsEdition())
            window->frResMoreTaxes()->SetCommGSTReadOnly(gstOn);
    }
    for (QWidget *control : {static_cast<QWidget *>(m_frame.edBase), static_cast<QWidget *>(m_frame.edTax),
                             static_cast<QWidget *>(m_frame.edCommission), static_cast<QWidget *>(m_frame.edTaxPercent),
                             static_cast<QWidget *>(m_frame.edCommPercent), static_cast<QWidget *>(m_frame.ckIncGst),
                             static_cast<QWidget *>(m_frame.btnItemize), static_cast<QWidget *>(m_frame.bMultiCurr),
                             static_cast<QWidget *>(m_frame.cbChargedAs)})
        control->setEnabled(on);
    // The GST edits need one condition more than the other amounts: Include GST must be checked as
    // well.
    for (QWidget *gst : {static_cast<QWidget *>(m_frame.eClientGst), static_cast<QWidget *>(m_frame.dClientGSTRate),
                         static_cast<QWidget *>(m_frame.bTotalIncGST)})
        gst->setEnabled(gstOn);
    if (!unlocked) {
        // Amounts from the travelers are totals: charged once.
        const TfrResvtnGeneral::LoadingScope quiet(m_frame);
        // The scope keeps the box's change handler from recalculating totals in the middle of the
        // switch.
        m_frame.cbChargedAs->setCurrentIndex(0);
    }
    if (window && window->HasExpFareFrame()) {
        window->frResExpFare()->SetHighLowFareEnabed(on);
        window->frResExpFare()->SetMarkUpDiscEnabled(on);
    }
}

// Covers only the five base, tax and commission edits; the GST edits and the check boxes keep
// their state. A read-only frame wins over Enable.
void ResvtnGeneralPricing::EnableAmountEdits(bool Enable)
{
    const bool on = Enable && !m_frame.ReadOnlyMode();
    for (TDecimalEdit *edit :
         {m_frame.edBase, m_frame.edTax, m_frame.edTaxPercent, m_frame.edCommission, m_frame.edCommPercent})
        edit->setEnabled(on);
}

// False locks and true unlocks, despite the name. Itemized amounts are totals of their own rows,
// so btnItemizeClick passes false while such rows exist and true once they are gone.
void ResvtnGeneralPricing::LockForItemization(bool Enable)
{
    EnableAmountEdits(Enable);
    const bool on = Enable && !m_frame.ReadOnlyMode();
    TfmReservation *window = m_frame.ResForm();
    // While foreign currency is showing, the extra taxes, the Multi Currency button and the markup
    // fields keep the state they had.
    if (!m_frame.ResShowForeignCurr()) {
        if (window && window->HasMoreTaxesFrame())
            window->frResMoreTaxes()->SetTaxesReadOnly(on);
        m_frame.bMultiCurr->setEnabled(on);
        if (window && window->HasExpFareFrame())
            window->frResExpFare()->SetMarkUpDiscEnabled(on);
    }
    // Locked together with the edits, so traveler pricing cannot be switched on over itemized
    // amounts.
    m_frame.ckARC->setEnabled(on);
    // Without a window the edition is unknown, which matches neither case below and leaves the GST
    // button alone.
    const TCountryCodeType edition = window ? window->Edition() : TCountryCodeType::Ver_unknown;
    if (edition == TCountryCodeType::Ver_Australia || edition == TCountryCodeType::Ver_AMEA)
        m_frame.bTotalIncGST->setEnabled(on && m_frame.ckIncGst->isChecked());
}

// The list is emptied before the module is looked up, so without a module it ends up empty rather
// than showing old names. CountTravelers reads this list, so reload before counting.
void ResvtnGeneralPricing::ReloadTravelerNames()
{
    m_frame.gPassengers->clear();
    if (TdmRescardClient *module = m_frame.ResData()) {
        LookupList names;
        module->GetReservationPassengersList(names);
        m_frame.gPassengers->addItems(names.texts());
    }
}

// Counts different names in the list widget, not rows in the data set. Rows named A, B and A give
// 2, and names that differ only in case count separately. An empty list counts as one traveler, so
// the result is never zero.
int ResvtnGeneralPricing::CountTravelers() const
{
    if (m_frame.gPassengers->count() == 0)
        return 1;
    QSet<QString> names;
    for (int i = 0; i < m_frame.gPassengers->count(); ++i)
        names.insert(m_frame.gPassengers->item(i)->text());
    return int(names.size());
}

// Stops at the first row marked Y. The scan moves the data set's current row and leaves it on the
// first one, so a caller must not rely on its earlier position.
bool ResvtnGeneralPricing::AnyTravelerIncludesGST()
{
    TdmRescardClient *module = m_frame.ResData();
    if (!module || !module->cdsResvtnPass().isActive())
        return false;
    DataSet &travelers = module->cdsResvtnPass();
    bool any = false;
    for (travelers.first(); !travelers.eof() && !any; travelers.next())
        any = travelers.fieldByName(ResrvtnPassengersCols::INCLUDEGST).asString() == QLatin1String("Y");
    travelers.first();
    return any;
}

// Checked ARC goes to the pricing dialog whatever the category. Otherwise only Air and Rail do,
// and only without itemization or a multi-currency lock, since those already decide the amounts.
// An itemized Rail reservation therefore opens the plain list of names.
void ResvtnGeneralPricing::EditTravelers()
{
    const int category = m_frame.GetReservationTravelCategoryNo();
    if (m_frame.ckARC->isChecked()
        || (isAirOrRail(category) && !m_frame.HasItemization() && !m_frame.multiCurrencyLocked()))
        EditTravelerPricing();
    else
        EditTravelerList();
}

void ResvtnGeneralPricing::EditTravelerList()
{
    TfmPassengerList dialog(m_frame.ResData(), &m_frame);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The steps below depend on their order: the names are reloaded first because the count is
    // taken from them, and the totals come last because they may use the count.
    m_frame.markChanged();
    ReloadTravelerNames();
    m_frame.eNoPax->SetValue(CountTravelers());
    m_frame.CalculateResTotals();
}

// Opens the travelers' pricing rows and, once accepted, carries their totals back into the tab,
// the extra taxes and the expanded fare. The dialog's page is made inside LoadFrame and picked up
// by reference; it belongs to the dialog, so it can still be read after exec but not beyond this
// method.
void ResvtnGeneralPricing::EditTravelerPricing()
{
    TfmReservation *window = m_frame.ResForm();
    TdmRescardClient *module = m_frame.ResData();
    if (!window || !module)
        return;
    TfrmDataEntryListView dialog(&m_frame);
    TfrReservationDELVPassengers *page = nullptr;
    // The page is made by the dialog and takes the reservation's settings before it loads its rows.
    dialog.LoadFrame(
        [this, &page](QWidget *parent) -> TfrDataEntryListView * {
            page = new TfrReservationDELVPassengers(parent);
            page->listview->SortBy = m_frame.FPassengerSort;
            return page;
        },
        [this, window, module, &page](TfrDataEntryListView *) {
            page->listview->SortBy = m_frame.FPassengerSort;
            page->SetIssuedARC(m_frame.ckARC->isChecked());
            page->ValidAL = m_frame.eValidal->text();
            // A negative rate means the vendor has none, and the page keeps its own commission
            // default. Zero is a real rate and is passed on.
            if (window->VendorCommissionRate >= 0)
                page->Comm = window->VendorCommissionRate;
            // Canada prefers the reservation's own default rate when it is above -1, so a default
            // of 0 counts as set. Every other edition, and Canada without a default, uses the
            // window's rate.
            page->GSTRate = window->Edition() == TCountryCodeType::Ver_Canada && m_frame.FResDefaultGSTRate > -1
                                ? m_frame.FResDefaultGSTRate
                                : qint64(window->GSTRate);
            page->SetInvoiced(m_frame.Invoiced && m_frame.ckARC->isChecked());
            page->eResCurr->setText(m_frame.cbResCurr->currentText());
            page->eConvRate->SetValue(m_frame.ConvRate());
            page->SetForeignCurrShowing(m_frame.ResShowForeignCurr());
            module->cdsResvtnPass().first();
            page->ClearSelection();
        });
    // Filling the page is not an edit, so the changed mark is cleared before the user sees it.
    dialog.SetRecordChanged(false);

    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Read before the result is checked: a new sort order is kept even when the dialog is
    // cancelled.
    m_frame.FPassengerSort = page->listview->SortBy;
    if (!accepted)
        return;

    m_frame.markChanged();
    // Moves the Include GST box to the state found in the traveler rows. The box is set inside a
    // LoadingScope, which ends before IncludeGSTChanged is called, so the change is handled once
    // and outside loading. Nothing happens in the US edition or when the box already agrees.
    auto takeIncludeGst = [this](bool include) {
        if (m_frame.isUsEdition() || m_frame.ckIncGst->isChecked() == include)
            return;
        {
            const TfrResvtnGeneral::LoadingScope quiet(m_frame);
            m_frame.ckIncGst->setChecked(include);
        }
        m_frame.IncludeGSTChanged();
    };
    // With ARC checked the travelers' totals are taken even when they are all zero; without it, at
    // least one amount must have been entered, otherwise the tab goes back to free entry.
    if (m_frame.ckARC->isChecked() || page->HasPassAmount()) {
        TfrResvtnMoreTaxes *taxes = window->frResMoreTaxes();
        TfrResvtnExpandedFare *fare = window->frResExpFare();
        // Settled before the totals are written, so the travelers' amounts below replace anything
        // this change recalculates.
        takeIncludeGst(AnyTravelerIncludesGST());
        const TfrResvtnGeneral::LoadingScope quiet(m_frame);
        m_frame.edBase->SetValue(page->TotalBase());
        m_frame.edTax->SetValue(page->TotalTax());
        m_frame.edCommission->SetValue(page->TotalComm());
        // One rate cannot describe a sum of rows: 100.00 at 5 % and 200.00 at 10 % have no common
        // entered rate. The rates are zeroed and the amounts stand alone.
        m_frame.edTaxPercent->SetValue(0);
        m_frame.edCommPercent->SetValue(0);
        {
            // Loading is tracked per frame, so the scope on the General tab does not quiet the
            // taxes frame; it needs its own, as does the fare frame further down.
            const TfrResvtnGeneral::LoadingScope quietTaxes(*taxes);
            taxes->rbPlusAppTaxes->setVisible(page->TotalTax() <= 0);
            // The reset comes first, then the first tax line takes the travelers' whole tax. In
            // the other order the reset could wipe the amount just written.
            taxes->ResetMoreTaxFields(true);
            taxes->dTax1->SetValue(page->TotalTax());
            taxes->dTax1Rate->SetValue(0);
        }
        if (m_frame.isUsEdition()) {
            m_frame.edFare->SetValue(page->TotalBase() + page->TotalTax());
        } else {
            m_frame.dClientGSTRate->SetValue(0);
            m_frame.eClientGst->SetValue(page->TotalClientGST());
            m_frame.setCommGst(page->TotalCommGST(), m_frame.commGstRate());
            if (m_frame.ckIncGst->isChecked())
                m_frame.FCommIncGST = page->TotalComm() + page->TotalCommGST();
            // Base 500.00, tax 60.00 and client GST 25.00 give 585.00 here; the US branch leaves
            // GST out and gives 560.00.
            m_frame.edFare->SetValue(page->TotalBase() + page->TotalTax() + page->TotalClientGST());
        }
        {
            const TfrResvtnGeneral::LoadingScope quietFare(*fare);
            fare->dHighFare->SetValue(page->TotalHighFare());
            fare->dLowFare->SetValue(page->TotalLowFare());
            fare->cbFareCode->setEditText(page->FareCode());
            fare->cbAdjust->setCurrentIndex(page->TotalAdj());
            fare->dAdjAmt->SetValue(page->TotalAdjAmt());
            fare->lPerFare->clear();
            fare->lPerAdjust->clear();
        }
        // An adjustment type without a positive amount is treated as no adjustment.
        m_frame.SetGenFieldsAccToExpFare(page->TotalAdjAmt() <= 0 ? 0 : page->TotalAdj());
        // Builds on edFare, so it must follow the fare calculation above. With a fare of 585.00
        // and an adjustment of 10.00, a markup shows 595.00 and a discount 575.00.
        switch (page->TotalAdj()) {
        case TfrReservationDELVPassengers::Markup:
            m_frame.dAfterAdjAmt->SetValue(m_frame.edFare->Value() + page->TotalAdjAmt());
            break;
        case TfrReservationDELVPassengers::Discount:
            m_frame.dAfterAdjAmt->SetValue(m_frame.edFare->Value() - page->TotalAdjAmt());
            break;
        default: m_frame.dAfterAdjAmt->SetValue(m_frame.edFare->Value()); break;
        }
        SetAmountEntryMode(ResvtnAmountEntryMode::FromTravelers);
    } else {
        takeIncludeGst(AnyTravelerIncludesGST());
        SetAmountEntryMode(ResvtnAmountEntryMode::Free);
    }
    // The quiet scopes of the branch above have ended by now, so this calculation runs as for an
    // ordinary change.
    m_frame.CalculateResTotals();
    ReloadTravelerNames();
    const TfrResvtnGeneral::LoadingScope quiet(m_frame);
    m_frame.eNoPax->SetValue(CountTravelers());
}

// Carries the typed amounts into the traveler's row so that switching to traveler pricing does not
// lose them. It applies only to Air and Rail with exactly one traveler: with several there is no
// rule for dividing the amounts, and then nothing is copied.
void ResvtnGeneralPricing::CopyAmountsToSingleTraveler()
{
    TfmReservation *window = m_frame.ResForm();
    TdmRescardClient *module = m_frame.ResData();
    if (!window || !module || !isAirOrRail(m_frame.GetReservationTravelCategoryNo()))
        return;
    DataSet &travelers = module->cdsResvtnPass();
    if (!travelers.isActive() || travelers.recordCount() != 1)
        return;
    // Typed amounts are per charged unit while a traveler row holds a total. A base of 100.00 with
    // a multiplier of 3 is stored as 300.00. Rates are copied as they are, because multiplying
    // both would count the units twice.
    const qint64 count = m_frame.GetChargedAsMultiplier();
    TfrResvtnMoreTaxes *taxes = window->frResMoreTaxes();
    TfrResvtnExpandedFare *fare = window->frResExpFare();
    travelers.first();
    travelers.edit();
    setTravelerCents(travelers, ResrvtnPassengersCols::BASE, m_frame.edBase->Value() * count);
    setTravelerCents(travelers, ResrvtnPassengersCols::TAX, m_frame.edTax->Value() * count);
    setTravelerNumber(travelers, ResrvtnPassengersCols::TAXPERCENT, m_frame.edTaxPercent->Value());
    setTravelerCents(travelers, ResrvtnPassengersCols::COMMISSION, m_frame.edCommission->Value() * count);
    setTravelerNumber(travelers, ResrvtnPassengersCols::COMMPERCENT, m_frame.edCommPercent->Value());
    // The four extra taxes have numbered columns, TAX1AMT and TAX1RATE up to TAX4AMT and TAX4RATE,
    // matched to the edits by the same number.
    for (int n = 1; n <= 4; ++n) {
        travelers.fieldByName(QStringLiteral("TAX%1AMT").arg(n))
            .setAsAmount(Currency::fromCents(taxes->taxEdit(n)->Value() * count));
        travelers.fieldByName(QStringLiteral("TAX%1RATE").arg(n)).setAsLargeInt(taxes->rateEdit(n)->Value());
    }
    // The US edition has no GST, so the columns are emptied rather than set to zero.
    if (m_frame.isUsEdition()) {
        for (const ColumnName gst : {ResrvtnPassengersCols::CLIENTGSTAMT, ResrvtnPassengersCols::CLIENTGSTRATE,
                                     ResrvtnPassengersCols::INCLUDEGST, ResrvtnPassengersCols::COMMGSTAMT,
                                     ResrvtnPassengersCols::COMMGSTRATE})
            travelers.fieldByName(gst).clear();
    } else {
        setTravelerCents(travelers, ResrvtnPassengersCols::CLIENTGSTAMT, m_frame.eClientGst->Value() * count);
        setTravelerNumber(travelers, ResrvtnPassengersCols::CLIENTGSTRATE, m_frame.dClientGSTRate->Value());
        travelers.fieldByName(ResrvtnPassengersCols::INCLUDEGST)
            .setAsString(m_frame.ckIncGst->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
        setTravelerCents(travelers, ResrvtnPassengersCols::COMMGSTAMT, m_frame.commGstAmount() * count);
        setTravelerNumber(travelers, ResrvtnPassengersCols::COMMGSTRATE, m_frame.commGstRate());
    }
    setTravelerCents(travelers, ResrvtnPassengersCols::HIGHFARE, fare->dHighFare->Value());
    setTravelerCents(travelers, ResrvtnPassengersCols::LOWFARE, fare->dLowFare->Value());
    Field &fareCode = travelers.fieldByName(ResrvtnPassengersCols::FARECODE);
    // An empty fare code is stored as a cleared field, not as an empty string.
    if (fare->cbFareCode->currentText().isEmpty())
        fareCode.clear();
    else
        fareCode.setAsString(fare->cbFareCode->currentText());
    // Stores the data value attached to the chosen entry, not its position in the box.
    setTravelerNumber(travelers, ResrvtnPassengersCols::ADJUSTMENTTYPE, fare->cbAdjust->currentData().toInt());
    setTravelerCents(travelers, ResrvtnPassengersCols::ADJUSTMENTAMT, fare->dAdjAmt->Value() * count);
    setTravelerNumber(travelers, ResrvtnPassengersCols::ADJUSTMENTRATE, fare->dAdjRate->Value());
    travelers.post();
}

// Adds up the traveler rows and writes the sums over the amounts in the tab. If the traveler data
// is not active the sums stay zero and zeros are written, so call it only when the travelers are
// meant to be the source of the amounts.
void ResvtnGeneralPricing::SumPassengerAmounts()
{
    TfmReservation *window = m_frame.ResForm();
    TdmRescardClient *module = m_frame.ResData();
    if (!window || !module)
        return;
    qint64 base = 0;
    qint64 tax = 0;
    qint64 commission = 0;
    qint64 clientGst = 0;
    DataSet &travelers = module->cdsResvtnPass();
    if (travelers.isActive()) {
        for (travelers.first(); !travelers.eof(); travelers.next()) {
            base += travelerRowCents(travelers, ResrvtnPassengersCols::BASE);
            tax += travelerRowCents(travelers, ResrvtnPassengersCols::TAX);
            commission += travelerRowCents(travelers, ResrvtnPassengersCols::COMMISSION);
            clientGst += travelerRowCents(travelers, ResrvtnPassengersCols::CLIENTGSTAMT);
        }
        // The scan ran past the last row, so the data set is put back on its first.
        travelers.first();
    }
    const bool us = m_frame.isUsEdition();
    {
        const TfrResvtnGeneral::LoadingScope quiet(m_frame);
        m_frame.edBase->SetValue(base);
        m_frame.edTax->SetValue(tax);
        m_frame.edCommission->SetValue(commission);
        m_frame.edTaxPercent->SetValue(0);
        m_frame.edCommPercent->SetValue(0);
        if (!us) {
            m_frame.eClientGst->SetValue(clientGst);
            m_frame.dClientGSTRate->SetValue(0);
        }
        // Travelers of 200.00 plus 20.00 tax and 300.00 plus 30.00 tax give a fare of 550.00;
        // outside the US edition their client GST is added.
        m_frame.edFare->SetValue(base + tax + (us ? 0 : clientGst));
    }
    TfrResvtnMoreTaxes *taxes = window->frResMoreTaxes();
    const TfrResvtnGeneral::LoadingScope quietTaxes(*taxes);
    // All tax goes into the first line and the other three are not touched, so the caller has to
    // reset them beforehand, as ckARCClick does.
    taxes->dTax1->SetValue(tax);
    taxes->dTax1Rate->SetValue(0);
}

// The box already has its new state when this runs. Checking it makes the travelers the source of
// the amounts and shows the airline; unchecking hides the airline and frees the amounts if no
// traveler carries any.
void ResvtnGeneralPricing::ckARCClick()
{
    TfmReservation *window = m_frame.ResForm();
    if (m_frame.IsLoading() || !window)
        return;
    m_frame.markChanged();
    const bool filterVendors
        = window->Context().newRescardDefaults && window->Context().newRescardDefaults->FilterVenProf;
    if (m_frame.ckARC->isChecked()) {
        m_frame.lAir->setVisible(true);
        m_frame.eValidal->setVisible(true);
        // Only an empty airline is filled in, so a code that is already there is kept.
        if (m_frame.eValidal->text().isEmpty())
            m_frame.eValidal->setText(m_frame.sIntID);
        // Makes room for the airline box plus a gap of 5 pixels; the other branch passes 0 to take
        // that room back.
        m_frame.PositionTravelCategory(m_frame.eValidal->width() + 5, filterVendors);
        // This must come before the next two calls. It reads the base, the commission and the four
        // tax lines, which the reset and the summing then overwrite. For a single Air traveler
        // with base 200.00 and multiplier 2, the row gets 400.00, the sum brings 400.00 back into
        // edBase, and SetAmountEntryMode sets the charge choice to its first entry.
        CopyAmountsToSingleTraveler();
        window->frResMoreTaxes()->ResetMoreTaxFields(true);
        SumPassengerAmounts();
        SetAmountEntryMode(ResvtnAmountEntryMode::FromTravelers);
        m_frame.cbResCurr->setEnabled(false);
    } else {
        m_frame.eValidal->clear();
        m_frame.eValidal->setVisible(false);
        m_frame.lAir->setVisible(false);
        m_frame.PositionTravelCategory(0, filterVendors);
        // Air and Rail travelers can be priced without ARC, so their rows are kept; for other
        // categories the ARC fields are cleared.
        if (!isAirOrRail(m_frame.GetReservationTravelCategoryNo()))
            if (TdmRescardClient *module = m_frame.ResData())
                module->ClearARCFields();
        // Asked after the clearing, so the check sees the rows as they are now. Travelers that
        // still have amounts keep the tab locked.
        SetAmountEntryMode(ResvtnAmountEntryMode::CheckTravelers);
        m_frame.SetCurrencyBoxEnabled();
    }
    m_frame.CalculateResTotals();
}

// Opens the itemized amounts, offering the tab's amounts as a start, and takes the rows' totals
// back. Whether rows exist after the dialog decides if the tab is then locked or unlocked.
void ResvtnGeneralPricing::btnItemizeClick()
{
    TfmReservation *window = m_frame.ResForm();
    TdmRescardClient *module = m_frame.ResData();
    if (!window || !module)
        return;
    // A signed amount: the third entry of the box turns it negative. With base 500.00, commission
    // 50.00 and an adjustment of 20.00 under that entry, the page starts with base 480.00 and
    // commission 30.00.
    qint64 adjustment = 0;
    if (window->HasExpFareFrame()) {
        TfrResvtnExpandedFare *fare = window->frResExpFare();
        adjustment = fare->dAdjAmt->Value();
        if (fare->cbAdjust->currentIndex() == 2)
            adjustment = -adjustment;
    }
    TfrmDataEntryListView dialog(&m_frame);
    auto *page = dialog.LoadFrame<TfrReservationDELVItemizeAmount>();
    {
        const TfrResvtnGeneral::LoadingScope loading(*page);
        page->SetPrintOption(m_frame.PrintItemOption);
        page->cbPassengers->clear();
        for (int i = 0; i < m_frame.gPassengers->count(); ++i)
            page->cbPassengers->addItem(m_frame.gPassengers->item(i)->text());
        // Adding the first name to an empty combo box selects it, so the selection is removed and
        // no traveler is chosen in advance.
        page->cbPassengers->setCurrentIndex(-1);
        // The amounts are offered only for the first item. Once rows exist, offering the full base
        // again would count it twice.
        if (module->cdsResvtnAmt().isEmpty()) {
            const qint64 base = m_frame.edBase->Value();
            const qint64 tax = m_frame.edTax->Value();
            TfrReservationDELVItemizeAmount::ShowAmount(page->edBase, Currency::fromCents(base + adjustment));
            TfrReservationDELVItemizeAmount::ShowAmount(page->edTax, Currency::fromCents(tax));
            TfrReservationDELVItemizeAmount::ShowAmount(
                page->edComm, Currency::fromCents(m_frame.edCommission->Value() + adjustment));
            page->edTotalFare->setText(TfrReservationDELVItemizeAmount::AmountText(Currency::fromCents(base + tax)));
        }
        // With an adjustment, the base and commission shown no longer match the entered
        // percentages, so these are not handed over as defaults.
        if (adjustment == 0) {
            page->SetDefaultTax(int(m_frame.edTaxPercent->Value()));
            page->SetDefaultComm(int(m_frame.edCommPercent->Value()));
        }
        // Trimming removes the leading space when no charge choice is selected, leaving just
        // Total:.
        page->lTotal->setText((m_frame.cbChargedAs->currentText() + QStringLiteral(" Total:")).trimmed());
    }
    dialog.SetRecordChanged(false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Asked again after the dialog, because the user may have added the first row or deleted the
    // last one.
    if (m_frame.HasItemization()) {
        TfrResvtnMoreTaxes *taxes = window->frResMoreTaxes();
        {
            const TfrResvtnGeneral::LoadingScope quiet(m_frame);
            m_frame.edBase->SetValue(page->TotalBase().toCents());
            m_frame.edTax->SetValue(page->TotalTax().toCents());
            m_frame.edCommission->SetValue(page->TotalComm().toCents());
            m_frame.edTaxPercent->SetValue(0);
            m_frame.edCommPercent->SetValue(0);
        }
        {
            const TfrResvtnGeneral::LoadingScope quietTaxes(*taxes);
            taxes->rbPlusAppTaxes->setVisible(page->TotalTax().toCents() <= 0);
            taxes->ResetMoreTaxFields(false);
            taxes->dTax1->SetValue(page->TotalTax().toCents());
        }
        // Set before CalculateFromBase, so that the calculation runs with itemization marked. The
        // item totals must already be in the edits by then, and the lock follows once the totals
        // are done.
        window->WithItemize = true;
        window->CalculateFromBase();
        m_frame.CalculateResTotals();
        LockForItemization(false);
    } else {
        LockForItemization(true);
    }
    // Reached only after the dialog is accepted, so cancelling keeps the former print option,
    // unlike the sort order in EditTravelerPricing.
    m_frame.PrintItemOption = page->PrintOption();
    m_frame.markChanged();
}
