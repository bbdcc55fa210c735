#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QXmlStreamAttributes>

#include <vector>

/**
 * One element of a supplier document held in memory: its name, attributes,
 * the text directly inside it and its child elements in document order. The
 * supplier readers select values with element-name paths ("A/B").
 */
class SupplierXmlNode
{
public:
    /// Documents larger than this many characters are refused unread.
    static constexpr qsizetype MaxDocumentSize = 16 * 1024 * 1024;
    /// Elements nested deeper than this are refused (the supplier forms use a few levels).
    static constexpr int MaxDepth = 64;

    struct LoadOptions
    {
        /// Element names are kept in upper case, so they match whatever case the sender used.
        bool upperCaseNames = false;
    };

    /**
     * Reads `text` into `root` (the document's root element). False, with
     * `root` emptied, when the text is not well-formed XML, declares a
     * DOCTYPE, is larger than MaxDocumentSize or nests deeper than MaxDepth.
     */
    static bool Load(const QString &text, SupplierXmlNode &root, const LoadOptions &options);
    static bool Load(const QString &text, SupplierXmlNode &root) { return Load(text, root, {}); }

    const QString &name() const { return m_name; }
    const QString &text() const { return m_text; }
    const std::vector<SupplierXmlNode> &children() const { return m_children; }
    bool isNull() const { return m_name.isEmpty(); }

    /// The first child element called `name`; nullptr when there is none.
    const SupplierXmlNode *child(QStringView name) const;
    /// The first element the path of child names selects ("COVERAGES/TCNCPOL"); nullptr when none.
    const SupplierXmlNode *select(QStringView path) const;
    /// Every element the path of child names selects, in document order.
    QList<const SupplierXmlNode *> selectAll(QStringView path) const;
    /**
     * Every element called `name` at any depth below this one, in document
     * order; with `parentName` only those whose parent element is so called.
     */
    QList<const SupplierXmlNode *> descendants(QStringView name, QStringView parentName = {}) const;
    /// The value of the attribute `name`; empty when the element has none.
    QString attribute(QStringView name) const;

private:
    void collect(QStringView name, QStringView parentName, QList<const SupplierXmlNode *> &found) const;
    void selectInto(const QList<QStringView> &steps, qsizetype step, QList<const SupplierXmlNode *> &found,
                    bool firstOnly) const;

    QString m_name;
    QString m_text;
    QXmlStreamAttributes m_attributes;
    std::vector<SupplierXmlNode> m_children;
};
