/*
 * Gives the XML import one shared insert statement for each table that has one. A request by name,
 * such as qBooking() or ResetBooking(), becomes a Table value and ends in statement() or reset(),
 * so the named methods hold no logic of their own. For each row the order is reset, bind, execute:
 * a column left unbound then goes in as null and not with the previous row's value. The set's
 * options must be in place before the first statement is asked for, because they decide its
 * columns.
 */
#pragma once

#include "features/xmlimport/server/importstatementset.h"

/**
 * The insert statements the XML import adds rows with: one per table, built
 * on first use from the table's column groups under the database's options
 * (the edition's columns, the two table versions), its parameters named as
 * its columns. A caller resets the table's statement, binds the new row's
 * key and the values it has, and executes it in the import's transaction.
 *
 * Fifteen tables have a statement name but no statement (their accessors
 * give nullptr).
 */
class TdmInserts : public ImportStatementSet
{
public:
    // The value of an enumerator is also the index of its statement in the base class's cache, and
    // PrepareSqls() walks the values from 0 upwards by casting. They must therefore stay
    // consecutive and start at 0, with no explicit numbers that leave gaps. AgentBkg is 0 and
    // Profile is 23. The order carries no other meaning here, and in particular it is not the
    // order in which rows are inserted.
    enum class Table {
        AgentBkg,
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
        Segments,
        Udid,
    };
    // Counts the tables from the last enumerator: Udid is 43, so there are 44. The constructor
    // passes this number to the base class and PrepareSqls() uses it as its loop bound. A table
    // added after Udid would be left out of both unless this line names it instead, while one
    // added before Udid is counted without a change.
    static constexpr int TableCount = int(Table::Udid) + 1;

    // Builds no statement yet, so the database options can still be set on the object between its
    // construction and its first use.
    explicit TdmInserts(TdmXml &xml);

    /// The table's statement, built when it is not yet; nullptr for a table without one.
    ImportStatement *statement(Table table);
    /// Builds every statement at once.
    void PrepareSqls();
    /// Sets every parameter of the table's statement to null (PREFERREDVENDOR of a profile to 'N').
    void reset(Table table);

    // Each accessor may build its statement on the first call and gives the same object on later
    // ones, so two callers asking for one table share its parameters: a row must be executed
    // before the next is bound. Test the result before use where the table may have no statement,
    // since nullptr comes back unchanged.
    ImportStatement *qAgentBkg() { return statement(Table::AgentBkg); }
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
    ImportStatement *qSegments() { return statement(Table::Segments); }
    ImportStatement *qUdid() { return statement(Table::Udid); }

    // These shortcuts cover only some of the tables. ResCardAmount, for one, has an accessor but
    // no shortcut, and is reset with reset(Table::ResCardAmount). Calling one for a table without
    // a statement does nothing, because reset() returns early on nullptr. Resetting must come
    // before binding, as it would wipe values already bound for the row.
    void ResetProfile() { reset(Table::Profile); }
    void ResetProfileTrvlCat() { reset(Table::ProfileTrvlCat); }
    void ResetProfilePassenger() { reset(Table::ProfilePassenger); }
    void ResetAddress() { reset(Table::Address); }
    void ResetAddrInstance() { reset(Table::AddrInstance); }
    void ResetCommunication() { reset(Table::Communication); }
    void ResetPassenger() { reset(Table::Passenger); }
    void ResetCc() { reset(Table::CC); }
    void ResetMarketing() { reset(Table::Marketing); }
    void ResetMarketingCategory() { reset(Table::MarketingCategory); }
    void ResetMarketingCode() { reset(Table::MarketingCode); }
    void ResetProfileMarketing() { reset(Table::ProfileMarketing); }
    void ResetMoreFieldCat() { reset(Table::MoreFieldCat); }
    void ResetProfMoreField() { reset(Table::ProfMoreField); }
    void ResetSpecialDateType() { reset(Table::SpecialDateType); }
    void ResetSpecialDate() { reset(Table::SpecialDate); }
    void ResetActivity() { reset(Table::Activity); }
    void ResetActDateTime() { reset(Table::ActDateTime); }
    void ResetResCard() { reset(Table::ResCard); }
    void ResetResCardPassengers() { reset(Table::ResCardPassengers); }
    void ResetResCardReservation() { reset(Table::ResCardReservation); }
    void ResetResRvtnPassengers() { reset(Table::ResRvtnPassengers); }
    void ResetInvoice() { reset(Table::Invoice); }
    void ResetBooking() { reset(Table::Booking); }
    void ResetAgentBkg() { reset(Table::AgentBkg); }
    void ResetSegments() { reset(Table::Segments); }
    void ResetUdid() { reset(Table::Udid); }
    void ResetPayment() { reset(Table::Payment); }
    void ResetPayDtl() { reset(Table::PayDtl); }
};
