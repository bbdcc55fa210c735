#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

/**
 * A private temporary folder of the program (mode 0700, below the user's own
 * temporary folder) whose files are readable by the user only (mode 0600).
 * The folder goes with everything in it when its owner destroys it, or at
 * the latest when the program ends, so extracted files and exported
 * calendars never outlive the run.
 *
 * The folder is made when first needed; a name given for a file keeps only
 * its name part, so a stored name never chooses the folder.
 */
class PrivateTempDir
{
public:
    /// `prefix` starts the folder's name (e.g. "ics").
    explicit PrivateTempDir(const QString &prefix = QStringLiteral("TMP"));
    ~PrivateTempDir();
    Q_DISABLE_COPY_MOVE(PrivateTempDir)

    /// The folder with a trailing "/", made now when it does not exist yet; throws when it cannot be made.
    QString path();
    /// Whether the folder exists (made and not removed).
    bool exists() const;

    /**
     * A new empty file named after the name part of `fileName` (numbered
     * "name(1).ext" when that name is taken), created with mode 0600; answers
     * its path. A name without a file part raises "Invalid file path".
     */
    QString createFile(const QString &fileName);
    /// createFile, then `data` written into it; answers its path. A failed write throws.
    QString writeFile(const QString &fileName, const QByteArray &data);

    /// Removes the folder with its content now; a later path() makes a new one. Failures are ignored.
    void remove();

    /// Removes every private folder still alive; runs by itself when the program ends.
    static void removeAll();

private:
    QString m_prefix;
    QString m_path;
};
