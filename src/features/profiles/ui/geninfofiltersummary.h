#pragma once

#include <QStringList>

class TfrProfFilterGenInfo;

/// The summary lines of the general-info filter tab.
class GenInfoFilterSummary
{
public:
    explicit GenInfoFilterSummary(const TfrProfFilterGenInfo &frame) : m_frame(frame) {}

    void FiltersToStrings(QStringList &lines) const;

private:
    const TfrProfFilterGenInfo &m_frame;
};
