#pragma once

#include "features/merge/client/mergefieldcatalogue.h"
#include "features/templates/ui/doceditor/templatedesigns.h"

#include <QString>

#include <functional>

class TDMAppServerClient;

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
};
