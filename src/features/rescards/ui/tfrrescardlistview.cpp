/*
 * Finds the res card window and its module through the frame's owner on each call. Nothing is
 * cached, so the answers follow the owner.
 */
#include "features/rescards/ui/tfrrescardlistview.h"

#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/tfmrescard.h"

TfrRescardListView::TfrRescardListView(QWidget *parent)
    : TfrListView(parent)
{
}

// A sender that is itself the res card window ends the search; others go to the base class.
QWidget *TfrRescardListView::GetOwnerForm(QWidget *sender)
{
    if (auto *form = qobject_cast<TfmRescard *>(sender))
        return form;
    return TfrListView::GetOwnerForm(sender);
}

TfmRescard *TfrRescardListView::RescardForm() const
{
    return qobject_cast<TfmRescard *>(OwnerForm());
}

TdmRescardClient *TfrRescardListView::ResData() const
{
    TfmRescard *form = RescardForm();
    return form ? form->Module() : nullptr;
}

qint64 TfrRescardListView::RescardNo() const
{
    TdmRescardClient *module = ResData();
    return module ? module->RescardNo() : 0;
}
