/*
 * Checks how raw change-log values become display text, depending on table and field. The cases
 * run through FormatChangeLogValue with a fake profile lookup, and a last call leaves the lookup
 * out. Values that cannot be converted are expected back unchanged.
 */
#include "features/reference/client/changelogvalueformat.h"

#include "util/stringfuncs.h"

#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Builds expected dates from the current locale and the shared short format, so the cases do not
// depend on the machine's settings.
QString shortDate(const QDate &date)
{
    return QLocale().toString(date, StringFuncs::ShortDateFormat());
}

} // namespace

TEST(ChangeLogValueFormat, reservation_and_res_card_values_read_as_names_texts_and_money)
{
    ChangeLogValueNames names;
    // Only profile 200 has a name; the empty answer for 999 makes the number itself the expected
    // text.
    names.profileName = [](qint64 profileNo) { return profileNo == 200 ? QStringLiteral("GRAND HOTEL") : QString(); };
    struct Case
    {
        const char *table;
        const char *field;
        const char *value;
        QString shown;
    };
    // Amounts are stored in hundredths, so 1234567 reads 12,345.67. The table counts as well as
    // the field: VENDOR_LINKNO stays a number under PROFILE, and STARTDATE is reformatted for
    // RESCARD only.
    const Case cases[] = {
        {"RESCARDRESERVATION", "RESCONFSTATUS_LINKNO", "3", "Cancelled"},
        {"RESCARDRESERVATION", "BOOKINGSTATUS", "1", "Quoted"},
        {"RESCARDRESERVATION", "VENDOR_LINKNO", "200", "GRAND HOTEL"},
        {"RESCARDRESERVATION", "VENDOR_LINKNO", "999", "999"},
        {"RESCARDRESERVATION", "PAY1TAMT", "1234567", "12,345.67"},
        {"RESCARDRESERVATION", "TOTALBASE", "-50", "-0.50"},
        {"RESCARDRESERVATION", "COMMISSION", "n/a", "n/a"},
        {"RESCARDRESERVATION", "PAY1PAYMETHOD_LINKNO", "3", "Credit Card"},
        {"RESCARDRESERVATION", "PAY1PAYMETHOD_LINKNO", "2", "Check"},
        {"RESCARDRESERVATION", "STARTDATE", "2027-03-01", "2027-03-01"},
        {"rescardreservation", "pay1tamt", "100", "1.00"},
        {"RESCARD", "AGENT_LINKNO", "200", "GRAND HOTEL"},
        {"RESCARD", "CREATEAGENT_LINKNO", "200", "GRAND HOTEL"},
        {"RESCARD", "STATUS", "0", "Active"},
        {"RESCARD", "STATUS", "1", "Departed"},
        {"RESCARD", "STATUS", "2", "Cancelled"},
        {"RESCARD", "STATUS", "7", "7"},
        {"RESCARD", "TRIPSTARTDATE", "2027-03-01", shortDate(QDate(2027, 3, 1))},
        {"RESCARD", "TRIPENDDATE", "2027-03-09", shortDate(QDate(2027, 3, 9))},
        {"RESCARD", "STARTDATE", "2027-03-01 14:30:00",
         shortDate(QDate(2027, 3, 1)) + ' ' + QLocale().toString(QTime(14, 30), QLocale::ShortFormat)},
        {"RESCARD", "TRIPENDDATE", "soon", "soon"},
        {"PROFILE", "VENDOR_LINKNO", "200", "200"},
        {"RESCARDRESERVATION", "PAY1TAMT", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.field + "=" + c.value);
        EXPECT_EQ(FormatChangeLogValue(c.table, c.field, c.value, names), c.shown);
    }
    EXPECT_EQ(FormatChangeLogValue("RESCARDRESERVATION", "VENDOR_LINKNO", "200"), "200");
}
