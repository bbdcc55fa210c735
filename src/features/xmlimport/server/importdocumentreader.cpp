/*
 * Turns the reader's SAX events into two kinds of pass: a short one that ends at VERSION by
 * throwing, and a full one that feeds a profile reader and a profile copy. In the full pass,
 * m_outside decides what may start until a PROFILE opens; from then on m_profileDepth governs, and
 * control returns to m_outside when the depth is back at zero.
 */
#include "features/xmlimport/server/importdocumentreader.h"

#include "features/xmlimport/server/importdocumentfiles.h"

#include <QIODevice>

namespace XmlImport {

namespace {

const QString Root = QStringLiteral("VELORDATA");
const QString Profile = QStringLiteral("PROFILE");
const QString Version = QStringLiteral("VERSION");
const QString IssuedRange = QStringLiteral("INVISSDTRANGE");

} // namespace

void VersionHandler::startElement(const QString &)
{
    m_text.clear();
}

void VersionHandler::characters(QStringView text)
{
    m_text += text;
}

void VersionHandler::endElement(const QString &name)
{
    const QString value = DecodeValue(m_text);
    m_text.clear();
    if (name != Version)
        return;
    m_version = value;
    // Throwing is what ends the parse early. ReadDocumentVersion catches this type apart from the
    // rest, so real parse errors still reach its caller.
    throw ReadingStopped(QStringLiteral("VERSION read"));
}

std::optional<QString> ReadDocumentVersion(SaxReader &reader, QIODevice &source)
{
    // The handler lives in this stack frame, so every way out takes it off the reader first;
    // otherwise the reader would keep a dangling pointer.
    VersionHandler handler;
    reader.setContentHandler(&handler);
    try {
        reader.parse(source);
    } catch (const ReadingStopped &) {
        reader.setContentHandler(nullptr);
        return handler.version().isEmpty() ? std::nullopt : std::optional<QString>(handler.version());
    } catch (...) {
        reader.setContentHandler(nullptr);
        throw;
    }
    reader.setContentHandler(nullptr);
    return std::nullopt;
}

void ImportDocumentHandler::startOutsideProfile(const QString &name)
{
    // An element inside VERSION finds two names in m_outside, so neither case allows it and the
    // pass stops.
    const bool allowed = m_outside.isEmpty()
                             ? name == Root
                             : m_outside.size() == 1 && m_outside.first() == Root
                                   && (name == Version || name == IssuedRange);
    if (!allowed) {
        const QString where = m_outside.isEmpty() ? QStringLiteral("as the root") : QStringLiteral("in ") + m_outside.last();
        throw SaxParseException(QStringLiteral("Element %1 is not expected %2.").arg(name, where));
    }
    m_outside << name;
}

void ImportDocumentHandler::startElement(const QString &name)
{
    if (!inProfile()) {
        if (!(name == Profile && m_outside.size() == 1 && m_outside.first() == Root)) {
            startOutsideProfile(name);
            return;
        }
        if (m_copy && !m_copy->begin())
            throw SaxParseException(QStringLiteral("Unable to write the profile copy %1.").arg(m_copy->path()));
    }
    // A PROFILE nested in a profile only raises the depth; the copy is not begun again.
    ++m_profileDepth;
    m_texts << QString();
    if (m_profileReader)
        m_profileReader->startElement(name);
    if (m_copy)
        m_copy->startElement(name);
}

void ImportDocumentHandler::characters(QStringView text)
{
    if (!inProfile())
        return;
    m_texts.last() += text;
    if (m_profileReader)
        m_profileReader->characters(text);
}

void ImportDocumentHandler::endElement(const QString &name)
{
    if (!inProfile()) {
        if (!m_outside.isEmpty())
            m_outside.removeLast();
        return;
    }
    // Each open element has its own buffer: if A holds "x", then a child B with "y", then "z", B
    // ends with "y" and A with "xz".
    const QString value = DecodeValue(m_texts.takeLast());
    --m_profileDepth;
    if (m_copy)
        m_copy->endElement(name, value);
    if (m_profileReader)
        m_profileReader->endElement(name);
}

} // namespace XmlImport
