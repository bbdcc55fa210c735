#pragma once

#include <QString>
#include <QStringList>

/**
 * A settings file of sections and "key=value" lines, in place of the Windows
 * profile-file routines.
 *
 * Section and key names compare without regard to letter case; names (also
 * those passed in) and values are taken trimmed of surrounding blanks; lines starting with ";" are
 * comments; of repeated sections or keys the first counts. Every call reads
 * the file as it is on disk, so several programs may share one file; a write
 * re-reads it under a lock file (when the folder allows one), changes only its
 * own line and replaces the file, keeping all other lines as they were. A
 * missing or unreadable file reads as empty. Files are written in UTF-8; one
 * that is not valid UTF-8 is read as Windows-1252.
 */
class IniFile
{
public:
    explicit IniFile(QString fileName);

    const QString &fileName() const { return m_fileName; }
    bool exists() const;

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    /// Decimal text; any other text gives the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    /// A number, anything but 0 being true; any other text gives the default.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    /// The key names of the section in file order.
    QStringList readSection(const QString &section) const;
    QStringList readSections() const;

    /**
     * Writes the value, adding the key at the end of its section or the
     * section at the end of the file. Raises Exception "Unable to write to
     * <file>" when the file cannot be written, and Exception when a name or the
     * value could not be read back as written (see isStorable...).
     */
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    /// Writes "1" or "0".
    void writeBool(const QString &section, const QString &key, bool value);

    /// Nothing is written when there is nothing to delete.
    void deleteKey(const QString &section, const QString &key);
    void eraseSection(const QString &section);

    /// Not empty, and no line break or "]": the name reads back as a section.
    static bool isStorableSection(const QString &section);
    /// Not empty, no line break or "=", not starting with "[" or ";".
    static bool isStorableKey(const QString &key);
    /// No line break.
    static bool isStorableValue(const QString &value);

private:
    QString m_fileName;
};
