/*
 * Checks that an agency reads and changes only its own fare codes, even though whole lists are
 * cached and two agencies may use the same code. The fixture stores 'AB' for agencies 1 and 2 and
 * 'YY' for agency 1, then loads the codes of agency 1. Changes go through edit() into the dataset
 * and are written by ApplyUpdates(), after which stored() reads the table directly, past the
 * cache. Further sessions are built with their own manager where a test needs another agency or a
 * fresh list.
 */
#include "features/reference/client/tdmfarecodeclient.h"
#include "features/reference/client/tdmlocalfarecode.h"
#include "util/lookuplist.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

#include <memory>

class TDMLocalFareCodeTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from FARECODE");
        run("insert into FARECODE (FARECODE, FAREDESC, AGENCY_LINKNO) values ('AB', 'Advance booking', 1)");
        run("insert into FARECODE (FARECODE, FAREDESC, AGENCY_LINKNO) values ('YY', 'Full fare', 1)");
        run("insert into FARECODE (FARECODE, FAREDESC, AGENCY_LINKNO) values ('AB', 'Another agency', 2)");
        // The tag must be part of the alias before the first query runs, or this test could be
        // given a list cached by another one.
        connectClient(1, aliasTag());
        m_module = CreateClientDM<TDMLocalFareCode>(m_manager.get());
        m_module->PrepareQuery();
        m_module->RunQuery();
    }

    void TearDown() override
    {
        m_module.reset();
        disconnectClient();
    }

    /// Whole lists are cached per alias and agency: each test reads its own.
    static QString aliasTag()
    {
        return u'/' + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    static QStringList loadedCodes(TDMLocalFareCode &module)
    {
        // Walks the module's own dataset, so its current row is at the end afterwards. The result
        // is sorted and says nothing about the order of loading.
        DataSet &rows = module.MainCDS();
        QStringList codes;
        for (rows.first(); !rows.eof(); rows.next())
            codes << rows.fieldByName(QStringLiteral("FareCode")).asString() + u'='
                         + rows.fieldByName(QStringLiteral("FareDesc")).asString();
        codes.sort();
        return codes;
    }

    /// Every fare code of `agency` as "CODE=description", by code.
    static QString stored(qint64 agency)
    {
        return value(QStringLiteral("select list(FARECODE || '=' || coalesce(FAREDESC, ''), '|') from "
                                    "(select FARECODE, FAREDESC from FARECODE where AGENCY_LINKNO = %1 order by FARECODE)")
                         .arg(agency))
            .toString();
    }

    // Changes the row in the dataset only. A null newDescription leaves the description as it is,
    // whereas an empty string that is not null would be written.
    void edit(const QString &code, const QString &newCode, const QString &newDescription)
    {
        DataSet &rows = m_module->MainCDS();
        ASSERT_TRUE(rows.locate(QStringLiteral("FareCode"), {code}));
        rows.edit();
        rows.fieldByName(QStringLiteral("FareCode")).setAsString(newCode);
        if (!newDescription.isNull())
            rows.fieldByName(QStringLiteral("FareDesc")).setAsString(newDescription);
        rows.post();
    }

    std::unique_ptr<TDMLocalFareCode> m_module;
};

TEST_F(TDMLocalFareCodeTest, EachAgencyReadsOnlyItsOwnCodesThoughTheListIsCached)
{
    EXPECT_EQ(loadedCodes(*m_module), (QStringList{"AB=Advance booking", "YY=Full fare"}));

    // Another agency's session of the same database, after agency 1's list was cached.
    std::unique_ptr<TBaseDatabaseDataModule> otherSession = makeSession(2, aliasTag());
    // The session uses the same alias tag as the fixture's, so the two differ only in their
    // agency. Session, manager and module are declared in this order so that they are destroyed in
    // reverse, the module first and the session it works on last.
    TDMAppServerClient otherManager;
    otherManager.Connect();
    otherManager.SetLocalDatabaseConnection(otherSession.get());
    auto other = CreateClientDM<TDMLocalFareCode>(&otherManager);
    other->PrepareQuery();
    other->RunQuery();
    EXPECT_EQ(loadedCodes(*other), QStringList{"AB=Another agency"});
}

TEST_F(TDMLocalFareCodeTest, ACodeChangedInPlaceReplacesItsRowWithinTheAgency)
{
    const struct
    {
        const char *name;
        const char *newCode;
        QString newDescription;
        const char *expected;
    } cases[] = {
        {"renamed", "CD", QString(), "CD=Advance booking|YY=Full fare"},
        {"renamed and described anew", "CD", QStringLiteral("Corporate"), "CD=Corporate|YY=Full fare"},
        {"described anew", "AB", QStringLiteral("Early"), "AB=Early|YY=Full fare"},
    };
    // Whatever code the last case left in place of 'AB' is deleted and 'AB' is put back, then the
    // query runs again, so each case starts from the same two rows. For "renamed" the null
    // description keeps the old text, which gives "CD=Advance booking".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from FARECODE where AGENCY_LINKNO = 1 and FARECODE <> 'YY'");
        run("insert into FARECODE (FARECODE, FAREDESC, AGENCY_LINKNO) values ('AB', 'Advance booking', 1)");
        m_module->RunQuery();
        edit(QStringLiteral("AB"), QString::fromLatin1(c.newCode), c.newDescription);
        m_module->ApplyUpdates(QStringLiteral("Fare Codes"));
        EXPECT_EQ(stored(1), QLatin1String(c.expected));
        // Agency 2 has an 'AB' of its own, which a save that looked for the code alone would have
        // changed as well.
        EXPECT_EQ(stored(2), QStringLiteral("AB=Another agency"));
    }
}

TEST_F(TDMLocalFareCodeTest, RenamingACodeDeletedMeanwhileFailsAndWritesNothing)
{
    // This change could be saved by itself. It is here to show that the save is all or nothing:
    // once 'AB' cannot be found, 'YY' must not become 'ZZ' either.
    edit(QStringLiteral("YY"), QStringLiteral("ZZ"), QStringLiteral("Flexible"));
    edit(QStringLiteral("AB"), QStringLiteral("CD"), QString());
    // Deleted directly in the table, so the module still holds the row and notices its absence
    // only when saving.
    run("delete from FARECODE where FARECODE = 'AB' and AGENCY_LINKNO = 1");

    const QString failure = failureOf<Exception>([&] { m_module->ApplyUpdates(QStringLiteral("Fare Codes")); });
    EXPECT_EQ(failure, QStringLiteral("Error Updating FareCode"));
    EXPECT_EQ(stored(1), QStringLiteral("YY=Full fare"));
    EXPECT_EQ(stored(2), QStringLiteral("AB=Another agency"));
}

TEST_F(TDMLocalFareCodeTest, FareCodeListSkipsBlankCodesAndLeavesTheQueryClosed)
{
    // One row for each reason to be left out: a code that is only a space, and a code of another
    // agency.
    run("insert into FARECODE (FARECODE, FAREDESC, AGENCY_LINKNO) values (' ', 'Blank', 1)");
    run("insert into FARECODE (FARECODE, FAREDESC, AGENCY_LINKNO) values ('QX', 'Other agency', 2)");
    // A session of its own, so the list is read after the rows above were added.
    std::unique_ptr<TBaseDatabaseDataModule> session = makeSession(1, aliasTag() + QStringLiteral("/codes"));
    TDMAppServerClient manager;
    manager.Connect();
    manager.SetLocalDatabaseConnection(session.get());
    auto codes = CreateClientDM<TdmFareCodeClient>(&manager);
    LookupList list;
    // GetFareCodes() must replace what the list held, so "OLD" may not appear in the result.
    list.add(QStringLiteral("OLD"));
    codes->GetFareCodes(list);
    QStringList texts = list.texts();
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"AB", "YY"}));
    EXPECT_FALSE(codes->GetMainQueryDataset().isActive());
}
