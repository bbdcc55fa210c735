/*
 * Pins down the import helpers that turn booking texts into res card values, mostly through tables
 * of inputs and expected results. The text, code and month helpers are checked on plain strings,
 * and the traveler search runs against a small in-memory dataset built here. The last two tests
 * follow data through structures: a provider's address and numbers go into a vendor and from there
 * into another provider, and booked dates and times become a segment. Several expected values are
 * deliberately unchanged inputs, because leaving a value alone is part of the behaviour.
 */
#include "features/pnrimport/client/pnrimportfuncs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <ctime>

using namespace PNRImportFuncs;

namespace {

struct TextCase
{
    const char *input;
    const char *expected;
};

QString text(const char *s)
{
    return QString::fromUtf8(s);
}

/// The res card's travelers as the res card module holds them: the linked traveler's names and the card's own.
std::unique_ptr<DataSet> resCardTravelers()
{
    // The field definitions must be in place before createDataSet builds the columns, and each row
    // counts once it is posted. Columns that a row does not name stay unset.
    auto rows = std::make_unique<DataSet>();
    FieldDefs defs;
    defs.add("RESCARDPASSENGERNO", ftLargeint);
    for (const char *name : {"LASTNAME", "FIRSTNAME", "COURTESYTITLE", "MIDDLEINIT", "PASSLASTNAME", "PASSFIRSTNAME",
                             "MIDDLENAME", "PASSNAME"})
        defs.add(QString::fromLatin1(name), ftString, 50);
    rows->setFieldDefs(defs);
    rows->createDataSet();
    const auto add = [&rows](qint64 no, std::initializer_list<std::pair<const char *, const char *>> values) {
        rows->append();
        rows->fieldByName(QStringLiteral("RESCARDPASSENGERNO")).setAsLargeInt(no);
        for (const auto &[column, value] : values)
            rows->fieldByName(QString::fromLatin1(column)).setAsString(QString::fromLatin1(value));
        rows->post();
    };
    // Rows 11 and 12 carry their names in LASTNAME and FIRSTNAME, the third row in PASSLASTNAME
    // and PASSFIRSTNAME, so the search has to look at both sets. The third number, 3000000013, is
    // above 2147483647 and would not survive a signed 32-bit integer.
    add(11, {{"LASTNAME", "Smith"}, {"FIRSTNAME", "John"}, {"COURTESYTITLE", "Mr"}});
    add(12, {{"LASTNAME", "Jones"}, {"FIRSTNAME", "Ann"}, {"COURTESYTITLE", "Mrs"}, {"MIDDLEINIT", "Beth"}});
    add(3000000013LL, {{"PASSLASTNAME", "Brown"}, {"PASSFIRSTNAME", "Carl"}, {"MIDDLENAME", "David"}});
    return rows;
}

} // namespace

TEST(PnrImportFuncsTest, names_phones_and_booking_classes_read_as_the_res_card_keeps_them)
{
    // One upper-case title at the end is removed: "JOHN MRS" gives "JOHN". A title at the front, a
    // doubled title, a lower-case one and a word that is nothing but a title stay untouched.
    const TextCase titles[] = {{"JOHN MRS", "JOHN"}, {"MRS SMITH", "MRS SMITH"}, {"JOHN MR MR", "JOHN MR MR"},
                               {"ANN DR", "ANN"},     {"ANN dr", "ANN dr"},       {"MSTR", "MSTR"}};
    for (const TextCase &c : titles)
        EXPECT_EQ(RemoveTrailingTitle(text(c.input)), text(c.expected)) << c.input;

    // A numeral standing as its own last word keeps its capitals, while "IIVES" merely begins with
    // the same letters and becomes "Iives". The letter after an apostrophe is capitalised too.
    const TextCase names[] = {{"SMITH III", "Smith III"}, {"JOHN II", "John II"}, {"HENRY IV", "Henry IV"},
                              {"o'neil", "O'Neil"},       {"IIVES", "Iives"}};
    for (const TextCase &c : names)
        EXPECT_EQ(ProperCaseName(text(c.input)), text(c.expected)) << c.input;

    const TextCase phones[] = {{"+1 (800) 555-TAXI", "+1 (800) 555"}, {"555.1212", "5551212"}, {"", ""}};
    for (const TextCase &c : phones)
        EXPECT_EQ(CleanPhoneNumber(text(c.input)), text(c.expected)) << c.input;

    // The code is case-sensitive: "Y" is economy but "y" gives an empty text, as does the unknown
    // "E". A code longer than one letter, such as "ZX", still finds its class.
    const TextCase classes[] = {{"J", "Business Class"}, {"y", ""},     {"E", ""},      {"", ""},
                                {"F", "First Class"},    {"Y", "Economy"}, {"ZX", "Business Class"}};
    for (const TextCase &c : classes)
        EXPECT_EQ(ClassOfServiceText(text(c.input)), text(c.expected)) << c.input;

    // The result ends in exactly one comma: it is added to "GST", not doubled on "GST,", and
    // stands alone for an empty input.
    const TextCase taxCodes[] = {{"GST", "GST,"}, {"GST,", "GST,"}, {"", ","}, {"A,B", "A,B,"}};
    for (const TextCase &c : taxCodes)
        EXPECT_EQ(TaxCodeList(text(c.input)), text(c.expected)) << c.input;
}

TEST(PnrImportFuncsTest, car_and_room_codes_give_their_category_and_description)
{
    struct Case
    {
        bool car;
        const char *code;
        const char *category;
        const char *description;
    };
    const Case cases[] = {
        {true, "ICAR", "2- or 4-door", "Intermediate. Automatic transmission. With air conditioning."},
        {true, "ECMN", "2- or 4-door", "Economy. Manual transmission. Without air conditioning."},
        {true, "XZ", "kept", "Special."},
        {true, "", "kept", "kept"},
        {false, "A1K", "Deluxe", "One king bed"},
        {false, "B2Q", "Superior", "Two queen beds"},
        {false, "C1S", "Standard", "One suite"},
        {false, "Z", "kept", "kept"},
        {false, "N3D", "Non-Smoking", "kept double "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // A fresh provider filled with "kept" shows whether a helper left a field alone or cleared
        // it.
        TPnrProvider provider;
        provider.Category = QStringLiteral("kept");
        provider.Description = QStringLiteral("kept");
        c.car ? SetCarTypeTexts(text(c.code), provider) : SetHotelRoomTexts(text(c.code), provider);
        EXPECT_EQ(provider.Category, text(c.category));
        EXPECT_EQ(provider.Description, text(c.description));
    }
}

TEST(PnrImportFuncsTest, month_abbreviations_are_read_and_anything_else_is_refused)
{
    EXPECT_EQ(MonthFromAbbreviation(QStringLiteral(" jan ")), 1);
    EXPECT_EQ(MonthFromAbbreviation(QStringLiteral("DEC")), 12);
    EXPECT_EQ(MonthFromAbbreviation(QStringLiteral("Jun")), 6);
    for (const char *bad : {"JANUARY", "", "13"}) {
        // The exception is caught by hand because its message is checked as well; the text is the
        // same for all three bad inputs.
        try {
            MonthFromAbbreviation(text(bad));
            ADD_FAILURE() << bad << " was accepted";
        } catch (const Exception &error) {
            EXPECT_EQ(error.message(), QStringLiteral("M is not valid")) << bad;
        }
    }
}

TEST(PnrImportFuncsTest, an_imported_passenger_finds_the_res_card_traveler_by_any_name_form)
{
    const auto rows = resCardTravelers();
    struct Case
    {
        const char *first;
        const char *last;
        qint64 expected;
    };
    // Letter case does not matter, and -1 means that no row matched. "ANN MRS B" matches row 12 by
    // first name, title and the initial of "Beth", but the full "ANN BETH" does not, whereas "CARL
    // DAVID" matches because MIDDLENAME is compared in full as well.
    const Case cases[] = {
        {"JOHN MR", "SMITH", 11},  // title form; the first form would need a trailing blank
        {"JOHN", "smith", 11},     {"JOHN MR ", "SMITH", 11}, {"ANN MRS B", "JONES", 12},
        {"ANN B", "JONES", 12},    {"ANN BETH", "JONES", -1}, {"CARL D", "BROWN", 3000000013LL},
        {"CARL DAVID", "BROWN", 3000000013LL}, {"CARL", "BROWN", 3000000013LL}, {"JOHN", "DOE", -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindResPassengerNo(*rows, text(c.first), text(c.last)), c.expected) << c.first << ' ' << c.last;
}

TEST(PnrImportFuncsTest, a_provider_fills_the_vendor_and_the_vendor_fills_an_empty_provider)
{
    TPnrProvider booked;
    booked.AddrLine1 = QStringLiteral("1 Beach Rd");
    booked.AddrCity = QStringLiteral("Miami");
    booked.Phone = QStringLiteral("305 555 1000");
    booked.PhoneFormatted = QStringLiteral("+1 (305) 555-1000");
    booked.Fax = QStringLiteral("305 555 1001");
    TVendorInfo vendor;
    InitVendorInfo(vendor, 1, 1000);
    EXPECT_EQ(vendor.ImportMode, 1);
    EXPECT_EQ(vendor.VendorNo, -1);
    EXPECT_EQ(vendor.TidewireNo, 0);
    AddProviderAddressToVendorInfo(vendor, booked);
    ASSERT_EQ(vendor.AddressList.count(), 1);
    EXPECT_EQ(vendor.AddressList.at(0).AddrInstanceList.at(0).AddrType, 1);
    // The phone comes first and the fax second, with CommType 1 marking the fax.
    ASSERT_EQ(vendor.CommList.count(), 2);
    EXPECT_EQ(vendor.CommList.at(0).CommValueFormatted, QStringLiteral("+1 (305) 555-1000"));
    EXPECT_EQ(vendor.CommList.at(1).CommType, 1);

    TNewRescardDefaults defaults;
    defaults.PrintItinAddrHotel = true;
    TPnrProvider empty;
    ApplyVendorToProvider(vendor, empty, defaults);
    EXPECT_EQ(empty.PrintProvAddr, QStringLiteral("Y"));
    EXPECT_EQ(empty.AddrLine1, QStringLiteral("1 Beach Rd"));
    EXPECT_EQ(empty.Phone, QStringLiteral("305 555 1000"));
    EXPECT_EQ(empty.Fax, QStringLiteral("305 555 1001"));

    TPnrProvider ownAddress;
    // A zip alone is enough for the provider to count as having an address, and then the vendor's
    // phone is not copied either.
    ownAddress.AddrZip = QStringLiteral("33101");
    vendor.ResType = 2;
    ApplyVendorToProvider(vendor, ownAddress, defaults);
    EXPECT_EQ(ownAddress.PrintProvAddr, QStringLiteral("N")) << "the car flag is off";
    EXPECT_TRUE(ownAddress.AddrLine1.isEmpty()) << "a provider with an address keeps it";
    EXPECT_TRUE(ownAddress.Phone.isEmpty());

}

// A segment keeps the booked clock times whatever the workstation's zone does on that night: 02:30 on the
// night Toronto springs from 02:00 to 03:00 stays a valid 02:30 (the res card writer empties an invalid
// one), and a missing time is midnight.
TEST(PnrImportFuncsTest, a_segment_keeps_the_booked_clock_times_through_the_workstations_clock_change)
{
    // A null result means TZ was not set at all, which the restore below keeps apart from a
    // variable set to an empty value.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "America/Toronto");
    tzset();
    TPnrProvider booked;
    booked.StartDate = QDate(2027, 3, 14);
    booked.StartTime = QTime(2, 30);
    booked.EndDate = QDate(2027, 3, 16);
    AddProviderSegment(booked);
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    // The zone is put back before the first ASSERT, since a failing ASSERT leaves the test at once
    // and later tests would run in Toronto time. The C library takes up the changed TZ through
    // tzset.
    tzset();
    ASSERT_EQ(booked.Segments.count(), 1);
    const TPnrSegment &segment = booked.Segments.at(0);
    EXPECT_TRUE(segment.StartDateTime.isValid()) << "the res card writer keeps only a valid date-time";
    EXPECT_EQ(segment.StartDateTime.date(), QDate(2027, 3, 14));
    EXPECT_EQ(segment.StartDateTime.time(), QTime(2, 30));
    EXPECT_EQ(segment.EndDateTime.date(), QDate(2027, 3, 16));
    EXPECT_EQ(segment.EndDateTime.time(), QTime(0, 0));
}
