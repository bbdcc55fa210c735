/*
 * Opens profile windows through one registered ProfileOpener, so that callers need not know the
 * class that builds the window. GoToProfile first looks for a window already showing the profile
 * and falls back to OpenProfile, which throws unless SetInstance has registered an opener.
 */
#include "features/profiles/ui/profileopener.h"

#include "platform/exception.h"
#include "ui/recordwindowregistry.h"

namespace {

ProfileOpener *g_profileOpener = nullptr;

} // namespace

bool ProfileOpener::s_closeButtonEnabled = true;

ProfileOpener *ProfileOpener::Instance()
{
    return g_profileOpener;
}

ProfileOpener *ProfileOpener::SetInstance(ProfileOpener *opener)
{
    // The opener is not owned here; returning the previous one lets the caller put it back later.
    ProfileOpener *previous = g_profileOpener;
    g_profileOpener = opener;
    return previous;
}

bool ProfileOpener::CloseButtonEnabled()
{
    return s_closeButtonEnabled;
}

QWidget *ProfileOpener::OpenProfile(qint64 profileNo, DataSet *managerDataSet)
{
    if (!g_profileOpener)
        throw Exception(QStringLiteral("The profile window is not available in this version."));
    // A Close click while the window is being built would free it under the loader.
    struct CloseButtonsIgnored
    {
        CloseButtonsIgnored() { s_closeButtonEnabled = false; }
        // Runs on an exception from ShowProfileForm too, so the flag does not stay false.
        ~CloseButtonsIgnored() { s_closeButtonEnabled = true; }
    } ignored;
    Request request;
    request.profileNo = profileNo;
    request.managerDataSet = managerDataSet;
    return g_profileOpener->ShowProfileForm(request);
}

QWidget *ProfileOpener::GoToProfile(qint64 profileNo)
{
    if (RecordWindowRegistry *windows = RecordWindowRegistry::Instance(); windows && windows->HaveProfileOpen(profileNo))
        return windows->BringProfileWindowToFront(profileNo);
    return OpenProfile(profileNo);
}
