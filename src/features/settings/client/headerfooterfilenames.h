#pragma once

#include <QString>

/// The four sections of a header/footer row, in the order the rows and the file lists keep them.
enum class HeaderFooterSection { PageHeader, PageFooter, ReportHeader, ReportFooter };

/**
 * Where the file names of the agency-wide header/footer sections are kept
 * (the agency settings object): one name per setup kind and section.
 */
class HeaderFooterFileNames
{
public:
    virtual ~HeaderFooterFileNames() = default;
    /**
     * The name kept for `section` of setup kind `setupInd`: the agency-wide
     * rows of kinds 0, 1, 2, 5 and 6, the document-template sections (3) and
     * the report sections (4); null for any other kind.
     */
    virtual QString *sectionFileName(int setupInd, HeaderFooterSection section) = 0;
};
