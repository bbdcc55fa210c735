#pragma once

#include "features/profiles/client/newvendorprofileeditor.h"
#include "features/profiles/ui/tfmpnrvendorprofile.h"

#include <functional>

/**
 * The new-vendor editor of the profile windows: `TfmPNRVendorProfile` on the
 * profile form context and look-ups of the moment (read at each new vendor).
 */
class NewVendorProfileEditorWindow final : public NewVendorProfileEditor
{
public:
    NewVendorProfileEditorWindow(std::function<ProfileFormContext()> context,
                                 std::function<TfmPNRVendorProfile::Lookups()> lookups);

    bool CreateVendorProfile(QWidget *parent, const NewVendorPrefill &prefill,
                             std::function<void(qint64 profileNo)> saved) override;

private:
    std::function<ProfileFormContext()> m_context;
    std::function<TfmPNRVendorProfile::Lookups()> m_lookups;
};
