/*
 * Checks the module for destinations grouped by region, together with the region module it owns.
 * The fixture fills both tables and loads once, so the first tests read ready lists, while a test
 * that adds rows must load again to see them. Istanbul is stored under two regions on purpose and
 * shows how repeated names are handled in each list. The remaining tests narrow the destinations
 * by a region number or by a comma list of region names.
 */
#include "features/reference/client/tdmdestbyregionclient.h"

#include "client/tdmappserverclient.h"
#include "util/lookuplist.h"

#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

/// The entries of a list as "text=object", in order.
QStringList entriesOf(const LookupList &list)
{
    QStringList entries;
    for (const LookupList::Item &item : list)
        entries << item.text + u'=' + QString::number(item.object);
    return entries;
}

} // namespace

class TdmDestByRegionClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from DESTBYREGION");
        run("delete from REGION");
        for (const char *region : {"(1, 'Europe')", "(2, 'Asia')", "(3, 'Africa')", "(12, 'World')"})
            run(QStringLiteral("insert into REGION (REGIONNO, REGIONSTR) values %1").arg(QLatin1String(region)));
        // Istanbul stands in two regions, first in Europe.
        for (const char *destination : {"(10, 'Rome', 1)", "(11, 'Istanbul', 1)", "(12, 'Paris', 1)",
                                        "(13, 'Tokyo', 2)", "(14, 'Istanbul', 2)"})
            run(QStringLiteral("insert into DESTBYREGION (DESTBYREGIONNO, DESTBYREGIONSTR, REGION_LINKNO) values %1")
                    .arg(QLatin1String(destination)));
        connectClient(1);
        m_module = CreateClientDM<TdmDestByRegionClient>(m_manager.get());
        m_module->PrepareQuery();
        m_module->LoadDestByRegions();
    }

    void TearDown() override
    {
        m_module.reset();
        disconnectClient();
    }

    std::unique_ptr<TdmDestByRegionClient> m_module;
};

TEST_F(TdmDestByRegionClientTest, ListsEveryDestinationOnceAndEveryRowWithItsRegion)
{
    // A repeated name is listed once with the number of its first row, so Istanbul carries 11 and
    // not 14.
    EXPECT_EQ(entriesOf(m_module->DestinationNoDupsList()),
              (QStringList{"Istanbul=11", "Paris=12", "Rome=10", "Tokyo=13"}));
    // The object here is the region number and not the destination number, which is why Istanbul
    // appears twice, with 1 and 2.
    EXPECT_EQ(entriesOf(m_module->DestByRegionItemList()),
              (QStringList{"Istanbul=1", "Istanbul=2", "Paris=1", "Rome=1", "Tokyo=2"}));
}

TEST_F(TdmDestByRegionClientTest, RegionsAreListedAfterAnEmptyEntryAndFoundByNumber)
{
    TdmRegionClient &regions = m_module->dmRegion();
    // The accessor hands out the same object each time, so the reference taken above stays usable
    // across the reload further down.
    EXPECT_EQ(&m_module->dmRegion(), &regions);
    EXPECT_EQ(entriesOf(regions.RegionsList()), (QStringList{"=0", "Africa=3", "Asia=2", "Europe=1", "World=12"}));
    const struct
    {
        qint64 regionNo;
        const char *name;
    } cases[] = {{2, "Asia"}, {12, "World"}, {0, ""}, {99, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.regionNo);
        EXPECT_EQ(regions.GetRegion(c.regionNo), QLatin1String(c.name));
    }

    run("insert into REGION (REGIONNO, REGIONSTR) values (4, 'Oceania')");
    // The lookup answers from what was loaded, not from the table, so the new region is unknown
    // until the next load.
    EXPECT_EQ(regions.GetRegion(4), QString());
    m_module->LoadDestByRegions();
    EXPECT_EQ(regions.GetRegion(4), QStringLiteral("Oceania")) << "loading the destinations loads the regions again";
}

TEST_F(TdmDestByRegionClientTest, DestinationsOfOneRegionByNumber)
{
    const QStringList all{"Istanbul=11", "Paris=12", "Rome=10", "Tokyo=13"};
    const struct
    {
        qint64 regionNo;
        QStringList expected;
    } cases[] = {
        {0, all},
        {-5, all},
        {12, all},
        {1, {"Istanbul=11", "Paris=12", "Rome=10"}},
        // Istanbul carries the number of its first row, whichever region asks.
        {2, {"Istanbul=11", "Tokyo=13"}},
        {3, {}},
        {99, {}},
    };
    // One list serves all the cases and starts with a foreign entry, so every call has to replace
    // the content for the comparison to hold.
    LookupList target;
    target.add(QStringLiteral("left over"), 1);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.regionNo);
        m_module->LoadDestinationsListForRegion(c.regionNo, target);
        EXPECT_EQ(entriesOf(target), c.expected);
    }
}

TEST_F(TdmDestByRegionClientTest, DestinationsOfTheRegionsOfACommaList)
{
    const QStringList all{"Istanbul=11", "Paris=12", "Rome=10", "Tokyo=13"};
    const QStringList asia{"Istanbul=11", "Tokyo=13"};
    const QStringList europe{"Istanbul=11", "Paris=12", "Rome=10"};
    const struct
    {
        const char *regions;
        QStringList expected;
    } cases[] = {
        {"", all},
        {"World", all},
        {"Asia,World", all},
        {" Asia,World ", all},
        {"Asia,Europe", asia + europe},
        {"asia", asia},
        // After ", " a piece starts with the space and names no region.
        {"Europe, Asia", europe},
        {"Asia, World", asia},
        {"Africa", {}},
        {"Atlantis", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.regions);
        LookupList target;
        m_module->LoadDestinationsCheckListForRegion(QString::fromLatin1(c.regions), target);
        EXPECT_EQ(entriesOf(target), c.expected);
    }
}

TEST_F(TdmDestByRegionClientTest, ANewDestinationIsSavedWithAGeneratorKeyAndListedAfterTheNextLoad)
{
    const qint64 key = m_module->InsertDestByRegion();
    DataSet &rows = m_module->GetMainQueryDataset();
    rows.fieldByName(QStringLiteral("DESTBYREGIONSTR")).setAsString(QStringLiteral("Cairo"));
    // Region 3, Africa, has no destinations in the fixture, so its list can later hold nothing but
    // the new row.
    rows.fieldByName(QStringLiteral("REGION_LINKNO")).setAsLargeInt(3);
    rows.post();
    EXPECT_LT(key, 0);

    m_module->ApplyUpdates(QStringLiteral("Destinations"));
    m_module->LoadDestByRegions();
    LookupList africa;
    m_module->LoadDestinationsListForRegion(3, africa);
    // The generator's value is not known beforehand, so the stored key is read back and used to
    // build the expected entry. It must be positive, unlike the temporary key from the insert.
    const qint64 stored = value("select DESTBYREGIONNO from DESTBYREGION where DESTBYREGIONSTR = 'Cairo'").toLongLong();
    EXPECT_GT(stored, 0);
    EXPECT_EQ(entriesOf(africa), QStringList{QStringLiteral("Cairo=%1").arg(stored)});
}
