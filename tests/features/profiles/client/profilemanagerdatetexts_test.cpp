/*
 * Checks that registered date texts reach the data set's fields, so that special dates, birth
 * dates and ages display as the formatting functions write them. The texts are registered, the
 * client module attaches its events to a data set, and each row added is compared by display text.
 */
#include "features/profiles/client/profilemanagerdatetexts.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/profiles/client/birthdateencodingfuncs.h"
#include "features/profiles/client/tdmprofilemanagerclient.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

TEST(ProfileManagerDateTexts, special_dates_birth_dates_and_ages_show_as_the_profile_window_writes_them)
{
    RegisterProfileManagerDateTexts();
    TDMAppServerClient manager;
    auto module = CreateClientDM<TdmProfileManagerClient>(&manager);
    FieldDefs defs;
    defs.add(u"MONTHDAY"_s, ftString, 4);
    defs.add(u"YEARMONTHDAY"_s, ftString, 8);
    defs.add(u"BIRTHMDYMONTH_PASS"_s, ftInteger);
    defs.add(u"BIRTHMDYDAY_PASS"_s, ftInteger);
    defs.add(u"BIRTHMDYYEAR_PASS"_s, ftInteger);
    DataSet rows;
    rows.setFieldDefs(defs);
    // Attached once the field definitions are set and before the data set is created and filled.
    module->AttachQueryEvents(rows);
    rows.createDataSet();

    using namespace BirthDateEncodingFuncs;
    const struct
    {
        const char *name;
        QString monthDay;
        QString code;
        BirthDateParts birth;
        // Computed when the test runs, because the age for a fixed birth date grows with time.
        QString age;
    } cases[] = {
        {"whole dates", u"0715"_s, u"19800715"_s, {1980, 7, 5}, QString::number(AgeOf({1980, 7, 5}))},
        {"no year", u"0301"_s, QString(), {0, 3, 1}, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        rows.append();
        rows.fieldByName(u"MONTHDAY"_s).setAsString(c.monthDay);
        if (!c.code.isEmpty())
            rows.fieldByName(u"YEARMONTHDAY"_s).setAsString(c.code);
        // Year 0 means unknown: the column stays null and the expected age is empty.
        if (c.birth.year)
            rows.fieldByName(u"BIRTHMDYYEAR_PASS"_s).setAsInteger(c.birth.year);
        rows.fieldByName(u"BIRTHMDYMONTH_PASS"_s).setAsInteger(c.birth.month);
        rows.fieldByName(u"BIRTHMDYDAY_PASS"_s).setAsInteger(c.birth.day);
        rows.post();
        EXPECT_EQ(rows.fieldByName(u"MONTHDAY"_s).displayText(), FormatPartialDate(c.monthDay, c.code));
        EXPECT_EQ(rows.fieldByName(u"BIRTHMDYMONTH_PASS"_s).displayText(), PartialBirthDateText(c.birth));
        EXPECT_EQ(rows.fieldByName(u"BIRTHMDYYEAR_PASS"_s).displayText(), c.age);
    }
    // The comparisons above would also hold if both sides were empty; this rules that out for the
    // last row.
    EXPECT_FALSE(rows.fieldByName(u"MONTHDAY"_s).displayText().isEmpty());
    // The texts are set on the class, not on this module, so they are cleared for tests that run
    // later in the same process.
    TdmProfileManagerClient::SetDateTexts({});
}

} // namespace
