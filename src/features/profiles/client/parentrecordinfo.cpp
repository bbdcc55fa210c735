/*
 * Builds a traveler's display name and its slash-separated database form from the trimmed name
 * parts.
 */
#include "features/profiles/client/parentrecordinfo.h"

QString TPassengerInfo::FullName() const
{
    if (!m_middleName.isEmpty())
        return m_firstName + u' ' + m_middleName + u' ' + m_lastName;
    return m_firstName + u' ' + m_lastName;
}

QString TPassengerInfo::DBFullName() const
{
    return m_lastName + u'/' + m_firstName;
}
