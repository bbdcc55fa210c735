/*
 * Gives copy tests a structure, rows to put in it and a text form to compare. A test opens a
 * dataset with the definitions from everyTypeDefs, passes it to fillEveryType and compares dumps;
 * equal lists mean equal values, held types and nested rows. Both dumpRows and structureOf recurse
 * into nested dataset fields and prefix each line with the path to them. Filling and dumping move
 * the cursor of the dataset passed in, so a test must place it again before relying on the current
 * row.
 */
#pragma once

#include "data/dataset/dataset.h"
#include "data/dataset/dataseterror.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include <functional>

namespace CopyTest {

/// The message of the DataSetError that `action` raises; empty when it raises none.
inline QString errorOf(const std::function<void()> &action)
{
    // Exceptions of other types pass through to the caller, so an unexpected kind of failure is
    // not mistaken for an expected message.
    try {
        action();
    } catch (const DataSetError &error) {
        return error.message();
    }
    return {};
}

/// A field of every type a copy supports (Boolean only with `withBoolean`),
/// and a nested dataset "DetailCDS" holding text, money, a date-time and a
/// nested "NoteCDS" of its own.
inline FieldDefs everyTypeDefs(bool withBoolean)
{
    FieldDefs defs;
    defs.add("S", ftString, 20, true);
    defs.add("WS", ftWideString, 20);
    defs.add("SI", ftSmallint);
    defs.add("I", ftInteger);
    defs.add("L", ftLargeint);
    if (withBoolean)
        defs.add("B", ftBoolean);
    defs.add("F", ftFloat);
    defs.add("C", ftCurrency);
    defs.add("BCD", ftFMTBcd);
    defs.add("D", ftDate);
    defs.add("T", ftTime);
    defs.add("DT", ftDateTime);
    defs.add("TS", ftTimeStamp);
    defs.add("M", ftMemo);
    defs.add("WM", ftWideMemo);
    defs.add("CLOB", ftOraClob);
    defs.add("BLOB", ftBlob);
    // The reference points at the structure held by the new definition, so the adds below change
    // defs itself.
    FieldDefs &detail = *defs.add("DetailCDS", ftDataSet).childDefs;
    detail.add("NAME", ftString, 10);
    detail.add("AMOUNT", ftCurrency);
    detail.add("WHEN", ftDateTime);
    detail.add("NoteCDS", ftDataSet).childDefs->add("TEXT", ftMemo);
    return defs;
}

/// Appends a row with a value in every field, two detail rows (the first
/// with a note) and then a row of NULLs without details.
inline void fillEveryType(DataSet &dataSet)
{
    const auto set = [&](const char *name, const QVariant &value) {
        // A field the dataset lacks is skipped, which lets the same rows fill structures made with
        // or without "B".
        if (Field *field = dataSet.findField(name))
            field->setValue(value);
    };
    dataSet.append();
    set("S", "Ann");
    set("WS", QString::fromUtf8("Zoë 東京"));
    set("SI", -32768);
    set("I", 2147483647);
    set("L", QVariant::fromValue<qlonglong>(-9000000000000000001LL));
    set("B", true);
    set("F", 0.1);
    set("C", QVariant::fromValue(Currency::fromRaw(123456)));
    set("BCD", QVariant::fromValue(Currency::fromRaw(-75000)));
    set("D", QDate(2024, 2, 29));
    set("T", QTime(23, 59, 59, 999));
    set("DT", QDateTime(QDate(2024, 3, 10), QTime(2, 30), Qt::UTC));
    set("TS", QDateTime(QDate(1899, 12, 30), QTime(0, 0, 0, 1), Qt::UTC));
    set("M", QString("line 1\r\nline 2\t\"quoted\""));
    set("WM", QString::fromUtf8("€ and ✓"));
    set("CLOB", QString(5000, u'x'));
    set("BLOB", QByteArray("\x00\x01\xfe\xff", 4));
    dataSet.post();

    DataSet detail;
    // The nested dataset shows the rows under the current row of its parent, here "Ann", so it is
    // linked before the parent moves on.
    detail.setDataSetField(&dataSet.fieldByName("DetailCDS"));
    detail.append();
    detail.fieldByName("NAME").setAsString("first");
    detail.fieldByName("AMOUNT").setAsCurrency(Currency::fromRaw(5));
    detail.fieldByName("WHEN").setAsDateTime(QDateTime(QDate(2025, 1, 1), QTime(8, 0), Qt::UTC));
    detail.post();
    DataSet note;
    note.setDataSetField(&detail.fieldByName("NoteCDS"));
    note.append();
    note.fieldByName("TEXT").setAsString("a note");
    note.post();
    // The second detail has an empty NAME and leaves AMOUNT and WHEN unset, to set empty text
    // beside NULL.
    detail.append();
    detail.fieldByName("NAME").setAsString("");
    detail.post();

    // S is required, so even the row of NULLs gets a text there. The cursor stays on this row when
    // the function returns.
    dataSet.append();
    dataSet.fieldByName("S").setAsString("nulls");
    dataSet.post();
}

// Writes a value together with its held type, so that equal-looking values of different types
// differ: an int 5 gives "int:5", a qlonglong 5 gives "qlonglong:5". The text "NULL" gives
// "QString:NULL" and is not confused with a missing value.
inline QString valueText(const QVariant &value)
{
    if (!value.isValid())
        return QStringLiteral("NULL");
    switch (value.metaType().id()) {
    case QMetaType::QByteArray:
        return "0x" + QString::fromLatin1(value.toByteArray().toHex());
    case QMetaType::QDateTime:
        return value.toDateTime().toString(Qt::ISODateWithMs);
    case QMetaType::QTime:
        return value.toTime().toString(Qt::ISODateWithMs);
    case QMetaType::Double:
        // Seventeen significant digits tell any two different doubles apart; 0.1 becomes
        // 0.10000000000000001.
        return QString::number(value.toDouble(), 'g', 17);
    default:
        // The type id of Currency is not a constant usable as a case label, so it is compared
        // here. The raw integer avoids rounding: raw 123456 gives "C123456".
        if (value.metaType() == QMetaType::fromType<Currency>())
            return "C" + QString::number(value.value<Currency>().raw());
        return QString::fromLatin1(value.metaType().name()) + ":" + value.toString();
    }
}

/// One line per row, nested rows below their parent, every value with its held type.
inline void dumpRows(DataSet &dataSet, QStringList &lines, const QString &path = {})
{
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        QStringList values;
        for (int index = 0; index < dataSet.fieldCount(); ++index) {
            const Field &field = dataSet.field(index);
            if (field.dataType() != ftDataSet)
                values << field.fieldName() + "=" + valueText(field.value());
        }
        // The parent's line goes in before its nested rows. A note row two levels down starts with
        // "DetailCDS/NoteCDS/TEXT=".
        lines << path + values.join(u' ');
        for (int index = 0; index < dataSet.fieldCount(); ++index) {
            Field &field = dataSet.field(index);
            if (field.dataType() != ftDataSet)
                continue;
            // A fresh cursor is linked for each parent row and field; a nested dataset without
            // rows adds no lines.
            DataSet nested;
            nested.setDataSetField(&field);
            dumpRows(nested, lines, path + field.fieldName() + "/");
        }
    }
}

inline QStringList dump(DataSet &dataSet)
{
    QStringList lines;
    dumpRows(dataSet, lines);
    return lines;
}

/// Name, type, size and required flag of every field, nested structures included.
inline QStringList structureOf(const FieldDefs &defs, const QString &path = {})
{
    QStringList lines;
    for (int index = 0; index < defs.count(); ++index) {
        const FieldDef &def = defs.at(index);
        lines << QString("%1%2 %3(%4)%5")
                     .arg(path, def.name, fieldTypeName(def.type))
                     .arg(def.size)
                     .arg(def.required ? " required" : "");
        if (def.childDefs)
            lines << structureOf(*def.childDefs, path + def.name + "/");
    }
    return lines;
}

} // namespace CopyTest
