#pragma once

#include "features/suppliers/client/tidewirerecords.h"
#include "features/suppliers/client/tidewiresummary.h"
#include "features/suppliers/ui/tidewirebookingreader.h"
#include "features/suppliers/ui/tidewiresessionsources.h"
#include "ui/tfmksbase.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class EmbeddedBrowser;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolButton;
class TfmTidewirePopup;
class TfmTidewireStatus;

/// What a session window's caller hands it for one provider session: the provider and the two posts.
class TidewireSessionOwner
{
public:
    virtual ~TidewireSessionOwner() = default;
    virtual TWProviderRec SessionProvider() const = 0;
    virtual QString LogonPost() const = 0;
    virtual QString ProfilePost() const = 0;
};

/// The browser operations a session's caller uses: a post with its wait, and the wait alone.
class TidewireBrowserSession
{
public:
    virtual ~TidewireBrowserSession() = default;
    /// Sends `post` to the provider's address (a form post for navigation mode 2) and waits; false when cancelled.
    virtual bool PostToBrowser(const TWProviderRec &LP, const QString &post, const QString &waitMessage) = 0;
    /// Waits with the status dialog until the page has loaded; false when cancelled or at the wait limit.
    virtual bool WaitForBrowser(const QString &waitMessage) = 0;
};

/**
 * "Tide Wire": the window in which the agent works on a supplier's site. A
 * session (RecPost) opens the provider's address, waits for its sign-on where
 * it needs one (a sign-on cookie) and sends the logon and profile posts as
 * one form post. Up to five providers work on pages of their own ("+" pages).
 * The booking the agent made is read back from the first page's documents
 * (the page and its frames of every origin: each frame hands its markup to
 * the page) and from the windows a page opened of its own (TfmTidewirePopup,
 * listed on the "Windows" menu). Every wait ends after the wait limit as a
 * cancel.
 */
class TfmTidewire : public TfmKSBase, public TidewireBrowserSession
{
    Q_OBJECT

public:
    enum class TFormMode { iTidewire = 0, iGroupInventory = 1 };
    static constexpr int MaxPages = 5;

    explicit TfmTidewire(QWidget *parent = nullptr);
    ~TfmTidewire() override;

    static QString CancelledText();

    // Properties the caller sets before showing.
    void SetFormMode(TFormMode mode);
    TFormMode FormMode() const { return m_formMode; }
    void SetShowNavButtons(bool show);
    void SetShowProfileInfo(bool show);
    void SetEnableMultiPage(bool enable);
    bool EnableMultiPage() const { return m_enableMultiPage; }
    void SetProvTravelCat(qint64 category) { m_provTravelCat = category; }
    void SetDefaultURL(const QString &url);
    QString DefaultURL() const;
    void SetAuthNo(int auth) { m_authNo = auth; }
    void SetProfileNo(qint64 profileNo) { m_profileNo = profileNo; }
    void SetSelectedSum(const QList<TidewireSummaryLine> &lines);
    const QList<TidewireSummaryLine> &SelectedSum() const { return m_selectedSum; }
    /// Shows "View Full Number" (never for a login that may not see full card numbers).
    void SetViewFullNoVisible(bool visible);
    /// "Import Reservation": its click runs `handler`; hidden without one.
    void SetImportHandler(std::function<void()> handler);

    /// Starts a provider session on the active page; the post goes out at the next completed load or sign-on.
    bool RecPost(const QString &logonPost, const QString &profilePost, const TWProviderRec &LP);
    /// RecPost with what `owner` supplies.
    bool StartSession(const TidewireSessionOwner &owner);
    bool SentPostAlready() const;
    /// The provider number of the active page's session; 0 without one.
    qint64 CurrentProviderNo() const;
    int ActiveTabs() const { return m_activeTabs; }

    bool PostToBrowser(const TWProviderRec &LP, const QString &post, const QString &waitMessage) override;
    bool WaitForBrowser(const QString &waitMessage) override;

    // Booking read-back.
    /// Reads the first page's frames for the booking element into TWXML; `result` stays empty.
    void GetGenericXML(const QString &XMLTagOverride, QString &result);
    void GetGenericXMLAllWindows(QString &result);
    void GetOTAXMLandEscapeHTML(QString &result);
    void GetSource(QString &result);
    QString TWXML() const { return m_reader.TWXML(); }
    int FrameRead() const { return m_reader.FrameRead(); }
    int TotalFrames() const { return m_reader.TotalFrames(); }
    int GetTidewireXMLScriptExec() const { return m_reader.ScriptExec(); }
    void ClearLogFile() { m_reader.Log().Clear(); }
    void SaveLogFile() { m_reader.SaveLog(); }
    const TidewireImportLog &Log() const { return m_reader.Log(); }

    /// Writes the first page as a PDF file; false when nothing was written within the wait limit.
    bool PrintToPdf(const QString &path);
    void ViewFullCardNumbers();

    QPushButton *btnViewFullNo = nullptr;
    QPushButton *bGrabReservation = nullptr;
    QToolButton *btnWebBack = nullptr;
    QToolButton *btnWebNext = nullptr;
    QToolButton *btnWebPrint = nullptr;
    QToolButton *btnClose = nullptr;
    QTabWidget *tsMain = nullptr;
    QProgressBar *pbWeb = nullptr;
    QLabel *spWeb = nullptr;
    QSplitter *pnlInfo = nullptr;
    QPlainTextEdit *mSelected = nullptr;
    /// "Windows": the windows the pages opened, each listed by an item of its own (the last opened last).
    QToolButton *btnWindows = nullptr;
    QMenu *Windows1 = nullptr;
    /// The windows the pages opened that are still open, in the order of the "Windows" menu.
    QList<TfmTidewirePopup *> Popups() const;

    /// The browser of page `index` (0 the first).
    EmbeddedBrowser *Browser(int index) const;

signals:
    /// A wait ended at its limit or by the agent's Cancel.
    void Cancelled();

protected:
    QString GetFormStateRegKey() override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Page;

    void buildPage(int index);
    void openStartPage();
    void pageLoadStarted(Page &page);
    void pageProgress(Page &page, int progress);
    void pageLoadComplete(Page &page);
    void checkSignOn(Page &page);
    void postData(Page &page);
    void cookieAdded(const QByteArray &name, const QByteArray &value);
    void waitLimitReached(Page &page);
    void cancelWith(const QString &text);
    void tabChanged(int index);
    bool chooseNewPageProvider();
    void startNewPageSession(int index);
    void restoreInfoPanelState();
    void saveInfoPanelState();
    void reloadSummary();
    Page *activePage();
    /// Runs `script` in `browser` and waits for its answer; false at the wait limit (a cancel).
    bool runScriptAndWait(EmbeddedBrowser *browser, const QString &script, QString &answer);
    /// The browser of a new window a page opened.
    EmbeddedBrowser *openPopup();
    /// The first page holds a document and is the page shown: the reads work on it alone.
    bool firstPageReadable() const;
    QString defaultXMLTag() const;
    bool waitUntil(const std::function<bool()> &done, bool *cancelled = nullptr);

    TidewireSessionSources m_sources;
    std::vector<std::unique_ptr<Page>> m_pages;
    TFormMode m_formMode = TFormMode::iTidewire;
    int m_authNo = 0;
    int m_activeTabs = 1;
    int m_previousTab = 0;
    bool m_changingTab = false;
    bool m_activeNewTab = false;
    bool m_enableMultiPage = false;
    bool m_showProfileInfo = true;
    bool m_closing = false;
    bool m_started = false;
    qint64 m_profileNo = 0;
    qint64 m_provTravelCat = -1;
    QList<TidewireSummaryLine> m_selectedSum;
    QList<SupplierConnectionProvider> m_providerList;
    bool m_providerListBuilt = false;
    TidewireUserRec m_twUser;
    QString m_logonPost;
    QString m_profilePost;
    TWProviderRec m_currentLP;
    TWProviderRecArray m_providerRecs;
    bool m_sendSecureInfo = false;
    /// Waits that ended as a cancel so far.
    int m_cancels = 0;
    QStringList m_cookies;
    std::function<void()> m_importHandler;
    QPointer<TfmTidewireStatus> m_status;
    TidewireBookingReader m_reader;
};
