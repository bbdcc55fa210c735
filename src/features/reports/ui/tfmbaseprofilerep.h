#pragma once

#include "features/reports/client/tdmprofilereportclient.h"
#include "features/reports/ui/queryreportheading.h"
#include "features/reports/ui/tfmrppbaseprevrep.h"

#include <QDateTime>

#include <functional>

class TDMAppServerClient;

/**
 * The base of the reports over profiles: its report module is a profile
 * report module (made on first use); page 1 carries the Report, Agent,
 * Date/Time and Filter block under the designed page header, every page
 * "Page n" centred above the designed page footer. The records come through
 * the cross-reference rows when the module asks for them, and also when the
 * manager's query was limited to its first rows (IsTopXInUse).
 *
 * A run: report start (tab set 1, the rows when the module uses them), body
 * start (the rows for a limited query; descendants then prepare and open
 * their query), the body, and report end, which closes the main query even
 * when the run failed.
 */
class TfmBaseProfileRep : public TfmRPPBasePrevRep
{
    Q_OBJECT

public:
    explicit TfmBaseProfileRep(TDMAppServerClient &connection, QWidget *parent = nullptr);
    ~TfmBaseProfileRep() override;

    TdmProfileReportClient &dmProfRep();

    bool IsTopXInUse() const { return m_isTopXInUse; }
    void SetIsTopXInUse(bool inUse) { m_isTopXInUse = inUse; }
    /// The login shown as "Agent:".
    QString LoginName() const { return m_loginName; }
    void SetLoginName(const QString &name) { m_loginName = name; }
    /// When the report says it was made; invalid: the time of the run.
    void SetPrintedAt(const QDateTime &at) { m_printedAt = at; }

    /// The inches between the filter lines' start and end and the left margin.
    static constexpr double FilterStart = QueryReportHeading::FilterStart, FilterEnd = QueryReportHeading::FilterEnd;
    /// The caption/value tab set of the information block.
    static constexpr int InfoTabs = 1;

    void PrintPageHeader(ReportCanvas &report) override;
    void PrintPageFooter(ReportCanvas &report) override;

protected:
    std::unique_ptr<ReportDataModule> CreateReportDM() override;

    virtual void ReportBefore(ReportCanvas &report);
    virtual void BodyBefore(ReportCanvas &report);
    /// The rows and what ends the body.
    virtual void PrintBody(ReportCanvas &report) = 0;
    virtual void ReportAfter(ReportCanvas &report);

    /// A new page first when fewer than `lines` lines of the current font are left.
    static void KeepLinesTogether(ReportCanvas &report, int lines);
    /// As KeepLinesTogether, the font going on over the page break (the page header sets its own).
    static void KeepLinesInFont(ReportCanvas &report, int lines);
    /// `printProfile` for every row of `profiles`, each profile on a page of its own.
    static void PrintOnePerPage(ReportCanvas &report, DataSet &profiles,
                                const std::function<void(ReportCanvas &, DataSet &)> &printProfile);

private:
    void printInformationBlock(ReportCanvas &report);
    void run(ReportCanvas &report);

    TDMAppServerClient &m_connection;
    QString m_loginName;
    QDateTime m_printedAt;
    bool m_isTopXInUse = false;
};
