#include "features/settings/client/tfieldformatsettings.h"

#include "util/iconfirm.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

/// Records what a data module asks the user; every question is answered with `answer`.
class FakeConfirm final : public IConfirm
{
public:
    // Answers at once with the preset reply, so code that asks a question does not wait for a
    // user.
    bool askYesNo(const QString &text) override
    {
        questions << text;
        return answer;
    }
    void showError(const QString &text) override { errors << text; }

    QStringList questions;
    QStringList errors;
    bool answer = true;
};

TFieldFormatSettings formatOf(const char *text)
{
    TFieldFormatSettings format;
    format.SetAsString(QString::fromLatin1(text));
    return format;
}

// The rules text for "N;4;". A message shown to the user is the field's name line followed by
// this.
const QString NumbersUpTo4 = QStringLiteral("Format Type: Numbers Only\r\nMax Length: 4\r\n");

} // namespace

TEST(FieldFormatSettings, an_id_passes_when_the_type_admits_every_character_and_it_is_not_too_long)
{
    // A failing value gets the complete rules, whichever rule it broke. "AN" refuses lower case
    // while "A" accepts it, and "A" refuses the accented letter in "Zoë". A length of 0 is a real
    // limit: the empty ID passes and "A" fails.
    const struct
    {
        const char *format;
        const char *value;
        bool passes;
        const char *rules;
    } cases[] = {
        {"AN;6;", "AB12CD", true, ""},
        {"AN;6;", "ab12cd", false, "Format Type: Letters and Numbers Only\r\nMax Length: 6\r\n"},
        {"AN;6;", "AB-12", false, "Format Type: Letters and Numbers Only\r\nMax Length: 6\r\n"},
        {"AN;6;", "AB 12", false, "Format Type: Letters and Numbers Only\r\nMax Length: 6\r\n"},
        {"AN;6;", "AB12CDE", false, "Format Type: Letters and Numbers Only\r\nMax Length: 6\r\n"},
        {"A;20;", "OBrien", true, ""},
        {"A;20;", "Ann Lee", false, "Format Type: Letters Only\r\nMax Length: 20\r\n"},
        {"A;20;", "Zoë", false, "Format Type: Letters Only\r\nMax Length: 20\r\n"},
        {"N;4;", "1234", true, ""},
        {"N;4;", "12345", false, "Format Type: Numbers Only\r\nMax Length: 4\r\n"},
        {"N;4;", "12a", false, "Format Type: Numbers Only\r\nMax Length: 4\r\n"},
        {";3;", "a-\t", true, ""},
        {";3;", "a-\tb", false, "Format Type: None\r\nMax Length: 3\r\n"},
        {"N;0;", "", true, ""},
        {"AN;0;", "A", false, "Format Type: Letters and Numbers Only\r\nMax Length: 0\r\n"},
    };
    for (const auto &c : cases) {
        // Read as UTF-8 so that "Zoë" is three characters; as Latin-1 the last letter would become
        // two.
        const QString value = QString::fromUtf8(c.value);
        SCOPED_TRACE(QStringLiteral("%1 with %2").arg(QLatin1String(c.format), value).toStdString());
        const TFieldFormatSettings format = formatOf(c.format);
        EXPECT_EQ(format.GetValidateStr(value), QString::fromLatin1(c.rules));
        FakeConfirm confirm;
        EXPECT_EQ(format.Validate(QStringLiteral("Membership ID"), value, false, confirm), c.passes);
        EXPECT_TRUE(confirm.errors.isEmpty()) << "nothing is shown without ShowMessage";
    }
}

TEST(FieldFormatSettings, the_stored_text_gives_type_length_and_format)
{
    // An unknown type becomes none and a length that is no number becomes 80. Text without
    // semicolons is taken as the format alone. Writing gives the cleaned form, so "X;x;fmt" comes
    // back as ";80;fmt".
    const struct
    {
        const char *text;
        int type;
        int maxLength;
        const char *format;
        const char *written;
    } cases[] = {
        {"A;12;L-#", fftAlphaOnly, 12, "L-#", "A;12;L-#"},
        {"N;10;", fftNumericOnly, 10, "", "N;10;"},
        {"AN;6;AA99", fftAlphaNumeric, 6, "AA99", "AN;6;AA99"},
        {"X;x;fmt", fftNone, 80, "fmt", ";80;fmt"},
        {";;", fftNone, 80, "", ";80;"},
        {"AA-####", fftNone, 80, "AA-####", ";80;AA-####"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const TFieldFormatSettings format = formatOf(c.text);
        EXPECT_EQ(format.FormatType, c.type);
        EXPECT_EQ(format.MaxLength, c.maxLength);
        EXPECT_EQ(format.Format, QString::fromLatin1(c.format));
        EXPECT_EQ(format.GetAsString(), QString::fromLatin1(c.written));
    }
}

TEST(FieldFormatSettings, a_failing_id_is_shown_once_with_its_name_and_the_rules_when_asked)
{
    const TFieldFormatSettings format = formatOf("N;4;");
    FakeConfirm confirm;

    // The name is passed with a leading blank, which the expected message no longer has.
    EXPECT_FALSE(format.Validate(QStringLiteral(" Associate ID"), QStringLiteral("12345"), true, confirm));
    EXPECT_EQ(confirm.errors, QStringList{QStringLiteral("Associate ID Formatting\r\n") + NumbersUpTo4});

    // Uses the same recorder, so a count that is still 1 shows that the passing ID added no
    // message.
    EXPECT_TRUE(format.Validate(QStringLiteral("Associate ID"), QStringLiteral("1234"), true, confirm));
    EXPECT_EQ(confirm.errors.size(), 1) << "a passing ID shows nothing";
    EXPECT_TRUE(confirm.questions.isEmpty());
}
