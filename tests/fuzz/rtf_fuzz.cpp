// The rich text of remarks and documents (RTF with a Windows-1252 body), as
// other editors write it. Beyond not crashing:
// - the text read without a document is the text of the document read;
// - a document written and read again has the same text.
#include "fuzzcheck.h"
#include "platform/exception.h"
#include "ui/rtfcodec.h"

#include <QGuiApplication>
#include <QTextDocument>

namespace {

void application()
{
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    Q_UNUSED(app);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    application();
    const QByteArray rtf(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument document;
    QString plain;
    try {
        plain = RtfCodec::plainText(rtf);
    } catch (const Exception &) {
        bool refused = false;
        try {
            RtfCodec::read(rtf, &document);
        } catch (const Exception &) {
            refused = true;
        }
        Fuzz::check(refused, "both readers refuse the same bytes");
        return 0;
    }
    RtfCodec::read(rtf, &document);
    const QString read = document.toPlainText();
    Fuzz::check(plain == read, "the text read without a document is the document's", Fuzz::difference(read, plain));

    // Pictures are written with the text, so their placeholders stay too.
    QTextDocument again;
    RtfCodec::read(RtfCodec::write(document), &again);
    Fuzz::check(again.toPlainText() == read, "a document written and read again keeps its text",
                Fuzz::difference(read, again.toPlainText()));
    return 0;
}
