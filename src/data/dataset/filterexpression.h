#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class FieldDefs;
class Table;

/// One row as a filter reads it: values by field index, in their held form.
class FilterRow
{
public:
    virtual ~FilterRow() = default;
    /// The field's value; an invalid QVariant is NULL, an empty text is not.
    virtual QVariant value(int fieldIndex) const = 0;
};

/**
 * A dataset filter text, compiled once and then tested against many rows.
 * Field names are resolved to field indexes while compiling, and constants
 * (numbers, quoted dates, arithmetic on constants) are worked out then too,
 * so testing a row only reads its values and compares them.
 *
 * Grammar (keywords, function names and field names ignore case; blanks
 * between tokens are optional):
 *   condition  := and { OR and }
 *   and        := not { AND not }
 *   not        := NOT not | comparison
 *   comparison := sum ( = | <> | < | > | <= | >= ) sum
 *               | sum IN ( sum { , sum } )
 *               | sum IS [NOT] NULL
 *               | ( condition )
 *   sum        := product { ( + | - ) product }
 *   product    := unary { ( * | / ) unary }
 *   unary      := - unary | UPPER ( sum ) | LOWER ( sum ) | field | number
 *               | 'text' | ( sum )
 * Texts are single-quoted with a quote doubled inside ('O''Hara'); numbers are
 * digits with an optional decimal part. A blank text compiles to an empty
 * expression that accepts every row.
 *
 * NULL: SQL-like three-valued logic. A comparison or IN with a NULL operand
 * is unknown, NOT of unknown stays unknown, unknown AND false is false,
 * unknown OR true is true, and a row is accepted only when the whole
 * condition is true. So neither "X = 1" nor "NOT (X = 1)" accepts a row whose
 * X is NULL; IS NULL and IS NOT NULL test it. Arithmetic with NULL, and
 * division by zero, give NULL. One exception: NULL compared with the literal
 * '' counts as empty text, so "CODE = ''" finds codes that were never given.
 *
 * Types meet as follows:
 * - numbers (whole, Currency, floating point, and Booleans as 0 and 1)
 *   compare by value; + - * keep whole numbers and money exact, / always
 *   divides as floating point;
 * - date-times (dates at midnight, times on 1899-12-30) compare as the wall
 *   clock they hold; a date-time plus or minus a number moves it by that many
 *   (fractional) days, and the difference of two date-times is in days;
 * - a text meeting a number, a date-time or a Boolean is read as one:
 *   "12", "-1.5"; "2024-03-05", "2024-MAR-05 14:30" (English month
 *   abbreviation, any case), each with an optional " HH:mm" or " HH:mm:ss";
 *   T/Y or F/N for Booleans. A field's text that cannot be read so makes the
 *   comparison unknown; a quoted constant that cannot is an error;
 * - texts compare by character code, ignoring case when the expression's case
 *   sensitivity is Qt::CaseInsensitive; UPPER and LOWER give the text of any
 *   value in upper or lower case.
 *
 * A malformed text or an unknown field name raises DataSetError naming the
 * position (counted from 1) and the token; the detail holds the whole text.
 * Testing a row raises DataSetError when operand types cannot meet (a
 * date-time compared with a number or multiplied, a Boolean in arithmetic) or
 * a quoted constant is not the number, date-time or Boolean its comparison
 * needs.
 *
 * Copies share the compiled form; testing is const and safe from several
 * threads at once.
 */
class FilterExpression
{
public:
    /// The index of a field by its name as written, or -1 when there is none.
    using FieldResolver = std::function<int(const QString &name)>;
    using RowReader = std::function<QVariant(int fieldIndex)>;

    /// The empty expression: accepts every row.
    FilterExpression();

    static FilterExpression compile(const QString &text, const FieldResolver &resolver,
                                    Qt::CaseSensitivity textComparison = Qt::CaseSensitive);

    const QString &text() const { return m_text; }
    bool isEmpty() const { return !m_program; }

    Qt::CaseSensitivity caseSensitivity() const { return m_caseSensitivity; }
    void setCaseSensitivity(Qt::CaseSensitivity textComparison) { m_caseSensitivity = textComparison; }

    /// True when the condition is true for the row (never for unknown).
    bool accepts(const FilterRow &row) const;
    bool accepts(const RowReader &row) const;

    /// The compiled form; opaque outside the implementation.
    struct Program;

    /**
     * The expression prepared for the stored rows of one dataset level, for
     * testing many of them. Comparisons of a whole-number or Boolean field
     * with whole-number constants (IN lists included), of a text field with
     * quoted texts, and IS [NOT] NULL on such fields read the typed column
     * storage directly; every other part is evaluated as accepts() does. The
     * answers, errors included, are those accepts() gives for the same row.
     */
    class TableTest
    {
    public:
        TableTest();
        ~TableTest();
        TableTest(const TableTest &);
        TableTest &operator=(const TableTest &);
        TableTest(TableTest &&) noexcept;
        TableTest &operator=(TableTest &&) noexcept;

        /// True when the condition is true for the row in `slot` of `table`.
        bool accepts(const Table &table, quint32 slot) const;
        /// Keeps in `rows`, in their order, the slots of `table` whose rows
        /// accepts() would answer true for: the same answers and errors, in
        /// one pass over the list for each part of a top-level AND.
        void select(const Table &table, std::vector<quint32> &rows) const;

        /// The prepared form; opaque outside the implementation.
        struct Plan;

    private:
        friend class FilterExpression;
        std::shared_ptr<const Plan> m_plan;
    };

    /// Prepares the expression, with the case sensitivity now in force, for
    /// rows of tables with the structure `level`.
    TableTest bind(const FieldDefs &level) const;

private:
    std::shared_ptr<const Program> m_program;
    QString m_text;
    Qt::CaseSensitivity m_caseSensitivity = Qt::CaseSensitive;
};
