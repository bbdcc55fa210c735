// A cruise supplier's group contract in an agent's day: the administrator imports the contract file from
// File > XML Import > Group Inventory, links it to a new inventory group, and the Inventory page shows it.

#include "agentsday.h"

#include "util/filefuncs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using namespace journey;

namespace {

const QString ContractText = QStringLiteral(
    "<INVENTORYLIST><INVENTORY>"
    "<VENDOR><INTERFACEID>AFCRUISE</INTERFACEID><VENDORNAME>Air France</VENDORNAME></VENDOR>"
    "<TRAVELCATEGORY>4</TRAVELCATEGORY><GROUPID>fjord-27</GROUPID><DESCRIPTION>Fjord week</DESCRIPTION>"
    "<ITINERARYLIST><ITINERARY><STARTDATE>06012027</STARTDATE><ENDDATE>06082027</ENDDATE></ITINERARY>"
    "</ITINERARYLIST>"
    "<INVDETAILLIST><INVDETAIL><QUANTITY>2</QUANTITY><DESCRIPTION>Balcony</DESCRIPTION><ITEMAMOUNTLIST>"
    "<ITEMAMOUNT><QUANTITY>2</QUANTITY><BASE>900.00</BASE></ITEMAMOUNT></ITEMAMOUNTLIST></INVDETAIL>"
    "</INVDETAILLIST></INVENTORY></INVENTORYLIST>");

} // namespace

TEST_F(Journey, a_group_contract_file_becomes_inventory_on_the_inventory_page)
{
    // The cruise supplier's provider and the vendor's interface ID as the administrator keeps them; their
    // windows come with their own issues, meanwhile they are stored as those windows store them.
    execute(QStringLiteral("insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, PROVLEVEL, PROVURL, ISGENERIC, "
                           "ISACTIVE, INVENTORYIMPORT) values (gen_id(TIDEWIREPROVIDER_GENERATOR, 1), 'Teskar "
                           "Cruises', 0, 'https://cruise.teskar.com/scdo/login', 'N', 'Y', 'Y')"));
    execute(QStringLiteral("update PROFILE set INTERFACEID='AFCRUISE' where NAME=:NAME and PROFILETYPE_LINKCODE='V'"),
            {{QStringLiteral("NAME"), QStringLiteral("Air France")}});
    Day day;
    ASSERT_NE(profileManager(), nullptr);

    // The contract the supplier mailed, saved in the documents folder, whose GroupInventory folder keeps copies.
    const QDir documents(GetProductDocumentsFolder());
    ASSERT_TRUE(documents.mkpath(QStringLiteral("GroupInventory")));
    const QString path = documents.filePath(QStringLiteral("nordic-contract.xml"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(ContractText.toUtf8());
    }

    whenDialog(QStringLiteral("dlgImportContract"), [&path](QWidget *dialog) {
        // The file's name typed into the dialog, then Open.
        auto *name = child<QLineEdit>(dialog, QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        static_cast<QDialog *>(dialog)->accept();
    });
    whenDialog(QStringLiteral("fmGroupContractGroupItem"), [](QWidget *dialog) {
        auto *groups = child<QComboBox>(dialog, QStringLiteral("cbGroup"));
        ASSERT_NE(groups, nullptr);
        groups->setEditText(QStringLiteral("Nordic Fjords"));
        screenshot(dialog, QStringLiteral("group_contract_link_to_group"));
        click(child<QPushButton>(dialog, QStringLiteral("btnOk")));
    });
    choose(*day.main, {QStringLiteral("File"), QStringLiteral("XML Import"), QStringLiteral("Group Inventory")});

    QWidget *manager = waitForShown(QStringLiteral("frInventoryManager"));
    ASSERT_NE(manager, nullptr) << day.messages.seen().join(u'\n').toStdString();
    auto *results = child<QAbstractItemView>(manager, QStringLiteral("gResults"));
    EXPECT_GE(waitForRow(results, QStringLiteral("Fjord week")), 0) << day.messages.seen().join(u'\n').toStdString();
    screenshot(manager->window(), QStringLiteral("group_contract_on_the_inventory_page"));

    EXPECT_EQ(value(QStringLiteral("select count(*) from INVENTORY where GROUPID='fjord-27' and GROUPPULL='Y'")).toInt(),
              1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from INVENTORYMARKETING where MARKETINGVALUE='NORDIC FJORDS'"))
                  .toInt(),
              1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from GROUPS where GROUPS='NORDIC FJORDS'")).toInt(), 1);
    EXPECT_EQ(QDir(documents.filePath(QStringLiteral("GroupInventory"))).entryList(QDir::Files).size(), 1);

    // The same contract a second time is refused.
    whenDialog(QStringLiteral("dlgImportContract"), [&path](QWidget *dialog) {
        // The file's name typed into the dialog, then Open.
        auto *name = child<QLineEdit>(dialog, QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        static_cast<QDialog *>(dialog)->accept();
    });
    choose(*day.main, {QStringLiteral("File"), QStringLiteral("XML Import"), QStringLiteral("Group Inventory")});
    EXPECT_TRUE(waitUntil([&] {
        return day.messages.seen().contains(QStringLiteral("This Group Contract has already been imported"));
    })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(value(QStringLiteral("select count(*) from INVENTORY where GROUPID='fjord-27'")).toInt(), 1);
}
