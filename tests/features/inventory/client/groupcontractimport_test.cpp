/*
 * Runs contract texts through GroupContractImport against a test database and checks the inventory
 * rows, sums, messages and exceptions that result. ContractTestPrompts stands in for the agent: it
 * answers the importer's questions from fields a test sets beforehand and records what it was
 * asked and told. The fixture gives every test an empty inventory, a vendor, a connected client
 * and an importer bound to those prompts. The tests share one rule: a document is saved as a whole
 * or not at all, whether it is stopped by its own content, by the agent, by the server or as a
 * duplicate.
 */
#include "features/inventory/client/groupcontractimport.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"
#include "data/userpermissions.h"
#include "features/inventory/client/inventoryclientregistration.h"
#include "features/inventory/client/tdmselectinventoryclient.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "features/settings/client/groupinventorylinks.h"
#include "util/displaytexts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

namespace {

// The first test's count query spells this number out as 7001, so the two must change together.
const qint64 Vendor = 7001;
// Handed to ImportXML and expected back unchanged in the TidewireNo of the vendor question.
const qint64 Provider = 77;

// Gives an empty text when the file cannot be opened, so a missing fixture shows up as a failed
// import and not as an error about the file.
QString fixture(const char *name)
{
    QFile file(QDir(QStringLiteral(KV_CONTRACT_FIXTURES)).filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

/// The three-category contract with the cruise's balcony line blocking `units`.
QString withBalconyUnits(const char *units)
{
    // The replacement depends on the exact text of the fixture, with no blanks between the two
    // elements. If it no longer matches, the contract comes back unchanged with 2 units.
    return fixture("three_categories.xml")
        .replace(QStringLiteral("<QUANTITY>2</QUANTITY><DESCRIPTION>Balcony"),
                 QStringLiteral("<QUANTITY>%1</QUANTITY><DESCRIPTION>Balcony").arg(QLatin1String(units)));
}

} // namespace

/// Answers the import as an agent would: the vendor, a group (or Skip), and records what it was told.
class ContractTestPrompts : public GroupContractPrompts
{
public:
    // `info` works both ways: the importer fills in what the contract says about its vendor, and
    // the answer goes back in VendorNo.
    bool FindVendor(TVendorInfo &info) override
    {
        // Recorded before the answer is given, so a question that ends in a refusal is kept too.
        asked.append({info.VendorID, info.VendorName, info.ResType, info.TidewireNo});
        if (!vendorFound)
            return false;
        info.VendorNo = Vendor;
        return true;
    }
    void Inform(const QString &text) override { messages << text; }
    GroupChoice LinkToGroup() override { return group; }
    void AddInventoryGroup(const QString &name) override { addedGroups << name; }

    // False plays the agent who leaves the vendor question without choosing.
    bool vendorFound = true;
    // Left at its default this is the Skip answer, under which no marketing row is written.
    GroupChoice group;
    struct Asked
    {
        QString vendorID;
        QString vendorName;
        int resType = 0;
        qint64 provider = 0;
    };
    // Has one entry per vendor question, which for the three-category document means one per
    // contract.
    QList<Asked> asked;
    QStringList messages;
    QStringList addedGroups;
};

/// A vendor profile of agency 1 and an agent of agency 1 who may write inventory; no inventory yet.
class GroupContractImportTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Tests count whole tables and expect exact numbers, so nothing from earlier tests may
        // remain.
        run("delete from RESCARDRESERVATION");
        run("delete from INVENTORY");
        // Agency 2 owns the inventory row that the duplicate test inserts beside those of agency
        // 1.
        run("update or insert into AGENCY (AGENCYNO) values (2) matching (AGENCYNO)");
        run(QStringLiteral("update or insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (%1, 'V', 'Blue Sea Lines', 1) matching (PROFILENO)")
                .arg(Vendor));
        // The session whose rights are set next and the manager given to the importer are used
        // only once the client is connected.
        connectClient(1);
        m_session->KSUserPermissions().SetInventoryAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite
                                                                | TSecAccessType::atDelete);
        m_import = std::make_unique<GroupContractImport>(*m_manager, m_prompts);
        // A temporary folder without a GroupInventory subfolder, so by default the tests keep no
        // copy of the contract.
        m_import->SetDocumentsFolder(m_documents.path());
    }

    void TearDown() override
    {
        // The importer works through the client's manager, so it goes before the client is
        // disconnected.
        m_import.reset();
        disconnectClient();
    }

    // A null value reads as 0 here, so columns where null matters are checked through value() and
    // isNull() instead.
    static qint64 count(const QString &sql) { return value(sql).toLongLong(); }
    static qint64 detailValue(const QString &groupID, const char *column)
    {
        // The column is a name and cannot be bound as a value, so it is put into the text. Both
        // texts go in through one arg call and neither is searched for place markers. The group ID
        // is compared exactly, including its case.
        return value(QStringLiteral("select D.%1 from INVENTORYDETAIL D join INVENTORY I on I.INVENTORYNO="
                                    "D.INVENTORY_LINKNO where I.GROUPID='%2'")
                         .arg(QLatin1String(column), groupID))
            .toLongLong();
    }

    QTemporaryDir m_documents;
    ContractTestPrompts m_prompts;
    std::unique_ptr<GroupContractImport> m_import;
};

TEST_F(GroupContractImportTest, EveryContractBecomesAnInventoryWithItsRowsAndSums)
{
    // Wraps the contract the way a web reply would, with headers, HTML around it and a stray
    // opening tag after it. The importer has to cut out the one complete list and ignore the rest.
    const QString text = QStringLiteral("HTTP/1.1 200 OK\r\n\r\n<html><body>") + fixture("three_categories.xml")
                         + QStringLiteral("</body></html>trailing <INVENTORYLIST> noise");
    ASSERT_TRUE(m_import->ImportXML(text, Provider)) << m_prompts.messages.join(u'\n').toStdString();

    EXPECT_EQ(count("select count(*) from INVENTORY where GROUPPULL='Y' and VENDOR_LINKNO=7001 and AGENCY_LINKNO=1"),
              3);
    // After a document with several contracts, GroupID holds the ID of the last one.
    EXPECT_EQ(m_import->GroupID(), QStringLiteral("GRP-CAR-27"));
    ASSERT_EQ(m_prompts.asked.size(), 3);
    EXPECT_EQ(m_prompts.asked.first().vendorID, QStringLiteral("SEA1"));
    EXPECT_EQ(m_prompts.asked.first().vendorName, QStringLiteral("Blue Sea Lines"));
    // The question carries the index that belongs to travel category 4, not the category number
    // itself.
    EXPECT_EQ(m_prompts.asked.first().resType, Display_Travelcategory::TravelCategoryToIndex(4));
    EXPECT_EQ(m_prompts.asked.first().provider, Provider);

    // The cruise: dates from the itinerary's earliest start and latest end, its own days counted.
    const QString cruise = QStringLiteral("select %1 from INVENTORY where GROUPID='grp-sea-27'");
    // This contract has no STARTDATE of its own, so both dates come from its itinerary, cut to
    // midnight. The first and last day both count: June 1 to June 8 is 8 days.
    EXPECT_EQ(value(cruise.arg("STARTDATE")).toDateTime(), QDateTime(QDate(2027, 6, 1), QTime(0, 0)));
    EXPECT_EQ(value(cruise.arg("ENDDATE")).toDateTime(), QDateTime(QDate(2027, 6, 8), QTime(0, 0)));
    EXPECT_EQ(value(cruise.arg("DURATION")).toInt(), 8);
    EXPECT_TRUE(value(cruise.arg("CHECKINTIME")).isNull()) << "no start date to add the time to";
    EXPECT_TRUE(value(cruise.arg("REGION_LINKNO")).isNull()) << "region 12 is outside 1-11";
    EXPECT_EQ(value(cruise.arg("DEPOSITDUEREFERENCE")).toInt(), 2);
    EXPECT_EQ(value(cruise.arg("DEPOSITDUEPLUSMINUS")).toString(), QStringLiteral("-"));
    EXPECT_EQ(value(cruise.arg("DEPOSITDUENOOFDAYS")).toInt(), 30);
    EXPECT_EQ(value(cruise.arg("SERVICEPROVIDERNAME")).toString(), QStringLiteral("Blue Horizon"));
    EXPECT_EQ(count("select count(*) from INVENTORYDESTINATION D join INVENTORY I on I.INVENTORYNO="
                    "D.INVENTORY_LINKNO where I.GROUPID='grp-sea-27'"),
              2);
    // The itinerary row keeps the time of day, 18:15, that the contract's own ENDDATE drops.
    EXPECT_EQ(value("select max(T.ENDDATETIME) from INVENTORYITIN T join INVENTORY I on I.INVENTORYNO="
                    "T.INVENTORY_LINKNO where I.GROUPID='grp-sea-27'")
                  .toDateTime(),
              QDateTime(QDate(2027, 6, 8), QTime(18, 15)));

    // Amount texts: "12.5" and "1,250" are both 12.50; a credit reads as 0 and is reported.
    EXPECT_EQ(detailValue("grp-sea-27", "SINGLESUPPBASE"), 1250);
    EXPECT_EQ(detailValue("grp-sea-27", "ADULTSUPPBASE"), 1250);
    EXPECT_EQ(detailValue("grp-sea-27", "CHILDSUPPBASE"), 0);
    // An amount that cannot be used is a warning and does not stop the import. The warning names
    // the element by its place in the document, counted from 1.
    ASSERT_EQ(m_import->Warnings().size(), 1);
    EXPECT_TRUE(m_import->Warnings().first().startsWith("CHILDSUPPBASE of INVDETAIL 1 of INVENTORY 1"))
        << m_import->Warnings().first().toStdString();

    // A subtracting item of 2 × 100.00 is kept as 200 / 10000 / "F" and lowers the cabin's base.
    EXPECT_EQ(value("select QUANTITY || '/' || BASE || '/' || PLUSMINUS from INVENTORYITEMIZE where "
                    "DESCRIPTION='Early booking'")
                  .toString(),
              QStringLiteral("200/10000/F"));
    // Sums in hundredths over a line's items, with each amount multiplied by its quantity. For the
    // cruise, 300000 less the 20000 of the early booking item leaves 280000, or 2,800.00. The
    // travel category decides whether the unit or the per-person columns are filled, and the other
    // set is expected to stay 0.
    const struct
    {
        const char *groupID;
        const char *column;
        qint64 expected;
    } sums[] = {
        {"grp-sea-27", "PERPERSONBASE", 3 * 100000 - 2 * 10000},
        {"grp-sea-27", "PERPERSONTAX", 3 * 5000},
        {"grp-sea-27", "PERPERSONCOMM", 3 * 10000},
        {"grp-sea-27", "UNITBASE", 0},
        // Air is priced per unit; an item quantity that is not a number counts once.
        {"GRP-AIR-27", "UNITBASE", 30000},
        {"GRP-AIR-27", "UNITTAX", 2000},
        {"GRP-AIR-27", "PERPERSONBASE", 0},
        // Car is priced per person.
        {"GRP-CAR-27", "PERPERSONBASE", 9000},
        {"GRP-CAR-27", "UNITBASE", 0},
    };
    for (const auto &sum : sums)
        EXPECT_EQ(detailValue(QString::fromLatin1(sum.groupID), sum.column), sum.expected)
            << sum.groupID << " " << sum.column;
    // A DURATION element wins over the dates.
    EXPECT_EQ(value("select DURATION from INVENTORY where GROUPID='GRP-AIR-27'").toInt(), 10);
    // Skip links nothing.
    EXPECT_EQ(count("select count(*) from INVENTORYMARKETING"), 0);
}

TEST_F(GroupContractImportTest, CheckInTimeIsAddedToTheStartDate)
{
    QString text = fixture("three_categories.xml");
    // Dates are written month, day, year, so this is May 30, 2027. Two days of May and eight of
    // June make the 10 days expected below.
    text.replace(QStringLiteral("<CHECKINTIME>"), QStringLiteral("<STARTDATE>05302027</STARTDATE><CHECKINTIME>"));
    ASSERT_TRUE(m_import->ImportXML(text, Provider));
    EXPECT_EQ(value("select CHECKINTIME from INVENTORY where GROUPID='grp-sea-27'").toDateTime(),
              QDateTime(QDate(2027, 5, 30), QTime(14, 30)));
    // The contract's own STARTDATE is kept; its days run to the itinerary's end.
    EXPECT_EQ(value("select DURATION from INVENTORY where GROUPID='grp-sea-27'").toInt(), 10);
}

TEST_F(GroupContractImportTest, AFaultAnywhereSavesNothingOfTheDocument)
{
    // Each entry must leave the inventory empty. The large numbers sit just past a limit or would
    // wrap into something valid: 4294967300 is 2^32 + 4, which cut to 32 bits would read as
    // category 4, and 2147483648 is one more than a signed 32-bit column holds.
    const struct
    {
        const char *name;
        // Builds the document only when its case runs. For item quantities the limit applies after
        // scaling to hundredths: 99999999999999999 times 100 no longer fits in 64 bits, while
        // -21474837 gives -2147483700, which fits there but lies below the 32-bit minimum of
        // -2147483648.
        std::function<QString()> text;
        bool vendorFound;
        // Text the agent is expected to be shown. When this and `error` are both empty the import
        // just returns false, as when no vendor was chosen.
        QString message;
        // Part of the exception's text; empty means that no exception may be thrown.
        QString error;
    } cases[] = {
        {"empty travel category", [] { return fixture("empty_travelcategory.xml"); }, true, {},
         QStringLiteral("TRAVELCATEGORY of INVENTORY 2 is not a number: ''")},
        {"travel category not a number",
         [] { return fixture("empty_travelcategory.xml").replace("<TRAVELCATEGORY></", "<TRAVELCATEGORY>x</"); }, true,
         {}, QStringLiteral("TRAVELCATEGORY of INVENTORY 2 is not a number: 'x'")},
        // Numbers too large to keep are refused by name before anything is written.
        {"travel category beyond 32 bits",
         [] { return fixture("three_categories.xml").replace("<TRAVELCATEGORY>3</", "<TRAVELCATEGORY>4294967300</"); },
         true, {}, QStringLiteral("TRAVELCATEGORY of INVENTORY 3 is no travel category: '4294967300'")},
        {"line quantity beyond its column", [] { return withBalconyUnits("2147483648"); }, true, {},
         QStringLiteral("QUANTITY of INVDETAIL 1 of INVENTORY 1 is more units than a line can hold: '2147483648'")},
        {"line quantity beyond 64 bits", [] { return withBalconyUnits("99999999999999999999"); }, true, {},
         QStringLiteral("QUANTITY of INVDETAIL 1 of INVENTORY 1 is more units than a line can hold: "
                        "'99999999999999999999'")},
        {"item quantity whose hundredths overflow",
         [] { return fixture("three_categories.xml").replace("<QUANTITY>x</", "<QUANTITY>99999999999999999</"); }, true,
         {},
         QStringLiteral("QUANTITY of ITEMAMOUNT 1 of INVDETAIL 1 of INVENTORY 2 is more than an item amount can hold: "
                        "'99999999999999999'")},
        {"item quantity whose hundredths pass the column",
         [] { return fixture("three_categories.xml").replace("<QUANTITY>x</", "<QUANTITY>-21474837</"); }, true, {},
         QStringLiteral("QUANTITY of ITEMAMOUNT 1 of INVDETAIL 1 of INVENTORY 2 is more than an item amount can hold: "
                        "'-21474837'")},
        {"vendor not chosen", [] { return fixture("two_by_three.xml"); }, false, {}, {}},
        {"no contract in the text", [] { return QStringLiteral("<html>nothing here</html>"); }, true,
         QString::fromLatin1(GroupContractImport::NotAvailableText), {}},
        {"external entity",
         [] {
             // The group ID is replaced by a reference to an external entity. A document type in
             // front of the list is expected to get the same answer as a text without any
             // contract.
             return QStringLiteral("<!DOCTYPE INVENTORYLIST [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>")
                    + fixture("two_by_three.xml").replace("Fjord-1", "&e;");
         },
         true, QString::fromLatin1(GroupContractImport::NotAvailableText), {}},
        {"document type inside the list",
         [] {
             // Here the declaration comes after the list's opening tag, so looking only at the
             // text in front of the list would not find it.
             return QStringLiteral("<INVENTORYLIST><!DOCTYPE x><INVENTORY/></INVENTORYLIST>");
         },
         true, QString::fromLatin1(GroupContractImport::NotAvailableText), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned in place, since the importer made in SetUp goes on using this same object. It
        // also drops the messages of the case before.
        m_prompts = ContractTestPrompts();
        m_prompts.vendorFound = c.vendorFound;
        QString error;
        // Starts as true because an exception skips the assignment. The check after the call then
        // fails only for an import that returned true without throwing.
        bool imported = true;
        try {
            imported = m_import->ImportXML(c.text(), Provider);
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
        EXPECT_FALSE(imported && error.isEmpty());
        EXPECT_TRUE(error.contains(c.error)) << error.toStdString();
        // Every text contains the empty string, so the check above proves nothing for cases
        // without an expected error.
        if (c.error.isEmpty()) {
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        }
        // A fault reported by exception must not be shown through the prompts as well, so the list
        // has to be empty in those cases.
        EXPECT_EQ(m_prompts.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // Nothing is cleaned up between the cases, so rows left by one would also make the
        // following ones fail.
        EXPECT_EQ(count("select count(*) from INVENTORY"), 0);
    }
}

TEST_F(GroupContractImportTest, AContractTheServerRefusesLeavesNoneOfTheFileSaved)
{
    // The third contract blocks more places on one line than a line may hold.
    m_prompts.group = {QStringLiteral("Nordic Fjords"), true};
    // The limit is enforced while saving, after the text itself was read without complaint. The
    // first two contracts are within it, yet they must not be saved either.
    const QString failure =
        failureOf<Exception>([&] { m_import->ImportXML(fixture("three_fjords.xml"), Provider); });
    EXPECT_EQ(failure, QStringLiteral("Error Saving Inventory: Contract 3 (group ID Fjord-3), line 2: 9001 units are "
                                      "more than the 9000 one line may block."));
    // Covers the detail, unit and marketing rows too, as a partly undone save could leave those
    // behind without their inventory.
    for (const char *table : {"INVENTORY", "INVENTORYDETAIL", "INVENTORYINSTANCE", "INVENTORYMARKETING"}) {
        EXPECT_EQ(count(QStringLiteral("select count(*) from ") + QLatin1String(table)), 0) << table;
    }
    EXPECT_TRUE(m_prompts.addedGroups.isEmpty()) << "no group for inventory that was not saved";

    // At the limit the whole file is saved, linked to its new group.
    ASSERT_TRUE(m_import->ImportXML(fixture("three_fjords.xml").replace(">9001<", ">9000<"), Provider));
    EXPECT_EQ(count("select count(*) from INVENTORY"), 3);
    // One row is written per blocked unit: four lines of 2 and the changed line of 9000 make 9008.
    EXPECT_EQ(count("select count(*) from INVENTORYINSTANCE"), 2 + 2 + 2 + 2 + 9000);
    EXPECT_EQ(count("select count(*) from INVENTORYMARKETING where MARKETINGVALUE='NORDIC FJORDS'"), 3);
    EXPECT_EQ(m_prompts.addedGroups, QStringList{QStringLiteral("NORDIC FJORDS")});
}

TEST_F(GroupContractImportTest, LinkedContractsGetTheGroupUpperCasedAndTheirUnits)
{
    // The blanks around the name and its lower case are deliberate: both the saved marketing rows
    // and the name passed to AddInventoryGroup are expected trimmed and in capitals.
    m_prompts.group = {QStringLiteral(" nordic fjords "), true};
    ASSERT_TRUE(m_import->ImportXML(fixture("two_by_three.xml"), Provider));
    EXPECT_EQ(count("select count(*) from INVENTORY"), 2);
    EXPECT_EQ(count("select count(*) from INVENTORYDETAIL"), 6);
    // The join counts only units that belong to a detail line; the 6 lines hold 12 between them.
    EXPECT_EQ(count("select count(*) from INVENTORYINSTANCE I join INVENTORYDETAIL D on D.INVENTORYDETAILNO="
                    "I.INVENTORYDETAIL_LINKNO"),
              12);
    EXPECT_EQ(count("select count(*) from INVENTORYMARKETING where MARKETINGVALUE='NORDIC FJORDS' and "
                    "MARKETINGTYPE_LINKNO=1 and AGENCY_LINKNO=1"),
              2);
    // The group is announced once for the document, though two contracts were linked to it.
    EXPECT_EQ(m_prompts.addedGroups, QStringList{QStringLiteral("NORDIC FJORDS")});

    auto select = CreateClientDM<TdmSelectInventoryClient>(m_manager.get());
    QStringList ids = select->GroupIDsOfGroup(QStringLiteral("NORDIC FJORDS"));
    // Sorted because the query's order is not what is being tested; the list read further down is
    // sorted for the same reason.
    ids.sort();
    EXPECT_EQ(ids, QStringList({QStringLiteral("Fjord-1"), QStringLiteral("Fjord-2")}));
    // The contract was saved as Fjord-2, so this lookup has to ignore case. The next line shows
    // that the vendor must match as well.
    EXPECT_TRUE(select->HasVendorGroupID(Vendor, QStringLiteral("FJORD-2")));
    EXPECT_FALSE(select->HasVendorGroupID(Vendor + 1, QStringLiteral("FJORD-2")));
    // A group ID holding a quote is a value like any other.
    EXPECT_FALSE(select->HasVendorGroupID(Vendor, QStringLiteral("x' or '1'='1")));

    // The group list's entry reads the same IDs through what the inventory's client registration installs.
    RegisterInventoryClient();
    QStringList listed = GroupInventoryLinks::GroupIDs(m_manager.get(), QStringLiteral("NORDIC FJORDS"));
    listed.sort();
    EXPECT_EQ(listed, ids);
}

TEST_F(GroupContractImportTest, ASecondImportIsRefusedWhileAnotherAgencysContractIsNoDuplicate)
{
    // Same vendor and, apart from case, the same group ID as a contract in the document. Only the
    // agency differs, and that must be enough for the import to go through.
    run(QStringLiteral("insert into INVENTORY (INVENTORYNO, VENDOR_LINKNO, GROUPID, AGENCY_LINKNO) values "
                       "(990001, %1, 'fjord-1', 2)")
            .arg(Vendor));
    ASSERT_TRUE(m_import->ImportXML(fixture("two_by_three.xml"), Provider));
    EXPECT_TRUE(m_prompts.messages.isEmpty());
    EXPECT_EQ(count("select count(*) from INVENTORY where AGENCY_LINKNO=1"), 2);

    // The second contract's group ID differs only in case: still the same contract.
    EXPECT_FALSE(m_import->ImportXML(fixture("two_by_three.xml").replace("Fjord-2", "FJORD-2").replace("Fjord-1", "New-1"),
                                     Provider));
    // One known contract is enough to refuse the document: New-1 would have been new, but the
    // count below stays at 2. The refusal comes as a message and a false result, not as an
    // exception.
    EXPECT_EQ(m_prompts.messages, QStringList{QString::fromLatin1(GroupContractImport::AlreadyImportedText)});
    EXPECT_EQ(count("select count(*) from INVENTORY where AGENCY_LINKNO=1"), 2);
}

TEST_F(GroupContractImportTest, TheCopyIsKeptOnlyWhereTheGroupInventoryFolderExists)
{
    const QString contract = fixture("two_by_three.xml");
    ASSERT_TRUE(m_import->ImportXML(QStringLiteral("before ") + contract, Provider));
    // The importer does not create the GroupInventory folder. Without it the import still succeeds
    // and nothing is written.
    EXPECT_EQ(QDir(m_documents.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

    // The same contract is imported again below and would be refused as a duplicate if its rows
    // were still there.
    run("delete from INVENTORY");
    ASSERT_TRUE(QDir(m_documents.path()).mkdir(QStringLiteral("GroupInventory")));
    ASSERT_TRUE(m_import->ImportXML(QStringLiteral("before ") + contract, Provider));
    const QDir folder(QDir(m_documents.path()).filePath(QStringLiteral("GroupInventory")));
    const QStringList copies = folder.entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    // Only the shape of the name is checked, a fixed start and ten digits, because the digits are
    // not known beforehand.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^GroupInventoryXML\\d{10}\\.xml$")).match(copies.first()).hasMatch())
        << copies.first().toStdString();
    QFile copy(folder.filePath(copies.first()));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // The copy holds just the contract: the word put in front of it and the blanks around it are
    // gone.
    EXPECT_EQ(QString::fromUtf8(copy.readAll()), contract.trimmed());
}
