// The older text form of a saved section: property blocks, then the named-value blocks.
#include "features/templates/client/sections/sectionmodel.h"

#include "features/templates/client/sections/sectionreaderror.h"
#include "features/templates/client/sections/tsdimage.h"
#include "features/templates/client/sections/tsdrtftext.h"
#include "features/templates/client/sections/tsdtext.h"
#include "platform/ansicodepage.h"

using SectionDesigner::SplitKeyValue;

namespace {

// Written in capitals because SplitKeyValue returns its key in capitals; a key in mixed case would
// never match.
const QLatin1String StrValueKey("STRVALUE");
const QLatin1String IntValueKey("INTVALUE");

/// The kind an "object" line names, or -1 for a class of no kind.
int textFormKind(const QString &className)
{
    // SplitKeyValue leaves a value's case as written, so the class name is compared without regard
    // to case. Two names may lead to one kind, as TSDText and TSDTextExt do.
    static const std::pair<const char *, TChildControl> kinds[] = {
        {"TSDText", ctTextExt}, {"TSDTextExt", ctTextExt}, {"TSDImage", ctGraphic}, {"TSDBitmap", ctGraphic},
        {"TSDRtfText", ctRtfText}, {"TSDProgressBar", ctProgressBar}, {"TSDShape", ctShape}, {"TSDGrid", ctGrid},
        {"TSDListView", ctListView}};
    for (const auto &[name, kind] : kinds) {
        if (className.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return kind;
    }
    return -1;
}

/// The raw key of a line, trimmed, before its first ":".
QString rawKey(const QString &line)
{
    // Unlike SplitKeyValue this keeps the case, which is what the second pass of loading tests.
    const qsizetype at = line.indexOf(QLatin1Char(':'));
    return at < 0 ? QString() : line.left(at).trimmed();
}

/// The text lines of a "StrValue" block from the line after its head; `index` ends past its "end".
QStringList readStrValueText(const QStringList &lines, int &index)
{
    // Lines are taken by position, not by their keys. With "Rows=2" at index 10 the text is at 12
    // and 13, "}" at 14 and "end" at 15, so the index goes 10, 12, 16. A missing or empty count
    // reads as 0, and a count that is no number throws from TextToInt.
    QString key;
    QString value;
    SplitKeyValue(index < lines.size() ? lines.at(index) : QString(), QLatin1Char('='), key, value);
    const int rows = value.isEmpty() ? 0 : SectionDesigner::TextToInt(value);
    index += 2; // the "Rows=" and "Text={" lines
    // The index may already be past the last line when the block is cut short; clamping it makes
    // the rows left 0 instead of negative. The closing lines are not checked, so the index can end
    // beyond the list and callers must test it before use.
    if (rows < 0 || rows > lines.size() - qMin<qsizetype>(index, lines.size()))
        throw SectionReadError(QStringLiteral("The section design is damaged: a block of %1 rows.").arg(rows));
    const QStringList text = lines.mid(index, rows);
    index += rows + 2; // the "}" and "end" lines
    return text;
}

} // namespace

QStringList SectionModel::Legacy_SaveToStrings() const
{
    QStringList lines;
    for (const auto &element : m_elements) {
        // The image's WriteProperties takes one argument more than the general one, hence the
        // cast.
        if (const auto *image = dynamic_cast<const TSDImage *>(element.get()))
            image->WriteProperties(lines, m_scrollX, m_scrollY, true);
        else
            element->WriteProperties(lines, m_scrollX, m_scrollY);
    }
    if (m_listViewFields) {
        // The row count must equal the number of lines written below, as the reader steps over the
        // block by that count. Quoting protects blanks at a line's ends from the trimming done
        // when it is read.
        lines << QString() << QStringLiteral("StrValue:LISTVIEWSETTINGS")
              << QStringLiteral("    Rows=") + QString::number(m_listViewFields->Lines.size())
              << QStringLiteral("    Text={");
        for (const QString &line : m_listViewFields->Lines)
            lines << QStringLiteral("    ") + SectionDesigner::QuoteText(line);
        lines << QStringLiteral("    }") << QStringLiteral("end");
    }
    lines << QString() << QStringLiteral("IntValue:DESIGNSCREENWIDTH")
          << QStringLiteral("    Value=") + QString::number(DesignScreenWidth) << QStringLiteral("end");
    lines << QString() << QStringLiteral("IntValue:DESIGNSCREENHEIGHT")
          << QStringLiteral("    Value=") + QString::number(DesignScreenHeight) << QStringLiteral("end");
    return lines;
}

// Takes the index of the line after a block's head and returns that of the line after its end. The
// kind must be in capitals; anything but StrValueKey is read as a number block. A block of an
// unknown name is stepped over in the same way, without effect.
int SectionModel::readTextNamedValue(const QStringList &lines, int index, const QString &kind, const QString &name)
{
    const QString upperName = name.toUpper();
    if (kind == StrValueKey) {
        const QStringList text = readStrValueText(lines, index);
        // Without field definitions in the model the lines are still consumed but dropped.
        if (upperName == QLatin1String("LISTVIEWSETTINGS") && m_listViewFields) {
            m_listViewFields->Lines.clear();
            for (const QString &line : text)
                m_listViewFields->Lines << SectionDesigner::UnquoteText(line.trimmed());
        }
        return index;
    }
    QString key;
    QString value;
    SplitKeyValue(index < lines.size() ? lines.at(index) : QString(), QLatin1Char('='), key, value);
    const int number = value.isEmpty() ? 0 : SectionDesigner::TextToInt(value);
    if (upperName == QLatin1String("DESIGNSCREENWIDTH"))
        DesignScreenWidth = number;
    else if (upperName == QLatin1String("DESIGNSCREENHEIGHT"))
        DesignScreenHeight = number;
    return index + 2; // the "Value=" and "end" lines
}

// The old elements go first, so when a damaged block throws, they are already gone and the
// after-load hook does not run.
void SectionModel::Legacy_LoadFromStrings(const QStringList &lines)
{
    m_elements.clear();
    const int count = int(lines.size());
    QString key;
    QString value;
    // Pass 1: the named values, so that list views read in pass 2 find their field definitions.
    for (int index = 0; index < count;) {
        SplitKeyValue(lines.at(index), QLatin1Char(':'), key, value);
        if (key == QLatin1String("OBJECT")) {
            // Objects are skipped whole in this pass, so that none of their property lines is
            // taken for a block head. The blank line that may follow an object is skipped with it.
            ++index;
            while (index < count && lines.at(index).trimmed().toUpper() != QLatin1String("END"))
                ++index;
            ++index;
            if (index < count && lines.at(index).trimmed().isEmpty())
                ++index;
        } else if (key == StrValueKey || key == IntValueKey) {
            index = readTextNamedValue(lines, index + 1, key, value);
        } else {
            ++index;
        }
    }
    // Pass 2: the elements; the named-value blocks again, written in capitals as the program writes them.
    const SectionLines views(lines.begin(), lines.end());
    for (int index = 0; index < count;) {
        SplitKeyValue(lines.at(index), QLatin1Char(':'), key, value);
        if (key == QLatin1String("OBJECT")) {
            // A class of no kind has just its head skipped; its property lines then pass through
            // the loop one at a time until another head is found.
            const int kind = textFormKind(value);
            ++index;
            if (kind < 0)
                continue;
            TSDElement &element = AddElement(TChildControl(kind));
            element.ReadProperties(views, index, Placement());
            // The text as loaded becomes the designed text, the one with its fields still
            // unmerged. Rich text is held as bytes and turned into characters as Windows-1252.
            if (auto *text = dynamic_cast<TSDText *>(&element))
                text->SetOriginalText(text->Caption);
            else if (auto *rich = dynamic_cast<TSDRtfText *>(&element))
                rich->OriginalText = fromWindows1252(rich->Rtf);
        } else if ((key == StrValueKey || key == IntValueKey) && rawKey(lines.at(index)) == key) {
            // SplitKeyValue has put the key in capitals, so comparing it with the raw key tells
            // how the line was written: "STRVALUE:" is read again, while "StrValue:", as
            // Legacy_SaveToStrings writes it, is passed over line by line.
            index = readTextNamedValue(lines, index + 1, key, value);
        } else {
            ++index;
        }
    }
    // Runs last, when both the elements and the named values are in place.
    fireAfterLoad();
}
