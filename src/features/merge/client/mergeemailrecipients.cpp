/*
 * Moves a position that counts from 1 through whichever recipient source is active. For module
 * rows and the res-card list it follows the record number of the data set; for selected grid rows
 * it is an index into `m_stops`, which grows as addresses are found. A Use method picks the source
 * and resets the walk, and First must succeed before an address can be read or edited. The
 * module's data set is shared: moving may rerun its query, so a row obtained earlier can hold
 * another recipient afterwards. At the end Next stays on the last recipient and still answers
 * true, which is why loops also ask IsEof.
 */
#include "features/merge/client/mergeemailrecipients.h"

#include "data/dataset/field.h"
#include "features/merge/client/tdmmergeemailclient.h"

#include <QSet>

namespace {

const QString EmailValue = QStringLiteral("EMAILVALUE");
const QString TestCommValue = QStringLiteral("TEST_COMMVALUE");

Field *firstField(const DataSet &rows, std::initializer_list<QStringView> names)
{
    // The order of the names is their priority, and the first column present wins even when it is
    // null. A null PROFILENO thus gives -1 from keyOf, whatever PROFILE_LINKNO holds.
    for (QStringView name : names) {
        if (Field *field = rows.findField(name))
            return field;
    }
    return nullptr;
}

qint64 keyOf(const DataSet &rows, std::initializer_list<QStringView> names)
{
    const Field *field = firstField(rows, names);
    return field && !field->isNull() ? field->asLargeInt() : -1;
}

qint64 profileOf(const DataSet &rows)
{
    return keyOf(rows, {u"PROFILENO", u"PROFILE_LINKNO"});
}

qint64 rescardOf(const DataSet &rows)
{
    return keyOf(rows, {u"RESCARDNO", u"RESCARD_LINKNO"});
}

} // namespace

MergeEmailRecipients::MergeEmailRecipients(TdmMergeEmailClient &module) : m_module(module) {}

qint64 MergeEmailRecipients::ProfileOf(const DataSet &row)
{
    return profileOf(row);
}

qint64 MergeEmailRecipients::RescardOf(const DataSet &row)
{
    return rescardOf(row);
}

DataSet &MergeEmailRecipients::moduleRows()
{
    return m_module.RecipientRows();
}

void MergeEmailRecipients::UseModuleRows()
{
    m_mode = Mode::ModuleRows;
    m_position = -1;
    // Typed addresses are stored by position, so they would land on the wrong recipients once the
    // source changes.
    m_typed.clear();
}

void MergeEmailRecipients::UseSelectedRows(const QList<GridRow> &rows)
{
    m_mode = Mode::SelectedRows;
    m_gridRows = rows;
    // The cached index refers to the old list; without this reset, loadGridRow could take the
    // previous profile's rows for the new one's.
    m_loadedGridIndex = -1;
    m_stops.clear();
    m_endFound = false;
    m_position = -1;
    m_typed.clear();
}

QString MergeEmailRecipients::ReadAddressValue(const DataSet &row)
{
    const Field *email = row.findField(EmailValue);
    if (!email)
        return {};
    const QString value = email->asString();
    // With "desk", a TAB and " home " the result is "desk" if TEST_COMMVALUE is filled and "home"
    // if it is blank or absent. A value without a TAB is returned untrimmed.
    const qsizetype tab = value.indexOf(u'\t');
    if (tab < 0)
        return value;
    const Field *test = row.findField(TestCommValue);
    if (test && !test->asString().trimmed().isEmpty())
        return value.left(tab);
    return value.mid(tab + 1).trimmed();
}

bool MergeEmailRecipients::loadGridRow(int gridIndex)
{
    if (gridIndex < 0 || gridIndex >= m_gridRows.size())
        return false;
    // The query runs only when another grid row is wanted, so steps within one profile are cheap,
    // while stepping back across a border runs it again. The index is remembered even if no rows
    // came.
    if (m_loadedGridIndex != gridIndex) {
        m_module.SetMainQueryProfileNo(m_gridRows.at(gridIndex).profileNo);
        m_module.RunMergeQuery();
        // A profile's rows are walked by their numbers, forward and back.
        m_module.FetchAll();
        m_loadedGridIndex = gridIndex;
    }
    return moduleRows().isActive() && !moduleRows().isEmpty();
}

bool MergeEmailRecipients::rowMatchesGridRescard(int gridIndex)
{
    const qint64 wanted = m_gridRows.at(gridIndex).rescardNo;
    const qint64 own = rescardOf(moduleRows());
    // An unknown res card on either side counts as a match: wanted 7 against -1 fits, 7 against 8
    // does not.
    return wanted < 0 || own < 0 || wanted == own;
}

MergeEmailRecipients::Stop MergeEmailRecipients::findForward(Stop from)
{
    for (int grid = from.gridIndex; grid < m_gridRows.size(); ++grid) {
        if (!loadGridRow(grid))
            continue;
        DataSet &rows = moduleRows();
        // Only the starting grid row begins at `from.recNo`; later ones begin at 1. A record
        // number past the end skips the loop, so a caller may pass the last stop plus one.
        for (int recNo = grid == from.gridIndex ? from.recNo : 1; recNo <= rows.recordCount(); ++recNo) {
            rows.setRecNo(recNo);
            if (rowMatchesGridRescard(grid) && !ReadAddressValue(rows).isEmpty())
                return Stop{grid, recNo};
        }
    }
    // The search may have left another grid row's rows in the module, so nextSelected has to stand
    // on its last stop again.
    return Stop{};
}

bool MergeEmailRecipients::standOn(const Stop &stop)
{
    if (!loadGridRow(stop.gridIndex))
        return false;
    moduleRows().setRecNo(stop.recNo);
    return true;
}

bool MergeEmailRecipients::firstSelected()
{
    // The first stop is searched once and reused, so going back to the start keeps the stops
    // already found.
    if (m_stops.isEmpty()) {
        const Stop first = findForward(Stop{0, 1});
        if (first.gridIndex < 0) {
            m_endFound = true;
            m_position = -1;
            return false;
        }
        m_stops.append(first);
    }
    m_position = 1;
    return standOn(m_stops.first());
}

bool MergeEmailRecipients::nextSelected()
{
    if (m_position < 1)
        return false;
    // Stops visited before are taken from the list; only at its end does the search go on. When
    // that fails, `m_endFound` is set and the position stays.
    if (m_position < m_stops.size()) {
        ++m_position;
        return standOn(m_stops.at(m_position - 1));
    }
    if (!m_endFound) {
        const Stop last = m_stops.last();
        const Stop next = findForward(Stop{last.gridIndex, last.recNo + 1});
        if (next.gridIndex >= 0) {
            m_stops.append(next);
            ++m_position;
            return standOn(next);
        }
        m_endFound = true;
    }
    // No further address: the last recipient stays.
    return standOn(m_stops.at(m_position - 1));
}

bool MergeEmailRecipients::First()
{
    switch (m_mode) {
    case Mode::SelectedRows:
        return firstSelected();
    case Mode::Rescard:
    case Mode::ModuleRows: {
        DataSet *rows = Row();
        if (!rows || rows->isEmpty()) {
            m_position = -1;
            return false;
        }
        rows->first();
        m_position = 1;
        return true;
    }
    }
    return false;
}

bool MergeEmailRecipients::Next()
{
    if (m_mode == Mode::SelectedRows)
        return nextSelected();
    DataSet *rows = Row();
    if (!rows || rows->isEmpty())
        return false;
    // The next page is fetched only when the walk stands on the last loaded row. The record number
    // is put back afterwards, so the step below counts from the same row.
    if (m_mode == Mode::ModuleRows && rows->recNo() == rows->recordCount()) {
        const int recNo = rows->recNo();
        if (m_module.FetchPage() > 0)
            rows->setRecNo(recNo);
    }
    if (rows->recNo() < rows->recordCount())
        rows->setRecNo(rows->recNo() + 1);
    m_position = rows->recNo();
    return true;
}

bool MergeEmailRecipients::Prior()
{
    if (m_mode == Mode::SelectedRows) {
        // At the first recipient the walk stays and answers true; before a successful First it
        // answers false.
        if (m_position <= 1)
            return m_position == 1;
        --m_position;
        return standOn(m_stops.at(m_position - 1));
    }
    DataSet *rows = Row();
    if (!rows || rows->isEmpty())
        return false;
    if (rows->recNo() > 1)
        rows->setRecNo(rows->recNo() - 1);
    m_position = rows->recNo();
    return true;
}

bool MergeEmailRecipients::Last()
{
    if (m_mode == Mode::SelectedRows) {
        if (m_position < 1)
            return false;
        // Each pass either moves on one stop or sets `m_endFound`. With two stops and position 1,
        // one pass reaches 2, the next finds nothing more, and the loop ends.
        while (!m_endFound || m_position < m_stops.size())
            nextSelected();
        return true;
    }
    DataSet *rows = Row();
    if (!rows || rows->isEmpty())
        return false;
    rows->last();
    m_position = rows->recordCount();
    return true;
}

bool MergeEmailRecipients::IsEof() const
{
    // Standing on the last address is not enough: a further Next must have searched in vain. With
    // a single address this is false after First and true after the following Next.
    if (m_mode == Mode::SelectedRows)
        return m_endFound && (m_stops.isEmpty() || m_position >= m_stops.size());
    const DataSet *rows = m_mode == Mode::Rescard ? &m_rescardList : &m_module.RecipientRows();
    const bool allFetched = m_mode == Mode::Rescard || m_module.AllFetched();
    return !rows->isActive() || rows->isEmpty() || (m_position >= rows->recordCount() && allFetched);
}

bool MergeEmailRecipients::CountKnown() const
{
    switch (m_mode) {
    case Mode::SelectedRows:
        return m_endFound;
    case Mode::ModuleRows:
        return m_module.AllFetched();
    case Mode::Rescard:
        return true;
    }
    return true;
}

int MergeEmailRecipients::RecipientCount()
{
    // Grid rows are counted here, while CountText counts addresses found: three rows with five
    // addresses give 3 here and 5 there.
    if (m_mode == Mode::SelectedRows)
        return int(m_gridRows.size());
    if (m_mode == Mode::ModuleRows)
        m_module.FetchAll();
    const DataSet &rows = m_mode == Mode::Rescard ? m_rescardList : m_module.RecipientRows();
    return rows.isActive() ? rows.recordCount() : 0;
}

QString MergeEmailRecipients::CountText(const QString &ofWord) const
{
    if (m_position < 1)
        return {};
    QString count = QStringLiteral("?");
    if (CountKnown()) {
        const DataSet &rows = m_mode == Mode::Rescard ? m_rescardList : m_module.RecipientRows();
        count = QString::number(m_mode == Mode::SelectedRows ? m_stops.size() : (rows.isActive() ? rows.recordCount() : 0));
    }
    return QStringLiteral("%1 %2 %3").arg(m_position).arg(ofWord, count);
}

DataSet *MergeEmailRecipients::Row()
{
    DataSet &rows = m_mode == Mode::Rescard ? m_rescardList : moduleRows();
    // An active but empty data set still gives a pointer, so callers test isEmpty as well.
    return rows.isActive() ? &rows : nullptr;
}

QString MergeEmailRecipients::RecipientAddress()
{
    DataSet *rows = Row();
    if (!rows || rows->isEmpty() || m_position < 1)
        return {};
    if (m_mode != Mode::Rescard) {
        if (const auto typed = m_typed.constFind(m_position); typed != m_typed.constEnd())
            return *typed;
    }
    return ReadAddressValue(*rows);
}

void MergeEmailRecipients::EditAddress(const QString &address)
{
    if (m_position < 1)
        return;
    // Outside the res-card list the source row is left untouched and a later entry for the same
    // position replaces the earlier one. In the list the address is written into the row itself,
    // so RecipientAddress needs no lookup there.
    if (m_mode != Mode::Rescard) {
        m_typed.insert(m_position, address);
        return;
    }
    Field &email = m_rescardList.fieldByName(EmailValue);
    if (email.asString() == address)
        return;
    m_rescardList.edit();
    email.setAsString(address);
    m_rescardList.post();
}

void MergeEmailRecipients::BuildRescardRecipientList()
{
    if (m_mode == Mode::Rescard)
        return;
    DataSet &rows = moduleRows();
    m_rescardList.close();
    // First comes before the isActive test because, for selected rows, it is what runs the query.
    // If the rows are not active, the mode stays as it was.
    bool found = First();
    if (!rows.isActive())
        return;
    m_rescardList.setFieldDefs(rows.fieldDefs());
    m_rescardList.createDataSet();
    QSet<QString> copied;
    for (; found; found = Next()) {
        const QString address = RecipientAddress().trimmed();
        // The same address twice under profile 12 is copied once, but again under profile 13; case
        // counts here. The set also absorbs the second visit to the last selected recipient that
        // IsEof needs.
        const QString key = QString::number(profileOf(rows)) + u'\t' + address;
        if (!copied.contains(key)) {
            copied.insert(key);
            m_rescardList.append();
            // Values are copied by index, which relies on the list having been created from the
            // same field definitions.
            for (int i = 0; i < rows.fieldCount(); ++i)
                m_rescardList.field(i).setValue(rows.field(i).value());
            m_rescardList.fieldByName(EmailValue).setAsString(address);
            m_rescardList.post();
        }
        if (IsEof())
            break;
    }
    // The mode changes only after the copying, since First, Next, IsEof and RecipientAddress all
    // follow it. Typed addresses are by then part of the copied rows.
    m_mode = Mode::Rescard;
    m_typed.clear();
    First();
}

QStringList MergeEmailRecipients::BlindCopyAddresses()
{
    QStringList addresses;
    QSet<QString> listed;
    for (bool found = First(); found; found = Next()) {
        const QString address = RecipientAddress().trimmed();
        DataSet *rows = Row();
        // Case is ignored in the comparison, but the first spelling found is the one listed. One
        // address under two res cards of a profile appears twice.
        const QString key = QStringLiteral("%1\t%2\t%3").arg(profileOf(*rows)).arg(rescardOf(*rows)).arg(address.toLower());
        if (!address.isEmpty() && !listed.contains(key)) {
            listed.insert(key);
            addresses << address;
        }
        if (IsEof())
            break;
    }
    First();
    return addresses;
}
