/*
 * Reads XML from a device with libxml2 and passes elements, text and errors to the handlers.
 * SaxReader::parse makes one Context per document, which feeds the push parser chunk by chunk;
 * libxml2 calls back its static functions, and these find the Context again and forward through
 * pass(). A handler's exception or a fatal parse error ends the feeding, and parse() then throws.
 */
#include "features/xmlimport/server/saxreader.h"

#include <QIODevice>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <exception>

namespace XmlImport {

namespace {

constexpr qint64 ChunkSize = 64 * 1024;

// For text that libxml2 hands over by length, without a closing zero.
QString textOf(const xmlChar *text, int length)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(text), length);
}

QString textOf(const xmlChar *text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}

/// Silences libxml2's generic error output of this thread while it lives.
class GenericErrorSilence
{
public:
    // The current function and its context are saved before the body replaces them, so the
    // destructor can put both back.
    GenericErrorSilence() : m_function(xmlGenericError), m_context(xmlGenericErrorContext)
    {
        xmlSetGenericErrorFunc(nullptr, &GenericErrorSilence::ignore);
    }
    ~GenericErrorSilence() { xmlSetGenericErrorFunc(m_context, m_function); }
    GenericErrorSilence(const GenericErrorSilence &) = delete;
    GenericErrorSilence &operator=(const GenericErrorSilence &) = delete;

private:
    static void ignore(void *, const char *, ...) {}

    xmlGenericErrorFunc m_function;
    void *m_context;
};

} // namespace

/**
 * One parse: libxml2's push parser fed from the device, its events passed on.
 * Nothing raised by a handler crosses libxml2's frames: it is kept, the
 * parser is stopped, and parse() raises it again.
 */
class SaxReader::Context
{
public:
    Context(SaxContentHandler *content, SaxErrorHandler *errors) : m_content(content), m_errors(errors)
    {
        // libxml2 uses the namespace-aware element callbacks and serror only when this mark is
        // set.
        m_sax.initialized = XML_SAX2_MAGIC;
        m_sax.startElementNs = &Context::startElement;
        m_sax.endElementNs = &Context::endElement;
        m_sax.characters = &Context::characters;
        // CDATA and ignorable blanks reach the handler as ordinary text.
        m_sax.cdataBlock = &Context::characters;
        m_sax.ignorableWhitespace = &Context::characters;
        m_sax.serror = &Context::structuredError;
    }

    ~Context()
    {
        if (!m_parser)
            return;
        // Without entity handlers of ours, libxml2 keeps a document's own entity declarations in a document
        // of its making, which is the caller's to free.
        if (m_parser->myDoc)
            xmlFreeDoc(m_parser->myDoc);
        xmlFreeParserCtxt(m_parser);
    }

    Context(const Context &) = delete;
    Context &operator=(const Context &) = delete;

    void parse(QIODevice &source)
    {
        // What libxml2 reports outside the parse's own errors (an encoding it cannot convert) goes nowhere:
        // the parse reports it as its fatal error.
        const GenericErrorSilence silence;
        QByteArray chunk = source.read(ChunkSize);
        // The first bytes tell the parser the document's encoding.
        m_parser = xmlCreatePushParserCtxt(&m_sax, this, chunk.constData(), int(chunk.size()), nullptr);
        if (!m_parser)
            throw SaxParseException(QStringLiteral("The XML reader could not be created."));
        // Creation only buffers the first chunk, so the option is in force before parsing starts;
        // it forbids libxml2 network access.
        xmlCtxtUseOptions(m_parser, XML_PARSE_NONET);
        bool last = chunk.isEmpty() || source.atEnd();
        // A document that fits into the first chunk is only buffered so far; this call parses it
        // and ends it.
        if (last)
            xmlParseChunk(m_parser, nullptr, 0, 1);
        // Of 150 KiB, the first 64 went in at creation, the next 64 go in here with end flag 0 and
        // the last 22 with end flag 1. An empty read also ends the document.
        while (!last && !stopped()) {
            chunk = source.read(ChunkSize);
            last = chunk.isEmpty() || source.atEnd();
            xmlParseChunk(m_parser, chunk.constData(), int(chunk.size()), last ? 1 : 0);
        }
        // Comes first because a handler may raise while it is told of a fatal error; the caller
        // then gets the handler's exception, not the parse error.
        if (m_raised)
            std::rethrow_exception(m_raised);
        if (!m_parser->wellFormed || m_fatal)
            throw SaxParseException(m_fatalMessage.isEmpty() ? QStringLiteral("The document is not well-formed.")
                                                             : m_fatalMessage);
    }

private:
    bool stopped() const { return m_raised || m_fatal || m_parser->instate == XML_PARSER_EOF; }

    template <typename Call>
    void pass(Call &&call)
    {
        // Events that still arrive after the stop are dropped, so the first exception is the one
        // kept.
        if (m_raised)
            return;
        try {
            call();
        } catch (...) {
            m_raised = std::current_exception();
            xmlStopParser(m_parser);
        }
    }

    static Context &of(void *context) { return *static_cast<Context *>(context); }

    static void startElement(void *context, const xmlChar *localName, const xmlChar *prefix, const xmlChar *,
                             int, const xmlChar **, int, int, const xmlChar **)
    {
        Context &self = of(context);
        QString name = textOf(localName);
        // Names carry their prefix: v and PROFILE give v:PROFILE, which a handler comparing with
        // PROFILE does not match. Attributes and namespace names are not passed on.
        if (prefix)
            name = textOf(prefix) + u':' + name;
        self.pass([&] {
            if (self.m_content)
                self.m_content->startElement(name);
        });
    }

    static void endElement(void *context, const xmlChar *localName, const xmlChar *prefix, const xmlChar *)
    {
        Context &self = of(context);
        QString name = textOf(localName);
        if (prefix)
            name = textOf(prefix) + u':' + name;
        self.pass([&] {
            if (self.m_content)
                self.m_content->endElement(name);
        });
    }

    static void characters(void *context, const xmlChar *text, int length)
    {
        Context &self = of(context);
        const QString piece = textOf(text, length);
        self.pass([&] {
            if (self.m_content)
                self.m_content->characters(piece);
        });
    }

    static void structuredError(void *context, xmlErrorPtr error)
    {
        Context &self = of(context);
        if (!error || self.m_raised)
            return;
        // libxml2 ends its messages with a line break, which trimmed() removes; int2 holds the
        // column.
        const SaxParseError found{textOf(reinterpret_cast<const xmlChar *>(error->message)).trimmed(), error->line,
                                  error->int2};
        // Recorded before the handler is told, so parse() fails even without an error handler. The
        // first fatal message is kept; errors and warnings do not set m_fatal.
        if (error->level == XML_ERR_FATAL && !self.m_fatal) {
            self.m_fatal = true;
            self.m_fatalMessage = found.message;
        }
        self.pass([&] {
            if (!self.m_errors)
                return;
            if (error->level == XML_ERR_FATAL)
                self.m_errors->fatalError(found);
            else if (error->level == XML_ERR_ERROR)
                self.m_errors->error(found);
            else
                self.m_errors->warning(found);
        });
    }

    SaxContentHandler *m_content;
    SaxErrorHandler *m_errors;
    xmlSAXHandler m_sax{};
    xmlParserCtxtPtr m_parser = nullptr;
    std::exception_ptr m_raised;
    bool m_fatal = false;
    QString m_fatalMessage;
};

SaxReader::SaxReader()
{
    xmlInitParser();
}

SaxReader::~SaxReader() = default;

void SaxReader::parse(QIODevice &source)
{
    // A new Context per call, so no parser state or error carries over to the next document.
    Context context(m_content, m_errors);
    context.parse(source);
}

} // namespace XmlImport
