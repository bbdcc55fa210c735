/*
 * Checks the rules that make profile, res card and activity fields mandatory or optional, working
 * on the rule classes in memory without a database. A rule is a flag text, and the lists pair such
 * flags with field numbers and answer whether they hold a mandatory or an optional one. Res card
 * rules add a condition on travel categories, and the rule sets combine single flags with lists
 * and can be reset.
 */
#include "features/reference/client/manditoryfields.h"

#include "common/qtprinters.h"

#include <gtest/gtest.h>

using namespace ManditoryFields;

TEST(ManditoryFieldsTest, OnlyAnExactCapitalMOrOIsARule)
{
    struct Case
    {
        const char *flag;
        bool mandatory;
        bool optional;
    };
    // The match is on the whole text and its case: a leading blank, a second letter or a
    // lower-case letter makes the flag neither mandatory nor optional.
    const Case cases[] = {{"M", true, false}, {"O", false, true}, {"m", false, false}, {"o", false, false},
                          {"X", false, false}, {"", false, false}, {" M", false, false}, {"MO", false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flag);
        EXPECT_EQ(IsMandatory(QString::fromLatin1(c.flag)), c.mandatory);
        EXPECT_EQ(IsOptional(QString::fromLatin1(c.flag)), c.optional);

        // A list holding just this flag must agree with the free functions, so an unknown flag
        // such as "X" is stored but counts as neither kind.
        TMandatoryFieldList list;
        list.Add(4, QString::fromLatin1(c.flag));
        EXPECT_EQ(list.IsAnyMandatory(), c.mandatory);
        EXPECT_EQ(list.IsAnyOptional(), c.optional);
    }
}

TEST(ManditoryFieldsTest, ListsFindTheFirstRuleOfANumberAndTellWhichFlagsTheyHold)
{
    TMarketingManditoryFieldList list;
    EXPECT_FALSE(list.IsAnyMandatory());
    EXPECT_FALSE(list.IsAnyOptional());
    list.Add(9, Optional);
    list.Add(3, Optional);
    // Number 9 is added a second time on purpose: duplicates are kept, and lookups must return the
    // earlier entry.
    list.Add(9, QStringLiteral("m"));
    EXPECT_FALSE(list.IsAnyMandatory()) << "only \"O\" rules and a lower-case m";
    EXPECT_TRUE(list.IsAnyOptional());

    EXPECT_EQ(list.FindFieldNo(5), nullptr);
    EXPECT_EQ(list.IndexOfFieldNo(5), -1);
    ASSERT_NE(list.FindFieldNo(9), nullptr);
    // Compares addresses, because both entries have number 9 and only the position tells them
    // apart.
    EXPECT_EQ(list.FindFieldNo(9), &list.GetItem(0)) << "the first of the doubled number";
    EXPECT_EQ(list.FindFieldNo(9)->OpType(), Optional);

    list.Add(1, Mandatory);
    EXPECT_TRUE(list.IsAnyMandatory());
    list.SortByFieldNo();
    QList<int> numbers;
    for (int i = 0; i < list.Count(); ++i)
        numbers << list.GetItem(i).FieldNo();
    // The numbers were added as 9, 3, 9, 1. The sort is by number and has to be stable: the "O"
    // entry of 9 was added before the "m" one and so stays ahead of it at index 2.
    EXPECT_EQ(numbers, (QList<int>{1, 3, 9, 9}));
    EXPECT_EQ(list.GetItem(2).OpType(), Optional) << "equal numbers keep their order";
}

TEST(ManditoryFieldsTest, ARequiredResMoreFieldRuleAppliesOnlyWithAReservationOfAListedCategory)
{
    struct Case
    {
        const char *name;
        bool required;
        QList<int> ruleCats;
        QList<int> reservationCats;
        bool applies;
    };
    // Without the required mark the categories are ignored. With it, the rule's and the
    // reservations' categories must share a number: {3, 5} and {1, 5} meet in 5, while {3, 5} and
    // {4} do not. An empty list on either side therefore never matches.
    const Case cases[] = {
        {"not required: every res card", false, {}, {}, true},
        {"not required, categories listed: still every res card", false, {3}, {}, true},
        {"required without categories never fires", true, {}, {1, 2, 3}, false},
        {"required, a reservation of a listed category", true, {3, 5}, {1, 5}, true},
        {"required, no reservation of a listed category", true, {3, 5}, {4}, false},
        {"required, no reservations", true, {3, 5}, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TResManditoryMFList list;
        // Add() returns the index of the new rule, which is needed to reach its category list
        // afterwards.
        const int index = list.Add(7, Mandatory, c.required);
        for (int cat : c.ruleCats)
            list.GetItem(index).TravelCats().Add(cat);
        EXPECT_EQ(list.GetItem(index).Required(), c.required);
        EXPECT_EQ(list.GetItem(index).AppliesTo(c.reservationCats), c.applies);
    }
}

TEST(ManditoryFieldsTest, ANewOrResetRuleSetHoldsNoRules)
{
    TProfManditoryField rules(TProfType::ptCommercial);
    EXPECT_EQ(rules.ProfType(), TProfType::ptCommercial);
    EXPECT_EQ(rules.ProfManNo(), -1);
    EXPECT_EQ(rules.Marketing().Count(), 0);
    EXPECT_EQ(rules.MoreFields().Count(), 0);
    // The field table and the flags belong together, so adding or removing a profile field changes
    // this count.
    EXPECT_EQ(TProfManditoryField::Fields().size(), 57u);

    rules.SetProfManNo(12);
    rules.SetFlag(ProfField::PassEmergncMisc, Mandatory);
    rules.Marketing().Add(2, Optional);
    rules.MoreFields().Add(3, Mandatory);
    // Reset() has to clear the number, the flags and both lists; each was given a value above so
    // that a forgotten one shows.
    rules.Reset();
    EXPECT_EQ(rules.ProfManNo(), -1);
    EXPECT_EQ(rules.Flag(ProfField::PassEmergncMisc), QString());
    EXPECT_EQ(rules.Marketing().Count() + rules.MoreFields().Count(), 0);

    TResMandatoryField resRules;
    EXPECT_EQ(TResMandatoryField::Fields().size(), 22u);
    resRules.SetFlag(ResField::SPUniqueSP, Optional);
    resRules.ResMoreFieldList().Add(1, Mandatory, false);
    resRules.Reset();
    EXPECT_EQ(resRules.Flag(ResField::SPUniqueSP), QString());
    EXPECT_EQ(resRules.ResMoreFieldList().Count(), 0);

    TActMandatoryField mailer(TManActType::matMailer);
    mailer.ReminderType = Mandatory;
    mailer.Alarm = Optional;
    mailer.Reset();
    // The activity type survives the reset: it says which activity the rules are for and is not
    // itself a rule.
    EXPECT_EQ(mailer.ActType_LinkNo(), TManActType::matMailer);
    // Joining the four flags gives an empty text only if each of them is empty.
    EXPECT_EQ(mailer.ReminderType + mailer.Subject + mailer.Remarks + mailer.Alarm, QString());
}

TEST(ManditoryFieldsTest, ResMoreFieldMessagesNameTheField)
{
    EXPECT_EQ(ResMoreFieldMandatoryText(QStringLiteral("Cabin")),
              "Res Card More Field (Cabin) field is mandatory and must be completed before saving this record.");
    EXPECT_EQ(ResMoreFieldOptionalText(QStringLiteral("Cabin")),
              "Res Card More Field (Cabin) field is not completed. Save Res Card anyway?");
}
