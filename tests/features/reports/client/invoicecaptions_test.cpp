/*
 * Compares the invoice caption table, row by row in three languages, with a golden text file, then
 * pins single captions whose blanks, accents or empty texts are easy to lose. The golden path
 * comes in through a macro, and a file that can't be opened stops the first test before anything
 * is compared.
 */
#include "features/reports/client/invoicecaptions.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#ifndef KV_CAPTIONS_GOLDEN
#define KV_CAPTIONS_GOLDEN ""
#endif

TEST(InvoiceCaptionsTest, the_table_holds_every_caption_exactly_as_the_golden_table_in_its_order)
{
    QFile golden(QStringLiteral(KV_CAPTIONS_GOLDEN));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << KV_CAPTIONS_GOLDEN;
    QStringList expected = QString::fromUtf8(golden.readAll()).split(u'\n');
    // Drops the empty string that split() leaves after a final newline. A caption row is never
    // lost here, since even three empty texts still give quotes and bars.
    expected.removeAll(QString());
    ASSERT_EQ(expected.size(), 152);
    // Both sizes are asserted before the loop, so indexing `expected` by table position stays in
    // range.
    ASSERT_EQ(InvoiceCaptions::All.size(), 152u);
    for (size_t i = 0; i < InvoiceCaptions::All.size(); ++i) {
        const InvoiceCaption &caption = InvoiceCaptions::All[i];
        const QString row = QStringLiteral("\"%1\" | \"%2\" | \"%3\"").arg(caption.text(1), caption.text(2), caption.text(3));
        EXPECT_EQ(row, expected[qsizetype(i)]) << "row " << i + 1;
    }
}

TEST(InvoiceCaptionsTest, blanks_and_empty_translations_are_kept)
{
    struct Case
    {
        InvoiceCaption caption;
        int language;
        const char16_t *text;
    };
    const Case cases[] = {
        {InvoiceCaptions::PaidBy, 1, u"Paid By "},
        {InvoiceCaptions::At, 2, u" à "},
        {InvoiceCaptions::PaymentDueBy, 3, u""},
        {InvoiceCaptions::PaymentDue, 3, u""},
        {InvoiceCaptions::NonSmokingRequested, 2, u"Demande non-fumeur "},
        {InvoiceCaptions::Depart, 2, u"Départ"},
        {InvoiceCaptions::CheckOut, 2, u"Départ"},
        {InvoiceCaptions::AmountTax, 3, u"Impuestos"},
        {InvoiceCaptions::TotalsTax, 3, u"Impuesto"},
        {InvoiceCaptions::NoOfUnitsColon, 1, u"No. of Units: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(c.caption.text(c.language), QString::fromUtf16(c.text));
    }
}
