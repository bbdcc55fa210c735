// The main window's handling of the field labels of user-defined lists.

#include "shell/tfmmain.h"

#include "shell/userdefinedlistlabel.h"
#include "ui/hyperlabel.h"
#include "ui/mainmanagerwindow.h"

void TfmMain::hcUserDefineMasterLabelClick(THyperLabel *label, QStringList &, bool &valid)
{
    valid = false;
    if (!label || !m_cache || !ConnectionOpen())
        return;
    valid = OpenUserDefinedListOf(*label, *m_cache, this, CommandEnabled(QStringLiteral("GroupList1")), [this] {
        if (MainManagerWindow *manager = managerWindow())
            manager->FreeQueryForms();
    });
}
