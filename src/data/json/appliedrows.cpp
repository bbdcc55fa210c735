#include "data/json/appliedrows.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QSet>
#include <QTime>

#include <vector>

namespace AppliedRows {

namespace {

const QString KeysMember = QStringLiteral("keys");
const QString RowsMember = QStringLiteral("rows");
const QString LevelMember = QStringLiteral("level");
const QString KeyMember = QStringLiteral("key");
const QString WasMember = QStringLiteral("was");
const QString ValuesMember = QStringLiteral("values");

constexpr UpdateStatuses EveryRow =
    UpdateStatus::Unmodified | UpdateStatus::Modified | UpdateStatus::Inserted | UpdateStatus::Deleted;

QJsonValue answered(const Field &field)
{
    if (field.isNull())
        return QJsonValue(QJsonValue::Null);
    switch (field.dataType()) {
    case ftDateTime:
    case ftTimeStamp:
        return field.asDateTime().toString(Qt::ISODateWithMs);
    case ftDate:
        return field.value().toDate().toString(Qt::ISODate);
    case ftTime:
        return field.value().toTime().toString(Qt::ISODateWithMs);
    default:
        return field.asString();
    }
}

void setAnswered(Field &field, const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined()) {
        field.clear();
        return;
    }
    const QString text = value.toString();
    switch (field.dataType()) {
    case ftDateTime:
    case ftTimeStamp:
        field.setAsDateTime(QDateTime::fromString(text, Qt::ISODateWithMs));
        return;
    case ftDate:
        field.setValue(QDate::fromString(text, Qt::ISODate));
        return;
    case ftTime:
        field.setValue(QTime::fromString(text, Qt::ISODateWithMs));
        return;
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        field.setAsLargeInt(text.toLongLong());
        return;
    default:
        field.setAsString(text);
        return;
    }
}

bool answerable(const Field &field, const QStringList &unanswered)
{
    return field.dataType() != ftDataSet && !isBlobType(field.dataType())
           && !unanswered.contains(field.fieldName(), Qt::CaseInsensitive);
}

class Collector
{
public:
    Collector(const KeyFieldOf &keyFieldOf, const QStringList &unanswered)
        : m_keyFieldOf(keyFieldOf)
        , m_unanswered(unanswered)
    {
    }

    void walk(DataSet &sent, DataSet &written, const QString &level)
    {
        sent.setStatusFilter(EveryRow);
        written.setStatusFilter(EveryRow);
        // The apply only edits the rows it was sent; a level it changed otherwise is not answered.
        if (sent.recordCount() != written.recordCount() || sent.fieldCount() != written.fieldCount())
            return;
        const QString keyField = m_keyFieldOf ? m_keyFieldOf(level) : QString();
        for (sent.first(), written.first(); !sent.eof() && !written.eof(); sent.next(), written.next()) {
            const UpdateStatus status = sent.updateStatus();
            if (status == UpdateStatus::Deleted)
                continue;
            if (status != UpdateStatus::Unmodified)
                compareRow(sent, written, level, keyField);
            for (int i = 0; i < written.fieldCount(); ++i) {
                Field &nestedField = written.field(i);
                if (nestedField.dataType() != ftDataSet || !written.mayHaveNestedRows(nestedField))
                    continue;
                DataSet sentRows;
                sentRows.setDataSetField(&sent.field(i));
                DataSet writtenRows;
                writtenRows.setDataSetField(&nestedField);
                walk(sentRows, writtenRows, nestedField.fieldName());
            }
        }
    }

    QJsonObject answer() const
    {
        QJsonObject keys;
        for (auto field = m_keys.constBegin(); field != m_keys.constEnd(); ++field) {
            QJsonObject given;
            for (auto key = field->constBegin(); key != field->constEnd(); ++key)
                if (!m_ambiguous.contains(key.key()))
                    given.insert(QString::number(key.key()), QString::number(key.value()));
            if (!given.isEmpty())
                keys.insert(field.key(), given);
        }
        QJsonObject result;
        if (!keys.isEmpty())
            result.insert(KeysMember, keys);
        if (!m_rows.isEmpty())
            result.insert(RowsMember, m_rows);
        return result;
    }

private:
    void compareRow(const DataSet &sent, const DataSet &written, const QString &level, const QString &keyField)
    {
        QJsonObject values;
        for (int i = 0; i < written.fieldCount(); ++i) {
            const Field &before = sent.field(i);
            const Field &after = written.field(i);
            if (!answerable(after, m_unanswered) || (before.isNull() == after.isNull()
                                                      && (after.isNull() || before.value() == after.value())))
                continue;
            if (isIntegerType(after.dataType()) && !before.isNull() && !after.isNull() && before.asLargeInt() < 0
                && after.asLargeInt() > 0) {
                noteKey(after.fieldName().toUpper(), before.asLargeInt(), after.asLargeInt());
                continue;
            }
            values.insert(after.fieldName().toUpper(), answered(after));
        }
        const Field *key = keyField.isEmpty() ? nullptr : sent.findField(keyField);
        if (values.isEmpty() || !key || key->isNull())
            return;
        m_rows.append(QJsonObject{{LevelMember, level},
                                  {KeyMember, key->fieldName().toUpper()},
                                  {WasMember, key->asString()},
                                  {ValuesMember, values}});
    }

    void noteKey(const QString &field, qint64 temporary, qint64 stored)
    {
        // A temporary key stands for one row: one that two rows' fields took apart is answered nowhere.
        const auto known = m_given.constFind(temporary);
        if (known == m_given.constEnd())
            m_given.insert(temporary, stored);
        else if (known.value() != stored)
            m_ambiguous.insert(temporary);
        m_keys[field].insert(temporary, stored);
    }

    const KeyFieldOf &m_keyFieldOf;
    const QStringList &m_unanswered;
    QHash<QString, QHash<qint64, qint64>> m_keys;
    QHash<qint64, qint64> m_given;
    QSet<qint64> m_ambiguous;
    QJsonArray m_rows;
};

struct AnsweredRow
{
    QString keyField;
    QString was;
    QJsonObject values;
};

class Taker
{
public:
    explicit Taker(const QJsonObject &answer)
    {
        const QJsonObject fields = answer.value(KeysMember).toObject();
        for (auto field = fields.constBegin(); field != fields.constEnd(); ++field) {
            const QJsonObject keys = field.value().toObject();
            for (auto key = keys.constBegin(); key != keys.constEnd(); ++key)
                m_keys[field.key()].insert(key.key().toLongLong(), key.value().toString().toLongLong());
        }
        for (const QJsonValue &entry : answer.value(RowsMember).toArray()) {
            const QJsonObject row = entry.toObject();
            m_rows[row.value(LevelMember).toString().toUpper()].push_back(
                {row.value(KeyMember).toString(), row.value(WasMember).toString(), row.value(ValuesMember).toObject()});
        }
    }

    bool isEmpty() const { return m_keys.isEmpty() && m_rows.isEmpty(); }

    void walk(DataSet &rows, const QString &level)
    {
        const auto answeredRows = m_rows.constFind(level.toUpper());
        for (rows.first(); !rows.eof(); rows.next()) {
            if (answeredRows != m_rows.constEnd())
                for (const AnsweredRow &row : *answeredRows)
                    takeValues(rows, row);
            takeKeys(rows);
            for (int i = 0; i < rows.fieldCount(); ++i) {
                Field &nestedField = rows.field(i);
                if (nestedField.dataType() != ftDataSet || !rows.mayHaveNestedRows(nestedField))
                    continue;
                DataSet nested;
                nested.setDataSetField(&nestedField);
                walk(nested, nestedField.fieldName());
            }
        }
    }

private:
    static void editing(DataSet &rows, bool &started)
    {
        if (!started)
            rows.edit();
        started = true;
    }

    static void takeValues(DataSet &rows, const AnsweredRow &row)
    {
        const Field *key = rows.findField(row.keyField);
        if (!key || key->isNull() || key->asString() != row.was)
            return;
        bool started = false;
        for (auto value = row.values.constBegin(); value != row.values.constEnd(); ++value) {
            if (Field *field = rows.findField(value.key())) {
                editing(rows, started);
                setAnswered(*field, value.value());
            }
        }
        if (started)
            rows.post();
    }

    void takeKeys(DataSet &rows) const
    {
        if (m_keys.isEmpty())
            return;
        bool started = false;
        for (int i = 0; i < rows.fieldCount(); ++i) {
            Field &field = rows.field(i);
            if (!isIntegerType(field.dataType()) || field.isNull() || field.asLargeInt() >= 0)
                continue;
            const auto given = m_keys.constFind(field.fieldName().toUpper());
            if (given == m_keys.constEnd())
                continue;
            const auto stored = given->constFind(field.asLargeInt());
            if (stored == given->constEnd())
                continue;
            editing(rows, started);
            field.setAsLargeInt(stored.value());
        }
        if (started)
            rows.post();
    }

    QHash<QString, QHash<qint64, qint64>> m_keys;
    QHash<QString, std::vector<AnsweredRow>> m_rows;
};

} // namespace

QJsonObject collect(DataSet &sent, DataSet &written, const KeyFieldOf &keyFieldOf, const QStringList &unanswered)
{
    Collector collector(keyFieldOf, unanswered);
    collector.walk(sent, written, QString());
    return collector.answer();
}

void take(DataSet &main, const QJsonObject &answer)
{
    Taker taker(answer);
    if (taker.isEmpty() || !main.isActive())
        return;
    // A cursor of its own, so that the window's cursors stay where they stand.
    DataSet rows;
    rows.cloneCursor(main, true);
    taker.walk(rows, QString());
}

} // namespace AppliedRows
