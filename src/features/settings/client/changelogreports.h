#pragma once

#include "util/registeredservice.h"

class QWidget;
class TdmChangeLogClient;

/**
 * The printed edit logs of the agency's settings dialogs: each previews the change-log rows a
 * dialog loaded, in the order they stand. The reports feature installs it at each login; until
 * it does, the dialogs' Print stays disabled.
 */
class ChangeLogReports : public RegisteredService<ChangeLogReports>
{
public:
    virtual ~ChangeLogReports() = default;
    /// "Insurance Prompt Edit Log" over the rows of `log`, in its preview.
    virtual void PreviewInsurancePromptLog(QWidget *parent, TdmChangeLogClient &log) = 0;
};
