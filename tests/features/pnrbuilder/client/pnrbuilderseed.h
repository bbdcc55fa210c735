/*
 * Builds profile data, rules and settings in memory, so that the engine can be tested without a
 * database or a server. Row is the base: travelers, cards, addresses and phones are all made
 * through it. Profile puts them together into complete engine inputs, while Rule, Settings and
 * SettingsOf supply what a test chooses for itself.
 */
#pragma once

#include "features/pnrbuilder/client/pnrbuilderengine.h"

#include <QDate>

#include <map>

// A profile as the builder's tests use it: two travelers sharing a last name, a child, two credit cards
// whose masks are equal, international phones and three marketing values.
namespace PnrBuilderSeed {

// Values given as plain string literals become text in the QVariant, so numbers and dates have to
// be passed in their own types.
inline PnrRow Row(std::initializer_list<std::pair<const char *, QVariant>> values)
{
    PnrRow row;
    for (const auto &[column, value] : values)
        row.set(QString::fromLatin1(column), value);
    return row;
}

// NAME and PASSPORTNO are derived: number 11 with O'Brien and Sean gives O'Brien/Sean and P11.
// Without a birth date the YEARMONTHDAY column is still set, as empty text.
inline PnrTraveler Traveler(qint64 number, const char *last, const char *first, const char *birth = "")
{
    PnrTraveler traveler;
    traveler.row = Row({{"PASSENGERNO", number},
                        {"LASTNAME", QString::fromUtf8(last)},
                        {"FIRSTNAME", QString::fromUtf8(first)},
                        {"NAME", QString::fromUtf8(last) + QLatin1Char('/') + QString::fromUtf8(first)},
                        {"GENDER", "M"},
                        {"PASSPORTNO", QStringLiteral("P%1").arg(number)},
                        {"ISSUEDATE", QDate(2020, 3, 4)},
                        {"YEARMONTHDAY", QString::fromLatin1(birth)}});
    return traveler;
}

inline PnrRule Rule(const char *crs, const char *group, const char *text, bool display = true, bool alwaysMove = true,
                    const char *description = nullptr)
{
    PnrRule rule;
    rule.crs = QString::fromLatin1(crs);
    rule.fieldGroup = QString::fromLatin1(group);
    rule.rule = QString::fromUtf8(text);
    // Without a description of its own, a rule takes the name of its field group.
    rule.description = QString::fromLatin1(description ? description : group);
    rule.displayOnScreen = display;
    rule.alwaysMove = alwaysMove;
    return rule;
}

// The key stands for the real number: two cards may share the mask in number, and differing keys
// still mark them as different cards.
inline PnrRow Card(qint64 recNo, int type, qint64 traveler, const char *code, const char *number, const char *key,
                   QDate expiry, int mergeToPnr = 0)
{
    PnrRow card = Row({{"CCNO", recNo},
                       {"CARDTYPE_LINKNO", type},
                       {"PASSENGER_LINKNO", traveler},
                       {"CARDCODE", code},
                       {"CCNUMBER", number},
                       {"EXPDATE", expiry},
                       {"MERGETOPNR", mergeToPnr}});
    // The mask goes into both CCNUMBER and the column named by PnrCards, so the two agree in
    // seeded cards.
    card.set(PnrCards::MaskedNumberColumn, QString::fromLatin1(number));
    card.set(PnrCards::NumberKeyColumn, QString::fromLatin1(key));
    return card;
}

inline PNRSettings Settings(const char *crs, const char *nameFormat, bool combine, const char *entrySort = "")
{
    PNRSettings settings;
    settings.crs = QString::fromLatin1(crs);
    settings.passNameFormat = QString::fromUtf8(nameFormat);
    settings.combineSameNameEntry = combine ? QStringLiteral("Y") : QStringLiteral("N");
    settings.entrySort = QString::fromLatin1(entrySort);
    return settings;
}

inline PnrBuilderEngine::Inputs Profile()
{
    PnrBuilderEngine::Inputs inputs;
    PnrProfileData &data = inputs.profile;
    data.profile = Row({{"PROFILENO", 42}, {"PROFILETYPE_LINKCODE", "C"}, {"NAME", "Harbour Ltd"},
                        {"LASTNAME", "O'Brien"}, {"FIRSTNAME", "Sean"}, {"WEBPASSWORD", "secret"}});
    // One address has an empty suite and the other has 4B, so a rule with an optional suite can be
    // tried both ways.
    data.addresses = {Row({{"ADDRTYPE_LINKNO", 1}, {"ADDRESS1", "1 Quay St."}, {"CITY", "Cork"}, {"APTSUITE", ""}}),
                      Row({{"ADDRTYPE_LINKNO", 2}, {"ADDRESS1", "9 Bill Rd"}, {"CITY", "Dublin"}, {"APTSUITE", "4B"}})};
    // Two numbers share type 2 and are separated by one of type 1, so picking by type differs from
    // picking by position. The last number has no country or area code.
    data.communications = {Row({{"COMMTYPE_LINKNO", 2}, {"COMMVALUE", "+353 (21) 555-0100"}, {"DESCRIPTION", "Home"}}),
                           Row({{"COMMTYPE_LINKNO", 1}, {"COMMVALUE", "+353 (21) 555-0199"}, {"DESCRIPTION", "Fax"}}),
                           Row({{"COMMTYPE_LINKNO", 2}, {"COMMVALUE", "555-0111"}, {"DESCRIPTION", "Office"}})};
    data.travelers = {Traveler(11, "O'Brien", "Sean"), Traveler(12, "O'Brien", "Maeve"),
                      Traveler(13, "Smith", "Tom", "20180510")};
    // Cards 501 and 502 mask alike but have the keys k1 and k2. Card 503 belongs to traveler 12
    // and has neither key nor expiry date.
    data.cards = {Card(501, 0, 0, "MC", "54-XXXX-1111", "k1", QDate(2027, 1, 31)),
                  Card(502, 0, 0, "VI", "54-XXXX-1111", "k2", QDate(2028, 6, 30)),
                  Card(503, 1, 12, "EI", "EI778899", "", QDate())};
    data.marketing = {QStringLiteral("Golf"), QStringLiteral("Ski"), QStringLiteral("Wine")};
    data.moreFields = {QStringLiteral("alpha"), QStringLiteral("beta")};
    inputs.agent.loginName = QStringLiteral("agent1");
    inputs.agent.loginAgentName = QStringLiteral("Ann Agent");
    // A fixed day keeps results independent of the clock. On it, Tom, born 2018-05-10, is 8 years
    // old.
    inputs.environment.today = QDate(2026, 12, 20);
    inputs.environment.defaultCountryCode = QStringLiteral("353");
    inputs.environment.defaultAreaCode = QStringLiteral("1");
    return inputs;
}

/// Every system's settings by its shown name.
inline std::function<std::optional<PNRSettings>(const QString &)> SettingsOf(std::map<QString, PNRSettings> rows)
{
    // The function owns the map, so it can be kept after the caller's variables are gone. An
    // unknown name yields no settings instead of default ones.
    return [rows = std::move(rows)](const QString &gds) -> std::optional<PNRSettings> {
        const auto found = rows.find(gds);
        if (found == rows.end())
            return std::nullopt;
        return found->second;
    };
}

} // namespace PnrBuilderSeed
