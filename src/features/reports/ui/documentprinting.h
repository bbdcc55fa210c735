#pragma once

#include <QByteArray>
#include <QString>

/// Printing a finished document on the default printer, without a printer dialog.
namespace DocumentPrinting {

/// Prints every page of `pdf` as job `title` and answers the printer's name; raises when no printer is
/// installed or the job fails; answers nothing for a document the printing cannot read (nothing printed).
QString PrintPdf(const QByteArray &pdf, const QString &title);

} // namespace DocumentPrinting
