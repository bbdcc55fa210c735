/*
 * Opens the inventory form as a read-only window: the context is forced read-only before the base
 * form sees it, and the editing buttons are hidden.
 */
#include "features/inventory/ui/tfminventoryview.h"

#include <QPushButton>

InventoryFormContext TfmInventoryView::readOnly(InventoryFormContext context)
{
    context.readOnly = true;
    // The view keeps no place of its own: it opens centred.
    context.formStateKey.clear();
    return context;
}

TfmInventoryView::TfmInventoryView(TDMAppServerClient *manager, InventoryFormContext context, QWidget *parent)
    : TfmInventory(manager, readOnly(std::move(context)), nullptr, nullptr, parent)
{
    setObjectName(QStringLiteral("fmInventoryView"));
    for (QPushButton *button : {btnOK, btnApply, btnDetailNew, btnDetailInsert, btnDetailUpdate, btnDetailDelete,
                                Details().btnReallocate})
        button->hide();
}

int TfmInventoryView::ShowInventory(qint64 invNo, qint64 detailNo)
{
    // Set first, because ShowRecordModal, being modal, returns only once the window has closed.
    SetViewDetailNo(detailNo);
    return ShowRecordModal(invNo);
}
