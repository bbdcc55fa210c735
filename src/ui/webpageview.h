#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <utility>

class QWidget;

/**
 * One page view of the browser engine, as the embedded browser uses it. The
 * engine lives in a module of its own (see EmbeddedBrowser), loaded with the
 * first page: the program's start does not pay for the engine's libraries.
 * Plain C++ on purpose: the module needs nothing of the program but this header.
 */
class WebPageView
{
public:
    /// What the page tells the browser; each may be empty.
    struct Events
    {
        std::function<void(const QUrl &)> urlChanged;
        std::function<void()> loadStarted;
        std::function<void(int)> loadProgress;
        std::function<void(bool)> loadFinished;
        std::function<void(const QString &)> linkHovered;
        /// A cookie reached the engine's cookie store (also each one already held, after WatchCookies).
        std::function<void(const QByteArray &name, const QByteArray &value)> cookieAdded;
        /**
         * The page opens a window of its own (a script's window.open, a link
         * with a target): the view that shows it, made by the module's
         * factory, or null to refuse the window. Without this event scripts
         * may open no window at all.
         */
        std::function<WebPageView *()> windowRequested;
        /// The page's script asked to close its window.
        std::function<void()> windowCloseRequested;
        /**
         * A site's certificate is not trusted. `answer` takes true to open the
         * page all the same; it may be called later. Without this event the
         * page is refused.
         */
        std::function<void(const QUrl &url, const QString &description, std::function<void(bool)> answer)>
            certificateError;
    };

    using Header = std::pair<QByteArray, QByteArray>;

    virtual ~WebPageView() = default;

    /// The view's widget, a child of the parent given at its making.
    virtual QWidget *Widget() = 0;
    virtual void Load(const QUrl &url) = 0;
    virtual void Post(const QUrl &url, const QList<Header> &headers, const QByteArray &body) = 0;
    virtual void Back() = 0;
    virtual void Forward() = 0;
    virtual void Stop() = 0;
    virtual void Reload() = 0;
    virtual QUrl Url() const = 0;
    virtual QString Title() const = 0;
    /// Asks for a printer with the print dialog, then prints the page to it.
    virtual void Print() = 0;
    /// Runs `script` in the page; `done` gets its result as text (empty for none) once the page answers.
    virtual void RunScript(const QString &script, std::function<void(const QString &)> done) = 0;
    /// Writes the page as a PDF file at `path`; `done` tells whether the file was written.
    virtual void PrintToPdf(const QString &path, std::function<void(bool)> done) = 0;
    /// Reports every cookie the store already holds through Events::cookieAdded; later ones arrive by themselves.
    virtual void WatchCookies() = 0;
    /// Runs `source` in every document the page loads, its frames of any origin included, from their start.
    virtual void AddFrameScript(const QString &name, const QString &source) = 0;
};

/// The module's one exported function: makes a page view inside `parent`.
using WebPageViewFactory = WebPageView *(*)(QWidget *parent, const WebPageView::Events &events);
inline constexpr char WebPageViewFactoryName[] = "kv_make_web_page_view";
