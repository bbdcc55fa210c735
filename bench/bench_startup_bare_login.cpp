// The fair baseline of bench_startup: a bare program doing only the work no
// start of ours can skip, with the raw tools. It opens a Qt application,
// attaches to the same database through the embedded engine's own API, reads
// the login's stored password form, deciphers it (AES-128, as the database
// keeps it), hashes the typed password with the stored scrypt parameters
// through OpenSSL, and shows one main window; it then says so on its output
// as the program does and ends.
//
// Command line: <database> <login name> <password>. The environment names the
// agency (KV_BARE_LOGIN_AGENCY) and its cipher key (KV_BARE_LOGIN_KEY,
// 32 hexadecimal digits). It ends with 2 when the password does not match and
// 1 when anything else fails.

#include "data/icuforwardfolder.h"

#include <QApplication>
#include <QByteArray>
#include <QMainWindow>
#include <QTimer>

#include <firebird/Interface.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The engine's ICU forwarders, as every program of ours loads them: without them the engine tries some
// 230 library names first, which is no work of a start.
void loadIcuForwarders()
{
    for (const char *name : {"libicuuc.so.5", "libicui18n.so.5"}) {
        const std::string path = std::string(KV_ICU_FORWARD_FOLDER "/") + name;
        if (::access(path.c_str(), R_OK) == 0)
            ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
}

/// A parameter or column of a message: where its value and its null flag sit in the buffer.
struct Slot
{
    unsigned type;
    unsigned offset;
    unsigned nullOffset;
    unsigned length;
};

Slot slotOf(Firebird::ThrowStatusWrapper &status, Firebird::IMessageMetadata *metadata, unsigned index)
{
    return {metadata->getType(&status, index) & ~1u, metadata->getOffset(&status, index),
            metadata->getNullOffset(&status, index), metadata->getLength(&status, index)};
}

/// The login's stored password form: CurrentPasswordHash of its user profile.
std::string storedPasswordForm(Firebird::ThrowStatusWrapper &status, Firebird::IAttachment *&attachment,
                               const char *database, const std::string &login, std::int64_t agency)
{
    using namespace Firebird;
    IMaster *master = fb_get_master_interface();
    IXpbBuilder *dpb = master->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&status, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
    attachment = master->getDispatcher()->attachDatabase(&status, database, dpb->getBufferLength(&status),
                                                                      dpb->getBuffer(&status));
    dpb->dispose();
    ITransaction *transaction = attachment->startTransaction(&status, 0, nullptr);
    IStatement *statement = attachment->prepare(
        &status, transaction, 0,
        "select CurrentPasswordHash from UserProfile where LoginName = ? and Agency_LinkNo = ?", 3,
        IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata *input = statement->getInputMetadata(&status);
    std::vector<unsigned char> parameters(input->getMessageLength(&status));
    const Slot name = slotOf(status, input, 0);
    const Slot number = slotOf(status, input, 1);
    if (name.type != SQL_VARYING || number.type != SQL_INT64 || login.size() > name.length)
        throw std::runtime_error("unexpected parameters");
    const auto nameLength = std::uint16_t(login.size());
    std::memcpy(&parameters[name.offset], &nameLength, sizeof nameLength);
    std::memcpy(&parameters[name.offset + sizeof nameLength], login.data(), login.size());
    std::memcpy(&parameters[number.offset], &agency, sizeof agency);
    IMessageMetadata *output = statement->getOutputMetadata(&status);
    std::vector<unsigned char> row(output->getMessageLength(&status));
    const Slot hash = slotOf(status, output, 0);
    IResultSet *cursor = statement->openCursor(&status, transaction, input, parameters.data(), output, 0);
    std::string form;
    if (cursor->fetchNext(&status, row.data()) == IStatus::RESULT_OK && hash.type == SQL_VARYING) {
        std::int16_t isNull = 0;
        std::memcpy(&isNull, &row[hash.nullOffset], sizeof isNull);
        std::uint16_t length = 0;
        std::memcpy(&length, &row[hash.offset], sizeof length);
        if (!isNull)
            form.assign(reinterpret_cast<const char *>(&row[hash.offset + sizeof length]), length);
    }
    cursor->close(&status);
    input->release();
    output->release();
    statement->free(&status);
    transaction->commit(&status);
    return form;
}

std::vector<unsigned char> fromHex(const std::string &text)
{
    if (text.size() % 2 != 0)
        throw std::runtime_error("odd hexadecimal text");
    std::vector<unsigned char> bytes(text.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(std::stoi(text.substr(2 * i, 2), nullptr, 16));
    return bytes;
}

/// The stored form deciphered: AES-128 block by block, the padding bytes removed.
std::string decipher(const std::string &hexForm, const std::vector<unsigned char> &key)
{
    const std::vector<unsigned char> cipher = fromHex(hexForm);
    std::vector<unsigned char> plain(cipher.size() + 16);
    EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
    int written = 0;
    int last = 0;
    const bool ok = EVP_DecryptInit_ex(context, EVP_aes_128_ecb(), nullptr, key.data(), nullptr) == 1
                    && EVP_DecryptUpdate(context, plain.data(), &written, cipher.data(), int(cipher.size())) == 1
                    && EVP_DecryptFinal_ex(context, plain.data() + written, &last) == 1;
    EVP_CIPHER_CTX_free(context);
    if (!ok)
        throw std::runtime_error("the stored form (" + std::to_string(hexForm.size()) + " digits) does not decipher");
    return std::string(reinterpret_cast<const char *>(plain.data()), size_t(written + last));
}

/// The crypt-style base 64 of the stored form ("./0-9A-Za-z" order of its alphabet).
std::vector<unsigned char> decode64(const std::string &text)
{
    static const char alphabet[] = "./ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::vector<unsigned char> bytes;
    unsigned bits = 0;
    int count = 0;
    for (const char c : text) {
        const char *found = c ? std::strchr(alphabet, c) : nullptr;
        if (!found)
            throw std::runtime_error("not base 64");
        bits = (bits << 6) | unsigned(found - alphabet);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<unsigned char>((bits >> count) & 0xFF));
        }
    }
    return bytes;
}

/// Whether `password` hashes, with the parameters and salt of "$s1$<logN r p>$<salt>$<key>", to its key.
bool passwordMatches(const std::string &password, const std::string &text)
{
    if (text.rfind("$s1$", 0) != 0)
        throw std::runtime_error("not a scrypt form");
    const size_t saltAt = text.find('$', 4) + 1;
    const size_t keyAt = text.find('$', saltAt) + 1;
    if (saltAt == 0 || keyAt == 0 || saltAt != 11)
        throw std::runtime_error("not a scrypt form");
    const std::vector<unsigned char> parameters = fromHex(text.substr(4, 6));
    const std::vector<unsigned char> salt = decode64(text.substr(saltAt, keyAt - saltAt - 1));
    const std::vector<unsigned char> stored = decode64(text.substr(keyAt));
    std::vector<unsigned char> computed(stored.size());
    if (EVP_PBE_scrypt(password.data(), password.size(), salt.data(), salt.size(), std::uint64_t(1) << parameters[0],
                       parameters[1], parameters[2], std::uint64_t(128) * 1024 * 1024, computed.data(), computed.size())
        != 1)
        throw std::runtime_error("the hash cannot be computed");
    return !stored.empty() && CRYPTO_memcmp(computed.data(), stored.data(), stored.size()) == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <database> <login name> <password>\n", argv[0]);
        return 1;
    }
    Firebird::ThrowStatusWrapper status(Firebird::fb_get_master_interface()->getStatus());
    // Kept attached while the window is open, as the program keeps its connection.
    Firebird::IAttachment *attachment = nullptr;
    try {
        loadIcuForwarders();
        const std::string form =
            storedPasswordForm(status, attachment, argv[1], argv[2], qEnvironmentVariableIntValue("KV_BARE_LOGIN_AGENCY"));
        const std::string text = decipher(form, fromHex(qgetenv("KV_BARE_LOGIN_KEY").toStdString()));
        if (!passwordMatches(argv[3], text)) {
            std::fprintf(stderr, "The password does not match.\n");
            return 2;
        }
    } catch (const Firebird::FbException &error) {
        char message[512];
        Firebird::fb_get_master_interface()->getUtilInterface()->formatStatus(message, sizeof message,
                                                                             error.getStatus());
        std::fprintf(stderr, "The bare login failed: %s\n", message);
        return 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "The bare login failed: %s\n", error.what());
        return 1;
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    window.resize(1024, 720);
    window.show();
    QTimer::singleShot(0, &app, [] {
        // The line the benchmark stops its clock on, as the program writes it.
        std::printf("main window shown\n");
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    const int result = app.exec();
    attachment->detach(&status);
    status.dispose();
    return result;
}
