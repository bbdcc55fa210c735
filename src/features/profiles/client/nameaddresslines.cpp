/*
 * Turns name and address columns into text in two ways. The single-line functions chain joined(),
 * which trims after each step, while AddressBlock collects whole lines and drops the blank ones at
 * the end. BillToBlock and ShipToBlock only choose which set of address columns goes into
 * AddressBlock; the names are the same for both.
 */
#include "features/profiles/client/nameaddresslines.h"

#include "features/profiles/client/tdmselectprofileclient.h"

#include <QStringList>

namespace {

/// Drops leading and trailing blanks and control characters.
QString trimLine(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= u' ')
        ++begin;
    // Stopping at `begin` makes a text of nothing but blanks come out empty.
    while (end > begin && text.at(end - 1).unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

// Adds a part after one blank and trims the result, so an empty side costs nothing: "" and "Ann"
// give "Ann". Blanks inside a part stay as they are.
QString joined(const QString &line, const QString &part)
{
    return trimLine(line + u' ' + part);
}

} // namespace

namespace NameAddressLines {

QString NameLine(const QString &title, const QString &firstName, const QString &middleName, const QString &lastName)
{
    return joined(joined(joined(title, firstName), middleName), lastName);
}

QString Address1Line(const QString &address1)
{
    return trimLine(address1);
}

QString Address2Line(const QString &address2, const QString &aptSuite)
{
    return joined(address2, aptSuite);
}

QString CityLine(const QString &city, const QString &state, const QString &zip, const QString &country)
{
    QString line = city;
    // The comma is attached to the city before the state is joined, giving "Miami, FL"; without a
    // state the line reads "Miami 33101".
    if (!city.isEmpty() && !state.isEmpty())
        line += u',';
    return joined(joined(joined(line, state), zip), country);
}

QString AddressBlock(const QString &profType, const QString &company, const QString &name, const QString &addlName,
                     const QString (&parts)[7])
{
    QStringList lines;
    // Only the exact code "C" selects the company; any other type shows the name.
    lines << (profType == QLatin1String("C") ? company : name) << addlName;
    lines << parts[0] << parts[1] << parts[2];
    QString cityLine = parts[3];
    // A separator is added only after earlier text, so a missing city gives "FL 33101" with no
    // leading comma.
    if (!parts[4].isEmpty())
        cityLine += (cityLine.isEmpty() ? QString() : QStringLiteral(", ")) + parts[4];
    if (!parts[5].isEmpty())
        cityLine += (cityLine.isEmpty() ? QString() : QStringLiteral(" ")) + parts[5];
    lines << cityLine << parts[6];
    // Trimming serves only this test; the lines that stay keep their own blanks.
    lines.removeIf([](const QString &line) { return line.trimmed().isEmpty(); });
    return lines.join(u'\n');
}

QString BillToBlock(const TBillShipAddresses &profile)
{
    // AddressBlock reads `parts` by position and all are strings, so a changed order here would
    // compile and print the wrong lines.
    const QString parts[7] = {profile.BAddr1, profile.BAddr2, profile.BApt,     profile.BCity,
                              profile.BST,    profile.BZip,   profile.BCountry};
    return AddressBlock(profile.ProfType, profile.CompanyName, profile.ProfName, profile.PAddlName, parts);
}

QString ShipToBlock(const TBillShipAddresses &profile)
{
    const QString parts[7] = {profile.SAddr1, profile.SAddr2, profile.SApt,     profile.SCity,
                              profile.SST,    profile.SZip,   profile.SCountry};
    return AddressBlock(profile.ProfType, profile.CompanyName, profile.ProfName, profile.PAddlName, parts);
}

} // namespace NameAddressLines
