/*
 * Hands out empty files with random names in one temporary folder per process. folder() turns a
 * failure to make the folder into an empty string, which newFile passes on as an empty name.
 */
#include "render/documenttempfiles.h"

#include "platform/exception.h"
#include "util/privatetempdir.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>

namespace DocumentTempFiles {
namespace {

PrivateTempDir &documentFolder()
{
    // Made on the first call; if the constructor throws, the static stays unset and the next call
    // tries again.
    static PrivateTempDir folder(QStringLiteral("inv"));
    return folder;
}

} // namespace

QString folder()
{
    try {
        return documentFolder().path();
    } catch (const Exception &) {
        return {};
    }
}

QString randomHex(int digits)
{
    // The digit count is a minimum width: with 4, 0x2F gives "002F" and 0xABCDEF keeps its six.
    return QStringLiteral("%1").arg(QRandomGenerator::global()->generate() & 0xFFFFFFu, digits, 16, QLatin1Char('0')).toUpper();
}

QString newFile(const QString &ext)
{
    const QString base = folder();
    if (base.isEmpty())
        return {};
    for (int attempt = 0; attempt < NameTries; ++attempt) {
        const QString candidate = base + QStringLiteral("PDF") + randomHex(4) + u'.' + ext;
        QFile file(candidate);
        // NewOnly makes the open fail on a taken name, which leads to another draw.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            return candidate;
        }
    }
    throw Exception(QCoreApplication::translate("InvoicePrintFuncs", "No free name for a temporary document was found in \"%1\".").arg(base));
}

} // namespace DocumentTempFiles
