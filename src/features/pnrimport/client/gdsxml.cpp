/*
 * Reads XML text into a tree of GdsXmlElement nodes and looks elements up in it. Parse builds the
 * tree in one streaming pass; each parent's children list owns its elements, so pointers returned
 * by first and findAll last only while the tree does. first walks exact child steps, whereas
 * findAll and textOf search the whole subtree through collect.
 */
#include "features/pnrimport/client/gdsxml.h"

#include <algorithm>

#include <QXmlStreamReader>

namespace {

// Adds a match before descending into it, which gives document order and also finds matches nested
// in other matches.
void collect(const GdsXmlElement &element, const QString &name, QList<const GdsXmlElement *> &found)
{
    for (const auto &child : element.children) {
        if (child->name == name)
            found.append(child.get());
        collect(*child, name, found);
    }
}

} // namespace

const GdsXmlElement *GdsXmlElement::first(const QString &path) const
{
    // Takes the first match at each step and never backtracks: for "A/B" with two A children, a B
    // under the second A alone gives nullptr. An empty path returns this element.
    const GdsXmlElement *at = this;
    for (const QString &step : path.split(u'/', Qt::SkipEmptyParts)) {
        const GdsXmlElement *next = nullptr;
        for (const auto &child : at->children)
            if (child->name == step) {
                next = child.get();
                break;
            }
        if (!next)
            return nullptr;
        at = next;
    }
    return at;
}

QList<const GdsXmlElement *> GdsXmlElement::findAll(const QString &elementName) const
{
    QList<const GdsXmlElement *> found;
    collect(*this, elementName, found);
    return found;
}

QString GdsXmlElement::textOf(const QString &elementName) const
{
    const QList<const GdsXmlElement *> found = findAll(elementName);
    return found.isEmpty() ? QString() : found.first()->text;
}

namespace GdsXml {

std::shared_ptr<GdsXmlElement> Parse(const QString &text)
{
    QXmlStreamReader reader(text);
    std::shared_ptr<GdsXmlElement> root;
    // The chain of elements not yet closed, innermost last; the pointers stay valid because root
    // or a parent's children list already owns each element.
    QList<GdsXmlElement *> open;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD: return nullptr;
        case QXmlStreamReader::StartElement: {
            auto element = std::make_shared<GdsXmlElement>();
            element->name = reader.name().toString();
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                element->attributes.insert(attribute.name().toString(), attribute.value().toString());
            if (open.isEmpty()) {
                if (root)
                    return nullptr;
                root = element;
            } else {
                open.last()->children.append(element);
            }
            open.append(element.get());
            break;
        }
        case QXmlStreamReader::EndElement: open.removeLast(); break;
        case QXmlStreamReader::Characters:
            if (!open.isEmpty())
                open.last()->text += reader.text();
            break;
        default: break;
        }
    }
    // An error may come after root is set, so a partly built tree is dropped here.
    if (reader.hasError())
        return nullptr;
    return root;
}

QString RemoveLineBreaks(const QString &text)
{
    QString cleaned = text;
    cleaned.remove(QStringLiteral("\r\n"));
    return cleaned;
}

QString Escape(const QString &value)
{
    const auto special = [](QChar c) { return c == u'<' || c == u'>' || c == u'&' || c == u'"' || c == u'\''; };
    if (std::none_of(value.cbegin(), value.cend(), special))
        return value;
    QString escaped = value.toHtmlEscaped();
    // Runs after toHtmlEscaped so that the ampersand of "&apos;" is not escaped again: "A&B's"
    // becomes "A&amp;B&apos;s".
    escaped.replace(u'\'', QStringLiteral("&apos;"));
    return escaped;
}

} // namespace GdsXml
