#include "features/suppliers/client/supplierxmlnode.h"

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
    bool rootSeen = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            // No entity declarations from outside: a supplier's booking never needs one.
            root = SupplierXmlNode();
            return false;
        case QXmlStreamReader::StartElement: {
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
            node->m_name = options.upperCaseNames ? xml.name().toString().toUpper() : xml.name().toString();
            node->m_attributes = xml.attributes();
            open.push_back(node);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (!open.empty())
                open.back()->m_text += xml.text();
            break;
        default:
            break;
        }
    }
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
    return m_attributes.value(name.toString()).toString();
}
