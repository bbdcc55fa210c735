/*
 * Checks that a login becomes a form body whose values survive parsing, that the password
 * disappears from the masked copy, and that plain or incomplete addresses are refused. The first
 * test parses the built body back with QUrlQuery and hands the same body on to the masking. The
 * second reads a refusal from the exception that CheckPostAddress throws.
 */
#include "features/inventory/client/groupcontractsignon.h"

#include "features/suppliers/client/tidewirerecords.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

TEST(GroupContractSignOn, EveryValueStaysOneValueWhateverItHolds)
{
    TidewireUserRec login;
    login.LoginName = QStringLiteral("nora w");
    // These characters have a meaning in a form body: a raw & would begin another item and a raw %
    // an escape, so the value comes back whole only when it was encoded.
    login.Password = QStringLiteral("a&b=c+d%");
    login.AccountNo = QStringLiteral("4711");
    login.Misc = QStringLiteral("AG&1");
    const QString body = GroupContractSignOn::BuildPostData(login);
    const QUrlQuery parsed(body);
    EXPECT_EQ(parsed.queryItemValue(QStringLiteral("PassWord"), QUrl::FullyDecoded), QStringLiteral("a&b=c+d%"));
    EXPECT_EQ(parsed.queryItemValue(QStringLiteral("LoginID"), QUrl::FullyDecoded), QStringLiteral("nora w"));
    EXPECT_EQ(parsed.queryItemValue(QStringLiteral("AgencyCode"), QUrl::FullyDecoded), QStringLiteral("AG&1"));
    EXPECT_EQ(parsed.queryItemValue(QStringLiteral("IsGroupImport")), QStringLiteral("Y"));
    // A value that broke at its & would add an item and raise this count.
    EXPECT_EQ(parsed.queryItems().size(), 5);

    const QString masked = GroupContractSignOn::MaskedPostData(body);
    // This is how the start of the password looks once encoded, so the encoded form must be gone
    // as well.
    EXPECT_FALSE(masked.contains(QStringLiteral("a%26b")));
    EXPECT_EQ(QUrlQuery(masked).queryItemValue(QStringLiteral("PassWord")), QStringLiteral("*****"));
    EXPECT_EQ(QUrlQuery(masked).queryItemValue(QStringLiteral("AccountNo")), QStringLiteral("4711"));
}

TEST(GroupContractSignOn, TheLoginGoesOnlyToASecureAddress)
{
    const struct
    {
        const char *url;
        bool refused;
    } cases[] = {
        {"https://cruise.teskar.com/scdo/login", false},
        {"HTTPS://cruise.teskar.com/scdo/login", false},
        {"http://cruise.teskar.com/scdo/login", true},
        {"ftp://cruise.teskar.com/", true},
        {"cruise.teskar.com/scdo", true},
        {"", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        bool refused = false;
        try {
            GroupContractSignOn::CheckPostAddress(QString::fromLatin1(c.url));
        } catch (const std::exception &error) {
            // Only the catch sets the flag, so a call that returns counts as accepted when the two
            // are compared below.
            refused = true;
            EXPECT_NE(QString::fromUtf8(error.what()).indexOf(QStringLiteral("not a secure (https) address")), -1);
        }
        EXPECT_EQ(refused, c.refused);
    }
}
