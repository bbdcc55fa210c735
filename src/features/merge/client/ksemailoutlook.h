#pragma once

#include "features/merge/client/ksemail.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <vector>

/**
 * The transport through a running Microsoft Outlook. Outlook is a Windows
 * program driven through its automation interface, which this desktop does
 * not have: the object never connects ("Microsoft Outlook is not open") and
 * the transport choice hands its messages to the desktop mail program
 * instead. What the transport would set on an Outlook mail item is kept in
 * the pure functions below.
 */
class TKSOutlookEmail : public TKSCustomEmail
{
public:
    TKSOutlookEmail();
    ~TKSOutlookEmail() override;

    /// When the message may go out at the earliest; invalid for at once.
    QDateTime DeferredDeliveryTime() const { return m_deferredDeliveryTime; }
    void SetDeferredDeliveryTime(const QDateTime &time);

    /// "Microsoft Outlook is not open" and false.
    bool IsConnectionValid(QStringList &Output) override;

protected:
    void BuildMessage() override;
    void TransmitMessage() override;
    void DoConnect() override;
    void DoDisconnect() override;
    QString GetTitle() const override { return QStringLiteral("Outlook"); }
    bool SupportsHTML() const override { return true; }
    bool GetConnected() const override { return false; }
    void DoSetConnected(bool connected) override;

private:
    QDateTime m_deferredDeliveryTime;
};

/// Whether a running Outlook can be reached; never on this desktop.
bool IsOutlookRunning();

/// The Importance of an Outlook mail item for a message priority: 0 or 1 high (2), 3 or 4 low (0), else normal (1).
int OutlookImportance(int priority);

/// The BodyFormat of an Outlook mail item: 1 plain (also for a calendar), 2 HTML, 3 rich text.
int OutlookBodyFormat(TKSContentType kind);

/// A MAPI property set on an attachment, by its "proptag" schema name.
struct OutlookAttachmentProperty
{
    QString name;
    QVariant value;

    bool operator==(const OutlookAttachmentProperty &other) const = default;
};

/// The schema name Outlook's property accessor gives the MAPI property `tag`.
QString OutlookPropTagName(quint32 tag);

/**
 * The properties an inline image's attachment gets: for a content id, its
 * content id (PR_ATTACH_CONTENT_ID) and whether it is hidden from the
 * attachment list (PR_ATTACHMENT_HIDDEN); none for an image named by file.
 */
std::vector<OutlookAttachmentProperty> OutlookImageProperties(const THMTLImage &image);
