#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

/*
 * Whether the windows the program shows fit the screen they open on: the
 * window inside the screen's free area, its buttons where a user can click
 * them, its captions and grid titles not cut. The journey watches every
 * window and dialog it meets this way.
 */
namespace journey {

/** One thing of a shown window that does not fit: the window's name, the widget's and what is wrong. */
struct ScreenFitFailure
{
    QString window;
    QString widget;
    QString what;

    QString toString() const;
    /// The same fault of the same widget, wherever it lies now.
    bool sameFault(const ScreenFitFailure &other) const;
};

class ScreenFit : public QObject
{
public:
    explicit ScreenFit(QObject *parent = nullptr);

    /// What does not fit in `window` (a top-level window or an MDI sub-window) as it is laid out now; with
    /// `part`, only in that part of it (a page of its tabs).
    static QList<ScreenFitFailure> check(const QWidget *window, const QWidget *part = nullptr);
    /// The failures the known faults below do not excuse.
    static QList<ScreenFitFailure> unexcused(const QList<ScreenFitFailure> &failures);

    /**
     * Checks every window and dialog the application shows from now on, once it is laid out, and what
     * failed then once more as it goes (or when the failures are taken): a fault only of the moment
     * a window first shows, before its owner gave it its size, is not the window's.
     */
    void watch();
    /// The failures seen since the last call, each window's once, as texts; forgets them.
    QStringList takeFailures();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /** A window shown: not checked yet, or what failed at its first check. */
    struct Shown
    {
        QPointer<QWidget> window;
        bool checked = false;
        QList<ScreenFitFailure> failed;
        bool maximized = false;
        int waits = 0;
    };

    void checkLater(QWidget *window);
    void checkPageLater(QWidget *page);
    /// Checks `page` after `turns` more turns of the event loop; what failed at its `first` check and still fails is its.
    void checkPage(QWidget *page, const QList<ScreenFitFailure> &first, int turns);
    static constexpr int SettlingTurns = 5;
    void checkFirst(QWidget *window);
    void confirm(QWidget *window);
    Shown *shown(QWidget *window);
    void forget(QWidget *window);

    QList<Shown> m_shown;
    QStringList m_failures;
};

} // namespace journey
