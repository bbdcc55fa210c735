/*
 * Rewrites the case of chosen text columns in a loaded profile and its address and traveler rows.
 * ConvertProfile passes each of the three datasets to convertRows, which edits and posts row by
 * row and uses Convert for the text. NAME is handled apart, since for some rows it is rebuilt from
 * the last and first name. Changes are only posted to the datasets here; sending them to the
 * server is left to the caller.
 */
#include "features/admin/client/caseconversion.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/admin/client/profilerows.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "util/smartcap.h"

namespace ProfileCols = ProfilesTables::ProfileCols;
namespace PassengerCols = ProfilesTables::PassengerCols;

namespace CaseConversion {

namespace {

/// The letters a to z (or A to Z) changed, every other character as it was.
QString asciiCase(const QString &text, bool upper)
{
    QString result = text;
    const char16_t from = upper ? u'a' : u'A';
    const char16_t to = upper ? u'z' : u'Z';
    // The two ASCII cases lie 32 apart: 'a' is 97 and 'A' is 65. Characters outside the tested
    // range, such as 'é', pass through unchanged.
    const int shift = upper ? -32 : 32;
    for (QChar &c : result) {
        if (c.unicode() >= from && c.unicode() <= to)
            c = QChar(char16_t(c.unicode() + shift));
    }
    return result;
}

// Ignores case, so a column matches however its name is spelled in the chosen list.
bool holds(const QList<ColumnName> &columns, ColumnName column)
{
    for (const ColumnName &c : columns)
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString textOf(DataSet &row, ColumnName column)
{
    return row.fieldByName(column).asString();
}

/// The traveler's NAME from its names, each converted only when chosen.
QString travelerName(DataSet &row, const QList<ColumnName> &columns, Kind kind)
{
    QString last = textOf(row, PassengerCols::LastName);
    QString first = textOf(row, PassengerCols::FirstName);
    // Each part follows its own column: in upper case with just LASTNAME chosen, "Smith" and
    // "John" give "SMITH/John".
    if (holds(columns, PassengerCols::LastName))
        last = Convert(last, kind);
    if (holds(columns, PassengerCols::FirstName))
        first = Convert(first, kind);
    return last + u'/' + first;
}

enum class Rows { Profile, Address, Traveler };

/// Converts `columns` of every row; answers whether a row was edited.
bool convertRows(DataSet &rows, Rows kindOfRows, const QList<ColumnName> &columns, Kind kind)
{
    if (columns.isEmpty() || !rows.isActive())
        return false;
    bool edited = false;
    // Every row is posted, changed or not, so one row is enough to make the answer true.
    for (rows.first(); !rows.eof(); rows.next()) {
        ProfileRows::Edit(rows);
        for (const ColumnName &column : columns) {
            Field &field = rows.fieldByName(column);
            const bool isName = column.compare(ProfileCols::Name, Qt::CaseInsensitive) == 0;
            if (isName && kindOfRows == Rows::Traveler)
                field.setAsString(travelerName(rows, columns, kind));
            else if (isName && kindOfRows == Rows::Profile && textOf(rows, ProfileCols::ProfileType_LinkCode) == u"I")
                field.setAsString(Convert(textOf(rows, ProfileCols::LastName) + u'/' + textOf(rows, ProfileCols::FirstName), kind));
            else if (!field.isNull())
                field.setAsString(Convert(field.asString(), kind));
        }
        rows.post();
        edited = true;
    }
    return edited;
}

} // namespace

QString Convert(const QString &text, Kind kind)
{
    switch (kind) {
    case Kind::WordCase:
        return SmartCapEdit::CapitalizeWords(text);
    case Kind::UpperCase:
        return asciiCase(text, true);
    case Kind::LowerCase:
        return asciiCase(text, false);
    }
    // Reached only by a value outside the enum; the text is then returned as it came.
    return text;
}

bool ConvertProfile(TdmProfileClient &profile, const Columns &columns, Kind kind)
{
    DataSet &main = profile.GetMainQueryDataset();
    if (!main.isActive() || main.isEmpty())
        return false;
    // Each part runs whatever the others did: every chosen row is written.
    const bool own = convertRows(main, Rows::Profile, columns.profile, kind);
    const bool addresses = convertRows(profile.dsAddress(), Rows::Address, columns.address, kind);
    const bool travelers = convertRows(profile.dsPassenger(), Rows::Traveler, columns.traveler, kind);
    return own || addresses || travelers;
}

} // namespace CaseConversion
