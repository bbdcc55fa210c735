/*
 * Collects the summary lines of a filter tab and walks the tab's CONTROL rows. FiltersToStrings
 * drives the virtual hooks of the concrete tab, while ReadGroupRows hands row tags to a callback.
 * SummaryLines keeps texts and object values in two parallel lists, so both must change together.
 */
#include "features/query/model/tabbuffer.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/model/controlrows.h"

void SummaryLines::append(const QString &text, qint64 object)
{
    m_texts.append(text);
    m_objects.append(object);
}

void SummaryLines::insert(qsizetype index, const QString &text, qint64 object)
{
    m_texts.insert(index, text);
    m_objects.insert(index, object);
}

void SummaryLines::clear()
{
    m_texts.clear();
    m_objects.clear();
}

QString TManagerTabBuffer::GetIndent() const
{
    if (m_alwaysInclude && IsMainTab())
        return {};
    return QStringLiteral("        ");
}

void TManagerTabBuffer::FiltersToStrings(SummaryLines &lines, bool includeHeader) const
{
    const qsizetype count0 = lines.count();
    int index = -1;
    // AddFilterTypeLine is not even called for an always-included tab, so index stays -1 and no
    // suffix is added below.
    if (!m_alwaysInclude && !AddFilterTypeLine(lines, index))
        return;
    AddCriteriaLines(lines);
    if (index >= 0 && lines.count() > index + 1)
        lines.setText(index, lines.text(index) + QStringLiteral(" with the following criteria"));
    // The header goes in last because inserting it earlier would shift the line that index points
    // to.
    if (includeHeader && lines.count() > count0 && !GetTabCaption().isEmpty())
        lines.insert(count0, QStringLiteral("** ") + GetTabCaption() + QStringLiteral(" ---------------------"), 1);
}

void TManagerTabBuffer::ReadGroupRows(DataSet &controls, const std::function<bool(int tag)> &readTag) const
{
    const int base = FrameGroupNo();
    bool first = true;
    while (!controls.eof()) {
        const qint64 id = controls.fieldByName(ControlRows::IdColumn).asLargeInt();
        // The first row is the tab's by the caller's choice; it is always passed.
        if (!first && (id < base || id > base + 999))
            return;
        first = false;
        const int tag = static_cast<int>(id - base);
        // A first row outside the group is stepped over without reaching readTag, so the walk
        // still advances. With base 3000, id 3012 gives tag 12.
        if (tag < 0 || tag > 999 || !readTag(tag))
            controls.next();
    }
}
