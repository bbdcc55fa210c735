#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

class DataSet;
class ReportPageSection;
class TKSCache;

/**
 * What the document editor takes from the login: the agent's name and logo for the header and
 * footer fields, the branch row and the client's VAT number, the right to view in the word
 * processor, the database's edition and the maker of the section designs. The documents feature
 * installs the login's sources at each login and takes them away at the log-out.
 */
struct DocumentEditorSources
{
    /// The profile name of the login's default agent ("Agent").
    std::function<QString()> agentName;
    /// The login's agent logo ("Primary Agent Logo").
    std::function<QImage()> agentLogo;
    /// Fills `branch` with the branch's row, every column as text; leaves it closed when there is none.
    std::function<void(qint64 branchNo, DataSet &branch)> loadBranch;
    /// The client profile's VAT number (its MISC1); empty when the profile cannot be read.
    std::function<QString(qint64 profileNo)> clientVatNo;
    /// Whether the login may view documents in the word processor.
    std::function<bool()> mayViewInWord;
    /// Whether the database is of the US edition (the page set-up measures in inches).
    std::function<bool()> usEdition;
    /// Makes a section design; empty: plain text sections.
    std::function<std::unique_ptr<ReportPageSection>()> makeSection;

    /// The sources of the current login (empty ones when nobody is logged in).
    static const DocumentEditorSources &Current();
    /// Installs `sources` (not owned; null: the empty ones).
    static void SetCurrent(const DocumentEditorSources *sources);
};

/// The sources of the login held by `cache`.
DocumentEditorSources DocumentEditorSourcesOfCache(TKSCache &cache);
