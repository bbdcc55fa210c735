/*
 * Builds a path in a temporary folder made for a single file name, and later deletes that folder
 * from the path alone, so a caller has just the path to keep.
 */
#include "util/tempfilepath.h"

#include "platform/exception.h"
#include "util/filefuncs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString MakeTempFilePath(const QString &fileName)
{
    // Only the name part: a stored name never chooses the folder.
    QString name = fileName;
    // Backslashes turn into slashes first so that one cut handles both styles: "C:\docs\a.pdf"
    // gives "a.pdf", while "docs/" gives an empty name and is refused.
    name.replace(u'\\', u'/');
    name = name.section(u'/', -1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        throw Exception(QStringLiteral("Invalid file path \"") + fileName + u'"');
    const QString folder = CreateProductTempDir(QStringLiteral("TMP"));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QString path = folder + name;
    const QFileInfo info(name);
    // Tries "a(1).pdf", then "a(2).pdf", until a name is free; "a.tar.gz" becomes "a.tar(1).gz"
    // because the split is at the last dot.
    for (int n = 1; QFileInfo::exists(path); ++n) {
        const QString suffix = info.suffix();
        path = folder + info.completeBaseName() + u'(' + QString::number(n) + u')'
            + (suffix.isEmpty() ? QString() : u'.' + suffix);
    }
    return path;
}

void RemoveTempFileFolder(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QString temp = QDir(GetTempPath()).absolutePath();
    // The added slash keeps out the temporary folder itself and neighbours such as "/tmp2" beside
    // "/tmp".
    if (folder.startsWith(temp + u'/'))
        QDir(folder).removeRecursively();
}
