/*
 * Finds the profile form this dialog belongs to and returns its client module, or null without a
 * form.
 */
#include "features/profiles/ui/tfrmprofilelistview.h"

#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/profiles/ui/tfrbaseprofiledsp.h"

TfrmProfileListView::TfrmProfileListView(QWidget *parent)
    : TfrmListView(parent)
{
}

TdmProfileClient *TfrmProfileListView::ProfileData() const
{
    TfmBaseProfile *form = ProfileFormOf(this);
    return form ? form->dmProfile() : nullptr;
}
