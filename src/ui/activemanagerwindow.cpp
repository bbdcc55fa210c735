/*
 * Keeps process-wide state for the manager window: the current window, a single change listener
 * and a table of openers keyed by item name. Setting the window stores the pointer before the
 * listener runs, so the listener already sees the new window through Instance(). Nothing here
 * takes a lock, so callers must stay on one thread.
 */
#include "ui/activemanagerwindow.h"

#include <QHash>

namespace {

// Answers a reference so that SetInstance can assign through it; the local static starts as null.
ActiveManagerWindow *&installedManagerWindow()
{
    static ActiveManagerWindow *installed = nullptr;
    return installed;
}

std::function<void()> &managerChangeListener()
{
    static std::function<void()> onChange;
    return onChange;
}

QHash<QString, ManagerWindowOpeners::Opener> &managerWindowOpeners()
{
    static QHash<QString, ManagerWindowOpeners::Opener> openers;
    return openers;
}

} // namespace

ActiveManagerWindow *ActiveManagerWindow::Instance()
{
    return installedManagerWindow();
}

void ActiveManagerWindow::SetInstance(ActiveManagerWindow *window)
{
    // Only the pointer is stored, without ownership. Null clears it, and the listener is told even
    // when the same window is set again.
    installedManagerWindow() = window;
    Changed();
}

void ActiveManagerWindow::Changed()
{
    // Calling an empty std::function would throw, so having no listener must be tested first.
    if (managerChangeListener())
        managerChangeListener()();
}

void ActiveManagerWindow::SetListener(std::function<void()> onChange)
{
    // Replaces the previous listener without calling the new one; an empty function switches
    // notification off.
    managerChangeListener() = std::move(onChange);
}

bool ActiveManagerWindow::IsQueryKind(Kind kind)
{
    // A kind added later counts as no query kind until it is listed here.
    return kind == Kind::Profile || kind == Kind::Activity || kind == Kind::ResCard;
}

namespace ManagerWindowOpeners {

const QStringList &ProfileReportItems()
{
    static const QStringList items{
        QStringLiteral("CurrentQueryResults1"), QStringLiteral("CurrentQueryResults2"),
        QStringLiteral("CurrentQueryResults3"), QStringLiteral("CurrentQueryResults5"),
        QStringLiteral("N1LineSumarry1"), QStringLiteral("N2LineSummary1"), QStringLiteral("N3LineSummary1"),
        QStringLiteral("Detailed1"), QStringLiteral("MarketingCodeStats1"), QStringLiteral("ReferredByStats1"),
        QStringLiteral("GeographicStatistics1"), QStringLiteral("BirthdayStatistics1"),
        QStringLiteral("SpecialDateStatistics1"), QStringLiteral("CompletedFieldStatistics1"),
        QStringLiteral("UserStats2"), QStringLiteral("ClientSurvey1"), QStringLiteral("Summary2"),
        QStringLiteral("Detail2")};
    return items;
}

const QStringList &InventoryReportItems()
{
    static const QStringList items{QStringLiteral("ResCardList1"), QStringLiteral("PassengerList1"),
                                   QStringLiteral("N1LineSummary1"), QStringLiteral("N2LineSummary2"),
                                   QStringLiteral("N3LineSummary2")};
    return items;
}

const QStringList &Items()
{
    // Joined once, on the first call: 16 names here, 5 inventory and 18 profile reports make 39.
    static const QStringList items = QStringList{
        QStringLiteral("Export1"), QStringLiteral("File2"), QStringLiteral("SubmitFile1"),
        QStringLiteral("GlobalModify1"), QStringLiteral("CaseConverter1"),
        // Activity and res card reports.
        QStringLiteral("Summary1"), QStringLiteral("Detail1"), QStringLiteral("UserStats1"),
        QStringLiteral("ServiceProviderActivity1"), QStringLiteral("AgentStatistics1"),
        QStringLiteral("ReservationCycleReport1"), QStringLiteral("FinalPaymentReport1"),
        QStringLiteral("VendorBookingReport1"), QStringLiteral("AgentBookingReport1"),
        QStringLiteral("ClientBookingReport1"), QStringLiteral("AgentCloseRationReport1")}
        + InventoryReportItems() + ProfileReportItems();
    return items;
}

void Register(const QString &item, Opener opener)
{
    // Upper-casing makes "Export1" and "EXPORT1" one entry, so a second registration replaces the
    // first. An empty opener removes the entry, and names are not checked against Items().
    if (opener)
        managerWindowOpeners().insert(item.toUpper(), std::move(opener));
    else
        managerWindowOpeners().remove(item.toUpper());
}

Opener OpenerFor(const QString &item)
{
    // An unregistered item yields a default-constructed Opener, which the caller must test before
    // calling.
    return managerWindowOpeners().value(item.toUpper());
}

} // namespace ManagerWindowOpeners
