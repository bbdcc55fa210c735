/*
 * Reads an XML text in one pass into a flat vector of elements and answers path queries on it
 * through light nodes. A node is a document pointer plus an index into that vector, and parent
 * elements list their children by index, so queries walk indices and copy no subtree. Parse builds
 * the vector with a stack of open elements and raises on input it refuses, so a returned document
 * has at least its root at index 0. Queries on a null node return empty results, which lets
 * lookups be chained without checks in between.
 */
#include "features/pnrimport/server/teskarwsdocument.h"

#include "platform/exception.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

namespace {

QString documentText(const char *text)
{
    return QCoreApplication::translate("TeskarWsDocument", text);
}

/// The local part of a qualified name ("stl:Item" gives "Item").
QString localName(QStringView qualified)
{
    // Cuts after the first colon; a name without one is returned whole.
    const qsizetype colon = qualified.indexOf(u':');
    return (colon < 0 ? qualified : qualified.mid(colon + 1)).toString();
}

} // namespace

QString TeskarWsNode::name() const
{
    return m_doc ? m_doc->m_elements[size_t(m_index)].name : QString();
}

QString TeskarWsNode::text() const
{
    return m_doc ? m_doc->m_elements[size_t(m_index)].text : QString();
}

QString TeskarWsNode::attribute(QStringView localName) const
{
    if (!m_doc)
        return {};
    // Returns the first match in source order. Prefixes are already gone, so if an element carried
    // both a:ID and b:ID, the one written first would win.
    for (const auto &[key, value] : m_doc->m_elements[size_t(m_index)].attributes) {
        if (key == localName)
            return value;
    }
    return {};
}

// Tells a missing attribute from one that is present but empty; attribute() returns an empty text
// for both.
bool TeskarWsNode::hasAttribute(QStringView localName) const
{
    if (!m_doc)
        return false;
    for (const auto &attribute : m_doc->m_elements[size_t(m_index)].attributes) {
        if (attribute.first == localName)
            return true;
    }
    return false;
}

// Walks depth first, one path part per level, so matches come out in document order. For "a/b" it
// enters each child named a in turn and appends that child's b elements before moving to the next
// a. The node must not be null: select checks that before calling.
void TeskarWsNode::collect(const QList<QStringView> &parts, qsizetype at, QList<TeskarWsNode> &out) const
{
    if (at == parts.size()) {
        out.append(*this);
        return;
    }
    for (const int child : m_doc->m_elements[size_t(m_index)].children) {
        if (m_doc->m_elements[size_t(child)].name == parts.at(at))
            TeskarWsNode(m_doc, child).collect(parts, at + 1, out);
    }
}

QList<TeskarWsNode> TeskarWsNode::select(QStringView path) const
{
    QList<TeskarWsNode> out;
    if (!m_doc)
        return out;
    // The parts are views into the caller's path, which therefore has to outlive this call. Empty
    // parts are skipped, so "a//b" selects the same as "a/b", and a path with no parts selects the
    // node itself.
    QList<QStringView> parts;
    for (const QStringView part : path.tokenize(u'/', Qt::SkipEmptyParts))
        parts.append(part);
    collect(parts, 0, out);
    return out;
}

TeskarWsNode TeskarWsNode::first(QStringView path) const
{
    if (!m_doc)
        return {};
    // A single name needs no list: the scan of the direct children stops at the first hit. Longer
    // paths go through select, which collects the full result before its first entry is taken.
    if (!path.contains(u'/')) {
        for (const int child : m_doc->m_elements[size_t(m_index)].children) {
            if (m_doc->m_elements[size_t(child)].name == path)
                return TeskarWsNode(m_doc, child);
        }
        return {};
    }
    const QList<TeskarWsNode> nodes = select(path);
    return nodes.isEmpty() ? TeskarWsNode() : nodes.first();
}

QString TeskarWsNode::textOf(QStringView path) const
{
    return first(path).text();
}

std::unique_ptr<TeskarWsDocument> TeskarWsDocument::Parse(const QString &text, qsizetype maxBytes)
{
    // UTF-16 characters: a byte limit of the UTF-8 form is never below the character count.
    if (text.size() > maxBytes)
        throw Exception(documentText("The reservation document is larger than %1 bytes.").arg(maxBytes));
    // Held on the heap because nodes keep the document's address; handing over the pointer leaves
    // that address unchanged.
    auto document = std::make_unique<TeskarWsDocument>();
    QXmlStreamReader reader(text);
    // Prefixes are dropped by hand: matching by local name needs no namespace bookkeeping.
    reader.setNamespaceProcessing(false);
    // Indices of the elements not yet closed, innermost last. Indices are used because m_elements
    // may reallocate as it grows, which would invalidate pointers into it.
    std::vector<int> open;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            throw Exception(documentText("The reservation document carries a DOCTYPE, which is not read."));
        case QXmlStreamReader::StartElement: {
            const int index = int(document->m_elements.size());
            Element element;
            element.name = localName(reader.qualifiedName());
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                // With namespace processing off, namespace declarations arrive as ordinary
                // attributes. Without this skip, xmlns:stl would be stored as an attribute named
                // "stl".
                const QStringView qualified = attribute.qualifiedName();
                if (qualified == u"xmlns" || qualified.startsWith(u"xmlns:"))
                    continue;
                element.attributes.emplace_back(localName(qualified), attribute.value().toString());
            }
            document->m_elements.push_back(std::move(element));
            // The first element finds the stack empty, so it gets no parent and becomes the root
            // at index 0.
            if (!open.empty())
                document->m_elements[size_t(open.back())].children.push_back(index);
            open.push_back(index);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Text goes to the innermost open element and may arrive in several pieces, so it is
            // appended. For <a>x<b>y</b>z</a>, a ends up with "xz" and b with "y". Text outside
            // the root is dropped.
            if (!open.empty())
                document->m_elements[size_t(open.back())].text += reader.text();
            break;
        case QXmlStreamReader::EntityReference:
            throw Exception(documentText("The reservation document refers to an entity it does not define."));
        default:
            break;
        }
    }
    // The loop also ends on a reader error, for instance at a cut-off document, so a partly built
    // tree has to be rejected here.
    if (reader.hasError())
        throw Exception(documentText("The reservation document is not readable XML: %1").arg(reader.errorString()));
    if (document->m_elements.empty())
        throw Exception(documentText("The reservation document holds no element."));
    return document;
}
