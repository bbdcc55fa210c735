// The options the profile manager's dupe checker keeps from one search to
// the next, read back into its options dialog before it opens. Beyond not
// crashing:
// - any stream loads: one that is cut short or does not read as options
//   leaves the dialog's options as they were, never some of them;
// - the options a loaded dialog keeps load into a new dialog to the same
//   options.
#include "features/profiles/client/tdmprofiledupecheckclient.h"
#include "features/profiles/ui/tfmcheckprofiledupe.h"
#include "fuzzcheck.h"
#include "platform/exception.h"
#include "ui/velorctl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QFile>

#include <cstdlib>

namespace {

QByteArray kept(const TfmCheckProfileDupe &dialog)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    dialog.SaveToStream(out);
    return bytes;
}

/// A dialog as the dupe checker opens it, with the stream loaded; whether the stream read whole.
bool load(TfmCheckProfileDupe &dialog, TDupeCheckParams &params, const QByteArray &stream)
{
    dialog.SetDupeParams(&params);
    QDataStream in(stream);
    try {
        dialog.LoadFromStream(in);
    } catch (const Exception &error) {
        Fuzz::check(false, "any kept stream loads", error.message() + u'\n' + QString::fromLatin1(stream.toHex()));
    }
    return in.status() == QDataStream::Ok;
}

QByteArray *defaults = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept for the whole process: what its fonts and styles hold stays reachable to the end.
    new QApplication(*argc, *argv);
    TDupeCheckParams params;
    TfmCheckProfileDupe dialog(nullptr);
    dialog.SetDupeParams(&params);
    defaults = new QByteArray(kept(dialog));
    // The seeds are the options of the dialog's tests, kept by the dialog itself.
    if (const QByteArray folder = qgetenv("KV_FUZZ_WRITE_SEEDS"); !folder.isEmpty()) {
        const auto write = [&](const char *name, const QByteArray &bytes) {
            QFile file(QString::fromLocal8Bit(folder) + u'/' + QLatin1String(name));
            Fuzz::check(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), "a seed is written");
        };
        write("seed-defaults", *defaults);
        dialog.chVendor->click();
        dialog.chEmail->click();
        dialog.neEmail->setText(QStringLiteral("12"));
        dialog.cbEmail->setCurrentIndex(1);
        dialog.chInterfaceID->click();
        dialog.chIgnoreBlanks->click();
        dialog.neMaxSearch->setText(QStringLiteral("300"));
        write("seed-last-options", kept(dialog));
        write("cut-short", kept(dialog).chopped(3));
        dialog.neEmail->setText(QStringLiteral("x"));
        write("a-length-that-is-no-number", kept(dialog));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray stream = Fuzz::bytes(data, size);
    TDupeCheckParams params;
    TfmCheckProfileDupe dialog(nullptr);
    const bool whole = load(dialog, params, stream);
    const QByteArray loaded = kept(dialog);
    if (!whole) {
        Fuzz::check(loaded == *defaults, "a stream that does not read whole leaves the options as they were",
                    QString::fromLatin1(stream.toHex()));
        return 0;
    }
    TDupeCheckParams paramsAgain;
    TfmCheckProfileDupe again(nullptr);
    load(again, paramsAgain, loaded);
    Fuzz::check(kept(again) == loaded, "the options a loaded dialog keeps load to the same options",
                QString::fromLatin1(stream.toHex()) + u'\n' + QString::fromLatin1(loaded.toHex()));
    return 0;
}
