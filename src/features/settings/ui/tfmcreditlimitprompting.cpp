#include "features/settings/ui/tfmcreditlimitprompting.h"

#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "ui/formbuilder.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

TfmCreditLimitPrompting::TfmCreditLimitPrompting(const Sources &sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_sources(sources)
{
    setObjectName(QStringLiteral("fmCreditLimitPrompting"));
    setWindowTitle(tr("Credit Limit Prompting"));
    m_prompt = Named(new QCheckBox(tr("Enable checking and prompting when Credit Limit is exceeded")),
                     "chCredLimitPrompt");
    m_ok = NamedButton(this, "bOK", tr("OK"));
    m_ok->setDefault(true);
    m_cancel = NamedButton(this, "bCancel", tr("Cancel"));
    connect(m_ok, &QPushButton::clicked, this, &TfmCreditLimitPrompting::OkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addStretch();
    layout->addLayout(ButtonRow({m_ok, m_cancel}));

    if (m_sources.syncCopy) {
        m_prompt->setEnabled(false);
        m_ok->setEnabled(false);
    }
    // Another workstation may have changed it since this one loaded the settings.
    m_sources.settings->LoadVelorSettings();
    m_prompt->setChecked(m_sources.agency->CreditLimitPrompting());
}

TfmCreditLimitPrompting::~TfmCreditLimitPrompting() = default;

bool TfmCreditLimitPrompting::Validate()
{
    if (m_sources.syncCopy)
        return false;
    m_sources.settings->Values().creditLimitPrompting = m_prompt->isChecked();
    m_sources.settings->CreditLimitPrompting_Save();
    return true;
}
