#pragma once

#include <QString>

#include <optional>

// The switches the login reads, as the command line gave them; a repeated switch keeps its last value.
struct LoginSwitches
{
    bool noIBEvents = false;
    bool aliasIBEvents = false;
    std::optional<QString> aliasGlobal;
    std::optional<QString> aliasLocal;
    std::optional<QString> alias;
    std::optional<QString> userName;
    std::optional<QString> password;
    std::optional<QString> database;
    bool allowNoCC = false;
    std::optional<int> port;
    bool autoLogin = false;

    explicit LoginSwitches(const QString &commandLine);

    /// The first contradiction, or an empty text.
    QString conflict() const;
};
