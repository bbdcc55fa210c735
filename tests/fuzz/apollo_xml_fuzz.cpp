// A whole Apollo/Galileo import of the Viewpoint documents. The input is split at form feeds into the
// PNR, the fare quote, the ticket document and the answer every detail query gets. Beyond not crashing
// or hanging:
// - the Viewpoint reader takes every document Qt's XML stream reader takes, with the same elements and
//   texts (documents with namespace prefixes, with names Qt takes beyond the XML rules or with control
//   characters XML allows nowhere aside);
// - the import ends with an answer, or with the conversion error of a number that is none;
// - a PNR that is no XML document reads nothing;
// - the record locator is the PNR's first "RecLoc";
// - every reservation made is one of Apollo/Galileo, or a service fee;
// - every air, hotel and car reservation has a passenger amount per traveler at least, unless a vendor
//   choice was cancelled.
#include "features/pnrimport/client/apolloimport.h"
#include "features/pnrimport/client/gdsimporters.h"
#include "features/pnrimport/client/gdsxml.h"
#include "features/pnrimport/server/viewpointxml.h"
#include "features/pnrimport/client/memorypnrlookups.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "fuzzcheck.h"

#include <QStringList>

#include <algorithm>

namespace {

MemoryPnrLookups &apolloLookups()
{
    static MemoryPnrLookups tables = [] {
        MemoryPnrLookups t;
        t.cities = {{"ORD", "Chicago"}, {"FRA", "Frankfurt"}};
        t.airlines = {{"UA", "United"}, {"LH", "Lufthansa"}};
        t.vendors = {{"UA", {1, "UNITED", 700}}, {"HI001234", {2, "HOLIDAY INN", 1000}}, {"2V", {3, "AMTRAK", 0}},
                     {"XD", {4, "SERVICE FEES", 0}}};
        t.cancelled = {"XX"};
        return t;
    }();
    tables.asked.clear();
    return tables;
}

/// Each element's name and text in document order, as Qt's XML stream reader reads them.
void sameElements(const GdsXmlElement &tree, const ViewpointXmlDocument &doc)
{
    QList<const GdsXmlElement *> order{&tree};
    for (qsizetype k = 0; k < order.size(); ++k) {
        const GdsXmlElement *at = order[k];
        QList<const GdsXmlElement *> children;
        for (const auto &child : at->children)
            children.append(child.get());
        order.insert(k + 1, children.size(), nullptr);
        for (qsizetype c = 0; c < children.size(); ++c)
            order[k + 1 + c] = children[c];
    }
    Fuzz::check(order.size() == doc.count(), "the same number of elements");
    // Document order of the flat reader is pre-order: walk it the same way from the root.
    QList<ViewpointXmlNode> nodes{doc.root()};
    for (qsizetype k = 0; k < nodes.size(); ++k) {
        QList<ViewpointXmlNode> children;
        for (ViewpointXmlNode c = nodes[k].firstChild(); c; c = c.nextSibling())
            children.append(c);
        for (qsizetype c = 0; c < children.size(); ++c)
            nodes.insert(k + 1 + c, children[c]);
    }
    for (qsizetype k = 0; k < order.size() && k < nodes.size(); ++k) {
        Fuzz::check(nodes[k].index() == int(k), "elements are numbered in document order");
        Fuzz::check(order[k]->name == nodes[k].name(), "the same element names", order[k]->name);
        Fuzz::check(order[k]->text == nodes[k].text(), "the same element texts", Fuzz::difference(order[k]->text, nodes[k].text().toString()));
    }
}

/// Whether `name` is an XML name: Qt's reader also takes names of other characters (a backtick, a tilde),
/// which the Viewpoint reader refuses as the XML rules do.
bool isXmlName(const QString &name)
{
    const auto start = [](char16_t c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c == u':' || c >= 0xC0;
    };
    const auto other = [&](char16_t c) { return start(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == 0xB7; };
    if (name.isEmpty() || !start(name.front().unicode()))
        return false;
    return std::all_of(name.begin(), name.end(), [&](QChar c) { return other(c.unicode()); });
}

bool allXmlNames(const GdsXmlElement &element)
{
    if (!isXmlName(element.name))
        return false;
    for (auto it = element.attributes.cbegin(); it != element.attributes.cend(); ++it) {
        if (!isXmlName(it.key()))
            return false;
    }
    return std::all_of(element.children.begin(), element.children.end(),
                       [](const auto &child) { return allXmlNames(*child); });
}

/// Whether `text` holds a control character XML allows nowhere (a NUL, an escape): each reader treats those
/// in its own way.
bool holdsForbiddenControl(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
    });
}

void compareReaders(const QString &text)
{
    const std::shared_ptr<GdsXmlElement> tree = GdsXml::Parse(text);
    const std::shared_ptr<const ViewpointXmlDocument> doc = ViewpointXmlDocument::Parse(text);
    if (!tree || text.contains(u':') || !allXmlNames(*tree) || holdsForbiddenControl(text))
        return;
    Fuzz::check(bool(doc), "the Viewpoint reader takes what Qt's reader takes", text);
    sameElements(*tree, *doc);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList parts = Fuzz::text(data, size).split(u'\f');
    const auto part = [&parts](qsizetype k) { return k < parts.size() ? parts[k] : QString(); };
    compareReaders(GdsXml::RemoveLineBreaks(part(0)));
    TPnrRescard rescard;
    QStringList log;
    TApolloGalileoPNR importer(GdsHosts::Platform());
    importer.Rescard = &rescard;
    importer.Lookups = &apolloLookups();
    importer.EnableLog = true;
    importer.ImportFormLogLines = &log;
    importer.DElement1 = ViewpointXmlDocument::Parse(GdsXml::RemoveLineBreaks(part(0)));
    importer.FareElement = ViewpointXmlDocument::Parse(GdsXml::RemoveLineBreaks(part(1)));
    importer.TicketElement = ViewpointXmlDocument::Parse(GdsXml::RemoveLineBreaks(part(2)));
    const QString answer = part(3);
    if (!importer.DElement1) {
        Fuzz::check(!importer.ParsePNR(), "a PNR that is no XML document reads nothing");
        Fuzz::check(rescard.Reservations.isEmpty() && rescard.Passengers.isEmpty(), "nothing read without a PNR");
        return 0;
    }
    ApolloPnrReader reader(importer, *importer.DElement1, importer.FareElement.get(), importer.TicketElement.get(),
                           [&answer](const std::function<ApolloDetailRequest()> &request) {
                               // The request is made as for a server, though the answer is the same for all.
                               Fuzz::check(!request().xml.isEmpty(), "every detail query has a request");
                               return answer;
                           });
    try {
        reader.Read();
    } catch (const Exception &) {
        return 0;
    }
    const ViewpointXmlNodes locators = importer.DElement1->all(u"RecLoc");
    const QString locator = locators.isEmpty() ? QString() : locators.first().text().toString();
    Fuzz::check(rescard.RecordLocator == locator, "the record locator is the PNR's first RecLoc", rescard.RecordLocator);
    // A reservation whose vendor choice was cancelled stops before its passenger amounts.
    const bool cancelled = apolloLookups().asked.contains(QStringLiteral("XX"));
    for (const TPnrReservation &r : rescard.Reservations) {
        Fuzz::check(r.SourceOfBooking == u"Apollo/Galileo" || r.ResType == 8,
                    "every reservation is one of Apollo/Galileo or a service fee");
        if (r.ResType <= 2 && !cancelled)
            Fuzz::check(r.ResPassengerAmounts.count() >= rescard.Passengers.count(),
                        "a passenger amount per traveler");
    }
    return 0;
}
