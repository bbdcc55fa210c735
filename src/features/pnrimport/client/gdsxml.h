#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <memory>

/**
 * An XML document of a reservation system read into a small element tree,
 * with a path helper. A document with a DOCTYPE is refused, as is one that is
 * not well-formed.
 */
class GdsXmlElement
{
public:
    QString name;
    QString text;
    QMap<QString, QString> attributes;
    QList<std::shared_ptr<GdsXmlElement>> children;

    /// The first element along a path of child names ("BookingDetails/RecordLocator"); nullptr when none.
    const GdsXmlElement *first(const QString &path) const;
    /// Every element of that name below this one, in document order.
    QList<const GdsXmlElement *> findAll(const QString &elementName) const;
    /// The text of the first descendant of that name; empty when none.
    QString textOf(const QString &elementName) const;
};

namespace GdsXml {

/// The root element of the text; nullptr when it is empty, malformed or carries a DOCTYPE.
std::shared_ptr<GdsXmlElement> Parse(const QString &text);
/// The text with every carriage-return/line-feed pair removed.
QString RemoveLineBreaks(const QString &text);
/// The text with &, <, >, " and ' written as entities, for a value inside an element or attribute.
QString Escape(const QString &value);

} // namespace GdsXml
