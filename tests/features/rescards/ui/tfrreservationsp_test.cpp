/*
 * Tests the provider area of a reservation window: its list with insert, update, reset and delete,
 * the tabs for each travel category, the General page, the itinerary and the provider's travelers.
 * A test opens a new or an existing reservation, fills the entry and presses a button, then reads
 * the module's linked datasets. Segments and travelers belong to the current provider, so moving
 * the provider dataset changes what those datasets show. Handlers are called directly in many
 * places, because setting a widget from code does not do all that a user's typing does.
 */
#include "providerareafixture.h"

#include <QLocale>
// ---------------------------------------------------------------------------
// The provider area

TEST_F(ProviderAreaTest, ANewReservationHasOnePlaceholderThatItsFirstInsertFills)
{
    openNew();
    ASSERT_EQ(providers().recordCount(), 1);
    EXPECT_TRUE(area().IsFirstProvider());
    // The placeholder counts as a pending change although nothing has been typed.
    EXPECT_TRUE(area().RecordChanged());
    // Its entry is completed with Insert, not Update, even though the placeholder row already
    // exists.
    EXPECT_FALSE(area().btnUpdate->isEnabled());
    EXPECT_TRUE(area().btnInsert->isEnabled());
    EXPECT_EQ(travelerLinks().size(), 2) << "the placeholder serves the reservation's travelers";

    enterProvider(2, QStringLiteral("LAKESIDE INN"));
    QTest::mouseClick(area().btnInsert, Qt::LeftButton);
    // Still one row: the first insert fills the placeholder and does not add a second provider
    // beside it.
    EXPECT_EQ(providers().recordCount(), 1);
    EXPECT_FALSE(area().IsFirstProvider());
    EXPECT_EQ(column(providers(), "SERVICEPROVIDERNAME"), QStringList{QStringLiteral("LAKESIDE INN")});
}

TEST_F(ProviderAreaTest, InsertGivesTheNewProviderTheEditedTravelersWhileTheSelectedOneKeepsItsOwn)
{
    seedProviders();
    openExisting();
    ASSERT_EQ(providers().recordCount(), 1);
    EXPECT_FALSE(area().IsFirstProvider());
    // The links are kept from before the reset, as the entry's travelers are changed below and the
    // first provider must still have these.
    const QStringList both = travelerLinks();
    ASSERT_EQ(both.size(), 2);

    QTest::mouseClick(area().btnReset, Qt::LeftButton);
    // The entry's travelers: only the first of the reservation's.
    DataSet &travelers = module->cdsProvPass();
    // After the reset this dataset holds the travelers of the new entry, so the deletion must not
    // reach the selected provider.
    travelers.last();
    travelers.deleteRow();
    enterProvider(3, QStringLiteral("ZERO CARS"));
    QTest::mouseClick(area().btnInsert, Qt::LeftButton);

    ASSERT_EQ(providers().recordCount(), 2);
    // Moving to the first provider makes the traveler dataset show that provider's rows again,
    // which the next two checks read.
    providers().first();
    EXPECT_EQ(providers().fieldByName("SERVICEPROVIDERNAME").asString(), QStringLiteral("GRAND HOTEL"));
    EXPECT_EQ(travelerLinks(), both);
    // The seats must survive as well as the links. Had the travelers been built again from the
    // reservation, the seats would be blank.
    EXPECT_EQ(column(travelers, "SEATNO"), (QStringList{QStringLiteral("1A"), QStringLiteral("1A")}));
    providers().last();
    EXPECT_EQ(providers().fieldByName("SERVICEPROVIDERNAME").asString(), QStringLiteral("ZERO CARS"));
    EXPECT_EQ(travelerLinks(), QStringList{both.first()});
}

TEST_F(ProviderAreaTest, DeletingTheLastProviderStartsANewPlaceholderWithTheReservationsTravelers)
{
    seedProviders();
    openExisting();
    area().listview->SelectRow(0);
    // Answers the question that DeleteRecord asks.
    messages.yes = true;
    area().DeleteRecord();
    ASSERT_EQ(providers().recordCount(), 1);
    EXPECT_TRUE(area().IsFirstProvider());
    EXPECT_TRUE(providers().fieldByName("SERVICEPROVIDERNAME").asString().isEmpty());
    // A new provider has a negative number until it is stored. The query in the save test counts
    // numbers above 0 for the same reason.
    EXPECT_LT(providers().fieldByName("PROVIDERNO").asLargeInt(), 0);
    EXPECT_EQ(travelerLinks().size(), 2);
    // The deleted provider's travelers had seats. Empty seats show that the new rows come from the
    // reservation and were not carried over.
    EXPECT_TRUE(column(module->cdsProvPass(), "SEATNO").join(QString()).isEmpty());
}

TEST_F(ProviderAreaTest, EachCategoryShowsItsTabsInTheirPlaces)
{
    openNew();
    struct Case
    {
        int category;
        bool address;
        bool itinerary;
        bool flight;
        const char *flightCaption;
    };
    // Categories 1 and 6 share the flight tab under different captions. Category 5 is the one with
    // both address and itinerary, and 9 has none of the three.
    const Case cases[] = {
        {1, false, false, true, "Flight Details"}, {6, false, false, true, "Train Details"},
        {4, false, true, false, ""},               {5, true, true, false, ""},
        {2, true, false, false, ""},               {3, true, false, false, ""},
        {7, true, false, false, ""},               {8, true, false, false, ""},
        {10, true, false, false, ""},              {9, false, false, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.category);
        page().SetProviderTravelCategory(c.category);
        QTabWidget *tabs = area().pcProvider;
        EXPECT_EQ(area().IsTabShown(TfrReservationSP::tsAddress), c.address);
        EXPECT_EQ(area().IsTabShown(TfrReservationSP::tsItin), c.itinerary);
        EXPECT_EQ(area().IsTabShown(TfrReservationSP::tsFlightDet), c.flight);
        // The travelers tab is at 3 in every case, also for category 9, where none of the optional
        // tabs shows. Showing or hiding a tab must therefore not shift the others.
        EXPECT_EQ(tabs->indexOf(area().TabPage(TfrReservationSP::tsPassengers)), 3);
        if (c.itinerary) {
            EXPECT_EQ(tabs->indexOf(area().TabPage(TfrReservationSP::tsItin)), 2);
        }
        if (c.flight) {
            const int at = tabs->indexOf(area().TabPage(TfrReservationSP::tsFlightDet));
            // The itinerary and the flight tab both use place 2. No category shows the two
            // together.
            EXPECT_EQ(at, 2);
            EXPECT_EQ(tabs->tabText(at), QLatin1String(c.flightCaption));
        }
        for (TfrReservationSP::Tab always : {TfrReservationSP::tsMain, TfrReservationSP::tsSPInvoiceRem,
                                             TfrReservationSP::tsSPAgentRem, TfrReservationSP::tsPricing})
            EXPECT_TRUE(area().IsTabShown(always));
        // The print option belongs to category 4 alone, though category 5 has an itinerary too. It
        // is checked relative to its own frame, as the tab need not be the current one.
        EXPECT_EQ(area().frSPItinerary()->cbPrintOption->isVisibleTo(area().frSPItinerary()), c.category == 4);
    }
}

TEST_F(ProviderAreaTest, AHotelGetsOneSegmentWithItsCheckInAndOutAndATypedMidnightIsKept)
{
    struct Case
    {
        const char *name;
        int checkIn;  // minutes; -1 none
        int checkOut; // minutes; -1 none
        QDateTime segmentStart;
        QDateTime segmentEnd;
        const char *storedStart;
        const char *storedEnd;
    };
    const QDate in(2027, 5, 3);
    const QDate out(2027, 5, 6);
    // A segment has one date and time, so midnight alone could mean "no time". A typed midnight is
    // kept as 00:00:01 in the segment, and 00:00:00 means that no time was given. The provider can
    // tell them apart without this: it stores a plain midnight for the first and null for the
    // second.
    const Case cases[] = {
        {"times", 15 * 60, 11 * 60, QDateTime(in, QTime(15, 0)), QDateTime(out, QTime(11, 0)), "2027-05-03T15:00:00",
         "2027-05-06T11:00:00"},
        {"midnight check-in", 0, 11 * 60, QDateTime(in, QTime(0, 0, 1)), QDateTime(out, QTime(11, 0)),
         "2027-05-03T00:00:00", "2027-05-06T11:00:00"},
        {"no times", -1, -1, QDateTime(in, QTime(0, 0)), QDateTime(out, QTime(0, 0)), "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openNew();
        enterProvider(2, QStringLiteral("LAKESIDE INN"));
        setDates(in, out);
        // The time edits take a fraction of a day, with -1 for empty: 15:00 is 900 / 1440 = 0.625.
        page().edCheckinTime->SetValue(c.checkIn < 0 ? -1 : c.checkIn / 1440.0);
        page().edCheckOutTime->SetValue(c.checkOut < 0 ? -1 : c.checkOut / 1440.0);
        QTest::mouseClick(area().btnInsert, Qt::LeftButton);

        DataSet &segments = module->cdsProvItin();
        ASSERT_EQ(segments.recordCount(), 1);
        segments.first();
        EXPECT_EQ(segments.fieldByName("STARTDATETIME").asDateTime(), c.segmentStart);
        EXPECT_EQ(segments.fieldByName("ENDDATETIME").asDateTime(), c.segmentEnd);
        // The segment of a hotel carries just its dates and times; its places stay null.
        for (const char *place : {"STARTCITY", "STARTCITYNAME", "ENDCITY", "ENDCITYNAME"})
            EXPECT_TRUE(segments.fieldByName(QLatin1String(place)).isNull()) << place;
        // A null time becomes an empty text, so it cannot be confused with a stored midnight.
        auto stored = [&](const char *name) {
            const Field &field = providers().fieldByName(QLatin1String(name));
            return field.isNull() ? QString() : field.asDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        };
        EXPECT_EQ(stored("STARTTIME"), QLatin1String(c.storedStart));
        EXPECT_EQ(stored("ENDTIME"), QLatin1String(c.storedEnd));
        // Read back, a 12:00 AM check-in shows again; no time stays empty.
        page().LoadFrameFromData();
        EXPECT_EQ(page().edCheckinTime->Value() >= 0, c.checkIn >= 0);
        // Each case inserts into the shared module. The window is deleted, the pending rows are
        // dropped and the res card is loaded again, so that the next case starts from the stored
        // state.
        delete window.data();
        module->cdsResvtn().cancelUpdates();
        module->LoadResCard(rescardNo);
        module->cdsResvtn().first();
    }
}

TEST_F(ProviderAreaTest, ACruiseSegmentWithACitySurvivesUpdate)
{
    // The argument adds a second provider, a cruise whose segment has a start city. It is in list
    // row 1.
    seedProviders(true);
    openExisting();
    area().listview->SelectRow(1);
    ASSERT_EQ(providers().fieldByName("SERVICEPROVIDERNAME").asString(), QStringLiteral("SEA LINES"));
    page().vlProvider->SetText(QStringLiteral("SEA LINES II"));
    // Tells the area that the entry has changed, since the name was set from code.
    area().DataEntryChange();
    QTest::mouseClick(area().btnUpdate, Qt::LeftButton);
    // Updating the provider must keep its existing segment with the city and must not put a bare
    // one with just dates in its place.
    ASSERT_EQ(module->cdsProvItin().recordCount(), 1);
    module->cdsProvItin().first();
    EXPECT_EQ(module->cdsProvItin().fieldByName("STARTCITY").asString(), QStringLiteral("YYZ"));
    EXPECT_EQ(module->cdsProvItin().fieldByName("STARTCITYNAME").asString(), QStringLiteral("Toronto"));
    EXPECT_EQ(providers().fieldByName("SERVICEPROVIDERNAME").asString(), QStringLiteral("SEA LINES II"));
}

TEST_F(ProviderAreaTest, TripDatesSkipInsuranceAndServiceFee)
{
    openNew();
    struct Entry
    {
        int category;
        QDate start;
        QDate end;
    };
    // Category 3 gives the earliest start, June 9, and category 2 the latest end, June 12. The
    // ranges of 8 and 9 reach further on both sides, so counting either would change both results.
    const Entry entries[] = {{2, QDate(2027, 6, 10), QDate(2027, 6, 12)},
                             {8, QDate(2027, 6, 1), QDate(2027, 7, 30)},
                             {9, QDate(2027, 5, 1), QDate(2027, 8, 1)},
                             {3, QDate(2027, 6, 9), QDate(2027, 6, 11)}};
    for (const Entry &entry : entries) {
        // The first entry fills the placeholder. For the others a reset is needed, so that Insert
        // starts from a new entry and not from the provider inserted before.
        if (!area().IsFirstProvider())
            QTest::mouseClick(area().btnReset, Qt::LeftButton);
        enterProvider(entry.category, QStringLiteral("P%1").arg(entry.category));
        setDates(entry.start, entry.end);
        QTest::mouseClick(area().btnInsert, Qt::LeftButton);
    }
    ASSERT_EQ(providers().recordCount(), 4);
    EXPECT_EQ(area().ResStartDate(), QDate(2027, 6, 9));
    EXPECT_EQ(area().ResEndDate(), QDate(2027, 6, 12));
    EXPECT_EQ(window->lResStartDate->text(), QLocale().toString(QDate(2027, 6, 9), QLocale::ShortFormat));
}

TEST_F(ProviderAreaTest, AnOptionalStartDateAsksAboutTheResCardAndNoKeepsTheEntryPending)
{
    // With this flag a missing start date leads to a question; the insert goes on or stops by the
    // answer.
    rules.SetFlag(ResField::SPStartDt, QStringLiteral("O"));
    openNew();
    enterProvider(1, QStringLiteral("AIR CANADA"));
    // No start date is entered, and the answer is No. The entry must stay as it was: still
    // pending, with the placeholder unfilled.
    messages.yes = false;
    QTest::mouseClick(area().btnInsert, Qt::LeftButton);
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(messages.shown.last(), QStringLiteral("Depart Date field is not completed. Save Res Card anyway?"));
    EXPECT_TRUE(area().RecordChanged());
    EXPECT_TRUE(area().IsFirstProvider());
}

TEST_F(ProviderAreaTest, AfterTheResCardIsSavedItsProvidersSegmentsAndTravelersAreStoredAndAnEarlierPriceKept)
{
    seedProviders();
    openExisting();
    area().listview->SelectRow(0);
    page().vlProvider->SetText(QStringLiteral("GRAND HOTEL SOUTH"));
    setDates(QDate(2027, 4, 1), QDate(2027, 4, 3));
    // Marks the entry as changed after the values were set from code, before Update is pressed.
    area().DataEntryChange();
    QTest::mouseClick(area().btnUpdate, Qt::LeftButton);
    QTest::mouseClick(area().btnReset, Qt::LeftButton);
    enterProvider(3, QStringLiteral("ZERO CARS"));
    setDates(QDate(2027, 4, 1), QDate(2027, 4, 2));
    QTest::mouseClick(area().btnInsert, Qt::LeftButton);
    // Saving the window hands its values to the module; ApplyUpdates then writes them, and the
    // query below reads the database itself.
    ASSERT_TRUE(window->SaveAndClose());
    module->ApplyUpdates(QStringLiteral("Res Card"));

    // Gives one text for each provider, in list order: name, base, number of segments, number of
    // travelers. Rows that still have a number of 0 or less are left out, so a row stored without
    // its final number or link would lower a count.
    const QString rows = value(QStringLiteral(
                                   "select list(p.SERVICEPROVIDERNAME || ':' || coalesce(p.BASE, 0) || ':' || "
                                   "(select count(*) from RESCARDSEGMENT s where s.PROVIDER_LINKNO = p.PROVIDERNO "
                                   "and s.RESCARDSEGMENTNO > 0) || ':' || (select count(*) from RESPROVPASSENGERS pp "
                                   "where pp.PROVIDER_LINKNO = p.PROVIDERNO and pp.PROVPASSENGERNO > 0), ' ') from "
                                   "(select * from RESCARDPROVIDER where RESERVATION_LINKNO = %1 and PROVIDERNO > 0 "
                                   "order by SORTNO) p")
                                   .arg(reservationNo))
                             .toString();
    // GRAND HOTEL SOUTH keeps the seeded base of 12345, which the edit of name and dates did not
    // touch. The new provider has no base, and coalesce turns that into 0.
    EXPECT_EQ(rows, QStringLiteral("GRAND HOTEL SOUTH:12345:1:2 ZERO CARS:0:1:2"));
    EXPECT_EQ(stored("STARTDATE").left(10), QStringLiteral("2027-04-01"));
}

TEST_F(ProviderAreaTest, WithOnlyProviderEditsPendingClosingAsksAboutTheProviderAndYesSavesThem)
{
    struct Case
    {
        const char *name;
        QMessageBox::StandardButton answer;
        bool closed;
        const char *provider;
    };
    const Case cases[] = {
        // Yes last: the rows it updates are the module's, which every case shares.
        {"no drops the edit", QMessageBox::No, true, "GRAND HOTEL"},
        {"cancel keeps the window and the edit", QMessageBox::Cancel, false, "GRAND HOTEL"},
        {"yes updates the provider", QMessageBox::Yes, true, "GRAND HOTEL NORTH"},
    };
    seedProviders();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        // The module outlives each case's window, so its changed flag has to be cleared for the
        // check at the end of the loop to mean anything.
        module->RescardRecordChanged = false;
        openExisting();
        area().listview->SelectRow(0);
        page().vlProvider->SetText(QStringLiteral("GRAND HOTEL NORTH"));
        area().DataEntryChange();
        ASSERT_TRUE(area().RecordChanged());
        // The entry marked the window too; with the window's own flag clear only the provider entry is pending.
        window->SetRecordChanged(false);
        messages.closeAnswer = c.answer;
        window->close();
        // Closing a window may leave its deletion to the event loop. Delivering that event here
        // means the window is really gone before it is checked and before the next case opens one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(messages.shown, QStringList{"Provider record has been changed. Save Changes?"});
        // Closed can show as a deleted window or as a hidden one, so both count.
        EXPECT_EQ(window.isNull() || !window->isVisible(), c.closed);
        EXPECT_EQ(column(providers(), "SERVICEPROVIDERNAME"), QStringList{QLatin1String(c.provider)});
        // The module's flag is set only if the edit was accepted; dropping or keeping the edit
        // must not mark the res card as changed.
        EXPECT_EQ(module->RescardRecordChanged, c.answer == QMessageBox::Yes);
        // Cancel left the window open with its edit. It is closed with No, so the next case opens
        // on unchanged rows.
        if (!c.closed) {
            messages.closeAnswer = QMessageBox::No;
            window->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// ---------------------------------------------------------------------------
// The General page

TEST_F(ProviderAreaTest, AnAirlineCodeAndItsNameFollowEachOtherAndOnlyAirStoresTheCode)
{
    openNew();
    enterProvider(1, QString());
    TfrResSPGeneral &general = page();
    ASSERT_TRUE(general.cbCode->isVisibleTo(&general));
    general.cbCode->setEditText(QStringLiteral("AC"));
    // Leaving the code edit is what looks up the name, and the handler is called by hand for it.
    general.cbCodeExit();
    EXPECT_EQ(general.vlProvider->text(), QStringLiteral("AIR CANADA"));
    EXPECT_EQ(general.vlProvider->Value(), Airline);

    // Now the other way round: the code is emptied and the name, typed in lower case, must bring
    // it back.
    general.cbCode->setEditText(QString());
    general.FindProviderByName(QStringLiteral("air canada"));
    general.vlProviderExit();
    EXPECT_EQ(general.cbCode->currentText(), QStringLiteral("AC"));
    QTest::mouseClick(area().btnInsert, Qt::LeftButton);
    EXPECT_EQ(providers().fieldByName("SERVICEPROVIDERCODE").asString(), QStringLiteral("AC"));

    QTest::mouseClick(area().btnReset, Qt::LeftButton);
    enterProvider(2, QStringLiteral("LAKESIDE INN"));
    // A code left in the edit must not be stored for a hotel, so the field has to be null after
    // the insert.
    general.cbCode->setEditText(QStringLiteral("AC"));
    QTest::mouseClick(area().btnInsert, Qt::LeftButton);
    EXPECT_TRUE(providers().fieldByName("SERVICEPROVIDERCODE").isNull());
}

TEST_F(ProviderAreaTest, ACityCodeOfSeveralCitiesOffersExactlyThoseNames)
{
    openNew();
    enterProvider(3, QStringLiteral("ZERO CARS"));
    TfrResSPGeneral &general = page();
    struct Case
    {
        const char *code;
        const char *typedName;
        QStringList offered; // empty: the name list is not narrowed
        const char *name;
    };
    // YYZ stands for one city here, so its name is filled in. PAR has three, so the name stays
    // empty and the list is narrowed to them. If the typed name is already one of the three, it is
    // kept and no choice is needed.
    const Case cases[] = {
        {"YYZ", "", {}, "Toronto"},
        {"PAR", "", {"Paris", "Paris Orly", "Paris Nord"}, ""},
        {"PAR", "Paris Orly", {}, "Paris Orly"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        general.cbPickUpCityName->clear();
        general.cbPickUpCityName->setEditText(QLatin1String(c.typedName));
        // Loads the lists again for each case, since the case before may have narrowed the names
        // to those of its own code.
        general.LoadCityLists();
        general.cbPickUpCityCode->setEditText(QLatin1String(c.code));
        general.CityCodeToName(general.cbPickUpCityCode, general.cbPickUpCityName);
        EXPECT_EQ(general.cbPickUpCityName->currentText(), QLatin1String(c.name));
        if (!c.offered.isEmpty()) {
            QStringList offered;
            for (int i = 0; i < general.cbPickUpCityName->count(); ++i)
                offered << general.cbPickUpCityName->itemText(i);
            EXPECT_EQ(offered, c.offered);
        }
    }
}

TEST_F(ProviderAreaTest, WithTheProviderFilterACarProviderIsSearchedAmongCarVendorsOnly)
{
    for (bool filter : {false, true}) {
        SCOPED_TRACE(filter);
        // Set before the window opens, so that the new window is built with the setting.
        defaults.FilterProvProf = filter;
        openNew();
        page().SetProviderTravelCategory(3);
        // 0 means that the search is not limited to a category.
        EXPECT_EQ(page().vlProvider->TravelCatNo(), filter ? 3 : 0);
        page().vlProvider->SetText(QStringLiteral("GRAND HOTEL"));
        page().vlProvider->ResolveText();
        QStringList offered;
        if (QListWidget *list = page().vlProvider->List())
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text();
        // A unique match may be taken at once without a list, so either outcome counts as the
        // hotel being found.
        const bool hotelOffered = page().vlProvider->Value() == HotelVendor || offered.contains(QStringLiteral("GRAND HOTEL"));
        EXPECT_EQ(hotelOffered, !filter) << "GRAND HOTEL is a Hotel vendor";
        delete window.data();
    }
}

TEST_F(ProviderAreaTest, ACanadianCarPickUpCityGivesTheReservationItsProvincesGst)
{
    settings.values.globalIncGST = true;
    run("delete from REGIONTAXRATE");
    // RATE is in hundredths of a percent: 1300 is 13.00 %. With the table emptied first, this is
    // the one rate that can be found.
    run("insert into REGIONTAXRATE (REGIONTAXRATENO, REGIONCODE, COUNTRYCODE, TAXCODE, RATE, AGENCY_LINKNO) "
        "values (1, 'ON', 'CA', 'HST', 1300, 1)");
    // The cache is made after the rates are inserted, so that it cannot hold the rows deleted
    // above.
    m_cache = makeCache();
    CachedGstRegionRates rates(*m_cache);
    module->SetGstRegionRates(&rates);
    openNew();
    QComboBox *category = general().cbTravelCat;
    category->setCurrentIndex(category->findData(int(TfrResvtnGeneral::Car)));
    // setCurrentIndex does not emit activated, which stands for a choice made by the user, so the
    // signal is sent by hand.
    emit category->activated(category->currentIndex());
    ASSERT_TRUE(general().ckIncGst->isChecked());
    // Starts from a different rate, so that the 1300 checked below must come from the pick-up
    // city.
    general().dClientGSTRate->SetValue(700);
    page().SetProviderTravelCategory(TfrResvtnGeneral::Car);

    page().LoadCityLists();
    page().cbPickUpCityCode->setEditText(QStringLiteral("YYZ"));
    QFocusEvent leaving(QEvent::FocusOut);
    // The focus event goes to the combo's line edit, so the whole path from leaving the edit to
    // the new rate is tested and not just one handler.
    QApplication::sendEvent(page().cbPickUpCityCode->lineEdit(), &leaving);
    EXPECT_EQ(page().cbPickUpCityName->currentText(), QStringLiteral("Toronto"));
    EXPECT_EQ(general().dClientGSTRate->Value(), 1300);
    // The module holds a pointer to the local rates object, so it is taken away before that object
    // goes out of scope.
    module->SetGstRegionRates(nullptr);
}

// ---------------------------------------------------------------------------
// The itinerary

TEST_F(ProviderAreaTest, TwoSegmentsSetTheProviderDatesMovesRenumberOnOkAndCancelRestores)
{
    openNew();
    enterProvider(4, QStringLiteral("SEA LINES"));
    area().pcProvider->setCurrentWidget(area().TabPage(TfrReservationSP::tsItin));
    TfrResSPItinerary *itinerary = area().frSPItinerary();

    // What is to be done in the dialog has to be set up before OpenItineraryEditor is called,
    // because that call does not return until the modal dialog is closed.
    onModal<TfrmDataEntryListView>([](TfrmDataEntryListView &dialog) {
        auto *editor = static_cast<TfrReservationDELVSPItinerary *>(dialog.frListView());
        const struct
        {
            QDate depart;
            QDate arrive;
            // PAR is entered first although it departs later, so the move below has an order to
            // correct.
            const char *code;
        } stops[] = {{QDate(2027, 7, 2), QDate(2027, 7, 4), "PAR"}, {QDate(2027, 7, 1), QDate(2027, 7, 9), "YYZ"}};
        for (const auto &stop : stops) {
            editor->ResetRecord();
            editor->dpDepartDate->SetDate(stop.depart);
            editor->dpArrivalDate->SetDate(stop.arrive);
            editor->cbDepartShortCity->setEditText(QLatin1String(stop.code));
            editor->DataEntryChange();
            editor->AddRecord();
        }
        editor->listview->SelectRow(1);
        // Moves YYZ above PAR. OK then numbers the rows again from 1 in their new order.
        editor->MoveRecordUp();
        dialog.btnOkClick();
    });
    itinerary->OpenItineraryEditor();
    DataSet &segments = module->cdsProvItin();
    EXPECT_EQ(column(segments, "STARTCITY"), (QStringList{QStringLiteral("YYZ"), QStringLiteral("PAR")}));
    EXPECT_EQ(column(segments, "SORTNO"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // The provider's dates come from the segments: the earliest departure is July 1 and the latest
    // arrival July 9. They cannot be edited by hand while segments set them.
    EXPECT_EQ(page().dpStartDate->Date(), QDate(2027, 7, 1));
    EXPECT_EQ(page().dpEndDate->Date(), QDate(2027, 7, 9));
    EXPECT_FALSE(page().dpStartDate->isEnabled());
    EXPECT_FALSE(page().dpEndDate->isEnabled());

    messages.closeAnswer = QMessageBox::No;
    onModal<TfrmDataEntryListView>([](TfrmDataEntryListView &dialog) {
        auto *editor = static_cast<TfrReservationDELVSPItinerary *>(dialog.frListView());
        editor->listview->SelectRow(1);
        // Makes the opposite move and then cancels, with No as the answer to saving. Both the
        // order and the numbers must be back as they were.
        editor->MoveRecordUp();
        dialog.btnCancelClick();
    });
    itinerary->OpenItineraryEditor();
    EXPECT_EQ(column(segments, "STARTCITY"), (QStringList{QStringLiteral("YYZ"), QStringLiteral("PAR")}));
    EXPECT_EQ(column(segments, "SORTNO"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(ProviderAreaTest, OnlyCruiseAndTourProvidersOpenTheItineraryEditor)
{
    openNew();
    enterProvider(2, QStringLiteral("LAKESIDE INN"));
    try {
        area().frSPItinerary()->OpenItineraryEditor();
        // Reached only if no exception was thrown.
        FAIL() << "opened for a hotel";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Provider Travel Category must be Cruise or Tour."));
    }
}

// ---------------------------------------------------------------------------
// The provider's travelers

TEST_F(ProviderAreaTest, TheTravelerChoiceMatchesByTravelerNotByNameAndKeepsARetickedTravelersSeat)
{
    // A third traveler with ANN's name.
    DataSet &onRescard = module->cdsResPass();
    onRescard.append();
    onRescard.fieldByName("PASSLASTNAME").setAsString("SMITH");
    onRescard.fieldByName("PASSFIRSTNAME").setAsString("ANN");
    onRescard.fieldByName("PASSNAME").setAsString("SMITH/ANN");
    onRescard.post();
    // The number is read after the post and links the same traveler to the reservation. This is
    // done before seedProviders, so that the provider gets all three travelers.
    const qint64 secondAnn = onRescard.fieldByName("RESCARDPASSENGERNO").asLargeInt();
    module->cdsResvtnPass().append();
    module->cdsResvtnPass().fieldByName("RESCARDPASSENGER_LINKNO").setAsLargeInt(secondAnn);
    module->cdsResvtnPass().post();
    seedProviders();
    openExisting();
    area().listview->SelectRow(0);
    const QStringList before = travelerLinks();
    ASSERT_EQ(before.size(), 3);

    onModal<TfmProvPassengerList>([](TfmProvPassengerList &dialog) {
        ASSERT_EQ(dialog.chPassengers->count(), 3);
        // Untick the first ANN and the second ANN, tick the first again.
        dialog.chPassengers->item(0)->setCheckState(Qt::Unchecked);
        dialog.chPassengers->item(2)->setCheckState(Qt::Unchecked);
        dialog.chPassengers->item(0)->setCheckState(Qt::Checked);
        dialog.btnOkClick();
    });
    area().frSPPassDet()->bSPPassengerClick();
    EXPECT_EQ(travelerLinks(), before.mid(0, 2));
    EXPECT_EQ(column(module->cdsProvPass(), "SEATNO"), (QStringList{QStringLiteral("1A"), QStringLiteral("1A")}));
    EXPECT_EQ(area().frSPPassDet()->gProvPassengers->count(), 2);
}

TEST_F(ProviderAreaTest, ClosingTheProviderTravelersWithYesKeepsTheTicksAsOkDoes)
{
    seedProviders();
    openExisting();
    area().listview->SelectRow(0);
    const QStringList before = travelerLinks();
    ASSERT_FALSE(before.isEmpty());
    messages.closeAnswer = QMessageBox::Yes;
    QString unticked;
    onModal<TfmProvPassengerList>([&unticked](TfmProvPassengerList &dialog) {
        // The item's user data is the traveler's link. It is noted before closing, so the expected
        // result does not depend on the order of the ticks.
        unticked = dialog.chPassengers->item(0)->data(Qt::UserRole).toString();
        dialog.chPassengers->item(0)->setCheckState(Qt::Unchecked);
        // Closes the dialog without OK, which leads to the question answered with Yes above.
        dialog.close();
    });
    area().frSPPassDet()->bSPPassengerClick();
    EXPECT_EQ(messages.shown.last(), QStringLiteral("Save changes before closing?"));
    QStringList expected = before;
    // Only the unticked traveler may be missing; the others keep their order.
    expected.removeAll(unticked);
    EXPECT_EQ(travelerLinks(), expected);
    EXPECT_EQ(expected.size(), before.size() - 1);
    EXPECT_EQ(area().frSPPassDet()->gProvPassengers->count(), before.size() - 1);
}

TEST_F(ProviderAreaTest, TheSeatEditorNeedsATravelerAndAReservationWithoutTravelersOpensNothing)
{
    seedProviders();
    openExisting();
    area().listview->SelectRow(0);
    // With this category the button opens the editor with seats and not the list of ticks used in
    // the tests above.
    page().SetProviderTravelCategory(1);
    onModal<TfrmDataEntryListView>([this](TfrmDataEntryListView &dialog) {
        auto *editor = static_cast<TfrReservationDELVSPPassengers *>(dialog.frListView());
        editor->ResetRecord();
        editor->eSetNo->setText(QStringLiteral("9C"));
        editor->DataEntryChange();
        // A seat alone is not enough. The refused entry keeps its text, so picking a traveler is
        // all that the second attempt needs.
        EXPECT_FALSE(editor->AddRecord());
        EXPECT_EQ(messages.shown.last(), QStringLiteral("Please select traveler."));
        editor->cbPassName->setCurrentIndex(1);
        EXPECT_TRUE(editor->AddRecord());
        dialog.btnOkClick();
    });
    area().frSPPassDet()->bSPPassengerClick();
    EXPECT_EQ(column(module->cdsProvPass(), "SEATNO").count(QStringLiteral("9C")), 1);

    DataSet &onReservation = module->cdsResvtnPass();
    // Empties the reservation's travelers row by row, going back to the first after each deletion.
    while (!onReservation.isEmpty()) {
        onReservation.first();
        onReservation.deleteRow();
    }
    messages.shown.clear();
    // No handler is set up for a dialog this time: the message has to appear in place of the
    // editor.
    area().frSPPassDet()->bSPPassengerClick();
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("There are no travelers attached to the Reservation.")});
}

// ---------------------------------------------------------------------------
// Screenshots

TEST_F(ProviderAreaTest, ScreenshotsOfAnAirProviderAndOfTheCruiseItineraryEditor)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    // Creates the folder beside the test program; a folder that already exists is no error.
    QDir().mkpath(folder);
    openNew();
    window->resize(1000, 960);
    // The surrounding area is made larger than the window, so the whole window fits inside it.
    mdi.resize(1040, 1000);
    enterProvider(1, QStringLiteral("AIR CANADA"));
    page().cbCode->setEditText(QStringLiteral("AC"));
    setDates(QDate(2027, 3, 4), QDate(2027, 3, 4));
    page().cbDepartShortCity->setEditText(QStringLiteral("YYZ"));
    page().cbDepartLongCity->setEditText(QStringLiteral("Toronto"));
    // grab() renders the widget itself, so the picture does not depend on what else is on the
    // screen.
    EXPECT_TRUE(window->grab().save(folder + QStringLiteral("/reservation-air-provider.png")));

    // The air provider is inserted and the entry reset, so that the cruise starts as a second
    // provider.
    QTest::mouseClick(area().btnInsert, Qt::LeftButton);
    QTest::mouseClick(area().btnReset, Qt::LeftButton);
    enterProvider(4, QStringLiteral("SEA LINES"));
    onModal<TfrmDataEntryListView>([folder](TfrmDataEntryListView &dialog) {
        auto *editor = static_cast<TfrReservationDELVSPItinerary *>(dialog.frListView());
        editor->dpDepartDate->SetDate(QDate(2027, 7, 1));
        editor->cbDepartShortCity->setEditText(QStringLiteral("YYZ"));
        editor->cbDepartLongCity->setEditText(QStringLiteral("Toronto"));
        EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/cruise-itinerary-editor.png")));
        // Ends the dialog without keeping the typed stop, which lets OpenItineraryEditor return.
        dialog.reject();
    });
    area().frSPItinerary()->OpenItineraryEditor();
}
