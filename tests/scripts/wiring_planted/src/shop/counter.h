/*
 * Declares a window that overrides basket visibility, plus a list filler.
 */
#pragma once
#include "shop/shopwindow.h"

void FillGroups(QStringList &groups, Cache &cache);

class Till : public ShopWindow
{
public:
    void SetBasketVisible(bool visible) override;
};
