#pragma once

#include <vector>

/**
 * One item of a menu described as data: its name (the object name of its
 * action, the key of the menu rights), its caption (with accelerator
 * ampersands) and its items. Separators have the caption "-".
 */
struct MenuNode
{
    const char *name;
    const char *caption;
    std::vector<MenuNode> items = {};
};
