#pragma once

#include "features/settings/client/changelogreports.h"

#include <QString>

#include <functional>

/// The settings dialogs' edit logs as this feature's reports, headed with the login's name.
class ChangeLogReportsOpener final : public ChangeLogReports
{
public:
    explicit ChangeLogReportsOpener(std::function<QString()> loginName);

    void PreviewInsurancePromptLog(QWidget *parent, TdmChangeLogClient &log) override;

private:
    std::function<QString()> m_loginName;
};
