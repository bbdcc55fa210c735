/*
 * Turns the checked and excluded marketing codes of the tab into joins and conditions of a profile
 * query. BuildFromJoin sorts the tab's list, gathers the codes by category and adds one aliased
 * join per category, together with the WHERE items that make a match a requirement. A join's
 * weight can come from a separate count, run beforehand under a time limit. That count runs on the
 * calling thread while a second thread watches the clock, so the two share flags, a mutex and a
 * condition variable that live on the stack of Count.
 */
#include "features/profiles/server/marketingtabsql.h"

#include "features/profiles/model/marketingtabbuffer.h"
#include "features/profiles/model/travelhistorytabbuffer.h"
#include "features/query/sql/sqlgenerator.h"
#include "features/reference/model/tmarketinglist.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"

#include <QHash>

#include <algorithm>
#include <chrono>
#include <limits>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// IDs are written as plain digits, so 4 and 7 become "4,7". An empty list gives an empty text,
// which would leave "IN ()" in the SQL, so callers pass at least one ID.
QString mkIdList(const QList<qint64> &ids)
{
    QStringList texts;
    for (qint64 id : ids)
        texts << QString::number(id);
    return texts.join(u',');
}

} // namespace

// ---- Join weights

qint64 MarketingJoinWeight::Count(const QString &condition) const
{
    if (condition.trimmed().isEmpty())
        return 0;
    // The timer thread captures these locals by reference, so it must be joined before Count
    // returns.
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool cancelled = false;
    // Firebird 3 has no statement timeout: a timer thread cancels the count.
    std::thread timer([&] {
        std::unique_lock lock(mutex);
        // The predicate covers a stop signalled before the wait begins as well as spurious
        // wakeups; false means the limit passed with done still unset.
        if (!finished.wait_for(lock, std::chrono::milliseconds(m_timeoutMs), [&] { return done; })) {
            cancelled = true;
            // The cancel is issued with the mutex held, so stopTimer cannot return while it is
            // under way, and once stopTimer has returned no new cancel can start.
            m_attachment.cancelOperation();
        }
    });
    const auto stopTimer = [&] {
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        finished.notify_all();
    };
    qint64 weight = FallbackWeight;
    bool sawCancel = false;
    try {
        FbTransaction transaction(m_attachment, {.readOnly = true});
        FbStatement count(m_attachment, transaction,
                          QStringLiteral("SELECT COUNT(PROFILE_LINKNO) FROM PROFILEMARKETING WHERE "
                                         "AGENCY_LINKNO=:AGENCY AND CHECKED='Y' AND ")
                              + condition);
        count.bindValue("AGENCY", m_agencyNo);
        count.execute(transaction);
        if (count.next())
            weight = count.value(0).toLongLong();
        // Stops the clock before close and rollback, so that a late timeout cannot cancel those.
        stopTimer();
        count.close();
        transaction.rollback();
    } catch (const DatabaseCancelledError &) {
        sawCancel = true;
        weight = FallbackWeight;
    } catch (const EVelorDatabaseException &) {
        // A count that failed leaves the join unselective.
        weight = FallbackWeight;
    }
    // The error paths skip the first stop and rely on this one; a second call merely sets the flag
    // again. After the join, cancelled can be read without the lock.
    stopTimer();
    timer.join();
    if (cancelled && !sawCancel) {
        // The cancel came as the count ended: it must not stop the caller's next statement.
        try {
            FbTransaction transaction(m_attachment, {.readOnly = true});
            FbStatement absorb(m_attachment, transaction, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
            absorb.execute(transaction);
            absorb.next();
        } catch (const DatabaseCancelledError &) {
            // The pending cancel ends here, as intended.
        }
    }
    return weight;
}

// ---- Joins

qint64 MarketingTabSql::weightOf(const QString &condition) const
{
    return m_weights ? m_weights->Count(condition) : 0;
}

bool MarketingTabSql::BuildFromJoin(TKSPlusSQLGenerator &g, const QString &profPrefix, const QString &markPrefix,
                                    bool forceMark) const
{
    if (!m_tab.MarketingList)
        return false;
    TMarketingList &list = *m_tab.MarketingList;
    const QString &p = profPrefix;
    const QString &m = markPrefix;
    // The list is reached through a pointer, so this const method reorders the tab's own list.
    // That order decides the sequence of the codes and categories below.
    list.SortByCatIDCodeID();
    bool distinct = false;

    QList<qint64> excluded;
    for (int i = 0; i < list.Count(); ++i)
        if (list.Items(i).IsExcluded())
            excluded << list.Items(i).CodeID;
    if (!excluded.isEmpty()) {
        distinct = true;
        // The XX alias keeps the subquery apart from the joins. The +0 makes CODE_LINKNO an
        // expression, so Firebird does not use an index on it there.
        const QString xx = QStringLiteral("XX") + m;
        g.Where().AddItem(QStringLiteral("not exists (select ") + xx + QStringLiteral(".CODE_LINKNO FROM PROFILEMARKETING ")
                          + xx + QStringLiteral(" WHERE ") + p + QStringLiteral(".PROFILENO=") + xx
                          + QStringLiteral(".PROFILE_LINKNO AND ") + xx + QStringLiteral(".CHECKED='Y' AND ") + xx
                          + QStringLiteral(".CODE_LINKNO+0 IN (") + mkIdList(excluded) + QStringLiteral("))"));
    }

    // Categories in order of first appearance, each with its counted codes.
    QList<qint64> categories;
    QHash<qint64, QList<qint64>> codesOf;
    for (int i = 0; i < list.Count(); ++i) {
        const TMarketingCode &code = list.Items(i);
        // With forceMark every code counts whatever its state, so each category in the list gets a
        // join.
        if (!forceMark && !code.IsChecked())
            continue;
        if (!codesOf.contains(code.CatID)) {
            categories << code.CatID;
            g.ManagerOverride = moNone;
        }
        codesOf[code.CatID] << code.CodeID;
    }
    // Moves the first category with a single code to the front and keeps the rest in order. With
    // category 3 holding codes 10 and 11, 5 holding 20 and 7 holding 30, the order 3, 5, 7 becomes
    // 5, 3, 7; without the break, 7 would then move ahead of 5.
    for (int k = 0; k < categories.size(); ++k)
        if (codesOf.value(categories.at(k)).size() == 1) {
            categories.move(k, 0);
            break;
        }

    if (categories.isEmpty() && !list.Missing().isEmpty()) {
        // The filter named codes that no longer exist: it finds no profile rather than every one.
        const QString missing = m + QStringLiteral("MISSING");
        g.From().AddItem(QStringLiteral("LEFT JOIN PROFILEMARKETING ") + missing + QStringLiteral(" ON ") + p
                         + QStringLiteral(".PROFILENO=") + missing + QStringLiteral(".PROFILE_LINKNO AND ") + missing
                         + QStringLiteral(".CODE_LINKNO=-1"));
        // The LEFT JOIN alone drops no profile; these two conditions do, as an unmatched row holds
        // NULL in both columns.
        g.Where().AddItem(missing + QStringLiteral(".CODE_LINKNO=-1"));
        g.Where().AddItem(missing + QStringLiteral(".CHECKED='Y'"));
    }

    const bool topX = m_tab.tabTravelHistory && !m_tab.tabTravelHistory->neTopX.IsInitialState()
        && m_tab.tabTravelHistory->neTopX.Amount() > 0;
    for (qint64 category : categories) {
        const QList<qint64> ids = codesOf.value(category);
        const QString codes = mkIdList(ids);
        const QString a = m + QString::number(category);
        if (ids.size() > 1)
            distinct = true;
        QString condition;
        qint64 weight = 0;
        QString firstWhere;
        if (ids.size() == 1) {
            condition = a + QStringLiteral(".CODE_LINKNO=") + codes;
            // The count reads PROFILEMARKETING without an alias, so its condition leaves out the
            // join's prefix.
            weight = weightOf(QStringLiteral("CODE_LINKNO=") + codes);
            firstWhere = condition;
        } else {
            // From six codes on, the +0 form keeps Firebird from an index lookup per listed code.
            const bool many = ids.size() >= 6;
            firstWhere = a + (many ? QStringLiteral(".CODE_LINKNO+0 IN (") : QStringLiteral(".CODE_LINKNO IN (")) + codes
                + u')';
            // For a profile with checked codes 10 and 11, MIN picks 10 and the join yields one
            // row. No count is run in this case, so the weight stays 0.
            if (topX) {
                // One row per profile and category, so the top-X sums are not multiplied.
                condition = a + QStringLiteral(".CODE_LINKNO=(SELECT MIN(zMC.CODE_LINKNO)+0 FROM PROFILEMARKETING zMC "
                                               "WHERE zMC.PROFILE_LINKNO=")
                    + p + QStringLiteral(".PROFILENO AND zMC.CHECKED='Y' AND zMC.CODE_LINKNO")
                    + (many ? QStringLiteral("+0") : QString()) + QStringLiteral(" IN (") + codes + QStringLiteral("))");
                if (!many)
                    firstWhere = a + QStringLiteral(".CODE_LINKNO IN (") + codes + u')';
            } else {
                // With six codes or more only the join condition keeps the +0; the WHERE item set
                // below goes without it.
                condition = a + (many ? QStringLiteral(".CODE_LINKNO+0 IN (") : QStringLiteral(".CODE_LINKNO IN ("))
                    + codes + u')';
                weight = weightOf(QStringLiteral("CODE_LINKNO IN (") + codes + u')');
                firstWhere = a + QStringLiteral(".CODE_LINKNO IN (") + codes + u')';
            }
        }
        // The 64-bit count is capped to fit an int; a count that failed passes on 500000 (2500
        // times 200).
        g.From().AddItem(QStringLiteral("LEFT JOIN PROFILEMARKETING ") + a + QStringLiteral(" ON ") + p
                             + QStringLiteral(".PROFILENO=") + a + QStringLiteral(".PROFILE_LINKNO AND ") + a
                             + QStringLiteral(".CHECKED='Y' AND ") + condition,
                         false, int(std::min<qint64>(weight, std::numeric_limits<int>::max())));
        // An unmatched join row holds NULL and fails these items, so a profile must match in each
        // joined category.
        g.Where().AddItem(firstWhere);
        g.Where().AddItem(a + QStringLiteral(".CHECKED='Y'"));
    }
    return distinct;
}

// The sort is the same one BuildFromJoin does, so the list ends in the same order whichever is
// called first.
void MarketingTabSql::BuildWhere(TKSPlusSQLGenerator &, const QString &) const
{
    if (m_tab.MarketingList)
        m_tab.MarketingList->SortByCatIDCodeID();
}
