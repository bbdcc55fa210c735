#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;

/**
 * Builds the main menu of MainMenuTree() into `bar`: each item named by its
 * node (objectName), added to `items` in menu order and to `byName` under its
 * name in capitals; choosing an item runs `run` with its name. Answers the
 * Windows menu.
 */
QMenu *BuildMainMenu(QMenuBar *bar, QList<QAction *> &items, QHash<QString, QAction *> &byName,
                     const std::function<void(const QString &name)> &run);
