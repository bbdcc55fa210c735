/*
 * Plugs the query windows into the desktop program as one feature with an install and an uninstall
 * step. Install registers the helpers, the menu actions that work on the active manager, and the
 * functions that open and prepare the main manager window. The actions receive the manager as an
 * interface and cast it to the concrete class they need.
 */
#include "features/query/ui/querywindowsregistration.h"

#include "client/profilepicklists.h"
#include "features/query/ui/filtervalueadapters.h"
#include "features/query/ui/managerscrollcursor.h"
#include "features/query/ui/managerstyle.h"
#include "features/query/ui/richtextmemoreader.h"
#include "features/query/ui/tfmfiledlg.h"
#include "features/query/ui/tfmmanager.h"
#include "features/query/ui/tfrquerymanager.h"
#include "client/tdmappserverclient.h"
#include "client/tkscache.h"
#include "ui/activemanagerwindow.h"
#include "ui/mainmanagerwindow.h"
#include "ui/desktopfeatures.h"

#include <QTableView>

#include <utility>

namespace {

// Merge to File: the active manager's rows into a delimited text file.
bool mergeToFile(QWidget *parent, ActiveManagerWindow &manager)
{
    TfmFileDlg dialog(parent);
    // Null when the manager's frame is of another class; the dialog still runs, but without the
    // connection to ReQuery below.
    auto *frame = qobject_cast<TfrQueryManager *>(manager.Frame());
    dialog.SetCurrentGrid(qobject_cast<QTableView *>(manager.Grid()));
    dialog.SetCurrentManager(manager.ActiveName());
    dialog.SetQueryManagerFrame(frame);
    dialog.SetMergeToReQuery(manager.IsMergeToRequery());
    dialog.SetProfileNameOf([](qint64 profileNo) {
        // Fetched at each call and not captured, so the dialog holds no pointer to the lists;
        // without them the name is empty.
        ProfilePickLists *profiles = ProfilePickLists::Instance();
        return profiles ? profiles->ProfileName(profileNo) : QString();
    });
    if (frame)
        QObject::connect(&dialog, &TfmBaseRepDialog::RunRequested, frame, &TfrQueryManager::ReQuery);
    // The dialog lives on the stack, so everything it needs is set before exec, and its connection
    // to the frame ends with it.
    return dialog.exec() == QDialog::Accepted;
}

void registerManagerWindows()
{
    ManagerWindowOpeners::Register(QStringLiteral("File2"), mergeToFile);
    // Current Query Results of each manager: its own grid, whichever manager is in front.
    const std::pair<const char *, TManager> currentQueries[] = {{"CurrentQueryResults1", TManager::mProfile},
                                                                {"CurrentQueryResults2", TManager::mActivity},
                                                                {"CurrentQueryResults3", TManager::mResCard},
                                                                {"CurrentQueryResults5", TManager::mInventory}};
    for (const auto &entry : currentQueries) {
        // The lambda is kept after the loop has ended, so it captures a copy of the manager and
        // not a reference to the entry.
        const TManager reported = entry.second;
        ManagerWindowOpeners::Register(QLatin1String(entry.first), [reported](QWidget *, ActiveManagerWindow &manager) {
            if (auto *window = dynamic_cast<TfmManager *>(&manager))
                window->ProcessCurrentQuery(reported);
            // The answer is true even when the window is not a TfmManager and nothing was
            // processed.
            return true;
        });
    }
}

// The Query Manager, which the main window opens after each login.
MainManagerWindow *openManagerWindow(const MainManagerWindow::Context &context)
{
    // The cache is used without a null check, so it must exist before this opener is called.
    TKSCache &cache = *Cache();
    TfmManager::Sources sources = TfmManager::Sources::fromCache(cache);
    // Only an address taken from the cache: the window works on the cache's client and gets no
    // connection of its own.
    sources.connection = &cache.DMAppServerClient();
    sources.setQueryControlsEnabled = context.setQueryControlsEnabled;
    sources.mainWindow = context.mainWindow;
    return new TfmManager(sources);
}

} // namespace

void RegisterQueryWindows()
{
    DesktopFeature feature;
    feature.name = QStringLiteral("query");
    // Neither lambda captures anything, so both can run long after this function has returned.
    feature.install = [](DesktopHost &) {
        FilterValueAdapters::RegisterDateParser();
        RichTextMemoReader::Register();
        ManagerScrollCursor::Register();
        registerManagerWindows();
        MainManagerWindow::RegisterOpener(openManagerWindow);
        MainManagerWindow::RegisterPreparer(ManagerView::PrepareManagerLook);
    };
    feature.uninstall = [] {
        ManagerScrollCursor::Unregister();
        // An empty function takes the place of the opener, and likewise of the preparer.
        MainManagerWindow::RegisterOpener({});
        MainManagerWindow::RegisterPreparer({});
    };
    DesktopFeatures::Register(std::move(feature));
}
