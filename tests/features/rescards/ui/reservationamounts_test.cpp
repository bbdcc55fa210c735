/*
 * Drives the reservation window the way a user does, by typing amounts, rates and choices, and
 * checks what the General, More Taxes and Expanded Fare tabs work out from them. Amounts are whole
 * cents and rates are hundredths of a percent, so 1000 is 10.00 as an amount and 10.00 % as a
 * rate. SetValue() merely places a number, while typeInto() also runs the rule attached to the
 * edit; many tests prepare with the first and trigger with the second. Tests with several cases
 * set the edition before opening the window and call reload() after each case, because window and
 * module otherwise carry changes into the next.
 */
#include "reservationfixture.h"

#include "features/rescards/client/cachedgstregionrates.h"
#include "features/rescards/ui/tfmrestotalsincgst.h"
#include "features/rescards/ui/tfrresvtnexpandedfare.h"
#include "features/rescards/ui/tfrresvtnmoretaxes.h"
#include "features/rescards/ui/tfrresvtnremarks.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

/// What a user's typing leaves: the text, then the check run on leaving the edit.
void typeInto(TDecimalEdit *edit, const char *text)
{
    // This and not SetValue(), which puts a number in without the recalculation that follows
    // typing.
    edit->SetEditText(QLatin1String(text));
}

const char *editionName(TCountryCodeType edition)
{
    switch (edition) {
    case TCountryCodeType::Ver_US: return "US";
    case TCountryCodeType::Ver_Canada: return "Canada";
    case TCountryCodeType::Ver_UK: return "UK";
    case TCountryCodeType::Ver_Australia: return "Australia";
    default: return "other";
    }
}

constexpr TCountryCodeType kEditions[] = {TCountryCodeType::Ver_US, TCountryCodeType::Ver_Canada,
                                          TCountryCodeType::Ver_UK, TCountryCodeType::Ver_Australia};
// The editions that work with GST, which is all of kEditions except the US.
constexpr TCountryCodeType kGstEditions[] = {TCountryCodeType::Ver_Canada, TCountryCodeType::Ver_UK,
                                             TCountryCodeType::Ver_Australia};

} // namespace

// The frame accessors and the window are public because the case tables hold lambdas that take a
// ReservationAmounts reference. A TEST_F body belongs to a derived class, and from there protected
// members cannot be reached through a reference to the base.
class ReservationAmounts : public ReservationFixture
{
public:
    TfrResvtnMoreTaxes &taxes() { return *window->frResMoreTaxes(); }
    TfrResvtnExpandedFare &fare() { return *window->frResExpFare(); }
    TfrResvtnGeneral &general() { return ReservationFixture::general(); }
    using ReservationFixture::window;

protected:
    /// Back to the stored res card before the next case.
    void reload()
    {
        // The window may be gone already, hence the check. The changed flag is cleared before the
        // deletion, then the module reads the stored res card again, which drops edits made only
        // in memory. The cursor ends on the first reservation, as the next opening expects.
        if (window)
            window->SetRecordChanged(false);
        delete window.data();
        module->LoadResCard(rescardNo);
        module->cdsResvtn().first();
    }

    void selectCategory(int category)
    {
        // Categories are found by their data value, not by their place in the list.
        // setCurrentIndex() does not send activated(), which Qt reserves for a user's choice, so
        // the signal is sent by hand to start the window's reaction.
        QComboBox *box = general().cbTravelCat;
        box->setCurrentIndex(box->findData(category));
        emit box->activated(box->currentIndex());
    }

    void selectIndicator(int index)
    {
        // Takes the place in the list directly: the tests use 1 for domestic, 2 for international
        // and 3 for transborder.
        general().cbIndicator->setCurrentIndex(index);
        emit general().cbIndicator->activated(index);
    }

    void selectAdjustment(int type)
    {
        fare().cbAdjust->setCurrentIndex(fare().cbAdjust->findData(type));
        emit fare().cbAdjust->activated(fare().cbAdjust->currentIndex());
    }

    void seedAddress(qint64 profile, qint64 addressNo, const char *state, const char *country)
    {
        // Two rows are needed: the address itself, then the instance that ties it to the profile
        // under address type 1.
        run(QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, STATE, COUNTRY, AGENCY_LINKNO) "
                           "values (%1, %2, '%3', '%4', 1)")
                .arg(addressNo)
                .arg(profile)
                .arg(QLatin1String(state), QLatin1String(country)));
        run(QStringLiteral("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
                           "values (%1, 1, %2, 1)")
                .arg(profile)
                .arg(addressNo));
    }

    /// The two travelers of the reservation priced; their GST as given.
    void priceTravelers(const char *includeGst)
    {
        DataSet &pass = module->cdsResvtnPass();
        // One base per traveler, 100.00 and 0.10, so the data set may hold no more than two rows.
        // The second is that small on purpose: 5.00 % of 0.10 is exactly half a cent and shows
        // which way GST is rounded.
        const qint64 bases[] = {10000, 10};
        int i = 0;
        for (pass.first(); !pass.eof(); pass.next(), ++i) {
            pass.edit();
            pass.fieldByName("BASE").setAsAmount(Currency::fromCents(bases[i]));
            pass.fieldByName("TAX1AMT").setAsAmount(Currency::fromCents(i == 0 ? 1000 : 0));
            pass.fieldByName("COMMISSION").setAsAmount(Currency::fromCents(i == 0 ? 1000 : 10));
            pass.fieldByName("INCLUDEGST").setAsString(QLatin1String(includeGst));
            pass.fieldByName("CLIENTGSTAMT").setAsAmount(Currency::fromCents(0));
            pass.fieldByName("COMMGSTAMT").setAsAmount(Currency::fromCents(0));
            pass.post();
        }
    }

    QStringList travelerGst()
    {
        // One text per traveler: the include flag, then client GST as amount/rate, then commission
        // GST as amount/rate. "Y 550/500 50/500" means 5.50 at 5.00 % and 0.50 at 5.00 %. The walk
        // leaves the data set's cursor at the end.
        QStringList rows;
        DataSet &pass = module->cdsResvtnPass();
        for (pass.first(); !pass.eof(); pass.next())
            rows << QStringLiteral("%1 %2/%3 %4/%5")
                        .arg(pass.fieldByName("INCLUDEGST").asString())
                        .arg(pass.fieldByName("CLIENTGSTAMT").asAmount().toCents())
                        .arg(pass.fieldByName("CLIENTGSTRATE").asLargeInt())
                        .arg(pass.fieldByName("COMMGSTAMT").asAmount().toCents())
                        .arg(pass.fieldByName("COMMGSTRATE").asLargeInt());
        return rows;
    }
};

TEST_F(ReservationAmounts, TheRecalculationFromTheBaseTakesEveryRateHalfAwayFromZero)
{
    struct Case
    {
        const char *name;
        const char *base;
        qint64 commissionRate;
        qint64 taxRate; ///< tax 1's rate on the More Taxes tab
        qint64 commission;
        qint64 tax;
    };
    // An amount is base times rate over 10000. 0.05 at 10.00 % is half a cent and becomes 1; -0.10
    // at 5.00 % is minus half a cent and becomes -1. In the third case the commission rate is 0,
    // which leaves the stored commission of 45.00 alone, while the tax is 100000 * 1250 / 10000 =
    // 12500.
    const Case cases[] = {
        {"100.00 at 10.00 %", "100.00", 1000, 0, 1000, 0},
        {"half a cent goes up", "0.05", 1000, 0, 1, 0},
        {"1000.00 at 12.50 %", "1000.00", 0, 1250, 4500, 12500},
        {"a negative half cent goes down", "-0.10", 500, 500, -1, -1},
    };
    for (TCountryCodeType edition : kEditions) {
        settings.values.dbCountryCode = edition;
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << editionName(edition) << ": " << c.name);
            openExisting();
            // Both rates are placed silently first, so the typed base below is the one event that
            // recalculates.
            general().edCommPercent->SetValue(c.commissionRate);
            taxes().dTax1Rate->SetValue(c.taxRate);
            typeInto(general().edBase, c.base);
            EXPECT_EQ(general().edCommission->Value(), c.commission);
            EXPECT_EQ(taxes().dTax1->Value(), c.tax);
            EXPECT_EQ(general().edTax->Value(), c.tax);
            EXPECT_TRUE(window->RecordChanged());
            reload();
        }
    }
}

TEST_F(ReservationAmounts, CommissionGstRoundsToEvenWhenTypedAndAwayFromZeroFromTheBase)
{
    for (TCountryCodeType edition : kGstEditions) {
        SCOPED_TRACE(editionName(edition));
        settings.values.dbCountryCode = edition;
        openExisting();
        // The stored reservation has Include GST ticked; without it no commission GST would be
        // worked out and the zero below would prove nothing.
        ASSERT_TRUE(general().ckIncGst->isChecked());
        taxes().dCommGSTPercent->SetValue(500);
        typeInto(general().edCommission, "0.10");
        // 5.00 % of 0.10 is half a cent. On this path it is rounded to the even neighbour, 0, so
        // commission with GST stays at 10.
        EXPECT_EQ(taxes().dCommGST->Value(), 0);
        EXPECT_EQ(general().edCommPercent->Value(), 0);
        EXPECT_EQ(general().FCommIncGST, 10);

        // Through the base the same half cent goes up.
        typeInto(general().edBase, "450.01");
        EXPECT_EQ(general().edCommission->Value(), 10);
        EXPECT_EQ(taxes().dCommGST->Value(), 1);
        EXPECT_EQ(general().FCommIncGST, 11);
        reload();
    }
}

TEST_F(ReservationAmounts, TaxesTwoToFourLockTheGeneralTaxUntilTheyAreEmptyAgain)
{
    for (TCountryCodeType edition : kEditions) {
        SCOPED_TRACE(editionName(edition));
        settings.values.dbCountryCode = edition;
        openExisting();
        typeInto(taxes().dTax2, "12.50");
        EXPECT_FALSE(general().edTax->isEnabled());
        EXPECT_FALSE(general().edTaxPercent->isEnabled());
        EXPECT_EQ(general().edTaxPercent->Value(), 0);
        // With an amount in taxes 2 to 4 the General tax is the sum of the tax edits, 12.50 on top
        // of tax 1. No single percentage fits a sum, so the percentage goes to 0 and both edits
        // are locked.
        EXPECT_EQ(general().edTax->Value(), taxes().dTax1->Value() + 1250);
        typeInto(taxes().dTax2, "0.00");
        EXPECT_TRUE(general().edTax->isEnabled());
        EXPECT_TRUE(general().edTaxPercent->isEnabled());

        // Tax 1's rate gives the General tab's tax and its percentage.
        typeInto(general().edBase, "200.00");
        typeInto(taxes().dTax1Rate, "5.00");
        EXPECT_EQ(taxes().dTax1->Value(), 1000);
        EXPECT_EQ(general().edTax->Value(), 1000);
        EXPECT_EQ(general().edTaxPercent->Value(), 500);
        // A typed amount clears its rate, so a new base leaves it alone.
        taxes().dTax3Rate->SetValue(700);
        typeInto(taxes().dTax3, "3.00");
        EXPECT_EQ(taxes().dTax3Rate->Value(), 0);
        typeInto(general().edBase, "400.00");
        EXPECT_EQ(taxes().dTax3->Value(), 300);
        // Tax 1 still has its 5.00 % and follows the base from 200.00 to 400.00, so 10.00 becomes
        // 20.00. Tax 3 has lost its rate and stays at 3.00, which makes the sum 23.00.
        EXPECT_EQ(taxes().dTax1->Value(), 2000);
        EXPECT_EQ(general().edTax->Value(), 2300);
        reload();
    }
}

TEST_F(ReservationAmounts, PlusApplicableTaxesShowsOnlyWithoutTaxExactlyOnLoadAndAtMostZeroLater)
{
    // A tax of -1.00 separates the two rules. On loading, the choice shows only for a tax of
    // exactly zero, so it is hidden; after a recalculation zero or less is enough, so the same
    // -1.00 shows it.
    module->cdsResvtn().edit();
    module->cdsResvtn().fieldByName("TOTALTAX").setAsAmount(Currency::fromCents(-100));
    module->cdsResvtn().fieldByName("TAX1AMT").setAsAmount(Currency::fromCents(-100));
    module->cdsResvtn().post();
    openExisting();
    // isHidden() asks for the widget's own state and works while its tab is not the current one,
    // where isVisible() would be false either way.
    EXPECT_TRUE(taxes().rbPlusAppTaxes->isHidden());
    typeInto(general().edBase, "100.00");
    EXPECT_FALSE(taxes().rbPlusAppTaxes->isHidden());
    typeInto(general().edTax, "5.00");
    EXPECT_TRUE(taxes().rbPlusAppTaxes->isHidden());
    EXPECT_EQ(taxes().dTax1->Value(), 500);
}

TEST_F(ReservationAmounts, ATypedClientGstSurvivesBaseChangesAndUntickingIncludeGstClearsIt)
{
    for (TCountryCodeType edition : kGstEditions) {
        SCOPED_TRACE(editionName(edition));
        settings.values.dbCountryCode = edition;
        openExisting();
        typeInto(general().edBase, "100.00");
        EXPECT_EQ(general().eClientGst->Value(), 500); // 5.00 % stored on the reservation
        // A typed amount takes the place of the rate: the rate goes to 0 and ClientGSTEdited is
        // raised, so the next base does not replace the 7.77 with 5.00 % of 300.00.
        typeInto(general().eClientGst, "7.77");
        EXPECT_EQ(general().dClientGSTRate->Value(), 0);
        EXPECT_TRUE(window->ClientGSTEdited);
        typeInto(general().edBase, "300.00");
        EXPECT_EQ(general().eClientGst->Value(), 777);
        EXPECT_EQ(general().edFare->Value(), 30000 + general().edTax->Value() + 777);

        // Clearing the tick resets amount and rate of both the client's and the commission's GST,
        // including the amount the user typed.
        general().ckIncGst->setChecked(false);
        EXPECT_EQ(general().eClientGst->Value(), 0);
        EXPECT_EQ(general().dClientGSTRate->Value(), 0);
        EXPECT_EQ(taxes().dCommGST->Value(), 0);
        EXPECT_EQ(taxes().dCommGSTPercent->Value(), 0);
        EXPECT_FALSE(general().eClientGst->isEnabled());
        reload();
    }
}

TEST_F(ReservationAmounts, ClientGstCoversTheTaxesGstAppliesTo)
{
    // One flag for each of the four taxes, set before opening because the window takes its ticks
    // from them. Only tax 2 counts towards GST here.
    settings.values.globalIncGSTs = {false, true, false, false};
    openExisting();
    EXPECT_FALSE(taxes().Tax1GSTApplies->isChecked());
    EXPECT_TRUE(taxes().Tax2GSTApplies->isChecked());
    typeInto(taxes().dTax2, "20.00");
    typeInto(general().edBase, "100.00");
    // 5.00 % of 100.00 and of tax 2's 20.00.
    EXPECT_EQ(general().eClientGst->Value(), 600);
    // Base plus GST, 100.00 + 6.00. The 20.00 of tax 2 raises the GST but is not part of this
    // total.
    EXPECT_EQ(general().FBaseIncGST, 10600);
}

TEST_F(ReservationAmounts, TotalsIncludingGstAreTakenApartByTheirRates)
{
    openExisting();
    taxes().dCommGSTPercent->SetValue(1300);
    // Each flag says whether the total after it is to be used, so the unused one can be passed as
    // 0. A total that includes GST is divided by one plus the rate: 11300 / 1.13 = 10000, which
    // leaves 1300 as GST.
    general().ApplyTotalsInclGST(true, 11300, false, 0);
    EXPECT_EQ(general().edCommission->Value(), 10000);
    EXPECT_EQ(taxes().dCommGST->Value(), 1300);
    // A commission worked out from a total no longer comes from a percentage of the base, so its
    // rate is cleared.
    EXPECT_EQ(general().edCommPercent->Value(), 0);
    EXPECT_TRUE(window->RecordChanged());

    general().dClientGSTRate->SetValue(1300);
    general().ApplyTotalsInclGST(false, 0, true, 11300);
    EXPECT_EQ(general().edBase->Value(), 10000);
    EXPECT_EQ(general().eClientGst->Value(), 1300);
}

TEST_F(ReservationAmounts, TheTotalsDialogReportsOnlyWhatTheUserChanged)
{
    TfmResTotalsIncGST dialog;
    dialog.SetGSTText("GST");
    EXPECT_EQ(dialog.windowTitle(), "Totals incl. GST");
    EXPECT_EQ(dialog.lCommIncGST->text(), "Comm + GST");
    EXPECT_EQ(dialog.lBaseIncGST->text(), "Base + GST");
    // Placed with SetValue(), these count as the starting figures and not as the user's changes,
    // so confirming the dialog at once reports neither.
    dialog.dCommIncGST->SetValue(11300);
    dialog.dBaseIncGST->SetValue(50000);
    // Queued first because exec() does not return until the dialog has been closed.
    QTimer::singleShot(0, &dialog, [&] { dialog.bOK->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_FALSE(dialog.CommGSTChanged());
    EXPECT_FALSE(dialog.BaseGSTChanged());
    // The same dialog is run a second time and only the base total is typed, so only its flag may
    // be raised.
    QTimer::singleShot(0, &dialog, [&] {
        typeInto(dialog.dBaseIncGST, "565.00");
        dialog.bOK->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_FALSE(dialog.CommGSTChanged());
    EXPECT_TRUE(dialog.BaseGSTChanged());
    EXPECT_EQ(dialog.dBaseIncGST->Value(), 56500);
}

TEST_F(ReservationAmounts, MarkupAndDiscountMoveTheFareAfterAdjustment)
{
    for (TCountryCodeType edition : kEditions) {
        SCOPED_TRACE(editionName(edition));
        settings.values.dbCountryCode = edition;
        // The stored tax and GST are set to zero before the window loads, so that the fare equals
        // the base. The GST rate has to go as well, or typing the base would bring the GST back.
        module->cdsResvtn().edit();
        for (const char *column : {"TOTALTAX", "CLIENTGSTAMT", "COMMGSTAMT"})
            module->cdsResvtn().fieldByName(column).setAsAmount(Currency::fromCents(0));
        module->cdsResvtn().fieldByName("CLIENTGSTRATE").setAsLargeInt(0);
        module->cdsResvtn().post();
        openExisting();
        typeInto(general().edBase, "500.00");
        ASSERT_EQ(general().edFare->Value(), 50000);
        selectAdjustment(TfrResvtnExpandedFare::Markup);
        EXPECT_TRUE(fare().dAdjAmt->isEnabled());
        typeInto(fare().dAdjAmt, "25.00");
        EXPECT_EQ(general().dAfterAdjAmt->Value(), 52500);
        EXPECT_FALSE(general().dAfterAdjAmt->isHidden());
        EXPECT_EQ(general().lAfterAdjust->text(), "After Markup");
        // The 25.00 typed for the markup is kept when the type changes and is now taken off:
        // 500.00 - 25.00 = 475.00.
        selectAdjustment(TfrResvtnExpandedFare::Discount);
        EXPECT_EQ(general().dAfterAdjAmt->Value(), 47500);
        EXPECT_EQ(general().lAfterAdjust->text(), "After Discount");
        // Only an enabled Itemize button is touched: none afterwards leaves it disabled.
        general().btnItemize->setEnabled(true);
        selectAdjustment(TfrResvtnExpandedFare::Markup);
        EXPECT_FALSE(general().btnItemize->isEnabled());
        selectAdjustment(TfrResvtnExpandedFare::NoAdjustment);
        EXPECT_FALSE(general().btnItemize->isEnabled());
        // Choosing no adjustment clears the amount and hides the result, which still holds the
        // plain fare of 500.00.
        EXPECT_EQ(fare().dAdjAmt->Value(), 0);
        EXPECT_EQ(general().dAfterAdjAmt->Value(), 50000);
        EXPECT_TRUE(general().dAfterAdjAmt->isHidden());

        // A rate gives the amount from the base; typing an amount clears the rate.
        typeInto(general().edBase, "80.00");
        selectAdjustment(TfrResvtnExpandedFare::Markup);
        // 10.00 % of the base of 80.00 is 8.00. An amount typed afterwards wins over the rate, as
        // it does for taxes and commission.
        typeInto(fare().dAdjRate, "10.00");
        EXPECT_EQ(fare().dAdjAmt->Value(), 800);
        typeInto(fare().dAdjAmt, "9.00");
        EXPECT_EQ(fare().dAdjRate->Value(), 0);
        reload();
    }
}

TEST_F(ReservationAmounts, TheTotalsPanelMultipliesByTheChargedAsCount)
{
    // Base 450.00, tax 58.50, commission 45.00, client GST 22.50, commission GST 2.25, for 3 nights.
    for (TCountryCodeType edition : kEditions) {
        SCOPED_TRACE(editionName(edition));
        settings.values.dbCountryCode = edition;
        openExisting();
        general().CalculateResTotals();
        // Per night the fare is 450.00 + 58.50 = 508.50, and the other editions add 22.50 GST for
        // 531.00; three nights give 1,525.50 and 1,593.00. The net fare takes off the commission,
        // elsewhere with its GST: 463.50 * 3 = 1,390.50 against (531.00 - 47.25) * 3 = 1,451.25.
        const bool us = edition == TCountryCodeType::Ver_US;
        EXPECT_EQ(window->lTotalBase->text(), "1,350.00");
        EXPECT_EQ(window->lTotalTax->text(), "175.50");
        EXPECT_EQ(window->lTotalCommission->text(), "135.00");
        EXPECT_EQ(window->lTotalFare->text(), us ? "1,525.50" : "1,593.00");
        EXPECT_EQ(window->lTotalNetFare->text(), us ? "1,390.50" : "1,451.25");
        if (!us) {
            EXPECT_EQ(window->lTotalGST->text(), "67.50");
            EXPECT_EQ(window->lTotalCommGST->text(), "6.75");
        }
        reload();
    }
}

TEST_F(ReservationAmounts, ChargedPerNightWithoutNightsAsksForThemAndKeepsTheWindowTotals)
{
    openExisting();
    general().CalculateResTotals();
    const QString totalBase = window->lTotalBase->text();
    // The reservation is charged per night, so without a number of nights there is nothing to
    // multiply by. The window's totals keep their last figures, while the fare of a single night
    // still follows the new base.
    general().edDuration->setText(QString());
    messages.shown.clear();
    typeInto(general().edBase, "600.00");
    EXPECT_TRUE(messages.shown.contains("Enter No. of Nights"));
    EXPECT_EQ(window->lTotalBase->text(), totalBase);
    EXPECT_EQ(general().edFare->Value(), 60000 + general().edTax->Value() + general().eClientGst->Value());
}

TEST_F(ReservationAmounts, CanadianRegionalGstFollowsCategoryIndicatorAndProvince)
{
    // Set before any window opens, so each new reservation starts with Include GST ticked, which
    // the loop below asserts.
    settings.values.globalIncGST = true;
    run("delete from REGIONTAXRATE");
    run("insert into REGIONTAXRATE (REGIONTAXRATENO, REGIONCODE, COUNTRYCODE, TAXCODE, RATE, AGENCY_LINKNO) "
        "values (1, 'ON', 'CA', 'HST', 1300, 1)");
    run("insert into REGIONTAXRATE (REGIONTAXRATENO, REGIONCODE, COUNTRYCODE, TAXCODE, RATE, AGENCY_LINKNO) "
        "values (2, 'NS', 'CA', 'HST', 1500, 1)");
    // Another agency's rate for the same province is never read.
    run("insert into REGIONTAXRATE (REGIONTAXRATENO, REGIONCODE, COUNTRYCODE, TAXCODE, RATE, AGENCY_LINKNO) "
        "values (3, 'ON', 'CA', 'HST', 9900, 2)");
    // "CANADA" and "CA" both have to count as Canada: the hotel vendor uses one spelling and the
    // client the other.
    seedAddress(HotelVendor, 9001, "ON", "CANADA");
    seedAddress(NoRateVendor, 9002, "NY", "USA");
    seedAddress(Client, 9003, "NS", "CA");
    // The cache is made again after the inserts so that the rates are looked up in the rows
    // written above.
    m_cache = makeCache();
    CachedGstRegionRates rates(*m_cache);
    module->SetGstRegionRates(&rates);

    struct Case
    {
        const char *name;
        int category;
        qint64 vendor; ///< 0: none
        int indicator;
        qint64 expectedRate; ///< -1: left as it was (the branch rate, 0 here)
    };
    // The place that sets the rate depends on the category: the vendor's province for hotel and
    // air, the client's for a service fee. Insurance has none, and transborder takes 5.00 %
    // whatever the province. Where no province can be found, the rate in the edit stays untouched.
    const Case cases[] = {
        {"hotel by an Ontario vendor", TfrResvtnGeneral::Hotel, HotelVendor, 0, 1300},
        {"air by an Ontario vendor", TfrResvtnGeneral::Air, HotelVendor, 0, 1300},
        {"transborder whatever the province", TfrResvtnGeneral::Hotel, HotelVendor, 3, 500},
        // International turns Include GST off: the vendor's rate is left as it was.
        {"international", TfrResvtnGeneral::Hotel, HotelVendor, 2, 1300},
        {"insurance", TfrResvtnGeneral::Insurance, HotelVendor, 0, 0},
        {"a vendor outside Canada", TfrResvtnGeneral::Tour, NoRateVendor, 0, -1},
        {"no vendor", TfrResvtnGeneral::Cruise, 0, 0, -1},
        {"service fee by the Nova Scotia client", TfrResvtnGeneral::ServiceFee, 0, 0, 1500},
        {"car without a pick-up city", TfrResvtnGeneral::Car, 0, 0, -1},
        {"miscellaneous", TfrResvtnGeneral::Miscellaneous, 0, 0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openNew();
        ASSERT_TRUE(general().ckIncGst->isChecked());
        // A rate that occurs in none of the tables, so a rate that was replaced can be told from
        // one left alone.
        general().dClientGSTRate->SetValue(700);
        messages.shown.clear();
        // The vendor is chosen before the category and the indicator, so the expected rate is the
        // outcome of the whole sequence and not of a single choice.
        if (c.vendor > 0)
            general().vlVendor->SetProfileNo(c.vendor);
        selectCategory(c.category);
        if (c.indicator > 0)
            selectIndicator(c.indicator);
        // An expectation of -1 means two things: the edit keeps the 7.00 % placed above, and
        // FResDefaultGSTRate itself is -1.
        const qint64 expected = c.expectedRate < 0 ? 700 : c.expectedRate;
        EXPECT_EQ(general().dClientGSTRate->Value(), expected);
        EXPECT_EQ(general().FResDefaultGSTRate, c.expectedRate);
        EXPECT_EQ(general().ckIncGst->isChecked(), c.indicator != 2);
        // No question is asked on the way.
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u'|').toStdString();
        reload();
    }

    // With a total fare a vendor's provincial rate replaces different rates without a question.
    openNew();
    selectCategory(TfrResvtnGeneral::Hotel);
    general().dClientGSTRate->SetValue(700);
    typeInto(general().edBase, "100.00");
    messages.shown.clear();
    // The vendor comes after the base this time, so there is already a fare to recalculate: 13.00
    // % of 100.00 gives 13.00 in place of the 7.00 % figure.
    general().vlVendor->SetProfileNo(HotelVendor);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u'|').toStdString();
    EXPECT_EQ(general().dClientGSTRate->Value(), 1300);
    EXPECT_EQ(general().eClientGst->Value(), 1300);
    reload();
    messages.yes = true;
    // The rates object is local and goes at the end of this test, while the module belongs to the
    // fixture, so the module has to let go of it here.
    module->SetGstRegionRates(nullptr);
}

TEST_F(ReservationAmounts, TheIndicatorAsksBeforeRewritingTravelerGst)
{
    settings.values.globalIncGSTs = {true, false, false, false};
    // The travelers are priced before the window opens; it then finds amounts on them, and those
    // are the reason the indicator asks before changing anything.
    priceTravelers("N");
    module->cdsResvtn().edit();
    module->cdsResvtn().fieldByName("INCLUDEGST").setAsString("N");
    module->cdsResvtn().post();

    openExisting();
    // The rate that is put on the travelers when GST is set again. Their own rates are 0 by then.
    window->GSTRate = 500;
    ASSERT_TRUE(general().FHasPassengerAmts);
    ASSERT_EQ(general().cbIndicator->currentIndex(), 1);

    // International with GST already off still asks; No puts the indicator back.
    messages.yes = false;
    messages.shown.clear();
    // From domestic (1) to international (2). A refusal has to restore the indicator as well as
    // leave the amounts alone.
    selectIndicator(2);
    EXPECT_EQ(messages.shown, QStringList{"GST will be cleared on the Traveler Pricing. Continue?"});
    EXPECT_EQ(general().cbIndicator->currentIndex(), 1);

    // Yes clears it on every traveler; Domestic then asks to set it again.
    messages.yes = true;
    messages.shown.clear();
    selectIndicator(2);
    EXPECT_EQ(messages.shown, QStringList{"GST will be cleared on the Traveler Pricing. Continue?"});
    EXPECT_EQ(travelerGst(), (QStringList{"N 0/0 0/0", "N 0/0 0/0"}));
    messages.shown.clear();
    selectIndicator(1);
    EXPECT_EQ(messages.shown, QStringList{"GST will be set on the Traveler Pricing. Continue?"});
    // (100.00 + tax 1's 10.00) at 5.00 % = 5.50; 0.10 at 5.00 % = half a cent, to the even 0.
    EXPECT_EQ(travelerGst(), (QStringList{"Y 550/500 50/500", "Y 0/500 0/500"}));
    EXPECT_TRUE(general().ckIncGst->isChecked());
    // The reservation takes the sums over its travelers: 550 + 0 for the client and 50 + 0 for the
    // commission. The second traveler's half cents are rounded one by one before adding, so they
    // do not turn up in the sum.
    EXPECT_EQ(general().eClientGst->Value(), 550);
    EXPECT_EQ(taxes().dCommGST->Value(), 50);
    EXPECT_TRUE(window->RecordChanged());
}

TEST_F(ReservationAmounts, OkAndTheResCardApplyStoreEveryAmountColumn)
{
    struct Case
    {
        TCountryCodeType edition;
        // Both are compared as text. A commission GST of 10.00 % on 25.00 is 250; the US edition
        // stores null in both columns, which is different from 0.
        const char *commGst;
        const char *commGstRate;
    };
    // Canada first: the US edition stores Include GST as null.
    const Case cases[] = {
        {TCountryCodeType::Ver_Canada, "250", "1000"},
        {TCountryCodeType::Ver_US, "<null>", "<null>"},
    };
    run("delete from FARECODE");
    run("insert into FARECODE (FARECODE, FAREDESC, AGENCY_LINKNO) values ('YB', 'Fare', 1)");
    for (const Case &c : cases) {
        SCOPED_TRACE(editionName(c.edition));
        settings.values.dbCountryCode = c.edition;
        openExisting();
        // Without a rate the typed base does not work out a commission, so the 25.00 typed further
        // down is the only source for it.
        general().edCommPercent->SetValue(0);
        typeInto(general().edBase, "100.00");
        // Amounts and rates take turns so that both kinds of column are covered: typed amounts
        // store a rate of 0, typed rates store the amount they give on 100.00, so 2.00 % stores
        // 200. Together the four make 1 + 2 + 3 + 4 = 10.00.
        typeInto(taxes().dTax1, "1.00");
        typeInto(taxes().dTax2Rate, "2.00");
        typeInto(taxes().dTax3, "3.00");
        typeInto(taxes().dTax4Rate, "4.00");
        if (c.edition != TCountryCodeType::Ver_US) {
            typeInto(general().edCommission, "25.00");
            typeInto(taxes().dCommGSTPercent, "10.00");
        }
        // Chosen although there is tax on the reservation, so the column is still expected to hold
        // N.
        taxes().rbPlusAppTaxes->setChecked(true);
        typeInto(fare().dHighFare, "900.00");
        typeInto(fare().dLowFare, "300.00");
        fare().cbFareCode->setEditText("YB");
        selectAdjustment(TfrResvtnExpandedFare::Discount);
        typeInto(fare().dAdjAmt, "5.00");
        window->frResItinInvRem()->mmItinInvoiceRem->setPlainText("First line\nSecond line");
        window->frResAgentRem()->mmAgentRem->setPlainText("Agent only");
        // Two steps: OK writes the window into the module's data sets, and ApplyUpdates() sends
        // those to the database. The queries below would still see the old row after the first
        // step alone.
        window->bOK->click();
        module->ApplyUpdates(QStringLiteral("Res Card"));

        const std::pair<const char *, QString> expected[] = {
            {"TAX1AMT", "100"}, {"TAX1RATE", "0"}, {"TAX2AMT", "200"}, {"TAX2RATE", "200"},
            {"TAX3AMT", "300"}, {"TAX3RATE", "0"}, {"TAX4AMT", "400"}, {"TAX4RATE", "400"},
            {"TOTALTAX", "1000"}, {"COMMGSTAMT", QLatin1String(c.commGst)},
            {"COMMGSTRATE", QLatin1String(c.commGstRate)}, {"PLUSAPPTAXES", "N"}, {"HIGHFARE", "90000"},
            {"LOWFARE", "30000"}, {"FARECODE", "YB"}, {"ADJUSTMENTTYPE", "2"}, {"ADJUSTMENTAMT", "500"},
            {"ADJUSTMENTRATE", "0"}, {"INVOICEREMARKS", "First line\nSecond line"}, {"AGENTREMARKS", "Agent only"},
        };
        for (const auto &[column, want] : expected) {
            // Each column is cast to text and null becomes "<null>", so numbers, flags and remarks
            // go through one comparison and null cannot pass for 0 or an empty text.
            const QString got = value(QStringLiteral("select coalesce(cast(%1 as varchar(200)), '<null>') from "
                                                     "RESCARDRESERVATION where RESERVATIONNO = %2")
                                          .arg(QLatin1String(column))
                                          .arg(reservationNo))
                                    .toString();
            EXPECT_EQ(got, want) << column;
        }
        // Read back from the database, so the window opened next shows what was stored and not
        // what was left in memory.
        module->LoadResCard(rescardNo);
        module->cdsResvtn().first();
        openExisting();
        EXPECT_EQ(window->frResItinInvRem()->mmItinInvoiceRem->toPlainText(), "First line\nSecond line");
        EXPECT_FALSE(window->RecordChanged());
        EXPECT_EQ(fare().cbFareCode->currentText(), "YB");
        EXPECT_EQ(taxes().dTax4->Value(), 400);
        // The lock follows from the stored taxes 2 to 4 as soon as the window loads, without any
        // typing.
        EXPECT_FALSE(general().edTax->isEnabled());
        reload();
    }
}

TEST_F(ReservationAmounts, FareCodesListOnlyRealCodesAndAnyTwoLettersMayBeTyped)
{
    run("delete from FARECODE");
    run("insert into FARECODE (FARECODE, FAREDESC, AGENCY_LINKNO) values ('AP', 'Advance purchase', 1)");
    run("insert into FARECODE (FARECODE, FAREDESC, AGENCY_LINKNO) values (' ', 'Blank', 1)");
    run("insert into FARECODE (FARECODE, FAREDESC, AGENCY_LINKNO) values ('ZZ', 'Other agency', 2)");
    openExisting();
    // The fare code box sits on the third page, so that page is brought up before the list is read
    // and typed into.
    window->pcReservation()->setCurrentIndex(2);
    QStringList items;
    for (int i = 0; i < fare().cbFareCode->count(); ++i)
        items << fare().cbFareCode->itemText(i);
    // The blank code and the code of agency 2 are both left out.
    EXPECT_EQ(items, QStringList{"AP"});
    fare().cbFareCode->setFocus();
    // Typed letters become capitals and the third one is not taken. QX is not in the list and is
    // still allowed.
    QTest::keyClicks(fare().cbFareCode->lineEdit(), "qxw");
    EXPECT_EQ(fare().cbFareCode->currentText(), "QX");
}

TEST_F(ReservationAmounts, FareCodesAreReadOnceAndServeEveryLaterWindow)
{
    run("delete from FARECODE");
    run("insert into FARECODE (FARECODE, FAREDESC, AGENCY_LINKNO) values ('AP', 'Advance purchase', 1)");
    // Reads window when it is called, so the same lambda serves the first window and the one
    // opened after reload().
    auto listed = [this] {
        window->pcReservation()->setCurrentIndex(2);
        QStringList items;
        for (int i = 0; i < fare().cbFareCode->count(); ++i)
            items << fare().cbFareCode->itemText(i);
        return items;
    };
    openExisting();
    EXPECT_EQ(listed(), QStringList{"AP"});
    reload();
    // With the table empty, a list that still holds AP can only come from what the first window
    // read.
    run("delete from FARECODE");
    openExisting();
    EXPECT_EQ(listed(), QStringList{"AP"}) << "the second window reads the kept list, not the table";
}

TEST_F(ReservationAmounts, ANewReservationTakesTheAgencyTaxRatesExceptAServiceFee)
{
    // With tax 1 as the only rate, the General tab can show it as its own percentage.
    settings.values.globalTaxRates = {500, 0, 0, 0};
    openNew(0, TfrResvtnGeneral::Hotel);
    EXPECT_EQ(taxes().dTax1Rate->Value(), 500);
    EXPECT_EQ(general().edTaxPercent->Value(), 500);
    reload();

    settings.values.globalTaxRates = {500, 100, 0, 0};
    openNew(0, TfrResvtnGeneral::Hotel);
    EXPECT_EQ(taxes().dTax1Rate->Value(), 500);
    EXPECT_EQ(taxes().dTax2Rate->Value(), 100);
    // Two rates cannot be shown as one, so the General percentage is 0 while each tax keeps its
    // own rate.
    EXPECT_EQ(general().edTaxPercent->Value(), 0);
    reload();

    // The settings still hold 5.00 % and 1.00 % here, so the zeros come from the category and not
    // from missing rates.
    openNew(0, TfrResvtnGeneral::ServiceFee);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(taxes().rateEdit(n)->Value(), 0) << n;
}

TEST_F(ReservationAmounts, ScreenshotsOfTheGeneralTabWithItsTotals)
{
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    // Creates missing parent folders too and succeeds if the folder is already there.
    QDir().mkpath(folder);
    for (auto [edition, name] : {std::pair{TCountryCodeType::Ver_US, "reservation-general-totals-us.png"},
                                 std::pair{TCountryCodeType::Ver_Canada, "reservation-general-totals-canada.png"}}) {
        settings.values.dbCountryCode = edition;
        openExisting();
        // A fixed size keeps the pictures of the two editions comparable.
        window->resize(980, 620);
        general().CalculateResTotals();
        const QImage image = window->grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(folder + u'/' + QLatin1String(name)));
        reload();
    }
}

TEST_F(ReservationAmounts, TheAustralianTotalsButtonSplitsACommissionTypedWithItsGst)
{
    settings.values.dbCountryCode = TCountryCodeType::Ver_Australia;
    openExisting();
    // The branch's rate, to be used when the reservation brings none for its commission.
    window->GSTRate = 1000;
    ASSERT_FALSE(general().bTotalIncGST->isHidden());
    ASSERT_TRUE(general().bTotalIncGST->isEnabled());
    qint64 shownComm = 0;
    qint64 shownBase = 0;
    // The dialog is created inside the click below and blocks it, so the queued step has to find
    // it among the top-level windows. If it does not turn up, both shown figures stay 0 and the
    // expectations fail.
    QTimer::singleShot(0, window, [&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<TfmResTotalsIncGST *>(top); dialog && dialog->isVisible()) {
                shownComm = dialog->dCommIncGST->Value();
                shownBase = dialog->dBaseIncGST->Value();
                typeInto(dialog->dCommIncGST, "110.00");
                dialog->bOK->click();
            }
    });
    general().bTotalIncGST->click();
    EXPECT_EQ(shownComm, 4725); // 45.00 and its GST of 2.25
    EXPECT_EQ(shownBase, 47250);
    // The reservation has no commission GST rate: the branch's 10.00 % takes it apart.
    EXPECT_EQ(general().edCommission->Value(), 10000);
    EXPECT_EQ(taxes().dCommGST->Value(), 1000);
    EXPECT_EQ(taxes().dCommGSTPercent->Value(), 1000);
    EXPECT_EQ(general().edBase->Value(), 45000);
    EXPECT_TRUE(window->RecordChanged());
}

TEST_F(ReservationAmounts, WritingNoticesChangedBookingFieldsOfTheTaxAndFareTabs)
{
    struct Case
    {
        const char *name;
        std::function<void(ReservationAmounts &)> edit;
        bool changed;
    };
    const Case cases[] = {
        {"nothing", [](ReservationAmounts &) {}, false},
        {"tax 3", [](ReservationAmounts &t) { t.taxes().dTax3->SetValue(5); }, true},
        {"commission GST rate", [](ReservationAmounts &t) { t.taxes().dCommGSTPercent->SetValue(100); }, true},
        {"low fare", [](ReservationAmounts &t) { t.fare().dLowFare->SetValue(1); }, true},
        {"adjustment rate", [](ReservationAmounts &t) { t.fare().dAdjRate->SetValue(300); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openExisting();
        // Both frames are fetched before the flag is cleared, so nothing that fetching them may do
        // can count as the edit under test.
        taxes();
        fare();
        window->UpdateVaviRezezBook = true;
        // Clears whatever opening the window left behind. After this the flag can rise only
        // through the edit or through SaveRecord(), which compares the tabs with the stored
        // reservation while it writes them.
        window->SetBookFieldChanged(false);
        c.edit(*this);
        window->SaveRecord();
        EXPECT_EQ(window->BookFieldChanged(), c.changed);
        reload();
    }
}

TEST_F(ReservationAmounts, EachAmountEditReactsByItsRuleInEveryEdition)
{
    struct Case
    {
        const char *name;
        bool gstOnly; ///< an edit of the editions with GST
        // The steps and the checks get the fixture and not the window, because a new window is
        // opened for every case.
        std::function<void(ReservationAmounts &)> steps;
        std::function<void(ReservationAmounts &)> check;
    };
    const Case cases[] = {
        {"tax rate 12.50 % of 1000.00", false,
         [](ReservationAmounts &t) {
             typeInto(t.general().edBase, "1000.00");
             typeInto(t.general().edTaxPercent, "12.50");
         },
         [](ReservationAmounts &t) {
             EXPECT_EQ(t.general().edTax->Value(), 12500);
             EXPECT_EQ(t.taxes().dTax1->Value(), 12500);
             EXPECT_EQ(t.taxes().dTax1Rate->Value(), 1250);
         }},
        {"a typed tax becomes tax 1 without a rate", false,
         [](ReservationAmounts &t) { typeInto(t.general().edTax, "5.00"); },
         [](ReservationAmounts &t) {
             EXPECT_EQ(t.general().edTaxPercent->Value(), 0);
             EXPECT_EQ(t.taxes().dTax1->Value(), 500);
             EXPECT_EQ(t.taxes().dTax1Rate->Value(), 0);
             // The stored base of 450.00 plus the typed 5.00, and outside the US the stored client
             // GST of 22.50 as well: 477.50 against 455.00.
             EXPECT_EQ(t.general().edFare->Value(),
                       45000 + 500 + (t.window->Edition() == TCountryCodeType::Ver_US ? 0 : 2250));
         }},
        {"commission rate 10.00 % of 0.05", false,
         [](ReservationAmounts &t) {
             // Base and rate are placed without any rule running, so the typed rate alone has to
             // produce the half cent of 0.05 that goes up to 1.
             t.general().edBase->SetValue(5);
             t.general().edCommPercent->SetValue(0);
             typeInto(t.general().edCommPercent, "10.00");
         },
         [](ReservationAmounts &t) { EXPECT_EQ(t.general().edCommission->Value(), 1); }},
        {"a rate of 0 keeps the commission", false,
         [](ReservationAmounts &t) { typeInto(t.general().edCommPercent, "0.00"); },
         [](ReservationAmounts &t) { EXPECT_EQ(t.general().edCommission->Value(), 4500); }},
        {"a typed commission clears its rate", false,
         [](ReservationAmounts &t) { typeInto(t.general().edCommission, "30.00"); },
         [](ReservationAmounts &t) {
             EXPECT_EQ(t.general().edCommPercent->Value(), 0);
             // The window's totals follow the typed amount at once: 30.00 for each of three
             // nights.
             EXPECT_EQ(t.window->lTotalCommission->text(), "90.00");
         }},
        {"client GST rate 13.00 %", true,
         [](ReservationAmounts &t) { typeInto(t.general().dClientGSTRate, "13.00"); },
         [](ReservationAmounts &t) {
             // 13.00 % of the stored base of 450.00 is 58.50. The stored tax does not count
             // towards it.
             EXPECT_EQ(t.general().eClientGst->Value(), 5850);
             EXPECT_TRUE(t.general().FGSTRateChanged);
             EXPECT_EQ(t.general().FBaseIncGST, 45000 + 5850);
         }},
        {"a typed commission GST clears its rate", true,
         [](ReservationAmounts &t) {
             t.taxes().dCommGSTPercent->SetValue(500);
             typeInto(t.taxes().dCommGST, "3.00");
         },
         [](ReservationAmounts &t) {
             EXPECT_EQ(t.taxes().dCommGSTPercent->Value(), 0);
             EXPECT_EQ(t.general().FCommIncGST, 4500 + 300);
             EXPECT_EQ(t.window->lTotalCommGST->text(), "9.00");
         }},
        {"commission GST rate 5.00 % of 45.00", true,
         [](ReservationAmounts &t) { typeInto(t.taxes().dCommGSTPercent, "5.00"); },
         [](ReservationAmounts &t) {
             EXPECT_EQ(t.taxes().dCommGST->Value(), 225);
             EXPECT_TRUE(t.general().FCommGSTRateChanged);
         }},
    };
    for (TCountryCodeType edition : kEditions) {
        settings.values.dbCountryCode = edition;
        for (const Case &c : cases) {
            // The US edition works without GST, so cases that type into GST edits are left out for
            // it.
            if (c.gstOnly && edition == TCountryCodeType::Ver_US)
                continue;
            SCOPED_TRACE(testing::Message() << editionName(edition) << ": " << c.name);
            openExisting();
            c.steps(*this);
            c.check(*this);
            reload();
        }
    }
}

TEST_F(ReservationAmounts, ItemizedPricingKeepsTheAmountsButStillRecalculatesGst)
{
    openExisting();
    // With itemized pricing the base no longer drives commission and taxes. Both get a rate of
    // 10.00 % here, which would otherwise give 20.00 each on a base of 200.00, yet the commission
    // stays at 45.00 and tax 2 at 0. Client GST still follows: 5.00 % of 200.00 is 10.00.
    window->WithItemize = true;
    general().edCommPercent->SetValue(1000);
    taxes().dTax2Rate->SetValue(1000);
    typeInto(general().edBase, "200.00");
    EXPECT_EQ(general().edCommission->Value(), 4500);
    EXPECT_EQ(taxes().dTax2->Value(), 0);
    EXPECT_EQ(general().eClientGst->Value(), 1000);
}
