#pragma once

#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/security/client/tdmselectuserprofileclient.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

class DataSet;

namespace DocTempFuncs {

/// What the value of a field depends on besides the record and the two people.
struct MergeValueOptions
{
    /// The moment of the date, time and weekday fields; the current one when null.
    QDateTime now{};
    /// The profile's web password is merged only for a session that may see web passwords.
    bool mayViewWebPasswords = false;
    /// Month and day names and separators of the date and time pictures.
    QLocale locale{};
};

/**
 * The text of one field key for the record's current row: the current date
 * or time, the logged-in user, the primary agent, a birth date, the name
 * forms, the salutation fall-backs, the address (the second one in place of
 * every part of an address when `UseSecondAddress` and the row has one), the
 * e-mail, or else the record's column of that name. A null value gives an
 * empty text; only the key's own column must exist, every other column read
 * counts as empty when the record lacks it. A key that names no column raises
 * the record's field-not-found error.
 */
QString GetMergeFieldValue(const QString &Key, const TUserLoginInfo &LoginInfo, const TPrimAgentInfo &PrimAgentInfo,
                           bool UseSecondAddress, const DataSet &Record, const MergeValueOptions &Options = {});

/// EMAIL2 trimmed when the row has a COMMNO2 that is not null (the traveler's own), else EMAIL1 trimmed.
QString GetMergeEmail(const DataSet &Record);
/// The same choice between EMAILDESCRIP2 and EMAILDESCRIP1.
QString GetMergeEmailDescription(const DataSet &Record);

/// True when any part of the row's second address holds a text.
bool HasSecondAddress(const DataSet &Record);

/// The 21 keys of the primary, bill-to and ship-to address parts.
bool IsAddressMergeKey(const QString &Key);

} // namespace DocTempFuncs
