#pragma once

#include "features/profiles/client/newprofileopener.h"

#include <QPointer>

class QMdiArea;
class QMenu;

/**
 * Adds the profile a look-up asked for through the quick entry, shown as a
 * dialog over the window that asked: the name comes filled in, OK saves the
 * profile without opening its window and hands its number back.
 */
class QuickEntryNewProfileOpener final : public NewProfileOpener
{
public:
    QuickEntryNewProfileOpener(QMdiArea *mdiArea, QMenu *windowsMenu);

    qint64 CreateProfile(QWidget *parent, const QString &typeLetter, const QString &name) override;
    bool CanCreate(const QString &typeLetter) const override;

private:
    QPointer<QMdiArea> m_mdiArea;
    QPointer<QMenu> m_windowsMenu;
};
