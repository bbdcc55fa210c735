// The General tab's currencies: the agency or vendor currency of the amounts,
// the conversion rate, the agency-currency view and the multi-currency dialog.

#include "features/rescards/ui/tfrresvtngeneral.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reference/client/tdmconvrateclient.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/tfmrescurrency.h"
#include "features/rescards/ui/tfmrescurrview.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/rescards/ui/tfrresvtnexpandedfare.h"
#include "features/rescards/ui/tfrresvtnmoretaxes.h"
#include "features/settings/client/ksglobalsettings.h"
#include "ui/messagepresenter.h"
#include "ui/velorctl.h"
#include "util/amountrounding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

/// Every vendor- and client-currency column of a reservation, cleared together by the dialog.
constexpr const char *kCurrencyColumns[] = {
    "VENDORCURRENCY", "CLIENTCURRENCY", "VENDORBASEAMT",  "VENDORTAXAMT",  "VENDORTAXRATE",
    "VENDORCOMMAMT",  "VENDORCOMMRATE", "AGENCYCONVRATE", "CLIENTCONVRATE", "CLIENTBASEAMT",
    "CLIENTTAXAMT",   "CLIENTTAXRATE",  "CLIENTCOMMAMT",  "CLIENTCOMMRATE"};

/// The vendor-currency columns a switch back to the agency currency clears.
constexpr const char *kVendorColumns[] = {"VENDORCURRENCY", "VENDORBASEAMT",  "VENDORTAXAMT", "VENDORTAXRATE",
                                          "VENDORCOMMAMT",  "VENDORCOMMRATE", "AGENCYCONVRATE"};

// Only a browsing row is switched to edit. A row already being edited or inserted keeps its state,
// so a pending insert is not disturbed. Code that calls this finishes with post().
void editRow(DataSet &ds)
{
    if (ds.state() == DataSetState::Browse)
        ds.edit();
}

// Reads a money column as whole cents, the unit the tab's edits and the dialogs work in, so an
// amount of 123.45 comes back as 12345.
qint64 currencyCents(const DataSet &ds, const char *name)
{
    return ds.fieldByName(QLatin1String(name)).asAmount().toCents();
}

qint64 currencyNumber(const DataSet &ds, const char *name)
{
    return ds.fieldByName(QLatin1String(name)).asLargeInt();
}

// Wraps the cents in a Currency first, so that 12345 is stored as the amount 123.45 and not as a
// plain number. Rates and percentages do not go through here; they are written with
// setAsLargeInt().
void setCurrencyCents(DataSet &ds, const char *name, qint64 cents)
{
    ds.fieldByName(QLatin1String(name)).setAsAmount(Currency::fromCents(cents));
}

/// A rate above 0, else null.
void setRateOrNull(DataSet &ds, const char *name, qint64 rate)
{
    if (rate > 0)
        ds.fieldByName(QLatin1String(name)).setAsLargeInt(rate);
    else
        ds.fieldByName(QLatin1String(name)).clear();
}

/// An empty code stays null.
void setCode(DataSet &ds, const char *name, const QString &code)
{
    if (code.isEmpty())
        ds.fieldByName(QLatin1String(name)).clear();
    else
        ds.fieldByName(QLatin1String(name)).setAsString(code);
}

} // namespace

// False as long as there is no reservation window, so callers need no check of their own.
bool TfrResvtnGeneral::TracksForeignCurrency() const
{
    return ResForm() && ResForm()->FResTrackForeignCurr;
}

// FHasMultiCurrency alone does not mean locked. ShowAgencyCurrency(false) raises it too while
// foreign currency is tracked, and there the vendor amounts are typed on this tab. Only without
// tracking, when the amounts come from the multi-currency dialog, does the flag count as a lock.
bool TfrResvtnGeneral::multiCurrencyLocked() const
{
    return FHasMultiCurrency && !TracksForeignCurrency();
}

// The rate is an integer in ten-thousandths, so 1.25 is 12500. A blank edit counts as 0, which the
// other methods treat as "no rate".
qint64 TfrResvtnGeneral::ConvRate() const
{
    return eConvRate->text().trimmed().isEmpty() ? 0 : eConvRate->Value();
}

// Cents times ten-thousandths, divided by 10000, gives cents again: a base of 20000 (200.00) at a
// rate of 12500 (1.25) makes 250000000 / 10000 = 25000, or 250.00. Multiplying before the division
// keeps the fraction until the one rounding at the end.
qint64 TfrResvtnGeneral::GetAgencyBase()
{
    return AmountRounding::DivideRoundAmount(edBase->Value() * ConvRate(), 10000);
}

// Converted and rounded on its own, not worked out from the agency base and the percentage, so
// agency base plus agency tax can differ by a cent from the converted sum of the two.
qint64 TfrResvtnGeneral::GetAgencyTax()
{
    return AmountRounding::DivideRoundAmount(edTax->Value() * ConvRate(), 10000);
}

qint64 TfrResvtnGeneral::GetAgencyComm()
{
    return AmountRounding::DivideRoundAmount(edCommission->Value() * ConvRate(), 10000);
}

// A percentage is a ratio of two amounts in the same currency, so the conversion rate does not
// touch it. The commission rate is passed through for the same reason.
qint64 TfrResvtnGeneral::GetAgencyTaxRate()
{
    return edTaxPercent->Value();
}

qint64 TfrResvtnGeneral::GetAgencyCommRate()
{
    return edCommPercent->Value();
}

// Neither opens nor posts the row, so the caller must have it in edit or insert state and post it
// afterwards. Whichever branch runs, the TOTAL columns receive the amounts for the agency side.
void TfrResvtnGeneral::writeCurrencyAmounts(DataSet &ds)
{
    // With a foreign currency the edits hold vendor amounts. They go unchanged to the VENDOR
    // columns, and their converted values go to the TOTAL columns. At a rate of 12500 a typed base
    // of 20000 is stored as VENDORBASEAMT 200.00 and TOTALBASE 250.00.
    if (ResShowForeignCurr()) {
        setCode(ds, "VENDORCURRENCY", cbResCurr->currentText());
        setCurrencyCents(ds, "VENDORBASEAMT", edBase->Value());
        setCurrencyCents(ds, "VENDORTAXAMT", edTax->Value());
        ds.fieldByName(QStringLiteral("VENDORTAXRATE")).setAsLargeInt(edTaxPercent->Value());
        setCurrencyCents(ds, "VENDORCOMMAMT", edCommission->Value());
        ds.fieldByName(QStringLiteral("VENDORCOMMRATE")).setAsLargeInt(edCommPercent->Value());
        ds.fieldByName(QStringLiteral("AGENCYCONVRATE")).setAsLargeInt(ConvRate());
        setCurrencyCents(ds, "TOTALBASE", GetAgencyBase());
        setCurrencyCents(ds, "TOTALTAX", GetAgencyTax());
        ds.fieldByName(QStringLiteral("TOTALTAXPERCENT")).setAsLargeInt(GetAgencyTaxRate());
        setCurrencyCents(ds, "TOTALCOMMISSION", GetAgencyComm());
        ds.fieldByName(QStringLiteral("TOTALCOMMPERCENT")).setAsLargeInt(GetAgencyCommRate());
        return;
    }
    // Typed here or summed from the travelers or itemized amounts, the tab shows the reservation's amounts.
    setCurrencyCents(ds, "TOTALBASE", edBase->Value());
    setCurrencyCents(ds, "TOTALTAX", edTax->Value());
    ds.fieldByName(QStringLiteral("TOTALTAXPERCENT")).setAsLargeInt(edTaxPercent->Value());
    setCurrencyCents(ds, "TOTALCOMMISSION", edCommission->Value());
    ds.fieldByName(QStringLiteral("TOTALCOMMPERCENT")).setAsLargeInt(edCommPercent->Value());
}

// Hides all the currency controls first and then shows one of two sets, so it can be run again
// after a change of mode without leaving controls of the other set behind. bResCurr, lConvRate and
// eConvRate stay hidden here; ShowAgencyCurrency(false) is what brings them up.
void TfrResvtnGeneral::ArrangeCurrencyControls()
{
    // The braced list needs a single element type, hence the casts to QWidget.
    for (QWidget *w : {static_cast<QWidget *>(bMultiCurr), static_cast<QWidget *>(lAgencyCurr),
                       static_cast<QWidget *>(edAgencyCurr), static_cast<QWidget *>(lResCurr),
                       static_cast<QWidget *>(bResCurr), static_cast<QWidget *>(cbResCurr),
                       static_cast<QWidget *>(lConvRate), static_cast<QWidget *>(eConvRate)})
        w->setVisible(false);
    TfmReservation *window = ResForm();
    const TKSGlobalSettings *settings = window ? window->Context().globalSettings : nullptr;
    // Without a window, without settings or with the option switched off, everything stays hidden.
    if (!settings || !settings->ResEnableMultiCurr())
        return;
    // The two sets exclude each other: with tracking the user picks the currency in cbResCurr,
    // without it the agency code is shown next to the button for the multi-currency dialog.
    const bool tracks = TracksForeignCurrency();
    bMultiCurr->setVisible(!tracks);
    lAgencyCurr->setVisible(!tracks);
    edAgencyCurr->setVisible(!tracks);
    cbResCurr->setVisible(tracks);
    lResCurr->setVisible(tracks);
}

// Switches the tab between agency amounts (true) and vendor amounts (false). It only arranges
// controls and sets FHasMultiCurrency; clearing stored vendor amounts and fetching a rate are left
// to ReservationCurrencyChanged().
void TfrResvtnGeneral::ShowAgencyCurrency(bool IsAgency)
{
    TfmReservation *window = ResForm();
    lResCurr->setVisible(IsAgency);
    bResCurr->setVisible(!IsAgency);
    lConvRate->setVisible(!IsAgency);
    eConvRate->setVisible(!IsAgency);
    ckIncGst->setEnabled(IsAgency);
    ckARC->setEnabled(IsAgency);
    FHasMultiCurrency = !IsAgency;
    // Vendor-currency amounts are typed here like agency ones; travelers and items keep theirs.
    lockAmounts();
    // When the amounts come from the travelers, the tax and expanded-fare frames keep the state
    // they have.
    if (window && !FHasPassengerAmts) {
        window->frResMoreTaxes()->SetTaxesReadOnly(IsAgency);
        window->frResExpFare()->SetMarkUpDiscEnabled(IsAgency);
        window->frResExpFare()->SetHighLowFareEnabed(IsAgency);
    }
    if (!IsAgency) {
        // Unticking emits toggled, which runs SetCurrencyBoxEnabled(), so the currency box no
        // longer counts this tick against itself.
        if (ckIncGst->isChecked())
            ckIncGst->setChecked(false);
        ckIncGst->setEnabled(false);
        ckARC->setEnabled(false);
    }
}

// Read the argument as "unlocked": true enables the amount edits and the GST controls, false
// disables them. The dialog passes true after the currencies were cleared and false after changed
// ones were saved.
void TfrResvtnGeneral::SetMultiCurrencyLock(bool Enable)
{
    ckARC->setEnabled(Enable);
    for (TDecimalEdit *edit : {edBase, edTax, edTaxPercent, edCommission, edCommPercent})
        edit->setEnabled(Enable);
    // The tick follows the argument as well, so this changes a value and not just the enabled
    // state. The toggled signal then updates the currency box.
    ckIncGst->setChecked(Enable);
    ckIncGst->setEnabled(Enable);
    eClientGst->setEnabled(Enable);
    dClientGSTRate->setEnabled(Enable);
    bTotalIncGST->setEnabled(Enable);
    {
        // The client GST goes back to zero in both directions. The loading scope keeps handlers
        // that test IsLoading() from taking this for user input.
        const LoadingScope quiet(*this);
        eClientGst->SetValue(0);
        dClientGSTRate->SetValue(0);
    }
    if (TfmReservation *window = ResForm())
        window->frResMoreTaxes()->SetTaxesReadOnly(Enable);
}

// Puts the last accepted code back after the user declined a change. Without the loading scope the
// restored three-letter code would set off ReservationCurrencyChanged() again through
// editTextChanged.
void TfrResvtnGeneral::restoreCurrentCurrency()
{
    const LoadingScope quiet(*this);
    const int at = cbResCurr->findText(CurrentCurrency);
    if (at >= 0)
        cbResCurr->setCurrentIndex(at);
    // Also covers a code that is not in the list, where findText() returns -1 and no index is
    // selected.
    cbResCurr->setEditText(CurrentCurrency);
}

// Runs in a fixed order: ask, clear the fare savings, switch to the vendor or back to the agency
// currency, and remember the new code last. A "No" returns before anything but the box text has
// been touched.
void TfrResvtnGeneral::ReservationCurrencyChanged()
{
    TfmReservation *window = ResForm();
    if (!window)
        return;
    const QString currency = cbResCurr->currentText();
    TfrResvtnExpandedFare *fare = window->frResExpFare();
    bool clearFareSavings = false;
    // The question appears only if there is something to lose and the code really differs from the
    // accepted one.
    if ((fare->HasMarkupDiscount() || fare->HasHighLowFare()) && currency != CurrentCurrency) {
        if (!MessagePresenter::instance().askYesNo(
                this, tr("Changing the Reservation Currency will clear Fare Saving and Markup/Discounts.  Do you "
                         "want to continue? "))) {
            restoreCurrentCurrency();
            cbResCurr->setFocus();
            return;
        }
        clearFareSavings = true;
    }
    TdmRescardClient *module = ResData();
    if (clearFareSavings) {
        if (FHasPassengerAmts && module)
            module->ClearPassengerExpandedFare();
        fare->ClearMarkUpDiscount();
        fare->SetGeneralTabFields();
        fare->ClearHighLowFare();
    }
    const QString agency = edAgencyCurr->text();
    if (currency != agency) {
        TfrResvtnMoreTaxes *taxes = window->frResMoreTaxes();
        // The breakdown of taxes no longer fits the new currency, so it is reset and the tab's
        // whole tax becomes the first tax line. The scope belongs to the tax frame, whose edits
        // are being filled.
        taxes->ResetMoreTaxFields(false);
        {
            const LoadingScope quiet(*taxes);
            taxes->dTax1->SetValue(edTax->Value());
            taxes->dTax1Rate->SetValue(edTaxPercent->Value());
        }
        // A tax summed from the travelers must not be typed over here.
        edTax->setEnabled(!FHasPassengerAmts);
        edTaxPercent->setEnabled(!FHasPassengerAmts);
        ShowAgencyCurrency(false);
        TdmConvRateClient *rates = window->Context().convRates;
        // 0 stands for "no rate", whether there is no rate client or it returns none.
        const qint64 rate = rates ? rates->GetConversionRate(agency, currency) : 0;
        {
            // Set quietly because eConvRateValueChanged() would otherwise show its error for a
            // rate of 0, and would convert the travelers' amounts a second time for any other
            // rate.
            const LoadingScope quiet(*this);
            eConvRate->SetValue(rate);
        }
        // Without a rate the user has to type one. The travelers' amounts are then converted by
        // eConvRateValueChanged() once a nonzero value is entered.
        if (rate == 0)
            eConvRate->setFocus();
        else if (FHasPassengerAmts && module)
            module->UpdatePassengerAgencyCurrAmts(rate);
    } else {
        if (FHasPassengerAmts && module)
            module->ResetPassengerAgencyCurrAmts();
        ClearVendorCurrencyAmounts();
        ShowAgencyCurrency(true);
    }
    // Stored only now, since the comparison above and restoreCurrentCurrency() both need the
    // previous code.
    CurrentCurrency = currency;
    ShowTotalsCurrency();
    markChanged();
}

// Acts only on an existing reservation with a data set. The travelers' foreign amounts are cleared
// before the reservation's own columns.
void TfrResvtnGeneral::ClearVendorCurrencyAmounts()
{
    TfmReservation *window = ResForm();
    if (!window || window->IsNewRecord() || !dataSet)
        return;
    if (FHasPassengerAmts && ResData())
        ResData()->ClearPassengerForeignCurrAmts();
    DataSet &ds = *dataSet;
    editRow(ds);
    for (const char *column : kVendorColumns)
        ds.fieldByName(QLatin1String(column)).clear();
    // If the row was already being edited, editRow() joined that edit, so this posts its other
    // pending changes too.
    ds.post();
}

// Does nothing unless the currency box is in use. isHidden() is true only for a widget hidden
// explicitly, so the labels are also set while the tab itself is not on screen yet.
void TfrResvtnGeneral::ShowTotalsCurrency()
{
    TfmReservation *window = ResForm();
    if (!window || cbResCurr->isHidden())
        return;
    const QString currency = cbResCurr->currentText();
    if (auto *totals = window->findChild<QGroupBox *>(QStringLiteral("gbReservation")))
        totals->setTitle(tr("Reservation Totals") + QStringLiteral(" (") + currency + u')');
    // For USD the currency labels are hidden; any other code shows them.
    const bool showSymbols = currency != QLatin1String("USD");
    static const char *const labels[] = {"lFareCurr", "lBaseCurr", "lTaxCurr",  "lCommCurr",
                                         "lNetFareCurr", "lDiscCurr", "lTotalCurr"};
    for (QLabel *label : std::as_const(window->CurrencyLabels)) {
        const QString name = label->objectName();
        const bool listed = std::any_of(std::begin(labels), std::end(labels),
                                        [&](const char *n) { return name == QLatin1String(n); });
        // Labels are matched by object name. lClientCurr joins the list only outside the US
        // edition, and a label that does not match keeps its visibility.
        if (listed || (name == QLatin1String("lClientCurr") && window->Edition() != TCountryCodeType::Ver_US))
            label->setVisible(showSymbols);
    }
}

// Has to run again whenever one of its conditions changes; for the two check boxes
// connectCurrencyReactions() sees to that. Being invoiced blocks the box only while foreign
// currency is tracked.
void TfrResvtnGeneral::SetCurrencyBoxEnabled()
{
    cbResCurr->setEnabled(!ReadOnlyMode() && !ckARC->isChecked() && !ckIncGst->isChecked()
                          && !(Invoiced && TracksForeignCurrency()));
}

// A blank edit counts as zero here too. After the error the travelers' amounts keep their earlier
// conversion until a usable rate is entered.
void TfrResvtnGeneral::eConvRateValueChanged()
{
    if (ConvRate() == 0) {
        MessagePresenter::instance().showError(this, tr("Conversion Rate cannot be zero."));
        eConvRate->setFocus();
        return;
    }
    if (FHasPassengerAmts && ResData())
        ResData()->UpdatePassengerAgencyCurrAmts(ConvRate());
}

void TfrResvtnGeneral::connectCurrencyReactions()
{
    connect(cbResCurr->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        // Turns typed letters into capitals. setText() does not emit textEdited, so this does not
        // call itself, but it moves the cursor to the end, hence the saved position.
        if (text != text.toUpper()) {
            const int at = cbResCurr->lineEdit()->cursorPosition();
            cbResCurr->lineEdit()->setText(text.toUpper());
            cbResCurr->lineEdit()->setCursorPosition(at);
        }
    });
    connect(cbResCurr, &QComboBox::editTextChanged, this, [this](const QString &text) {
        if (IsLoading())
            return;
        // Three capitals count as a complete code: "EU" waits for more, "EUR" is applied at once,
        // and "eur" is passed over until it has been capitalized.
        if (text.size() == 3 && text == text.toUpper())
            ReservationCurrencyChanged();
    });
    connect(cbResCurr->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // Catches what the handler above leaves out, a code of another length or an emptied box,
        // and only once the user has finished editing, so that half-typed codes do not trigger a
        // change.
        if (!IsLoading() && cbResCurr->currentText().size() != 3 && cbResCurr->currentText() != CurrentCurrency)
            ReservationCurrencyChanged();
    });
    connect(eConvRate, &QLineEdit::textChanged, this, [this] { markChanged(); });
    connect(eConvRate, &TDecimalEdit::OnValueChanged, this, [this] {
        // Rates set by code inside a loading scope skip the zero check and the conversion of the
        // travelers' amounts.
        if (!IsLoading())
            eConvRateValueChanged();
    });
    // toggled also fires when code changes the tick, so the currency box follows
    // ShowAgencyCurrency() and SetMultiCurrencyLock() as well as the user.
    connect(ckIncGst, &QCheckBox::toggled, this, [this] { SetCurrencyBoxEnabled(); });
    connect(ckARC, &QCheckBox::toggled, this, [this] { SetCurrencyBoxEnabled(); });
    connect(bResCurr, &QPushButton::clicked, this, [this] { bResCurrClick(); });
    connect(bMultiCurr, &QPushButton::clicked, this, [this] { bMultiCurrClick(); });
}

// Hands the tab's amounts to the dialog as a starting point. Only the conversion rate comes back,
// and only if the dialog was accepted with a change.
void TfrResvtnGeneral::bResCurrClick()
{
    TfmReservation *window = ResForm();
    TfmResCurrView dialog(window ? window->Context().globalSettings : nullptr, this);
    QString caption;
    const qint64 count = GetChargedAsMultiplier(&caption);
    dialog.SetChargedAs(int(count));
    // The caption is passed on only when a positive charged-as entry is selected; otherwise the
    // type stays empty.
    dialog.SetChargedAsType(cbChargedAs->currentData().toInt() > 0 ? caption : QString());
    dialog.ResBase = edBase->Value();
    dialog.ResTax = edTax->Value();
    dialog.ResComm = edCommission->Value();
    dialog.ResTaxRate = edTaxPercent->Value();
    dialog.ResCommRate = edCommPercent->Value();
    dialog.SetConvRate(ConvRate());
    // Must follow the assignments above, because it calculates from them.
    dialog.CalculateAmountsFromRes();
    if (dialog.exec() == QDialog::Accepted && dialog.RecordChanged()) {
        const LoadingScope quiet(*this);
        eConvRate->SetValue(dialog.ConvRate());
        markChanged();
    }
}

// Fills the dialog from the row and the tab, then either clears all currency columns or saves the
// dialog's values. Cancelling leaves both row and tab as they were.
void TfrResvtnGeneral::bMultiCurrClick()
{
    TfmReservation *window = ResForm();
    if (!window || !dataSet)
        return;
    DataSet &ds = *dataSet;
    TfmResCurrency dialog(window->Context().convRates, this);
    dialog.dmRes = ResData();
    dialog.HasMultiCurrency = FHasMultiCurrency;
    {
        // LoadCurrencyDialog: the reservation's columns and the tab's agency amounts.
        const TfmKSBase::LoadingScope loading(dialog);
        // Raised while the fields are filled and dropped again before exec(), so that the dialog
        // reacts to the user but not to the loading.
        dialog.IsLoading = true;
        const QString vendor = ds.fieldByName(QStringLiteral("VENDORCURRENCY")).asString();
        const QString client = ds.fieldByName(QStringLiteral("CLIENTCURRENCY")).asString();
        dialog.eAgencyCurrency->setText(edAgencyCurr->text());
        dialog.eVendorCurr->setEditText(vendor);
        dialog.eClientCurrency->setEditText(client);
        // Treated as new only if the reservation itself is new and at least one of the two codes
        // is missing.
        dialog.IsNewRecord = (vendor.isEmpty() || client.isEmpty()) && window->IsNewRecord();
        dialog.eVBase->SetValue(currencyCents(ds, "VENDORBASEAMT"));
        dialog.eVTax->SetValue(currencyCents(ds, "VENDORTAXAMT"));
        dialog.eVTaxPer->SetValue(currencyNumber(ds, "VENDORTAXRATE"));
        dialog.eVComm->SetValue(currencyCents(ds, "VENDORCOMMAMT"));
        dialog.eVCommPer->SetValue(currencyNumber(ds, "VENDORCOMMRATE"));
        // Total fare is not read from a column but added up: a base of 20000 and a tax of 1500
        // show 21500. The client side does the same below.
        dialog.eVTotFare->SetValue(dialog.eVBase->Value() + dialog.eVTax->Value());
        // A stored rate below 1 (ten-thousandths) counts as none.
        const qint64 agencyRate = currencyNumber(ds, "AGENCYCONVRATE");
        TfmResCurrency::SetRate(dialog.eAgencyConvRate, agencyRate >= 1 ? agencyRate : 0);
        // The agency side comes from the tab and not from the row, so amounts typed but not yet
        // saved are included.
        dialog.eABase->SetValue(edBase->Value());
        dialog.eATax->SetValue(edTax->Value());
        dialog.eATaxPer->SetValue(edTaxPercent->Value());
        dialog.eAComm->SetValue(edCommission->Value());
        dialog.eACommPer->SetValue(edCommPercent->Value());
        dialog.eATotFare->SetValue(edFare->Value());
        const qint64 clientRate = currencyNumber(ds, "CLIENTCONVRATE");
        TfmResCurrency::SetRate(dialog.eClientConvRate, clientRate >= 1 ? clientRate : 0);
        dialog.eCBase->SetValue(currencyCents(ds, "CLIENTBASEAMT"));
        dialog.eCTax->SetValue(currencyCents(ds, "CLIENTTAXAMT"));
        dialog.eCTaxPer->SetValue(currencyNumber(ds, "CLIENTTAXRATE"));
        dialog.eCComm->SetValue(currencyCents(ds, "CLIENTCOMMAMT"));
        dialog.eCCommPer->SetValue(currencyNumber(ds, "CLIENTCOMMRATE"));
        dialog.eCTotFare->SetValue(dialog.eCBase->Value() + dialog.eCTax->Value());
        dialog.IsLoading = false;
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (dialog.MultiCurrCleared) {
        editRow(ds);
        for (const char *column : kCurrencyColumns)
            ds.fieldByName(QLatin1String(column)).clear();
        ds.post();
        markChanged();
        // Takes the tab out of multi-currency mode: the flag is dropped first, then the amount
        // edits and GST controls are enabled again.
        FHasMultiCurrency = false;
        lockAmounts();
        SetMultiCurrencyLock(true);
    } else {
        // SaveCurrencyDialog
        editRow(ds);
        setCode(ds, "VENDORCURRENCY", dialog.eVendorCurr->currentText());
        setCode(ds, "CLIENTCURRENCY", dialog.eClientCurrency->currentText());
        setCurrencyCents(ds, "VENDORBASEAMT", dialog.eVBase->Value());
        setCurrencyCents(ds, "VENDORTAXAMT", dialog.eVTax->Value());
        ds.fieldByName(QStringLiteral("VENDORTAXRATE")).setAsLargeInt(dialog.eVTaxPer->Value());
        setCurrencyCents(ds, "VENDORCOMMAMT", dialog.eVComm->Value());
        ds.fieldByName(QStringLiteral("VENDORCOMMRATE")).setAsLargeInt(dialog.eVCommPer->Value());
        setRateOrNull(ds, "AGENCYCONVRATE", TfmResCurrency::RateOf(dialog.eAgencyConvRate));
        {
            // The agency amounts return to the tab together, without handlers that test
            // IsLoading() reacting to a half-updated set.
            const LoadingScope quiet(*this);
            edBase->SetValue(dialog.eABase->Value());
            edTax->SetValue(dialog.eATax->Value());
            edTaxPercent->SetValue(dialog.eATaxPer->Value());
            edCommission->SetValue(dialog.eAComm->Value());
            edCommPercent->SetValue(dialog.eACommPer->Value());
            edFare->SetValue(dialog.eATotFare->Value());
            dAfterAdjAmt->SetValue(edFare->Value());
        }
        if (window->HasExpFareFrame())
            window->frResExpFare()->SetGeneralTabFields();
        // Same step as in ReservationCurrencyChanged(): the old breakdown is dropped and the new
        // tax becomes the first line. It must come after the tab's edits were filled, since it
        // reads them.
        TfrResvtnMoreTaxes *taxes = window->frResMoreTaxes();
        taxes->ResetMoreTaxFields(false);
        {
            const LoadingScope quiet(*taxes);
            taxes->dTax1->SetValue(edTax->Value());
            taxes->dTax1Rate->SetValue(edTaxPercent->Value());
        }
        // The commission was just replaced quietly, so its GST is worked out again here. With a
        // commission of 10000 and a GST of 1000, FCommIncGST becomes 11000.
        if (ckIncGst->isChecked()) {
            const qint64 commGst = AmountRounding::RateOfNearest(edCommission->Value(), commGstRate());
            setCommGst(commGst, commGstRate());
            FCommIncGST = edCommission->Value() + commGst;
        }
        setRateOrNull(ds, "CLIENTCONVRATE", TfmResCurrency::RateOf(dialog.eClientConvRate));
        setCurrencyCents(ds, "CLIENTBASEAMT", dialog.eCBase->Value());
        setCurrencyCents(ds, "CLIENTTAXAMT", dialog.eCTax->Value());
        ds.fieldByName(QStringLiteral("CLIENTTAXRATE")).setAsLargeInt(dialog.eCTaxPer->Value());
        setCurrencyCents(ds, "CLIENTCOMMAMT", dialog.eCComm->Value());
        ds.fieldByName(QStringLiteral("CLIENTCOMMRATE")).setAsLargeInt(dialog.eCCommPer->Value());
        ds.post();
        // Accepting without a change still writes the row but neither marks the reservation
        // changed nor locks the tab. The lock comes after the GST step above because it unticks
        // ckIncGst.
        if (dialog.RecordChanged()) {
            markChanged();
            FHasMultiCurrency = true;
            SetMultiCurrencyLock(false);
        }
    }
    // Needed after clearing and after saving alike, as the tab's amounts or GST may have been set
    // without their usual reactions.
    CalculateResTotals();
}
