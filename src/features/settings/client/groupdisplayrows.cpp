/*
 * Turns stored group rows, one per name and kind, into one line per name with a mark column per
 * kind, and back again. Build merges the stored rows into lines, the list edits the lines, and
 * Store works out which stored rows to delete or add before saving. The active-only filter sits on
 * the same in-memory data set, so methods that must see every line remember its state, switch it
 * off and put it back through RestoreFilter. Locate is the exception: on success it leaves the
 * filter off for the edit that follows.
 */
#include "features/settings/client/groupdisplayrows.h"

#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/settings/client/tdmgroupsclient.h"
#include "features/settings/model/settingscolumns.h"

#include <QHash>
#include <QSet>

namespace GroupsCols = SettingsTables::GroupsCols;

namespace {

constexpr int TextSize = 128;

// What one line offers: its name, active flag and the kinds marked, in kind order.
struct Offer
{
    QString name;
    QString active;
    QList<qint64> kinds;
};

QString activeFilter()
{
    return QString(GroupsCols::IsActive) + QStringLiteral("='Y'");
}

} // namespace

const QString GroupDisplayRows::Mark = QStringLiteral("X");

// The number serves both as the column name here and as the kind value in the stored rows, so a
// new entry gains its column, its reading and its storing from this table alone.
const std::array<GroupDisplayRows::Kind, 8> &GroupDisplayRows::Kinds()
{
    static const std::array<Kind, 8> kinds{{{1, "Agent"},
                                            {2, "Client"},
                                            {3, "Other"},
                                            {4, "Vendor"},
                                            {5, "Invoice"},
                                            {6, "Payment"},
                                            {8, "Res Card"},
                                            {9, "Inventory"}}};
    return kinds;
}

QString GroupDisplayRows::KindColumn(qint64 number)
{
    return QString::number(number);
}

GroupDisplayRows::GroupDisplayRows()
{
    FieldDefs defs;
    defs.add(GroupsCols::Groups, ftString, TextSize);
    defs.add(GroupsCols::IsActive, ftString, TextSize);
    for (const Kind &kind : Kinds())
        defs.add(KindColumn(kind.number), ftString, TextSize);
    m_rows.setFieldDefs(defs);
    m_rows.createDataSet();
    // These rows are never applied to the server themselves; Store compares them with the stored
    // groups instead, so no change log is needed.
    m_rows.setLogChanges(false);
    m_rows.setIndexFieldNames(GroupsCols::Groups);
}

void GroupDisplayRows::Build(DataSet &groups)
{
    // Read before the filter goes off, because ActiveOnly reports the data set's current filter
    // state.
    const bool activeOnly = ActiveOnly();
    m_rows.setFiltered(false);
    // With the filter off this also removes the inactive lines, which would otherwise survive the
    // rebuild.
    while (!m_rows.isEmpty()) {
        m_rows.first();
        m_rows.deleteRow();
    }
    const Field &name = groups.fieldByName(GroupsCols::Groups);
    const Field &active = groups.fieldByName(GroupsCols::IsActive);
    const Field &kind = groups.fieldByName(GroupsCols::GroupType_LinkNo);
    for (int row = 0; row < groups.recordCount(); ++row) {
        const QString group = groups.valueAt(row, name).toString();
        // The first row of a name opens its line and later rows edit it. Stored rows VIP/1 and
        // VIP/3 become one VIP line marked in columns "1" and "3".
        if (m_rows.locate(GroupsCols::Groups, {group})) {
            m_rows.edit();
        } else {
            m_rows.append();
            m_rows.fieldByName(GroupsCols::Groups).setAsString(group);
        }
        // For a name stored with both flags the last row read wins.
        const QVariant flag = groups.valueAt(row, active);
        if (flag.isNull())
            m_rows.fieldByName(GroupsCols::IsActive).clear();
        else
            m_rows.fieldByName(GroupsCols::IsActive).setAsString(flag.toString());
        // A kind without a column, such as 7, sets no mark, but its name still gets a line.
        if (Field *column = m_rows.findField(KindColumn(groups.valueAt(row, kind).toLongLong())))
            column->setAsString(Mark);
        m_rows.post();
    }
    RestoreFilter(activeOnly);
}

void GroupDisplayRows::SetActiveOnly(bool activeOnly)
{
    m_rows.setFiltered(false);
    RestoreFilter(activeOnly);
}

// Ends on the first visible line, so callers lose their current position. Switching to all lines
// also empties the filter text.
void GroupDisplayRows::RestoreFilter(bool activeOnly)
{
    m_rows.setFilter(activeOnly ? activeFilter() : QString());
    m_rows.setFiltered(activeOnly);
    m_rows.first();
}

bool GroupDisplayRows::Contains(const QString &name)
{
    const bool activeOnly = ActiveOnly();
    m_rows.setFiltered(false);
    const bool found = m_rows.locate(GroupsCols::Groups, {name});
    RestoreFilter(activeOnly);
    return found;
}

// After a hit ActiveOnly answers false, so the caller must read it beforehand to have the value to
// pass to RestoreFilter.
bool GroupDisplayRows::Locate(const QString &name)
{
    const bool activeOnly = ActiveOnly();
    m_rows.setFiltered(false);
    if (m_rows.locate(GroupsCols::Groups, {name}))
        return true;
    RestoreFilter(activeOnly);
    return false;
}

// Works in three passes: collect what the lines offer, delete the stored rows that no longer
// match, then insert the missing ones. For a line VIP, active Y, kinds 1 and 3, against stored
// VIP/Y/1, VIP/N/3 and VIP/Y/4, the first row is kept, the other two are deleted and VIP/Y/3 is
// added. Changing a flag therefore replaces all rows of that name, and a line without marks leaves
// no stored row.
void GroupDisplayRows::Store(TdmGroupsClient &groups)
{
    const bool activeOnly = ActiveOnly();
    m_rows.setFiltered(false);
    QList<Offer> offers;
    QHash<QString, qsizetype> offerOf;
    const Field &lineName = m_rows.fieldByName(GroupsCols::Groups);
    const Field &lineActive = m_rows.fieldByName(GroupsCols::IsActive);
    for (int row = 0; row < m_rows.recordCount(); ++row) {
        Offer offer{m_rows.valueAt(row, lineName).toString(), m_rows.valueAt(row, lineActive).toString(), {}};
        for (const Kind &kind : Kinds()) {
            if (m_rows.valueAt(row, m_rows.fieldByName(KindColumn(kind.number))).toString() == Mark)
                offer.kinds.append(kind.number);
        }
        offerOf.insert(offer.name, offers.size());
        offers.append(offer);
    }
    RestoreFilter(activeOnly);

    DataSet &stored = groups.GetMainQueryDataset();
    Field &name = stored.fieldByName(GroupsCols::Groups);
    Field &active = stored.fieldByName(GroupsCols::IsActive);
    Field &kind = stored.fieldByName(GroupsCols::GroupType_LinkNo);
    // A stored row stays only while a line offers its name, flag and kind; the rest are deleted.
    QHash<QString, QSet<qint64>> kept;
    // Stored rows hidden by a filter must be compared too, or their kinds would look missing and
    // be inserted again.
    stored.setFiltered(false);
    stored.first();
    while (!stored.eof()) {
        const qsizetype line = offerOf.value(name.asString(), -1);
        if (line >= 0 && offers[line].active == active.asString() && offers[line].kinds.contains(kind.asLargeInt())) {
            kept[name.asString()].insert(kind.asLargeInt());
            stored.next();
        } else {
            // Deleting brings the following row under the cursor, so only the keeping branch calls
            // next.
            stored.deleteRow();
        }
    }
    for (const Offer &offer : std::as_const(offers)) {
        for (const qint64 number : offer.kinds) {
            if (kept.value(offer.name).contains(number))
                continue;
            groups.InsertGroup();
            name.setAsString(offer.name);
            active.setAsString(offer.active);
            kind.setAsLargeInt(number);
            stored.post();
        }
    }
    groups.ApplyUpdates(QStringLiteral("Groups"));
}
