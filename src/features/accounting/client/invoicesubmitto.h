#pragma once

#include <QString>

/**
 * The submit-to targets of an invoice booking as the invoice window shows
 * them and as bookings store them: "A" the ARC caption, "S" "Supplier", "C"
 * commission tracking ("VaviRezez"), from the shared submit-to list.
 */
namespace InvoiceSubmitTo {

/// The translated ARC caption.
QString ArcCaption();
QString SupplierText();
QString VaviRezezText();
/// The text of a stored code: "A" gives `arcCaption`; a code other than A, S and C is returned unchanged.
QString Text(const QString &code, const QString &arcCaption);
/// The stored code of a shown text; `code` is left as it was for any other text.
void Code(const QString &text, const QString &arcCaption, QString &code);

} // namespace InvoiceSubmitTo
