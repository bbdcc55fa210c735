#include "features/merge/client/mergefieldnames.h"

#include "util/lookupstring.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <utility>
#include <vector>

namespace DocTempFuncs {

namespace {

using NamePair = std::pair<QString, QString>; // stored, display

QString mergeText(const char *text)
{
    return QCoreApplication::translate("DocTempFuncs", text);
}

struct RegionalWords
{
    QString city = LookupString(QStringLiteral("TEXT_CITY"), QStringLiteral("City"));
    QString state = LookupString(QStringLiteral("TEXT_STATE"), QStringLiteral("State"));
    QString zip = LookupString(QStringLiteral("TEXT_ZIPCODE"), QStringLiteral("Zip Code"));
};

/// The City, State and Zip Code names of the three addresses and of the traveler, stored and shown.
std::vector<NamePair> addressNames()
{
    const RegionalWords words;
    std::vector<NamePair> names;
    const std::pair<const char *, QString> owners[] = {
        {"Primary", mergeText("Primary")},
        {"Bill To", mergeText("Bill To")},
        {"Ship To", mergeText("Ship To")},
        {"Traveler/Contact", QStringLiteral("Traveler/Contact")},
    };
    for (const auto &[stored, shown] : owners) {
        const QString owner = QString::fromLatin1(stored);
        names.emplace_back(owner + QStringLiteral(" City"), shown + u' ' + words.city);
        names.emplace_back(owner + QStringLiteral(" State"), shown + u' ' + words.state);
        names.emplace_back(owner + QStringLiteral(" Zip Code"), shown + u' ' + words.zip);
    }
    return names;
}

/// The traveler names whose stored form still reads Fam/Emp.
std::vector<NamePair> travelerNames()
{
    static const char *const stored[] = {
        "Fam/Emp Courtesy Title",
        "Fam/Emp Last Name",
        "Fam/Emp Middle Init",
        "Fam/Emp Middle Name",
        "Fam/Emp First Name",
        "Fam/Emp Gender",
        "Fam/Emp Citizenship",
        "Fam/Emp Relationship/Position",
        "Fam/Emp Salutation",
        "Emp Department",
        "Fam/Emp Salutation | Fam/Emp First Name",
        "Fam/Emp Salutation | Fam/Emp Courtesy Title Last Name",
        "Fam/Emp Salutation | Fam/Emp Name",
        "Fam/Emp Passport No",
        "Fam/Emp Issuing City",
        "Fam/Emp Issuing Country",
        "Fam/Emp Passport Expire",
        "Fam/Emp Issue Date",
        "Fam/Emp Birth Date:MMMM D, YYYY",
        "Fam/Emp Birth Date:MMM D",
        "Fam/Emp Birth Date:DD MMMM YYYY",
        "Fam/Emp Birth Date:DD/MM/YY",
        "Fam/Emp Birth Date:DD/MM/YYYY",
        "Fam/Emp NC",
    };
    std::vector<NamePair> names;
    for (const char *name : stored) {
        const QString text = QString::fromLatin1(name);
        names.emplace_back(text, MergeNameToDisplay(text));
    }
    return names;
}

/// Every bracketed `from` (brackets and name in any case) written as bracketed `to`.
QString replaceBracketed(const QString &text, const QString &from, const QString &to)
{
    const QRegularExpression field(QStringLiteral(R"(\\'ab)") + QRegularExpression::escape(from)
                                       + QStringLiteral(R"(\\'bb)"),
                                   QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype copied = 0;
    const QString replacement = RtfMergeBrackets(to);
    for (auto it = field.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(text).mid(copied, match.capturedStart() - copied);
        result += replacement;
        copied = match.capturedEnd();
    }
    if (copied == 0)
        return text;
    result += QStringView(text).mid(copied);
    return result;
}

enum class Direction { ToDisplay, ToStored };

QString renameAll(QString text, const std::vector<NamePair> &names, Direction direction)
{
    for (const auto &[stored, shown] : names) {
        text = direction == Direction::ToDisplay ? replaceBracketed(text, stored, shown)
                                                 : replaceBracketed(text, shown, stored);
    }
    return text;
}

} // namespace

QString RtfMergeBrackets(const QString &Name)
{
    return QStringLiteral("\\'AB") + Name + QStringLiteral("\\'BB");
}

QString MergeNameToDisplay(const QString &StoredName)
{
    QString name = StoredName;
    name.replace(QStringLiteral("Fam/Emp"), QStringLiteral("Traveler/Contact"), Qt::CaseInsensitive);
    name.replace(QStringLiteral("Emp Department"), QStringLiteral("Traveler/Contact Department"),
                 Qt::CaseInsensitive);
    for (const auto &[stored, shown] : addressNames())
        name.replace(stored, shown, Qt::CaseInsensitive);
    return name;
}

QString RtfMergeNamesToDisplay(const QString &RtfText)
{
    QString text = RtfText;
    for (const char *owner : {"Primary", "Bill To", "Ship To"}) {
        const QString zip = QString::fromLatin1(owner) + QStringLiteral(" Zip");
        text = replaceBracketed(text, zip, zip + QStringLiteral(" Code"));
    }
    text = renameAll(text, addressNames(), Direction::ToDisplay);
    return renameAll(text, travelerNames(), Direction::ToDisplay);
}

QString RtfMergeNamesToStored(const QString &RtfText)
{
    const QString text = renameAll(RtfText, addressNames(), Direction::ToStored);
    return renameAll(text, travelerNames(), Direction::ToStored);
}

} // namespace DocTempFuncs
