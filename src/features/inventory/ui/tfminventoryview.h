#pragma once

#include "features/inventory/ui/tfminventory.h"

/**
 * One inventory record read-only in a window of its own (not a child of the
 * main window), opened on one of its details: the pull list and a pulled
 * reservation show where their units come from. Only Close acts; nothing is
 * asked on closing.
 */
class TfmInventoryView : public TfmInventory
{
    Q_OBJECT

public:
    TfmInventoryView(TDMAppServerClient *manager, InventoryFormContext context, QWidget *parent = nullptr);

    /// Shows inventory `invNo` on detail `detailNo` modally; raises "Record does not exist!" when it is gone.
    int ShowInventory(qint64 invNo, qint64 detailNo);

private:
    static InventoryFormContext readOnly(InventoryFormContext context);
};
