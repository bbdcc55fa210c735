// The main window's handling of the field labels of user-defined lists.

#include "shell/tfmmain.h"

#include "shell/featureregistration.h"
#include "shell/userdefinedlistlabel.h"
#include "ui/hyperlabel.h"

void TfmMain::hcUserDefineMasterLabelClick(THyperLabel *label, QStringList &buffer, bool &valid)
{
    valid = false;
    if (!label || !m_cache || !ConnectionOpen())
        return;
    valid = OpenUserDefinedListOf(*label, buffer, *m_cache, SyncCopyDatabase(*m_cache), this,
                                  CommandEnabled(QStringLiteral("GroupList1")));
}
