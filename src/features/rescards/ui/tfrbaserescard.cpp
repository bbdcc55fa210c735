/*
 * Links a tab frame to its res card window and reaches the window's data module through it. Until
 * DoOnCreateFrame() or SetRescardForm() has made the link, and again once the window is destroyed,
 * ResData() gives null and RescardNo() 0.
 */
#include "features/rescards/ui/tfrbaserescard.h"

#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/tfmrescard.h"

TfrBaseRescard::TfrBaseRescard(QWidget *parent)
    : TfrBaseRecord(parent)
{
}

void TfrBaseRescard::SetRescardForm(QWidget *form)
{
    m_rescardForm = qobject_cast<TfmRescard *>(form);
}

TdmRescardClient *TfrBaseRescard::ResData() const
{
    return m_rescardForm ? m_rescardForm->Module() : nullptr;
}

qint64 TfrBaseRescard::RescardNo() const
{
    TdmRescardClient *module = ResData();
    return module ? module->RescardNo() : 0;
}

void TfrBaseRescard::DoOnCreateFrame()
{
    DoOnCreateFrame(Owner());
}

void TfrBaseRescard::DoOnCreateFrame(QWidget *sender)
{
    TfrBaseRecord::DoOnCreateFrame();
    SetRescardForm(sender);
    Translate();
}
