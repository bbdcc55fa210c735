#include "data/databasequery.h"

#include "data/currency.h"
#include "data/dataset/fielddefs.h"
#include "data/dataset/fieldvalue.h"
#include "data/dataset/rowappender.h"
#include "data/dataset/table.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbmessage.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

enum class DatabaseQuery::Transfer : unsigned char { Whole, Cents, Real, Date, Time, DateTime, Text, Converted };

namespace {

// The dataset type a result column is read into.
FieldDef fieldDefOf(const FbColumn &column, const QString &name)
{
    FieldDef def;
    def.name = name;
    switch (column.type) {
    case FbType::Smallint:
    case FbType::Integer:
    case FbType::Bigint:
        if (column.scale != 0)
            def.type = ftFMTBcd;
        else
            def.type = column.type == FbType::Smallint ? ftSmallint
                : column.type == FbType::Integer      ? ftInteger
                                                      : ftLargeint;
        break;
    case FbType::Float:
    case FbType::Double:
        def.type = ftFloat;
        break;
    case FbType::Char:
    case FbType::Varchar:
        // CHARACTER SET OCTETS columns hold bytes.
        def.type = column.charSet == 1 ? ftBlob : ftWideString;
        def.size = def.type == ftBlob ? 0 : std::max(column.charLength, 1);
        break;
    case FbType::Date:
        def.type = ftDate;
        break;
    case FbType::Time:
        def.type = ftTime;
        break;
    case FbType::Timestamp:
        def.type = ftDateTime;
        break;
    case FbType::TextBlob:
        def.type = ftWideMemo;
        break;
    case FbType::BinaryBlob:
        def.type = ftBlob;
        break;
    case FbType::Boolean:
        def.type = ftBoolean;
        break;
    case FbType::Null:
    case FbType::Unsupported:
        def.type = ftWideString;
        def.size = 1;
        break;
    }
    return def;
}


constexpr qint64 MsecsPerDay = 86400000;

// How a column's values reach the table: straight from the fetched message in
// the column's storage form where source and field type agree, else through
// the general conversion of a QVariant.
using Transfer = DatabaseQuery::Transfer;

Transfer transferOf(const FbColumn &column, const FieldDef &def)
{
    const FieldType type = def.type;
    switch (column.type) {
    case FbType::Smallint:
        return column.scale == 0 && type == ftSmallint ? Transfer::Whole : Transfer::Converted;
    case FbType::Integer:
        return column.scale == 0 && type == ftInteger ? Transfer::Whole : Transfer::Converted;
    case FbType::Bigint:
        if (column.scale == 0 && type == ftLargeint)
            return Transfer::Whole;
        if (column.scale == 0 && type == ftCurrency && def.moneyUnit == MoneyUnit::Cents)
            return Transfer::Cents;
        // A NUMERIC(18,4) (a scale of four decimals) is stored as the ten-thousandths a Currency holds.
        if (column.scale == 4 && isMoneyType(type))
            return Transfer::Whole;
        return Transfer::Converted;
    case FbType::Float:
    case FbType::Double:
        return type == ftFloat ? Transfer::Real : Transfer::Converted;
    case FbType::Date:
        return type == ftDate ? Transfer::Date : Transfer::Converted;
    case FbType::Time:
        return type == ftTime ? Transfer::Time : Transfer::Converted;
    case FbType::Timestamp:
        return type == ftDateTime || type == ftTimeStamp ? Transfer::DateTime : Transfer::Converted;
    case FbType::Char:
    case FbType::Varchar:
        // CHARACTER SET OCTETS columns hold bytes.
        return column.charSet != 1 && isTextType(type) ? Transfer::Text : Transfer::Converted;
    default:
        return Transfer::Converted;
    }
}

// Text as a field keeps it when written: without trailing blanks if the
// dataset trims them, and no longer than a sized string field.
void fitText(QString &text, const FieldDef &def, bool trimTrailingBlanks)
{
    qsizetype end = text.size();
    if (trimTrailingBlanks) {
        while (end > 0 && text.at(end - 1) == u' ')
            --end;
    }
    if ((def.type == ftString || def.type == ftWideString) && def.size > 0 && end > def.size)
        end = def.size;
    if (end < text.size())
        text.truncate(end);
}

bool isTextBlob(FieldType type)
{
    return isTextType(type) && isBlobType(type);
}

// Whether a column read into `source` and copied into `target` keeps the cells fetchInto wrote: a stored whole
// number between fields of one type (or of the two money types), a text between text fields, or bytes.
bool copiesStored(Transfer transfer, const FieldDef &source, const FieldDef &target)
{
    // A whole number entering a field kept in hundredths is converted by the copy.
    if (target.moneyUnit == MoneyUnit::Cents)
        return false;
    switch (transfer) {
    case Transfer::Whole:
        // Whole numbers of other widths keep their value; a narrower field checks its range as the copy does.
        // An amount is the same Currency in either money type.
        return source.type == target.type || (isIntegerType(source.type) && isIntegerType(target.type))
            || (isMoneyType(source.type) && isMoneyType(target.type));
    case Transfer::Date:
    case Transfer::Time:
    case Transfer::DateTime:
        return source.type == target.type;
    case Transfer::Text:
        return isTextType(target.type);
    case Transfer::Converted:
        // Bytes are held as they are read; a byte field keeps them as the copy does. A text blob is held as a
        // text, which a memo field takes as the copy does.
        return (source.type == ftBlob && target.type == ftBlob)
            || (isTextBlob(source.type) && (target.type == ftMemo || target.type == ftWideMemo));
    default:
        return false;
    }
}

// The stored form of a non-NULL column whose transfer is a whole number.
qint64 storedWhole(Transfer transfer, const FbMessage &row, int column)
{
    switch (transfer) {
    case Transfer::Date:
        return row.julianDay(column);
    case Transfer::Time:
        return row.msecsOfDay(column);
    case Transfer::DateTime:
        return row.julianDay(column) * MsecsPerDay + row.msecsOfDay(column);
    default:
        return row.wholeNumber(column);
    }
}

// How each result column of `statement` goes into its field of `table`.
std::vector<Transfer> transfersInto(const FbStatement &statement, const Table &table)
{
    const FieldDefs &level = table.level();
    const QList<FbColumn> &columns = statement.columns();
    const int count = int(columns.size());
    std::vector<Transfer> transfers;
    transfers.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        transfers.push_back(transferOf(columns.at(i), level.at(i)));
    return transfers;
}

// Appends the statement's current row to `table` as a loaded row (see DatabaseQuery::fetchInto).
void appendCurrentRow(FbStatement &statement, Table &table, const std::vector<Transfer> &transfers,
                      bool trimTrailingBlanks)
{
    const FieldDefs &level = table.level();
    const int count = int(transfers.size());
    const FbMessage &row = statement.row();
    const quint32 slot = table.allocate(RowState::Unmodified);
    table.append(slot);
    for (int i = 0; i < count; ++i) {
        if (row.isNull(i))
            continue;
        switch (transfers[size_t(i)]) {
        case Transfer::Whole:
            table.setWhole(slot, i, row.wholeNumber(i));
            break;
        case Transfer::Cents:
            table.setWhole(slot, i, Currency::fromCents(row.wholeNumber(i)).raw());
            break;
        case Transfer::Real:
            table.setValue(slot, i, QVariant(row.realNumber(i)));
            break;
        case Transfer::Date:
            table.setWhole(slot, i, row.julianDay(i));
            break;
        case Transfer::Time:
            table.setWhole(slot, i, row.msecsOfDay(i));
            break;
        case Transfer::DateTime:
            table.setWhole(slot, i, row.julianDay(i) * MsecsPerDay + row.msecsOfDay(i));
            break;
        case Transfer::Text: {
            QString text = row.text(i);
            fitText(text, level.at(i), trimTrailingBlanks);
            table.setValue(slot, i, QVariant(std::move(text)));
            break;
        }
        case Transfer::Converted: {
            const QVariant value = statement.value(i);
            if (!value.isValid() || value.isNull())
                break;
            const FieldDef &def = level.at(i);
            QVariant held = def.type == ftWideString ? FieldValue::fromString(def.type, value.toString(), def.name)
                : def.type == ftCurrency             ? FieldValue::fromStoredMoney(def.moneyUnit, value, def.name)
                                                     : FieldValue::fromVariant(def.type, value, def.name);
            if (held.isValid() && isTextType(def.type)) {
                QString text = held.toString();
                fitText(text, def, trimTrailingBlanks);
                held = std::move(text);
            }
            table.setValue(slot, i, std::move(held));
            break;
        }
        }
    }
}

} // namespace

DatabaseQuery::DatabaseQuery(FbAttachment &attachment, FbTransaction &transaction, const QString &sql)
    : m_statement(attachment, transaction, sql)
{
}

void DatabaseQuery::open(FbTransaction &transaction)
{
    close();
    m_statement.execute(transaction);
    m_open = true;
    m_onRow = m_statement.next();
}

void DatabaseQuery::execute(FbTransaction &transaction)
{
    close();
    m_statement.execute(transaction);
    m_statement.close();
}

void DatabaseQuery::close()
{
    if (m_open)
        m_statement.close();
    m_open = false;
    m_onRow = false;
}

void DatabaseQuery::next()
{
    if (m_onRow)
        m_onRow = m_statement.next();
}

void DatabaseQuery::fetchInto(Table &table, bool firstOnly, bool trimTrailingBlanks)
{
    appendRows(table, transfersInto(m_statement, table), firstOnly, trimTrailingBlanks);
}

void DatabaseQuery::appendRows(Table &table, const std::vector<Transfer> &transfers, bool firstOnly,
                               bool trimTrailingBlanks)
{
    for (; m_onRow; m_onRow = m_statement.next()) {
        appendCurrentRow(m_statement, table, transfers, trimTrailingBlanks);
        if (firstOnly)
            break;
    }
}

void DatabaseQuery::fetchInto(Table &table, const std::shared_ptr<const FieldDefs> &level, bool firstOnly,
                              bool trimTrailingBlanks)
{
    if (!level || level.get() != &table.level()) {
        fetchInto(table, firstOnly, trimTrailingBlanks);
        return;
    }
    if (m_transfersOf != level) {
        m_transfers = transfersInto(m_statement, table);
        m_transfersOf = level;
    }
    appendRows(table, m_transfers, firstOnly, trimTrailingBlanks);
}

int DatabaseQuery::fetchSomeInto(Table &table, int maxRows, bool trimTrailingBlanks, const std::atomic<bool> &stop)
{
    const std::vector<Transfer> transfers = transfersInto(m_statement, table);
    int appended = 0;
    for (; m_onRow && appended < maxRows && !stop.load(std::memory_order_relaxed); m_onRow = m_statement.next()) {
        appendCurrentRow(m_statement, table, transfers, trimTrailingBlanks);
        ++appended;
    }
    return appended;
}

bool DatabaseQuery::mapsStraight(const FieldDefs &resultDefs, const FieldDefs &target,
                                 const std::vector<std::pair<int, int>> &columns) const
{
    const QList<FbColumn> &fetched = m_statement.columns();
    if (resultDefs.count() != fetched.size())
        return false;
    for (const auto &[targetColumn, sourceColumn] : columns) {
        if (sourceColumn < 0 || sourceColumn >= resultDefs.count() || targetColumn < 0
            || targetColumn >= target.count())
            return false;
        const FieldDef &source = resultDefs.at(sourceColumn);
        if (!copiesStored(transferOf(fetched.at(sourceColumn), source), source, target.at(targetColumn)))
            return false;
    }
    return true;
}

int DatabaseQuery::fetchMappedInto(RowAppender &rows, const FieldDefs &resultDefs,
                                   const std::vector<std::pair<int, int>> &columns, bool trimTrailingBlanks,
                                   const std::function<bool()> &sameTarget)
{
    struct Mapped
    {
        int target;
        int source;
        Transfer transfer;
        const FieldDef *sourceDef;
        const FieldDef *targetDef;
    };
    const QList<FbColumn> &fetched = m_statement.columns();
    const FieldDefs &level = rows.level();
    std::vector<Mapped> mapped;
    mapped.reserve(columns.size());
    for (const auto &[target, source] : columns) {
        mapped.push_back({target, source, transferOf(fetched.at(source), resultDefs.at(source)), &resultDefs.at(source),
                          &level.at(target)});
    }
    const bool targetTrims = rows.trimsTrailingBlanks();
    const FbMessage &row = m_statement.row();
    int read = 0;
    for (; m_onRow; m_onRow = m_statement.next()) {
        if (read > 0 && sameTarget && !sameTarget())
            break;
        if (++read == 1)
            rows.rowsRead();
        const bool anyValue = std::any_of(mapped.begin(), mapped.end(),
                                          [&row](const Mapped &column) { return !row.isNull(column.source); });
        if (!anyValue)
            continue;
        const quint32 slot = rows.newRow();
        Table &table = rows.table();
        try {
            for (const Mapped &column : mapped) {
                if (row.isNull(column.source))
                    continue;
                if (column.transfer == Transfer::Converted) {
                    QVariant held = heldValue(resultDefs, column.source);
                    if (!held.isValid())
                        continue;
                    if (isTextBlob(column.sourceDef->type)) {
                        QString &text = table.pendingText(slot, column.target);
                        text = held.toString();
                        fitText(text, *column.sourceDef, trimTrailingBlanks);
                        fitText(text, *column.targetDef, targetTrims);
                    } else {
                        table.setPendingValue(slot, column.target, std::move(held));
                    }
                    continue;
                }
                if (column.transfer != Transfer::Text) {
                    const qint64 stored = storedWhole(column.transfer, row, column.source);
                    // A whole number entering a field of another width checks its range, as the copy does.
                    if (isIntegerType(column.targetDef->type) && column.sourceDef->type != column.targetDef->type)
                        FieldValue::fromLargeInt(column.targetDef->type, stored, column.targetDef->name);
                    table.setPendingWhole(slot, column.target, stored);
                    continue;
                }
                // Written in place: the cell may keep the buffer of the text it held before the result was emptied.
                QString &text = table.pendingText(slot, column.target);
                row.readText(column.source, text);
                fitText(text, *column.sourceDef, trimTrailingBlanks);
                fitText(text, *column.targetDef, targetTrims);
            }
        } catch (...) {
            rows.discard(slot);
            throw;
        }
        rows.add(slot);
    }
    return read;
}

QVariant DatabaseQuery::value(const QString &column)
{
    const int index = m_statement.columnIndex(column);
    if (index < 0) {
        throw EVelorDatabaseException(
            QCoreApplication::translate("DatabaseQuery", "The query has no column %1.").arg(column));
    }
    return value(index);
}

QVariant DatabaseQuery::value(int column)
{
    if (!m_onRow)
        throw EVelorDatabaseException(QCoreApplication::translate("DatabaseQuery", "The query has no current row."));
    return m_statement.value(column);
}

QVariant DatabaseQuery::heldValue(const FieldDefs &resultDefs, int column)
{
    // A whole number kept as it is read (a key, mostly) is taken from the row without the value's conversions.
    if (m_onRow && column >= 0 && column < resultDefs.count() && column < m_statement.columns().size()) {
        const FbColumn &fetched = m_statement.columns().at(column);
        const FieldDef &def = resultDefs.at(column);
        if (fetched.scale == 0 && ((fetched.type == FbType::Bigint && def.type == ftLargeint)
                                   || (fetched.type == FbType::Integer && def.type == ftInteger))) {
            const FbMessage &row = m_statement.row();
            if (row.isNull(column))
                return {};
            const qint64 whole = row.wholeNumber(column);
            return def.type == ftLargeint ? QVariant(qlonglong(whole)) : QVariant(int(whole));
        }
    }
    const QVariant value = this->value(column);
    if (!value.isValid() || value.isNull())
        return {};
    const FieldDef &def = resultDefs.at(column);
    return def.type == ftCurrency ? FieldValue::fromStoredMoney(def.moneyUnit, value, def.name)
                                  : FieldValue::fromVariant(def.type, value, def.name);
}

FieldDefs DatabaseQuery::resultFieldDefs()
{
    FieldDefs defs;
    for (const FbColumn &column : m_statement.columns()) {
        QString name = column.alias.isEmpty() ? column.name : column.alias;
        // Two expressions may carry one name; the dataset needs distinct ones.
        const QString base = name;
        for (int n = 1; defs.indexOf(name) >= 0; ++n)
            name = base + u'_' + QString::number(n);
        const FieldDef def = fieldDefOf(column, name);
        defs.add(def.name, def.type, def.size);
    }
    return defs;
}
