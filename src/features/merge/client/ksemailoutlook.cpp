/*
 * Stands in for sending through Outlook where none can be reached: connecting, building and
 * transmitting all raise the same message. The free functions translate priority, content type and
 * inline images into Outlook's own values and need no connection.
 */
#include "features/merge/client/ksemailoutlook.h"

#include "platform/exception.h"

namespace {

const QString NotOpen = QStringLiteral("Microsoft Outlook is not open");
constexpr quint32 AttachContentId = 0x3712001E;
constexpr quint32 AttachmentHidden = 0x7FFE000B;

} // namespace

TKSOutlookEmail::TKSOutlookEmail() = default;

TKSOutlookEmail::~TKSOutlookEmail()
{
    Shutdown();
}

void TKSOutlookEmail::SetDeferredDeliveryTime(const QDateTime &time)
{
    if (time == m_deferredDeliveryTime)
        return;
    m_deferredDeliveryTime = time;
    MarkModified();
}

void TKSOutlookEmail::DoConnect()
{
    DoDisconnect();
    throw Exception(NotOpen);
}

void TKSOutlookEmail::DoDisconnect()
{
}

void TKSOutlookEmail::DoSetConnected(bool connected)
{
    if (connected)
        DoConnect();
}

void TKSOutlookEmail::BuildMessage()
{
    throw Exception(NotOpen);
}

void TKSOutlookEmail::TransmitMessage()
{
    throw Exception(NotOpen);
}

bool TKSOutlookEmail::IsConnectionValid(QStringList &Output)
{
    Output.clear();
    bool valid = true;
    try {
        // Connect raises here, which is what turns the result to false and adds the line to the
        // output.
        Connect();
    } catch (const std::exception &) {
        Output << NotOpen;
        valid = false;
    }
    Disconnect();
    return valid;
}

bool IsOutlookRunning()
{
    return false;
}

int OutlookImportance(int priority)
{
    if (priority == 0 || priority == 1)
        return 2;
    if (priority == 3 || priority == 4)
        return 0;
    return 1;
}

int OutlookBodyFormat(TKSContentType kind)
{
    switch (kind) {
    case TKSContentType::HTML:
        return 2;
    case TKSContentType::RichText:
        return 3;
    case TKSContentType::PlainText:
    case TKSContentType::Calendar:
        return 1;
    }
    // Reached only for a number cast to the enum that matches none of its values.
    return 0;
}

QString OutlookPropTagName(quint32 tag)
{
    // The tag is padded to eight upper-case digits, since a leading zero is lost in the
    // conversion: 0x0E1D001E would otherwise end in "E1D001E".
    return QStringLiteral("http://schemas.microsoft.com/mapi/proptag/0x%1")
        .arg(QString::number(tag, 16).toUpper().rightJustified(8, u'0'));
}

std::vector<OutlookAttachmentProperty> OutlookImageProperties(const THMTLImage &image)
{
    // The source of an image named by file is no content id, so nothing is set for it.
    if (!image.IsContentID())
        return {};
    return {{OutlookPropTagName(AttachContentId), image.Source()},
            {OutlookPropTagName(AttachmentHidden), image.IsEmbeddedHTMLImage()}};
}
