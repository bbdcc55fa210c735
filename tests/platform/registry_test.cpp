/*
 * Exercises a registry kept in JSON files, with one store for the user and one for the machine.
 * Each test opens a SettingsSandbox first, so that the stores lie in folders of its own, and then
 * works through the static Registry functions. The tests cover typed values, key and name
 * matching, file modes, failures and writers on several threads. Some look past the interface at
 * the store file itself, using its mode, bytes, inode and modification time to tell whether and
 * how it was written.
 */
#include "platform/registry.h"

#include "common/settingssandbox.h"

#include <QFile>
#include <QDateTime>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>
#include <vector>

namespace {

// The tests can share this key because each has its own sandbox and so its own stores.
const QString kKey = QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\TEST");

// Gives the permission bits without the file type. A file that cannot be examined gives 0, which
// matches none of the modes expected here.
unsigned modeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

// The three typed reads a value is tried with; accepts() tells which should succeed and readAs()
// performs them.
enum class Read { String, DWord, Binary };

// Which typed read accepts which stored type.
bool accepts(Read read, RegDataType type)
{
    switch (read) {
    // Both text types pass the same read, which returns expand strings as stored: %HOME%/x comes
    // back with the variable name still in it.
    case Read::String: return type == RegDataType::String || type == RegDataType::ExpandString;
    case Read::DWord: return type == RegDataType::DWord;
    case Read::Binary: return type == RegDataType::Binary;
    }
    // Reached only for a value outside the three enumerators, since each case above returns.
    return false;
}

// Reads the value with the given typed read and returns it as a RegistryValue
// of the stored type, so round trips compare whole values.
RegistryValue readAs(Read read, RegistryRoot root, const QString &name, RegDataType storedType)
{
    // A wrong type has to raise RegistryError inside the Registry call, before value() is reached.
    // A missing value would instead make value() throw std::bad_optional_access, which the test
    // below does not catch.
    switch (read) {
    case Read::String: {
        const QString text = Registry::readString(root, kKey, name).value();
        // readString() returns bare text, so the stored type has to be added again, or an expand
        // string would never compare equal to what was written.
        return storedType == RegDataType::ExpandString ? RegistryValue::fromExpandString(text)
                                                       : RegistryValue::fromString(text);
    }
    case Read::DWord: return RegistryValue::fromDWord(Registry::readDWord(root, kKey, name).value());
    case Read::Binary: return RegistryValue::fromBinary(Registry::readBinary(root, kKey, name).value());
    }
    return {};
}

TEST(Registry, typed_values_round_trip_and_refuse_every_other_typed_read)
{
    SettingsSandbox sandbox;
    // The cases sit at the edges of each type. Empty text and empty binary must come back as
    // values and not as missing ones, the largest dword needs all 32 bits, and the binary bytes
    // carry an explicit length because they begin with a zero byte.
    const struct
    {
        const char *name;
        RegistryValue value;
    } cases[] = {
        {"text", RegistryValue::fromString(QStringLiteral("Grüße \"quoted\" \\ back"))},
        {"empty text", RegistryValue::fromString(QString())},
        {"digits as text", RegistryValue::fromString(QStringLiteral("1"))},
        {"expand text", RegistryValue::fromExpandString(QStringLiteral("%HOME%/x"))},
        {"dword zero", RegistryValue::fromDWord(0)},
        {"dword max", RegistryValue::fromDWord(0xFFFFFFFFu)},
        {"binary", RegistryValue::fromBinary(QByteArray("\x00\x01\xff\x7f", 4))},
        {"empty binary", RegistryValue::fromBinary(QByteArray())},
    };
    // The two roots lead to separate stores, so each has to pass the whole table.
    for (RegistryRoot root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        // All values are written before the first is read, so a write that damaged a neighbouring
        // value would show up below.
        for (const auto &c : cases)
            Registry::writeValue(root, kKey, QString::fromUtf8(c.name), c.value);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            const QString name = QString::fromUtf8(c.name);
            EXPECT_EQ(Registry::readValue(root, kKey, name), c.value);
            // A dword, for instance, must be returned by the DWord read and refused by the String
            // and Binary reads.
            for (Read read : {Read::String, Read::DWord, Read::Binary}) {
                SCOPED_TRACE(static_cast<int>(read));
                if (accepts(read, c.value.type)) {
                    EXPECT_EQ(readAs(read, root, name, c.value.type), c.value);
                    continue;
                }
                try {
                    readAs(read, root, name, c.value.type);
                    // This failure does not end the test, so the remaining combinations are still
                    // tried.
                    ADD_FAILURE() << "read with another type did not raise";
                } catch (const RegistryError &error) {
                    EXPECT_EQ(error.kind(), RegistryError::Kind::InvalidDataType);
                    EXPECT_EQ(error.message(), QStringLiteral("Invalid data type for '%1'").arg(name));
                }
            }
        }
    }
}

TEST(Registry, keys_and_value_names_ignore_letter_case_and_extra_backslashes)
{
    SettingsSandbox sandbox;
    // The leading, doubled and trailing backslashes add no empty key names: this is the same key
    // as Software\Velor\Mixed. The parents are created along with it.
    Registry::writeString(HKEY_CURRENT_USER, QStringLiteral("\\Software\\Velor\\\\Mixed\\"),
                          QStringLiteral("Value"), QStringLiteral("first"));
    EXPECT_TRUE(Registry::keyExists(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\VELOR\\MIXED")));
    EXPECT_TRUE(Registry::keyExists(HKEY_CURRENT_USER, QStringLiteral("software\\velor")));
    // Key names match as a whole, so a mere beginning of Mixed is not found.
    EXPECT_FALSE(Registry::keyExists(HKEY_CURRENT_USER, QStringLiteral("software\\velor\\mix")));
    EXPECT_EQ(Registry::readString(HKEY_CURRENT_USER, QStringLiteral("software\\VELOR\\mixed"),
                                   QStringLiteral("VALUE")),
              QStringLiteral("first"));

    // Rewriting under another spelling replaces the one value, type and all.
    Registry::writeDWord(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\VELOR\\MIXED"),
                         QStringLiteral("value"), 7);
    // The value is listed once and under its latest spelling, although it was first written as
    // Value.
    EXPECT_EQ(Registry::valueNames(HKEY_CURRENT_USER, QStringLiteral("Software\\Velor\\Mixed")),
              QStringList{QStringLiteral("value")});
    EXPECT_EQ(Registry::readDWord(HKEY_CURRENT_USER, QStringLiteral("Software\\Velor\\Mixed"),
                                  QStringLiteral("Value")),
              7u);
    // Unlike a value name, a key keeps the spelling it was created with: Velor stays, though VELOR
    // was written later.
    EXPECT_EQ(Registry::subKeyNames(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE")),
              QStringList{QStringLiteral("Velor")});
}

TEST(Registry, missing_keys_and_values_read_as_nothing_and_create_nothing)
{
    SettingsSandbox sandbox;
    // A missing key gives an empty optional and no exception, even while there is no store file at
    // all.
    EXPECT_FALSE(Registry::readString(HKEY_CURRENT_USER, kKey, QStringLiteral("NONE")).has_value());
    EXPECT_FALSE(Registry::readDWord(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("NONE")).has_value());
    EXPECT_FALSE(Registry::valueExists(HKEY_CURRENT_USER, kKey, QStringLiteral("NONE")));
    EXPECT_FALSE(Registry::keyExists(HKEY_CURRENT_USER, kKey));
    // The reads and checks above must not have created the file.
    EXPECT_FALSE(QFileInfo::exists(Registry::storeFileName(HKEY_CURRENT_USER)));

    // A key can exist without values, so from here keyExists() and valueExists() differ for the
    // same key.
    Registry::createKey(HKEY_CURRENT_USER, kKey);
    EXPECT_TRUE(Registry::keyExists(HKEY_CURRENT_USER, kKey));
    EXPECT_FALSE(Registry::valueExists(HKEY_CURRENT_USER, kKey, QStringLiteral("NONE")));
}

TEST(Registry, user_store_lies_under_the_config_folder_readable_by_the_owner_only)
{
    SettingsSandbox sandbox;
    Registry::writeString(HKEY_CURRENT_USER, kKey, QStringLiteral("A"), QStringLiteral("x"));
    const QString fileName = Registry::storeFileName(HKEY_CURRENT_USER);
    EXPECT_EQ(fileName, sandbox.userConfigFolder() + QStringLiteral("/kestrovane/registry.json"));
    EXPECT_EQ(modeOf(fileName), 0600u);
    // The folder is closed to others as well, so they cannot even list what is in it.
    EXPECT_EQ(modeOf(QFileInfo(fileName).absolutePath()), 0700u);

    // Rewriting keeps the mode even when the file had been opened up meanwhile.
    QFile::setPermissions(fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                        | QFileDevice::ReadOther);
    // The file stands at 0604 before this write, so the write itself has to bring the mode back to
    // 0600.
    Registry::writeString(HKEY_CURRENT_USER, kKey, QStringLiteral("B"), QStringLiteral("y"));
    EXPECT_EQ(modeOf(fileName), 0600u);
}

TEST(Registry, machine_store_that_cannot_be_written_raises_and_still_reads)
{
    SettingsSandbox sandbox;
    Registry::writeString(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("PATH"), QStringLiteral("/srv/reports"));
    EXPECT_EQ(Registry::storeFileName(HKEY_LOCAL_MACHINE), sandbox.machineFolder() + QStringLiteral("/registry.json"));

    // A folder below a plain file can never be written, whoever runs the test.
    QFile blocker(sandbox.path() + QStringLiteral("/blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The variable is consulted again by later calls, so changing it moves the machine store in
    // the middle of the test. The new folder would lie below a plain file and therefore cannot be
    // created.
    qputenv("KESTROVANE_MACHINE_CONFIG", QFile::encodeName(blocker.fileName() + QStringLiteral("/etc")));
    // A store that is not there reads as having no value; only the write below raises.
    EXPECT_FALSE(Registry::readString(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("PATH")).has_value());
    try {
        Registry::writeString(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("PATH"), QStringLiteral("x"));
        ADD_FAILURE() << "write to an unwritable machine store did not raise";
    } catch (const RegistryError &error) {
        // The kind separates a failed write from a type mismatch, which uses the same exception
        // class.
        EXPECT_EQ(error.kind(), RegistryError::Kind::WriteFailed);
        EXPECT_TRUE(error.message().contains(QStringLiteral("machine-wide"))) << error.what();
    }

    // Pointing back to the first folder shows that the failed write left the value there alone.
    qputenv("KESTROVANE_MACHINE_CONFIG", QFile::encodeName(sandbox.machineFolder()));
    EXPECT_EQ(Registry::readString(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("PATH")), QStringLiteral("/srv/reports"));
}

TEST(Registry, classes_root_is_the_classes_key_of_the_machine_store)
{
    SettingsSandbox sandbox;
    // This root has no store of its own: .rpt written here is found as SOFTWARE\CLASSES\.RPT below
    // HKEY_LOCAL_MACHINE, again without regard to case.
    Registry::writeString(HKEY_CLASSES_ROOT, QStringLiteral(".rpt"), QString(), QStringLiteral("Report"));
    EXPECT_EQ(Registry::readString(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\CLASSES\\.RPT"), QString()),
              QStringLiteral("Report"));
    // The user store must not have gained the key as a side effect.
    EXPECT_FALSE(Registry::keyExists(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\Classes")));
}

TEST(Registry, deleting_a_key_takes_its_subkeys_and_values_but_not_its_siblings)
{
    SettingsSandbox sandbox;
    // A and AB are siblings whose names begin alike. Deleting by plain text prefix would take AB
    // along with A, so the match has to end at a backslash or at the end of the name.
    Registry::writeString(HKEY_CURRENT_USER, kKey + QStringLiteral("\\A\\B"), QStringLiteral("V"), QStringLiteral("1"));
    Registry::writeString(HKEY_CURRENT_USER, kKey + QStringLiteral("\\AB"), QStringLiteral("V"), QStringLiteral("2"));
    // The lower-case spelling has to find A, and B below it has to go as well.
    EXPECT_TRUE(Registry::deleteKey(HKEY_CURRENT_USER, kKey + QStringLiteral("\\a")));
    EXPECT_FALSE(Registry::keyExists(HKEY_CURRENT_USER, kKey + QStringLiteral("\\A\\B")));
    EXPECT_EQ(Registry::readString(HKEY_CURRENT_USER, kKey + QStringLiteral("\\AB"), QStringLiteral("V")),
              QStringLiteral("2"));
    // The result tells whether there was something to delete, so the second call returns false.
    EXPECT_FALSE(Registry::deleteKey(HKEY_CURRENT_USER, kKey + QStringLiteral("\\A")));

    EXPECT_TRUE(Registry::deleteValue(HKEY_CURRENT_USER, kKey + QStringLiteral("\\AB"), QStringLiteral("v")));
    EXPECT_FALSE(Registry::deleteValue(HKEY_CURRENT_USER, kKey + QStringLiteral("\\AB"), QStringLiteral("v")));
    // Removing its last value leaves the key in place.
    EXPECT_TRUE(Registry::keyExists(HKEY_CURRENT_USER, kKey + QStringLiteral("\\AB")));
}

TEST(Registry, damaged_file_raises_and_is_not_overwritten)
{
    SettingsSandbox sandbox;
    // Creates the store file and its folder, which the raw open below needs.
    Registry::createKey(HKEY_CURRENT_USER, kKey);
    const QString fileName = Registry::storeFileName(HKEY_CURRENT_USER);
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The JSON breaks off inside the array, so it cannot be parsed.
    file.write("{\"version\": 1, \"keys\": [");
    file.close();

    // Damage must not pass for an empty store. If it did, the write below would start from nothing
    // and replace whatever could still be recovered from the file.
    EXPECT_THROW(Registry::readString(HKEY_CURRENT_USER, kKey, QStringLiteral("A")), RegistryError);
    EXPECT_THROW(Registry::writeString(HKEY_CURRENT_USER, kKey, QStringLiteral("A"), QStringLiteral("x")),
                 RegistryError);
    // The same bytes as before show that the refused write did not touch the file.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("{\"version\": 1, \"keys\": ["));
}

// All threads change the same store file. A writer has to hold others off from its read of the
// store to the end of its write; otherwise two could start from the same content and the later one
// would drop the other's value.
TEST(Registry, concurrent_writers_lose_no_value)
{
    SettingsSandbox sandbox;
    constexpr int kThreads = 4;
    constexpr int kWritesEach = 10;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value, because the loop goes on changing t while the
        // threads run.
        threads.emplace_back([t] {
            for (int i = 0; i < kWritesEach; ++i)
                Registry::writeDWord(HKEY_CURRENT_USER, kKey, QStringLiteral("T%1_%2").arg(t).arg(i),
                                     static_cast<quint32>(t * 1000 + i));
        });
    }
    // Every thread has to finish before the values are counted, and a std::thread destroyed
    // unjoined would end the process.
    for (std::thread &thread : threads)
        thread.join();

    // Four threads with ten names each make 40 values, as no two names are the same.
    EXPECT_EQ(Registry::valueNames(HKEY_CURRENT_USER, kKey).size(), kThreads * kWritesEach);
    // The number encodes its writer: thread 3 and write 9 give 3 * 1000 + 9 = 3009.
    EXPECT_EQ(Registry::readDWord(HKEY_CURRENT_USER, kKey, QStringLiteral("T3_9")), 3009u);
}

TEST(Registry, reads_see_every_write_of_this_or_another_writer_at_once_and_an_existing_key_is_not_written)
{
    SettingsSandbox sandbox;
    Registry::writeString(HKEY_CURRENT_USER, kKey, QStringLiteral("A"), QStringLiteral("first"));
    const QString file = Registry::storeFileName(HKEY_CURRENT_USER);
    // Writes from a second thread and joins it before returning. The join makes the write complete
    // for the caller and keeps the captured references valid while the thread uses them.
    const auto elsewhereWrites = [](const QString &name, const QString &value) {
        std::thread([&] { Registry::writeString(HKEY_CURRENT_USER, kKey, name, value); }).join();
    };
    // Besides checking the value, this read leaves a parsed copy behind, which the write from the
    // other thread then makes out of date.
    EXPECT_EQ(Registry::readString(HKEY_CURRENT_USER, kKey, QStringLiteral("A")), QStringLiteral("first"));
    // The parsed file is kept between reads; a change from elsewhere is seen by the next read.
    elsewhereWrites(QStringLiteral("A"), QStringLiteral("elsewhere"));
    EXPECT_EQ(Registry::readString(HKEY_CURRENT_USER, kKey, QStringLiteral("A")), QStringLiteral("elsewhere"));
    Registry::writeString(HKEY_CURRENT_USER, kKey, QStringLiteral("B"), QStringLiteral("own"));
    EXPECT_EQ(Registry::readString(HKEY_CURRENT_USER, kKey, QStringLiteral("B")), QStringLiteral("own"));

    // A file written over in place, as another program might, is read again too.
    {
        QFile raw(file);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        QByteArray text = raw.readAll();
        // The file is closed before it is opened again for writing; QFile does not open a file
        // that is already open.
        raw.close();
        // The file is truncated and refilled, so its inode stays the same and cannot by itself
        // reveal the change. The new text is two bytes longer, so the size does differ.
        text.replace("\"own\"", "\"owned\"");
        ASSERT_TRUE(raw.open(QIODevice::WriteOnly | QIODevice::Truncate));
        raw.write(text);
    }
    EXPECT_EQ(Registry::readString(HKEY_CURRENT_USER, kKey, QStringLiteral("B")), QStringLiteral("owned"));

    // A key that exists is not written again.
    const auto inode = [&file] {
        // A write that changes something puts a new file in place of the old one, so an unchanged
        // inode means that no write took place.
        struct stat info {};
        ::stat(QFile::encodeName(file).constData(), &info);
        return info.st_ino;
    };
    const QDateTime written = QFileInfo(file).lastModified();
    const ino_t before = inode();
    // The key already exists, so this has to return without replacing the file; the inode and the
    // modification time both confirm it.
    Registry::createKey(HKEY_CURRENT_USER, kKey);
    EXPECT_EQ(inode(), before);
    EXPECT_EQ(QFileInfo(file).lastModified(), written);
    EXPECT_EQ(Registry::valueNames(HKEY_CURRENT_USER, kKey).size(), 2);
}

TEST(Registry, several_values_are_written_at_once_and_an_unchanged_store_is_not_written_again)
{
    SettingsSandbox sandbox;
    const QString file = Registry::storeFileName(HKEY_CURRENT_USER);
    const auto inode = [&file] {
        struct stat info {};
        // Gives 0 when there is no file, so a missing store is not mistaken for an unchanged one.
        return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    // WIDTH starts as text so that the batch below has to change its type as well as its value.
    Registry::writeString(HKEY_CURRENT_USER, kKey, QStringLiteral("WIDTH"), QStringLiteral("wide"));
    const QList<std::pair<QString, RegistryValue>> values{{QStringLiteral("LEFT"), RegistryValue::fromDWord(10)},
                                                          {QStringLiteral("WIDTH"), RegistryValue::fromDWord(640)}};
    const QString deeper = kKey + QStringLiteral("\\FORM");
    // The deeper key does not exist yet and is created by the batch. It lies below the key that
    // already holds WIDTH, which must not be affected by it.
    Registry::writeValues(HKEY_CURRENT_USER, deeper, values);
    Registry::writeValues(HKEY_CURRENT_USER, kKey, values);
    EXPECT_EQ(Registry::readDWord(HKEY_CURRENT_USER, kKey, QStringLiteral("WIDTH")), 640u) << "another type is replaced";
    for (const QString &key : {kKey, deeper}) {
        EXPECT_EQ(Registry::readDWord(HKEY_CURRENT_USER, key, QStringLiteral("left")), 10u);
        // Names do not come in the order of writing: WIDTH was in the first key before LEFT, yet
        // LEFT is listed first in both keys.
        EXPECT_EQ(Registry::valueNames(HKEY_CURRENT_USER, key), (QStringList{QStringLiteral("LEFT"), QStringLiteral("WIDTH")}));
    }

    // Taken after both batches, so the next one repeats exactly what the store already holds.
    const ino_t written = inode();
    Registry::writeValues(HKEY_CURRENT_USER, kKey, values);
    EXPECT_EQ(inode(), written) << "nothing changed, nothing written";
    // A batch changes only the values it names, so WIDTH keeps its 640.
    Registry::writeValues(HKEY_CURRENT_USER, kKey, {{QStringLiteral("LEFT"), RegistryValue::fromDWord(11)}});
    // One changed value is enough for a new file, which also shows that the inode is a fit sign of
    // a write.
    EXPECT_NE(inode(), written);
    EXPECT_EQ(Registry::readDWord(HKEY_CURRENT_USER, kKey, QStringLiteral("LEFT")), 11u);
    EXPECT_EQ(Registry::readDWord(HKEY_CURRENT_USER, kKey, QStringLiteral("WIDTH")), 640u);
}

} // namespace
