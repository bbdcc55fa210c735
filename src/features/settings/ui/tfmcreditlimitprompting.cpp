/*
 * Puts a single check box into the dialog that the base class provides; the constructor reloads
 * the settings before it shows the stored switch, and store() writes the box back.
 */
#include "features/settings/ui/tfmcreditlimitprompting.h"

#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmvelorsettingsclient.h"

#include <QCheckBox>
#include <QVBoxLayout>

TfmCreditLimitPrompting::TfmCreditLimitPrompting(const Sources &sources, QWidget *parent)
    : AgencySwitchDialog(sources, "bOK", "bCancel", parent)
{
    setObjectName(QStringLiteral("fmCreditLimitPrompting"));
    setWindowTitle(tr("Credit Limit Prompting"));
    auto *body = new QWidget;
    m_prompt = new QCheckBox(tr("Enable checking and prompting when Credit Limit is exceeded"), body);
    m_prompt->setObjectName(QStringLiteral("chCredLimitPrompt"));
    auto *layout = new QVBoxLayout(body);
    layout->addWidget(m_prompt);
    // Another workstation may have changed it since this one loaded the settings.
    settings().LoadVelorSettings();
    m_prompt->setChecked(agency().CreditLimitPrompting());
    finishLayout(body);
}

void TfmCreditLimitPrompting::store()
{
    // The new state has to be in Values() before the save call, which takes no argument of its
    // own.
    settings().Values().creditLimitPrompting = m_prompt->isChecked();
    settings().CreditLimitPrompting_Save();
}
