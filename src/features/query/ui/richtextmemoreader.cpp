#include "features/query/ui/richtextmemoreader.h"

#include "features/query/client/managermemotext.h"
#include "ui/rtfcodec.h"

#include <QTextDocument>

namespace RichTextMemoReader {

QString PlainText(const QByteArray &stored)
{
    if (RtfCodec::looksLikeRtf(stored))
        return RtfCodec::plainText(stored);
    const QString text = QString::fromUtf8(stored);
    if (Qt::mightBeRichText(text)) {
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    }
    return text;
}

void Register()
{
    ManagerMemoText::SetDefaultConverter(PlainText);
}

} // namespace RichTextMemoReader
