#pragma once

#include "data/tabledeclaration.h"

#include <span>

/// The tables of the activities feature, each declared once.
namespace ActivitiesTables {

/// A reminder, note or mailer; one row per user it was entered for.
inline constexpr ColumnDecl ActivityColumns[] = {
    Col::key("ActivityNo").generatedBy("ACTIVITYNO_GEN"),
    Col::link("ActType_LinkNo"),
    Col::dateTime("CreateDate").stampOf(StampRole::CreatedAt),
    Col::link("Profile_LinkNo").to("Profile", "ProfileNo"),
    Col::link("ResCard_LinkNo").to("ResCard", "ResCardNo"),
    Col::text("UserName", 20),
    Col::number("Status"),
    Col::text("Subject", 50),
    // Kept by the database from Subject.
    Col::text("SubjectUpper", 50),
    Col::number("Priority"),
    // '0' or '1'.
    Col::code("Private"),
    Col::text("SubCategory", 25),
    Col::number("Duration"),
    Col::flag("IsToDo"),
    Col::memo("Remarks"),
    Col::text("MailerID", 30),
    Col::text("CreateUser", 20).stampOf(StampRole::CreatedBy),
    Col::text("LinkDetails", 200),
    Col::text("ICalUID", 255),
    Col::link("ActRecur_LinkNo"),
    Col::flag("IsRecurException"),
    Col::agency(),
    // The server's UTC stamp of the last save.
    Col::dateTime("RowStamp").addedIn(33),
    // The SEQUENCE of the last calendar e-mail of the reminder; null while none was sent.
    Col::number("ICalSequence").addedIn(34),
};
inline constexpr TableDecl Activity{"Activity", ActivityColumns};

/// When an activity is due and done: reminders and notes in UTC, to-do items in local time.
inline constexpr ColumnDecl ActDateTimeColumns[] = {
    Col::key("ActDateTimeNo").generatedBy("ACTDATETIMENO_GEN"),
    Col::link("Activity_LinkNo").required(),
    Col::dateTime("ActDateTime"),
    Col::text("CompleteAgent", 15),
    Col::dateTime("CompletionDate"),
    Col::dateTime("AlarmDateTime"),
    Col::number("AlarmMinOffset"),
    Col::agency(),
};
inline constexpr TableDecl ActDateTime{"ActDateTime", ActDateTimeColumns};

/// The invoices an activity names.
inline constexpr ColumnDecl ActivityInvoiceColumns[] = {
    Col::key("Activity_LinkNo"),
    Col::key("Invoice_LinkNo"),
    Col::agency(),
};
inline constexpr TableDecl ActivityInvoice{"ActivityInvoice", ActivityInvoiceColumns};

/// A named batch of reminder templates of an agency; its templates are DIALOG rows, their values CONTROL rows.
inline constexpr ColumnDecl BatchColumns[] = {
    Col::key("BatchNo").generatedBy("BatchNo_Generator").addedIn(40),
    Col::text("Name", 20).addedIn(40),
    Col::text("Description", 80).addedIn(40),
    Col::link("AppType_LinkNo").addedIn(40),
    Col::agency().addedIn(40),
};
inline constexpr TableDecl Batch{"Batch", BatchColumns, 40};

inline constexpr const TableDecl *AllTables[] = {&Activity, &ActDateTime, &ActivityInvoice, &Batch};

/// Every table declared here, for the test that compares them with the database.
inline constexpr std::span<const TableDecl *const> All{AllTables};

} // namespace ActivitiesTables
