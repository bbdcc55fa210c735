#pragma once

#include <QByteArray>
#include <QString>

/**
 * The plain text of a stored remark for the manager result lists: RTF read
 * by the program's RTF reader, HTML by the rich-text document, anything
 * else as UTF-8 text.
 */
namespace RichTextMemoReader {

QString PlainText(const QByteArray &stored);
/// Makes PlainText the manager client modules' memo converter (ManagerMemoText).
void Register();

} // namespace RichTextMemoReader
