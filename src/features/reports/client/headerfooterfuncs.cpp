/*
 * Builds the caption lists offered for each document and fills report sections from design files
 * on disk. The list functions only append, so a caller composes a document's vocabulary by the
 * order of its calls and starts with whatever list it passes in. Captions go through one
 * translation context, which is also what the logo check compares against. Loading runs from file
 * name to raw bytes, to a UTF-8 check, to the section itself; a failure to open leaves as an
 * exception, while a failure to decode or load becomes a message for the callback. The branch
 * variant first turns a branch number into file names, reuses the general loader, and then judges
 * by section height whether anything came of it.
 */
#include "features/reports/client/headerfooterfuncs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reports/client/invoiceprintfuncs.h"
#include "platform/exception.h"
#include "render/reportpagesection.h"
#include "util/lookuplist.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

namespace HeaderFooterFuncs {

namespace {

// When no translator is installed, or it has no entry for the text, translate returns the source,
// so the caption falls back to the literal given.
QString captionText(const char *source)
{
    return QCoreApplication::translate("HeaderFooterFuncs", source);
}

// Does not look for duplicates; a caption added by two helpers would stand in the list twice.
void addAll(QStringList &list, std::initializer_list<const char *> captions)
{
    for (const char *caption : captions)
        list << captionText(caption);
}

void addClientCaptions(QStringList &list)
{
    addAll(list, {"Date/Time", "Profile Number", "Interface ID", "Name", "Courtesy Title", "First Name", "Middle Name",
                  "Last Name", "Company Name", "Contact Name", "Salutation", "Salutation | First Name",
                  "Salutation | Courtesy Title Last Name", "Salutation | Name", "Client Profile #",
                  "Primary Address 1", "Primary Address 2", "Primary Apt/Suite", "Primary City", "Primary State",
                  "Primary Zip", "Bill To Address 1", "Bill To Address 2", "Bill To Apt/Suite", "Bill To City",
                  "Bill To State", "Bill To Zip", "Ship To Address 1", "Ship To Address 2", "Ship To Apt/Suite",
                  "Ship To City", "Ship To State", "Ship To Zip", "Rescard Bill To", "Rescard Ship To",
                  "Report Title", "Primary Phone", "Primary Fax", "Primary E-mail"});
}

enum class DesignKind { PageHeader, PageFooter, ReportHeader, ReportFooter };

QString problemOf(DesignKind kind)
{
    return kind == DesignKind::PageHeader ? captionText("Error loading Header. Please check Header setup.")
                                          : captionText("Error loading Footer. Please check Footer setup.");
}

/// The content of `fileName`; a file that cannot be opened raises.
QByteArray readDesignFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(captionText("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    return file.readAll();
}

/// Designs are kept as UTF-8 text; any other content is a broken design.
void loadDesign(ReportPageSection &design, const QByteArray &content)
{
    // The decoder records malformed input as state instead of throwing, which is why hasError has
    // to be asked after the conversion.
    QStringDecoder decoder(QStringDecoder::Utf8);
    // Calling the decoder gives a lazy proxy, and the conversion to QString is what does the
    // decoding. Without this variable, unused as it is, hasError would have nothing to report.
    const QString decoded = decoder(content);
    Q_UNUSED(decoded)
    if (decoder.hasError())
        throw Exception(captionText("The design cannot be read."));
    // The section receives the raw bytes, not the decoded text. Checking them first means
    // malformed UTF-8 throws before the section is touched.
    design.LoadFromBlob(content);
}

void loadFile(const QString &fileName, ReportPageSection *design, DesignKind kind, const DesignProblem &problem)
{
    if (fileName.isEmpty() || !design)
        return;
    // Stands outside the try, so a file that cannot be opened ends the whole load and the designs
    // later in the order are not attempted.
    const QByteArray content = readDesignFile(fileName);
    try {
        loadDesign(*design, content);
    } catch (const std::exception &) {
        // Calling an empty std::function throws, so a caller that passes no callback gets no
        // message and the load goes on.
        if (problem)
            problem(problemOf(kind));
    }
}

QString branchFile(const LookupList &files, qint64 branchNo)
{
    // A branch without an entry yields an empty name, which loadFile takes as nothing to load and
    // not as an error.
    const qsizetype index = files.indexOfObject(branchNo);
    return index < 0 ? QString() : files.text(index);
}

bool isEmptyDesign(const ReportPageSection *design)
{
    // A null section counts as empty, so a report that lacks one of the four can use the same
    // checks.
    return !design || design->MaxHeight() <= 0;
}

} // namespace

void GetProfileHeaderFieldCaptions(QStringList &list)
{
    addAll(list, {"Date/Time", "Agent", "Primary Agent Name", "Profile Branch Name", "Profile Branch Address",
                  "Profile Branch City/State/Zip", "Profile Branch Phone", "Profile Branch Email",
                  "Profile Branch Fax", "Profile Branch Website"});
}

void GetInvoiceHeaderFieldCaptions(QStringList &list, TCountryCodeType countryCode)
{
    addClientCaptions(list);
    addAll(list, {"Invoice Type", "Invoice No.", "Invoice Date"});
    AddInvoiceAgentCaptions(list);
    addAll(list, {"Res Card  Number"});
    AddResCardAgentCaptions(list);
    AddLoginAgentCaptions(list);
    addAll(list, {"Invoice Group"});
    // The ABN caption is tied to the Australian edition; other editions end with the invoice
    // group.
    if (countryCode == TCountryCodeType::Ver_Australia)
        addAll(list, {"Agency ABN"});
}

void GetReceiptHeaderFieldCaptions(QStringList &list, TCountryCodeType countryCode)
{
    addClientCaptions(list);
    addAll(list, {"Receipt No.", "Receipt Date", "Receipt Group"});
    if (countryCode == TCountryCodeType::Ver_Australia)
        addAll(list, {"Agency ABN"});
    addAll(list, {"Primary Agent Name", "User Login Name", "User Login Agent Name"});
}

void AddResCardAgentCaptions(QStringList &list)
{
    addAll(list, {"Res Card  Agent", "Res Card  Agent Address", "Res Card  Agent City, State Zip",
                  "Res Card  Agent Primary Phone", "Res Card  Agent Primary Fax", "Res Card  Agent Primary Email",
                  "Res Card  Agent Primary WebSite"});
}

void AddLoginAgentCaptions(QStringList &list)
{
    addAll(list, {"Login Agent", "Login Agent Address", "Login Agent City, State Zip", "Login Agent Primary Phone",
                  "Login Agent Primary Fax", "Login Agent Primary Email", "Login Agent Primary WebSite"});
}

void AddInvoiceAgentCaptions(QStringList &list)
{
    addAll(list, {"Invoice Agent", "Invoice Agent Address", "Invoice Agent City, State Zip",
                  "Invoice Agent Primary Phone", "Invoice Agent Primary Fax", "Invoice Agent Primary Email",
                  "Invoice Agent Primary WebSite"});
}

void AddVATCaptions(QStringList &list, TCountryCodeType countryCode)
{
    if (countryCode == TCountryCodeType::Ver_AMEA)
        addAll(list, {"Branch VAT No", "Client VAT No"});
}

void GetBranchDocumentFieldCaptions(QStringList &list, int setupInd, TCountryCodeType countryCode)
{
    switch (setupInd) {
    case 0: GetInvoiceHeaderFieldCaptions(list, countryCode); break;
    case 1:
    case 2:
    case 6:
        AddResCardAgentCaptions(list);
        addAll(list, {"Res Card  Number"});
        AddLoginAgentCaptions(list);
        break;
    case 5: GetReceiptHeaderFieldCaptions(list, countryCode); break;
    // Leaves before the VAT captions, so a kind such as 3 or 4 adds nothing to the list.
    default: return;
    }
    // Added here and not inside the invoice and receipt functions, so whoever calls those directly
    // has to add the VAT captions separately.
    AddVATCaptions(list, countryCode);
}

void GetBranchFieldValue(const DataSet *branch, const QString &caption, QString &value)
{
    // The null test must come first, as the other two use the pointer. "Branch Name" then gives
    // «Branch Name», which shows the field in place of a value.
    if (!branch || !branch->isActive() || branch->isEmpty()) {
        value = u'«' + caption + u'»';
        return;
    }
    InvoicePrintFuncs::GetBranchCaptionValue(*branch, caption, value);
}

void ProcessLogoImageField(const QString &caption, QImage &picture, const QImage &logo)
{
    // The comparison uses the translated caption, so the field has to carry the text of the
    // current language. With another caption or a null logo the picture keeps its content; copy()
    // gives it pixels of its own.
    if (caption == captionText("Primary Agent Logo") && !logo.isNull())
        picture = logo.copy();
}

void LoadHeaderFooterDesigns(const QString &pageHeaderFile, const QString &pageFooterFile,
                             const QString &reportHeaderFile, const QString &reportFooterFile,
                             const HeaderFooterDesigns &designs, const DesignProblem &problem)
{
    // The callback can run once for each section, so up to four messages may come from one call.
    loadFile(pageHeaderFile, designs.pageHeader, DesignKind::PageHeader, problem);
    loadFile(pageFooterFile, designs.pageFooter, DesignKind::PageFooter, problem);
    loadFile(reportHeaderFile, designs.reportHeader, DesignKind::ReportHeader, problem);
    loadFile(reportFooterFile, designs.reportFooter, DesignKind::ReportFooter, problem);
}

bool LoadBranchHeaderFooterDesigns(const LookupList &pageHeaders, const LookupList &pageFooters,
                                   const LookupList &reportHeaders, const LookupList &reportFooters,
                                   const HeaderFooterDesigns &designs, qint64 branchNo, const DesignProblem &problem)
{
    LoadHeaderFooterDesigns(branchFile(pageHeaders, branchNo), branchFile(pageFooters, branchNo),
                            branchFile(reportHeaders, branchNo), branchFile(reportFooters, branchNo), designs,
                            problem);
    ReportPageSection *all[] = {designs.pageHeader, designs.pageFooter, designs.reportHeader, designs.reportFooter};
    // One section with some height is enough for true; the remaining ones are then left as they
    // are, even if empty.
    for (const ReportPageSection *design : all) {
        if (!isEmptyDesign(design))
            return true;
    }
    for (ReportPageSection *design : all) {
        if (design)
            design->Clear();
    }
    return false;
}

} // namespace HeaderFooterFuncs
