// The XML import document, read as an import run reads it: first its VERSION
// (the reader stopped there), then a profile pass with a profile reader that
// records, each profile copied as the error document takes it. The input is
// the document. Beyond not crashing, leaking or hanging:
// - a VERSION found is trimmed and not empty;
// - the copy of a profile of a document that reads through is well-formed in
//   its turn (the error document must read back) and holds no web password.
#include "features/xmlimport/server/importdocumentfiles.h"
#include "features/xmlimport/server/importdocumentreader.h"
#include "features/xmlimport/server/recordingprofilehandler.h"
#include "fuzzcheck.h"

#include <QBuffer>
#include <QTemporaryDir>

namespace {

/// Keeps the last message the reader reports, as the run does.
class LastError : public XmlImport::SaxErrorHandler
{
public:
    void error(const XmlImport::SaxParseError &error) override { m_message = error.message; }
    void fatalError(const XmlImport::SaxParseError &error) override { m_message = error.message; }
    void warning(const XmlImport::SaxParseError &error) override { m_message = error.message; }

private:
    QString m_message;
};

void checkVersion(XmlImport::SaxReader &reader, const QByteArray &document)
{
    QBuffer source;
    source.setData(document);
    source.open(QIODevice::ReadOnly);
    try {
        const std::optional<QString> version = XmlImport::ReadDocumentVersion(reader, source);
        if (version)
            Fuzz::check(!version->isEmpty() && *version == version->trimmed(), "a VERSION found is trimmed", *version);
    } catch (const XmlImport::SaxParseException &) {
    }
}

/// Whether the text reads through as a document.
bool readsThrough(XmlImport::SaxReader &reader, const QString &text)
{
    QBuffer source;
    source.setData(text.toUtf8());
    source.open(QIODevice::ReadOnly);
    RecordingProfileHandler recorder;
    reader.setContentHandler(&recorder);
    try {
        reader.parse(source);
    } catch (const XmlImport::SaxParseException &) {
        return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    const QByteArray document(reinterpret_cast<const char *>(data), qsizetype(size));
    XmlImport::SaxReader reader;
    LastError errors;
    reader.setErrorHandler(&errors);
    checkVersion(reader, document);

    XmlImport::ProfileCopy copy;
    copy.setPath(folder.filePath(QStringLiteral("profile_TEMP.ERR")));
    RecordingProfileHandler profiles;
    XmlImport::ImportDocumentHandler handler(&profiles, &copy);
    reader.setContentHandler(&handler);
    QBuffer source;
    source.setData(document);
    source.open(QIODevice::ReadOnly);
    bool read = true;
    try {
        reader.parse(source);
    } catch (const XmlImport::SaxParseException &) {
        read = false;
    }
    reader.setContentHandler(nullptr);
    if (read && !profiles.accepted.isEmpty()) {
        const QString copied = copy.text();
        Fuzz::check(!copied.contains(QLatin1String("<WEBPASSWORD>")), "a copy holds no web password", copied);
        Fuzz::check(readsThrough(reader, QStringLiteral("<VELORDATA>") + copied + QStringLiteral("</VELORDATA>")),
                    "the copy of a profile reads back", copied);
    }
    copy.remove();
    return 0;
}
