/*
 * Feeds a table of masks and customer details to GenInterfaceIDFromMask and compares the IDs that
 * come back. Mask letters take successive characters from the cleaned name sources, digits pick a
 * phone digit by its position, and a "-" is copied as it is. A fresh TNewProfileDefaults holds the
 * mask in each pass, so SetNFLMask has to come before the ID is generated.
 */
#include "features/reference/client/tnewprofiledefaults.h"

#include <gtest/gtest.h>

TEST(TNewProfileDefaults, TheInterfaceIdIsBuiltFromTheMaskAndTheCleanedSources)
{
    // With LLLFF12, O'Brien gives OBR, Ann gives AN, and the phone without its country code,
    // 3055551234, gives 3 and 0: OBRAN30.
    const struct
    {
        const char *name;
        const char *mask;
        const char *profileName;
        const char *first;
        const char *last;
        const char *phone;
        TProfType type;
        const char *expected;
    } cases[] = {
        {"punctuation, blanks and the country code are dropped", "LLLFF12", "", "Ann", "O'Brien", "+1 (305) 555-1234",
         TProfType::ptIndividual, "OBRAN30"},
        {"an individual's name source is last then first name", "NNNNN", "Acme Travel", "Ann", "Lee", "",
         TProfType::ptIndividual, "LEEAN"},
        {"a corporate profile's name source is its name", "NNNNN", "Acme Travel", "Ann", "Lee", "",
         TProfType::ptCommercial, "ACMET"},
        {"a used-up source adds nothing", "N-N", "X", "", "", "", TProfType::ptVendor, "X-"},
        {"0 with nine digits adds nothing", "0", "", "", "", "305555123", TProfType::ptIndividual, ""},
        {"0 with ten digits is the tenth", "0", "", "", "", "3055551234", TProfType::ptIndividual, "4"},
        {"a digit does not use its character up", "11-F", "", "bo", "", "(305) 555", TProfType::ptIndividual, "33-B"},
        {"a lower-case mask works as upper case", "lf-9", "", "ann", "lee", "3055551234", TProfType::ptIndividual,
         "LA-3"},
        {"accented letters are dropped", "LLL", "", "", "Müller", "", TProfType::ptIndividual, "MLL"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TNewProfileDefaults defaults;
        defaults.SetNFLMask(QString::fromLatin1(c.mask));
        // The mask reads back in upper case, so "lf-9" works like "LF-9".
        EXPECT_EQ(defaults.NFLMask(), QString::fromLatin1(c.mask).toUpper());
        EXPECT_EQ(defaults.GenInterfaceIDFromMask(QString::fromUtf8(c.profileName), QString::fromUtf8(c.first),
                                                  QString::fromUtf8(c.last), QString::fromUtf8(c.phone), c.type),
                  QString::fromLatin1(c.expected));
    }
}
