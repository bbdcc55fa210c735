/*
 * Reads a whole text file into memory and serves it in two ways: as lines through ReadStr() and as
 * raw characters through ReadChar(), each with its own position. Written lines gather in the same
 * line list, and Close() puts the complete list on disk when something was written. Delete() and
 * the destructor both go through Close().
 */
#include "textfileio.h"

#include "platform/ansicodepage.h"
#include "platform/exception.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QtDebug>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TTextFile", text);
}

} // namespace

TBaseFile::TBaseFile(const QString &fileName)
    : m_fileName(fileName)
{
}

TBaseFile::~TBaseFile() = default;

void TBaseFile::Close()
{
}

void TBaseFile::Delete()
{
    // Clears the modified flag; otherwise the destructor would write the pending lines and bring
    // the file back.
    Close();
    QFile::remove(m_fileName);
}

TTextFile::TTextFile(const QString &fileName)
    : TBaseFile(fileName)
{
}

TTextFile::~TTextFile()
{
    try {
        Close();
    } catch (const Exception &error) {
        qWarning().noquote() << error.message();
    }
}

void TTextFile::Open(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(tr("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    m_fileName = fileName;
    load(fromWindows1252(file.readAll()));
}

void TTextFile::Open(const QString &fileName, const QString &text)
{
    m_fileName = fileName;
    load(text);
}

void TTextFile::load(const QString &text)
{
    m_text = text;
    m_text.remove(QChar(u'\0'));
    QString lines = m_text;
    // CR LF goes first, or it would count as two breaks: "a\r\nb\rc\n" becomes "a\nb\nc\n" and
    // gives three lines.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    m_stringList = lines.split(u'\n');
    // A final line break ends the last line; it starts no new one.
    if (!m_stringList.isEmpty() && m_stringList.constLast().isEmpty())
        m_stringList.removeLast();
    m_index = 0;
    m_charIndex = 1;
    m_modified = false;
}

void TTextFile::Close()
{
    if (!m_modified)
        return;
    QByteArray data;
    for (const QString &line : std::as_const(m_stringList))
        data += toWindows1252(line) + "\r\n";
    // The old file is replaced only by commit(), so a failed write leaves it as it was and the
    // lines still pending.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw Exception(tr("Cannot create file \"%1\". %2").arg(m_fileName, file.errorString()));
    m_modified = false;
}

bool TTextFile::ReadStr(QString &s, int)
{
    if (GetEOF()) {
        s.clear();
        return false;
    }
    s = m_stringList.at(m_index++);
    return true;
}

void TTextFile::ReadLines(QString &s, int n)
{
    s.clear();
    QString line;
    for (int i = 0; i < n && ReadStr(line, 0); ++i)
        s += line + QStringLiteral("\r\n");
}

bool TTextFile::ReadChar(QChar &ch)
{
    if (m_charIndex > m_text.size())
        return false;
    // The position counts from 1: a text of three characters is read at 1 to 3, and 4 is the end.
    ch = m_text.at(m_charIndex - 1);
    ++m_charIndex;
    return true;
}

void TTextFile::WriteStr(const QString &s)
{
    m_stringList.append(s);
    m_modified = true;
}

void TTextFile::Write(const QString &s)
{
    if (m_stringList.isEmpty())
        m_stringList.append(QString());
    m_stringList.last() += s;
    m_modified = true;
}

void TTextFile::Trunc()
{
    throw Exception(tr("Not Implemented"));
}
