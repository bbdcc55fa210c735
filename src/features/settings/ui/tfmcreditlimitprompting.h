#pragma once

#include "features/settings/ui/agencyswitchdialog.h"

class QCheckBox;

/**
 * "Credit Limit Prompting": whether the profile and invoice screens check a
 * profile's credit limit and warn when it is exceeded. OK stores the switch;
 * Cancel stores nothing; on a synchronised copy it is only shown.
 */
class TfmCreditLimitPrompting final : public AgencySwitchDialog
{
    Q_OBJECT

public:
    explicit TfmCreditLimitPrompting(const Sources &sources, QWidget *parent = nullptr);

    QCheckBox *chCredLimitPrompt() const { return m_prompt; }

protected:
    void store() override;

private:
    QCheckBox *m_prompt = nullptr;
};
