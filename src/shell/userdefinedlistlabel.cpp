/*
 * Turns a click on a field label into a modal run of the user-defined fields editor. The buffer or
 * the label's BufferID picks the list, and the login or the caller's flag decides whether it may
 * open. A refusal and a failure both answer false, but only the failure shows a message.
 */
#include "shell/userdefinedlistlabel.h"

#include "client/tkscache.h"
#include "features/query/ui/tfmbasequery.h"
#include "features/query/ui/tfrbasefilter.h"
#include "features/settings/ui/tfmuserdeffields.h"
#include "features/settings/ui/userdeflists.h"
#include "features/settings/ui/userdefsources.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "ui/hyperlabel.h"
#include "ui/messagepresenter.h"

namespace {

bool onQueryScreen(const QObject *label)
{
    // Starts at the label and climbs the parent chain, so a label nested in panels still finds its
    // form.
    for (const QObject *owner = label; owner; owner = owner->parent()) {
        if (qobject_cast<const TfrBaseFilter *>(owner) || qobject_cast<const TfmBaseQuery *>(owner))
            return true;
    }
    return false;
}

} // namespace

bool OpenUserDefinedListOf(THyperLabel &label, const QStringList &buffer, TKSCache &cache, bool syncCopy,
                           QWidget *parent, bool groupListAllowed)
{
    // A more-field label carries its category's number and names the item list.
    const bool moreField = buffer.value(1) == QLatin1String("dMoreFieldItems");
    // value() past the end gives an empty string, so a short buffer falls back to BufferID.
    const int list = moreField ? UserDefLists::MoreFieldItems : label.BufferID();
    const int category = moreField ? buffer.value(0).toInt() : 0;
    const bool allowed = UserDefLists::IsGroupList(list) ? groupListAllowed : !cache.MyLogin().DisableUserDefinedFields();
    if (!allowed || !TfmUserDefFields::Edits(list))
        return false;
    try {
        TfmUserDefFields editor(UserDefSources::FromCache(cache, syncCopy), parent);
        editor.SetOpenedFromQueryForm(onQueryScreen(&label));
        editor.SetUDFFilter(category);
        editor.SetUDDialogType(list);
        editor.exec();
        // Cancelling the dialog also counts as shown.
        return true;
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(parent, error.message());
    }
    return false;
}
