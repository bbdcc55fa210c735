/*
 * Drives the amount itemizing page inside its dialog, from typed entry through the page's totals
 * and the module's rows to the database and back. Rows stay in the module's dataset while the
 * dialog is open; OK accepts them there and ApplyUpdates then writes them. The tests compare texts
 * as shown with values as stored, since rates and quantities are stored as whole hundredths.
 */
#include "reservationfixture.h"

#include "features/rescards/ui/tfrreservationdelvitemizeamount.h"
#include "ui/cdslistview.h"
#include "ui/screenshot.h"
#include "features/rescards/ui/tfrmdataentrylistview.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

class ItemizeAmountTest : public ReservationFixture
{
protected:
    void SetUp() override
    {
        // The base set-up and openExisting come first, because the dialog is built on the window
        // they provide.
        ReservationFixture::SetUp();
        openExisting();
        dialog = std::make_unique<TfrmDataEntryListView>(window.data());
        page = dialog->LoadFrame<TfrReservationDELVItemizeAmount>();
        page->cbPassengers->addItems({"SMITH/ANN", "SMITH/BEN"});
    }

    void TearDown() override
    {
        // The dialog goes before the base class takes down the window it was built on. The page
        // pointer is not valid after this.
        dialog.reset();
        ReservationFixture::TearDown();
    }

    /// Types one amount row into the entry and inserts it.
    void insertRow(const QString &qty, const QString &sign, const QString &base, const QString &tax = "0.00",
                   const QString &description = {})
    {
        // Reset clears what the row before left in the entry, so each row starts from the
        // defaults.
        page->btnReset->click();
        page->edQty->SetEditText(qty);
        page->cbAddsub->setCurrentText(sign);
        page->edBase->SetEditText(base);
        // The tax is typed after the base, because a new base recomputes the tax when a tax
        // percent is set and would overwrite a tax typed earlier.
        page->edTax->SetEditText(tax);
        page->cbDescription->setEditText(description);
        // A failed ASSERT leaves just this helper; the calling test runs on.
        ASSERT_TRUE(page->btnInsert->isEnabled());
        page->btnInsert->click();
    }

    QString listText(int row, const char *field)
    {
        // GetFieldText takes no row, so the dataset is moved to the wanted one first. Record
        // numbers start at 1 and list rows at 0. The dataset stays on that row afterwards.
        DataSet &rows = module->cdsResvtnAmt();
        rows.setRecNo(row + 1);
        const TCDSListColumns &columns = page->listview->QueryColFields();
        for (int i = 0; i < columns.Count(); ++i) {
            if (columns.Items(i).FieldName() == QLatin1String(field)) {
                QString text;
                page->GetFieldText(i, text);
                return text;
            }
        }
        // Differs from the empty text of a blank cell, so a misspelled field cannot pass as an
        // empty value.
        return "<no column>";
    }

    std::unique_ptr<TfrmDataEntryListView> dialog;
    TfrReservationDELVItemizeAmount *page = nullptr;
};

TEST_F(ItemizeAmountTest, totals_add_and_subtract_quantity_times_amount_rounded_to_the_cent_halves_to_even)
{
    struct Case
    {
        const char *name;
        const char *qty;
        const char *sign;
        const char *base;
        const char *tax;
        QString totalBase;
        QString totalTax;
        QString totalFare;
    };
    // In the last case 0.125 lies halfway between 0.12 and 0.13 and goes to 0.12, while 0.135 goes
    // to 0.14, both even. The fare is the sum of the rounded parts, 0.12 + 0.14 = 0.26.
    const Case cases[] = {
        {"2.50 x 10.00 added", "2.50", "+", "10.00", "1.00", "25.00", "2.50", "27.50"},
        {"2.50 x 10.00 subtracted", "2.50", "-", "10.00", "1.00", "-25.00", "-2.50", "-27.50"},
        {"a half cent goes to the even cent", "1.00", "+", "0.125", "0.135", "0.12", "0.14", "0.26"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Takes back the row of the case before, so that the count below is 1 for every case and
        // the totals hold a single row.
        page->RestoreSavePoints();
        page->AfterDataEntryApplied();
        insertRow(c.qty, c.sign, c.base, c.tax);
        EXPECT_EQ(module->cdsResvtnAmt().recordCount(), 1);
        EXPECT_EQ(page->edTotalBase->text(), c.totalBase);
        EXPECT_EQ(page->edTotalTax->text(), c.totalTax);
        EXPECT_EQ(page->edTotTotalFare->text(), c.totalFare);
    }
}

TEST_F(ItemizeAmountTest, amounts_keep_the_decimals_they_were_entered_with_through_the_res_card_apply)
{
    insertRow("1.00", "+", "12.3456", "0.00", "Port fee");
    insertRow("1.00", "+", "12.5", "0.00", "Tip");
    insertRow("3.00", "-", "12", "0.00", "Refund");

    // At least two decimals are shown, so 12.5 reads 12.50 and 12 reads 12.00, while the four
    // decimals of 12.3456 are kept.
    EXPECT_EQ(listText(0, "BASE"), "12.3456");
    EXPECT_EQ(listText(1, "BASE"), "12.50");
    EXPECT_EQ(listText(2, "BASE"), "12.00");
    EXPECT_EQ(listText(2, "QTY"), "3.00");
    EXPECT_EQ(listText(2, "PLUSMINUS"), "-");
    EXPECT_EQ(listText(0, "TRAVELCATEGORY_LINKNO"), "");
    // 12.35 + 12.50 - 3 x 12.00 = -11.15.
    EXPECT_EQ(page->edTotalBase->text(), "-11.15");

    // OK has to come first: it accepts the rows into the module, and ApplyUpdates writes what the
    // module holds.
    dialog->btnOk->click();
    module->ApplyUpdates(QStringLiteral("Res Card"));
    EXPECT_EQ(value(QStringLiteral("select cast(BASE as varchar(24)) from RESCARDAMOUNT where DESCRIPTION = 'Port fee'")).toString(),
              "12.3456");
    EXPECT_TRUE(value(QStringLiteral("select TRAVELCATEGORY_LINKNO from RESCARDAMOUNT where DESCRIPTION = 'Tip'"))
                    .isNull());
    // A minus is stored as F and the quantity 3.00 as 300 hundredths, which joined give F300.
    EXPECT_EQ(value(QStringLiteral("select PLUSMINUS || QTY from RESCARDAMOUNT where DESCRIPTION = 'Refund'"))
                  .toString(),
              "F300");

    // Loads the res card from the database again, so the second dialog shows what was stored and
    // not the rows still in memory.
    module->LoadResCard(rescardNo);
    module->cdsResvtn().first();
    TfrmDataEntryListView again(window.data());
    auto *reread = again.LoadFrame<TfrReservationDELVItemizeAmount>();
    reread->listview->SelectRow(0);
    EXPECT_EQ(reread->edBase->text(), "12.3456");
    // The edit takes on the four decimals of the selected amount; with two it would show the
    // amount rounded.
    EXPECT_EQ(reread->edBase->Decimals(), 4);
    reread->listview->SelectRow(1);
    EXPECT_EQ(reread->edBase->text(), "12.50");
    EXPECT_EQ(reread->edTotalBase->text(), "-11.15");
}

TEST_F(ItemizeAmountTest, moved_rows_mark_the_dialog_changed_and_keep_their_order_after_the_apply)
{
    for (const char *description : {"A", "B", "C"})
        insertRow("1.00", "+", "1.00", "0.00", QString::fromLatin1(description));
    // Clears the mark left by the three inserts, so that an enabled OK button can come from the
    // move alone.
    dialog->SetRecordChanged(false);
    page->listview->SelectRow(2);

    page->btnUp->click();

    EXPECT_TRUE(dialog->btnOk->isEnabled());
    EXPECT_EQ(listText(1, "DESCRIPTION"), "C");
    dialog->btnOk->click();
    module->ApplyUpdates(QStringLiteral("Res Card"));
    auto sortNo = [this](const char *description) {
        return value(QStringLiteral("select SORTNO from RESCARDAMOUNT where RESERVATION_LINKNO = %1 and DESCRIPTION = '%2'")
                         .arg(reservationNo)
                         .arg(QLatin1String(description)))
            .toLongLong();
    };
    // The rows were inserted as A, B, C and C moved up one place, so the stored order must be A,
    // C, B. The test compares the numbers and does not fix their values.
    EXPECT_LT(sortNo("A"), sortNo("C"));
    EXPECT_LT(sortNo("C"), sortNo("B"));
}

TEST_F(ItemizeAmountTest, a_cleared_entry_starts_from_the_defaults_and_rates_follow_the_amounts)
{
    // Rates are whole hundredths of a percent: 750 is 7.50 % and 1000 is 10.00 %.
    page->SetDefaultTax(750);
    page->SetDefaultComm(1000);
    page->btnReset->click();
    EXPECT_EQ(page->edQty->text(), "1.00");
    EXPECT_EQ(page->cbAddsub->currentText(), "+");
    EXPECT_EQ(page->edTaxPercent->text(), "7.50");
    EXPECT_EQ(page->edCommPercent->text(), "10.00");
    EXPECT_EQ(page->cbTravelCategory->currentText(), "");

    // 7.50 % of 200.00 is 15.00 and 10.00 % is 20.00. The commission is not part of the fare,
    // which is 200.00 + 15.00.
    page->edBase->SetEditText("200.00");
    EXPECT_EQ(page->edTax->text(), "15.00");
    EXPECT_EQ(page->edComm->text(), "20.00");
    EXPECT_EQ(page->edTotalFare->text(), "215.00");

    // A typed tax no longer follows from the percent, so the percent goes blank.
    page->edTax->SetEditText("9.99");
    EXPECT_EQ(page->edTaxPercent->text(), "");
    EXPECT_EQ(page->edTotalFare->text(), "209.99");

    page->edTaxPercent->SetEditText("5.00");
    // The exit handler is called by hand, in place of the focus leaving the edit.
    page->edTaxPercentExit();
    EXPECT_EQ(page->edTax->text(), "10.00");
    EXPECT_EQ(page->edTotalFare->text(), "210.00");

    // Rounded once from the exact product: 0.50 % of 0.99 is 0.00495, under half a cent.
    page->edBase->SetEditText("0.99");
    page->edTaxPercent->SetEditText("0.50");
    page->edTaxPercentExit();
    EXPECT_EQ(page->edTax->text(), "0.00");
    // Puts a plain amount and rate back for the row that is inserted below.
    page->edBase->SetEditText("200.00");
    page->edTaxPercent->SetEditText("5.00");
    page->edTaxPercentExit();

    page->cbPassengers->setCurrentIndex(1);
    page->cbDescription->setEditText("Resort fee");
    page->mRemarks->setPlainText("Paid at the desk");
    page->ckPrintOnInv->setChecked(true);
    page->cbTravelCategory->setCurrentIndex(2);
    dialog->resize(820, 540);
    dialog->show();
    page->btnInsert->click();
    saveScreenshot(dialog.get(), QStringLiteral("itemize-amounts"));
    DataSet &rows = module->cdsResvtnAmt();
    EXPECT_EQ(rows.fieldByName("PASSENGER").asString(), "SMITH/BEN");
    EXPECT_EQ(rows.fieldByName("TAXPERCENT").asLargeInt(), 500);
    EXPECT_EQ(rows.fieldByName("COMMPERCENT").asLargeInt(), 1000);
    EXPECT_EQ(rows.fieldByName("PRINTREMONINV").asString(), "Y");
    // The row stores the category's number, which the combo keeps as item data, while the list
    // shows its name.
    EXPECT_EQ(rows.fieldByName("TRAVELCATEGORY_LINKNO").asLargeInt(),
              page->cbTravelCategory->itemData(2).toLongLong());
    EXPECT_EQ(listText(0, "TRAVELCATEGORY_LINKNO"), page->cbTravelCategory->itemText(2));
    EXPECT_EQ(page->PrintOption(), 1);
}
