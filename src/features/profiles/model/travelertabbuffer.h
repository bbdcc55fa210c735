#pragma once

#include "features/query/model/tabbuffer.h"
#include "features/query/model/tabvalues.h"

#include "util/countrycodetype.h"

/**
 * The "Traveler/Contact" filter tab of the profile manager: profiles that do
 * (or do NOT) have a traveler (PASSENGER, through PROFILEPASSENGER) matching
 * names, gender, passports, partial birth dates, communications and address.
 * The stored names and tags of its values are those of saved views and stay
 * as they are ("EDTRAVELERCOMMPRIMARY1", "DBTRAVELERID").
 */
class TTravelerTabBuffer2 : public TManagerTabBuffer
{
    TabValues::ValueList m_values;

public:
    static constexpr int GroupBase = 17000;

    explicit TTravelerTabBuffer2(TManagerQueryBuffer *owner);

    KV_MANAGER_TAB_CONTRACT(TTravelerTabBuffer2, GroupBase);
    bool AddFilterTypeLine(SummaryLines &lines, int &index) const override;
    bool HasExcludeFilters() const override { return cbMainFilterType.value == 2; }
    bool GetHasInvalidFieldOp() const override;

    bool HasAddressFilter() const;
    bool HasCommFilter() const;
    bool HasMainFilter() const { return cbMainFilterType.value > 0; }

    /// Set before a build when the result columns show the traveler's address.
    bool ForceTravelerAddress = false;
    /// The database's country edition (zip ranges are a US form).
    TCountryCodeType DBCountryCode = TCountryCodeType::Ver_US;

    TabValues::Index &cbMainFilterType;
    TabValues::Date &deTravelerExpireFrom;
    TabValues::Date &deTravelerExpireTo;
    TabValues::Index &cbTravelerType1;
    TabValues::Index &cbTravelerMonth1;
    TabValues::Index &cbTravelerMonth2;
    TabValues::OpCombo &cbRelationship;
    TabValues::OpCombo &cbTravelerTitle;
    TabValues::Text &edTravelerFirstName;
    TabValues::Text &edTravelerMI;
    TabValues::Text &edTravelerLastName;
    TabValues::Text &edTravelerName;
    TabValues::Text &edTravelerSalutation;
    TabValues::Text &edTravelerID;
    TabValues::Text &edTravelerDescription1;
    TabValues::Text &edTravelerEntry1;
    TabValues::Check &chTravelerCommPrimary1;
    TabValues::Text &edPassportNo;
    TabValues::Text &edTravelerDay1;
    TabValues::Text &edTravelerYear1;
    TabValues::Text &edTravelerDay2;
    TabValues::Text &edTravelerYear2;
    TabValues::Op &fbRelationship;
    TabValues::Op &fbTravelerTitle;
    TabValues::Op &fbTravelerFirstName;
    TabValues::Op &fbTravelerMI;
    TabValues::Op &fbTravelerLastName;
    TabValues::Op &fbTravelerName;
    TabValues::Op &fbTravelerSalutation;
    TabValues::Op &fbTravelerID;
    TabValues::Op &fbTravelerType1;
    TabValues::Op &fbTravelerDescription1;
    TabValues::Op &fbTravelerEntry1;
    TabValues::Op &fbPassportNo;
    TabValues::Op &fbTravelerExpire;
    TabValues::Op &fbPassportCountry;
    TabValues::OpCombo &edPassportCountry;
    TabValues::Index &cbPassportPrimary;
    TabValues::Op &fbTravelerGender;
    TabValues::Index &cbTravelerGender;
    TabValues::Index &cbPrimaryTraveler;
    TabValues::Op &fbTravelerDept;
    TabValues::Text &edTravelerDept;
    TabValues::Op &fbTravelerCitizenship;
    TabValues::OpCombo &cbTravelerCitizenship;
    TabValues::Op &fbDocIssueDate;
    TabValues::Date &deDocIssueDateFrom;
    TabValues::Date &deDocIssueDateTo;
    TabValues::Op &fbDocIssuingCity;
    TabValues::OpCombo &cbDocIssuingCity;
    TabValues::Op &fbAddress1;
    TabValues::Op &fbAddress2;
    TabValues::Op &fbAptSuite;
    TabValues::Op &fbZip;
    TabValues::Op &fbCity;
    TabValues::Op &fbState;
    TabValues::Op &fbCountry;
    TabValues::Text &edAddress1;
    TabValues::Text &edAddress2;
    TabValues::Text &edAptSuite;
    TabValues::Text &edCountry;
    TabValues::OpCombo &edZip;
    TabValues::OpCombo &edZipTo;
    TabValues::OpCombo &edCity;
    TabValues::OpCombo &edState;
    TabValues::Index &cbAddrMarkPermit;
    TabValues::Check &chAddrInvalid;

    /// A birth month, day or year bound is set.
    bool birthDateSet() const;

private:
    std::vector<const TabValues::Value *> streamOrder() const;
};
