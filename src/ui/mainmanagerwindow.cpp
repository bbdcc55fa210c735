#include "ui/mainmanagerwindow.h"

#include <utility>

namespace {

MainManagerWindow::Opener &registeredOpener()
{
    static MainManagerWindow::Opener opener;
    return opener;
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
