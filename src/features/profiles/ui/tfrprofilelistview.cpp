#include "features/profiles/ui/tfrprofilelistview.h"

#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/profiles/ui/tfrbaseprofiledsp.h"

TfrProfileListView::TfrProfileListView(QWidget *parent)
    : TfrListView(parent)
{
}

TdmProfileClient *TfrProfileListView::ProfileData() const
{
    if (auto *form = qobject_cast<TfmBaseProfile *>(OwnerForm()))
        return form->dmProfile();
    TfmBaseProfile *form = ProfileFormOf(OwnerForm() ? OwnerForm() : this);
    return form ? form->dmProfile() : nullptr;
}

QWidget *TfrProfileListView::GetOwnerForm(QWidget *sender)
{
    if (qobject_cast<TfmBaseProfile *>(sender))
        return sender;
    return TfrListView::GetOwnerForm(sender);
}
