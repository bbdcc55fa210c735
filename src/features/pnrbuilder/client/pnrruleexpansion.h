#pragma once

#include "features/pnrbuilder/client/pnrbuilderdata.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace PnrExpansion {

/// Every «name» of `line` becomes "©value ª" markers around `value` (letter case must match unless `ignoreCase`).
QString SubstituteField(const QString &line, const QString &name, const QString &value, bool ignoreCase = false);
/// Drops each [section] holding an empty value with its text, keeps the others' text, then drops the markers.
QString ResolveOptionalSections(const QString &line);

struct PhoneParts
{
    QString country;
    QString area;
    QString number;
};
/// "+1 (212) 555-0100" as a profile-level number: without codes the agency's defaults apply.
PhoneParts SplitProfilePhone(const QString &value, const QString &defaultCountry, const QString &defaultArea);
/// A traveler's number: country between "+" and "(", area inside the parentheses, the number after them.
PhoneParts SplitTravelerPhone(const QString &value);

/// `date` in a pattern of dd, mm, mmm ("JAN".."DEC"), yy and yyyy; an invalid date gives an empty text.
QString FormatDate(const QDate &date, const QString &pattern);

} // namespace PnrExpansion

/// What one expansion reads besides its data row.
struct PnrExpansionContext
{
    /// The system as its drop-down shows it ("Amadeus", "Apollo", ...) and its position there.
    QString gds;
    int gdsCode = 0;
    QString emailSymbol;
    PnrBuilderEnvironment environment;
    const PnrProfileData *profile = nullptr;
    const PnrAgentData *agent = nullptr;
};

/// Fills the merge fields of rule lines from the builder's data rows.
class PnrExpander
{
public:
    explicit PnrExpander(const PnrExpansionContext &context);

    /// The stored rule text with the field names the expansion looks for.
    QString ConvertedRule(const QString &storedRule) const;

    QString SubstBranchFields(const QString &line) const;
    QString SubstPrimaryAgentFields(const QString &line) const;
    QString SubstUserLoginFields(const QString &line) const;
    QString SubstProfileNameFields(const QString &line) const;
    QString SubstAddressFields(const QString &line, const QString &prefix, const PnrRow *address) const;
    /// `commType` 1 is a fax (Amadeus drops its first dash).
    QString SubstPhoneFields(const QString &line, const QString &prefix, const PnrRow *comm, int commType) const;
    QString SubstEmailFields(const QString &line, const PnrRow &comm, bool translate) const;
    QString SubstProfileFields(const QString &line) const;
    QString SubstTravelerFields(const QString &line, const PnrTraveler &traveler, bool translate) const;
    QString SubstTravelerAddressFields(const QString &line, const PnrTraveler &traveler) const;
    /// The mixed-field fill of a "Profile Mixed Fields" rule, before its marketing lines.
    QString SubstMixedFields(const QString &line) const;
    /// The second-passport line of a traveler rule; none without passport fields or second passport.
    std::optional<QString> SecondPassportLine(const QString &convertedRule, const PnrTraveler &traveler, bool translate) const;
    /// The lines of a "Miscellaneous" or mixed rule: one per marketing value when it holds «Group».
    QStringList MiscLines(const QString &line) const;

    /// The profile's first address of `type` and first profile-level communication of `commType`.
    const PnrRow *FirstAddress(int type) const;
    const PnrRow *FirstProfileComm(int commType) const;
    bool IsAmadeus() const { return m_context.gds == QLatin1String("Amadeus"); }

private:
    QString substPhoneDescriptions(QString line, const QString &prefix, const QString &description) const;
    QString substTravelerComms(QString line, const PnrTraveler &traveler, bool translate) const;
    QString substBirthDate(QString line, const PnrRow &row) const;
    const PnrRow *travelerComm(const PnrTraveler &traveler, int commType, bool primaryOnly) const;

    PnrExpansionContext m_context;
};
