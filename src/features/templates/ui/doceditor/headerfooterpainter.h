#pragma once

#include "ui/rtfcodec.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class DataSet;
class QPainter;
class TemplateDesigns;
struct DocumentMergeSources;
struct TPrimAgentInfo;

/**
 * The values of the header and footer fields of a merged letter: the user's branch, the report
 * fields ("Page No.", "Date/Time", "Agent"), the primary agent and the branch of the record.
 */
class HeaderFooterFields
{
public:
    explicit HeaderFooterFields(const DocumentMergeSources &sources);
    ~HeaderFooterFields();

    /// Reads the logged-in user's branch; the record's branch and the agent's name are read when first asked.
    void LoadUserBranch();
    /// The record the letter is merged with: its branch and its primary agent.
    void SetRecord(qint64 branchNo, const TPrimAgentInfo &primaryAgent);
    QString Value(const QString &caption, int page);
    QImage Image(const QString &caption) const;

private:
    const QString &agentName();
    QString profileBranchValue(const QString &caption, const QString &value);

    const DocumentMergeSources &m_sources;
    std::unique_ptr<DataSet> m_userBranch;
    std::unique_ptr<DataSet> m_recordBranch;
    qint64 m_recordBranchNo = -1;
    qint64 m_recordBranchLoaded = -2;
    QString m_primaryAgentName;
    std::optional<QString> m_agentName;
};

/**
 * Paints a template's header and footer designs on the pages of a letter: the report header on
 * page 1, the page header by its indicator (0 all pages, 1 the first only, 2 all but the first),
 * the page footer likewise and the report footer on the letter's last page, each only while its
 * include box is ticked. The designs stand in the margins of the letter's page.
 */
class HeaderFooterPainter
{
public:
    struct Choices
    {
        bool includeHeader = false;
        bool includeFooter = false;
        int headerInd = 0;
        int footerInd = 1;
    };

    HeaderFooterPainter(const TemplateDesigns &designs, HeaderFooterFields &fields);

    /// Paints page `page` (from 1) of `pageCount` of a letter laid out on `layout`; `toPrinter` moves
    /// the designs up and left by the printer's unprintable edge.
    void Paint(QPainter &painter, int page, int pageCount, double dpi, const RtfCodec::PageLayout &layout,
               const Choices &choices, bool toPrinter) const;

    /// The printer's unprintable edge, in inches.
    static constexpr double PrinterEdgeInch = 0.15;

private:
    const TemplateDesigns &m_designs;
    HeaderFooterFields &m_fields;
};
