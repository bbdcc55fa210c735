#pragma once

#include "features/settings/client/tkssettings.h"

#include <QString>

#include <functional>

class DataSet;
class Field;

/// Whose rows a current query results report prints, which decides how its values read.
enum class CurrentQueryKind { Profile, Activity, ResCard, Inventory, ResCardHistory, ReservationHistory };

/// The kind for `manager`, or for an edit-history title; raises "Manager unknown" for a manager without rows.
CurrentQueryKind CurrentQueryKindOf(TManager manager, const QString &title);

/// The names some columns show in place of their numbers; an unset look-up leaves the column empty.
struct CurrentQueryLookups
{
    /// The edition's partner segment of that number; empty when there is none.
    std::function<QString(int segmentNo)> segmentName;
    std::function<QString(qint64 typeNo)> specialDateTypeName;
    std::function<QString(qint64 regionNo)> regionName;
    std::function<QString(qint64 profileNo)> profileName;
};

/**
 * The text of one value of a printed row, as the manager shows it: profile
 * types, agents, segments, partial birth dates and ages; activity letters,
 * times and flags; res card status and amounts; inventory prices; and the
 * change log of the edit histories decoded by table and field. A column no
 * rule names prints its field's display text.
 */
class CurrentQueryFormatter
{
public:
    CurrentQueryFormatter(CurrentQueryKind kind, const DataSet &rows, CurrentQueryLookups lookups);

    QString Text(int row, const Field &field) const;

    /// A stored change-log date ("5-MAR-2019 14:30:00.000", the time optional) in the short date-time form; other text unchanged.
    static QString StoredDateText(const QString &stored);

private:
    QString profileText(int row, const Field &field) const;
    QString activityText(int row, const Field &field) const;
    QString resCardText(int row, const Field &field) const;
    QString inventoryText(int row, const Field &field) const;
    QString changeLogText(int row, const Field &field) const;
    QString agentText(int row, const Field &field, const QString &nameColumn) const;
    QString rowText(int row, const QString &columnName) const;
    QString displayText(int row, const Field &field) const;

    CurrentQueryKind m_kind;
    const DataSet &m_rows;
    CurrentQueryLookups m_lookups;
};
