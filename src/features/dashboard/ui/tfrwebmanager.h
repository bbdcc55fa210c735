#pragma once

#include "features/query/ui/tfrmanager.h"

#include <QColor>

class EmbeddedBrowser;
class QFrame;
class QLabel;
class QProgressBar;
class QStatusBar;
class QTreeWidgetItem;
class TBaseWebManagerMediator;
class TdmURLsClient;

/**
 * A manager tab that shows a web page: the embedded browser over a status
 * bar with the browser's status text and progress. Saved pages are rows of
 * the web-link module; opening one puts its address into the window's
 * address box and loads it. Only addresses the program opens (typed or from
 * the tree) enter the user's list of visited sites, never pages reached by
 * following links inside the browser.
 */
class TfrWebManager : public TfrManager
{
    Q_OBJECT

public:
    explicit TfrWebManager(QWidget *parent = nullptr);
    ~TfrWebManager() override;

    QFrame *pnlMain = nullptr;
    EmbeddedBrowser *WebBrowser = nullptr;
    QStatusBar *StatusBar = nullptr;
    QLabel *spWeb = nullptr;
    QProgressBar *pbWeb = nullptr;

    /// The mediator as a web mediator; raises "Invalid class typecast" for another kind.
    TBaseWebManagerMediator *WebMediator() const;
    /// The saved pages; not owned.
    void SetURLs(TdmURLsClient *urls) { m_urls = urls; }
    TdmURLsClient *URLs() const { return m_urls; }

    /// The start page of the tab; nothing here, the partner home page overrides it.
    virtual void GoHome();
    /// Prints the shown page; nothing when no page is loaded.
    void PrintWeb();
    /// Opens the saved page of `node` (a node without a saved page opens nothing).
    void RunNodeQuery(bool runQuery, QTreeWidgetItem *node);
    /// Loads the address box's text as a navigation of the program.
    void NavigateToAddress();

    void WebBrowserDownloadComplete();
    void WebBrowserProgressChange(int progress, int progressMax);
    void WebBrowserStatusTextChange(const QString &text);

protected:
    /// Unselects the views folder and loads the address box's text.
    void DoRefreshView() override;
    /// The panel's colour and the status bar's colour and border ($00BBGGRR values).
    void SetWebColors(unsigned panel, unsigned statusBar, unsigned statusBorder);

private:
    TdmURLsClient *m_urls = nullptr;
};
