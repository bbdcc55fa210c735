#pragma once

#include "client/tdmbaselocaldsprovider.h"
#include "features/settings/client/headerfooterfilenames.h"
#include "util/lookuplist.h"

#include <QStringList>

#include <array>

/**
 * The header/footer rows (server module TdmReportHeaderFooterServer) and
 * their sections kept as files, so that printed documents load a section by
 * file name without another read. Sections of the agency-wide rows (and of
 * the document-template and report rows) go to the names kept by the
 * HeaderFooterFileNames object given with SetGlobalFileNames; those of branch
 * rows to twenty lists, one per kind and section, each entry a file name
 * with its branch number as object. A document looks up its branch's first
 * entry and falls back to the agency-wide file (SectionFile does both).
 *
 * Files are made in the program's temporary folder with the prefix "TMP".
 * The module removes every file it wrote when it goes (the application cache
 * drops it at each clear, so a new login never prints the sections of the
 * last one) and blanks the kept names that still point at them.
 */
class TdmReportHeaderFooterClient : public TDMBaseLocalDSProvider
{
public:
    explicit TdmReportHeaderFooterClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmReportHeaderFooterClient() override;

    QString ClassName() const override { return QStringLiteral("TdmReportHeaderFooterClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Where the agency-wide file names go; not owned, may be null (those names are then not kept).
    void SetGlobalFileNames(HeaderFooterFileNames *names) { m_globalNames = names; }

    /**
     * Runs the query (parameters as the caller set them), then writes the
     * sections of every row from the current one: report rows, and rows of
     * no template that are agency-wide rows of kinds 1, 2, 5 and 6 or rows of
     * kind 3, to new kept names; invoice rows (without branch as branch 0)
     * and branch rows of kinds 1, 2 and 6, of no template, to new entries
     * appended to the lists. Other rows are passed over. The lists are never
     * cleared here.
     */
    void LoadReportHeaderFooters();
    /**
     * Writes the sections of the first row of kind `SetupID` of branch
     * `BranchNo` (-1: the row without branch) that belongs to no template,
     * if any; the dataset ends on its first row.
     */
    void CacheHeaderFooterRecord(int BranchNo, int SetupID);
    /**
     * Writes the sections of the current row: kinds 3 and 4 and agency-wide
     * rows to the kept names (a name not kept yet is made and kept), branch
     * rows to the branch's list entries (appended when the branch has none).
     */
    void CacheCurrentHeaderFooterRecord();
    /**
     * Page indicators and margins of kind `SetInd` for a branch (-1: the row
     * without branch), from the first such row without template; 1, 1, 0.5,
     * 1.0, 0.5, 1.0 without one. Loads every row of the product first when
     * the dataset is not open. The dataset ends on its first row.
     */
    void GetMarginsHeaderFooterIndicator(int BranchNo, int SetInd, int &HeaderInd, int &FooterInd, double &Left,
                                         double &Top, double &Right, double &Bottom);
    /// Margins of the agency-wide invoice row of the product (0 without it); the dataset is closed after.
    void SetInvoiceMargins(double &Left, double &Top, double &Right, double &Bottom);
    /**
     * Writes `design` over the file of `section` of kind `SetupInd` (0, 1, 2, 5 or 6) kept for branch
     * `BranchNo`, or into a new file added to the list for the branch when none is kept: a branch saved
     * again reuses its files. Answers the file's name.
     */
    QString SaveDesignFile(int SetupInd, qint64 BranchNo, HeaderFooterSection section, const QByteArray &design);
    /**
     * Writes `design` over the file kept by the global file names for `section` of kind `SetupInd` (the
     * agency-wide rows, document templates and reports), or into a new file whose name is then kept.
     * Answers the file's name.
     */
    QString SaveGlobalDesignFile(int SetupInd, HeaderFooterSection section, const QByteArray &design);
    /// Appends a row with the next temporary key and answers the key; the row stays in insert state.
    qint64 InsertReportHeaderFooter();
    /**
     * The back-office product's default invoice reprint row of the agency
     * (0 when none); in process only, else raises "TdmReportHeaderFooterClient.
     * GetVQZInvReprintHeaderFooterNo not implemented yet".
     */
    qint64 VQZInvReprintHeaderFooterNo();

    /**
     * The file of `section` of kind `SetupInd` for branch `BranchNo`: the
     * branch's first list entry, else the agency-wide name (empty when none).
     */
    QString SectionFile(int BranchNo, int SetupInd, HeaderFooterSection section) const;

    const LookupList &InvoiceHeaderList() const { return list(0, HeaderFooterSection::PageHeader); }
    const LookupList &InvoiceFooterList() const { return list(0, HeaderFooterSection::PageFooter); }
    const LookupList &InvoiceRepHeaderList() const { return list(0, HeaderFooterSection::ReportHeader); }
    const LookupList &InvoiceRepFooterList() const { return list(0, HeaderFooterSection::ReportFooter); }
    const LookupList &ItinHeaderList() const { return list(1, HeaderFooterSection::PageHeader); }
    const LookupList &ItinFooterList() const { return list(1, HeaderFooterSection::PageFooter); }
    const LookupList &ItinRepHeaderList() const { return list(1, HeaderFooterSection::ReportHeader); }
    const LookupList &ItinRepFooterList() const { return list(1, HeaderFooterSection::ReportFooter); }
    const LookupList &TripStmtHeaderList() const { return list(2, HeaderFooterSection::PageHeader); }
    const LookupList &TripStmtFooterList() const { return list(2, HeaderFooterSection::PageFooter); }
    const LookupList &TripStmtRepHeaderList() const { return list(2, HeaderFooterSection::ReportHeader); }
    const LookupList &TripStmtRepFooterList() const { return list(2, HeaderFooterSection::ReportFooter); }
    const LookupList &ReceiptHeaderList() const { return list(5, HeaderFooterSection::PageHeader); }
    const LookupList &ReceiptFooterList() const { return list(5, HeaderFooterSection::PageFooter); }
    const LookupList &ReceiptRepHeaderList() const { return list(5, HeaderFooterSection::ReportHeader); }
    const LookupList &ReceiptRepFooterList() const { return list(5, HeaderFooterSection::ReportFooter); }
    const LookupList &PropHeaderList() const { return list(6, HeaderFooterSection::PageHeader); }
    const LookupList &PropFooterList() const { return list(6, HeaderFooterSection::PageFooter); }
    const LookupList &PropRepHeaderList() const { return list(6, HeaderFooterSection::ReportHeader); }
    const LookupList &PropRepFooterList() const { return list(6, HeaderFooterSection::ReportFooter); }

    /// The column of a header/footer row that holds `section`'s design (HEADER, FOOTER, ...).
    static QString SectionColumn(HeaderFooterSection section);

    /// The list of `section` of kind `setupInd` (0, 1, 2, 5 or 6); raises for another kind.
    const LookupList &list(int setupInd, HeaderFooterSection section) const;

private:
    using SectionLists = std::array<LookupList, 4>;

    SectionLists *listsOf(int setupInd);
    /// A new file for a section, remembered for removal.
    QString newSectionFile();
    /// The four sections of the current row into the files named by `globalKind`'s kept names.
    void writeToGlobalNames(int globalKind, bool newNames);
    /// The four sections of the current row into the branch's entries (appended when `append` or none).
    void writeToLists(SectionLists &lists, qint64 branch, bool append);
    QByteArray sectionOfCurrentRow(HeaderFooterSection section);
    /// The current row is of kind `setupInd` and branch `branchNo` (-1: none), and of no template.
    bool rowMatches(int branchNo, int setupInd);
    void removeFiles();

    std::array<SectionLists, 5> m_lists;
    HeaderFooterFileNames *m_globalNames = nullptr;
    QStringList m_files;
};
