#pragma once

#include "shell/tfmloadingapp.h"

#include <QDateTime>
#include <QList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QStackedWidget;
class QToolButton;
class TKSCache;

/** One other database of the sync group as the primary database sees it. */
struct TSyncDB
{
    QString DBName;
    qint64 GUIDNo = 0;
    QDateTime LastSyncInDate;
    QDateTime LastSyncOutDate;
};

/** What the About box's Sync and Teskar Profiles Sync tabs show. */
struct AboutSyncInfo
{
    qint64 guidNo = 0; ///< this database's sync number; 0 when it takes no part
    QString dbName;
    QString guid;
    QDateTime lastSyncIn;
    QDateTime lastSyncOut;
    qint64 unresolved = 0;
    QList<TSyncDB> copies; ///< the primary's sync copies, sorted by name
    QString teskarPCCs;     ///< setting 2070; empty when the profile sync is off
    QString teskarLastSyncOut; ///< setting 2071, ISO 8601 text
    QString teskarLastSyncIn;  ///< setting 2072, ISO 8601 text
};

/** What the About box reports of the connected database; empty when not connected. */
struct AboutDatabaseInfo
{
    bool connected = false;
    QString serverVersion;
    QString clientVersion;
    int serverMajorVersion = 0;
    int odsVersion = 0;
    int sweepInterval = 0;
    bool forcedWrites = false;
    bool euaEnabled = false;
};

/**
 * The About box: the splash layout with the workstation's and the database's
 * technical data (operating system, database server and client, on-disk
 * structure, the library versions in use). Ctrl+C or "Copy" puts the text on
 * the clipboard.
 */
class TfmAboutKS : public TfmLoadingApp
{
    Q_OBJECT

public:
    explicit TfmAboutKS(QWidget *parent = nullptr);

    /// Fills the text and shows the box modally.
    void ShowAbout();
    /// The general text of `database`, sections separated by an empty line.
    static QString GeneralText(const AboutDatabaseInfo &database);
    /// What the process's connection answers now.
    static AboutDatabaseInfo CurrentDatabaseInfo();
    /// The version line and the general text, as "Copy" puts them on the clipboard.
    QString CopyText() const;
    /// Fills pnGeneral from the current connection.
    void FillGeneral();

    /// The Sync tab's text.
    static QString SyncText(const AboutSyncInfo &sync);
    /// One sync copy's block, ending in an empty line.
    static QString SyncDBText(const TSyncDB &db);
    /// The Teskar Profiles Sync tab's text.
    static QString TeskarText(const AboutSyncInfo &sync);
    /// What the session of `cache` answers now; nothing when not logged in.
    static AboutSyncInfo CurrentSyncInfo(TKSCache *cache);
    /// Shows the tabs `sync` calls for and fills them.
    void FillSync(const AboutSyncInfo &sync);
    /// The cache ShowAbout reads the sync data from; none when logged out.
    void SetCache(TKSCache *cache) { m_cache = cache; }

    QTabBar *tcKS() const { return m_tcKS; }
    QPlainTextEdit *pnSync() const { return m_pnSync; }
    QLabel *lSyncDB() const { return m_lSyncDB; }
    QPlainTextEdit *pnSyncDB() const { return m_pnSyncDB; }
    QToolButton *spSyncDBLeft() const { return m_spLeft; }
    QToolButton *spSyncDBRight() const { return m_spRight; }
    QPlainTextEdit *pnlTeskarProfiles() const { return m_pnlTeskarProfiles; }
    QLabel *hlPolicy() const { return m_hlPolicy; }
    int SyncDBIdx() const { return m_syncDBIdx; }

    QPlainTextEdit *pnGeneral() const { return m_pnGeneral; }
    QPushButton *btnOk() const { return m_btnOk; }

private:
    void showSyncDB(int index);

    QPlainTextEdit *m_pnGeneral;
    QPushButton *m_btnOk;
    QTabBar *m_tcKS;
    QStackedWidget *m_pages;
    QWidget *m_syncPage;
    QPlainTextEdit *m_pnSync;
    QLabel *m_lSyncDB;
    QPlainTextEdit *m_pnSyncDB;
    QToolButton *m_spLeft;
    QToolButton *m_spRight;
    QPlainTextEdit *m_pnlTeskarProfiles;
    QLabel *m_hlPolicy;
    TKSCache *m_cache = nullptr;
    AboutSyncInfo m_sync;
    int m_syncDBIdx = 0;
};
