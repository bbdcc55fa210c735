#pragma once

#include "features/pnrimport/client/gdshosts.h"

#include <QList>
#include <QString>

/**
 * The Teskar PNR in our record text form, as replay files and tests hold it:
 *
 *     #AIRAALSAD0PNR0
 *     @GEN000
 *     001B ABC123
 *     001H 13JAN27
 *
 * one "#" line with the message id, one "@" line per record with its tag and
 * one line per element: its four-character id, a blank and the value up to
 * the line's end (read whole). Blank lines, lines too short for an element
 * and elements before the first record are skipped.
 */
class TextTeskarDecoder final : public ITeskarDecoder
{
public:
    Opened Open(const QString &) override { return Opened::Yes; }
    /// 1 when the text has no message id line.
    int AllocMsg(const QByteArray &data) override;
    int GetMsgID(QString &id) override;
    bool NextRecord(QString &tag) override;
    bool NextElement(QString &id, QString &value) override;

    /// The message id of a PNR display.
    static QString PnrMessageId();

private:
    struct Element
    {
        QString id;
        QString value;
    };
    struct Record
    {
        QString tag;
        QList<Element> elements;
    };

    QString m_id;
    bool m_loaded = false;
    QList<Record> m_records;
    qsizetype m_record = -1;
    qsizetype m_element = 0;
};
