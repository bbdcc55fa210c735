#pragma once

#include <QByteArray>
#include <QString>

/// Printing a finished document on the default printer, without a printer dialog.
namespace DocumentPrinting {

/// Prints every page of `pdf` as job `title`; raises when no printer is installed or the job fails.
void PrintPdf(const QByteArray &pdf, const QString &title);

} // namespace DocumentPrinting
