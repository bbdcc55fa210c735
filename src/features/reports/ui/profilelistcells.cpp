/*
 * Turns the current row of a list query into display text for the profile lists. Columns are
 * looked up by name and a column the query lacks reads as empty, so queries with different columns
 * can share these functions.
 */
#include "features/reports/ui/profilelistcells.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/nameaddresslines.h"
#include "features/query/client/managerview.h"

#include <QStringList>

namespace {

QString text(const DataSet &row, const char *column)
{
    const Field *field = row.findField(QLatin1String(column));
    return field ? field->asString() : QString();
}

QString trimmed(const DataSet &row, const char *column)
{
    return text(row, column).trimmed();
}

} // namespace

namespace ProfileListCells {

QString TypeLetter(const DataSet &row)
{
    return ManagerView::ProfileTypeCaption(text(row, "PROFILETYPE_LINKCODE")).left(1);
}

// Only a missing or null column falls back: with PHONE null the text comes from PP_PHONE, but a
// PHONE holding an empty string stays empty.
QString CommOrTraveler(const DataSet &row, const QString &column)
{
    const Field *own = row.findField(column);
    const Field *traveler = row.findField(QStringLiteral("PP_") + column);
    if (own && !own->isNull())
        return own->asString();
    return traveler ? traveler->asString() : QString();
}

// "12 Main St", "4B", "Salem", "OR" and "97301" give "12 Main St 4B Salem, OR 97301". The comma is
// put in even when one side is empty.
QString OneLineAddress(const DataSet &row)
{
    // Empty parts leave no doubled blanks.
    const auto words = [&row](std::initializer_list<const char *> columns) {
        QStringList parts;
        for (const char *column : columns) {
            if (const QString part = trimmed(row, column); !part.isEmpty())
                parts << part;
        }
        return parts.join(u' ');
    };
    return words({"ADDRESS1", "ADDRESS2", "APTSUITE", "CITY"}) + QStringLiteral(", ")
        + words({"STATE", "ZIP", "COUNTRY"});
}

// Unlike OneLineAddress, the separator stands only between lines that have text, so a row with
// just a city line shows no stray comma.
QString JoinedAddress(const DataSet &row)
{
    QStringList parts;
    for (const QString &part :
         {NameAddressLines::Address1Line(trimmed(row, "ADDRESS1")),
          NameAddressLines::Address2Line(trimmed(row, "ADDRESS2"), trimmed(row, "APTSUITE")),
          NameAddressLines::CityLine(trimmed(row, "CITY"), trimmed(row, "STATE"), trimmed(row, "ZIP"),
                                     trimmed(row, "COUNTRY"))}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

// The blank is added even to an empty PROFILEID, so the cell is never an empty string.
QString Membership(const DataSet &row)
{
    return text(row, "PROFILEID") + u' ';
}

} // namespace ProfileListCells
