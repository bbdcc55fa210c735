/*
 * Cleans incoming text and writes the import's files: a copy of the current profile, the error
 * document and the log. ProfileCopy is built element by element, and its text is in the form
 * addProfile expects, which puts it into the error document as markup, without escaping. Writes to
 * a file that is not open are dropped silently, so callers need no check of their own. Each piece
 * is flushed at once, which lets the profile copy be read back while it is still open.
 */
#include "features/xmlimport/server/importdocumentfiles.h"

#include "data/cardnumbers.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace XmlImport {

namespace {

bool isBlankOrControl(QChar c)
{
    // Takes in everything up to the space, and also the control characters from U+007F to U+009F;
    // a no-break space is not trimmed.
    return c.unicode() <= u' ' || c.category() == QChar::Other_Control;
}

/// Elements whose value the files keep masked, and the one they leave out.
bool isCardNumber(const QString &name)
{
    return name == u"CCNUMBER" || name == u"VAVIREZEZCCNO" || name == u"CKCCNO";
}

bool isLeftOut(const QString &name)
{
    return name == u"WEBPASSWORD";
}

constexpr QFileDevice::Permissions PrivateMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

QString DecodeValue(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlankOrControl(text.at(first)))
        ++first;
    while (last > first && isBlankOrControl(text.at(last - 1)))
        --last;
    const QString trimmed = text.mid(first, last - first);
    bool wide = false;
    bool ascii = true;
    for (const QChar c : trimmed) {
        wide = wide || c.unicode() > 0xFF;
        ascii = ascii && c.unicode() < 0x80;
    }
    // Plain ASCII needs no decoding, and a character above U+00FF shows that the text is not a row
    // of single bytes.
    if (wide || ascii)
        return trimmed;
    // "Ã©" holds the bytes C3 A9 and becomes "é". A lone "é" is the byte E9, which is not valid
    // UTF-8, so the text stays as it was.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(trimmed.toLatin1());
    return utf8.hasError() ? trimmed : decoded;
}

QString EscapeXmlText(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    // Going through the text once keeps the "&" of an entity just written from being escaped
    // again.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            escaped += u"&amp;";
            break;
        case u'<':
            escaped += u"&lt;";
            break;
        case u'>':
            escaped += u"&gt;";
            break;
        case u'\'':
            escaped += u"&apos;";
            break;
        case u'"':
            escaped += u"&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QString XmlComment(const QString &text)
{
    // A double hyphen is not allowed inside an XML comment. "a---" becomes "a -" here and gets a
    // space after it below.
    QString body = QString(text).replace(QStringLiteral("--"), QStringLiteral(" "));
    // A comment may not end in "-" before its closing "-->" either.
    if (body.endsWith(u'-'))
        body += u' ';
    return QStringLiteral("<!--") + body + QStringLiteral("-->");
}

QString WithExtension(const QString &path, const QString &extension)
{
    // The dot counts only within the file name: "/a.b/file" has its name at 5 and its dot at 2, so
    // ".log" is appended, while "/a.b/file.xml" becomes "/a.b/file.log".
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    return (dot >= nameStart ? path.left(dot) : path) + extension;
}

bool CreatePrivateFile(QFile &file)
{
    // A file left by an earlier run may be open to others: it is made anew rather than truncated.
    if (QFileInfo::exists(file.fileName()) && !QFile::remove(file.fileName()))
        return false;
    // NewOnly makes the open fail if the file has appeared again since the removal, and the
    // owner-only mode applies from its creation.
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly, PrivateMode);
}

bool ErrorDocument::open(const QString &path, const QString &version)
{
    m_file.setFileName(path);
    if (!CreatePrivateFile(m_file))
        return false;
    // The root element stays open here; close() writes its end tag, and until then the document is
    // not well-formed.
    m_file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><VELORDATA><VERSION>");
    m_file.write((EscapeXmlText(version) + QStringLiteral("</VERSION>")).toUtf8());
    return m_file.error() == QFileDevice::NoError;
}

void ErrorDocument::addProfile(const QString &message, const QString &profileCopy)
{
    if (!m_file.isOpen())
        return;
    m_file.write((XmlComment(message) + profileCopy).toUtf8());
    m_file.flush();
}

void ErrorDocument::close()
{
    if (!m_file.isOpen())
        return;
    m_file.write("</VELORDATA>");
    m_file.close();
}

bool ProfileCopy::begin()
{
    m_file.close();
    m_file.setFileName(m_path);
    // A copy broken off inside a left-out element would otherwise suppress the start of the next
    // one.
    m_leftOut = 0;
    return CreatePrivateFile(m_file);
}

void ProfileCopy::startElement(const QString &name)
{
    // Counts the depth within a left-out element, so its children vanish with it: a child raises 1
    // to 2, and the two end calls bring it back to 0. Start and end calls have to be paired.
    if (m_leftOut > 0 || isLeftOut(name)) {
        ++m_leftOut;
        return;
    }
    write(u'<' + name + u'>');
}

void ProfileCopy::endElement(const QString &name, const QString &value)
{
    if (m_leftOut > 0) {
        --m_leftOut;
        return;
    }
    // The number is masked before anything is written, so the full one never reaches the file.
    const QString kept = isCardNumber(name) ? MaskCardNumberShort(value) : value;
    write(EscapeXmlText(kept) + QStringLiteral("</") + name + u'>');
}

void ProfileCopy::comment(const QString &text)
{
    if (m_leftOut == 0)
        write(XmlComment(text));
}

QString ProfileCopy::text() const
{
    // Reads through a second handle while the first may still be open, which relies on the flush
    // in write().
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void ProfileCopy::remove()
{
    // Closed first, because some platforms refuse to delete an open file.
    m_file.close();
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}

void ProfileCopy::write(const QString &text)
{
    if (!m_file.isOpen())
        return;
    m_file.write(text.toUtf8());
    m_file.flush();
}

bool ImportLog::open(const QString &path)
{
    m_file.close();
    // An empty path means no log is wanted: that counts as success, and line() then does nothing.
    if (path.isEmpty())
        return true;
    m_file.setFileName(path);
    return m_file.open(QIODevice::WriteOnly | QIODevice::Append);
}

void ImportLog::line(const QString &text)
{
    if (!m_file.isOpen())
        return;
    // Line breaks within the text are reduced to a single "\n", the same ending each entry gets.
    m_file.write((QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + u'\n').toUtf8());
    m_file.flush();
}

void ImportLog::close()
{
    m_file.close();
}

} // namespace XmlImport
