/*
 * Runs the branch module against a real Firebird database and checks what it stores, loads and
 * copies. Rows are seeded with plain SQL, loaded with LoadBranch, changed through the module's
 * datasets and written with ApplyUpdates; SQL or a second module then reads the result back. The
 * session belongs to agency 1, and rows of agency 2 serve to show that work stays within the
 * session's agency. Print defaults, remarks and header/footers are picked by a kind number: 0 for
 * invoice, 1 for itinerary and 6 for proposal.
 */
#include "features/settings/client/tdmbranchclient.h"

#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/settings/client/tresinvsettings.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"
#include "common/qtprinters.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const qint64 FirstBranchAgency = 1;
const qint64 SecondBranchAgency = 2;

/// An open dataset with the columns GetBranchItinInvoiceDefaults copies.
void openBranchRemarkList(DataSet &remarks)
{
    FieldDefs defs;
    defs.add(QStringLiteral("ITININVREMARKSNO"), ftLargeint);
    defs.add(QStringLiteral("DESCRIPTION"), ftString, 15);
    defs.add(QStringLiteral("ALWAYSINCLUDE"), ftString, 1);
    defs.add(QStringLiteral("REMARKS"), ftMemo);
    defs.add(QStringLiteral("BRANCH_LINKNO"), ftLargeint);
    remarks.setFieldDefs(defs);
    // Creates the dataset empty and open, so it can be passed on at once without a table behind
    // it.
    remarks.createDataSet();
}

// Walks the dataset from its first row and leaves the cursor at the end. Callers that need a
// current row afterwards must move to it again.
QStringList branchColumnTexts(DataSet &rows, const char *column)
{
    QStringList texts;
    for (rows.first(); !rows.eof(); rows.next())
        texts << rows.fieldByName(QLatin1String(column)).asString();
    return texts;
}

} // namespace

// Gives each test empty branch tables and one module connected for agency 1. Tests seed their own
// rows and then call LoadBranch, because the module is created before any row exists.
class TdmBranchClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Rows that point at others go first: remark instances before remarks, and BRANCH last
        // because the other tables refer to its number.
        for (const char *table :
             {"ITININVREMINSTANCE", "ITININVREMARKS", "PNRENTRY", "REPORTHEADERFOOTER", "ITININVDEFAULTS", "BRANCH"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        connectClient(FirstBranchAgency);
        m_module = newModule();
    }

    void TearDown() override
    {
        // The module was created from the connected manager, so it is released before the
        // connection is closed.
        m_module.reset();
        disconnectClient();
    }

    // A further module has its own datasets. Tests use one to read back what was really stored, or
    // as the source of a paste while m_module holds the target.
    std::unique_ptr<TdmBranchClient> newModule() { return CreateClientDM<TdmBranchClient>(m_manager.get()); }

    // Four number columns get branchNo * 10 + agency, so a value tells whose it is: branch 2 of
    // agency 1 gets 21, branch 1 gets 11. With withSettings false the branch has no print defaults
    // row. The name goes straight into the SQL text, so it must not contain a quote.
    static void seedBranch(qint64 branchNo, const QString &name, qint64 agency = FirstBranchAgency,
                           bool withSettings = true)
    {
        run(QStringLiteral("insert into BRANCH (BRANCHNO, NAME, ADDRESS, SALESINVOICENEXTNO, GLBRANCH_LINKNO, "
                           "BANK_LINKNO, SORTNO, MISC1, AGENCY_LINKNO) values (%1, '%2', 'Street of %2', %3, %3, %3, "
                           "%3, 'Misc %2', %4)")
                .arg(branchNo)
                .arg(name)
                .arg(branchNo * 10 + agency)
                .arg(agency));
        if (withSettings)
            run(QStringLiteral("insert into ITININVDEFAULTS (ITININVDEFNO, BRANCH_LINKNO, AGENCY_LINKNO, "
                               "INVSERVICEFEELABEL, ITINFORMAT) values (gen_id(ITININVDEFNO_GEN, 1), %1, %2, "
                               "'Fee %3', 2)")
                    .arg(branchNo)
                    .arg(agency)
                    .arg(name));
    }

    static void seedPNREntry(qint64 branchNo, const QString &entry, qint64 agency = FirstBranchAgency)
    {
        run(QStringLiteral("insert into PNRENTRY (ENTRYNO, BRANCH_LINKNO, CRS, ENTRY, AGENCY_LINKNO) "
                           "values (gen_id(ENTRYID_GEN, 1), %1, 'SABRE', '%2', %3)")
                .arg(branchNo)
                .arg(entry)
                .arg(agency));
    }

    // SETUPIND 0 makes this an invoice remark, found in cdsRem(Invoice). No ITININVREMINSTANCE row
    // is written, so one found later came from the module.
    static void seedRemark(qint64 branchNo, const QString &description, qint64 agency = FirstBranchAgency)
    {
        run(QStringLiteral("insert into ITININVREMARKS (ITININVREMARKSNO, BRANCH_LINKNO, DESCRIPTION, "
                           "ALWAYSINCLUDE, REMARKS, SORTNO, SETUPIND, AGENCY_LINKNO) values "
                           "(gen_id(ITININVREMARKSNO_GENERATOR, 1), %1, '%2', 'Y', 'Text of %2', 1, 0, %3)")
                .arg(branchNo)
                .arg(description)
                .arg(agency));
    }

    // The module loads rows with application type 2000; type 1 stands for the back office rows it
    // must leave alone. SETUPIND 0 puts the row in cdsHF(Invoice).
    static void seedHeaderFooter(qint64 branchNo, int appType, qint64 agency = FirstBranchAgency)
    {
        run(QStringLiteral("insert into REPORTHEADERFOOTER (HEADERFOOTERNO, BRANCH_LINKNO, SETUPIND, HEADER, FOOTER, "
                           "LEFTMARGIN, APPTYPE_LINKNO, AGENCY_LINKNO) values (gen_id(HEADERFOOTERNO_GEN, 1), %1, 0, "
                           "'head', 'foot', 1, %2, %3)")
                .arg(branchNo)
                .arg(appType)
                .arg(agency));
    }

    /// Every stored detail row of `agency`, as one text to compare before and after.
    static QString agencyRows(qint64 agency)
    {
        // Selecting from RDB$DATABASE, which has one row, gives one text. In Firebird a null part
        // makes the whole concatenation null, so the agency needs at least one row in each of the
        // five tables; otherwise two empty texts would compare equal and prove nothing.
        return value(QStringLiteral(
                         "select (select list(BRANCHNO || NAME || ADDRESS) from BRANCH where AGENCY_LINKNO=%1) || '|' "
                         "|| (select list(ENTRYNO || ENTRY || BRANCH_LINKNO) from PNRENTRY where AGENCY_LINKNO=%1) "
                         "|| '|' || (select list(ITININVREMARKSNO || DESCRIPTION) from ITININVREMARKS where "
                         "AGENCY_LINKNO=%1) || '|' || (select list(HEADERFOOTERNO || LEFTMARGIN) from "
                         "REPORTHEADERFOOTER where AGENCY_LINKNO=%1) || '|' || (select list(ITININVDEFNO || "
                         "INVSERVICEFEELABEL) from ITININVDEFAULTS where AGENCY_LINKNO=%1) from RDB$DATABASE")
                         .arg(agency))
            .toString();
    }

    static QString text(const char *sql) { return value(QLatin1String(sql)).toString(); }

    void apply(TdmBranchClient &module) { module.ApplyUpdates(QStringLiteral("Branch")); }

    std::unique_ptr<TdmBranchClient> m_module;
};

TEST_F(TdmBranchClientTest, NewBranchSavedUnchangedStoresTheNewBranchValues)
{
    // The first argument becomes the branch number, which is also returned, and the second the
    // sort number, seen as the 7 in the stored text below.
    EXPECT_EQ(m_module->NewBranch(3, 7), 3);
    apply(*m_module);

    // The expected text reads in column order: 1 for each of the three next numbers, N for active,
    // text format and invoice only, Y for summary, preview and graphics, then sort number 7 and
    // agency 1.
    EXPECT_EQ(value("select SALESINVOICENEXTNO || VOUCHERINVOICENEXTNO || REFUNDINVOICENEXTNO || ISACTIVE || "
                    "DEFAULTITININVTEXTFORMAT || DEFAULTPRINTINVONLY || DEFAULTINVINCLDSUM || DEFAULTINVPREVBEFPRINT "
                    "|| DEFAULTINVPRINTSPGRAPHICS || '/' || SORTNO || '/' || AGENCY_LINKNO from BRANCH "
                    "where BRANCHNO=3")
                  .toString(),
              QStringLiteral("111NNNYYY/7/1"));

    // A fresh module has nothing in memory, so the values below come from the saved rows.
    auto module = newModule();
    TResInvSettings settings;
    DataSet remarks;
    openBranchRemarkList(remarks);
    module->GetBranchItinInvoiceDefaults(0, 3, settings, remarks);
    EXPECT_TRUE(settings.PreviewBeforePrint);
    EXPECT_TRUE(settings.IncludeSPGraphics);
    EXPECT_TRUE(settings.PrintAllRes);
    EXPECT_FALSE(settings.InvoiceOnly);
    EXPECT_TRUE(settings.PrintSFLineItem);
    EXPECT_EQ(settings.SFLabel, QStringLiteral("Agency Fee"));
    EXPECT_EQ(settings.Language, 1);
    EXPECT_TRUE(settings.ShowAgencyCurr && settings.ShowVendorCurr && settings.ShowClientCurr);
    // The nine other line item options start off; the service fee checked above is the one that
    // starts on.
    for (bool lineItem : {settings.PrintAirLineItem, settings.PrintHotelLineItem, settings.PrintCarLineItem,
                          settings.PrintCruiseLineItem, settings.PrintInsLineItem, settings.PrintMiscLineItem,
                          settings.PrintRailLineItem, settings.PrintTourLineItem, settings.PrintTransLineItem})
        EXPECT_FALSE(lineItem);
    EXPECT_EQ(settings.BranchNo, 3);
    // Expected "11Agency FeeYN" is itinerary format 1, proposal format 1, the fee label, Y for the
    // unapplied balance and N for the voucher option.
    EXPECT_EQ(value("select ITINFORMAT || TRIPPROPFORMAT || ITINSERVICEFEELABEL || TRIPSTMTINCUNAPPBAL || "
                    "RCPTINCREMINVOUCH from ITININVDEFAULTS where BRANCH_LINKNO=3")
                  .toString(),
              QStringLiteral("11Agency FeeYN"));
}

TEST_F(TdmBranchClientTest, PrintDefaultsAppendedByAScreenHaveNoLanguageOrFormats)
{
    seedBranch(4, "Bare", FirstBranchAgency, false);
    m_module->LoadBranch(4);
    // Appending directly bypasses NewBranch, so the row gets just the defaults the dataset itself
    // supplies.
    m_module->cdsSettings().append();
    m_module->cdsSettings().post();
    apply(*m_module);

    // The first coalesce yields -1 only when the language and both formats are null. Y and N are
    // defaults that were filled in, and the final "-" shows that the summary option stayed null.
    EXPECT_EQ(value("select coalesce(INVLANGUAGE, ITINFORMAT, TRIPPROPFORMAT, -1) || INVSHOWAGENCYCURR || "
                    "INVPRINTINVONLY || coalesce(INVINCLUDESUMM, '-') from ITININVDEFAULTS where BRANCH_LINKNO=4")
                  .toString(),
              QStringLiteral("-1YN-"));
    // Without a row every option is off and the formats read as -1.
    seedBranch(5, "None", FirstBranchAgency, false);
    TResInvSettings settings;
    DataSet remarks;
    openBranchRemarkList(remarks);
    m_module->GetBranchItinInvoiceDefaults(1, 5, settings, remarks);
    EXPECT_EQ(settings.DefaultItinFormat, -1);
    EXPECT_FALSE(settings.IncludeRemarks);
}

TEST_F(TdmBranchClientTest, PastingReplacesTheDetailsAndKeepsTheTargetsOwnColumns)
{
    seedBranch(1, "Source");
    seedPNREntry(1, "S1");
    seedPNREntry(1, "S2");
    // Seeding gives both branches format 2, so the source is moved to 3 to make a copied format
    // recognisable.
    run("update ITININVDEFAULTS set ITINFORMAT=3 where BRANCH_LINKNO=1");
    seedHeaderFooter(1, 2000);
    seedRemark(1, "Source remark");
    seedBranch(2, "Target");
    // The target has three entries against the source's two, so a row that was left behind or
    // merged would show in the lists below.
    for (const char *entry : {"T1", "T2", "T3"})
        seedPNREntry(2, QLatin1String(entry));

    // Both branches have to be loaded before the paste, and one module holds one branch at a time,
    // so the source needs its own module.
    auto source = newModule();
    source->LoadBranch(1);
    m_module->LoadBranch(2);
    m_module->PasteBranchRecord(*source);

    DataSet &entries = m_module->cdsPNREntry();
    EXPECT_EQ(branchColumnTexts(entries, "ENTRY"), (QStringList{"S1", "S2"}));
    for (entries.first(); !entries.eof(); entries.next()) {
        // Pasted entries are new rows of branch 2 with temporary negative keys. Keeping the
        // source's positive keys would make them stand for the source's own rows.
        EXPECT_LT(entries.fieldByName(QStringLiteral("ENTRYNO")).asLargeInt(), 0);
        EXPECT_EQ(entries.fieldByName(QStringLiteral("BRANCH_LINKNO")).asLargeInt(), 2);
    }
    apply(*m_module);

    // Name and MISC1 come from the source, while the address, next invoice number, ledger branch,
    // bank and sort number remain the target's. The four numbers are 2 * 10 + 1 = 21; copied ones
    // would read 11.
    EXPECT_EQ(value("select NAME || '/' || ADDRESS || '/' || SALESINVOICENEXTNO || '/' || GLBRANCH_LINKNO || '/' || "
                    "BANK_LINKNO || '/' || SORTNO || '/' || MISC1 from BRANCH where BRANCHNO=2")
                  .toString(),
              QStringLiteral("Source/Street of Target/21/21/21/21/Misc Source"));
    EXPECT_EQ(
        value("select list(ENTRY) from (select ENTRY from PNRENTRY where BRANCH_LINKNO=2 order by ENTRY)").toString(),
        QStringLiteral("S1,S2"));
    EXPECT_EQ(value("select ITINFORMAT || INVSERVICEFEELABEL from ITININVDEFAULTS where BRANCH_LINKNO=2").toString(),
              QStringLiteral("3Fee Source"));
    // Copying must not move the entries: the source still has its two.
    EXPECT_EQ(value("select count(*) from PNRENTRY where BRANCH_LINKNO=1").toInt(), 2);
    EXPECT_EQ(text("select list(APPTYPE_LINKNO || HEADER || FOOTER) from REPORTHEADERFOOTER where BRANCH_LINKNO=2"),
              QStringLiteral("2000headfoot"));
    // The seeded remark had no instance row, so the join finds one only because saving the pasted
    // remark wrote it. Its type 0 matches the SETUPIND copied from the source.
    EXPECT_EQ(text("select list(r.REMARKS || i.RESREMARKSTYPE_LINKNO) from ITININVREMARKS r join ITININVREMINSTANCE i "
                   "on i.ITININVREMARKS_LINKNO=r.ITININVREMARKSNO where r.BRANCH_LINKNO=2"),
              QStringLiteral("Text of Source remark0"));
}

TEST_F(TdmBranchClientTest, NewRemarksTakeIncreasingKeysAsSortNumbersWithOneInstanceRow)
{
    seedBranch(1, "Main");
    m_module->LoadBranch(1);
    DataSet &remarks = m_module->cdsRem(TdmBranchClient::Itinerary);
    for (const char *description : {"First", "Second"}) {
        remarks.append();
        remarks.fieldByName(QStringLiteral("DESCRIPTION")).setAsString(QLatin1String(description));
        // 1 is the itinerary kind. It must match the dataset the row is added to, and it reappears
        // below as the type of the instance row.
        remarks.fieldByName(QStringLiteral("SETUPIND")).setAsInteger(1);
        remarks.post();
    }
    apply(*m_module);

    EXPECT_EQ(value("select count(*) from ITININVREMARKS where ITININVREMARKSNO<>SORTNO").toInt(), 0);
    // Ordered by key, the remarks come out in the order they were appended, so the keys were given
    // out in rising order.
    EXPECT_EQ(value("select list(DESCRIPTION) from (select DESCRIPTION from ITININVREMARKS order by "
                    "ITININVREMARKSNO)")
                  .toString(),
              QStringLiteral("First,Second"));
    // The join yields one entry per instance row, so "1,1" means one row for each of the two
    // remarks; a second instance would lengthen the list.
    EXPECT_EQ(value("select list(i.RESREMARKSTYPE_LINKNO) from ITININVREMINSTANCE i join ITININVREMARKS r on "
                    "r.ITININVREMARKSNO=i.ITININVREMARKS_LINKNO")
                  .toString(),
              QStringLiteral("1,1"));
    m_module->LoadBranch(1);
    EXPECT_EQ(branchColumnTexts(m_module->cdsRem(TdmBranchClient::Itinerary), "DESCRIPTION"),
              (QStringList{"First", "Second"}));
}

TEST_F(TdmBranchClientTest, EditsWriteOnlyTheLargeTextsTheyChanged)
{
    seedBranch(1, "Main");
    seedRemark(1, "Kept");
    seedHeaderFooter(1, 2000);
    m_module->LoadBranch(1);
    // Another workstation changes the texts after this load.
    run("update ITININVREMARKS set REMARKS='Elsewhere'");
    // The module still holds the old texts from its load. Writing them back along with the edits
    // below would undo this change.
    run("update REPORTHEADERFOOTER set HEADER='other head', FOOTER='other foot'");

    DataSet &remarks = m_module->cdsRem(TdmBranchClient::Invoice);
    remarks.edit();
    // Just the description is edited, so the save must leave the remark text out and "Elsewhere"
    // survives.
    remarks.fieldByName(QStringLiteral("DESCRIPTION")).setAsString(QStringLiteral("Renamed"));
    remarks.post();
    DataSet &headerFooter = m_module->cdsHF(TdmBranchClient::Invoice);
    headerFooter.edit();
    headerFooter.fieldByName(QStringLiteral("LEFTMARGIN")).setAsFloat(2);
    // Clearing is a change too: the footer is stored as null over "other foot", while the
    // untouched header keeps "other head".
    headerFooter.fieldByName(QStringLiteral("FOOTER")).clear();
    headerFooter.post();
    apply(*m_module);

    EXPECT_EQ(text("select DESCRIPTION || '/' || REMARKS from ITININVREMARKS"), QStringLiteral("Renamed/Elsewhere"));
    // The cast prints the margin as 2 without decimals, and coalesce keeps the null footer from
    // turning the whole text into null.
    EXPECT_EQ(text("select cast(LEFTMARGIN as integer) || '/' || HEADER || '/' || coalesce(FOOTER, 'null') "
                   "from REPORTHEADERFOOTER"),
              QStringLiteral("2/other head/null"));
}

TEST_F(TdmBranchClientTest, HeaderFootersOfTheBackOfficeAreNeitherLoadedNorChanged)
{
    seedBranch(1, "Main");
    seedHeaderFooter(1, 1);
    seedHeaderFooter(1, 2000);
    // Taken before the load, so it can be compared with whatever is left after the save.
    const QString backOffice =
        text("select HEADERFOOTERNO || LEFTMARGIN from REPORTHEADERFOOTER where APPTYPE_LINKNO=1");
    m_module->LoadBranch(1);
    DataSet &headerFooters = m_module->cdsHF(TdmBranchClient::Invoice);
    // An assertion that ends the test here, because the delete below would otherwise act on an
    // unexpected row.
    ASSERT_EQ(headerFooters.recordCount(), 1);
    headerFooters.deleteRow();
    apply(*m_module);

    EXPECT_EQ(text("select list(HEADERFOOTERNO || LEFTMARGIN) from REPORTHEADERFOOTER"), backOffice);
}

TEST_F(TdmBranchClientTest, RemarkTextsEndAtTheirFirstNulCharacter)
{
    seedBranch(1, "Main");
    m_module->LoadBranch(1);
    DataSet &remarks = m_module->cdsRem(TdmBranchClient::Proposal);
    const struct
    {
        const char *description;
        QString text;
        const char *always;
    } cases[] = {
        {"Middle", QStringLiteral("before") + QChar(u'\0') + QStringLiteral("after"), "Y"},
        {"End", QStringLiteral("whole") + QChar(u'\0'), "Y"},
        {"Not always", QStringLiteral("listed only"), "N"},
    };
    for (const auto &remark : cases) {
        remarks.append();
        remarks.fieldByName(QStringLiteral("DESCRIPTION")).setAsString(QLatin1String(remark.description));
        remarks.fieldByName(QStringLiteral("REMARKS")).setAsString(remark.text);
        remarks.fieldByName(QStringLiteral("ALWAYSINCLUDE")).setAsString(QLatin1String(remark.always));
        remarks.fieldByName(QStringLiteral("SETUPIND")).setAsInteger(6);
        remarks.post();
    }
    apply(*m_module);

    TResInvSettings settings;
    DataSet copied;
    openBranchRemarkList(copied);
    // Kind 6 picks the remarks stored with SETUPIND 6. The temporary module is gone after this
    // statement, so the checks read what it put into settings and copied.
    newModule()->GetBranchItinInvoiceDefaults(6, 1, settings, copied);
    // The dataset receives all three remarks, but FRemarks takes just those with ALWAYSINCLUDE
    // "Y", which leaves out "listed only".
    EXPECT_EQ(branchColumnTexts(copied, "REMARKS"), (QStringList{"before", "whole", "listed only"}));
    EXPECT_EQ(settings.FRemarks, (QStringList{"before", "whole"}));
}

TEST_F(TdmBranchClientTest, AProposalTakesTheItinerarysLineItemsAndAnItineraryNone)
{
    seedBranch(1, "Main");
    // One itinerary column and one invoice column are switched on, so the flags below show which
    // set of columns was read.
    run("update ITININVDEFAULTS set ITINPRINTAIRASLINE='Y', INVPRINTHOTELASLINE='Y', TRIPPROPFORMAT=2");
    DataSet remarks;
    openBranchRemarkList(remarks);
    TResInvSettings proposal;
    m_module->GetBranchItinInvoiceDefaults(6, 1, proposal, remarks);
    EXPECT_TRUE(proposal.PrintAirLineItem);
    // The hotel option is on for invoices alone, so a proposal must not pick it up.
    EXPECT_FALSE(proposal.PrintHotelLineItem);
    // Formats are stored from 1 and read from 0: the stored 2 becomes 1. This is also why a branch
    // without a defaults row reads -1.
    EXPECT_EQ(proposal.DefaultPropFormat, 1);
    TResInvSettings itinerary;
    m_module->GetBranchItinInvoiceDefaults(1, 1, itinerary, remarks);
    // Off although ITINPRINTAIRASLINE is "Y": the itinerary ignores the column that the proposal
    // uses.
    EXPECT_FALSE(itinerary.PrintAirLineItem);
    EXPECT_EQ(itinerary.DefaultItinFormat, 1);
}

TEST_F(TdmBranchClientTest, ReadersAnswerTheBranchsAccountsAndReceiptOptions)
{
    seedBranch(1, "Both");
    run("update BRANCH set BANKEFT_LINKNO=77, BANKCCMERCHANT_LINKNO=66, ARCNO=12345 where BRANCHNO=1");
    run("update ITININVDEFAULTS set RCPTINCREMINVOUCH='Y', RCPTINCREMINPAYMENT='N' where BRANCH_LINKNO=1");
    seedBranch(2, "Bank only", FirstBranchAgency, false);
    run("update BRANCH set BANK_LINKNO=null where BRANCHNO=2");
    seedBranch(3, "Bank only");
    run("update BRANCH set BANK_LINKNO=55 where BRANCHNO=3");

    EXPECT_EQ(m_module->GetEFTBank(1), 77);
    // Branch 3 has no EFT bank of its own, so its ordinary bank 55 answers. Branch 1 has one, 77,
    // which comes before its ordinary bank, and branch 2 has neither and gives -1.
    EXPECT_EQ(m_module->GetEFTBank(3), 55);
    EXPECT_EQ(m_module->GetEFTBank(2), -1);
    EXPECT_EQ(m_module->GetBranchBank(2), -1);
    EXPECT_EQ(m_module->GetCCMerchantBank(1), 66);
    EXPECT_EQ(m_module->GetARCNumber(1), QStringLiteral("12345"));
    // There is no branch 9, and the answer is an empty text instead of an exception.
    EXPECT_EQ(m_module->GetARCNumber(9), QString());
    // Both start as the opposite of the expected answer, so the call has to write each of them.
    bool voucher = false;
    bool payment = true;
    m_module->GetBranchReceiptSettings(1, voucher, payment);
    EXPECT_TRUE(voucher);
    EXPECT_FALSE(payment);
    // Branch 2 has no defaults row. voucher is still true from the call before, so the reader must
    // set it to false and not leave it as it was.
    m_module->GetBranchReceiptSettings(2, voucher, payment);
    EXPECT_FALSE(voucher || payment);
}

TEST_F(TdmBranchClientTest, PrintDefaultsAreNeverDeletedByTheModule)
{
    seedBranch(1, "Main");
    m_module->LoadBranch(1);
    // The local delete is accepted; the refusal comes when the change is applied, and the stored
    // row stays.
    m_module->cdsSettings().deleteRow();
    EXPECT_TRUE(
        failureOf<Exception>([&] { apply(*m_module); }).contains(QStringLiteral("Error Deleting Settings Record")));
    EXPECT_EQ(value("select count(*) from ITININVDEFAULTS").toInt(), 1);
}

TEST_F(TdmBranchClientTest, GridsShowTheirTitles)
{
    seedBranch(1, "Main");
    m_module->LoadBranch(1);
    DataSet &entries = m_module->cdsPNREntry();
    EXPECT_EQ(entries.fieldByName(QStringLiteral("ENTRY")).displayLabel(), QStringLiteral("PNR Entry"));
    EXPECT_EQ(entries.fieldByName(QStringLiteral("DESCRIPTION")).displayLabel(),
              QStringLiteral("Description of Entry"));
    EXPECT_EQ(entries.fieldByName(QStringLiteral("CRS")).displayLabel(), QStringLiteral("GDS"));
    EXPECT_FALSE(entries.fieldByName(QStringLiteral("ENTRYNO")).isVisible());
    DataSet &remarks = m_module->cdsRem(TdmBranchClient::Receipt);
    EXPECT_EQ(remarks.fieldByName(QStringLiteral("ALWAYSINCLUDE")).displayLabel(), QStringLiteral("Print"));
    EXPECT_FALSE(remarks.fieldByName(QStringLiteral("SORTNO")).isVisible());
    EXPECT_FALSE(m_module->GetMainQueryDataset().fieldByName(QStringLiteral("ibqSettings")).isVisible());
}

TEST_F(TdmBranchClientTest, AnAgencysBranchWorkNeverTouchesAnotherAgencysBranchOfTheSameNumber)
{
    // Both agencies get a branch 0 with the same kinds of details but different texts. A statement
    // that selected by branch number without the agency would touch both.
    for (qint64 agency : {FirstBranchAgency, SecondBranchAgency}) {
        seedBranch(0, QStringLiteral("Zero%1").arg(agency), agency);
        seedPNREntry(0, QStringLiteral("E%1").arg(agency), agency);
        seedRemark(0, QStringLiteral("R%1").arg(agency), agency);
        seedHeaderFooter(0, 2000, agency);
    }
    seedBranch(1, "Source");
    seedPNREntry(1, "From source");
    // Taken once before the edit, the paste and the delete, and compared after each of these
    // saves.
    const QString otherRows = agencyRows(SecondBranchAgency);

    m_module->LoadBranch(0);
    EXPECT_EQ(branchColumnTexts(m_module->cdsPNREntry(), "ENTRY"), QStringList{"E1"});
    EXPECT_EQ(m_module->cdsRem(TdmBranchClient::Invoice).recordCount(), 1);
    EXPECT_EQ(m_module->cdsHF(TdmBranchClient::Invoice).recordCount(), 1);
    DataSet &main = m_module->GetMainQueryDataset();
    main.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Renamed"));
    main.post();
    for (DataSet *detail : {&m_module->cdsRem(TdmBranchClient::Invoice), &m_module->cdsHF(TdmBranchClient::Invoice),
                            &m_module->cdsSettings()}) {
        detail->edit();
        // Picks a column for the dataset at hand: the fee label, the description or the margin.
        // The value "7" suits them all, as text and as a number.
        detail
            ->fieldByName(detail == &m_module->cdsSettings()                      ? QStringLiteral("INVSERVICEFEELABEL")
                          : detail == &m_module->cdsRem(TdmBranchClient::Invoice) ? QStringLiteral("DESCRIPTION")
                                                                                  : QStringLiteral("LEFTMARGIN"))
            .setAsString(QStringLiteral("7"));
        detail->post();
    }
    apply(*m_module);
    EXPECT_EQ(agencyRows(SecondBranchAgency), otherRows);
    EXPECT_EQ(text("select NAME from BRANCH where BRANCHNO=0 and AGENCY_LINKNO=1"), QStringLiteral("Renamed"));

    auto source = newModule();
    source->LoadBranch(1);
    // Loads the saved state again, so the paste starts from stored rows and not from the edits
    // above.
    m_module->LoadBranch(0);
    m_module->PasteBranchRecord(*source);
    apply(*m_module);
    EXPECT_EQ(agencyRows(SecondBranchAgency), otherRows);
    EXPECT_EQ(text("select list(ENTRY) from PNRENTRY where BRANCH_LINKNO=0 and AGENCY_LINKNO=1"),
              QStringLiteral("From source"));

    m_module->LoadBranch(0);
    m_module->GetMainQueryDataset().deleteRow();
    apply(*m_module);
    EXPECT_EQ(agencyRows(SecondBranchAgency), otherRows);
    // The count covers both agencies, so the one branch 0 left is that of agency 2.
    EXPECT_EQ(value("select count(*) from BRANCH where BRANCHNO=0").toInt(), 1);
}
