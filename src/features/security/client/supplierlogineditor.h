#pragma once

#include "util/registeredservice.h"

#include <QList>
#include <QPair>
#include <QString>

class QWidget;

/**
 * The supplier-connection login editor ("Tide Wire User") for the login
 * lists of other features (the agency-wide logins). The security windows
 * install it; while none is installed nothing is edited.
 */
class SupplierLoginEditor : public RegisteredService<SupplierLoginEditor>
{
public:
    struct Login
    {
        qint64 provider = 0;
        QString userName;
        /// Typed in the masked edit; empty when modifying keeps the stored password.
        QString password;
        QString accountNo;
        QString misc;
    };

    struct Request
    {
        QWidget *parent = nullptr;
        /// The providers offered (name, number), in their order; the first is selected unless `login.provider` is listed.
        QList<QPair<QString, qint64>> providers;
        /// A stored login: its provider cannot be changed.
        bool providerFixed = false;
        /// What the editor opens with; on OK what it holds.
        Login login;
        /// On OK the chosen provider's name.
        QString providerName;
    };

    virtual ~SupplierLoginEditor() = default;
    /// Shows the editor modally; true at OK, with the request's login and provider name filled.
    virtual bool EditLogin(Request &request) = 0;
};
