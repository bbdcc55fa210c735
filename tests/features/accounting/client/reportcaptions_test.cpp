/*
 * Checks the resolvers that turn a report caption into its text. Each one returns whether it knows
 * the caption and writes the text to its last argument, leaving that untouched otherwise, so that
 * several can be tried in turn on one value. The date helpers are compared with QLocale's own
 * output and hold under any locale.
 */
#include "features/accounting/client/reportcaptions.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace ReportCaptions;

TEST(ReportCaptionsTest, EachRoutineAnswersItsOwnCaptionsAndLeavesOthersAlone)
{
    // ADDRESS1 and PA_ADDRESS1 differ, as do the two agents' names below, so that a value taken
    // from the wrong source shows up.
    ProfileCaptionRow profile{{"PROFILETYPE_LINKCODE", "I"}, {"FIRSTNAME", "Ann"},     {"MIDDLEINIT", ""},
                              {"LASTNAME", "Lee"},           {"ADDRESS1", "12 Main"}, {"PA_ADDRESS1", "1 Park"},
                              {"PROFILENO", "7"}};
    ReportAgentRec login;
    login.AgentName = QStringLiteral("Avery");
    ReportAgentRec rescard;
    rescard.AgentName = QStringLiteral("Rosa");
    ReportInvoiceRec invoice;
    invoice.InvoiceNumber = QStringLiteral("V12");
    invoice.IssueDate = QDateTime(QDate(2026, 3, 5), QTime(0, 0));
    // Captions match exactly, case and blanks included: "Res Card  Agent" with two blanks is
    // known, with one blank it is not, and neither is "name". A known caption may still give an
    // empty text, as Contact Name does for a profile of type I.
    const struct
    {
        const char *caption;
        bool known;
        QString value; ///< what the value holds afterwards; "kept" when it is not the resolver's caption
    } cases[] = {
        {"Name", true, "Ann  Lee"}, // an empty middle initial leaves two blanks inside
        {"Contact Name", true, ""},
        {"Primary Address 1", true, "1 Park"},
        {"Client Profile #", true, "7"},
        {"Receipt No.", true, "V12"},
        {"Receipt Date", true, QLocale().toString(QDate(2026, 3, 5), QLocale::ShortFormat)},
        {"Login Agent", true, "Avery"},
        {"Res Card  Agent", true, "Rosa"},
        {"Res Card Agent", false, "kept"},
        {"Branch Name", false, "kept"},
        {"name", false, "kept"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        // Set anew for each case, so that a text left by the case before cannot pass for an
        // untouched value.
        QString value = QStringLiteral("kept");
        EXPECT_EQ(InvoiceCaptionValue(profile, QLatin1String(c.caption), invoice, {}, login, rescard, value), c.known);
        EXPECT_EQ(value, c.value);
    }
    // For type C the roles change: Name reads the NAME column, and the person's name moves to
    // Contact Name, which was empty for type I.
    profile.insert(QStringLiteral("PROFILETYPE_LINKCODE"), QStringLiteral("C"));
    profile.insert(QStringLiteral("NAME"), QStringLiteral("Lee Imports"));
    QString value;
    ASSERT_TRUE(InvoiceCaptionValue(profile, QStringLiteral("Contact Name"), invoice, {}, login, rescard, value));
    EXPECT_EQ(value, QStringLiteral("Ann  Lee"));
    ASSERT_TRUE(InvoiceCaptionValue(profile, QStringLiteral("Name"), invoice, {}, login, rescard, value));
    EXPECT_EQ(value, QStringLiteral("Lee Imports"));

    value = QStringLiteral("kept");
    const QString title = QStringLiteral("Title");
    const QString agent = QStringLiteral("Avery");
    // "Page Number" is refused where "Page No." is known; the page number itself arrives as an
    // integer and comes back as text.
    EXPECT_FALSE(HeaderCaptionValue(3, title, agent, QStringLiteral("Page Number"), value));
    EXPECT_TRUE(HeaderCaptionValue(3, title, agent, QStringLiteral("Page No."), value));
    EXPECT_EQ(value, QStringLiteral("3"));
    // Billing and shipping texts differ, so the result shows which one the caption picked.
    EXPECT_TRUE(ReceiptCaptionValue(QStringLiteral("ABN 1"), QStringLiteral("bill"), QStringLiteral("ship"),
                                    QStringLiteral("AVERY"), QStringLiteral("Rescard Ship To"), value));
    EXPECT_EQ(value, QStringLiteral("ship"));
    EXPECT_TRUE(VATCaptionValue(QStringLiteral("Client VAT No"), QStringLiteral("C-9"), QStringLiteral("B-1"), value));
    EXPECT_EQ(value, QStringLiteral("C-9"));
}

TEST(ReportCaptionsTest, DatesShowTheirTimeOnlyWhenItIsNotMidnight)
{
    const QLocale locale;
    const QDate day(2026, 3, 5);
    EXPECT_EQ(DateAndTimeIfSet(QDateTime(day, QTime(0, 0))), locale.toString(day, QLocale::ShortFormat));
    const QString withTime = DateAndTimeIfSet(QDateTime(day, QTime(14, 5, 9)));
    EXPECT_TRUE(withTime.startsWith(locale.toString(day, QLocale::ShortFormat) + u' ')) << withTime.toStdString();
    // Only minutes and seconds are looked for, since 14 hours may read as 2 in a twelve-hour
    // locale.
    EXPECT_TRUE(withTime.contains(QLatin1String("05:09")) || withTime.contains(QLatin1String("5:09")))
        << withTime.toStdString();
    // An invalid date gives an empty text.
    EXPECT_EQ(DateAndTimeIfSet(QDateTime()), QString());
    EXPECT_TRUE(DateTimeText(QDateTime(day, QTime(14, 5, 9))).startsWith(locale.toString(day, QLocale::ShortFormat)));
}
