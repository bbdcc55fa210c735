#include "data/dataset/dataset.h"

#include "data/dataset/table.h"

FilterExpression DataSet::compileFilter(const FieldDefs &level, const QString &text,
                                        FilterOptions options) const
{
    // The compiled text refers to structure columns, as stored rows hold them.
    return FilterExpression::compile(
        text, [&level](const QString &name) { return level.indexOf(name); },
        options.testFlag(FilterOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

void DataSet::installFilter()
{
    if (!m_filtered || (m_filterExpression.isEmpty() && !m_onFilterRecord)) {
        m_view.setRowTest({}, false);
        return;
    }
    // Prepared once here for the columns, so testing a row reads them directly.
    const FilterExpression::TableTest test = m_filterExpression.bind(*m_level);
    CursorView::RowsTest rowsTest;
    if (!m_onFilterRecord) {
        // Without a handler, a rebuild tests the whole row list in one call.
        rowsTest = [this, test](std::vector<quint32> &rows) {
            if (m_table)
                test.select(*m_table, rows);
        };
    }
    m_view.setRowTest([this, test](quint32 slot) { return acceptsRow(test, slot); },
                      bool(m_onFilterRecord), std::move(rowsTest));
}

bool DataSet::acceptsRow(const FilterExpression::TableTest &test, quint32 slot)
{
    if (!test.accepts(*m_table, slot))
        return false;
    if (!m_onFilterRecord)
        return true;
    // The handler reads the tested row through the fields, as views do.
    struct Peek
    {
        DataSet &dataSet;
        bool wasPeeking;
        quint32 oldSlot;
        ~Peek()
        {
            dataSet.m_peeking = wasPeeking;
            dataSet.m_peekSlot = oldSlot;
        }
    } peek{*this, m_peeking, m_peekSlot};
    m_peeking = true;
    m_peekSlot = slot;
    return m_onFilterRecord(*this);
}

void DataSet::refilter()
{
    installFilter();
    const int count = m_view.count();
    moveTo(count > 0 ? 0 : -1, true, count == 0);
    notifyDataChanged();
}

void DataSet::setFilter(const QString &text)
{
    if (!isActive()) {
        m_filterText = text;
        return;
    }
    checkBrowseMode();
    FilterExpression compiled = compileFilter(*m_level, text, m_filterOptions);
    m_filterText = text;
    m_filterExpression = std::move(compiled);
    if (m_filtered)
        refilter();
}

void DataSet::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    if (isActive())
        checkBrowseMode();
    m_filtered = on;
    if (isActive())
        refilter();
}

void DataSet::setFilterOptions(FilterOptions options)
{
    if (options == m_filterOptions)
        return;
    if (isActive())
        checkBrowseMode();
    m_filterOptions = options;
    m_filterExpression.setCaseSensitivity(options.testFlag(FilterOption::CaseInsensitive)
                                              ? Qt::CaseInsensitive
                                              : Qt::CaseSensitive);
    if (isActive() && m_filtered)
        refilter();
}

void DataSet::setOnFilterRecord(FilterRecordHandler handler)
{
    if (isActive())
        checkBrowseMode();
    m_onFilterRecord = std::move(handler);
    if (isActive() && m_filtered)
        refilter();
}

void DataSet::clearFilterSettings()
{
    m_filterText.clear();
    m_filtered = false;
    m_filterOptions = {};
    m_onFilterRecord = {};
    m_filterExpression = FilterExpression();
}

void DataSet::copyFilterSettings(const DataSet &source)
{
    m_filterText = source.m_filterText;
    m_filtered = source.m_filtered;
    m_filterOptions = source.m_filterOptions;
    m_onFilterRecord = source.m_onFilterRecord;
}
