/*
 * Drives multi-currency reservations from the conversion dialog and the reservation tab down to
 * the stored columns. SetUp stores the rates, loads them into a client and points the shared
 * context at it; a test then fills a TfmResCurrency directly or opens a reservation window, types
 * into it and compares texts, the dataset row or the database. The database holds amounts in
 * hundredths and rates in ten-thousandths, so 13333 is 133.33 as an amount and 1.3333 as a rate.
 * Modal dialogs block their caller, so their steps are queued on a zero timer before they open.
 * Tests that save click OK, call ApplyUpdates, and reload the card before opening it again.
 */
#include "features/reference/client/tdmconvrateclient.h"
#include "features/rescards/ui/tfmrescurrency.h"
#include "features/rescards/ui/tfmrescurrview.h"
#include "features/rescards/ui/tfrresvtnexpandedfare.h"

#include "reservationfixture.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Goes through the edit's own SetEditText instead of key clicks; the tests expect dependent
// figures to be recalculated as soon as it returns, without leaving the field.
void typeAmount(TDecimalEdit *edit, const char *text)
{
    edit->SetEditText(QLatin1String(text));
}

/// A user's typing into a currency box: the text, then leaving the box.
void typeCurrency(QComboBox *box, const char *text)
{
    // Key clicks insert into what is already there, so the old currency has to go first.
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), QLatin1String(text));
    // Typing alone does not emit editingFinished; Qt does that on Return or loss of focus, so it
    // is emitted by hand to start the currency change.
    emit box->lineEdit()->editingFinished();
}

// Pairs the object name of a line edit with the text it should show.
struct Expected
{
    const char *edit;
    const char *text;
};

// Looks the edits up by object name among the form's descendants. A missing name ends this helper
// at once, so later pairs go unchecked, but the calling test carries on.
void expectTexts(QWidget &form, std::initializer_list<Expected> expected)
{
    for (const Expected &e : expected) {
        auto *edit = form.findChild<QLineEdit *>(QLatin1String(e.edit));
        ASSERT_NE(edit, nullptr) << e.edit;
        EXPECT_EQ(edit->text(), QLatin1String(e.text)) << e.edit;
    }
}

} // namespace

/**
 * The agency's currency is CAD; stored rates into it: EUR 1.3333, USD 1.2500
 * (so the client rate out of CAD into USD is 0.8000); JPY has none.
 */
class ReservationCurrency : public ReservationFixture
{
protected:
    void SetUp() override
    {
        ReservationFixture::SetUp();
        // Leaves only the rows inserted below, which also frees the keys 1, 2 and 9.
        run("delete from CONVRATE");
        // Rates are whole ten-thousandths: 13333 stands for 1.3333 and 12500 for 1.2500.
        const std::pair<const char *, int> rates[] = {{"EUR", 13333}, {"USD", 12500}};
        int no = 1;
        for (const auto &[from, rate] : rates)
            run(QStringLiteral("insert into CONVRATE (CONVRATENO, RATEDATE, RATEVALUE, FROMCURR, TOCURR, AGENCY_LINKNO) "
                               "values (%1, '2020-01-01', %2, '%3', 'CAD', 1)")
                    .arg(no++)
                    .arg(rate)
                    .arg(QLatin1String(from)));
        // Another agency's rate is never read.
        run("insert into CONVRATE (CONVRATENO, RATEDATE, RATEVALUE, FROMCURR, TOCURR, AGENCY_LINKNO) "
            "values (9, '2020-01-01', 99999, 'JPY', 'CAD', 2)");
        // The rows must be in the table before LoadConvRates runs. The context gets a bare
        // pointer, so the fixture keeps ownership and has to outlive the windows that use it.
        convRates = CreateClientDM<TdmConvRateClient>(m_factory->dmDBConnection());
        convRates->LoadConvRates();
        context.convRates = convRates.get();
        settings.values.resEnableMultiCurr = true;
        // Include GST closes the currency box.
        run(QStringLiteral("update RESCARDRESERVATION set INCLUDEGST = 'N' where RESERVATIONNO = %1").arg(reservationNo));
        // Loads after the update, so the dataset row already carries INCLUDEGST = 'N'.
        module->LoadResCard(rescardNo);
        module->cdsResvtn().first();
    }

    void TearDown() override
    {
        // The window goes first because its context points at convRates, and convRates goes before
        // the base fixture whose connection it was made with. Several tests delete the window
        // themselves, so this relies on the pointer reading null afterwards; deleting null does
        // nothing.
        delete window.data();
        convRates.reset();
        ReservationFixture::TearDown();
    }

    /// The dialog as the General tab hands it over, agency currency CAD.
    void fillDialog(TfmResCurrency &dialog, const char *client, qint64 agencyRate, qint64 clientRate)
    {
        // Lives to the end of the method, so the four values are set as loading, not as typing.
        // The "unchanged cancel" case depends on this: it expects no question about saving.
        const TfmKSBase::LoadingScope loading(dialog);
        dialog.eAgencyCurrency->setText(QStringLiteral("CAD"));
        dialog.eClientCurrency->setEditText(QLatin1String(client));
        TfmResCurrency::SetRate(dialog.eAgencyConvRate, agencyRate);
        TfmResCurrency::SetRate(dialog.eClientConvRate, clientRate);
    }

    // Opens the window with foreign currency tracking on, which shows the currency box on the tab;
    // openExisting() shows the multi-currency button instead. The flag is set before the hand-over
    // is moved away, and the result is kept in window so that TearDown can delete it.
    TfmReservation *openTracking(bool isNew = false)
    {
        auto handOver = info();
        handOver->TrackForeignCurrency = true;
        window = isNew ? TfmReservation::ShowNewReservation(context, &mdi, std::move(handOver))
                       : TfmReservation::ShowReservation(context, &mdi, std::move(handOver));
        return window;
    }

    /// The stored reservation in EUR at 1.3333 (base 100.00).
    void storeVendorCurrency()
    {
        run(QStringLiteral("update RESCARDRESERVATION set ALLOWMULTICURRENCY = 'Y', VENDORCURRENCY = 'EUR', "
                           "VENDORBASEAMT = 10000, VENDORTAXAMT = 0, VENDORTAXRATE = 0, VENDORCOMMAMT = 0, "
                           "VENDORCOMMRATE = 0, AGENCYCONVRATE = 13333, INCLUDEGST = 'N' where RESERVATIONNO = %1")
                .arg(reservationNo));
        module->LoadResCard(rescardNo);
        module->cdsResvtn().first();
    }

    // Reads the loaded dataset row, so an edit is visible before ApplyUpdates. Null comes back as
    // an invalid QVariant, which keeps it apart from an empty string.
    QVariant rowValue(const char *column)
    {
        const Field &field = module->cdsResvtn().fieldByName(QLatin1String(column));
        return field.isNull() ? QVariant() : QVariant(field.asString());
    }

    // Owns the client that the context and the dialogs point to.
    std::unique_ptr<TdmConvRateClient> convRates;
};

TEST_F(ReservationCurrency, TheDialogConvertsVendorToAgencyToClientAndLooksUpRates)
{
    {
        SCOPED_TRACE("100.00 at 5.00 % with 1.3500 and 1.0000, client in the agency's currency");
        TfmResCurrency dialog(convRates.get());
        fillDialog(dialog, "CAD", 13500, 10000);
        dialog.show();
        typeAmount(dialog.eVTaxPer, "5.00");
        typeAmount(dialog.eVBase, "100.00");
        // 5.00 % of 100.00 is 5.00, total 105.00. Times 1.3500 that gives 135.00, 6.75 and 141.75,
        // and the client figures repeat them at 1.0000. The percentage itself is not converted.
        expectTexts(dialog, {{"eVTax", "5.00"},     {"eVTotFare", "105.00"}, {"eABase", "135.00"},
                             {"eATax", "6.75"},     {"eATaxPer", "5.00"},    {"eATotFare", "141.75"},
                             {"eCBase", "135.00"},  {"eCTax", "6.75"},       {"eCTaxPer", "5.00"},
                             {"eCTotFare", "141.75"}});
        // With the client in the agency's currency there is nothing to convert, so the client side
        // is closed; the USD block below finds it open.
        EXPECT_FALSE(dialog.eCBase->isEnabled());
        EXPECT_FALSE(dialog.eClientConvRate->isEnabled());
        EXPECT_TRUE(dialog.RecordChanged());
        EXPECT_EQ(dialog.windowTitle(), "Reservation Currency");
    }
    {
        SCOPED_TRACE("a vendor currency without a stored rate keeps the agency rate; one with a rate takes it");
        TfmResCurrency dialog(convRates.get());
        fillDialog(dialog, "CAD", 13500, 10000);
        dialog.show();
        typeAmount(dialog.eVBase, "100.00");
        // Lower case is turned into upper case. The only JPY row belongs to agency 2, so the
        // lookup finds nothing and 1.3500 stays; had that row been used, the rate would read
        // 9.9999.
        typeCurrency(dialog.eVendorCurr, "jpy");
        EXPECT_EQ(dialog.eVendorCurr->currentText(), "JPY");
        expectTexts(dialog, {{"eAgencyConvRate", "1.3500"}, {"eABase", "135.00"}});
        typeCurrency(dialog.eVendorCurr, "EUR");
        expectTexts(dialog, {{"eAgencyConvRate", "1.3333"}, {"eABase", "133.33"}, {"eCBase", "133.33"}});
        // The agency's own currency needs no stored row: its rate is 1.0000.
        typeCurrency(dialog.eVendorCurr, "CAD");
        expectTexts(dialog, {{"eAgencyConvRate", "1.0000"}, {"eABase", "100.00"}});
        // The lists hold the stored currencies and the agency's.
        QStringList listed;
        for (int i = 0; i < dialog.eVendorCurr->count(); ++i)
            listed << dialog.eVendorCurr->itemText(i);
        // JPY is absent although it was typed above and has a row for the other agency.
        EXPECT_EQ(listed, (QStringList{"CAD", "EUR", "USD"}));
    }
    {
        SCOPED_TRACE("a stored client rate of 1.2500 shows as 0.8000 and converts out of the agency currency");
        TfmResCurrency dialog(convRates.get());
        fillDialog(dialog, "CAD", 10000, 10000);
        dialog.show();
        typeAmount(dialog.eVBase, "100.00");
        // The row holds USD into CAD, the dialog needs CAD into USD: 1 / 1.2500 = 0.8000, and
        // 100.00 becomes 80.00.
        typeCurrency(dialog.eClientCurrency, "USD");
        expectTexts(dialog, {{"eClientConvRate", "0.8000"}, {"eCBase", "80.00"}});
        EXPECT_TRUE(dialog.eCBase->isEnabled());
        typeCurrency(dialog.eClientCurrency, "CAD");
        expectTexts(dialog, {{"eClientConvRate", "1.0000"}, {"eCBase", "100.00"}});
    }
}

TEST_F(ReservationCurrency, TypedAgencyOrClientFiguresEmptyTheirRateAndOkRefusesAZeroRate)
{
    TfmResCurrency dialog(convRates.get());
    fillDialog(dialog, "USD", 13500, 8000);
    // Queued before exec() and run by the dialog's own event loop. exec() returns only once the
    // dialog closes, so the last OK has to be accepted for the test to go on.
    QTimer::singleShot(0, &dialog, [&] {
        typeAmount(dialog.eVBase, "100.00");
        // 140.00 no longer equals 100.00 at 1.3500, so the agency rate is emptied. The client side
        // still follows the typed figure: 140.00 at 0.8000 is 112.00.
        typeAmount(dialog.eABase, "140.00");
        EXPECT_EQ(dialog.eAgencyConvRate->text(), "");
        EXPECT_EQ(dialog.eCBase->text(), "112.00");
        // First refusal: the agency rate is empty, which counts as zero.
        dialog.bOK->click();
        EXPECT_TRUE(dialog.isVisible());
        // A typed client commission empties the client rate in the same way.
        typeAmount(dialog.eCComm, "3.00");
        EXPECT_EQ(dialog.eClientConvRate->text(), "");
        // A rate typed again brings the agency figures back to the vendor's.
        typeAmount(dialog.eAgencyConvRate, "1.5000");
        EXPECT_EQ(dialog.eABase->text(), "150.00");
        // Second refusal: the agency rate is back, but the client rate is still empty.
        dialog.bOK->click();
        EXPECT_TRUE(dialog.isVisible());
        typeAmount(dialog.eClientConvRate, "0.5000");
        dialog.bOK->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_FALSE(dialog.MultiCurrCleared);
    // One message for each refused click, none for the accepted one.
    EXPECT_EQ(messages.shown, (QStringList{"Conversion Rate cannot be zero.", "Conversion Rate cannot be zero."}));
}

TEST_F(ReservationCurrency, CancelAsksOnlyAfterChangesAndClearAllAsksFirst)
{
    struct Case
    {
        const char *name;
        bool change;
        // Answers the question about saving; yes below answers the one about clearing. "changed,
        // No" is rejected although its yes is true.
        QMessageBox::StandardButton closeAnswer;
        // Clicks Clear instead of Cancel, and also opens the dialog as one that already has
        // multi-currency amounts.
        bool clear;
        bool yes;
        int result;
        bool cleared;
        QStringList asked;
    };
    const QString save = QStringLiteral("Save changes before closing?");
    const QString clear = QStringLiteral("This will clear multi-currency amounts. Continue?");
    const Case cases[] = {
        {"unchanged cancel", false, QMessageBox::No, false, true, QDialog::Rejected, false, {}},
        {"changed, No", true, QMessageBox::No, false, true, QDialog::Rejected, false, {save}},
        {"changed, Yes", true, QMessageBox::Yes, false, true, QDialog::Accepted, false, {save}},
        {"clear, Yes", false, QMessageBox::No, true, true, QDialog::Accepted, true, {clear}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        messages.closeAnswer = c.closeAnswer;
        messages.yes = c.yes;
        TfmResCurrency dialog(convRates.get());
        // Set before the dialog is shown, since it decides whether the Clear button is visible.
        dialog.HasMultiCurrency = c.clear;
        fillDialog(dialog, "CAD", 13500, 10000);
        QTimer::singleShot(0, &dialog, [&] {
            EXPECT_EQ(dialog.btnClearCurr->isVisible(), c.clear);
            if (c.change)
                typeAmount(dialog.eVBase, "10.00");
            (c.clear ? dialog.btnClearCurr : dialog.bCancel)->click();
        });
        // Cancel followed by Yes to saving ends as Accepted, just as OK would.
        EXPECT_EQ(dialog.exec(), c.result);
        EXPECT_EQ(dialog.MultiCurrCleared, c.cleared);
        EXPECT_EQ(messages.shown, c.asked);
    }
}

TEST_F(ReservationCurrency, VendorCurrencyAmountsStoreTheirAgencyAmountsInWholeHundredths)
{
    struct Case
    {
        const char *name;
        const char *typedRate; ///< empty: the stored rate of EUR
        const char *base;
        const char *vendorBase;
        // Expected agency amount in hundredths: 10000 at 1.3333 is 13333, and 1 at 1.5000 is 1.5,
        // which is rounded up to 2.
        const char *totalBase;
        const char *rate;
    };
    const Case cases[] = {
        {"stored 1.3333, 100.00", "", "100.00", "10000", "13333", "13333"},
        {"typed 1.5000, 0.01 (1.5 hundredths)", "1.5000", "0.01", "1", "2", "15000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openTracking();
        TfrResvtnGeneral &tab = general();
        EXPECT_TRUE(tab.cbResCurr->isVisible());
        EXPECT_FALSE(tab.bMultiCurr->isVisible());
        EXPECT_EQ(tab.cbResCurr->currentText(), "CAD");
        typeCurrency(tab.cbResCurr, "eur");
        EXPECT_TRUE(tab.eConvRate->isVisible());
        EXPECT_TRUE(tab.bResCurr->isVisible());
        EXPECT_FALSE(tab.ckIncGst->isChecked());
        EXPECT_FALSE(tab.ckIncGst->isEnabled());
        // Typed after the currency, because choosing EUR fills in the stored rate. An empty text
        // leaves that 1.3333 in place.
        if (*c.typedRate)
            typeAmount(tab.eConvRate, c.typedRate);
        typeAmount(tab.edBase, c.base);
        window->bOK->click();
        module->ApplyUpdates(QStringLiteral("Res Card"));
        EXPECT_EQ(stored("VENDORCURRENCY"), "EUR");
        EXPECT_EQ(stored("VENDORBASEAMT"), QLatin1String(c.vendorBase));
        EXPECT_EQ(stored("TOTALBASE"), QLatin1String(c.totalBase));
        EXPECT_EQ(stored("AGENCYCONVRATE"), QLatin1String(c.rate));
        EXPECT_EQ(stored("ALLOWMULTICURRENCY"), "Y");
        module->LoadResCard(rescardNo);
        module->cdsResvtn().first();
        // Opened again it shows the vendor's amounts.
        openTracking();
        EXPECT_EQ(general().cbResCurr->currentText(), "EUR");
        EXPECT_EQ(general().edBase->text(), QLatin1String(c.base));
        // Value() gives the rate in ten-thousandths, the same unit as the column.
        EXPECT_EQ(general().eConvRate->Value(), QString::fromLatin1(c.rate).toLongLong());
        window->SetRecordChanged(false);
        delete window.data();
        // Puts the reservation back into the agency's currency, as the next case expects to open
        // it showing CAD.
        run(QStringLiteral("update RESCARDRESERVATION set ALLOWMULTICURRENCY = 'N', VENDORCURRENCY = null, "
                           "VENDORBASEAMT = null, AGENCYCONVRATE = null where RESERVATIONNO = %1")
                .arg(reservationNo));
        module->LoadResCard(rescardNo);
        module->cdsResvtn().first();
    }
}

TEST_F(ReservationCurrency, BackToTheAgencyCurrencyClearsTheVendorColumnsAtOnceOnlyOnAnExistingReservation)
{
    storeVendorCurrency();
    openTracking();
    EXPECT_EQ(general().cbResCurr->currentText(), "EUR");
    typeCurrency(general().cbResCurr, "CAD");
    // Neither OK nor ApplyUpdates has run, so the nulls show that the row is cleared at the moment
    // the currency changes.
    for (const char *column : {"VENDORCURRENCY", "VENDORBASEAMT", "AGENCYCONVRATE"})
        EXPECT_FALSE(rowValue(column).isValid()) << column;
    EXPECT_FALSE(general().eConvRate->isVisible());
    EXPECT_TRUE(general().ckIncGst->isEnabled());
    window->SetRecordChanged(false);
    delete window.data();

    openTracking(true);
    typeCurrency(general().cbResCurr, "EUR");
    DataSet &row = module->cdsResvtn();
    // A field can be set only while its row is being edited; a row already in edit or insert state
    // is left as it is.
    if (row.state() == DataSetState::Browse)
        row.edit();
    row.fieldByName("VENDORCURRENCY").setAsString("EUR");
    typeCurrency(general().cbResCurr, "CAD");
    // The value written by hand survives the change back to CAD: on a new reservation the columns
    // are not cleared at once.
    EXPECT_EQ(rowValue("VENDORCURRENCY").toString(), "EUR");
}

TEST_F(ReservationCurrency, NoToTheFareSavingsQuestionRestoresTheCurrency)
{
    // Gives the reservation an adjustment, without which there would be no markup to lose and no
    // reason to ask.
    run(QStringLiteral("update RESCARDRESERVATION set ADJUSTMENTTYPE = 1, ADJUSTMENTAMT = 500 where RESERVATIONNO = %1")
            .arg(reservationNo));
    module->LoadResCard(rescardNo);
    module->cdsResvtn().first();
    // Neither pass saves, so reloading the card at the end brings the adjustment back for the Yes
    // pass.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        messages.shown.clear();
        messages.yes = yes;
        openTracking();
        window->frResExpFare();
        typeCurrency(general().cbResCurr, "EUR");
        // value(0) yields an empty string when nothing was shown, so a missing question fails the
        // comparison instead of reading past the list.
        EXPECT_EQ(messages.shown.value(0), "Changing the Reservation Currency will clear Fare Saving and "
                                           "Markup/Discounts.  Do you want to continue? ");
        EXPECT_EQ(general().cbResCurr->currentText(), yes ? "EUR" : "CAD");
        EXPECT_EQ(general().eConvRate->isVisible(), yes);
        EXPECT_EQ(window->frResExpFare()->HasMarkupDiscount(), !yes);
        window->SetRecordChanged(false);
        delete window.data();
        module->LoadResCard(rescardNo);
        module->cdsResvtn().first();
    }
}

TEST_F(ReservationCurrency, ATwoLetterTextSwitchesToVendorCurrencyWithoutARateAndAskedForOne)
{
    openTracking();
    // XY has no stored rate, so the rate starts at 0 and the focus moves to its box. That zero
    // brings no message; only a typed one does.
    typeCurrency(general().cbResCurr, "XY");
    EXPECT_TRUE(general().eConvRate->isVisible());
    EXPECT_EQ(general().eConvRate->Value(), 0);
    // QWidget::focusWidget() remembers the focus within this window, so the check holds even if
    // the window is not the active one.
    EXPECT_EQ(window->focusWidget(), general().eConvRate);
    EXPECT_TRUE(general().ResShowForeignCurr());
    EXPECT_EQ(messages.shown, QStringList());
    // A valid rate goes in first, so the single message expected below belongs to the change from
    // 1.0000 to 0.
    typeAmount(general().eConvRate, "1.0000");
    typeAmount(general().eConvRate, "0");
    EXPECT_EQ(messages.shown, QStringList(QStringLiteral("Conversion Rate cannot be zero.")));
}

TEST_F(ReservationCurrency, TheCurrencyBoxIsClosedWhileArcOrIncludeGstIsChecked)
{
    struct Case
    {
        const char *name;
        // Assignments spliced into the SET clause of the update.
        const char *columns;
        // Whether the currency box is enabled right after opening.
        bool open;
    };
    const Case cases[] = {
        {"neither", "ISSUEDTHROUGHARC = 'N', INCLUDEGST = 'N'", true},
        {"Include GST", "ISSUEDTHROUGHARC = 'N', INCLUDEGST = 'Y'", false},
        {"ARC", "ISSUEDTHROUGHARC = 'Y', INCLUDEGST = 'N', TRAVELCATEGORY_LINKNO = 1", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run(QStringLiteral("update RESCARDRESERVATION set %1 where RESERVATIONNO = %2")
                .arg(QLatin1String(c.columns))
                .arg(reservationNo));
        module->LoadResCard(rescardNo);
        module->cdsResvtn().first();
        openTracking();
        EXPECT_EQ(general().cbResCurr->isEnabled(), c.open);
        // Unchecking both boxes must open the currency box whichever of them had closed it.
        general().ckARC->setChecked(false);
        general().ckIncGst->setChecked(false);
        EXPECT_TRUE(general().cbResCurr->isEnabled());
        window->SetRecordChanged(false);
        delete window.data();
    }
}

TEST_F(ReservationCurrency, TheAgencyCurrencyViewShowsTheConvertedAmountsAndMayChangeTheRate)
{
    openTracking();
    typeCurrency(general().cbResCurr, "EUR");
    typeAmount(general().edBase, "100.00");
    // Must be queued before the click on bResCurr, which does not return until the view is closed.
    QTimer::singleShot(0, window, [] {
        auto *view = qobject_cast<TfmResCurrView *>(QApplication::activeModalWidget());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->eABase->text(), "133.33");
        EXPECT_EQ(view->eAgencyCurrency->text(), "CAD");
        // The view recalculates from the vendor's 100.00: 133.33 at the stored rate, 150.00 at
        // 1.5000.
        typeAmount(view->eConvRate, "1.5000");
        EXPECT_EQ(view->eABase->text(), "150.00");
        view->bOK->click();
    });
    general().bResCurr->click();
    // OK hands the rate back to the tab. The two equal numbers differ in unit: 15000 is the rate
    // 1.5000 here and the amount 150.00 in the next line.
    EXPECT_EQ(general().eConvRate->Value(), 15000);
    EXPECT_EQ(general().GetAgencyBase(), 15000);
}

TEST_F(ReservationCurrency, TotalsCaptionsShowTheCurrencyAndHideSymbolsOnlyForUsd)
{
    openTracking();
    auto *totals = window->findChild<QGroupBox *>(QStringLiteral("gbReservation"));
    ASSERT_NE(totals, nullptr);
    auto *baseCurr = window->findChild<QLabel *>(QStringLiteral("lBaseCurr"));
    for (const char *currency : {"USD", "EUR", "CAD"}) {
        SCOPED_TRACE(currency);
        // Agrees to whatever question a currency change may raise, so the new currency stays.
        messages.yes = true;
        typeCurrency(general().cbResCurr, currency);
        EXPECT_EQ(totals->title(), QStringLiteral("Reservation Totals (%1)").arg(QLatin1String(currency)));
        // The label is hidden for USD alone; it shows even for CAD, the agency's own currency.
        EXPECT_EQ(baseCurr->isVisible(), QLatin1String(currency) != QLatin1String("USD"));
    }
}

TEST_F(ReservationCurrency, TheMultiCurrencyDialogWritesItsColumnsLocksTheTabAndClearsThemAgain)
{
    openExisting();
    TfrResvtnGeneral &tab = general();
    EXPECT_TRUE(tab.bMultiCurr->isVisible());
    EXPECT_FALSE(tab.cbResCurr->isVisible());
    EXPECT_EQ(tab.edAgencyCurr->text(), "CAD");
    // Runs the steps on the dialog that the button opens. The timer is set before the click
    // because the click blocks while the dialog is up; when answer returns, the dialog is closed
    // and the tab can be checked.
    auto answer = [&](auto steps) {
        QTimer::singleShot(0, window, [steps] {
            auto *dialog = qobject_cast<TfmResCurrency *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            steps(*dialog);
        });
        tab.bMultiCurr->click();
    };
    answer([](TfmResCurrency &dialog) {
        EXPECT_FALSE(dialog.btnClearCurr->isVisible());
        typeCurrency(dialog.eVendorCurr, "EUR");
        typeCurrency(dialog.eClientCurrency, "USD");
        typeAmount(dialog.eVBase, "300.00");
        dialog.bOK->click();
    });
    // 300.00 EUR at 1.3333 is 399.99 CAD, at 0.8000 319.99 USD (319.992).
    EXPECT_EQ(tab.edBase->Value(), 39999);
    // The base now follows from the vendor's figures, so it can no longer be typed on the tab.
    EXPECT_FALSE(tab.edBase->isEnabled());
    EXPECT_FALSE(tab.ckIncGst->isChecked());
    EXPECT_TRUE(tab.FHasMultiCurrency);
    window->bOK->click();
    module->ApplyUpdates(QStringLiteral("Res Card"));
    EXPECT_EQ(stored("VENDORCURRENCY"), "EUR");
    EXPECT_EQ(stored("CLIENTCURRENCY"), "USD");
    EXPECT_EQ(stored("VENDORBASEAMT"), "30000");
    EXPECT_EQ(stored("AGENCYCONVRATE"), "13333");
    // The client rate is stored as it is applied, out of CAD into USD (8000), not as the 12500 of
    // the rate table.
    EXPECT_EQ(stored("CLIENTCONVRATE"), "8000");
    EXPECT_EQ(stored("CLIENTBASEAMT"), "31999");
    EXPECT_EQ(stored("TOTALBASE"), "39999");
    EXPECT_EQ(stored("ALLOWMULTICURRENCY"), "Y");

    module->LoadResCard(rescardNo);
    module->cdsResvtn().first();
    openExisting();
    EXPECT_FALSE(general().edBase->isEnabled());
    messages.yes = true;
    // The answer helper is tied to the tab of the first window, so the reopened window is driven
    // directly through general().
    QTimer::singleShot(0, window, [] {
        auto *dialog = qobject_cast<TfmResCurrency *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->eVendorCurr->currentText(), "EUR");
        EXPECT_EQ(dialog->eCBase->text(), "319.99");
        EXPECT_TRUE(dialog->btnClearCurr->isVisible());
        dialog->btnClearCurr->click();
    });
    general().bMultiCurr->click();
    EXPECT_TRUE(general().edBase->isEnabled());
    // Include GST ends up checked although SetUp stored 'N' for this reservation.
    EXPECT_TRUE(general().ckIncGst->isChecked());
    window->bOK->click();
    module->ApplyUpdates(QStringLiteral("Res Card"));
    for (const char *column : {"VENDORCURRENCY", "CLIENTCURRENCY", "VENDORBASEAMT", "AGENCYCONVRATE",
                               "CLIENTCONVRATE", "CLIENTBASEAMT", "CLIENTCOMMRATE"})
        EXPECT_EQ(stored(column), "") << column;
    // The flag goes back to 'N', while the currency, amount and rate columns above are emptied.
    EXPECT_EQ(stored("ALLOWMULTICURRENCY"), "N");
}

// Checks only that the picture can be written; its content is not compared with anything.
TEST_F(ReservationCurrency, ScreenshotOfAReservationInAVendorCurrency)
{
    openTracking();
    typeCurrency(general().cbResCurr, "EUR");
    typeAmount(general().edBase, "250.00");
    // A fixed size keeps the picture's dimensions independent of the window's default.
    window->resize(980, 620);
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    // QPixmap::save does not create folders, so the path has to exist first; mkpath also succeeds
    // when it already does.
    QDir().mkpath(folder);
    EXPECT_TRUE(window->grab().save(folder + QStringLiteral("/reservation-vendor-currency.png")));
}
