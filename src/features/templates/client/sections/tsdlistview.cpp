/*
 * Saves a list view as a block of key lines, restores it from such lines, and writes its shorter
 * component text. Loading takes two steps: readKey stores each value as its line arrives, and
 * afterRead joins the field names to their widths once both lists are in. The two lists travel as
 * parallel comma texts, written by ToCommaText and split by FromCommaText, so entry k of one
 * belongs to entry k of the other.
 */
#include "features/templates/client/sections/tsdlistview.h"

#include "platform/exception.h"

using namespace SectionDesigner;

namespace SectionDesigner {

QString ToCommaText(const QStringList &entries)
{
    QStringList written;
    for (QString entry : entries) {
        if (entry.contains(QLatin1Char(' ')) || entry.contains(QLatin1Char(',')) || entry.contains(QLatin1Char('"'))) {
            // Inner quotes are doubled before the outer pair goes on; the other order would double
            // the outer pair as well. The entry say "hi" becomes "say ""hi""".
            entry.replace(QLatin1Char('"'), QLatin1String("\"\""));
            entry = QLatin1Char('"') + entry + QLatin1Char('"');
        }
        written.append(entry);
    }
    return written.join(QLatin1Char(','));
}

// Blanks separate entries just as commas do: a b,,c gives a, b, an empty entry and c. Empty or
// blank text gives no entries.
QStringList FromCommaText(QStringView text)
{
    QStringList entries;
    qsizetype at = 0;
    const auto skipBlanks = [&] {
        while (at < text.size() && text.at(at) <= QLatin1Char(' '))
            ++at;
    };
    skipBlanks();
    while (at < text.size()) {
        QString entry;
        if (text.at(at) == QLatin1Char('"')) {
            ++at;
            while (at < text.size()) {
                if (text.at(at) == QLatin1Char('"')) {
                    // Inside quotes, two quotes in a row stand for one and the entry goes on; a
                    // single quote closes it. Without a closing quote the entry runs to the end of
                    // the text.
                    if (at + 1 < text.size() && text.at(at + 1) == QLatin1Char('"')) {
                        entry += QLatin1Char('"');
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                entry += text.at(at++);
            }
        } else {
            while (at < text.size() && text.at(at) > QLatin1Char(' ') && text.at(at) != QLatin1Char(','))
                entry += text.at(at++);
        }
        entries.append(entry);
        skipBlanks();
        if (at < text.size() && text.at(at) == QLatin1Char(',')) {
            ++at;
            skipBlanks();
            // A closing comma still announces an entry, which the loop would miss because no text
            // is left: "a," gives a and an empty entry.
            if (at == text.size())
                entries.append(QString());
        }
    }
    return entries;
}

} // namespace SectionDesigner

void TSDListView::writeProperties(PropertyLines &list, int h, int v) const
{
    beginBlock(list);
    addLine(list, QStringLiteral("Caption"), Caption);
    addLine(list, QStringLiteral("Tag"), Tag);
    addLine(list, QStringLiteral("PageAlign"), PageAlign);
    addLine(list, QStringLiteral("MaxRows"), MaxRows);
    addLine(list, QStringLiteral("TabOrder"), TabOrder);
    writePositions(list, h, v);
    if (Fields && !Fields->SelectedTableName.isEmpty()) {
        QStringList names;
        QStringList widths;
        Fields->GetSelectedFieldNamesAndWidthsForTableName(Fields->SelectedTableName, names, widths);
        addLine(list, QStringLiteral("TableName"), Fields->SelectedTableName);
        addLine(list, QStringLiteral("FieldCount"), int(names.size()));
        addLine(list, QStringLiteral("Fields"), ToCommaText(names));
        addLine(list, QStringLiteral("Widths"), ToCommaText(widths));
    }
    addLine(list, QStringLiteral("IndexNo"), IndexNo);
    list.append(QStringLiteral("end"));
}

void TSDListView::readKey(QStringView key, QStringView value, const SectionLines &, int &)
{
    if (isKey(key, "CAPTION")) {
        Caption = value.toString();
    } else if (isKey(key, "TAG")) {
        Tag = TextToInt(value);
    } else if (isKey(key, "PAGEALIGN")) {
        PageAlign = TextToInt(value);
    } else if (isKey(key, "MAXROWS")) {
        MaxRows = qMax(0, TextToInt(value));
    } else if (isKey(key, "TABORDER")) {
        TabOrder = TextToInt(value);
    } else if (isKey(key, "TABLENAME")) {
        if (Fields)
            Fields->SelectedTableName = value.toString();
    } else if (isKey(key, "FIELDS")) {
        // Held back until afterRead, because the widths come on a line of their own.
        m_readFields = FromCommaText(value);
        m_fieldsRead = true;
    } else if (isKey(key, "WIDTHS")) {
        m_readWidths = FromCommaText(value);
    } else if (isKey(key, "INDEXNO")) {
        IndexNo = TextToInt(value);
    }
}

void TSDListView::afterRead()
{
    // Without a Fields line the selection stays untouched, whereas a Fields line with no names
    // still passes on an empty selection.
    if (!Fields || !m_fieldsRead || Fields->SelectedTableName.isEmpty())
        return;
    // Three names with two widths stop the load with index 2, the first one missing; surplus
    // widths are ignored.
    if (m_readWidths.size() < m_readFields.size())
        throw ConversionError(QStringLiteral("List index out of bounds (%1)").arg(m_readWidths.size()));
    QStringList pairs;
    // Names A,B with widths 40,60 become A=40 and B=60.
    for (qsizetype k = 0; k < m_readFields.size(); ++k)
        pairs.append(m_readFields.at(k) + QLatin1Char('=') + m_readWidths.at(k));
    Fields->UpdateAsSelected(Fields->SelectedTableName, pairs);
}

void TSDListView::WriteComponentText(const QString &name, QStringList &list) const
{
    list.append(QStringLiteral("object ") + name + QStringLiteral(": TSDListView"));
    writeComponentPosition(list);
    addLine(list, QStringLiteral("Caption"), QuoteText(Caption.trimmed()));
    addLine(list, QStringLiteral("TabOrder"), TabOrder);
    list.append(QStringLiteral("end"));
}
