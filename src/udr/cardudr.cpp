/*
 * The card-number functions of the agency database, run inside the database
 * server (a UDR module). They encipher and decipher with the very code the
 * program uses (data/cardciphercore.h), so a number enciphered here reads back
 * with the program's field cipher and the other way round.
 *
 * Card numbers are plain ASCII; their texts pass as the bytes they are
 * (character set NONE), which needs no character-set module on the server.
 */

#define FB_UDR_STATUS_TYPE ::Firebird::ThrowStatusWrapper

#include "data/cardciphercore.h"

#include <firebird/UdrCppEngine.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

namespace {

constexpr unsigned CharsetOctets = 1;
constexpr unsigned CharsetUtf8 = 4;
constexpr unsigned CharsetNone = 0;

// The lengths the schema declares (bytes in the messages: UTF8 takes four per character).
constexpr unsigned NumberLength = 100;
constexpr unsigned KeyLength = 32;
constexpr unsigned CipherLength = 128;
constexpr unsigned FixedTextLength = 100 * 4;

[[noreturn]] void raise(::Firebird::ThrowStatusWrapper *status, const char *message)
{
    const ISC_STATUS vector[] = {isc_arg_gds, isc_random, isc_arg_string, ISC_STATUS(message), isc_arg_end};
    throw ::Firebird::FbException(status, vector);
}

// Runs `body`, turning a failure of our own code into the database error the statement reports.
template <typename Body>
void guarded(::Firebird::ThrowStatusWrapper *status, Body &&body)
{
    try {
        body();
    } catch (const ::Firebird::FbException &) {
        throw;
    } catch (const std::exception &error) {
        raise(status, error.what());
    }
}

template <unsigned N>
std::string_view textOf(const ::Firebird::FbVarChar<N> &value)
{
    return {value.str, std::min<std::size_t>(value.length, N)};
}

CardCipherCore::Key keyOf(::Firebird::ThrowStatusWrapper *status, std::string_view keyText)
{
    const auto key = CardCipherCore::parseHexKey(keyText);
    if (!key)
        raise(status, "The card key must be 32 hexadecimal digits.");
    return *key;
}

template <unsigned N>
void setBytes(::Firebird::FbVarChar<N> &target, const std::uint8_t *data, std::size_t length)
{
    target.length = ISC_USHORT(std::min<std::size_t>(length, N));
    std::memcpy(target.str, data, target.length);
}

} // namespace

// F_ENCRYPTCCNO(number, key as 32 hexadecimal digits): the stored cipher form; NULL for NULL or empty text.
FB_UDR_BEGIN_FUNCTION(f_encryptccno)
    FB_UDR_MESSAGE(InMessage,
        (FB_INTL_VARCHAR(NumberLength, CharsetNone), number)
        (FB_INTL_VARCHAR(KeyLength, CharsetNone), keyText)
    );
    FB_UDR_MESSAGE(OutMessage,
        (FB_INTL_VARCHAR(CipherLength, CharsetOctets), cipher)
    );

    FB_UDR_EXECUTE_FUNCTION
    {
        guarded(status, [&] {
            out->cipherNull = FB_TRUE;
            if (in->numberNull || in->number.length == 0)
                return;
            if (in->keyTextNull)
                raise(status, "The card key is missing.");
            const std::string_view number = textOf(in->number);
            const CardCipherCore::Key key = keyOf(status, textOf(in->keyText));
            const CardCipherCore::Bytes cipher =
                CardCipherCore::encipher(reinterpret_cast<const std::uint8_t *>(number.data()), number.size(), key);
            setBytes(out->cipher, cipher.data(), cipher.size());
            out->cipherNull = FB_FALSE;
        });
    }
FB_UDR_END_FUNCTION

// f_decryptccno(cipher, key as 32 hexadecimal digits): the number in clear; NULL for NULL, empty or unreadable cipher.
FB_UDR_BEGIN_FUNCTION(f_decryptccno)
    FB_UDR_MESSAGE(InMessage,
        (FB_INTL_VARCHAR(CipherLength, CharsetOctets), cipher)
        (FB_INTL_VARCHAR(KeyLength, CharsetNone), keyText)
    );
    FB_UDR_MESSAGE(OutMessage,
        (FB_INTL_VARCHAR(CipherLength, CharsetNone), number)
    );

    FB_UDR_EXECUTE_FUNCTION
    {
        guarded(status, [&] {
            out->numberNull = FB_TRUE;
            if (in->cipherNull || in->cipher.length == 0)
                return;
            if (in->keyTextNull)
                raise(status, "The card key is missing.");
            const std::string_view cipher = textOf(in->cipher);
            const auto plain = CardCipherCore::decipher(reinterpret_cast<const std::uint8_t *>(cipher.data()),
                                                        cipher.size(), keyOf(status, textOf(in->keyText)));
            if (!plain)
                return;
            setBytes(out->number, plain->data(), plain->size());
            out->numberNull = FB_FALSE;
        });
    }
FB_UDR_END_FUNCTION

// f_fixccno(text): the card digits of a typed or stored number (blanks and "-" between digits dropped).
FB_UDR_BEGIN_FUNCTION(f_fixccno)
    FB_UDR_MESSAGE(InMessage,
        (FB_INTL_VARCHAR(FixedTextLength, CharsetUtf8), text)
    );
    FB_UDR_MESSAGE(OutMessage,
        (FB_INTL_VARCHAR(FixedTextLength, CharsetUtf8), digits)
    );

    FB_UDR_EXECUTE_FUNCTION
    {
        guarded(status, [&] {
            out->digitsNull = in->textNull;
            if (in->textNull)
                return;
            // UTF-8 bytes of other characters are never digits, blanks or "-": byte by byte is exact.
            const std::string digits = CardCipherCore::extractCardDigits(textOf(in->text));
            setBytes(out->digits, reinterpret_cast<const std::uint8_t *>(digits.data()), digits.size());
        });
    }
FB_UDR_END_FUNCTION

// f_validateccno(text): 1 when the text's card digits make a number that passes the Luhn check, else 0.
FB_UDR_BEGIN_FUNCTION(f_validateccno)
    FB_UDR_MESSAGE(InMessage,
        (FB_INTL_VARCHAR(FixedTextLength, CharsetUtf8), text)
    );
    FB_UDR_MESSAGE(OutMessage,
        (FB_INTEGER, valid)
    );

    FB_UDR_EXECUTE_FUNCTION
    {
        guarded(status, [&] {
            out->validNull = FB_FALSE;
            out->valid = 0;
            if (in->textNull)
                return;
            const std::string digits = CardCipherCore::extractCardDigits(textOf(in->text));
            constexpr std::size_t minimumDigits = 10;
            const bool valid = digits.size() >= minimumDigits && CardCipherCore::passesLuhn(std::string_view(digits));
            out->valid = valid ? 1 : 0;
        });
    }
FB_UDR_END_FUNCTION

FB_UDR_IMPLEMENT_ENTRY_POINT
