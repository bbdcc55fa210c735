/*
 * Finds the profile form behind a list tab and reaches the form's client module and host interface
 * through it.
 */
#include "features/profiles/ui/tfrprofilelistview.h"

#include "features/profiles/client/profileformhost.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/profiles/ui/tfrbaseprofiledsp.h"

TfrProfileListView::TfrProfileListView(QWidget *parent)
    : TfrButtonListView(parent)
{
}

TdmProfileClient *TfrProfileListView::ProfileData() const
{
    TfmBaseProfile *form = ProfileForm();
    return form ? form->dmProfile() : nullptr;
}

TfmBaseProfile *TfrProfileListView::ProfileForm() const
{
    if (auto *form = qobject_cast<TfmBaseProfile *>(OwnerForm()))
        return form;
    // An owner that is not itself a profile form, such as a hosting dialog, becomes the start of
    // the search; with no owner the frame itself does.
    return ProfileFormOf(OwnerForm() ? OwnerForm() : this);
}

ProfileFormHost *TfrProfileListView::Host() const
{
    // A null form also gives null here.
    return dynamic_cast<ProfileFormHost *>(ProfileForm());
}

void TfrProfileListView::LoadFrameFromData()
{
    TfrButtonListView::LoadFrameFromData();
    UpdateAddEnabled(true);
}

QWidget *TfrProfileListView::GetOwnerForm(QWidget *sender)
{
    if (qobject_cast<TfmBaseProfile *>(sender))
        return sender;
    return TfrButtonListView::GetOwnerForm(sender);
}
