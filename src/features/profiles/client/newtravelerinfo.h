#pragma once

#include <QString>

/// A new traveler's names and first phone and e-mail, as a traveler search typed them.
struct NewTravelerInfo
{
    QString firstName;
    QString middleName;
    QString lastName;
    QString phone;
    QString email;
};
