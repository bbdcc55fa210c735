#pragma once

#include "ui/tfmksbase.h"

class QCheckBox;
class QPushButton;
class TKSGlobalSettings;
class TdmVelorSettingsClient;

/**
 * "Credit Limit Prompting": whether the profile and invoice screens check a
 * profile's credit limit and warn when it is exceeded. OK stores the switch;
 * Cancel stores nothing; on a synchronised copy it is only shown.
 */
class TfmCreditLimitPrompting : public TfmKSBase
{
    Q_OBJECT

public:
    struct Sources
    {
        TdmVelorSettingsClient *settings = nullptr; // reloaded at opening, written by OK
        const TKSGlobalSettings *agency = nullptr;  // what the form shows
        bool syncCopy = false;
    };

    explicit TfmCreditLimitPrompting(const Sources &sources, QWidget *parent = nullptr);
    ~TfmCreditLimitPrompting() override;

    QCheckBox *chCredLimitPrompt() const { return m_prompt; }
    QPushButton *bOK() const { return m_ok; }
    QPushButton *bCancel() const { return m_cancel; }

protected:
    bool Validate() override;

private:
    Sources m_sources;
    QCheckBox *m_prompt = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
