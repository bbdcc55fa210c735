#pragma once

#include <QString>

class TKSPlusSQLGenerator;
class TTravelerTabBuffer2;

/**
 * The traveler tab's joins (PROFILEPASSENGER, PASSENGER, its communications
 * and address), its criteria and the correlated traveler sub-select of the
 * does-NOT-have and level-3 forms.
 */
class TravelerTabSql
{
public:
    explicit TravelerTabSql(const TTravelerTabBuffer2 &tab) : m_tab(tab) {}

    void BuildFromJoin1(TKSPlusSQLGenerator &g, const QString &profPrefix, const QString &travPrefix,
                        const QString &travelerComPrefix, const QString &profPassPrefix,
                        const QString &travAddrPrefix, bool leftJoinedAlready, bool forceTraveler) const;
    void BuildFromJoin3(TKSPlusSQLGenerator &g, const QString &profPrefix, const QString &travPrefix,
                        const QString &travelerComPrefix, const QString &profPassPrefix,
                        const QString &travAddrPrefix, bool leftJoinedAlready, bool forceTraveler) const;
    bool BuildWhere(bool forExcludeSQL, TKSPlusSQLGenerator &g, const QString &profPrefix, const QString &travPrefix,
                    const QString &travelerComPrefix, const QString &profPassPrefix,
                    const QString &travAddrPrefix) const;
    /// The correlated traveler sub-select of the profile `profPrefix`, one line.
    QString BuildTravelerSubSelect(const QString &profPrefix) const;


private:
    void addBirthBound(TKSPlusSQLGenerator &g, const QString &t, int month, const QString &day, const QString &year,
                       bool from) const;
    void addPassport(TKSPlusSQLGenerator &g, const QString &t) const;

    const TTravelerTabBuffer2 &m_tab;
};
