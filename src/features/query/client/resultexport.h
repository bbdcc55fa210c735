#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class DataSet;
class Field;
class QIODevice;
class QVariant;

/**
 * One cell a registered column text writes (see ResultExportTexts): its
 * value, the text the grid shows, the value of the rule's companion field in
 * the same row and the writer's profile names.
 */
class ExportCell
{
public:
    ExportCell(const DataSet &rows, int row, const Field &field, const Field *companion,
               const std::function<QString(qint64)> &profileNameOf);

    QVariant value() const;
    QString shown() const;
    /// The companion's value as text; none when the rows hold no such field.
    std::optional<QString> companionText() const;
    /// The companion's value; null when the rows hold no such field.
    QVariant companionValue() const;
    /// Whether the writer was given a way to look a profile's name up.
    bool hasProfileNames() const { return static_cast<bool>(m_profileNameOf); }
    /// The name of profile `profileNo`; empty while hasProfileNames is false.
    QString profileName(qint64 profileNo) const;

private:
    const DataSet &m_rows;
    int m_row;
    const Field &m_field;
    const Field *m_companion;
    const std::function<QString(qint64)> &m_profileNameOf;
};

/// How the export writes a column that its feature words otherwise than the grid's display text.
struct ExportColumnText
{
    /// A field of the same row the text also reads; empty for none.
    QString companion;
    std::function<QString(const ExportCell &cell)> text;
};

/**
 * The column texts of the export, by field name (any case). Each feature
 * registers those of its columns from its client registration, which the
 * program runs at start-up; a column no feature registered is written as the
 * grid shows it.
 */
namespace ResultExportTexts {

/// Registers (or replaces) the text of the columns named `fieldName`.
void Register(QStringView fieldName, ExportColumnText text);

/// The registered text of `fieldName`; none while no feature registered one.
std::optional<ExportColumnText> Of(QStringView fieldName);

} // namespace ResultExportTexts

/**
 * Writes a manager's result rows to a delimited text file (UTF-8, one line
 * per row, CR LF line ends): the shown columns in their order, each value as
 * the grid shows it. A value holding the delimiter, a quote or a line break
 * is quoted (RFC 4180); a text a spreadsheet would take for a formula gets a
 * leading apostrophe.
 */
class ResultExportWriter
{
public:
    struct Column
    {
        const Field *field = nullptr;
        QString title;
    };

    ResultExportWriter(DataSet &rows, QList<Column> columns, QChar delimiter);

    /// The name of a profile by number, for the registered texts that name one; without it the number is written.
    void SetProfileNameOf(std::function<QString(qint64)> nameOf) { m_profileNameOf = std::move(nameOf); }

    /// The title line when `includeNames`, then the rows `rowNumbers` in order (every row without a list); answers the data lines.
    int Write(QIODevice &out, bool includeNames, const std::optional<QList<int>> &rowNumbers = std::nullopt);

    /// The text of `field` in row `row`, before quoting.
    QString FieldValue(int row, const Field &field) const;

private:
    void fetchEveryRow();
    /// How a column's value becomes text; fixed per column when the writer is made.
    struct ColumnText
    {
        /// Unset: the grid's display text.
        std::optional<ExportColumnText> registered;
        const Field *companion = nullptr;
    };
    ColumnText textOf(const Field &field) const;
    QString valueOf(int row, const Field &field, const ColumnText &text) const;
    /// Appends the cell of `column` in `row` to `line`, as the export writes it.
    void appendExportText(QString &line, int row, qsizetype column) const;

    DataSet &m_rows;
    QList<Column> m_columns;
    QChar m_delimiter;
    QList<ColumnText> m_texts;
    QList<bool> m_numeric;
    std::function<QString(qint64)> m_profileNameOf;
};
