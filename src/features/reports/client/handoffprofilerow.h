#pragma once

#include "features/reports/client/handoffdatafile.h"

#include <functional>

class TdmProfileClient;

/// What the wizard chose for every line of the data file.
struct HandoffLineChoices
{
    bool includeProfileInfo = true;
    /// The position of "Use Profile Address:" (HandoffDataFile::addressTypeFor).
    int addressChoice = 0;
    /// "JAN1" ... "DEC12": the month whose secondary address the first choice uses.
    QString monthColumn;
    QString defaultBranchId;
    /// The category of each marketing field; 0 for none.
    std::array<qint64, HandoffProfileRow::MarketingCount> categories{};
    QString subDelimiter = QStringLiteral("^");
};

/// The agency's lists a line reads besides the profile.
struct HandoffLookups
{
    /// The branch ID of a branch; empty when it has none.
    std::function<QString(qint64 branchNo)> branchIdOf;
    /// The value of a marketing code.
    std::function<QString(qint64 codeNo)> codeValueOf;
};

/// The data-file line of the profile loaded in `profile`.
HandoffProfileRow HandoffRowOfProfile(TdmProfileClient &profile, const HandoffLineChoices &choices,
                                      const HandoffLookups &lookups);
