// The Windows-1252 text files of the older import and export formats, read
// from disk line by line and each line split into fields (at a comma with
// quoted fields, and at a tab). Beyond not crashing:
// - no line holds a line break or a NUL, and the characters read one by one
//   are the file's text;
// - lines written and read again are the lines read;
// - a line split at a separator without quotes joins back to the line, at
//   most 1024 fields, each found again where its position says.
#include "data/parsestr.h"
#include "fuzzcheck.h"
#include "platform/ansicodepage.h"
#include "ui/textfileio.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

const QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString written(const QString &name, const QByteArray &bytes)
{
    const QString path = folder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    return path;
}

void checkSplit(const QString &line, QChar separator, QChar delimiter)
{
    ParseStr fields;
    fields.Parse(line, separator, delimiter);
    const QString scanned = line.left(line.indexOf(QChar(u'\0')) < 0 ? line.size() : line.indexOf(QChar(u'\0')));
    Fuzz::check(fields.FieldCount() >= 1 && fields.FieldCount() <= ParseStr::MaxFields, "1 to 1024 fields");
    QStringList parts;
    for (int i = 1; i <= fields.FieldCount(); ++i) {
        const QString field = fields.GetField(i);
        parts << field;
        if (!field.isEmpty()) {
            Fuzz::check(scanned.mid(fields.GetPos(i) - 1, field.size()) == field, "a field stands at its position");
        }
        const int found = fields.FindField(field);
        Fuzz::check(found >= 1 && found <= i, "a field is found at or before its place");
    }
    Fuzz::check(fields.GetField(0).isEmpty() && fields.GetField(fields.FieldCount() + 1).isEmpty(),
                "no field outside 1 to FieldCount");
    if (delimiter.isNull() && fields.FieldCount() < ParseStr::MaxFields) {
        Fuzz::check(parts.join(separator) == scanned, "fields join back to the line",
                    Fuzz::difference(scanned, parts.join(separator)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Fuzz::bytes(data, size);
    TTextFile file(QString{});
    file.Open(written(QStringLiteral("read.txt"), bytes));
    QString text = fromWindows1252(bytes);
    text.remove(QChar(u'\0'));
    QString chars;
    QChar ch;
    while (file.ReadChar(ch))
        chars += ch;
    Fuzz::check(chars == text, "the characters read are the file's text", Fuzz::difference(text, chars));

    QStringList lines;
    QString line;
    while (file.ReadStr(line, 0))
        lines << line;
    Fuzz::check(file.Eof() && lines.size() == file.Size(), "every line is read once");
    for (const QString &read : std::as_const(lines)) {
        Fuzz::check(!read.contains(u'\r') && !read.contains(u'\n') && !read.contains(QChar(u'\0')),
                    "a line holds no line break or NUL");
        checkSplit(read, u',', u'"');
        checkSplit(read, u',', QChar());
        checkSplit(read, u'\t', QChar());
    }

    const QString copyPath = folder().filePath(QStringLiteral("copy.txt"));
    {
        TTextFile copy(copyPath);
        for (const QString &read : std::as_const(lines))
            copy.WriteStr(read);
        copy.WriteStr(QString());
        copy.Close();
    }
    TTextFile again(QString{});
    again.Open(copyPath);
    QStringList expected = lines;
    expected << QString();
    Fuzz::check(again.Lines() == expected, "lines written and read again are the same");
    return 0;
}
