#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class DataSet;
class QMdiArea;
class QMenu;
class QWidget;
class ReportPageSection;
class TKSCache;

/**
 * What the report windows take from the program: where they open, the login's agent, branch
 * and rights, and the agency's report designs. The reports feature installs the login's
 * sources at each login (ReportWindowSourcesOfCache) and takes them away at the log-out.
 */
struct ReportWindowSources
{
    QMdiArea *mdiArea = nullptr;
    QMenu *windowsMenu = nullptr;
    /// The profile name of the login's default agent ("Agent").
    std::function<QString()> agentName;
    /// The login's agent logo ("Primary Agent Logo").
    std::function<QImage()> agentLogo;
    /// Fills `branch` with the row of the login agent's branch; leaves it closed when there is none.
    std::function<void(DataSet &branch)> loadBranch;
    /// HeaderPageInd and FooterPageInd of the agency's report designs (both 1 without a set-up).
    std::function<std::pair<int, int>()> reportIndicators;
    /// The design files of the page header, page footer, report header and report footer.
    std::function<QStringList()> reportDesignFiles;
    /// Whether the login may view documents in the word processor.
    std::function<bool()> mayViewInWord;
    /// Makes a section design; empty: plain text sections.
    std::function<std::unique_ptr<ReportPageSection>()> makeSection;

    /// The sources of the current login (empty ones when nobody is logged in).
    static const ReportWindowSources &Current();
    /// Installs `sources` (not owned; null: the empty ones).
    static void SetCurrent(const ReportWindowSources *sources);
};

/// The sources of the login held by `cache`, in `mdiArea` with `windowsMenu`.
ReportWindowSources ReportWindowSourcesOfCache(TKSCache &cache, QMdiArea *mdiArea, QMenu *windowsMenu);

/// The open report and preview windows, closed together at the log-out.
namespace ReportWindows {

void Track(QWidget *window);
QList<QPointer<QWidget>> Open();
/// Closes every open report window.
void CloseAll();

} // namespace ReportWindows
