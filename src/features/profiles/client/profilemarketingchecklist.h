#pragma once

#include "features/profiles/client/profileclientservices.h"

#include <QList>
#include <QString>

/**
 * The agency's marketing codes, each ticked or not for one profile, with a
 * flag that tells whether a tick changed since the list was last marked
 * unchanged. Codes a profile holds that the agency's list does not know are
 * recorded apart.
 */
class ProfileMarketingCheckList
{
public:
    enum class CheckState { csNotChecked, csChecked };

    struct Code
    {
        qint64 codeNo = 0;
        qint64 categoryNo = 0;
        QString description;
        CheckState state = CheckState::csNotChecked;
    };

    /// Replaces the codes by `codes`, none ticked; nothing is missing and nothing changed.
    void assign(const QList<ProfileClientServices::MarketingCode> &codes);
    int count() const { return int(m_codes.size()); }
    const Code &at(int index) const { return m_codes.at(index); }
    /// The code numbered `codeNo`, or null.
    const Code *find(qint64 codeNo) const;
    /// Ticks or unticks code `codeNo`; an unknown code is recorded as missing and answers false.
    bool setState(qint64 codeNo, CheckState state);
    /// Sets every code to `state`.
    void setAll(CheckState state);
    /// Codes asked for that the list does not hold, in the order they were asked for.
    const QList<qint64> &missingCodes() const { return m_missing; }
    bool changed() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }

private:
    QList<Code> m_codes;
    QList<qint64> m_missing;
    bool m_changed = false;
};
