#pragma once

#include "util/countrycodetype.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class DataSet;
class LookupList;
class ReportPageSection;

/**
 * The vocabulary of the «caption» fields of the designed page header, page footer, report
 * header and report footer: the captions the design screens offer per document, the values of
 * the branch captions and of the logo, and loading the four designs, agency-wide or a branch's.
 */
namespace HeaderFooterFuncs {

void GetProfileHeaderFieldCaptions(QStringList &list);
void GetInvoiceHeaderFieldCaptions(QStringList &list, TCountryCodeType countryCode);
void GetReceiptHeaderFieldCaptions(QStringList &list, TCountryCodeType countryCode);
void AddResCardAgentCaptions(QStringList &list);
void AddLoginAgentCaptions(QStringList &list);
void AddInvoiceAgentCaptions(QStringList &list);
void AddVATCaptions(QStringList &list, TCountryCodeType countryCode);
/**
 * The captions of the document of kind `setupInd` that a branch's designs offer: the invoice's (0), the res
 * card agent's, "Res Card  Number" and the login agent's (1, 2, 6), the receipt's (5), then the edition's VAT
 * captions.
 */
void GetBranchDocumentFieldCaptions(QStringList &list, int setupInd, TCountryCodeType countryCode);

/**
 * The branch captions ("Branch Name", "Branch Address", ...) from the current row of `branch`;
 * with no open branch row every caption shows as «caption». Other captions keep `value`.
 */
void GetBranchFieldValue(const DataSet *branch, const QString &caption, QString &value);
/// "Primary Agent Logo" with a logo: `picture` becomes the logo.
void ProcessLogoImageField(const QString &caption, QImage &picture, const QImage &logo);

/// Tells the user a design could not be read (an information message with OK).
using DesignProblem = std::function<void(const QString &message)>;

/// The four designs of a report, in the order page header, page footer, report header, report footer.
struct HeaderFooterDesigns
{
    ReportPageSection *pageHeader = nullptr;
    ReportPageSection *pageFooter = nullptr;
    ReportPageSection *reportHeader = nullptr;
    ReportPageSection *reportFooter = nullptr;
};

/**
 * Loads each design whose file name is not empty. A design that cannot be read is reported
 * ("Error loading Header. Please check Header setup." for the page header, the footer message
 * for the three others), stays as it was, and the others still load. A named file that cannot
 * be opened raises.
 */
void LoadHeaderFooterDesigns(const QString &pageHeaderFile, const QString &pageFooterFile,
                             const QString &reportHeaderFile, const QString &reportFooterFile,
                             const HeaderFooterDesigns &designs, const DesignProblem &problem);

/**
 * Loads the branch's first file of each list (file names with their branch as object) as LoadHeaderFooterDesigns does; true when at least
 * one design is not empty. Otherwise all four are cleared and false lets the caller fall back
 * to the agency-wide designs.
 */
bool LoadBranchHeaderFooterDesigns(const LookupList &pageHeaders, const LookupList &pageFooters,
                                   const LookupList &reportHeaders, const LookupList &reportFooters,
                                   const HeaderFooterDesigns &designs, qint64 branchNo, const DesignProblem &problem);

} // namespace HeaderFooterFuncs
