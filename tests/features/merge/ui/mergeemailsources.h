#pragma once

#include "features/merge/client/ksusersecuritytoemailfactory.h"
#include "features/merge/ui/tfmmergeemail.h"

/// The merge-to-e-mail window's sources of a test: its connection, environment and login, no spell checking,
/// e-mail objects of `transport`.
inline TfmMergeEmail::Sources mergeEmailSources(TDMAppServerClient *connection, TKSEnvironment &environment,
                                                TLoginSecurity &login, TKSEmailClass transport)
{
    TfmMergeEmail::Sources s;
    s.connection = connection;
    s.environment = &environment;
    s.login = &login;
    s.bodies.spellChecking = false;
    s.createEmail = [transport, connection] { return CreateEmail(transport, connection); };
    return s;
}
