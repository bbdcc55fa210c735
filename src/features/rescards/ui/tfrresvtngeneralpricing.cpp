// The General tab's pricing sources: amounts typed here, summed from the
// travelers' pricing rows or from itemized amounts, and the ARC box that
// prices a reservation per traveler.

#include "features/rescards/ui/tfrresvtngeneral.h"

#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/tfmpassengerlist.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/rescards/ui/tfrmdataentrylistview.h"
#include "features/rescards/ui/tfrreservationdelvitemizeamount.h"
#include "features/rescards/ui/tfrreservationdelvpassengers.h"
#include "features/rescards/ui/tfrresvtnexpandedfare.h"
#include "features/rescards/ui/tfrresvtnmoretaxes.h"
#include "features/reference/client/tnewrescarddefaults.h"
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

namespace {

// Amounts pass between the traveler rows and the tab's edits as whole cents: 12.50 in the row
// comes back as 1250. Sums and products are then done on integers, with no rounding on the way.
qint64 travelerRowCents(const DataSet &row, const char *column)
{
    return row.fieldByName(QLatin1String(column)).asAmount().toCents();
}

void setTravelerCents(DataSet &row, const char *column, qint64 value)
{
    row.fieldByName(QLatin1String(column)).setAsAmount(Currency::fromCents(value));
}

// For percent and rate columns and the adjustment type. The number is stored as it stands in the
// control, without the cents conversion of setTravelerCents.
void setTravelerNumber(DataSet &row, const char *column, qint64 value)
{
    row.fieldByName(QLatin1String(column)).setAsLargeInt(value);
}

// Air and rail are the categories that can be priced per traveler without the ARC box.
// EditTravelers, CopyAmountsToSingleTraveler and ckARCClick base their choice on this test.
bool isAirOrRail(int category)
{
    return category == TfrResvtnGeneral::Air || category == TfrResvtnGeneral::Rail;
}

} // namespace

// Decides whether amounts may be typed on the tab. Free unlocks them, CheckTravelers unlocks them
// unless the travelers already hold amounts, and the remaining mode, FromTravelers, locks them.
// Without a data module CheckTravelers finds no traveler amounts and unlocks.
void TfrResvtnGeneral::SetAmountEntryMode(AmountEntryMode mode)
{
    bool unlocked = mode == AmountEntryMode::Free;
    if (mode == AmountEntryMode::CheckTravelers)
        unlocked = !(ResData() && ResData()->HasResPassengerAmounts());
    // Set from the mode alone, before read-only is considered. The flag therefore says where the
    // amounts come from, not whether the edits happen to be enabled.
    FHasPassengerAmts = !unlocked;
    const bool on = unlocked && !ReadOnlyMode();
    // The client GST controls need two things: amounts that may be typed, and a ticked GST box.
    // Unlocking the amounts with the box clear leaves them disabled.
    const bool gstOn = on && ckIncGst->isChecked();
    TfmReservation *window = ResForm();
    if (window && window->HasMoreTaxesFrame()) {
        window->frResMoreTaxes()->SetTaxesReadOnly(on);
        if (!isUsEdition())
            window->frResMoreTaxes()->SetCommGSTReadOnly(gstOn);
    }
    for (QWidget *control : {static_cast<QWidget *>(edBase), static_cast<QWidget *>(edTax),
                             static_cast<QWidget *>(edCommission), static_cast<QWidget *>(edTaxPercent),
                             static_cast<QWidget *>(edCommPercent), static_cast<QWidget *>(ckIncGst),
                             static_cast<QWidget *>(btnItemize), static_cast<QWidget *>(bMultiCurr),
                             static_cast<QWidget *>(cbChargedAs)})
        control->setEnabled(on);
    for (QWidget *gst : {static_cast<QWidget *>(eClientGst), static_cast<QWidget *>(dClientGSTRate),
                         static_cast<QWidget *>(bTotalIncGST)})
        gst->setEnabled(gstOn);
    if (!unlocked) {
        // Amounts from the travelers are totals: charged once.
        const LoadingScope quiet(*this);
        // The multiplier has to go back to the first choice, because the traveler sums already
        // cover the whole reservation and a remaining "charged as 2" would count them twice.
        cbChargedAs->setCurrentIndex(0);
    }
    if (window && window->HasExpFareFrame()) {
        window->frResExpFare()->SetHighLowFareEnabed(on);
        window->frResExpFare()->SetMarkUpDiscEnabled(on);
    }
}

// Switches only the typed amounts and percents. Read-only wins: passing true on a read-only
// reservation still leaves the edits disabled.
void TfrResvtnGeneral::EnableAmountEdits(bool Enable)
{
    const bool on = Enable && !ReadOnlyMode();
    for (TDecimalEdit *edit : {edBase, edTax, edTaxPercent, edCommission, edCommPercent})
        edit->setEnabled(on);
}

// The parameter runs against the name: false locks the tab because itemized amounts now supply the
// figures, and true releases it again. btnItemizeClick passes false when itemization exists after
// the dialog and true when none is left.
void TfrResvtnGeneral::LockForItemization(bool Enable)
{
    EnableAmountEdits(Enable);
    const bool on = Enable && !ReadOnlyMode();
    TfmReservation *window = ResForm();
    // While foreign currency amounts are showing, the controls in this block keep the state they
    // had. The ARC box below is switched either way, so per-traveler pricing cannot be turned on
    // over itemized amounts.
    if (!ResShowForeignCurr()) {
        if (window && window->HasMoreTaxesFrame())
            window->frResMoreTaxes()->SetTaxesReadOnly(on);
        bMultiCurr->setEnabled(on);
        if (window && window->HasExpFareFrame())
            window->frResExpFare()->SetMarkUpDiscEnabled(on);
    }
    ckARC->setEnabled(on);
    // Without a window the edition is unknown, which matches neither edition tested below, so the
    // GST total button is left untouched.
    const TCountryCodeType edition = window ? window->Edition() : TCountryCodeType::Ver_unknown;
    if (edition == TCountryCodeType::Ver_Australia || edition == TCountryCodeType::Ver_AMEA)
        bTotalIncGST->setEnabled(on && ckIncGst->isChecked());
}

// Refills the list from the data module. Without a module it stays empty, which CountTravelers
// reports as one traveler. Run this before counting, since the count is taken from the list and
// not from the dataset.
void TfrResvtnGeneral::ReloadTravelerNames()
{
    gPassengers->clear();
    if (TdmRescardClient *module = ResData()) {
        LookupList names;
        module->GetReservationPassengersList(names);
        gPassengers->addItems(names.texts());
    }
}

// Counts distinct names, so a traveler listed on two rows counts once: "A", "B", "A" gives 2. An
// empty list gives 1, so the passenger count never falls to zero here.
int TfrResvtnGeneral::CountTravelers() const
{
    if (gPassengers->count() == 0)
        return 1;
    QSet<QString> names;
    for (int i = 0; i < gPassengers->count(); ++i)
        names.insert(gPassengers->item(i)->text());
    return int(names.size());
}

// True when at least one traveler row has INCLUDEGST set to "Y". The walk stops early on a match,
// and the cursor is put back on the first row in either case, not on the row that was current
// before.
bool TfrResvtnGeneral::AnyTravelerIncludesGST()
{
    TdmRescardClient *module = ResData();
    if (!module || !module->cdsResvtnPass().isActive())
        return false;
    DataSet &travelers = module->cdsResvtnPass();
    bool any = false;
    for (travelers.first(); !travelers.eof() && !any; travelers.next())
        any = travelers.fieldByName(QStringLiteral("INCLUDEGST")).asString() == QLatin1String("Y");
    travelers.first();
    return any;
}

void TfrResvtnGeneral::EditTravelers()
{
    const int category = GetReservationTravelCategoryNo();
    // A ticked ARC box always leads to the pricing page. Otherwise it opens only for air or rail,
    // and only while neither itemized amounts nor a currency lock governs the figures. The
    // remaining cases get the plain name list.
    if (ckARC->isChecked() || (isAirOrRail(category) && !HasItemization() && !multiCurrencyLocked()))
        EditTravelerPricing();
    else
        EditTravelerList();
}

void TfrResvtnGeneral::EditTravelerList()
{
    TfmPassengerList dialog(ResData(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    markChanged();
    // The names must be reloaded before the count, because CountTravelers reads the list widget.
    // The totals come last so that they are worked out with the new count.
    ReloadTravelerNames();
    eNoPax->SetValue(CountTravelers());
    CalculateResTotals();
}

// Runs the per-traveler pricing page and, when it is accepted, takes its totals over into this
// tab, the taxes frame and the expanded fare frame. If neither the ARC box nor a traveler amount
// calls for that, the tab goes back to typed amounts.
void TfrResvtnGeneral::EditTravelerPricing()
{
    TfmReservation *window = ResForm();
    TdmRescardClient *module = ResData();
    if (!window || !module)
        return;
    TfrmDataEntryListView dialog(this);
    TfrReservationDELVPassengers *page = nullptr;
    dialog.LoadFrame([this, &page](QWidget *parent) -> TfrDataEntryListView * {
        page = new TfrReservationDELVPassengers(parent);
        page->listview->SortBy = FPassengerSort;
        return page;
    });
    // The page is made and loaded by the dialog; it is loaded again with the reservation's settings.
    page->listview->SortBy = FPassengerSort;
    page->SetIssuedARC(ckARC->isChecked());
    page->ValidAL = eValidal->text();
    // A negative vendor commission rate means there is none to pass on, so the page keeps its own
    // value. A rate of 0 is passed on.
    if (window->VendorCommissionRate >= 0)
        page->Comm = window->VendorCommissionRate;
    // The Canadian edition prefers the reservation's default GST rate, and 0 counts as a valid
    // default because the test is for more than -1. In other cases the window's rate is used.
    page->GSTRate = window->Edition() == TCountryCodeType::Ver_Canada && FResDefaultGSTRate > -1
                        ? FResDefaultGSTRate
                        : qint64(window->GSTRate);
    page->SetInvoiced(Invoiced && ckARC->isChecked());
    page->eResCurr->setText(cbResCurr->currentText());
    page->eConvRate->SetValue(ConvRate());
    page->SetForeignCurrShowing(ResShowForeignCurr());
    module->cdsResvtnPass().first();
    page->ClearSelection();
    // The load has to follow the settings above so that the rows are shown with them. The changed
    // flag is reset afterwards, so that filling the page does not count as an edit by the user.
    page->LoadFrameFromData();
    page->AfterDataEntryApplied();
    dialog.SetRecordChanged(false);

    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The sort order is kept even when the dialog is cancelled. Anything below this point happens
    // only on acceptance.
    FPassengerSort = page->listview->SortBy;
    if (!accepted)
        return;

    markChanged();
    // Brings the GST box in line with the travelers. It does nothing in the US edition or when the
    // box already agrees. The box is set under a LoadingScope and IncludeGSTChanged is then called
    // directly, after that scope has ended.
    auto takeIncludeGst = [this](bool include) {
        if (isUsEdition() || ckIncGst->isChecked() == include)
            return;
        {
            const LoadingScope quiet(*this);
            ckIncGst->setChecked(include);
        }
        IncludeGSTChanged();
    };
    if (ckARC->isChecked() || page->HasPassAmount()) {
        TfrResvtnMoreTaxes *taxes = window->frResMoreTaxes();
        TfrResvtnExpandedFare *fare = window->frResExpFare();
        takeIncludeGst(AnyTravelerIncludesGST());
        const LoadingScope quiet(*this);
        edBase->SetValue(page->TotalBase());
        edTax->SetValue(page->TotalTax());
        edCommission->SetValue(page->TotalComm());
        // The totals may combine travelers with different percents, so no single percent describes
        // them. Zero leaves the summed amounts standing on their own.
        edTaxPercent->SetValue(0);
        edCommPercent->SetValue(0);
        {
            const LoadingScope quietTaxes(*taxes);
            taxes->rbPlusAppTaxes->setVisible(page->TotalTax() <= 0);
            taxes->ResetMoreTaxFields(true);
            // The tax total goes into the first tax field after the reset. In the other order the
            // reset would work on the value just placed.
            taxes->dTax1->SetValue(page->TotalTax());
            taxes->dTax1Rate->SetValue(0);
        }
        if (isUsEdition()) {
            edFare->SetValue(page->TotalBase() + page->TotalTax());
        } else {
            dClientGSTRate->SetValue(0);
            eClientGst->SetValue(page->TotalClientGST());
            setCommGst(page->TotalCommGST(), commGstRate());
            // With GST included, the commission is also kept as a gross figure: 100.00 commission
            // and 5.00 GST on it give 105.00.
            if (ckIncGst->isChecked())
                FCommIncGST = page->TotalComm() + page->TotalCommGST();
            edFare->SetValue(page->TotalBase() + page->TotalTax() + page->TotalClientGST());
        }
        {
            const LoadingScope quietFare(*fare);
            fare->dHighFare->SetValue(page->TotalHighFare());
            fare->dLowFare->SetValue(page->TotalLowFare());
            fare->cbFareCode->setEditText(page->FareCode());
            fare->cbAdjust->setCurrentIndex(page->TotalAdj());
            fare->dAdjAmt->SetValue(page->TotalAdjAmt());
            fare->lPerFare->clear();
            fare->lPerAdjust->clear();
        }
        // An adjustment amount of zero or less is passed on as type 0, whatever type the page
        // reports.
        SetGenFieldsAccToExpFare(page->TotalAdjAmt() <= 0 ? 0 : page->TotalAdj());
        // The type gives the amount its direction. With a fare of 880.00 and an adjustment of
        // 20.00, a markup shows 900.00, a discount 860.00 and any other type 880.00. edFare must
        // already hold the new total here.
        switch (page->TotalAdj()) {
        case TfrReservationDELVPassengers::Markup: dAfterAdjAmt->SetValue(edFare->Value() + page->TotalAdjAmt()); break;
        case TfrReservationDELVPassengers::Discount: dAfterAdjAmt->SetValue(edFare->Value() - page->TotalAdjAmt()); break;
        default: dAfterAdjAmt->SetValue(edFare->Value()); break;
        }
        SetAmountEntryMode(AmountEntryMode::FromTravelers);
    } else {
        takeIncludeGst(AnyTravelerIncludesGST());
        SetAmountEntryMode(AmountEntryMode::Free);
    }
    // Runs after the branch's LoadingScope has closed, with the fields from either branch in
    // place.
    CalculateResTotals();
    ReloadTravelerNames();
    const LoadingScope quiet(*this);
    eNoPax->SetValue(CountTravelers());
}

// Moves the typed amounts into the traveler's row when exactly one exists. With several travelers
// there is no rule for splitting them, so the rows stay as they are. It also does nothing outside
// air and rail.
void TfrResvtnGeneral::CopyAmountsToSingleTraveler()
{
    TfmReservation *window = ResForm();
    TdmRescardClient *module = ResData();
    if (!window || !module || !isAirOrRail(GetReservationTravelCategoryNo()))
        return;
    DataSet &travelers = module->cdsResvtnPass();
    if (!travelers.isActive() || travelers.recordCount() != 1)
        return;
    // The tab holds an amount per charged unit, while the traveler's row holds the total. A base
    // of 500.00 charged as 2 is stored as 1000.00. Percents and rates are copied without the
    // multiplier, since they do not grow with the count.
    const qint64 count = GetChargedAsMultiplier();
    TfrResvtnMoreTaxes *taxes = window->frResMoreTaxes();
    TfrResvtnExpandedFare *fare = window->frResExpFare();
    travelers.first();
    travelers.edit();
    setTravelerCents(travelers, "BASE", edBase->Value() * count);
    setTravelerCents(travelers, "TAX", edTax->Value() * count);
    setTravelerNumber(travelers, "TAXPERCENT", edTaxPercent->Value());
    setTravelerCents(travelers, "COMMISSION", edCommission->Value() * count);
    setTravelerNumber(travelers, "COMMPERCENT", edCommPercent->Value());
    // Fills TAX1AMT to TAX4AMT and the matching RATE columns from the taxes frame. ckARCClick
    // resets that frame right after this call, so the values must be taken here.
    for (int n = 1; n <= 4; ++n) {
        travelers.fieldByName(QStringLiteral("TAX%1AMT").arg(n))
            .setAsAmount(Currency::fromCents(taxes->taxEdit(n)->Value() * count));
        travelers.fieldByName(QStringLiteral("TAX%1RATE").arg(n)).setAsLargeInt(taxes->rateEdit(n)->Value());
    }
    if (isUsEdition()) {
        // In the US edition the GST columns are cleared instead of being set to zero, so values
        // left from earlier do not stay in the row.
        for (const char *gst : {"CLIENTGSTAMT", "CLIENTGSTRATE", "INCLUDEGST", "COMMGSTAMT", "COMMGSTRATE"})
            travelers.fieldByName(QLatin1String(gst)).clear();
    } else {
        setTravelerCents(travelers, "CLIENTGSTAMT", eClientGst->Value() * count);
        setTravelerNumber(travelers, "CLIENTGSTRATE", dClientGSTRate->Value());
        travelers.fieldByName(QStringLiteral("INCLUDEGST"))
            .setAsString(ckIncGst->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
        setTravelerCents(travelers, "COMMGSTAMT", commGstAmount() * count);
        setTravelerNumber(travelers, "COMMGSTRATE", commGstRate());
    }
    setTravelerCents(travelers, "HIGHFARE", fare->dHighFare->Value());
    setTravelerCents(travelers, "LOWFARE", fare->dLowFare->Value());
    Field &fareCode = travelers.fieldByName(QStringLiteral("FARECODE"));
    if (fare->cbFareCode->currentText().isEmpty())
        fareCode.clear();
    else
        fareCode.setAsString(fare->cbFareCode->currentText());
    setTravelerNumber(travelers, "ADJUSTMENTTYPE", fare->cbAdjust->currentData().toInt());
    setTravelerCents(travelers, "ADJUSTMENTAMT", fare->dAdjAmt->Value() * count);
    setTravelerNumber(travelers, "ADJUSTMENTRATE", fare->dAdjRate->Value());
    travelers.post();
}

// Replaces the tab's amounts with the sums of the traveler rows. An inactive dataset gives zeros,
// and that overwrites whatever was typed. Call CopyAmountsToSingleTraveler first if typed amounts
// are to survive.
void TfrResvtnGeneral::SumPassengerAmounts()
{
    TfmReservation *window = ResForm();
    TdmRescardClient *module = ResData();
    if (!window || !module)
        return;
    qint64 base = 0;
    qint64 tax = 0;
    qint64 commission = 0;
    qint64 clientGst = 0;
    DataSet &travelers = module->cdsResvtnPass();
    if (travelers.isActive()) {
        for (travelers.first(); !travelers.eof(); travelers.next()) {
            base += travelerRowCents(travelers, "BASE");
            tax += travelerRowCents(travelers, "TAX");
            commission += travelerRowCents(travelers, "COMMISSION");
            clientGst += travelerRowCents(travelers, "CLIENTGSTAMT");
        }
        travelers.first();
    }
    const bool us = isUsEdition();
    {
        const LoadingScope quiet(*this);
        edBase->SetValue(base);
        edTax->SetValue(tax);
        edCommission->SetValue(commission);
        edTaxPercent->SetValue(0);
        edCommPercent->SetValue(0);
        if (!us) {
            eClientGst->SetValue(clientGst);
            dClientGSTRate->SetValue(0);
        }
        // The fare includes client GST except in the US edition. Bases of 400.00 and 350.00, taxes
        // of 50.00 and 45.00 and GST of 20.00 and 15.00 make 880.00, or 845.00 in the US edition.
        edFare->SetValue(base + tax + (us ? 0 : clientGst));
    }
    TfrResvtnMoreTaxes *taxes = window->frResMoreTaxes();
    const LoadingScope quietTaxes(*taxes);
    taxes->dTax1->SetValue(tax);
    taxes->dTax1Rate->SetValue(0);
}

// Switches between pricing per traveler and typed amounts. Clicks are ignored while the tab is
// loading, so filling in a stored reservation does not rewrite its amounts.
void TfrResvtnGeneral::ckARCClick()
{
    TfmReservation *window = ResForm();
    if (IsLoading() || !window)
        return;
    markChanged();
    const bool filterVendors = window->Context().newRescardDefaults && window->Context().newRescardDefaults->FilterVenProf;
    if (ckARC->isChecked()) {
        lAir->setVisible(true);
        eValidal->setVisible(true);
        // Only a blank field is filled in. Clearing the box below empties the field, so ticking it
        // again brings back sIntID and not the earlier text.
        if (eValidal->text().isEmpty())
            eValidal->setText(sIntID);
        PositionTravelCategory(eValidal->width() + 5, filterVendors);
        // The order matters: the typed amounts go to the traveler first, then the tax fields are
        // reset, then the sums come back from the rows. Summing first would replace the typed
        // amounts before they were copied.
        CopyAmountsToSingleTraveler();
        window->frResMoreTaxes()->ResetMoreTaxFields(true);
        SumPassengerAmounts();
        SetAmountEntryMode(AmountEntryMode::FromTravelers);
        cbResCurr->setEnabled(false);
    } else {
        eValidal->clear();
        eValidal->setVisible(false);
        lAir->setVisible(false);
        PositionTravelCategory(0, filterVendors);
        // Air and rail travelers can be priced without the ARC box, so their fields are kept. For
        // other categories they are cleared before CheckTravelers looks for remaining traveler
        // amounts.
        if (!isAirOrRail(GetReservationTravelCategoryNo()))
            if (TdmRescardClient *module = ResData())
                module->ClearARCFields();
        SetAmountEntryMode(AmountEntryMode::CheckTravelers);
        SetCurrencyBoxEnabled();
    }
    CalculateResTotals();
}

// Opens the itemizing page, seeded from the tab, and on acceptance takes its totals back. Whether
// the tab is then locked depends on whether itemized amounts exist at that point.
void TfrResvtnGeneral::btnItemizeClick()
{
    TfmReservation *window = ResForm();
    TdmRescardClient *module = ResData();
    if (!window || !module)
        return;
    qint64 adjustment = 0;
    if (window->HasExpFareFrame()) {
        TfrResvtnExpandedFare *fare = window->frResExpFare();
        adjustment = fare->dAdjAmt->Value();
        // The adjustment is given a sign so it can simply be added: an amount of 20.00 with the
        // choice at index 2 becomes -20.00, and a base of 500.00 is offered as 480.00.
        if (fare->cbAdjust->currentIndex() == 2)
            adjustment = -adjustment;
    }
    TfrmDataEntryListView dialog(this);
    auto *page = dialog.LoadFrame<TfrReservationDELVItemizeAmount>();
    {
        const LoadingScope loading(*page);
        page->SetPrintOption(PrintItemOption);
        page->cbPassengers->clear();
        for (int i = 0; i < gPassengers->count(); ++i)
            page->cbPassengers->addItem(gPassengers->item(i)->text());
        page->cbPassengers->setCurrentIndex(-1);
        // The amounts are offered only when nothing has been itemized yet. Existing items already
        // account for the reservation.
        if (module->cdsResvtnAmt().isEmpty()) {
            const qint64 base = edBase->Value();
            const qint64 tax = edTax->Value();
            TfrReservationDELVItemizeAmount::ShowAmount(page->edBase, Currency::fromCents(base + adjustment));
            TfrReservationDELVItemizeAmount::ShowAmount(page->edTax, Currency::fromCents(tax));
            TfrReservationDELVItemizeAmount::ShowAmount(page->edComm,
                                                        Currency::fromCents(edCommission->Value() + adjustment));
            page->edTotalFare->setText(TfrReservationDELVItemizeAmount::AmountText(Currency::fromCents(base + tax)));
        }
        // The percents are offered as defaults only without an adjustment. Once base and
        // commission have been shifted by it, they need no longer stand in the ratio the percents
        // describe.
        if (adjustment == 0) {
            page->SetDefaultTax(int(edTaxPercent->Value()));
            page->SetDefaultComm(int(edCommPercent->Value()));
        }
        page->lTotal->setText((cbChargedAs->currentText() + QStringLiteral(" Total:")).trimmed());
    }
    dialog.SetRecordChanged(false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Asked after the dialog has closed, so it reflects items added or removed there.
    if (HasItemization()) {
        TfrResvtnMoreTaxes *taxes = window->frResMoreTaxes();
        {
            const LoadingScope quiet(*this);
            edBase->SetValue(page->TotalBase().toCents());
            edTax->SetValue(page->TotalTax().toCents());
            edCommission->SetValue(page->TotalComm().toCents());
            edTaxPercent->SetValue(0);
            edCommPercent->SetValue(0);
        }
        {
            const LoadingScope quietTaxes(*taxes);
            taxes->rbPlusAppTaxes->setVisible(page->TotalTax().toCents() <= 0);
            taxes->ResetMoreTaxFields(false);
            taxes->dTax1->SetValue(page->TotalTax().toCents());
        }
        // The flag is set and the summed fields are filled before the window recalculates from the
        // base. The lock comes last, after both calculations.
        window->WithItemize = true;
        window->CalculateFromBase();
        CalculateResTotals();
        LockForItemization(false);
    } else {
        LockForItemization(true);
    }
    PrintItemOption = page->PrintOption();
    markChanged();
}
