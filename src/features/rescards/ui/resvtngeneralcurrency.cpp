// The General tab's currencies: the agency or vendor currency of the amounts,
// the conversion rate, the agency-currency view and the multi-currency dialog.

#include "features/rescards/ui/resvtngeneralcurrency.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reference/client/tdmconvrateclient.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/tfmrescurrency.h"
#include "features/rescards/ui/tfmrescurrview.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/rescards/ui/tfrresvtnexpandedfare.h"
#include "features/rescards/ui/tfrresvtngeneral.h"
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

namespace RescardReservationCols = RescardsTables::RescardReservationCols;

namespace {

/// Every vendor- and client-currency column of a reservation, cleared together by the dialog.
constexpr ColumnName kCurrencyColumns[] = {
    RescardReservationCols::VENDORCURRENCY, RescardReservationCols::CLIENTCURRENCY,
    RescardReservationCols::VENDORBASEAMT, RescardReservationCols::VENDORTAXAMT,
    RescardReservationCols::VENDORTAXRATE, RescardReservationCols::VENDORCOMMAMT,
    RescardReservationCols::VENDORCOMMRATE, RescardReservationCols::AGENCYCONVRATE,
    RescardReservationCols::CLIENTCONVRATE, RescardReservationCols::CLIENTBASEAMT,
    RescardReservationCols::CLIENTTAXAMT, RescardReservationCols::CLIENTTAXRATE,
    RescardReservationCols::CLIENTCOMMAMT, RescardReservationCols::CLIENTCOMMRATE};

/// The vendor-currency columns a switch back to the agency currency clears.
constexpr ColumnName kVendorColumns[] = {
    RescardReservationCols::VENDORCURRENCY, RescardReservationCols::VENDORBASEAMT,
    RescardReservationCols::VENDORTAXAMT, RescardReservationCols::VENDORTAXRATE,
    RescardReservationCols::VENDORCOMMAMT, RescardReservationCols::VENDORCOMMRATE,
    RescardReservationCols::AGENCYCONVRATE};

// Opens the row only from Browse. A row already in edit or insert is left alone, so a caller can
// use this without first knowing what state the record is in.
void editRow(DataSet &ds)
{
    if (ds.state() == DataSetState::Browse)
        ds.edit();
}

// Reads an amount column in whole hundredths, the unit the tab's amount edits work in: a stored
// 12.34 comes back as 1234.
qint64 currencyCents(const DataSet &ds, QStringView name)
{
    return ds.fieldByName(name).asAmount().toCents();
}

// Reads a rate as the integer it is stored as, with no scaling. Amounts must go through
// currencyCents() instead, or they would be off by the factor of 100.
qint64 currencyNumber(const DataSet &ds, QStringView name)
{
    return ds.fieldByName(name).asLargeInt();
}

// Counterpart of currencyCents(): takes hundredths, so 1234 is stored as 12.34. The row must
// already be in edit or insert, because nothing here opens it.
void setCurrencyCents(DataSet &ds, QStringView name, qint64 cents)
{
    ds.fieldByName(name).setAsAmount(Currency::fromCents(cents));
}

/// A rate above 0, else null.
void setRateOrNull(DataSet &ds, QStringView name, qint64 rate)
{
    // Serves the two conversion rates that come back from the multi-currency dialog.
    // writeCurrencyAmounts() stores its rate directly, so there an empty rate becomes 0 and not
    // null; bMultiCurrClick() reads either one back as no rate.
    if (rate > 0)
        ds.fieldByName(name).setAsLargeInt(rate);
    else
        ds.fieldByName(name).clear();
}

/// An empty code stays null.
void setCode(DataSet &ds, QStringView name, const QString &code)
{
    if (code.isEmpty())
        ds.fieldByName(name).clear();
    else
        ds.fieldByName(name).setAsString(code);
}

} // namespace

// False while the tab has no reservation window, so callers may ask at any time.
bool ResvtnGeneralCurrency::TracksForeignCurrency() const
{
    return m_frame.ResForm() && m_frame.ResForm()->FResTrackForeignCurr;
}

// FHasMultiCurrency alone does not mean locked. ShowAgencyCurrency(false) sets it too, for a
// reservation that tracks foreign currency, and there the amounts are typed on the tab. Only
// without tracking do they belong to the dialog.
bool ResvtnGeneralCurrency::multiCurrencyLocked() const
{
    return m_frame.FHasMultiCurrency && !TracksForeignCurrency();
}

// The rate is held in ten-thousandths: 1.25 is 12500. That is why the GetAgency methods divide by
// 10000 after multiplying.
qint64 ResvtnGeneralCurrency::ConvRate() const
{
    return m_frame.eConvRate->text().trimmed().isEmpty() ? 0 : m_frame.eConvRate->Value();
}

// Multiplies first and divides once, so only the final result is rounded. A base of 10.01 at
// 1.2345 is 1001 * 12345 = 12357345, which divided by 10000 gives 1236, or 12.36. With an empty
// rate the result is 0.
qint64 ResvtnGeneralCurrency::GetAgencyBase()
{
    return AmountRounding::DivideRoundAmount(m_frame.edBase->Value() * ConvRate(), 10000);
}

// Rounded separately from the base, so the two converted parts can differ from a converted sum by
// a hundredth. At 1.5000, a base of 0.01 and a tax of 0.01 each become 0.02, together 0.04, while
// 0.02 converted at once is 0.03.
qint64 ResvtnGeneralCurrency::GetAgencyTax()
{
    return AmountRounding::DivideRoundAmount(m_frame.edTax->Value() * ConvRate(), 10000);
}

qint64 ResvtnGeneralCurrency::GetAgencyComm()
{
    return AmountRounding::DivideRoundAmount(m_frame.edCommission->Value() * ConvRate(), 10000);
}

// A percentage is not converted: base and tax are multiplied by the same rate, so their ratio is
// the same in either currency.
qint64 ResvtnGeneralCurrency::GetAgencyTaxRate()
{
    return m_frame.edTaxPercent->Value();
}

qint64 ResvtnGeneralCurrency::GetAgencyCommRate()
{
    return m_frame.edCommPercent->Value();
}

// Copies the tab's amounts into a row the caller has already opened for editing, and leaves the
// posting to the caller. The TOTAL columns receive agency currency in both branches; what differs
// is whether the edits hold that currency already or have to be converted first. The vendor
// columns are not touched in the second branch, so clearing old ones is the job of
// ClearVendorCurrencyAmounts() or of the dialog.
void ResvtnGeneralCurrency::writeCurrencyAmounts(DataSet &ds)
{
    // With vendor currency on show, the edits go unchanged to the VENDOR columns and converted to
    // the TOTAL columns. A base of 200.00 at 1.1000 is stored as VENDORBASEAMT 200.00 and
    // TOTALBASE 220.00.
    if (m_frame.ResShowForeignCurr()) {
        setCode(ds, RescardReservationCols::VENDORCURRENCY, m_frame.cbResCurr->currentText());
        setCurrencyCents(ds, RescardReservationCols::VENDORBASEAMT, m_frame.edBase->Value());
        setCurrencyCents(ds, RescardReservationCols::VENDORTAXAMT, m_frame.edTax->Value());
        ds.fieldByName(RescardsTables::RescardReservationCols::VENDORTAXRATE).setAsLargeInt(m_frame.edTaxPercent->Value());
        setCurrencyCents(ds, RescardReservationCols::VENDORCOMMAMT, m_frame.edCommission->Value());
        ds.fieldByName(RescardsTables::RescardReservationCols::VENDORCOMMRATE).setAsLargeInt(m_frame.edCommPercent->Value());
        ds.fieldByName(RescardsTables::RescardReservationCols::AGENCYCONVRATE).setAsLargeInt(ConvRate());
        setCurrencyCents(ds, RescardReservationCols::TOTALBASE, GetAgencyBase());
        setCurrencyCents(ds, RescardReservationCols::TOTALTAX, GetAgencyTax());
        ds.fieldByName(RescardsTables::RescardReservationCols::TOTALTAXPERCENT).setAsLargeInt(GetAgencyTaxRate());
        setCurrencyCents(ds, RescardReservationCols::TOTALCOMMISSION, GetAgencyComm());
        ds.fieldByName(RescardsTables::RescardReservationCols::TOTALCOMMPERCENT).setAsLargeInt(GetAgencyCommRate());
        return;
    }
    // Typed here or summed from the travelers or itemized amounts, the tab shows the reservation's amounts.
    setCurrencyCents(ds, RescardReservationCols::TOTALBASE, m_frame.edBase->Value());
    setCurrencyCents(ds, RescardReservationCols::TOTALTAX, m_frame.edTax->Value());
    ds.fieldByName(RescardsTables::RescardReservationCols::TOTALTAXPERCENT).setAsLargeInt(m_frame.edTaxPercent->Value());
    setCurrencyCents(ds, RescardReservationCols::TOTALCOMMISSION, m_frame.edCommission->Value());
    ds.fieldByName(RescardsTables::RescardReservationCols::TOTALCOMMPERCENT).setAsLargeInt(m_frame.edCommPercent->Value());
}

// Hides every currency control first, then shows the set that applies, so a repeated call leaves
// nothing over from an earlier arrangement. The rate, its label and the view button are not shown
// again here; ShowAgencyCurrency(false) does that, so it has to come after this call.
void ResvtnGeneralCurrency::ArrangeCurrencyControls()
{
    for (QWidget *w : {static_cast<QWidget *>(m_frame.bMultiCurr), static_cast<QWidget *>(m_frame.lAgencyCurr),
                       static_cast<QWidget *>(m_frame.edAgencyCurr), static_cast<QWidget *>(m_frame.lResCurr),
                       static_cast<QWidget *>(m_frame.bResCurr), static_cast<QWidget *>(m_frame.cbResCurr),
                       static_cast<QWidget *>(m_frame.lConvRate), static_cast<QWidget *>(m_frame.eConvRate)})
        w->setVisible(false);
    TfmReservation *window = m_frame.ResForm();
    const TKSGlobalSettings *settings = window ? window->Context().globalSettings : nullptr;
    // Without a window, without settings or with multi-currency switched off, all the controls
    // stay hidden.
    if (!settings || !settings->ResEnableMultiCurr())
        return;
    // Two exclusive ways of working: a tracking reservation picks its currency in the box on the
    // tab, any other one shows the agency currency and opens the dialog with the button.
    const bool tracks = TracksForeignCurrency();
    m_frame.bMultiCurr->setVisible(!tracks);
    m_frame.lAgencyCurr->setVisible(!tracks);
    m_frame.edAgencyCurr->setVisible(!tracks);
    m_frame.cbResCurr->setVisible(tracks);
    m_frame.lResCurr->setVisible(tracks);
}

// Switches the tab between the two views without converting or storing an amount. The plain label
// and the view button trade places, and the rate is visible only for vendor currency.
void ResvtnGeneralCurrency::ShowAgencyCurrency(bool IsAgency)
{
    TfmReservation *window = m_frame.ResForm();
    m_frame.lResCurr->setVisible(IsAgency);
    m_frame.bResCurr->setVisible(!IsAgency);
    m_frame.lConvRate->setVisible(!IsAgency);
    m_frame.eConvRate->setVisible(!IsAgency);
    m_frame.ckIncGst->setEnabled(IsAgency);
    m_frame.ckARC->setEnabled(IsAgency);
    // multiCurrencyLocked() depends on this flag, so it takes its new value before the amounts are
    // locked again below.
    m_frame.FHasMultiCurrency = !IsAgency;
    // Vendor-currency amounts are typed here like agency ones; travelers and items keep theirs.
    m_frame.lockAmounts();
    // With traveler amounts in use, the tax and fare tabs keep the state they have.
    if (window && !m_frame.FHasPassengerAmts) {
        window->frResMoreTaxes()->SetTaxesReadOnly(IsAgency);
        window->frResExpFare()->SetMarkUpDiscEnabled(IsAgency);
        window->frResExpFare()->SetHighLowFareEnabed(IsAgency);
    }
    // Include GST is unticked as well as disabled, so it does not stay in force for
    // vendor-currency amounts. Unticking emits toggled and runs the connected reactions; disabling
    // both boxes after that makes sure the disabled state is the one that remains.
    if (!IsAgency) {
        if (m_frame.ckIncGst->isChecked())
            m_frame.ckIncGst->setChecked(false);
        m_frame.ckIncGst->setEnabled(false);
        m_frame.ckARC->setEnabled(false);
    }
}

// Enable follows the controls, not the lock: true opens the entry, false closes it.
// bMultiCurrClick() passes true after the currencies were cleared and false after changed ones
// were saved.
void ResvtnGeneralCurrency::SetMultiCurrencyLock(bool Enable)
{
    m_frame.ckARC->setEnabled(Enable);
    for (TDecimalEdit *edit :
         {m_frame.edBase, m_frame.edTax, m_frame.edTaxPercent, m_frame.edCommission, m_frame.edCommPercent})
        edit->setEnabled(Enable);
    // The tick follows Enable too, so opening the entry also turns Include GST on. This runs
    // outside the loading scope, so the toggled reactions do take place, among them
    // SetCurrencyBoxEnabled().
    m_frame.ckIncGst->setChecked(Enable);
    m_frame.ckIncGst->setEnabled(Enable);
    m_frame.eClientGst->setEnabled(Enable);
    m_frame.dClientGSTRate->setEnabled(Enable);
    m_frame.bTotalIncGST->setEnabled(Enable);
    {
        // Client GST and its rate are zeroed after the tick has changed, so the zeros replace
        // whatever its reactions may have filled in. The scope keeps the zeroing from starting
        // reactions of its own.
        const TfrResvtnGeneral::LoadingScope quiet(m_frame);
        m_frame.eClientGst->SetValue(0);
        m_frame.dClientGSTRate->SetValue(0);
    }
    if (TfmReservation *window = m_frame.ResForm())
        window->frResMoreTaxes()->SetTaxesReadOnly(Enable);
}

// Puts the last accepted currency back. Without the loading scope the restored three-letter code
// would pass the editTextChanged handler and start ReservationCurrencyChanged() again. The index
// is set first to keep the list in step; the text is then set as well, which also covers a code
// that is not in the list.
void ResvtnGeneralCurrency::restoreCurrentCurrency()
{
    const TfrResvtnGeneral::LoadingScope quiet(m_frame);
    const int at = m_frame.cbResCurr->findText(m_frame.CurrentCurrency);
    if (at >= 0)
        m_frame.cbResCurr->setCurrentIndex(at);
    m_frame.cbResCurr->setEditText(m_frame.CurrentCurrency);
}

// Carries a new currency through the tab in a fixed order: ask, clear the fare savings, switch the
// view and the rate, then record the currency. CurrentCurrency keeps the old code until the end,
// because both the question and restoreCurrentCurrency() rely on it.
void ResvtnGeneralCurrency::ReservationCurrencyChanged()
{
    TfmReservation *window = m_frame.ResForm();
    if (!window)
        return;
    const QString currency = m_frame.cbResCurr->currentText();
    TfrResvtnExpandedFare *fare = window->frResExpFare();
    bool clearFareSavings = false;
    // The question comes up only when there is something to lose and the code really differs from
    // the accepted one.
    if ((fare->HasMarkupDiscount() || fare->HasHighLowFare()) && currency != m_frame.CurrentCurrency) {
        if (!MessagePresenter::instance().askYesNo(
                &m_frame,
                TfrResvtnGeneral::tr(
                    "Changing the Reservation Currency will clear Fare Saving and Markup/Discounts.  Do you "
                    "want to continue? "))) {
            // Nothing has been cleared or switched so far, so a refusal only has to restore the
            // box.
            restoreCurrentCurrency();
            m_frame.cbResCurr->setFocus();
            return;
        }
        clearFareSavings = true;
    }
    TdmRescardClient *module = m_frame.ResData();
    if (clearFareSavings) {
        if (m_frame.FHasPassengerAmts && module)
            module->ClearPassengerExpandedFare();
        fare->ClearMarkUpDiscount();
        fare->SetGeneralTabFields();
        fare->ClearHighLowFare();
    }
    const QString agency = m_frame.edAgencyCurr->text();
    // Any code other than the agency's counts as vendor currency. The typed figures are kept, not
    // converted: 100.00 entered as agency currency now reads as 100.00 in the new one, and at a
    // rate of 1.1000 the agency base becomes 110.00.
    if (currency != agency) {
        TfrResvtnMoreTaxes *taxes = window->frResMoreTaxes();
        // The tax breakdown is reset and the whole tax goes into its first line, so the breakdown
        // still adds up to the tax on this tab. The scope is on the taxes tab, since it is that
        // tab's reactions that must stay quiet.
        taxes->ResetMoreTaxFields(false);
        {
            const TfrResvtnGeneral::LoadingScope quiet(*taxes);
            taxes->dTax1->SetValue(m_frame.edTax->Value());
            taxes->dTax1Rate->SetValue(m_frame.edTaxPercent->Value());
        }
        m_frame.edTax->setEnabled(!m_frame.FHasPassengerAmts);
        m_frame.edTaxPercent->setEnabled(!m_frame.FHasPassengerAmts);
        ShowAgencyCurrency(false);
        TdmConvRateClient *rates = window->Context().convRates;
        // Without a rate source the rate is 0, which is handled below as not known.
        const qint64 rate = rates ? rates->GetConversionRate(agency, currency) : 0;
        {
            // Set quietly: a rate of 0 would otherwise bring up the error in
            // eConvRateValueChanged(), and a known rate would update the traveler rows there and
            // again below.
            const TfrResvtnGeneral::LoadingScope quiet(m_frame);
            m_frame.eConvRate->SetValue(rate);
        }
        // With no known rate the user is sent to the rate edit, and the traveler rows wait;
        // eConvRateValueChanged() updates them once a rate has been typed.
        if (rate == 0)
            m_frame.eConvRate->setFocus();
        else if (m_frame.FHasPassengerAmts && module)
            module->UpdatePassengerAgencyCurrAmts(rate);
    } else {
        // Back to the agency currency: the traveler rows are reset first, then the stored vendor
        // values are cleared, and last the view is switched.
        if (m_frame.FHasPassengerAmts && module)
            module->ResetPassengerAgencyCurrAmts();
        ClearVendorCurrencyAmounts();
        ShowAgencyCurrency(true);
    }
    m_frame.CurrentCurrency = currency;
    ShowTotalsCurrency();
    m_frame.markChanged();
}

// Takes effect immediately, not when the reservation is saved: the post also carries any other
// change pending in the row. A new reservation is skipped, traveler rows included.
void ResvtnGeneralCurrency::ClearVendorCurrencyAmounts()
{
    TfmReservation *window = m_frame.ResForm();
    if (!window || window->IsNewRecord() || !m_frame.dataSet)
        return;
    // Traveler rows hold foreign-currency amounts of their own, so they are cleared along with the
    // reservation's columns.
    if (m_frame.FHasPassengerAmts && m_frame.ResData())
        m_frame.ResData()->ClearPassengerForeignCurrAmts();
    DataSet &ds = *m_frame.dataSet;
    editRow(ds);
    for (const ColumnName column : kVendorColumns)
        ds.fieldByName(column).clear();
    ds.post();
}

// Does nothing while the currency box is hidden, which is how ArrangeCurrencyControls() leaves it
// for a reservation that does not track foreign currency. isHidden() is used because isVisible()
// would also be false whenever a parent is not on screen.
void ResvtnGeneralCurrency::ShowTotalsCurrency()
{
    TfmReservation *window = m_frame.ResForm();
    if (!window || m_frame.cbResCurr->isHidden())
        return;
    const QString currency = m_frame.cbResCurr->currentText();
    if (auto *totals = window->findChild<QGroupBox *>(QStringLiteral("gbReservation")))
        totals->setTitle(TfrResvtnGeneral::tr("Reservation Totals") + QStringLiteral(" (") + currency + u')');
    // The currency labels are shown for every currency but USD.
    const bool showSymbols = currency != QLatin1String("USD");
    static const char *const labels[] = {"lFareCurr", "lBaseCurr", "lTaxCurr",  "lCommCurr",
                                         "lNetFareCurr", "lDiscCurr", "lTotalCurr"};
    for (QLabel *label : std::as_const(window->CurrencyLabels)) {
        const QString name = label->objectName();
        const bool listed = std::any_of(std::begin(labels), std::end(labels),
                                        [&](const char *n) { return name == QLatin1String(n); });
        // The client label takes part only outside the US edition. Labels that match neither test
        // keep the visibility they had.
        if (listed || (name == QLatin1String("lClientCurr") && window->Edition() != TCountryCodeType::Ver_US))
            label->setVisible(showSymbols);
    }
}

// Works the state out afresh from all the conditions, so the order of calls does not matter. Only
// the ARC and Include GST ticks trigger it from here; after a change to the read-only or invoiced
// state it has to be called explicitly.
void ResvtnGeneralCurrency::SetCurrencyBoxEnabled()
{
    m_frame.cbResCurr->setEnabled(!m_frame.ReadOnlyMode() && !m_frame.ckARC->isChecked()
                                  && !m_frame.ckIncGst->isChecked() && !(m_frame.Invoiced && TracksForeignCurrency()));
}

// A zero rate is reported and goes no further, so the traveler rows keep their earlier agency
// amounts until a usable rate is entered.
void ResvtnGeneralCurrency::eConvRateValueChanged()
{
    if (ConvRate() == 0) {
        MessagePresenter::instance().showError(&m_frame, TfrResvtnGeneral::tr("Conversion Rate cannot be zero."));
        m_frame.eConvRate->setFocus();
        return;
    }
    if (m_frame.FHasPassengerAmts && m_frame.ResData())
        m_frame.ResData()->UpdatePassengerAgencyCurrAmts(ConvRate());
}

// Connects the reactions once. Typing in the currency box is spread over three signals: one turns
// it to upper case, one acts on a complete code, one catches what is left when the box is finished
// with.
void ResvtnGeneralCurrency::connectCurrencyReactions()
{
    // textEdited is emitted for user input only, so the setText() below does not call this handler
    // again.
    QObject::connect(m_frame.cbResCurr->lineEdit(), &QLineEdit::textEdited, &m_frame, [this](const QString &text) {
        if (text != text.toUpper()) {
            // setText() moves the cursor to the end; putting it back lets the user go on typing in
            // the middle of a code.
            const int at = m_frame.cbResCurr->lineEdit()->cursorPosition();
            m_frame.cbResCurr->lineEdit()->setText(text.toUpper());
            m_frame.cbResCurr->lineEdit()->setCursorPosition(at);
        }
    });
    QObject::connect(m_frame.cbResCurr, &QComboBox::editTextChanged, &m_frame, [this](const QString &text) {
        if (m_frame.IsLoading())
            return;
        // Partial and lower-case text is passed over. Typing r after EU gives EUr, which is
        // ignored here; the handler above turns it into EUR, and that change starts the reaction.
        if (text.size() == 3 && text == text.toUpper())
            ReservationCurrencyChanged();
    });
    // Covers text that is not three characters long, such as an emptied box, which the handler
    // above does not act on. Comparing with CurrentCurrency keeps the reaction from running again
    // each time the box is left unchanged.
    QObject::connect(m_frame.cbResCurr->lineEdit(), &QLineEdit::editingFinished, &m_frame, [this] {
        if (!m_frame.IsLoading() && m_frame.cbResCurr->currentText().size() != 3
            && m_frame.cbResCurr->currentText() != m_frame.CurrentCurrency)
            ReservationCurrencyChanged();
    });
    QObject::connect(m_frame.eConvRate, &QLineEdit::textChanged, &m_frame, [this] { m_frame.markChanged(); });
    QObject::connect(m_frame.eConvRate, &TDecimalEdit::OnValueChanged, &m_frame, [this] {
        if (!m_frame.IsLoading())
            eConvRateValueChanged();
    });
    QObject::connect(m_frame.ckIncGst, &QCheckBox::toggled, &m_frame, [this] { SetCurrencyBoxEnabled(); });
    QObject::connect(m_frame.ckARC, &QCheckBox::toggled, &m_frame, [this] { SetCurrencyBoxEnabled(); });
    QObject::connect(m_frame.bResCurr, &QPushButton::clicked, &m_frame, [this] { bResCurrClick(); });
    QObject::connect(m_frame.bMultiCurr, &QPushButton::clicked, &m_frame, [this] { bMultiCurrClick(); });
}

// Opens a view of the tab's amounts in agency currency. The tab's figures are copied in, and on OK
// only the conversion rate is copied back, and only if something was changed.
void ResvtnGeneralCurrency::bResCurrClick()
{
    TfmReservation *window = m_frame.ResForm();
    TfmResCurrView dialog(window ? window->Context().globalSettings : nullptr, &m_frame);
    QString caption;
    const qint64 count = m_frame.GetChargedAsMultiplier(&caption);
    dialog.SetChargedAs(int(count));
    // The caption is passed on only for an item whose data is above 0; otherwise the type stays
    // empty.
    dialog.SetChargedAsType(m_frame.cbChargedAs->currentData().toInt() > 0 ? caption : QString());
    dialog.ResBase = m_frame.edBase->Value();
    dialog.ResTax = m_frame.edTax->Value();
    dialog.ResComm = m_frame.edCommission->Value();
    dialog.ResTaxRate = m_frame.edTaxPercent->Value();
    dialog.ResCommRate = m_frame.edCommPercent->Value();
    dialog.SetConvRate(ConvRate());
    // Runs last, when the amounts, rates, count and conversion rate have all been handed over.
    dialog.CalculateAmountsFromRes();
    if (dialog.exec() == QDialog::Accepted && dialog.RecordChanged()) {
        const TfrResvtnGeneral::LoadingScope quiet(m_frame);
        m_frame.eConvRate->SetValue(dialog.ConvRate());
        m_frame.markChanged();
    }
}

// Fills the dialog from the row and the tab, then writes back one of two outcomes: all currency
// columns cleared, or the entered values saved. The row is not opened for editing before OK, so
// Cancel leaves it as it was.
void ResvtnGeneralCurrency::bMultiCurrClick()
{
    TfmReservation *window = m_frame.ResForm();
    if (!window || !m_frame.dataSet)
        return;
    DataSet &ds = *m_frame.dataSet;
    TfmResCurrency dialog(window->Context().convRates, &m_frame);
    dialog.dmRes = m_frame.ResData();
    dialog.HasMultiCurrency = m_frame.FHasMultiCurrency;
    {
        // LoadCurrencyDialog: the reservation's columns and the tab's agency amounts.
        const TfmKSBase::LoadingScope loading(dialog);
        dialog.IsLoading = true;
        const QString vendor = ds.fieldByName(RescardsTables::RescardReservationCols::VENDORCURRENCY).asString();
        const QString client = ds.fieldByName(RescardsTables::RescardReservationCols::CLIENTCURRENCY).asString();
        dialog.eAgencyCurrency->setText(m_frame.edAgencyCurr->text());
        dialog.eVendorCurr->setEditText(vendor);
        dialog.eClientCurrency->setEditText(client);
        // Counts as new only while the reservation is unsaved and a currency is missing. Once both
        // codes are in the row, opening the dialog again is no longer a first entry, even on a new
        // reservation.
        dialog.IsNewRecord = (vendor.isEmpty() || client.isEmpty()) && window->IsNewRecord();
        dialog.eVBase->SetValue(currencyCents(ds, RescardReservationCols::VENDORBASEAMT));
        dialog.eVTax->SetValue(currencyCents(ds, RescardReservationCols::VENDORTAXAMT));
        dialog.eVTaxPer->SetValue(currencyNumber(ds, RescardReservationCols::VENDORTAXRATE));
        dialog.eVComm->SetValue(currencyCents(ds, RescardReservationCols::VENDORCOMMAMT));
        dialog.eVCommPer->SetValue(currencyNumber(ds, RescardReservationCols::VENDORCOMMRATE));
        // The vendor total has no column and is built from base and tax; the client total below is
        // built the same way. The agency total is the fare shown on the tab.
        dialog.eVTotFare->SetValue(dialog.eVBase->Value() + dialog.eVTax->Value());
        // A stored rate below 1 (ten-thousandths) counts as none.
        const qint64 agencyRate = currencyNumber(ds, RescardReservationCols::AGENCYCONVRATE);
        TfmResCurrency::SetRate(dialog.eAgencyConvRate, agencyRate >= 1 ? agencyRate : 0);
        dialog.eABase->SetValue(m_frame.edBase->Value());
        dialog.eATax->SetValue(m_frame.edTax->Value());
        dialog.eATaxPer->SetValue(m_frame.edTaxPercent->Value());
        dialog.eAComm->SetValue(m_frame.edCommission->Value());
        dialog.eACommPer->SetValue(m_frame.edCommPercent->Value());
        dialog.eATotFare->SetValue(m_frame.edFare->Value());
        const qint64 clientRate = currencyNumber(ds, RescardReservationCols::CLIENTCONVRATE);
        TfmResCurrency::SetRate(dialog.eClientConvRate, clientRate >= 1 ? clientRate : 0);
        dialog.eCBase->SetValue(currencyCents(ds, RescardReservationCols::CLIENTBASEAMT));
        dialog.eCTax->SetValue(currencyCents(ds, RescardReservationCols::CLIENTTAXAMT));
        dialog.eCTaxPer->SetValue(currencyNumber(ds, RescardReservationCols::CLIENTTAXRATE));
        dialog.eCComm->SetValue(currencyCents(ds, RescardReservationCols::CLIENTCOMMAMT));
        dialog.eCCommPer->SetValue(currencyNumber(ds, RescardReservationCols::CLIENTCOMMRATE));
        dialog.eCTotFare->SetValue(dialog.eCBase->Value() + dialog.eCTax->Value());
        dialog.IsLoading = false;
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    // All currency columns are emptied and posted, the flag is dropped, and only then is the entry
    // opened again, so that the lock is worked out without multi-currency.
    if (dialog.MultiCurrCleared) {
        editRow(ds);
        for (const ColumnName column : kCurrencyColumns)
            ds.fieldByName(column).clear();
        ds.post();
        m_frame.markChanged();
        m_frame.FHasMultiCurrency = false;
        m_frame.lockAmounts();
        SetMultiCurrencyLock(true);
    } else {
        // SaveCurrencyDialog
        editRow(ds);
        setCode(ds, RescardReservationCols::VENDORCURRENCY, dialog.eVendorCurr->currentText());
        setCode(ds, RescardReservationCols::CLIENTCURRENCY, dialog.eClientCurrency->currentText());
        setCurrencyCents(ds, RescardReservationCols::VENDORBASEAMT, dialog.eVBase->Value());
        setCurrencyCents(ds, RescardReservationCols::VENDORTAXAMT, dialog.eVTax->Value());
        ds.fieldByName(RescardsTables::RescardReservationCols::VENDORTAXRATE).setAsLargeInt(dialog.eVTaxPer->Value());
        setCurrencyCents(ds, RescardReservationCols::VENDORCOMMAMT, dialog.eVComm->Value());
        ds.fieldByName(RescardsTables::RescardReservationCols::VENDORCOMMRATE).setAsLargeInt(dialog.eVCommPer->Value());
        setRateOrNull(ds, RescardReservationCols::AGENCYCONVRATE, TfmResCurrency::RateOf(dialog.eAgencyConvRate));
        {
            // The agency amounts go into the edits, not into the TOTAL columns;
            // writeCurrencyAmounts() takes them from there. The scope keeps the amount reactions
            // from working one figure out from another and so replacing what was entered in the
            // dialog.
            const TfrResvtnGeneral::LoadingScope quiet(m_frame);
            m_frame.edBase->SetValue(dialog.eABase->Value());
            m_frame.edTax->SetValue(dialog.eATax->Value());
            m_frame.edTaxPercent->SetValue(dialog.eATaxPer->Value());
            m_frame.edCommission->SetValue(dialog.eAComm->Value());
            m_frame.edCommPercent->SetValue(dialog.eACommPer->Value());
            m_frame.edFare->SetValue(dialog.eATotFare->Value());
            m_frame.dAfterAdjAmt->SetValue(m_frame.edFare->Value());
        }
        // Refreshed only if the window already has this frame.
        if (window->HasExpFareFrame())
            window->frResExpFare()->SetGeneralTabFields();
        TfrResvtnMoreTaxes *taxes = window->frResMoreTaxes();
        taxes->ResetMoreTaxFields(false);
        {
            const TfrResvtnGeneral::LoadingScope quiet(*taxes);
            taxes->dTax1->SetValue(m_frame.edTax->Value());
            taxes->dTax1Rate->SetValue(m_frame.edTaxPercent->Value());
        }
        // The edits were set quietly, so GST on the commission has to be brought up to date by
        // hand. A commission of 100.00 at 5% gives 5.00 GST and 105.00 including GST. This comes
        // before the lock below, which unticks the box.
        if (m_frame.ckIncGst->isChecked()) {
            const qint64 commGst = AmountRounding::RateOfNearest(m_frame.edCommission->Value(), m_frame.commGstRate());
            m_frame.setCommGst(commGst, m_frame.commGstRate());
            m_frame.FCommIncGST = m_frame.edCommission->Value() + commGst;
        }
        setRateOrNull(ds, RescardReservationCols::CLIENTCONVRATE, TfmResCurrency::RateOf(dialog.eClientConvRate));
        setCurrencyCents(ds, RescardReservationCols::CLIENTBASEAMT, dialog.eCBase->Value());
        setCurrencyCents(ds, RescardReservationCols::CLIENTTAXAMT, dialog.eCTax->Value());
        ds.fieldByName(RescardsTables::RescardReservationCols::CLIENTTAXRATE).setAsLargeInt(dialog.eCTaxPer->Value());
        setCurrencyCents(ds, RescardReservationCols::CLIENTCOMMAMT, dialog.eCComm->Value());
        ds.fieldByName(RescardsTables::RescardReservationCols::CLIENTCOMMRATE).setAsLargeInt(dialog.eCCommPer->Value());
        ds.post();
        // After an OK without changes, the flag and the lock stay as they were, though the row has
        // been posted all the same.
        if (dialog.RecordChanged()) {
            m_frame.markChanged();
            m_frame.FHasMultiCurrency = true;
            SetMultiCurrencyLock(false);
        }
    }
    // Reached after either outcome, since the quiet updates above did not refresh the totals.
    m_frame.CalculateResTotals();
}
