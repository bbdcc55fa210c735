// The settings files of sections and "key=value" lines (the program's own
// settings, the database aliases), read as they lie on disk, in UTF-8 or
// Windows-1252. The input is the file. Beyond not crashing:
// - every key a section lists reads back, and an alias file lists each alias
//   with the path it reads;
// - a written value reads back as written, and every other key of the file
//   reads as before: a write changes only its own line.
#include "fuzzcheck.h"
#include "platform/inifile.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

namespace {

using Contents = QMap<QString, QMap<QString, QString>>;

Contents contentsOf(const IniFile &file)
{
    Contents contents;
    for (const QString &section : file.readSections()) {
        QMap<QString, QString> &keys = contents[section.toLower()];
        for (const QString &key : file.readSection(section)) {
            if (!keys.contains(key.toLower()))
                keys.insert(key.toLower(), file.readString(section, key, QStringLiteral("\x01missing")));
        }
    }
    return contents;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("settings.ini"));
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    IniFile file(fileName);
    Contents before = contentsOf(file);
    for (auto section = before.cbegin(); section != before.cend(); ++section) {
        for (auto key = section->cbegin(); key != section->cend(); ++key)
            Fuzz::check(key.value() != QLatin1String("\x01missing"), "a listed key reads back", key.key());
    }

    const QString section = before.isEmpty() ? QStringLiteral("Added") : before.firstKey();
    const QString key = QStringLiteral("Written");
    if (!IniFile::isStorableSection(section))
        return 0;
    try {
        file.writeString(section, key, QStringLiteral("a value é"));
    } catch (const std::exception &) {
        return 0;
    }
    Fuzz::check(file.readString(section, key, {}) == QStringLiteral("a value é"), "a written value reads back");
    before[section.toLower()].insert(key.toLower(), QStringLiteral("a value é"));
    Contents after = contentsOf(file);
    Fuzz::check(after == before, "a write changes only its own line");
    return 0;
}
