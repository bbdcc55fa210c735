#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class DataSet;
class Field;
class QIODevice;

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

    /// The name of a profile by number (CREATEAGENT_LINKNO); without it the number is written.
    void SetProfileNameOf(std::function<QString(qint64)> nameOf) { m_profileNameOf = std::move(nameOf); }

    /// The title line when `includeNames`, then the rows `rowNumbers` in order (every row without a list); answers the data lines.
    int Write(QIODevice &out, bool includeNames, const std::optional<QList<int>> &rowNumbers = std::nullopt);

    /// The text of `field` in row `row`, before quoting.
    QString FieldValue(int row, const Field &field) const;

private:
    void fetchEveryRow();
    /// How a column's value becomes text; fixed per column when the writer is made.
    enum class ValueKind { Display, ProfileType, PrimaryAgent, ActivityType, ActionDateTime, AlarmOffset, Priority,
                           Private, ResCardStatus, Address, CreateAgent };
    static ValueKind kindOf(const Field &field);
    QString valueOf(int row, const Field &field, ValueKind kind) const;
    QString otherValue(int row, const Field *other) const;
    /// Appends the cell of `column` in `row` to `line`, as the export writes it.
    void appendExportText(QString &line, int row, qsizetype column) const;

    DataSet &m_rows;
    QList<Column> m_columns;
    QChar m_delimiter;
    QList<ValueKind> m_kinds;
    QList<bool> m_numeric;
    // The row's companions some columns read.
    const Field *m_serviceProviderOnly = nullptr;
    const Field *m_primaryAgentName = nullptr;
    const Field *m_isTodo = nullptr;
    const Field *m_actDateTime = nullptr;
    std::function<QString(qint64)> m_profileNameOf;
};
