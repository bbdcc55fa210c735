#pragma once

#include "data/dataset/dataset.h"
#include "data/debuglog.h"
#include "platform/exception.h"

#include <QStringList>

#include <functional>

namespace JsonTest {

/// The message of the Exception `action` raises, or "(nothing thrown)".
inline QString thrownMessage(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &error) {
        return error.message();
    }
    return QStringLiteral("(nothing thrown)");
}

/// An open dataset of NAME (String 20) and CITY (String 20) holding the given rows;
/// an empty city is left NULL.
inline void createPlaces(DataSet &dataSet, const QList<QPair<QString, QString>> &rows)
{
    FieldDefs defs;
    defs.add("NAME", ftString, 20);
    defs.add("CITY", ftString, 20);
    dataSet.setFieldDefs(defs);
    dataSet.createDataSet();
    for (const auto &[name, city] : rows) {
        dataSet.append();
        dataSet.fieldByName("NAME").setAsString(name);
        if (!city.isEmpty())
            dataSet.fieldByName("CITY").setAsString(city);
        dataSet.post();
    }
}

/// Every row as "value|value|…" (NULL as "<null>"), nested rows in brackets, cursor left at the end.
inline QStringList dump(DataSet &dataSet)
{
    QStringList rows;
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        QStringList values;
        for (int i = 0; i < dataSet.fieldCount(); ++i) {
            Field &field = dataSet.field(i);
            if (field.dataType() == ftDataSet) {
                DataSet nested;
                nested.setDataSetField(&field);
                values << field.fieldName() + "[" + dump(nested).join(u';') + "]";
            } else {
                values << (field.isNull() ? QStringLiteral("<null>") : field.asString());
            }
        }
        rows << values.join(u'|');
    }
    return rows;
}

/// The recent debug-log messages (time stamps cut off), oldest first.
inline QStringList recentLogMessages()
{
    QStringList messages;
    for (const QString &line : DebugLog().LogList().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        messages << line.mid(line.indexOf(u'\t') + 1);
    return messages;
}

/// Lets every log priority through for the life of the object.
class LogEverything
{
public:
    LogEverything()
        : m_priority(DebugLog().LogPriority())
    {
        DebugLog().SetLogPriority(0);
    }
    ~LogEverything() { DebugLog().SetLogPriority(m_priority); }

private:
    int m_priority;
};

} // namespace JsonTest
