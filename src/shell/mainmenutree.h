#pragma once

#include "ui/menunode.h"

#include <vector>

/// One item of the main menu; the rights editors read the same table (MenuNode).
using MainMenuNode = MenuNode;

/// The main menu, every item in order; separators have the caption "-".
const std::vector<MainMenuNode> &MainMenuTree();
