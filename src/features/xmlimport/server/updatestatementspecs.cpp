#include "features/xmlimport/server/importstatementspecs.h"

#include "features/accounting/model/accountingcolumns.h"
#include "features/activities/model/activitiescolumns.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/reference/model/referencecolumns.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/settings/model/settingscolumns.h"

// The columns each update of the import sets, and the keys it finds its row by.

namespace {

using When = ImportColumnGroup::When;

constexpr ColumnName ProfileUpdateAlways[] = {
    ProfilesTables::ProfileCols::ProfileType_LinkCode,
    ProfilesTables::ProfileCols::Name,
    ProfilesTables::ProfileCols::NameUpper,
    ProfilesTables::ProfileCols::InterfaceID,
    ProfilesTables::ProfileCols::Title,
    ProfilesTables::ProfileCols::BusinessType,
    ProfilesTables::ProfileCols::FirstName,
    ProfilesTables::ProfileCols::LastName,
    ProfilesTables::ProfileCols::MiddleInit,
    ProfilesTables::ProfileCols::CourtesyTitle,
    ProfilesTables::ProfileCols::ModifyBy,
    ProfilesTables::ProfileCols::ModifyDateTime,
    ProfilesTables::ProfileCols::CreationDate,
    ProfilesTables::ProfileCols::AirlineNo,
    ProfilesTables::ProfileCols::PreferredVendor,
    ProfilesTables::ProfileCols::Notes,
    ProfilesTables::ProfileCols::AdditionalNotes,
    ProfilesTables::ProfileCols::Other,
    ProfilesTables::ProfileCols::StmtRemarks,
    ProfilesTables::ProfileCols::IsActive,
    ProfilesTables::ProfileCols::PayeeName,
    ProfilesTables::ProfileCols::Rate1,
    ProfilesTables::ProfileCols::OutsideRate,
    ProfilesTables::ProfileCols::UnappliedBalance,
    ProfilesTables::ProfileCols::TravelPref,
    ProfilesTables::ProfileCols::Salutation,
    ProfilesTables::ProfileCols::PrimaryAgent_LinkNo,
};
constexpr ColumnName ProfileUpdatePlus[] = {
    ProfilesTables::ProfileCols::KS_Notes,
    ProfilesTables::ProfileCols::VendorId,
    ProfilesTables::ProfileCols::ReferredBy,
    ProfilesTables::ProfileCols::ServiceProviderOnly,
    ProfilesTables::ProfileCols::Branch_LinkNo,
    ProfilesTables::ProfileCols::AgencyRemarks,
    ProfilesTables::ProfileCols::CreateBy,
    ProfilesTables::ProfileCols::WebId,
    ProfilesTables::ProfileCols::WebPassword,
    ProfilesTables::ProfileCols::Misc1,
    ProfilesTables::ProfileCols::Misc2,
};
constexpr ColumnName ProfileUpdateVersion[] = {
    ProfilesTables::ProfileCols::Branch_LinkNo,
};
constexpr ImportColumnGroup ProfileUpdateGroups[] = {
    {When::Always, ProfileUpdateAlways, nullptr},
    {When::WithPlus, ProfileUpdatePlus, nullptr},
    {When::WithoutPlusFrom, ProfileUpdateVersion, "2.00.00"},
};
constexpr ColumnName ProfileUpdateKeys[] = {ProfilesTables::ProfileCols::ProfileNo};
constexpr ColumnName AddressUpdateAlways[] = {
    ProfilesTables::AddressCols::Profile_LinkNo,
    ProfilesTables::AddressCols::Address1,
    ProfilesTables::AddressCols::Address2,
    ProfilesTables::AddressCols::City,
    ProfilesTables::AddressCols::State,
    ProfilesTables::AddressCols::Zip,
    ProfilesTables::AddressCols::Country,
    ProfilesTables::AddressCols::AptSuite,
};
constexpr ColumnName AddressUpdatePlus[] = {
    ProfilesTables::AddressCols::Description,
};
constexpr ImportColumnGroup AddressUpdateGroups[] = {
    {When::Always, AddressUpdateAlways, nullptr},
    {When::WithPlus, AddressUpdatePlus, nullptr},
};
constexpr ColumnName AddressUpdateKeys[] = {ProfilesTables::AddressCols::AddressNo};
constexpr ColumnName CommunicationUpdateAlways[] = {
    ProfilesTables::CommunicationCols::Profile_LinkNo,
    ProfilesTables::CommunicationCols::IsPrimary,
    ProfilesTables::CommunicationCols::CommType_LinkNo,
    ProfilesTables::CommunicationCols::CommValue,
    ProfilesTables::CommunicationCols::Description,
};
constexpr ColumnName CommunicationUpdatePlus[] = {
    ProfilesTables::CommunicationCols::Passenger_LinkNo,
};
constexpr ImportColumnGroup CommunicationUpdateGroups[] = {
    {When::Always, CommunicationUpdateAlways, nullptr},
    {When::WithPlus, CommunicationUpdatePlus, nullptr},
};
constexpr ColumnName CommunicationUpdateKeys[] = {ProfilesTables::CommunicationCols::CommNo};
constexpr ColumnName PassengerUpdateAlways[] = {
    ProfilesTables::PassengerCols::Name,
    ProfilesTables::PassengerCols::LastName,
    ProfilesTables::PassengerCols::FirstName,
    ProfilesTables::PassengerCols::Smoking,
    ProfilesTables::PassengerCols::CruiseSize,
    ProfilesTables::PassengerCols::CruiseDining,
    ProfilesTables::PassengerCols::HtlBedding,
    ProfilesTables::PassengerCols::HtlSpecial,
    ProfilesTables::PassengerCols::HtlRoomLocation,
    ProfilesTables::PassengerCols::AirSpecial,
    ProfilesTables::PassengerCols::CarSpecial,
    ProfilesTables::PassengerCols::Notes,
    ProfilesTables::PassengerCols::Description,
    ProfilesTables::PassengerCols::PassportNo,
    ProfilesTables::PassengerCols::PassportExpire,
    ProfilesTables::PassengerCols::CourtesyTitle,
};
constexpr ColumnName PassengerUpdatePlus[] = {
    ProfilesTables::PassengerCols::EscortPrefId,
    ProfilesTables::PassengerCols::OriginCountry,
    ProfilesTables::PassengerCols::AirMeals,
    ProfilesTables::PassengerCols::AirSeats,
    ProfilesTables::PassengerCols::AirClass,
    ProfilesTables::PassengerCols::CarType,
    ProfilesTables::PassengerCols::SpecialServices,
    ProfilesTables::PassengerCols::PassportNo2,
    ProfilesTables::PassengerCols::PassportExpire2,
    ProfilesTables::PassengerCols::OriginCountry2,
};
constexpr ImportColumnGroup PassengerUpdateGroups[] = {
    {When::Always, PassengerUpdateAlways, nullptr},
    {When::WithPlus, PassengerUpdatePlus, nullptr},
};
constexpr ColumnName PassengerUpdateKeys[] = {ProfilesTables::PassengerCols::PassengerNo};
constexpr ColumnName ProfilePassengerUpdateAlways[] = {
    ProfilesTables::ProfilePassengerCols::Relationship,
    ProfilesTables::ProfilePassengerCols::Dept,
};
constexpr ImportColumnGroup ProfilePassengerUpdateGroups[] = {
    {When::Always, ProfilePassengerUpdateAlways, nullptr},
};
constexpr ColumnName ProfilePassengerUpdateKeys[] = {
    ProfilesTables::ProfilePassengerCols::Profile_LinkNo,
    ProfilesTables::ProfilePassengerCols::Passenger_LinkNo,
};
constexpr ColumnName MarketingCategoryUpdateAlways[] = {
    ReferenceTables::MarketingCategoryCols::DESCRIPTION,
};
constexpr ImportColumnGroup MarketingCategoryUpdateGroups[] = {
    {When::Always, MarketingCategoryUpdateAlways, nullptr},
};
constexpr ColumnName MarketingCategoryUpdateKeys[] = {ReferenceTables::MarketingCategoryCols::CATEGORYNO};
constexpr ColumnName MarketingCodeUpdateAlways[] = {
    ReferenceTables::MarketingCodeCols::Category_LinkNo,
    ReferenceTables::MarketingCodeCols::CodeValue,
};
constexpr ImportColumnGroup MarketingCodeUpdateGroups[] = {
    {When::Always, MarketingCodeUpdateAlways, nullptr},
};
constexpr ColumnName MarketingCodeUpdateKeys[] = {ReferenceTables::MarketingCodeCols::CodeNo};
constexpr ColumnName ProfileMarketingUpdateAlways[] = {
    ProfilesTables::ProfileMarketingCols::Profile_LinkNo,
    ProfilesTables::ProfileMarketingCols::Code_LinkNo,
    ProfilesTables::ProfileMarketingCols::Checked,
};
constexpr ImportColumnGroup ProfileMarketingUpdateGroups[] = {
    {When::Always, ProfileMarketingUpdateAlways, nullptr},
};
constexpr ColumnName ProfileMarketingUpdateKeys[] = {
    ProfilesTables::ProfileMarketingCols::Profile_LinkNo,
    ProfilesTables::ProfileMarketingCols::Code_LinkNo,
};
constexpr ColumnName MoreFieldCatUpdateAlways[] = {
    ReferenceTables::MoreFieldCatCols::CATEGORY,
};
constexpr ImportColumnGroup MoreFieldCatUpdateGroups[] = {
    {When::Always, MoreFieldCatUpdateAlways, nullptr},
};
constexpr ColumnName MoreFieldCatUpdateKeys[] = {ReferenceTables::MoreFieldCatCols::MOREFIELDCATNO};
constexpr ColumnName ProfMoreFieldUpdatePlus[] = {
    ProfilesTables::ProfMoreFieldCols::FieldValue,
};
constexpr ImportColumnGroup ProfMoreFieldUpdateGroups[] = {
    {When::WithPlus, ProfMoreFieldUpdatePlus, nullptr},
};
constexpr ColumnName ProfMoreFieldUpdateKeys[] = {
    ProfilesTables::ProfMoreFieldCols::MoreFieldCat_LinkNo,
    ProfilesTables::ProfMoreFieldCols::Profile_LinkNo,
};
constexpr ColumnName SpecialDateTypeUpdatePlus[] = {
    ReferenceTables::SpecialDateTypeCols::DESCRIPTION,
};
constexpr ImportColumnGroup SpecialDateTypeUpdateGroups[] = {
    {When::WithPlus, SpecialDateTypeUpdatePlus, nullptr},
};
constexpr ColumnName SpecialDateTypeUpdateKeys[] = {ReferenceTables::SpecialDateTypeCols::SPECIALDATETYPENO};
constexpr ColumnName SpecialDateUpdatePlus[] = {
    ProfilesTables::SpecialDateCols::Profile_LinkNo,
    ProfilesTables::SpecialDateCols::Passenger_LinkNo,
    ProfilesTables::SpecialDateCols::SpecialDateType_LinkNo,
    ProfilesTables::SpecialDateCols::MonthDay,
    ProfilesTables::SpecialDateCols::YearMonthDay,
    ProfilesTables::SpecialDateCols::Description,
};
constexpr ImportColumnGroup SpecialDateUpdateGroups[] = {
    {When::WithPlus, SpecialDateUpdatePlus, nullptr},
};
constexpr ColumnName SpecialDateUpdateKeys[] = {ProfilesTables::SpecialDateCols::SpecialDateNo};
constexpr ColumnName InvoiceUpdateAlways[] = {
    AccountingTables::InvoiceCols::Client_LinkNo,
    AccountingTables::InvoiceCols::IssueDate,
    AccountingTables::InvoiceCols::Branch_LinkNo,
    AccountingTables::InvoiceCols::RecordLocator,
    AccountingTables::InvoiceCols::PayStatus_LinkCode,
    AccountingTables::InvoiceCols::InvoiceType_LinkCode,
    AccountingTables::InvoiceCols::InvoiceNumber,
    AccountingTables::InvoiceCols::Remarks,
    AccountingTables::InvoiceCols::PartPayAmt,
    AccountingTables::InvoiceCols::InvoiceGroup,
    AccountingTables::InvoiceCols::AltInvoiceNumber,
    AccountingTables::InvoiceCols::PNRCreationDate,
    AccountingTables::InvoiceCols::ReceivedBy,
    AccountingTables::InvoiceCols::FacturaNo,
    AccountingTables::InvoiceCols::ServicioNo,
};
constexpr ImportColumnGroup InvoiceUpdateGroups[] = {
    {When::Always, InvoiceUpdateAlways, nullptr},
};
constexpr ColumnName InvoiceUpdateKeys[] = {AccountingTables::InvoiceCols::InvoiceNo};
// BOOKING has no stored columns for the figures its print rows calculate (CALCHIGHFARE and the others), so
// its update writes only the stored ones.
constexpr ColumnName BookingUpdateAlways[] = {
    AccountingTables::BookingCols::Invoice_LinkNo,
    AccountingTables::BookingCols::Vendor_LinkNo,
    AccountingTables::BookingCols::CarDesc,
    AccountingTables::BookingCols::DepartDate,
    AccountingTables::BookingCols::FareCode,
    AccountingTables::BookingCols::FinalPayDate,
    AccountingTables::BookingCols::NumberInParty,
    AccountingTables::BookingCols::NumberOfRooms,
    AccountingTables::BookingCols::ResubmitDate,
    AccountingTables::BookingCols::ReturnDate,
    AccountingTables::BookingCols::TicketType_LinkNo,
    AccountingTables::BookingCols::TravelType_LinkNo,
    AccountingTables::BookingCols::ValidAL,
    AccountingTables::BookingCols::OrigTicketNo,
    AccountingTables::BookingCols::StartingTicketNo,
    AccountingTables::BookingCols::EndingTicketNo,
    AccountingTables::BookingCols::IndexNo,
    AccountingTables::BookingCols::FlownCarrier,
    AccountingTables::BookingCols::Itinerary,
    AccountingTables::BookingCols::ClientPayStatus_LinkCode,
    AccountingTables::BookingCols::VendorPayStatus_LinkCode,
    AccountingTables::BookingCols::Inter_LinkCode,
    AccountingTables::BookingCols::SubmitTo_LinkCode,
    AccountingTables::BookingCols::ClientPaidByCC,
    AccountingTables::BookingCols::ClientRemarks,
    AccountingTables::BookingCols::CommAmt,
    AccountingTables::BookingCols::CommRate,
    AccountingTables::BookingCols::ConfirmNo,
    AccountingTables::BookingCols::FaceValue,
    AccountingTables::BookingCols::FinalPayAmt,
    AccountingTables::BookingCols::FinalPayCommAmt,
    AccountingTables::BookingCols::GSTAmt,
    AccountingTables::BookingCols::HighFare,
    AccountingTables::BookingCols::LowFare,
    AccountingTables::BookingCols::PassengerDept,
    AccountingTables::BookingCols::PassengerDeptUpper,
    AccountingTables::BookingCols::PassengerName,
    AccountingTables::BookingCols::PassengerNameUpper,
    AccountingTables::BookingCols::QSTAmt,
    AccountingTables::BookingCols::QSTRate,
    AccountingTables::BookingCols::RemitAmount,
    AccountingTables::BookingCols::Tax1Amt,
    AccountingTables::BookingCols::Tax2Amt,
    AccountingTables::BookingCols::Tax3Amt,
    AccountingTables::BookingCols::Tax4Amt,
    AccountingTables::BookingCols::Tax1Rate,
    AccountingTables::BookingCols::Tax2Rate,
    AccountingTables::BookingCols::Tax3Rate,
    AccountingTables::BookingCols::Tax4Rate,
    AccountingTables::BookingCols::TotalFare,
    AccountingTables::BookingCols::VendorRemarks,
    AccountingTables::BookingCols::GSTRate,
    AccountingTables::BookingCols::TourCode,
    AccountingTables::BookingCols::TicketDesig,
    AccountingTables::BookingCols::ETicketInd,
    AccountingTables::BookingCols::VaviRezezCCNo,
    AccountingTables::BookingCols::ConvTotalFare,
    AccountingTables::BookingCols::ConvCommAmt,
    AccountingTables::BookingCols::ConvTax1Amt,
    AccountingTables::BookingCols::ConvTax2Amt,
    AccountingTables::BookingCols::ConvTax3Amt,
    AccountingTables::BookingCols::ConvTax4Amt,
    AccountingTables::BookingCols::ConvGSTAmt,
    AccountingTables::BookingCols::ConvQSTAmt,
    AccountingTables::BookingCols::ConvFaceValue,
    AccountingTables::BookingCols::ConvRemitAmt,
    AccountingTables::BookingCols::ConvRate,
    AccountingTables::BookingCols::ConvCurrCode,
    AccountingTables::BookingCols::CADDestCode,
};
constexpr ColumnName BookingUpdatePlus[] = {
    AccountingTables::BookingCols::ClientGSTAmt,
    AccountingTables::BookingCols::ClientGSTRate,
};
constexpr ImportColumnGroup BookingUpdateGroups[] = {
    {When::Always, BookingUpdateAlways, nullptr},
    {When::WithPlus, BookingUpdatePlus, nullptr},
};
constexpr ColumnName BookingUpdateKeys[] = {AccountingTables::BookingCols::BookingNo};
constexpr ColumnName ResCardUpdatePlus[] = {
    RescardsTables::RescardCols::PROFILE_LINKNO,
    RescardsTables::RescardCols::CREATEAGENT_LINKNO,
    RescardsTables::RescardCols::STATUS,
    RescardsTables::RescardCols::TRIPLOCATOR,
    RescardsTables::RescardCols::TRIPTITLE,
    RescardsTables::RescardCols::CREATEDATE,
    RescardsTables::RescardCols::DESTINATIONBYREGION,
    RescardsTables::RescardCols::TRIPSOURCE,
    RescardsTables::RescardCols::AGENTREMARKS,
    RescardsTables::RescardCols::CLIENTFEEDBACK,
    RescardsTables::RescardCols::GROUPNAME,
    RescardsTables::RescardCols::BILLTOADDRESS,
    RescardsTables::RescardCols::SHIPTOADDRESS,
    RescardsTables::RescardCols::RESCYCLE,
    RescardsTables::RescardCols::BRANCH_LINKNO,
};
constexpr ColumnName ResCardUpdateKspVersion[] = {
    RescardsTables::RescardCols::TRIPSTARTDATE,
    RescardsTables::RescardCols::TRIPENDDATE,
};
constexpr ImportColumnGroup ResCardUpdateGroups[] = {
    {When::WithPlus, ResCardUpdatePlus, nullptr},
    {When::WithPlusFromKsp, ResCardUpdateKspVersion, "2.05.00"},
};
constexpr ColumnName ResCardUpdateKeys[] = {RescardsTables::RescardCols::RESCARDNO};
constexpr ColumnName ResCardReservationUpdatePlus[] = {
    RescardsTables::RescardReservationCols::RESCARD_LINKNO,
    RescardsTables::RescardReservationCols::VENDOR_LINKNO,
    RescardsTables::RescardReservationCols::TRAVELCATEGORY_LINKNO,
    RescardsTables::RescardReservationCols::RESDATE,
    RescardsTables::RescardReservationCols::CONFIRMATIONNUMBER,
    RescardsTables::RescardReservationCols::RECORDLOCATOR,
    RescardsTables::RescardReservationCols::SOURCEOFBOOKING,
    RescardsTables::RescardReservationCols::INVOICEREMARKS,
    RescardsTables::RescardReservationCols::AGENTREMARKS,
    RescardsTables::RescardReservationCols::TOTALBASE,
    RescardsTables::RescardReservationCols::TOTALTAX,
    RescardsTables::RescardReservationCols::TOTALCOMMISSION,
    RescardsTables::RescardReservationCols::STARTDATE,
    RescardsTables::RescardReservationCols::ENDDATE,
    RescardsTables::RescardReservationCols::TOTALTAXPERCENT,
    RescardsTables::RescardReservationCols::TOTALCOMMPERCENT,
    RescardsTables::RescardReservationCols::DURATION,
    RescardsTables::RescardReservationCols::NOOFUNITS,
    RescardsTables::RescardReservationCols::NOOFPAX,
    RescardsTables::RescardReservationCols::CHARGEDAS,
    RescardsTables::RescardReservationCols::STATUS,
    RescardsTables::RescardReservationCols::DEPOSITDUEDATE,
    RescardsTables::RescardReservationCols::FINALPYMNTDUEDATE,
    RescardsTables::RescardReservationCols::TIDEWIRE_LINKNO,
    RescardsTables::RescardReservationCols::LASTMODIFIEDDATE,
    RescardsTables::RescardReservationCols::ISSUEDTHROUGHARC,
    RescardsTables::RescardReservationCols::VALIDAL,
    RescardsTables::RescardReservationCols::TAX1AMT,
    RescardsTables::RescardReservationCols::TAX2AMT,
    RescardsTables::RescardReservationCols::TAX3AMT,
    RescardsTables::RescardReservationCols::TAX4AMT,
    RescardsTables::RescardReservationCols::TAX1RATE,
    RescardsTables::RescardReservationCols::TAX2RATE,
    RescardsTables::RescardReservationCols::TAX3RATE,
    RescardsTables::RescardReservationCols::TAX4RATE,
    RescardsTables::RescardReservationCols::PRINTINDICATOR,
    RescardsTables::RescardReservationCols::SORTNO,
    RescardsTables::RescardReservationCols::INCLUDEGST,
    RescardsTables::RescardReservationCols::CLIENTGSTAMT,
    RescardsTables::RescardReservationCols::CLIENTGSTRATE,
    RescardsTables::RescardReservationCols::COMMGSTAMT,
    RescardsTables::RescardReservationCols::COMMGSTRATE,
};
constexpr ImportColumnGroup ResCardReservationUpdateGroups[] = {
    {When::WithPlus, ResCardReservationUpdatePlus, nullptr},
};
constexpr ColumnName ResCardReservationUpdateKeys[] = {RescardsTables::RescardReservationCols::RESERVATIONNO};
constexpr ColumnName TravelTypeUpdateAlways[] = {
    SettingsTables::TravelTypeCols::TravelCategory_LinkNo,
    SettingsTables::TravelTypeCols::TravelType,
};
constexpr ImportColumnGroup TravelTypeUpdateGroups[] = {
    {When::Always, TravelTypeUpdateAlways, nullptr},
};
constexpr ColumnName TravelTypeUpdateKeys[] = {SettingsTables::TravelTypeCols::TravelTypeNo};

} // namespace

const ImportStatementSpec *ImportStatementSpecs::update(TdmUpdates::Table statement)
{
    switch (statement) {
    case TdmUpdates::Table::Address: {
        static constexpr ImportStatementSpec spec{&ProfilesTables::Address, AddressUpdateGroups, AddressUpdateKeys};
        return &spec;
    }
    case TdmUpdates::Table::Communication: {
        static constexpr ImportStatementSpec spec{&ProfilesTables::Communication, CommunicationUpdateGroups,
                                                  CommunicationUpdateKeys};
        return &spec;
    }
    case TdmUpdates::Table::MarketingCategory: {
        static constexpr ImportStatementSpec spec{&ReferenceTables::MarketingCategory, MarketingCategoryUpdateGroups,
                                                  MarketingCategoryUpdateKeys};
        return &spec;
    }
    case TdmUpdates::Table::MarketingCode: {
        static constexpr ImportStatementSpec spec{&ReferenceTables::MarketingCode, MarketingCodeUpdateGroups,
                                                  MarketingCodeUpdateKeys};
        return &spec;
    }
    case TdmUpdates::Table::MoreFieldCat: {
        static constexpr ImportStatementSpec spec{&ReferenceTables::MoreFieldCat, MoreFieldCatUpdateGroups,
                                                  MoreFieldCatUpdateKeys};
        return &spec;
    }
    case TdmUpdates::Table::Passenger: {
        static constexpr ImportStatementSpec spec{&ProfilesTables::Passenger, PassengerUpdateGroups,
                                                  PassengerUpdateKeys};
        return &spec;
    }
    case TdmUpdates::Table::ProfilePassenger: {
        static constexpr ImportStatementSpec spec{&ProfilesTables::ProfilePassenger, ProfilePassengerUpdateGroups,
                                                  ProfilePassengerUpdateKeys};
        return &spec;
    }
    case TdmUpdates::Table::Profile: {
        static constexpr ImportStatementSpec spec{&ProfilesTables::Profile, ProfileUpdateGroups, ProfileUpdateKeys};
        return &spec;
    }
    case TdmUpdates::Table::ProfileMarketing: {
        static constexpr ImportStatementSpec spec{&ProfilesTables::ProfileMarketing, ProfileMarketingUpdateGroups,
                                                  ProfileMarketingUpdateKeys};
        return &spec;
    }
    case TdmUpdates::Table::ProfMoreField: {
        static constexpr ImportStatementSpec spec{&ProfilesTables::ProfMoreField, ProfMoreFieldUpdateGroups,
                                                  ProfMoreFieldUpdateKeys};
        return &spec;
    }
    case TdmUpdates::Table::SpecialDateType: {
        static constexpr ImportStatementSpec spec{&ReferenceTables::SpecialDateType, SpecialDateTypeUpdateGroups,
                                                  SpecialDateTypeUpdateKeys};
        return &spec;
    }
    case TdmUpdates::Table::SpecialDate: {
        static constexpr ImportStatementSpec spec{&ProfilesTables::SpecialDate, SpecialDateUpdateGroups,
                                                  SpecialDateUpdateKeys};
        return &spec;
    }
    case TdmUpdates::Table::Invoice: {
        static constexpr ImportStatementSpec spec{&AccountingTables::Invoice, InvoiceUpdateGroups, InvoiceUpdateKeys};
        return &spec;
    }
    case TdmUpdates::Table::Booking: {
        static constexpr ImportStatementSpec spec{&AccountingTables::Booking, BookingUpdateGroups, BookingUpdateKeys};
        return &spec;
    }
    case TdmUpdates::Table::ResCard: {
        static constexpr ImportStatementSpec spec{&RescardsTables::Rescard, ResCardUpdateGroups, ResCardUpdateKeys};
        return &spec;
    }
    case TdmUpdates::Table::ResCardReservation: {
        static constexpr ImportStatementSpec spec{&RescardsTables::RescardReservation, ResCardReservationUpdateGroups,
                                                  ResCardReservationUpdateKeys};
        return &spec;
    }
    case TdmUpdates::Table::TravelType: {
        static constexpr ImportStatementSpec spec{&SettingsTables::TravelType, TravelTypeUpdateGroups,
                                                  TravelTypeUpdateKeys};
        return &spec;
    }
    default:
        return nullptr;
    }
}
