/*
 * Takes the header/footer module through finding, copying, editing, reverting and saving rows.
 * LoadHeaderFooters fills a dataset for one application type. Loading, finding, copying or adding
 * a row makes it current, and SaveHeaderFooter writes its arguments into that current row without
 * being given a key. This happens in memory; SaveHeaderFooters sends the pending changes to the
 * database and exchanges temporary keys for generated ones. The tests therefore look at both the
 * dataset and the table.
 */
#include "features/settings/client/tdmlocalheaderfooter.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const qint64 Agency = 1;
const qint64 OtherAgency = 2;
const int AppType = 2000;
const QString NotFound = QStringLiteral("Header/Footer Not Found");

} // namespace

class TDMLocalHeaderFooterTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from REPORTHEADERFOOTER");
        connectClient(Agency);
        m_module = CreateClientDM<TDMLocalHeaderFooter>(m_manager.get());
    }

    void TearDown() override
    {
        // The module depends on the manager, so it is released before the client is disconnected.
        m_module.reset();
        disconnectClient();
    }

    /// A header/footer row whose sections read "<section> <key>"; a branch of -1 makes it agency-wide.
    static void seed(qint64 key, int setupInd, const char *isDefault, qint64 branch = -1, qint64 agency = Agency,
                     int appType = AppType)
    {
        // Key 6 gives 'Row 6', 'H 6', 'F 6', 'RH 6' and 'RF 6', since %1 is replaced wherever it
        // stands. A copied or misplaced section can be traced to its row this way.
        run(QStringLiteral("insert into REPORTHEADERFOOTER (HEADERFOOTERNO, DESCRIPTION, BRANCH_LINKNO, SETUPIND, "
                           "ISDEFAULT, APPTYPE_LINKNO, AGENCY_LINKNO, HEADER, FOOTER, REPORTHEADER, REPORTFOOTER) "
                           "values (%1, 'Row %1', %2, %3, '%4', %5, %6, 'H %1', 'F %1', 'RH %1', 'RF %1')")
                .arg(key)
                .arg(branch < 0 ? QStringLiteral("null") : QString::number(branch))
                .arg(setupInd)
                .arg(QLatin1String(isDefault))
                .arg(appType)
                .arg(agency));
    }

    // The answer is -1 when no row is current, for example after a search that failed.
    qint64 current() const { return m_module->currentHeaderFooterNo(); }
    DataSet &rows() { return m_module->MainCDS(); }

    /// The row `key`'s default mark as the module holds it.
    QString defaultMark(qint64 key)
    {
        // The loop below moves the cursor through the whole dataset, so the position is kept and
        // restored; otherwise merely looking at a mark would change the row the test stands on.
        const Bookmark here = rows().bookmark();
        // Stays a null string when no row has the key, which differs from both "Y" and "N".
        QString mark;
        for (rows().first(); !rows().eof(); rows().next()) {
            if (rows().fieldByName("HeaderFooterNo").asLargeInt() == key)
                mark = rows().fieldByName("IsDefault").asString();
        }
        rows().gotoBookmark(here);
        return mark;
    }

    static qint64 count(const QString &sql) { return value(sql).toLongLong(); }

    std::unique_ptr<TDMLocalHeaderFooter> m_module;
};

// A stored key wins whatever the kind. Without one, the kind's default is taken, or its first row
// if none is marked. A temporary key counts only when no kind is given; if nothing fits, the
// search throws.
TEST_F(TDMLocalHeaderFooterTest, FindingARowByKeyOrByKindPrefersTheKindsDefault)
{
    seed(5, 2, "N");
    seed(6, 2, "Y");
    seed(7, 3, "N");
    seed(8, 2, "N", -1, Agency, 1); // another application type
    m_module->LoadHeaderFooters(AppType);
    const qint64 added = m_module->NewHeaderFooter();
    // Temporary keys stay below -1, because -1 already means "no kind" as an argument and "no
    // current row" as a result.
    EXPECT_LT(added, -1);

    const qint64 none = 0; // nothing found: "Header/Footer Not Found", no current row
    struct Case
    {
        const char *name;
        qint64 recNo;
        int headerType;
        qint64 found;
    };
    // Rows 5 and 6 are of kind 2 with 6 as default, and row 7 of kind 3 has no default beside it.
    // Row 8 is of kind 2 as well but belongs to another application type, so it was never loaded.
    const Case cases[] = {
        {"key whatever its kind", 5, 2, 5},
        {"key of another kind", 7, 2, 7},
        {"no key: the kind's default", 0, 2, 6},
        {"no key, no default: the kind's first row", 0, 3, 7},
        {"a temporary key is no key", added, 2, 6},
        {"a temporary key with no kind", added, -1, added},
        {"kind without rows", 0, 4, none},
        {"key not loaded", 8, -1, none},
        {"no key, no kind", 0, -1, none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.found == none) {
            EXPECT_EQ(failureOf<Exception>([&] { m_module->FindHeaderFooter(c.recNo, c.headerType); }), NotFound);
            // A failed search also drops the current row, so that a later save cannot land on the
            // row found before.
            EXPECT_EQ(current(), -1);
        } else {
            // The returned dataset stands on the row that was found, so its fields can be read
            // straight away.
            DataSet &row = m_module->FindHeaderFooter(c.recNo, c.headerType);
            EXPECT_EQ(row.fieldByName("HeaderFooterNo").asLargeInt(), c.found);
            EXPECT_EQ(current(), c.found);
        }
    }

    // Searching by kind alone follows the same order: 6 is marked as default, while 7 is merely
    // the first row of its kind.
    EXPECT_EQ(m_module->FindDefaultHeaderFooter(2).fieldByName("HeaderFooterNo").asLargeInt(), 6);
    EXPECT_EQ(m_module->FindDefaultHeaderFooter(3).fieldByName("HeaderFooterNo").asLargeInt(), 7);
    EXPECT_EQ(failureOf<Exception>([&] { m_module->FindDefaultHeaderFooter(4); }), NotFound);
    EXPECT_EQ(current(), -1);
}

// CopyHeaderFooter hands out the sections of the source and leaves a new row current; that row
// gets its contents only from the SaveHeaderFooter call that follows.
TEST_F(TDMLocalHeaderFooterTest, ACopyIsSavedAsANewRowWithTheSameSectionsAndAGeneratorKey)
{
    seed(6, 2, "Y");
    m_module->LoadHeaderFooters(AppType);
    QByteArray header, footer, reportHeader, reportFooter;
    QString desc;
    // Starts at a value no seeded row has, so the 2 expected below must come from the call.
    int setupInd = -1;

    m_module->CopyHeaderFooter(6, header, footer, reportHeader, reportFooter, desc, setupInd);

    EXPECT_EQ(header, "H 6");
    EXPECT_EQ(footer, "F 6");
    EXPECT_EQ(reportHeader, "RH 6");
    EXPECT_EQ(reportFooter, "RF 6");
    EXPECT_EQ(desc, "Row 6");
    EXPECT_EQ(setupInd, 2);
    // Already the copy's temporary key, not 6, so the save below cannot overwrite the source.
    const qint64 copy = current();
    EXPECT_LT(copy, -1);

    // The length is given because a zero byte would otherwise end the string. Both bytes must come
    // back, which shows that sections are stored as bytes and not as text.
    const QByteArray binaryFooter = footer + QByteArray("\x00\xff", 2);
    m_module->SaveHeaderFooter(header, binaryFooter, reportHeader, reportFooter, "Copy of " + desc, setupInd);
    m_module->SaveHeaderFooters();

    EXPECT_EQ(count("select count(*) from REPORTHEADERFOOTER where HEADERFOOTERNO <= 0"), 0);
    // The condition also pins the values nobody entered: the copy is not a default although row 6
    // is, and the page and margin fields are filled in.
    const QString newRow = QStringLiteral(" from REPORTHEADERFOOTER where DESCRIPTION = 'Copy of Row 6' and "
                                          "AGENCY_LINKNO = 1 and APPTYPE_LINKNO = 2000 and SETUPIND = 2 and "
                                          "ISDEFAULT = 'N' and FIRSTPAGEONLY = 'N' and LEFTMARGIN = 0");
    EXPECT_EQ(count("select count(*)" + newRow), 1);
    EXPECT_EQ(value("select HEADER" + newRow).toByteArray(), QByteArray("H 6"));
    // Five bytes: "F", a space, "6", then 0x00 and 0xff.
    EXPECT_EQ(value("select FOOTER" + newRow).toByteArray(), QByteArray("F 6\x00\xff", 5));
    EXPECT_EQ(value("select REPORTFOOTER" + newRow).toByteArray(), QByteArray("RF 6"));
}

// A default mark holds for one kind only. Saved under its own kind 2, the row keeps "Y"; moved to
// kind 3 it gets "N", so it cannot compete with a default that kind may have.
TEST_F(TDMLocalHeaderFooterTest, SavingARowUnderAnotherKindClearsItsDefaultMark)
{
    struct Case
    {
        const char *name;
        int setupInd;
        const char *mark;
    };
    const Case cases[] = {{"same kind", 2, "Y"}, {"other kind", 3, "N"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from REPORTHEADERFOOTER");
        seed(6, 2, "Y");
        m_module->LoadHeaderFooters(AppType);
        QByteArray header, footer, reportHeader, reportFooter;
        QString desc;
        int setupInd = 0;
        // Besides filling the variables, this makes row 6 the current one, which is the row that
        // SaveHeaderFooter writes.
        m_module->LoadHeaderFooter(6, header, footer, reportHeader, reportFooter, desc, setupInd);

        m_module->SaveHeaderFooter(header, footer, reportHeader, reportFooter, desc, c.setupInd);
        m_module->SaveHeaderFooters();

        EXPECT_EQ(value("select ISDEFAULT from REPORTHEADERFOOTER where HEADERFOOTERNO = 6").toString(), c.mark);
        EXPECT_EQ(count("select SETUPIND from REPORTHEADERFOOTER where HEADERFOOTERNO = 6"), c.setupInd);
    }
}

// Kind 2 starts with two defaults, so SetDefault has to clear every other mark of the kind and not
// just the first it meets. Row 4 of kind 5 must keep its own.
TEST_F(TDMLocalHeaderFooterTest, SetDefaultLeavesExactlyOneDefaultOfTheKindAndOtherKindsAlone)
{
    seed(1, 2, "Y");
    seed(2, 2, "Y");
    seed(3, 2, "N");
    seed(4, 5, "Y");
    m_module->LoadHeaderFooters(AppType);

    m_module->SetDefault(3, 2);

    EXPECT_EQ(defaultMark(1), "N");
    EXPECT_EQ(defaultMark(2), "N");
    EXPECT_EQ(defaultMark(3), "Y");
    EXPECT_EQ(defaultMark(4), "Y");
    EXPECT_EQ(rows().indexName(), "DefaultHeaderFooterIndex");
    EXPECT_EQ(m_module->FindDefaultHeaderFooter(2).fieldByName("HeaderFooterNo").asLargeInt(), 3);

    m_module->SaveHeaderFooters();
    // list() joins the keys of all rows that match, so a plain "3" proves that no second default
    // was stored.
    EXPECT_EQ(value("select list(HEADERFOOTERNO) from REPORTHEADERFOOTER where SETUPIND = 2 and ISDEFAULT = 'Y'")
                  .toString(),
              "3");
}

// NewHeaderFooter sets the point that RevertChanges goes back to, and a load or a save takes that
// point away. Without one, RevertChanges leaves the pending edits alone.
TEST_F(TDMLocalHeaderFooterTest, RevertChangesDropsOnlyWhatFollowedTheLastNewRow)
{
    seed(6, 2, "Y");
    QByteArray header, footer, reportHeader, reportFooter;
    QString desc;
    int setupInd = 0;
    // Changes nothing but the description, and only in memory: the row is loaded, which makes it
    // current, and written back with the new name.
    auto rename = [&](qint64 key, const QString &name) {
        m_module->LoadHeaderFooter(key, header, footer, reportHeader, reportFooter, desc, setupInd);
        m_module->SaveHeaderFooter(header, footer, reportHeader, reportFooter, name, setupInd);
    };

    // Right after a load there is nothing to revert to.
    m_module->LoadHeaderFooters(AppType);
    rename(6, "Edited after load");
    m_module->RevertChanges();
    EXPECT_EQ(m_module->FindHeaderFooter(6, -1).fieldByName("Description").asString(), "Edited after load");

    // A new row and the edits after it go; the edit before it stays.
    const qint64 added = m_module->NewHeaderFooter();
    rename(added, "New");
    rename(6, "Edited after new");
    // Both renames came after the new row, so they are undone together with it, while "Edited
    // after load" is older and stays.
    m_module->RevertChanges();
    EXPECT_EQ(failureOf<Exception>([&] { m_module->FindHeaderFooter(added, -1); }), NotFound);
    EXPECT_EQ(m_module->FindHeaderFooter(6, -1).fieldByName("Description").asString(), "Edited after load");

    // Right after a save neither.
    m_module->NewHeaderFooter();
    // The row added just before is saved here, so the later revert can no longer remove it; it is
    // the second of the two rows counted at the end.
    m_module->SaveHeaderFooters();
    rename(6, "Edited after save");
    m_module->RevertChanges();
    EXPECT_EQ(m_module->FindHeaderFooter(6, -1).fieldByName("Description").asString(), "Edited after save");
    EXPECT_EQ(rows().recordCount(), 2);
}

TEST_F(TDMLocalHeaderFooterTest, DeletedRowsLeaveTheDatabaseOnSaveAndOtherAgenciesKeepTheirs)
{
    seed(6, 2, "Y");
    seed(7, 2, "N");
    seed(9, 2, "Y", -1, OtherAgency);
    m_module->LoadHeaderFooters(AppType);
    // Row 9 belongs to the other agency and is not loaded.
    EXPECT_EQ(rows().recordCount(), 2);

    m_module->DeleteHeaderFooter(6);
    // Row 9 cannot be found here, so the call throws. The deletion of row 6 stays pending all the
    // same and is carried out by the save.
    EXPECT_EQ(failureOf<Exception>([&] { m_module->DeleteHeaderFooter(9); }), NotFound);
    m_module->SaveHeaderFooters();

    // Row 9 was a target of the second delete call and must still be there, beside the untouched
    // row 7.
    EXPECT_EQ(value("select list(HEADERFOOTERNO) from (select HEADERFOOTERNO from REPORTHEADERFOOTER order by 1)").toString(), "7,9");
}

// Branch 4 has row 3 of its own. Branch 7 has none, so the agency-wide rows decide, and of those
// the marked row 2 comes before row 1.
TEST_F(TDMLocalHeaderFooterTest, ABranchWithoutItsOwnRowsFallsBackToTheAgencyWideDefault)
{
    seed(1, 0, "N");
    seed(2, 0, "Y");
    seed(3, 0, "Y", 4);
    // As documents are printed: the branch's own default first, else the agency-wide one.
    auto headerFooterFor = [&](qint64 branch) {
        m_module->PrepareQuery();
        m_module->ParamByName("AppType").setValue(AppType);
        m_module->ParamByName("BranchNo").setValue(int(branch));
        m_module->ParamByName("SetupInd").setValue(0);
        m_module->RunQuery();
        if (m_module->IsEmpty()) {
            // The second query starts from PrepareQuery again and sets each parameter anew; only
            // IsGlobal is added to the first attempt.
            m_module->PrepareQuery();
            m_module->ParamByName("AppType").setValue(AppType);
            m_module->ParamByName("IsGlobal").setAsBoolean(true);
            m_module->ParamByName("BranchNo").setValue(int(branch));
            m_module->ParamByName("SetupInd").setValue(0);
            m_module->RunQuery();
        }
        return rows().fieldByName("HeaderFooterNo").asLargeInt();
    };

    EXPECT_EQ(headerFooterFor(4), 3);
    EXPECT_EQ(headerFooterFor(7), 2);
}

// The row is deleted behind the module's back, so the update finds nothing to change. The error
// must arrive without any added text, and the edit must stay pending.
TEST_F(TDMLocalHeaderFooterTest, AFailedSaveReachesTheCallerUnchangedAndKeepsTheChanges)
{
    seed(6, 2, "Y");
    m_module->LoadHeaderFooters(AppType);
    m_module->SetDefault(6, 3); // no row of kind 3 is 6: nothing changes
    EXPECT_EQ(rows().changeCount(), 0);
    QByteArray header, footer, reportHeader, reportFooter;
    QString desc;
    int setupInd = 0;
    m_module->LoadHeaderFooter(6, header, footer, reportHeader, reportFooter, desc, setupInd);
    m_module->SaveHeaderFooter(header, footer, reportHeader, reportFooter, "Lost", setupInd);
    run("delete from REPORTHEADERFOOTER where HEADERFOOTERNO = 6");

    const QString failure = failureOf<Exception>([&] { m_module->SaveHeaderFooters(); });

    EXPECT_EQ(failure, m_module->GetExceptionMsg());
    // Rules out that the comparison above passed without anything having been thrown.
    EXPECT_NE(failure, "(no failure)");
    EXPECT_EQ(rows().changeCount(), 1);
}

// After its first save the row has to count as a stored one: the second save must update it under
// its new key, not insert it again.
TEST_F(TDMLocalHeaderFooterTest, ANewRowOnceSavedCanBeChangedAndSavedAgain)
{
    m_module->LoadHeaderFooters(AppType);
    const qint64 temporary = m_module->NewHeaderFooter();
    m_module->SaveHeaderFooter("h", "f", "rh", "rf", "First", 1);
    m_module->SaveHeaderFooters();

    // Needs no condition, as SetUp emptied the table and this is the only row.
    const qint64 stored = value("select HEADERFOOTERNO from REPORTHEADERFOOTER").toLongLong();
    EXPECT_GT(stored, 0);
    // The current row follows the exchange of keys, so the temporary key is of no more use to the
    // caller, as the failing search below confirms.
    EXPECT_EQ(current(), stored);
    EXPECT_EQ(failureOf<Exception>([&] { m_module->FindHeaderFooter(temporary, -1); }), NotFound);

    m_module->FindHeaderFooter(stored, -1);
    m_module->SaveHeaderFooter("h2", "f", "rh", "rf", "Second", 1);
    m_module->SaveHeaderFooters();
    EXPECT_EQ(value("select DESCRIPTION from REPORTHEADERFOOTER").toString(), "Second");
    EXPECT_EQ(value("select HEADER from REPORTHEADERFOOTER").toByteArray(), QByteArray("h2"));
    // A single row proves that the second save was an update.
    EXPECT_EQ(count("select count(*) from REPORTHEADERFOOTER"), 1);
}
