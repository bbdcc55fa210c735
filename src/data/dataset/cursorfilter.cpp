#include "data/dataset/cursorfilter.h"

#include "data/dataset/dataset.h"
#include "data/dataset/table.h"

namespace {

Qt::CaseSensitivity sensitivityOf(FilterOptions options)
{
    return options.testFlag(FilterOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

} // namespace

FilterExpression CursorFilter::compile(const FieldDefs &level, const QString &text) const
{
    // The compiled text refers to structure columns, as stored rows hold them.
    return FilterExpression::compile(
        text, [&level](const QString &name) { return level.indexOf(name); }, sensitivityOf(m_options));
}

void CursorFilter::setText(const QString &text, FilterExpression compiled)
{
    m_text = text;
    m_expression = std::move(compiled);
}

void CursorFilter::setOptions(FilterOptions options)
{
    m_options = options;
    m_expression.setCaseSensitivity(sensitivityOf(options));
}

void CursorFilter::install(DataSet &cursor) const
{
    CursorView &view = cursor.m_view;
    if (!m_on || (m_expression.isEmpty() && !m_handler)) {
        view.setRowTest({}, false);
        return;
    }
    // Prepared once here for the columns, so testing a row reads them directly.
    const FilterExpression::TableTest test = m_expression.bind(*cursor.m_level);
    DataSet *const owner = &cursor;
    CursorView::RowsTest rowsTest;
    if (!m_handler) {
        // Without a handler, a rebuild tests the whole row list in one call.
        rowsTest = [owner, test](std::vector<quint32> &rows) {
            if (owner->m_table)
                test.select(*owner->m_table, rows);
        };
    }
    view.setRowTest(
        [owner, test](quint32 slot) {
            if (!test.accepts(*owner->m_table, slot))
                return false;
            const RecordHandler &handler = owner->m_filter.m_handler;
            // The handler reads the tested row through the fields, as views do.
            return !handler || owner->peekAt(slot, [&] { return handler(*owner); });
        },
        bool(m_handler), std::move(rowsTest));
}

void CursorFilter::clear()
{
    m_text.clear();
    m_on = false;
    m_options = {};
    m_handler = {};
    m_expression = FilterExpression();
}

void CursorFilter::copySettings(const CursorFilter &source)
{
    m_text = source.m_text;
    m_on = source.m_on;
    m_options = source.m_options;
    m_handler = source.m_handler;
}
