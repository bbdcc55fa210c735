// A cruise supplier's contract file of three contracts in an agent's day: the administrator imports it from
// File > XML Import > Group Inventory and links it to a new inventory group. While one of its contracts is
// refused, nothing of the file is kept, not even the new group; once the supplier mends it, the whole file is.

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

/// Three contracts of the vendor the earlier contract came from; the units of their lines as given.
QString contractFile(const QString &secondLineUnits, const QString &thirdLineUnits)
{
    QString text = QStringLiteral("<INVENTORYLIST>");
    const QString units[] = {QStringLiteral("2"), secondLineUnits, thirdLineUnits};
    for (int i = 0; i < 3; ++i) {
        text += QStringLiteral("<INVENTORY><VENDOR><INTERFACEID>AFCRUISE</INTERFACEID><VENDORNAME>Air France"
                               "</VENDORNAME></VENDOR><TRAVELCATEGORY>4</TRAVELCATEGORY><GROUPID>arctic-%1</GROUPID>"
                               "<DESCRIPTION>Arctic week %1</DESCRIPTION><ITINERARYLIST><ITINERARY><STARTDATE>07012027"
                               "</STARTDATE><ENDDATE>07082027</ENDDATE></ITINERARY></ITINERARYLIST><INVDETAILLIST>"
                               "<INVDETAIL><QUANTITY>%2</QUANTITY><DESCRIPTION>Outside</DESCRIPTION></INVDETAIL>"
                               "</INVDETAILLIST></INVENTORY>")
                    .arg(i + 1)
                    .arg(units[i]);
    }
    return text + QStringLiteral("</INVENTORYLIST>");
}

/// Imports the file at `path` from the menu; a file that is read through is linked to the new group "Arctic Circle".
void importContractFile(QMainWindow &main, const QString &path, bool readThrough = true)
{
    whenDialog(QStringLiteral("dlgImportContract"), [path](QWidget *dialog) {
        auto *name = child<QLineEdit>(dialog, QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        static_cast<QDialog *>(dialog)->accept();
    });
    if (readThrough) {
        whenDialog(QStringLiteral("fmGroupContractGroupItem"), [](QWidget *dialog) {
            auto *groups = child<QComboBox>(dialog, QStringLiteral("cbGroup"));
            ASSERT_NE(groups, nullptr);
            groups->setEditText(QStringLiteral("Arctic Circle"));
            click(child<QPushButton>(dialog, QStringLiteral("btnOk")));
        });
    }
    choose(main, {QStringLiteral("File"), QStringLiteral("XML Import"), QStringLiteral("Group Inventory")});
}

void writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

int storedOfTheFile()
{
    return value(QStringLiteral("select count(*) from INVENTORY where GROUPID starting with 'arctic-'")).toInt();
}

int groupsNamedArcticCircle()
{
    const int groups = value(QStringLiteral("select count(*) from GROUPS where GROUPS='ARCTIC CIRCLE'")).toInt();
    return groups
        + value(QStringLiteral("select count(*) from INVENTORYMARKETING where MARKETINGVALUE='ARCTIC CIRCLE'")).toInt();
}

} // namespace

TEST_F(Journey, a_group_contract_file_is_imported_whole_or_not_at_all)
{
    Day day;
    ASSERT_NE(profileManager(), nullptr);
    const QString path = QDir(GetProductDocumentsFolder()).filePath(QStringLiteral("arctic-contracts.xml"));

    // The third contract blocks more cabins on one line than a line may hold: the two before it are not kept.
    writeFile(path, contractFile(QStringLiteral("2"), QStringLiteral("9500")));
    importContractFile(*day.main, path);
    EXPECT_TRUE(day.messages.waitFor(QStringLiteral("Contract 3 (group ID arctic-3), line 1: 9500 units are more than "
                                                    "the 9000 one line may block.")))
        << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(storedOfTheFile(), 0);
    EXPECT_EQ(groupsNamedArcticCircle(), 0);

    // A quantity too large to keep is named before anything is asked or written.
    day.messages.clear();
    writeFile(path, contractFile(QStringLiteral("99999999999999999"), QStringLiteral("2")));
    importContractFile(*day.main, path, false);
    EXPECT_TRUE(day.messages.waitFor(QStringLiteral("QUANTITY of INVDETAIL 1 of INVENTORY 2 is more units than a line "
                                                    "can hold: '99999999999999999'")))
        << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(storedOfTheFile(), 0);
    EXPECT_EQ(groupsNamedArcticCircle(), 0);

    // The supplier's mended file comes in whole, linked to the new group, and the Inventory page shows it.
    day.messages.clear();
    writeFile(path, contractFile(QStringLiteral("2"), QStringLiteral("8")));
    importContractFile(*day.main, path);
    QWidget *manager = waitForShown(QStringLiteral("frInventoryManager"));
    ASSERT_NE(manager, nullptr) << day.messages.seen().join(u'\n').toStdString();
    auto *results = child<QAbstractItemView>(manager, QStringLiteral("gResults"));
    EXPECT_GE(waitForRow(results, QStringLiteral("Arctic week 3")), 0) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(storedOfTheFile(), 3);
    EXPECT_EQ(value(QStringLiteral("select count(*) from INVENTORYINSTANCE U join INVENTORYDETAIL D on "
                                   "D.INVENTORYDETAILNO=U.INVENTORYDETAIL_LINKNO join INVENTORY I on "
                                   "I.INVENTORYNO=D.INVENTORY_LINKNO where I.GROUPID starting with 'arctic-'"))
                  .toInt(),
              2 + 2 + 8);
    EXPECT_EQ(value(QStringLiteral("select count(*) from INVENTORYMARKETING where MARKETINGVALUE='ARCTIC CIRCLE'"))
                  .toInt(),
              3);
    EXPECT_EQ(value(QStringLiteral("select count(*) from GROUPS where GROUPS='ARCTIC CIRCLE'")).toInt(), 1);
    EXPECT_TRUE(QFile::remove(path));
}
