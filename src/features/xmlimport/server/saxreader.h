#pragma once

#include "platform/exception.h"

#include <QString>
#include <QStringView>

#include <memory>

class QIODevice;

namespace XmlImport {

/// A problem the reader found, where it found it.
struct SaxParseError
{
    QString message;
    int line = 0;
    int column = 0;
};

/// What a reader reports of a document's elements: names as written, character data in the pieces it reads.
class SaxContentHandler
{
public:
    virtual ~SaxContentHandler() = default;
    virtual void startElement(const QString &name) = 0;
    virtual void characters(QStringView text) = 0;
    virtual void endElement(const QString &name) = 0;
};

/// What a reader reports of the problems it finds; a fatal error ends the parse after it is reported.
class SaxErrorHandler
{
public:
    virtual ~SaxErrorHandler() = default;
    virtual void error(const SaxParseError &error) = 0;
    virtual void fatalError(const SaxParseError &error) = 0;
    virtual void warning(const SaxParseError &error) = 0;
};

/// A parse that ended early: a fatal error of the document, or a handler that stopped it.
class SaxParseException : public Exception
{
public:
    using Exception::Exception;
};

/**
 * An event reader of XML documents. Attributes are not reported. A content
 * handler stops the parse by raising: parse() then raises that same
 * exception. The reader resolves no external entity and loads nothing from
 * the network.
 */
class SaxReader
{
public:
    SaxReader();
    ~SaxReader();
    SaxReader(const SaxReader &) = delete;
    SaxReader &operator=(const SaxReader &) = delete;

    void setContentHandler(SaxContentHandler *handler) { m_content = handler; }
    void setErrorHandler(SaxErrorHandler *handler) { m_errors = handler; }

    /**
     * Reads the document from `source`, from where it stands, to its end.
     * Raises SaxParseException with the reader's message and its place after
     * a fatal error, or what a handler raised.
     */
    void parse(QIODevice &source);

private:
    class Context;

    SaxContentHandler *m_content = nullptr;
    SaxErrorHandler *m_errors = nullptr;
};

} // namespace XmlImport
