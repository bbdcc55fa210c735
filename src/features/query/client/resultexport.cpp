/*
 * Turns result rows into delimited text in two stages. The constructor settles once per column
 * which registered text, companion field and numeric flag apply; Write then walks rows and
 * columns, picks these up by column index and gathers the lines in a buffer that it flushes to the
 * device. Cells are read by row number, so only fetching a pending result moves the dataset's
 * cursor, and that puts it back. The registry is shared by the whole process, and a text
 * registered after a writer was made does not reach that writer's Write.
 */
#include "features/query/client/resultexport.h"

#include "data/dataset/bookmark.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "platform/exception.h"
#include "util/namedregistry.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QScopeGuard>

#include <optional>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ResultExportWriter", text);
}

bool isNumeric(FieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
    case ftFloat:
    case ftCurrency:
    case ftFMTBcd:
        return true;
    default:
        return false;
    }
}

// The local static is built on first use, so a registration does not depend on the order in which
// source files are initialised.
NamedRegistry<ExportColumnText> &registeredTexts()
{
    static NamedRegistry<ExportColumnText> texts;
    return texts;
}

} // namespace

namespace ResultExportTexts {

// Names are upper-cased here and in Of, which is what makes the lookup ignore case.
void Register(QStringView fieldName, ExportColumnText text)
{
    registeredTexts().Register(fieldName.toString().toUpper(), std::move(text));
}

std::optional<ExportColumnText> Of(QStringView fieldName)
{
    return registeredTexts().Find(fieldName.toString().toUpper());
}

} // namespace ResultExportTexts

// The cell keeps references to the rows, the field and the name function, so it must not outlive
// them. valueOf makes one for a single call, and a registered text must not hold on to it.
ExportCell::ExportCell(const DataSet &rows, int row, const Field &field, const Field *companion,
                       const std::function<QString(qint64)> &profileNameOf)
    : m_rows(rows), m_row(row), m_field(field), m_companion(companion), m_profileNameOf(profileNameOf)
{
}

QVariant ExportCell::value() const
{
    return m_rows.valueAt(m_row, m_field);
}

QString ExportCell::shown() const
{
    return m_rows.displayTextAt(m_row, m_field);
}

// A missing companion field gives no value at all, while one that is null in this row gives an
// empty text, so a rule can tell the two apart.
std::optional<QString> ExportCell::companionText() const
{
    if (!m_companion)
        return std::nullopt;
    return m_rows.valueAt(m_row, *m_companion).toString();
}

QVariant ExportCell::companionValue() const
{
    return m_companion ? m_rows.valueAt(m_row, *m_companion) : QVariant();
}

QString ExportCell::profileName(qint64 profileNo) const
{
    return m_profileNameOf ? m_profileNameOf(profileNo) : QString();
}

ResultExportWriter::ResultExportWriter(DataSet &rows, QList<Column> columns, QChar delimiter)
    : m_rows(rows), m_columns(std::move(columns)), m_delimiter(delimiter)
{
    // Both lists run parallel to m_columns, index by index. Each column needs a field, as it is
    // dereferenced here.
    for (const Column &column : std::as_const(m_columns)) {
        m_texts << textOf(*column.field);
        m_numeric << isNumeric(column.field->dataType());
    }
}

ResultExportWriter::ColumnText ResultExportWriter::textOf(const Field &field) const
{
    ColumnText text{ResultExportTexts::Of(field.fieldName()), nullptr};
    if (text.registered && !text.registered->companion.isEmpty())
        text.companion = m_rows.findField(text.registered->companion);
    return text;
}

QString ResultExportWriter::FieldValue(int row, const Field &field) const
{
    return valueOf(row, field, textOf(field));
}

QString ResultExportWriter::valueOf(int row, const Field &field, const ColumnText &text) const
{
    // An entry without a text function counts as unregistered and falls back to the display text.
    if (!text.registered || !text.registered->text)
        return m_rows.displayTextAt(row, field);
    return text.registered->text(ExportCell(m_rows, row, field, text.companion, m_profileNameOf));
}

void ResultExportWriter::appendExportText(QString &line, int row, qsizetype column) const
{
    const Field &field = *m_columns[column].field;
    // Numeric columns opt out of the formula guard, so a negative amount such as -5 is written
    // without an apostrophe.
    const bool spreadsheetSafe = !m_numeric[column];
    // A stored text shown as it is goes to the line in place, without a copy of its own.
    QStringView stored;
    // The short cut holds only when neither a registered text nor an onGetText handler could
    // change the wording; when textAt declines, the general path below does the work.
    if (!m_texts[column].registered && !field.onGetText() && m_rows.textAt(row, field, stored)) {
        StringFuncs::AppendDelimitedField(line, stored, m_delimiter, spreadsheetSafe);
        return;
    }
    StringFuncs::AppendDelimitedField(line, valueOf(row, field, m_texts[column]), m_delimiter, spreadsheetSafe);
}

void ResultExportWriter::fetchEveryRow()
{
    // A result still being read is read to its end first; the current row stays.
    if (!m_rows.isActive() || !m_rows.pendingRowSource())
        return;
    // last() forces the remaining rows in. The bookmark restores the current row afterwards, and
    // the controls stay disabled meanwhile so that they do not follow the jump.
    const Bookmark current = m_rows.bookmark();
    m_rows.disableControls();
    // The guard enables the controls again even when reading the rest throws.
    const auto enable = qScopeGuard([this] { m_rows.enableControls(); });
    m_rows.last();
    m_rows.gotoBookmark(current);
}

int ResultExportWriter::Write(QIODevice &out, bool includeNames, const std::optional<QList<int>> &rowNumbers)
{
    // Lines gather in one text, written out as UTF-8 once it holds 32,768 characters.
    constexpr qsizetype FlushLength = 32 * 1024;
    QString text;
    // The extra 1,024 characters leave room for the line that crosses the limit, so lines up to
    // that length cause no new allocation.
    text.reserve(FlushLength + 1024);
    // Called only after complete lines, so the conversion to UTF-8 never cuts a surrogate pair in
    // two.
    const auto flush = [&] {
        const QByteArray bytes = text.toUtf8();
        // A full disk must not pass for a finished export.
        if (out.write(bytes) != bytes.size())
            throw Exception(tr("Unable to write the export file: ") + out.errorString());
        // Resizing to zero keeps the reserved memory for the next batch.
        text.resize(0);
    };
    const auto endLine = [&] {
        text += QStringLiteral("\r\n");
        if (text.size() >= FlushLength)
            flush();
    };
    if (includeNames) {
        for (qsizetype i = 0; i < m_columns.size(); ++i) {
            if (i > 0)
                text += m_delimiter;
            StringFuncs::AppendDelimitedField(text, m_columns[i].title, m_delimiter, true);
        }
        endLine();
    }
    // Must come before the count below, which would otherwise cover only the rows read so far. A
    // given list is used as it stands, without fetching.
    if (!rowNumbers)
        fetchEveryRow();
    const int count = rowNumbers ? int(rowNumbers->size()) : m_rows.recordCount();
    for (int i = 0; i < count; ++i) {
        const int row = rowNumbers ? rowNumbers->at(i) : i;
        for (qsizetype c = 0; c < m_columns.size(); ++c) {
            if (c > 0)
                text += m_delimiter;
            appendExportText(text, row, c);
        }
        endLine();
    }
    // Writes what is left below the limit; a short export reaches the device only here.
    flush();
    return count;
}
