/*
 * Checks how partial special dates are validated, encoded, decoded and saved, and which tabs each
 * profile type shows. Dates are stored as a month-day text and a year-month-day text, with
 * question marks for missing parts. The saving tests run on a small data set that is rebuilt for
 * each case and compared as a list of row texts. The tab tests compare whole sets.
 */
#include "features/profiles/client/profileroutines.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

using namespace ProfileRoutines;

namespace {

// Turns the outcome into a text, "valid" or the exception's message, so a table can hold both
// kinds of result. Exceptions of another type pass through and fail the test.
QString validationOf(int month, const QString &day, const QString &year)
{
    try {
        ValidateSpecialDate(month, day, year);
        return QStringLiteral("valid");
    } catch (const Exception &error) {
        return error.message();
    }
}

} // namespace

TEST(SpecialDates, partial_dates_are_validated_and_stored_with_question_marks_for_missing_parts)
{
    const QString invalid = QStringLiteral("Invalid special date.");
    struct Case
    {
        const char *name;
        int month;
        const char *day;
        const char *year;
        QString validation;
        const char *monthDay;
        const char *yearMonthDay;
    };
    const Case cases[] = {
        {"31 April with a year", 4, "31", "2020", invalid, "0431", "20200431"},
        {"30 April with a year", 4, "30", "2020", "valid", "0430", "20200430"},
        {"31 January without a year", 1, "31", "", "valid", "0131", ""},
        {"29 February of a leap year", 2, "29", "2024", "valid", "0229", "20240229"},
        {"29 February of another year", 2, "29", "2023", invalid, "0229", "20230229"},
        {"29 February without a year", 2, "29", "", invalid, "0229", ""},
        {"28 February without a year", 2, "28", "", "valid", "0228", ""},
        {"a day without month or year", 0, "5", "", invalid, "", ""},
        {"a day and a year without month", 0, "5", "1990", "valid", "??05", "1990??05"},
        {"a year alone", -1, "", "1990", "valid", "????", "1990????"},
        {"a month alone", 12, "", "", "valid", "12??", ""},
        {"day 0", 3, "0", "", invalid, "0300", ""},
        {"a day that is no number", 3, "x", "", invalid, "03??", ""},
        {"a short year is padded", 3, "7", "99", "valid", "0307", "00990307"},
        {"nothing at all", 0, "", "", "valid", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(validationOf(c.month, c.day, c.year), c.validation);
        const EncodedSpecialDate encoded = EncodeSpecialDate(c.month, c.day, c.year);
        EXPECT_EQ(encoded.monthDay, c.monthDay);
        EXPECT_EQ(encoded.yearMonthDay, c.yearMonthDay);
    }
}

TEST(SpecialDates, stored_texts_decode_into_month_day_and_year)
{
    struct Case
    {
        const char *monthDay;
        const char *yearMonthDay;
        int month;
        const char *day;
        const char *year;
    };
    // Question marks come back as month 0 or an empty text. The day keeps its leading zero, so
    // "0307" gives month 3 and day "07", and the year is read from the longer text.
    const Case cases[] = {
        {"0307", "19990307", 3, "07", "1999"},
        {"12??", "", 12, "", ""},
        {"????", "1990????", 0, "", "1990"},
        {"", "", 0, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.monthDay);
        const DecodedSpecialDate decoded = DecodeSpecialDate(c.monthDay, c.yearMonthDay);
        EXPECT_EQ(decoded.month, c.month);
        EXPECT_EQ(decoded.dayText, c.day);
        EXPECT_EQ(decoded.yearText, c.year);
    }
}

// Starts each case with two rows: row 1 has a date with a year and no type, row 2 has type 4 and a
// date without a year.
class SpecialDateRows : public ::testing::Test
{
protected:
    void SetUp() override { reset(); }

    void reset()
    {
        rows.close();
        FieldDefs defs;
        defs.add(QStringLiteral("SPECIALDATENO"), ftLargeint);
        defs.add(QStringLiteral("SPECIALDATETYPE_LINKNO"), ftLargeint);
        defs.add(QStringLiteral("MONTHDAY"), ftString, 4);
        defs.add(QStringLiteral("YEARMONTHDAY"), ftString, 8);
        rows.setFieldDefs(defs);
        rows.createDataSet();
        // Gives inserted rows falling negative keys, so a row appended by the code under test can
        // be recognized by its number.
        rows.setAfterInsert([this](DataSet &d) { d.fieldByName(QStringLiteral("SPECIALDATENO")).setAsLargeInt(nextKey--); });
        add(1, -1, "0307", "19990307");
        add(2, 4, "1225", "");
        // The two rows above also ran the insert handler and used up -1 and -2 before their own
        // numbers were written. Starting over makes the next appended row -1 in each case.
        nextKey = -1;
    }

    void add(qint64 no, qint64 type, const char *monthDay, const char *yearMonthDay)
    {
        rows.append();
        rows.fieldByName(QStringLiteral("SPECIALDATENO")).setAsLargeInt(no);
        // A type of -1 leaves the column null, which contents() shows as "-".
        if (type > -1)
            rows.fieldByName(QStringLiteral("SPECIALDATETYPE_LINKNO")).setAsLargeInt(type);
        rows.fieldByName(QStringLiteral("MONTHDAY")).setAsString(QLatin1String(monthDay));
        rows.fieldByName(QStringLiteral("YEARMONTHDAY")).setAsString(QLatin1String(yearMonthDay));
        rows.post();
    }

    /// "no:type:monthday:yearmonthday" per row, in row order.
    QStringList contents()
    {
        QStringList lines;
        // Walks the whole list and so moves the cursor to its end.
        for (rows.first(); !rows.eof(); rows.next()) {
            const Field &type = rows.fieldByName(QStringLiteral("SPECIALDATETYPE_LINKNO"));
            lines << QStringLiteral("%1:%2:%3:%4")
                         .arg(rows.fieldByName(QStringLiteral("SPECIALDATENO")).asLargeInt())
                         .arg(type.isNull() ? QStringLiteral("-") : type.asString(),
                              rows.fieldByName(QStringLiteral("MONTHDAY")).asString(),
                              rows.fieldByName(QStringLiteral("YEARMONTHDAY")).asString());
        }
        return lines;
    }

    DataSet rows;
    qint64 nextKey = -1;
};

TEST_F(SpecialDateRows, saving_creates_updates_keeps_or_deletes_the_row)
{
    struct Case
    {
        const char *name;
        int month;
        const char *day;
        // -1 stands for a date that has no row yet; 9 in the last case is a number no row has.
        qint64 specialDateNo;
        qint64 typeNo;
        const char *year;
        QStringList expected;
    };
    // A row lives as long as it has a date or a type. Clearing the date of row 2 leaves "2:4::"
    // because type 4 remains, while row 1 has no type and disappears. Saving 8 March without a
    // year over row 1 also empties its longer text, giving "1:-:0308:".
    const Case cases[] = {
        {"unchanged date: nothing written", 3, "7", 1, -1, "1999", {"1:-:0307:19990307", "2:4:1225:"}},
        {"a new date appends a row", 5, "1", -1, -1, "", {"1:-:0307:19990307", "2:4:1225:", "-1:-:0501:"}},
        {"a changed date updates its row", 3, "8", 1, -1, "", {"1:-:0308:", "2:4:1225:"}},
        {"clearing date and type deletes the row", 0, "", 1, -1, "", {"2:4:1225:"}},
        {"clearing only the date of a typed row keeps the type", 0, "", 2, 4, "", {"1:-:0307:19990307", "2:4::"}},
        {"a type alone makes a row", 0, "", -1, 7, "", {"1:-:0307:19990307", "2:4:1225:", "-1:7::"}},
        {"clearing an absent row does nothing", 0, "", 9, -1, "", {"1:-:0307:19990307", "2:4:1225:"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Saving changes the rows, so each case needs the two starting rows back.
        reset();
        SaveSpecialDate(rows, c.month, c.day, c.specialDateNo, c.typeNo, c.year);
        EXPECT_EQ(contents(), c.expected);
    }
}

TEST(ProfileTypeTabsTest, each_type_has_its_tab_set)
{
    using T = ProfileTabType;
    struct Case
    {
        const char *type;
        bool segmentation;
        ProfileTabTypes expected;
    };
    // Shared by the types "I", "L" and "C", which expect the same tabs.
    const ProfileTabTypes leisure{T::ptGeneral, T::ptMarketing, T::ptTravelers, T::ptActions, T::ptTravelHistory,
                                  T::ptCards, T::ptResCards, T::ptPaymentHistory, T::ptAttachments, T::ptPNR,
                                  T::ptMoreFields, T::ptRemarks, T::ptGroups, T::ptLumrSeg, T::ptQuickView,
                                  T::ptResRemarks, T::ptCommunications};
    // Switching segmentation off must take away this one tab and leave the rest of the set as it
    // was.
    ProfileTabTypes leisureWithoutSegmentation = leisure;
    leisureWithoutSegmentation.remove(T::ptLumrSeg);
    // An unknown type such as "X" and an empty type both expect an empty set rather than a default
    // one.
    const Case cases[] = {
        {"I", true, leisure},
        {"L", true, leisure},
        {"C", true, leisure},
        {"I", false, leisureWithoutSegmentation},
        {"V", true,
         {T::ptGeneral, T::ptMarketing, T::ptTravelers, T::ptActions, T::ptTravelHistory, T::ptPaymentHistory,
          T::ptProducts, T::ptAttachments, T::ptRemarks, T::ptProviders, T::ptAgencyRemarks, T::ptGroups,
          T::ptResRemarks, T::ptCommunications}},
        {"S", true,
         {T::ptGeneral, T::ptMarketing, T::ptTravelers, T::ptActions, T::ptProducts, T::ptAttachments, T::ptRemarks,
          T::ptAgencyRemarks, T::ptGroups, T::ptCommunications}},
        {"A", true,
         {T::ptGeneral, T::ptMarketing, T::ptTravelers, T::ptActions, T::ptTravelHistory, T::ptCards,
          T::ptAttachments, T::ptPNR, T::ptMoreFields, T::ptRemarks, T::ptGroups, T::ptResRemarks,
          T::ptCommunications}},
        {"O", true,
         {T::ptGeneral, T::ptTravelers, T::ptActions, T::ptPaymentHistory, T::ptAttachments, T::ptRemarks,
          T::ptGroups, T::ptCommunications}},
        {"X", true, {}},
        {"", true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.segmentation ? " with" : " without"));
        // Compares the sets as bit masks, so a tab too many fails just like a missing one.
        EXPECT_EQ(ProfileTypeTabs(QLatin1String(c.type), c.segmentation).bits(), c.expected.bits());
    }
}
