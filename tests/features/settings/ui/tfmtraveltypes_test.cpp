/*
 * Checks the travel type list and its modal detail dialog, from what the grid shows to what
 * reaches the table. The fixture stores three categories and three types, and each test opens a
 * list window on one shared client module. Edits pass through two steps: OK in the dialog changes
 * only the list, and OK in the list writes to the database. Dialog actions are registered with
 * whenModal before the click on Modify, because that click does not return until the dialog has
 * closed.
 */
#include "features/settings/ui/tfmtraveltypes.h"

#include "client/clientmodulefixture.h"
#include "features/settings/client/tdmtraveltypeclient.h"
#include "features/settings/ui/tfmtraveltypedetail.h"
#include "shell/modaldriver.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>

class TfmTravelTypesTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from TRAVELTYPE");
        run("delete from TRAVELCATEGORY");
        for (const char *category : {"(1, 'Air')", "(2, 'Hotel')", "(3, 'Car')"})
            run(QStringLiteral("insert into TRAVELCATEGORY (TRAVELCATEGORYNO, TRAVELCATEGORY) values %1")
                    .arg(QLatin1String(category)));
        // Type 7's category is none of the categories.
        for (const char *type : {"(1, 1, 'Domestic Air')", "(3, 2, 'Hotel')", "(7, 42, 'Cruise')"})
            run(QStringLiteral("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELCATEGORY_LINKNO, TRAVELTYPE, PRINTIND, "
                               "AGENCY_LINKNO) values %1")
                    .arg(QString::fromLatin1(type).replace(QLatin1String(")"), QLatin1String(", 'Y', 1)"))));
        // The server keeps whole travel-type lists per alias and agency: each test reads its own.
        connectClient(1, u'/' + QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()));
        m_types = CreateClientDM<TdmTravelTypeClient>(m_manager.get());
    }

    void TearDown() override
    {
        // The windows refer to this module and are locals of the tests, so they are already gone
        // when it is released.
        m_types.reset();
        disconnectClient();
    }

    // The caller owns the window, so OK and Cancel may hide it but must not delete it; a test
    // still asks isVisible after OK. Load comes before show so that the grid is filled when it
    // appears.
    std::unique_ptr<TfmTravelTypes> opened(bool syncCopy = false)
    {
        auto window = std::make_unique<TfmTravelTypes>(*m_types, syncCopy);
        window->Load();
        window->show();
        return window;
    }

    // Each grid line as "number|category|name".
    static QStringList shown(TfmTravelTypes &window)
    {
        QStringList lines;
        QAbstractItemModel *model = window.grdLookup()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->index(row, column).data().toString();
            lines << cells.join(u'|');
        }
        return lines;
    }

    // The row is a position in the grid, not a travel type number: row 1 is type 3 and row 2 is
    // type 7.
    static void pickType(TfmTravelTypes &window, int row)
    {
        window.grdLookup()->setCurrentIndex(window.grdLookup()->model()->index(row, 0));
    }

    // Gives "number=category:name" in order of number, with the category as the raw link, so type
    // 7 shows its 42 here while the grid shows a blank.
    static QString stored()
    {
        return value("select list(TRAVELTYPENO || '=' || TRAVELCATEGORY_LINKNO || ':' || TRAVELTYPE, '|') from "
                     "(select * from TRAVELTYPE order by TRAVELTYPENO)")
            .toString();
    }

    RecordingMessagePresenter m_messages;
    std::unique_ptr<TdmTravelTypeClient> m_types;
};

TEST_F(TfmTravelTypesTest, TheGridNamesEachCategoryAndBlanksAnUnknownOne)
{
    auto window = opened();
    EXPECT_EQ(shown(*window), QStringList({QStringLiteral("1|Air|Domestic Air"), QStringLiteral("3|Hotel|Hotel"),
                                           QStringLiteral("7||Cruise")}));
    QAbstractItemModel *model = window->grdLookup()->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Travel Type No."));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Travel Category"));
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Travel Type"));
    // Add and Delete are disabled even in an editable window, while Modify is enabled although the
    // test has picked no row.
    EXPECT_FALSE(window->btnAdd()->isEnabled());
    EXPECT_FALSE(window->btnDelete()->isEnabled());
    EXPECT_TRUE(window->btnModify()->isEnabled());
    saveScreenshot(window.get(), QStringLiteral("travel_types"));
    window->btnCancel()->click();
}

// What the dialog is given and what OK of the list then stores, case by case.
TEST_F(TfmTravelTypesTest, RenamingAndMovingATypeIsStoredAtOk)
{
    // One run through the dialog: the grid row to open, what to do inside the dialog, the whole
    // table expected after OK of the list, and the errors expected on the way.
    struct Case
    {
        const char *name;
        int row;
        std::function<void(TfmTravelTypeDetail *)> act;
        const char *stored;
        QStringList errors;
    };
    const QString blank = QStringLiteral("Travel Type cannot be blank.");
    const Case cases[] = {
        {"renamed and moved to another category", 0,
         [](TfmTravelTypeDetail *detail) {
             EXPECT_EQ(detail->lTravTypeNo->text(), QStringLiteral("Travel Type No.: 1"));
             EXPECT_EQ(detail->cbTravelCat->currentText(), QStringLiteral("Air"));
             // OK is disabled while nothing has been edited.
             EXPECT_FALSE(detail->btnOK->isEnabled());
             detail->edTravelType->selectAll();
             // Key events go through the field as typing does and emit textEdited, which setText
             // would not. The selection made before is replaced by the first key.
             QTest::keyClicks(detail->edTravelType, QStringLiteral("Charter"));
             // Car is category 3, so type 1 ends up stored as "3:Charter".
             detail->cbTravelCat->setCurrentIndex(detail->cbTravelCat->findText(QStringLiteral("Car")));
             detail->btnOK->click();
         },
         "1=3:Charter|3=2:Hotel|7=42:Cruise", QStringList()},
        {"a cleared name is put back on leaving the field", 1,
         [](TfmTravelTypeDetail *detail) {
             // Leaving a field needs the dialog to be the active window.
             detail->activateWindow();
             // ASSERT_TRUE returns from this lambda only, which it may do because the lambda
             // returns void.
             ASSERT_TRUE(QTest::qWaitForWindowActive(detail));
             detail->edTravelType->setFocus();
             detail->edTravelType->selectAll();
             QTest::keyClick(detail->edTravelType, Qt::Key_Delete);
             EXPECT_TRUE(detail->btnOK->isEnabled());
             // Moving the focus is what triggers the check: the error is shown and the old name
             // returns, so the OK that follows stores the row as it was.
             detail->cbTravelCat->setFocus();
             EXPECT_EQ(detail->edTravelType->text(), QStringLiteral("Hotel"));
             detail->btnOK->click();
         },
         "1=1:Domestic Air|3=2:Hotel|7=42:Cruise", {blank}},
        {"a type of an unknown category opens with none picked and keeps it", 2,
         [](TfmTravelTypeDetail *detail) {
             EXPECT_EQ(detail->cbTravelCat->currentIndex(), -1);
             // Nothing is selected first, so the keys add to the name and "Cruise" becomes "Cruise
             // Line". Category 42 must survive although the drop-down stands at -1.
             QTest::keyClicks(detail->edTravelType, QStringLiteral(" Line"));
             saveScreenshot(detail, QStringLiteral("travel_type_detail"));
             detail->btnOK->click();
         },
         "1=1:Domestic Air|3=2:Hotel|7=42:Cruise Line", QStringList()},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        m_messages.errors.clear();
        // The cases share one table. Only the columns that a case alters are put back: type 3 ends
        // as it began, and type 7 has to keep its category throughout.
        run("update TRAVELTYPE set TRAVELTYPE = 'Domestic Air', TRAVELCATEGORY_LINKNO = 1 where TRAVELTYPENO = 1");
        run("update TRAVELTYPE set TRAVELTYPE = 'Cruise' where TRAVELTYPENO = 7");
        auto window = opened();
        pickType(*window, each.row);
        whenModal<TfmTravelTypeDetail>(each.act);
        window->btnModify()->click();
        // Also holds for the second case, where the name was put back and the stored row ends up
        // the same.
        EXPECT_TRUE(window->DataChanged());
        EXPECT_EQ(stored(), QStringLiteral("1=1:Domestic Air|3=2:Hotel|7=42:Cruise")) << "nothing before OK";
        window->btnOK()->click();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(stored(), QString::fromLatin1(each.stored));
        EXPECT_EQ(m_messages.errors, each.errors);
    }
}

TEST_F(TfmTravelTypesTest, CancelOfTheDialogChangesNothingAndASynchronisedCopyOnlyShows)
{
    auto window = opened();
    whenModal<TfmTravelTypeDetail>([](TfmTravelTypeDetail *detail) {
        QTest::keyClicks(detail->edTravelType, QStringLiteral("X"));
        detail->btnCancel->click();
    });
    window->btnModify()->click();
    EXPECT_FALSE(window->DataChanged());
    window->btnCancel()->click();
    // Cancelling the dialog left no change behind, so closing the list has nothing to ask about.
    EXPECT_EQ(m_messages.questions, QStringList());

    auto copy = opened(true);
    // Add and Delete are disabled in an ordinary window too; Modify is the button whose state
    // differs from the first test.
    for (QPushButton *button : {copy->btnAdd(), copy->btnModify(), copy->btnDelete(), copy->btnOK()})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    copy->btnCancel()->click();
    // Covers both windows, the cancelled edit and the copy.
    EXPECT_EQ(stored(), QStringLiteral("1=1:Domestic Air|3=2:Hotel|7=42:Cruise"));
}
