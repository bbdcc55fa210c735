/*
 * Lays a profile's names and address into five lines from the top down, with one cursor,
 * `current`, shared by the name, street and city steps. A step writes at the cursor, which moves
 * on only past a filled line, so a missing part leaves no gap. The country comes last and shares
 * the city's line once no line is left. Without an address the block ends after the names.
 */
#include "features/profiles/client/mailinglabelfuncs.h"

#include "util/stringfuncs.h"

namespace {

bool isCompanyLike(const QString &profileTypeText)
{
    // at(0) needs a character, hence the early answer for empty text; only an upper-case first
    // letter counts.
    if (profileTypeText.isEmpty())
        return false;
    const QChar first = profileTypeText.at(0);
    return first == u'C' || first == u'O' || first == u'S' || first == u'V';
}

} // namespace

namespace MailingLabelFuncs {

std::array<QString, 5> FillAddressLabels(const QString &profileTypeText, const QString &profileName,
                                         const QString &courtesyTitle, const QString &firstName,
                                         const QString &middleName, const QString &lastName,
                                         const QString &addlName, const TAddressItem *address)
{
    std::array<QString, 5> lines;
    std::size_t current = 0;
    // Moves to the next line once the current one holds something; the last
    // line takes whatever is left.
    auto moveOnWhenFilled = [&] {
        if (!lines[current].isEmpty() && current + 1 < lines.size())
            ++current;
    };

    const bool companyLike = isCompanyLike(profileTypeText);
    if (companyLike) {
        lines[current] = profileName;
        moveOnWhenFilled();
    }

    lines[current] = StringFuncs::BuildFullName(courtesyTitle, firstName, middleName, lastName);
    moveOnWhenFilled();

    if (!addlName.isEmpty() && !companyLike) {
        lines[current] = addlName;
        moveOnWhenFilled();
    }

    if (!address)
        return lines;

    if (!address->Address1.isEmpty())
        lines[current] = address->Address1;
    if (!address->Address2.isEmpty()) {
        moveOnWhenFilled();
        lines[current] = address->Address2;
    }
    // The apartment joins the street line it belongs to, as in "12 Main St, Apt 4", and stands
    // alone when both street parts are empty.
    if (!address->AptSuite.isEmpty()) {
        if (!lines[current].isEmpty())
            lines[current] += QStringLiteral(", ");
        lines[current] += address->AptSuite;
    }
    moveOnWhenFilled();

    QString cityLine;
    if (!address->City.isEmpty() && !address->State.isEmpty())
        cityLine = address->City + QStringLiteral(", ") + address->State;
    else
        cityLine = (address->City + u' ' + address->State).trimmed();
    lines[current] = (cityLine + u' ' + address->Zip).trimmed();

    // Company, person and two street lines put the city on the fifth line, so the country is
    // appended there: "Miami, FL 33101 USA". With a shorter block it gets its own line, and with
    // an empty city line it takes that line.
    const bool lastLine = current + 1 == lines.size();
    if (!lines[current].isEmpty() && !lastLine) {
        ++current;
        lines[current] = address->Country;
    } else {
        lines[current] = (lines[current] + u' ' + address->Country).trimmed();
    }
    return lines;
}

} // namespace MailingLabelFuncs
