/*
 * Checks how mandatory-field rules per profile type are loaded, edited and stored. The fixture
 * empties the three rule tables, connects and creates one module; load() fills it from the tables.
 * SaveProfMandatory writes a rule set into the module, and ApplyProfMandatory stores it and loads
 * again. The stored helpers read the tables directly, so a test can set the database contents
 * against the rules that the module holds.
 */
#include "features/reference/client/tdmprofilemandatoryclient.h"

#include "client/tdmappserverclient.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"
#include "common/qtprinters.h"

#include <gtest/gtest.h>

#include <memory>

class TdmProfileMandatoryClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // The two list tables point at PROFMANDATORY through PROFMANDATORY_LINKNO, so they are
        // emptied before it.
        run("delete from MARKMANDATORY");
        run("delete from MOREFIELDMANDATORY");
        run("delete from PROFMANDATORY");
        connectClient(1);
        m_module = CreateClientDM<TdmProfileMandatoryClient>(m_manager.get());
        // The lambda reads m_edition at the time of the call, so a test changes the edition by
        // assigning the member and loading again, without a new module.
        m_module->SetEditionSource([this] { return m_edition; });
    }

    void TearDown() override
    {
        // The module is destroyed while the client is still connected; left to the fixture's
        // destructor, it would outlive the connection.
        m_module.reset();
        disconnectClient();
    }

    void load()
    {
        m_module->PrepareQuery();
        m_module->LoadProfileMandatory();
    }

    // Inserts one rule row for application type 2000. The extra columns and values are pasted in
    // as they stand, so each must start with a comma when used, and they must match in number:
    // seedRule(2, "I", ", FIRSTNAME", ", 'O'") ends in values (2, 2000, 'I', 'O'). A null letter
    // stores an SQL null.
    static void seedRule(qint64 key, const char *letter, const char *extraColumns = "", const char *extraValues = "")
    {
        run(QStringLiteral("insert into PROFMANDATORY (PROFMANDATORYNO, APPTYPE_LINKNO, PROFILETYPE_LINKCODE%1) "
                           "values (%2, 2000, %3%4)")
                .arg(QLatin1String(extraColumns))
                .arg(key)
                .arg(letter ? QStringLiteral("'%1'").arg(QLatin1String(letter)) : QStringLiteral("null"),
                     QLatin1String(extraValues)));
    }

    /// "key:letter:app:branch" of every stored row, by key.
    static QString storedRules()
    {
        // LASTNAME follows as a fifth part. The coalesce calls show a null as '-', because joining
        // a null with || would make the text of the whole row null.
        return value("select list(r) from (select PROFMANDATORYNO || ':' || PROFILETYPE_LINKCODE || ':' || "
                     "coalesce(APPTYPE_LINKNO, '-') || ':' || coalesce(BRANCH_LINKNO, '-') || ':' || "
                     "coalesce(LASTNAME, '-') r from PROFMANDATORY order by PROFMANDATORYNO)")
            .toString();
    }

    /// "rule>category=flag/count" of every marketing rule row, by key.
    static QString storedMarketing()
    {
        return value("select list(r) from (select PROFMANDATORY_LINKNO || '>' || CATEGORY_LINKNO || '=' || "
                     "CODEVALUE || '/' || coalesce(CODECOUNT, '-') r from MARKMANDATORY order by MARKMANDATORYNO)")
            .toString();
    }

    // Same form as storedMarketing, "rule>category=flag" by key, but without a count.
    static QString storedMoreFields()
    {
        return value("select list(r) from (select PROFMANDATORY_LINKNO || '>' || MOREFIELDCAT_LINKNO || '=' || "
                     "CODEVALUE r from MOREFIELDMANDATORY order by MOREFIELDMANDATORYNO)")
            .toString();
    }

    // Keeps the order of the loaded list, so a comparison such as "5=M,7=O" checks the order as
    // well as the rules.
    static QString rulesOf(const TMandatoryFieldList &list)
    {
        QStringList rules;
        for (int i = 0; i < list.Count(); ++i)
            rules << QStringLiteral("%1=%2").arg(list.GetItem(i).FieldNo()).arg(list.GetItem(i).OpType());
        return rules.join(u',');
    }

    TCountryCodeType m_edition = TCountryCodeType::Ver_US;
    std::unique_ptr<TdmProfileMandatoryClient> m_module;
};

TEST_F(TdmProfileMandatoryClientTest, WithoutRowsEveryRuleSetIsEmptyAndSavingCorporateInsertsOneAgencyWideRow)
{
    load();
    for (int type = int(TProfType::ptIndividual); type <= int(TProfType::ptOther); ++type) {
        const TProfManditoryField &rules = m_module->GetProfMandatory(TProfType(type));
        // -1 marks a rule set that has no stored row behind it.
        EXPECT_EQ(rules.ProfManNo(), -1);
        EXPECT_EQ(rules.Flag(ProfField::LastName), QString());
        EXPECT_EQ(rules.Marketing().Count() + rules.MoreFields().Count(), 0);
    }

    // With no row for this type yet, the save has to insert one. The test sets neither application
    // type nor branch; the expected text shows that the row gets 2000 and a null branch.
    TProfManditoryField corporate(TProfType::ptCommercial);
    corporate.SetFlag(ProfField::LastName, QStringLiteral("M"));
    corporate.SetFlag(ProfField::PassEmergncMisc, QStringLiteral("O"));
    m_module->SaveProfMandatory(corporate);
    m_module->ApplyProfMandatory();

    const qint64 key = value("select PROFMANDATORYNO from PROFMANDATORY").toLongLong();
    EXPECT_GT(key, 0) << "a generated key";
    EXPECT_EQ(storedRules(), QStringLiteral("%1:C:2000:-:M").arg(key));
    EXPECT_EQ(value("select PASSEMERGNCMISC from PROFMANDATORY").toString(), "O");
    const TProfManditoryField &loaded = m_module->GetProfMandatory(TProfType::ptCommercial);
    EXPECT_EQ(loaded.ProfManNo(), key) << "loaded again after the save";
    EXPECT_EQ(loaded.Flag(ProfField::LastName), "M");
    EXPECT_EQ(loaded.Flag(ProfField::PassEmergncMisc), "O");
}

TEST_F(TdmProfileMandatoryClientTest, LoadingSkipsABlankTypeAndFailsOnAnUnknownOne)
{
    // The blank row carries a LASTNAME rule, which must not turn up among the individual rules,
    // and it must not stop row 2 from loading.
    seedRule(1, " ", ", LASTNAME", ", 'M'");
    seedRule(2, "I", ", FIRSTNAME", ", 'O'");
    load();
    EXPECT_EQ(m_module->GetProfMandatory(TProfType::ptIndividual).Flag(ProfField::FirstName), "O");
    EXPECT_EQ(m_module->GetProfMandatory(TProfType::ptIndividual).Flag(ProfField::LastName), QString());

    // Unlike a blank, a letter that stands for no type makes the whole load raise.
    seedRule(3, "X");
    EXPECT_EQ(failureOf<Exception>([&] { load(); }), "\"X\" is an invalid profile type.");
    EXPECT_EQ(failureOf<Exception>([] { TdmProfileMandatoryClient::ProfTypeToCode(TProfType::ptNoType); }),
              "\"0\" is an invalid profile type.");
    // Letters are matched exactly: "I" loads above, while "i" is refused.
    EXPECT_EQ(failureOf<Exception>([] { TdmProfileMandatoryClient::CodeToProfType(QStringLiteral("i")); }),
              "\"i\" is an invalid profile type.");
}

TEST_F(TdmProfileMandatoryClientTest, MiscRulesLoadOnlyInTheirEditions)
{
    struct Case
    {
        TCountryCodeType edition;
        const char *misc1;
        const char *misc2;
    };
    // The stored row is the same for all cases. AMEA comes after Australia on the same module, so
    // its empty Misc2 also shows that a reload clears the "O" loaded before.
    const Case cases[] = {{TCountryCodeType::Ver_US, "", ""},
                          {TCountryCodeType::Ver_Australia, "M", "O"},
                          {TCountryCodeType::Ver_AMEA, "M", ""},
                          {TCountryCodeType::Ver_UK, "", ""}};
    seedRule(1, "V", ", MISC1, MISC2", ", 'M', 'O'");
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.edition));
        m_edition = c.edition;
        load();
        const TProfManditoryField &rules = m_module->GetProfMandatory(TProfType::ptVendor);
        EXPECT_EQ(rules.Flag(ProfField::Misc1), c.misc1);
        EXPECT_EQ(rules.Flag(ProfField::Misc2), c.misc2);
    }
}

TEST_F(TdmProfileMandatoryClientTest, SavingAListRuleSetDeletesKeepsAndAddsNestedRowsWithoutDuplicates)
{
    seedRule(40, "A");
    // Keys above any the generators hand out in this suite.
    run("insert into MARKMANDATORY values (1001, 40, 5, 1, 'M')");
    run("insert into MARKMANDATORY values (1002, 40, 7, 1, 'O')");
    run("insert into MOREFIELDMANDATORY values (1001, 40, 3, 'O')");
    load();
    // Bound by reference, so the last check can read the reloaded lists through it.
    const TProfManditoryField &agent = m_module->GetProfMandatory(TProfType::ptAgent);
    EXPECT_EQ(rulesOf(agent.Marketing()), "5=M,7=O");
    EXPECT_EQ(rulesOf(agent.MoreFields()), "3=O");

    // The marketing list lost 7 and gained 9; 5 changes its flag; the more fields gain 4.
    TProfManditoryField edited(TProfType::ptAgent);
    // The new rule set starts empty, and what it leaves out counts as removed: category 7 is not
    // added here, so its row is deleted by the save.
    edited.Marketing().Add(5, QStringLiteral("O"));
    edited.Marketing().Add(9, QStringLiteral("M"));
    edited.MoreFields().Add(3, QStringLiteral("O"));
    edited.MoreFields().Add(4, QStringLiteral("M"));
    // Written twice before one apply: the same rows are edited again.
    m_module->SaveProfMandatory(edited);
    m_module->SaveProfMandatory(edited);
    m_module->ApplyProfMandatory();

    EXPECT_EQ(value("select count(*) from PROFMANDATORY").toInt(), 1);
    // Rows are listed by their own key, so the added 9 with its generated key stands before the
    // kept row 1001. The 1 after the slash is CODECOUNT, which the added row gets too.
    EXPECT_EQ(storedMarketing(), "40>9=M/1,40>5=O/1");
    EXPECT_EQ(value("select MARKMANDATORYNO from MARKMANDATORY where CATEGORY_LINKNO = 5").toInt(), 1001)
        << "the kept rule's row";
    EXPECT_EQ(storedMoreFields(), "40>4=M,40>3=O");
    EXPECT_EQ(rulesOf(agent.Marketing()), "9=M,5=O") << "the held rule set sees the reload";
}

TEST_F(TdmProfileMandatoryClientTest, ANewRuleRowAndItsNewListRulesShareTheGeneratedKey)
{
    // A row of another type is already there, so saving the rules for ptOther must add a second
    // row and not edit this one.
    seedRule(70, "I");
    load();
    TProfManditoryField other(TProfType::ptOther);
    other.SetFlag(ProfField::City, QStringLiteral("O"));
    other.Marketing().Add(2, QStringLiteral("M"));
    other.Marketing().Add(6, QStringLiteral("O"));
    other.MoreFields().Add(8, QStringLiteral("M"));
    m_module->SaveProfMandatory(other);
    m_module->ApplyProfMandatory();

    // The generated key is read back and put into the expected texts. For a key k they read
    // "k>2=M/1,k>6=O/1" and "k>8=M", which holds only if the list rows link to the new rule row.
    const qint64 key = value("select PROFMANDATORYNO from PROFMANDATORY where PROFILETYPE_LINKCODE = 'O'").toLongLong();
    EXPECT_GT(key, 0);
    EXPECT_EQ(storedMarketing(), QStringLiteral("%1>2=M/1,%1>6=O/1").arg(key));
    EXPECT_EQ(storedMoreFields(), QStringLiteral("%1>8=M").arg(key));
    const TProfManditoryField &loaded = m_module->GetProfMandatory(TProfType::ptOther);
    EXPECT_EQ(loaded.ProfManNo(), key);
    EXPECT_EQ(rulesOf(loaded.Marketing()), "2=M,6=O");
    EXPECT_EQ(loaded.Flag(ProfField::City), "O");
}
