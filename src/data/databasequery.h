#pragma once

#include "data/firebird/fbstatement.h"

#include <QString>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class FbAttachment;
class FbTransaction;
class FieldDefs;
class RowAppender;
class Table;

/**
 * A prepared statement read the way the connection module's callers expect:
 * open() runs it and stands on the first row, eof() tells whether a row is
 * current, next() moves on. The statement itself is there for binding.
 */
class DatabaseQuery
{
public:
    DatabaseQuery(FbAttachment &attachment, FbTransaction &transaction, const QString &sql);

    const QString &sql() const { return m_statement.sql(); }
    FbStatement &statement() { return m_statement; }

    void open(FbTransaction &transaction);
    /// Runs a statement that returns no rows.
    void execute(FbTransaction &transaction);
    void close();
    bool isOpen() const { return m_open; }
    bool eof() const { return !m_onRow; }
    void next();

    /**
     * Appends the rows from the current one on (only the current one with
     * `firstOnly`) to `table` as loaded rows, each value converted to its
     * field's type as Field::setValue would; a whole number read into a
     * money field kept in hundredths counts hundredths. Text is cut to a
     * sized field's length, and loses trailing blanks with
     * `trimTrailingBlanks`. The level of `table` has one field per column,
     * in column order.
     */
    void fetchInto(Table &table, bool firstOnly, bool trimTrailingBlanks);
    /// fetchInto() for a table of the structure `level`, held: the query keeps, for its next runs into rows
    /// of the same structure, how each column goes into its field.
    void fetchInto(Table &table, const std::shared_ptr<const FieldDefs> &level, bool firstOnly,
                   bool trimTrailingBlanks);
    /**
     * As fetchInto(), at most `maxRows` rows from the current one on, moving
     * past each row appended; stops early, between two rows, once `stop` is
     * set. Answers the rows appended.
     */
    int fetchSomeInto(Table &table, int maxRows, bool trimTrailingBlanks, const std::atomic<bool> &stop);
    /**
     * Whether fetchMappedInto() can write each pair of `columns` (a field of
     * `target`, the result column it takes) as reading the column into its
     * field of `resultDefs` (resultFieldDefs()) and copying that field with
     * CopyMappedRecord would: whole numbers into whole numbers (a narrower
     * field raising for a value out of its range, as the copy does), other
     * same-typed numbers, amounts between the two money types, dates and
     * times, text into text and bytes into bytes. Any other pair needs the
     * copy's conversions.
     */
    bool mapsStraight(const FieldDefs &resultDefs, const FieldDefs &target,
                      const std::vector<std::pair<int, int>> &columns) const;
    /**
     * Appends the rows from the current one on to `rows`' dataset, as
     * fetchInto() into fields of `resultDefs` followed by CopyMappedRecord
     * with `columns` (not forced, NULLs kept) would: a row whose mapped
     * columns are all NULL is left out, and a text is fitted to its result
     * field (trailing blanks dropped with `trimTrailingBlanks`) and then to
     * its dataset field. Answers the rows read, those left out included.
     * Only for columns mapsStraight() accepts. With `sameTarget`, stops
     * before the first row after the current one for which it answers
     * false, that row then current.
     */
    int fetchMappedInto(RowAppender &rows, const FieldDefs &resultDefs, const std::vector<std::pair<int, int>> &columns,
                        bool trimTrailingBlanks, const std::function<bool()> &sameTarget = {});
    /**
     * One dataset field per result column, in column order, typed for what
     * the column holds; a name two columns share gets a "_1", "_2"… suffix.
     */
    FieldDefs resultFieldDefs();

    QVariant value(const QString &column);
    QVariant value(int column);
    /// The current row's value of `column`, a number, date or time, as its field of `resultDefs` holds it
    /// after fetchInto() (NULL as an invalid value).
    QVariant heldValue(const FieldDefs &resultDefs, int column);

    /// How a result column goes into its field (see fetchInto()).
    enum class Transfer : unsigned char;

private:
    /// Appends the rows from the current one on (only it with `firstOnly`), each column as `transfers` says.
    void appendRows(Table &table, const std::vector<Transfer> &transfers, bool firstOnly, bool trimTrailingBlanks);

    FbStatement m_statement;
    bool m_open = false;
    bool m_onRow = false;
    /// The structure the kept transfers are for, and the transfers.
    std::shared_ptr<const FieldDefs> m_transfersOf;
    std::vector<Transfer> m_transfers;
};
