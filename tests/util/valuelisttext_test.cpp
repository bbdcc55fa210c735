/*
 * Runs one table of texts through Split and then Join, so each row fixes both the values read and
 * the text they are written back as.
 */
#include "util/valuelisttext.h"

#include <gtest/gtest.h>

namespace {

TEST(ValueListText, splits_on_commas_outside_quotes_and_writes_back_what_it_read)
{
    using ValueListText::EmptyValues;
    const struct
    {
        const char *text;
        // Decides whether "12,,123" gives two values or three; an empty text gives none even with
        // Keep, though "a," gives two.
        EmptyValues empty;
        QStringList values;
        // Differs from text where spaces, needless quotes or skipped empty values are lost.
        const char *written;
    } cases[] = {
        {"a, \"b,c\"", EmptyValues::Skip, {"a", "b,c"}, "a,\"b,c\""},
        {" New York ,Rome", EmptyValues::Skip, {"New York", "Rome"}, "New York,Rome"},
        {"12,,123", EmptyValues::Skip, {"12", "123"}, "12,123"},
        {"12,,123", EmptyValues::Keep, {"12", "", "123"}, "12,,123"},
        {"a,", EmptyValues::Keep, {"a", ""}, "a,"},
        {"say \"hi\",\"\"\"x\"\"\"", EmptyValues::Skip, {"say \"hi\"", "\"x\""}, "say \"hi\",\"\"\"x\"\"\""},
        {"", EmptyValues::Keep, {}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QStringList values = ValueListText::Split(QString::fromUtf8(c.text), c.empty);
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(ValueListText::Join(values), QString::fromUtf8(c.written));
    }
}

} // namespace
