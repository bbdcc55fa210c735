/*
 * Keeps three process-wide callbacks, each in a function-local static that is made empty on first
 * use, so registering works even during static initialisation. A new registration replaces the
 * earlier one, and the calls that run a callback do nothing while it is empty.
 */
#include "ui/mainmanagerwindow.h"

#include <utility>

namespace {

MainManagerWindow::Opener &registeredOpener()
{
    static MainManagerWindow::Opener opener;
    return opener;
}

MainManagerWindow::Preparer &registeredPreparer()
{
    static MainManagerWindow::Preparer preparer;
    return preparer;
}

std::function<void()> &registeredDropper()
{
    static std::function<void()> dropper;
    return dropper;
}

} // namespace

void MainManagerWindow::RegisterOpener(Opener opener)
{
    registeredOpener() = std::move(opener);
}

const MainManagerWindow::Opener &MainManagerWindow::RegisteredOpener()
{
    return registeredOpener();
}

void MainManagerWindow::RegisterPreparer(Preparer preparer)
{
    registeredPreparer() = std::move(preparer);
}

void MainManagerWindow::PrepareAhead()
{
    // Held by reference, so a preparer must not replace its own registration while it runs.
    if (const Preparer &prepare = registeredPreparer())
        prepare();
}

void MainManagerWindow::RegisterQueryFormsDropper(std::function<void()> dropper)
{
    registeredDropper() = std::move(dropper);
}

void MainManagerWindow::FreeOpenQueryForms()
{
    if (const std::function<void()> &drop = registeredDropper())
        drop();
}
