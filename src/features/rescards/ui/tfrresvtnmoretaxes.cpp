/*
 * Keeps four tax amounts and rates, and the commission GST, in step with the reservation's General
 * tab and its dataset row. Typing in an edit runs a handler that adjusts the matching amount or
 * rate, and for the taxes ends in taxTotalStep, which pushes the sum to the General tab and
 * recalculates the totals. Handlers ignore changes made inside a LoadingScope, which is how code
 * sets one edit without setting off the reaction of another. DoOnCreateFrame has to run first,
 * because it finds the dataset and neighbouring tabs and connects the handlers.
 */
#include "features/rescards/ui/tfrresvtnmoretaxes.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/client/rescardfuncs.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/rescards/ui/tfrresvtnexpandedfare.h"
#include "features/rescards/ui/tfrresvtngeneral.h"
#include "features/settings/client/ksglobalsettings.h"
#include "ui/velorctl.h"
#include "util/amountrounding.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace RescardReservationCols = RescardsTables::RescardReservationCols;

namespace {

// Amounts and rates share this editor. Its value is a whole number of hundredths, as the cent
// conversions on load and write assume: 12.34 is held as 1234. The negative minimum allows taxes
// below zero, which is why later tests use "0 or less" and not just 0.
TDecimalEdit *moreTaxesEdit(QWidget *parent, const char *name)
{
    auto *edit = new TDecimalEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetDecimals(2);
    edit->SetMin(-999999999999LL);
    edit->SetMax(999999999999LL);
    edit->SetValue(0);
    return edit;
}

qint64 rowCents(const DataSet &ds, const QString &name)
{
    return ds.fieldByName(name).asAmount().toCents();
}

qint64 rowNumber(const DataSet &ds, const QString &name)
{
    return ds.fieldByName(name).asLargeInt();
}

// Builds the column name for tax n: 2 with "RATE" gives "TAX2RATE".
QString taxColumn(int n, const char *suffix)
{
    return QStringLiteral("TAX%1%2").arg(n).arg(QLatin1String(suffix));
}

} // namespace

TfrResvtnMoreTaxes::TfrResvtnMoreTaxes(QWidget *parent) : TfrBaseReservation(parent)
{
    setObjectName(QStringLiteral("frResvtnMoreTaxes"));
    buildControls();
}

TfrResvtnMoreTaxes::~TfrResvtnMoreTaxes() = default;

void TfrResvtnMoreTaxes::buildControls()
{
    dTax1 = moreTaxesEdit(this, "dTax1");
    dTax2 = moreTaxesEdit(this, "dTax2");
    dTax3 = moreTaxesEdit(this, "dTax3");
    dTax4 = moreTaxesEdit(this, "dTax4");
    dTax1Rate = moreTaxesEdit(this, "dTax1Rate");
    dTax2Rate = moreTaxesEdit(this, "dTax2Rate");
    dTax3Rate = moreTaxesEdit(this, "dTax3Rate");
    dTax4Rate = moreTaxesEdit(this, "dTax4Rate");
    // The arrays point to the same widgets as the named members, so either route reaches the same
    // edit. They count from 0 while taxes count from 1, so tax n is at n - 1.
    m_tax[0] = dTax1;
    m_tax[1] = dTax2;
    m_tax[2] = dTax3;
    m_tax[3] = dTax4;
    m_rate[0] = dTax1Rate;
    m_rate[1] = dTax2Rate;
    m_rate[2] = dTax3Rate;
    m_rate[3] = dTax4Rate;
    for (int i = 0; i < 4; ++i) {
        m_gstApplies[i] = new QCheckBox(tr("GST Applies"), this);
        m_gstApplies[i]->setObjectName(QStringLiteral("Tax%1GSTApplies").arg(i + 1));
        // The boxes only display a result: SetGSTApplies ticks them, and the user can't.
        m_gstApplies[i]->setEnabled(false);
        m_gstApplies[i]->setVisible(false);
    }
    Tax1GSTApplies = m_gstApplies[0];
    Tax2GSTApplies = m_gstApplies[1];
    Tax3GSTApplies = m_gstApplies[2];
    Tax4GSTApplies = m_gstApplies[3];
    dCommGST = moreTaxesEdit(this, "dCommGST");
    dCommGSTPercent = moreTaxesEdit(this, "dCommGSTPercent");
    lCommGST = new QLabel(QStringLiteral("Comm %1").arg(LookupString(QStringLiteral("GST_TEXT"), QStringLiteral("GST"))),
                          this);
    lCommGSTRate = new QLabel(tr("Comm"), this);
    lCommGSTPercent = new QLabel(tr("%"), this);
    rbPlusAppTaxes = new QCheckBox(tr("Print \"Plus Applicable Taxes\""), this);
    rbPlusAppTaxes->setObjectName(QStringLiteral("rbPlusAppTaxes"));

    auto *grid = new QGridLayout;
    const QString taxCaptions[] = {tr("Tax  1"), tr("Tax 2"), tr("Tax 3"), tr("Tax 4")};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(taxCaptions[i], this), i, 0);
        grid->addWidget(m_tax[i], i, 1);
        grid->addWidget(new QLabel(tr("Tax %1 Rate").arg(i + 1), this), i, 2);
        grid->addWidget(m_rate[i], i, 3);
        grid->addWidget(new QLabel(tr("%"), this), i, 4);
        grid->addWidget(m_gstApplies[i], i, 5);
    }
    grid->addWidget(lCommGST, 4, 0);
    grid->addWidget(dCommGST, 4, 1);
    grid->addWidget(lCommGSTRate, 4, 2);
    grid->addWidget(dCommGSTPercent, 4, 3);
    grid->addWidget(lCommGSTPercent, 4, 4);
    grid->addWidget(rbPlusAppTaxes, 5, 0, 1, 4);
    // Hidden until DoOnCreateFrame can ask the window for its edition, which isn't known while the
    // frame is being constructed.
    for (QWidget *w : {static_cast<QWidget *>(lCommGST), static_cast<QWidget *>(lCommGSTRate),
                       static_cast<QWidget *>(lCommGSTPercent), static_cast<QWidget *>(dCommGST),
                       static_cast<QWidget *>(dCommGSTPercent)})
        w->setVisible(false);
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addStretch();
}

// Also false when there is no window, so "not US" alone doesn't prove that an edition is known.
// Code that needs the window must test it separately.
bool TfrResvtnMoreTaxes::isUsEdition() const
{
    return ResForm() && ResForm()->Edition() == TCountryCodeType::Ver_US;
}

void TfrResvtnMoreTaxes::DoOnCreateFrame(QWidget *form)
{
    TfrBaseReservation::DoOnCreateFrame(form);
    // The base creation starts the loading count afresh: the scope opens after it.
    const LoadingScope loading(*this);
    TfmReservation *window = ResForm();
    // These three pointers stay null when the window or its data module is absent; the load, write
    // and typing methods return early in that case.
    dataSet = ResData() ? &ResData()->cdsResvtn() : nullptr;
    frResGeneral = window ? window->frResGeneral() : nullptr;
    frResExpFare = window ? window->frResExpFare() : nullptr;
    // Appends to the caption already there, so this method must run once per frame. A second run
    // would repeat the text and connect every handler twice.
    lCommGSTRate->setText(lCommGSTRate->text() + u' '
                          + LookupString(QStringLiteral("GSTRATE_TEXT"), QStringLiteral("GST Rate")));
    if (window && !isUsEdition()) {
        for (QWidget *w : {static_cast<QWidget *>(lCommGST), static_cast<QWidget *>(lCommGSTRate),
                           static_cast<QWidget *>(lCommGSTPercent), static_cast<QWidget *>(dCommGST),
                           static_cast<QWidget *>(dCommGSTPercent)})
            w->setVisible(true);
        for (QCheckBox *box : m_gstApplies)
            box->setVisible(true);
    }
    if (frResGeneral && (frResGeneral->FHasMultiCurrency || frResGeneral->ResShowForeignCurr())) {
        // The argument means "enabled", despite the method's name: false locks the edits.
        SetTaxesReadOnly(false);
        dCommGST->SetValue(0);
        dCommGSTPercent->SetValue(0);
    }
    // Connected last, so the values set above reach no handler.
    connectReactions();
}

// Each edit has two separate reactions: a text change marks the record as changed, while a value
// change recalculates. Both are skipped while loading.
void TfrResvtnMoreTaxes::connectReactions()
{
    for (TDecimalEdit *edit : {dTax1, dTax2, dTax3, dTax4, dTax1Rate, dTax2Rate, dTax3Rate, dTax4Rate, dCommGST,
                               dCommGSTPercent})
        connect(edit, &QLineEdit::textChanged, this, [this] {
            if (!IsLoading())
                SetRecordChanged(true);
        });
    // clicked comes from user action and not from setChecked, so loading the box can't mark the
    // record and no loading test is needed.
    connect(rbPlusAppTaxes, &QCheckBox::clicked, this, [this] { SetRecordChanged(true); });
    for (int n = 1; n <= 4; ++n) {
        // n is captured by value, so each handler keeps its own tax number after the loop has
        // ended.
        connect(m_tax[n - 1], &TDecimalEdit::OnValueChanged, this, [this, n] {
            if (!IsLoading())
                taxAmountTyped(n);
        });
        connect(m_rate[n - 1], &TDecimalEdit::OnValueChanged, this, [this, n] {
            if (!IsLoading())
                taxRateTyped(n);
        });
    }
    connect(dCommGST, &TDecimalEdit::OnValueChanged, this, [this] {
        if (!IsLoading())
            commGstTyped();
    });
    connect(dCommGSTPercent, &TDecimalEdit::OnValueChanged, this, [this] {
        if (!IsLoading())
            commGstRateTyped();
    });
}

// Callers compare this sum with 0 to decide whether the General tab's tax may still be edited
// directly. Amounts of 250, 100 and 0 give 350, so it may not.
qint64 TfrResvtnMoreTaxes::OtherTaxes() const
{
    return dTax2->Value() + dTax3->Value() + dTax4->Value();
}

void TfrResvtnMoreTaxes::LoadFrameFromData()
{
    if (!dataSet || !frResGeneral)
        return;
    const LoadingScope loading(*this);
    const DataSet &ds = *dataSet;
    // With foreign currency shown, tax 1 displays the vendor's tax. TAX1AMT and TAX1RATE then hold
    // the agency's figures, which WriteFrameToData takes from the General tab.
    if (frResGeneral->ResShowForeignCurr()) {
        dTax1->SetValue(rowCents(ds, RescardReservationCols::VENDORTAXAMT));
        dTax1Rate->SetValue(rowNumber(ds, RescardReservationCols::VENDORTAXRATE));
    } else {
        dTax1->SetValue(rowCents(ds, taxColumn(1, "AMT")));
        dTax1Rate->SetValue(rowNumber(ds, taxColumn(1, "RATE")));
    }
    for (int n = 2; n <= 4; ++n) {
        m_tax[n - 1]->SetValue(rowCents(ds, taxColumn(n, "AMT")));
        m_rate[n - 1]->SetValue(rowNumber(ds, taxColumn(n, "RATE")));
    }
    if (!isUsEdition()) {
        dCommGST->SetValue(rowCents(ds, RescardReservationCols::COMMGSTAMT));
        dCommGSTPercent->SetValue(rowNumber(ds, RescardReservationCols::COMMGSTRATE));
        // Reads the Include GST box as it stands now, and the visibility test below reads edTax
        // the same way, so the General tab has to be filled before this one.
        SetGSTApplies();
    }
    // Once taxes 2 to 4 add something, edTax holds a sum and no longer stands for tax 1 alone, so
    // it is locked against direct typing.
    if (OtherTaxes() > 0)
        frResGeneral->SetTaxEditsEnabled(false);
    rbPlusAppTaxes->setChecked(ds.fieldByName(RescardsTables::RescardReservationCols::PLUSAPPTAXES).asString() == QLatin1String("Y"));
    // Loading tests exactly 0; every later recalculation tests 0 or less.
    rbPlusAppTaxes->setVisible(frResGeneral->edTax->Value() == 0);
}

void TfrResvtnMoreTaxes::WriteFrameToData()
{
    if (!dataSet || !frResGeneral)
        return;
    TfrBaseReservation::WriteFrameToData();
    DataSet &ds = *dataSet;
    auto setCents = [&](const QString &name, qint64 cents) {
        ds.fieldByName(name).setAsAmount(Currency::fromCents(cents));
    };
    // In foreign mode dTax1 holds vendor currency, so writing it here would put the wrong currency
    // in the agency's columns.
    if (frResGeneral->ResShowForeignCurr()) {
        setCents(taxColumn(1, "AMT"), frResGeneral->AgencyTax());
        ds.fieldByName(taxColumn(1, "RATE")).setAsLargeInt(frResGeneral->AgencyTaxRate());
    } else {
        setCents(taxColumn(1, "AMT"), dTax1->Value());
        ds.fieldByName(taxColumn(1, "RATE")).setAsLargeInt(dTax1Rate->Value());
    }
    for (int n = 2; n <= 4; ++n) {
        setCents(taxColumn(n, "AMT"), m_tax[n - 1]->Value());
        ds.fieldByName(taxColumn(n, "RATE")).setAsLargeInt(m_rate[n - 1]->Value());
    }
    // The US edition shows no commission GST, so its columns are cleared instead of being given a
    // 0.
    if (isUsEdition()) {
        ds.fieldByName(RescardsTables::RescardReservationCols::COMMGSTAMT).clear();
        ds.fieldByName(RescardsTables::RescardReservationCols::COMMGSTRATE).clear();
    } else {
        setCents(RescardReservationCols::COMMGSTAMT, dCommGST->Value());
        ds.fieldByName(RescardsTables::RescardReservationCols::COMMGSTRATE).setAsLargeInt(dCommGSTPercent->Value());
    }
    ds.fieldByName(RescardsTables::RescardReservationCols::PLUSAPPTAXES)
        .setAsString(!rbPlusAppTaxes->isHidden() && rbPlusAppTaxes->isChecked() ? QStringLiteral("Y")
                                                                                  : QStringLiteral("N"));
}

// Compares the edits with the stored columns, so it can find a difference only before
// WriteFrameToData has assigned the new values. It raises the changed flag but doesn't lower it.
void TfrResvtnMoreTaxes::CheckBookFieldChanges()
{
    TfmReservation *window = ResForm();
    if (!window || !window->UpdateVaviRezezBook || !dataSet || !frResGeneral)
        return;
    const DataSet &ds = *dataSet;
    const bool foreign = frResGeneral->ResShowForeignCurr();
    // Picks the source of tax 1 exactly as WriteFrameToData does. If the two differed,
    // foreign-currency reservations would be compared with figures that are not the ones saved.
    bool differs = rowCents(ds, taxColumn(1, "AMT")) != (foreign ? frResGeneral->AgencyTax() : dTax1->Value())
                   || rowNumber(ds, taxColumn(1, "RATE")) != (foreign ? frResGeneral->AgencyTaxRate()
                                                                      : dTax1Rate->Value());
    for (int n = 2; n <= 4 && !differs; ++n)
        differs = rowCents(ds, taxColumn(n, "AMT")) != m_tax[n - 1]->Value()
                  || rowNumber(ds, taxColumn(n, "RATE")) != m_rate[n - 1]->Value();
    differs = differs || rowCents(ds, RescardReservationCols::COMMGSTAMT) != dCommGST->Value()
              || rowNumber(ds, RescardReservationCols::COMMGSTRATE) != dCommGSTPercent->Value();
    if (differs)
        SetBookFieldChanged(true);
}

void TfrResvtnMoreTaxes::PrepareNewRecord()
{
    TfmReservation *window = ResForm();
    // Service fees get no default tax rates.
    if (!window || !frResGeneral || frResGeneral->GetReservationTravelCategoryNo() == TfrResvtnGeneral::ServiceFee)
        return;
    const TKSGlobalSettings *settings = window->Context().globalSettings;
    if (!settings)
        return;
    // Keeps taxRateTyped from running, so only the rates are filled in and the amounts stay as
    // they are.
    const LoadingScope loading(*this);
    dTax1Rate->SetValue(settings->GlobalTaxRate1());
    // The General tab has a single percentage, which can represent tax 1 only while the others
    // have no rate. Defaults of 500, 0, 0, 0 copy 500 there; 500, 700, 0, 0 leave its percentage
    // alone.
    if (settings->GlobalTaxRate2() == 0 && settings->GlobalTaxRate3() == 0 && settings->GlobalTaxRate4() == 0)
        frResGeneral->edTaxPercent->SetValue(settings->GlobalTaxRate1());
    dTax2Rate->SetValue(settings->GlobalTaxRate2());
    dTax3Rate->SetValue(settings->GlobalTaxRate3());
    dTax4Rate->SetValue(settings->GlobalTaxRate4());
}

void TfrResvtnMoreTaxes::ResetMoreTaxFields(bool incGst)
{
    // No handler runs during the reset, so the General tab's tax and totals keep their old values
    // until the caller updates them.
    const LoadingScope loading(*this);
    for (int i = 0; i < 4; ++i) {
        m_tax[i]->SetValue(0);
        m_rate[i]->SetValue(0);
    }
    if (incGst) {
        dCommGST->SetValue(0);
        dCommGSTPercent->SetValue(0);
    }
}

// True makes the edits usable and false locks them, the reverse of what the name suggests.
// SetCommGSTReadOnly works the same way.
void TfrResvtnMoreTaxes::SetTaxesReadOnly(bool enabled)
{
    for (int i = 0; i < 4; ++i) {
        m_tax[i]->setEnabled(enabled);
        m_rate[i]->setEnabled(enabled);
    }
}

void TfrResvtnMoreTaxes::SetCommGSTReadOnly(bool enabled)
{
    dCommGST->setEnabled(enabled);
    dCommGSTPercent->setEnabled(enabled);
}

void TfrResvtnMoreTaxes::SetGSTApplies()
{
    TfmReservation *window = ResForm();
    const TKSGlobalSettings *settings = window ? window->Context().globalSettings : nullptr;
    // With Include GST off, all four boxes are cleared whatever the settings say.
    const bool on = frResGeneral && frResGeneral->ckIncGst->isChecked();
    const std::array<bool, 4> perTax = GSTAppliesToTaxes(settings);
    for (int i = 0; i < 4; ++i)
        m_gstApplies[i]->setChecked(on && perTax[std::size_t(i)]);
}

std::array<bool, 4> TfrResvtnMoreTaxes::GSTAppliesToTaxes(const TKSGlobalSettings *settings)
{
    if (!settings)
        return {};
    return {settings->GlobalIncGST1(), settings->GlobalIncGST2(), settings->GlobalIncGST3(), settings->GlobalIncGST4()};
}

void TfrResvtnMoreTaxes::SetControlsReadOnly(bool readOnly)
{
    // Vendor-currency amounts, traveler pricing and itemized amounts keep the taxes locked; the
    // commission GST follows Include GST.
    const bool foreign = frResGeneral && (frResGeneral->FHasMultiCurrency || frResGeneral->ResShowForeignCurr());
    const bool fromElsewhere = frResGeneral && (frResGeneral->FHasPassengerAmts || frResGeneral->HasItemization());
    // Any one of the conditions is enough to lock the taxes. Without a General tab only readOnly
    // counts here, while the commission GST below stays locked.
    SetTaxesReadOnly(!readOnly && !foreign && !fromElsewhere);
    if (!isUsEdition())
        SetCommGSTReadOnly(!readOnly && frResGeneral && frResGeneral->ckIncGst->isChecked()
                           && !frResGeneral->FHasPassengerAmts);
}

// A typed amount replaces whatever the rate produced, so the rate goes to 0. Tax 1 is also copied
// to the General tab before taxTotalStep brings in the other three.
void TfrResvtnMoreTaxes::taxAmountTyped(int n)
{
    if (!frResGeneral)
        return;
    if (n == 1) {
        {
            // Without this scope, clearing the rate would call taxRateTyped in the middle of
            // handling the amount.
            const LoadingScope quiet(*this);
            dTax1Rate->SetValue(0);
        }
        frResGeneral->edTax->SetValue(dTax1->Value());
        frResGeneral->edTaxPercent->SetValue(0);
        frResGeneral->CalculateResTotals();
    } else {
        const LoadingScope quiet(*this);
        m_rate[n - 1]->SetValue(0);
    }
    taxTotalStep();
}

void TfrResvtnMoreTaxes::taxRateTyped(int n)
{
    if (!frResGeneral)
        return;
    TDecimalEdit *rate = m_rate[n - 1];
    // A rate of 0 or less leaves the existing amount alone; clearing a rate doesn't clear its tax.
    if (rate->Value() > 0) {
        // Setting the amount would otherwise call taxAmountTyped, which would wipe the rate just
        // typed.
        const LoadingScope quiet(*this);
        m_tax[n - 1]->SetValue(AmountRounding::RateOfRoundAmount(frResGeneral->edBase->Value(), rate->Value()));
    }
    if (n == 1) {
        // Provisional: taxTotalStep sets this percentage back to 0 when taxes 2 to 4 add up to
        // more than 0.
        frResGeneral->edTaxPercent->SetValue(dTax1Rate->Value());
        rbPlusAppTaxes->setVisible(dTax1->Value() <= 0);
        frResGeneral->CalculateResTotals();
    }
    taxTotalStep();
}

// Callers must have checked frResGeneral, which is used here without a test. With taxes of 1000,
// 250, 0 and 0, edTax becomes 1250, the print box is hidden, the percentage goes to 0 and the
// General tab's tax edits are locked. When the 250 is removed, edTax is 1000 and the edits are
// enabled again.
void TfrResvtnMoreTaxes::taxTotalStep()
{
    TfmReservation *window = ResForm();
    // Comes first because the print box test below reads edTax, and the recalculations should
    // start from the new sum.
    frResGeneral->edTax->SetValue(dTax1->Value() + OtherTaxes());
    if (window && !isUsEdition() && frResGeneral->ckIncGst->isChecked())
        window->CalculateClientGST();
    rbPlusAppTaxes->setVisible(frResGeneral->edTax->Value() <= 0);
    frResGeneral->CalculateResTotals();
    if (OtherTaxes() <= 0) {
        frResGeneral->SetTaxEditsEnabled(true);
    } else {
        frResGeneral->edTaxPercent->SetValue(0);
        frResGeneral->SetTaxEditsEnabled(false);
    }
    // A positive fare adjustment makes the expanded fare tab fill in General tab fields again, so
    // the totals calculated above are out of date and are worked out once more.
    if (frResExpFare && frResExpFare->dAdjAmt->Value() > 0) {
        frResExpFare->SetGeneralTabFields();
        frResGeneral->CalculateResTotals();
    }
}

void TfrResvtnMoreTaxes::commGstTyped()
{
    if (!frResGeneral)
        return;
    {
        // Keeps commGstRateTyped from running; it would set FCommGSTRateChanged although the user
        // typed an amount, not a rate.
        const LoadingScope quiet(*this);
        dCommGSTPercent->SetValue(0);
    }
    // Commission including its GST, in hundredths: 10000 and 500 give 10500.
    frResGeneral->FCommIncGST = frResGeneral->edCommission->Value() + dCommGST->Value();
    frResGeneral->CalculateResTotals();
}

void TfrResvtnMoreTaxes::commGstRateTyped()
{
    if (!frResGeneral)
        return;
    const qint64 commission = frResGeneral->edCommission->Value();
    const qint64 rate = dCommGSTPercent->Value();
    // All three conditions are needed to derive an amount. Otherwise the GST amount and
    // FCommIncGST keep their values.
    if (commission > 0 && rate > 0 && frResGeneral->ckIncGst->isChecked()) {
        {
            // Without this scope, setting the amount would call commGstTyped, which would reset
            // the typed rate to 0.
            const LoadingScope quiet(*this);
            dCommGST->SetValue(AmountRounding::RateOfRoundAmount(commission, rate));
        }
        frResGeneral->FCommIncGST = commission + dCommGST->Value();
        frResGeneral->CalculateResTotals();
    }
    // Set even when no amount was calculated: it records that the rate was typed, not that it had
    // an effect.
    frResGeneral->FCommGSTRateChanged = true;
}
