/*
 * Changes a cursor's filter, storing each setting in m_filter. When the dataset is open,
 * checkBrowseMode() runs before the setting changes, and refilter() then reinstalls the filter and
 * goes to the first row left, or to -1 when none is. A closed dataset just keeps the setting.
 */
#include "data/dataset/dataset.h"

void DataSet::refilter()
{
    m_filter.install(*this);
    const int count = m_view.count();
    moveTo(count > 0 ? 0 : -1, true, count == 0);
    m_notifier.dataChanged();
}

void DataSet::setFilter(const QString &text)
{
    if (!isActive()) {
        m_filter.setText(text);
        return;
    }
    checkBrowseMode();
    // The text is compiled as an argument, before setText() runs, so a compile error leaves the
    // old filter in place.
    m_filter.setText(text, m_filter.compile(*m_level, text));
    if (m_filter.isOn())
        refilter();
}

void DataSet::setFiltered(bool on)
{
    if (on == m_filter.isOn())
        return;
    if (isActive())
        checkBrowseMode();
    m_filter.setOn(on);
    if (isActive())
        refilter();
}

void DataSet::setFilterOptions(FilterOptions options)
{
    if (options == m_filter.options())
        return;
    if (isActive())
        checkBrowseMode();
    m_filter.setOptions(options);
    if (isActive() && m_filter.isOn())
        refilter();
}

void DataSet::setOnFilterRecord(FilterRecordHandler handler)
{
    if (isActive())
        checkBrowseMode();
    m_filter.setHandler(std::move(handler));
    if (isActive() && m_filter.isOn())
        refilter();
}
