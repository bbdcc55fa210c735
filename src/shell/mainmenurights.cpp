/*
 * Decides what a login sees and can use in the main menu. The rights pass first gives each item a
 * base answer from the command table and the login, then narrows it step by step, keeping its own
 * record of the answers because Qt's enabled state also depends on visibility. The login items are
 * a separate step that sets visibility and check marks, not rights. Settings that cannot be read
 * are logged there and do not stop the login.
 */
#include "shell/mainmenurights.h"

#include "client/tkscache.h"
#include "data/debuglog.h"
#include "features/reference/client/tprivatelabelid.h"
#include "features/security/client/tloginsecurity.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "platform/exception.h"
#include "shell/maincommandtable.h"
#include "ui/kspenviron.h"

#include <QAction>
#include <QCoreApplication>
#include <QHash>

void ApplyMainMenuRights(const MainMenuItems &menu, const MainCommandTable &commands, const TLoginSecurity &login,
                         TDMLocalAppMethods *methods)
{
    auto item = [&menu](const char *name) { return menu.item(QString::fromLatin1(name)); };
    // What the pass allows, kept here: a hidden item reads as disabled, whatever it was set to.
    QHash<QAction *, bool> passAllows;
    auto allow = [&](QAction *action, bool allowed) {
        passAllows.insert(action, allowed);
        action->setEnabled(allowed);
    };
    // Can only narrow: an item refused earlier stays refused even when `allowed` is true. An
    // action with no recorded answer counts as refused.
    auto andEnabled = [&](const char *name, bool allowed) {
        QAction *action = item(name);
        allow(action, passAllows.value(action) && allowed);
    };

    for (QAction *action : menu.items) {
        if (action->isSeparator())
            continue;
        // A submenu has no command of its own, so having a menu is enough; without this its whole
        // branch would be disabled.
        const bool hasCommand = action->menu() || commands.Has(action->objectName());
        allow(action, hasCommand && login.MenuItemEnabled(action->objectName()));
    }

    const bool loggedIn = methods && methods->LoggedIn();
    const bool syncCopy = loggedIn && methods->SyncCopyEnabled();
    andEnabled("XMLImport1", !syncCopy);
    andEnabled("DupeChecker1", !syncCopy);
    // Set directly, and only for a synchronised copy; otherwise the base answer stands.
    if (syncCopy)
        allow(item("PurgeCreditCards1"), false);

    item("Profile1")->setVisible(!login.DisableProfileManager());
    item("Activity1")->setVisible(!login.DisableActivityManager());
    item("ResCard1")->setVisible(!login.DisableResCardManager());
    item("Inventory1")->setVisible(!login.DisableInventoryManager());
    item("InventoryManager1")->setVisible(!login.DisableInventoryManager());
    item("Dashboard1")->setVisible(!login.DisableDashboard());
    // Copies the state set for ResCard1 above, so it has to come after that line.
    item("ResCard2")->setVisible(item("ResCard1")->isVisible());

    for (const char *report : {"ProfileReports1", "ActivityReports1", "ResCardReports1", "InventoryReports1",
                               "AuditReports1", "MergeToLabels1", "MergeToDocumentTemplates1"})
        andEnabled(report, !login.DisablePrintingFromQuery());

    // The two stand or fall together: with Export1 allowed and File2 refused, both end up
    // disabled. Reading isEnabled() instead would also disable File2 whenever Export1 is merely
    // hidden for the manager in front.
    const bool exportAndFile = passAllows.value(item("Export1")) && passAllows.value(item("File2"));
    allow(item("Export1"), exportAndFile);
    allow(item("File2"), exportAndFile);

    // Without a login the edition is looked up for number 0.
    const TPrivateLabelID editionId = GetPrivateLabelID(loggedIn ? methods->KSWPrivateLabelNo() : 0);
    item("LumerraCustomizePublications1")->setText(PrivateLabelCaptions(editionId) + u' ' + QCoreApplication::translate("TfmMain", "Customize Publications"));
    const bool lumerra = editionId == TPrivateLabelID::privLumerra;
    item("LumerraCustomizePublications1")->setVisible(lumerra);
    item("UtilsPrivLabelSep")->setVisible(lumerra);

    // These rights come on top of the base answer. Reminder1, Note1, Mailer1 and ResCard2 are set
    // again by MainManagerCommands when the New menu opens, so a changed rule has to be changed
    // there too.
    andEnabled("IndividualProfile1", login.AddIndividualProfileEnabled());
    andEnabled("CommercialProfile1", login.AddCommercialProfileEnabled());
    andEnabled("VendorProfile1", login.AddVendorProfileEnabled());
    andEnabled("AgentProfile1", login.AddAgentProfileEnabled());
    andEnabled("OtherProfile1", login.AddOtherProfileEnabled());
    andEnabled("Reminder1", login.AddReminderEnabled());
    andEnabled("Note1", login.AddNoteEnabled());
    andEnabled("Mailer1", login.AddMailerEnabled());
    andEnabled("ResCard2", login.AddResCardEnabled());
    andEnabled("Inventory1", login.AddInventoryEnabled());
    // The merge items have rights of their own: a login that may add reminders but not merge to
    // them gets Reminder1 enabled and Reminder2 disabled.
    andEnabled("Reminder2", login.MergeToReminderEnabled());
    andEnabled("Note2", login.MergeToNoteEnabled());
    andEnabled("Mailer2", login.MergeToMailerEnabled());
}

// --- record window registry ---------------------------------------------------------------------------

bool TeskarPccItemShown(TKSCache &cache)
{
    // Tested before MyLogin() is called, so the answer is simply false while the cache holds no
    // login.
    if (!cache.IsCreated(TKSCache::Item::MyLogin))
        return false;
    const TLoginSecurity &login = cache.MyLogin();
    if (!login.IsAdministratorLogin() && login.AuthorizationNo() != TLoginSecurity::AuthorizationManager)
        return false;
    // An Exception while reading the settings is logged and hides the item instead of reaching the
    // caller.
    try {
        TdmVelorSettingsClient &settings = cache.dmVelorSettings();
        settings.LoadVelorSettings();
        return !settings.TeskarPseudoCityList().isEmpty();
    } catch (const Exception &error) {
        DebugLog().Add(QStringLiteral("Main window: GDS profile PCC setting: ") + error.message());
        return false;
    }
}

void ApplyLoginMenuItems(const MainMenuItems &menu, const TLoginSecurity &login, TKSCache &cache,
                         const TKSEnvironment *environment)
{
    // The database administrator login (SYSDBA, or the administrator a new database is made with) keeps the
    // security groups and the card key; it and the agency's administrators keep the agency's logins.
    const bool administrator = login.IsAdministratorLogin();
    // Includes the administrator. A manager who is not one sees PurgeCreditCards1 and AutoUpdates,
    // but not UserGroupList1 or CreditCardEncryptionKey1.
    const bool manager = administrator || login.AuthorizationNo() == TLoginSecurity::AuthorizationManager;
    menu.item(QStringLiteral("UserLogins1"))->setVisible(login.AdministersLogins());
    menu.item(QStringLiteral("UserGroupList1"))->setVisible(administrator);
    menu.item(QStringLiteral("CreditCardEncryptionKey1"))->setVisible(administrator);
    // Every login of this program is an application login, whose password the agency's rules govern as
    // they govern the database's own users under embedded user authentication.
    menu.item(QStringLiteral("LoginSecuritySettings1"))->setVisible(true);
    menu.item(QStringLiteral("PurgeCreditCards1"))->setVisible(manager);
    menu.item(QStringLiteral("AutoUpdates"))->setVisible(manager);
    // If the setting cannot be read, TravelTypes1 keeps its present visibility and the button size
    // below is still applied.
    try {
        menu.item(QStringLiteral("TravelTypes1"))->setVisible(!cache.dmVelorSettings().HasVQZ());
    } catch (const Exception &error) {
        DebugLog().Add(QStringLiteral("Main window: shared back-office setting: ") + error.message());
    }

    // A null environment leaves both check marks alone; otherwise they are set as opposites, so
    // exactly one is checked.
    if (environment) {
        menu.item(QStringLiteral("BigButtons1"))->setChecked(environment->UseBigToolBtns);
        menu.item(QStringLiteral("SmallButtons1"))->setChecked(!environment->UseBigToolBtns);
    }
}
