#pragma once

#include "features/xmlimport/server/saxreader.h"

#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

namespace XmlImport {

class ProfileCopy;

/// The stop of a reader that found what it read for.
class ReadingStopped : public SaxParseException
{
public:
    using SaxParseException::SaxParseException;
};

/**
 * Reads the document's first VERSION and stops the reader there, wherever the
 * element stands.
 */
class VersionHandler : public SaxContentHandler
{
public:
    void startElement(const QString &name) override;
    void characters(QStringView text) override;
    /// Raises ReadingStopped at the end of VERSION.
    void endElement(const QString &name) override;

    /// The decoded text of VERSION once found; empty before.
    const QString &version() const { return m_version; }

private:
    QString m_text;
    QString m_version;
};

/// The document's VERSION read through `reader` from `source`; none when it has none, or an empty one.
/// Raises what the reader raises for a document it cannot read before VERSION.
std::optional<QString> ReadDocumentVersion(SaxReader &reader, QIODevice &source);

/**
 * The document as the profile passes read it: outside PROFILE only the root
 * VELORDATA, and in it VERSION and INVISSDTRANGE with text alone, may stand;
 * anything else stops the pass (SaxParseException). Every PROFILE, with all
 * that stands in it, goes to the profile reader and into the profile copy,
 * begun anew at each PROFILE: a start tag after the reader had the start,
 * the decoded value and the end tag before the reader has the end, so that
 * the reader's comments fall where its elements failed.
 */
class ImportDocumentHandler : public SaxContentHandler
{
public:
    ImportDocumentHandler(SaxContentHandler *profileReader, ProfileCopy *copy)
        : m_profileReader(profileReader), m_copy(copy)
    {
    }

    void startElement(const QString &name) override;
    void characters(QStringView text) override;
    void endElement(const QString &name) override;

private:
    bool inProfile() const { return m_profileDepth > 0; }
    void startOutsideProfile(const QString &name);

    SaxContentHandler *m_profileReader;
    ProfileCopy *m_copy;
    /// The elements open outside any profile.
    QStringList m_outside;
    /// The character data of each element open in the profile, innermost last.
    QStringList m_texts;
    int m_profileDepth = 0;
};

} // namespace XmlImport
