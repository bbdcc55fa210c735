/*
 * Keeps attachment names in the order they were added, stored as given and compared as plain text.
 */
#include "features/merge/client/mergeemailattachments.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

bool MergeEmailAttachments::Contains(const QString &fileName) const
{
    return m_names.contains(fileName, Qt::CaseInsensitive);
}

std::optional<QString> MergeEmailAttachments::Add(const QString &fileName)
{
    if (fileName.trimmed().isEmpty() || Contains(fileName))
        return std::nullopt;
    std::optional<QString> warning;
    QFile file(fileName);
    // Opened only as a probe; `file` closes itself on leaving the function. An existing file that
    // will not open is reported as possibly in use, a missing one as not found, in both cases
    // below the system's own error text.
    if (!file.open(QIODevice::ReadOnly)) {
        const QString advice = QFileInfo::exists(fileName)
            ? QCoreApplication::translate("MergeEmailAttachments",
                                          "Please make sure that the attachment file is not opened by any other application.")
            : QCoreApplication::translate("MergeEmailAttachments", "File not found");
        warning = file.errorString() + u'\n' + advice;
    }
    m_names << fileName;
    return warning;
}

bool MergeEmailAttachments::Remove(const QString &fileName)
{
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        if (m_names.at(i).compare(fileName, Qt::CaseInsensitive) == 0) {
            m_names.removeAt(i);
            return true;
        }
    }
    return false;
}
