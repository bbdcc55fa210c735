/*
 * Exports one saved profile as an XML file and records the outcome in the log. Export loads the
 * profile into a client module of its own, Document turns the module's datasets into a tree, and
 * writeWhole puts the serialised bytes into the export folder. Failures never leave Export as a
 * std::exception: they come back as an error code with a text, 1 for reading and 2 for writing.
 */
#include "features/profiles/ui/profilexmlfileexporter.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "platform/exception.h"
#include "util/privatetempdir.h"

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

// Dates and times bypass asString so that their text has one fixed form, for example 2024-03-05
// for ftDate and 2024-03-05T14:30:00 for ftDateTime. Qt::ISODate drops fractions of a second.
QString columnText(const Field &field)
{
    switch (field.dataType()) {
    case ftDate: return field.asDateTime().date().toString(Qt::ISODate);
    case ftTime: return field.asDateTime().time().toString(Qt::ISODate);
    case ftDateTime:
    case ftTimeStamp: return field.asDateTime().toString(Qt::ISODate);
    default: return field.asString();
    }
}

bool exported(FieldType type)
{
    // Nested lists are exported as their own records; pictures and files are not profile text.
    return type != ftDataSet && type != ftBlob && type != ftUnknown;
}

/// Appends one line to the export log; a log that cannot be written never stops the export.
void logLine(const QString &logFile, const QString &text)
{
    // An empty path means that no log is kept.
    if (logFile.isEmpty())
        return;
    QFile log(logFile);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    // The temporary stream flushes when it is destroyed at the end of this statement, while the
    // file is still open.
    QTextStream(&log) << QDateTime::currentDateTime().toString(Qt::ISODate) << u' ' << text << u'\n';
}

/// Writes `bytes` to `target` by way of a private temporary folder; answers the failure, empty on success.
QString writeWhole(const QByteArray &bytes, const QString &target)
{
    // Must outlive the rename and the copy below, since the staged file lies in its folder.
    PrivateTempDir work(QStringLiteral("xml"));
    QString staged;
    try {
        staged = work.writeFile(QFileInfo(target).fileName(), bytes);
    } catch (const std::exception &error) {
        return messageOf(error);
    }
    // QFile::rename does not overwrite, so a file already under this name has to go first.
    QFile::remove(target);
    // A rename is whole; across file systems the copy gets the final name only once complete.
    if (QFile::rename(staged, target))
        return {};
    // Reached only when the direct rename failed. A leftover ".part" file is removed because
    // QFile::copy refuses an existing target.
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    QFile copy(staged);
    if (!copy.copy(partial))
        return copy.errorString();
    QFile finished(partial);
    if (!finished.rename(target)) {
        // The reason is read first, then the partial file is removed so that a failed export
        // leaves none behind.
        const QString reason = finished.errorString();
        QFile::remove(partial);
        return reason;
    }
    return {};
}

} // namespace

// Reads the row the cursor stands on, so the caller positions `rows`. Null values, excluded types
// and empty texts give no element; a reader has to take a missing element as "no value".
void ProfileXmlFileExporter::appendColumns(QDomDocument &document, QDomElement &record, const DataSet &rows)
{
    for (int i = 0; i < rows.fieldCount(); ++i) {
        const Field &field = rows.field(i);
        if (!exported(field.dataType()) || field.isNull())
            continue;
        const QString text = columnText(field);
        if (text.isEmpty())
            continue;
        // The column name becomes the tag unchanged, so renaming a column in the query changes the
        // file's layout.
        QDomElement column = document.createElement(field.fieldName());
        column.appendChild(document.createTextNode(text));
        record.appendChild(column);
    }
}

void ProfileXmlFileExporter::appendRecords(QDomDocument &document, QDomElement &parent, const QString &listName,
                                           const QString &recordName, DataSet &rows)
{
    // Appended before the check below, so an inactive or empty dataset still yields its empty list
    // element.
    QDomElement list = document.createElement(listName);
    parent.appendChild(list);
    if (!rows.isActive())
        return;
    for (rows.first(); !rows.eof(); rows.next()) {
        QDomElement record = document.createElement(recordName);
        appendColumns(document, record, rows);
        list.appendChild(record);
    }
}

QDomDocument ProfileXmlFileExporter::Document(qint64 profileNo, DataSet &profile, DataSet &addresses,
                                              DataSet &communications)
{
    QDomDocument document;
    document.appendChild(
        document.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = document.createElement(QStringLiteral("ProfileExport"));
    root.setAttribute(QStringLiteral("Version"), 1);
    document.appendChild(root);
    QDomElement record = document.createElement(QStringLiteral("Profile"));
    record.setAttribute(QStringLiteral("ProfileNo"), QString::number(profileNo));
    // QDomElement is a handle to a shared node, so columns added to `record` after this still land
    // in the tree.
    root.appendChild(record);
    if (profile.isActive() && !profile.isEmpty()) {
        profile.first();
        appendColumns(document, record, profile);
    }
    appendRecords(document, record, QStringLiteral("Addresses"), QStringLiteral("Address"), addresses);
    appendRecords(document, record, QStringLiteral("Communications"), QStringLiteral("Communication"), communications);
    return document;
}

int ProfileXmlFileExporter::Export(const ProfileXmlExportRequest &request, QString &errorText)
{
    // With the prefix "/out/prof42_" at 14:30:07.123 on 5 March 2024 this gives
    // "/out/prof42_20240305143007123.xml".
    const QString target = request.outputPrefix
                           + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"))
                           + QStringLiteral(".xml");
    QByteArray bytes;
    try {
        // Thrown so that a missing connection takes the same path as a failed load: text, log
        // line, code 1.
        if (!request.connection)
            throw Exception(QStringLiteral("No database connection."));
        auto profile = CreateClientDM<TdmProfileClient>(request.connection);
        profile->LoadProfile(request.profileNo, false);
        // Serialised inside the block because the datasets are reached through `profile`, which
        // goes out of scope with it.
        bytes = Document(request.profileNo, profile->GetMainQueryDataset(), profile->dsAddress(),
                         profile->dsProfileCommun())
                    .toByteArray(2);
    } catch (const std::exception &error) {
        errorText = QStringLiteral("Unable to read profile %1 for the XML export: %2")
                        .arg(request.profileNo)
                        .arg(messageOf(error));
        logLine(request.logFile, errorText);
        return 1;
    }
    const QString failure = writeWhole(bytes, target);
    if (!failure.isEmpty()) {
        errorText = QStringLiteral("Unable to write XML to \"%1\": %2").arg(QDir::toNativeSeparators(target), failure);
        logLine(request.logFile, errorText);
        return 2;
    }
    logLine(request.logFile, QStringLiteral("Profile %1 exported to \"%2\"").arg(request.profileNo).arg(target));
    return 0;
}

void RegisterProfileXmlExport()
{
    // Static, so the registered pointer stays valid after this function returns.
    static ProfileXmlFileExporter exporter;
    ProfileXmlExporter::SetInstance(&exporter);
}
