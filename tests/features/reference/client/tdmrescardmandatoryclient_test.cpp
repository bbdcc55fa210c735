/*
 * Checks how the rescard and activity rule modules load, edit and store mandatory-field rules. The
 * rescard module holds one row of field flags for application type 2000 and a nested module with
 * more-field rules, each with its own travel categories; SaveRescardMandatory stores them together
 * and loads again. Tests either edit the data sets directly or hand over a whole rule set with
 * WriteRescardMandatory. They then compare the stored tables, read as short texts, with the rules
 * that the module holds.
 */
#include "features/reference/client/tdmactivitymandatoryclient.h"
#include "features/reference/client/tdmrescardmandatoryclient.h"
#include "features/reference/client/tdmrescardmandatorymfclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"
#include "common/qtprinters.h"

#include <gtest/gtest.h>

#include <memory>

class TdmRescardMandatoryClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // ACTMANDATORY is emptied as well, since the activity test inserts its own rows under this
        // fixture.
        for (const char *table : {"RESMANDATORY", "RESMANDATORYMF", "RESMANDATORYMFTVL", "ACTMANDATORY"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        connectClient(1);
        m_module = CreateClientDM<TdmRescardMandatoryClient>(m_manager.get());
    }

    void TearDown() override
    {
        // Destroyed first, while the client that it works through is still connected.
        m_module.reset();
        disconnectClient();
    }

    void load()
    {
        m_module->PrepareQuery();
        m_module->LoadRescardMandatory();
    }

    /// "category=flag/required[travel categories]" of each loaded more-field rule.
    QString loadedMoreFields() const
    {
        QStringList rules;
        const TResManditoryMFList &list = m_module->ResMandatoryField().ResMoreFieldList();
        for (int i = 0; i < list.Count(); ++i) {
            const TResMandatoryMF &rule = list.GetItem(i);
            QStringList cats;
            for (int c = 0; c < rule.TravelCats().Count(); ++c)
                cats << QString::number(rule.TravelCats().GetItem(c).TravelCat());
            // The travel categories are joined with blanks here, while storedMoreFields shows them
            // with the commas of list(), so the two texts for one rule differ: "9=M/Y[11 12]" when
            // loaded, "9=M[11,12]" when stored.
            rules << QStringLiteral("%1=%2/%3[%4]")
                         .arg(rule.FieldNo())
                         .arg(rule.OpType(), rule.Required() ? QStringLiteral("Y") : QStringLiteral("N"),
                              cats.join(u' '));
        }
        return rules.join(u',');
    }

    // Gives one item per application type with NEWREGION, REGION and HOSTCODE in that order:
    // "2000:M--" has only NEWREGION set. A null shows as '-', so it can be told from a stored
    // blank.
    static QString storedFlags()
    {
        return value("select list(r) from (select APPTYPE_LINKNO || ':' || coalesce(NEWREGION, '-') || "
                     "coalesce(REGION, '-') || coalesce(HOSTCODE, '-') r from RESMANDATORY order by APPTYPE_LINKNO)")
            .toString();
    }

    // The inner select gathers the travel categories of one rule. Without the coalesce, a rule
    // that has none would make the whole text null and drop out; with it the rule shows as
    // "6=M[]".
    static QString storedMoreFields()
    {
        return value("select list(r) from (select m.RESCARDMOREFIELDCAT_LINKNO || '=' || m.MANDATORYFLD || '[' || "
                     "coalesce((select list(t.TRAVELCATEGORY_LINKNO) from RESMANDATORYMFTVL t where "
                     "t.RESMANDATORYMF_LINKNO = m.RESMANDATORYMFNO), '') || ']' r from RESMANDATORYMF m "
                     "order by m.RESMANDATORYMFNO)")
            .toString();
    }

    std::unique_ptr<TdmRescardMandatoryClient> m_module;
};

TEST_F(TdmRescardMandatoryClientTest, LoadingReadsOnlyThisProgramsRowAndTheMoreFieldRules)
{
    run("insert into RESMANDATORY (APPTYPE_LINKNO, NEWREGION, REGION, HOSTCODE) values (1, 'M', 'M', 'M')");
    // Values go in by column position: own key, more-field category, flag, required mark. The four
    // rules try 'Y', 'y', null and 'N' as the mark.
    run("insert into RESMANDATORYMF values (1, 4, 'M', 'Y')");
    run("insert into RESMANDATORYMF values (2, 5, 'O', 'y')");
    run("insert into RESMANDATORYMF values (3, 6, 'M', null)");
    run("insert into RESMANDATORYMF values (4, 7, 'O', 'N')");
    // Here the order is own key, key of the rule, travel category, so 30 and 31 belong to rule 1
    // and 32 to rule 2.
    run("insert into RESMANDATORYMFTVL values (1, 1, 30)");
    run("insert into RESMANDATORYMFTVL values (2, 1, 31)");
    run("insert into RESMANDATORYMFTVL values (3, 2, 32)");
    load();
    const TResMandatoryField &rules = m_module->ResMandatoryField();
    // The three flags are joined, so the result is empty only if every one of them is.
    EXPECT_EQ(rules.Flag(ResField::Region) + rules.Flag(ResField::Destination) + rules.Flag(ResField::HostCode),
              QString())
        << "the row of application type 1 is not this program's";
    EXPECT_EQ(loadedMoreFields(), "4=M/Y[30 31],5=O/N[32],6=M/N[],7=O/N[]") << "only an exact 'Y' requires";

    // The three values differ, so a mix-up of the columns would show. The lower-case 'm' must come
    // through unchanged.
    run("insert into RESMANDATORY (APPTYPE_LINKNO, NEWREGION, REGION, HOSTCODE) values (2000, 'M', 'O', 'm')");
    load();
    EXPECT_EQ(rules.Flag(ResField::Region), "M") << "NEWREGION feeds Region";
    EXPECT_EQ(rules.Flag(ResField::Destination), "O") << "REGION feeds Destination";
    EXPECT_EQ(rules.Flag(ResField::HostCode), "m");
    EXPECT_EQ(rules.ResMoreFieldList().Count(), 4) << "the held rule set is refilled, not added to";
}

TEST_F(TdmRescardMandatoryClientTest, SavingStoresThisProgramsRowAndANewRuleWithItsTravelCategories)
{
    run("insert into RESMANDATORY (APPTYPE_LINKNO, NEWREGION, REGION, HOSTCODE) values (1, 'O', 'O', 'O')");
    load();
    // Only the row of application type 1 is stored, so this program's row has to be inserted. The
    // test never sets APPTYPE_LINKNO; the stored text below shows 2000.
    m_module->InsertRescardMandatory();
    DataSet &flags = m_module->GetMainQueryDataset();
    flags.fieldByName(QStringLiteral("NEWREGION")).setAsString(QStringLiteral("M"));
    // The rule is filled in through the nested module's main data set. The test posts neither this
    // row nor the flags row, so the save has to take both along as they are.
    TdmRescardMandatoryMFClient &moreFields = m_module->dmRescardMandatoryMF();
    moreFields.InsertRescardMandatoryMF();
    DataSet &rule = moreFields.GetMainQueryDataset();
    rule.fieldByName(QStringLiteral("RESCARDMOREFIELDCAT_LINKNO")).setAsLargeInt(9);
    rule.fieldByName(QStringLiteral("MANDATORYFLD")).setAsString(QStringLiteral("M"));
    rule.fieldByName(QStringLiteral("REQUIRERESEXIST")).setAsString(QStringLiteral("Y"));
    // Each travel category is posted before the next is inserted. The test sets no link to the
    // rule.
    for (int category : {11, 12}) {
        moreFields.InsertRescardMandatoryMFTvl();
        moreFields.cdsResMandatoryMFTvl().fieldByName(QStringLiteral("TRAVELCATEGORY_LINKNO")).setAsLargeInt(category);
        moreFields.cdsResMandatoryMFTvl().post();
    }
    m_module->SaveRescardMandatory();

    EXPECT_EQ(storedFlags(), "1:OOO,2000:M--") << "the other application's row is untouched";
    EXPECT_EQ(storedMoreFields(), "9=M[11,12]");
    // The inner join drops travel rows that point at no stored rule, and the condition on the key
    // shuts out a zero or negative one.
    EXPECT_EQ(value("select count(distinct t.RESMANDATORYMF_LINKNO) from RESMANDATORYMFTVL t join RESMANDATORYMF m "
                    "on m.RESMANDATORYMFNO = t.RESMANDATORYMF_LINKNO where m.RESMANDATORYMFNO > 0")
                  .toInt(),
              1)
        << "both travel categories carry the rule's generated key";
    EXPECT_EQ(m_module->ResMandatoryField().Flag(ResField::Region), "M") << "loaded again";
    EXPECT_EQ(loadedMoreFields(), "9=M/Y[11 12]");

    // Edited and deleted, this program's row only.
    DataSet &loaded = m_module->GetMainQueryDataset();
    // After the save the data set stands on the stored row, so changing one flag is an edit and
    // not another insert.
    loaded.edit();
    loaded.fieldByName(QStringLiteral("HOSTCODE")).setAsString(QStringLiteral("O"));
    m_module->SaveRescardMandatory();
    EXPECT_EQ(storedFlags(), "1:OOO,2000:M-O");
    m_module->GetMainQueryDataset().deleteRow();
    m_module->SaveRescardMandatory();
    EXPECT_EQ(storedFlags(), "1:OOO");
}

TEST_F(TdmRescardMandatoryClientTest, AFailingMoreFieldRuleStoresNothingOfTheSave)
{
    run("insert into RESMANDATORY (APPTYPE_LINKNO, HOSTCODE) values (2000, 'O')");
    run("insert into RESMANDATORYMF values (5, 4, 'M', 'N')");
    load();
    DataSet &flags = m_module->GetMainQueryDataset();
    flags.edit();
    // This change could be stored on its own. It is made so that the check below can tell whether
    // a failing rule also undoes the flags.
    flags.fieldByName(QStringLiteral("HOSTCODE")).setAsString(QStringLiteral("M"));
    DataSet &rule = m_module->dmRescardMandatoryMF().GetMainQueryDataset();
    rule.edit();
    rule.fieldByName(QStringLiteral("MANDATORYFLD")).setAsString(QStringLiteral("O"));
    // Another workstation removed the rule meanwhile: its update finds no row.
    run("delete from RESMANDATORYMF");
    // The same category returns under key 6, so the table is not empty, yet the update meant for
    // key 5 still finds nothing.
    run("insert into RESMANDATORYMF values (6, 4, 'M', 'N')");

    const QString message = failureOf<Exception>([&] { m_module->SaveRescardMandatory(); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("Error Saving changes.  Reason: "))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Error Updating record"))) << message.toStdString();
    EXPECT_EQ(storedFlags(), "2000:--O") << "the field rules of the same save are not stored";
    EXPECT_EQ(storedMoreFields(), "4=M[]");
    // The data set was given "M", but the rule set still shows the "O" that load() read.
    EXPECT_EQ(m_module->ResMandatoryField().Flag(ResField::HostCode), "O") << "not reloaded";
}

TEST_F(TdmRescardMandatoryClientTest, ActivityRulesLoadPerKindAndAreStoredForThisProgram)
{
    auto activity = CreateClientDM<TdmActivityMandatoryClient>(m_manager.get());
    // Columns by position: kind, application type, reminder type, subject, remarks, alarm. Kind 0
    // fills the reminder rules; its null remarks add nothing, so the joined flags read "MOM".
    run("insert into ACTMANDATORY values (0, 2000, 'M', 'O', null, 'M')");
    // This row has application type 1 and still feeds the mailer rules below. Unlike the rescard
    // flags, activity rules are loaded whatever their application type.
    run("insert into ACTMANDATORY values (2, 1, 'O', null, 'M', null)");
    activity->PrepareQuery();
    activity->LoadActivityMandatory();
    const TActMandatoryField &reminder = activity->GetActMandatory(TManActType::matReminder);
    const TActMandatoryField &note = activity->GetActMandatory(TManActType::matNote);
    const TActMandatoryField &mailer = activity->GetActMandatory(TManActType::matMailer);
    EXPECT_EQ(reminder.ReminderType + reminder.Subject + reminder.Remarks + reminder.Alarm, "MOM");
    EXPECT_EQ(note.ReminderType + note.Subject + note.Remarks + note.Alarm, QString()) << "a kind without a row";
    EXPECT_EQ(mailer.ReminderType + u'|' + mailer.Remarks, "O|M");

    // The administration screen adds the note's row and saves; it is stored with this program's type.
    activity->InsertRow();
    DataSet &rows = activity->GetMainQueryDataset();
    // Kind 1 is the note. The application type is left unset here; the module supplies the 2000
    // that is checked after the save.
    rows.fieldByName(QStringLiteral("ACTTYPE_LINKNO")).setAsLargeInt(1);
    rows.fieldByName(QStringLiteral("SUBJECT")).setAsString(QStringLiteral("M"));
    activity->ApplyUpdates(QStringLiteral("Activity rules"));
    activity->PrepareQuery();
    activity->LoadActivityMandatory();
    EXPECT_EQ(note.Subject, "M") << "the held rule set sees the reload";
    EXPECT_EQ(value("select APPTYPE_LINKNO from ACTMANDATORY where ACTTYPE_LINKNO = 1").toInt(), 2000);

    run("insert into ACTMANDATORY values (3, 2000, 'M', null, null, null)");
    // Kinds 0 to 2 have a rule set and kind 3 has none, so the load raises rather than skip the
    // row.
    EXPECT_EQ(failureOf<Exception>([&] {
                  activity->PrepareQuery();
                  activity->LoadActivityMandatory();
              }),
              "\"3\" is an invalid activity type.");
}

TEST_F(TdmRescardMandatoryClientTest, WrittenRulesReplaceTheStoredOnesAndADroppedRuleTakesItsTravelCategories)
{
    run("insert into RESMANDATORY (APPTYPE_LINKNO, NEWREGION, REGION) values (2000, 'M', 'O')");
    // Keys well above what the generators hand out next.
    run("insert into RESMANDATORYMF values (101, 4, 'M', 'Y')");
    run("insert into RESMANDATORYMF values (102, 5, 'O', 'Y')");
    run("insert into RESMANDATORYMFTVL values (201, 101, 2)");
    run("insert into RESMANDATORYMFTVL values (202, 101, 3)");
    run("insert into RESMANDATORYMFTVL values (203, 102, 7)");
    load();

    // A new rule set starts with no flags and no rules. Writing it replaces what is stored, so
    // whatever is not set or added here is cleared or deleted.
    TResMandatoryField rules;
    rules.SetFlag(ResField::Destination, QStringLiteral("M"));
    // Category 4 keeps travel category 3, drops 2 and gains 9; category 5 goes; category 6 is new.
    const int kept = rules.ResMoreFieldList().Add(4, QStringLiteral("O"), true);
    // Add returns the index of the new rule, through which its travel categories are reached.
    rules.ResMoreFieldList().GetItem(kept).TravelCats().Add(3);
    rules.ResMoreFieldList().GetItem(kept).TravelCats().Add(9);
    rules.ResMoreFieldList().Add(6, QStringLiteral("M"), false);
    m_module->WriteRescardMandatory(rules);
    m_module->SaveRescardMandatory();

    // An empty flag ends up as a blank and not as null. That holds for HOSTCODE too, which was
    // null before the save; a null would show as '-'.
    EXPECT_EQ(storedFlags(), "2000: M ") << "Region cleared (blank), Destination kept in REGION";
    // By key: the new rule's generated key is below the seeded ones.
    EXPECT_EQ(storedMoreFields(), "6=M[],4=O[3,9]");
    EXPECT_EQ(value("select count(*) from RESMANDATORYMFTVL where RESMANDATORYMF_LINKNO = 102").toInt(), 0)
        << "the dropped rule's travel categories go with it";
    // Travel category 9 comes before 3 because its generated key is lower than 202, the key of the
    // kept row.
    EXPECT_EQ(loadedMoreFields(), "6=M/N[],4=O/Y[9 3]");

    // Written but not stored: discarding leaves the rows and the rules as loaded.
    TResMandatoryField none;
    // Stored, an empty rule set would clear the flags and delete every rule, so each of the two
    // data sets has changes to discard.
    m_module->WriteRescardMandatory(none);
    m_module->DiscardPendingChanges();
    EXPECT_EQ(m_module->GetMainQueryDataset().changeCount(), 0);
    EXPECT_EQ(m_module->dmRescardMandatoryMF().GetMainQueryDataset().changeCount(), 0);
    // A save after the discard has nothing left to write, so the rows must match those of the save
    // before.
    m_module->SaveRescardMandatory();
    EXPECT_EQ(storedMoreFields(), "6=M[],4=O[3,9]");
}
