/*
 * Builds the set of callbacks that report windows use to reach the login's data, and keeps two
 * process-wide states: a pointer to the installed set and a list of tracked windows. The callbacks
 * hold a pointer to the cache and read it when called, so the cache must outlive them. SetCurrent
 * stores the pointer that Current reads back. Track adds windows to the list that Open and
 * CloseAll work from, and the guarded pointers in it turn null when a window is destroyed.
 */
#include "features/reports/ui/reportwindowsources.h"

#include "client/tdmbaselocaldatasnap.h"
#include "client/tkscache.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/debuglog.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmbranchclient.h"
#include "features/settings/client/tdmreportheaderfooterclient.h"
#include "render/pagesectionmaker.h"

#include <QWidget>

namespace {

// Returns the pointer by reference, so SetCurrent can assign through it.
const ReportWindowSources *&installed()
{
    static const ReportWindowSources *sources = nullptr;
    return sources;
}

QList<QPointer<QWidget>> &openWindows()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

/// The report designs' set-up kind.
constexpr int ReportSetupKind = 4;

/// The branch columns the report captions print, as texts.
void copyBranchRow(const DataSet &source, DataSet &branch)
{
    // Leaves `branch` untouched, and so still closed, when there is no row to copy.
    if (!source.isActive() || source.isEmpty())
        return;
    static const char *const columns[] = {"NAME", "ADDRESS", "CITYSTZIP", "PHONE", "FAX", "EMAIL", "WEBSITE"};
    FieldDefs defs;
    for (const char *column : columns)
        defs.add(QLatin1String(column), ftString, 400);
    branch.close();
    branch.setFieldDefs(defs);
    branch.createDataSet();
    branch.append();
    for (const char *column : columns) {
        const Field *field = source.findField(QLatin1String(column));
        // A column the source lacks becomes an empty text, so each listed field exists in the copy
        // whatever the query returned.
        branch.fieldByName(QLatin1String(column)).setAsString(field ? field->asString() : QString());
    }
    branch.post();
}

} // namespace

const ReportWindowSources &ReportWindowSources::Current()
{
    // Being static, the fallback can be returned by reference. Its callbacks are empty, and
    // calling an empty std::function throws, so test one before calling it.
    static const ReportWindowSources none;
    return installed() ? *installed() : none;
}

void ReportWindowSources::SetCurrent(const ReportWindowSources *sources)
{
    // Only the address is kept: the caller must keep the object alive until another pointer or
    // null is set here.
    installed() = sources;
}

ReportWindowSources ReportWindowSourcesOfCache(TKSCache &cache, QMdiArea *mdiArea, QMenu *windowsMenu)
{
    ReportWindowSources sources;
    sources.mdiArea = mdiArea;
    sources.windowsMenu = windowsMenu;
    TKSCache *held = &cache;
    sources.agentName = [held] {
        const qint64 agent = held->MyLogin().DefAgentProfile_LinkNo();
        // Without a default agent (number 0 or below) the login's own user name stands in.
        return agent > 0 ? held->dmSelectProfile().GetProfileName(agent) : held->MyLogin().UserName();
    };
    sources.agentLogo = [held] { return held->MyLogin().AgentLogo(); };
    sources.loadBranch = [held](DataSet &branch) {
        const qint64 agent = held->MyLogin().DefAgentProfile_LinkNo();
        if (agent <= 0)
            return;
        // A branch that cannot be read leaves the branch fields as «fields».
        try {
            const qint64 branchNo = held->dmSelectProfile().GetProfileBranchNo(agent);
            if (branchNo <= 0)
                return;
            auto module = CreateClientDM<TdmBranchClient>(&held->DMAppServerClient());
            module->LoadBranch(branchNo);
            copyBranchRow(module->GetMainQueryDataset(), branch);
        } catch (const std::exception &error) {
            DebugLog().Add(QStringLiteral("Report: the agent's branch was not read: ") + QString::fromUtf8(error.what()));
        }
    };
    sources.reportIndicators = [held] {
        int header = 1, footer = 1;
        double left = 0, top = 0, right = 0, bottom = 0;
        // The call also fills four margins, which are dropped here; just the two indicators are
        // returned.
        held->dmReportHeaderFooter().GetMarginsHeaderFooterIndicator(-1, ReportSetupKind, header, footer, left, top,
                                                                     right, bottom);
        return std::pair{header, footer};
    };
    sources.reportDesignFiles = [held] {
        const TKSGlobalSettings &settings = held->GlobalSettings();
        return QStringList{settings.ReportPageHeader, settings.ReportPageFooter, settings.ReportRepHeader,
                           settings.ReportRepFooter};
    };
    sources.mayViewInWord = [held] { return held->MyLogin().AbilityViewInvoiceInMSWord(); };
    sources.makeSection = PageSectionMaker::Hook({QStringLiteral("Primary Agent Logo")});
    return sources;
}

namespace ReportWindows {

void Track(QWidget *window)
{
    QList<QPointer<QWidget>> &windows = openWindows();
    // Windows destroyed since the last call have become null entries; they are dropped before the
    // new one is added.
    windows.removeAll(QPointer<QWidget>());
    if (!windows.contains(window))
        windows << window;
}

QList<QPointer<QWidget>> Open()
{
    QList<QPointer<QWidget>> &windows = openWindows();
    windows.removeAll(QPointer<QWidget>());
    return windows;
}

void CloseAll()
{
    // Open returns a copy, so a window that tracks or closes others while it closes cannot disturb
    // this loop. The null test covers windows destroyed by an earlier close.
    for (const QPointer<QWidget> &window : Open()) {
        if (window)
            window->close();
    }
    // Drops just the windows already destroyed; one that refused to close, or whose deletion is
    // still pending, stays listed.
    openWindows().removeAll(QPointer<QWidget>());
}

} // namespace ReportWindows
