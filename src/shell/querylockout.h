#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>

class QAction;
class QObject;
class QWidget;

/// While a query runs the main menu's items and the frame's controls are disabled, but for the excluded names.
class QueryLockOut
{
public:
    explicit QueryLockOut(QStringList excluded)
        : m_excluded(std::move(excluded))
    {
    }

    /// Disables the enabled, shown items and controls not excluded by their objectName; nothing while locked.
    void Disable(const QList<QAction *> &items, const QList<QWidget *> &controls);
    /// Enables again what Disable disabled.
    void Enable();

private:
    QStringList m_excluded;
    // Disabled by the lock-out, in the order they were disabled.
    QList<QPointer<QObject>> m_disabled;
};
