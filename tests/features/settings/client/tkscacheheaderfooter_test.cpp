/*
 * Checks how the cache turns the session agency's header and footer rows into files, and that it
 * removes those files on ClearCache. Reading dmReportHeaderFooter loads the rows, puts the
 * agency-wide file names into GlobalSettings and lists the branch file in the module itself. The
 * tests therefore read the module first and the settings after it.
 */
#include "client/tkscache.h"

#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmreportheaderfooterclient.h"

#include "features/settings/client/cachesessionfixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The fallback text keeps a file that cannot be opened apart from an empty one, which gives an
// empty array.
QByteArray contentOf(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

} // namespace

/// The header/footer rows of the cache, their agency-wide section files named in the agency settings object.
class TKSCacheHeaderFooterTest : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1, {QStringLiteral("REPORTHEADERFOOTER")});
        // The footer bytes 00 FF 10 are not text: a copy that stopped at the zero byte or
        // converted characters would fail the later comparison.
        run("insert into REPORTHEADERFOOTER (HEADERFOOTERNO, AGENCY_LINKNO, APPTYPE_LINKNO, SETUPIND, HEADER, "
            "REPORTFOOTER) values (11, 1, 2000, 1, 'itinerary', x'00FF10')");
        run("insert into REPORTHEADERFOOTER (HEADERFOOTERNO, AGENCY_LINKNO, APPTYPE_LINKNO, SETUPIND, BRANCH_LINKNO, "
            "HEADER) values (12, 1, 2000, 0, 7, 'branch 7')");
        // Row 13 differs from row 11 in APPTYPE_LINKNO but shares its SETUPIND, so without a
        // filter on the application type it could take the place of 'itinerary'.
        run("insert into REPORTHEADERFOOTER (HEADERFOOTERNO, AGENCY_LINKNO, APPTYPE_LINKNO, SETUPIND, HEADER) "
            "values (13, 1, 1, 1, 'back office')");
        run("insert into REPORTHEADERFOOTER (HEADERFOOTERNO, AGENCY_LINKNO, APPTYPE_LINKNO, SETUPIND, HEADER) "
            "values (21, 2, 2000, 2, 'other agency')");
        m_cache = makeCache();
    }
};

TEST_F(TKSCacheHeaderFooterTest, TheProductsRowsAreCachedOnceAsFilesAndGoWithAClear)
{
    EXPECT_FALSE(m_cache->IsCreated(TKSCache::Item::ReportHeaderFooter));
    TdmReportHeaderFooterClient &headerFooters = m_cache->dmReportHeaderFooter();
    TKSGlobalSettings &settings = m_cache->GlobalSettings();
    // The names are copied as strings, since the test still needs them after the clear to see that
    // the files are gone.
    const QString itinHeader = settings.GlobalItinHeader;
    const QString itinRepFooter = settings.GlobalItinRepFooter;
    EXPECT_EQ(contentOf(itinHeader), QByteArray("itinerary"));
    EXPECT_EQ(contentOf(itinRepFooter), QByteArray::fromHex("00FF10"));
    EXPECT_TRUE(settings.GlobalTripHeader.isEmpty()) << "another agency's row";
    // An assertion that stops the test, because text(0) below needs an entry.
    ASSERT_EQ(headerFooters.InvoiceHeaderList().count(), 1);
    const QString branchHeader = headerFooters.InvoiceHeaderList().text(0);
    EXPECT_EQ(contentOf(branchHeader), QByteArray("branch 7"));

    run("update REPORTHEADERFOOTER set HEADER = 'changed' where HEADERFOOTERNO = 11");
    EXPECT_EQ(&m_cache->dmReportHeaderFooter(), &headerFooters);
    EXPECT_EQ(m_cache->GlobalSettings().GlobalItinHeader, itinHeader) << "not loaded again";

    // A new login must not print the last one's sections: the files go with the clear.
    m_cache->ClearCache();
    EXPECT_FALSE(m_cache->IsCreated(TKSCache::Item::ReportHeaderFooter));
    for (const QString &file : {itinHeader, itinRepFooter, branchHeader})
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();

    m_cache->dmReportHeaderFooter();
    // The update made before the clear shows only now, in a newly written file.
    EXPECT_EQ(contentOf(m_cache->GlobalSettings().GlobalItinHeader), QByteArray("changed"));
}
