/*
 * Locks the given actions and widgets for a time: Disable records each object it switches off, and
 * Enable switches on just those and empties the list. A filled m_disabled is itself the sign that
 * the lock is on.
 */
#include "shell/querylockout.h"

#include <QAction>
#include <QWidget>

void QueryLockOut::Disable(const QList<QAction *> &items, const QList<QWidget *> &controls)
{
    if (!m_disabled.isEmpty())
        return;
    auto excluded = [this](const QObject *component) {
        return m_excluded.contains(component->objectName(), Qt::CaseInsensitive);
    };
    try {
        for (QAction *item : items) {
            // What is already disabled stays off the list, so Enable cannot switch on something
            // that was off before.
            if (item->isEnabled() && item->isVisible() && !item->isSeparator() && !excluded(item)) {
                item->setEnabled(false);
                m_disabled << item;
            }
        }
        for (QWidget *control : controls) {
            if (control->isEnabled() && !control->isHidden() && !excluded(control)) {
                control->setEnabled(false);
                m_disabled << control;
            }
        }
    } catch (...) {
        Enable();
        throw;
    }
}

void QueryLockOut::Enable()
{
    // A QPointer turns null when its object is destroyed; both casts then give null and the entry
    // is skipped.
    for (const QPointer<QObject> &component : std::as_const(m_disabled)) {
        if (auto *item = qobject_cast<QAction *>(component.data()))
            item->setEnabled(true);
        else if (auto *control = qobject_cast<QWidget *>(component.data()))
            control->setEnabled(true);
    }
    m_disabled.clear();
}
