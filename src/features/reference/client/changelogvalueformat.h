#pragma once

#include <QString>

#include <functional>

/// What the readable forms of change-log values look up: a profile's name by its number.
struct ChangeLogValueNames
{
    std::function<QString(qint64 profileNo)> profileName;
};

/**
 * The readable form of a logged value (OLDVALUE or NEWVALUE) of `fieldName`
 * of `tableName`: a reservation's vendor and a res card's agent give the
 * profile's name, a reservation's booking status its text, its amounts
 * (hundredths) money text, its deposit form of payment the form's name; a
 * res card's status its text and its dates the program's short date form;
 * a reservation's dates and every other value are shown as stored.
 */
QString FormatChangeLogValue(const QString &tableName, const QString &fieldName, const QString &value,
                             const ChangeLogValueNames &names = {});
