// The main window's handling of the field labels of user-defined lists.

#include "shell/tfmmain.h"

#include "shell/featureregistration.h"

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

void TfmMain::hcUserDefineMasterLabelClick(THyperLabel *label, QStringList &buffer, bool &valid)
{
    valid = false;
    if (!label || !m_cache || !ConnectionOpen())
        return;
    // A more-field label carries its category's number and names the item list.
    const bool moreField = buffer.value(1) == QLatin1String("dMoreFieldItems");
    const int list = moreField ? UserDefLists::MoreFieldItems : label->BufferID();
    const int category = moreField ? buffer.value(0).toInt() : 0;
    const bool allowed = UserDefLists::IsGroupList(list) ? CommandEnabled(QStringLiteral("GroupList1"))
                                                         : !m_cache->MyLogin().DisableUserDefinedFields();
    if (!allowed || !TfmUserDefFields::Edits(list))
        return;
    try {
        TfmUserDefFields editor(UserDefSources::FromCache(*m_cache, SyncCopyDatabase(*m_cache)), this);
        editor.SetOpenedFromQueryForm(onQueryScreen(label));
        editor.SetUDFFilter(category);
        editor.SetUDDialogType(list);
        editor.exec();
        valid = true;
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
    }
}
