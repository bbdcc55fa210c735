#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

class TeskarWsDocument;

/// One element of a TeskarWsDocument; a null node stands for "none". Valid while its document lives.
class TeskarWsNode
{
public:
    TeskarWsNode() = default;

    explicit operator bool() const { return m_doc != nullptr; }
    bool operator==(const TeskarWsNode &other) const = default;

    /// The element's local name.
    QString name() const;
    /// The element's own character data.
    QString text() const;
    /// The attribute of that local name; empty when the element or the attribute is missing.
    QString attribute(QStringView localName) const;
    bool hasAttribute(QStringView localName) const;
    /// Every element the relative path of local names selects ("a/b/c"), in document order.
    QList<TeskarWsNode> select(QStringView path) const;
    /// The first element of the path; null when none.
    TeskarWsNode first(QStringView path) const;
    /// The text of the first element of the path; empty when none.
    QString textOf(QStringView path) const;

private:
    friend class TeskarWsDocument;
    TeskarWsNode(const TeskarWsDocument *doc, int index) : m_doc(doc), m_index(index) {}
    void collect(const QList<QStringView> &parts, qsizetype at, QList<TeskarWsNode> &out) const;

    const TeskarWsDocument *m_doc = nullptr;
    int m_index = -1;
};

/**
 * A reservation document of the Teskar web services read once into a light
 * tree of elements, matched by their local names, so a prefix such as "stl:"
 * needs no removal and texts keep every letter. A document carrying a
 * DOCTYPE (and with it any entity of its own or outside file) is refused, as
 * is one larger than the given limit or one that is not well-formed.
 */
class TeskarWsDocument
{
public:
    /// The document of `text`; raises an Exception naming what is wrong with it.
    static std::unique_ptr<TeskarWsDocument> Parse(const QString &text, qsizetype maxBytes);

    TeskarWsNode root() const { return TeskarWsNode(this, 0); }

private:
    friend class TeskarWsNode;
    struct Element
    {
        QString name;
        QString text;
        std::vector<std::pair<QString, QString>> attributes;
        std::vector<int> children;
    };
    std::vector<Element> m_elements;
};
