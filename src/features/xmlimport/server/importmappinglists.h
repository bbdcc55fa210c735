#pragma once

#include "features/xmlimport/server/xmlimportsettings.h"

#include <QString>
#include <QStringList>

class QIODevice;
class TdmXml;

namespace XmlImport {

class SaxReader;

/**
 * The travel types and marketing codes an import document names by their
 * texts, and the maps that turn them into the agency's keys for a run.
 *
 * The document's lists are sorted and hold each text once, letter case
 * ignored (the first form read stays); "=" inside a category or code becomes
 * "-" so that a text can stand on the left of a name=value line. A run
 * prepares its maps from the saved assignments against the database as it is
 * then, and is refused while any text of the document has no assignment that
 * names a stored travel type, category or code.
 */
class ImportMappingLists
{
public:
    static const QString InvalidMappingMessage;

    /**
     * Reads the document's travel types and category=code entries; false
     * with ErrorMessage() when the document cannot be read to its end, and
     * then the lists hold what was read before the problem.
     */
    bool CacheXmlLists(SaxReader &reader, QIODevice &document);
    bool Cached() const { return m_cached; }
    const QStringList &TravelTypes() const { return m_travelTypes; }
    const QStringList &CategoryCodes() const { return m_categoryCodes; }
    const QString &ErrorMessage() const { return m_errorMessage; }

    /**
     * Builds the maps the writers use from the saved assignments; false, with
     * every map empty, when one of the document's texts is not mapped to a
     * stored row. `marketing` also maps categories and codes.
     */
    bool PrepareMappingLists(TdmXml &xml, const TXmlImportSettings &settings, bool marketing);
    void FreeMappingLists();

    /// The TRAVELTYPENO of a document's travel type, or empty text.
    QString TravelTypeKey(const QString &travelType) const;
    /// The CODENO of a "{category}{code}" entry, or empty text.
    QString CodeKey(const QString &entry) const;
    /// The entry of a category and code as the code map names it.
    static QString CodeEntry(const QString &category, const QString &code);

    const QStringList &TravelMap() const { return m_mapTravel; }
    const QStringList &CategoryMap() const { return m_mapCategory; }
    const QStringList &CodeMap() const { return m_mapCode; }

private:
    bool prepareTravel(TdmXml &xml, const QStringList &assigned);
    bool prepareMarketing(TdmXml &xml, const TXmlImportSettings &settings);

    QStringList m_travelTypes;
    QStringList m_categoryCodes;
    bool m_cached = false;
    QString m_errorMessage;
    QStringList m_mapTravel;
    QStringList m_mapCategory;
    QStringList m_mapCode;
};

} // namespace XmlImport
