// The main menu's commands that work on the manager in front, and the items that follow it.

#include "shell/mainmanagercommands.h"

#include "features/security/client/tloginsecurity.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/activemanagerwindow.h"
#include "ui/messagepresenter.h"
#include "ui/ttranslationmanager.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

namespace {

using Kind = ActiveManagerWindow::Kind;

// Looks `text` up in the TfmMain translation context. Qt hands the text back unchanged when that
// context has no entry for it, so rewording a string here loses its translation without any error.
QString mgrText(const char *text)
{
    return QCoreApplication::translate("TfmMain", text);
}

QString runQueryFirst()
{
    return mgrText("Please run a query first before using this feature");
}

// Unlike runQueryFirst(), this text is looked up by key in the translation manager, with the
// English words passed along. Merge to File and Submit File refuse with it; Export, Global Modify
// and the case converter use the shorter one.
QString runQueryWithRecordsFirst()
{
    return TranslationManager().LookupString(QStringLiteral("PLEASERUNQUERYFIRST_MSG"),
                                             QStringLiteral("You must first run a query that return record results."));
}

// Takes inventory in beside the query kinds, for row selection, saving a query and Merge to File;
// the commands meant for query kinds alone test IsQueryKind directly.
bool queryOrInventory(Kind kind)
{
    return ActiveManagerWindow::IsQueryKind(kind) || kind == Kind::Inventory;
}

} // namespace

// Binds item names to actions and finds the manager window anew whenever a command runs or is
// tested, so commands can be registered before that window exists and it can come and go later.
// The lambdas and the listener hold `this`, so this object has to live as long as they can be
// called.
void MainManagerCommands::Register(QMenu *newMenu)
{
    auto add = [this](const char *item, std::function<void(ActiveManagerWindow &)> action) {
        const QString name = QString::fromLatin1(item);
        m_host.commands.Register(
            name,
            [this, action = std::move(action)] {
                // The inner lambda refers to `action` and `manager` by reference, so runModal has
                // to call it before it returns. With no manager window the command does nothing.
                if (ActiveManagerWindow *manager = ActiveManagerWindow::Instance())
                    m_host.runModal([&] { action(*manager); });
            },
            [name] {
                const ActiveManagerWindow *manager = ActiveManagerWindow::Instance();
                return manager && manager->Serves(name);
            });
    };

    // The windows that work on the manager's result, once they have registered.
    for (const QString &item : ManagerWindowOpeners::Items()) {
        // The opener is looked up at each test and each run and is not kept here, so one that
        // registers after this loop still takes effect.
        m_host.commands.Register(
            item,
            [this, item] {
                ActiveManagerWindow *manager = ActiveManagerWindow::Instance();
                if (manager)
                    m_host.runModal([&] { runManagerWindow(item, *manager); });
            },
            [item] { return ActiveManagerWindow::Instance() && ManagerWindowOpeners::OpenerFor(item); });
    }

    // What the manager window does itself.
    add("InvertAll1", [](ActiveManagerWindow &m) { m.SelectRows(ActiveManagerWindow::RowSelection::Invert); });
    add("SelectAll1", [](ActiveManagerWindow &m) { m.SelectRows(ActiveManagerWindow::RowSelection::All); });
    add("UnselectAll1", [](ActiveManagerWindow &m) { m.SelectRows(ActiveManagerWindow::RowSelection::None); });
    // A false answer from ClickColumns() is raised as an exception, so the refusal is shown by
    // runModal like any other error of a command.
    add("Columns1", [](ActiveManagerWindow &m) {
        if (!m.ClickColumns())
            throw Exception(mgrText("Columns does not support manager"));
    });
    add("SaveViewAs1", [](ActiveManagerWindow &m) { m.SaveQuery(); });
    add("SaveWebSiteAs1", [](ActiveManagerWindow &m) { m.SaveWebSite(); });
    add("MergeToLabels1", [](ActiveManagerWindow &m) { m.MergeTo(ActiveManagerWindow::MergeTarget::Labels); });
    add("MergeToDocumentTemplates1",
        [](ActiveManagerWindow &m) { m.MergeTo(ActiveManagerWindow::MergeTarget::DocumentTemplates); });
    add("MergeToPNR1", [](ActiveManagerWindow &m) { m.MergeTo(ActiveManagerWindow::MergeTarget::Pnr); });
    add("MergeToEmail2", [](ActiveManagerWindow &m) { m.MergeTo(ActiveManagerWindow::MergeTarget::Email); });
    add("DupeChecker1", [](ActiveManagerWindow &m) { m.OpenDupeChecker(); });

    // New records through the manager window.
    for (const auto &[item, type] : {std::pair{"Reminder1", 0}, std::pair{"Note1", 1}, std::pair{"Mailer1", 2},
                                     std::pair{"Reminder2", 0}, std::pair{"Note2", 1}, std::pair{"Mailer2", 2}})
        add(item, [activityType = type](ActiveManagerWindow &m) { m.AddManagerRecord(Kind::Activity, activityType); });
    // These two kinds pass -1 where the activity items above pass their activity type, 0 to 2.
    add("ResCard2", [](ActiveManagerWindow &m) { m.AddManagerRecord(Kind::ResCard, -1); });
    add("Inventory1", [](ActiveManagerWindow &m) { m.AddManagerRecord(Kind::Inventory, -1); });

    // Windows: the manager window on each manager.
    for (const auto &[item, kind] :
         {std::pair{"Profile1", Kind::Profile}, std::pair{"Activity1", Kind::Activity},
          std::pair{"ResCard1", Kind::ResCard}, std::pair{"InventoryManager1", Kind::Inventory},
          std::pair{"InternetManager1", Kind::Internet}, std::pair{"HomeManager1", Kind::PartnerHome},
          std::pair{"Dashboard1", Kind::Dashboard}})
        add(item, [shown = kind](ActiveManagerWindow &m) { m.ShowManager(shown); });

    // Set after the registrations, so that a rights pass started by the listener finds these
    // commands in the table.
    ActiveManagerWindow::SetListener([this] { managerChanged(); });
    // The rule runs just before the menu appears and so sees the manager in front at that moment.
    // The window is the connection's context object, and the connection ends with it.
    QObject::connect(newMenu, &QMenu::aboutToShow, m_host.window, [this] { applyNewMenuRule(); });
}

// Refuses in two ways: a thrown Exception leaves the command and is shown by runModal, while
// inform() shows a message and lets the command end normally. The order of the checks decides
// which text the user sees when several would fail.
void MainManagerCommands::runManagerWindow(const QString &item, ActiveManagerWindow &manager)
{
    const ManagerWindowOpeners::Opener open = ManagerWindowOpeners::OpenerFor(item);
    if (!open)
        return;
    const Kind kind = manager.ActiveKind();
    const bool queryKind = ActiveManagerWindow::IsQueryKind(kind);
    auto inform = [this](const QString &text) { MessagePresenter::instance().showInformation(m_host.window, text); };
    // The literals below are in capitals, so the comparison ignores case, as the two list lookups
    // do.
    const QString name = item.toUpper();

    // Profile reports, and the current query of any manager, read the profile manager's result.
    if (ManagerWindowOpeners::ProfileReportItems().contains(item, Qt::CaseInsensitive)) {
        // Tested ahead of the kind in front: with the activity manager showing, a profile report
        // still opens if the profile manager's result is usable.
        if (!manager.ProfileResultUsableForReports())
            return inform(mgrText("Dupe Checker") + u' '
                          + TranslationManager().LookupString(
                              QStringLiteral("NOOPENQRYMESG"),
                              QStringLiteral("has no active query. Go to manager or run re-query.")));
        open(m_host.window, manager);
        return;
    }
    // An inventory report that has its column is not opened here; it goes on through the names
    // below and, matching none, reaches the last branch.
    if (ManagerWindowOpeners::InventoryReportItems().contains(item, Qt::CaseInsensitive)
        && !manager.InventoryDetailColumnPresent())
        return inform(mgrText("You need an Inventory Detail column on your Manager to run this report."));

    if (name == QLatin1String("EXPORT1")) {
        if (!queryKind)
            throw Exception(mgrText("File Export does not support manager"));
        // The rows the manager shows are its result whether or not they were counted.
        if (!manager.HasActiveResultSet())
            return inform(runQueryFirst());
        open(m_host.window, manager);
    } else if (name == QLatin1String("FILE2")) {
        if (!queryOrInventory(kind))
            throw Exception(mgrText("Merge to File does not support manager"));
        if (!manager.HasActiveResultSet())
            return inform(runQueryWithRecordsFirst());
        // The result set is closed only when the opener answers true and the manager asks for a
        // requery. It has to stay open until then, as the opener is handed the manager to work on.
        if (open(m_host.window, manager) && manager.IsMergeToRequery())
            manager.CloseResultSet();
    } else if (name == QLatin1String("SUBMITFILE1")) {
        // The one branch that also refuses an open result with 0 records. It does not test the
        // kind; ApplyItems() shows this item for the profile manager alone.
        if (!manager.HasActiveResultSet() || manager.RecordCount() == 0)
            return inform(runQueryWithRecordsFirst());
        open(m_host.window, manager);
    } else if (name == QLatin1String("GLOBALMODIFY1")) {
        if (!queryKind) {
            // ActiveName() is not asked when no manager is in front. An empty name gives the
            // shorter message, so the text never ends in "on" with nothing after it.
            const QString manName = kind == Kind::None ? QString() : manager.ActiveName();
            return inform(manName.isEmpty() ? mgrText("Cannot perform Global Modify")
                                            : mgrText("Cannot perform Global Modify on ") + manName);
        }
        if (!manager.HasActiveResultSet())
            return inform(runQueryFirst());
        open(m_host.window, manager);
    } else if (name == QLatin1String("CASECONVERTER1")) {
        if (!queryKind)
            throw Exception(mgrText("ActiveManager does not support GlobalCaseConverter"));
        if (!manager.HasActiveResultSet())
            return inform(runQueryFirst());
        open(m_host.window, manager);
    } else {
        // Items without a rule of their own open with no check of kind or result.
        open(m_host.window, manager);
    }
}

void MainManagerCommands::managerChanged()
{
    // Compares with the remembered state, so the rights pass runs when the manager window appears
    // or goes, and not at each switch from, say, profiles to activities. The flag is set before
    // the pass, so a nested call would not start another.
    const bool installed = ActiveManagerWindow::Instance() != nullptr;
    if (installed != m_managerInstalled) {
        m_managerInstalled = installed;
        // The manager commands became (un)available: the rights pass sets their items again.
        if (m_host.loginReady())
            m_host.rightsPass();
    }
    ApplyItems();
}

// Changes visibility only; whether an item is enabled is left to the rights pass and
// applyNewMenuRule(). Without a manager window the items stay as they were last set.
void MainManagerCommands::ApplyItems()
{
    ActiveManagerWindow *manager = ActiveManagerWindow::Instance();
    if (!manager)
        return;
    const Kind kind = manager->ActiveKind();
    const bool query = ActiveManagerWindow::IsQueryKind(kind);
    const bool queryOrInv = queryOrInventory(kind);
    const bool dupeTab = manager->DupeCheckTabActive();
    // The action is used without a null test, so each name passed here must exist in the menu.
    auto show = [this](const char *name, bool visible) { m_host.menuItem(QString::fromLatin1(name))->setVisible(visible); };

    for (const char *name : {"Edit1", "SelectAll1", "UnselectAll1", "InvertAll1", "N6"})
        show(name, queryOrInv);
    // The duplicate check tab takes away saving but not exporting: on a query kind with that tab
    // active, SaveViewAs1 is hidden while Export1 stays.
    const bool saveQuery = queryOrInv && !dupeTab;
    const bool saveWebSite = kind == Kind::Internet;
    show("SaveViewAs1", saveQuery);
    show("SaveWebSiteAs1", saveWebSite);
    // saveQuery already excludes the duplicate check tab, so the last test matters only for
    // saveWebSite.
    show("N1", (saveQuery || saveWebSite) && !dupeTab);
    show("Export1", query);
    // Wider than the merge targets below, because Merge to File accepts inventory as well.
    show("MergeTo1", queryOrInv);
    for (const char *name : {"MergeToLabels1", "MergeToDocumentTemplates1", "MergeToPNR1", "MergeToEmail2", "N18",
                             "N15", "Reminder2", "Note2", "Mailer2"})
        show(name, query);
    show("SubmitFile1", kind == Kind::Profile);
    show("HomeManager1", manager->PartnerHomeTabVisible());
}

// Needed beside the rights pass because that pass does not run when only the kind of manager
// changes.
void MainManagerCommands::applyNewMenuRule()
{
    ActiveManagerWindow *manager = ActiveManagerWindow::Instance();
    if (!manager || !m_host.loginReady())
        return;
    // Read only after loginReady() has answered true, since the login's rights are not there
    // before.
    const TLoginSecurity &login = m_host.cache()->MyLogin();
    const bool query = ActiveManagerWindow::IsQueryKind(manager->ActiveKind());
    auto allow = [&](const char *name, bool addRight) {
        const QString item = QString::fromLatin1(name);
        // Overwrites the enabled state completely, so the rights are tested again here. With
        // `query` alone, opening the menu would enable an item the login may not use.
        m_host.menuItem(item)->setEnabled(query && addRight && m_host.commands.Has(item) && login.MenuItemEnabled(item));
    };
    allow("Reminder1", login.AddReminderEnabled());
    allow("Note1", login.AddNoteEnabled());
    allow("Mailer1", login.AddMailerEnabled());
    allow("ResCard2", login.AddResCardEnabled());
}
