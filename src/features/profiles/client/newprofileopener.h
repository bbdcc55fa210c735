#pragma once

#include "util/registeredservice.h"

#include <QString>

class QWidget;

/**
 * How a window whose look-up found no profile lets the user add one there and
 * then: the profile windows install it once a user is logged in. Without it a
 * look-up only tells where profiles are added.
 */
class NewProfileOpener : public RegisteredService<NewProfileOpener>
{
public:
    virtual ~NewProfileOpener() = default;

    /**
     * Opens the quick entry of a new profile of type `typeLetter` ("V", "A", ...) over `parent`
     * with `name` as the profile's name, and waits until it closes. Answers the number of the
     * profile its OK saved; 0 when it was cancelled or refused.
     */
    virtual qint64 CreateProfile(QWidget *parent, const QString &typeLetter, const QString &name) = 0;
    /// Whether the login may add profiles of type `typeLetter` (what File > New offers it).
    virtual bool CanCreate(const QString &typeLetter) const = 0;

    static bool IsAvailable() { return Instance() != nullptr; }
};
