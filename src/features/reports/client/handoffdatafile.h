#pragma once

#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>

/// One profile's line of the File Handoff data file, its fields as they are written.
struct HandoffProfileRow
{
    static constexpr int ProfileInfoCount = 14;
    static constexpr int MarketingCount = 7;

    QString branchId;
    QString interfaceId;
    qint64 profileNo = 0;
    /// Title, names, salutation, the seven address fields, primary phone, e-mail and fax.
    std::array<QString, ProfileInfoCount> profileInfo;
    std::array<QString, MarketingCount> marketing;
};

/**
 * The File Handoff data file: tab-delimited lines ended by CR LF in the
 * Windows code page, a header and one line per profile, with or without the
 * fourteen profile columns.
 */
class HandoffDataFile
{
public:
    HandoffDataFile(QString path, bool includeProfileInfo);
    ~HandoffDataFile();

    /// Creates the file and writes the header line; a file that cannot be written raises its error.
    void open();
    void write(const HandoffProfileRow &row);
    void close();
    int count() const { return m_count; }

    static QStringList headerColumns(bool includeProfileInfo);
    static QString lineOf(const HandoffProfileRow &row, bool includeProfileInfo);

    /**
     * `folder` + "Submit_" + the branch ID with its blanks as "_" + ".txt"; a
     * branch ID that would leave the folder ("/", "\", "..") or is blank
     * raises "Invalid file name.".
     */
    static QString emailFileName(const QString &folder, const QString &branchId);
    /// The profile's branch ID where it has one, else the default chosen in the wizard.
    static QString branchIdFor(const QString &profileBranchId, const QString &defaultBranchId);
    /**
     * The address use that gives the address fields for choice `choice` of
     * "Use Profile Address:" (1 primary, 2 bill to, 3 ship to, 4 secondary, 5
     * alternate); the first choice is the secondary address while one is used
     * in the chosen month. Any other choice raises.
     */
    static int addressTypeFor(int choice, bool secondaryInMonth);
    /// The values of the codes of `category` (pairs of category and value, in the profile's order) joined by `subDelimiter`; none for category 0.
    static QString marketingField(const QList<QPair<qint64, QString>> &codes, qint64 category,
                                  const QString &subDelimiter);

private:
    void writeLine(const QString &text);

    QString m_path;
    bool m_includeProfileInfo;
    QFile m_file;
    int m_count = 0;
};
