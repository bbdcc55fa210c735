/*
 * Opens the file handoff wizard for a menu item and gathers what the wizard needs from the cache.
 * ContextOfCache returns two callbacks, one for the right and one for the data, and Register
 * stores them in the item's opener. They look up the cache on each call, so an opener registered
 * once follows whichever cache is current. The data is collected only after the right and the
 * manager frame have been checked.
 */
#include "features/reports/ui/submitfileopener.h"

#include "client/tkscache.h"
#include "features/query/ui/tfmmanager.h"
#include "features/query/ui/tfrquerymanager.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/reference/model/tmarketinglist.h"
#include "features/security/client/tloginsecurity.h"
#include "ui/activemanagerwindow.h"
#include "util/ksenvironment.h"

#include <QHash>

namespace {

const QString SubmitFileItem = QStringLiteral("SubmitFile1");

bool openWizard(const SubmitFileWindow::Context &context, QWidget *parent, ActiveManagerWindow &manager)
{
    // The right is the login's to the menu item, checked before the wizard reads anything.
    if (!context.mayRun(SubmitFileItem))
        return false;
    // Both casts give null for a manager or frame of another kind, and then the wizard does not
    // open.
    auto *managers = dynamic_cast<TfmManager *>(&manager);
    auto *frame = managers ? dynamic_cast<TfrQueryManager *>(managers->GetCurrentManagerFrame()) : nullptr;
    if (!frame)
        return false;
    TfmSubmitFileWizard wizard(context.sources(), parent);
    wizard.SetCurrentGrid(frame->gResults);
    // True means the wizard was accepted; cancelling gives the same false as a missing right.
    return wizard.exec() == QDialog::Accepted;
}

bool menuItemEnabled(const QString &item)
{
    // Without a cache no item is enabled.
    return Cache() && Cache()->MyLogin().MenuItemEnabled(item);
}

} // namespace

namespace SubmitFileWindow {

Context ContextOfCache()
{
    Context context;
    context.mayRun = menuItemEnabled;
    context.sources = [] {
        TfmSubmitFileWizard::Sources sources;
        TKSCache *cache = Cache();
        // With no cache the wizard gets default-constructed sources.
        if (!cache)
            return sources;
        // A pointer into the cache, not a copy: it must not be used once the cache is gone.
        sources.connection = &cache->DMAppServerClient();
        TLoginSecurity &login = cache->MyLogin();
        sources.loginName = login.LoginName();
        sources.userName = login.UserName();
        // Either setting is enough, and one holding only blanks counts as empty.
        sources.emailByDefault =
            !cache->KSPEnviron().DefEmailType.trimmed().isEmpty() || !login.DefEmailClient().trimmed().isEmpty();
        // Both rights are needed; a login with just one of the two items may not create mailers.
        sources.mayCreateMailers =
            menuItemEnabled(QStringLiteral("Mailer1")) && menuItemEnabled(QStringLiteral("Mailer2"));
        for (const LookupList::Item &branch : cache->dmSelectBranch().BranchIDs())
            sources.branchIds.append({branch.object, branch.text});
        // The cache keeps the categories in SORTNO order.
        TMarkCatList &categories = cache->dmMarketingCategories().MarketingCategories();
        for (int i = 0; i < categories.Count(); ++i)
            sources.marketingCategories.append({categories.CatNos(i), categories.CatNames(i)});
        // Read into a table of its own: a search of the cached list would sort it for everyone.
        QHash<qint64, QString> codeValues;
        const TMarketingList &codes = cache->dmMarketingCodes().MarketingList();
        for (int i = 0; i < codes.Count(); ++i)
            codeValues.insert(codes.Items(i).CodeID, codes.Items(i).CodeValue);
        // The table is captured by value, so the lookup works after this function returns and does
        // not see later changes to the cached list. An unknown number gives an empty text.
        sources.codeValueOf = [codeValues](qint64 codeNo) { return codeValues.value(codeNo); };
        return sources;
    };
    return context;
}

void Register(const Context &context)
{
    // The opener keeps its own copy of the context, so the caller's may go away after this call.
    ManagerWindowOpeners::Register(SubmitFileItem, [context](QWidget *parent, ActiveManagerWindow &manager) {
        return openWizard(context, parent, manager);
    });
}

void Unregister()
{
    // Replaces the opener with an empty one under the same item name.
    ManagerWindowOpeners::Register(SubmitFileItem, {});
}

} // namespace SubmitFileWindow
