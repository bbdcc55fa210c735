#include "inventorywindowfixture.h"

#include "features/inventory/ui/tfminventoryitin.h"
#include "features/rescards/ui/tfrmsaveprompt.h"
#include "shell/modaldriver.h"

#include <QComboBox>
#include <QTableWidget>

/// The itinerary window of a cruise inventory with two stops stored out of order (SORTNO 10 and 20).
class InventoryItinTest : public InventoryWindowTest
{
protected:
    void SetUp() override
    {
        InventoryWindowTest::SetUp();
        InstallPendingEntryPrompt();
        run(QStringLiteral("insert into INVENTORY (INVENTORYNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, "
                           "SERVICEPROVIDERNAME, GROUPPULL, AGENCY_LINKNO) values (6601, %1, 4, 'Aurora', 'N', 1)")
                .arg(Vendor));
        run("insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, AGENCY_LINKNO) values "
            "(6602, 6601, 2, 1)");
        for (auto [sortNo, city] : {std::pair{10, "Kiel"}, {20, "Tallinn"}})
            run(QStringLiteral("insert into INVENTORYITIN (INVENTORYITINNO, INVENTORY_LINKNO, SORTNO, STARTCITYNAME, "
                               "STARTDATETIME, AGENCY_LINKNO) values (gen_id(INVENTORYITINNO_GENERATOR, 1), 6601, %1, "
                               "'%2', '2026-06-0%3 18:00', 1)")
                    .arg(sortNo)
                    .arg(QLatin1String(city))
                    .arg(sortNo / 10));
        m_form = TfmInventory::ShowInventory(m_manager.get(), context(), &m_area, nullptr, 6601);
    }

    void TearDown() override
    {
        UninstallPendingEntryPrompt();
        InventoryWindowTest::TearDown();
    }

    std::unique_ptr<TfmInventoryItin> open()
    {
        auto window = std::make_unique<TfmInventoryItin>(m_form->Inventory(), nullptr, m_form);
        window->show();
        return window;
    }

    static void enterStop(TfmInventoryItin &w, const QString &code, const QString &name, const QString &time)
    {
        w.bReset->click();
        typeInto(w.cbDepartShortCity->lineEdit(), code);
        typeInto(w.cbDepartLongCity->lineEdit(), name);
        w.teDepartTime->setCurrentIndex(w.teDepartTime->findText(time));
        emit w.teDepartTime->activated(w.teDepartTime->currentIndex());
        w.bInsert->click();
    }

    static QStringList grid(const QTableWidget *table, int column)
    {
        QStringList texts;
        for (int r = 0; r < table->rowCount(); ++r)
            texts << table->item(r, column)->text();
        return texts;
    }

    void timeAlone(TfmInventoryItin *w);
    void moveAndInsert(TfmInventoryItin *w);

    TfmInventory *m_form = nullptr;
};

TEST_F(InventoryItinTest, ATimeAloneIsStoredOnDayZeroAndATypedCodeIsKept)
{
    whenModal<TfmInventoryItin>([this](TfmInventoryItin *w) { timeAlone(w); });
    m_form->btnItinerary->click();
    m_form->btnApply->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(value("select STARTCITYCODE || ' ' || STARTDATETIME from INVENTORYITIN where STARTCITYNAME = 'Visby'")
                  .toString(),
              QStringLiteral("VBY 1899-12-30 08:30:00.0000"));
}

void InventoryItinTest::timeAlone(TfmInventoryItin *w)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Itinerary"));
    EXPECT_EQ(w->teDepartTime->count(), 49);
    EXPECT_EQ(w->teDepartTime->itemText(1), QStringLiteral("12:00 AM"));
    EXPECT_EQ(w->teDepartTime->itemText(48), QStringLiteral("11:30 PM"));
    EXPECT_EQ(grid(w->gItinerary, 1), QStringList({"Kiel", "Tallinn"}));

    enterStop(*w, QStringLiteral("vby"), QStringLiteral("Visby"), QStringLiteral("8:30 AM"));
    EXPECT_EQ(grid(w->gItinerary, 0).last(), QStringLiteral("8:30 AM"));
    EXPECT_EQ(w->cbDepartShortCity->currentText(), QStringLiteral("VBY"));
    EXPECT_FALSE(w->dpDepartDate->Value().isValid());

    // A depart date fills an empty arrival date.
    w->bReset->click();
    typeInto(w->dpDepartDate, QStringLiteral("6/9/2026"));
    QTest::keyClick(w->dpDepartDate, Qt::Key_Return);
    EXPECT_EQ(w->dpArrivalDate->Value(), QDate(2026, 6, 9));
    w->bReset->click();

    w->bOK->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

TEST_F(InventoryItinTest, ACityNameIsShownWholeBesideItsCode)
{
    const std::unique_ptr<TfmInventoryItin> w = open();
    const QString name = QStringLiteral("Saint Petersburg Harbour");
    for (QComboBox *city : {w->cbDepartLongCity, w->cbArrivalLongCity}) {
        city->lineEdit()->setText(name);
        EXPECT_GT(city->lineEdit()->width(), city->fontMetrics().horizontalAdvance(name)) << city->objectName().toStdString();
        // The code beside it stays a code's width.
        EXPECT_LT(w->cbDepartShortCity->width(), city->width() / 2);
    }
    w->reject();
}

TEST_F(InventoryItinTest, NoAtClosingRemovesWhatTheWindowInserted)
{
    auto w = open();
    enterStop(*w, QStringLiteral("RIX"), QStringLiteral("Riga"), QStringLiteral("9:00 AM"));
    enterStop(*w, QStringLiteral("HEL"), QStringLiteral("Helsinki"), QStringLiteral("7:00 AM"));
    EXPECT_EQ(w->gItinerary->rowCount(), 4);
    m_messages.answer = QMessageBox::No;
    w->bCancel->click();
    EXPECT_EQ(m_messages.questions, QStringList({"Save changes before closing?"}));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(m_form->Inventory().cdsInvItin().recordCount(), 2);
}

TEST_F(InventoryItinTest, MovedRowsAreRenumberedOnOkAndThePendingEntryIsAskedFor)
{
    whenModal<TfmInventoryItin>([this](TfmInventoryItin *w) { moveAndInsert(w); });
    m_form->btnItinerary->click();
    m_form->btnApply->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(value("select list(SORTNO || ' ' || STARTCITYNAME, ',') from (select * from INVENTORYITIN order by SORTNO)")
                  .toString(),
              QStringLiteral("1 Tallinn,2 Kiel,3 Stockholm"));
}

void InventoryItinTest::moveAndInsert(TfmInventoryItin *w)
{
    // The second stop moves up; a typed entry is still pending.
    w->gItinerary->setCurrentCell(1, 0);
    EXPECT_EQ(w->cbDepartLongCity->currentText(), QStringLiteral("Tallinn"));
    w->btnUp->click();
    EXPECT_EQ(grid(w->gItinerary, 1), QStringList({"Tallinn", "Kiel"}));
    w->bReset->click();
    typeInto(w->cbDepartLongCity->lineEdit(), QStringLiteral("Stockholm"));
    bool updateOffered = false;
    whenModal<TfrmSavePrompt>([&](TfrmSavePrompt *prompt) {
        updateOffered = prompt->btnUpdate->isEnabled();
        EXPECT_EQ(prompt->lblMessage->text(), QStringLiteral("Itinerary has been changed."));
        prompt->btnInsert->click();
    });
    // The prompt is modal too: it answers while OK waits.
    w->bOK->click();
    EXPECT_TRUE(updateOffered);
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

TEST_F(InventoryItinTest, TheInventoryWindowOpensItAndTakesItsDates)
{
    whenModal<TfmInventoryItin>([](TfmInventoryItin *w) {
        w->gItinerary->setCurrentCell(0, 0);
        typeInto(w->dpArrivalDate, QStringLiteral("6/3/2026"));
        QTest::keyClick(w->dpArrivalDate, Qt::Key_Return);
        w->bUpdate->click();
        w->bOK->click();
    });
    ASSERT_TRUE(m_form->btnItinerary->isEnabled());
    m_form->btnItinerary->click();
    EXPECT_TRUE(m_form->btnApply->isEnabled());
    EXPECT_EQ(m_form->dtStartDate->Value(), QDate(2026, 6, 1));
    EXPECT_EQ(m_form->dtEndDate->Value(), QDate(2026, 6, 3));
    EXPECT_FALSE(m_form->dtStartDate->isEnabled());
    EXPECT_EQ(m_form->grItinerary->rowCount(), 2);
}
