#pragma once

#include <QFile>
#include <QString>

/**
 * The files of an import run besides the document: the re-importable error
 * document (".ERR"), the copy of the profile being read ("_TEMP.ERR") and the
 * run log, with the value rule the readers share.
 *
 * The error document and the profile copy are the user's alone (mode 0600)
 * and hold no card number in clear and no web password: card numbers are
 * written masked, a WEBPASSWORD element is left out.
 */
namespace XmlImport {

/**
 * A leaf's value as the readers take it: trimmed of blanks and control
 * characters; a text of one character per UTF-8 byte (every code at most
 * 0xFF, and those bytes valid UTF-8) is read as the characters they encode.
 */
QString DecodeValue(const QString &text);
/// The text with "&", "<", ">", "'" and '"' written as entities, the ampersand first.
QString EscapeXmlText(const QString &text);
/// A comment "<!--text-->" with every "--" of the text made a blank, and a blank after a last "-".
QString XmlComment(const QString &text);

/// `path` with its extension (from the last "." of the file name) replaced by `extension`.
QString WithExtension(const QString &path, const QString &extension);

/// A file created anew, readable and writable by the user alone.
bool CreatePrivateFile(QFile &file);

/**
 * The error document: its head with the source's version, then one copied
 * profile after another, each behind a comment with the run's message at
 * the time. UTF-8, with no line breaks of its own.
 */
class ErrorDocument
{
public:
    /// Creates the file anew and writes its head; false when it cannot be created.
    bool open(const QString &path, const QString &version);
    void addProfile(const QString &message, const QString &profileCopy);
    /// Writes the closing tag and closes the file; nothing when it is not open.
    void close();
    bool isOpen() const { return m_file.isOpen(); }

private:
    QFile m_file;
};

/**
 * The profile being read, element by element, as the error document takes it:
 * start tags as they come, each value escaped ahead of its end tag, comments
 * where an element failed. Begun anew at every profile.
 */
class ProfileCopy
{
public:
    void setPath(const QString &path) { m_path = path; }
    const QString &path() const { return m_path; }

    /// Empties the copy for the next profile; false when the file cannot be made.
    bool begin();
    void startElement(const QString &name);
    /// The end tag of `name` after its decoded value.
    void endElement(const QString &name, const QString &value);
    void comment(const QString &text);
    /// What the copy holds.
    QString text() const;
    /// Closes and deletes the file.
    void remove();

private:
    void write(const QString &text);

    QString m_path;
    QFile m_file;
    /// Depth inside an element that is left out of the copy, 0 outside one.
    int m_leftOut = 0;
};

/// The run log: appended to (created when missing), one line a call; "\r\n" in a text breaks its line.
class ImportLog
{
public:
    /// No name: no log, and every line goes nowhere. False when the named log cannot be opened.
    bool open(const QString &path);
    void line(const QString &text = {});
    void close();

private:
    QFile m_file;
};

} // namespace XmlImport
