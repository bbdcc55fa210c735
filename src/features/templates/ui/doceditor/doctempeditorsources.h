#pragma once

#include "features/merge/client/mergefieldcatalogue.h"
#include "features/templates/ui/doceditor/templatedesigns.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/security/client/tdmselectuserprofileclient.h"

#include <QImage>
#include <QString>

#include <functional>

class DataSet;
class TDMAppServerClient;

/// What the Document page's merge and output take from the login; empty members read as nothing.
struct DocumentMergeSources
{
    /// The logged-in user's name and agent profile for the user fields.
    std::function<TUserLoginInfo()> userInfo;
    /// The primary agent's name parts and contacts by profile number.
    std::function<TPrimAgentInfo(qint64 primaryAgentNo)> primAgentInfo;
    /// Fills `branch` with the branch's row; leaves it closed when there is none.
    std::function<void(qint64 branchNo, DataSet &branch)> loadBranch;
    /// The branch of the logged-in user.
    qint64 userBranchNo = -1;
    /// The profile name of the login's default agent ("Agent").
    std::function<QString()> agentName;
    /// The login's agent logo ("Primary Agent Logo").
    std::function<QImage()> agentLogo;
    /// Whether the login may add mailers.
    std::function<bool()> mayAddMailer;
    /// Above this many records the window asks before it merges.
    int confirmCount = 500;
};

/// What the document template editor takes from the login; the templates feature's registration fills it.
struct DocTempEditorSources
{
    /// The connection the editor's template module runs on.
    TDMAppServerClient *connection = nullptr;
    /// The fields the editor offers and resolves (the profile-salutation names left out).
    DocTempFuncs::MergeFieldLists mergeFields;
    /// A synchronised copy of the database: nothing can be saved, deleted or imported.
    bool syncCopy = false;
    /// Spell checking is offered unless the login's disabled menu items hold "SpellChecker1".
    bool spellChecking = true;
    /// The page set-up works in inches in the US edition, else in millimetres.
    bool usEdition = true;
    /// The settings key the window keeps its place under; empty: not kept.
    QString formStateKey;
    /// The agency-wide document-template designs; empty designs when not given.
    std::function<TemplateDesigns::Bytes()> globalDesigns;
    /// The Document page's merge and output.
    DocumentMergeSources merge;
};
