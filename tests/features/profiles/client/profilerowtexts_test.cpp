/*
 * Checks the display texts that replace the stored values of a profile type column and an agent
 * number column. prepareRows builds an in-memory dataset and installs both texts, and each test
 * then appends rows, posts them and compares displayText with the expected text. The texts draw on
 * companion columns of the same row, so a second test leaves those columns out.
 */
#include "features/profiles/client/profilerowtexts.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A manager's result with the profile type and primary agent columns, their texts installed.
void prepareRows(DataSet &rows, bool withCompanions)
{
    FieldDefs defs;
    defs.add(u"PROFILETYPE_LINKCODE"_s, ftString, 1);
    defs.add(u"PRIMARYAGENT_LINKNO"_s, ftLargeint);
    // The companions are optional: one marks a service-provider-only vendor, the other holds the
    // agent's name in capitals.
    if (withCompanions) {
        defs.add(u"SERVICEPROVIDERONLY"_s, ftString, 1);
        defs.add(u"PRIMAGT1_NAMEUPPER"_s, ftString, 60);
    }
    rows.setFieldDefs(defs);
    rows.createDataSet();
    ProfileRowTexts::InstallTypeText(rows, u"PROFILETYPE_LINKCODE"_s);
    ProfileRowTexts::InstallPrimaryAgentText(rows, u"PRIMARYAGENT_LINKNO"_s);
}

TEST(ProfileRowTexts, a_row_shows_its_profile_type_letter_and_its_agent_by_name)
{
    DataSet rows;
    prepareRows(rows, true);
    const struct
    {
        const char *name;
        QString type;
        QString serviceProviderOnly;
        qint64 agent;
        QString agentName;
        QString typeText;
        QString agentText;
    } cases[] = {
        {"leisure reads L", u"I"_s, u"N"_s, 7, u"JANE DOE"_s, u"L"_s, u"Jane Doe"_s},
        {"a service-provider-only vendor reads S", u"V"_s, u"S"_s, 7, u"JANE DOE"_s, u"S"_s, u"Jane Doe"_s},
        {"a vendor reads V", u"V"_s, u"N"_s, 7, u"JANE DOE"_s, u"V"_s, u"Jane Doe"_s},
        {"corporate unchanged, no agent no name", u"C"_s, u"N"_s, 0, u"JANE DOE"_s, u"C"_s, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        rows.append();
        rows.fieldByName(u"PROFILETYPE_LINKCODE"_s).setAsString(c.type);
        rows.fieldByName(u"SERVICEPROVIDERONLY"_s).setAsString(c.serviceProviderOnly);
        // Agent 0 leaves the column unset. The row still carries a name, so the empty text must
        // come from the missing agent.
        if (c.agent)
            rows.fieldByName(u"PRIMARYAGENT_LINKNO"_s).setAsLargeInt(c.agent);
        rows.fieldByName(u"PRIMAGT1_NAMEUPPER"_s).setAsString(c.agentName);
        rows.post();
        EXPECT_EQ(rows.fieldByName(u"PROFILETYPE_LINKCODE"_s).displayText(), c.typeText);
        EXPECT_EQ(rows.fieldByName(u"PRIMARYAGENT_LINKNO"_s).displayText(), c.agentText);
    }
}

TEST(ProfileRowTexts, without_the_agent_name_column_the_agent_shows_empty)
{
    DataSet rows;
    prepareRows(rows, false);
    rows.append();
    rows.fieldByName(u"PROFILETYPE_LINKCODE"_s).setAsString(u"I"_s);
    rows.fieldByName(u"PRIMARYAGENT_LINKNO"_s).setAsLargeInt(7);
    rows.post();
    EXPECT_EQ(rows.fieldByName(u"PROFILETYPE_LINKCODE"_s).displayText(), u"L"_s);
    // Agent 7 is set here, yet its number must not show in place of the name.
    EXPECT_EQ(rows.fieldByName(u"PRIMARYAGENT_LINKNO"_s).displayText(), QString());
}

} // namespace
