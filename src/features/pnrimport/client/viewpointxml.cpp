#include "features/pnrimport/client/viewpointxml.h"

#include <vector>

// --- nodes -------------------------------------------------------------------------------------------------

QStringView ViewpointXmlNode::name() const
{
    return m_doc ? m_doc->m_nodes[size_t(m_index)].name : QStringView();
}

QStringView ViewpointXmlNode::text() const
{
    return m_doc ? m_doc->m_nodes[size_t(m_index)].text : QStringView();
}

ViewpointXmlNode ViewpointXmlNode::parent() const
{
    const int at = m_doc ? m_doc->m_nodes[size_t(m_index)].parent : -1;
    return at < 0 ? ViewpointXmlNode() : ViewpointXmlNode(m_doc, at);
}

ViewpointXmlNode ViewpointXmlNode::firstChild() const
{
    const int at = m_doc ? m_doc->m_nodes[size_t(m_index)].firstChild : -1;
    return at < 0 ? ViewpointXmlNode() : ViewpointXmlNode(m_doc, at);
}

ViewpointXmlNode ViewpointXmlNode::nextSibling() const
{
    const int at = m_doc ? m_doc->m_nodes[size_t(m_index)].nextSibling : -1;
    return at < 0 ? ViewpointXmlNode() : ViewpointXmlNode(m_doc, at);
}

ViewpointXmlNode ViewpointXmlNode::child(QStringView wanted) const
{
    for (ViewpointXmlNode c = firstChild(); c; c = c.nextSibling())
        if (c.name() == wanted)
            return c;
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
    return m_doc && m_doc->findAttribute(m_index, wanted);
}

// --- the document ------------------------------------------------------------------------------------------

const ViewpointXmlDocument::Attribute *ViewpointXmlDocument::findAttribute(int node, QStringView name) const
{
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
    const auto at = m_byName.constFind(name);
    return at == m_byName.cend() ? ViewpointXmlNodes() : ViewpointXmlNodes(this, &*at);
}

ViewpointXmlNode ViewpointXmlDocument::first(QStringView name) const
{
    const auto at = m_byName.constFind(name);
    return at == m_byName.cend() ? ViewpointXmlNode() : ViewpointXmlNode(this, at->first());
}

// --- the parser --------------------------------------------------------------------------------------------

class ViewpointXmlParser
{
public:
    explicit ViewpointXmlParser(ViewpointXmlDocument &doc) : m_doc(doc), m_text(doc.m_source) {}

    bool parse();

private:
    using Node = ViewpointXmlDocument::Node;

    bool atEnd() const { return m_at >= m_text.size(); }
    QChar peek(qsizetype ahead = 0) const
    {
        return m_at + ahead < m_text.size() ? m_text[m_at + ahead] : QChar();
    }
    bool startsWith(QStringView what) const { return m_text.sliced(m_at).startsWith(what); }
    static bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
    static bool isNameStart(QChar c)
    {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c == u':' || c.unicode() >= 0xC0;
    }
    static bool isNameChar(QChar c)
    {
        return isNameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c.unicode() == 0xB7;
    }
    void skipBlanks()
    {
        while (!atEnd() && isBlank(m_text[m_at]))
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
        const qsizetype from = m_at;
        if (atEnd() || !isNameStart(m_text[m_at]))
            return {};
        qsizetype localFrom = from;
        for (; !atEnd() && isNameChar(m_text[m_at]); ++m_at)
            if (m_text[m_at] == u':')
                localFrom = m_at + 1;
        if (local)
            *local = m_text.sliced(localFrom, m_at - localFrom);
        return m_text.sliced(from, m_at - from);
    }

    bool markup();
    bool startTag();
    bool endTag();
    bool attributes();
    bool characterData();
    bool entity(QString &into);
    void addText(QStringView piece);
    void addOwnText(const QString &piece);

    ViewpointXmlDocument &m_doc;
    QStringView m_text;
    qsizetype m_at = 0;
    std::vector<int> m_open;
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
            if (!isBlank(peek()))
                return false;
            ++m_at;
        } else if (!characterData()) {
            return false;
        }
    }
    return m_rootClosed && m_open.empty();
}

bool ViewpointXmlParser::markup()
{
    const QChar next = peek(1);
    if (next == u'?')
        return skipPast(u"?>");
    if (next == u'!' && startsWith(u"<!--"))
        return skipPast(u"-->");
    if (next == u'!' && startsWith(u"<![CDATA[")) {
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
    if (readName(&local).isEmpty())
        return false;
    Node node;
    node.name = local;
    const int index = int(m_doc.m_nodes.size());
    if (!m_open.empty()) {
        Node &parent = m_doc.m_nodes[size_t(m_open.back())];
        node.parent = m_open.back();
        if (parent.lastChild < 0)
            parent.firstChild = index;
        else
            m_doc.m_nodes[size_t(parent.lastChild)].nextSibling = index;
        parent.lastChild = index;
    }
    m_doc.m_nodes.push_back(node);
    m_doc.m_byName[node.name].append(index);
    if (!attributes())
        return false;
    if (peek() == u'/' && peek(1) == u'>') {
        m_at += 2;
        m_rootClosed = m_open.empty();
        return true;
    }
    if (peek() != u'>')
        return false;
    ++m_at;
    m_open.push_back(index);
    return true;
}

bool ViewpointXmlParser::attributes()
{
    const size_t node = m_doc.m_nodes.size() - 1;
    QList<QStringView> seen;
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
            m_doc.m_texts.emplace_back(resolved);
            value = m_doc.m_texts.back();
        }
        ++m_at;
        Node &n = m_doc.m_nodes[node];
        if (n.attributeCount == 0)
            n.firstAttribute = int(m_doc.m_attributes.size());
        m_doc.m_attributes.push_back({local, value});
        ++n.attributeCount;
    }
}

bool ViewpointXmlParser::endTag()
{
    m_at += 2;
    QStringView local;
    const QStringView name = readName(&local);
    skipBlanks();
    if (name.isEmpty() || peek() != u'>' || m_open.empty())
        return false;
    if (m_doc.m_nodes[size_t(m_open.back())].name != local)
        return false;
    ++m_at;
    m_open.pop_back();
    m_rootClosed = m_open.empty();
    return true;
}

bool ViewpointXmlParser::characterData()
{
    const qsizetype from = m_at;
    while (!atEnd() && peek() != u'<' && peek() != u'&')
        ++m_at;
    if (m_at > from)
        addText(m_text.sliced(from, m_at - from));
    if (peek() == u'&') {
        QString resolved;
        if (!entity(resolved))
            return false;
        addOwnText(resolved);
    }
    return true;
}

bool ViewpointXmlParser::entity(QString &into)
{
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
        while (digits.size() > 1 && digits[0] == u'0')
            digits = digits.sliced(1);
        ok = ok && digits.size() <= 8;
        for (QChar c : digits)
            ok = ok && (c.isDigit() || (hex && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))));
        const char32_t code = ok ? char32_t(digits.toUInt(&ok, hex ? 16 : 10)) : 0;
        const bool allowed = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
            || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
        if (!ok || !allowed)
            return false;
        into += QString::fromUcs4(&code, 1);
    } else {
        return false;
    }
    return true;
}

void ViewpointXmlParser::addText(QStringView piece)
{
    if (piece.contains(u'\r')) {
        // Line ends read as XML reads them: a carriage return, alone or before a line feed, is a line feed.
        QString normalized = piece.toString();
        normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        normalized.replace(u'\r', u'\n');
        addOwnText(normalized);
        return;
    }
    Node &node = m_doc.m_nodes[size_t(m_open.back())];
    if (node.ownText < 0 && node.text.isEmpty()) {
        node.text = piece;
        return;
    }
    if (node.ownText < 0) {
        node.ownText = int(m_doc.m_texts.size());
        m_doc.m_texts.emplace_back(node.text.toString());
    }
    QString &own = m_doc.m_texts[size_t(node.ownText)];
    own += piece;
    node.text = own;
}

void ViewpointXmlParser::addOwnText(const QString &piece)
{
    Node &node = m_doc.m_nodes[size_t(m_open.back())];
    if (node.ownText < 0) {
        node.ownText = int(m_doc.m_texts.size());
        m_doc.m_texts.emplace_back(node.text.toString());
    }
    QString &own = m_doc.m_texts[size_t(node.ownText)];
    own += piece;
    node.text = own;
}

std::shared_ptr<const ViewpointXmlDocument> ViewpointXmlDocument::Parse(const QString &text)
{
    auto doc = std::make_shared<ViewpointXmlDocument>();
    doc->m_source = text;
    doc->m_nodes.reserve(size_t(text.size() / 24 + 4));
    doc->m_byName.reserve(64);
    ViewpointXmlParser parser(*doc);
    if (!parser.parse() || doc->m_nodes.empty())
        return nullptr;
    return doc;
}
