/*
 * Checks the merge field catalogue: which names it offers, in what order, and which key stands
 * behind a name. Names and keys are parallel lists, so a name's index in one is the index of its
 * key in the other. The plain lists are filled by edition and by the right to see web passwords.
 * The e-mail, template editor and signature variants are then compared with each other through
 * their display names and through keyOf, which resolves a typed name.
 */
#include "features/merge/client/mergefieldcatalogue.h"

#include <gtest/gtest.h>

namespace {

using namespace DocTempFuncs;

TEST(MergeFieldCatalogue, TheEditionAddsItsNumbersAfterTheWebPassword)
{
    // With the web password the US and UK lists have 111 entries. VAT No makes 112 for AMEA, and
    // ABN with ACN makes 113 for Australia. Additional Name closes each expected run to show that
    // the edition's numbers are inserted in front of it and not appended at the end.
    const struct
    {
        TCountryCodeType edition;
        qsizetype count;
        QStringList afterWebPassword;
    } cases[] = {
        {TCountryCodeType::Ver_US, 111, {"Additional Name"}},
        {TCountryCodeType::Ver_Australia, 113, {"ABN", "ACN", "Additional Name"}},
        {TCountryCodeType::Ver_AMEA, 112, {"VAT No", "Additional Name"}},
        {TCountryCodeType::Ver_UK, 111, {"Additional Name"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.edition));
        // Both lists start with an entry so that a fill that appends is noticed: the US count
        // would be 112 and the first name "left over".
        QStringList names{"left over"};
        QStringList keys{"left over"};
        FillMergeFieldLists(names, keys, c.edition, true);
        ASSERT_EQ(names.size(), c.count);
        ASSERT_EQ(keys.size(), c.count);
        const qsizetype webPassword = names.indexOf("Web Password");
        // An ASSERT, because indexOf gives -1 for an absent name and the at() below must not be
        // called with that.
        ASSERT_EQ(webPassword, 21);
        EXPECT_EQ(keys.at(webPassword), "WEBPASSWORD");
        EXPECT_EQ(names.mid(webPassword + 1, c.afterWebPassword.size()), c.afterWebPassword);
        EXPECT_EQ(names.first(), "Profile #");
        EXPECT_EQ(names.last(), "Primary Agent E-mail");
        // Keys come in several shapes. A current time key is a tag followed by the whole name, a
        // birth date key is the name itself, and an address key is a column name. The two suites
        // differ in spelling: BILLTO_APPTSUITE has a double P, PRIMARY_APTSUITE a single one.
        EXPECT_EQ(keys.at(names.indexOf("Current Time:H:MM AM/PM")), "CURRENTTIMETAGCurrent Time:H:MM AM/PM");
        EXPECT_EQ(keys.at(names.indexOf("Fam/Emp Birth Date:MMM D")), "Fam/Emp Birth Date:MMM D");
        EXPECT_EQ(keys.at(names.indexOf("Bill To Apt/Suite")), "BILLTO_APPTSUITE");
        EXPECT_EQ(keys.at(names.indexOf("Primary Apt/Suite")), "PRIMARY_APTSUITE");
    }
    QStringList names;
    QStringList keys;
    FillMergeFieldLists(names, keys, TCountryCodeType::Ver_Australia, true);
    // The Australian numbers are stored under general keys, so here the key can't be derived from
    // the name.
    EXPECT_EQ(keys.at(names.indexOf("ABN")), "MISC1");
    EXPECT_EQ(keys.at(names.indexOf("ACN")), "MISC2");
}

TEST(MergeFieldCatalogue, TheWebPasswordIsOfferedOnlyToASessionThatMaySeeIt)
{
    QStringList names;
    QStringList keys;
    FillMergeFieldLists(names, keys, TCountryCodeType::Ver_US, false);
    // One less than the 111 of the US list above: the name and its key must both go, or the two
    // lists would shift against each other.
    EXPECT_EQ(names.size(), 110);
    EXPECT_FALSE(names.contains("Web Password"));
    EXPECT_FALSE(keys.contains("WEBPASSWORD"));
    // keyOf answers an empty string for a name it doesn't offer, so a typed "Web Password" doesn't
    // resolve either.
    EXPECT_TRUE(EmailMergeFields(TCountryCodeType::Ver_US, false).keyOf("Web Password").isEmpty());
}

TEST(MergeFieldCatalogue, TheEditorOffersNoProfileSalutationsButStillResolvesTheEmailAliases)
{
    // Dropping these five names from the 111 of the US list leaves the 106 display names expected
    // below.
    const QStringList removed = {"Profile Salutation | Profile First Name",
                                 "Profile Salutation | Profile Courtesy Title Last Name",
                                 "Profile Salutation | Profile Name", "Full Name", "Courtesy Last Name"};
    const MergeFieldLists editor = TemplateEditorMergeFields(TCountryCodeType::Ver_US, true);
    EXPECT_EQ(editor.displayNames.size(), 106);
    // Four more names than display names: the editor still resolves spellings such as "Email" that
    // it no longer shows for choice.
    EXPECT_EQ(editor.names.size(), 110);
    EXPECT_EQ(editor.keys.size(), 110);
    for (const QString &name : removed) {
        EXPECT_FALSE(editor.names.contains(name)) << name.toStdString();
        EXPECT_TRUE(editor.keyOf(name).isEmpty()) << name.toStdString();
    }
    EXPECT_FALSE(editor.displayNames.contains("Email"));
    EXPECT_TRUE(editor.displayNames.contains("Traveler/Contact Last Name"));
    const struct
    {
        const char *typed;
        const char *key;
    } resolved[] = {
        {"Email", "EMAIL"},
        {"e-mail", "EMAIL"},
        {"Email Description", "EMAILDESCRIPTION"},
        {"User Login Agent Email", "User Login Agent E-mail"},
        {"Primary Agent Email", "Primary Agent E-mail"},
        {"Primary Agent E-mail", "Primary Agent E-mail"},
        {"Fam/Emp Last Name", "FAMEMPLASTNAME"},
        {"traveler/contact last name", "FAMEMPLASTNAME"},
        {"Current Date:M/D/YY", "CURRENTDATETAGCurrent Date:M/D/YY"},
    };
    for (const auto &r : resolved)
        EXPECT_EQ(editor.keyOf(QString::fromLatin1(r.typed)), QString::fromLatin1(r.key)) << r.typed;

    const MergeFieldLists email = EmailMergeFields(TCountryCodeType::Ver_US, true);
    // The e-mail list shows its aliases too and keeps the five salutations: 106 + 4 + 5 = 115.
    EXPECT_EQ(email.displayNames.size(), 115);
    EXPECT_TRUE(email.displayNames.contains("Email"));
    for (const QString &name : removed)
        EXPECT_FALSE(email.keyOf(name).isEmpty()) << name.toStdString();
}

TEST(MergeFieldCatalogue, SignaturesOfferTheFourteenUserAndAgentFieldsAsTheirOwnKeys)
{
    QStringList names{"left over"};
    QStringList keys;
    FillUserMergeFieldLists(names, keys);
    const QStringList expected = {"User Login Name", "User Login Title", "User Login Agent Name",
                                  "User Login Agent Last Name", "User Login Agent First Name",
                                  "User Login Agent Courtesy Title", "User Login Agent Phone",
                                  "User Login Agent E-mail", "Primary Agent Name", "Primary Agent Last Name",
                                  "Primary Agent First Name", "Primary Agent Courtesy Title", "Primary Agent Phone",
                                  "Primary Agent E-mail"};
    EXPECT_EQ(names, expected);
    // Names and keys are equal because these values come from the login and the agent, not from a
    // column of the merge row.
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(SignatureMergeFields().displayNames, expected);
}

} // namespace
