#include "util/lettercase.h"
#include "util/smartcap.h"
#include "util/stringfuncs.h"

#include <gtest/gtest.h>

namespace {

using LetterCase::WordRule;

// Names, places and codes as the importers and the forms case them: whole letters of any script, the
// word rules of each caller, and codes left as they came.
TEST(LetterCase, names_places_and_codes_of_every_script)
{
    const QString decomposedJose = QStringLiteral("JOSE") + QChar(0x0301) + QStringLiteral(" MARIA");
    const QString decomposedJoseCased = QStringLiteral("Jose") + QChar(0x0301) + QStringLiteral(" Maria");
    const struct
    {
        const char *what;
        QString text;
        QString properCase;  ///< StringFuncs::ProperCase: runs of letters
        QString personName;  ///< the importers' names: runs of letters and generation numbers
        QString typed;       ///< SmartCapEdit::CapitalizeWords: words as the forms capitalise them
        QString codeOrWords; ///< a country, state or airport field
    } cases[] = {
        {"accented surname with particles", QStringLiteral("ÑÚÑEZ DE LA PEÑA"), QStringLiteral("Ñúñez De La Peña"),
         QStringLiteral("Ñúñez De La Peña"), QStringLiteral("Ñúñez De La Peña"), QStringLiteral("Ñúñez De La Peña")},
        {"accent at the end", QStringLiteral("JOSÉ"), QStringLiteral("José"), QStringLiteral("José"),
         QStringLiteral("José"), QStringLiteral("José")},
        {"accent first", QStringLiteral("ÉMILE ZOLA"), QStringLiteral("Émile Zola"), QStringLiteral("Émile Zola"),
         QStringLiteral("Émile Zola"), QStringLiteral("Émile Zola")},
        {"combining accent stays with its letter", decomposedJose, decomposedJoseCased, decomposedJoseCased,
         decomposedJoseCased, decomposedJoseCased},
        {"sharp s keeps the length", QStringLiteral("STRAßE"), QStringLiteral("Straße"), QStringLiteral("Straße"),
         QStringLiteral("Straße"), QStringLiteral("Straße")},
        {"Greek and Cyrillic", QStringLiteral("ΑΘΗΝΑ МОСКВА"), QStringLiteral("Αθηνα Москва"),
         QStringLiteral("Αθηνα Москва"), QStringLiteral("Αθηνα Москва"), QStringLiteral("Αθηνα Москва")},
        {"letter outside the basic plane", QStringLiteral("𐐨𐐨 ann"), QStringLiteral("𐐀𐐨 Ann"),
         QStringLiteral("𐐀𐐨 Ann"), QStringLiteral("𐐀𐐨 Ann"), QStringLiteral("𐐀𐐨 Ann")},
        {"a digraph letter takes its title case", QStringLiteral("ǄAKOVO"), QStringLiteral("ǅakovo"),
         QStringLiteral("ǅakovo"), QStringLiteral("ǅakovo"), QStringLiteral("ǅakovo")},
        {"apostrophe and hyphen", QStringLiteral("o'NEIL-ST JOHN"), QStringLiteral("O'Neil-St John"),
         QStringLiteral("O'Neil-St John"), QStringLiteral("O'neil-St John"), QStringLiteral("O'Neil-St John")},
        {"backtick", QStringLiteral("o`brien"), QStringLiteral("O`Brien"), QStringLiteral("O`Brien"),
         QStringLiteral("O`brien"), QStringLiteral("O`Brien")},
        {"Mc is one word", QStringLiteral("mcDONALD-o'neil x2y"), QStringLiteral("Mcdonald-O'Neil X2Y"),
         QStringLiteral("Mcdonald-O'Neil X2Y"), QStringLiteral("Mcdonald-O'neil X2y"),
         QStringLiteral("Mcdonald-O'Neil X2Y")},
        {"generation numbers", QStringLiteral("SMITH III"), QStringLiteral("Smith Iii"), QStringLiteral("Smith III"),
         QStringLiteral("Smith Iii"), QStringLiteral("Smith Iii")},
        {"generation numbers II and IV", QStringLiteral("JONES II/KING IV"), QStringLiteral("Jones Ii/King Iv"),
         QStringLiteral("Jones II/King IV"), QStringLiteral("Jones Ii/King Iv"), QStringLiteral("Jones Ii/King Iv")},
        {"digits", QStringLiteral("4TH STREET 3rd avenue"), QStringLiteral("4Th Street 3Rd Avenue"),
         QStringLiteral("4Th Street 3Rd Avenue"), QStringLiteral("4th Street 3rd Avenue"),
         QStringLiteral("4Th Street 3Rd Avenue")},
        {"country code", QStringLiteral("USA"), QStringLiteral("Usa"), QStringLiteral("Usa"), QStringLiteral("Usa"),
         QStringLiteral("USA")},
        {"state code", QStringLiteral("NY"), QStringLiteral("Ny"), QStringLiteral("Ny"), QStringLiteral("Ny"),
         QStringLiteral("NY")},
        {"code with a blank before it", QStringLiteral(" FL"), QStringLiteral(" Fl"), QStringLiteral(" Fl"),
         QStringLiteral(" Fl"), QStringLiteral(" FL")},
        {"accented code", QStringLiteral("ÅL"), QStringLiteral("Ål"), QStringLiteral("Ål"), QStringLiteral("Ål"),
         QStringLiteral("ÅL")},
        {"a code typed in small letters is a word", QStringLiteral("usa"), QStringLiteral("Usa"),
         QStringLiteral("Usa"), QStringLiteral("Usa"), QStringLiteral("Usa")},
        {"four capitals are a word", QStringLiteral("PERU"), QStringLiteral("Peru"), QStringLiteral("Peru"),
         QStringLiteral("Peru"), QStringLiteral("Peru")},
        {"two words are no code", QStringLiteral("NEW YORK"), QStringLiteral("New York"), QStringLiteral("New York"),
         QStringLiteral("New York"), QStringLiteral("New York")},
        {"one letter is no code", QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"),
         QStringLiteral("A")},
        {"empty", QString(), QString(), QString(), QString(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StringFuncs::ProperCase(c.text), c.properCase);
        EXPECT_EQ(LetterCase::Capitalized(c.text), c.properCase);
        EXPECT_EQ(LetterCase::PersonName(c.text), c.personName);
        EXPECT_EQ(SmartCapEdit::CapitalizeWords(c.text), c.typed);
        EXPECT_EQ(LetterCase::CodeOrCapitalized(c.text), c.codeOrWords);
        EXPECT_EQ(c.properCase.size(), c.text.size()) << "the length never changes";
    }
}

} // namespace
