/*
 * Turns a manager's filter into a byte stream, CONTROL rows or summary text, reads it back from
 * the first two, and splits filter streams in two for a union. TManagerQueryBuffer works by
 * walking its tabs: in list order for resets, checks and rows, in the class-name order of
 * OrderList for streams and summaries. Both loads reset the tabs, read, and run ProcessMyLogin
 * only after success; a failed load puts the earlier filter back from a snapshot. ApplyQueryForks
 * copies and rewrites filters through the same stream methods.
 */
#include "features/query/model/managerquerybuffer.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/model/controlrows.h"
#include "features/query/model/filerstream.h"
#include "platform/exception.h"
#include "util/stringfuncs.h"

void TManagerQueryBuffer::Reset()
{
    for (TManagerTabBuffer *tab : m_tabs)
        tab->Reset();
}

const QStringList &TManagerQueryBuffer::OrderList() const
{
    // Built on first use and then kept, so GetTabClassNames must give a fixed list: a later change
    // would go unseen. The position of a name here is the position of its flag in the stream.
    if (!m_orderBuilt) {
        GetTabClassNames(m_order);
        m_orderBuilt = true;
    }
    return m_order;
}

TManagerTabBuffer *TManagerQueryBuffer::GetTabBufferByClass(const QString &className) const
{
    for (TManagerTabBuffer *tab : m_tabs) {
        if (tab->ClassName().compare(className, Qt::CaseInsensitive) == 0)
            return tab;
    }
    return nullptr;
}

bool TManagerQueryBuffer::HasAnyExcludes() const
{
    for (const TManagerTabBuffer *tab : m_tabs) {
        if (tab->HasExcludeFilters())
            return true;
    }
    return false;
}

bool TManagerQueryBuffer::HasSetInvalidFieldOp() const
{
    for (const TManagerTabBuffer *tab : m_tabs) {
        if (tab->HasSetInvalidFieldOp())
            return true;
    }
    return false;
}

bool TManagerQueryBuffer::IsInitialState() const
{
    for (const TManagerTabBuffer *tab : m_tabs) {
        if (!tab->IsInitialState(false))
            return false;
    }
    return true;
}

void TManagerQueryBuffer::SaveToStream(QByteArray &stream) const
{
    QByteArray written;
    TFilerWriter writer(written);
    for (const QString &name : OrderList()) {
        const TManagerTabBuffer *tab = GetTabBufferByClass(name);
        // A class without a tab still gets its flag, false. ReadTabs expects one flag per name, so
        // leaving one out would shift everything after it.
        writer.WriteBoolean(tab != nullptr);
        if (tab)
            tab->SaveControlsToStream(writer);
    }
    // A longer target keeps its old tail. ReadTabs stops after the last class name and so does not
    // reach those bytes.
    if (stream.size() > written.size())
        stream.replace(0, written.size(), written);
    else
        stream = written;
}

QByteArray TManagerQueryBuffer::SaveToStream() const
{
    QByteArray stream;
    SaveToStream(stream);
    return stream;
}

void TManagerQueryBuffer::KeepOnFailure(const std::function<void()> &load)
{
    // What the filter held goes back in when a load fails part way: a saved view that cannot be read
    // must not leave half of itself over the filter the user had.
    const QByteArray previous = SaveToStream();
    try {
        load();
    } catch (...) {
        // ReadTabs and not LoadFromStream: the latter would come back into KeepOnFailure and run
        // ProcessMyLogin on a load that failed. The rethrow hands the caller the error of the load
        // itself.
        ReadTabs(previous);
        throw;
    }
}

void TManagerQueryBuffer::LoadFromStream(const QByteArray &stream)
{
    KeepOnFailure([&] { ReadTabs(stream); });
    ProcessMyLogin();
}

void TManagerQueryBuffer::ReadTabs(const QByteArray &stream)
{
    // The reset comes first because a false flag carries no values: such a tab gets its defaults
    // from here. An empty stream therefore means a filter with all its tabs reset.
    Reset();
    if (!stream.isEmpty()) {
        TFilerReader reader(stream);
        for (const QString &name : OrderList()) {
            if (!reader.ReadBoolean())
                continue;
            // A stream naming a tab this manager lacks was written by another manager.
            TManagerTabBuffer *tab = GetTabBufferByClass(name);
            if (!tab)
                throw Exception(QStringLiteral("Invalid property value"));
            tab->ReadControlsFromStream(reader);
        }
    }
}

void TManagerQueryBuffer::WriteControlsToDataset(DataSet &controls, qint64 dialogLinkNo) const
{
    for (const TManagerTabBuffer *tab : m_tabs)
        tab->SaveControlsToDataSet(controls, dialogLinkNo);
}

void TManagerQueryBuffer::ReadControlsFromDataset(DataSet &controls)
{
    KeepOnFailure([&] { ReadControlRows(controls); });
    ProcessMyLogin();
}

void TManagerQueryBuffer::ReadControlRows(DataSet &controls)
{
    Reset();
    controls.first();
    while (!controls.eof()) {
        const qint64 id = controls.fieldByName(ControlRows::IdColumn).asLargeInt();
        TManagerTabBuffer *owner = nullptr;
        for (TManagerTabBuffer *tab : m_tabs) {
            // The thousands of the id pick the tab: id 12045 and frame group 12000 both give 12.
            // Two tabs in the same thousand would clash, and the first in the list would take the
            // rows of both.
            if (id / 1000 == tab->FrameGroupNo() / 1000) {
                owner = tab;
                break;
            }
        }
        // The tab gets the dataset with the cursor on its row, and the loop does not advance
        // afterwards. The tab's reader has to move the cursor on itself, or this loop would not
        // end. Rows without an owner are stepped over here.
        if (owner)
            owner->ReadControlsFromDataSet(controls);
        else
            controls.next();
    }
}

namespace {

bool startsWithBlank(const QString &line)
{
    // Tabs and other control characters count as blank too. An empty line does not count as
    // indented.
    return !line.isEmpty() && line.at(0).unicode() <= u' ';
}

void insertBeforeFirstNonBlank(SummaryLines &lines, qsizetype index, const QString &text)
{
    lines.setText(index, StringFuncs::SurroundNonBlank(lines.text(index), text, QString()));
}

} // namespace

void TManagerQueryBuffer::AddSummaryLines(SummaryLines &lines, bool isLevel3, bool flatSummary) const
{
    Q_UNUSED(isLevel3);
    lines.clear();
    for (const QString &name : OrderList()) {
        if (const TManagerTabBuffer *tab = GetTabBufferByClass(name))
            tab->FiltersToStrings(lines, true);
    }
    // The parentheses go on before any AND is inserted, so that the AND stands outside them, as in
    // "AND (...)".
    for (qsizetype i = 0; i < lines.count(); ++i)
        lines.setText(i, StringFuncs::SurroundNonBlank(lines.text(i), QStringLiteral("("), QStringLiteral(")")));

    const auto isBlankLine = [&](qsizetype i) { return lines.text(i).trimmed().isEmpty(); };
    if (flatSummary) {
        // In the flat form indentation has no say: each line after the first that is not blank
        // gets its AND.
        for (qsizetype i = 1; i < lines.count(); ++i) {
            if (!isBlankLine(i))
                insertBeforeFirstNonBlank(lines, i, QStringLiteral("AND "));
        }
    } else {
        // An indented line right under an unindented one (a tab's first
        // criterion under its filter-type line) is not joined by AND.
        bool joinNext = !lines.isEmpty() && !startsWithBlank(lines.text(0));
        for (qsizetype i = 1; i < lines.count(); ++i) {
            if (isBlankLine(i))
                continue;
            // Take an unindented heading followed by two indented criteria. At i = 1 the heading
            // is above, so joinNext is cleared and the first criterion gets no AND; it is then set
            // again, and at i = 2 the line above is indented, so the second criterion gets one.
            // Blank lines are passed over without changing joinNext.
            if (!startsWithBlank(lines.text(i - 1)) && startsWithBlank(lines.text(i)))
                joinNext = false;
            if (joinNext)
                insertBeforeFirstNonBlank(lines, i, QStringLiteral("AND "));
            joinNext = true;
        }
    }
    // Added last, so the caption for an unfiltered list gets neither parentheses nor AND.
    if (lines.isEmpty())
        lines.append(GetAllRecordsCaption());
}

void TManagerQueryBuffer::GenComments(SummaryLines &lines, bool isLevel3) const
{
    AddSummaryLines(lines, isLevel3, false);
}

QString TManagerQueryBuffer::SummarizeStr(bool isLevel3) const
{
    SummaryLines lines;
    AddSummaryLines(lines, isLevel3, true);
    return StringFuncs::FlattenStrings(lines.texts());
}

bool TQueryFork::AnyTabNeedsFork(const TManagerQueryBuffer &q) const
{
    for (int i = 0; i < q.TabBufferCount(); ++i) {
        if (TabNeedsFork(*q.GetTabBuffer(i)))
            return true;
    }
    return false;
}

bool TQueryFork::UnionNeeded(TManagerQueryBuffer *q1, TManagerQueryBuffer *q2) const
{
    if (!q1 || !q2 || !AnyTabNeedsFork(*q1))
        return false;
    // The copy has to be complete before ForkBuffers runs, since that call takes each half out of
    // a full filter. It changes q1 as well, so the caller's buffer no longer matches the stream it
    // was loaded from.
    q2->LoadFromStream(q1->SaveToStream());
    ForkBuffers(*q1, *q2);
    return true;
}

void ApplyQueryForks(const std::vector<const TQueryFork *> &forks, QList<QByteArray> &streams,
                     const QueryBufferFactory &makeBuffer)
{
    const std::unique_ptr<TManagerQueryBuffer> working = makeBuffer();
    // The stream `working` holds as loaded, untouched since; -1 when none. Most filters need no fork:
    // their one stream is read once, and a buffer for a second half is made only for a split.
    qsizetype loaded = -1;
    for (const TQueryFork *fork : forks) {
        // The count is taken before the loop, so a fork does not look at the halves it appends
        // itself; the next fork does. With one stream and two forks that both split, the first
        // pass sees 1 stream and leaves 2, the second sees 2 and leaves 4.
        const qsizetype count = streams.size();
        for (qsizetype i = 0; i < count; ++i) {
            if (loaded != i) {
                loaded = -1;
                working->LoadFromStream(streams.at(i));
                loaded = i;
            }
            if (!fork->AnyTabNeedsFork(*working))
                continue;
            // UnionNeeded may change `working`, so it no longer stands for stream i and the next
            // fork has to load that stream again.
            loaded = -1;
            const std::unique_ptr<TManagerQueryBuffer> second = makeBuffer();
            if (fork->UnionNeeded(working.get(), second.get())) {
                working->SaveToStream(streams[i]);
                streams.append(second->SaveToStream());
            }
        }
    }
}
