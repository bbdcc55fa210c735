/*
 * Keeps the fields of list views as text lines of the form table;field;display name;width;flag,
 * with Lines as the only state. Queries parse the lines anew on each call and filter them by table
 * and by flag. The two rewriting methods lift a table's run of neighbouring lines out, then put
 * lines back at the same place in a new order with new flags. They rely on the lines of one table
 * standing together, since they stop at the first line of another table.
 */
#include "features/templates/client/sections/tlistviewfieldsstrings.h"

#include "features/templates/client/sections/sectionvalues.h"

#include <algorithm>
#include <vector>

using SectionDesigner::ParseListViewFieldLine;

namespace {

/// The table name of a line, in place: the text before its first ";".
QStringView tableOf(const QString &line)
{
    const qsizetype at = line.indexOf(QLatin1Char(';'));
    return at < 0 ? QStringView(line) : QStringView(line).first(at);
}

} // namespace

QString TListViewFieldsStrings::MakeLine(const QString &tableName, const QString &fieldName,
                                         const QString &displayName, int fieldWidth, bool selected)
{
    // A negative width is stored as 0.
    return QStringList{tableName, fieldName, displayName, QString::number(qMax(fieldWidth, 0)),
                       SectionDesigner::BoolToYN(selected)}
        .join(QLatin1Char(';'));
}

void TListViewFieldsStrings::Add(const QString &tableName, const QString &fieldName, const QString &displayName,
                                 int fieldWidth, bool selected)
{
    Lines.append(MakeLine(tableName, fieldName, displayName, fieldWidth, selected));
}

void TListViewFieldsStrings::Insert(int index, const QString &tableName, const QString &fieldName,
                                    const QString &displayName, int fieldWidth, bool selected)
{
    Lines.insert(index, MakeLine(tableName, fieldName, displayName, fieldWidth, selected));
}

qsizetype TListViewFieldsStrings::firstLineOf(const QString &tableName) const
{
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        if (tableOf(Lines.at(i)) == tableName)
            return i;
    }
    // Also the answer when no line matches, so callers must compare the table at this index again,
    // and check that the index exists, before using it.
    return 0;
}

// Rows are matched to the old lines by display name. The field name comes from the old line, the
// width from the row and the flag from the list the row is in. With old lines A, B, C, available B
// and shown C, A, the result is B unselected, then C and A selected. An old line that neither list
// names is not put back.
void TListViewFieldsStrings::StoreTableFields(const QString &tableName, const QList<FieldRow> &available,
                                              const QList<FieldRow> &shown)
{
    qsizetype index = firstLineOf(tableName);
    std::vector<SectionDesigner::ListViewFieldLine> kept;
    // The index stays put because each removal moves the next line up to it.
    while (index < Lines.size() && tableOf(Lines.at(index)) == tableName)
        kept.push_back(ParseListViewFieldLine(Lines.takeAt(index)));
    const auto put = [&](const QList<FieldRow> &rows, bool selected) {
        for (const FieldRow &row : rows) {
            const auto line = std::find_if(kept.begin(), kept.end(), [&row](const auto &candidate) {
                return candidate.displayName == row.displayName;
            });
            // A row without an old line is skipped, as its field name would be unknown.
            if (line == kept.end())
                continue;
            Lines.insert(index++, MakeLine(tableName, line->fieldName, line->displayName, row.width, selected));
            // A used line leaves the pool, so rows with equal display names each get a line of
            // their own, and a name in both lists goes to the available one. The erase comes last
            // because the insert still reads the line.
            kept.erase(line);
        }
    };
    put(available, false);
    put(shown, true);
}

// Entries have the form name=width and are matched by field name. With lines A, B, C and the
// entries C=50 and A=80, the result is C with 50 and A with 80, both selected, then B unselected
// with its old width. Entries that match no line are ignored.
void TListViewFieldsStrings::UpdateAsSelected(const QString &tableName, const QStringList &selectedFieldsWidths)
{
    struct Pair
    {
        QString name;
        int width;
    };
    // All widths are converted before Lines is touched, so a ConversionError leaves the list as it
    // was.
    std::vector<Pair> pairs;
    for (const QString &entry : selectedFieldsWidths) {
        const qsizetype at = entry.indexOf(QLatin1Char('='));
        const QString name = at < 0 ? entry : entry.left(at);
        pairs.push_back({name, SectionDesigner::TextToInt(at < 0 ? QString() : entry.mid(at + 1))});
    }

    qsizetype index = firstLineOf(tableName);
    std::vector<SectionDesigner::ListViewFieldLine> kept;
    while (index < Lines.size()) {
        const auto line = ParseListViewFieldLine(Lines.at(index));
        if (line.tableName != tableName)
            break;
        kept.push_back(line);
        Lines.removeAt(index);
    }
    for (const Pair &pair : pairs) {
        for (auto it = kept.begin(); it != kept.end(); ++it) {
            if (it->fieldName == pair.name) {
                Lines.insert(index++, MakeLine(it->tableName, it->fieldName, it->displayName, pair.width, true));
                kept.erase(it);
                // Needed after the erase, which invalidates the iterator; it also limits a pair to
                // one line.
                break;
            }
        }
    }
    // Lines that were not selected keep their former order among themselves.
    for (const auto &line : kept)
        Lines.insert(index++, MakeLine(line.tableName, line.fieldName, line.displayName, line.width, false));
}

QStringList TListViewFieldsStrings::GetTableNames() const
{
    QStringList names;
    for (const QString &line : Lines) {
        if (line.trimmed().isEmpty())
            continue;
        const QString table = ParseListViewFieldLine(line).tableName;
        // Table names are compared with case and listed in the order they first appear.
        if (!names.contains(table))
            names.append(table);
    }
    return names;
}

// The common filter behind the name and width getters. It empties both output lists first, then
// fills them in step, so a width has the same index as its name. Callers that want names alone
// pass null for the widths.
void TListViewFieldsStrings::collect(const QString &tableName, Shown shown, Part part, QStringList &names,
                                     QStringList *widths) const
{
    names.clear();
    if (widths)
        widths->clear();
    for (const QString &text : Lines) {
        // Compared in place first, so lines of other tables are not parsed.
        if (tableOf(text) != tableName)
            continue;
        const auto line = ParseListViewFieldLine(text);
        if ((shown == Shown::Selected && !line.selected) || (shown == Shown::NotSelected && line.selected))
            continue;
        const QString &name = part == Part::FieldName ? line.fieldName : line.displayName;
        // Duplicates are found regardless of case and the first line wins, its width included. The
        // check comes after the flag filter, so a line of the other kind does not hide a later one
        // with the same name.
        if (names.contains(name, Qt::CaseInsensitive))
            continue;
        names.append(name);
        if (widths)
            widths->append(QString::number(line.width));
    }
}

QStringList TListViewFieldsStrings::GetAllFieldNamesForTableName(const QString &tableName) const
{
    QStringList names;
    collect(tableName, Shown::All, Part::FieldName, names, nullptr);
    return names;
}

QStringList TListViewFieldsStrings::GetSelectedFieldNamesForTableName(const QString &tableName) const
{
    QStringList names;
    collect(tableName, Shown::Selected, Part::FieldName, names, nullptr);
    return names;
}

QStringList TListViewFieldsStrings::GetNonSelectedFieldNamesForTableName(const QString &tableName) const
{
    QStringList names;
    collect(tableName, Shown::NotSelected, Part::FieldName, names, nullptr);
    return names;
}

void TListViewFieldsStrings::GetSelectedFieldNamesAndWidthsForTableName(const QString &tableName,
                                                                        QStringList &names,
                                                                        QStringList &widths) const
{
    collect(tableName, Shown::Selected, Part::FieldName, names, &widths);
}

void TListViewFieldsStrings::GetSelectedDisplayNamesAndWidthsForTableName(const QString &tableName,
                                                                          QStringList &displayNames,
                                                                          QStringList &widths) const
{
    collect(tableName, Shown::Selected, Part::DisplayName, displayNames, &widths);
}

void TListViewFieldsStrings::GetNonSelectedDisplayNamesAndWidthsForTableName(const QString &tableName,
                                                                             QStringList &displayNames,
                                                                             QStringList &widths) const
{
    collect(tableName, Shown::NotSelected, Part::DisplayName, displayNames, &widths);
}

QStringList TListViewFieldsStrings::GetSelectedAllForTableName(const QString &tableName) const
{
    // Holds only the field names already seen, to drop repeats regardless of case; the result is
    // the stored lines themselves, unchanged.
    QStringList names;
    QStringList lines;
    for (const QString &text : Lines) {
        const auto line = ParseListViewFieldLine(text);
        if (line.tableName != tableName || !line.selected || names.contains(line.fieldName, Qt::CaseInsensitive))
            continue;
        names.append(line.fieldName);
        lines.append(text);
    }
    return lines;
}
