/*
 * Walks the res cards and, for each, its nested destination rows, and collects one joined text per
 * card. A closed set or one without the nested field gives an empty list and leaves the cursor
 * alone.
 */
#include "features/profiles/ui/rescarddestinations.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

LookupList RescardDestinationsJoined(DataSet &rescards)
{
    LookupList joinedByRescard;
    if (!rescards.isActive())
        return joinedByRescard;
    Field *nested = rescards.findField(QStringLiteral("qRescardDest"));
    if (!nested)
        return joinedByRescard;
    DataSet destinations;
    // Bound once: the nested set follows the current res card as the outer loop moves.
    destinations.setDataSetField(nested);
    Field &rescardNo = rescards.fieldByName(QStringLiteral("RESCARDNO"));
    for (rescards.first(); !rescards.eof(); rescards.next()) {
        if (!destinations.isActive())
            continue;
        QStringList names;
        for (destinations.first(); !destinations.eof(); destinations.next())
            names << destinations.fieldByName(QStringLiteral("DESTINATION")).asString();
        // Rows ROME and PARIS give "ROME/PARIS"; no rows give an empty text, which is skipped.
        const QString joined = names.join(u'/');
        if (!joined.isEmpty())
            joinedByRescard.add(joined, rescardNo.asLargeInt());
    }
    rescards.first();
    return joinedByRescard;
}
