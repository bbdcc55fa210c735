#pragma once

/*
 * The card cipher and the card-digit rule without Qt: the database server's
 * function library (src/udr) links this file, so the forms it writes and reads
 * are the very ones of the program (rijndaelcipher.h, cardnumbers.h).
 * AES-128 block by block (ECB); the last block is padded with bytes that each
 * hold the number of bytes added (1 to 16).
 */

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

namespace CardCipherCore {

constexpr std::size_t BlockSize = 16;
using Block = std::array<std::uint8_t, BlockSize>;
using Key = std::array<std::uint8_t, 16>;
using Bytes = std::vector<std::uint8_t>;

/// A failure of the cipher library itself.
class CipherFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// One AES-128 block at a time; the padding is ours.
class BlockCipher
{
public:
    BlockCipher(const Key &key, bool encrypt);
    ~BlockCipher();
    BlockCipher(const BlockCipher &) = delete;
    BlockCipher &operator=(const BlockCipher &) = delete;

    Block apply(const Block &in);

private:
    struct Free
    {
        void operator()(EVP_CIPHER_CTX *ctx) const;
    };
    std::unique_ptr<EVP_CIPHER_CTX, Free> m_ctx;
};

/// Fills the block after its first `used` bytes (0 to 15) with the padding.
void padFinalBlock(Block &block, std::size_t used);
/// How many bytes of the deciphered last block are text (a padding byte above 16 leaves none).
std::size_t textLengthOfFinalBlock(const Block &plain);

/// The cipher text of `length` bytes, always at least one block.
Bytes encipher(const std::uint8_t *data, std::size_t length, const Key &key);
/// The text of cipher text; bytes after the last whole block are ignored; nothing without a whole block.
std::optional<Bytes> decipher(const std::uint8_t *data, std::size_t length, const Key &key);

/// The value of one hexadecimal digit, -1 for another character.
template <typename Char>
int hexDigitValue(Char c)
{
    if (c >= Char('0') && c <= Char('9'))
        return int(c - Char('0'));
    if (c >= Char('A') && c <= Char('F'))
        return int(c - Char('A')) + 10;
    if (c >= Char('a') && c <= Char('f'))
        return int(c - Char('a')) + 10;
    return -1;
}

/// 32 hexadecimal digits, first pair first byte; nothing for another length or a non-digit.
template <typename Char>
std::optional<Key> parseHexKey(std::basic_string_view<Char> text)
{
    if (text.size() != 2 * Key().size())
        return std::nullopt;
    Key key{};
    for (std::size_t i = 0; i < key.size(); ++i) {
        const int high = hexDigitValue(text[2 * i]);
        const int low = hexDigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        key[i] = std::uint8_t(high * 16 + low);
    }
    return key;
}

template <typename Char>
constexpr bool isAsciiDigit(Char c)
{
    return c >= Char('0') && c <= Char('9');
}

/// The digits of a typed card number: leading non-digits skipped, blanks and
/// "-" between digits skipped, ending at any other character.
template <typename Char>
std::basic_string<Char> extractCardDigits(std::basic_string_view<Char> text)
{
    std::basic_string<Char> digits;
    std::size_t i = 0;
    while (i < text.size() && !isAsciiDigit(text[i]))
        ++i;
    for (; i < text.size(); ++i) {
        const Char c = text[i];
        if (isAsciiDigit(c))
            digits += c;
        else if (c != Char(' ') && c != Char('-'))
            break;
    }
    return digits;
}

/// Luhn check over a text of digits only: from the right, every second digit doubled and its digits summed.
template <typename Char>
bool passesLuhn(std::basic_string_view<Char> digits)
{
    const std::size_t length = digits.size();
    int total = 0;
    for (std::size_t i = 0; i < length; ++i) {
        int digit = int(digits[i] - Char('0'));
        if ((length - i) % 2 == 0) {
            digit *= 2;
            if (digit > 9)
                digit -= 9;
        }
        total += digit;
    }
    return total % 10 == 0;
}

} // namespace CardCipherCore
