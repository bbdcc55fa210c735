/*
 * Keeps RTF bytes in temporary files, with a map from document index to file name as the record of
 * which files exist. Save reuses a document's file or has newFile create one, Read opens what the
 * map names, and Clear, which the destructor also runs, removes the files and empties the map.
 */
#include "features/templates/ui/doceditor/documenteditsfiles.h"

#include "data/textroutines.h"
#include "platform/exception.h"
#include "util/filefuncs.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// Draws of a name before newFile gives up and raises.
constexpr int NameTries = 20;

QString editsText(const char *text)
{
    return QCoreApplication::translate("DocumentEditsFiles", text);
}

} // namespace

DocumentEditsFiles::~DocumentEditsFiles()
{
    Clear();
}

QString DocumentEditsFiles::newFile() const
{
    const QString folder = GetTempPath();
    for (int attempt = 0; attempt < NameTries; ++attempt) {
        const QString name = MakeUniqueFileName(folder, QStringLiteral("RTF"));
        QFile file(name);
        // Created here and only here: a name another program took meanwhile is drawn again.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return name;
    }
    throw Exception(editsText("The edits could not be kept: no temporary file could be made in ") + folder);
}

void DocumentEditsFiles::Save(int documentIndex, const QByteArray &rtf)
{
    QString name = FileOf(documentIndex);
    if (name.isEmpty())
        name = newFile();
    QFile file(name);
    // A write that takes fewer bytes than it was given raises just as a failed open does.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(rtf) != rtf.size())
        throw Exception(editsText("The edits could not be written to ") + name, file.errorString());
    m_files.insert(documentIndex, name);
}

QByteArray DocumentEditsFiles::Read(int documentIndex) const
{
    // Without saved edits the name is empty, the open fails and this raises, so ask Has first.
    QFile file(FileOf(documentIndex));
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(editsText("The edits could not be read from ") + file.fileName(), file.errorString());
    return file.readAll();
}

void DocumentEditsFiles::Clear()
{
    for (const QString &name : std::as_const(m_files))
        QFile::remove(name);
    m_files.clear();
}
