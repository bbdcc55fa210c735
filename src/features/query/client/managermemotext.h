#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

/**
 * How a manager result list turns a stored rich-text memo (the profile's
 * remarks) into plain text. The client modules hold no widgets, so the
 * reader is handed in: the widget foundation registers the RTF reader at
 * start-up (RegisterRichTextMemoReader in the query ui folder). Until then
 * the stored bytes are read as UTF-8 text.
 */
namespace ManagerMemoText {

/// The plain text of one stored memo value.
using Converter = std::function<QString(const QByteArray &stored)>;

/// The converter modules use unless they were given one; an empty converter restores the plain reading.
void SetDefaultConverter(Converter converter);
Converter DefaultConverter();

/// The stored bytes read as UTF-8 text.
QString PlainText(const QByteArray &stored);

} // namespace ManagerMemoText
