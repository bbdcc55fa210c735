/*
 * Turns the static menu tree into Qt menus by walking it recursively, top level first. Each action
 * made on the way goes through one helper that names and lists it, so later code can find submenus
 * and separators just like commands. A chosen command reports its name to the caller's function.
 */
#include "shell/mainmenubuilder.h"

#include "shell/mainmenutree.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

bool isSeparatorNode(const MainMenuNode &node)
{
    return QLatin1String(node.caption) == QLatin1String("-");
}

} // namespace

QMenu *BuildMainMenu(QMenuBar *bar, QList<QAction *> &items, QHash<QString, QAction *> &byName,
                     const std::function<void(const QString &name)> &run)
{
    QMenu *windowsMenu = nullptr;
    // A std::function, because the lambda calls itself for submenus.
    std::function<void(QMenu *, const std::vector<MainMenuNode> &)> addItems;
    auto record = [&items, &byName](QAction *action, const char *name) {
        action->setObjectName(QString::fromLatin1(name));
        items << action;
        byName.insert(QString::fromLatin1(name).toUpper(), action);
    };
    addItems = [&](QMenu *menu, const std::vector<MainMenuNode> &nodes) {
        for (const MainMenuNode &node : nodes) {
            if (isSeparatorNode(node)) {
                record(menu->addSeparator(), node.name);
            } else if (!node.items.empty()) {
                QMenu *sub = menu->addMenu(QString::fromUtf8(node.caption));
                sub->setObjectName(QString::fromLatin1(node.name));
                // Recorded before its children, which keeps the list in menu order.
                record(sub->menuAction(), node.name);
                addItems(sub, node.items);
            } else {
                QAction *item = menu->addAction(QString::fromUtf8(node.caption));
                record(item, node.name);
                // `run` and the name are copied, as the connection outlives this call.
                QObject::connect(item, &QAction::triggered, bar, [run, name = QString::fromLatin1(node.name)] { run(name); });
            }
        }
    };
    for (const MainMenuNode &top : MainMenuTree()) {
        QMenu *menu = bar->addMenu(QString::fromUtf8(top.caption));
        menu->setObjectName(QString::fromLatin1(top.name));
        record(menu->menuAction(), top.name);
        addItems(menu, top.items);
        // Stays null if no top-level menu has this name.
        if (QLatin1String(top.name) == QLatin1String("Windows1"))
            windowsMenu = menu;
    }
    return windowsMenu;
}
