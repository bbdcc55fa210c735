#include "data/dataset/changejournal.h"

#include <algorithm>
#include <utility>

// Inline: only this file calls these two, once for every row logged.
inline void ChangeJournal::append(Entry entry)
{
    entry.number = ++m_position;
    m_entries.push_back(entry);
    m_loggedCells = m_cells.size();
    m_loggedAside = m_aside.size();
}

inline void ChangeJournal::dropUnlogged()
{
    if (m_cells.size() != m_loggedCells)
        m_cells.resize(m_loggedCells);
    if (m_aside.size() != m_loggedAside)
        m_aside.resize(m_loggedAside);
}

void ChangeJournal::startInserts(Table &table, quint32 slot)
{
    dropUnlogged();
    append({0, Kind::Insert, RowState::Pending, slot, -1, &table, quint32(m_cells.size()), 0,
            NoRecord, quint32(m_aside.size())});
}

void ChangeJournal::recordDelete(Table &table, quint32 slot, int orderPosition, RowState before)
{
    dropUnlogged();
    append({0, Kind::Delete, before, slot, orderPosition, &table, quint32(m_cells.size()), 0,
            NoRecord, quint32(m_aside.size())});
}

void ChangeJournal::keepReplaced(const Table &table, quint32 slot, const std::vector<int> &columns)
{
    dropUnlogged();
    m_cells.resize(m_loggedCells + columns.size());
    table.keepCells(slot, columns, m_cells.data() + m_loggedCells, m_aside);
}

void ChangeJournal::recordModify(Table &table, quint32 slot, RowState before, Record droppedOriginal)
{
    // The edit is written by now: note where it left a NULL, so that the undo
    // knows which NULL flags it must write.
    for (size_t i = m_loggedCells; i < m_cells.size(); ++i) {
        Column::Kept &kept = m_cells[i];
        kept.editLeftNull = table.column(kept.column).isNull(slot);
    }
    if (droppedOriginal.empty() && fitsRun(table)) {
        appendToRun(table, slot, before);
        return;
    }
    quint32 dropped = NoRecord;
    if (!droppedOriginal.empty()) {
        dropped = quint32(m_dropped.size());
        m_dropped.push_back(std::move(droppedOriginal));
    }
    append({0, Kind::Modify, before, slot, -1, &table, quint32(m_loggedCells),
            quint32(m_cells.size() - m_loggedCells), dropped, quint32(m_loggedAside)});
}

bool ChangeJournal::fitsRun(const Table &table) const
{
    if (m_cells.size() - m_loggedCells > MaxRunColumns)
        return false;
    for (size_t i = m_loggedCells; i < m_cells.size(); ++i) {
        const Column::Kept &kept = m_cells[i];
        const Column &column = table.column(kept.column);
        if (kept.aside || !(column.storesWhole() || column.storesText()))
            return false;
    }
    return true;
}

bool ChangeJournal::continuesRun(const Table &table) const
{
    if (m_entries.empty())
        return false;
    const Entry &last = m_entries.back();
    if (last.kind != Kind::Edits || last.table != &table || !endsNumbering(last))
        return false;
    const EditRun &run = m_runs[last.run];
    if (run.width != m_cells.size() - m_loggedCells)
        return false;
    for (quint32 c = 0; c < run.width; ++c) {
        if (run.columns[c] != m_cells[m_loggedCells + c].column)
            return false;
    }
    // An undo of another level may have left room behind the run's rows: a run grows only at the arrays' end.
    // Every row of every run has a slot, so rows that end the slots end the other arrays as well.
    return run.firstRow + last.rows == m_runSlots.size();
}

void ChangeJournal::appendToRun(Table &table, quint32 slot, RowState before)
{
    if (!continuesRun(table)) {
        EditRun run{quint32(m_runSlots.size()), quint32(m_runWholes.size()), quint32(m_runTexts.size()),
                    quint32(m_runMarks.size()), quint32(m_cells.size() - m_loggedCells), 0, {}, {}, false};
        for (quint32 c = 0; c < run.width; ++c) {
            run.columns[c] = m_cells[m_loggedCells + c].column;
            run.text[c] = table.column(run.columns[c]).storesText();
            run.wholeWidth += run.text[c] ? 0 : 1;
        }
        m_runs.push_back(run);
        m_entries.push_back({m_position + 1, Kind::Edits, before, slot, -1, &table, quint32(m_loggedCells), 0,
                             NoRecord, quint32(m_loggedAside), 0, quint32(m_runs.size() - 1)});
    }
    ++m_entries.back().rows;
    ++m_position;
    m_runSlots.push_back(slot);
    m_runStates.push_back(before);
    EditRun &run = m_runs[m_entries.back().run];
    for (quint32 c = 0; c < run.width; ++c) {
        Column::Kept &kept = m_cells[m_loggedCells + c];
        const quint8 mark = quint8((kept.null ? Column::KeptNull : 0) | (kept.editLeftNull ? Column::KeptEditLeftNull : 0));
        run.marked = run.marked || mark;
        m_runMarks.push_back(mark);
        if (run.text[c])
            m_runTexts.push_back(std::move(kept.text));
        else
            m_runWholes.push_back(kept.whole);
    }
    m_cells.resize(m_loggedCells);
}

void ChangeJournal::recordModify(Table &table, quint32 slot, RowState before,
                                 const std::vector<std::pair<int, QVariant>> &previous,
                                 Record droppedOriginal)
{
    dropUnlogged();
    for (const auto &[column, held] : previous) {
        Column::Kept &kept = m_cells.emplace_back();
        table.column(column).keepHeld(held, kept, m_aside);
        kept.column = column;
    }
    recordModify(table, slot, before, std::move(droppedOriginal));
}

void ChangeJournal::prefetch(const Entry &entry) const
{
    if (entry.kind == Kind::Modify && entry.table)
        entry.table->prefetchRow(entry.slot, m_cells.data() + entry.firstValue, entry.valueCount);
}

void ChangeJournal::splitInsertsAfter(int position)
{
    const auto after = std::upper_bound(m_entries.begin(), m_entries.end(), position,
                                        [](int point, const Entry &entry) { return point < entry.number; });
    if (after == m_entries.begin())
        return;
    Entry &inserts = *std::prev(after);
    const quint32 kept = quint32(position - inserts.number + 1);
    if (inserts.kind != Kind::Insert || kept >= inserts.rows)
        return;
    Entry rest = inserts;
    rest.number = position + 1;
    rest.slot = inserts.slot + kept;
    rest.rows = inserts.rows - kept;
    inserts.rows = kept;
    m_entries.insert(after, rest);
}

bool ChangeJournal::undoAfter(int position, const FieldDefs *level)
{
    dropUnlogged();
    splitInsertsAfter(position);
    // Numbers rise along the log, so the entries to look at are a tail.
    const auto tail = std::upper_bound(m_entries.begin(), m_entries.end(), position,
                                       [](int point, const Entry &entry) { return point < entry.number; });
    const size_t first = size_t(tail - m_entries.begin());
    const size_t count = size_t(m_entries.size());
    // A run of edits may hold changes on both sides of the point; its rows after it are the oldest to undo.
    Entry *straddling = nullptr;
    quint32 keptRows = 0;
    if (first > 0) {
        Entry &before = m_entries[first - 1];
        if (before.kind == Kind::Edits && before.number + int(before.rows) - 1 > position) {
            straddling = &before;
            keptRows = quint32(position - before.number + 1);
        }
    }
    if (first == count && !straddling)
        return false;
    // Rows edited one after another lie anywhere in the columns: loading the
    // rows a few entries ahead lets those memory waits overlap.
    constexpr size_t ahead = 32;
    size_t undone = 0;
    // Entries of one table always fall within one level, so undoing a level's
    // entries newest first replays each table's history exactly backwards.
    for (size_t i = count; i > first; --i) {
        if (i > first + ahead)
            prefetch(m_entries[i - 1 - ahead]);
        Entry &entry = m_entries[i - 1];
        if (level && !entry.table->isWithin(level))
            continue;
        undo(entry);
        entry.table = nullptr;
        ++undone;
    }
    if (straddling && level && !straddling->table->isWithin(level))
        straddling = nullptr;
    if (straddling)
        undoRun(*straddling, keptRows);
    const auto firstRunAfter = [this, first, count]() -> const Entry * {
        for (size_t i = first; i < count; ++i) {
            if (m_entries[i].kind == Kind::Edits)
                return &m_entries[i];
        }
        return nullptr;
    };
    if (undone == count - first) {
        // The whole tail went: its values are the ends of the arrays.
        if (straddling) {
            truncateRuns(*straddling, keptRows);
            straddling->rows = keptRows;
        } else if (const Entry *run = firstRunAfter()) {
            truncateRuns(*run, 0);
        }
        if (first < count) {
            const Entry &oldest = m_entries[first];
            m_cells.resize(oldest.firstValue);
            m_aside.resize(oldest.firstAside);
            for (size_t i = first; i < count; ++i) {
                if (m_entries[i].dropped != NoRecord) {
                    m_dropped.resize(m_entries[i].dropped);
                    break;
                }
            }
            m_entries.resize(first);
        }
        m_loggedCells = m_cells.size();
        m_loggedAside = m_aside.size();
        return undone > 0 || straddling;
    }

    // Keep the tail entries of other levels, moving their values (and the
    // few dropped records and runs) down over those of the undone ones. Their
    // byte and untyped values and their runs' rows stay where they are until
    // the log is cleared; the texts of undone rows are let go now.
    if (straddling) {
        releaseRunTexts(*straddling, keptRows);
        straddling->rows = keptRows;
    }
    const Entry *run = firstRunAfter();
    size_t keptRuns = run ? run->run : m_runs.size();
    size_t keptValues = m_entries[first].firstValue;
    size_t keptDropped = m_dropped.size();
    for (size_t i = first; i < count; ++i) {
        if (m_entries[i].dropped != NoRecord) {
            keptDropped = m_entries[i].dropped;
            break;
        }
    }
    size_t keptEntries = first;
    for (size_t i = first; i < count; ++i) {
        Entry entry = m_entries[i];
        if (!entry.table) {
            if (entry.kind == Kind::Edits)
                releaseRunTexts(entry, 0);
            continue;
        }
        if (keptValues != entry.firstValue) {
            for (quint32 v = 0; v < entry.valueCount; ++v)
                m_cells[keptValues + v] = std::move(m_cells[entry.firstValue + v]);
            entry.firstValue = quint32(keptValues);
        }
        keptValues += entry.valueCount;
        if (entry.dropped != NoRecord) {
            if (entry.dropped != keptDropped)
                m_dropped[keptDropped] = std::move(m_dropped[entry.dropped]);
            entry.dropped = quint32(keptDropped++);
        }
        if (entry.kind == Kind::Edits) {
            if (entry.run != keptRuns)
                m_runs[keptRuns] = m_runs[entry.run];
            entry.run = quint32(keptRuns++);
        }
        m_entries[keptEntries++] = entry;
    }
    m_entries.resize(keptEntries);
    m_runs.resize(keptRuns);
    m_cells.resize(keptValues);
    m_dropped.resize(std::min(keptDropped, m_dropped.size()));
    m_loggedCells = m_cells.size();
    return true;
}

void ChangeJournal::undoRun(const Entry &entry, quint32 fromRow)
{
    const EditRun &run = m_runs[entry.run];
    Table &table = *entry.table;
    const size_t count = entry.rows - fromRow;
    const quint32 textWidth = run.width - run.wholeWidth;
    const quint32 *runSlots = m_runSlots.data() + run.firstRow + fromRow;
    const RowState *states = m_runStates.data() + run.firstRow + fromRow;
    const qint64 *wholes = m_runWholes.data() + run.firstWhole + size_t(fromRow) * run.wholeWidth;
    QString *texts = m_runTexts.data() + run.firstText + size_t(fromRow) * textWidth;
    const quint8 *marks = run.marked ? m_runMarks.data() + run.firstMark + size_t(fromRow) * run.width : nullptr;
    const bool asLogged = !m_unloggedEdits;
    const auto slotAt = [runSlots](size_t i) { return runSlots[i]; };
    // The rows' states go back in the pass of the first column: they do not depend on the cells, and the
    // oldest edit's state wins as before.
    Table::StateRestore restoreState(table, states);
    if (run.width == 0) {
        for (size_t i = count; i > 0; --i)
            restoreState(i - 1, runSlots[i - 1]);
        return;
    }
    // One column at a time, newest first: each cell still sees its own edits
    // undone in reverse, and rows far apart touch few arrays per pass, which
    // the processor's address cache holds far better than all at once.
    quint32 whole = 0;
    quint32 text = 0;
    const auto putBackColumn = [&](quint32 c, auto &&rowWork) {
        Column &column = table.columnToWrite(run.columns[c]);
        const quint8 *columnMarks = marks ? marks + c : nullptr;
        if (run.text[c])
            column.putBackRun(count, slotAt, nullptr, texts + text++, textWidth, columnMarks, run.width, asLogged, rowWork);
        else
            column.putBackRun(count, slotAt, wholes + whole++, nullptr, run.wholeWidth, columnMarks, run.width, asLogged,
                              rowWork);
    };
    putBackColumn(0, restoreState);
    for (quint32 c = 1; c < run.width; ++c)
        putBackColumn(c, Column::NoRowWork{});
}

void ChangeJournal::truncateRuns(const Entry &entry, quint32 fromRow)
{
    const EditRun &run = m_runs[entry.run];
    m_runSlots.resize(run.firstRow + fromRow);
    m_runStates.resize(run.firstRow + fromRow);
    m_runWholes.resize(run.firstWhole + size_t(fromRow) * run.wholeWidth);
    m_runTexts.resize(run.firstText + size_t(fromRow) * (run.width - run.wholeWidth));
    m_runMarks.resize(run.firstMark + size_t(fromRow) * run.width);
    m_runs.resize(entry.run + (fromRow > 0 ? 1 : 0));
}

void ChangeJournal::releaseRunTexts(const Entry &entry, quint32 fromRow)
{
    const EditRun &run = m_runs[entry.run];
    const size_t textWidth = run.width - run.wholeWidth;
    for (size_t t = run.firstText + fromRow * textWidth; t < run.firstText + entry.rows * textWidth; ++t)
        m_runTexts[t] = QString();
}

void ChangeJournal::clear()
{
    // A merged log of a big load gives its memory back.
    std::vector<Entry>().swap(m_entries);
    std::vector<Column::Kept>().swap(m_cells);
    std::vector<QVariant>().swap(m_aside);
    std::vector<Record>().swap(m_dropped);
    std::vector<EditRun>().swap(m_runs);
    std::vector<quint32>().swap(m_runSlots);
    std::vector<RowState>().swap(m_runStates);
    std::vector<qint64>().swap(m_runWholes);
    std::vector<QString>().swap(m_runTexts);
    std::vector<quint8>().swap(m_runMarks);
    m_loggedCells = 0;
    m_loggedAside = 0;
    m_position = 0;
    m_unloggedEdits = false;
}

void ChangeJournal::undo(Entry &entry)
{
    Table &table = *entry.table;
    switch (entry.kind) {
    case Kind::Insert:
        for (quint32 row = entry.rows; row > 0; --row) {
            table.remove(entry.slot + row - 1);
            table.setState(entry.slot + row - 1, RowState::Dead);
        }
        break;
    case Kind::Delete:
        if (table.state(entry.slot) == RowState::Deleted)
            table.removeDeleted(entry.slot);
        table.insertAt(entry.orderPosition, entry.slot);
        table.setState(entry.slot, entry.before);
        break;
    case Kind::Modify: {
        table.putBack(entry.slot, m_cells.data() + entry.firstValue, entry.valueCount, m_aside,
                      !m_unloggedEdits);
        // Back to unmodified, the row keeps its place for original values
        // linked but unused (see Table::original()).
        if (entry.dropped != NoRecord)
            table.setOriginal(entry.slot, std::move(m_dropped[entry.dropped]));
        table.setState(entry.slot, entry.before);
        break;
    }
    case Kind::Edits:
        undoRun(entry, 0);
        break;
    }
}
