/*
 * Brings a profile's open window to the front, or opens the profile when there is no registry or
 * no such window.
 */
#include "features/rescards/ui/gotoprofile.h"

#include "features/profiles/client/profileopener.h"
#include "ui/recordwindowregistry.h"

QWidget *GoToProfile(qint64 profileNo)
{
    if (RecordWindowRegistry *windows = RecordWindowRegistry::Instance(); windows && windows->HaveProfileOpen(profileNo))
        return windows->BringProfileWindowToFront(profileNo);
    return ProfileOpener::OpenProfile(profileNo);
}
