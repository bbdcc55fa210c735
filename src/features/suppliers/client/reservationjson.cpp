/*
 * Turns the rows of a dataset into one line of ASCII JSON, going down into nested datasets.
 * DataSetToJSON packs its options into one JsonRules; rowsOf then walks the rows and hands each
 * field to addMember, which calls rowsOf again for a field that holds a dataset. The same rules
 * reach every level, and each level gets its own list name. Escaping to ASCII comes last, on the
 * finished text.
 */
#include "features/suppliers/client/reservationjson.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "util/displaytexts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

const QString TravelCategoryField = QStringLiteral("TRAVELCATEGORY_LINKNO");

// Passed unchanged through the recursion. An empty text or list switches its rule off.
struct JsonRules
{
    QString skipNested;
    QString filterDataSet;
    QString filterField;
    QString leftOut;
    QStringList filterValues;
};

// Split at commas and blanks; double quotes group a value holding either.
QStringList splitValues(const QString &text)
{
    // AA,"B C" D gives AA, B C and D. Empty values are dropped, and a quote left open runs to the
    // end of the text.
    QStringList values;
    QString current;
    bool quoted = false;
    const auto flush = [&] {
        if (!current.isEmpty())
            values << current;
        current.clear();
    };
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u',' || c.isSpace()))
            flush();
        else
            current += c;
    }
    flush();
    return values;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QJsonValue dateValue(const QDateTime &when)
{
    // The C locale keeps the AM/PM mark and the digits the same whatever the user's locale is.
    const QString format = when.time() == QTime(0, 0) ? QStringLiteral("M/d/yyyy") : QStringLiteral("M/d/yyyy h:mm:ss AP");
    return QLocale::c().toString(when, format);
}

// Declared ahead because addMember and rowsOf call each other.
QJsonArray rowsOf(DataSet &rows, const QString &listName, const JsonRules &rules);

// One member of the current row into `row`; a null or empty value adds nothing.
void addMember(QJsonObject &row, Field &field, const QString &listName, const JsonRules &rules)
{
    const QString name = field.fieldName();
    if (!rules.leftOut.isEmpty() && sameName(name, rules.leftOut))
        return;
    if (field.dataType() == ftDataSet) {
        if (!rules.skipNested.isEmpty() && sameName(name, rules.skipNested))
            return;
        DataSet nested;
        nested.setName(name);
        // Binds to the field of the parent's current row, so the parent must not move while the
        // nested rows are read. The name set before is what passesFilter compares.
        nested.setDataSetField(&field);
        const QJsonArray nestedRows = rowsOf(nested, name, rules);
        if (!nestedRows.isEmpty())
            row.insert(name, nestedRows);
        return;
    }
    if (field.isNull())
        return;
    switch (field.dataType()) {
    case ftSmallint:
    case ftInteger:
        row.insert(name, field.asInteger());
        break;
    case ftFloat:
        row.insert(name, field.asFloat());
        break;
    case ftDate:
    case ftDateTime:
    case ftTimeStamp:
        row.insert(name, dateValue(field.asDateTime()));
        break;
    default:
        row.insert(name, field.asString());
        break;
    }
    if (sameName(name, TravelCategoryField)) {
        bool isNumber = false;
        const int category = field.asString().toInt(&isNumber);
        // A nested level passes its field name as listName, so rows nested under "ResvtnQuery" get
        // PROVIDERTYPE.
        if (isNumber)
            row.insert(listName == QLatin1String("ResvtnQuery") ? QStringLiteral("RESTYPE") : QStringLiteral("PROVIDERTYPE"),
                       Display_Travelcategory::TravelCategoryToIndex(category));
    }
}

bool passesFilter(DataSet &rows, const JsonRules &rules)
{
    // Rows of any other level pass untested. Dataset names compare in any case, the values
    // exactly.
    if (rules.filterDataSet.isEmpty() || !sameName(rules.filterDataSet, rows.name()) || rules.filterField.isEmpty()
        || rules.filterValues.isEmpty())
        return true;
    return rules.filterValues.contains(rows.fieldByName(rules.filterField).asString());
}

QJsonArray rowsOf(DataSet &rows, const QString &listName, const JsonRules &rules)
{
    QJsonArray list;
    if (!rows.isActive())
        return list;
    // Reading moves the cursor, so the row number is kept here and set again after the loop.
    const int kept = rows.recNo();
    for (rows.first(); !rows.eof(); rows.next()) {
        if (!passesFilter(rows, rules))
            continue;
        QJsonObject row;
        for (int i = 0; i < rows.fieldCount(); ++i)
            addMember(row, rows.field(i), listName, rules);
        // A row whose members were all left out is dropped rather than written as {}.
        if (!row.isEmpty())
            list.append(row);
    }
    rows.setRecNo(kept);
    return list;
}

// QJsonDocument writes UTF-8; a supplier's form post takes the text in ASCII.
QString asciiOnly(const QString &json)
{
    QString text;
    text.reserve(json.size());
    for (const QChar c : json) {
        if (c.unicode() < 0x80)
            text += c;
        else
            text += QStringLiteral("\\u") + QString::number(c.unicode(), 16).rightJustified(4, u'0').toUpper();
    }
    return text;
}

} // namespace

QString DataSetToJSON(DataSet &rows, const QString &listName, const QString &skipNested, const QString &filterDataSet,
                      const QString &filterField, const QString &leftOut, const QString &filterValues)
{
    const JsonRules rules{skipNested, filterDataSet, filterField, leftOut, splitValues(filterValues)};
    // The filter still compares the dataset's own name, not this one.
    const QString name = listName.isEmpty() ? rows.name() : listName;
    const QJsonArray list = rowsOf(rows, name, rules);
    if (list.isEmpty())
        return {};
    QJsonObject document;
    document.insert(name, list);
    return asciiOnly(QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Compact)));
}
