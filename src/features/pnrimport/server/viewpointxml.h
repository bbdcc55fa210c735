#pragma once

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
    /// The value of the element's attribute of that local name, entities resolved; empty when it has none.
    QStringView attribute(QStringView name) const;
    bool hasAttribute(QStringView name) const;
    /// The element's position in document order (the root is 0).
    int index() const { return m_index; }

private:
    friend class ViewpointXmlDocument;
    friend class ViewpointXmlNodes;
    ViewpointXmlNode(const ViewpointXmlDocument *doc, int index) : m_doc(doc), m_index(index) {}

    const ViewpointXmlDocument *m_doc = nullptr;
    int m_index = -1;
};

/// The elements of one name in document order: a view into their document, which must outlive it.
class ViewpointXmlNodes
{
public:
    class const_iterator
    {
    public:
        ViewpointXmlNode operator*() const { return ViewpointXmlNode(m_doc, *m_at); }
        const_iterator &operator++()
        {
            ++m_at;
            return *this;
        }
        bool operator==(const const_iterator &other) const { return m_at == other.m_at; }

    private:
        friend class ViewpointXmlNodes;
        const_iterator(const ViewpointXmlDocument *doc, const int *at) : m_doc(doc), m_at(at) {}
        const ViewpointXmlDocument *m_doc;
        const int *m_at;
    };

    ViewpointXmlNodes() = default;
    qsizetype size() const { return m_count; }
    bool isEmpty() const { return size() == 0; }
    /// The element at `position`; a null node past the end.
    ViewpointXmlNode value(qsizetype position) const
    {
        return position >= 0 && position < size() ? ViewpointXmlNode(m_doc, m_first[position]) : ViewpointXmlNode();
    }
    ViewpointXmlNode operator[](qsizetype position) const { return value(position); }
    ViewpointXmlNode first() const { return value(0); }
    const_iterator begin() const { return const_iterator(m_doc, m_first); }
    const_iterator end() const { return const_iterator(m_doc, m_first + m_count); }

private:
    friend class ViewpointXmlDocument;
    ViewpointXmlNodes(const ViewpointXmlDocument *doc, const int *first, qsizetype count)
        : m_doc(doc), m_first(first), m_count(count)
    {
    }
    const ViewpointXmlDocument *m_doc = nullptr;
    const int *m_first = nullptr;
    qsizetype m_count = 0;
};

/**
 * An XML document of the Viewpoint server (a PNR, a fare quote, a ticket
 * document or a detail answer) read in one pass into a flat list of its
 * elements in document order, without a node per allocation. What is read is
 * well-formed XML: one root element, tags that match, attributes quoted,
 * comments, processing instructions and CDATA sections in their places, the
 * five predefined entities and character references; attributes are kept by
 * their local names. A DOCTYPE (and with it
 * every other entity) is refused, as is anything else that is not XML.
 */
class ViewpointXmlDocument
{
public:
    /// The document of `text`; nullptr when the text is empty, malformed or carries a DOCTYPE.
    static std::shared_ptr<const ViewpointXmlDocument> Parse(const QString &text);

    ViewpointXmlNode root() const { return ViewpointXmlNode(this, 0); }
    /// Every element named `name` in document order, the root included.
    ViewpointXmlNodes all(QStringView name) const;
    /// The first element named `name` in document order; null when none.
    ViewpointXmlNode first(QStringView name) const;
    int count() const { return int(m_nodes.size()); }

private:
    friend class ViewpointXmlNode;
    friend class ViewpointXmlParser;
    struct Node
    {
        QStringView name;
        int nameId = -1; ///< the position of its name in m_names
        QStringView text;
        int parent = -1;
        int firstChild = -1;
        int lastChild = -1;
        int nextSibling = -1;
        int ownText = -1; ///< the position of its text in m_texts once it had to be built
        int firstAttribute = -1; ///< the position of its first attribute in m_attributes
        int attributeCount = 0;
    };
    struct Attribute
    {
        QStringView name; ///< the local name
        QStringView value;
    };
    /// One distinct element name: where its elements start in m_byName, and how many there are.
    struct Name
    {
        QStringView name;
        int first = 0;
        int count = 0;
    };
    const Attribute *findAttribute(int node, QStringView name) const;
    /// The position of `name` in m_names; -1 when no element has it.
    int findName(QStringView name) const;
    /// The position of `name` in m_names, added when new.
    int addName(QStringView name);
    /// Groups the elements by name (m_byName) once every element is read.
    void indexByName();

    QString m_source;
    std::vector<Node> m_nodes;
    std::vector<Attribute> m_attributes;
    /// The texts that are not one plain piece of the source (stable addresses).
    std::deque<QString> m_texts;
    std::vector<Name> m_names;
    /// Open addressing over m_names (-1 is a free slot); its size is a power of two.
    std::vector<int> m_nameSlots;
    /// The elements of each name together, each name's in document order.
    std::vector<int> m_byName;
};

// The node's steps are small and taken very often: inline, now that the document's layout is known.

inline QStringView ViewpointXmlNode::name() const
{
    return m_doc ? m_doc->m_nodes[size_t(m_index)].name : QStringView();
}

inline QStringView ViewpointXmlNode::text() const
{
    return m_doc ? m_doc->m_nodes[size_t(m_index)].text : QStringView();
}

inline ViewpointXmlNode ViewpointXmlNode::parent() const
{
    const int at = m_doc ? m_doc->m_nodes[size_t(m_index)].parent : -1;
    return at < 0 ? ViewpointXmlNode() : ViewpointXmlNode(m_doc, at);
}

inline ViewpointXmlNode ViewpointXmlNode::firstChild() const
{
    const int at = m_doc ? m_doc->m_nodes[size_t(m_index)].firstChild : -1;
    return at < 0 ? ViewpointXmlNode() : ViewpointXmlNode(m_doc, at);
}

inline ViewpointXmlNode ViewpointXmlNode::nextSibling() const
{
    const int at = m_doc ? m_doc->m_nodes[size_t(m_index)].nextSibling : -1;
    return at < 0 ? ViewpointXmlNode() : ViewpointXmlNode(m_doc, at);
}
