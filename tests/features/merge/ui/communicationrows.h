/*
 * Builds an in-memory table of contact rows for tests. The constructor defines the columns and
 * creates the data set; after that each call of `add` appends and posts one row, and a test works
 * with the public `rows`.
 */
#pragma once

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

/// A communications dataset as a profile's window holds it.
class CommunicationRows
{
public:
    CommunicationRows()
    {
        FieldDefs defs;
        defs.add(QStringLiteral("COMMNO"), ftLargeint);
        defs.add(QStringLiteral("COMMTYPE_LINKNO"), ftLargeint);
        defs.add(QStringLiteral("PASSENGER_LINKNO"), ftLargeint);
        for (const char *text : {"ISVALID", "ISPRIMARY", "COMMVALUE", "DESCRIPTION", "PERMITMARKET", "TravelerName"})
            defs.add(QLatin1String(text), ftString, 100);
        // Creates the data set from the definitions just handed over, so a new column has to be
        // added to `defs` above this point.
        rows.setFieldDefs(defs);
        rows.createDataSet();
    }

    /// `traveler` 0: the profile's own address; `valid` nullptr: never marked.
    void add(qint64 commNo, qint64 type, qint64 traveler, const char *valid, const char *primary, const char *value,
             const char *travelerName = "")
    {
        rows.append();
        rows.fieldByName(QStringLiteral("COMMNO")).setAsLargeInt(commNo);
        rows.fieldByName(QStringLiteral("COMMTYPE_LINKNO")).setAsLargeInt(type);
        // For 0 or less the link is not written at all, so the row carries no traveler instead of
        // a traveler numbered 0.
        if (traveler > 0)
            rows.fieldByName(QStringLiteral("PASSENGER_LINKNO")).setAsLargeInt(traveler);
        if (valid)
            rows.fieldByName(QStringLiteral("ISVALID")).setAsString(QLatin1String(valid));
        // Written for every row: unlike `valid`, a `primary` of nullptr has no meaning of its own
        // here.
        rows.fieldByName(QStringLiteral("ISPRIMARY")).setAsString(QLatin1String(primary));
        rows.fieldByName(QStringLiteral("COMMVALUE")).setAsString(QLatin1String(value));
        rows.fieldByName(QStringLiteral("DESCRIPTION")).setAsString(QStringLiteral("Home"));
        rows.fieldByName(QStringLiteral("PERMITMARKET")).setAsString(QStringLiteral("Y"));
        rows.fieldByName(QStringLiteral("TravelerName")).setAsString(QLatin1String(travelerName));
        rows.post();
    }

    DataSet rows;
};
