#pragma once

#include <QString>
#include <QtGlobal>

class DataSet;
class TdmMergeDocTempClient;

/**
 * The merge record of one recipient of a merge to e-mail: which columns the
 * document-merge query must bring for the bodies written, and the profile
 * and traveler it is read for.
 */
namespace MergeEmailRecord {

struct Columns
{
    bool travelers = false;
    bool phone = false;
    bool fax = false;
    bool email = false;
    bool marketingPermissionOnly = false;

    bool operator==(const Columns &) const = default;
};

/// What the HTML view and the plain body mention, a linked traveler and the marketing option ask for.
Columns ColumnsFor(const QString &htmlView, const QString &plainBody, bool linkedTraveler, bool usePermitMarketing);

/// The passenger number of no traveler.
inline constexpr qint64 NoTraveler = -2;

struct Keys
{
    qint64 profileNo = -1;
    qint64 passengerNo = NoTraveler;

    bool operator==(const Keys &) const = default;
};

/// The profile (PROFILENO, else PROFILE_LINKNO) and traveler of a recipient row; raises "Field = nil" without a profile column.
Keys KeysOfRow(const DataSet &row);

/// Prepares and opens `docTemp`'s record of `keys`, with the columns asked, for res card `rescardNo` (-1 for none).
void Prepare(TdmMergeDocTempClient &docTemp, const Columns &columns, qint64 rescardNo, bool includeRescard,
             const Keys &keys);

} // namespace MergeEmailRecord
