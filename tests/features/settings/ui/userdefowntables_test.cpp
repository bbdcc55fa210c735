/*
 * Runs the user-defined-fields editor over lists stored in their own tables, and checks what the
 * entry dialogs accept and what reaches the database. SetUp writes known rows and loads them into
 * the data clients, sources() hands those clients to an editor, and SetUDDialogType picks the list
 * by number. Add and Modify open a modal dialog, so a test registers its steps with whenModal
 * before the click that opens it. Changes wait in the editor until bOk, and the tables are then
 * read back by SQL.
 */
#include "features/settings/ui/tfmuserdeffields.h"

#include "client/clientmodulefixture.h"
#include "features/reference/client/tdmairmealsclient.h"
#include "features/reference/client/tdmcardclient.h"
#include "features/reference/client/tdmcityclient.h"
#include "features/reference/client/tdmcitystatezipclient.h"
#include "features/reference/client/tdmdestbyregionclient.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tdmrescardmorefieldcatsclient.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/settings/ui/tfmairmealentry.h"
#include "features/settings/ui/tfmcardentry.h"
#include "features/settings/ui/tfmcitycodes.h"
#include "features/settings/ui/tfmcitystatezipentry.h"
#include "features/settings/ui/tfmdestinationentry.h"
#include "features/settings/ui/tfmmorefieldsentry.h"
#include "shell/modaldriver.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

/// "User Defined Fields" over the lists with a table of their own: cities, states and zips, cards, airline meals.
class UserDefOwnTablesTest : public ClientModuleFixture
{
protected:
    // The rows must be in place before the Load calls, because the editors work on what the
    // clients have loaded. The deletes come first so that counts and full-list comparisons depend
    // on the rows below alone.
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from KSPLOOKUPITEM");
        run("delete from KSPLOOKUPCAT where AGENCY_LINKNO = 1");
        run("delete from AIRMEALS");
        run("delete from CARD");
        run("delete from CITYSTATEZIP");
        run("delete from DESTBYREGION");
        run("delete from REGION");
        run("delete from CITY where AGENCY_LINKNO = 1");
        run("delete from MOREFIELDITEM");
        run("delete from MOREFIELDCAT");
        run("insert into MOREFIELDCAT (MOREFIELDCATNO, CATEGORY, FORMATTYPE, MAXLENGTH, ISACTIVE) values (1, 'Diet', 1, 20, 'Y')");
        // FORMATTYPE and MAXLENGTH are the rules the entry dialog applies: type 3 takes digits
        // only, here up to six, while type 1 in the row above takes plain text, there up to
        // twenty.
        run("insert into MOREFIELDCAT (MOREFIELDCATNO, CATEGORY, FORMATTYPE, MAXLENGTH, ISACTIVE) "
            "values (3, 'Member No', 3, 6, 'Y')");
        run("insert into MOREFIELDITEM (MOREFIELDITEMNO, MOREFIELDCAT_LINKNO, ITEMVALUE) values (6601, 1, 'Vegan')");
        run("insert into MOREFIELDITEM (MOREFIELDITEMNO, MOREFIELDCAT_LINKNO, ITEMVALUE) values (6602, 3, '123456')");
        run("insert into MOREFIELDITEM (MOREFIELDITEMNO, MOREFIELDCAT_LINKNO, ITEMVALUE) values (6603, 3, '777')");
        run("delete from RESCARDMOREFIELDITEM");
        run("delete from RESCARDMOREFIELDCAT");
        // Type 4 takes letters, digits and spaces, here up to eight characters in all.
        run("insert into RESCARDMOREFIELDCAT (RESCARDMOREFIELDCATNO, CATEGORY, SORTNO, FORMATTYPE, MAXLENGTH, ISACTIVE) "
            "values (1, 'Cost Centre', 1, 4, 8, 'Y')");
        run("insert into RESCARDMOREFIELDCAT (RESCARDMOREFIELDCATNO, CATEGORY, SORTNO, FORMATTYPE, MAXLENGTH, ISACTIVE) "
            "values (2, 'Project', 2, 1, 20, 'Y')");
        run("insert into RESCARDMOREFIELDITEM (RESCARDMOREFIELDITEMNO, RESCARDMOREFIELDCAT_LINKNO, ITEMVALUE) "
            "values (6701, 2, 'Apollo')");
        run("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
            "values (22, 'Res Card: Destination', 80, 'N', 1)");
        run("insert into REGION (REGIONNO, REGIONSTR) values (6301, 'Europe')");
        run("insert into REGION (REGIONNO, REGIONSTR) values (6302, 'Caribbean')");
        run("insert into DESTBYREGION (DESTBYREGIONNO, DESTBYREGIONSTR, REGION_LINKNO) values (6401, 'Paris', 6301)");
        // No REGION row has number 9999, which gives the destination list a link it cannot turn
        // into a name.
        run("insert into DESTBYREGION (DESTBYREGIONNO, DESTBYREGIONSTR, REGION_LINKNO) values (6402, 'Atlantis', 9999)");
        run("insert into CITY (CITYNO, CITY, INTER_LINKCODE, CITYNAME, STATECOUNTRY, CODETYPE, AGENCY_LINKNO) "
            "values (6501, 'BOS', 'D', 'Boston', 'MA', 'A', 1)");
        // Code type 'R' here against 'A' for Boston: a new air code ZRH must be accepted beside
        // this row, a new air code BOS must not. 'I' and 'D' appear in the grid as International
        // and Domestic.
        run("insert into CITY (CITYNO, CITY, INTER_LINKCODE, CITYNAME, STATECOUNTRY, CODETYPE, AGENCY_LINKNO) "
            "values (6502, 'ZRH', 'I', 'Zurich HB', 'Switzerland', 'R', 1)");
        // The flag starts at 'N', so one click on "Allow Free Flow" has to store 'Y'.
        run("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
            "values (52, 'Air Meal Type', 60, 'N', 1)");
        run("insert into AIRMEALS (AIRMEALNO, AIRMEAL, AIRMEALCODE) values (6001, 'Vegetarian', 'VGML')");
        run("insert into AIRMEALS (AIRMEALNO, AIRMEAL, AIRMEALCODE) values (6002, 'Kosher', 'KSML')");
        run("insert into CARD (CARDNO, CARDTYPE, CARDCODE, CARDDESC) values (6101, 'Credit Card', 'VI', 'Visa')");
        run("insert into CARD (CARDNO, CARDTYPE, CARDCODE, CARDDESC) values (6102, 'Frequent Flyer', 'AA', 'Advantage')");
        run("insert into CITYSTATEZIP (CITYSTATEZIPNO, ZIP, CITY, STATE, COUNTRY) values (6201, '02110', 'Boston', 'MA', 'USA')");
        run("insert into CITYSTATEZIP (CITYSTATEZIPNO, ZIP, CITY, STATE, COUNTRY) values (6202, '10001', 'New York', 'NY', 'USA')");
        connectClient(1);
        m_items = CreateClientDM<TdmKSPLookupItemsClient>(m_manager.get());
        m_items->LoadKSPLookupItems();
        m_meals = CreateClientDM<TdmAirMealsClient>(m_manager.get());
        m_meals->LoadAirMeals();
        m_cards = CreateClientDM<TdmCardClient>(m_manager.get());
        m_cards->LoadCards();
        m_places = CreateClientDM<TdmCityStateZipClient>(m_manager.get());
        m_places->LoadCityStateZips();
        m_destinations = CreateClientDM<TdmDestByRegionClient>(m_manager.get());
        m_destinations->LoadDestByRegions();
        m_cities = CreateClientDM<TdmCityClient>(m_manager.get());
        m_cities->PrepareQuery();
        m_cities->LoadCities();
        m_moreFields = CreateClientDM<TdmMoreFieldCatsClient>(m_manager.get());
        m_moreFields->PrepareQuery();
        m_moreFields->LoadMoreFieldCats();
        m_resCardMoreFields = CreateClientDM<TdmRescardMoreFieldCatsClient>(m_manager.get());
        m_resCardMoreFields->PrepareQuery();
        m_resCardMoreFields->LoadRescardMoreFieldCats();
    }

    // The clients were created from m_manager, so they are destroyed before disconnectClient takes
    // the connection down.
    void TearDown() override
    {
        m_items.reset();
        m_meals.reset();
        m_cards.reset();
        m_places.reset();
        m_destinations.reset();
        m_cities.reset();
        m_moreFields.reset();
        m_resCardMoreFields.reset();
        disconnectClient();
    }

    // The pointers are borrowed: the fixture owns the clients, so an editor must be gone before
    // TearDown, as a local of a test body is. Editors opened in the same test work on the same
    // loaded data.
    UserDefSources sources() const
    {
        UserDefSources made;
        made.items = m_items.get();
        made.airMeals = m_meals.get();
        made.cards = m_cards.get();
        made.cityStateZips = m_places.get();
        made.destinations = m_destinations.get();
        made.cityCodes = m_cities.get();
        made.moreFieldCats = m_moreFields.get();
        made.resCardMoreFieldCats = m_resCardMoreFields.get();
        return made;
    }

    /// Column `column` of every row the grid shows.
    static QStringList shown(const QTableView *grid, int column = 0)
    {
        QStringList texts;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            texts << grid->model()->index(row, column).data().toString();
        return texts;
    }

    // Takes the first row with that text in the given column. A missing text fails the test, but
    // ASSERT_GE leaves only this helper, so the caller goes on with the selection it had.
    static void select(QTableView *grid, const QString &text, int column = 0)
    {
        const int row = int(shown(grid, column).indexOf(text));
        ASSERT_GE(row, 0) << text.toStdString();
        grid->selectRow(row);
    }

    // Messages are collected here for the checks, so no message box waits for a click in the
    // middle of a test.
    RecordingMessagePresenter m_messages;
    std::unique_ptr<TdmKSPLookupItemsClient> m_items;
    std::unique_ptr<TdmAirMealsClient> m_meals;
    std::unique_ptr<TdmCardClient> m_cards;
    std::unique_ptr<TdmCityStateZipClient> m_places;
    std::unique_ptr<TdmDestByRegionClient> m_destinations;
    std::unique_ptr<TdmCityClient> m_cities;
    std::unique_ptr<TdmMoreFieldCatsClient> m_moreFields;
    std::unique_ptr<TdmRescardMoreFieldCatsClient> m_resCardMoreFields;
};

// An airline meal is added, changed and deleted, and its list's "Allow Free Flow" flag (kept by lookup
// category 52) toggled; all of it reaches the database at OK. The meal type is required, the code is not.
TEST_F(UserDefOwnTablesTest, AirlineMealsAreEditedAndTheirFreeFlowFlagSavedAtOk)
{
    TfmUserDefFields editor(sources());
    editor.SetUDDialogType(53);
    editor.show();
    // Column 0 holds the code and column 1 the meal type, which is why this test selects its rows
    // by column 1.
    EXPECT_EQ(shown(editor.Grid, 1), QStringList({QStringLiteral("Kosher"), QStringLiteral("Vegetarian")}));
    EXPECT_EQ(editor.Grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Meal Code"));
    EXPECT_TRUE(editor.chFreeFlow->isVisible());
    saveScreenshot(&editor, QStringLiteral("user_defined_fields_air_meals"));

    bool okWaited = false;
    bool stayedOpen = false;
    // Setting the code is a change, so OK becomes usable while the meal type is still blank. OK
    // then gives the first error and close() the second, and stayedOpen is true only if the dialog
    // survived both. Once a type is filled in, OK ends the dialog.
    whenModal<TfmAirMealEntry>([&](TfmAirMealEntry *dialog) {
        okWaited = !dialog->btnOk->isEnabled();
        dialog->edMealCode->setText(QStringLiteral("CHML"));
        saveScreenshot(dialog, QStringLiteral("air_meal_entry"));
        dialog->btnOk->click();
        stayedOpen = dialog->isVisible();
        dialog->close();
        stayedOpen = stayedOpen && dialog->isVisible();
        dialog->edMealType->setText(QStringLiteral("Child"));
        dialog->btnOk->click();
    });
    editor.sbAdd->click();
    EXPECT_TRUE(okWaited);
    EXPECT_TRUE(stayedOpen) << "OK and the close box both refuse a blank meal type";
    EXPECT_EQ(m_messages.errors, QStringList({QStringLiteral("Meal Type cannot be blank."), QStringLiteral("Meal Type cannot be blank.")}));

    select(editor.Grid, QStringLiteral("Kosher"), 1);
    whenModal<TfmAirMealEntry>([](TfmAirMealEntry *dialog) {
        EXPECT_EQ(dialog->edMealCode->text(), QStringLiteral("KSML"));
        dialog->edMealType->setText(QStringLiteral("Kosher Meal"));
        dialog->btnOk->click();
    });
    editor.sbModify->click();
    select(editor.Grid, QStringLiteral("Vegetarian"), 1);
    editor.sbDelete->click();
    editor.chFreeFlow->click();
    EXPECT_EQ(value("select count(*) from AIRMEALS").toInt(), 2) << "nothing before OK";

    // One OK has to carry an insert (Child), an update (Kosher Meal), a delete (Vegetarian) and
    // the flag, which lives in another table.
    editor.bOk->click();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(value("select list(AIRMEALCODE || ':' || AIRMEAL, '|') from (select * from AIRMEALS order by AIRMEAL)").toString(),
              QStringLiteral("CHML:Child|KSML:Kosher Meal"));
    EXPECT_EQ(value("select ISFREEFLOW from KSPLOOKUPCAT where KSPLOOKUPCATNO = 52").toString(), QStringLiteral("Y"));
}

// A card needs nothing typed; a new one starts as a credit card, a changed one shows its own type.
TEST_F(UserDefOwnTablesTest, CardsAreAddedAndChangedWithTheirType)
{
    TfmUserDefFields editor(sources());
    editor.SetUDDialogType(19);
    editor.show();
    EXPECT_FALSE(editor.chFreeFlow->isVisible());
    QString firstType;
    // Only the code is filled in before OK, which shows that a card needs no description. The type
    // is kept in a local and compared after the dialog has closed.
    whenModal<TfmCardEntry>([&](TfmCardEntry *dialog) {
        firstType = dialog->cbCardType->currentText();
        dialog->edCardCode->setText(QStringLiteral("MC"));
        dialog->btnOk->click();
    });
    editor.sbAdd->click();
    EXPECT_EQ(firstType, QStringLiteral("Credit Card"));
    select(editor.Grid, QStringLiteral("Frequent Flyer"));
    QString shownType;
    whenModal<TfmCardEntry>([&](TfmCardEntry *dialog) {
        shownType = dialog->cbCardType->currentText();
        saveScreenshot(dialog, QStringLiteral("card_entry"));
        dialog->cbCardType->setCurrentText(QStringLiteral("Hotel Program"));
        dialog->btnOk->click();
    });
    editor.sbModify->click();
    EXPECT_EQ(shownType, QStringLiteral("Frequent Flyer"));
    editor.bOk->click();
    // Joining text with null gives null in SQL, and list skips nulls, so without coalesce a card
    // with no description could vanish from the result instead of reading "Credit Card:MC:". Rows
    // are ordered by code: AA, MC, VI.
    EXPECT_EQ(value("select list(CARDTYPE || ':' || CARDCODE || ':' || coalesce(CARDDESC, ''), '|') from "
                    "(select * from CARD order by CARDCODE)")
                  .toString(),
              QStringLiteral("Hotel Program:AA:Advantage|Credit Card:MC:|Credit Card:VI:Visa"));
    EXPECT_EQ(m_messages.errors, QStringList());
}

// The city, state and zip lists are one table in three orders; the state is kept in capitals as typed, and
// Cancel in the entry changes nothing.
TEST_F(UserDefOwnTablesTest, CitiesStatesAndZipsShareOneTableInTheirOwnOrders)
{
    struct Case
    {
        int list;
        int column; // where the list's own order shows
        const char *first;
    } const cases[] = {{2, 0, "Boston"}, {3, 0, "MA"}, {4, 0, "02110"}};
    // Each list has the field it is sorted by in column 0. Row 6201 leads in all three orders
    // (Boston before New York, MA before NY, 02110 before 10001), so the value found there tells
    // which list is showing.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        TfmUserDefFields editor(sources());
        editor.SetUDDialogType(c.list);
        editor.show();
        EXPECT_EQ(shown(editor.Grid, c.column).value(0), QString::fromLatin1(c.first));
        whenModal<TfmCityStateZipEntry>([](TfmCityStateZipEntry *dialog) {
            dialog->edCity->setText(QStringLiteral("Nowhere"));
            dialog->btnCancel->click();
        });
        editor.sbAdd->click();
        // OK follows the cancelled entry on purpose: a row left behind by Cancel would be saved
        // here, and the count after the loop would be above two.
        editor.bOk->click();
    }
    EXPECT_EQ(value("select count(*) from CITYSTATEZIP").toInt(), 2);

    TfmUserDefFields editor(sources());
    editor.SetUDDialogType(2);
    editor.show();
    whenModal<TfmCityStateZipEntry>([](TfmCityStateZipEntry *dialog) {
        dialog->edCity->setText(QStringLiteral("Portland"));
        dialog->edState->setFocus();
        // Real key events go through the field's handling of typed text, which turns "or" into
        // "OR".
        QTest::keyClicks(dialog->edState, QStringLiteral("or"));
        dialog->edZip->setText(QStringLiteral("97201"));
        dialog->edCountry->setText(QStringLiteral("USA"));
        saveScreenshot(dialog, QStringLiteral("city_state_zip_entry"));
        dialog->btnOkay->click();
    });
    editor.sbAdd->click();
    select(editor.Grid, QStringLiteral("New York"));
    editor.sbDelete->click();
    editor.bOk->click();
    EXPECT_EQ(value("select list(CITY || ':' || STATE || ':' || ZIP, '|') from (select * from CITYSTATEZIP order by CITY)")
                  .toString(),
              QStringLiteral("Boston:MA:02110|Portland:OR:97201"));
}

// A destination shows its region's name (empty for a region the agency does not have); the destination is
// required, the region is not: the blank region stores none. A changed destination shows its own region.
TEST_F(UserDefOwnTablesTest, DestinationsKeepTheirRegionOrNone)
{
    TfmUserDefFields editor(sources());
    editor.SetUDDialogType(20);
    editor.show();
    EXPECT_EQ(shown(editor.Grid), QStringList({QStringLiteral("Atlantis"), QStringLiteral("Paris")}));
    EXPECT_EQ(shown(editor.Grid, 1), QStringList({QString(), QStringLiteral("Europe")}));
    EXPECT_TRUE(editor.chFreeFlow->isVisible());

    QStringList offered;
    QString firstShown;
    whenModal<TfmDestinationEntry>([&](TfmDestinationEntry *dialog) {
        for (int i = 0; i < dialog->cbRegion->count(); ++i)
            offered << dialog->cbRegion->itemText(i);
        // Packs two facts into one string: the region shown, then 1 or 0 for whether OK is
        // enabled. "|0" is thus a blank region with OK still disabled.
        firstShown = dialog->cbRegion->currentText() + u'|' + QString::number(dialog->btnOk->isEnabled());
        // The field has been changed but is blank again. OK is enabled by hand so that the click
        // reaches the blank check whatever state the button is in; a click on a disabled button
        // does nothing.
        dialog->edDest->setText(QStringLiteral("x"));
        dialog->edDest->clear();
        dialog->btnOk->setEnabled(true);
        dialog->btnOk->click();
        EXPECT_TRUE(dialog->isVisible());
        QTest::keyClicks(dialog->edDest, QStringLiteral("Lisbon"));
        dialog->btnOk->click();
    });
    editor.sbAdd->click();
    // Regions are offered by name and not by number: Caribbean (6302) comes before Europe (6301),
    // after the blank choice.
    EXPECT_EQ(offered, QStringList({QString(), QStringLiteral("Caribbean"), QStringLiteral("Europe")}));
    EXPECT_EQ(firstShown, QStringLiteral("|0")) << "the blank region first, OK waiting for a change";
    EXPECT_EQ(m_messages.informations, QStringList{QStringLiteral("Destination cannot be blank.")});

    select(editor.Grid, QStringLiteral("Paris"));
    QString regionShown;
    whenModal<TfmDestinationEntry>([&](TfmDestinationEntry *dialog) {
        regionShown = dialog->cbRegion->currentText();
        dialog->cbRegion->setCurrentIndex(dialog->cbRegion->findText(QStringLiteral("Caribbean")));
        // Qt emits activated when a user picks an item, not on setCurrentIndex, so the signal is
        // sent by hand to let the dialog see a user's choice.
        emit dialog->cbRegion->activated(dialog->cbRegion->currentIndex());
        dialog->btnOk->click();
    });
    editor.sbModify->click();
    EXPECT_EQ(regionShown, QStringLiteral("Europe"));
    editor.bOk->click();
    // coalesce keeps a destination without a region in the result, shown as 0. Paris moves from
    // 6301 to 6302, and Atlantis keeps its 9999 because it was not edited.
    EXPECT_EQ(value("select list(DESTBYREGIONSTR || ':' || coalesce(REGION_LINKNO, 0), '|') from "
                    "(select * from DESTBYREGION order by DESTBYREGIONSTR)")
                  .toString(),
              QStringLiteral("Atlantis:9999|Lisbon:0|Paris:6302"));
    // "Lisbon:0" would also fit a stored zero, so this query makes sure that the link is null.
    EXPECT_EQ(value("select count(*) from DESTBYREGION where DESTBYREGIONSTR = 'Lisbon' and REGION_LINKNO is null").toInt(), 1);
}

// A city code needs its code and name; an air code equal to another air code is refused, while the same code
// of a rail station does not count. OK waits for a change, and Cancel writes nothing.
TEST_F(UserDefOwnTablesTest, CityCodesAreUniquePerCodeType)
{
    TfmUserDefFields editor(sources());
    editor.SetUDDialogType(37);
    editor.show();
    EXPECT_EQ(shown(editor.Grid, 3), QStringList({QStringLiteral("Domestic"), QStringLiteral("International")}));

    // The attempts run in this order in one dialog, so the accepted one must be last: it closes
    // the dialog. A name of one space counts as blank. "bos" clashes with BOS despite its case,
    // and the message repeats the code as typed. "zrh" passes because the stored ZRH is a rail
    // station.
    struct Attempt
    {
        const char *code;
        const char *name;
        const char *refusal; // nullptr: accepted
    } const attempts[] = {
        {"", "Anywhere", "City cannot be blank."},
        {"yyz", " ", "City Name cannot be blank."},
        {"bos", "Boston Logan", "bos already exists."},
        {"zrh", "Zurich", nullptr},
    };
    QStringList refusedOpen;
    bool okWaited = false;
    whenModal<TfmCityCodes>([&](TfmCityCodes *dialog) {
        okWaited = !dialog->btnOK->isEnabled();
        for (const Attempt &attempt : attempts) {
            dialog->eCity->setText(QString::fromLatin1(attempt.code));
            dialog->eCityName->setText(QString::fromLatin1(attempt.name));
            // OK is enabled by hand so that each attempt reaches the checks and is not swallowed
            // by a disabled button.
            dialog->btnOK->setEnabled(true);
            dialog->btnOK->click();
            // A refusal is noted only while the dialog is still open, so refusedOpen matches the
            // expected refusals only if each of them left it open.
            if (attempt.refusal && dialog->isVisible())
                refusedOpen << QString::fromLatin1(attempt.refusal);
        }
    });
    editor.sbAdd->click();
    EXPECT_TRUE(okWaited);
    QStringList refusals;
    for (const Attempt &attempt : attempts) {
        if (attempt.refusal)
            refusals << QString::fromLatin1(attempt.refusal);
    }
    EXPECT_EQ(m_messages.errors, refusals);
    EXPECT_EQ(refusedOpen, refusals);

    // No row is selected first, so Modify opens the current one; Cancel must leave the table
    // unchanged whichever row that is.
    whenModal<TfmCityCodes>([](TfmCityCodes *dialog) {
        dialog->eCityName->setText(QStringLiteral("Nowhere"));
        dialog->btnCancel->click();
    });
    editor.sbModify->click();
    editor.bOk->click();
    // The result is split and searched because the rail station ZRH is in it too. The new row was
    // typed in lower case with no code type or area chosen, so "ZRH:A:Zurich:D" also shows the
    // change to capitals and the defaults 'A' and 'D'.
    EXPECT_EQ(value("select list(CITY || ':' || CODETYPE || ':' || CITYNAME || ':' || INTER_LINKCODE, '|') from "
                    "(select * from CITY where AGENCY_LINKNO = 1 order by CITYNO desc)")
                  .toString()
                  .split(u'|')
                  .contains(QStringLiteral("ZRH:A:Zurich:D")),
              true);
    EXPECT_EQ(value("select count(*) from CITY where AGENCY_LINKNO = 1").toInt(), 3);
    EXPECT_EQ(value("select CITYNAME from CITY where CITYNO = 6501").toString(), QStringLiteral("Boston"));
}

// Opened from the label of more-field category 3 (the filter first, then the list) only that category's items
// show, under its name; Add preselects it and keeps it, and the value follows its rules: numbers only, at most
// six. Opened for all categories, each item shows its category's name.
TEST_F(UserDefOwnTablesTest, MoreFieldItemsOfOneCategoryFollowItsRules)
{
    {
        // Without a filter the category name stands in column 0, and "Member No" appears twice
        // because it has two items. The braces end this editor before the filtered one opens.
        TfmUserDefFields all(sources());
        all.SetUDDialogType(49);
        all.show();
        EXPECT_EQ(shown(all.Grid), QStringList({QStringLiteral("Diet"), QStringLiteral("Member No"), QStringLiteral("Member No")}));
    }
    TfmUserDefFields editor(sources());
    editor.SetUDFFilter(3);
    editor.SetUDDialogType(49);
    editor.show();
    EXPECT_EQ(shown(editor.Grid), QStringList({QStringLiteral("123456"), QStringLiteral("777")}));
    EXPECT_EQ(editor.Grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Member No"));
    // Within one category its name moves to the header, and the category column, which would be
    // the same on each row, is gone.
    EXPECT_EQ(editor.Grid->model()->columnCount(), 1);

    QString chosen;
    bool categoryLocked = false;
    QString typed;
    whenModal<TfmMoreFieldsEntry>([&](TfmMoreFieldsEntry *dialog) {
        chosen = dialog->cbCategory->currentText();
        categoryLocked = !dialog->cbCategory->isEnabled();
        dialog->edValue->setFocus();
        // Keys are taken one by one: the a is refused, 1 to 6 fill the length, and the 7 finds no
        // room.
        QTest::keyClicks(dialog->edValue, QStringLiteral("12a34567"));
        typed = dialog->edValue->text();
        saveScreenshot(dialog, QStringLiteral("more_fields_entry"));
        dialog->btnOk->click();
    });
    editor.sbAdd->click();
    EXPECT_EQ(chosen, QStringLiteral("Member No"));
    EXPECT_TRUE(categoryLocked);
    EXPECT_EQ(typed, QStringLiteral("123456")) << "the letter refused, the value cut to six";
    editor.bOk->click();
    // Item 6602 already holds 123456, and the same value is accepted again: a repeated item is not
    // refused here, unlike a repeated air code in the city list.
    EXPECT_EQ(value("select list(MOREFIELDCAT_LINKNO || ':' || ITEMVALUE, '|') from (select * from MOREFIELDITEM "
                    "order by MOREFIELDCAT_LINKNO, ITEMVALUE)")
                  .toString(),
              QStringLiteral("1:Vegan|3:123456|3:123456|3:777"));

    // A value that breaks a category's format is emptied when that category is chosen.
    TfmMoreFieldsEntry entry;
    // The categories are supplied first, because SetCategoryNo needs them to apply the chosen
    // category's format and length to the text already in the field.
    entry.SetCategoryDataSet(m_moreFields->GetMainQueryDataset());
    entry.edValue->setText(QStringLiteral("Gluten free"));
    entry.SetCategoryNo(3);
    EXPECT_EQ(entry.edValue->text(), QString());
    TfmMoreFieldsEntry longer;
    longer.SetCategoryDataSet(m_moreFields->GetMainQueryDataset());
    // This text suits the format and is only too long, so it is cut and not emptied: "Gluten free
    // and more" is 6+1+4+1+3+1+4 = 20 characters.
    longer.edValue->setText(QStringLiteral("Gluten free and more than twenty"));
    longer.SetCategoryNo(1);
    EXPECT_EQ(longer.edValue->text(), QStringLiteral("Gluten free and more")) << "cut to the category's twenty";
    EXPECT_EQ(longer.CategoryNo(), 1);
    // No category has number 42. The earlier choice of 1 is not kept, and CategoryNo gives -1 for
    // no category.
    longer.SetCategoryNo(42);
    EXPECT_EQ(longer.CategoryNo(), -1);
}

// The res card more-field items, opened for one category from its label: its rules hold (letters and
// numbers, at most eight) and the item is saved in that category.
TEST_F(UserDefOwnTablesTest, ResCardMoreFieldItemsOfOneCategoryFollowItsRules)
{
    TfmUserDefFields editor(sources());
    editor.SetUDFFilter(1);
    editor.SetUDDialogType(50);
    editor.show();
    // The only stored item belongs to category 2, so the empty grid shows the filter at work; the
    // header still takes its name from category 1.
    EXPECT_EQ(shown(editor.Grid), QStringList());
    EXPECT_EQ(editor.Grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cost Centre"));
    QString typed;
    whenModal<TfmMoreFieldsEntry>([&](TfmMoreFieldsEntry *dialog) {
        dialog->edValue->setFocus();
        // Spaces pass and count towards the length. Without the dash the keys make "CC12 345 678",
        // whose eighth character is the 5, so " 678" is lost.
        QTest::keyClicks(dialog->edValue, QStringLiteral("CC-12 345 678"));
        typed = dialog->edValue->text();
        dialog->btnOk->click();
    });
    editor.sbAdd->click();
    EXPECT_EQ(typed, QStringLiteral("CC12 345")) << "the dash refused, the value cut to eight";
    editor.bOk->click();
    // The steps in the dialog never chose a category: the new item gets its 1 from the filter, and
    // Apollo in category 2 is unchanged.
    EXPECT_EQ(value("select list(RESCARDMOREFIELDCAT_LINKNO || ':' || ITEMVALUE, '|') from (select * from "
                    "RESCARDMOREFIELDITEM order by RESCARDMOREFIELDCAT_LINKNO)")
                  .toString(),
              QStringLiteral("1:CC12 345|2:Apollo"));
}
