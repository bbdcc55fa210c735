/*
 * Supplies the document editor with what it needs from a login, as a set of functions, and
 * remembers which set is in force. The functions query the cache when they are called, not when
 * the set is built, so the cache must outlive the set. SetCurrent keeps only a pointer, so whoever
 * owns a set must withdraw it before destroying it. Failed reads of the branch or client profile
 * are logged and give no data, which lets the editor carry on without them.
 */
#include "features/documents/ui/documenteditorsources.h"

#include "client/tdmbaselocaldatasnap.h"
#include "client/tkscache.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/debuglog.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmbranchclient.h"
#include "render/pagesectionmaker.h"

namespace {

// Returns a reference to the pointer itself, so that Current can read it and SetCurrent can assign
// it through the same function.
const DocumentEditorSources *&installed()
{
    static const DocumentEditorSources *sources = nullptr;
    return sources;
}

/// The current row of `source` into `target` as one row of texts.
void copyRow(const DataSet &source, DataSet &target)
{
    // With no row to copy, the target is left untouched, so a closed one stays closed.
    if (!source.isActive() || source.isEmpty())
        return;
    FieldDefs defs;
    for (int i = 0; i < source.fieldCount(); ++i)
        defs.add(source.field(i).fieldName(), ftString, 4000);
    // The target is closed before its columns are replaced; createDataSet then builds it from the
    // new definitions. These follow the source's field order, which lets the values be copied by
    // index below.
    target.close();
    target.setFieldDefs(defs);
    target.createDataSet();
    target.append();
    for (int i = 0; i < source.fieldCount(); ++i)
        target.field(i).setAsString(source.field(i).asString());
    target.post();
}

} // namespace

const DocumentEditorSources &DocumentEditorSources::Current()
{
    // All functions in this set are empty, and calling an empty std::function throws, so callers
    // must test one before using it. Being static, the set stays valid behind the returned
    // reference.
    static const DocumentEditorSources none;
    return installed() ? *installed() : none;
}

void DocumentEditorSources::SetCurrent(const DocumentEditorSources *sources)
{
    installed() = sources;
}

DocumentEditorSources DocumentEditorSourcesOfCache(TKSCache &cache)
{
    DocumentEditorSources sources;
    // The functions below copy this pointer and use it long after this call has returned.
    TKSCache *held = &cache;
    sources.agentName = [held] {
        // A login with no default agent profile (number 0 or below) goes by its user name.
        const qint64 agent = held->MyLogin().DefAgentProfile_LinkNo();
        return agent > 0 ? held->dmSelectProfile().GetProfileName(agent) : held->MyLogin().UserName();
    };
    sources.agentLogo = [held] { return held->MyLogin().AgentLogo(); };
    sources.loadBranch = [held](qint64 branchNo, DataSet &branch) {
        if (branchNo <= 0)
            return;
        // A branch that cannot be read leaves the branch fields as «fields».
        try {
            auto module = CreateClientDM<TdmBranchClient>(&held->DMAppServerClient());
            module->LoadBranch(branchNo);
            // The row is copied as texts, so the branch data no longer depends on the module,
            // which is local to this call.
            copyRow(module->GetMainQueryDataset(), branch);
        } catch (const std::exception &error) {
            DebugLog().Add(QStringLiteral("Document editor: the branch was not read: ") + QString::fromUtf8(error.what()));
        }
    };
    sources.clientVatNo = [held](qint64 profileNo) -> QString {
        if (profileNo <= 0)
            return {};
        try {
            auto module = CreateClientDM<TdmProfileClient>(&held->DMAppServerClient());
            module->LoadProfile(profileNo, false);
            const DataSet &profile = module->GetMainQueryDataset();
            // A profile number without a row gives an empty text, the same answer as a failed
            // read.
            return profile.isEmpty() ? QString() : profile.fieldByName(ProfilesTables::ProfileCols::Misc1).asString();
        } catch (const std::exception &error) {
            DebugLog().Add(QStringLiteral("Document editor: the client was not read: ") + QString::fromUtf8(error.what()));
            return {};
        }
    };
    sources.mayViewInWord = [held] { return held->MyLogin().AbilityViewInvoiceInMSWord(); };
    sources.usEdition = [held] { return held->GlobalSettings().DBCountryCode() == TCountryCodeType::Ver_US; };
    sources.makeSection = PageSectionMaker::Hook({QStringLiteral("Primary Agent Logo")});
    return sources;
}
