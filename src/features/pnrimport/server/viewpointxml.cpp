/*
 * Reads an XML text in one forward pass into a flat list of nodes that refer to each other by
 * index, and answers lookups by element name without the namespace prefix. Parse stores the text
 * in the document, lets the parser fill nodes, attributes and names, and builds the name index
 * once the whole text has been accepted; a refusal at any step travels up as false and becomes a
 * null document. Names, values and texts are views into the stored text or into texts the document
 * owns, and node handles point back at the document, so it must outlive them.
 */
#include "features/pnrimport/server/viewpointxml.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

/// Equal texts; short names compare faster here than through the general comparison.
inline bool sameName(QStringView a, QStringView b)
{
    // The sizes are compared first, so memcmp reads no further than either text goes.
    return a.size() == b.size() && std::memcmp(a.utf16(), b.utf16(), size_t(a.size()) * sizeof(char16_t)) == 0;
}

} // namespace

// --- nodes -------------------------------------------------------------------------------------------------

ViewpointXmlNode ViewpointXmlNode::child(QStringView wanted) const
{
    // A null handle answers with another null handle, so calls can be chained without testing each
    // step. Only direct children are searched, and the first in document order wins.
    if (!m_doc)
        return {};
    const std::vector<ViewpointXmlDocument::Node> &nodes = m_doc->m_nodes;
    for (int at = nodes[size_t(m_index)].firstChild; at >= 0; at = nodes[size_t(at)].nextSibling)
        if (sameName(nodes[size_t(at)].name, wanted))
            return ViewpointXmlNode(m_doc, at);
    return {};
}

QString ViewpointXmlNode::childText(QStringView wanted) const
{
    return child(wanted).text().toString();
}

QStringView ViewpointXmlNode::attribute(QStringView wanted) const
{
    const ViewpointXmlDocument::Attribute *found = m_doc ? m_doc->findAttribute(m_index, wanted) : nullptr;
    return found ? found->value : QStringView();
}

bool ViewpointXmlNode::hasAttribute(QStringView wanted) const
{
    // Tells an attribute that is present but empty from a missing one, which attribute() reports
    // as an empty view in both cases.
    return m_doc && m_doc->findAttribute(m_index, wanted);
}

// --- the document ------------------------------------------------------------------------------------------

const ViewpointXmlDocument::Attribute *ViewpointXmlDocument::findAttribute(int node, QStringView name) const
{
    // The attributes of one node lie side by side in m_attributes, so a start and a count describe
    // them. The parser keeps this true by finishing a tag's attributes before it opens the next
    // node.
    const Node &n = m_nodes[size_t(node)];
    for (int k = 0; k < n.attributeCount; ++k) {
        const Attribute &a = m_attributes[size_t(n.firstAttribute + k)];
        if (a.name == name)
            return &a;
    }
    return nullptr;
}

ViewpointXmlNodes ViewpointXmlDocument::all(QStringView name) const
{
    const int at = findName(name);
    if (at < 0)
        return {};
    const Name &n = m_names[size_t(at)];
    // The result refers to a slice of m_byName instead of copying it. The slice bounds are filled
    // in by indexByName, so this works only after that has run.
    return ViewpointXmlNodes(this, m_byName.data() + n.first, n.count);
}

ViewpointXmlNode ViewpointXmlDocument::first(QStringView name) const
{
    const int at = findName(name);
    // The first entry of a name's slice is its first element in document order, because
    // indexByName files the nodes in that order.
    return at < 0 ? ViewpointXmlNode() : ViewpointXmlNode(this, m_byName[size_t(m_names[size_t(at)].first)]);
}

namespace {

/// A quick hash of an element name: its length and a few of its characters, which tell the names of one
/// document apart well enough for a short probe.
size_t nameHash(QStringView name)
{
    const qsizetype size = name.size();
    // A name such as "a:" has an empty local part, and there would be no character to read below.
    if (size == 0)
        return 0;
    const char16_t *data = name.utf16();
    const size_t h = size_t(size) * 131 + size_t(data[0]) * 31 + size_t(data[size - 1]) * 7 + data[size / 2]
        + size_t(data[size * 3 / 4]) * 17;
    // The table keeps only the low bits of the hash, so the higher ones are folded into them.
    return h ^ (h >> 6);
}

} // namespace

int ViewpointXmlDocument::findName(QStringView name) const
{
    if (m_nameSlots.empty())
        return -1;
    // The mask replaces a division and needs a table size that is a power of two; addName starts
    // at 128 and doubles.
    const size_t mask = m_nameSlots.size() - 1;
    // The probe ends because addName keeps at least half of the slots empty. An empty slot holds
    // -1, which is also the answer for an unknown name.
    for (size_t slot = nameHash(name) & mask;; slot = (slot + 1) & mask) {
        const int at = m_nameSlots[slot];
        if (at < 0 || sameName(m_names[size_t(at)].name, name))
            return at;
    }
}

// Returns the number of the name and counts one more element for it. indexByName sizes its slices
// by these counts, so this must be called exactly once for each node.
int ViewpointXmlDocument::addName(QStringView name)
{
    // 64 names fit into 128 slots; a call made with 64 names present doubles the table, since (64
    // + 1) * 2 is above 128. Only the slots are rebuilt: the names keep their numbers, so the
    // nameId of existing nodes stays right.
    if ((m_names.size() + 1) * 2 > m_nameSlots.size()) {
        m_nameSlots.assign(m_nameSlots.empty() ? 128 : m_nameSlots.size() * 2, -1);
        const size_t mask = m_nameSlots.size() - 1;
        for (size_t at = 0; at < m_names.size(); ++at) {
            size_t slot = nameHash(m_names[at].name) & mask;
            while (m_nameSlots[slot] >= 0)
                slot = (slot + 1) & mask;
            m_nameSlots[slot] = int(at);
        }
    }
    const size_t mask = m_nameSlots.size() - 1;
    size_t slot = nameHash(name) & mask;
    for (;; slot = (slot + 1) & mask) {
        const int at = m_nameSlots[slot];
        if (at < 0)
            break;
        if (sameName(m_names[size_t(at)].name, name)) {
            ++m_names[size_t(at)].count;
            return at;
        }
    }
    m_nameSlots[slot] = int(m_names.size());
    m_names.push_back({name, 0, 1});
    return int(m_names.size()) - 1;
}

// A counting sort: each name gets a slice as long as its count, and the nodes are then dealt out
// in document order. For elements A, B, A the slices start at 0 and 2, and m_byName becomes 0, 2,
// 1.
void ViewpointXmlDocument::indexByName()
{
    int start = 0;
    for (Name &n : m_names) {
        n.first = start;
        start += n.count;
    }
    m_byName.resize(m_nodes.size());
    // Holds the next free place in each slice, so that Name::first keeps pointing at the start.
    std::vector<int> next(m_names.size());
    for (size_t at = 0; at < m_names.size(); ++at)
        next[at] = m_names[at].first;
    for (size_t index = 0; index < m_nodes.size(); ++index)
        m_byName[size_t(next[size_t(m_nodes[index].nameId)]++)] = int(index);
}

// --- the parser --------------------------------------------------------------------------------------------

class ViewpointXmlParser
{
public:
    // The document's source must be set before this runs and stay unchanged afterwards, because
    // the parser and the finished nodes hold views into it.
    explicit ViewpointXmlParser(ViewpointXmlDocument &doc)
        : m_doc(doc), m_text(doc.m_source), m_data(m_text.utf16()), m_size(m_text.size())
    {
    }

    bool parse();

private:
    using Node = ViewpointXmlDocument::Node;

    bool atEnd() const { return m_at >= m_size; }
    // Past the end this gives a null character, which equals none of the characters the parser
    // tests for, so callers can look ahead without a bounds check.
    QChar peek(qsizetype ahead = 0) const { return m_at + ahead < m_size ? QChar(m_data[m_at + ahead]) : QChar(); }
    bool startsWith(QStringView what) const { return m_text.sliced(m_at).startsWith(what); }
    static bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
    // Code units from 0xC0 up are accepted without a finer check. That includes surrogate halves,
    // so names with characters above 0xFFFF are read whole.
    static bool isNameStart(char16_t c) { return c < 128 ? (NameClass[c] & NameStart) != 0 : c >= 0xC0; }
    static bool isNameChar(char16_t c) { return c < 128 ? NameClass[c] != 0 : c >= 0xC0 || c == 0xB7; }
    void skipBlanks()
    {
        while (m_at < m_size && isBlank(m_data[m_at]))
            ++m_at;
    }
    /// Moves past the next `end`; false when the text has none.
    bool skipPast(QStringView end)
    {
        const qsizetype found = m_text.indexOf(end, m_at);
        if (found < 0)
            return false;
        m_at = found + end.size();
        return true;
    }
    /// A name at the reading position; `local` the part after its last ":".
    QStringView readName(QStringView *local = nullptr)
    {
        // For "soap:Body" the result is the whole name and local is "Body". When no name starts
        // here the result is empty and the reading position does not move.
        const char16_t *const data = m_data;
        const qsizetype size = m_size;
        const qsizetype from = m_at;
        if (from >= size || !isNameStart(data[from]))
            return {};
        qsizetype localFrom = from;
        qsizetype at = from;
        for (; at < size; ++at) {
            const char16_t c = data[at];
            if (c < 128) {
                const unsigned char kind = NameClass[c];
                if (kind == 0)
                    break;
                if (kind & Colon)
                    localFrom = at + 1;
            } else if (c < 0xC0 && c != 0xB7) {
                break;
            }
        }
        m_at = at;
        if (local)
            *local = m_text.sliced(localFrom, at - localFrom);
        return m_text.sliced(from, at - from);
    }

    bool markup();
    bool startTag();
    bool endTag();
    bool attributes();
    bool characterData();
    bool entity(QString &into);
    void addText(QStringView piece);
    void addOwnText(const QString &piece);

    // The ASCII characters of names: NameStart for those that may begin one, NameChar for the rest, Colon
    // for the colon before a local name.
    static constexpr unsigned char NameStart = 1;
    static constexpr unsigned char NameChar = 2;
    static constexpr unsigned char Colon = 4;
    static constexpr std::array<unsigned char, 128> NameClass = [] {
        std::array<unsigned char, 128> table{};
        for (int c = 0; c < 128; ++c) {
            if (c == ':')
                table[size_t(c)] = NameStart | Colon;
            else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_')
                table[size_t(c)] = NameStart;
            else if ((c >= '0' && c <= '9') || c == '-' || c == '.')
                table[size_t(c)] = NameChar;
        }
        return table;
    }();

    // The constructor derives m_data and m_size from m_text, and members are initialized in the
    // order of declaration, so m_text must stay ahead of them.
    ViewpointXmlDocument &m_doc;
    QStringView m_text;
    const char16_t *m_data;
    qsizetype m_size;
    qsizetype m_at = 0;
    // Node indexes of the open elements, innermost last. It runs parallel to m_openNames, so both
    // must be pushed and popped together.
    std::vector<int> m_open;
    /// The full names (prefix included) of the open elements, as their start tags spell them.
    std::vector<QStringView> m_openNames;
    // Set once the outermost element has ended; startTag then refuses a second root.
    bool m_rootClosed = false;
};

bool ViewpointXmlParser::parse()
{
    if (peek() == QChar(0xFEFF))
        ++m_at;
    while (!atEnd()) {
        if (peek() == u'<') {
            if (!markup())
                return false;
        } else if (m_open.empty()) {
            // Outside the root element only blanks may stand between markup.
            if (!isBlank(peek()))
                return false;
            ++m_at;
        } else if (!characterData()) {
            return false;
        }
    }
    // A text without any element fails here, and so does one that ends while elements are still
    // open.
    return m_rootClosed && m_open.empty();
}

bool ViewpointXmlParser::markup()
{
    const QChar next = peek(1);
    if (next == u'?')
        return skipPast(u"?>");
    if (next == u'!' && startsWith(u"<!--"))
        return skipPast(u"-->");
    // Comments and CDATA have to be recognized before the general test for "!" below, which
    // refuses everything else of that form.
    if (next == u'!' && startsWith(u"<![CDATA[")) {
        // addText writes to the innermost open element, so there must be one.
        if (m_open.empty())
            return false;
        const qsizetype from = m_at + 9;
        const qsizetype end = m_text.indexOf(u"]]>", from);
        if (end < 0)
            return false;
        addText(m_text.sliced(from, end - from));
        m_at = end + 3;
        return true;
    }
    if (next == u'!')
        return false; // a DOCTYPE or a declaration: refused
    if (next == u'/')
        return endTag();
    return startTag();
}

bool ViewpointXmlParser::startTag()
{
    if (m_rootClosed)
        return false;
    ++m_at;
    QStringView local;
    const QStringView fullName = readName(&local);
    if (fullName.isEmpty())
        return false;
    Node node;
    node.name = local;
    node.nameId = m_doc.addName(local);
    const int index = int(m_doc.m_nodes.size());
    if (!m_open.empty()) {
        // This reference is used only up to the push_back below, which may move the nodes to new
        // memory and leave it dangling.
        Node &parent = m_doc.m_nodes[size_t(m_open.back())];
        node.parent = m_open.back();
        if (parent.lastChild < 0)
            parent.firstChild = index;
        else
            m_doc.m_nodes[size_t(parent.lastChild)].nextSibling = index;
        parent.lastChild = index;
    }
    // The node goes in before its attributes are read, since attributes() writes to the last node
    // of the list. Nodes therefore stand in the order of their start tags.
    m_doc.m_nodes.push_back(node);
    if (peek() != u'>' && !attributes())
        return false;
    if (peek() == u'/' && peek(1) == u'>') {
        m_at += 2;
        // An element closed by "/>" is not pushed onto the open stacks. If nothing else is open,
        // it was the root itself.
        m_rootClosed = m_open.empty();
        return true;
    }
    if (peek() != u'>')
        return false;
    ++m_at;
    m_open.push_back(index);
    m_openNames.push_back(fullName);
    return true;
}

bool ViewpointXmlParser::attributes()
{
    const size_t node = m_doc.m_nodes.size() - 1;
    // Duplicates are judged by the full name, so a:id and b:id may stand in one tag. Both are
    // stored as id, and a lookup finds the first.
    QVarLengthArray<QStringView, 8> seen;
    for (;;) {
        const qsizetype before = m_at;
        skipBlanks();
        if (atEnd())
            return false;
        if (peek() == u'/' || peek() == u'>')
            return true;
        if (m_at == before)
            return false; // an attribute must follow a blank
        QStringView local;
        const QStringView name = readName(&local);
        if (name.isEmpty() || seen.contains(name))
            return false;
        seen.append(name);
        skipBlanks();
        if (peek() != u'=')
            return false;
        ++m_at;
        skipBlanks();
        const QChar quote = peek();
        if (quote != u'"' && quote != u'\'')
            return false;
        ++m_at;
        // The value stays a view into the text unless an entity or a line break or tab (each read as a
        // blank, a CR LF pair as one) makes it a text of its own.
        const qsizetype from = m_at;
        bool own = false;
        QString resolved;
        // Copies what has been read of the value so far, so it has to run before the reading
        // position moves past the character that made the copy necessary.
        const auto becomeOwn = [&] {
            if (!own)
                resolved = m_text.sliced(from, m_at - from).toString();
            own = true;
        };
        while (!atEnd() && peek() != quote) {
            const QChar c = peek();
            if (c == u'<')
                return false;
            if (c == u'&') {
                becomeOwn();
                // The resolved character is appended directly, so a line feed written as "&#10;"
                // stays a line feed, while a literal one becomes a blank.
                if (!entity(resolved))
                    return false;
            } else if (c == u'\t' || c == u'\n' || c == u'\r') {
                becomeOwn();
                resolved += u' ';
                m_at += c == u'\r' && peek(1) == u'\n' ? 2 : 1;
            } else {
                if (own)
                    resolved += c;
                ++m_at;
            }
        }
        if (atEnd())
            return false;
        QStringView value = m_text.sliced(from, m_at - from);
        if (own) {
            // The document must own the resolved text, because the view would otherwise outlive
            // the local string. QString keeps its characters on the heap, so the view holds even
            // if the list of texts grows.
            m_doc.m_texts.emplace_back(resolved);
            value = m_doc.m_texts.back();
        }
        ++m_at;
        Node &n = m_doc.m_nodes[node];
        // Only the first attribute sets the start of the run; the later ones follow it directly.
        if (n.attributeCount == 0)
            n.firstAttribute = int(m_doc.m_attributes.size());
        m_doc.m_attributes.push_back({local, value});
        ++n.attributeCount;
    }
}

bool ViewpointXmlParser::endTag()
{
    m_at += 2;
    // Most end tags spell the name exactly as their start tag did.
    if (!m_open.empty()) {
        const QStringView open = m_openNames.back();
        // The length is tested before the slice is taken, so a text cut off within the end tag
        // does not read out of range. A tag such as "</Name >" fails this test and is read by the
        // slower path below.
        const qsizetype after = m_at + open.size();
        if (after < m_size && m_data[after] == u'>' && sameName(m_text.sliced(m_at, open.size()), open)) {
            m_at = after + 1;
            m_open.pop_back();
            m_openNames.pop_back();
            m_rootClosed = m_open.empty();
            return true;
        }
    }
    QStringView local;
    const QStringView name = readName(&local);
    skipBlanks();
    if (name.isEmpty() || peek() != u'>' || m_open.empty())
        return false;
    if (m_doc.m_nodes[size_t(m_open.back())].name != local)
        return false;
    ++m_at;
    m_open.pop_back();
    m_openNames.pop_back();
    m_rootClosed = m_open.empty();
    return true;
}

bool ViewpointXmlParser::characterData()
{
    // Handles one run of text and at most one entity, after which parse() calls again. "a&amp;b"
    // thus arrives as the pieces a, & and b, which are joined in one text owned by the document.
    const qsizetype from = m_at;
    while (m_at < m_size && m_data[m_at] != u'<' && m_data[m_at] != u'&')
        ++m_at;
    if (m_at > from)
        addText(m_text.sliced(from, m_at - from));
    if (peek() == u'&') {
        QString resolved;
        if (!entity(resolved))
            return false;
        // This must not go through addText, which may keep a view of the piece, here a local
        // string, and would turn a carriage return written as "&#13;" into a line feed.
        addOwnText(resolved);
    }
    return true;
}

bool ViewpointXmlParser::entity(QString &into)
{
    // The semicolon must follow within 64 characters, so a stray ampersand is refused and not
    // paired with one much further on.
    const qsizetype end = m_text.indexOf(u';', m_at);
    if (end < 0 || end - m_at > 64)
        return false;
    const QStringView name = m_text.sliced(m_at + 1, end - m_at - 1);
    m_at = end + 1;
    if (name == u"lt")
        into += u'<';
    else if (name == u"gt")
        into += u'>';
    else if (name == u"amp")
        into += u'&';
    else if (name == u"quot")
        into += u'"';
    else if (name == u"apos")
        into += u'\'';
    else if (name.startsWith(u'#') && name.size() > 1) {
        const bool hex = name[1] == u'x';
        QStringView digits = name.sliced(hex ? 2 : 1);
        bool ok = !digits.isEmpty();
        // Leading zeros go first so that the limit of eight digits counts significant ones only.
        // Eight digits fit into 32 bits, in hexadecimal as well as in decimal.
        while (digits.size() > 1 && digits[0] == u'0')
            digits = digits.sliced(1);
        ok = ok && digits.size() <= 8;
        for (QChar c : digits)
            ok = ok && (c.isDigit() || (hex && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))));
        const char32_t code = ok ? char32_t(digits.toUInt(&ok, hex ? 16 : 10)) : 0;
        // These are the characters XML 1.0 permits. Zero, most control characters and lone
        // surrogates are refused even when written as a number.
        const bool allowed = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
            || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
        if (!ok || !allowed)
            return false;
        // A code above 0xFFFF becomes two code units: "&#x1F600;" appends a surrogate pair.
        into += QString::fromUcs4(&code, 1);
    } else {
        return false;
    }
    return true;
}

void ViewpointXmlParser::addText(QStringView piece)
{
    if (std::find(piece.begin(), piece.end(), u'\r') != piece.end()) {
        // Line ends read as XML reads them: a carriage return, alone or before a line feed, is a line feed.
        QString normalized = piece.toString();
        normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        normalized.replace(u'\r', u'\n');
        addOwnText(normalized);
        return;
    }
    Node &node = m_doc.m_nodes[size_t(m_open.back())];
    // The first piece stays a view into the source, so an element whose text comes in one piece
    // needs no copy.
    if (node.ownText < 0 && node.text.isEmpty()) {
        node.text = piece;
        return;
    }
    // A second piece cannot extend the view, so the text gathered so far moves into a string owned
    // by the document.
    if (node.ownText < 0) {
        node.ownText = int(m_doc.m_texts.size());
        m_doc.m_texts.emplace_back(node.text.toString());
    }
    QString &own = m_doc.m_texts[size_t(node.ownText)];
    own += piece;
    // Appending may move the characters to new memory, so the view has to be taken again each
    // time.
    node.text = own;
}

void ViewpointXmlParser::addOwnText(const QString &piece)
{
    // The piece is copied even when it is the first one, because callers pass local strings that
    // are gone after the call.
    Node &node = m_doc.m_nodes[size_t(m_open.back())];
    if (node.ownText < 0) {
        node.ownText = int(m_doc.m_texts.size());
        m_doc.m_texts.emplace_back(node.text.toString());
    }
    QString &own = m_doc.m_texts[size_t(node.ownText)];
    own += piece;
    node.text = own;
}

// Gives null for an empty text and for one the parser refuses, so callers have to test the result;
// a partly read document is not handed out.
std::shared_ptr<const ViewpointXmlDocument> ViewpointXmlDocument::Parse(const QString &text)
{
    if (text.isEmpty())
        return nullptr;
    auto doc = std::make_shared<ViewpointXmlDocument>();
    doc->m_source = text;
    // One node per 24 characters is only an estimate that saves reallocations; the list still
    // grows beyond it.
    doc->m_nodes.reserve(size_t(text.size() / 24 + 4));
    ViewpointXmlParser parser(*doc);
    if (!parser.parse() || doc->m_nodes.empty())
        return nullptr;
    // The slices need the final counts of all names, so the index is built after the last element
    // has been read.
    doc->indexByName();
    return doc;
}
