#include "data/parsestr.h"

#include "data/textroutines.h"

namespace {

// As TrimBlanksCR, without a copy.
QStringView blankTrimmed(QStringView text)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\r'; };
    while (!text.isEmpty() && blank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && blank(text.back()))
        text.chop(1);
    return text;
}

} // namespace

void ParseStr::Parse(const QString &text, QChar fieldSep, QChar fieldDelim)
{
    m_numOfFlds = 0;
    m_pos.clear();
    // The scan ends at a NUL character, as a C string would.
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    m_text = nul < 0 ? text : text.left(nul);

    const qsizetype length = m_text.size();
    qsizetype pos = 0;
    while (m_numOfFlds < MaxFields) {
        FieldPos &field = m_pos.emplace_back();
        ++m_numOfFlds;
        qsizetype next; // index of the separator that ends the field, or length
        if (!fieldDelim.isNull() && pos < length && m_text.at(pos) == fieldDelim) {
            const qsizetype close = m_text.indexOf(fieldDelim, pos + 1);
            const qsizetype contentEnd = close < 0 ? length : close;
            field.start = int(pos + 2);
            field.length = int(contentEnd - pos - 1);
            next = close < 0 ? length : m_text.indexOf(fieldSep, close + 1);
        } else {
            next = m_text.indexOf(fieldSep, pos);
            const qsizetype contentEnd = next < 0 ? length : next;
            field.start = int(pos + 1);
            field.length = int(contentEnd - pos);
        }
        noteTrimmed(field);
        if (next < 0 || next >= length)
            break;
        pos = next + 1; // a separator always opens a further field, empty at the end
    }
}

QString ParseStr::GetField(int index) const
{
    if (index < 1 || index > m_numOfFlds)
        return {};
    const FieldPos &field = m_pos[index - 1];
    if (field.start == 0 || field.length <= 0)
        return {};
    return m_text.mid(field.start - 1, field.length);
}

int ParseStr::GetPos(int index) const
{
    if (index < 1 || index > m_numOfFlds)
        return 0;
    return m_pos[index - 1].start;
}

void ParseStr::noteTrimmed(FieldPos &field) const
{
    if (field.start == 0 || field.length <= 0) {
        field.trimmedStart = 0;
        field.trimmedLength = 0;
        return;
    }
    const QStringView whole = QStringView(m_text).mid(field.start - 1, field.length);
    const QStringView trimmed = blankTrimmed(whole);
    field.trimmedStart = int(field.start - 1 + (trimmed.data() - whole.data()));
    field.trimmedLength = int(trimmed.size());
}

int ParseStr::FindField(const QString &value) const
{
    // Compared in place: a list of many names is searched for each column of a copy. Case folding
    // keeps the length, so fields of another length are passed over without comparing letters.
    const QStringView wanted = blankTrimmed(value);
    for (int i = 1; i <= m_numOfFlds; ++i) {
        const FieldPos &field = m_pos[size_t(i - 1)];
        if (field.trimmedLength != wanted.size())
            continue;
        const QStringView text = QStringView(m_text).mid(field.trimmedStart, field.trimmedLength);
        if (text.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}
