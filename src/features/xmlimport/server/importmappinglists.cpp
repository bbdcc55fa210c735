/*
 * Collects the travel types and marketing codes named in a document, then resolves them to
 * database keys in two steps: a saved assignment leads from the document's text to a stored name,
 * and the stored list leads from that name to its key. CacheXmlLists must run before
 * PrepareMappingLists, which refuses a requested list while nothing is cached. The finished maps
 * are "text=key" lines that TravelTypeKey and CodeKey search. Preparing is all or nothing: one
 * unresolved text empties the maps.
 */
#include "features/xmlimport/server/importmappinglists.h"

#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/model/settingstables.h"
#include "features/xmlimport/server/importdocumentfiles.h"
#include "features/xmlimport/server/saxreader.h"
#include "features/xmlimport/server/tdmxml.h"
#include "features/xmlimport/server/xmlimportroutines.h"

#include <QIODevice>

#include <algorithm>

namespace XmlImport {

const QString ImportMappingLists::InvalidMappingMessage =
    QStringLiteral("Some of the mapping options are invalid.\r\nPlease run setup again.");

namespace {

const QString Separator = QStringLiteral("=");

/// Adds `text` unless the list holds it in any letter case; the list stays sorted ignoring case.
void addSortedUnique(QStringList &list, const QString &text)
{
    const auto less = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    // The search finds both the only place an equal text can stand and the place to insert a new
    // one. With "Air" and "Rail" in the list, "RAIL" lands on "Rail" and is dropped, while "Car"
    // goes in between. This holds only while the list is sorted by this same comparison.
    const auto at = std::lower_bound(list.begin(), list.end(), text, less);
    if (at != list.end() && at->compare(text, Qt::CaseInsensitive) == 0)
        return;
    list.insert(at, text);
}

QString withoutSeparator(QString text)
{
    return text.replace(Separator, QStringLiteral("-"));
}

/// Collects the TRAVELTYPE leaves and the CATEGORYDESC/CODEVALUE groups wherever they stand.
class ListCollector : public SaxContentHandler
{
public:
    ListCollector(QStringList &travelTypes, QStringList &categoryCodes)
        : m_travelTypes(travelTypes), m_categoryCodes(categoryCodes)
    {
    }

    void startElement(const QString &name) override
    {
        m_value.clear();
        // Forgetting the previous group's category keeps a code whose own group has no
        // CATEGORYDESC from being filed under the wrong one.
        if (name == u"MARKETINGCATEGORY")
            m_category.clear();
    }
    void characters(QStringView text) override { m_value += text; }
    void endElement(const QString &name) override
    {
        const QString value = DecodeValue(m_value);
        m_value.clear();
        if (name == u"TRAVELTYPE") {
            if (!value.trimmed().isEmpty())
                addSortedUnique(m_travelTypes, value);
        } else if (name == u"CATEGORYDESC") {
            // The category stays for the codes that follow it in the group, so CATEGORYDESC has to
            // come before CODEVALUE; a code met earlier finds no category and is skipped.
            m_category = withoutSeparator(value);
        } else if (name == u"CODEVALUE") {
            // Category "Hobby" with code "Golf=9" becomes "Hobby=Golf-9". With the separator taken
            // out of both parts, the line has exactly one "=" and can be split again without
            // doubt.
            if (!m_category.isEmpty() && !value.trimmed().isEmpty())
                addSortedUnique(m_categoryCodes, m_category + Separator + withoutSeparator(value));
        }
    }

private:
    QStringList &m_travelTypes;
    QStringList &m_categoryCodes;
    QString m_value;
    QString m_category;
};

/// The key a saved assignment names in the database list, or empty text when it names none.
QString assignedKey(const QString &text, const QStringList &assignments, const QStringList &stored)
{
    // With the assignment "Leisure=Vacation" and the stored line "7=Vacation", the text "Leisure"
    // leads to "Vacation" and that to key "7". An assignment whose stored row has since been
    // renamed or deleted gives empty text, as a missing one does.
    const QString assigned = FindValueByName(text, assignments, false, true);
    if (assigned.isEmpty())
        return {};
    return FindNameByValue(assigned, stored, false, true);
}

} // namespace

bool ImportMappingLists::CacheXmlLists(SaxReader &reader, QIODevice &document)
{
    m_errorMessage.clear();
    m_travelTypes.clear();
    m_categoryCodes.clear();
    m_cached = false;
    // The collector writes straight into the member lists, which is why they keep their content
    // when the parse throws. It is local, so it is taken off the reader on both paths below.
    ListCollector collector(m_travelTypes, m_categoryCodes);
    reader.setContentHandler(&collector);
    try {
        reader.parse(document);
    } catch (const std::exception &error) {
        // What was read before the problem stays: a run reads its profiles up to there too.
        reader.setContentHandler(nullptr);
        m_cached = true;
        m_errorMessage = QStringLiteral("Problem encountered with XML File, process aborted.\r\nError returned: ")
                         + messageOf(error);
        return false;
    }
    reader.setContentHandler(nullptr);
    m_cached = true;
    return true;
}

QString ImportMappingLists::CodeEntry(const QString &category, const QString &code)
{
    // Both arguments are filled in by one call, so a "%2" inside a category stays plain text and
    // is not replaced by the code.
    return QStringLiteral("{%1}{%2}").arg(category, code);
}

bool ImportMappingLists::PrepareMappingLists(TdmXml &xml, const TXmlImportSettings &settings, bool marketing)
{
    FreeMappingLists();
    try {
        // A list the settings do not include counts as prepared and leaves its map empty. Travel
        // goes first, and if it fails marketing is not tried.
        const bool prepared = (!settings.IncludeValues.contains(TIncludeValue::ivTravel)
                               || prepareTravel(xml, settings.TravelValues))
                              && (!marketing || !settings.IncludeValues.contains(TIncludeValue::ivMarketing)
                                  || prepareMarketing(xml, settings));
        if (prepared)
            return true;
    } catch (const std::exception &) {
        // A list that cannot be read leaves the mapping as invalid as a missing assignment.
    }
    // The prepare steps add to the maps as they go and return at the first unresolved text, so a
    // refusal or an exception can leave them half filled.
    FreeMappingLists();
    return false;
}

bool ImportMappingLists::prepareTravel(TdmXml &xml, const QStringList &assigned)
{
    // The texts are distinct and each needs its own assignment, so three travel types with two
    // assignments can be refused before the database is read. A document with no travel types
    // passes.
    if (!m_cached || assigned.size() < m_travelTypes.size())
        return false;
    using namespace SettingsTables;
    const QStringList stored =
        xml.PrepareList(TravelType, TravelTypeCols::TravelTypeNo, TravelTypeCols::TravelType, TravelTypeCols::TravelType);
    for (const QString &travelType : std::as_const(m_travelTypes)) {
        const QString key = assignedKey(travelType, assigned, stored);
        if (key.isEmpty())
            return false;
        m_mapTravel << travelType + Separator + key;
    }
    return true;
}

bool ImportMappingLists::prepareMarketing(TdmXml &xml, const TXmlImportSettings &settings)
{
    if (!m_cached)
        return false;
    QStringList categories;
    QStringList entries;
    // "Hobby=Chess" and "Hobby=Golf" give one category, "Hobby", and two entries, "{Hobby}{Chess}"
    // and "{Hobby}{Golf}". A category that has no code in the document is not in these lines and
    // needs no assignment.
    for (const QString &line : std::as_const(m_categoryCodes)) {
        const QString category = TextBefore(line, Separator);
        addSortedUnique(categories, category);
        addSortedUnique(entries, CodeEntry(category, TextAfter(line, Separator)));
    }
    if (settings.CategoryValues.size() < categories.size() || settings.CodeValues.size() < entries.size())
        return false;
    using namespace ReferenceTables;
    const QStringList storedCategories =
        xml.PrepareList(MarketingCategory, MarketingCategoryCols::CATEGORYNO, MarketingCategoryCols::DESCRIPTION,
                        MarketingCategoryCols::DESCRIPTION);
    for (const QString &category : std::as_const(categories)) {
        const QString key = assignedKey(category, settings.CategoryValues, storedCategories);
        if (key.isEmpty())
            return false;
        m_mapCategory << category + Separator + key;
    }
    const QStringList storedCodes = xml.PrepareCodeList();
    for (const QString &entry : std::as_const(entries)) {
        const QString key = assignedKey(entry, settings.CodeValues, storedCodes);
        if (key.isEmpty())
            return false;
        m_mapCode << entry + Separator + key;
    }
    return true;
}

void ImportMappingLists::FreeMappingLists()
{
    // Only the maps are emptied. The document's lists stay cached, so another run can prepare
    // again without reading the document.
    m_mapTravel.clear();
    m_mapCategory.clear();
    m_mapCode.clear();
}

QString ImportMappingLists::TravelTypeKey(const QString &travelType) const
{
    // The map is empty unless the last preparation succeeded with travel included, and each lookup
    // then gives empty text.
    return FindValueByName(travelType, m_mapTravel, false, true);
}

QString ImportMappingLists::CodeKey(const QString &entry) const
{
    return FindValueByName(entry, m_mapCode, false, true);
}

} // namespace XmlImport
