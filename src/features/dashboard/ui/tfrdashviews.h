#pragma once

#include "features/query/ui/tfrviews.h"

#include <QDateTime>
#include <QLabel>
#include <QTextBrowser>

#include <functional>

class QTimer;
class TDMAppServerClient;
class TLoginSecurity;

/**
 * Shows a bulletin's HTML from memory: nothing is fetched, neither from the
 * network nor from files (images and style sheets a bulletin names stay
 * away), and a clicked link goes nowhere.
 */
class TDashBulletinBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit TDashBulletinBrowser(QWidget *parent = nullptr);

    QVariant loadResource(int type, const QUrl &name) override;
};

/// A label that reports a click.
class TDashClickLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

/**
 * The left side of the Dashboard tab: in place of saved views a greeting,
 * today's date and the agency bulletin. Every saved-view operation is
 * refused with its own text.
 *
 * Each tree rebuild (showing the tab, closing the dashboard settings after a
 * bulletin change, the dashboard timer) greets the login, shows the date and
 * reads the agency's dashboard settings: the bulletin is put on screen the
 * first time and afterwards only when it was saved later than it was last
 * put there. On the first display the "Agency Bulletin" label blinks until
 * it is clicked or the tree is rebuilt.
 */
class TfrDashViews : public TfrViews
{
    Q_OBJECT

public:
    explicit TfrDashViews(QWidget *parent = nullptr);
    ~TfrDashViews() override;

    /// The connection the settings are read through; without one no bulletin is read.
    void SetConnection(TDMAppServerClient *connection) { m_connection = connection; }
    /// The login greeted.
    void SetLogin(const TLoginSecurity *login) { m_login = login; }
    /// Where "now" comes from (the local clock unless set).
    using Clock = std::function<QDateTime()>;
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    TManager Manager() const override { return TManager::mDashboard; }

    QWidget *bgTabsDashboard() const { return m_bgTabsDashboard; }
    QLabel *lDashWelcome() const { return m_lDashWelcome; }
    QLabel *lDashToday() const { return m_lDashToday; }
    QLabel *lDashDate() const { return m_lDashDate; }
    QWidget *pDashBulleting() const { return m_pDashBulleting; }
    TDashClickLabel *lDashBulletin() const { return m_lDashBulletin; }
    TDashBulletinBrowser *wbBulletin() const { return m_wbBulletin; }

    bool BulletinBlinking() const;
    /// When the bulletin was last put on screen; invalid before the first display.
    QDateTime LastBulletinUpdate() const { return m_lastBulletinUpdate; }

    void lDashBulletinClick();

    // The refused saved-view operations, public so that every way in meets the refusal.
    void SaveViewAs() override;
    void SaveViewFrom(QTreeWidgetItem *node) override;
    void RenameView(TManagerView &view, QString &title) override;
    void ChangeViewSortNo(QTreeWidgetItem *node, qint64 sortNo) override;
    void DeleteView(QTreeWidgetItem *node) override;
    QString GetDeleteViewPrompt() const override;
    void RunSelectedNode(bool runQuery) override;

protected:
    void FillViewsTree() override;
    int GetMainImageIndex() const override { return -1; }
    bool GlobalViewsLocked() const override { return false; }
    bool IsAutoQuery() const override { return true; }

private:
    void buildDashControls();
    void refreshBulletin();
    void startBlinking();
    void stopBlinking();
    QDateTime now() const;

    TDMAppServerClient *m_connection = nullptr;
    const TLoginSecurity *m_login = nullptr;
    Clock m_clock;
    QWidget *m_bgTabsDashboard = nullptr;
    QLabel *m_lDashWelcome = nullptr;
    QLabel *m_lDashToday = nullptr;
    QLabel *m_lDashDate = nullptr;
    QWidget *m_pDashBulleting = nullptr;
    TDashClickLabel *m_lDashBulletin = nullptr;
    TDashBulletinBrowser *m_wbBulletin = nullptr;
    QTimer *m_blinkTimer = nullptr;
    bool m_blinkLit = false;
    QDateTime m_lastBulletinUpdate;
};
