#include "shell/tfmmain.h"

#include "ui/activemanagerwindow.h"

#include "client/tdmappserverclient.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "client/tkscache.h"
#include "features/settings/client/settingscache.h"
#include "data/debuglog.h"
#include "features/profiles/client/profileopener.h"
#include "platform/exception.h"
#include "platform/registry.h"
#include "ui/mainmanagerwindow.h"
#include "features/reference/client/tprivatelabelid.h"
#include "features/security/client/tloginsecurity.h"
#include "shell/featureregistration.h"
#include "shell/mainmenutree.h"
#include "shell/tfmabout.h"
#include "shell/tfmasktoclose.h"
#include "ui/attachmentwatchingwindow.h"
#include "ui/hyperlabel.h"
#include "ui/formstatereg.h"
#include "ui/kspenviron.h"
#include "ui/messagepresenter.h"
#include "ui/tfmbasetransactionrecord.h"
#include "util/lookupstring.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TfmMain", text);
}

// Items that stay usable while a query runs: the window itself, the
// workstation settings and the help.
const QStringList ExcludedFromQueryLockOut{
    QStringLiteral("TfmMain"),          QStringLiteral("WorkstationDefaults1"), QStringLiteral("Environment1"),
    QStringLiteral("SpellChecker1"),    QStringLiteral("ToolBarButtons1"),      QStringLiteral("BigButtons1"),
    QStringLiteral("SmallButtons1"),    QStringLiteral("Help1"),                QStringLiteral("Contents1"),
    QStringLiteral("Version1"),
};

// Menus and items that need a login.
const QStringList LoggedOutDisabled{
    QStringLiteral("Edit1"),     QStringLiteral("Reports1"),    QStringLiteral("MergeTo1"),
    QStringLiteral("WorkstationDefaults1"), QStringLiteral("GlobalDefaults1"), QStringLiteral("Utilities1"),
    QStringLiteral("Windows1"),  QStringLiteral("New1"),        QStringLiteral("Export1"),
    QStringLiteral("SaveViewAs1"), QStringLiteral("XMLImport1"), QStringLiteral("LogOut1"),
};

QString clockText()
{
    const QLocale locale;
    return locale.toString(QDateTime::currentDateTime(),
                           locale.dateFormat(QLocale::ShortFormat) + u' ' + locale.timeFormat(QLocale::LongFormat));
}

QString alarmTypeCaption(TAlarmType type)
{
    switch (type) {
    case TAlarmType::atGlobalDisabled:
        return tr("Global : Disabled");
    case TAlarmType::atGlobalIBEvents:
        return tr("Global : IBEvents");
    case TAlarmType::atGlobalPolling:
        return tr("Global : Polling");
    case TAlarmType::atLocalIBEvents:
        return tr("Environment : IBEvents");
    case TAlarmType::atLocalPolling:
        return tr("Environment : Polling");
    case TAlarmType::atLocalDisabled:
        return tr("Environment : Disabled");
    case TAlarmType::atOverrideWithPolling:
        return tr("Polling");
    case TAlarmType::atUnknown:
        break;
    }
    return {};
}

bool isSeparatorNode(const MainMenuNode &node)
{
    return QLatin1String(node.caption) == QLatin1String("-");
}

} // namespace

RoomPlacement PlaceNewRecordWindow(const QRect &form, const MainFrameLayout &frame)
{
    RoomPlacement placement{form, frame.client};
    QRect &f = placement.form;
    if (form.left() + form.width() < frame.rightPanelLeft)
        f.moveLeft((frame.rightPanelLeft - form.width()) / 2 - 1);
    else
        f.moveLeft(0);
    if (form.top() + form.height() + frame.statusBarHeight + 1 < frame.statusBarTop)
        f.moveTop((frame.statusBarTop - form.height() - 1) / 2 - 1);
    else
        f.moveTop(0);

    const int neededWidth = f.left() + f.width() + frame.rightPanelWidth + 5;
    if (neededWidth > placement.client.width())
        placement.client.setWidth(neededWidth);
    const int neededHeight = f.top() + f.height() + frame.statusBarHeight + 5;
    if (neededHeight > placement.client.height())
        placement.client.setHeight(neededHeight);
    return placement;
}

TfmMain::TfmMain(QWidget *parent)
    : QMainWindow(parent)
    , m_factory(std::make_unique<TdmClientDMFactory>())
    , m_excludedFromDisabledComponents(ExcludedFromQueryLockOut)
{
    setObjectName(QStringLiteral("TfmMain"));
    qApp->installEventFilter(this);
    // A saved look-up list drops the manager's query windows, which build their pick lists again.
    MainManagerWindow::RegisterQueryFormsDropper([this] {
        if (MainManagerWindow *manager = managerWindow())
            manager->FreeQueryForms();
    });
    RecordWindowRegistry::SetInstance(this);
    // Coming back to the program may find attachments that were edited meanwhile.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && ConnectionOpen())
            CheckAttachmentsChanged();
    });
    // What the cache makes beyond its own table, the features registered at start-up.
    RegisterFeatureClients();
    m_cache = std::make_unique<TKSCache>();
    RegisterFeatureWindows();
    for (const DesktopFeature &feature : DesktopFeatures::All()) {
        if (feature.install)
            feature.install(*this);
    }
    m_cache->SetdmFactory(m_factory.get());

    m_hcUserDefine = new THyperControler(this);
    m_hcUserDefine->SetMasterColor(Qt::blue);
    m_hcUserDefine->SetOnMasterLabelClick([this](THyperLabel *label, QStringList &buffer, bool &valid) {
        hcUserDefineMasterLabelClick(label, buffer, valid);
    });

    auto *client = new QWidget(this);
    auto *clientLayout = new QHBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    m_mdiArea = new QMdiArea(client);
    m_mdiArea->setObjectName(QStringLiteral("MdiArea"));
    // A window that closes hands the front to the one that was in front before it, the one it came from.
    m_mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // A record window that cannot shrink to the area is scrolled to, never left out of reach.
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pnRightBorder = new QWidget(client);
    m_pnRightBorder->setObjectName(QStringLiteral("pnRightBorder"));
    m_pnRightBorder->setFixedWidth(4);
    clientLayout->addWidget(m_mdiArea, 1);
    clientLayout->addWidget(m_pnRightBorder);
    setCentralWidget(client);

    buildMenus();
    buildStatusBar();
    registerCommands();
    applyCommandAvailability();

    MenuItem(QStringLiteral("IndividualProfile1"))->setText(tr("Leisure Profile"));
    MenuItem(QStringLiteral("CommercialProfile1"))->setText(tr("Corporate Profile"));
    MenuItem(QStringLiteral("RequiredIndividualProfileFields1"))->setText(tr("Required Leisure Profile Fields"));
    MenuItem(QStringLiteral("RequiredCommercialProfileFields1"))->setText(tr("Required Corporate Profile Fields"));

    SetLoggedOutMenus();
    setWindowTitle(QStringLiteral("Kestrovane"));
    resize(1024, 720);
}

TfmMain::~TfmMain()
{
    MainManagerWindow::RegisterQueryFormsDropper({});
    // The manager window works on the session and the cache released below.
    closeManagerWindow();
    // Record windows still open (the program ends without a log out) hold modules on the session and the
    // factory released below: they go first, and the openers and services they were opened with after them
    // (the receipts' look-up module runs on the connection manager that goes below).
    freeRecordWindows();
    releaseLoginParts();
    // The session goes before the factory whose manager it runs on.
    try {
        ReleaseSession();
    } catch (const std::exception &error) {
        DebugLog().Add(QStringLiteral("Main window: releasing the session failed: ") + QString::fromUtf8(error.what()));
    }
    ActiveManagerWindow::SetListener({});
    for (auto feature = DesktopFeatures::All().rbegin(); feature != DesktopFeatures::All().rend(); ++feature) {
        if (feature->uninstall)
            feature->uninstall();
    }
    if (RecordWindowRegistry::Instance() == this)
        RecordWindowRegistry::SetInstance(nullptr);
    m_cache.reset();
    m_factory.reset();
}

void TfmMain::buildMenus()
{
    std::function<void(QMenu *, const std::vector<MainMenuNode> &)> addItems;
    auto record = [this](QAction *action, const char *name) {
        action->setObjectName(QString::fromLatin1(name));
        m_menuItems << action;
        m_menuItemsByName.insert(QString::fromLatin1(name).toUpper(), action);
    };
    addItems = [&](QMenu *menu, const std::vector<MainMenuNode> &nodes) {
        for (const MainMenuNode &node : nodes) {
            if (isSeparatorNode(node)) {
                record(menu->addSeparator(), node.name);
            } else if (!node.items.empty()) {
                QMenu *sub = menu->addMenu(QString::fromUtf8(node.caption));
                sub->setObjectName(QString::fromLatin1(node.name));
                record(sub->menuAction(), node.name);
                addItems(sub, node.items);
            } else {
                QAction *item = menu->addAction(QString::fromUtf8(node.caption));
                record(item, node.name);
                connect(item, &QAction::triggered, this,
                        [this, name = QString::fromLatin1(node.name)] { m_commands.Run(name); });
            }
        }
    };
    for (const MainMenuNode &top : MainMenuTree()) {
        QMenu *menu = menuBar()->addMenu(QString::fromUtf8(top.caption));
        menu->setObjectName(QString::fromLatin1(top.name));
        record(menu->menuAction(), top.name);
        addItems(menu, top.items);
        if (QLatin1String(top.name) == QLatin1String("Windows1"))
            m_windowsMenu = menu;
    }

    for (const char *hidden : {"SelectAll1", "UnselectAll1", "N6", "LumerraCustomizePublications1"})
        MenuItem(QString::fromLatin1(hidden))->setVisible(false);
    QAction *exit = MenuItem(QStringLiteral("Exit1"));
    exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    exit->setStatusTip(tr("Exit application"));
}

void TfmMain::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("sbMain"));
    m_pmStatus = new QMenu(this);
    m_pmStatus->setObjectName(QStringLiteral("pmStatus"));

    auto addPane = [&](const char *name, const char *menuName, const char *menuCaption) {
        auto *pane = new QLabel(bar);
        pane->setObjectName(QString::fromLatin1(name));
        bar->addWidget(pane);
        m_panes.insert(QString::fromLatin1(name), pane);
        if (menuName) {
            QAction *toggle = m_pmStatus->addAction(tr(menuCaption));
            toggle->setObjectName(QString::fromLatin1(menuName));
            toggle->setCheckable(true);
            toggle->setChecked(true);
            connect(toggle, &QAction::toggled, this, [this, pane](bool on) {
                pane->setVisible(on);
                layoutStatusPanes();
            });
        }
        return pane;
    };
    addPane("pnLoginName", "LoginName1", "Login Name");
    addPane("pnDatabasePath", "Database1", "Database");
    addPane("pnMemory", "MemoryResource1", "Memory Resource Meter");
    addPane("pnClock", "CalendarClock1", "Calendar/Clock");
    QLabel *alarms = addPane("pnAlarms", "AlarmsIndicator1", "Alarms Indicator");
    m_alarmGlyph = new QLabel(bar);
    m_alarmGlyph->setObjectName(QStringLiteral("pnAlarmsGlyph"));
    const int glyphSize = style()->pixelMetric(QStyle::PM_SmallIconSize);
    m_alarmGlyph->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(glyphSize, glyphSize));
    m_alarmGlyph->setToolTip(tr("Alarms"));
    m_alarmGlyph->hide();
    bar->addWidget(m_alarmGlyph);
    m_alarmBlink = new QTimer(this);
    m_alarmBlink->setInterval(500);
    connect(m_alarmBlink, &QTimer::timeout, alarms, [alarms] {
        alarms->setStyleSheet(alarms->styleSheet().isEmpty() ? QStringLiteral("color: red") : QString());
    });
    addPane("spAlarmType", nullptr, nullptr);
    alarms->setText(tr("Alarms"));
    // The meters have no figures to show; the memory pane only holds its place.
    m_panes.value(QStringLiteral("pnMemory"))->setVisible(false);
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this,
            [this, bar](const QPoint &at) { m_pmStatus->popup(bar->mapToGlobal(at)); });

    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this,
            [this] { m_panes.value(QStringLiteral("pnClock"))->setText(clockText()); });
}

void TfmMain::showAbout()
{
    TfmAboutKS about(this);
    if (m_loggedIn)
        about.SetCache(m_cache.get());
    about.ShowAbout();
}

QAction *TfmMain::MenuItem(const QString &name) const
{
    return m_menuItemsByName.value(name.toUpper());
}

QList<QAction *> TfmMain::MenuItems() const
{
    return m_menuItems;
}

QLabel *TfmMain::StatusPane(const QString &name) const
{
    return m_panes.value(name);
}

void TfmMain::SetLoggedOutMenus()
{
    for (const QString &name : LoggedOutDisabled)
        MenuItem(name)->setEnabled(false);
    m_panes.value(QStringLiteral("pnLoginName"))->clear();
    m_panes.value(QStringLiteral("pnDatabasePath"))->clear();
}

void TfmMain::ProcessMyLogin()
{
    TLoginSecurity &login = m_cache->MyLogin();
    auto item = [this](const char *name) { return MenuItem(QString::fromLatin1(name)); };
    // What the pass allows, kept here: a hidden item reads as disabled, whatever it was set to.
    QHash<QAction *, bool> passAllows;
    auto allow = [&](QAction *action, bool allowed) {
        passAllows.insert(action, allowed);
        action->setEnabled(allowed);
    };
    auto andEnabled = [&](const char *name, bool allowed) {
        QAction *action = item(name);
        allow(action, passAllows.value(action) && allowed);
    };

    for (QAction *action : std::as_const(m_menuItems)) {
        if (action->isSeparator())
            continue;
        const bool hasCommand = action->menu() || m_commands.Has(action->objectName());
        allow(action, hasCommand && login.MenuItemEnabled(action->objectName()));
    }

    bool syncCopy = false;
    if (TDMLocalAppMethods *methods = m_factory->dmLocalAppMethods(); methods && methods->LoggedIn())
        syncCopy = methods->SyncCopyEnabled();
    andEnabled("XMLImport1", !syncCopy);
    andEnabled("DupeChecker1", !syncCopy);
    if (syncCopy)
        allow(item("PurgeCreditCards1"), false);

    item("Profile1")->setVisible(!login.DisableProfileManager());
    item("Activity1")->setVisible(!login.DisableActivityManager());
    item("ResCard1")->setVisible(!login.DisableResCardManager());
    item("Inventory1")->setVisible(!login.DisableInventoryManager());
    item("InventoryManager1")->setVisible(!login.DisableInventoryManager());
    item("Dashboard1")->setVisible(!login.DisableDashboard());
    item("ResCard2")->setVisible(item("ResCard1")->isVisible());

    for (const char *report : {"ProfileReports1", "ActivityReports1", "ResCardReports1", "InventoryReports1",
                               "AuditReports1", "MergeToLabels1", "MergeToDocumentTemplates1"})
        andEnabled(report, !login.DisablePrintingFromQuery());

    const bool exportAndFile = passAllows.value(item("Export1")) && passAllows.value(item("File2"));
    allow(item("Export1"), exportAndFile);
    allow(item("File2"), exportAndFile);

    int edition = 0;
    if (TDMLocalAppMethods *methods = m_factory->dmLocalAppMethods(); methods && methods->LoggedIn())
        edition = methods->KSWPrivateLabelNo();
    const TPrivateLabelID editionId = GetPrivateLabelID(edition);
    item("LumerraCustomizePublications1")->setText(PrivateLabelCaptions(editionId) + u' ' + tr("Customize Publications"));
    const bool lumerra = editionId == TPrivateLabelID::privLumerra;
    item("LumerraCustomizePublications1")->setVisible(lumerra);
    item("UtilsPrivLabelSep")->setVisible(lumerra);
    applyTeskarPccRule();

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
    andEnabled("Reminder2", login.MergeToReminderEnabled());
    andEnabled("Note2", login.MergeToNoteEnabled());
    andEnabled("Mailer2", login.MergeToMailerEnabled());
    applyManagerItems();
}

// --- record window registry ---------------------------------------------------------------------------

TfmBaseTransactionRecord *TfmMain::GetForm(const char *className, qint64 recNo) const
{
    for (QAction *item : m_windowsMenu->actions()) {
        auto *form = qobject_cast<TfmBaseTransactionRecord *>(item->parent());
        if (form && form->inherits(className) && form->RecordNo() == recNo)
            return form;
    }
    return nullptr;
}

TfmBaseTransactionRecord *TfmMain::GetProfileForm(qint64 recNo) const
{
    return GetForm("TfmBaseProfile", recNo);
}

bool TfmMain::ProfileHasTravelerOpen(qint64 profileNo) const
{
    for (QAction *item : m_windowsMenu->actions()) {
        auto *form = qobject_cast<TfmBaseTransactionRecord *>(item->parent());
        if (form && form->inherits("TfmTravelerDSP") && form->property("ParentProfileNo").toLongLong() == profileNo)
            return true;
    }
    return false;
}

TfmBaseTransactionRecord *TfmMain::GetTravelerForm(qint64 recNo, qint64 parentProfileNo) const
{
    for (QAction *item : m_windowsMenu->actions()) {
        auto *form = qobject_cast<TfmBaseTransactionRecord *>(item->parent());
        if (form && form->inherits("TfmTravelerDSP") && form->RecordNo() == recNo
            && form->property("ParentProfileNo").toLongLong() == parentProfileNo)
            return form;
    }
    return nullptr;
}

void TfmMain::CheckAttachmentsChanged()
{
    for (QAction *item : m_windowsMenu->actions()) {
        if (auto *window = dynamic_cast<AttachmentWatchingWindow *>(item->parent()))
            window->CheckAttachmentsChanged();
    }
}

bool TfmMain::HaveProfileOpen(qint64 recNo) const
{
    return GetForm("TfmProfileDSP", recNo) != nullptr;
}

void TfmMain::DisableAllProfileParentDataSets()
{
    if (ProfileOpener *opener = ProfileOpener::Instance())
        opener->DisableAllProfileParentDataSets();
}

TfmBaseTransactionRecord *TfmMain::BringToFrontProfile(qint64 recNo)
{
    TfmBaseTransactionRecord *form = GetProfileForm(recNo);
    if (form)
        form->WindowMenuItem()->trigger();
    return form;
}

QWidget *TfmMain::BringProfileWindowToFront(qint64 recNo)
{
    return BringToFrontProfile(recNo);
}

TfmBaseTransactionRecord *TfmMain::BringToFrontTraveler(qint64 recNo, qint64 parentProfileNo)
{
    BringToFrontProfile(parentProfileNo);
    TfmBaseTransactionRecord *form = GetTravelerForm(recNo, parentProfileNo);
    if (form)
        form->WindowMenuItem()->trigger();
    return form;
}

MainFrameLayout TfmMain::FrameLayout() const
{
    const int top = menuBar()->isVisible() ? menuBar()->height() : 0;
    MainFrameLayout frame;
    frame.rightPanelLeft = m_pnRightBorder->mapTo(this, QPoint(0, 0)).x();
    frame.rightPanelWidth = m_pnRightBorder->width();
    frame.statusBarTop = statusBar()->y() - top;
    frame.statusBarHeight = statusBar()->height();
    frame.client = QSize(width(), height() - top);
    return frame;
}

void TfmMain::FitIntoMdiArea(QMdiSubWindow *window) const
{
    if (window->isMaximized() || window->isMinimized())
        return;
    const QSize area = m_mdiArea->viewport()->size();
    if (area.isEmpty())
        return;
    // A record window larger than the area is made as small as it allows, then kept inside from the top left,
    // so that its own buttons stay in reach.
    QRect place = window->geometry();
    const QSize minimum = window->minimumSizeHint().expandedTo(window->minimumSize());
    place.setWidth(std::max(std::min(place.width(), area.width()), minimum.width()));
    place.setHeight(std::max(std::min(place.height(), area.height()), minimum.height()));
    place.moveLeft(std::max(0, std::min(place.left(), area.width() - place.width())));
    place.moveTop(std::max(0, std::min(place.top(), area.height() - place.height())));
    if (place != window->geometry())
        window->setGeometry(place);
}

void TfmMain::RestoreFramePlace()
{
    const TKSEnvironment *environment = KSPEnviron();
    const QString key = environment ? environment->GetMAINFORMREGKEY() : QString();
    try {
        if (!key.isEmpty() && Registry::keyExists(HKEY_CURRENT_USER, key)) {
            TFormStateReg place(this);
            place.SetRegPath(key);
            place.LoadState();
            return;
        }
    } catch (const Exception &error) {
        DebugLog().Add(QStringLiteral("Main window: saved place: ") + error.message());
    }
    // The first time, the window takes the screen's work area, and opens maximized on it.
    if (const QScreen *target = screen() ? screen() : QGuiApplication::primaryScreen())
        setGeometry(target->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TfmMain::SaveFramePlace()
{
    const TKSEnvironment *environment = KSPEnviron();
    if (!environment || environment->LoginName().isEmpty() || !isVisible())
        return;
    try {
        TFormStateReg place(this);
        place.SetRegPath(environment->GetMAINFORMREGKEY());
        place.SaveState();
    } catch (const Exception &error) {
        DebugLog().Add(QStringLiteral("Main window: saving its place: ") + error.message());
    }
}

void TfmMain::MakeRoomFor(QWidget *form)
{
    QWidget *window = form;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        window = sub;
    // The window active before this one decides; a maximized one leaves no room to arrange.
    QMdiSubWindow *active = m_mdiArea->currentSubWindow();
    if (active == window) {
        active = nullptr;
        const QList<QMdiSubWindow *> history = m_mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = history.crbegin(); it != history.crend(); ++it) {
            if (*it != window && (*it)->isVisible()) {
                active = *it;
                break;
            }
        }
    }
    if (!active || active->isMaximized())
        return;

    const MainFrameLayout frame = FrameLayout();
    const RoomPlacement placement = PlaceNewRecordWindow(window->geometry(), frame);
    window->setGeometry(placement.form);
    if (placement.client != frame.client)
        resize(width() + placement.client.width() - frame.client.width(),
               height() + placement.client.height() - frame.client.height());
}

// --- status bar and alarms -----------------------------------------------------------------------------

void TfmMain::UpdateStatusBar()
{
    QLabel *login = m_panes.value(QStringLiteral("pnLoginName"));
    if (m_loggedIn || (m_cache && m_cache->IsCreated(TKSCache::Item::MyLogin)))
        login->setText(u' ' + tr("Login Name") + u'=' + m_cache->MyLogin().LoginName());
    QLabel *alarmType = m_panes.value(QStringLiteral("spAlarmType"));
    if (ConnectionOpen() && m_loggedIn) {
        try {
            const QString caption = alarmTypeCaption(GetAlarmType(*m_cache));
            alarmType->setText(caption);
            alarmType->setToolTip(tr("Alarms are set to ") + caption);
        } catch (const std::exception &error) {
            DebugLog().Add(QStringLiteral("Main window: alarm type: ") + QString::fromUtf8(error.what()));
        }
    } else {
        alarmType->clear();
    }
    m_panes.value(QStringLiteral("pnClock"))->setText(m_clockTimer->isActive() ? clockText() : QString());
    layoutStatusPanes();
}

void TfmMain::layoutStatusPanes()
{
    for (auto it = m_panes.cbegin(); it != m_panes.cend(); ++it) {
        QLabel *pane = it.value();
        int width = pane->fontMetrics().horizontalAdvance(pane->text() + QStringLiteral("W "));
        if (it.key() == QLatin1String("pnAlarms"))
            width += 16;
        pane->setMinimumWidth(width);
    }
}

void TfmMain::UpdateAlarmCount(int count)
{
    QLabel *pane = m_panes.value(QStringLiteral("pnAlarms"));
    pane->setText(QString::number(count) + u' ' + tr("Alarms"));
    const bool show = count > 0;
    if (show && !m_alarmIndicatorVisible)
        QApplication::beep();
    showAlarmIndicator(show);
}

void TfmMain::showAlarmIndicator(bool show)
{
    m_alarmIndicatorVisible = show;
    QLabel *pane = m_panes.value(QStringLiteral("pnAlarms"));
    m_alarmGlyph->setVisible(show && !pane->isHidden());
    if (show) {
        if (!m_alarmBlink->isActive())
            m_alarmBlink->start();
    } else {
        m_alarmBlink->stop();
        pane->setStyleSheet(QString());
    }
    layoutStatusPanes();
}

void TfmMain::CheckForActiveAlarms()
{
    for (const std::unique_ptr<DesktopLoginPart> &part : m_loginParts)
        part->CheckForActiveAlarms();
}

void TfmMain::ShowAlarms()
{
    for (const std::unique_ptr<DesktopLoginPart> &part : m_loginParts)
        part->ShowAlarms();
}

// --- the manager window -------------------------------------------------------------------------------

void TfmMain::GotoWebPage(const QString &url)
{
    MainManagerWindow *manager = managerWindow();
    const bool internetManager = manager && m_cache && m_cache->IsCreated(TKSCache::Item::MyLogin)
                                 && !m_cache->MyLogin().DisableInternetManager();
    if (internetManager)
        manager->GotoWebPage(url);
    else
        launchUrl(QUrl::fromUserInput(url));
}

void TfmMain::launchUrl(const QUrl &address)
{
    if (m_urlOpener)
        m_urlOpener(address);
    else
        QDesktopServices::openUrl(address);
}

void TfmMain::armDashBulletinRefresh()
{
    m_canRefreshDashBulletin = true;
    // A refresh left waiting while the window was hidden goes with the next request.
    if (m_dashBulletinRefreshQueued)
        return;
    m_dashBulletinRefreshQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_dashBulletinRefreshQueued = false;
        refreshDashBulletinWhenIdle();
    });
}

void TfmMain::refreshDashBulletinWhenIdle()
{
    MainManagerWindow *manager = managerWindow();
    if (!m_canRefreshDashBulletin || !isVisible() || m_refreshingDashBulletin || !manager)
        return;
    m_canRefreshDashBulletin = false;
    m_refreshingDashBulletin = true;
    try {
        manager->RefreshDashBulletin();
    } catch (const std::exception &error) {
        DebugLog().Add(QStringLiteral("Main window: the dashboard bulletin: ") + messageOf(error));
    }
    m_refreshingDashBulletin = false;
}

// --- query lock-out -----------------------------------------------------------------------------------

void TfmMain::DisableControlsForQuery()
{
    if (!m_disabledComponents.isEmpty())
        return;
    auto excluded = [this](const QObject *component) {
        return m_excludedFromDisabledComponents.contains(component->objectName(), Qt::CaseInsensitive);
    };
    try {
        for (QAction *item : std::as_const(m_menuItems)) {
            if (item->isEnabled() && item->isVisible() && !item->isSeparator() && !excluded(item)) {
                item->setEnabled(false);
                m_disabledComponents << item;
            }
        }
        for (QWidget *control : {static_cast<QWidget *>(statusBar()), m_pnRightBorder}) {
            if (control->isEnabled() && !control->isHidden() && !excluded(control)) {
                control->setEnabled(false);
                m_disabledComponents << control;
            }
        }
    } catch (...) {
        EnableControlsForQuery();
        throw;
    }
}

void TfmMain::EnableControlsForQuery()
{
    for (const QPointer<QObject> &component : std::as_const(m_disabledComponents)) {
        if (auto *item = qobject_cast<QAction *>(component.data()))
            item->setEnabled(true);
        else if (auto *control = qobject_cast<QWidget *>(component.data()))
            control->setEnabled(true);
    }
    m_disabledComponents.clear();
}

// --- messages and closing --------------------------------------------------------------------------------

bool TfmMain::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == MainMessage::BringProfileToFront) {
        BringToFrontProfile(static_cast<MainMessageEvent *>(event)->WParam());
        return true;
    }
    if (type == MainMessage::BringTravelerToFront) {
        const auto *message = static_cast<MainMessageEvent *>(event);
        BringToFrontTraveler(message->WParam(), message->LParam());
        return true;
    }
    if (type == QEvent::WindowActivate && ConnectionOpen())
        CheckAttachmentsChanged();
    if (type == MainMessage::RefreshDashBulletin) {
        armDashBulletinRefresh();
        return true;
    }
    return QMainWindow::event(event);
}

bool TfmMain::eventFilter(QObject *watched, QEvent *event)
{
    // exec() makes a dialog application-modal before it creates its native window and shows;
    // turned window-modal when that window is made, it blocks only this window and its children.
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease && m_loggedIn
        && (watched == m_panes.value(QStringLiteral("pnAlarms")) || watched == m_alarmGlyph)) {
        ShowAlarms();
        return true;
    }
    if (type == QEvent::Show && m_mdiArea) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(watched); sub && sub->mdiArea() == m_mdiArea)
            FitIntoMdiArea(sub);
    }
    if ((type == QEvent::WinIdChange || type == QEvent::Show) && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        if (window != this && window->isWindow() && window->windowModality() == Qt::ApplicationModal) {
            QWidget *owner = window->parentWidget();
            while (owner && owner != this)
                owner = owner->parentWidget();
            if (owner)
                window->setWindowModality(Qt::WindowModal);
        }
        if (type == QEvent::Show)
            noteFocusBeforeDialog(window);
    }
    if (type == QEvent::Hide) {
        if (const auto before = m_focusBeforeDialog.find(watched); before != m_focusBeforeDialog.end()) {
            const QPointer<QWidget> focus = before.value();
            m_focusBeforeDialog.erase(before);
            // Once the dialog has gone, after what its closing queued (another window's activation among it).
            QTimer::singleShot(0, this, [this, focus] { handFocusBack(focus); });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfmMain::noteFocusBeforeDialog(QWidget *dialog)
{
    if (dialog == this || !dialog->isWindow() || !dialog->isModal() || m_focusBeforeDialog.contains(dialog))
        return;
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != this)
        return;
    m_focusBeforeDialog.insert(dialog, focus);
    connect(dialog, &QObject::destroyed, this, [this, dialog] { m_focusBeforeDialog.remove(dialog); });
}

void TfmMain::handFocusBack(const QPointer<QWidget> &focus)
{
    // Another dialog that came meanwhile keeps the keyboard; a window that went meanwhile has nothing to get back.
    if (!focus || !focus->isVisible() || QApplication::activeModalWidget())
        return;
    QWidget *window = focus->parentWidget();
    while (window && !qobject_cast<QMdiSubWindow *>(window))
        window = window->parentWidget();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window); sub && sub->mdiArea() == m_mdiArea)
        m_mdiArea->setActiveSubWindow(sub);
    activateWindow();
    focus->setFocus(Qt::ActiveWindowFocusReason);
}

bool TfmMain::ConnectionOpen() const
{
    if (!m_factory)
        return false;
    TDMAppServerClient *connection = m_factory->dmDBConnection();
    return connection && connection->Connected();
}

bool TfmMain::FormCloseQuery()
{
    bool canClose = true;
    if (m_factory && ConnectionOpen()) {
        if (MenuItem(QStringLiteral("Exit1"))->isEnabled()) {
            const TKSEnvironment *environment = KSPEnviron();
            const bool ask = environment ? environment->AskBeforeClose : true;
            if (ask)
                canClose = m_askToClose ? m_askToClose(this) : TfmAskToClose::Ask(this);
        } else {
            MessagePresenter::instance().showError(this, tr("Please cancel query before exiting."));
            canClose = false;
        }
    }
    m_closingApp = canClose;
    return canClose;
}

void TfmMain::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // The program ends only once every window with changes has been asked; a Cancel keeps it running.
    if (m_loggedIn && !CloseRecordWindows()) {
        m_closingApp = false;
        event->ignore();
        return;
    }
    CloseApp();
    event->accept();
}

void TfmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    UpdateStatusBar();
}

void TfmMain::freeRecordWindows()
{
    // The program ends without asking its record windows to close; they still save their layouts through the
    // cache's workstation settings and let go of the connection's modules as they go, so they go before those.
    if (!m_mdiArea)
        return;
    // Every window of the area, also one that is hidden and so not in its list (a quick entry that saved).
    const QWidget *manager = m_managerWindow ? m_managerWindow->parentWidget() : nullptr;
    QList<QPointer<QMdiSubWindow>> windows;
    for (QMdiSubWindow *window : m_mdiArea->findChildren<QMdiSubWindow *>())
        if (window != manager)
            windows.append(window);
    for (const QPointer<QMdiSubWindow> &window : windows)
        delete window.data();
}

bool TfmMain::CloseRecordWindows()
{
    if (!m_mdiArea)
        return true;
    const QWidget *manager = m_managerWindow ? m_managerWindow->parentWidget() : nullptr;
    QList<QPointer<QWidget>> closed;
    const auto lastOpen = [&]() -> QWidget * {
        const QList<QMdiSubWindow *> windows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
        for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
            QWidget *form = (*it)->widget();
            if (*it != manager && form && !(*it)->isHidden() && !form->isHidden() && !closed.contains(form))
                return form;
        }
        return nullptr;
    };
    while (QWidget *form = lastOpen()) {
        if (!form->close())
            return false;
        closed << form;
        // The window's frame closes, and a window it hands back opens, from the queue.
        QCoreApplication::processEvents();
    }
    return true;
}

void TfmMain::CloseChildWindows()
{
    if (m_loggingOut || m_closingApp)
        return;
    CloseRecordWindows();
    QCoreApplication::processEvents();
}

bool TfmMain::CloseApp()
{
    CloseChildWindows();
    closeManagerWindow();
    freeRecordWindows();
    m_clockTimer->stop();
    showAlarmIndicator(false);
    ReleaseSession();
    return true;
}

void TfmMain::ReleaseSession()
{
    if (!m_cache)
        return;
    // What the features installed for the login goes first: the alarm poller's own session goes before the one
    // it was opened from.
    releaseLoginParts();
    m_canRefreshDashBulletin = false;
    UpdateAlarmCount(0);
    SaveFramePlace();
    // The workstation settings go with the cache.
    SetKSPEnviron(nullptr);
    m_cache->ClearCache();
    TDMLocalAppMethods *methods = m_factory ? m_factory->dmLocalAppMethods() : nullptr;
    if (methods && methods->LoggedIn() && ConnectionOpen())
        methods->Logout();
}

void TfmMain::DisconnectSession()
{
    ReleaseSession();
    if (ConnectionOpen())
        m_factory->dmDBConnection()->Disconnect();
}
