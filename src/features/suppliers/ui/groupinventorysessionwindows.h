#pragma once

#include "features/suppliers/client/groupinventorysession.h"

/// The program's group-inventory sessions: a "Tide Wire" window in group-inventory mode each.
class GroupInventorySessionWindows final : public GroupInventorySessionOpener
{
public:
    std::unique_ptr<GroupInventorySession> Open(QWidget *owner, std::function<void()> onImport) override;
};
