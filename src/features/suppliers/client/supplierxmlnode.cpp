/*
 * Builds a tree of elements from XML text and answers lookups on it. Load streams the document
 * once and keeps a stack of the open elements, so that each start tag becomes a child of the
 * element on top and each piece of text is added to it. The lookups compare names exactly and
 * return pointers into the tree, which hold only while the root is neither destroyed nor loaded
 * again.
 */
#include "features/suppliers/client/supplierxmlnode.h"

#include <QHash>
#include <QXmlStreamReader>

bool SupplierXmlNode::Load(const QString &text, SupplierXmlNode &root, const LoadOptions &options)
{
    root = SupplierXmlNode();
    if (text.size() > MaxDocumentSize)
        return false;
    QXmlStreamReader xml(text);
    // The chain of open elements; an element moves only when its own parent
    // gets another child, which happens after it is closed.
    std::vector<SupplierXmlNode *> open;
    // A document repeats a few names many times: each element shares the one copy of its name.
    QHash<QString, QString> names;
    // Returns the stored form of a name, converted once per distinct spelling; QString's implicit
    // sharing lets the repeated elements use the same characters.
    const auto nameOf = [&](QStringView name) {
        const QString key = name.toString();
        auto known = names.constFind(key);
        if (known == names.constEnd())
            known = names.insert(key, options.upperCaseNames ? key.toUpper() : key);
        return *known;
    };
    bool rootSeen = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            // No entity declarations from outside: a supplier's booking never needs one.
            root = SupplierXmlNode();
            // Refusing at the DOCTYPE comes before any element is read, so entities declared there
            // are never expanded.
            return false;
        case QXmlStreamReader::StartElement: {
            // The stack size is the depth of the parent: with 64 elements open, a 65th level is
            // refused. This also bounds the recursion of the lookups and of the tree's
            // destruction.
            if (int(open.size()) >= MaxDepth) {
                root = SupplierXmlNode();
                return false;
            }
            SupplierXmlNode *node = nullptr;
            if (open.empty()) {
                rootSeen = true;
                node = &root;
            } else {
                open.back()->m_children.emplace_back();
                node = &open.back()->m_children.back();
            }
            // The reader's name() is the local name, so a namespace prefix is left out.
            node->m_name = nameOf(xml.name());
            if (!xml.attributes().isEmpty())
                node->m_attributes = xml.attributes();
            open.push_back(node);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // The line breaks and indents between elements are no element's value.
            if (!open.empty() && !(xml.isWhitespace() && !open.back()->m_children.empty()))
                open.back()->m_text += xml.text();
            break;
        default:
            break;
        }
    }
    // A syntax error ends the loop with a partly built tree, which is cleared so that the caller
    // cannot mistake it for a document.
    if (xml.hasError() || !rootSeen) {
        root = SupplierXmlNode();
        return false;
    }
    return true;
}

const SupplierXmlNode *SupplierXmlNode::child(QStringView name) const
{
    for (const SupplierXmlNode &node : m_children) {
        if (node.m_name == name)
            return &node;
    }
    return nullptr;
}

const SupplierXmlNode *SupplierXmlNode::select(QStringView path) const
{
    QList<const SupplierXmlNode *> found;
    selectInto(path.split(u'/'), 0, found, true);
    return found.isEmpty() ? nullptr : found.first();
}

QList<const SupplierXmlNode *> SupplierXmlNode::selectAll(QStringView path) const
{
    QList<const SupplierXmlNode *> found;
    selectInto(path.split(u'/'), 0, found, false);
    return found;
}

// Matches one path step per level. For "A/B" it enters every child A and collects the B children
// of each; the last step appends instead of descending.
void SupplierXmlNode::selectInto(const QList<QStringView> &steps, qsizetype step,
                                 QList<const SupplierXmlNode *> &found, bool firstOnly) const
{
    for (const SupplierXmlNode &node : m_children) {
        if (node.m_name != steps.at(step))
            continue;
        if (step + 1 == steps.size())
            found.append(&node);
        else
            node.selectInto(steps, step + 1, found, firstOnly);
        // Tested after the recursion too, so one hit stops the search at every level on the way
        // back up.
        if (firstOnly && !found.isEmpty())
            return;
    }
}

QList<const SupplierXmlNode *> SupplierXmlNode::descendants(QStringView name, QStringView parentName) const
{
    QList<const SupplierXmlNode *> found;
    collect(name, parentName, found);
    return found;
}

// Adds a match before looking inside it, which gives document order, and goes on below it, so
// elements of the same name nested in each other are all found.
void SupplierXmlNode::collect(QStringView name, QStringView parentName, QList<const SupplierXmlNode *> &found) const
{
    const bool parentMatches = parentName.isEmpty() || m_name == parentName;
    for (const SupplierXmlNode &node : m_children) {
        if (parentMatches && node.m_name == name)
            found.append(&node);
        node.collect(name, parentName, found);
    }
}

QString SupplierXmlNode::attribute(QStringView name) const
{
    // Attribute names keep the sender's case even when Load put the element names in upper case.
    return m_attributes.value(name.toString()).toString();
}
