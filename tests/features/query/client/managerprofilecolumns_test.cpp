/*
 * Checks that a result row yields its profile number and type through column names that the
 * profiles feature registers once for the whole process. Each case builds a one-row dataset with
 * or without those columns, and the end of the test tries a second registration, which must fail
 * and leave the first in force.
 */
#include "features/query/client/managerprofilecolumns.h"

#include "data/dataset/dataset.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

using namespace ManagerProfileColumns;

TEST(ManagerProfileColumnsTest, a_row_names_its_profile_by_the_columns_the_profiles_feature_registers)
{
    // The columns as the profiles feature registers them at start-up.
    RegisterProfilesClient();
    struct Case
    {
        const char *name;
        bool withNumber, withType;
        // No value means that ProfileOfRow is expected to return nothing.
        std::optional<qint64> profileNo;
        const char *type;
    };
    // 4294967300 is 2^32 + 4, so a number cut to 32 bits would come back as 4 and fail.
    const Case cases[] = {
        {"profile row", true, true, 4294967300LL, "I"},
        {"no type column", true, false, 4294967300LL, ""},
        {"no number column", false, true, std::nullopt, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FieldDefs defs;
        defs.add("NAME", ftString, 60);
        if (c.withNumber)
            defs.add("PROFILENO", ftLargeint);
        if (c.withType)
            defs.add("PROFILETYPE_LINKCODE", ftString, 3);
        DataSet rows;
        rows.setFieldDefs(defs);
        rows.createDataSet();
        rows.append();
        if (c.withNumber)
            rows.fieldByName(QStringLiteral("PROFILENO")).setAsLargeInt(4294967300LL);
        // The code is padded to the column's width of 3, yet the expected type is "I" without
        // blanks.
        if (c.withType)
            rows.fieldByName(QStringLiteral("PROFILETYPE_LINKCODE")).setAsString(QStringLiteral("I  "));
        rows.post();
        const std::optional<RowProfile> profile = ProfileOfRow(rows);
        ASSERT_EQ(profile.has_value(), c.profileNo.has_value());
        // Without a number column there is no profile, so nothing is left to compare.
        if (!profile)
            continue;
        EXPECT_EQ(profile->profileNo, *c.profileNo);
        EXPECT_EQ(profile->profileType, QLatin1String(c.type));
    }
    EXPECT_EQ(ColourColumn().toUpper(), QStringLiteral("KSPLOOKUPITEM_LINKNO"));

    try {
        Register({QStringLiteral("OTHERNO"), QStringLiteral("OTHERTYPE"), QString()});
        ADD_FAILURE() << "a second feature claimed the managers' profile columns";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("The profile columns of the managers' rows are registered twice."));
    }
    EXPECT_EQ(ColourColumn().toUpper(), QStringLiteral("KSPLOOKUPITEM_LINKNO")) << "the first registration stays";
}
