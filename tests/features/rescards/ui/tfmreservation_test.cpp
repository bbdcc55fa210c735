/*
 * Drives the reservation editor through its widgets and checks what arrives in the module's
 * cdsResvtn dataset and in the database. A test opens the window with openNew or openExisting,
 * edits through general(), then presses bOK or closes the window and lets messages.closeAnswer
 * reply to the question. OK posts into the dataset of the open res card; the rows are stored when
 * the test calls module->ApplyUpdates. Tests that run several cases in one body therefore call
 * LoadResCard between them, which puts the stored reservation back. Settings and context are
 * changed before the window is opened, because the window is built from them.
 */
#include "reservationfixture.h"

#include "features/rescards/ui/tfrresvtnexpandedfare.h"
#include "features/rescards/ui/tfrresvtnmoretaxes.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ReservationWindow : public ReservationFixture
{
};

// Covers the state of a fresh reservation first and then its removal: answering No must leave the
// module as it was before the window was opened, including the cached reminder.
TEST_F(ReservationWindow, ANewReservationOpensConfirmedWithEveryTravelerAndNoAtClosingUndoesIt)
{
    // Taken before openNew, so the comparison at the end also fails if the new record itself is
    // left behind.
    const QStringList before = snapshot();
    openNew();
    EXPECT_EQ(general().cbConfStatus->currentText(), "Confirmed");
    ASSERT_EQ(general().gPassengers->count(), 2);
    EXPECT_EQ(general().gPassengers->item(0)->text(), "SMITH/ANN");
    EXPECT_EQ(general().gPassengers->item(1)->text(), "SMITH/BEN");
    // No vendor was handed to openNew, and the column then holds -1.
    EXPECT_EQ(module->cdsResvtn().fieldByName("VENDOR_LINKNO").asLargeInt(), -1);
    EXPECT_TRUE(window->RecordChanged());
    // The count also guards the loop below, which would pass without checking anything if there
    // were no tabs.
    EXPECT_EQ(window->pcReservation()->count(), 8);
    for (int tab = 0; tab < window->pcReservation()->count(); ++tab)
        EXPECT_TRUE(window->pcReservation()->isTabEnabled(tab)) << tab;
    // Made and loaded, the amount tabs count what is typed next as an edit.
    EXPECT_EQ(window->frResGeneral()->LoadingFrame(), 0);
    EXPECT_EQ(window->frResMoreTaxes()->LoadingFrame(), 0);
    EXPECT_EQ(window->frResExpFare()->LoadingFrame(), 0);

    // A reminder waits in the cache so that the empty list after closing proves that No discards
    // it too.
    module->CacheReminder("Deposit", QDateTime(QDate(2027, 4, 1), QTime(9, 0)));
    messages.closeAnswer = QMessageBox::No;
    window->close();
    EXPECT_EQ(messages.shown, QStringList{"Save changes before closing?"});
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(module->CachedReminderList().isEmpty());
    // The opener is called once on closing, with the res card's number, even though nothing was
    // saved.
    EXPECT_EQ(opener.calls, QStringList{QStringLiteral("%1 module 0").arg(rescardNo)});
}

// Cancel must stop the close itself: the window stays visible, the typed text stays in its field
// and the opener is not called.
TEST_F(ReservationWindow, CancelAtTheQuestionKeepsTheWindowAndItsEdits)
{
    openNew();
    general().edConfirmationNo->setText("KEEP");
    messages.closeAnswer = QMessageBox::Cancel;
    window->close();
    // Ends the test here if the window is gone, since the lines below read through the pointer.
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(general().edConfirmationNo->text(), "KEEP");
    EXPECT_TRUE(opener.calls.isEmpty());
}

// The value is looked for in the dataset and not in the table: Yes saves into the open res card,
// and RescardRecordChanged marks that card as having something to apply.
TEST_F(ReservationWindow, YesAtClosingSavesTheReservationIntoTheResCard)
{
    openExisting();
    general().edConfirmationNo->setText("YES1");
    messages.closeAnswer = QMessageBox::Yes;
    window->close();
    EXPECT_EQ(messages.shown, QStringList{"Save changes before closing?"});
    EXPECT_EQ(module->cdsResvtn().fieldByName("CONFIRMATIONNUMBER").asString(), "YES1");
    EXPECT_TRUE(module->RescardRecordChanged);
    EXPECT_EQ(opener.calls.size(), 1);
}

// Follows a new reservation the whole way: widgets, posted dataset row, ApplyUpdates, then the
// stored columns.
TEST_F(ReservationWindow, OkPostsTheNewReservationFlagsTheResCardAndTheApplyStoresIt)
{
    // The amount is in cents and lies above 2147483647, so a 32-bit step on the way to TOTALBASE
    // would change it.
    openNew(HotelVendor, TfrResvtnGeneral::Hotel, 3000000000LL);
    TfrResvtnGeneral &tab = general();
    // Typed as lower-case keys; the stored number is expected to be AB12.
    QTest::keyClicks(tab.edConfirmationNo, "ab12");
    tab.edTax->SetValue(12345);
    // Index 2 is stored as the code I, which the table below expects in INTER_LINKCODE.
    tab.cbIndicator->setCurrentIndex(2);
    window->bOK->click();

    // The closed window may be deleted already or just hidden, and both count. The null test comes
    // first because the second test reads through the pointer.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_TRUE(module->RescardRecordChanged);
    EXPECT_EQ(opener.calls.size(), 1);
    DataSet &res = module->cdsResvtn();
    // Browse shows that the row was posted and that no edit is left pending; the count of two is
    // the seeded reservation plus the new one.
    EXPECT_EQ(res.state(), DataSetState::Browse);
    EXPECT_EQ(res.recordCount(), 2);

    module->ApplyUpdates(QStringLiteral("Res Card"));
    // The first text of a pair is pasted into the select list, so it may be a column, a cast, a
    // comparison or a subquery on r. Results are compared as text, which is why the comparisons
    // expect "true".
    const std::pair<const char *, const char *> expected[] = {
        {"VENDOR_LINKNO", "200"}, {"RESCONFSTATUS_LINKNO", "2"},
        {"TRAVELCATEGORY_LINKNO", "2"}, {"CONFIRMATIONNUMBER", "AB12"}, {"TOTALBASE", "3000000000"},
        {"TOTALTAX", "12345"}, {"TOTALCOMMPERCENT", "1000"}, {"INTER_LINKCODE", "I"}, {"NOOFPAX", "2"},
        {"INCLUDEGST", "N"}, {"CLIENTGSTRATE", "0"}, {"ISSUEDTHROUGHARC", "N"}, {"INVOICEOUTOFKSP", "N"},
        {"TIDEWIRECREATED", "N"}, {"ALLOWMULTICURRENCY", "N"}, {"CAST(RESDATE AS TIME)", "00:00:00.000"},
        {"CAST(RESDATE AS DATE) = CURRENT_DATE", "true"}, {"LASTMODIFIEDDATE IS NOT NULL", "true"},
        {"(select count(*) from RESRVTNPASSENGERS p where p.RESERVATION_LINKNO = r.RESERVATIONNO)", "2"},
    };
    // The new reservation's number is not known to the test, so its row is found by leaving out
    // the seeded one. This works as long as the card has exactly these two reservations.
    for (const auto &[column, want] : expected)
        EXPECT_EQ(value(QStringLiteral("select %1 from RESCARDRESERVATION r where RESCARD_LINKNO = %2 and "
                                       "RESERVATIONNO <> %3")
                            .arg(QLatin1String(column))
                            .arg(rescardNo)
                            .arg(reservationNo))
                      .toString(),
                  QLatin1String(want))
            << column;
}

// Loading the form and writing it back must not alter the record, for example by turning a null
// into a zero or by rounding an amount.
TEST_F(ReservationWindow, AnExistingReservationWrittenBackUneditedKeepsEveryColumnButTheModifiedDate)
{
    const QStringList before = snapshot(false);
    openExisting();
    EXPECT_FALSE(window->RecordChanged());
    EXPECT_EQ(general().vlVendor->text(), "GRAND HOTEL");
    // The flag is false after loading, so it is set by hand to have OK write the untouched form
    // back.
    window->SetRecordChanged(true);
    window->bOK->click();
    // Puts the cursor on the reservation again, so that the snapshot is compared for the same row.
    module->cdsResvtn().first();
    EXPECT_EQ(snapshot(false), before);
    EXPECT_FALSE(module->cdsResvtn().fieldByName("LASTMODIFIEDDATE").isNull());
}

// Runs one edit per case and reads back the one column it belongs to, so a failure names the
// widget whose path to the record is broken.
TEST_F(ReservationWindow, EachEditOnTheGeneralTabReachesItsColumn)
{
    struct Case
    {
        const char *name;
        // Makes the single edit of the case on the General tab of the window just opened.
        std::function<void(TfrResvtnGeneral &)> edit;
        const char *column;
        const char *expected; ///< "<null>" for null
    };
    // Combo indexes and stored values are not the same thing: confirmation status index 0 is
    // stored as 1, charged-as index 2 as 2, and indicator index 0 as null. Amounts are given and
    // expected in cents, so 750 or 3000000000 appears unchanged on both sides.
    const Case cases[] = {
        {"confirmation", [](auto &t) { t.edConfirmationNo->setText("NEW1"); }, "CONFIRMATIONNUMBER", "NEW1"},
        {"locator", [](auto &t) { t.edRecordLocator->setText("XYZ"); }, "RECORDLOCATOR", "XYZ"},
        {"promo", [](auto &t) { t.edPromoID->setText("P2"); }, "PROMOID", "P2"},
        {"group", [](auto &t) { t.edGroupID->setText("G9"); }, "GROUPID", "G9"},
        {"rate code", [](auto &t) { t.edRateCode->setText("R9"); }, "GROUPRATECODE", "R9"},
        {"booking method", [](auto &t) { t.cbSourceOfBooking->setEditText("Web"); }, "SOURCEOFBOOKING", "Web"},
        {"free status", [](auto &t) { t.cbStatus->setEditText("Waitlist"); }, "STATUS", "Waitlist"},
        {"indicator blank", [](auto &t) { t.cbIndicator->setCurrentIndex(0); }, "INTER_LINKCODE", "<null>"},
        {"transborder", [](auto &t) { t.cbIndicator->setCurrentIndex(3); }, "INTER_LINKCODE", "T"},
        // Not charged per night: a reservation charged by the night needs its nights.
        {"no duration",
         [](auto &t) {
             t.cbChargedAs->setCurrentIndex(0);
             t.edDuration->clear();
         },
         "DURATION", "<null>"},
        {"units", [](auto &t) { t.eNoUnit->SetValue(4); }, "NOOFUNITS", "4"},
        {"charged per room", [](auto &t) { t.cbChargedAs->setCurrentIndex(2); }, "CHARGEDAS", "2"},
        {"status quoted", [](auto &t) { t.cbConfStatus->setCurrentIndex(0); }, "RESCONFSTATUS_LINKNO", "1"},
        {"ARC", [](auto &t) { t.ckARC->setChecked(true); }, "ISSUEDTHROUGHARC", "Y"},
        {"outside", [](auto &t) { t.cbInvoiceOutKSP->setChecked(true); }, "INVOICEOUTOFKSP", "Y"},
        {"base", [](auto &t) { t.edBase->SetValue(3000000000LL); }, "TOTALBASE", "3000000000"},
        {"tax %", [](auto &t) { t.edTaxPercent->SetValue(750); }, "TOTALTAXPERCENT", "750"},
        {"commission", [](auto &t) { t.edCommission->SetValue(1); }, "TOTALCOMMISSION", "1"},
        {"client GST", [](auto &t) { t.eClientGst->SetValue(999); }, "CLIENTGSTAMT", "999"},
        {"exclude GST", [](auto &t) { t.ckIncGst->setChecked(false); }, "INCLUDEGST", "N"},
        {"date keeps no time",
         [](auto &t) { t.deDateReserved->SetDate(QDateTime(QDate(2027, 5, 6), QTime(14, 30))); }, "RESDATE",
         "2027-05-06 00:00:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openExisting();
        c.edit(general());
        // With the flag set by hand, a case tests the way to the column and not whether the edit
        // raises the flag.
        window->SetRecordChanged(true);
        window->bOK->click();
        const Field &field = module->cdsResvtn().fieldByName(QLatin1String(c.column));
        // Null is tested first, so that a cleared column is not mistaken for an empty text. Money
        // is compared in cents, which keeps 3000000000 free of separators and decimals.
        const QString got = field.isNull()   ? QStringLiteral("<null>")
                            : field.isMoney() ? QString::number(field.asAmount().toCents())
                                              : field.asString();
        EXPECT_EQ(got, QLatin1String(c.expected));
        // The edit was posted but not applied; loading again drops it, and first() puts the cursor
        // back on the reservation for the next openExisting.
        module->LoadResCard(rescardNo);
        module->cdsResvtn().first();
    }
}

TEST_F(ReservationWindow, ThirtyMillionRoundTripsThroughTheDatabase)
{
    openExisting();
    general().edBase->SetValue(3000000000LL);
    // The odd last cent makes rounding visible: 2999999999 is 29,999,999.99.
    general().edCommission->SetValue(2999999999LL);
    window->SetRecordChanged(true);
    window->bOK->click();
    module->ApplyUpdates(QStringLiteral("Res Card"));
    EXPECT_EQ(stored("TOTALBASE"), "3000000000");
    EXPECT_EQ(stored("TOTALCOMMISSION"), "2999999999");
    // Read again from the database, so the window below shows the stored amounts and not those
    // still held by the dataset.
    module->LoadResCard(rescardNo);
    module->cdsResvtn().first();
    openExisting();
    EXPECT_EQ(general().edBase->Value(), 3000000000LL);
    EXPECT_EQ(general().edBase->text(), QStringLiteral("30,000,000.00"));
}

// Opens the same reservation once per edition and checks captions, hidden rows and the GST columns
// after OK. The US edition writes null into INCLUDEGST, CLIENTGSTAMT and CLIENTGSTRATE, the others
// keep values there.
TEST_F(ReservationWindow, EditionsSetTheSymbolsTheGstRowsAndTheUsNulls)
{
    struct Case
    {
        TCountryCodeType edition;
        // Read with fromUtf8, because the pound sign takes more than one byte.
        const char *symbol;
        bool clientGstShown;
        bool commGstShown;
        const char *taxCaption;
        const char *includeGst; ///< stored after OK
    };
    const Case cases[] = {
        {TCountryCodeType::Ver_US, "$", false, false, "Tax", "<null>"},
        {TCountryCodeType::Ver_UK, "£", true, false, "Other Tax", "Y"},
        {TCountryCodeType::Ver_Canada, "", true, true, "Other Tax", "Y"},
        {TCountryCodeType::Ver_Australia, "", true, false, "Other Tax", "Y"},
        {TCountryCodeType::Ver_AMEA, "", true, false, "Other Tax", "Y"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.edition));
        // Set before the window opens; nothing later in the case tells the window about the
        // edition.
        settings.values.dbCountryCode = c.edition;
        openExisting();
        // Without the count, an empty label list would let the loop below pass unchecked.
        ASSERT_EQ(window->CurrencyLabels.size(), 9);
        for (QLabel *label : window->CurrencyLabels)
            EXPECT_EQ(label->text(), QString::fromUtf8(c.symbol)) << label->objectName().toStdString();
        // isHidden reports the label's own state. isVisible would also be false for a shown label
        // on a tab that is not in front.
        EXPECT_EQ(!window->lTotalGST->isHidden(), c.clientGstShown);
        EXPECT_EQ(!window->lTotalCommGST->isHidden(), c.commGstShown);
        EXPECT_EQ(!general().eClientGst->isHidden(), c.clientGstShown);
        EXPECT_EQ(window->lResTTax->text(), QLatin1String(c.taxCaption));
        window->SetRecordChanged(true);
        window->bOK->click();
        const DataSet &res = module->cdsResvtn();
        const bool us = c.edition == TCountryCodeType::Ver_US;
        EXPECT_EQ(res.fieldByName("INCLUDEGST").isNull() ? QStringLiteral("<null>")
                                                         : res.fieldByName("INCLUDEGST").asString(),
                  QLatin1String(c.includeGst));
        EXPECT_EQ(res.fieldByName("CLIENTGSTAMT").isNull(), us);
        EXPECT_EQ(res.fieldByName("CLIENTGSTRATE").isNull(), us);
        module->LoadResCard(rescardNo);
        module->cdsResvtn().first();
    }
}

// OK looks up the back office booking and may put a row into cdsInvUpdate. In these cases an air
// reservation, an unedited one, a missing booking and several matches queue nothing; a closed
// booking is queued with HASVENDORPAY set to Y and also gives a message.
TEST_F(ReservationWindow, BackOfficeBookingsAreQueuedOnlyForOneOpenMatch)
{
    FixedBookingLookup lookup;
    settings.values.autoUpdateCTBook = true;
    struct Case
    {
        const char *name;
        VaviRezezInvoiceLookup::Booking booking;
        qint64 category;
        int status; ///< combo index
        bool edited;
        QStringList messages;
        QString queued; ///< "" for nothing queued
    };
    const QString multiple = "VQZ Comm Track Booking cannot be updated. Multiple bookings found.";
    const QString closed = "VQZ Comm Track Booking cannot be updated. Booking was closed.";
    // The first two booking numbers come back as INVOICENO and BOOKNO. The third value is true for
    // several matches and the fourth for a closed booking.
    const Case cases[] = {
        {"one match", {10, 20, false, false}, 2, 1, true, {}, "10 20 N N"},
        {"one match, nothing edited", {10, 20, false, false}, 2, 1, false, {}, ""},
        {"two matches", {10, 20, true, false}, 2, 1, true, {multiple}, ""},
        {"closed booking", {10, 20, false, true}, 2, 1, true, {closed}, "10 20 Y N"},
        {"air", {10, 20, false, false}, 1, 1, true, {}, ""},
        {"car, cancelled", {10, 20, false, false}, 3, 2, true, {}, "10 20 N Y"},
        {"no booking", {0, 0, false, false}, 2, 1, true, {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        lookup.booking = c.booking;
        DataSet &res = module->cdsResvtn();
        // The category is changed in the record before opening, since the window takes it from
        // there.
        res.edit();
        res.fieldByName("TRAVELCATEGORY_LINKNO").setAsLargeInt(c.category);
        res.post();
        openExisting();
        if (c.edited)
            general().edBase->SetValue(50000);
        general().cbConfStatus->setCurrentIndex(c.status);
        // Set for the unedited case as well, which shows that the flag alone does not queue a
        // booking.
        window->SetRecordChanged(true);
        window->bOK->click();
        EXPECT_EQ(messages.shown, c.messages);
        DataSet &queue = module->cdsInvUpdate();
        QString queued;
        // The queue may not have been opened when nothing was queued, so isActive is asked before
        // its rows are.
        if (queue.isActive() && !queue.isEmpty()) {
            queue.first();
            EXPECT_EQ(queue.recordCount(), 1);
            EXPECT_EQ(queue.fieldByName("RESVTNNO").asLargeInt(), reservationNo);
            queued = QStringLiteral("%1 %2 %3 %4")
                         .arg(queue.fieldByName("INVOICENO").asLargeInt())
                         .arg(queue.fieldByName("BOOKNO").asLargeInt())
                         .arg(queue.fieldByName("HASVENDORPAY").asString(),
                              queue.fieldByName("ISCANCELLED").asString());
        }
        EXPECT_EQ(queued, c.queued);
        module->LoadResCard(rescardNo);
        module->cdsResvtn().first();
        // Loading the res card is followed by emptying the queue by hand; a row left here would be
        // read as the next case's result.
        if (queue.isActive())
            while (!queue.isEmpty()) {
                queue.first();
                queue.deleteRow();
            }
    }
}

// Air handed over with Car as the default opens as Car, while the other two categories stay as
// handed over.
TEST_F(ReservationWindow, TheNewResCardDefaultsGiveStatusHostAndCategory)
{
    run("insert into HOMEHOST (HOMEHOSTNO, CODE, TYPENO) values (5, 'SABRE', 1)");
    auto hosts = CreateClientDM<TdmHomeHostClient>(m_factory->dmDBConnection());
    hosts->LoadHomeHosts();
    // The context holds plain pointers to the hosts and the defaults, so both must outlive the
    // windows opened in the loop.
    context.homeHosts = hosts.get();
    TNewRescardDefaults defaults;
    defaults.BookingStatus = TfrResvtnGeneral::Quoted;
    defaults.TravelCategory = TfrResvtnGeneral::Car;
    // The key of the host inserted above, which the combo then shows as SABRE.
    defaults.DefHostCode = 5;
    context.newRescardDefaults = &defaults;
    struct Case
    {
        int handedOver;
        int category;
    };
    // Insurance and service fees keep the category handed over.
    for (const Case c : {Case{TfrResvtnGeneral::Air, TfrResvtnGeneral::Car},
                         Case{TfrResvtnGeneral::Insurance, TfrResvtnGeneral::Insurance},
                         Case{TfrResvtnGeneral::ServiceFee, TfrResvtnGeneral::ServiceFee}}) {
        SCOPED_TRACE(c.handedOver);
        openNew(0, c.handedOver);
        EXPECT_EQ(general().cbConfStatus->currentText(), "Quoted");
        EXPECT_EQ(general().cbHost->currentText(), "SABRE");
        EXPECT_EQ(general().GetReservationTravelCategoryNo(), c.category);
        // With the flag cleared, closing does not stop at the save question.
        window->SetRecordChanged(false);
        window->close();
        module->LoadResCard(rescardNo);
    }
}

// Replaces the fixture's hand-made context with one built from the application cache, then opens a
// window on it to show that the look-ups work and are not just non-null.
TEST_F(ReservationWindow, TheApplicationCacheProvidesEveryLookUp)
{
    m_cache = makeCache({{TKSCache::Item::SelectProfile, [this] {
                              return TKSCache::made<TdmSelectProfileClient>(
                                  CreateClientDM<TdmSelectProfileClient>(m_factory->dmDBConnection()));
                          }}});
    context = ReservationContext::FromCache(*m_cache);
    EXPECT_NE(context.newRescardDefaults, nullptr);
    EXPECT_NE(context.homeHosts, nullptr);
    EXPECT_NE(context.lookupItems, nullptr);
    EXPECT_NE(context.branches, nullptr);
    EXPECT_NE(context.connection, nullptr);
    // A reservation opened over the cache shows its vendor and answers its default rates.
    openExisting();
    EXPECT_EQ(general().vlVendor->text(), "GRAND HOTEL");
    general().vlVendor->SetProfileNo(HotelVendor);
    EXPECT_EQ(general().vlVendor->Value(), HotelVendor);
    window->SetRecordChanged(false);
    window->close();
}

// Writes one picture per edition into a folder beside the test program and checks that each was
// rendered and saved; the look itself is not compared.
TEST_F(ReservationWindow, ScreenshotsOfANewReservation)
{
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(folder);
    for (auto [edition, name] : {std::pair{TCountryCodeType::Ver_US, "reservation-new-us.png"},
                                 std::pair{TCountryCodeType::Ver_Canada, "reservation-new-canada.png"}}) {
        settings.values.dbCountryCode = edition;
        openNew(HotelVendor, TfrResvtnGeneral::Hotel, 45000);
        // A fixed size keeps the pictures of both editions comparable.
        window->resize(980, 620);
        const QImage image = window->grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(folder + u'/' + QLatin1String(name)));
        window->SetRecordChanged(false);
        window->close();
        module->LoadResCard(rescardNo);
    }
}
