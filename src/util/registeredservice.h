#pragma once

#include <utility>

/**
 * One installed implementation of an interface that a lower layer calls and a
 * higher layer supplies (the main window installs its openers, tests install
 * their own). The installer keeps ownership.
 *
 *     class ProfileOpener : public RegisteredService<ProfileOpener> { ... };
 *     ProfileOpener::SetInstance(&opener);
 */
template <class Service>
class RegisteredService
{
public:
    /// The installed implementation; nullptr when none.
    static Service *Instance() { return slot(); }

    /// Installs `service` (not owned; nullptr removes it) and answers the previous one.
    static Service *SetInstance(Service *service) { return std::exchange(slot(), service); }

private:
    static Service *&slot()
    {
        static Service *installed = nullptr;
        return installed;
    }
};
