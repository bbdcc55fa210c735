#include "features/suppliers/client/tidewireselection.h"

#include <QStringList>

#include <utility>

namespace TidewireSelection {

namespace {

/// Searched in this order; the first key equal to the title (or to it without its points) wins.
const std::pair<const char *, const char *> TitleAbbreviations[] = {
    {"BISHOP", "BSHP"},    {"CAPTAIN", "CAPT"}, {"COLONEL", "COL"},   {"CONGRESS", "CON"},   {"DOCTOR", "DR"},
    {"EARL", "EARL"},      {"FATHER", "FR"},    {"GENERAL", "GEN"},   {"GOVERNOR", "GOV"},   {"HONORABLE", "HON"},
    {"INFANT", "INFT"},    {"LADY", "LADY"},    {"LORD", "LORD"},     {"MAJOR", "MAJ"},      {"MISS", "MISS"},
    {"MR.", "MR"},         {"MR", "MR"},        {"MRS.", "MRS"},      {"MRS", "MRS"},        {"MS.", "MS"},
    {"MS", "MS"},          {"MONSIGNOR", "MSGR"}, {"MASTER", "MSTR"}, {"PROFESSOR", "PROF"}, {"RABBI", "RAB"},
    {"REVEREND", "REV"},   {"SENATOR", "SEN"},  {"SIR", "SIR"},       {"SISTER", "SR"}};

/// `part` followed by one blank, with leading blanks removed.
QString withBlank(const QString &part)
{
    QString text = part + u' ';
    qsizetype at = 0;
    while (at < text.size() && text.at(at) == u' ')
        ++at;
    return text.mid(at);
}

QString trimmedLeft(const QString &text)
{
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    return text.mid(at);
}

} // namespace

QString AbbreviateTitle(const QString &Title)
{
    const QString upper = Title.toUpper();
    const QString withoutPoints = QString(upper).remove(u'.').trimmed();
    for (const auto &[key, abbreviation] : TitleAbbreviations) {
        if (upper == QLatin1String(key) || withoutPoints == QLatin1String(key))
            return QLatin1String(abbreviation);
    }
    return Title;
}

TidewireRequests::AddrInfo ParseAddressText(const QString &Text, const QString &ProfileType)
{
    TidewireRequests::AddrInfo address;
    QStringList lines = QString(Text).remove(u'\r').split(u'\n');
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return address;
    if (!lines.last().contains(u',')) {
        address.Country = lines.takeLast();
    }
    if (!lines.isEmpty() && lines.last().contains(u',')) {
        const QString cityLine = lines.takeLast();
        const qsizetype comma = cityLine.indexOf(u',');
        address.City = cityLine.left(comma);
        const QString rest = cityLine.mid(comma + 1);
        const qsizetype lastBlank = rest.lastIndexOf(u' ');
        address.State = trimmedLeft(rest.left(lastBlank + 1)).trimmed();
        address.Zip = rest.mid(lastBlank + 1);
    }
    switch (lines.size()) {
    case 1: address.Address1 = lines.at(0); break;
    case 2: address.Address1 = lines.at(1); break;
    case 3:
        if (ProfileType == QLatin1String("I")) {
            address.Address1 = lines.at(1);
            address.Address2 = lines.at(2);
        } else {
            address.Address1 = lines.at(2);
        }
        break;
    default: break;
    }
    return address;
}

QString AddressLine(const TidewireRequests::AddrInfo &Address)
{
    QString line;
    for (const QString *part : {&Address.Address1, &Address.Address2, &Address.AptSuite, &Address.City, &Address.State,
                                &Address.Zip})
        line = line + withBlank(*part);
    return trimmedLeft(line) + Address.Country;
}

} // namespace TidewireSelection
