#pragma once

#include "features/xmlimport/server/importstatementset.h"

/**
 * The update statements of the XML import, the twin of TdmInserts: one per
 * table, built on first use, "UPDATE T SET\nCOL=:COL,…\nWHERE\nKEY=:KEY",
 * every column and key a parameter of its own name. The profile handler
 * resets the profile's statement, copies the stored row into it, lays the
 * imported values over it and executes it.
 *
 * Twenty-four tables have a statement name but no statement (nullptr);
 * ADDRINSTANCE has a statement without text.
 */
class TdmUpdates : public ImportStatementSet
{
public:
    enum class Table {
        ActDateTime,
        Activity,
        Address,
        AddrInstance,
        ArcBranch,
        Attachment,
        Bank,
        Branch,
        CC,
        Communication,
        GL,
        GLBranch,
        Marketing,
        MarketingCategory,
        MarketingCode,
        MarketingType,
        MoreFieldCat,
        MoreFieldItem,
        PasPrefVendor,
        Passenger,
        ProfilePassenger,
        PnrEntry,
        Profile,
        ProfileMarketing,
        ProfileTrvlCat,
        ProfMoreField,
        ProfProvLink,
        SpecialDateType,
        SpecialDate,
        Payment,
        PayDtl,
        Invoice,
        Booking,
        ResCard,
        ResCardAmount,
        ResCardPassengers,
        ResCardProvider,
        ResCardReservation,
        ResCardSegment,
        ResProvPassengers,
        ResRvtnPassengers,
        TravelType,
    };
    static constexpr int TableCount = int(Table::TravelType) + 1;

    explicit TdmUpdates(TdmXml &xml);

    /// The table's statement, built when it is not yet; nullptr for a table without one.
    ImportStatement *statement(Table table);
    /// Sets the profile statement's SET parameters to null, PREFERREDVENDOR to 'N'; PROFILENO stays.
    void ResetProfile();

    ImportStatement *qActDateTime() { return statement(Table::ActDateTime); }
    ImportStatement *qActivity() { return statement(Table::Activity); }
    ImportStatement *qAddress() { return statement(Table::Address); }
    ImportStatement *qAddrInstance() { return statement(Table::AddrInstance); }
    ImportStatement *qArcBranch() { return statement(Table::ArcBranch); }
    ImportStatement *qAttachment() { return statement(Table::Attachment); }
    ImportStatement *qBank() { return statement(Table::Bank); }
    ImportStatement *qBranch() { return statement(Table::Branch); }
    ImportStatement *qCC() { return statement(Table::CC); }
    ImportStatement *qCommunication() { return statement(Table::Communication); }
    ImportStatement *qGL() { return statement(Table::GL); }
    ImportStatement *qGLBranch() { return statement(Table::GLBranch); }
    ImportStatement *qMarketing() { return statement(Table::Marketing); }
    ImportStatement *qMarketingCategory() { return statement(Table::MarketingCategory); }
    ImportStatement *qMarketingCode() { return statement(Table::MarketingCode); }
    ImportStatement *qMarketingType() { return statement(Table::MarketingType); }
    ImportStatement *qMoreFieldCat() { return statement(Table::MoreFieldCat); }
    ImportStatement *qMoreFieldItem() { return statement(Table::MoreFieldItem); }
    ImportStatement *qPasPrefVendor() { return statement(Table::PasPrefVendor); }
    ImportStatement *qPassenger() { return statement(Table::Passenger); }
    ImportStatement *qProfilePassenger() { return statement(Table::ProfilePassenger); }
    ImportStatement *qPnrEntry() { return statement(Table::PnrEntry); }
    ImportStatement *qProfile() { return statement(Table::Profile); }
    ImportStatement *qProfileMarketing() { return statement(Table::ProfileMarketing); }
    ImportStatement *qProfileTrvlCat() { return statement(Table::ProfileTrvlCat); }
    ImportStatement *qProfMoreField() { return statement(Table::ProfMoreField); }
    ImportStatement *qProfProvLink() { return statement(Table::ProfProvLink); }
    ImportStatement *qSpecialDateType() { return statement(Table::SpecialDateType); }
    ImportStatement *qSpecialDate() { return statement(Table::SpecialDate); }
    ImportStatement *qPayment() { return statement(Table::Payment); }
    ImportStatement *qPayDtl() { return statement(Table::PayDtl); }
    ImportStatement *qInvoice() { return statement(Table::Invoice); }
    ImportStatement *qBooking() { return statement(Table::Booking); }
    ImportStatement *qResCard() { return statement(Table::ResCard); }
    ImportStatement *qResCardAmount() { return statement(Table::ResCardAmount); }
    ImportStatement *qResCardPassengers() { return statement(Table::ResCardPassengers); }
    ImportStatement *qResCardProvider() { return statement(Table::ResCardProvider); }
    ImportStatement *qResCardReservation() { return statement(Table::ResCardReservation); }
    ImportStatement *qResCardSegment() { return statement(Table::ResCardSegment); }
    ImportStatement *qResProvPassengers() { return statement(Table::ResProvPassengers); }
    ImportStatement *qResRvtnPassengers() { return statement(Table::ResRvtnPassengers); }
    ImportStatement *qTravelType() { return statement(Table::TravelType); }
};
