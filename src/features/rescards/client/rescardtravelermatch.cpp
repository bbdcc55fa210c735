/*
 * Tests imported names against the res card's travelers one row at a time and gives back the key
 * of the first row that fits. FindTraveler upper-cases the wanted names once and walks the cursor,
 * while isTraveler upper-cases the row's side and tries the linked names, the row's own names and
 * the full name in turn. The cursor stays on the matching row, or past the last one when nothing
 * matches.
 */
#include "features/rescards/client/rescardtravelermatch.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/rescards/model/rescardscolumns.h"

#include <initializer_list>

namespace RescardTravelerMatch {

namespace {

namespace LinkedCols = ProfilesTables::PassengerCols;
namespace OwnCols = RescardsTables::RescardPassengersCols;

QString upperText(const DataSet &rows, QStringView column)
{
    return rows.fieldByName(column).asString().toUpper();
}

// The comparison is exact, so both sides must already be in upper case.
bool oneOf(const QString &first, std::initializer_list<QString> forms)
{
    for (const QString &form : forms) {
        if (form == first)
            return true;
    }
    return false;
}

/// Whether the current row of `resPass` is the traveler of these names (upper case).
bool isTraveler(const DataSet &resPass, const QString &first, const QString &last, const QString &fullName)
{
    // Without a last name only the full name can tell: a name-only traveler has no linked names either.
    if (last.isEmpty())
        return !fullName.isEmpty()
            && resPass.fieldByName(OwnCols::PASSNAME).asString().compare(fullName, Qt::CaseInsensitive) == 0;
    if (upperText(resPass, LinkedCols::LastName) == last) {
        const QString given = upperText(resPass, LinkedCols::FirstName);
        const QString title = upperText(resPass, LinkedCols::CourtesyTitle);
        const QString middle = upperText(resPass, LinkedCols::MiddleInit).left(1);
        // With given JOHN, title MR and no middle name the forms are "JOHN MR ", "JOHN MR", "JOHN
        // " and "JOHN"; the two without a trailing space still match a trimmed name.
        if (oneOf(first, {given + u' ' + title + u' ' + middle, given + u' ' + title, given + u' ' + middle, given}))
            return true;
    }
    if (upperText(resPass, OwnCols::PASSLASTNAME) == last) {
        const QString given = upperText(resPass, OwnCols::PASSFIRSTNAME);
        const QString middle = upperText(resPass, OwnCols::MIDDLENAME);
        if (oneOf(first, {given + u' ' + middle.left(1), given + u' ' + middle, given}))
            return true;
    }
    // Also reached when a last name matched but no form of the first name did.
    return !fullName.isEmpty()
        && resPass.fieldByName(OwnCols::PASSNAME).asString().compare(fullName, Qt::CaseInsensitive) == 0;
}

} // namespace

qint64 FindTraveler(DataSet &resPass, const QString &firstName, const QString &lastName, const QString &fullName)
{
    const QString first = firstName.toUpper();
    const QString last = lastName.toUpper();
    for (resPass.first(); !resPass.eof(); resPass.next()) {
        if (isTraveler(resPass, first, last, fullName))
            return resPass.fieldByName(OwnCols::RESCARDPASSENGERNO).asLargeInt();
    }
    return -1;
}

} // namespace RescardTravelerMatch
