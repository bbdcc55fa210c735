/*
 * Reads a text message forward, line by line: a "#" line with the message ID, then records opened
 * by "@" lines, each followed by element lines. AllocMsg must succeed first, then NextRecord opens
 * a record and NextElement delivers its elements until it returns false. All of them move one
 * shared position, so nothing can be read twice without loading the message again.
 */
#include "features/pnrimport/client/teskardecoder.h"

#include <algorithm>

QString TextTeskarDecoder::PnrMessageId()
{
    return QStringLiteral("AIRAALSAD0PNR0");
}

// The line is a view into the loaded text and is valid only until the next AllocMsg. After a last
// line without a line break the position is one past the size, which the check at the top allows
// for.
bool TextTeskarDecoder::nextLine(QStringView &line)
{
    const QStringView all(m_text);
    if (m_at >= all.size())
        return false;
    // Record lines are short: a plain walk finds their ends sooner than a general search.
    const qsizetype end = std::find(all.begin() + m_at, all.end(), u'\n') - all.begin();
    line = all.mid(m_at, end - m_at);
    m_at = end + 1;
    if (line.endsWith(u'\r'))
        line.chop(1);
    return true;
}

// Returns 0 when the first line that is not blank starts with "#", and 1 for any other or an empty
// message. State from an earlier message is cleared first.
int TextTeskarDecoder::AllocMsg(const QByteArray &data)
{
    m_text = QString::fromUtf8(data);
    m_id.clear();
    m_at = 0;
    m_inRecord = false;
    m_loaded = false;
    QStringView line;
    while (nextLine(line)) {
        if (line.trimmed().isEmpty())
            continue;
        if (!line.startsWith(u'#'))
            return 1;
        m_id = line.mid(1).trimmed().toString();
        m_loaded = true;
        return 0;
    }
    return 1;
}

int TextTeskarDecoder::GetMsgID(QString &id)
{
    if (!m_loaded)
        return 1;
    id = m_id;
    return 0;
}

// Elements of the current record that were not read are skipped.
bool TextTeskarDecoder::NextRecord(QString &tag)
{
    if (!m_loaded)
        return false;
    QStringView line;
    while (nextLine(line)) {
        if (line.startsWith(u'@')) {
            tag = line.mid(1).trimmed().toString();
            m_inRecord = true;
            return true;
        }
    }
    m_inRecord = false;
    return false;
}

bool TextTeskarDecoder::NextElement(QStringView &id, QString &value)
{
    if (!m_inRecord)
        return false;
    QStringView line;
    for (qsizetype lineStart = m_at; nextLine(line); lineStart = m_at) {
        if (line.startsWith(u'@')) {
            // The next record's tag: NextRecord reads it.
            m_at = lineStart;
            // Further calls return false until NextRecord opens the next record.
            m_inRecord = false;
            return false;
        }
        if (line.size() < 4 || std::all_of(line.begin(), line.end(), [](QChar c) { return c.isSpace(); }))
            continue;
        // The first four characters are the ID and the fifth is skipped unchecked: "ABCD xyz"
        // gives "ABCD" and "xyz", while "ABCD" alone gives an empty value. The ID is a view into
        // the message, whereas the value is a copy.
        id = line.left(4);
        if (line.size() <= 5) {
            value = QString();
        } else if (value.isDetached()) {
            // The caller's text of the last element, kept by nobody else: its room is used again.
            value.resize(0);
            value.append(line.sliced(5));
        } else {
            value = line.sliced(5).toString();
        }
        return true;
    }
    m_inRecord = false;
    return false;
}
