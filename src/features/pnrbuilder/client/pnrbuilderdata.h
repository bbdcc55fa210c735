#pragma once

#include "util/countrycodetype.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <vector>

class DataSet;

/// One loaded row, its values found by column name in any letter case.
class PnrRow
{
public:
    /// Every field of `rows`' current row (nested datasets left out).
    static PnrRow FromCurrent(const DataSet &rows);

    void set(QStringView column, const QVariant &value) { m_values.insert(column.toString().toUpper(), value); }
    QVariant value(QStringView column) const { return m_values.value(column.toString().toUpper()); }
    QString text(QStringView column) const { return value(column).toString(); }
    qint64 number(QStringView column) const { return value(column).toLongLong(); }
    /// A null or unreadable date gives an invalid one.
    QDate date(QStringView column) const;
    bool isTrue(QStringView column) const { return text(column) == QLatin1String("T"); }

private:
    QHash<QString, QVariant> m_values;
};

/// A rule of the chosen system (PNRRULE).
struct PnrRule
{
    /// The stored system name.
    QString crs;
    QString fieldGroup;
    QString description;
    /// As stored; the expansion converts it to the shown field names.
    QString rule;
    bool displayOnScreen = false;
    bool alwaysMove = false;
    bool translateFormat = false;
};

/// A stored PNR entry (PNRENTRY) of a branch, an agent, a profile or a traveler.
struct PnrStoredEntry
{
    QString crs;
    QString entry;
    QString fieldGroup;
    bool displayOnScreen = false;
    bool alwaysMove = false;
    bool assignPosition = false;
};

/// A traveler with the rows that belong to it.
struct PnrTraveler
{
    PnrRow row;
    std::vector<PnrStoredEntry> entries;
    qint64 number() const;
};

/// Everything the builder expands for one profile.
struct PnrProfileData
{
    PnrRow profile;
    std::vector<PnrRow> addresses;
    std::vector<PnrRow> communications;
    /// Credit cards carry their masked number and row key, never the full number.
    std::vector<PnrRow> cards;
    std::vector<PnrTraveler> travelers;
    QStringList marketing;
    /// One value per more-field category (category n at n - 1).
    QStringList moreFields;
    std::vector<PnrStoredEntry> entries;
};

/// The logged-in agent, the profile's primary agent and the agent's branch.
struct PnrAgentData
{
    QString loginName;
    QString userName;
    QString loginAgentName;
    QString primaryAgentName;
    QString primaryAgentInterfaceId;
    std::vector<PnrStoredEntry> agentEntries;
    bool hasBranch = false;
    PnrRow branch;
    std::vector<PnrStoredEntry> branchEntries;
};

/// The workstation's and the agency's values the expansion reads.
struct PnrBuilderEnvironment
{
    TCountryCodeType edition = TCountryCodeType::Ver_unknown;
    bool maskCreditCardNumbers = false;
    QString defaultCountryCode;
    QString defaultAreaCode;
    /// The day ages are counted on.
    QDate today = QDate::currentDate();
};
