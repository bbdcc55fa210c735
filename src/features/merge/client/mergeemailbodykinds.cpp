/*
 * Decides which body kinds can be chosen, which one is preselected and how the window's tabs look
 * for it. The kinds are compared by their text, so the shared constants tie the functions
 * together: a kind picked from an offered list or by DefaultKind is what LayoutOf expects.
 */
#include "features/merge/client/mergeemailbodykinds.h"

namespace MergeEmailBodyKinds {

QStringList Offered(bool htmlTransport)
{
    if (htmlTransport)
        return {FormattedText, DocumentTemplate, RawHtml, PlainTextOnly};
    return {PlainTextOnly, DocumentTemplate};
}

QStringList SimpleOnly(bool htmlTransport)
{
    if (htmlTransport)
        return {FormattedText, PlainTextOnly};
    return {PlainTextOnly, DocumentTemplate};
}

QString KindOfNumber(int number)
{
    // The position in this list is the stored default number, so its order must stay as it is,
    // whatever order the offers use.
    const QStringList all{FormattedText, DocumentTemplate, RawHtml, PlainTextOnly};
    return number >= 0 && number < all.size() ? all.at(number) : QString();
}

QString DefaultKind(const QStringList &offered, bool htmlTransport, bool workstationChoseType, int workstationNumber,
                    int loginNumber)
{
    QString kind;
    // A workstation number that qualifies here shuts out the login's, even if it is invalid: 7
    // gives an empty kind and so the first offered one.
    if (htmlTransport && workstationChoseType && workstationNumber >= 0)
        kind = KindOfNumber(workstationNumber);
    else if (loginNumber >= 0)
        kind = KindOfNumber(loginNumber);
    if (!offered.contains(kind))
        kind.clear();
    if (kind.isEmpty() && !offered.isEmpty())
        kind = offered.first();
    return kind;
}

// An unknown kind keeps the defaults, with no tab shown.
Layout LayoutOf(const QString &kind, bool htmlTransport)
{
    Layout layout;
    const Tab plainOrTemplate = htmlTransport ? Tab::DocTemplate : Tab::PlainText;
    if (kind == FormattedText) {
        layout.current = htmlTransport ? Tab::Message : Tab::PlainText;
        layout.shown = {layout.current};
    } else if (kind == DocumentTemplate) {
        layout.shown = {Tab::DocTemplate};
        layout.current = Tab::DocTemplate;
        layout.templateCaption = QStringLiteral("Message");
        layout.templateShowsDocument = htmlTransport;
        layout.loadTemplateShown = true;
    } else if (kind == RawHtml) {
        layout.shown = htmlTransport ? QList<Tab>{Tab::RawHtml, Tab::DocTemplate} : QList<Tab>{Tab::DocTemplate};
        layout.current = htmlTransport ? Tab::RawHtml : Tab::DocTemplate;
        layout.templateCaption = QStringLiteral("Plain Text");
    } else if (kind == PlainTextOnly) {
        layout.shown = {plainOrTemplate};
        layout.current = plainOrTemplate;
        layout.templateCaption = QStringLiteral("Plain Text");
    }
    return layout;
}

} // namespace MergeEmailBodyKinds
