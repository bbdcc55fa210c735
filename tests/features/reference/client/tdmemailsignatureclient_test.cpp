/*
 * Runs the e-mail signature module against the EMAILSIGNATURES table and checks which rows an
 * agency's session sees, how new rows get their keys and that a save stays within the agency. The
 * fixture empties the table, and signatures() then opens a session for one agency and returns a
 * module already loaded. The tests call signatures() again to see rows added or changed since.
 * Edits are posted to the module's main dataset and reach the table through ApplyUpdates().
 */
#include "features/reference/client/tdmemailsignatureclient.h"
#include "features/reference/client/tdmurlsclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "util/lookuplist.h"

#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each entry reads "text=object", so the choice without a signature, with empty text and object 0,
// comes out as "=0".
QStringList signatureEntriesOf(const LookupList &list)
{
    QStringList entries;
    for (const LookupList::Item &item : list)
        entries << item.text + u'=' + QString::number(item.object);
    return entries;
}

} // namespace

class EmailSignatureClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from EMAILSIGNATURES");
    }
    void TearDown() override { disconnectClient(); }

    static void addSignature(qint64 no, const char *name, qint64 agency)
    {
        // The name fills both NAME and the RTF text, because arg() replaces each %2: "Home" is
        // stored with the signature {\rtf1 Home}.
        run(QStringLiteral("insert into EMAILSIGNATURES (SIGNATURENO, NAME, SIGNATURE, AGENCY_LINKNO) "
                           "values (%1, '%2', '{\\rtf1 %2}', %3)")
                .arg(no)
                .arg(QLatin1String(name))
                .arg(agency));
    }

    // The old session is closed first, so a test can move from one agency to another by calling
    // this again. The caller owns the module.
    std::unique_ptr<TdmEmailSignatureClient> signatures(qint64 agency)
    {
        disconnectClient();
        connectClient(agency);
        auto module = CreateClientDM<TdmEmailSignatureClient>(m_manager.get());
        module->LoadEmailSignatures();
        return module;
    }
};

TEST_F(EmailSignatureClientTest, TheListStartsWithNoSignatureAndHoldsOnlyTheSessionsAgencysRows)
{
    addSignature(5, "Other agency", 2);
    auto module = signatures(1);
    LookupList list;
    // An entry already in the list must be gone after GetSignatures(), which refills the list and
    // does not append to it.
    list.add(QStringLiteral("left over"), 9);
    module->GetSignatures(list);
    EXPECT_EQ(signatureEntriesOf(list), QStringList{"=0"});

    addSignature(7, "Office", 1);
    addSignature(3, "Home", 1);
    module = signatures(1);
    module->GetSignatures(list);
    QStringList entries = signatureEntriesOf(list);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries.first(), "=0");
    // The blank entry must come first; the rest is sorted so that the check does not depend on
    // their order.
    entries.removeFirst();
    entries.sort();
    EXPECT_EQ(entries, (QStringList{"Home=3", "Office=7"}));
    EXPECT_EQ(signatureEntriesOf(module->SignatureList()), (QStringList{"Home=3", "Office=7"}));

    // Grids show the names only, as the description.
    DataSet &rows = module->GetMainQueryDataset();
    EXPECT_FALSE(rows.fieldByName(QStringLiteral("SIGNATURENO")).isVisible());
    EXPECT_FALSE(rows.fieldByName(QStringLiteral("SIGNATURE")).isVisible());
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("NAME")).isVisible());
    EXPECT_EQ(rows.fieldByName(QStringLiteral("NAME")).displayLabel(), "Description");

    module = signatures(2);
    module->GetSignatures(list);
    EXPECT_EQ(signatureEntriesOf(list), (QStringList{"=0", "Other agency=5"}));
}

TEST_F(EmailSignatureClientTest, NewSignaturesTakeTheProcesssTemporaryKeysAndAreStoredForTheSessionsAgency)
{
    addSignature(5, "Other agency", 2);
    auto module = signatures(1);
    auto links = CreateClientDM<TdmURLsClient>(m_manager.get());
    links->LoadURLs();

    // The insert leaves the new row open for the field values below until post().
    const qint64 first = module->InsertEmailSignature();
    DataSet &rows = module->GetMainQueryDataset();
    rows.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Office"));
    rows.fieldByName(QStringLiteral("SIGNATURE")).setAsString(QStringLiteral("{\\rtf1 Regards}"));
    rows.post();
    // A URL is inserted between the two signatures to show that both modules draw on one sequence
    // of temporary keys: all three keys must differ.
    const qint64 link = links->InsertURL();
    const qint64 second = module->InsertEmailSignature();
    rows.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Home"));
    rows.post();

    EXPECT_LT(first, 0);
    EXPECT_LT(second, 0);
    EXPECT_LT(link, 0);
    EXPECT_NE(first, second);
    EXPECT_NE(link, first);
    EXPECT_NE(link, second);
    // The URL row was never posted and served only for its key, so it is dropped.
    links->GetMainQueryDataset().cancel();

    module->ApplyUpdates(QStringLiteral("E-mail Signatures"));
    // Saving replaces the negative temporary keys with positive ones.
    EXPECT_EQ(value("select count(*) from EMAILSIGNATURES where AGENCY_LINKNO = 1 and SIGNATURENO > 0").toInt(), 2);
    EXPECT_EQ(value("select SIGNATURE from EMAILSIGNATURES where NAME = 'Office'").toString(), "{\\rtf1 Regards}");

    // A rename reaches only the session's agency's row of that number.
    module = signatures(2);
    DataSet &other = module->GetMainQueryDataset();
    ASSERT_EQ(other.recordCount(), 1);
    other.edit();
    other.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Renamed"));
    other.post();
    module->ApplyUpdates(QStringLiteral("E-mail Signatures"));
    EXPECT_EQ(value("select NAME from EMAILSIGNATURES where SIGNATURENO = 5 and AGENCY_LINKNO = 2").toString(),
              "Renamed");
    LookupList list;
    // Agency 1 still has the blank entry, Office and Home, which makes three.
    signatures(1)->GetSignatures(list);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.indexOf(QStringLiteral("Renamed")), -1);
}
