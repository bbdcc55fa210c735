#include "features/templates/client/wordhandoffrtf.h"

#include "features/templates/client/rtfdocumentjoin.h"
#include "features/templates/client/rtftextescape.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

WordHandOffRtf::WordHandOffRtf() = default;

WordHandOffRtf::~WordHandOffRtf()
{
    if (m_open)
        Abort();
}

bool WordHandOffRtf::Open(const QString &path, const RtfPageLayout &page, const QByteArray &headerRtf,
                          const QByteArray &footerRtf, bool incHeader, bool incFooter)
{
    m_path = path;
    m_page = page;
    m_error.clear();
    m_documents = 0;
    m_join = std::make_unique<RtfDocumentJoin>();
    m_header = incHeader && !headerRtf.trimmed().isEmpty()
                   ? "{\\header\\pard\\plain " + m_join->joined(headerRtf, "header") + "}\n"
                   : QByteArray();
    m_footer = incFooter && !footerRtf.trimmed().isEmpty()
                   ? "{\\footer\\pard\\plain " + m_join->joined(footerRtf, "footer") + "}\n"
                   : QByteArray();
    const QString folder = QFileInfo(path).absolutePath();
    m_body = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/.handoff-XXXXXX.part"));
    if (!m_body->open()) {
        fail(QCoreApplication::translate("WordHandOffRtf", "Cannot write in %1: %2")
                 .arg(QDir::toNativeSeparators(folder), m_body->errorString()));
        m_body.reset();
        return false;
    }
    m_open = true;
    return true;
}

void WordHandOffRtf::AppendDocument(const QByteArray &documentRtf)
{
    if (!m_open)
        return;
    QByteArray part;
    if (m_documents > 0)
        part += "\\page\n";
    part += m_join->joined(documentRtf);
    part += '\n';
    if (m_body->write(part) != part.size())
        fail(m_body->errorString());
    ++m_documents;
}

bool WordHandOffRtf::Close()
{
    if (!m_open)
        return false;
    m_open = false;
    if (!m_error.isEmpty()) {
        m_body.reset();
        return false;
    }
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        fail(file.errorString());
        m_body.reset();
        return false;
    }
    QByteArray prolog = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0" + m_join->tables();
    const auto twips = [](const char *word, int value) { return QByteArray(word) + QByteArray::number(value); };
    prolog += twips("\\paperw", m_page.paperWidth) + twips("\\paperh", m_page.paperHeight)
              + twips("\\margl", m_page.marginLeft) + twips("\\margr", m_page.marginRight)
              + twips("\\margt", m_page.marginTop) + twips("\\margb", m_page.marginBottom) + "\n\\sectd\n";
    prolog += m_header + m_footer;
    bool written = file.write(prolog) == prolog.size();
    m_body->seek(0);
    while (written && !m_body->atEnd()) {
        const QByteArray chunk = m_body->read(1 << 16);
        written = !chunk.isEmpty() && file.write(chunk) == chunk.size();
    }
    written = written && file.write("}\n") == 2;
    m_body.reset();
    if (!written || !file.commit()) {
        fail(file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

void WordHandOffRtf::Abort()
{
    m_open = false;
    m_body.reset();
}

QString WordHandOffRtf::ErrorString() const
{
    return m_error;
}

int WordHandOffRtf::DocumentCount() const
{
    return m_documents;
}

QByteArray WordHandOffRtf::PlainTextRtf(const QString &text)
{
    QByteArray out;
    const QStringList lines = text.split(u'\n');
    for (qsizetype at = 0; at < lines.size(); ++at) {
        if (at > 0)
            out += "\\par\n";
        QString line = lines.at(at);
        if (line.endsWith(u'\r'))
            line.chop(1);
        out += RtfTextEscape::escaped(line);
    }
    return out;
}

void WordHandOffRtf::fail(const QString &message)
{
    if (m_error.isEmpty())
        m_error = message;
}
