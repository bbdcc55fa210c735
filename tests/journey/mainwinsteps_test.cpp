// The main window's own commands: every menu item the administrator can choose opens what it names and
// closes again, and the items whose windows the program does not have yet stay disabled.

#include "agentsday.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

#include <map>

using namespace journey;

namespace {

// The commands that stay disabled until the program has their window, with the window each waits for.
const std::map<QString, QString> &waitingCommands()
{
    static const std::map<QString, QString> waiting{
        // File
        {QStringLiteral("Reminder1"), QStringLiteral("the activity windows")},
        {QStringLiteral("Note1"), QStringLiteral("the activity windows")},
        {QStringLiteral("Mailer1"), QStringLiteral("the activity windows")},
        {QStringLiteral("Export1"), QStringLiteral("TfmFileExport")},
        {QStringLiteral("XMLMailerImport1"), QStringLiteral("TdlgImportSetup")},
        {QStringLiteral("TravelHistoryImport1"), QStringLiteral("TdlgImportSetup")},
        // Reports: profiles
        {QStringLiteral("N1LineSumarry1"), QStringLiteral("TfmProf1LineListRep")},
        {QStringLiteral("N2LineSummary1"), QStringLiteral("TfmProf2LineListRep")},
        {QStringLiteral("N3LineSummary1"), QStringLiteral("TfmProf3LineListRep")},
        {QStringLiteral("Detailed1"), QStringLiteral("TfmProfDetailRep")},
        {QStringLiteral("MarketingCodeStats1"), QStringLiteral("TfmProfMCStats")},
        {QStringLiteral("ReferredByStats1"), QStringLiteral("TfmProfReferredByStat")},
        {QStringLiteral("GeographicStatistics1"), QStringLiteral("TfmProfGeoStats")},
        {QStringLiteral("BirthdayStatistics1"), QStringLiteral("TfmProfBdayStats")},
        {QStringLiteral("SpecialDateStatistics1"), QStringLiteral("TfmProfSpecDayStat")},
        {QStringLiteral("CompletedFieldStatistics1"), QStringLiteral("TfmProfFieldStats")},
        {QStringLiteral("UserStats2"), QStringLiteral("TfmProfileUserStat")},
        {QStringLiteral("ClientSurvey1"), QStringLiteral("TfmProfSurveyRepNonMDI")},
        {QStringLiteral("Summary2"), QStringLiteral("TfmProfTravelHistorySumRep")},
        {QStringLiteral("Detail2"), QStringLiteral("TfmProfTravelHistoryDetRep")},
        // Reports: activities, res cards, inventory
        {QStringLiteral("Summary1"), QStringLiteral("TfmActivityDialog, TfmActSummaryRep")},
        {QStringLiteral("Detail1"), QStringLiteral("TfmActivityDialog, TfmActDetailRep")},
        {QStringLiteral("UserStats1"), QStringLiteral("TfmActSortDialog, TfmActUserStats")},
        {QStringLiteral("FinalPaymentReport1"), QStringLiteral("TfmRescardDialog, TfmResFinalPymntRep")},
        {QStringLiteral("ReservationCycleReport1"), QStringLiteral("TfmRescardDialog, TfmResCycleRep")},
        {QStringLiteral("ServiceProviderActivity1"), QStringLiteral("TfmRescardDialog, TfmResSPActivityRep")},
        {QStringLiteral("VendorBookingReport1"), QStringLiteral("TfmRescardDialog, TfmResVendorBookRep")},
        {QStringLiteral("AgentBookingReport1"), QStringLiteral("TfmRescardDialog, TfmResAgentBookRep")},
        {QStringLiteral("ClientBookingReport1"), QStringLiteral("TfmRescardDialog, TfmResClientBookRep")},
        {QStringLiteral("AgentCloseRationReport1"), QStringLiteral("TfmRescardDialog, TfmResCloseRatioInvRep")},
        {QStringLiteral("AgentStatistics1"), QStringLiteral("TfmRescardDialog, TfmResAgentStatRep")},
        {QStringLiteral("N1LineSummary1"), QStringLiteral("the inventory manager, TfmInvClientList1LineRep")},
        {QStringLiteral("N2LineSummary2"), QStringLiteral("the inventory manager, TfmInvClientList2LineRep")},
        {QStringLiteral("N3LineSummary2"), QStringLiteral("the inventory manager, TfmInvClientList3LineRep")},
        {QStringLiteral("ResCardList1"), QStringLiteral("the inventory manager, TfmInvRescardListRep")},
        {QStringLiteral("PassengerList1"), QStringLiteral("the inventory manager, TfmInvPassengerListRep")},
        // Merge To
        {QStringLiteral("MergeToDocumentTemplates1"), QStringLiteral("TfmDocTempEdt")},
        {QStringLiteral("MergeToEmail2"), QStringLiteral("the merge-to-e-mail form")},
        {QStringLiteral("Reminder2"), QStringLiteral("the activity windows")},
        {QStringLiteral("Note2"), QStringLiteral("the activity windows")},
        {QStringLiteral("Mailer2"), QStringLiteral("the activity windows")},
        {QStringLiteral("File2"), QStringLiteral("Export1's TfmFileExport: the two are allowed together")},
        {QStringLiteral("SubmitFile1"), QStringLiteral("TfmSubmitFileWizard")},
        // Workstation defaults
        {QStringLiteral("Environment1"), QStringLiteral("TfmEnvironment")},
        {QStringLiteral("SpellChecker1"), QStringLiteral("TdmSpellChecker's configuration")},
        // Global defaults: general set-up
        {QStringLiteral("Invoice1"), QStringLiteral("TfmHeaderFooterSetup")},
        {QStringLiteral("TripProposal1"), QStringLiteral("TfmHeaderFooterSetup")},
        {QStringLiteral("Itinerary1"), QStringLiteral("TfmHeaderFooterSetup")},
        {QStringLiteral("TripStatement1"), QStringLiteral("TfmHeaderFooterSetup")},
        {QStringLiteral("Receipt1"), QStringLiteral("TfmHeaderFooterSetup")},
        {QStringLiteral("DocumentTemplates3"), QStringLiteral("TfmBasePageSetup")},
        {QStringLiteral("Reports2"), QStringLiteral("TfmBasePageSetup")},
        {QStringLiteral("RequiredIndividualProfileFields1"), QStringLiteral("TfmProfMandatory")},
        {QStringLiteral("RequiredCommercialProfileFields1"), QStringLiteral("TfmProfMandatory")},
        {QStringLiteral("RequiredVendorProfileFields1"), QStringLiteral("TfmProfMandatory")},
        {QStringLiteral("RequiredServiceProviderProfileFields1"), QStringLiteral("TfmProfMandatory")},
        {QStringLiteral("RequiredAgentProfileFields1"), QStringLiteral("TfmProfMandatory")},
        {QStringLiteral("RequiredOtherProfileFields1"), QStringLiteral("TfmProfMandatory")},
        {QStringLiteral("RequiredReminderFields1"), QStringLiteral("TfmActMandatory")},
        {QStringLiteral("RequiredNoteFields1"), QStringLiteral("TfmActMandatory")},
        {QStringLiteral("RequiredMailerFields1"), QStringLiteral("TfmActMandatory")},
        {QStringLiteral("ReqiredResCardFields1"), QStringLiteral("TfmResMandatory")},
        {QStringLiteral("CreditLimitPrompting1"), QStringLiteral("TfmCreditLimitPrompting")},
        {QStringLiteral("GroupList1"), QStringLiteral("TfmGroupSettings")},
        {QStringLiteral("UserDefinedFields1"), QStringLiteral("TfmUserDefFields")},
        {QStringLiteral("DocumentTemplates1"), QStringLiteral("TfmDocTempEdt")},
        {QStringLiteral("EmailSignatures1"), QStringLiteral("TfmEmailSigSetting")},
        // Global defaults: profile defaults
        {QStringLiteral("MarketingCategory1"), QStringLiteral("TfmMarketingCat")},
        {QStringLiteral("MarketingCodes1"), QStringLiteral("TfmMarketingItems")},
        {QStringLiteral("MoreFieldsCategories1"), QStringLiteral("TfmMoreFieldsCats")},
        {QStringLiteral("CommunicationDefaults1"), QStringLiteral("TfmCommDefs")},
        {QStringLiteral("DEFAULTFIELDVALUESFORNEWPROFILES1"), QStringLiteral("TfmNewProfFieldDefs")},
        {QStringLiteral("AutoCaseConvertSettings1"), QStringLiteral("TfmAutoSmartCap")},
        {QStringLiteral("ProfileColors1"), QStringLiteral("TfmProfColorTypes")},
        {QStringLiteral("ClientIDFieldSettings1"), QStringLiteral("TfmClientIDFields")},
        // Global defaults: res card defaults
        {QStringLiteral("TravelTypes1"), QStringLiteral("TfmTravelTypes")},
        {QStringLiteral("CurrencySetup1"), QStringLiteral("TfmCurrencySetup")},
        {QStringLiteral("DefaultFieldValuesforNewRescards1"), QStringLiteral("TfmNewRescardFieldDefs")},
        {QStringLiteral("RescardMoreFieldsCategories1"), QStringLiteral("TfmRescardMoreFieldsCat")},
        {QStringLiteral("RescardInsurancePromting1"), QStringLiteral("TfmInsurancePrompt")},
        {QStringLiteral("RescardServiceFee1"), QStringLiteral("TfmServiceFee")},
        {QStringLiteral("RescardTaxandCommissionDefaults1"), QStringLiteral("TfmTaxDefaults")},
        {QStringLiteral("InvoicingDefaults1"), QStringLiteral("TfmInvoiceDefault")},
        {QStringLiteral("HostCodes1"), QStringLiteral("TfmHostCode")},
        {QStringLiteral("TidewireLogin1"), QStringLiteral("TfmGlobalUserTidewire, issue #225")},
        {QStringLiteral("AutoUpdateSettings1"), QStringLiteral("TfmResAutoUpdate")},
        // Global defaults: PNR, manager and other settings
        {QStringLiteral("HomePageURL1"), QStringLiteral("TfmPrivLabelHomePage")},
        {QStringLiteral("DashboardSettings1"), QStringLiteral("TfmDashSettings")},
        {QStringLiteral("ClientSurveySettings1"), QStringLiteral("TfmClientSurveyMaketing")},
        {QStringLiteral("ReminderAlarmSettings1"), QStringLiteral("TfmGlobalReminderAlarmSettings")},
        {QStringLiteral("AutomaticQuerySettings1"), QStringLiteral("TfmAutoQuerySettings")},
        // Utilities
        {QStringLiteral("Branch1"), QStringLiteral("TfmBranchAdmin")},
        {QStringLiteral("GlobalModify1"), QStringLiteral("TfmGlobalModify")},
        {QStringLiteral("CaseConverter1"), QStringLiteral("TfmGlobalCaseConverter")},
        {QStringLiteral("TidewireProviders1"), QStringLiteral("TfmTWProviders, issue #225")},
        {QStringLiteral("LumerraCustomizePublications1"), QStringLiteral("TfmLumrCustPubList")},
    };
    return waiting;
}

// Items the walk leaves alone: they end the session, or hand an address to the desktop's browser.
bool leftAlone(const QString &item)
{
    static const QStringList items{QStringLiteral("Login1"), QStringLiteral("LogOut1"), QStringLiteral("Exit1"),
                                   QStringLiteral("Contents1"), QStringLiteral("ReleaseNotes1")};
    return items.contains(item, Qt::CaseInsensitive);
}

// A caption made of a bare column name (PROFILE_LINKNO) rather than words.
bool bareColumnName(const QString &caption)
{
    static const QRegularExpression bare(QStringLiteral("^[A-Z][A-Z0-9]*_[A-Z0-9_]+$"));
    return bare.match(caption.trimmed()).hasMatch();
}

// The captions of the grids and lists `window` shows that are empty or bare column names.
QStringList uncaptionedColumns(const QWidget *window)
{
    QStringList found;
    const auto look = [&](const QAbstractItemView *view, const QHeaderView *header) {
        if (!view->isVisibleTo(window) || !header || header->isHidden() || !view->model())
            return;
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            const QString caption = view->model()->headerData(column, Qt::Horizontal).toString();
            if (caption.trimmed().isEmpty() || bareColumnName(caption))
                found << view->objectName() + QStringLiteral(":") + QString::number(column) + QStringLiteral("=")
                             + caption;
        }
    };
    for (const QTableView *table : window->findChildren<QTableView *>())
        look(table, table->horizontalHeader());
    for (const QTreeView *tree : window->findChildren<QTreeView *>())
        look(tree, tree->isHeaderHidden() ? nullptr : tree->header());
    return found;
}

/*
 * Runs `act` (choosing a menu item) and closes what it opens as a user does: each modal dialog in turn
 * with Escape (a message box with its default button), each new record window with its frame's close.
 * Answers the object names of what showed, with the grid columns shown without a caption.
 */
struct Opened
{
    QStringList windows;
    QStringList uncaptioned;
};

Opened actAndCloseWhatOpens(QMainWindow &main, const std::function<void()> &act)
{
    Opened opened;
    QMdiArea *workspace = main.findChild<QMdiArea *>();
    QList<QMdiSubWindow *> before = workspace->subWindowList();
    QList<QWidget *> shownBefore;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            shownBefore << window;
    QTimer closer;
    closer.setInterval(20);
    QPointer<QWidget> last;
    int ticksOnSame = 0;
    QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        if (dialog != last) {
            last = dialog;
            ticksOnSame = 0;
            opened.windows << dialog->objectName();
            opened.uncaptioned << uncaptionedColumns(dialog);
        }
        // A message box is answered, and kept, by the day's Messages.
        if (qobject_cast<QMessageBox *>(dialog))
            return;
        // Escape, as a user leaves a dialog; one that asks first gets its question answered the next tick.
        if (ticksOnSame++ % 10 == 0)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else if (ticksOnSame > 50)
            static_cast<QDialog *>(dialog)->reject();
    });
    closer.start();
    act();
    settle();
    closer.stop();
    for (QMdiSubWindow *window : workspace->subWindowList()) {
        if (before.contains(window) || window->objectName() == QLatin1String("fmManagerWindow"))
            continue;
        opened.windows << (window->widget() ? window->widget()->objectName() : window->objectName());
        opened.uncaptioned << uncaptionedColumns(window);
        closer.start();
        window->close();
        settle();
        closer.stop();
    }
    // A window of its own beside the main window (the alarm window): it closes as the user closes it.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (!window->isVisible() || shownBefore.contains(window) || window == &main
            || (type != Qt::Window && type != Qt::Dialog) || window->isModal())
            continue;
        opened.windows << window->objectName();
        opened.uncaptioned << uncaptionedColumns(window);
        window->close();
        settle();
    }
    return opened;
}

// The captions from the menu bar to `item`, for the messages.
QString menuPath(const QAction *item)
{
    QStringList path{item->text().remove(u'&')};
    for (const QObject *up = item->parent(); up; up = up->parent())
        if (const auto *menu = qobject_cast<const QMenu *>(up); menu && menu->menuAction())
            path.prepend(menu->title().remove(u'&'));
    return path.join(QStringLiteral(" > "));
}

} // namespace

// The administrator walks every menu: each command she can choose opens its window or says why it cannot
// run now, and everything closes again; a command the program has no window for yet stays disabled.
TEST_F(Journey, every_menu_command_acts_or_waits_for_its_window)
{
    Day day;
    ASSERT_NE(profileManager(), nullptr);
    QStringList disabled;
    int acted = 0;
    for (QAction *item : menuCommands(*day.main)) {
        if (item->menu() || item->isSeparator())
            continue;
        const QString name = item->objectName();
        const bool waiting = waitingCommands().count(name) > 0;
        SCOPED_TRACE(menuPath(item).toStdString());
        if (!item->isEnabled()) {
            if (item->isVisible()) {
                EXPECT_TRUE(waiting) << name.toStdString() << " is disabled for the administrator";
            }
            continue;
        }
        EXPECT_FALSE(waiting) << name.toStdString() << " acts now: take it off the waiting list";
        if (!item->isVisible() || leftAlone(name))
            continue;
        day.messages.clear();
        const Opened opened = actAndCloseWhatOpens(*day.main, [item] { item->trigger(); });
        ++acted;
        // It acts: a window, a message, or a change in place (a selection, the buttons, the manager in front).
        static const QStringList inPlace{QStringLiteral("InvertAll1"), QStringLiteral("SelectAll1"),
                                         QStringLiteral("UnselectAll1"), QStringLiteral("BigButtons1"),
                                         QStringLiteral("SmallButtons1"), QStringLiteral("Profile1"),
                                         QStringLiteral("Activity1"), QStringLiteral("ResCard1"),
                                         QStringLiteral("InternetManager1"), QStringLiteral("Dashboard1"),
                                         QStringLiteral("InventoryManager1")};
        EXPECT_TRUE(!opened.windows.isEmpty() || !day.messages.seen().isEmpty() || inPlace.contains(name))
            << name.toStdString() << " did nothing";
        EXPECT_EQ(opened.uncaptioned, QStringList()) << name.toStdString() << " shows " << opened.windows.join(u',').toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << name.toStdString() << " left a dialog open";
    }
    EXPECT_GT(acted, 20) << "the administrator's commands were chosen";
    // The program still works after the walk: the client is found as before.
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Profile Manager")});
    QWidget *profiles = profileManager();
    ASSERT_NE(profiles, nullptr);
    EXPECT_GE(findClientInLevel1(profiles), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
