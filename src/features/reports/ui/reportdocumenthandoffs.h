#pragma once

#include "features/reports/client/reportdocumenthandoffs.h"

#include <QString>

class TBasePDFReportViewer;

namespace ReportDocumentActions {

/**
 * Gives `viewer` the View and Attach of the installed hand-offs (Attach only for a document of
 * res card `rescardNo` above 0) and E-mail when the merge-to-e-mail form is registered: the
 * document shown goes as a PDF attachment named `title`.
 */
void Supply(TBasePDFReportViewer &viewer, const QString &title, qint64 rescardNo = 0);

} // namespace ReportDocumentActions
