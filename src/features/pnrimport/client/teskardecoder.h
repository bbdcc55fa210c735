#pragma once

#include "features/pnrimport/client/gdshosts.h"

#include <QString>
#include <QStringView>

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
    /// The text form needs no message definitions.
    Opened Open(const std::function<QString()> &) override { return Opened::Yes; }
    /// 1 when the text has no message id line.
    int AllocMsg(const QByteArray &data) override;
    int GetMsgID(QString &id) override;
    bool NextRecord(QString &tag) override;
    bool NextElement(QStringView &id, QString &value) override;

    /// The message id of a PNR display.
    static QString PnrMessageId();

private:
    /// The next line from `m_at` on, its line break dropped; false at the end of the text.
    bool nextLine(QStringView &line);

    QString m_text;
    QString m_id;
    bool m_loaded = false;
    /// Where the next line starts.
    qsizetype m_at = 0;
    /// A record's tag was read and its elements not yet all.
    bool m_inRecord = false;
};
