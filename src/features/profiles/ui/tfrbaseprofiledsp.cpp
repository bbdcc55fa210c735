/*
 * Ties a record tab to its profile form: DoOnCreateFrame stores the form, and ProfileData and Host
 * give nullptr before that and after the form is destroyed.
 */
#include "features/profiles/ui/tfrbaseprofiledsp.h"

#include "features/profiles/client/profileformhost.h"
#include "features/profiles/ui/tfmbaseprofile.h"

TfmBaseProfile *ProfileFormOf(const QWidget *widget)
{
    // Starts at the parent, so a form passed as `widget` does not find itself.
    for (QWidget *at = widget ? widget->parentWidget() : nullptr; at; at = at->parentWidget())
        if (auto *form = qobject_cast<TfmBaseProfile *>(at))
            return form;
    return nullptr;
}

TfrBaseProfileDSP::TfrBaseProfileDSP(QWidget *parent)
    : TfrBaseRecord(parent)
{
}

TdmProfileClient *TfrBaseProfileDSP::ProfileData() const
{
    return m_profileForm ? m_profileForm->dmProfile() : nullptr;
}

ProfileFormHost *TfrBaseProfileDSP::Host() const
{
    return dynamic_cast<ProfileFormHost *>(m_profileForm.data());
}

void TfrBaseProfileDSP::DoOnCreateFrame()
{
    DoOnCreateFrame(Owner());
}

void TfrBaseProfileDSP::DoOnCreateFrame(QWidget *sender)
{
    TfrBaseRecord::DoOnCreateFrame();
    // A sender of another class leaves the tab without a form.
    m_profileForm = qobject_cast<TfmBaseProfile *>(sender);
    Translate();
}
