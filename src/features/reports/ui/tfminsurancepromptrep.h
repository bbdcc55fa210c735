#pragma once

#include "features/reports/ui/tfmrppbaserep.h"
#include "features/reports/ui/tfmrpppreview.h"

class DataSet;

/**
 * "Insurance Prompt Edit Log": the change-log rows handed over (login, time stamp and
 * description, in the order they stand) under a heading of report, agent and date/time. The
 * preview offers everything but saving as a res card attachment; E-mail sends the report as
 * plain text, View hands it to the word processor.
 */
class TfmInsurancePromptRep : public TfmRPPBaseRep
{
    Q_OBJECT

public:
    /// `rows` are the log's rows (kept by the caller); `loginName` is the "Agent:" of the heading.
    TfmInsurancePromptRep(DataSet &rows, const QString &loginName, QWidget *parent = nullptr);

    void Preview() override;
    /// The report as text in a private temporary file, handed to the merge-to-e-mail form as its plain body.
    void MergeToEmail() override;
    void ViewInWord() override;
    /// The text file of the last e-mail (gone once the e-mail form closed).
    QString LastTextFile() const { return m_lastTextFile; }

protected:
    std::unique_ptr<ReportDataModule> CreateReportDM() override;

private:
    void printHeading(ReportCanvas &report);
    void printColumnTitles(ReportCanvas &report);
    void printRows(ReportCanvas &report);
    const RecordedReport &recorded() const;

    DataSet &m_rows;
    QString m_loginName;
    QString m_lastTextFile;
};
