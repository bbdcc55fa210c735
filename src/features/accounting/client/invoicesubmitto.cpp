/*
 * Translates between the stored submit-to codes and the texts shown for them, with the ARC text
 * supplied by the caller so that both directions must be given the same caption.
 */
#include "features/accounting/client/invoicesubmitto.h"

#include "util/commonstrings.h"

namespace InvoiceSubmitTo {

QString ArcCaption()
{
    return SubmitToLookupList.TranslateItem(QStringLiteral("A"));
}

QString SupplierText()
{
    return SubmitToLookupList.TranslateItem(QStringLiteral("S"));
}

QString VaviRezezText()
{
    return SubmitToLookupList.TranslateItem(QStringLiteral("C"));
}

QString Text(const QString &code, const QString &arcCaption)
{
    if (code == QLatin1String("A"))
        return arcCaption;
    if (code == QLatin1String("S") || code == QLatin1String("C"))
        return SubmitToLookupList.TranslateItem(code);
    return code;
}

void Code(const QString &text, const QString &arcCaption, QString &code)
{
    // Without this return an empty text would match an empty ARC caption and be stored as "A".
    if (text.isEmpty())
        return;
    if (text == arcCaption)
        code = QStringLiteral("A");
    else if (text == SupplierText())
        code = QStringLiteral("S");
    else if (text == VaviRezezText())
        code = QStringLiteral("C");
}

} // namespace InvoiceSubmitTo
