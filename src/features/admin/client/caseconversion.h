#pragma once

#include "data/columnname.h"

#include <QList>
#include <QString>

class DataSet;
class TdmProfileClient;

/**
 * The global case conversion of profiles: the chosen name and address columns
 * of a loaded profile, its addresses and its travelers rewritten in word case,
 * upper case or lower case.
 */
namespace CaseConversion {

/// The conversions in the order the window offers them.
enum class Kind { WordCase, UpperCase, LowerCase };

/**
 * Word case lowers every word and raises its first letter through the locale
 * ("o'neil" gives "O'neil", "jean-luc" "Jean-Luc", "élan" "Élan"); upper and
 * lower case change only the letters a to z, so accented letters stay as they are.
 */
QString Convert(const QString &text, Kind kind);

/// The columns to convert in a profile's own row, its address rows and its traveler rows, in the order converted.
struct Columns
{
    QList<ColumnName> profile;
    QList<ColumnName> address;
    QList<ColumnName> traveler;

    bool isEmpty() const { return profile.isEmpty() && address.isEmpty() && traveler.isEmpty(); }
};

/**
 * Converts the columns of the loaded profile's rows; answers whether a row was
 * edited (a row is written even when its text does not change). A leisure
 * profile's NAME is made again from its converted LASTNAME + "/" + FIRSTNAME,
 * as is a traveler's NAME from its names, each part converted only when its
 * column is chosen; any other column is converted in place.
 */
bool ConvertProfile(TdmProfileClient &profile, const Columns &columns, Kind kind);

} // namespace CaseConversion
