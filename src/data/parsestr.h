#pragma once

#include <QString>

#include <vector>

/**
 * Splits a text into at most 1024 fields at a separator character, with an
 * optional delimiter that encloses a field (a quoted CSV field, for instance).
 * Fields are numbered from 1. A value type: copies are independent.
 */
class ParseStr
{
public:
    static constexpr int MaxFields = 1024;

    void Parse(const QString &text, QChar fieldSep, QChar fieldDelim = QChar());

    QString GetField(int index) const;
    /// 1-based start of field `index` in the parsed text, 0 when there is no such field.
    int GetPos(int index) const;
    /// Number (1-based) of the first field equal to `value`, both trimmed of blanks and
    /// carriage returns, ignoring case; 0 when none.
    int FindField(const QString &value) const;
    int FieldCount() const { return m_numOfFlds; }

    class Iterator
    {
    public:
        Iterator(const ParseStr *owner, int index) : m_owner(owner), m_index(index) {}
        QString operator*() const { return m_owner->GetField(m_index); }
        Iterator &operator++() { ++m_index; return *this; }
        bool operator!=(const Iterator &other) const { return m_index != other.m_index; }

    private:
        const ParseStr *m_owner;
        int m_index;
    };
    /// Visits fields 1 to FieldCount().
    Iterator begin() const { return {this, 1}; }
    Iterator end() const { return {this, m_numOfFlds + 1}; }

private:
    struct FieldPos
    {
        int start = 0; // 1-based, 0 = no such field
        int length = 0;
        // The field without leading and trailing blanks and carriage returns, as FindField compares it.
        int trimmedStart = 0; // 0-based
        int trimmedLength = 0;
    };
    void noteTrimmed(FieldPos &field) const;

    // Grown to the fields found: a list is parsed for every copy of a result, mostly of a few fields.
    std::vector<FieldPos> m_pos;
    QString m_text;
    int m_numOfFlds = 0;
};
