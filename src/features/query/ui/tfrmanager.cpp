/*
 * Holds the state that manager frames have in common: the set of deleted row keys and one flag
 * saying that a query runs. Changes to the set travel by the Changed signal to the frame attached
 * through SetFieldDeletedList, which answers with its DeletedListChanged override. Row checks go
 * the other way, from the dataset's current row through IsRecordDeleted and IsKeyDeleted to the
 * set.
 */
#include "features/query/ui/tfrmanager.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "platform/exception.h"


#include <atomic>

namespace managerframelocal {

std::atomic<bool> g_queryRunning{false};

} // namespace local

using namespace managerframelocal;

// --- the deleted rows ---------------------------------------------------------------

QString TFieldDeletedList::Entry(const QString &keyFieldName, qint64 key)
{
    // Upper-casing makes the match ignore the case of the field name: "ProfileNo" with 42 and
    // "PROFILENO" with 42 both give "PROFILENO_42".
    return (keyFieldName + u'_' + QString::number(key)).toUpper();
}

void TFieldDeletedList::Add(const QString &keyFieldName, qint64 key)
{
    const QString entry = Entry(keyFieldName, key);
    // Leaving before the emit spares the grids a repaint for a duplicate.
    if (m_entries.contains(entry))
        return;
    m_entries.insert(entry);
    emit Changed();
}

bool TFieldDeletedList::Contains(const QString &keyFieldName, qint64 key) const
{
    return m_entries.contains(Entry(keyFieldName, key));
}

void TFieldDeletedList::Clear()
{
    m_entries.clear();
    emit Changed();
}

// --- the frame ---------------------------------------------------------------------

TfrManager::TfrManager(QWidget *parent) : TfrBase(parent) {}

TfrManager::~TfrManager() = default;

bool TfrManager::QueryRunning()
{
    return g_queryRunning.load();
}

void TfrManager::SetQueryRunning(bool running)
{
    if (running) {
        bool expected = false;
        // Test and set are one atomic step, so of two threads starting together only one succeeds;
        // the other throws and leaves the flag set.
        if (!g_queryRunning.compare_exchange_strong(expected, true))
            throw Exception(QueryAlreadyRunning);
        return;
    }
    // Clearing does not check who set the flag, so a caller whose set call threw must not clear
    // it.
    g_queryRunning.store(false);
}

void TfrManager::SetFieldDeletedList(TFieldDeletedList *list)
{
    // Without this, setting the same list twice would run DeletedListChanged twice for each
    // change, and a replaced list would still reach this frame.
    if (m_deletedConnection)
        disconnect(m_deletedConnection);
    m_fieldDeletedList = list;
    if (list)
        m_deletedConnection = connect(list, &TFieldDeletedList::Changed, this, [this] { DeletedListChanged(); });
}

void TfrManager::RefreshView()
{
    DoRefreshView();
}

void TfrManager::SetQueryControlsEnabled(bool enabled)
{
    Q_UNUSED(enabled);
}

void TfrManager::RestoreFocusedControl() {}

void TfrManager::SaveFocusedControl() {}

bool TfrManager::IsKeyDeleted(const QString &keyFieldName, qint64 key) const
{
    return m_fieldDeletedList && m_fieldDeletedList->Contains(keyFieldName, key);
}

bool TfrManager::IsRecordDeleted(DataSet &dataset, const QString &keyFieldName) const
{
    if (!m_fieldDeletedList || !dataset.isActive() || dataset.isEmpty())
        return false;
    Field *key = dataset.findField(keyFieldName);
    // A missing field or a null key counts as not deleted.
    if (!key || key->isNull())
        return false;
    return IsKeyDeleted(key->fieldName(), key->asLargeInt());
}

QColor TfrManager::ProfileColorOf(qint64 lookupItemNo) const
{
    return m_profileColorLookup ? m_profileColorLookup(lookupItemNo) : QColor();
}
