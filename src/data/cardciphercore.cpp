/*
 * Enciphers and deciphers byte sequences with AES-128, one 16-byte block after another. encipher
 * and decipher each build a BlockCipher for one direction, feed it block by block and handle the
 * padding themselves through padFinalBlock and textLengthOfFinalBlock. Library failures leave as
 * CipherFailure, whereas input without a whole block makes decipher answer nothing.
 */
#include "data/cardciphercore.h"

#include <openssl/evp.h>

#include <algorithm>

namespace CardCipherCore {

BlockCipher::BlockCipher(const Key &key, bool encrypt)
    : m_ctx(EVP_CIPHER_CTX_new())
{
    // Library padding is switched off because it would hold back the last block when deciphering,
    // and apply() expects 16 bytes out for every 16 in.
    if (!m_ctx
        || EVP_CipherInit_ex(m_ctx.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1
        || EVP_CIPHER_CTX_set_padding(m_ctx.get(), 0) != 1) {
        throw CipherFailure("The cipher cannot be initialised.");
    }
}

BlockCipher::~BlockCipher() = default;

void BlockCipher::Free::operator()(EVP_CIPHER_CTX *ctx) const
{
    EVP_CIPHER_CTX_free(ctx);
}

Block BlockCipher::apply(const Block &in)
{
    Block out{};
    int written = 0;
    if (EVP_CipherUpdate(m_ctx.get(), out.data(), &written, in.data(), int(BlockSize)) != 1
        || written != int(BlockSize)) {
        throw CipherFailure("The cipher failed on a block.");
    }
    return out;
}

void padFinalBlock(Block &block, std::size_t used)
{
    // With 13 bytes used, three bytes of value 3 follow; with none used, the block is sixteen
    // bytes of value 16.
    std::fill(block.begin() + std::ptrdiff_t(used), block.end(), std::uint8_t(BlockSize - used));
}

std::size_t textLengthOfFinalBlock(const Block &plain)
{
    const std::uint8_t pad = plain[BlockSize - 1];
    // A last byte of 3 leaves 13 bytes of text, and 16 leaves none.
    return pad <= BlockSize ? BlockSize - pad : 0;
}

Bytes encipher(const std::uint8_t *data, std::size_t length, const Key &key)
{
    BlockCipher cipher(key, true);
    Bytes out;
    out.reserve((length / BlockSize + 1) * BlockSize);
    std::size_t offset = 0;
    for (;;) {
        Block block;
        // The loop ends only on a short block, so text of 32 bytes takes a third round with got =
        // 0 and yields 48 bytes. That extra block lets decipher always find padding at the end.
        const std::size_t got = std::min(BlockSize, length - offset);
        std::copy_n(data + offset, got, block.begin());
        offset += got;
        if (got < BlockSize)
            padFinalBlock(block, got);
        const Block sealed = cipher.apply(block);
        out.insert(out.end(), sealed.begin(), sealed.end());
        if (got < BlockSize)
            return out;
    }
}

std::optional<Bytes> decipher(const std::uint8_t *data, std::size_t length, const Key &key)
{
    const std::size_t blocks = length / BlockSize;
    if (blocks == 0)
        return std::nullopt;
    BlockCipher cipher(key, false);
    Bytes out;
    out.reserve(blocks * BlockSize);
    for (std::size_t b = 0; b < blocks; ++b) {
        Block block;
        std::copy_n(data + b * BlockSize, BlockSize, block.begin());
        const Block plain = cipher.apply(block);
        // Only the last whole block carries padding; earlier ones are kept entire.
        const std::size_t keep = b + 1 == blocks ? textLengthOfFinalBlock(plain) : BlockSize;
        out.insert(out.end(), plain.begin(), plain.begin() + std::ptrdiff_t(keep));
    }
    return out;
}

} // namespace CardCipherCore
