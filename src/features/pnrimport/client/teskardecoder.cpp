#include "features/pnrimport/client/teskardecoder.h"

#include <QStringView>

QString TextTeskarDecoder::PnrMessageId()
{
    return QStringLiteral("AIRAALSAD0PNR0");
}

int TextTeskarDecoder::AllocMsg(const QByteArray &data)
{
    m_id.clear();
    m_records.clear();
    m_record = -1;
    m_element = 0;
    m_loaded = false;
    const QString text = QString::fromUtf8(data);
    const QStringView all(text);
    for (qsizetype from = 0; from < all.size();) {
        qsizetype end = all.indexOf(u'\n', from);
        if (end < 0)
            end = all.size();
        QStringView line = all.mid(from, end - from);
        from = end + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        if (!m_loaded) {
            if (!line.startsWith(u'#'))
                return 1;
            m_id = line.mid(1).trimmed().toString();
            m_loaded = true;
        } else if (line.startsWith(u'@')) {
            m_records.append(Record{line.mid(1).trimmed().toString(), {}});
        } else if (line.size() >= 4 && !m_records.isEmpty()) {
            m_records.last().elements.append(
                Element{line.left(4).toString(), line.size() > 5 ? line.mid(5).toString() : QString()});
        }
    }
    return m_loaded ? 0 : 1;
}

int TextTeskarDecoder::GetMsgID(QString &id)
{
    if (!m_loaded)
        return 1;
    id = m_id;
    return 0;
}

bool TextTeskarDecoder::NextRecord(QString &tag)
{
    if (m_record + 1 >= m_records.size())
        return false;
    ++m_record;
    m_element = 0;
    tag = m_records.at(m_record).tag;
    return true;
}

bool TextTeskarDecoder::NextElement(QString &id, QString &value)
{
    if (m_record < 0 || m_record >= m_records.size())
        return false;
    const Record &record = m_records.at(m_record);
    if (m_element >= record.elements.size())
        return false;
    const Element &element = record.elements.at(m_element++);
    id = element.id;
    value = element.value;
    return true;
}
