/*
 * Pairs the values found in an import document with the database lines of the same name, giving
 * default rows for the form's grids. The three row builders filter the document's values and look
 * each one up through LineNamed. A value without a match still gets a row, with an empty line
 * beside it. No state is kept between calls.
 */
#include "features/xmlimport/client/importassignments.h"

#include "features/xmlimport/server/tdmxml.h"
#include "features/xmlimport/server/xmlimportroutines.h"

namespace ImportAssignments {

namespace {

const QString Separator = QStringLiteral("=");

} // namespace

qint32 LineNumber(const QString &line)
{
    const auto number = TdmXml::WholeNumber(XmlImport::TextBefore(line, Separator));
    return number ? qint32(*number) : -1;
}

QString LineName(const QString &line)
{
    return XmlImport::TextAfter(line, Separator);
}

QString LineNamed(const QString &name, const QStringList &lines)
{
    for (const QString &line : lines) {
        // The test for the separator keeps a line without "=" from matching, even when the name
        // looked for is empty.
        if (line.contains(Separator) && LineName(line).compare(name, Qt::CaseInsensitive) == 0)
            return line;
    }
    return {};
}

Rows TravelTypeRows(const QStringList &documentTypes, const QStringList &travelTypeLines)
{
    Rows rows;
    for (const QString &type : documentTypes) {
        // Trimming serves the blank test only; the row keeps the type as the document spells it,
        // and a repeated type gets a row each time.
        if (!type.trimmed().isEmpty())
            rows.append({type, LineNamed(type, travelTypeLines)});
    }
    return rows;
}

Rows CategoryRows(const QStringList &documentPairs, const QStringList &categoryLines)
{
    QStringList categories;
    for (const QString &pair : documentPairs) {
        const QString category = XmlImport::TextBefore(pair, Separator);
        // This comparison minds letter case while LineNamed does not, so "Hotel" and "hotel" make
        // two rows with the same category line.
        if (!categories.contains(category))
            categories << category;
    }
    categories.sort();
    Rows rows;
    for (const QString &category : std::as_const(categories))
        rows.append({category, LineNamed(category, categoryLines)});
    return rows;
}

Rows CodeRows(const QStringList &documentPairs, const QStringList &codeLines)
{
    Rows rows;
    QStringList entries;
    for (const QString &pair : documentPairs) {
        const QString entry = u'{' + XmlImport::TextBefore(pair, Separator) + QStringLiteral("}{")
                              + XmlImport::TextAfter(pair, Separator) + u'}';
        // Here case is ignored: "Air=ab" followed by "AIR=AB" leaves one row, spelled "{Air}{ab}"
        // like the first.
        if (entries.contains(entry, Qt::CaseInsensitive))
            continue;
        entries << entry;
        rows.append({entry, LineNamed(entry, codeLines)});
    }
    return rows;
}

std::pair<QString, QString> SplitCodeEntry(const QString &entry)
{
    const qsizetype middle = entry.indexOf(QStringLiteral("}{"));
    if (middle < 0 || !entry.startsWith(u'{') || !entry.endsWith(u'}'))
        return {QString(), entry};
    // In "{Air}{AB}" the middle is at 4, so the category is the 3 characters from 1, and the code
    // is "AB}" from 6 without its last brace.
    return {entry.mid(1, middle - 1), entry.mid(middle + 2).chopped(1)};
}

QString CodeInAssignedCategory(const QString &entry, const QString &assignedCategoryLine, const QStringList &codeLines)
{
    // The entry's own category is dropped in favour of the assigned one: "{Air}{ab}" with the line
    // "7=Flights" looks for "{Flights}{AB}".
    const QString description = LineName(assignedCategoryLine);
    if (assignedCategoryLine.isEmpty() || description.isEmpty())
        return {};
    const QString code = SplitCodeEntry(entry).second;
    return LineNamed(u'{' + description + QStringLiteral("}{") + code.toUpper() + u'}', codeLines);
}

QString SavedName(const QString &value, const QStringList &savedValues)
{
    return XmlImport::FindValueByName(value, savedValues, false, true);
}

} // namespace ImportAssignments
