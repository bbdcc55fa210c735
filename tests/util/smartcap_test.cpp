/*
 * Checks the capitalization of names and addresses, where the first character of each word is
 * raised and the rest lowered.
 */
#include "util/smartcap.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Blanks, hyphens, underscores and full stops start a new word, but an apostrophe or backtick does
// not, so "o'neil" gives "O'neil". A leading digit uses up the word's first place, which leaves
// "3rd" as it is. Spaces are kept in number and position.
TEST(CapitalizeWords, capitalises_the_first_word_character_after_every_separator)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case
    {
        QString text;
        QString expected;
    } const cases[] = {
        {QString(), QString()},
        {QStringLiteral("JOHN o'neil"), QStringLiteral("John O'neil")},
        {QStringLiteral("JOHN SMITH"), QStringLiteral("John Smith")},
        {QStringLiteral("mcDONALD"), QStringLiteral("Mcdonald")},
        {QStringLiteral("o`brien"), QStringLiteral("O`brien")},
        {QStringLiteral("3rd avenue"), QStringLiteral("3rd Avenue")},
        {QStringLiteral("mary-ann"), QStringLiteral("Mary-Ann")},
        {QStringLiteral("a_b"), QStringLiteral("A_B")},
        {QStringLiteral("st.louis"), QStringLiteral("St.Louis")},
        {QString::fromUtf8("élan"), QString::fromUtf8("Élan")},
        {QString::fromUtf8("αb"), QString::fromUtf8("Αb")},
        {QStringLiteral("  two  spaces "), QStringLiteral("  Two  Spaces ")},
        {QString::fromUtf8("4×4 truck"), QString::fromUtf8("4×4 Truck")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(SmartCapEdit::CapitalizeWords(c.text), c.expected);
    }
    // The default locale is process-wide, so the C locale is put back for later tests.
    QLocale::setDefault(QLocale::c());
}

} // namespace
