#include "features/profiles/ui/newvendorprofileeditorwindow.h"

NewVendorProfileEditorWindow::NewVendorProfileEditorWindow(std::function<ProfileFormContext()> context,
                                                           std::function<TfmPNRVendorProfile::Lookups()> lookups)
    : m_context(std::move(context)), m_lookups(std::move(lookups))
{
}

bool NewVendorProfileEditorWindow::CreateVendorProfile(QWidget *parent, const NewVendorPrefill &prefill,
                                                       std::function<void(qint64 profileNo)> saved)
{
    return TfmPNRVendorProfile::CreateVendorProfile(m_context(), m_lookups(), prefill, std::move(saved), parent);
}
