/*
 * Drives the address dialog, and the tabs that open it, against seeded profiles and checks both
 * the widgets and the rows written. Most tests load a profile with openTab, queue a callback with
 * onNextDialog and only then make the call that shows the dialog; the callback works the controls
 * and presses a button so that the call can return. The SQL checks on stored addresses and roles
 * come after form->SaveProfile(), because the dialogs edit the form's datasets. The season and
 * capitalisation tests build a TfmAddress directly and need no loaded profile.
 */
#include "features/profiles/ui/tfmaddress.h"

#include "features/profiles/ui/tfmprofiledateentry.h"
#include "features/profiles/ui/tfrprofgeninfodsp.h"
#include "features/settings/client/tautocaseconvert.h"
#include "profiletabfixture.h"
#include "ui/recordingmessagepresenter.h"

#include "ui/cdslistview.h"
#include "ui/tfrmlistview.h"
#include "ui/veloredits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

// Every test starts from profile 300 with two addresses: 3001 holds the primary role, 3002 the
// secondary one with months. The tests rely on these numbers, counts and texts, so changing the
// seed changes their expected strings.
class AddressDialog : public ProfileTabsFixture
{
protected:
    void SetUp() override
    {
        ProfileTabsFixture::SetUp();
        startTabs({"VENDORTIDEWIRE", "SPECIALDATE", "ADDRINSTANCE", "ADDRESS", "PROFILE"});
        seedProfile(300, "I", "SMITH/ANN");
        // A is primary; B is the seasonal address, January to March and November to December.
        seedAddress(3001, "1 Main St");
        seedAddress(3002, "9 Beach Rd");
        seedRole(3001, TfmAddress::Primary, "");
        // Twelve entries in the order of the month columns, so the X marks fall on months 1, 2, 3,
        // 11 and 12.
        seedRole(3002, TfmAddress::Secondary, "X, X, X, null, null, null, null, null, null, null, X, X");
    }

    // Seeded addresses differ only in number and first line; city, zip and the 'N' marketing
    // permission are the same for each.
    static void seedAddress(qint64 addressNo, const char *line1)
    {
        run(QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, ZIP, PERMITMARKET, ISVALID, "
                           "AGENCY_LINKNO) values (%1, 300, '%2', 'Springfield', '62701', 'N', 'Y', 1)")
                .arg(addressNo)
                .arg(QLatin1String(line1)));
    }

    // Takes months as an empty string or as exactly twelve comma-separated entries, X or null.
    // With an empty string the month columns are left out of the insert altogether.
    static void seedRole(qint64 addressNo, int role, const char *months)
    {
        // Quotes only the X marks, so "X, null" becomes "'X', null" and null stays the SQL
        // keyword.
        const QString flags = QString::fromLatin1(months).replace(QStringLiteral("X"), QStringLiteral("'X'"));
        // %1 and %4 must be filled or left empty together, or the column and value counts differ.
        // The role comes before the address number in the arguments, following the column order.
        run(QStringLiteral("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO%1) "
                           "values (300, %2, %3, 1%4)")
                .arg(flags.isEmpty() ? QString()
                                     : QStringLiteral(", JAN1, FEB2, MAR3, APR4, MAY5, JUN6, JUL7, AUG8, SEP9, OCT10, "
                                                      "NOV11, DEC12"))
                .arg(role)
                .arg(addressNo)
                .arg(flags.isEmpty() ? QString() : QStringLiteral(", ") + flags));
    }

    /// "address:role:flagged months" of every stored role, in address and role order.
    static QString storedRoles()
    {
        // Each missing flag becomes a dot, because joining a null with || would make the whole
        // entry null. January to March plus November and December for role 4 thus read
        // "3002:4:XXX.......XX", one character per month.
        return value("select list(ADDRESS_LINKNO || ':' || ADDRTYPE_LINKNO || ':' || "
                     "trim(coalesce(JAN1, '.') || coalesce(FEB2, '.') || coalesce(MAR3, '.') || coalesce(APR4, '.') || "
                     "coalesce(MAY5, '.') || coalesce(JUN6, '.') || coalesce(JUL7, '.') || coalesce(AUG8, '.') || "
                     "coalesce(SEP9, '.') || coalesce(OCT10, '.') || coalesce(NOV11, '.') || coalesce(DEC12, '.')), ' ') "
                     "from (select * from ADDRINSTANCE where PROFILE_LINKNO = 300 order by ADDRESS_LINKNO, ADDRTYPE_LINKNO)")
            .toString();
    }

    /// Opens the dialog on address `addressNo` of the loaded profile, runs `act` on it and answers whether it saved.
    bool openAddress(qint64 addressNo, const std::function<void(TfmAddress &)> &act, bool readOnly = false)
    {
        // The dialog is given the dataset, not an address number, so the cursor has to stand on
        // the wanted record before loading.
        DataSet &addresses = form->dmProfile()->dsAddress();
        EXPECT_TRUE(addresses.locate(QStringLiteral("ADDRESSNO"), {QVariant(addressNo)}));
        TfmAddress dialog(form.get());
        dialog.SetAddressInstances(&form->dmProfile()->dsAddrInstance());
        dialog.SetReadOnlyMode(readOnly);
        // Must be queued before LoadFromDataSet, which returns only once the dialog is closed. For
        // that reason act has to end by pressing OK or Cancel.
        onNextDialog([&](QWidget *shown) { act(*static_cast<TfmAddress *>(shown)); });
        return dialog.LoadFromDataSet(&addresses, false);
    }

    // Collects the texts of the messages shown and supplies the answer to questions. The save
    // assertions print the collected texts, so a refused save tells its reason.
    RecordingMessagePresenter messages;
};

// A role belongs to one address of the profile at a time: ticking it on one address takes it away
// from the other.
TEST_F(AddressDialog, a_role_moves_between_addresses_and_the_season_is_written_as_month_flags)
{
    auto *addresses = openTab<TfrProfileAddress>(form, 300, "I");
    ASSERT_EQ(addresses->GetDataSet()->recordCount(), 2);

    // Starts at -1, which no expected value equals, so a callback that never ran fails the checks
    // below.
    int shownFrom = -1;
    int shownThrough = -1;
    ASSERT_TRUE(openAddress(3002, [&](TfmAddress &dialog) {
        shownFrom = dialog.cbFromMonth->currentIndex();
        shownThrough = dialog.cbToMonth->currentIndex();
        EXPECT_TRUE(dialog.chSecondAddr->isChecked());
        EXPECT_FALSE(dialog.chPrimary->isChecked());
        dialog.chPrimary->setChecked(true);
        // The combo index is the month number, with 0 for no month: 11 is November and 3 is March.
        dialog.cbFromMonth->setCurrentIndex(11);
        dialog.cbToMonth->setCurrentIndex(3);
        dialog.btnOk->click();
    }));
    EXPECT_EQ(shownFrom, 11) << "a season over the year end reads back from November";
    EXPECT_EQ(shownThrough, 3);
    ASSERT_TRUE(form->SaveProfile()) << messages.shown.join(u'|').toStdString();
    // 3001 is absent because its only role moved to 3002. The primary role carries no months; the
    // season is written on role 4 only.
    EXPECT_EQ(storedRoles(), QStringLiteral("3002:1:............ 3002:4:XXX.......XX"));

    // Clearing the second address drops its role and its months; A becomes primary again.
    ASSERT_TRUE(openAddress(3002, [](TfmAddress &dialog) {
        dialog.chSecondAddr->setChecked(false);
        EXPECT_FALSE(dialog.cbFromMonth->isEnabled());
        EXPECT_EQ(dialog.cbFromMonth->currentIndex(), 0);
        dialog.btnOk->click();
    }));
    ASSERT_TRUE(openAddress(3001, [](TfmAddress &dialog) {
        dialog.chPrimary->setChecked(true);
        dialog.chSecondAddr->setChecked(true);
        // Only the end of the season is set. From stays at 0, so the flags run from January to
        // February.
        dialog.cbToMonth->setCurrentIndex(2);
        dialog.btnOk->click();
    }));
    ASSERT_TRUE(form->SaveProfile()) << messages.shown.join(u'|').toStdString();
    // Both roles have now left 3002, so no row remains for it.
    EXPECT_EQ(storedRoles(), QStringLiteral("3001:1:............ 3001:4:XX.........."));
}

TEST_F(AddressDialog, seasons_read_and_write_over_the_year_end)
{
    // Flagged months count from 1 to 12. In from and through, 0 means that no month is chosen.
    struct Case
    {
        const char *name;
        std::vector<int> flagged;
        int from;
        int through;
    };
    const Case cases[] = {
        {"wrapping season", {1, 2, 3, 11, 12}, 11, 3},
        {"one month", {6}, 6, 6},
        {"plain season", {4, 5, 6, 7}, 4, 7},
        {"no month", {}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::array<bool, 12> months{};
        for (int month : c.flagged)
            months[size_t(month - 1)] = true;
        // The season starts after the gap, not at the lowest flagged month: 1, 2, 3, 11, 12 gives
        // 11 through 3.
        EXPECT_EQ(TfmAddress::SeasonOfMonths(months), std::make_pair(c.from, c.through));
        // Without flagged months there is no season to walk back; the pair 0, 0 is tested on its
        // own further down.
        if (c.from == 0)
            continue;
        // Checks the way back for the whole year. For 11 through 3, December must be inside and
        // April outside.
        for (int month = 1; month <= 12; ++month)
            EXPECT_EQ(TfmAddress::MonthInSeason(month, c.from, c.through), months[size_t(month - 1)]) << month;
    }
    // An open end counts as month 0: From alone runs to December, through alone from January.
    EXPECT_TRUE(TfmAddress::MonthInSeason(12, 10, 0));
    EXPECT_FALSE(TfmAddress::MonthInSeason(9, 10, 0));
    EXPECT_TRUE(TfmAddress::MonthInSeason(1, 0, 2));
    EXPECT_FALSE(TfmAddress::MonthInSeason(3, 0, 2));
    // With both ends open there is no season at all, rather than one that covers the year.
    EXPECT_FALSE(TfmAddress::MonthInSeason(5, 0, 0));

    // The UK's counties get the apt/suite edit's width; elsewhere the state is a short code.
    TfmAddress dialog;
    GeneralTabSources uk;
    uk.edition = TCountryCodeType::Ver_UK;
    dialog.SetSources(uk);
    EXPECT_EQ(dialog.cbState->width(), dialog.edAptSuite->width());
    // The same dialog gets default sources after the UK ones, so the wide state box must shrink
    // again and not keep its earlier width.
    dialog.SetSources({});
    EXPECT_LT(dialog.cbState->width(), dialog.edAptSuite->width());
}

TEST_F(AddressDialog, a_read_only_profile_shows_the_address_with_close_only)
{
    openTab<TfrProfileAddress>(form, 300, "I");
    // Passes readOnly as true, which openAddress sets before loading. Closing through Cancel makes
    // the load answer false.
    bool saved = openAddress(
        3001,
        [](TfmAddress &dialog) {
            EXPECT_EQ(dialog.edAddress1->text(), QStringLiteral("1 Main St"));
            EXPECT_TRUE(dialog.chPrimary->isChecked());
            EXPECT_FALSE(dialog.btnOk->isEnabled());
            EXPECT_EQ(dialog.btnCancel->text(), QStringLiteral("Close"));
            EXPECT_TRUE(dialog.edAddress1->isReadOnly());
            // These controls are disabled outright, while the line edit above is set to read-only.
            for (QWidget *control : std::initializer_list<QWidget *>{dialog.chPrimary, dialog.chSecondAddr, dialog.cbZip,
                                                                     dialog.cbFromMonth, dialog.chAllowMarket})
                EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
            dialog.btnCancel->click();
        },
        true);
    EXPECT_FALSE(saved);
}

TEST_F(AddressDialog, the_list_adds_with_the_marketing_default_and_deletes_only_on_yes)
{
    auto *list = openTab<TfrProfileAddress>(form, 300, "I");
    GeneralTabSources sources;
    // Knows the zip in capitals only. The callback types "sw1a", so London is found only if the
    // dialog turns the zip into capitals before the lookup.
    sources.zipLookup = [](const QString &zip, QString &city, QString &, QString &country) {
        if (zip == QStringLiteral("SW1A")) {
            city = QStringLiteral("London");
            country = QStringLiteral("United Kingdom");
        }
    };
    list->SetSources(sources);
    DataSet &addresses = *list->GetDataSet();
    // Each pass adds one address under a different marketing default, and both tick ship-to, so
    // the second pass also moves that role from "Office 1" to "Office 0".
    for (int permission : {1, 0}) {
        // Set before AddRecord, since the new address takes its marketing tick from this setting.
        settingsValues.values.defAddrMarkPerm = permission;
        onNextDialog([permission](QWidget *shown) {
            auto &dialog = *static_cast<TfmAddress *>(shown);
            EXPECT_EQ(dialog.chAllowMarket->isChecked(), permission == 1);
            EXPECT_TRUE(dialog.edAddress1->text().isEmpty());
            dialog.edAddress1->setText(QStringLiteral("Office %1").arg(permission));
            dialog.cbZip->setEditText(QStringLiteral("sw1a"));
            dialog.chShipTo->setChecked(true);
            dialog.btnOk->click();
        });
        ASSERT_TRUE(list->AddRecord());
    }
    // Two seeded addresses plus the two just added.
    EXPECT_EQ(addresses.recordCount(), 4);
    ASSERT_TRUE(form->SaveProfile()) << messages.shown.join(u'|').toStdString();
    EXPECT_EQ(value("select list(ADDRESS1 || ':' || PERMITMARKET || ':' || ZIP || ':' || CITY || ':' || COUNTRY, ' ') "
                    "from (select * from ADDRESS "
                    "where PROFILE_LINKNO = 300 and ADDRESSNO not in (3001, 3002) order by ADDRESS1)")
                  .toString(),
              QStringLiteral("Office 0:N:SW1A:London:United Kingdom Office 1:Y:SW1A:London:United Kingdom"))
        << "the zip is kept in capitals and looked up";
    EXPECT_EQ(value("select A.ADDRESS1 from ADDRINSTANCE I join ADDRESS A on A.ADDRESSNO = I.ADDRESS_LINKNO "
                    "where I.PROFILE_LINKNO = 300 and I.ADDRTYPE_LINKNO = 3")
                  .toString(),
              QStringLiteral("Office 0")) << "ship-to went to the last address that took it";

    addresses.locate(QStringLiteral("ADDRESSNO"), {QVariant(3001)});
    // Record numbers count from 1 and list rows from 0, hence the minus one.
    list->listview->SelectRow(addresses.recNo() - 1);
    messages.answer = QMessageBox::No;
    list->DeleteRecord();
    EXPECT_EQ(messages.shown.last(), QStringLiteral("Delete?"));
    EXPECT_EQ(addresses.recordCount(), 4);
    messages.answer = QMessageBox::Yes;
    // The record is located and its row selected afresh, so the second attempt does not depend on
    // where the refused one left the cursor.
    addresses.locate(QStringLiteral("ADDRESSNO"), {QVariant(3001)});
    list->listview->SelectRow(addresses.recNo() - 1);
    list->DeleteRecord();
    EXPECT_EQ(addresses.recordCount(), 3);
    ASSERT_TRUE(form->SaveProfile()) << messages.shown.join(u'|').toStdString();
    EXPECT_EQ(value("select count(*) from ADDRESS where ADDRESSNO = 3001").toInt(), 0);
    // The primary role of 3001 has to go with the address, or its row would point at an address
    // that no longer exists.
    EXPECT_EQ(value("select count(*) from ADDRINSTANCE where ADDRESS_LINKNO = 3001").toInt(), 0);
}

TEST_F(AddressDialog, the_general_tab_opens_the_address_and_its_list)
{
    auto *general = openTab<TfrProfGenInfoDSP>(form, 300, "I");
    for (QPushButton *button : {general->btnModAddr, general->btnAddresses, general->btnSpDate1, general->btnSpDate2,
                                general->btnSpecialDates, general->bTidewireProv})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    // The tab shows the seasonal address in its months, else the primary one.
    const QString shownLine = general->edAddress1->text();
    // Which address is shown depends on the month in which the test runs, so later checks compare
    // with this text and not with a fixed one.
    ASSERT_FALSE(shownLine.isEmpty());

    QString caption;
    onNextDialog([&caption](QWidget *shown) {
        auto &dialog = *static_cast<TfmAddress *>(shown);
        caption = dialog.edAddress1->text();
        dialog.edAddress1->setText(QStringLiteral("2 Main St"));
        dialog.btnOk->click();
    });
    general->btnModAddr->click();
    EXPECT_EQ(caption, shownLine);
    EXPECT_EQ(general->edAddress1->text(), QStringLiteral("2 Main St"));
    // The edit shows on the tab at once and marks the profile as changed, without a save.
    EXPECT_TRUE(general->RecordChanged());
    EXPECT_TRUE(form->WhatChanged.contains(TfmBaseProfile::ProfilePart::Address));

    QString title;
    int rows = 0;
    int selected = -1;
    onNextDialog([&](QWidget *shown) {
        auto &dialog = *static_cast<TfrmListView *>(shown);
        title = dialog.windowTitle();
        rows = dialog.frListView()->listview->ItemCount();
        const QList<int> chosen = dialog.frListView()->listview->SelectedRows();
        selected = chosen.isEmpty() ? -1 : chosen.first();
        // The screenshot of the address dialog, opened from the list.
        onNextDialog([](QWidget *address) {
            // Runs inside the list's callback, with the address dialog open on top of the list. It
            // is queued just before ModifyRecord, which opens that dialog.
            address->resize(address->sizeHint());
            const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
            // Saving an image does not create missing folders, so the folder must exist first.
            QDir().mkpath(folder);
            EXPECT_TRUE(address->grab().save(folder + QStringLiteral("/profile-address-dialog.png")));
            // Cancel leaves the address as it was; the list itself is closed by its own OK button
            // afterwards.
            static_cast<TfmAddress *>(address)->btnCancel->click();
        });
        dialog.frListView()->ModifyRecord();
        dialog.btnOk->click();
    });
    general->btnAddresses->click();
    EXPECT_EQ(title, QStringLiteral("Profile Addresses"));
    EXPECT_EQ(rows, 2);
    EXPECT_GE(selected, 0) << "the list opens on the address the tab shows";

    // Each list reopens in the order it was left in.
    const auto reopensSorted = [](QPushButton *button, const char *title) {
        // Opens the same list twice: the first visit sorts by a column and notes the order, the
        // second only reads the order it finds.
        SCOPED_TRACE(title);
        TSortByArray left{};
        TSortByArray reopened{};
        onNextDialog([&](QWidget *shown) {
            auto &dialog = *static_cast<TfrmListView *>(shown);
            EXPECT_EQ(dialog.windowTitle(), QLatin1String(title));
            dialog.frListView()->listview->OnColumnClickProc(1);
            // Copied before the dialog closes, while the list view still exists.
            left = dialog.frListView()->listview->SortBy;
            dialog.btnOk->click();
        });
        button->click();
        onNextDialog([&](QWidget *shown) {
            auto &dialog = *static_cast<TfrmListView *>(shown);
            reopened = dialog.frListView()->listview->SortBy;
            dialog.btnOk->click();
        });
        button->click();
        // Makes sure the click really set a sort order; otherwise two untouched arrays would
        // compare equal.
        EXPECT_NE(left[0], 0);
        EXPECT_EQ(reopened, left);
    };
    reopensSorted(general->btnAddresses, "Profile Addresses");
    reopensSorted(general->btnSpecialDates, "Special Dates");

    // "..." on an empty quick slot adds a date; the slots show it afterwards.
    onNextDialog([](QWidget *shown) {
        // Index 6 and day "9" are entered; the quick slot then shows the same index and the day
        // padded to "09".
        auto &dialog = *static_cast<TfmSpecialDateEntry *>(shown);
        dialog.cbMonth->setCurrentIndex(6);
        dialog.edDay->setText(QStringLiteral("9"));
        dialog.btnOk->click();
    });
    general->btnSpDate1->click();
    EXPECT_EQ(general->cbMonth1->currentIndex(), 6);
    EXPECT_EQ(general->edDay1->text(), QStringLiteral("09"));

    // The provider list is tested on a vendor profile, so one is seeded with a provider row before
    // its tab is opened.
    seedProfile(301, "V", "SUN TOURS");
    run("insert into VENDORTIDEWIRE (PROFILE_LINKNO, TIDEWIRE_LINKNO, VENDORCODE, AGENCY_LINKNO) values (301, 1, 'S', 1)");
    auto *vendor = openTab<TfrProfGenInfoDSP>(form, 301, "V");
    reopensSorted(vendor->bTidewireProv, "Tide Wire Providers");
}

TEST_F(AddressDialog, blank_address_fields_capitalise_by_the_agency_switches)
{
    TAutoCaseConvert caps;
    // Clears every switch first, so that only the two set below can change the text.
    caps.SetAllFalse();
    caps.SetAddrLine1(QStringLiteral("T"));
    caps.SetAddrCity(QStringLiteral("T"));
    GeneralTabSources sources;
    // The sources hold a pointer to caps. It is declared before the dialog and therefore outlives
    // it.
    sources.autoCase = &caps;
    TfmAddress dialog;
    dialog.SetSources(sources);
    dialog.show();
    dialog.activateWindow();
    // A widget receives keyboard focus only in an active window, so the test waits for activation
    // before it types.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Each case brings its own way to read the text, because a combo box and a line edit offer it
    // through different methods.
    const struct
    {
        QWidget *control;
        std::function<QString()> text;
        const char *expected;
    } cases[] = {
        {dialog.edAddress1, [&dialog] { return dialog.edAddress1->text(); }, "Elm Grove"},
        {dialog.cbCity, [&dialog] { return dialog.cbCity->currentText(); }, "Elm Grove"},
        {dialog.edAddress2, [&dialog] { return dialog.edAddress2->text(); }, "elm grove"},
        {dialog.edCountry, [&dialog] { return dialog.edCountry->text(); }, "elm grove"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        c.control->setFocus();
        QTest::keyClicks(c.control, QStringLiteral("elm grove"));
        EXPECT_EQ(c.text(), QLatin1String(c.expected));
    }
}
