/*
 * Connects the export menu item to a modal dialog over the result grid of the manager window in
 * front. Register stores an opener holding a copy of the context; when it runs, openExport checks
 * the right, finds the manager's current frame, fills the dialog from it and waits for the answer.
 * The context's functions look up the cache when called, so a context can be built before a login
 * exists.
 */
#include "features/reports/ui/fileexportopener.h"

#include "features/query/client/tdmmanagerclient.h"
#include "features/query/ui/tfmmanager.h"
#include "features/query/ui/tfrquerymanager.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reports/ui/gridreportselection.h"
#include "client/tkscache.h"
#include "features/query/client/morefieldlists.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmprivlabelsegcodesclient.h"
#include "features/security/client/tloginsecurity.h"
#include "ui/activemanagerwindow.h"
#include "util/ksenvironment.h"

namespace {

const QString ExportItem = QStringLiteral("Export1");

bool openExport(const FileExportWindow::Context &context, QWidget *parent, ActiveManagerWindow &manager)
{
    // The right is the login's to the menu item, checked before anything is asked.
    if (!context.mayRun(ExportItem))
        return false;
    // Another kind of window, or a manager without a current query frame, ends here with false and
    // no dialog.
    auto *managers = dynamic_cast<TfmManager *>(&manager);
    auto *frame = managers ? dynamic_cast<TfrQueryManager *>(managers->GetCurrentManagerFrame()) : nullptr;
    if (!frame)
        return false;
    TfmFileExport dialog(context.sources(), parent);
    dialog.SetCurrentManager(manager.ActiveName());
    dialog.SetCurrentGrid(frame->gResults);
    dialog.SetCurrentQuery(frame->CurrentDataSet(), ManagerQueryLines(*frame));
    // The dialog is modal but the frame lives on, so a run request re-queries the manager while
    // the dialog stays open. The connection ends with the dialog.
    QObject::connect(&dialog, &TfmBaseRepDialog::RunRequested, frame, &TfrQueryManager::ReQuery);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

namespace FileExportWindow {

Context ContextOfCache()
{
    Context context;
    // Without a cache no item is permitted.
    context.mayRun = [](const QString &item) { return Cache() && Cache()->MyLogin().MenuItemEnabled(item); };
    context.sources = [] {
        TfmFileExport::Sources sources;
        TKSCache *cache = Cache();
        // Without a cache the sources go back as default-constructed, with no connection and
        // neither of the two lookups below set.
        if (!cache)
            return sources;
        sources.connection = &cache->DMAppServerClient();
        sources.codePage = cache->KSPEnviron().Options().ReadExportCodePage();
        if (MoreFieldLists *moreFields = MoreFieldLists::Instance())
            sources.moreFieldCategories = &moreFields->ProfileCategories();
        // The list is read when the dialog calls this, not when the sources are gathered.
        sources.marketingCategories = [] {
            // The cache keeps the categories in SORTNO order.
            QList<ExportMarketingCategory> categories;
            TMarkCatList &list = Cache()->dmMarketingCategories().MarketingCategories();
            for (int i = 0; i < list.Count(); ++i)
                categories.append({list.CatNos(i), list.CatNames(i)});
            return categories;
        };
        sources.segmentName = [](qint64 number) {
            const TdmPrivLabelSegCodesClient &segments = Cache()->dmPrivLabelSegCodes();
            const LookupList &names = segments.LumrSegItemList();
            const qsizetype index = names.indexOfObject(number);
            // A number missing from the list gives an empty name, and so does a negative one even
            // if the list holds an entry for it.
            return index < 0 || number < 0 ? QString() : names.text(index);
        };
        return sources;
    };
    return context;
}

void Register(const Context &context)
{
    ManagerWindowOpeners::Register(ExportItem, [context](QWidget *parent, ActiveManagerWindow &manager) {
        return openExport(context, parent, manager);
    });
}

void Unregister()
{
    // Registering an empty function under the same item replaces the opener stored by Register.
    ManagerWindowOpeners::Register(ExportItem, {});
}

} // namespace FileExportWindow
