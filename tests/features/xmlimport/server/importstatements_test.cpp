/*
 * Checks the SQL that TdmInserts and TdmUpdates build and the rows it writes to a real database.
 * Both modules stand on one TdmXml, which holds the connection and the transaction; the edition
 * flag and two table versions decide which columns a statement names. The text tests compare
 * columns and SQL only, while the writing tests follow the import's own order of reset, bind,
 * execute and commit. Rows that are committed outlive the rollback in TearDown, so those tests
 * delete them themselves.
 */
#include "features/xmlimport/server/tdminserts.h"
#include "features/xmlimport/server/tdmupdates.h"
#include "features/xmlimport/server/tdmxml.h"

#include "data/firebird/fbstatement.h"
#include "data/tabledeclaration.h"

#include "server/sessiontestfixture.h"

#include <gtest/gtest.h>

/// The insert and update statements of the import, their texts and what they write on a new database.
class ImportStatementsTest : public SessionTestFixture
{
public:
    // The session's agency. It differs from the 4 of the foreign row in the last test, which is
    // what makes that test tell the two apart.
    static constexpr qint64 Agency = 3;

protected:
    // The order follows the dependence: TdmXml needs the session, and both statement modules need
    // TdmXml. A failed connection ends the test here, before its body runs.
    void SetUp() override
    {
        m_session = makeSession(Agency);
        m_xml = std::make_unique<TdmXml>(*m_session);
        ASSERT_TRUE(m_xml->ConnectToDB());
        m_inserts = std::make_unique<TdmInserts>(*m_xml);
        m_updates = std::make_unique<TdmUpdates>(*m_xml);
    }

    void TearDown() override
    {
        // The statement modules are built on m_xml, so they go before its transaction is rolled
        // back and before it is destroyed.
        m_inserts.reset();
        m_updates.reset();
        m_xml->Rollback();
        m_xml.reset();
    }

    // Gives both modules the same options, so that inserts and updates agree on their columns.
    // Call it before the first statement is asked for, since a version set later does not change a
    // statement already built.
    void setOptions(bool withPlus, const char *tableVersion, const char *kspVersion)
    {
        m_inserts->SetWithKSPlusFields(withPlus);
        m_inserts->SetTableVersion(QLatin1String(tableVersion));
        m_inserts->SetKSPTableVersion(QLatin1String(kspVersion));
        m_updates->SetWithKSPlusFields(withPlus);
        m_updates->SetTableVersion(QLatin1String(tableVersion));
        m_updates->SetKSPTableVersion(QLatin1String(kspVersion));
    }

    /// A new profile of the import's agency, written by the import's own insert.
    qint64 insertProfile(const QString &name)
    {
        const qint64 key = m_xml->GetNextId(QStringLiteral("PROFILENO_GENERATOR"));
        // The reset comes before the binds because it clears the row before and puts back defaults
        // such as 'N' for PREFERREDVENDOR. Only three values are bound here; the agency is not
        // among them, yet the row gets the session's.
        m_inserts->ResetProfile();
        ImportStatement &profile = *m_inserts->qProfile();
        profile.bindValue(QStringLiteral("PROFILENO"), key);
        profile.bindValue(QStringLiteral("PROFILETYPE_LINKCODE"), QStringLiteral("I"));
        profile.bindValue(QStringLiteral("NAME"), name);
        profile.execute();
        // Nothing is committed yet; the row belongs to m_xml's open transaction until the caller
        // commits.
        return key;
    }

    // Members are destroyed in reverse, so the statement modules go before m_xml and that before
    // the session even if TearDown has not released them.
    Session m_session;
    std::unique_ptr<TdmXml> m_xml;
    std::unique_ptr<TdmInserts> m_inserts;
    std::unique_ptr<TdmUpdates> m_updates;
};

TEST_F(ImportStatementsTest, TheProfileInsertNamesTheEditionsColumnsOnlyWithTheFlag)
{
    const QStringList edition{"KS_NOTES", "VENDORID", "REFERREDBY", "SERVICEPROVIDERONLY", "BRANCH_LINKNO",
                              "AGENCYREMARKS", "CREATEBY", "WEBID", "WEBPASSWORD", "MISC1", "MISC2"};
    // Under a table version of 1.99.00 the plain statement does not name BRANCH_LINKNO either, so
    // none of the eleven columns may appear. With 2.00.00 it would end the list, as the next test
    // shows.
    setOptions(false, "1.99.00", "");
    ImportStatement *without = m_inserts->qProfile();
    EXPECT_EQ(without, m_inserts->qProfile()) << "built once";
    EXPECT_EQ(without->columns().size(), 28);
    EXPECT_EQ(without->columns().first(), u"PROFILENO");
    for (const QString &column : edition)
        EXPECT_FALSE(without->columns().contains(column)) << column.toStdString();
    m_inserts->SetWithKSPlusFields(false);
    EXPECT_EQ(m_inserts->qProfile(), without) << "the same flag keeps the statements";

    // A flag that really changes has the statements built anew, so the pointer `without` is not
    // used from here on.
    m_inserts->SetWithKSPlusFields(true);
    const QStringList with = m_inserts->qProfile()->columns();
    EXPECT_EQ(with.size(), 39);
    // The 28 plain columns keep their places and the eleven of the edition follow in this order,
    // which makes 39.
    EXPECT_EQ(with.mid(28), edition);
    // The text names AGENCY_LINKNO ahead of PROFILENO, although columns() starts with PROFILENO.
    EXPECT_TRUE(m_inserts->qProfile()->sql().startsWith(
        u"INSERT INTO PROFILE (AGENCY_LINKNO,\nPROFILENO,\nPROFILETYPE_LINKCODE,\nNAME,"))
        << m_inserts->qProfile()->sql().left(80).toStdString();
    EXPECT_TRUE(m_inserts->qProfile()->sql().contains(u") VALUES (:AGENCY_LINKNO,\n:PROFILENO,\n"));
}

TEST_F(ImportStatementsTest, VersionGroupsFollowTheTablesVersionByCharacter)
{
    // Versions are compared as text: "10.00.00" sorts before "2.00.00" because '1' is less than
    // '2', so it counts as older and gets no BRANCH_LINKNO. In the same way "2.07.00" brings the
    // passenger insert from 27 columns to 34, while "2.06.00" does not.
    const struct
    {
        bool withPlus;
        const char *tableVersion;
        const char *kspVersion;
        bool profileBranchLast; ///< BRANCH_LINKNO ends the profile's columns (with the flag it is one of the edition's)
        qsizetype passengerColumns;
        // 0 stands for a statement that exists but has neither columns nor text, as it is without
        // the flag.
        qsizetype resCardColumns;
    } cases[] = {
        {false, "2.00.00", "", true, 17, 0},
        {false, "2.10.00", "", true, 17, 0},
        {false, "1.99.00", "", false, 17, 0},
        {false, "10.00.00", "", false, 17, 0},
        {true, "2.00.00", "2.07.00", false, 34, 18},
        {true, "2.00.00", "2.06.00", false, 27, 18},
        {true, "1.99.00", "2.04.00", false, 27, 16},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.withPlus ? "with " : "without ") + c.tableVersion + " / " + c.kspVersion);
        // A new module each time: versions only count for statements built after they are set.
        TdmInserts inserts(*m_xml);
        inserts.SetWithKSPlusFields(c.withPlus);
        inserts.SetTableVersion(QLatin1String(c.tableVersion));
        inserts.SetKSPTableVersion(QLatin1String(c.kspVersion));
        const QStringList profile = inserts.qProfile()->columns();
        EXPECT_EQ(profile.last() == u"BRANCH_LINKNO", c.profileBranchLast);
        // The flag and a 2.x version each call for BRANCH_LINKNO; when both hold it must still be
        // named once, as an insert may not name a column twice.
        EXPECT_EQ(profile.count(QStringLiteral("BRANCH_LINKNO")), c.withPlus || c.profileBranchLast ? 1 : 0);
        EXPECT_EQ(inserts.qPassenger()->columns().size(), c.passengerColumns);
        EXPECT_EQ(inserts.qResCard()->columns().size(), c.resCardColumns);
        EXPECT_EQ(inserts.qResCard()->sql().isEmpty(), !c.withPlus);
    }
}

TEST_F(ImportStatementsTest, TheProfileUpdateSetsItsColumnsAndFindsTheRowByKeyAndAgency)
{
    setOptions(false, "2.00.00", "");
    const QString without = m_updates->qProfile()->sql();
    EXPECT_TRUE(without.startsWith(u"UPDATE PROFILE SET\nPROFILETYPE_LINKCODE=:PROFILETYPE_LINKCODE,\n"));
    EXPECT_TRUE(without.endsWith(u"\nBRANCH_LINKNO=:BRANCH_LINKNO\nWHERE\nAGENCY_LINKNO=:AGENCY_LINKNO AND\n"
                                 u"PROFILENO=:PROFILENO"))
        << without.right(90).toStdString();
    // A comma left behind the last assignment would make the statement a syntax error.
    EXPECT_FALSE(without.contains(u",\nWHERE"));
    m_updates->SetWithKSPlusFields(true);
    const ImportStatement &with = *m_updates->qProfile();
    // One less than the 39 of the insert: PROFILENO is the key here and is not set.
    EXPECT_EQ(with.columns().size(), 38);
    EXPECT_EQ(with.columns().last(), u"MISC2");
    EXPECT_EQ(with.keys(), QStringList{QStringLiteral("PROFILENO")});

    const QString marketing = m_updates->qProfileMarketing()->sql();
    // The two link columns stand in SET and in WHERE under the same parameter names. The row is
    // found by the very values it is then given, so only CHECKED can change.
    EXPECT_EQ(marketing, u"UPDATE PROFILEMARKETING SET\nPROFILE_LINKNO=:PROFILE_LINKNO,\nCODE_LINKNO=:CODE_LINKNO,\n"
                         u"CHECKED=:CHECKED\nWHERE\nAGENCY_LINKNO=:AGENCY_LINKNO AND\nPROFILE_LINKNO=:PROFILE_LINKNO AND\n"
                         u"CODE_LINKNO=:CODE_LINKNO");
    EXPECT_TRUE(m_updates->qProfMoreField()->sql().startsWith(u"UPDATE PROFMOREFIELD SET\nFIELDVALUE=:FIELDVALUE"));
    EXPECT_TRUE(m_updates->qMarketingCategory()->sql().endsWith(u"WHERE\nCATEGORYNO=:CATEGORYNO"))
        << "a table every agency shares has no agency to match";
    // A table without an update shows itself in two ways: a statement with an empty text, as here,
    // or a null pointer, as for the bank below. Code that walks the statements has to expect both.
    ASSERT_NE(m_updates->qAddrInstance(), nullptr);
    EXPECT_TRUE(m_updates->qAddrInstance()->sql().isEmpty());
    EXPECT_EQ(m_updates->qBank(), nullptr);
}

TEST_F(ImportStatementsTest, EveryBuiltStatementPreparesAndNamesDeclaredColumnsOnly)
{
    for (const bool withPlus : {false, true}) {
        SCOPED_TRACE(withPlus ? "with the edition's columns" : "back-office columns only");
        TdmInserts inserts(*m_xml);
        TdmUpdates updates(*m_xml);
        inserts.SetWithKSPlusFields(withPlus);
        inserts.SetTableVersion(QStringLiteral("2.00.00"));
        inserts.SetKSPTableVersion(withPlus ? QStringLiteral("2.07.00") : QString());
        updates.SetWithKSPlusFields(withPlus);
        updates.SetTableVersion(QStringLiteral("2.00.00"));
        updates.SetKSPTableVersion(withPlus ? QStringLiteral("2.07.00") : QString());
        inserts.PrepareSqls();
        // Null counts as absent. A statement without text counts as built, but it must name no
        // columns and must throw when it is prepared.
        auto check = [](ImportStatement *statement, int &built, int &absent) {
            if (!statement) {
                ++absent;
                return;
            }
            ++built;
            // Looks each name up in the table's declaration, which catches a misspelt column even
            // where the text is never executed.
            for (const QStringList *names : {&statement->columns(), &statement->keys()}) {
                for (const QString &column : *names)
                    EXPECT_NE(statement->table().find(column), nullptr) << statement->table().name << "." << column.toStdString();
            }
            if (statement->sql().isEmpty()) {
                EXPECT_TRUE(statement->columns().isEmpty()) << statement->table().name;
                EXPECT_THROW(statement->prepared(), std::exception);
                return;
            }
            // Firebird resolves tables and columns when it prepares a text, so this holds the
            // statement against the real database and not just the declaration.
            EXPECT_NO_THROW(statement->prepared()) << statement->sql().toStdString();
        };
        int built = 0;
        int absent = 0;
        // The cast relies on the enumerators running from 0 to TableCount - 1 without a gap.
        for (int table = 0; table < TdmInserts::TableCount; ++table)
            check(inserts.statement(TdmInserts::Table(table)), built, absent);
        // 29 and 15 make the 44 tables of the insert module, and the numbers are the same with and
        // without the flag: it changes columns, not which statements exist.
        EXPECT_EQ(built, 29);
        EXPECT_EQ(absent, 15);
        built = 0;
        absent = 0;
        for (int table = 0; table < TdmUpdates::TableCount; ++table)
            check(updates.statement(TdmUpdates::Table(table)), built, absent);
        EXPECT_EQ(built, 18) << "seventeen tables and the text-less address instances";
        EXPECT_EQ(absent, 24);
    }
    const TdmInserts::Table unbuilt[] = {TdmInserts::Table::Bank, TdmInserts::Table::Branch,
                                         TdmInserts::Table::ResCardSegment, TdmInserts::Table::PnrEntry};
    for (const TdmInserts::Table table : unbuilt)
        EXPECT_EQ(m_inserts->statement(table), nullptr);
    EXPECT_EQ(m_inserts->qArcBranch(), nullptr);
}

TEST_F(ImportStatementsTest, ResetsLeaveNothingOfThePreviousRowAndWriteTheSessionsAgency)
{
    setOptions(true, "2.00.00", "2.07.00");
    const qint64 profile = insertProfile(QStringLiteral("Lindqvist, Maja"));
    EXPECT_EQ(m_inserts->qProfile()->boundValue(QStringLiteral("PREFERREDVENDOR")), QVariant(QStringLiteral("N")));

    // The first card gets a number and an enciphered value, the second neither. Anything the
    // second row holds there could only be left over from the first.
    qint64 cards[2] = {};
    for (qint64 &card : cards) {
        card = m_xml->GetNextId(QStringLiteral("CCNO_GENERATOR"));
        m_inserts->ResetCc();
        ImportStatement &insert = *m_inserts->qCC();
        insert.bindValue(QStringLiteral("CCNO"), card);
        insert.bindValue(QStringLiteral("PROFILE_LINKNO"), profile);
        // The loop variable is a reference into the array, so its address tells which card this
        // is.
        if (&card == &cards[0]) {
            insert.bindValue(QStringLiteral("CCNUMBER"), QStringLiteral("XXXXXXXXXXXX1111"));
            insert.bindValue(QStringLiteral("NUMBERENCRYPT"), QByteArray("enciphered"));
        }
        insert.execute();
    }
    EXPECT_FALSE(m_inserts->qCC()->boundValue(QStringLiteral("NUMBERENCRYPT")).isValid());

    // The casts give the list one element type. Null means that ALTCHECKNO is not bound at all,
    // and it must then be stored as null and not as the -4711 of the payment before.
    for (const char *altCheckNo : {static_cast<const char *>("-4711"), static_cast<const char *>(nullptr)}) {
        m_inserts->ResetPayment();
        ImportStatement &payment = *m_inserts->qPayment();
        payment.bindValue(QStringLiteral("PAYMENTNO"), m_xml->GetNextId(QStringLiteral("PAYMENTNO_GENERATOR")));
        payment.bindValue(QStringLiteral("PROFILE_LINKNO"), profile);
        if (altCheckNo)
            payment.bindValue(QStringLiteral("ALTCHECKNO"), QLatin1String(altCheckNo));
        payment.execute();
    }

    // The update of the stored profile: a reset keeps the key and nothing of the values bound before.
    m_updates->ResetProfile();
    ImportStatement &update = *m_updates->qProfile();
    update.bindValue(QStringLiteral("PROFILENO"), profile);
    update.bindValue(QStringLiteral("PROFILETYPE_LINKCODE"), QStringLiteral("I"));
    // Bound only so that the next reset has something to take away.
    update.bindValue(QStringLiteral("NAMEUPPER"), QStringLiteral("SET BY THE DOCUMENT"));
    update.bindValue(QStringLiteral("NAME"), QStringLiteral("Lindqvist, Maja Sofia"));
    update.execute();
    m_updates->ResetProfile();
    EXPECT_FALSE(update.boundValue(QStringLiteral("NAMEUPPER")).isValid());
    EXPECT_EQ(update.boundValue(QStringLiteral("PREFERREDVENDOR")), QVariant(QStringLiteral("N")));
    // Since the key outlives a reset, each update has to bind its own PROFILENO or it would go to
    // the row of the profile before.
    EXPECT_EQ(update.boundValue(QStringLiteral("PROFILENO")).toLongLong(), profile);
    // value() does not read through m_xml, so the rows must be committed before it can see them.
    m_xml->Commit();

    EXPECT_EQ(value(QStringLiteral("select NAME || '/' || PREFERREDVENDOR || '/' || AGENCY_LINKNO from PROFILE "
                                   "where PROFILENO = %1")
                        .arg(profile))
                  .toString(),
              QStringLiteral("Lindqvist, Maja Sofia/N/%1").arg(Agency));
    EXPECT_EQ(value(QStringLiteral("select count(*) from CC where CCNO = %1 and NUMBERENCRYPT is not null").arg(cards[0]))
                  .toInt(),
              1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from CC where CCNO = %1 and NUMBERENCRYPT is null and CCNUMBER is "
                                   "null and AGENCY_LINKNO = %2")
                        .arg(cards[1])
                        .arg(Agency))
                  .toInt(),
              1);
    // LIST leaves nulls out, so coalesce turns the missing number into a word that can be
    // compared.
    EXPECT_EQ(value(QStringLiteral("select list(coalesce(ALTCHECKNO, 'null'), ' ') from PAYMENT where PROFILE_LINKNO = "
                                   "%1")
                        .arg(profile))
                  .toString(),
              u"-4711 null");
    // The payments and cards point to the profile and are deleted before it.
    for (const char *table : {"PAYMENT", "CC", "PROFILE"})
        run(QStringLiteral("delete from %1 where AGENCY_LINKNO = %2").arg(QLatin1String(table)).arg(Agency));
}

TEST_F(ImportStatementsTest, AnUpdateMatchesNoRowOfAnotherAgency)
{
    setOptions(false, "2.00.00", "");
    // Written past the import, because its own statements would put in the session's agency.
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (6001, 'I', 'Other', 4)");
    m_updates->ResetProfile();
    ImportStatement &update = *m_updates->qProfile();
    update.bindValue(QStringLiteral("PROFILENO"), 6001);
    update.bindValue(QStringLiteral("PROFILETYPE_LINKCODE"), QStringLiteral("I"));
    update.bindValue(QStringLiteral("NAME"), QStringLiteral("Overwritten"));
    update.execute();
    // An update that finds no row raises no error; the count of affected rows is the only sign of
    // it.
    EXPECT_EQ(update.prepared().rowsAffected(), 0);
    m_xml->Commit();
    EXPECT_EQ(value("select NAME from PROFILE where PROFILENO = 6001").toString(), u"Other");
    run("delete from PROFILE where PROFILENO = 6001");
}
