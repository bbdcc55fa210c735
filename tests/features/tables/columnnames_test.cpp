/*
 * Checks that column constants and table declarations agree, working from the declarations alone
 * and opening no database connection here. The first two tests follow a constant to its ColumnDecl
 * and to the field built from the declared table, then compare name, type, size and money unit.
 * The last test does the same for the saved-view names and limits, which are spelled out a second
 * time elsewhere and could drift from the CONTROL declaration.
 */
#include "data/dataset/dataset.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/activities/model/activitiescolumns.h"
#include "features/inventory/model/inventorycolumns.h"
#include "features/pnrimport/model/pnrimportcolumns.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/query/model/controlrows.h"
#include "features/query/model/querycolumns.h"
#include "features/reference/model/referencecolumns.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/security/model/securitycolumns.h"
#include "features/settings/model/settingscolumns.h"

#include <gtest/gtest.h>

// Every feature's column constants compile: each is checked against its declared column when built.
TEST(ColumnNamesTest, AConstantNamesItsDeclaredColumnAndFindsItsField)
{
    using namespace AccountingTables;
    const struct
    {
        // Held by reference, so the constant itself is tested and not a copy of it.
        const ColumnName &name;
        const TableDecl &table;
        const char *spelled;
    } cases[] = {
        {InvoiceCols::InvoiceNo, Invoice, "InvoiceNo"},
        {BookingCols::TotalFare, Booking, "TotalFare"},
        {PaymentCols::Agency_LinkNo, Payment, "Agency_LinkNo"},
        {ProfilesTables::CardCols::CardLimit, ProfilesTables::Card, "CardLimit"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.spelled);
        EXPECT_EQ(QString(c.name), QLatin1String(c.spelled));
        // Compares addresses: the lookup has to return the very ColumnDecl the constant refers to,
        // so a second declaration with equal contents would fail.
        EXPECT_EQ(&c.name.declaration(), c.table.find(c.name));
        DataSet rows;
        rows.setFieldDefs(declaredFieldDefs(c.table));
        rows.createDataSet();
        EXPECT_EQ(rows.fieldByName(c.name).fieldName(), QLatin1String(c.spelled));
        EXPECT_EQ(rows.fieldByName(c.name).dataType(), c.name.declaration().fieldType());
    }
}

// A field added by its constant is the declared field itself: name, type, size and money unit.
TEST(ColumnNamesTest, AFieldAddedByItsConstantIsTheFieldItsTableDeclares)
{
    using namespace AccountingTables;
    const struct
    {
        const ColumnName &name;
        const TableDecl &table;
    } cases[] = {
        {AgentBkgCols::Amount, AgentBkg},
        {AgentBkgCols::Remarks, AgentBkg},
        {AgentBkgCols::AgentBkgNo, AgentBkg},
        {PaymentCols::ConvRate, Payment},
        {ProfilesTables::ProfileCols::FirstName, ProfilesTables::Profile},
    };
    FieldDefs added;
    // Fields are added in the order of the cases, which is what lets the loop below pair
    // added.at(i) with cases[i].
    for (const auto &c : cases)
        addDeclaredField(added, c.name);
    // Fatal on purpose of the indexing below: with more fields than cases the loop would read past
    // the end of the array.
    ASSERT_EQ(added.count(), int(std::size(cases)));
    for (int i = 0; i < added.count(); ++i) {
        const auto &c = cases[std::size_t(i)];
        SCOPED_TRACE(QString(c.name).toStdString());
        const FieldDefs declared = declaredFieldDefs(c.table);
        // The column has to belong to the table paired with it above, because its index there
        // picks the expected definition.
        const FieldDef &expected = declared.at(declared.indexOf(c.name));
        const FieldDef &field = added.at(i);
        EXPECT_EQ(field.name, expected.name);
        EXPECT_EQ(field.type, expected.type);
        EXPECT_EQ(field.size, expected.size);
        EXPECT_EQ(field.moneyUnit, expected.moneyUnit);
    }
    // The loop compares two results that both come from the declaration, so an attribute lost on
    // both sides would still match. These fixed values catch that: index 0 is Amount, kept in
    // cents, and index 1 is Remarks, 50 characters long.
    EXPECT_EQ(added.at(0).moneyUnit, MoneyUnit::Cents);
    EXPECT_EQ(added.at(1).size, 50);
}

// The saved-view rows are written below the server modules, under names and limits of their own: they are the
// CONTROL table's.
TEST(ColumnNamesTest, TheControlRowsNameTheDeclaredControlColumnsWithTheirSizes)
{
    using namespace QueryTables;
    const struct
    {
        QStringView rowsName;
        const ColumnName &declared;
    } columns[] = {
        {ControlRows::NameColumn, ControlCols::ControlName},
        {ControlRows::DialogLinkColumn, ControlCols::Dialog_LinkNo},
        {ControlRows::TextColumn, ControlCols::TextValue},
        {ControlRows::NumberColumn, ControlCols::NumericValue},
        {ControlRows::IdColumn, ControlCols::ControlId},
        {ControlRows::BlobColumn, ControlCols::BlobValue},
    };
    for (const auto &column : columns) {
        SCOPED_TRACE(column.rowsName.toString().toStdString());
        // Looking up the plain text must lead to the same declaration object as the constant does.
        EXPECT_EQ(Control.find(column.rowsName), &column.declared.declaration());
    }
    EXPECT_EQ(ControlRows::MaxNameLength, ControlCols::ControlName.declaration().size);
    EXPECT_EQ(ControlRows::MaxTextLength, ControlCols::TextValue.declaration().size);
}
