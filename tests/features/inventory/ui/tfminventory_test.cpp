/*
 * Works the inventory window as a user would and checks both its controls and the rows it stores.
 * The tests start from a new form or from the record seedStored() inserts, then choose, type and
 * click, and read the result back by SQL. Messages land in m_messages, whose answer is set before
 * a step that may ask. Forms still open at the end are closed by the fixture's TearDown().
 */
#include "inventorywindowfixture.h"

#include "common/failureof.h"

// One form goes through the categories in turn, so the cases also check that controls come back:
// the itinerary list hidden for Hotel has to show again for Tour.
TEST_F(InventoryWindowTest, TheTravelCategoryLaysTheWindowOut)
{
    TfmInventory *form = openNew();
    EXPECT_EQ(form->cbTravelCategory->currentText(), QStringLiteral("Cruise"));
    const struct
    {
        const char *category;
        const char *provider;
        bool code;
        // True where the itinerary is a single page instead of a list.
        bool single;
        const char *flightTab; ///< empty: hidden
    } cases[] = {
        {"Cruise", "Ship", false, false, ""},
        {"Air", "Airline", true, true, "Flight Info"},
        {"Rail", "Rail", false, true, "Train Info"},
        {"Hotel", "Property", false, false, ""},
        {"Tour", "Service Provider", false, false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.category);
        chooseCategory(*form, QLatin1String(c.category));
        EXPECT_EQ(form->lbProvider->text(), QLatin1String(c.provider));
        // Asks whether the control would show if the form did, so the form's own visibility does
        // not matter.
        EXPECT_EQ(form->cbCode->isVisibleTo(form), c.code);
        EXPECT_EQ(tabShown(*form, form->tsItinerary), c.single);
        // Hotel is the exception: it has neither the single itinerary nor the list.
        EXPECT_EQ(tabShown(*form, form->tsItineraryList), !c.single && QLatin1String(c.category) != "Hotel");
        // An empty string starts with its terminator, so the first character tells whether a tab
        // is expected.
        EXPECT_EQ(tabShown(*form, form->tsFlightInfo), *c.flightTab != 0);
        if (*c.flightTab) {
            EXPECT_EQ(form->pcInventory->tabText(form->pcInventory->indexOf(form->tsFlightInfo)),
                      QLatin1String(c.flightTab));
        }
    }
    chooseCategory(*form, QStringLiteral("Air"));
    // The two air codes that context() supplies.
    EXPECT_EQ(form->cbCode->count(), 2);
}

// Two saves are refused, first for the vendor and then for the provider, and the third goes
// through. The button's caption follows the form's state: Close, Cancel after an edit, and Close
// again once saved.
TEST_F(InventoryWindowTest, TheCheckedSaveAsksForTheVendorThenTheProviderAndApplyShowsTheNumber)
{
    TfmInventory *form = openNew();
    EXPECT_EQ(form->btnCancel->text(), QStringLiteral("Close"));
    typeInto(form->edDescription, QStringLiteral("Spring sailing"));
    EXPECT_EQ(form->btnCancel->text(), QStringLiteral("Cancel"));

    form->btnOK->click();
    EXPECT_EQ(m_messages.informations, QStringList({"No Matching Vendor Profiles Found."}));
    // The combo box is editable, so either it or its line edit may hold the focus.
    EXPECT_TRUE(form->focusWidget() == form->cbVendor || form->focusWidget() == form->cbVendor->lineEdit());
    typeInto(form->cbVendor->lineEdit(), VendorName);
    form->btnApply->click();
    EXPECT_EQ(m_messages.informations.last(), QStringLiteral("Ship cannot be blank."));
    // Neither refused save has left a row behind.
    EXPECT_EQ(count("select count(*) from INVENTORY"), 0);

    typeInto(form->cbProvider->lineEdit(), QStringLiteral("Aurora"));
    form->btnApply->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    const qint64 stored = count("select INVENTORYNO from INVENTORY");
    ASSERT_GT(stored, 0);
    EXPECT_EQ(form->lbRecordNo->text(), QStringLiteral("No. %1").arg(stored));
    EXPECT_TRUE(form->lbRecordNo->isVisibleTo(form));
    EXPECT_EQ(form->btnCancel->text(), QStringLiteral("Close"));
    EXPECT_EQ(value("select VENDOR_LINKNO || ' ' || SERVICEPROVIDERNAME || ' ' || TRAVELCATEGORY_LINKNO || ' ' || "
                    "DESCRIPTION from INVENTORY")
                  .toString(),
              QStringLiteral("7101 Aurora 4 Spring sailing"));
    // The first detail, not edited, is saved with no units.
    EXPECT_EQ(count("select count(*) from INVENTORYDETAIL where QUANTITY = 0"), 1);
    saveScreenshot(form, QStringLiteral("inventory-window"));
}

TEST_F(InventoryWindowTest, AnAirDepartureDateFillsTheArrivalAndTheRecordsDates)
{
    TfmInventory *form = openNew();
    chooseCategory(*form, QStringLiteral("Air"));
    // Month first under the fixture's US locale: 5 March, where a day-first locale would read 3
    // May.
    typeInto(form->dtDepartDate, QStringLiteral("3/5/2026"));
    QTest::keyClick(form->dtDepartDate, Qt::Key_Return);
    const QDate fifth(2026, 3, 5);
    EXPECT_EQ(form->dtArriveDate->Value(), fifth);
    EXPECT_EQ(form->dtStartDate->Value(), fifth);
    EXPECT_EQ(form->dtEndDate->Value(), fifth);
    // For Air the record's dates follow the flight's, so they cannot be edited themselves.
    EXPECT_FALSE(form->dtStartDate->isEnabled());
    EXPECT_FALSE(form->dtEndDate->isEnabled());
}

TEST_F(InventoryWindowTest, AStoredRecordShowsItsDestinationsAsOneTextAndKeepsThemOneRow)
{
    const qint64 invNo = seedStored();
    TfmInventory *form = TfmInventory::ShowInventory(m_manager.get(), context(), &m_area, nullptr, invNo);
    EXPECT_EQ(form->cbDestination->currentText(), QStringLiteral("Rome/Paris"));
    EXPECT_TRUE(form->cbTravelCategory->isEnabled());
    EXPECT_EQ(form->lbTotalBlocked->text(), QStringLiteral("2"));
    // Typing a space and deleting it edits the field but leaves its text as it was, so Apply has
    // something to save.
    typeInto(form->cbDestination->lineEdit(), QStringLiteral(" "));
    QTest::keyClick(form->cbDestination->lineEdit(), Qt::Key_Backspace);
    form->btnApply->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    // Tells one row from two: the separate rows Rome and Paris would be listed as "Rome|Paris",
    // while the slash shows a single row holding the joined text.
    EXPECT_EQ(value("select list(DESTINATION, '|') from INVENTORYDESTINATION").toString(), QStringLiteral("Rome/Paris"));
    EXPECT_EQ(form->cbDestination->currentText(), QStringLiteral("Rome/Paris"));
}

TEST_F(InventoryWindowTest, ASoldUnitLocksTheCategoryAndAReadOnlyLoginChangesNothing)
{
    const qint64 invNo = seedStored();
    // Sells one unit by reserving one instance of the seeded detail. If the detail had no
    // instances, the select would find nothing and no reservation would be made.
    run("insert into RESCARDRESERVATION (RESERVATIONNO, INVENTORYINSTANCE_LINKNO, AGENCY_LINKNO) select first 1 "
        "gen_id(RESERVATIONNO_GENERATOR, 1), INVENTORYINSTANCENO, 1 from INVENTORYINSTANCE");
    TfmInventory *sold = TfmInventory::ShowInventory(m_manager.get(), context(), &m_area, nullptr, invNo);
    EXPECT_FALSE(sold->cbTravelCategory->isEnabled());
    EXPECT_EQ(sold->lbSold->text(), QStringLiteral("1"));
    // Two units blocked less the one sold.
    EXPECT_EQ(sold->lbAvailable->text(), QStringLiteral("1"));
    sold->close();

    // Read-only comes from the context alone; the session still has its write and delete rights.
    TfmInventory *readOnly = TfmInventory::ShowInventory(m_manager.get(), context(true), &m_area, nullptr, invNo);
    for (QWidget *control : std::initializer_list<QWidget *>{readOnly->cbVendor, readOnly->cbProvider,
                                                             readOnly->edDescription, readOnly->cbTravelCategory,
                                                             readOnly->dtStartDate, readOnly->mmAgentRemarks,
                                                             readOnly->btnOK, readOnly->btnApply}) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_FALSE(control->isEnabled());
    }
}

// No inventory is seeded, so 6699 does not exist and ShowInventory() throws; failureOf() returns
// the exception's text.
TEST_F(InventoryWindowTest, ANumberDeletedMeanwhileOpensNoWindow)
{
    const QString failure = failureOf<Exception>(
        [&] { TfmInventory::ShowInventory(m_manager.get(), context(), &m_area, nullptr, 6699); });
    EXPECT_EQ(failure, QStringLiteral("Record does not exist!"));
    EXPECT_TRUE(m_area.subWindowList().isEmpty() || !m_area.findChild<TfmInventory *>());
}

TEST_F(InventoryWindowTest, SavingOnCloseWithoutAVendorKeepsTheWindowOpen)
{
    TfmInventory *form = openNew();
    typeInto(form->edDescription, QStringLiteral("Autumn"));
    m_messages.answer = QMessageBox::Yes;
    // Yes asks for a save, the save stops at the missing vendor, and the form then refuses to
    // close, which makes close() return false.
    EXPECT_FALSE(form->close());
    // The shown list holds questions and informations together, so it also checks their order.
    EXPECT_EQ(m_messages.shown, QStringList({"Save changes before closing?", "No Matching Vendor Profiles Found."}));
    EXPECT_TRUE(form->isVisible());
    // No drops the changes, so no vendor is needed to close.
    m_messages.answer = QMessageBox::No;
    EXPECT_TRUE(form->close());
}
