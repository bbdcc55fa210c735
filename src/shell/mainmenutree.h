#pragma once

#include <vector>

/** One item of the main menu: its name (the key of the menu rights), its caption and its items. */
struct MainMenuNode
{
    const char *name;
    const char *caption;
    std::vector<MainMenuNode> items = {};
};

/// The main menu, every item in order; separators have the caption "-".
const std::vector<MainMenuNode> &MainMenuTree();
