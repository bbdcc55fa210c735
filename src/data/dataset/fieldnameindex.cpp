#include "data/dataset/fieldnameindex.h"

#include "data/dataset/fielddefs.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

inline char16_t foldAscii(char16_t c)
{
    return char16_t(c - u'A') < 26u ? char16_t(c + 32) : c;
}

// FNV-1a, for the names that fold to more than plain ASCII.
constexpr quint32 FnvOffset = 2166136261u;
constexpr quint32 FnvPrime = 16777619u;

constexpr quint64 MixPrime = 0x9E3779B97F4A7C15ull;
constexpr quint64 AsciiMask = 0xFF80FF80FF80FF80ull; // a character of 128 or more in any of four
constexpr quint64 CaseBits = 0x0020002000200020ull;

// Four characters at a time. Setting bit 0x20 of each makes an upper case letter
// its lower case one (and some punctuation alike, which only costs a compare on
// a shared hash); a name of folded characters all below 128 hashes the same
// whichever path made them.
quint32 asciiHash(const char16_t *chars, qsizetype size)
{
    quint64 hash = quint64(size) * MixPrime;
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        quint64 chunk;
        std::memcpy(&chunk, chars + i, sizeof chunk);
        hash = (hash ^ (chunk | CaseBits)) * MixPrime;
        hash ^= hash >> 32;
    }
    if (i < size) {
        quint64 tail = 0;
        std::memcpy(&tail, chars + i, size_t(size - i) * sizeof(char16_t));
        hash = (hash ^ (tail | CaseBits)) * MixPrime;
    }
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    return quint32(hash);
}

bool isAscii(const char16_t *chars, qsizetype size)
{
    quint64 seen = 0;
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        quint64 chunk;
        std::memcpy(&chunk, chars + i, sizeof chunk);
        seen |= chunk;
    }
    for (; i < size; ++i)
        seen |= chars[i];
    return (seen & AsciiMask) == 0;
}

// The hash of the case-folded code points; `ascii` tells whether every
// character was below 128, which lets the caller compare the cheap way.
quint32 foldedHash(QStringView name, bool &ascii)
{
    const char16_t *chars = name.utf16();
    const qsizetype size = name.size();
    ascii = isAscii(chars, size);
    if (ascii)
        return asciiHash(chars, size);
    // Folded one code point at a time; a name that folds to plain ASCII (the
    // Kelvin sign is a k) must meet the ASCII hash of that name.
    std::u16string folded;
    folded.reserve(size_t(size));
    bool foldsToAscii = true;
    quint32 hash = FnvOffset;
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = chars[i];
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(chars[i + 1]))
            c = QChar::surrogateToUcs4(char16_t(c), chars[++i]);
        c = c < 128 ? foldAscii(char16_t(c)) : QChar::toCaseFolded(c);
        foldsToAscii = foldsToAscii && c < 128;
        if (foldsToAscii)
            folded.push_back(char16_t(c));
        hash = (hash ^ quint32(c)) * FnvPrime;
    }
    return foldsToAscii ? asciiHash(folded.data(), qsizetype(folded.size())) : hash;
}

// Two plain ASCII names, ignoring case.
bool sameAscii(QStringView name, const QString &other)
{
    if (name.size() != other.size())
        return false;
    const char16_t *a = name.utf16();
    const char16_t *b = reinterpret_cast<const char16_t *>(other.constData());
    // Mostly written as stored.
    if (std::memcmp(a, b, size_t(name.size()) * sizeof(char16_t)) == 0)
        return true;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    }
    return true;
}

} // namespace

void FieldNameIndex::build(const FieldDefs &defs)
{
    clear();
    const int count = defs.count();
    size_t capacity = 8;
    while (capacity < size_t(count) * 2)
        capacity *= 2;
    m_entries.assign(capacity, Entry());
    m_names.reserve(size_t(count));
    m_ascii.reserve(size_t(count));
    for (int column = 0; column < count; ++column) {
        const QString &name = defs.at(column).name;
        bool ascii = false;
        const quint32 hash = foldedHash(name, ascii);
        m_names.push_back(name);
        m_ascii.push_back(ascii);
        // Names are unique ignoring case, so each gets an entry of its own.
        insertEntry(hash, column);
    }
}

void FieldNameIndex::insertEntry(quint32 hash, int column)
{
    const size_t mask = m_entries.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        if (m_entries[at].column < 0) {
            m_entries[at] = {hash, column};
            return;
        }
    }
}

bool FieldNameIndex::add(const QString &name)
{
    bool ascii = false;
    const quint32 hash = foldedHash(name, ascii);
    if (findHashed(name, hash, ascii) >= 0)
        return false;
    const int column = int(m_names.size());
    if (m_entries.size() < size_t(column + 1) * 2) {
        // Kept at most half full: grown to twice the size and filled again.
        const size_t capacity = std::max<size_t>(8, m_entries.size() * 2);
        std::vector<Entry> old = std::move(m_entries);
        m_entries.assign(capacity, Entry());
        for (const Entry &entry : old) {
            if (entry.column >= 0)
                insertEntry(entry.hash, entry.column);
        }
    }
    m_names.push_back(name);
    m_ascii.push_back(ascii);
    insertEntry(hash, column);
    return true;
}

void FieldNameIndex::clear()
{
    m_entries.clear();
    m_names.clear();
    m_ascii.clear();
}

int FieldNameIndex::find(QStringView name) const
{
    if (m_entries.empty())
        return -1;
    bool ascii = false;
    const quint32 hash = foldedHash(name, ascii);
    return findHashed(name, hash, ascii);
}

int FieldNameIndex::findHashed(QStringView name, quint32 hash, bool ascii) const
{
    if (m_entries.empty())
        return -1;
    const size_t mask = m_entries.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Entry &entry = m_entries[at];
        if (entry.column < 0)
            return -1;
        if (entry.hash != hash)
            continue;
        const QString &stored = m_names[size_t(entry.column)];
        const bool same = ascii && m_ascii[size_t(entry.column)]
                              ? sameAscii(name, stored)
                              : name.compare(stored, Qt::CaseInsensitive) == 0;
        if (same)
            return entry.column;
    }
}
