/*
 * Carries what changed in rows while a delta was applied back to the dataset the delta came from,
 * as a JSON object. SentValues first snapshots the delta's rows; after the apply, collect() walks
 * the written rows in the same order and records the differences, and take() writes them into
 * matching rows elsewhere. The walks share visitRows(), so the snapshot and the written rows pair
 * up by position alone. Negative integers that became positive travel as a per-field key map,
 * other differences as values addressed by level and sent key.
 */
#include "data/json/appliedrows.h"

#include "data/dataset/dataset.h"
#include "data/dataset/cursorview.h"
#include "data/dataset/field.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QSet>
#include <QTime>

#include <memory>
#include <vector>

namespace AppliedRows {

namespace {

// Collector writes these member names and Taker reads them, so both ends of an exchange must agree
// on them.
const QString KeysMember = QStringLiteral("keys");
const QString RowsMember = QStringLiteral("rows");
const QString LevelMember = QStringLiteral("level");
const QString KeyMember = QStringLiteral("key");
const QString WasMember = QStringLiteral("was");
const QString ValuesMember = QStringLiteral("values");

// Unmodified and deleted rows are visited too, because rows are paired by position and a skipped
// one would shift all that follow.
constexpr UpdateStatuses EveryRow =
    UpdateStatus::Unmodified | UpdateStatus::Modified | UpdateStatus::Inserted | UpdateStatus::Deleted;

// Turns a field into JSON null or text. setAnswered() parses the same formats back, so a format
// changed here must change there too.
QJsonValue answered(const Field &field)
{
    if (field.isNull())
        return QJsonValue(QJsonValue::Null);
    switch (field.dataType()) {
    case ftDateTime:
    case ftTimeStamp:
        // Milliseconds are kept explicitly, since plain ISODate would drop them from the text.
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
    // Non-null answers are text even for numbers: toString() returns an empty string for a JSON
    // number rather than converting it.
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

/**
 * Visits every row of `rows` in stored order and, under each row `visit` answers true for, the rows of
 * its nested datasets, depth first. One cursor per nested dataset serves all the level's rows (it
 * follows the current row), as the apply walks the delta.
 */
template <typename Visit>
void visitRows(DataSet &rows, const QString &level, UpdateStatuses statuses, const Visit &visit)
{
    // The filter is set on the caller's dataset and stays set afterwards; the cursor itself ends
    // at eof.
    rows.setStatusFilter(statuses);
    // One slot per field index, filled on first use, so a nested cursor lives until this level's
    // walk ends.
    std::vector<std::unique_ptr<DataSet>> nested(size_t(rows.fieldCount()));
    for (rows.first(); !rows.eof(); rows.next()) {
        if (!visit(rows, level))
            continue;
        for (int i = 0; i < rows.fieldCount(); ++i) {
            Field &field = rows.field(i);
            // Rows without nested records cost no cursor.
            if (field.dataType() != ftDataSet || !rows.mayHaveNestedRows(field))
                continue;
            std::unique_ptr<DataSet> &cursor = nested[size_t(i)];
            if (!cursor) {
                cursor = std::make_unique<DataSet>();
                cursor->setDataSetField(&field);
            }
            // The level passed down is just the nested field's name, not a path; the top level is
            // the empty string.
            visitRows(*cursor, field.fieldName(), statuses, visit);
        }
    }
}

class Collector
{
public:
    Collector(const SentValues &sent, const KeyFieldOf &keyFieldOf, const QStringList &unanswered)
        : m_sent(sent)
        , m_keyFieldOf(keyFieldOf)
        , m_unanswered(unanswered)
    {
    }

    // Steps through the written rows and the snapshot together; compareRow() runs for a row only
    // once its level and field count agree with what was sent.
    void walk(DataSet &written)
    {
        visitRows(written, QString(), EveryRow, [this](DataSet &rows, const QString &level) {
            // The apply only edits the rows it was sent: rows that no longer line up are not answered.
            if (m_broken || m_next >= m_sent.rows().size() || m_sent.rows()[m_next].level != level
                || (!m_sent.rows()[m_next].values.empty() && int(m_sent.rows()[m_next].values.size()) != rows.fieldCount())) {
                m_broken = true;
                return false;
            }
            // The snapshot index advances before the status tests, so deleted and unmodified rows
            // use up their entries as well.
            const SentValues::Row &sent = m_sent.rows()[m_next++];
            // Returning false skips nested rows, just as the snapshot did below a deleted row; the
            // two must agree or the pairing slips.
            if (sent.status == UpdateStatus::Deleted)
                return false;
            if (sent.status != UpdateStatus::Unmodified)
                compareRow(sent, rows, level);
            return true;
        });
        // Catches the opposite mismatch, where the written rows ran out before the snapshot did.
        if (m_next != m_sent.rows().size())
            m_broken = true;
    }

    // A broken pairing discards everything, including differences found before the mismatch.
    // Members without content are left out, so no changes also gives an empty object.
    QJsonObject answer() const
    {
        if (m_broken)
            return {};
        QJsonObject keys;
        for (auto field = m_keys.constBegin(); field != m_keys.constEnd(); ++field) {
            QJsonObject given;
            // Ambiguity is settled only here, once all rows are seen, because a conflict may
            // appear after the key was first noted. Numbers go as text, which keeps 64-bit values
            // exact where a JSON double is exact only up to 2^53.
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
    // Null was stored in the snapshot as an invalid QVariant, so null matches only invalid, and
    // two nulls count as unchanged.
    static bool same(const QVariant &sent, const Field &written)
    {
        return written.isNull() ? !sent.isValid() : sent.isValid() && sent == written.value();
    }

    void compareRow(const SentValues::Row &sent, const DataSet &written, const QString &level)
    {
        const QString keyField = m_keyFieldOf ? m_keyFieldOf(level) : QString();
        QJsonObject values;
        QVariant sentKey;
        for (int i = 0; i < written.fieldCount(); ++i) {
            const Field &after = written.field(i);
            const QVariant &before = sent.values[size_t(i)];
            // The sent key is picked up before the answerable() test, so a key field listed as
            // unanswered still identifies its row.
            if (!keyField.isEmpty() && after.fieldName().compare(keyField, Qt::CaseInsensitive) == 0)
                sentKey = before;
            if (!answerable(after, m_unanswered) || same(before, after))
                continue;
            // A field sent as -3 and stored as 1042 goes into the key map under its field name and
            // not into the row's values. A change to null or to another negative number is an
            // ordinary value.
            if (isIntegerType(after.dataType()) && before.isValid() && !after.isNull() && before.toLongLong() < 0
                && after.asLargeInt() > 0) {
                noteKey(after.fieldName().toUpper(), before.toLongLong(), after.asLargeInt());
                continue;
            }
            values.insert(after.fieldName().toUpper(), answered(after));
        }
        // Without a sent key the receiver could not find the row, so its values are dropped; keys
        // already noted above still go out.
        if (values.isEmpty() || !sentKey.isValid())
            return;
        m_rows.append(QJsonObject{{LevelMember, level},
                                  {KeyMember, keyField.toUpper()},
                                  {WasMember, sentKey.toString()},
                                  {ValuesMember, values}});
    }

    void noteKey(const QString &field, qint64 temporary, qint64 stored)
    {
        // A temporary key stands for one row: one that two rows' fields took apart is answered nowhere.
        const auto known = m_given.constFind(temporary);
        // The check spans all fields: if -1 became 10 in one field and 11 in another, -1 is
        // ambiguous and answer() omits it from both. The same pair seen again is harmless.
        if (known == m_given.constEnd())
            m_given.insert(temporary, stored);
        else if (known.value() != stored)
            m_ambiguous.insert(temporary);
        m_keys[field].insert(temporary, stored);
    }

    // These are references, so the arguments must outlive the Collector; collect() uses it only
    // within its own call.
    const SentValues &m_sent;
    const KeyFieldOf &m_keyFieldOf;
    const QStringList &m_unanswered;
    size_t m_next = 0;
    bool m_broken = false;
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

// Unpacks an answer into lookup tables, then applies them to rows in one walk. Missing members
// read as empty, so an empty answer yields an empty Taker.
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
            // Levels are upper-cased here and again at lookup, which makes the match
            // case-insensitive.
            m_rows[row.value(LevelMember).toString().toUpper()].push_back(
                {row.value(KeyMember).toString(), row.value(WasMember).toString(), row.value(ValuesMember).toObject()});
        }
    }

    bool isEmpty() const { return m_keys.isEmpty() && m_rows.isEmpty(); }

    void walk(DataSet &rows)
    {
        visitRows(rows, QString(), CursorView::defaultStatuses(), [this](DataSet &row, const QString &level) {
            const auto answeredRows = m_rows.constFind(level.toUpper());
            // Values go first, because they find their row by the key as it was sent. If
            // takeKeys() had already turned -3 into 1042, an answer whose "was" is "-3" would no
            // longer match.
            if (answeredRows != m_rows.constEnd())
                for (const AnsweredRow &answered : *answeredRows)
                    takeValues(row, answered);
            takeKeys(row);
            return true;
        });
    }

private:
    // Enters edit mode at the first actual write, so rows that nothing applies to are neither
    // edited nor posted.
    static void editing(DataSet &rows, bool &started)
    {
        if (!started)
            rows.edit();
        started = true;
    }

    static void takeValues(DataSet &rows, const AnsweredRow &row)
    {
        const Field *key = rows.findField(row.keyField);
        // Keys are compared as text, the form in which the sent key was written; a null key
        // matches no answer.
        if (!key || key->isNull() || key->asString() != row.was)
            return;
        bool started = false;
        for (auto value = row.values.constBegin(); value != row.values.constEnd(); ++value) {
            // Fields this dataset does not have are skipped.
            if (Field *field = rows.findField(value.key())) {
                editing(rows, started);
                setAnswered(*field, value.value());
            }
        }
        if (started)
            rows.post();
    }

    // Replaces negative integers using the map stored under the field's own upper-cased name: with
    // -3 mapped to 1042 for that field, -3 becomes 1042, while -4 stays as it is.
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

// Must run before the delta is applied, since it holds the values that the written rows are later
// compared with.
SentValues::SentValues(DataSet &delta)
{
    visitRows(delta, QString(), EveryRow, [this](DataSet &rows, const QString &level) {
        // Values stay empty for unmodified and deleted rows, which are never compared; their level
        // and status are still needed for pairing.
        Row row{level, rows.updateStatus(), {}};
        if (row.status != UpdateStatus::Unmodified && row.status != UpdateStatus::Deleted) {
            row.values.reserve(size_t(rows.fieldCount()));
            for (int i = 0; i < rows.fieldCount(); ++i) {
                const Field &field = rows.field(i);
                // Large objects and nested rows are never answered: their values are not kept.
                const bool kept = field.dataType() != ftDataSet && !isBlobType(field.dataType()) && !field.isNull();
                // An invalid placeholder keeps the value index equal to the field index, on which
                // compareRow() relies.
                row.values.push_back(kept ? field.value() : QVariant());
            }
        }
        m_rows.push_back(std::move(row));
        // Read from the stored element because the local row has just been moved from.
        return m_rows.back().status != UpdateStatus::Deleted;
    });
}

// The written dataset must present the same rows in the same order as the delta the snapshot was
// taken from, otherwise the result is empty.
QJsonObject collect(const SentValues &sent, DataSet &written, const KeyFieldOf &keyFieldOf,
                    const QStringList &unanswered)
{
    Collector collector(sent, keyFieldOf, unanswered);
    collector.walk(written);
    return collector.answer();
}

// Does nothing for an empty answer or an inactive dataset.
void take(DataSet &main, const QJsonObject &answer)
{
    Taker taker(answer);
    if (taker.isEmpty() || !main.isActive())
        return;
    // A cursor of its own, so that the window's cursors stay where they stand.
    DataSet rows;
    rows.cloneCursor(main, true);
    taker.walk(rows);
}

} // namespace AppliedRows
