/*
 * Checks a module that writes the sections of REPORTHEADERFOOTER rows to temporary files and hands
 * out their names. Names of agency-wide rows go to the KeptNames object that the fixture owns,
 * others to lists inside the module, and SectionFile looks a name up. Each seeded row derives its
 * contents from its own key, so the bytes or margins a test gets back tell which row they came
 * from. The usual order is to set the names object, prepare the query, set its parameter and load.
 */
#include "features/settings/client/tdmreportheaderfooterclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"

#include "client/clientmodulefixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

using Section = HeaderFooterSection;

// The agency-wide names as the agency settings object keeps them, for kinds 0 to 6.
class KeptNames : public HeaderFooterFileNames
{
public:
    // The module writes names through the returned pointer. Asking for a name creates it empty,
    // and the pointer stays valid while others are added, because a std::map does not move its
    // elements. Kinds outside 0 to 6 have no name and give null.
    QString *sectionFileName(int setupInd, Section section) override
    {
        if (setupInd < 0 || setupInd > 6)
            return nullptr;
        return &m_names[{setupInd, section}];
    }
    // Dereferences without a check, so it may be called for kinds 0 to 6 only.
    QString name(int setupInd, Section section) { return *sectionFileName(setupInd, section); }

private:
    std::map<std::pair<int, Section>, QString> m_names;
};

namespace {

QByteArray fileBytes(const QString &fileName)
{
    QFile file(fileName);
    // A file that cannot be opened must not look like an empty one, since a null section is
    // expected to leave an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

QByteArray binaryOf(qint64 key)
{
    QByteArray bytes;
    // The cast wraps, so all 256 byte values occur once, zero included, and a header cut at a zero
    // byte or converted as text would not compare equal. For key 104 the bytes start at 104 and
    // reach zero at index 152.
    for (int i = 0; i < 256; ++i)
        bytes.append(char(key + i));
    return bytes;
}

// An entry's object is the branch number, with 0 for the agency-wide row, and its text is the file
// name.
QList<qint64> branchesOf(const LookupList &list)
{
    QList<qint64> result;
    for (qsizetype i = 0; i < list.count(); ++i)
        result << list.object(i);
    return result;
}

} // namespace

class TdmReportHeaderFooterClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from REPORTHEADERFOOTER");
        // key, agency, kind, branch, template
        seedRow(101, 1, 0, "null", "null"); // agency-wide invoice
        seedRow(102, 1, 0, "7", "null");    // invoice of branch 7
        // Has the same agency, kind and branch as row 102. A lookup that ignored the template
        // would find this row first and return a left margin of 0.99 instead of 0.102.
        seedRow(99, 1, 0, "7", "55");       // branch 7's invoice row of template 55, read first
        seedRow(104, 1, 5, "null", "null"); // agency-wide receipt
        seedRow(105, 1, 5, "4", "null");    // receipt of branch 4
        seedRow(106, 1, 1, "3", "null");    // itinerary of branch 3
        seedRow(107, 1, 3, "null", "55");   // template 55's own sections
        seedRow(108, 1, 3, "null", "null"); // document templates' sections
        // Another agency's receipt for the same branch as row 105; a left margin of 0.201 would
        // betray that it was read.
        seedRow(201, 2, 5, "4", "null");
        connectClient(1);
    }

    void TearDown() override { disconnectClient(); }

    static void seedRow(qint64 key, qint64 agency, int kind, const char *branch, const char *docTemp)
    {
        // Key 105 gives the footer 'f105', the report header 'rh105' and the margins 0.105, 1.105,
        // 2.105 and 3.105. The report footer is not named and stays null. Branch and template are
        // pasted in as SQL text, which lets callers pass "null". The page indicators 0 and 2
        // differ from the 1 that is returned when no row is found.
        run(QStringLiteral("insert into REPORTHEADERFOOTER (HEADERFOOTERNO, AGENCY_LINKNO, APPTYPE_LINKNO, SETUPIND, "
                           "BRANCH_LINKNO, DOCTEMP_LINKNO, HEADER, FOOTER, REPORTHEADER, LEFTMARGIN, TOPMARGIN, "
                           "RIGHTMARGIN, BOTTOMMARGIN, HEADERPAGEIND, FOOTERPAGEIND) values "
                           "(%1, %2, 2000, %3, %4, %5, x'%6', 'f%1', 'rh%1', 0.%1, 1.%1, 2.%1, 3.%1, 0, 2)")
                .arg(key)
                .arg(agency)
                .arg(kind)
                .arg(QLatin1String(branch), QLatin1String(docTemp), QString::fromLatin1(binaryOf(key).toHex())));
    }

    std::unique_ptr<TdmReportHeaderFooterClient> loaded()
    {
        auto module = CreateClientDM<TdmReportHeaderFooterClient>(m_manager.get());
        // Must come before the load, which already stores names of agency-wide sections through
        // this object.
        module->SetGlobalFileNames(&m_names);
        module->PrepareQuery();
        module->ParamByName(QStringLiteral("GETALLAPP")).setValue(1);
        module->LoadReportHeaderFooters();
        return module;
    }

    // Belongs to the fixture and so outlives the modules, which are locals of the tests. A module
    // still writes to it while being destroyed, when it blanks its names.
    KeptNames m_names;
};

TEST_F(TdmReportHeaderFooterClientTest, TheFilesHoldTheSectionsBytes)
{
    auto module = loaded();
    // Agency-wide receipt and the document templates' own row: kept names.
    EXPECT_EQ(fileBytes(m_names.name(5, Section::PageHeader)), binaryOf(104));
    EXPECT_EQ(fileBytes(m_names.name(5, Section::PageFooter)), QByteArray("f104"));
    EXPECT_EQ(fileBytes(m_names.name(5, Section::ReportHeader)), QByteArray("rh104"));
    EXPECT_EQ(fileBytes(m_names.name(5, Section::ReportFooter)), QByteArray()) << "a null section: an empty file";
    EXPECT_EQ(fileBytes(m_names.name(3, Section::PageHeader)), binaryOf(108));
    EXPECT_TRUE(QFileInfo(m_names.name(5, Section::PageHeader)).fileName().startsWith(QStringLiteral("TMP")));

    // Invoice rows are listed (the agency-wide one as branch 0, the template's not), so are other kinds'
    // branch rows.
    EXPECT_EQ(branchesOf(module->InvoiceHeaderList()), (QList<qint64>{0, 7}));
    // Index 1 is branch 7, after the agency-wide entry. The text 'rh102' and not 'rh99' shows that
    // the template's row was passed over.
    EXPECT_EQ(fileBytes(module->InvoiceRepHeaderList().text(1)), QByteArray("rh102"));
    module->CacheHeaderFooterRecord(7, 0);
    EXPECT_EQ(fileBytes(module->SectionFile(7, 0, Section::PageHeader)), binaryOf(102));
    EXPECT_EQ(branchesOf(module->ItinFooterList()), QList<qint64>{3});
    EXPECT_EQ(fileBytes(module->ItinFooterList().text(0)), QByteArray("f106"));
    EXPECT_TRUE(module->ReceiptHeaderList().isEmpty()) << "branch receipts wait for CacheHeaderFooterRecord";
    // The agency-wide invoice went into the list as branch 0, so the load leaves its kept name
    // empty.
    EXPECT_TRUE(m_names.name(0, Section::PageHeader).isEmpty());
}

TEST_F(TdmReportHeaderFooterClientTest, AReceiptOfABranchFindsItsFilesOnceCachedAndOtherBranchesTheGlobalOnes)
{
    auto module = loaded();
    const QString global = m_names.name(5, Section::PageHeader);
    // Nothing is cached for branch 4 yet, so the lookup falls back to the agency-wide file, as it
    // does for branch 9 below, which has no row at all.
    EXPECT_EQ(module->SectionFile(4, 5, Section::PageHeader), global);

    module->CacheHeaderFooterRecord(4, 5);
    EXPECT_EQ(branchesOf(module->ReceiptHeaderList()), QList<qint64>{4});
    EXPECT_EQ(branchesOf(module->ReceiptRepFooterList()), QList<qint64>{4});
    const QString branchFile = module->SectionFile(4, 5, Section::PageHeader);
    EXPECT_NE(branchFile, global);
    EXPECT_EQ(fileBytes(branchFile), binaryOf(105));
    EXPECT_EQ(module->SectionFile(9, 5, Section::PageHeader), global);
    EXPECT_EQ(fileBytes(global), binaryOf(104));
    EXPECT_EQ(module->GetMainQueryDataset().recNo(), 1) << "back on the first row";

    // Caching again reuses the branch's entry; caching the agency-wide row rewrites the kept name.
    run("update REPORTHEADERFOOTER set HEADER = 'changed' where HEADERFOOTERNO in (104, 105)");
    module->PrepareQuery();
    module->ParamByName(QStringLiteral("GETALLAPP")).setValue(1);
    module->RunQuery();
    module->CacheHeaderFooterRecord(4, 5);
    // Branch -1 stands for the agency-wide row.
    module->CacheHeaderFooterRecord(-1, 5);
    EXPECT_EQ(module->ReceiptHeaderList().count(), 1);
    // Read under the name obtained before the change, so the existing file must have been
    // rewritten and not replaced by one with a new name.
    EXPECT_EQ(fileBytes(branchFile), QByteArray("changed"));
    EXPECT_EQ(m_names.name(5, Section::PageHeader), global);
    EXPECT_EQ(fileBytes(global), QByteArray("changed"));

    // A kind without a kept name yet gets one.
    module->CacheHeaderFooterRecord(-1, 0);
    EXPECT_EQ(fileBytes(module->SectionFile(-1, 0, Section::PageHeader)), binaryOf(101));
}

TEST_F(TdmReportHeaderFooterClientTest, LoadingTwiceAppendsAndLookUpsKeepTheFirstSet)
{
    auto module = loaded();
    const QString first = module->SectionFile(7, 0, Section::PageFooter);
    run("update REPORTHEADERFOOTER set FOOTER = 'second' where HEADERFOOTERNO = 102");
    module->PrepareQuery();
    module->ParamByName(QStringLiteral("GETALLAPP")).setValue(1);
    module->LoadReportHeaderFooters();

    // The second load adds its entries behind the first ones. SectionFile takes the first match,
    // index 1, whose file still holds the old footer, while the new text is in the file at index
    // 3.
    EXPECT_EQ(branchesOf(module->InvoiceFooterList()), (QList<qint64>{0, 7, 0, 7}));
    EXPECT_EQ(module->SectionFile(7, 0, Section::PageFooter), first);
    EXPECT_EQ(fileBytes(first), QByteArray("f102"));
    EXPECT_EQ(fileBytes(module->InvoiceFooterList().text(3)), QByteArray("second"));
}

TEST_F(TdmReportHeaderFooterClientTest, MarginsAndIndicatorsComeFromTheBranchsRowWithoutTemplate)
{
    struct Case
    {
        const char *name;
        int branch;
        int kind;
        int header, footer;
        double left, top, right, bottom;
    };
    // Where no row fits, both indicators are 1 and the margins are 0.5, 1.0, 0.5 and 1.0. No
    // seeded row has these values, so a fallback cannot be mistaken for a row.
    const Case cases[] = {
        {"branch 7's invoice row, not its template row", 7, 0, 0, 2, 0.102, 1.102, 2.102, 3.102},
        {"the agency-wide invoice row", -1, 0, 0, 2, 0.101, 1.101, 2.101, 3.101},
        {"a branch without a row of the kind", 9, 0, 1, 1, 0.5, 1.0, 0.5, 1.0},
        {"a template's row gives none", -1, 1, 1, 1, 0.5, 1.0, 0.5, 1.0},
        {"branch 4's receipt row of the session's agency", 4, 5, 0, 2, 0.105, 1.105, 2.105, 3.105},
    };
    // Turns template 55's row into one of kind 1 without a branch. It is then the only such row,
    // so the lookup for branch -1 and kind 1 would pick it up if it ignored the template.
    run("update REPORTHEADERFOOTER set SETUPIND = 1 where HEADERFOOTERNO = 107");
    // Not loaded yet: the first call loads every row of the product.
    auto module = CreateClientDM<TdmReportHeaderFooterClient>(m_manager.get());
    module->SetGlobalFileNames(&m_names);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects -9, so an output that the call leaves unset is noticed.
        int header = -9;
        int footer = -9;
        double left = -9;
        double top = -9;
        double right = -9;
        double bottom = -9;
        module->GetMarginsHeaderFooterIndicator(c.branch, c.kind, header, footer, left, top, right, bottom);
        EXPECT_EQ(header, c.header);
        EXPECT_EQ(footer, c.footer);
        EXPECT_DOUBLE_EQ(left, c.left);
        EXPECT_DOUBLE_EQ(top, c.top);
        EXPECT_DOUBLE_EQ(right, c.right);
        EXPECT_DOUBLE_EQ(bottom, c.bottom);
        EXPECT_EQ(module->GetMainQueryDataset().recNo(), 1);
    }
    // Five lookups have run by now; a second load would have made the list 0, 7, 0, 7.
    EXPECT_EQ(branchesOf(module->InvoiceHeaderList()), (QList<qint64>{0, 7})) << "loaded once";
}

TEST_F(TdmReportHeaderFooterClientTest, InvoiceMarginsAreTheAgencyWideInvoiceRowsAndTheDatasetIsClosedAfter)
{
    auto module = loaded();
    double left = -1;
    double top = -1;
    double right = -1;
    double bottom = -1;
    // Despite its name the call fills the four arguments, here from row 101.
    module->SetInvoiceMargins(left, top, right, bottom);
    EXPECT_DOUBLE_EQ(left, 0.101);
    EXPECT_DOUBLE_EQ(top, 1.101);
    EXPECT_DOUBLE_EQ(right, 2.101);
    EXPECT_DOUBLE_EQ(bottom, 3.101);
    EXPECT_FALSE(module->GetMainQueryDataset().isActive());

    run("delete from REPORTHEADERFOOTER where HEADERFOOTERNO = 101");
    // The row was deleted by SQL and the dataset was closed, so the values must come from a new
    // query. Without a row all four are zero, unlike the 0.5 and 1.0 that
    // GetMarginsHeaderFooterIndicator falls back to.
    module->SetInvoiceMargins(left, top, right, bottom);
    EXPECT_EQ(QList<double>({left, top, right, bottom}), QList<double>({0, 0, 0, 0}));
}

TEST_F(TdmReportHeaderFooterClientTest, NewRowsTakeDistinctTemporaryKeysAndTheReprintDefaultIsAsked)
{
    auto module = loaded();
    const qint64 first = module->InsertReportHeaderFooter();
    // The first new row stays in the dataset and the second is cancelled. Both keys are negative,
    // so they cannot collide with the seeded ones, which are positive.
    module->GetMainQueryDataset().post();
    const qint64 second = module->InsertReportHeaderFooter();
    module->GetMainQueryDataset().cancel();
    EXPECT_LT(first, 0);
    EXPECT_LT(second, 0);
    EXPECT_NE(first, second);

    EXPECT_EQ(module->VQZInvReprintHeaderFooterNo(), 0);
    // Inserted after the module was loaded and found without a reload, so the answer comes from
    // the table and not from the loaded rows. Before this insert the answer is 0.
    run("insert into REPORTHEADERFOOTER (HEADERFOOTERNO, AGENCY_LINKNO, APPTYPE_LINKNO, SETUPIND, ISDEFAULT) "
        "values (301, 1, 1, 1, 'Y')");
    EXPECT_EQ(module->VQZInvReprintHeaderFooterNo(), 301);
}

TEST_F(TdmReportHeaderFooterClientTest, TheFilesGoWithTheModuleAndTheirKeptNamesAreBlanked)
{
    auto module = loaded();
    module->CacheHeaderFooterRecord(4, 5);
    // Copied now, because destroying the module blanks the kept name and takes its lists away.
    const QString global = m_names.name(5, Section::PageHeader);
    const QString branch = module->SectionFile(4, 5, Section::PageHeader);
    const QString listed = module->InvoiceHeaderList().text(0);
    // A name another module wrote meanwhile stays.
    *m_names.sectionFileName(4, Section::PageHeader) = QStringLiteral("elsewhere");
    // The files must exist here, or their absence after the reset would prove nothing.
    for (const QString &file : {global, branch, listed})
        ASSERT_TRUE(QFile::exists(file)) << file.toStdString();

    module.reset();
    for (const QString &file : {global, branch, listed})
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
    EXPECT_TRUE(m_names.name(5, Section::PageHeader).isEmpty());
    EXPECT_EQ(m_names.name(4, Section::PageHeader), QStringLiteral("elsewhere"));
}
