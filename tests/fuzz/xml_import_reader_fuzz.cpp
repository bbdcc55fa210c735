// The XML import document, read as an import run reads it: first its VERSION
// (the reader stopped there), then a profile pass with the profile reader,
// its writers recording their calls, each profile copied as the error document
// takes it. The input is the document. Beyond not crashing, leaking or hanging:
// - a VERSION found is trimmed and not empty;
// - each profile's row is written once and its transaction ended at most once;
// - the copy of a profile of a document that reads through, and the error
//   document of the pass, are well-formed in their turn and hold no web password.
#include "features/xmlimport/server/importdocumentfiles.h"
#include "features/xmlimport/server/importdocumentreader.h"
#include "features/xmlimport/server/profilereader.h"
#include "features/xmlimport/server/recordingprofilehandler.h"
#include "features/xmlimport/server/recordingprofilewriters.h"
#include "fuzzcheck.h"

#include <QBuffer>
#include <QFile>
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

    RecordingProfileRun run;
    run.settings.IncludeValues = {TIncludeValue::ivCommunication, TIncludeValue::ivAddress, TIncludeValue::ivPassenger,
                                  TIncludeValue::ivTravel, TIncludeValue::ivResCards, TIncludeValue::ivActivities};
    XmlImport::ProfileCopy &copy = run.copy;
    copy.setPath(folder.filePath(QStringLiteral("profile_TEMP.ERR")));
    const QString errorPath = folder.filePath(QStringLiteral("profile.ERR"));
    run.errorDocument.open(errorPath, QStringLiteral("0.10-117"));
    RecordingProfileWriters writers(run);
    XmlImport::SAXCHProfile profiles(run, writers);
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
    run.errorDocument.close();
    const auto calls = [&writers](const QString &prefix) {
        return std::count_if(writers.calls.begin(), writers.calls.end(),
                             [&prefix](const QString &call) { return call.startsWith(prefix); });
    };
    Fuzz::check(calls(QStringLiteral("Commit")) + calls(QStringLiteral("Rollback")) <= calls(QStringLiteral("SaveProfile")),
                "each profile ends its transaction at most once", writers.calls.join(u'\n'));
    if (read) {
        QFile errors(errorPath);
        const QString written = errors.open(QIODevice::ReadOnly) ? QString::fromUtf8(errors.readAll()) : QString();
        Fuzz::check(!written.contains(QLatin1String("<WEBPASSWORD>")), "the error document holds no web password", written);
        Fuzz::check(readsThrough(reader, written), "the error document reads back", written);
    }
    if (read && calls(QStringLiteral("SaveProfile")) > 0) {
        const QString copied = copy.text();
        Fuzz::check(!copied.contains(QLatin1String("<WEBPASSWORD>")), "a copy holds no web password", copied);
        Fuzz::check(readsThrough(reader, QStringLiteral("<VELORDATA>") + copied + QStringLiteral("</VELORDATA>")),
                    "the copy of a profile reads back", copied);
    }
    copy.remove();
    return 0;
}
