/*
 * Exercises the page that prices a reservation's travelers: ticket ranges, the rules between
 * amounts and their rates, totals, foreign currency, the edition without GST, and deletion. Most
 * tests price rows in the module or change the settings, then open a new page over them and read
 * its edits, list or stored rows. The page works on the module's datasets, so its changes outlive
 * a dialog unless they are taken back. Amounts are compared in cents and rates in hundredths of a
 * percent.
 */
#include "travelerpricingfixture.h"

#include "ui/cdslistview.h"

#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

class TravelerPricingPageTest : public TravelerPricingFixture
{
protected:
    void TearDown() override
    {
        // The dialog was built on the fixture's window and has to go before the base class takes
        // that down.
        dialog.reset();
        TravelerPricingFixture::TearDown();
    }

    /// The Travelers page over the fixture's reservation, set up as the General tab hands it over.
    TfrReservationDELVPassengers &openPage(bool arc = false, const QString &validAL = {}, qint64 comm = 0,
                                           bool foreign = false, qint64 convRate = 0)
    {
        // A window that the test opened itself is kept, so rows can be priced before the page
        // loads and the page can be opened again for each case.
        if (!window)
            openExisting();
        // The assignment builds the new dialog before it destroys the old one. Tests that open the
        // page in a loop therefore reset the dialog first, so that two never work on the same
        // rows.
        dialog = std::make_unique<TfrmDataEntryListView>(window.data());
        page = dialog->LoadFrame<TfrReservationDELVPassengers>([&](TfrReservationDELVPassengers &made) {
            made.SetIssuedARC(arc);
            made.ValidAL = validAL;
            made.Comm = comm;
            // Hundredths of a percent, so 5.00 %. The GST results expected below rest on this
            // rate.
            made.GSTRate = 500;
            // The conversion rate is a whole number of ten-thousandths: 12500 stands for 1.2500.
            made.eConvRate->SetValue(convRate);
            made.SetForeignCurrShowing(foreign);
            module->cdsResvtnPass().first();
            // The page starts with no row selected. A test that needs one selects it, and a new
            // entry does not touch an existing row.
            made.ClearSelection();
        });
        // Setting up the page is not an edit, so the changed mark is cleared before the test
        // begins.
        dialog->SetRecordChanged(false);
        return *page;
    }

    // Finds the edit by its object name and gives null for a name the page does not have; type()
    // checks for that.
    TDecimalEdit *edit(const char *name) { return page->findChild<TDecimalEdit *>(QLatin1String(name)); }

    /// Types `text` into the named amount edit as the user does (the value is reported as it is left).
    void type(const char *name, const char *text)
    {
        TDecimalEdit *target = edit(name);
        ASSERT_NE(target, nullptr) << name;
        target->SetEditText(QLatin1String(text));
    }

    /// A new entry for the traveler at `index` of the list.
    void newEntry(int index)
    {
        // The traveler is picked after the reset, which would otherwise clear the choice.
        page->btnReset->click();
        page->cbPassName->setCurrentIndex(index);
    }

    std::unique_ptr<TfrmDataEntryListView> dialog;
    TfrReservationDELVPassengers *page = nullptr;
};

TEST_F(TravelerPricingPageTest, arc_ticket_range_ends_at_most_27_above_the_start)
{
    openPage(true);
    newEntry(0);
    page->edTicketNo->setText(QStringLiteral("1234567678"));
    struct Case
    {
        const char *end;
        bool kept;
    };
    // The three digits replace the end of the start number 1234567678. 705 is 678 + 27 and just
    // fits, 706 is one too many, and 677 lies below the start and gets the same message. The two
    // digits of "12" are kept without a message.
    const Case cases[] = {{"678", true}, {"690", true}, {"705", true}, {"706", false}, {"677", false}, {"12", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.end);
        messages.shown.clear();
        page->edEndTicketNo->setText(QLatin1String(c.end));
        page->edEndTicketNoExit();
        EXPECT_EQ(page->edEndTicketNo->text(), c.kept ? QLatin1String(c.end) : QString());
        EXPECT_EQ(messages.shown, c.kept ? QStringList{}
                                         : QStringList{"To ticket # can only be 27 greater than From ticket number."});
    }

    // The last case left "12" in the edit, so a valid end is typed again before the insert. Its
    // three digits take the leading 1234567 of the start number and are stored in full.
    page->edEndTicketNo->setText(QStringLiteral("705"));
    page->btnInsert->click();
    EXPECT_EQ(travelerRows({"STARTTICKETNUMBER", "ENDTICKETNUMBER"}).last(),
              "STARTTICKETNUMBER=1234567678 ENDTICKETNUMBER=1234567705");
    // The inserted row is the last one. Selected again, it shows the three digits and not the full
    // stored number.
    page->listview->SelectRow(module->cdsResvtnPass().recordCount() - 1);
    EXPECT_EQ(page->edEndTicketNo->text(), "705");
}

TEST_F(TravelerPricingPageTest, each_edit_reacts_by_its_rule)
{
    struct Step
    {
        const char *edit;
        const char *text;
    };
    struct Expect
    {
        const char *edit;
        qint64 value;
    };
    struct Case
    {
        const char *name;
        bool includeGst;
        // The steps run in order, and the order matters: a rate typed before its tax is cleared by
        // the tax.
        std::vector<Step> steps;
        std::vector<Expect> expected;
        // Whether the tax edit can be typed in at the end. It is locked in the two cases where tax
        // 2 or tax 3 has an amount, as the tax is then the sum of its parts.
        bool taxEditable;
    };
    // In the first case 2.50 % of 200.00 is 5.00, so the tax is 500 and the fare 20500. In the
    // case with a typed client GST the 3.00 sets its rate to 0, so the new base of 200.00 leaves
    // it alone and the fare is 203.00. In the last case the commission is 10.00 and 5.00 % of that
    // is 0.50.
    const Case cases[] = {
        {"a rate recomputes its tax from the base", false, {{"edBase", "200.00"}, {"dTax3Rate", "2.50"}},
         {{"dTax3", 500}, {"edTax", 500}, {"edTotalFare", 20500}}, false},
        {"a typed tax clears its rate", false, {{"edBase", "100.00"}, {"dTax2Rate", "5.00"}, {"dTax2", "7.00"}},
         {{"dTax2Rate", 0}, {"dTax2", 700}, {"edTax", 700}, {"edTotalFare", 10700}}, false},
        {"typed tax 1 becomes the tax", false, {{"edBase", "100.00"}, {"dTax1Rate", "5.00"}, {"dTax1", "6.00"}},
         {{"dTax1Rate", 0}, {"edTax", 600}, {"edTaxPercent", 0}}, true},
        {"tax percent sets the tax and tax 1", false, {{"edBase", "100.00"}, {"edTaxPercent", "13.00"}},
         {{"edTax", 1300}, {"dTax1", 1300}, {"dTax1Rate", 1300}, {"edTotalFare", 11300}}, true},
        {"commission percent over the base", false, {{"edBase", "150.00"}, {"edCommPercent", "10.00"}},
         {{"edComm", 1500}}, true},
        {"a typed commission clears its percent", false, {{"edBase", "150.00"}, {"edCommPercent", "10.00"}, {"edComm", "12.00"}},
         {{"edComm", 1200}, {"edCommPercent", 0}}, true},
        {"client GST follows the base at its rate", true, {{"edBase", "100.00"}},
         {{"eClientGst", 500}, {"dCommGSTPercent", 500}, {"edTotalFare", 10500}}, true},
        {"a typed client GST at 0 % survives a new base", true,
         {{"edBase", "100.00"}, {"eClientGst", "3.00"}, {"edBase", "200.00"}},
         {{"dClientGSTRate", 0}, {"eClientGst", 300}, {"edTotalFare", 20300}}, true},
        {"commission GST at its rate of the commission", true, {{"edBase", "100.00"}, {"edCommPercent", "10.00"}},
         {{"edComm", 1000}, {"dCommGST", 50}}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialog.reset();
        openPage();
        newEntry(0);
        // A click toggles the box and runs the page's handler, so it is sent just when the state
        // differs from the one wanted.
        if (page->ckIncGst->isChecked() != c.includeGst)
            page->ckIncGst->click();
        for (const Step &step : c.steps)
            type(step.edit, step.text);
        for (const Expect &e : c.expected)
            EXPECT_EQ(edit(e.edit)->Value(), e.value) << e.edit;
        EXPECT_EQ(page->edTax->isEnabled(), c.taxEditable);
    }
}

TEST_F(TravelerPricingPageTest, an_unpriced_row_offers_the_agency_rates_and_the_airline_or_reservation_commission)
{
    struct Case
    {
        const char *name;
        // Agency tax rates in hundredths of a percent; 0 means that the tax is not in use.
        std::array<int, 4> agencyRates;
        const char *validAL;
        qint64 taxPercent;
        qint64 commPercent;
    };
    // The lower-case "ac" still finds the airline, whose 5.00 % then goes before the reservation's
    // 12.50 %. With two agency taxes a single percent cannot describe the tax, so it stays 0.
    const Case cases[] = {
        {"the validating airline's rate", {700, 0, 0, 0}, "ac", 700, 500},
        {"no airline: the reservation's rate", {700, 0, 0, 0}, "", 700, 1250},
        {"more agency taxes leave the tax percent alone", {700, 300, 0, 0}, "", 0, 1250},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The rates are changed before the page is built, so the new page starts from them.
        settings.values.globalTaxRates = c.agencyRates;
        dialog.reset();
        openPage(false, QLatin1String(c.validAL), 1250);
        page->listview->SelectRow(0);
        EXPECT_EQ(page->dTax1Rate->Value(), c.agencyRates[0]);
        EXPECT_EQ(page->dTax2Rate->Value(), c.agencyRates[1]);
        EXPECT_EQ(page->edTaxPercent->Value(), c.taxPercent);
        EXPECT_EQ(page->edCommPercent->Value(), c.commPercent);
        // Both GST rates start from the 500 that openPage hands to the page.
        EXPECT_EQ(page->dClientGSTRate->Value(), 500);
        EXPECT_EQ(page->dCommGSTPercent->Value(), 500);
    }
}

TEST_F(TravelerPricingPageTest, totals_sum_the_rows_with_a_shared_fare_code_and_the_net_adjustment)
{
    struct Case
    {
        const char *name;
        const char *codes[2];
        // 1 is a markup, 2 a discount and 0 no adjustment. The amounts themselves are positive;
        // the type carries the direction.
        int adjustTypes[2];
        qint64 adjustAmounts[2];
        QString fareCode;
        int totalAdj;
        qint64 totalAdjAmt;
        QString afterCaption;
    };
    // A markup of 10.00 and a discount of 25.00 leave a discount of 15.00, so the total has type 2
    // and amount 1500. When the two cancel out, the type goes back to 0 and no caption is shown. A
    // fare code is reported when both rows share it; otherwise it is empty.
    const Case cases[] = {
        {"one fare code, no adjustment", {"Y", "Y"}, {0, 0}, {0, 0}, "Y", 0, 0, {}},
        {"mixed fare codes", {"Y", "B"}, {0, 0}, {0, 0}, "", 0, 0, {}},
        {"a markup and a bigger discount", {"Y", "Y"}, {1, 2}, {1000, 2500}, "Y", 2, 1500, "After Discount"},
        {"a markup and a smaller discount", {"", ""}, {1, 2}, {3000, 2500}, "", 1, 500, "After Markup"},
        {"adjustments that cancel out", {"Y", ""}, {1, 2}, {2500, 2500}, "", 0, 0, {}},
    };
    openExisting();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 2; ++i)
            priceRow(i, [&](DataSet &row) {
                // The bases are 100.00 and 200.00, which gives the total of 300.00 in every case.
                row.fieldByName("BASE").setAsAmount(Currency::fromCents(10000 * (i + 1)));
                row.fieldByName("TAX").setAsAmount(Currency::fromCents(1000));
                row.fieldByName("FARECODE").setAsString(QLatin1String(c.codes[i]));
                row.fieldByName("ADJUSTMENTTYPE").setAsInteger(c.adjustTypes[i]);
                row.fieldByName("ADJUSTMENTAMT").setAsAmount(Currency::fromCents(c.adjustAmounts[i]));
            });
        dialog.reset();
        openPage();
        EXPECT_EQ(page->FareCode(), c.fareCode);
        EXPECT_EQ(page->TotalAdj(), c.totalAdj);
        EXPECT_EQ(page->TotalAdjAmt(), c.totalAdjAmt);
        EXPECT_EQ(page->TotalBase(), 30000);
        EXPECT_TRUE(page->HasPassAmount());
        EXPECT_EQ(page->tBase->text(), "300.00");
        // The dialog is not shown here, so isVisible() would be false whatever the page decided.
        // Visibility relative to the page tells whether the label itself is hidden.
        EXPECT_EQ(page->lAfterTotAdj->isVisibleTo(page), !c.afterCaption.isEmpty());
        if (!c.afterCaption.isEmpty()) {
            EXPECT_EQ(page->lAfterTotAdj->text(), c.afterCaption);
        }
    }
}

TEST_F(TravelerPricingPageTest, the_list_shows_each_amount_and_rate_as_priced)
{
    openExisting();
    // The raw values are whole cents and hundredths of a percent, so 123456 must read 1,234.56 and
    // the rate 500 must read 5.00.
    priceRow(0, [](DataSet &row) {
        row.fieldByName("BASE").setAsAmount(Currency::fromCents(123456));
        row.fieldByName("TAX").setAsAmount(Currency::fromCents(1305));
        row.fieldByName("COMMISSION").setAsAmount(Currency::fromCents(-250));
        row.fieldByName("CLIENTGSTAMT").setAsAmount(Currency::fromCents(7));
        row.fieldByName("CLIENTGSTRATE").setAsLargeInt(500);
    });
    openPage();
    const struct
    {
        const char *column;
        QString text;
    } cells[] = {{"BASE", "1,234.56"}, {"TAX", "13.05"}, {"COMMISSION", "-2.50"}, {"CLIENTGSTAMT", "0.07"},
                 {"CLIENTGSTRATE", "5.00"}};
    const TCDSListColumns &columns = page->listview->QueryColFields();
    for (const auto &cell : cells) {
        SCOPED_TRACE(cell.column);
        int column = -1;
        for (int i = 0; i < columns.Count(); ++i)
            if (columns.Items(i).FieldName().compare(QLatin1String(cell.column), Qt::CaseInsensitive) == 0)
                column = i;
        // The column stays at -1 when the list has none for the field, and the test stops here
        // before it asks the model for it.
        ASSERT_GE(column, 0);
        EXPECT_EQ(page->listview->model()->index(0, column).data().toString(), cell.text);
    }
}

TEST_F(TravelerPricingPageTest, foreign_amounts_store_the_agency_amounts_rounded_to_the_cent_half_away_from_zero)
{
    struct Case
    {
        const char *name;
        qint64 convRate;
        const char *base;
        const char *tax;
        qint64 vendorBase;
        qint64 agencyBase;
        qint64 agencyTax;
    };
    // 0.02 x 1.25 is 0.025 and is stored as 0.03, where rounding halves to even would give 0.02.
    // 0.06 x 1.25 is 0.075 and gives 0.08. At 1.2345, 100.01 comes to 123.462345 and goes down to
    // 123.46.
    const Case cases[] = {
        {"100.00 at 1.2500", 12500, "100.00", "10.00", 10000, 12500, 1250},
        {"half cents go away from zero", 12500, "0.02", "0.06", 2, 3, 8},
        {"below a half cent goes down", 12345, "100.01", "0.01", 10001, 12346, 1},
    };
    openExisting();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialog.reset();
        openPage(false, {}, 0, true, c.convRate);
        EXPECT_TRUE(page->eConvRate->isVisibleTo(page));
        // With foreign amounts showing, the second tax cannot be entered. The whole tax is stored
        // as tax 1, as the last check of the loop confirms.
        EXPECT_FALSE(page->dTax2->isEnabled());
        // Each case updates the same row. Base and tax are both typed anew, so nothing of the case
        // before stays in the values checked.
        page->listview->SelectRow(0);
        type("edBase", c.base);
        type("edTax", c.tax);
        page->btnUpdate->click();
        module->cdsResvtnPass().first();
        const DataSet &row = module->cdsResvtnPass();
        // The vendor base keeps the amount as typed, while BASE holds it converted to the agency's
        // currency.
        EXPECT_EQ(row.fieldByName("VENDORBASE").asAmount().toCents(), c.vendorBase);
        EXPECT_EQ(row.fieldByName("BASE").asAmount().toCents(), c.agencyBase);
        EXPECT_EQ(row.fieldByName("TAX").asAmount().toCents(), c.agencyTax);
        EXPECT_EQ(row.fieldByName("TAX1AMT").asAmount().toCents(), c.agencyTax);
    }
}

TEST_F(TravelerPricingPageTest, us_edition_lists_no_gst_columns_and_writes_null_gst)
{
    // The edition is set before the page opens, since the page chooses its columns and captions
    // from it.
    settings.values.dbCountryCode = TCountryCodeType::Ver_US;
    openPage();
    QStringList captions;
    for (int i = 0; i < page->listview->VisibleColumnCount(); ++i)
        captions << page->listview->VisibleColumnCaption(i);
    EXPECT_TRUE(captions.contains("Base"));
    for (const char *gst : {"Include GST", "Client GST", "Client GST Rate", "Comm GST", "Comm GST Rate"})
        EXPECT_FALSE(captions.contains(QLatin1String(gst))) << gst;
    EXPECT_FALSE(page->ckIncGst->isVisibleTo(page));
    EXPECT_EQ(page->lTax->text(), "Tax");

    newEntry(1);
    type("edBase", "80.00");
    page->btnInsert->click();
    module->cdsResvtnPass().last();
    EXPECT_EQ(module->cdsResvtnPass().fieldByName("BASE").asAmount().toCents(), 8000);
    // The GST fields must be null and not 0 or "N", so that a row of this edition does not look
    // like one priced with a GST of zero.
    EXPECT_EQ(travelerRows({"INCLUDEGST", "CLIENTGSTAMT", "CLIENTGSTRATE", "COMMGSTAMT", "COMMGSTRATE"}).last(),
              "INCLUDEGST=<null> CLIENTGSTAMT=<null> CLIENTGSTRATE=<null> COMMGSTAMT=<null> COMMGSTRATE=<null>");
}

TEST_F(TravelerPricingPageTest, deleting_a_traveler_takes_it_off_every_provider_and_no_at_closing_brings_both_back)
{
    openExisting();
    seedProviders();
    // The link to an inventory item is what brings up the second question when this traveler is
    // deleted.
    priceRow(0, [](DataSet &row) { row.fieldByName("INVENTORYINSTANCE_LINKNO").setAsLargeInt(7); });
    const QString ann = QString::number(rescardTraveler(0));
    const QString ben = QString::number(rescardTraveler(1));
    const QStringList before = providerTravelers();
    // Each seeded provider serves both travelers at the start; otherwise the check after the
    // deletion would prove nothing.
    ASSERT_EQ(seededProviderTravelers(), (QStringList{ann + u',' + ben, ann + u',' + ben}));
    openPage();

    const QString inventory = "This will free the Inventory attached to this Reservation. Do you want to continue?";
    struct Case
    {
        const char *name;
        bool answer;
        QStringList asked;
        int rowsLeft;
    };
    // A No to the first question ends the deletion, so the inventory question is not asked. A Yes
    // answers both, as the fixture gives one answer to every question of a case.
    const Case cases[] = {{"No keeps the traveler", false, {"Delete?"}, 2},
                          {"Yes to both questions deletes it", true, {"Delete?", inventory}, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        messages.yes = c.answer;
        page->listview->SelectRow(0);
        page->btnDelete->click();
        EXPECT_EQ(messages.shown, c.asked);
        EXPECT_EQ(module->cdsResvtnPass().recordCount(), c.rowsLeft);
    }
    // Ann has left both providers while the dialog is still open, before anything is accepted or
    // saved.
    EXPECT_EQ(seededProviderTravelers(), (QStringList{ben, ben}));

    // No to saving discards the dialog's changes. The traveler's row and the provider links have
    // to come back together, or a provider would lack a traveler that the reservation still has.
    messages.closeAnswer = QMessageBox::No;
    dialog->btnCancel->click();
    EXPECT_EQ(module->cdsResvtnPass().recordCount(), 2);
    EXPECT_EQ(providerTravelers(), before);
}
