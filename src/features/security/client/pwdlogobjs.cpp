#include "features/security/client/pwdlogobjs.h"

#include "data/passwordhash.h"
#include "platform/ansicodepage.h"
#include "platform/registry.h"
#include "util/registryfuncs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QtEndian>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <optional>

namespace {

const QString StartMarker = QStringLiteral("STARTOFPWDFILE");
const QString EndMarker = QStringLiteral("ENDOFPWDFILE");
const QString ArchiveFolderName = QStringLiteral("VELORPWDARCHIVE");

const QString InstallationKey = QStringLiteral("Software\\VELOR\\KSPLUS");
const QString SecretValueName = QStringLiteral("PasswordArchiveSecret");
const QString Version1KeyValueName = QStringLiteral("PasswordArchiveKey");
// The archive key earlier installations wrote their recovery files with.
const char DefaultVersion1Key[] = "4B5350574441524348495645314B4559";

enum Tag : quint8 {
    TagInt8 = 2,
    TagInt16 = 3,
    TagInt32 = 4,
    TagShortString = 6,
    TagLongString = 12,
    TagDateTime = 17,
    TagWideString = 18,
    TagUtf8String = 20,
};

// Version-2 cipher: AES-256-GCM, its key from scrypt.
constexpr int EncryptTypeRijndael = 0;
constexpr int EncryptTypeAes256Gcm = 1;
constexpr int ScryptLogN = 14;
constexpr int ScryptR = 8;
constexpr int ScryptP = 1;
constexpr int MaxScryptLogN = 20; // a file asking for more memory is not ours
constexpr int SaltLength = 16;
constexpr int NonceLength = 12;
constexpr int GcmTagLength = 16;
constexpr int AesKeyLength = 32;

[[noreturn]] void invalidFile()
{
    throw EPasswordFileException(QStringLiteral("Invalid pwd file"));
}

// Reads the tagged values; any short read or unexpected tag makes the file invalid.
class PwdValueReader
{
public:
    explicit PwdValueReader(const QByteArray &data) : m_data(data) {}

    qsizetype position() const { return m_pos; }

    qint64 readInteger()
    {
        switch (readByte()) {
        case TagInt8:
            return qint8(readByte());
        case TagInt16:
            return qFromLittleEndian<qint16>(take(2).constData());
        case TagInt32:
            return qFromLittleEndian<qint32>(take(4).constData());
        default:
            invalidFile();
        }
    }

    QString readString()
    {
        switch (readByte()) {
        case TagShortString:
            return fromWindows1252(take(readByte()));
        case TagLongString:
            return fromWindows1252(take(readLength(1)));
        case TagWideString: {
            const QByteArray units = take(readLength(2));
            QString text(units.size() / 2, Qt::Uninitialized);
            for (qsizetype i = 0; i < text.size(); ++i)
                text[i] = QChar(qFromLittleEndian<quint16>(units.constData() + 2 * i));
            return text;
        }
        case TagUtf8String:
            return QString::fromUtf8(take(readLength(1)));
        default:
            invalidFile();
        }
    }

    QDateTime readDateTime()
    {
        if (peekByte() != TagDateTime)
            return RegDoubleToDateTime(double(readInteger()));
        readByte();
        return RegDoubleToDateTime(qFromLittleEndian<double>(take(8).constData()));
    }

private:
    quint8 peekByte() const
    {
        if (m_pos >= m_data.size())
            invalidFile();
        return quint8(m_data.at(m_pos));
    }

    quint8 readByte()
    {
        const quint8 value = peekByte();
        ++m_pos;
        return value;
    }

    qsizetype readLength(int unitSize)
    {
        const quint32 length = qFromLittleEndian<quint32>(take(4).constData());
        if (length > quint32(m_data.size()) / quint32(unitSize))
            invalidFile();
        return qsizetype(length) * unitSize;
    }

    QByteArray take(qsizetype count)
    {
        if (count < 0 || count > m_data.size() - m_pos)
            invalidFile();
        const QByteArray part = m_data.mid(m_pos, count);
        m_pos += count;
        return part;
    }

    const QByteArray &m_data;
    qsizetype m_pos = 0;
};

class PwdValueWriter
{
public:
    QByteArray data() const { return m_data; }

    void writeInteger(qint64 value)
    {
        if (value >= -128 && value <= 127) {
            m_data.append(char(TagInt8)).append(char(qint8(value)));
        } else if (value >= -32768 && value <= 32767) {
            m_data.append(char(TagInt16));
            appendLittleEndian(qint16(value));
        } else {
            m_data.append(char(TagInt32));
            appendLittleEndian(qint32(value));
        }
    }

    // The smallest form that holds the text, as the readers of every version expect it.
    void writeString(const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        if (!text.isEmpty() && utf8.size() < 2 * text.size()) {
            const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return quint8(c) < 128; });
            if (!ascii) {
                m_data.append(char(TagUtf8String));
                appendLittleEndian(quint32(utf8.size()));
                m_data.append(utf8);
            } else if (utf8.size() <= 255) {
                m_data.append(char(TagShortString)).append(char(quint8(utf8.size()))).append(utf8);
            } else {
                m_data.append(char(TagLongString));
                appendLittleEndian(quint32(utf8.size()));
                m_data.append(utf8);
            }
            return;
        }
        m_data.append(char(TagWideString));
        appendLittleEndian(quint32(text.size()));
        for (const QChar c : text)
            appendLittleEndian(quint16(c.unicode()));
    }

    void writeDateTime(const QDateTime &value)
    {
        m_data.append(char(TagDateTime));
        appendLittleEndian(DateTimeToRegDouble(value));
    }

private:
    template <typename T>
    void appendLittleEndian(T value)
    {
        char bytes[sizeof(T)];
        qToLittleEndian(value, bytes);
        m_data.append(bytes, sizeof(T));
    }

    QByteArray m_data;
};

void readStartMarker(PwdValueReader &reader)
{
    if (reader.readString() != StartMarker)
        invalidFile();
}

void readEndMarker(PwdValueReader &reader)
{
    if (reader.readString() != EndMarker)
        invalidFile();
}

QByteArray readWholeFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(file.errorString() + QStringLiteral(": ") + fileName);
    return file.readAll();
}

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), count) != 1)
        throw Exception(QStringLiteral("No random numbers are available."));
    return bytes;
}

struct CipherContextFree
{
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

const unsigned char *bytesOf(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

// Cipher text followed by the 16-byte tag.
QByteArray gcmEncrypt(const QByteArray &key, const QByteArray &nonce, const QByteArray &aad, const QByteArray &plain)
{
    CipherContext context(EVP_CIPHER_CTX_new());
    QByteArray out(plain.size() + GcmTagLength, Qt::Uninitialized);
    auto *target = reinterpret_cast<unsigned char *>(out.data());
    int length = 0;
    int finalLength = 0;
    const bool ok = context && EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, NonceLength, nullptr) == 1
        && EVP_EncryptInit_ex(context.get(), nullptr, nullptr, bytesOf(key), bytesOf(nonce)) == 1
        && EVP_EncryptUpdate(context.get(), nullptr, &length, bytesOf(aad), int(aad.size())) == 1
        && EVP_EncryptUpdate(context.get(), target, &length, bytesOf(plain), int(plain.size())) == 1
        && EVP_EncryptFinal_ex(context.get(), target + length, &finalLength) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, GcmTagLength, target + plain.size()) == 1;
    if (!ok)
        throw Exception(QStringLiteral("The password could not be enciphered."));
    return out;
}

// Nothing when the tag does not match (a changed byte anywhere it covers).
std::optional<QByteArray> gcmDecrypt(const QByteArray &key, const QByteArray &nonce, const QByteArray &aad,
                                     const QByteArray &sealed)
{
    if (sealed.size() < GcmTagLength)
        return std::nullopt;
    const qsizetype textLength = sealed.size() - GcmTagLength;
    QByteArray tag = sealed.right(GcmTagLength);
    QByteArray out(qMax<qsizetype>(textLength, 1), Qt::Uninitialized);
    auto *target = reinterpret_cast<unsigned char *>(out.data());
    CipherContext context(EVP_CIPHER_CTX_new());
    int length = 0;
    int finalLength = 0;
    const bool ok = context && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, NonceLength, nullptr) == 1
        && EVP_DecryptInit_ex(context.get(), nullptr, nullptr, bytesOf(key), bytesOf(nonce)) == 1
        && EVP_DecryptUpdate(context.get(), nullptr, &length, bytesOf(aad), int(aad.size())) == 1
        && EVP_DecryptUpdate(context.get(), target, &length, bytesOf(sealed), int(textLength)) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, GcmTagLength, tag.data()) == 1
        && EVP_DecryptFinal_ex(context.get(), target + length, &finalLength) == 1;
    if (!ok)
        return std::nullopt;
    out.truncate(textLength);
    return out;
}

} // namespace

PasswordArchiveKeys PasswordArchiveKeys::fromInstallation()
{
    PasswordArchiveKeys keys;
    QString secret = Registry::readString(HKEY_LOCAL_MACHINE, InstallationKey, SecretValueName).value_or(QString());
    if (secret.isEmpty()) {
        // Every workstation that must read this installation's files needs the same secret: it is made once.
        secret = QString::fromLatin1(randomBytes(32).toHex().toUpper());
        Registry::writeString(HKEY_LOCAL_MACHINE, InstallationKey, SecretValueName, secret);
    }
    keys.archiveSecret = secret.toUtf8();
    const QString keyText = Registry::readString(HKEY_LOCAL_MACHINE, InstallationKey, Version1KeyValueName)
                                .value_or(QString::fromLatin1(DefaultVersion1Key));
    keys.version1Key = HexToKey(keyText.isEmpty() ? QString::fromLatin1(DefaultVersion1Key) : keyText);
    return keys;
}

// --- TBasePasswordFile -------------------------------------------------------

TBasePasswordFile::TBasePasswordFile(PasswordArchiveKeys keys) : m_keys(std::move(keys)) {}

TBasePasswordFile::~TBasePasswordFile() = default;

int TBasePasswordFile::GetFileVer(const QString &fileName)
{
    const QByteArray content = readWholeFile(fileName);
    PwdValueReader reader(content);
    readStartMarker(reader);
    return int(reader.readInteger());
}

std::unique_ptr<TBasePasswordFile> TBasePasswordFile::Open(const QString &fileName, const PasswordArchiveKeys &keys)
{
    const int version = GetFileVer(fileName);
    std::unique_ptr<TBasePasswordFile> file;
    if (version == 1)
        file = std::make_unique<TPasswordFile1>(keys);
    else if (version == 2)
        file = std::make_unique<TPasswordFile2>(keys);
    else
        throw EPasswordFileException(QStringLiteral("Cannot recognize ") + fileName + QStringLiteral(" (version ")
                                     + QString::number(version) + u')');
    file->LoadFromFile(fileName);
    return file;
}

void TBasePasswordFile::LoadFromFile(const QString &fileName)
{
    ReadBody(readWholeFile(fileName), fileName);
    m_password = GetDecryptedPassword();
}

void TBasePasswordFile::SaveToFile(const QString &fileName, const QString &password, int dbOdsVersion,
                                   const QString &serverVersion)
{
    const QByteArray body = WriteBody(password, dbOdsVersion, serverVersion);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(body) != body.size() || !file.flush())
        throw Exception(file.errorString() + QStringLiteral(": ") + fileName);
    m_password = password;
}

QByteArray TBasePasswordFile::WriteBody(const QString &, int, const QString &)
{
    // Files of this kind are only read here.
    throw Exception(QStringLiteral("Recovery files of this version are not written."));
}

// --- version 1 -------------------------------------------------------------

QString TPasswordFile1::GenFileName(const QString &) const
{
    // New files are version 2; this kind is only read.
    throw Exception(QStringLiteral("Recovery files of this version are not written."));
}

void TPasswordFile1::ReadBody(const QByteArray &content, const QString &fileName)
{
    PwdValueReader reader(content);
    readStartMarker(reader);
    const qint64 version = reader.readInteger();
    if (version != 1)
        throw EPasswordFileException(QStringLiteral("Cannot recognize ") + fileName + QStringLiteral(" (version ")
                                     + QString::number(version) + u')');
    reader.readInteger(); // the database's on-disk-structure version: informational
    reader.readString();  // the database server's version: informational
    reader.readString();  // the password's hash: informational
    reader.readInteger(); // hash type
    m_passwordLength = int(reader.readInteger());
    m_passwordEncrypted = reader.readString();
    const qint64 encryptType = reader.readInteger();
    if (encryptType != EncryptTypeRijndael)
        throw EPasswordFileException(QStringLiteral("Cannot recognize encryption type in ") + fileName
                                     + QStringLiteral(" (value ") + QString::number(encryptType) + u')');
    m_dateStored = reader.readDateTime();
    readEndMarker(reader);
}

QString TPasswordFile1::GetDecryptedPassword()
{
    try {
        return DecryptHexToString(m_passwordEncrypted, m_keys.version1Key).left(qMax(0, m_passwordLength));
    } catch (const ECipherException &) {
        invalidFile();
    }
}

// --- version 2 -------------------------------------------------------------

QString TPasswordFile2::GenFileName(const QString &password) const
{
    const QByteArray mac = QMessageAuthenticationCode::hash(password.toUtf8(), m_keys.archiveSecret,
                                                            QCryptographicHash::Sha256);
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + u'{'
        + QString::fromLatin1(mac.left(16).toHex().toUpper()) + QStringLiteral("}2.pwd");
}

QByteArray TPasswordFile2::WriteBody(const QString &password, int, const QString &)
{
    const QByteArray salt = randomBytes(SaltLength);
    const QByteArray nonce = randomBytes(NonceLength);
    PwdValueWriter writer;
    writer.writeString(StartMarker);
    writer.writeInteger(2);
    writer.writeInteger(EncryptTypeAes256Gcm);
    writer.writeInteger(ScryptLogN);
    writer.writeInteger(ScryptR);
    writer.writeInteger(ScryptP);
    writer.writeString(QString::fromLatin1(salt.toHex().toUpper()));
    writer.writeString(QString::fromLatin1(nonce.toHex().toUpper()));
    m_dateStored = QDateTime::currentDateTime();
    writer.writeDateTime(m_dateStored);
    const QByteArray key = scryptKey(m_keys.archiveSecret, salt, ScryptLogN, ScryptR, ScryptP, AesKeyLength);
    const QByteArray sealed = gcmEncrypt(key, nonce, writer.data(), password.toUtf8());
    writer.writeString(QString::fromLatin1(sealed.toHex().toUpper()));
    writer.writeString(EndMarker);
    return writer.data();
}

void TPasswordFile2::ReadBody(const QByteArray &content, const QString &fileName)
{
    PwdValueReader reader(content);
    readStartMarker(reader);
    const qint64 version = reader.readInteger();
    if (version != 2)
        throw EPasswordFileException(QStringLiteral("Cannot recognize ") + fileName + QStringLiteral(" (version ")
                                     + QString::number(version) + u')');
    const qint64 encryptType = reader.readInteger();
    if (encryptType != EncryptTypeAes256Gcm)
        throw EPasswordFileException(QStringLiteral("Cannot recognize encryption type in ") + fileName
                                     + QStringLiteral(" (value ") + QString::number(encryptType) + u')');
    const qint64 logN = reader.readInteger();
    const qint64 r = reader.readInteger();
    const qint64 p = reader.readInteger();
    const QByteArray salt = QByteArray::fromHex(reader.readString().toLatin1());
    const QByteArray nonce = QByteArray::fromHex(reader.readString().toLatin1());
    m_dateStored = reader.readDateTime();
    const QByteArray authenticated = content.left(reader.position());
    const QString sealedHex = reader.readString();
    readEndMarker(reader);
    if (logN < 1 || logN > MaxScryptLogN || r < 1 || r > 64 || p < 1 || p > 16 || salt.size() != SaltLength
        || nonce.size() != NonceLength)
        invalidFile();
    QByteArray key;
    try {
        key = scryptKey(m_keys.archiveSecret, salt, int(logN), int(r), int(p), AesKeyLength);
    } catch (const Exception &) {
        invalidFile();
    }
    const std::optional<QByteArray> plain =
        gcmDecrypt(key, nonce, authenticated, QByteArray::fromHex(sealedHex.toLatin1()));
    if (!plain)
        invalidFile();
    m_plain = *plain;
}

QString TPasswordFile2::GetDecryptedPassword()
{
    return QString::fromUtf8(m_plain);
}

// --- archive and scan --------------------------------------------------------

QString TPasswordArchive::Execute(const QString &location, const QString &password, int dbOdsVersion,
                                  const QString &serverVersion)
{
    const QString folder = TPasswordArchiveLogs::ArchiveFolder(location);
    if (!QDir().mkpath(folder))
        throw Exception(QStringLiteral("Cannot create the folder ") + folder);
    TPasswordFile2 file(m_keys);
    const QString fileName = QDir(folder).filePath(file.GenFileName(password));
    file.SaveToFile(fileName, password, dbOdsVersion, serverVersion);
    return fileName;
}

QString TPasswordArchiveLogs::ArchiveFolder(const QString &location)
{
    return QDir(location).filePath(ArchiveFolderName);
}

QStringList TPasswordArchiveLogs::ScanLocationByDateTimeOnly(const QString &location)
{
    m_passwordListByDateTime.clear();
    const QDir folder(ArchiveFolder(location));
    struct Found
    {
        qint64 key;
        QString path;
    };
    QList<Found> files;
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.suffix().compare(QLatin1String("pwd"), Qt::CaseInsensitive) != 0)
            continue;
        // File times count to two seconds, as on the drives these files are written to.
        files.append({entry.lastModified().toMSecsSinceEpoch() / 2000, entry.filePath()});
    }
    std::stable_sort(files.begin(), files.end(), [](const Found &a, const Found &b) { return a.key < b.key; });
    QStringList passwords;
    for (auto it = files.crbegin(); it != files.crend(); ++it) {
        const std::unique_ptr<TBasePasswordFile> file = TBasePasswordFile::Open(it->path, m_keys);
        if (!file->Password().isEmpty())
            passwords << file->Password();
    }
    m_passwordListByDateTime = passwords;
    return passwords;
}
