#include "platform/detachedsignature.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace {

struct PkeyFree { void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); } };
struct BioFree { void operator()(BIO *bio) const { BIO_free(bio); } };
struct MdCtxFree { void operator()(EVP_MD_CTX *ctx) const { EVP_MD_CTX_free(ctx); } };

} // namespace

bool VerifyDetachedSignature(const QString &fileName, const QByteArray &signature, const QByteArray &publicKeyPem)
{
    if (signature.size() != 64 || publicKeyPem.isEmpty())
        return false;
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(publicKeyPem.constData(), int(publicKeyPem.size())));
    if (!bio)
        return false;
    std::unique_ptr<EVP_PKEY, PkeyFree> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519)
        return false;

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Ed25519 signs the message whole (no streaming digest), so the file is read at once.
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;

    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char *>(content.constData()),
                            size_t(content.size())) == 1;
}
