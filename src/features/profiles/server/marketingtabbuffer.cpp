/*
 * Keeps the marketing codes a query checks or excludes, stores and reloads those states, and turns
 * them into SQL on PROFILEMARKETING. The tab works on one MarketingList, which may be null and
 * which several methods re-sort in place, so no caller may rely on its order. BuildFromJoin writes
 * both joins and criteria: excluded codes become one NOT EXISTS, and checked codes one join per
 * category. MarketingJoinWeight counts the matching rows under a time limit, and that count goes
 * to the generator as the weight of the join.
 */
#include "features/profiles/server/marketingtabbuffer.h"

#include "features/query/model/tabvalues.h"
#include "features/profiles/server/travelhistorytabbuffer.h"
#include "features/query/model/filerstream.h"
#include "features/query/sql/sqlfuncs.h"
#include "features/query/sql/sqlgenerator.h"
#include "features/reference/server/tmarketinglist.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "platform/exception.h"
#include "util/lookupstring.h"

#include <QHash>

#include <algorithm>
#include <chrono>
#include <limits>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

const QString MarketingListName = QStringLiteral("MARKETINGLIST");

// Clears only the states; the codes themselves stay in the list.
void mkUncheckAll(TMarketingList &list)
{
    for (int i = 0; i < list.Count(); ++i)
        list.Items(i).Checked = TCheckedState::csNotChecked;
}

// Ids 4 and 9 give "4,9". An empty list would give IN (), which is no valid SQL, so callers pass
// at least one id.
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
    // A blank condition would leave the statement ending in AND, so it is answered without asking
    // the database.
    if (condition.trimmed().isEmpty())
        return 0;
    std::mutex mutex;
    std::condition_variable finished;
    // Both flags are shared with the timer thread and are guarded by the mutex while it runs.
    bool done = false;
    bool cancelled = false;
    // Firebird 3 has no statement timeout: a timer thread cancels the count.
    std::thread timer([&] {
        std::unique_lock lock(mutex);
        // The predicate covers a false wake-up and a count that ended before the wait began;
        // either way only a real timeout cancels.
        if (!finished.wait_for(lock, std::chrono::milliseconds(m_timeoutMs), [&] { return done; })) {
            cancelled = true;
            // The mutex is still held here, so stopTimer waits for a cancel under way. Once
            // stopTimer returns, the cancel has either been sent or will never be.
            m_attachment.cancelOperation();
        }
    });
    // May run twice: done simply stays true and the second notification finds nobody waiting.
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
        // The condition joins the statement as SQL text and must name columns without an alias;
        // BuildFromJoin therefore passes CODE_LINKNO here but a prefixed column in its joins.
        FbStatement count(m_attachment, transaction,
                          QStringLiteral("SELECT COUNT(PROFILE_LINKNO) FROM PROFILEMARKETING WHERE "
                                         "AGENCY_LINKNO=:AGENCY AND CHECKED='Y' AND ")
                              + condition);
        count.bindValue("AGENCY", m_agencyNo);
        count.execute(transaction);
        if (count.next())
            weight = count.value(0).toLongLong();
        // Stopped before the cleanup, so that a late timeout cannot cancel the close or the
        // rollback.
        stopTimer();
        count.close();
        transaction.rollback();
    } catch (const DatabaseCancelledError &) {
        // Notes that the cancel has already surfaced in this statement, so none is left to absorb
        // below.
        sawCancel = true;
        weight = FallbackWeight;
    } catch (const EVelorDatabaseException &) {
        // A count that failed leaves the join unselective.
        weight = FallbackWeight;
    }
    // Needed when an exception skipped the call above; otherwise the join would wait for the rest
    // of the timeout.
    stopTimer();
    timer.join();
    // Reading the flag without the mutex is allowed because the timer thread has been joined. If
    // the count returned 1200 just as the timeout struck, the statement below takes the cancel and
    // 1200 is still the result.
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

// ---- Stream and CONTROL rows

namespace MarketingListStreamFuncs {

// Writes the number of codes that follow, then seven values for each. ReadMarketingList loops by
// that number, so both loops here must skip the same codes.
void WriteMarketingList(TFilerWriter &writer, const TMarketingList &list)
{
    int count = 0;
    for (int i = 0; i < list.Count(); ++i)
        if (!list.Items(i).IsNotChecked())
            ++count;
    writer.WriteInteger(count);
    for (int i = 0; i < list.Count(); ++i) {
        const TMarketingCode &code = list.Items(i);
        if (code.IsNotChecked())
            continue;
        writer.WriteInteger(int(code.Checked));
        writer.WriteInteger(code.CodeID);
        writer.WriteInteger(code.CatID);
        writer.WriteInteger(code.CodeSortNo);
        writer.WriteInteger(code.CatSortNo);
        writer.WriteString(code.CodeValue);
        writer.WriteString(code.MergeCode);
    }
}

// Codes that the stream does not name end up unchecked, whatever their state was before.
void ReadMarketingList(TFilerReader &reader, TMarketingList &list)
{
    mkUncheckAll(list);
    const qint64 count = reader.ReadInteger();
    for (qint64 k = 0; k < count; ++k) {
        const qint64 state = reader.ReadInteger();
        const qint64 codeId = reader.ReadInteger();
        // These five values are read only to reach the next code; the code is found by its id
        // alone.
        reader.ReadInteger(); // category ID
        reader.ReadInteger(); // code sort number
        reader.ReadInteger(); // category sort number
        reader.ReadString();  // value
        reader.ReadString();  // merge code
        // State 1 is checked and 2 is excluded; any other number counts as not checked.
        const TCheckedState checked = state == 2 ? TCheckedState::csExcluded
            : state == 1                         ? TCheckedState::csChecked
                                                 : TCheckedState::csNotChecked;
        list.Update(codeId, checked);
    }
}

} // namespace MarketingListStreamFuncs

namespace MarketingListDataSetFuncs {

void SaveMarketingListToDataSet(DataSet &controls, const TMarketingList &list, qint64 dialogLinkNo, int controlId)
{
    for (int i = 0; i < list.Count(); ++i) {
        const TMarketingCode &code = list.Items(i);
        if (code.IsNotChecked())
            continue;
        // Category 3 at position 12 with state 2 gives MARKETINGLIST.3.12;2. The position keeps
        // the names of a category's codes apart and is not used when reading.
        const QString name = MarketingListName + u'.' + QString::number(code.CatID) + u'.' + QString::number(i) + u';'
            + QString::number(int(code.Checked));
        TabValues::AddValueRow(controls, name, controlId, &code.CodeValue, nullptr, dialogLinkNo);
    }
}

// Consumes the rows from groupBase to groupBase + 999 and leaves the data set on the first row
// beyond them. The rows must therefore be ordered so that the group is contiguous.
void ReadMarketingListFromDataSet(DataSet &controls, TMarketingList &list, int groupBase)
{
    mkUncheckAll(list);
    const Field &id = controls.fieldByName(QStringLiteral("CONTROLID"));
    while (!controls.eof() && id.asInteger() >= groupBase && id.asInteger() <= groupBase + 999) {
        const QString name = controls.fieldByName(QStringLiteral("CONTROLNAME")).asString();
        // Within the group only the id groupBase + 1 is accepted, the one SaveControlsToDataSet
        // writes.
        if ((name != MarketingListName && !name.startsWith(MarketingListName + u'.')) || id.asInteger() != groupBase + 1)
            throw Exception(QStringLiteral("PROGRAMMER'S NOTE: Invalid ControlName or ControlID for Control ")
                            + MarketingListName);
        // For MARKETINGLIST.3.12;2 this leaves 3.12;2, from which category 3 and state 2 are
        // taken.
        const QString rest = name.section(u'.', 1).left(255);
        const qint64 category = SQLFuncs::ParseInt(rest.section(u'.', 0, 0));
        const qsizetype semicolon = rest.indexOf(u';');
        // A name without a semicolon carries no state and means checked.
        const int state = semicolon < 0 ? 1 : int(SQLFuncs::ParseInt(rest.mid(semicolon + 1)));
        const QString value = TabValues::RowText(controls).toUpper();
        for (int i = 0; i < list.Count(); ++i) {
            TMarketingCode &code = list.Items(i);
            // Rows hold no code id, so a code is found by category and value, ignoring case. The
            // first match wins, and a value without a match changes nothing.
            if (code.CatID == category && code.CodeValue.toUpper() == value) {
                code.Checked = state == 2 ? TCheckedState::csExcluded : state == 1 ? TCheckedState::csChecked
                                                                                   : TCheckedState::csNotChecked;
                break;
            }
        }
        controls.next();
    }
}

} // namespace MarketingListDataSetFuncs

// ---- The tab

TMarketingTabBuffer2::TMarketingTabBuffer2(TManagerQueryBuffer *owner) : TManagerTabBuffer(owner)
{
    Reset();
}

void TMarketingTabBuffer2::Reset()
{
    TManagerTabBuffer::Reset();
    if (MarketingList)
        mkUncheckAll(*MarketingList);
}

void TMarketingTabBuffer2::Clear()
{
    if (MarketingList)
        MarketingList->Clear();
}

void TMarketingTabBuffer2::GetFromMarketingValues(const TMarketingList &from)
{
    if (MarketingList)
        MarketingList->CopyFrom(&from);
}

void TMarketingTabBuffer2::SetToMarketingValues(TMarketingList &to) const
{
    to.CopyFrom(MarketingList);
}

bool TMarketingTabBuffer2::AddFilterTypeLine(SummaryLines &lines, int &index) const
{
    Q_UNUSED(lines);
    // Adds no line of its own; the index of -1 says so while the result is still true.
    index = -1;
    return true;
}

bool TMarketingTabBuffer2::IsInitialState(bool) const
{
    if (!MarketingList)
        return true;
    // An excluded code counts as a filter just as a checked one does.
    for (int i = 0; i < MarketingList->Count(); ++i)
        if (!MarketingList->Items(i).IsNotChecked())
            return false;
    return true;
}

bool TMarketingTabBuffer2::HasExcludeFilters() const
{
    if (!MarketingList)
        return false;
    for (int i = 0; i < MarketingList->Count(); ++i)
        if (MarketingList->Items(i).IsExcluded())
            return true;
    return false;
}

void TMarketingTabBuffer2::AddCriteriaLines(SummaryLines &lines) const
{
    if (!MarketingList)
        return;
    TMarketingList &list = *MarketingList;
    // Lines are built from runs of one category, so its codes must stand together. This reorders
    // the shared list; BuildFromJoin sorts it again for itself.
    list.SortByCatSortNoCodeSortNo();
    const QString marketing = LookupString(QStringLiteral("MARKETINGTABTEXT"), QStringLiteral("Marketing"));
    // Two passes, so the lines of checked codes come before those of excluded codes.
    for (const auto &[state, caption] : {std::pair{TCheckedState::csChecked, QStringLiteral("Is Checked")},
                                         std::pair{TCheckedState::csExcluded, QStringLiteral("Is NOT Checked")}}) {
        QString head;
        QString codes;
        qint64 category = 0;
        bool first = true;
        // Named apart: clang before 16 cannot capture a structured binding.
        const QString &checkedCaption = caption;
        // Ends the current run, dropping the comma after its last code. It reads head as it is at
        // the call, so it must run before head is set for the next category.
        const auto emitLine = [&] {
            if (!codes.isEmpty()) {
                codes.chop(1);
                lines.append(head + u' ' + checkedCaption + QStringLiteral(" [") + codes + u']');
            }
            codes.clear();
        };
        for (int i = 0; i < list.Count(); ++i) {
            const TMarketingCode &code = list.Items(i);
            if (code.Checked != state)
                continue;
            // Codes A and B of category 3 followed by C of category 5 give one line with [A,B] and
            // another with [C].
            if (!first && code.CatID != category)
                emitLine();
            first = false;
            category = code.CatID;
            QString categoryName;
            if (MarketingCategories && MarketingCategories->IndexOfCatNo(code.CatID) >= 0)
                categoryName = MarketingCategories->CatNameForCatNo(code.CatID).trimmed();
            head = marketing + QStringLiteral(": ") + categoryName;
            codes += code.CodeValue.trimmed() + u',';
        }
        // The last run has no following category to end it.
        emitLine();
    }
}

void TMarketingTabBuffer2::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) const
{
    // The reader adds the 1 itself, so it is given GroupBase alone.
    if (MarketingList)
        MarketingListDataSetFuncs::SaveMarketingListToDataSet(controls, *MarketingList, dialogLinkNo, GroupBase + 1);
}

void TMarketingTabBuffer2::ReadControlsFromDataSet(DataSet &controls)
{
    if (!MarketingList) {
        // Without a list the rows still go through ReadGroupRows, with a callback that takes
        // nothing from them.
        ReadGroupRows(controls, [](int) { return false; });
        return;
    }
    MarketingListDataSetFuncs::ReadMarketingListFromDataSet(controls, *MarketingList, GroupBase);
}

void TMarketingTabBuffer2::SaveControlsToStream(TFilerWriter &writer) const
{
    if (MarketingList) {
        MarketingListStreamFuncs::WriteMarketingList(writer, *MarketingList);
    } else {
        // A count of zero keeps the stream readable for ReadMarketingList.
        writer.WriteInteger(0);
    }
}

void TMarketingTabBuffer2::ReadControlsFromStream(TFilerReader &reader)
{
    if (!MarketingList) {
        // The values must be consumed even without a list, or the next reader would start in the
        // middle of them.
        TMarketingList ignored;
        MarketingListStreamFuncs::ReadMarketingList(reader, ignored);
        return;
    }
    // Codes missing from an earlier load must not empty this one's query.
    TMarketingList fresh;
    fresh.CopyFrom(MarketingList);
    MarketingList->CopyFrom(&fresh);
    MarketingListStreamFuncs::ReadMarketingList(reader, *MarketingList);
}

qint64 TMarketingTabBuffer2::weightOf(const QString &condition) const
{
    return MiscQuery ? MiscQuery->Count(condition) : 0;
}

// Returns true when codes are excluded or a category has several codes. Categories combine with
// AND and the codes within one with OR: codes 4 and 9 of category 3 with code 12 of category 5
// mean (4 or 9) and 12.
bool TMarketingTabBuffer2::BuildFromJoin(TKSPlusSQLGenerator &g, const QString &profPrefix,
                                         const QString &markPrefix, bool forceMark)
{
    if (!MarketingList)
        return false;
    TMarketingList &list = *MarketingList;
    const QString &p = profPrefix;
    const QString &m = markPrefix;
    list.SortByCatIDCodeID();
    bool distinct = false;

    QList<qint64> excluded;
    for (int i = 0; i < list.Count(); ++i)
        if (list.Items(i).IsExcluded())
            excluded << list.Items(i).CodeID;
    if (!excluded.isEmpty()) {
        distinct = true;
        const QString xx = QStringLiteral("XX") + m;
        // One excluded code is enough to drop a profile. Adding 0 to the column keeps Firebird
        // from using an index on it.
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
        // With forceMark each code of the list takes part, whatever its state.
        if (!forceMark && !code.IsChecked())
            continue;
        if (!codesOf.contains(code.CatID)) {
            categories << code.CatID;
            g.ManagerOverride = moNone;
        }
        codesOf[code.CatID] << code.CodeID;
    }
    // Moves the first category with a single code to the front and leaves the others in order:
    // with 3, 1 and 1 codes, categories 2, 5, 7 become 5, 2, 7. The loop must stop after the move,
    // as the positions have shifted.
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
        // A profile without such a row has a null here after the LEFT JOIN, so the test rejects
        // it.
        g.Where().AddItem(missing + QStringLiteral(".CODE_LINKNO=-1"));
        g.Where().AddItem(missing + QStringLiteral(".CHECKED='Y'"));
    }

    const bool topX = tabTravelHistory && !tabTravelHistory->neTopX.IsInitialState()
        && tabTravelHistory->neTopX.Amount() > 0;
    for (qint64 category : categories) {
        const QList<qint64> ids = codesOf.value(category);
        const QString codes = mkIdList(ids);
        // The category number makes the alias unique: prefix M and category 3 give M3.
        const QString a = m + QString::number(category);
        if (ids.size() > 1)
            distinct = true;
        QString condition;
        qint64 weight = 0;
        QString firstWhere;
        if (ids.size() == 1) {
            condition = a + QStringLiteral(".CODE_LINKNO=") + codes;
            // The same test without the alias, because the count reads PROFILEMARKETING on its
            // own.
            weight = weightOf(QStringLiteral("CODE_LINKNO=") + codes);
            firstWhere = condition;
        } else {
            // From six ids on, the join condition uses the column plus 0 instead of the plain
            // column.
            const bool many = ids.size() >= 6;
            firstWhere = a + (many ? QStringLiteral(".CODE_LINKNO+0 IN (") : QStringLiteral(".CODE_LINKNO IN (")) + codes
                + u')';
            // A profile holding codes 4 and 9 joins only the row of code 4; joining both would
            // double its sums. No count is run in this branch, so the weight stays 0.
            if (topX) {
                // One row per profile and category, so the top-X sums are not multiplied.
                condition = a + QStringLiteral(".CODE_LINKNO=(SELECT MIN(zMC.CODE_LINKNO)+0 FROM PROFILEMARKETING zMC "
                                               "WHERE zMC.PROFILE_LINKNO=")
                    + p + QStringLiteral(".PROFILENO AND zMC.CHECKED='Y' AND zMC.CODE_LINKNO")
                    + (many ? QStringLiteral("+0") : QString()) + QStringLiteral(" IN (") + codes + QStringLiteral("))");
                if (!many)
                    firstWhere = a + QStringLiteral(".CODE_LINKNO IN (") + codes + u')';
            } else {
                condition = a + (many ? QStringLiteral(".CODE_LINKNO+0 IN (") : QStringLiteral(".CODE_LINKNO IN ("))
                    + codes + u')';
                weight = weightOf(QStringLiteral("CODE_LINKNO IN (") + codes + u')');
                // The criterion keeps the plain column even for six or more ids; only the join
                // condition changes its form.
                firstWhere = a + QStringLiteral(".CODE_LINKNO IN (") + codes + u')';
            }
        }
        // The weight is capped at the largest int, since the cast could otherwise turn a huge
        // count into a wrong number.
        g.From().AddItem(QStringLiteral("LEFT JOIN PROFILEMARKETING ") + a + QStringLiteral(" ON ") + p
                             + QStringLiteral(".PROFILENO=") + a + QStringLiteral(".PROFILE_LINKNO AND ") + a
                             + QStringLiteral(".CHECKED='Y' AND ") + condition,
                         false, int(std::min<qint64>(weight, std::numeric_limits<int>::max())));
        // These criteria reject the null row of a profile without a match, so the LEFT JOIN
        // filters like an inner join.
        g.Where().AddItem(firstWhere);
        g.Where().AddItem(a + QStringLiteral(".CHECKED='Y'"));
    }
    return distinct;
}

void TMarketingTabBuffer2::BuildWhere(TKSPlusSQLGenerator &, const QString &)
{
    // Adds no criterion, as BuildFromJoin has already written them; it only restores the order by
    // category and code id.
    if (MarketingList)
        MarketingList->SortByCatIDCodeID();
}
