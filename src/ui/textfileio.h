#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/**
 * A file read and written line by line, as the import and export code of the
 * older formats expects: the whole file is read at once as 8-bit Windows-1252
 * text, and the lines are written back, each ended by CR LF, only when
 * something was written.
 */
class TBaseFile
{
public:
    explicit TBaseFile(const QString &fileName);
    virtual ~TBaseFile();
    Q_DISABLE_COPY_MOVE(TBaseFile)

    const QString &FileName() const { return m_fileName; }
    int Size() const { return GetSize(); }
    // EOF is a C library macro, hence the spelling.
    bool Eof() const { return GetEOF(); }

    virtual int GetSize() const = 0;
    virtual bool GetEOF() const = 0;
    /// Writes what is pending; raises Exception when the file cannot be written.
    virtual void Close();
    virtual bool ReadStr(QString &s, int maxLen) = 0;
    /// Closes and deletes the file from disk.
    void Delete();

protected:
    QString m_fileName;
};

class TTextFile : public TBaseFile
{
public:
    /// A new, empty, unmodified object; nothing is read.
    explicit TTextFile(const QString &fileName);
    /// Writes pending lines (a failure is logged, as a destructor cannot report it).
    ~TTextFile() override;

    /// Reads the whole file; raises Exception when it cannot be read.
    void Open(const QString &fileName);
    /// Takes `text` as the file's contents.
    void Open(const QString &fileName, const QString &text);

    int GetSize() const override { return int(m_stringList.size()); }
    bool GetEOF() const override { return m_index >= m_stringList.size(); }
    void Close() override;

    /// The current line, then moves on; false and an empty text past the end. `maxLen` is not used.
    bool ReadStr(QString &s, int maxLen) override;
    bool ReadLongPStr(QString &s, int maxLen) { return ReadStr(s, maxLen); }
    /// `n` lines, each followed by CR LF.
    void ReadLines(QString &s, int n);
    /// The next character of the text as read; false at its end.
    bool ReadChar(QChar &ch);
    void Seek(int p) { m_index = p; }
    int Pos() const { return m_index; }

    void WriteStr(const QString &s);
    /// Appends to the last line, starting one when there is none.
    void Write(const QString &s);
    void WriteChar(QChar ch) { Write(QString(ch)); }
    void Flush() {}
    /// Raises Exception "Not Implemented".
    void Trunc();

    bool Modified() const { return m_modified; }
    const QStringList &Lines() const { return m_stringList; }

private:
    void load(const QString &text);

    QStringList m_stringList;
    int m_index = 0;
    int m_charIndex = 1;
    bool m_modified = false;
    QString m_text;
};
