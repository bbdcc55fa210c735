/*
 * Builds and fills a modal box that shows system, database and synchronization facts as plain
 * text. ShowAbout fills the general page, then the sync pages, and only then opens the box.
 * CurrentDatabaseInfo and CurrentSyncInfo read through the process's connection and answer default
 * values when nobody is logged in; the text methods format such values without touching that
 * connection. FillSync keeps its data in m_sync, which the arrow buttons and CopyText use
 * afterwards.
 */
#include "shell/tfmabout.h"

#include "client/tdmappserverclient.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "data/debuglog.h"
#include "data/firebird/fbclient.h"

#include "features/reference/client/tdmsyncclient.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "shell/updatecheck.h"
#include "util/isodatetime.h"
#include "util/lookuplist.h"

#include <QAction>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLocale>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

TfmAboutKS::TfmAboutKS(QWidget *parent)
    : TfmLoadingApp(parent, true)
    , m_pnGeneral(new QPlainTextEdit(body()))
    , m_btnOk(new QPushButton(tr("OK"), body()))
    , m_tcKS(new QTabBar(body()))
    , m_pages(new QStackedWidget(body()))
    , m_syncPage(new QWidget(m_pages))
    , m_pnSync(new QPlainTextEdit(m_syncPage))
    , m_lSyncDB(new QLabel(m_syncPage))
    , m_pnSyncDB(new QPlainTextEdit(m_syncPage))
    , m_spLeft(new QToolButton(m_syncPage))
    , m_spRight(new QToolButton(m_syncPage))
    , m_pnlTeskarProfiles(new QPlainTextEdit(m_pages))
    , m_hlPolicy(new QLabel(body()))
{
    setObjectName(QStringLiteral("TfmAboutKS"));
    // CustomizeWindowHint turns off the default title bar hints, so the window gets only the title
    // and system menu named here.
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setMaximumWidth(465);
    setMinimumHeight(450);
    m_pnGeneral->setObjectName(QStringLiteral("pnGeneral"));
    m_pnGeneral->setReadOnly(true);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnOk->setDefault(true);
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);

    auto *copy = new QAction(tr("Copy"), this);
    copy->setObjectName(QStringLiteral("Copy1"));
    copy->setShortcut(QKeySequence::Copy);
    // With the window as its context the shortcut works whichever child has the focus. It also
    // needs addAction below, since an action that belongs to no widget never fires its shortcut.
    copy->setShortcutContext(Qt::WindowShortcut);
    connect(copy, &QAction::triggered, this, [this] { QApplication::clipboard()->setText(CopyText()); });
    addAction(copy);
    // A right click lists the dialog's own actions, here Copy. The text panels are set to
    // NoContextMenu, which hands the click on to their parent, so the same menu opens over them as
    // well.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // The text box would take Ctrl+C for its own selection.
    m_pnGeneral->setContextMenuPolicy(Qt::NoContextMenu);
    m_pnGeneral->setTextInteractionFlags(Qt::NoTextInteraction);
    m_pnGeneral->setFocusPolicy(Qt::NoFocus);

    m_tcKS->setObjectName(QStringLiteral("tcKS"));
    // The tab order is fixed: currentChanged passes the tab's index straight to the page stack,
    // and FillSync shows or hides tabs 1 and 2 by number. A new tab or page must keep both in
    // step.
    m_tcKS->addTab(tr("General"));
    m_tcKS->addTab(tr("Sync"));
    m_tcKS->addTab(tr("Teskar Profiles Sync"));
    // The bar stays hidden until FillSync finds something for a second tab; without one the box
    // shows just the general page.
    m_tcKS->setVisible(false);
    m_pnSync->setObjectName(QStringLiteral("pnSync"));
    m_lSyncDB->setObjectName(QStringLiteral("lSyncDB"));
    m_pnSyncDB->setObjectName(QStringLiteral("pnSyncDB"));
    m_spLeft->setObjectName(QStringLiteral("spSyncDBLeft"));
    m_spRight->setObjectName(QStringLiteral("spSyncDBRight"));
    m_spLeft->setArrowType(Qt::LeftArrow);
    m_spRight->setArrowType(Qt::RightArrow);
    m_pnlTeskarProfiles->setObjectName(QStringLiteral("pnlTeskarProfiles"));
    // These panels get the same treatment as the general one: with no text interaction and no
    // focus they cannot take the copy shortcut, which then copies the whole box.
    for (QPlainTextEdit *panel : {m_pnSync, m_pnSyncDB, m_pnlTeskarProfiles}) {
        panel->setReadOnly(true);
        panel->setContextMenuPolicy(Qt::NoContextMenu);
        panel->setTextInteractionFlags(Qt::NoTextInteraction);
        panel->setFocusPolicy(Qt::NoFocus);
    }
    m_pnSync->setFrameShape(QFrame::NoFrame);
    // The GUID is split at 44 characters on purpose; no wrapping of our own.
    m_pnSync->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_pnSyncDB->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_hlPolicy->setObjectName(QStringLiteral("hlPolicy"));
    // The link target is only a marker. QLabel does not open links by itself unless told to, so
    // the click arrives as linkActivated, and the real address is asked for at that moment.
    m_hlPolicy->setText(QStringLiteral("<a href=\"policy\">") + tr("Privacy Policy").toHtmlEscaped() + QStringLiteral("</a>"));
    m_hlPolicy->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(m_hlPolicy, &QLabel::linkActivated, this,
            [] { QDesktopServices::openUrl(QUrl(UpdateCheck::PrivacyPolicyAddress())); });

    auto *spinner = new QHBoxLayout;
    spinner->addWidget(m_lSyncDB, 1);
    spinner->addWidget(m_spLeft);
    spinner->addWidget(m_spRight);
    auto *syncLayout = new QVBoxLayout(m_syncPage);
    syncLayout->setContentsMargins(0, 0, 0, 0);
    syncLayout->addWidget(m_pnSync, 2);
    syncLayout->addLayout(spinner);
    syncLayout->addWidget(m_pnSyncDB, 1);
    // Pages are added in the order of the tabs: 0 general, 1 sync, 2 profiles. The stack takes
    // over m_pnGeneral as its child here, although it was created under the body.
    m_pages->addWidget(m_pnGeneral);
    m_pages->addWidget(m_syncPage);
    m_pages->addWidget(m_pnlTeskarProfiles);
    connect(m_tcKS, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    // The arrows may ask for an index one step outside the list; showSyncDB brings it back into
    // range, so neither button has to be disabled at the ends.
    connect(m_spLeft, &QToolButton::clicked, this, [this] { showSyncDB(m_syncDBIdx - 1); });
    connect(m_spRight, &QToolButton::clicked, this, [this] { showSyncDB(m_syncDBIdx + 1); });
    // The label, the panel and the arrows appear only after FillSync has found copies to show.
    m_lSyncDB->setVisible(false);
    m_pnSyncDB->setVisible(false);
    m_spLeft->setVisible(false);
    m_spRight->setVisible(false);

    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tcKS);
    layout->addWidget(m_pages, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_hlPolicy);
    bottom->addStretch(1);
    bottom->addWidget(m_btnOk);
    bottom->addStretch(1);
    layout->addLayout(bottom);
}

// Reads the facts of the connected database in one go. The result counts as usable only when its
// connected field is true.
AboutDatabaseInfo TfmAboutKS::CurrentDatabaseInfo()
{
    AboutDatabaseInfo info;
    TDMAppServerClient *connection = ProcessAppServerClient();
    TDMLocalAppMethods *methods = connection ? connection->LocalAppMethodsDM() : nullptr;
    // The methods object is asked for only when there is a connection, and each later test relies
    // on the earlier ones having ruled out null.
    if (!connection || !connection->Connected() || !methods || !methods->LoggedIn())
        return info;
    try {
        info.serverVersion = methods->DBServerVersionStr();
        info.clientVersion = methods->DBClientVersionStr();
        info.serverMajorVersion = methods->DBServerVersion();
        info.odsVersion = methods->DBODSVersion();
        info.sweepInterval = methods->DBSweepInterval();
        info.forcedWrites = methods->DBWriteMode() != 0;
        info.euaEnabled = methods->EUAEnabled();
        // Set after the last read on purpose: if any call above throws, the fields read so far
        // stay filled but connected does not become true, and GeneralText prints the "not
        // connected" line instead of a half-read set.
        info.connected = true;
    } catch (const std::exception &error) {
        DebugLog().Add(QStringLiteral("About: reading the database's versions failed: ")
                       + QString::fromUtf8(error.what()));
    }
    return info;
}

// Joins the sections with an empty line between them. The system and driver sections are always
// present; the database sections depend on the connected field.
QString TfmAboutKS::GeneralText(const AboutDatabaseInfo &database)
{
    QStringList sections;
    sections << QStringLiteral("O/S: ") + QSysInfo::prettyProductName() + QStringLiteral(" (Kernel ")
                    + QSysInfo::kernelVersion() + u')';

    QStringList lines;
    if (database.connected) {
        lines << QStringLiteral("IB Server version: ") + database.serverVersion;
        lines << QStringLiteral("IB Client version: ") + database.clientVersion;
        QString ods = QStringLiteral("IB Database File version: ") + QString::number(database.odsVersion);
        // Points out a file format that does not match the server's generation. Server 7 with file
        // version 10 gets the "IB6 or lower" note, server 6 with version 11 gets "IB7 or higher",
        // and server 7 with version 11 gets none.
        if (database.serverMajorVersion > 6 && database.odsVersion < 11)
            ods += QStringLiteral(" (IB6 or lower!)");
        else if (database.serverMajorVersion <= 6 && database.odsVersion >= 11)
            ods += QStringLiteral(" (IB7 or higher!)");
        lines << ods;
        lines << QStringLiteral("IB Sweep Interval: ") + QString::number(database.sweepInterval);
        lines << (database.forcedWrites ? QStringLiteral("IB Forced Writes: Enabled")
                                        : QStringLiteral("IB Forced Writes: Disabled"));
        sections << lines.join(u'\n');
        sections << QStringLiteral("CC Encryption Done: TRUE\nEUA Enabled: ")
                        + (database.euaEnabled ? QStringLiteral("Yes") : QStringLiteral("No"));
    } else {
        sections << QStringLiteral("IB Server version: <not connected to database>");
    }

    // The libraries this program runs on, where the original listed its data-packet library.
    QString client;
    // The client library is asked even without a connection. A failure must not keep the box from
    // opening, so an exception becomes the unknown mark, while an empty answer becomes the none
    // mark.
    try {
        client = FbClient::clientVersionText();
    } catch (const std::exception &) {
        client = QStringLiteral("<unknown>");
    }
    sections << QStringLiteral("Driver Information\nQt: ") + QString::fromLatin1(qVersion())
                    + QStringLiteral("\nFirebird client: ") + (client.isEmpty() ? QStringLiteral("<none>") : client);
    return sections.join(QStringLiteral("\n\n"));
}

void TfmAboutKS::FillGeneral()
{
    m_pnGeneral->setPlainText(GeneralText(CurrentDatabaseInfo()));
}

// Collects what the box holds, not just the page in front: the version label, the general text
// and, when the tab bar is in use, the sync and profile texts.
QString TfmAboutKS::CopyText() const
{
    QString text = lbVersion()->text() + u'\n' + m_pnGeneral->toPlainText();
    // isVisible is false as long as the dialog itself is not on screen. isVisibleTo tells whether
    // the bar would show along with the dialog, so the copied text is complete before exec as
    // well.
    if (m_tcKS->isVisible() || m_tcKS->isVisibleTo(this)) {
        if (m_sync.guidNo > 0) {
            text += QStringLiteral("\n\n") + m_pnSync->toPlainText() + u'\n' + m_lSyncDB->text() + u'\n';
            // The panel shows one copy at a time, so the texts are built anew from m_sync to list
            // every copy.
            for (const TSyncDB &db : m_sync.copies)
                text += SyncDBText(db);
        }
        if (!m_sync.teskarPCCs.isEmpty())
            text += QStringLiteral("\n\n") + m_pnlTeskarProfiles->toPlainText();
    }
    return text;
}

namespace {

// An invalid date and any moment up to midnight of 30 December 1899, the zero point of OLE dates,
// are both printed as none. A stored zero therefore does not appear as a real date.
QString aboutDateLine(const QString &label, const QDateTime &when)
{
    return label + (when.isValid() && when > QDateTime(QDate(1899, 12, 30), QTime(0, 0))
                        ? QLocale::system().toString(when, QLocale::ShortFormat)
                        : QStringLiteral("<none>"));
}

// Blank text is a normal "no date" and returns before the parser is called, which keeps it out of
// the log. Text the parser rejects is logged and also gives an invalid date, which aboutDateLine
// prints as none.
QDateTime isoSetting(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    try {
        return ISODateTimeToDateTime(text);
    } catch (const Exception &error) {
        DebugLog().Add(error.message());
        return {};
    }
}

} // namespace

// A long GUID continues on a second line: one of 50 characters is shown as 44 and then 6, and one
// of exactly 44 takes a single line. The number decides the two flags: 0 gives No and No, 1 gives
// Yes and Yes, 2 gives Activated Yes and Primary No.
QString TfmAboutKS::SyncText(const AboutSyncInfo &sync)
{
    QStringList lines;
    lines << QStringLiteral("Database Name: ") + sync.dbName;
    lines << QStringLiteral("GUID: ") + sync.guid.left(44);
    if (sync.guid.size() > 44)
        lines << sync.guid.mid(44);
    lines << QStringLiteral("GUIDNO: ") + QString::number(sync.guidNo);
    lines << QStringLiteral("Activated: ") + (sync.guidNo >= 1 ? QStringLiteral("Yes") : QStringLiteral("No"));
    lines << QStringLiteral("Primary: ") + (sync.guidNo == 1 ? QStringLiteral("Yes") : QStringLiteral("No"));
    lines << aboutDateLine(QStringLiteral("Last SyncIn Date: "), sync.lastSyncIn);
    lines << aboutDateLine(QStringLiteral("Last SyncOut Date: "), sync.lastSyncOut);
    lines << QStringLiteral("Total Unresolved: ") + QString::number(sync.unresolved);
    return lines.join(u'\n');
}

// The text ends with an empty line so that CopyText can put several of these blocks one after
// another without a separator.
QString TfmAboutKS::SyncDBText(const TSyncDB &db)
{
    return QStringLiteral("Database Name: ") + db.DBName + QStringLiteral("\nGUIDNO: ") + QString::number(db.GUIDNo)
           + u'\n' + aboutDateLine(QStringLiteral("Last SyncIn Date: "), db.LastSyncInDate) + u'\n'
           + aboutDateLine(QStringLiteral("Last SyncOut Date: "), db.LastSyncOutDate) + QStringLiteral("\n\n");
}

// The two dates are kept as ISO text in AboutSyncInfo and are converted only here, so a malformed
// one costs its own line and nothing else.
QString TfmAboutKS::TeskarText(const AboutSyncInfo &sync)
{
    return aboutDateLine(QStringLiteral("Last SyncIn Date: "), isoSetting(sync.teskarLastSyncIn)) + u'\n'
           + aboutDateLine(QStringLiteral("Last SyncOut Date: "), isoSetting(sync.teskarLastSyncOut));
}

AboutSyncInfo TfmAboutKS::CurrentSyncInfo(TKSCache *cache)
{
    AboutSyncInfo sync;
    TDMAppServerClient *connection = ProcessAppServerClient();
    TDMLocalAppMethods *methods = connection ? connection->LocalAppMethodsDM() : nullptr;
    // The cache is tested along with the connection because both settings and sync data are
    // reached through it. A null cache gives the default result, for which FillSync hides the tab
    // bar.
    if (!cache || !connection || !connection->Connected() || !methods || !methods->LoggedIn())
        return sync;
    try {
        TdmVelorSettingsClient &settings = cache->dmVelorSettings();
        settings.LoadVelorSettings();
        // The profile data is read before the sync number and does not depend on it, so the
        // profiles tab can appear for a database whose number is 0.
        sync.teskarPCCs = settings.TeskarPseudoCityList();
        sync.teskarLastSyncOut = settings.TeskarLastSyncOut();
        sync.teskarLastSyncIn = settings.TeskarLastSyncIn();
        sync.guidNo = methods->SyncGUIDNo();
        if (sync.guidNo > 0) {
            TdmSyncClient &syncModule = cache->dmSync();
            syncModule.LoadSync();
            syncModule.GetSyncInfoForGuidNo(sync.guidNo, sync.guid, sync.dbName);
            sync.lastSyncIn = syncModule.GetLastSyncInDateForGuidNo(sync.guidNo);
            sync.lastSyncOut = syncModule.GetLastSyncOutDateForGuidNo(sync.guidNo);
            sync.unresolved = syncModule.GetTotalSyncUnresolved();
            // Only number 1, the one SyncText calls primary, lists other databases; for any other
            // number the copies stay empty and the arrows hidden.
            if (sync.guidNo == 1) {
                LookupList others;
                syncModule.GetGetOtherDBGuidNos(sync.guidNo, others, false);
                for (qsizetype i = 0; i < others.count(); ++i) {
                    TSyncDB db;
                    db.DBName = others.text(i);
                    db.GUIDNo = others.object(i);
                    db.LastSyncInDate = syncModule.GetLastSyncInDateForGuidNoFromGuidNo(sync.guidNo, db.GUIDNo);
                    db.LastSyncOutDate = syncModule.GetLastSyncOutDateForGuidNoFromGuidNo(sync.guidNo, db.GUIDNo);
                    sync.copies << db;
                }
                // The order set here is the order the arrows step through and CopyText prints.
                // QString's comparison is case-sensitive, so "Zeta" comes before "alpha".
                std::sort(sync.copies.begin(), sync.copies.end(),
                          [](const TSyncDB &a, const TSyncDB &b) { return a.DBName < b.DBName; });
            }
        }
    } catch (const std::exception &error) {
        // What was read before the failure is still returned. Once the number is above 0 the Sync
        // tab appears even then, with the unread fields at their defaults.
        DebugLog().Add(QStringLiteral("About: reading the sync data failed: ") + messageOf(error));
    }
    return sync;
}

void TfmAboutKS::FillSync(const AboutSyncInfo &sync)
{
    // Stored first, because showSyncDB at the end of the sync branch reads m_sync and not the
    // argument.
    m_sync = sync;
    const bool syncTab = sync.guidNo > 0;
    const bool teskarTab = !sync.teskarPCCs.isEmpty();
    // The bar is needed as soon as one of the two extra tabs has data; the general tab is never
    // hidden on its own.
    m_tcKS->setVisible(syncTab || teskarTab);
    m_tcKS->setTabVisible(1, syncTab);
    m_tcKS->setTabVisible(2, teskarTab);
    if (syncTab) {
        m_pnSync->setPlainText(SyncText(sync));
        const bool copies = !sync.copies.isEmpty();
        m_lSyncDB->setText(copies ? tr("Sync Copy Databases") : QString());
        m_lSyncDB->setVisible(copies);
        m_pnSyncDB->setVisible(copies);
        // With a single copy there is nowhere to step to, so the arrows need at least two.
        m_spLeft->setVisible(sync.copies.size() > 1);
        m_spRight->setVisible(sync.copies.size() > 1);
        // Starts at the first copy again, whatever index an earlier filling left behind.
        showSyncDB(0);
    }
    if (teskarTab)
        m_pnlTeskarProfiles->setPlainText(TeskarText(sync));
}

void TfmAboutKS::showSyncDB(int index)
{
    // The empty case has to leave before the clamp: its upper bound would be -1, below the lower
    // bound 0, which std::clamp does not allow.
    if (m_sync.copies.isEmpty())
        return;
    // With three copies a request for 3 stays at 2 and one for -1 stays at 0, so the arrows stop
    // at the ends and do not wrap round.
    m_syncDBIdx = std::clamp(index, 0, int(m_sync.copies.size()) - 1);
    m_pnSyncDB->setPlainText(SyncDBText(m_sync.copies.at(m_syncDBIdx)));
}

void TfmAboutKS::ShowAbout()
{
    // Both fillings come before exec, which returns only when the box is closed. The data is
    // therefore read once per opening and does not change while the box is shown.
    FillGeneral();
    FillSync(CurrentSyncInfo(m_cache));
    setWindowTitle(tr("About") + u' ' + QStringLiteral("Kestrovane"));
    exec();
}
