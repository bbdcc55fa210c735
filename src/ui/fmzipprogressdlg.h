#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

/**
 * The window that shows the progress of zipping one file or unzipping an
 * archive. Errors of the archive pass to the caller; the window is closed
 * afterwards in every case.
 */
class TfmZipProgress : public QDialog
{
    Q_OBJECT

public:
    explicit TfmZipProgress(QWidget *parent = nullptr);

    /// Zips `fromFile` into `toFile`, replacing it, with the window shown.
    void CompressFile(const QString &fromFile, const QString &toFile);
    /// Extracts every entry of `zipFile` into the folder part of `baseDir`.
    void DecompressFile(const QString &baseDir, const QString &zipFile, bool showStatus);
    /// Whether an entry's file name (without folder) equals that of `fileName`, ignoring case.
    bool ZipContainsFile(const QString &zipFile, const QString &fileName);

    QLabel *stFileName() const { return m_fileName; }
    QProgressBar *G() const { return m_gauge; }

private:
    void percentDone(int percent);

    QLabel *m_fileName;
    QProgressBar *m_gauge;
};
