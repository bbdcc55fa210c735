#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <memory>

/**
 * The NULL flag of every row slot of a column, one bit each. The first 64
 * slots live in the object itself: a table of a detail level, which mostly
 * holds a few rows, then makes its columns with one allocation each (their
 * values) instead of two, and frees as many. Bits past the slot count are
 * kept set, so growing hands out NULL cells without touching them again.
 */
class NullFlags
{
public:
    NullFlags() = default;
    NullFlags(NullFlags &&other) noexcept { *this = std::move(other); }
    NullFlags &operator=(NullFlags &&other) noexcept
    {
        m_inline = other.m_inline;
        m_words = std::move(other.m_words);
        m_wordCount = other.m_wordCount;
        m_slotCount = other.m_slotCount;
        m_bits = m_words ? m_words.get() : &m_inline;
        other.m_inline = ~quint64(0);
        other.m_wordCount = 1;
        other.m_slotCount = 0;
        other.m_bits = &other.m_inline;
        return *this;
    }

    bool operator[](quint32 slot) const { return (m_bits[slot >> 6] >> (slot & 63)) & 1; }
    void set(quint32 slot, bool null)
    {
        quint64 &word = m_bits[slot >> 6];
        const quint64 bit = quint64(1) << (slot & 63);
        word = null ? word | bit : word & ~bit;
    }

    /// Makes room for `slotCount` slots; slots added are NULL.
    void resize(size_t slotCount)
    {
        const size_t wordCount = (slotCount + 63) / 64;
        if (wordCount > m_wordCount) {
            const size_t grown = std::max(wordCount, m_wordCount * 2);
            auto words = std::make_unique<quint64[]>(grown);
            std::fill(std::copy_n(this->words(), m_wordCount, words.get()), words.get() + grown, ~quint64(0));
            m_words = std::move(words);
            m_bits = m_words.get();
            m_wordCount = grown;
        }
        // Slots given up become NULL, so that growing again finds them so.
        for (size_t slot = slotCount; slot < m_slotCount; ++slot)
            set(quint32(slot), true);
        m_slotCount = slotCount;
    }

    /// Makes every slot NULL.
    void setAll() { std::fill_n(m_bits, m_wordCount, ~quint64(0)); }

private:
    const quint64 *words() const { return m_bits; }

    quint64 m_inline = ~quint64(0);
    std::unique_ptr<quint64[]> m_words;
    // The words in use, m_inline or m_words: every read and write of a flag looks no further.
    quint64 *m_bits = &m_inline;
    size_t m_wordCount = 1;
    size_t m_slotCount = 0;
};
