#pragma once

#include <QStringList>

class TMoreFieldsBox;
class TfrProfFilterResCard;

/// The summary lines of the res card filter tab: one group of lines each for res cards, reservations and providers.
class ResCardFilterSummary
{
public:
    explicit ResCardFilterSummary(const TfrProfFilterResCard &frame) : m_frame(frame) {}

    void FiltersToStrings(QStringList &l) const;

private:
    void resCardLines(QStringList &l) const;
    void reservationLines(QStringList &l) const;
    void providerLines(QStringList &l) const;
    void moreFieldLines(QStringList &l, const TMoreFieldsBox &box, const QString &title) const;

    const TfrProfFilterResCard &m_frame;
};
