#include "shell/userdefinedlistlabel.h"

#include "client/tkscache.h"
#include "features/query/ui/tfmbasequery.h"
#include "features/query/ui/tfrbasefilter.h"
#include "features/settings/ui/tfmuserdeffields.h"
#include "features/settings/ui/userdeflists.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "ui/hyperlabel.h"
#include "ui/messagepresenter.h"

namespace {

bool onQueryScreen(const QObject *label)
{
    for (const QObject *owner = label; owner; owner = owner->parent()) {
        if (qobject_cast<const TfrBaseFilter *>(owner) || qobject_cast<const TfmBaseQuery *>(owner))
            return true;
    }
    return false;
}

} // namespace

bool OpenUserDefinedListOf(THyperLabel &label, TKSCache &cache, QWidget *parent, bool groupListAllowed,
                           const std::function<void()> &savedOutsideQueryForms)
{
    const int list = label.BufferID();
    const bool allowed = UserDefLists::IsGroupList(list) ? groupListAllowed : !cache.MyLogin().DisableUserDefinedFields();
    if (!allowed || !TfmUserDefFields::Edits(list))
        return false;
    try {
        TfmUserDefFields editor(cache.dmKSPLookupItems(), parent);
        editor.SetOpenedFromQueryForm(onQueryScreen(&label));
        // The query windows of the manager build their pick lists again from the lists saved.
        editor.SetOnSavedOutsideQueryForms(savedOutsideQueryForms);
        editor.SetUDDialogType(list);
        editor.exec();
        return true;
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(parent, error.message());
    }
    return false;
}
