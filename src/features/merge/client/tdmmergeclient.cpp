/*
 * Gathers the record keys a merge works on and passes them, with the merge options, to the server
 * module in the same process. SetIsCurrentView drives it: it stores the mode, then rebuildKeyLists
 * finds the key columns in the grid's rows and fillKeys loads the server's key lists. A profile or
 * traveler list too long for one statement also sends the rows through InsertCrossRefRecords. The
 * grid and a single profile, traveler or res card must be set before SetIsCurrentView, because
 * setting them gathers nothing.
 */
#include "features/merge/client/tdmmergeclient.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/merge/client/mergegridrows.h"
#include "features/merge/server/tdmmergeserver.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/rescards/model/rescardscolumns.h"

namespace {

// The order of the names is their priority: when the rows have both ProfileNo and Profile_LinkNo,
// profileKey gets ProfileNo. nullptr tells the caller that none of the names was found.
Field *firstField(const DataSet &rows, std::initializer_list<QStringView> names)
{
    for (QStringView name : names) {
        if (Field *field = rows.findField(name))
            return field;
    }
    return nullptr;
}

// The key columns a manager's result may have, in the order they are looked for.
Field *profileKey(const DataSet &rows)
{
    return firstField(rows, {ProfilesTables::ProfileCols::ProfileNo, ProfilesTables::ProfilePassengerCols::Profile_LinkNo});
}

Field *travelerKey(const DataSet &rows)
{
    // A traveler's number beside a profile's of the same name is shown as PASSENGERNO_PASS.
    return firstField(rows, {ProfilesTables::PassengerCols::PassengerNo, ProfilesTables::ProfilePassengerCols::Passenger_LinkNo,
                             u"PASSENGERNO_PASS"});
}

Field *rescardKey(const DataSet &rows)
{
    return firstField(rows, {RescardsTables::RescardCols::RESCARDNO});
}

// The key of a row, or nullopt when it has none.
std::optional<qint64> keyOf(const QVariant &value)
{
    // A null, blank or non-numeric value gives no key, while 0 is a key like other numbers: "12"
    // gives 12 and "abc" gives nullopt.
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 key = value.toLongLong(&ok);
    return ok ? std::optional<qint64>(key) : std::nullopt;
}

// Switches a dataset's controls off for a walk and back to what they were.
class QuietWalk
{
public:
    explicit QuietWalk(DataSet &rows) : m_rows(rows), m_wasDisabled(rows.controlsDisabled()), m_recNo(rows.recNo())
    {
        m_rows.disableControls();
    }
    ~QuietWalk()
    {
        // The position goes back while the controls are still off, so that they do not follow the
        // jump. Controls that were off before the walk stay off.
        if (m_restore)
            m_rows.setRecNo(m_recNo);
        if (!m_wasDisabled)
            m_rows.enableControls();
    }
    void keepPosition(bool restore) { m_restore = restore; }

private:
    DataSet &m_rows;
    bool m_wasDisabled;
    int m_recNo;
    bool m_restore = true;
};

// Shows the grid again however the walk ends.
class HiddenGrid
{
public:
    explicit HiddenGrid(MergeGridRows &grid) : m_grid(grid) { m_grid.SetShown(false); }
    ~HiddenGrid() { m_grid.SetShown(true); }

private:
    MergeGridRows &m_grid;
};

// A current view is read up to its first row without a key, while a selection skips such rows: 7,
// none, 9 give 7 for the view and 7, 9 for the selection. A single key other than -1 leaves the
// selection unread, so 42 gives just 42. The list is a set, so repeated keys count once.
void fillKeys(MergeKeyList &list, DataSet &rows, const Field &field, bool currentView, const QList<int> &selected,
              qint64 single)
{
    list.clear();
    if (currentView) {
        QuietWalk walk(rows);
        for (rows.first(); !rows.eof(); rows.next()) {
            const std::optional<qint64> key = keyOf(field.value());
            if (!key)
                break;
            list.add(*key);
        }
    } else if (single == -1) {
        for (int row : selected) {
            if (const std::optional<qint64> key = keyOf(rows.valueAt(row, field)))
                list.add(*key);
        }
    }
    // A given single key enters the list here; with none given (-1), an empty result becomes 0.
    if (list.isEmpty())
        list.add(single == -1 ? 0 : single);
}

} // namespace

TdmMergeClient::TdmMergeClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
}

TdmMergeClient::~TdmMergeClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmMergeClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmMergeServer>();
}

TdmMergeServer *TdmMergeClient::server() const
{
    // The cast gives nullptr both without a local server and for one of another type, so callers
    // see a single "not available" case.
    return dynamic_cast<TdmMergeServer *>(LocalAppServer());
}

DataSet &TdmMergeClient::MainQuery()
{
    TdmMergeServer *merge = server();
    return merge ? merge->MergeQuery().result() : m_noRows;
}

bool TdmMergeClient::IsCurrentView() const
{
    return server() && server()->IsCurrentView();
}

void TdmMergeClient::SetIsCurrentView(bool currentView)
{
    TdmMergeServer *merge = server();
    if (!merge)
        return;
    merge->SetIsCurrentView(currentView);
    if (currentView) {
        // The single choices are dropped before the rebuild because fillKeys falls back on them:
        // with profile 42 still set, a view without keys would give 42 instead of 0.
        merge->SetProfileNo(-1);
        merge->SetSingleProfileOnly(false);
        merge->SetPassengerNo(-1);
        merge->SetRescardNo(-1);
        merge->SetSingleRescardOnly(false);
    }
    // A current view whose query is SQL keeps the key lists and the cross-reference settings as
    // they are; the other cases gather the keys anew.
    if (!(currentView && merge->CurrentQueryIsSql()))
        rebuildKeyLists();
}

void TdmMergeClient::rebuildKeyLists()
{
    // The server is not tested here, so the caller must have done it. The two resets come before
    // the grid test, so an earlier cross reference is dropped even when there is no grid to read.
    TdmMergeServer &merge = *server();
    merge.SetUseCrossRef(false);
    merge.SetReportID(QString());
    DataSet *rows = m_grid ? m_grid->Rows() : nullptr;
    if (!rows)
        return;
    const bool currentView = merge.IsCurrentView();
    const QList<int> selected = currentView ? QList<int>() : m_grid->SelectedRows();
    if (const Field *field = profileKey(*rows))
        fillKeys(merge.ProfileKeyNoList(), *rows, *field, currentView, selected, merge.ProfileNo());
    if (const Field *field = travelerKey(*rows))
        fillKeys(merge.PassengerKeyNoList(), *rows, *field, currentView, selected, merge.PassengerNo());
    if (const Field *field = rescardKey(*rows))
        fillKeys(merge.RescardKeyNoList(), *rows, *field, currentView, selected, merge.RescardNo());
    // Distinct keys decide, not rows: 1499 still fit, 1500 do not. Res card keys do not count
    // towards this limit.
    if (merge.ProfileKeyNoList().count() > MergeKeyList::MaxInList
        || merge.PassengerKeyNoList().count() > MergeKeyList::MaxInList)
        InsertCrossRefRecords();
}

void TdmMergeClient::InsertCrossRefRecords()
{
    TdmMergeServer *merge = server();
    DataSet *rows = m_grid ? m_grid->Rows() : nullptr;
    if (!merge || !rows)
        return;
    HiddenGrid hidden(*m_grid);
    const Field *profile = profileKey(*rows);
    const Field *type = rows->findField(ProfilesTables::ProfileCols::ProfileType_LinkCode);
    const Field *traveler = travelerKey(*rows);
    // A row whose key cannot be read is still written, with -1 in its place, whereas fillKeys
    // would stop at it or skip it.
    const auto rowAt = [&](int row) {
        MergeCrossRefRow cross;
        if (profile)
            cross.profileNo = keyOf(rows->valueAt(row, *profile)).value_or(-1);
        if (type)
            cross.profileType = rows->valueAt(row, *type).toString().trimmed();
        if (traveler)
            cross.passengerNo = keyOf(rows->valueAt(row, *traveler)).value_or(-1);
        return cross;
    };
    QList<MergeCrossRefRow> crossRows;
    if (merge->IsCurrentView()) {
        crossRows.reserve(rows->recordCount());
        for (int row = 0; row < rows->recordCount(); ++row)
            crossRows.append(rowAt(row));
        rows->first();
    } else {
        for (int row : m_grid->SelectedRows())
            crossRows.append(rowAt(row));
    }
    // Assigned only once the write has returned; if it throws, the previous report ID stays.
    m_reportID = merge->WriteCrossRefRows(crossRows);
}

void TdmMergeClient::SetCurrentQuery(const DataSet *dataset, std::optional<QStringList> sql)
{
    if (TdmMergeServer *merge = server())
        merge->SetCurrentQuery(dataset, std::move(sql));
}

// Defines a getter and a setter that pass straight to the server property of the same name: SortBy
// gives SortBy() and SetSortBy(int). Without a server the getter answers Empty and the setter
// drops the value.
#define KV_MERGE_FORWARD(Type, Name, Empty)                                                                            \
    Type TdmMergeClient::Name() const { return server() ? server()->Name() : Empty; }                                  \
    void TdmMergeClient::Set##Name(Type value)                                                                         \
    {                                                                                                                  \
        if (TdmMergeServer *merge = server())                                                                          \
            merge->Set##Name(value);                                                                                   \
    }

// Setting ProfileNo, PassengerNo or RescardNo does not touch the key lists from here; the numbers
// reach them at the next SetIsCurrentView(false), while SetIsCurrentView(true) resets them to -1.
KV_MERGE_FORWARD(int, SortBy, 0)
KV_MERGE_FORWARD(bool, WithTrvlr, false)
KV_MERGE_FORWARD(bool, WithPhone, false)
KV_MERGE_FORWARD(bool, WithFax, false)
KV_MERGE_FORWARD(bool, WithEmail, false)
KV_MERGE_FORWARD(bool, IncMarkPermitOnly, false)
KV_MERGE_FORWARD(qint64, ProfileNo, 0)
KV_MERGE_FORWARD(qint64, RescardNo, 0)
KV_MERGE_FORWARD(qint64, PassengerNo, 0)
KV_MERGE_FORWARD(bool, SingleProfileOnly, false)
KV_MERGE_FORWARD(bool, SingleRescardOnly, false)
KV_MERGE_FORWARD(bool, IncludeRescard, false)

#undef KV_MERGE_FORWARD

QList<qint64> TdmMergeClient::PassNoList() const
{
    return server() ? server()->PassNoList() : QList<qint64>();
}

void TdmMergeClient::SetPassNoList(const QList<qint64> &list)
{
    if (TdmMergeServer *merge = server()) {
        merge->PassNoList().clear();
        for (qint64 passNo : list)
            merge->PassNoList().append(passNo);
    }
}

QStringList TdmMergeClient::ProfileKeyNoList() const
{
    return server() ? server()->ProfileKeyNoList().texts() : QStringList();
}

QStringList TdmMergeClient::PassengerKeyNoList() const
{
    return server() ? server()->PassengerKeyNoList().texts() : QStringList();
}

QStringList TdmMergeClient::RescardKeyNoList() const
{
    return server() ? server()->RescardKeyNoList().texts() : QStringList();
}
