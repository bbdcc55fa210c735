#pragma once

enum class TManager;

/**
 * Whether a manager tab runs its query as soon as it is opened, as the
 * query managers read it; the settings feature's facade answers it from the
 * workstation's, the user's and the agency's settings.
 */
class AutoQuerySettings
{
public:
    virtual ~AutoQuerySettings() = default;
    virtual bool IsAutoQuery(TManager manager) const = 0;
};
