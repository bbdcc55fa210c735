/*
 * Checks the free functions of ResCardFuncs with tables of inputs and expected results: captions
 * for codes, quantities and labels by charge basis, invoice remarks, rounding, and joining a date
 * with a typed time. Most need no set-up. The exceptions are the invoice remarks, which are read
 * from datasets built in memory, and the keyed captions, which depend on a text lookup shared by
 * the whole program and therefore have to be restored after use.
 */
#include "features/rescards/client/rescardfuncs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/rescards/model/rescardinvoicerecords.h"
#include "platform/exception.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <utility>

using namespace ResCardFuncs;

namespace {

// Codes are matched with their exact case: "Air" becomes "Air Reservation" while "air" comes back
// unchanged. Status 4 and category 0 have no caption and give an empty text, and two of the
// country versions give a space as currency sign.
TEST(ResCardFuncsTest, captions_of_codes)
{
    struct Case
    {
        QString actual;
        const char *expected;
    };
    const Case cases[] = {
        {TravelTypeResCaption("Air"), "Air Reservation"},
        {TravelTypeResCaption("Transportation"), "Transportation Reservation"},
        {TravelTypeResCaption("Insurance"), "Insurance"},
        {TravelTypeResCaption("air"), "air"},
        {TravelTypeDescCaption("Flights"), "Flights"},
        {TravelTypeDescCaption("Bus"), "Bus"},
        {FeeCaption("Agency Fee"), "Agency Fee"},
        {ResStatusCaption(2), "Confirmed"},
        {ResStatusCaption(4), ""},
        {TravelCategoryCaption(1), "Air"},
        {TravelCategoryCaption(9), "Service Fee"},
        {TravelCategoryCaption(10), "Miscellaneous"},
        {TravelCategoryCaption(0), ""},
        {CurrencySign(TCountryCodeType::Ver_UK), " "},
        {CurrencySign(TCountryCodeType::Ver_AMEA), " "},
        {CurrencySign(TCountryCodeType::Ver_Canada), "$"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.actual, QString::fromUtf8(c.expected));
}

// The lookup gets a key and the default text and returns what to show. Here one key is translated,
// so "Rail" still gets its default.
TEST(ResCardFuncsTest, keyed_captions_go_through_the_installed_translation)
{
    SetTextLookup([](const QString &key, const QString &defaultText) {
        return key == QLatin1String("AIRRESTEXT") ? QStringLiteral("Réservation aérienne") : defaultText;
    });
    EXPECT_EQ(TravelTypeResCaption("Air"), QStringLiteral("Réservation aérienne"));
    EXPECT_EQ(TravelTypeResCaption("Rail"), QStringLiteral("Rail Reservation"));
    // An empty function restores the default texts. Without this the French caption would leak
    // into later tests in the same run.
    SetTextLookup({});
    EXPECT_EQ(TravelTypeResCaption("Air"), QStringLiteral("Air Reservation"));
}

// The functions write into a text the caller already holds, so leaving it alone and clearing it
// are different results. Number 9 leaves "before" in place, an empty number clears both texts, and
// 4 clears the form of payment but sets the method to "Other".
TEST(ResCardFuncsTest, payment_captions_leave_unknown_numbers_alone_and_refuse_text)
{
    struct Case
    {
        const char *number;
        const char *formOfPayment;
        const char *payMethod;
    };
    const Case cases[] = {
        {"", "", ""},          {"0", "Voucher", "Voucher"}, {"2", "Check", "Check"},
        {"4", "", "Other"},    {"6", "Debit Card", "EFT"},  {"7", "", "ACH"},
        {"9", "before", "before"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        QString fop = QStringLiteral("before");
        QString method = QStringLiteral("before");
        FormOfPaymentCaption(QString::fromLatin1(c.number), fop);
        PayMethodCaption(QString::fromLatin1(c.number), method);
        EXPECT_EQ(fop, QString::fromLatin1(c.formOfPayment));
        EXPECT_EQ(method, QString::fromLatin1(c.payMethod));
    }
    QString caption;
    // Text that is not a number throws, unlike an unknown number, which is passed over.
    EXPECT_THROW(PayMethodCaption(QStringLiteral("x"), caption), ConversionError);

    QString status = QStringLiteral("kept");
    RescardStatusCaption(5, status);
    EXPECT_EQ(status, QStringLiteral("kept"));
    RescardStatusCaption(1, status);
    EXPECT_EQ(status, QStringLiteral("Departed"));
}

// The basis picks one of the three counts: 1 the first, 2 the second, 3 the third. The result
// falls back to 1 when the picked count is 0 or the basis is 0, so a price is never multiplied
// away in these cases.
TEST(ResCardFuncsTest, select_quantity_takes_the_count_of_the_charge_basis)
{
    EXPECT_EQ(SelectQuantity(1, 4, 5, 6), 4);
    EXPECT_EQ(SelectQuantity(2, 4, 5, 6), 5);
    EXPECT_EQ(SelectQuantity(3, 4, 5, 6), 6);
    EXPECT_EQ(SelectQuantity(3, 4, 5, 0), 1);
    EXPECT_EQ(SelectQuantity(0, 4, 5, 6), 1);
}

// The basis picks the count, and category and language pick the wording. Basis 1 shows the
// duration, 2 the units, 3 the travelers, so "2" with category 2 and language 1 reads "No. of Cars
// 2".
TEST(ResCardFuncsTest, charged_as_label_by_basis_category_and_language)
{
    struct Case
    {
        const char *chargedAs;
        int category;
        int language;
        const char *label;
        int quantity;
    };
    // Counts: travelers 3, units 2, duration 7.
    const Case cases[] = {
        {"1", 1, 1, "No. of Nights 7", 7},
        {"1", 2, 2, "Nbr.nuits 7", 7},
        {"1", 3, 3, "Num. de Dias 7", 7},
        {"2", 1, 1, "No. of Rooms 2", 2},
        {"2", 2, 1, "No. of Cars 2", 2},
        {"2", 3, 2, "Nbr.de cabines 2", 2},
        {"2", 4, 3, "Numero de polizas 2", 2},
        {"2", 6, 1, "No. of Units:  2", 2},
        {"2", 6, 2, "Nbr.d'unités:  2", 2},
        {"3", 5, 1, "No. of Travelers 3", 3},
        {"0", 1, 1, "", 0},
        {"", 1, 1, "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(c.chargedAs).arg(c.category).arg(c.language).toStdString());
        // Starting values that no case expects, so a basis of "0" or an empty one is seen to reset
        // both the label and the quantity.
        int quantity = -1;
        QString label = QStringLiteral("old");
        ChargedAsLabel(quantity, label, c.category, QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("7"),
                       QString::fromLatin1(c.chargedAs), c.language);
        EXPECT_EQ(label, QString::fromUtf8(c.label));
        EXPECT_EQ(quantity, c.quantity);
    }
    int quantity = -1;
    QString label;
    // The label repeats the count as it was typed, while the quantity becomes 0 when that text is
    // not a number.
    ChargedAsLabel(quantity, label, 2, {}, QStringLiteral("two"), {}, QStringLiteral("2"), 1);
    EXPECT_EQ(label, QStringLiteral("No. of Cars two"));
    EXPECT_EQ(quantity, 0);
}

TEST(ResCardFuncsTest, invoice_remarks_keep_the_always_included_rows_agents_vendors_then_clients)
{
    // Builds an in-memory remarks dataset. The field definitions must be set before createDataSet,
    // and each appended row needs its own post.
    auto remarkRows = [](std::initializer_list<std::tuple<const char *, qint64, const char *>> rows) {
        auto dataSet = std::make_unique<DataSet>();
        FieldDefs defs;
        defs.add("ALWAYSINCLUDE", ftString, 1);
        defs.add("PROFILE_LINKNO", ftLargeint);
        defs.add("REMARKS", ftString, 100);
        dataSet->setFieldDefs(defs);
        dataSet->createDataSet();
        for (const auto &[always, profile, text] : rows) {
            dataSet->append();
            dataSet->fieldByName("ALWAYSINCLUDE").setAsString(QString::fromLatin1(always));
            dataSet->fieldByName("PROFILE_LINKNO").setAsLargeInt(profile);
            dataSet->fieldByName("REMARKS").setAsString(QString::fromLatin1(text));
            dataSet->post();
        }
        return dataSet;
    };
    auto agents = remarkRows({{"Y", 5, "agent"}, {"N", 6, "skipped"}});
    auto vendors = remarkRows({{"Y", 7, "vendor"}});
    auto clients = remarkRows({{"Y", 8, "client 1"}, {"Y", 8, "client 2"}});
    // Starts with three blank entries. The four found afterwards show that the builder replaces
    // the old contents instead of adding to them.
    std::vector<TResCardInvoiceRemark> remarks(3);
    BuildInvoiceRemarks(*agents, *vendors, *clients, remarks);
    ASSERT_EQ(remarks.size(), 4u);
    QStringList seen;
    for (const auto &r : remarks)
        seen << QStringLiteral("%1:%2:%3").arg(r.RemarkType).arg(r.ProfileNo).arg(r.Remarks);
    EXPECT_EQ(seen, (QStringList{"A:5:agent", "V:7:vendor", "C:8:client 1", "C:8:client 2"}));

    auto none = remarkRows({{"N", 1, "x"}});
    // One dataset serves as all three sources here. With no "Y" row the list ends up empty, so the
    // four earlier remarks are gone too.
    BuildInvoiceRemarks(*none, *none, *none, remarks);
    EXPECT_TRUE(remarks.empty());
}

} // namespace

TEST(ResCardFuncsTest, amounts_round_halves_away_from_zero)
{
    // The halves tell this rounding from rounding to even, which would turn 2.5 into 2 and -10.5
    // into -10. The last pair needs more than 32 bits.
    const std::pair<double, qint64> cases[] = {{2.4, 2},     {2.5, 3},    {2.7, 3},   {-2.4, -2}, {-2.5, -3},
                                               {-2.7, -3},   {-10.5, -11}, {0.0, 0},  {154.25, 154},
                                               {3e9 + 0.5, 3'000'000'001}};
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(ResCardFuncs::RoundAmount(value), expected) << value;
}

// The typed text decides whether a time was given, since the time value is midnight either way.
// "00:00" is stored as 00:00:01 and an empty text as 00:00:00.
TEST(ResCardFuncsTest, a_typed_midnight_differs_from_no_time_by_one_second)
{
    const QDate day(2026, 3, 9);
    struct Case
    {
        const char *timeText;
        QTime time;
        QDateTime expected;
    };
    // The third case also drops seconds: 14:35:20 becomes 14:35:00. The last shows that an invalid
    // time with no text counts as midnight.
    const Case cases[] = {
        {"", QTime(0, 0), QDateTime(day, QTime(0, 0))},
        {"00:00", QTime(0, 0), QDateTime(day, QTime(0, 0, 1))},
        {"14:35", QTime(14, 35, 20), QDateTime(day, QTime(14, 35))},
        {"", QTime(), QDateTime(day, QTime(0, 0))},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ResCardFuncs::CombineDateAndTimeEntry(QString::fromLatin1(c.timeText), c.time, day), c.expected)
            << c.timeText;
}
