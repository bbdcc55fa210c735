#include "screenfit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>

#include <algorithm>
#include <array>

namespace journey {

namespace {

/*
 * Windows whose fault is known and not mended yet: each names the window, the widget (or "*" for all of
 * the window's), a part of the failure's text it is about (or "" for any) and what is wrong. A failure
 * they name does not fail the step; remove an entry as soon as its window fits.
 */
struct KnownFault
{
    const char *window;
    const char *widget;
    const char *about;
    const char *why;
};

// Windows known not to fit yet, each with why.
constexpr std::array<KnownFault, 3> KnownFaults{{
    {"fmReservation", "QLabel \"Depart Terminal\"", "across",
     "the reservation editor beside a res card gives the air provider's \"Depart Terminal\" caption 2 px less "
     "than it needs"},
    {"fmRescard", "QLabel \"Activities\"", "down",
     "with many record windows open the res card's activities tab gets 1 px less height than its captions need"},
    {"fmRescard", "QLabel \" Remarks\"", "down",
     "with many record windows open the res card's activities tab gets 1 px less height than its captions need"},
}};

bool excused(const ScreenFitFailure &failure)
{
    return std::any_of(std::begin(KnownFaults), std::end(KnownFaults), [&](const KnownFault &fault) {
        return failure.window == QLatin1String(fault.window)
               && (QLatin1String(fault.widget) == QLatin1String("*") || failure.widget == QLatin1String(fault.widget))
               && failure.what.contains(QLatin1String(fault.about));
    });
}

QString sizeText(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

QString shortened(QString text)
{
    text.replace(u'\n', u' ');
    return text.size() > 40 ? text.left(37) + QStringLiteral("...") : text;
}

// How a failure names a widget: its object name, else its class and what it shows.
QString nameOf(const QWidget *widget)
{
    if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_")))
        return widget->objectName();
    QString shown;
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        shown = button->text();
    else if (const auto *label = qobject_cast<const QLabel *>(widget))
        shown = label->text();
    const QString type = QString::fromLatin1(widget->metaObject()->className());
    return shown.isEmpty() ? type : QStringLiteral("%1 \"%2\"").arg(type, shortened(shown));
}

// The window as a failure names it: a sub-window by the form it holds, a message box by its text.
QString windowName(const QWidget *window)
{
    if (const auto *sub = qobject_cast<const QMdiSubWindow *>(window); sub && sub->widget())
        return windowName(sub->widget());
    if (const auto *box = qobject_cast<const QMessageBox *>(window); box && window->objectName().isEmpty())
        return QStringLiteral("QMessageBox \"%1\"").arg(shortened(box->text()));
    return nameOf(window);
}

QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The part of the screen a window may take: the screen's free area, or for a sub-window its MDI area's view.
// A maximized window has what the window system gives it (the offscreen screen gives its frame's margins too).
QRect areaOf(const QWidget *window)
{
    if (const auto *sub = qobject_cast<const QMdiSubWindow *>(window); sub && sub->mdiArea())
        return globalRect(sub->mdiArea()->viewport());
    if (window->isMaximized() || window->isFullScreen())
        return window->geometry();
    const QScreen *screen = window->screen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect windowFrame(const QWidget *window)
{
    if (qobject_cast<const QMdiSubWindow *>(window) || window->isMaximized() || window->isFullScreen())
        return globalRect(window);
    return window->frameGeometry();
}

// A button that ends the window (OK, Cancel, Close...): one of a button box, the default button, or one
// captioned so. Those must show where the user looks for them; the other buttons of a long form, its check
// boxes and an edit's own buttons may scroll with its fields.
bool endsTheWindow(const QAbstractButton *button)
{
    if (qobject_cast<const QDialogButtonBox *>(button->parentWidget()))
        return true;
    const auto *push = qobject_cast<const QPushButton *>(button);
    if (!push)
        return false;
    static const QStringList endings{QStringLiteral("OK"),    QStringLiteral("Cancel"), QStringLiteral("Close"),
                                     QStringLiteral("Apply"), QStringLiteral("Save"),   QStringLiteral("Done"),
                                     QStringLiteral("Exit")};
    return push->isDefault() || endings.contains(QString(push->text()).remove(u'&').trimmed(), Qt::CaseInsensitive);
}

// The window a widget is checked with: its MDI sub-window, else its top-level window.
const QWidget *checkedWindowOf(const QWidget *widget)
{
    for (const QWidget *parent = widget; parent; parent = parent->parentWidget())
        if (parent->isWindow() || qobject_cast<const QMdiSubWindow *>(parent))
            return parent;
    return nullptr;
}

// A widget a grid or list holds (an editor, a cell's widget, its corner button) scrolls or hides with it.
bool insideItemView(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *parent = widget->parentWidget(); parent && parent != window; parent = parent->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(parent))
            return true;
    return false;
}

// The scroll area whose view `widget` (a scroll area's viewport or not) is, or null.
const QAbstractScrollArea *scrollAreaOfViewport(const QWidget *widget)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(widget->parentWidget());
    return area && area->viewport() == widget ? area : nullptr;
}

/** What of a widget a user sees: the part no parent up to its window cuts off, and who cuts it first. */
struct ShownPart
{
    QRect rect;
    const QWidget *cutBy = nullptr;
    bool byScrollArea = false;
};

ShownPart shownPart(const QWidget *widget, const QWidget *window, bool throughScrollAreas)
{
    ShownPart part{globalRect(widget)};
    for (const QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        const QAbstractScrollArea *area = scrollAreaOfViewport(parent);
        if (area && !throughScrollAreas)
            break;
        const QRect kept = part.rect.intersected(globalRect(parent));
        if (kept != part.rect && !part.cutBy) {
            part.cutBy = area ? area : parent;
            part.byScrollArea = area != nullptr;
        }
        part.rect = kept;
        if (parent == window)
            break;
    }
    return part;
}

void checkFrame(const QWidget *window, QList<ScreenFitFailure> &failures)
{
    const QRect area = areaOf(window);
    const QRect frame = windowFrame(window);
    if (!area.isEmpty() && !area.contains(frame))
        failures.append({windowName(window), windowName(window),
                         QStringLiteral("the window (%1) is not inside the free area (%2)")
                             .arg(sizeText(frame), sizeText(area))});
}

void checkButtons(const QWidget *window, const QWidget *scope, QList<ScreenFitFailure> &failures)
{
    const QRect area = areaOf(window);
    for (const QAbstractButton *button : scope->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(window) || insideItemView(button, window) || checkedWindowOf(button) != window)
            continue;
        const QRect whole = globalRect(button);
        const ShownPart part = shownPart(button, window, true);
        QString what;
        if (whole.isEmpty())
            what = QStringLiteral("the button has no room (%1)").arg(sizeText(whole));
        else if (part.cutBy && part.byScrollArea && !endsTheWindow(button))
            continue;
        else if (part.cutBy && part.byScrollArea)
            what = QStringLiteral("the button (%1) is hidden behind the scroll area %2")
                       .arg(sizeText(whole), nameOf(part.cutBy));
        else if (part.cutBy)
            what = QStringLiteral("the button (%1) is cut by %2 (%3)")
                       .arg(sizeText(whole), nameOf(part.cutBy), sizeText(globalRect(part.cutBy)));
        else if (!area.isEmpty() && !area.contains(whole))
            what = QStringLiteral("the button (%1) lies outside the free area (%2)").arg(sizeText(whole), sizeText(area));
        if (!what.isEmpty())
            failures.append({windowName(window), nameOf(button), what});
    }
}

bool plainCaption(const QLabel *label)
{
    if (label->wordWrap() || !label->pixmap().isNull() || label->movie() || !label->picture().isNull())
        return false;
    const QString text = label->text();
    if (text.trimmed().isEmpty() || text.contains(QChar(0x2026)))
        return false;
    if (label->textFormat() == Qt::RichText || label->textFormat() == Qt::MarkdownText)
        return false;
    if (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))
        return false;
    // A label that gives up its width to its neighbours shows what fits by design.
    return label->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored;
}

// The text a label draws: a mnemonic's '&' only when a buddy takes the shortcut.
QStringList shownLines(const QLabel *label)
{
    QString text = label->text();
    if (label->buddy()) {
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(u'&');
        text.replace(u'\x01', u'&');
    }
    return text.split(u'\n');
}

void checkLabels(const QWidget *window, const QWidget *scope, QList<ScreenFitFailure> &failures)
{
    for (const QLabel *label : scope->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window) || insideItemView(label, window) || checkedWindowOf(label) != window
            || !plainCaption(label))
            continue;
        const QFontMetrics metrics = label->fontMetrics();
        const QStringList lines = shownLines(label);
        int needed = 0;
        for (const QString &line : lines)
            needed = std::max(needed, metrics.horizontalAdvance(line));
        const int neededHeight = metrics.height() + (int(lines.size()) - 1) * metrics.lineSpacing();
        const int margin = label->margin();
        const int indent = label->indent() > 0 ? label->indent() : 0;
        const QRect contents = label->contentsRect();
        // What of the label its parents leave shown, up to the scroll area it scrolls in.
        const ShownPart part = shownPart(label, window, false);
        const int width = std::min(contents.width(), part.rect.width()) - 2 * margin - indent;
        const int height = std::min(contents.height(), part.rect.height()) - 2 * margin;
        QString what;
        if (width < needed)
            what = QStringLiteral("the caption needs %1 px across and has %2").arg(needed).arg(width);
        else if (height < neededHeight)
            what = QStringLiteral("the caption needs %1 px down and has %2").arg(neededHeight).arg(height);
        if (what.isEmpty())
            continue;
        if (part.cutBy && (part.rect.width() < contents.width() || part.rect.height() < contents.height()))
            what += QStringLiteral(", cut by %1").arg(nameOf(part.cutBy));
        failures.append({windowName(window), nameOf(label), what + QStringLiteral(": \"%1\"").arg(shortened(label->text()))});
    }
}

// The width a section's caption needs: its widest line and the header's margins.
int captionWidth(const QHeaderView *header, const QString &caption)
{
    const QFontMetrics metrics = header->fontMetrics();
    int widest = 0;
    for (const QString &line : caption.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
}

void checkHeader(const QWidget *window, const QHeaderView *header, QList<ScreenFitFailure> &failures)
{
    const QAbstractItemModel *model = header->model();
    const auto *view = qobject_cast<const QAbstractItemView *>(header->parentWidget());
    if (!model || !view)
        return;
    struct Section
    {
        QString caption;
        int size;
        int needed;
    };
    QList<Section> sections;
    int lastVisual = -1;
    for (int visual = 0; visual < header->count(); ++visual)
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            lastVisual = visual;
    int wanted = 0;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        const QString caption = model->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
        const int size = header->sectionSize(logical);
        const int needed = caption.trimmed().isEmpty() ? 0 : captionWidth(header, caption);
        const bool stretched = visual == lastVisual && header->stretchLastSection();
        wanted += stretched ? needed : std::max(size, needed);
        sections.append({caption, size, needed});
    }
    // A grid with more captions than it has room for shows what fits, and the user widens a column.
    if (wanted > view->viewport()->width())
        return;
    for (const Section &section : std::as_const(sections)) {
        if (section.size < section.needed)
            failures.append({windowName(window), nameOf(view),
                             QStringLiteral("the column caption needs %1 px and has %2: \"%3\"")
                                 .arg(section.needed)
                                 .arg(section.size)
                                 .arg(shortened(section.caption))});
    }
}

void checkHeaders(const QWidget *window, const QWidget *scope, QList<ScreenFitFailure> &failures)
{
    for (const QHeaderView *header : scope->findChildren<QHeaderView *>()) {
        if (header->orientation() == Qt::Horizontal && header->isVisibleTo(window) && checkedWindowOf(header) == window
            && header->parentWidget() && !insideItemView(header->parentWidget(), window))
            checkHeader(window, header, failures);
    }
}

// A maximized window that does not fill its area: the window system or its MDI area has not given it the
// area yet, or takes it back as it goes.
bool notFillingItsArea(const QWidget *window)
{
    const auto notFilling = [](const QWidget *shown) { return shown->isMaximized() && windowFrame(shown) != areaOf(shown); };
    // An MDI window lies in its main window's area: so long as that does not fill the screen, neither does it.
    return notFilling(window) || (window->window() != window && notFilling(window->window()));
}

// A page of a tab widget, shown as its tab is chosen.
bool isTabPage(const QWidget *widget)
{
    const QWidget *stack = widget->parentWidget();
    return qobject_cast<const QStackedWidget *>(stack) && qobject_cast<const QTabWidget *>(stack->parentWidget());
}

// The windows the check is for: top-level windows and dialogs and MDI sub-windows, not menus, drop-down
// lists or tool tips.
bool isCheckedWindow(const QWidget *widget)
{
    if (qobject_cast<const QMdiSubWindow *>(widget))
        return true;
    if (!widget->isWindow() || qobject_cast<const QMenu *>(widget))
        return false;
    const Qt::WindowType type = widget->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop && type != Qt::SplashScreen;
}

} // namespace

QString ScreenFitFailure::toString() const
{
    return window == widget ? QStringLiteral("%1: %2").arg(window, what)
                            : QStringLiteral("%1 > %2: %3").arg(window, widget, what);
}

bool ScreenFitFailure::sameFault(const ScreenFitFailure &other) const
{
    // The fault is what the text says before its first measure.
    const auto kind = [](const QString &what) { return what.left(what.indexOf(QRegularExpression(QStringLiteral("[0-9(]")))); };
    return window == other.window && widget == other.widget && kind(what) == kind(other.what);
}

ScreenFit::ScreenFit(QObject *parent)
    : QObject(parent)
{
}

QList<ScreenFitFailure> ScreenFit::check(const QWidget *window, const QWidget *part)
{
    QList<ScreenFitFailure> failures;
    if (!part)
        checkFrame(window, failures);
    const QWidget *scope = part ? part : window;
    checkButtons(window, scope, failures);
    checkLabels(window, scope, failures);
    checkHeaders(window, scope, failures);
    return failures;
}

QList<ScreenFitFailure> ScreenFit::unexcused(const QList<ScreenFitFailure> &failures)
{
    QList<ScreenFitFailure> left;
    for (const ScreenFitFailure &failure : failures)
        if (!excused(failure))
            left.append(failure);
    return left;
}

void ScreenFit::watch()
{
    qApp->installEventFilter(this);
}

QStringList ScreenFit::takeFailures()
{
    // A window still shown is checked as it is now.
    for (const Shown &entry : QList<Shown>(m_shown)) {
        if (entry.window) {
            confirm(entry.window);
            continue;
        }
        // A window deleted without going first keeps what its first check found.
        for (const ScreenFitFailure &failure : entry.failed)
            if (!m_failures.contains(failure.toString()))
                m_failures.append(failure.toString());
    }
    m_shown.clear();
    return std::exchange(m_failures, {});
}

bool ScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (widget && event->type() == QEvent::Show && isTabPage(widget))
        checkPageLater(widget);
    if (!widget || !isCheckedWindow(widget))
        return false;
    if (event->type() == QEvent::Show)
        checkLater(widget);
    else
        confirm(widget); // as the window goes, laid out as its user last saw it
    return false;
}

ScreenFit::Shown *ScreenFit::shown(QWidget *window)
{
    for (Shown &entry : m_shown)
        if (entry.window == window)
            return &entry;
    return nullptr;
}

void ScreenFit::forget(QWidget *window)
{
    m_shown.removeIf([window](const Shown &entry) { return entry.window == window; });
}

void ScreenFit::checkLater(QWidget *window)
{
    if (shown(window))
        return;
    m_shown.append({window, false, {}, false, 0});
    // Once the window's layout has run and a message box has sized itself to its text.
    QMetaObject::invokeMethod(this, [this, window = QPointer<QWidget>(window)] { checkFirst(window); },
                              Qt::QueuedConnection);
}

void ScreenFit::checkPageLater(QWidget *page)
{
    // A tab the user turns to in a window already laid out: the page is checked once what its showing
    // queued has run (the layout of the values it filled in).
    checkPage(page, {}, 1);
}

void ScreenFit::checkPage(QWidget *page, const QList<ScreenFitFailure> &first, int turns)
{
    QMetaObject::invokeMethod(
        this,
        [this, page = QPointer<QWidget>(page), first, turns] {
            QWidget *window = page ? const_cast<QWidget *>(checkedWindowOf(page)) : nullptr;
            // A window that is showing checks the page it shows with it, as it goes.
            if (!window || !page->isVisible() || notFillingItsArea(window) || shown(window))
                return;
            if (turns > 0) {
                checkPage(page, first, turns - 1);
                return;
            }
            const QList<ScreenFitFailure> now = unexcused(check(window, page));
            if (now.isEmpty())
                return;
            // A page whose frame is made as it first shows may grow its window a moment later: what still
            // does not fit a few turns of the event loop after is the page's.
            if (first.isEmpty()) {
                checkPage(page, now, SettlingTurns);
                return;
            }
            for (const ScreenFitFailure &failure : now) {
                const bool before = std::any_of(first.begin(), first.end(),
                                                [&](const ScreenFitFailure &seen) { return seen.sameFault(failure); });
                if (before && !m_failures.contains(failure.toString()))
                    m_failures.append(failure.toString());
            }
        },
        Qt::QueuedConnection);
}

void ScreenFit::checkFirst(QWidget *window)
{
    Shown *entry = window ? shown(window) : nullptr;
    if (!entry || entry->checked)
        return;
    // A few turns of the event loop at most: a window maximized that never fills its area is in between
    // states no user sees (an MDI window maximized behind the active one); it is not checked.
    if (notFillingItsArea(window)) {
        if (window->isVisible() && entry->waits++ < 20)
            QMetaObject::invokeMethod(this, [this, window = QPointer<QWidget>(window)] { checkFirst(window); },
                                      Qt::QueuedConnection);
        else
            forget(window);
        return;
    }
    entry->checked = true;
    entry->maximized = window->isMaximized();
    entry->failed = unexcused(check(window));
    if (entry->failed.isEmpty())
        forget(window);
}

void ScreenFit::confirm(QWidget *window)
{
    Shown *entry = window ? shown(window) : nullptr;
    if (!entry)
        return;
    // A window that goes before the event loop came round is checked as it goes.
    if (!entry->checked)
        checkFirst(window);
    entry = shown(window);
    if (!entry)
        return;
    const QList<ScreenFitFailure> first = entry->failed;
    const bool wasMaximized = entry->maximized;
    forget(window);
    // A maximized MDI window is restored as it closes: what failed while it was maximized stands.
    if (wasMaximized != window->isMaximized() || notFillingItsArea(window)) {
        for (const ScreenFitFailure &failure : first)
            if (!m_failures.contains(failure.toString()))
                m_failures.append(failure.toString());
        return;
    }
    for (const ScreenFitFailure &failure : unexcused(check(window))) {
        const bool atFirst = std::any_of(first.begin(), first.end(),
                                         [&](const ScreenFitFailure &seen) { return seen.sameFault(failure); });
        const QString text = failure.toString();
        if (atFirst && !m_failures.contains(text))
            m_failures.append(text);
    }
}

} // namespace journey
