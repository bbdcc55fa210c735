#include "features/settings/ui/tfmuserdeffields.h"

#include "client/clientmodulefixture.h"
#include "features/reference/client/tdmairmealsclient.h"
#include "features/reference/client/tdmcardclient.h"
#include "features/reference/client/tdmcitystatezipclient.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/settings/ui/tfmairmealentry.h"
#include "features/settings/ui/tfmcardentry.h"
#include "features/settings/ui/tfmcitystatezipentry.h"
#include "shell/modaldriver.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

/// "User Defined Fields" over the lists with a table of their own: cities, states and zips, cards, airline meals.
class UserDefOwnTablesTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from KSPLOOKUPITEM");
        run("delete from KSPLOOKUPCAT where AGENCY_LINKNO = 1");
        run("delete from AIRMEALS");
        run("delete from CARD");
        run("delete from CITYSTATEZIP");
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
    }

    void TearDown() override
    {
        m_items.reset();
        m_meals.reset();
        m_cards.reset();
        m_places.reset();
        disconnectClient();
    }

    UserDefSources sources() const
    {
        UserDefSources made;
        made.items = m_items.get();
        made.airMeals = m_meals.get();
        made.cards = m_cards.get();
        made.cityStateZips = m_places.get();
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

    static void select(QTableView *grid, const QString &text, int column = 0)
    {
        const int row = int(shown(grid, column).indexOf(text));
        ASSERT_GE(row, 0) << text.toStdString();
        grid->selectRow(row);
    }

    RecordingMessagePresenter m_messages;
    std::unique_ptr<TdmKSPLookupItemsClient> m_items;
    std::unique_ptr<TdmAirMealsClient> m_meals;
    std::unique_ptr<TdmCardClient> m_cards;
    std::unique_ptr<TdmCityStateZipClient> m_places;
};

// An airline meal is added, changed and deleted, and its list's "Allow Free Flow" flag (kept by lookup
// category 52) toggled; all of it reaches the database at OK. The meal type is required, the code is not.
TEST_F(UserDefOwnTablesTest, AirlineMealsAreEditedAndTheirFreeFlowFlagSavedAtOk)
{
    TfmUserDefFields editor(sources());
    editor.SetUDDialogType(53);
    editor.show();
    EXPECT_EQ(shown(editor.Grid, 1), QStringList({QStringLiteral("Kosher"), QStringLiteral("Vegetarian")}));
    EXPECT_EQ(editor.Grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Meal Code"));
    EXPECT_TRUE(editor.chFreeFlow->isVisible());
    saveScreenshot(&editor, QStringLiteral("user_defined_fields_air_meals"));

    bool okWaited = false;
    bool stayedOpen = false;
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
        editor.bOk->click();
    }
    EXPECT_EQ(value("select count(*) from CITYSTATEZIP").toInt(), 2);

    TfmUserDefFields editor(sources());
    editor.SetUDDialogType(2);
    editor.show();
    whenModal<TfmCityStateZipEntry>([](TfmCityStateZipEntry *dialog) {
        dialog->edCity->setText(QStringLiteral("Portland"));
        dialog->edState->setFocus();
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
