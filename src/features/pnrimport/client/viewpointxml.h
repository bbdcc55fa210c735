#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <deque>
#include <memory>
#include <vector>

class ViewpointXmlDocument;

/// One element of a ViewpointXmlDocument; a null node stands for "none". Valid while its document lives.
class ViewpointXmlNode
{
public:
    ViewpointXmlNode() = default;

    bool isNull() const { return !m_doc; }
    explicit operator bool() const { return m_doc; }
    bool operator==(const ViewpointXmlNode &other) const = default;

    /// The element's local name (without a namespace prefix).
    QStringView name() const;
    /// The element's own character data, every piece of it joined, entities resolved.
    QStringView text() const;
    ViewpointXmlNode parent() const;
    ViewpointXmlNode firstChild() const;
    ViewpointXmlNode nextSibling() const;
    /// The first child named `name`; null when none.
    ViewpointXmlNode child(QStringView name) const;
    /// The text of the first child named `name`; empty when none.
    QString childText(QStringView name) const;
    /// The element's position in document order (the root is 0).
    int index() const { return m_index; }

private:
    friend class ViewpointXmlDocument;
    ViewpointXmlNode(const ViewpointXmlDocument *doc, int index) : m_doc(doc), m_index(index) {}

    const ViewpointXmlDocument *m_doc = nullptr;
    int m_index = -1;
};

/**
 * An XML document of the Viewpoint server (a PNR, a fare quote, a ticket
 * document or a detail answer) read in one pass into a flat list of its
 * elements in document order, without a node per allocation. What is read is
 * well-formed XML: one root element, tags that match, attributes quoted,
 * comments, processing instructions and CDATA sections in their places, the
 * five predefined entities and character references. A DOCTYPE (and with it
 * every other entity) is refused, as is anything else that is not XML.
 */
class ViewpointXmlDocument
{
public:
    /// The document of `text`; nullptr when the text is empty, malformed or carries a DOCTYPE.
    static std::shared_ptr<const ViewpointXmlDocument> Parse(const QString &text);

    ViewpointXmlNode root() const { return ViewpointXmlNode(this, 0); }
    /// Every element named `name` in document order, the root included.
    QList<ViewpointXmlNode> all(QStringView name) const;
    /// The first element named `name` in document order; null when none.
    ViewpointXmlNode first(QStringView name) const;
    int count() const { return int(m_nodes.size()); }

private:
    friend class ViewpointXmlNode;
    friend class ViewpointXmlParser;
    struct Node
    {
        QStringView name;
        QStringView text;
        int parent = -1;
        int firstChild = -1;
        int lastChild = -1;
        int nextSibling = -1;
        int ownText = -1; ///< the position of its text in m_texts once it had to be built
    };

    QString m_source;
    std::vector<Node> m_nodes;
    /// The texts that are not one plain piece of the source (stable addresses).
    std::deque<QString> m_texts;
    QHash<QStringView, QList<int>> m_byName;
};
