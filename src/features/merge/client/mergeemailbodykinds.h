#pragma once

#include <QString>
#include <QStringList>

/**
 * The kinds of body a merged e-mail is written in, which the transport
 * offers, which one a login starts with, and which tabs of the
 * merge-to-e-mail window each one shows.
 */
namespace MergeEmailBodyKinds {

inline const QString FormattedText = QStringLiteral("Formatted Text");
inline const QString DocumentTemplate = QStringLiteral("Document Template");
inline const QString RawHtml = QStringLiteral("Raw HTML");
inline const QString PlainTextOnly = QStringLiteral("Plain Text Only");

/// The kinds the Mode box offers, in order, for a transport that does or does not send HTML.
QStringList Offered(bool htmlTransport);
/// The kinds offered when only simple bodies are allowed.
QStringList SimpleOnly(bool htmlTransport);
/// The kind of a default number (0 Formatted Text ... 3 Plain Text Only); empty for any other.
QString KindOfNumber(int number);

/**
 * The kind to start with: the workstation's default number when the
 * transport sends HTML, the workstation chose a mail type and its number is
 * 0 or more, else the login's when 0 or more; a kind not offered gives
 * none, and none gives the first offered.
 */
QString DefaultKind(const QStringList &offered, bool htmlTransport, bool workstationChoseType, int workstationNumber,
                    int loginNumber);

/// The tabs a kind shows, in order, and the one made current.
enum class Tab { PlainText, Message, DocTemplate, RawHtml };
struct Layout
{
    QList<Tab> shown;
    Tab current = Tab::PlainText;
    /// The caption of the template tab ("Message" or "Plain Text").
    QString templateCaption;
    /// The template tab shows the rich-text document (else its plain text only).
    bool templateShowsDocument = false;
    bool loadTemplateShown = false;
};
Layout LayoutOf(const QString &kind, bool htmlTransport);

} // namespace MergeEmailBodyKinds
