/*
 * Follows an invoice number above the signed 32-bit limit from a branch's counter to a stored
 * invoice, in a database upgraded from an older release. DatabaseCreator upgrades the old file, a
 * session opens it, and TdmXml sets the branch's next number. TdmServerInvoice then hands that
 * number out, and TdmInserts stores an invoice under it through the same session. After the
 * commit, a separate attachment reads the number back from the file.
 */
#include "features/accounting/server/tdmserverinvoice.h"
#include "features/xmlimport/server/tdminserts.h"
#include "features/xmlimport/server/tdmxml.h"

#include "common/olderagencydatabase.h"
#include "data/schemascripts.h"
#include "server/servermodulefixture.h"

#include <gtest/gtest.h>

/// An agency database of an older release, upgraded as the program opens it, then numbered by the import.
class UpgradedInvoiceNumbersTest : public ServerModuleFixture
{
};

TEST_F(UpgradedInvoiceNumbersTest, AnInvoiceOfAnUpgradedDatabaseKeepsANumberBeyond32Bits)
{
    const QString path = temporaryFolder() + QStringLiteral("/older.fdb");
    OlderAgencyDatabase::make(path, QStringLiteral("Older#2468"));
    DatabaseCreator creator;
    creator.setSchemaFolder(schemaFolder());
    creator.createOrCheck(path);
    // Without this check, the rest could pass on a file still in its old layout.
    ASSERT_EQ(OlderAgencyDatabase::schemaVersion(path), DatabaseCreator::CurrentSchemaVersion);

    TDatabaseInfo info;
    TIBDatabaseDataModule::SetItemInfo(info, QStringLiteral("UpgradedInvoiceNumbers"), path, QStringLiteral("SYSDBA"),
                                       {}, {}, {});
    TBaseDatabaseDataModule session(info);
    TSessionIdentity identity;
    identity.AppName = QStringLiteral("Kestrovane");
    identity.AppType = 2000;
    identity.AgencyNo = DatabaseCreator::DemoAgencyNo;
    identity.AppUserName = identity.Username = QStringLiteral("ADMIN");
    session.SetSessionIdentity(identity);
    session.GrabDatabaseConnection(QStringLiteral("Login"));
    {
        // The value is above 2,147,483,647, so a signed 32-bit variable, parameter or column on
        // the way would change it.
        const qint64 next = 2'999'999'998;
        const qint64 branch = DatabaseCreator::DemoBranchNo;
        TdmXml xml(session);
        ASSERT_TRUE(xml.ConnectToDB());
        ASSERT_TRUE(xml.UpdateInvoiceNo(next, branch, false));
        TdmServerInvoice module;
        module.SetDatabaseDM(&session);
        const qint64 number = module.GetNextInvoiceNumber(QStringLiteral("S"), branch);
        module.SetDatabaseDM(nullptr);
        EXPECT_EQ(number, next);

        TdmInserts inserts(xml);
        inserts.ResetInvoice();
        ImportStatement &invoice = *inserts.qInvoice();
        invoice.bindValue(QStringLiteral("INVOICENO"), xml.GetNextId(QStringLiteral("INVOICENO_GENERATOR")));
        invoice.bindValue(QStringLiteral("CLIENT_LINKNO"), xml.FindProfile(TdmXml::ProfileMatch::Name,
                                                                           QStringLiteral("Okafor, Adaeze")));
        invoice.bindValue(QStringLiteral("ISSUEDATE"), QDate(2026, 12, 1));
        invoice.bindValue(QStringLiteral("BRANCH_LINKNO"), branch);
        invoice.bindValue(QStringLiteral("INVOICETYPE_LINKCODE"), QStringLiteral("S"));
        invoice.bindValue(QStringLiteral("INVOICENUMBER"), number);
        invoice.execute();
        xml.Commit();
        // The counter now stands at 2,999,999,999: one number was used, and adding one did not
        // wrap.
        EXPECT_EQ(xml.GetInvoiceNum(branch, false), next + 1);
    }
    // The block above has ended, so the modules working on the session are destroyed before its
    // connections are given back.
    while (session.DatabaseConnectionCount() > 0)
        session.ReleaseDatabaseConnection(false);

    // A fresh attachment sees committed data, not what the session's modules may still hold in
    // memory.
    FbAttachment database;
    database.attach(path, DatabaseCreator::defaultLogin());
    FbTransaction read(database, {.readOnly = true});
    FbStatement stored(database, read, QStringLiteral("select INVOICENUMBER from INVOICE"));
    stored.execute(read);
    ASSERT_TRUE(stored.next());
    EXPECT_EQ(stored.value(0).toLongLong(), 2'999'999'998);
}
