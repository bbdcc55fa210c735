/*
 * Supplies small datasets and an observer for dataset tests. The people functions fill a flat
 * table, while Rescard keeps four levels of nested rows with one linked cursor for each dataset.
 * Rows added through a nested cursor belong to the current row of its parent, so the add methods
 * must be called from the outside in. RecordingObserver turns notices into words that a test can
 * compare as a list.
 */
#pragma once

#include "data/dataset/dataset.h"
#include "data/dataset/datasetobserver.h"

#include <QStringList>

#include <vector>

namespace DataSetTest {

/// A flat dataset ID (Largeint), NAME (String 20), AMOUNT (Currency), open and empty.
inline void createPeople(DataSet &dataSet)
{
    FieldDefs defs;
    defs.add("ID", ftLargeint);
    defs.add("NAME", ftString, 20);
    defs.add("AMOUNT", ftCurrency);
    dataSet.setFieldDefs(defs);
    dataSet.createDataSet();
}

// AMOUNT is not set, and the new row is the current one afterwards.
inline void appendPerson(DataSet &dataSet, qint64 id, const QString &name)
{
    dataSet.append();
    dataSet.fieldByName("ID").setAsLargeInt(id);
    dataSet.fieldByName("NAME").setAsString(name);
    dataSet.post();
}

/// Values of `field` over every row, in the order shown; the cursor ends on the last row.
inline QStringList column(DataSet &dataSet, const QString &field)
{
    // The walk moves the cursor, and with it what any nested datasets linked to this one show.
    // Call first() or last() afterwards when a certain parent row is needed.
    QStringList values;
    for (dataSet.first(); !dataSet.eof(); dataSet.next())
        values << dataSet.fieldByName(field).asString();
    return values;
}

/// The structure of a res card: res card -> reservations -> providers -> segments,
/// with travelers beside the segments.
inline FieldDefs rescardDefs()
{
    FieldDefs defs;
    defs.add("RESCARDNO", ftLargeint);
    defs.add("NAME", ftString, 40);
    // Each reference leads to the nested structure inside its parent definition, so the whole tree
    // is built in place in defs.
    FieldDefs &reservations = *defs.add("ResvtnQuery", ftDataSet).childDefs;
    reservations.add("RESERVATIONNO", ftLargeint);
    reservations.add("SORTNO", ftInteger);
    FieldDefs &providers = *reservations.add("ResvtnProvQuery", ftDataSet).childDefs;
    providers.add("PROVIDERNO", ftLargeint);
    providers.add("NAME", ftString, 40);
    FieldDefs &segments = *providers.add("ProvItinQuery", ftDataSet).childDefs;
    segments.add("SEGMENTNO", ftInteger);
    segments.add("CITY", ftString, 3);
    FieldDefs &travelers = *providers.add("ProvPassQuery", ftDataSet).childDefs;
    travelers.add("PASSNAME", ftString, 80);
    return defs;
}

/// A res card with its nested cursors bound as the res card module binds them.
struct Rescard
{
    // Declared first and so destroyed last: the nested cursors are gone before the dataset whose
    // fields they are linked to.
    DataSet main;
    DataSet reservations;
    DataSet providers;
    DataSet segments;
    DataSet travelers;

    // Every card starts with one posted row, number 1, so the nested cursors have a parent row
    // from the start and a copy appended to a card makes two rows.
    Rescard()
    {
        main.setFieldDefs(rescardDefs());
        main.createDataSet();
        main.append();
        main.fieldByName("RESCARDNO").setAsLargeInt(1);
        main.post();
        // The links go from the outside in, since each one takes its field from the cursor linked
        // before it.
        reservations.setDataSetField(&main.fieldByName("ResvtnQuery"));
        providers.setDataSetField(&reservations.fieldByName("ResvtnProvQuery"));
        segments.setDataSetField(&providers.fieldByName("ProvItinQuery"));
        travelers.setDataSetField(&providers.fieldByName("ProvPassQuery"));
    }

    // Makes the new reservation current, so providers added next go under it. SORTNO gets the same
    // number, for example 10 and 10.
    void addReservation(qint64 number)
    {
        reservations.append();
        reservations.fieldByName("RESERVATIONNO").setAsLargeInt(number);
        reservations.fieldByName("SORTNO").setAsInteger(int(number));
        reservations.post();
    }
    // Adds under the current reservation and becomes the parent of the segments and travelers
    // added next.
    void addProvider(qint64 number, const QString &name)
    {
        providers.append();
        providers.fieldByName("PROVIDERNO").setAsLargeInt(number);
        providers.fieldByName("NAME").setAsString(name);
        providers.post();
    }
    // Segments and travelers both hang on the current provider, so the order between these two
    // kinds does not matter.
    void addSegment(int number, const QString &city)
    {
        segments.append();
        segments.fieldByName("SEGMENTNO").setAsInteger(number);
        segments.fieldByName("CITY").setAsString(city);
        segments.post();
    }
    void addTraveler(const QString &name)
    {
        travelers.append();
        travelers.fieldByName("PASSNAME").setAsString(name);
        travelers.post();
    }
};

/// Records every notice as a short word, for checking what views heard.
class RecordingObserver : public DataSetObserver
{
public:
    // In the order the notices came; nothing here clears it.
    QStringList notices;

    void dataChanged(DataSet &) override { notices << "data"; }
    void rowsInserted(DataSet &, int first, int last) override
    {
        notices << QStringLiteral("inserted:%1-%2").arg(first).arg(last);
    }
    void rowsRemoved(DataSet &, int first, int last) override
    {
        notices << QStringLiteral("removed:%1-%2").arg(first).arg(last);
    }
    void rowMoved(DataSet &, int from, int to) override
    {
        notices << QStringLiteral("row:%1>%2").arg(from).arg(to);
    }
    void rowEdited(DataSet &, const Field *field) override
    {
        // A null field gives the bare word "edited"; with the field NAME it is "edited:NAME".
        notices << (field ? "edited:" + field->fieldName() : QStringLiteral("edited"));
    }
    void cursorMoved(DataSet &) override { notices << "moved"; }
    void stateChanged(DataSet &dataSet) override
    {
        // The numeric value of the state picks the word, so this order must follow the values of
        // DataSetState.
        static const char *names[] = {"inactive", "browse", "edit", "insert"};
        notices << QString::fromLatin1(names[int(dataSet.state())]);
    }
};

} // namespace DataSetTest
