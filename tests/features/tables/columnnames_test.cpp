#include "data/dataset/dataset.h"
#include "features/accounting/server/accountingcolumns.h"
#include "features/activities/server/activitiescolumns.h"
#include "features/inventory/server/inventorycolumns.h"
#include "features/pnrimport/server/pnrimportcolumns.h"
#include "features/profiles/server/profilescolumns.h"
#include "features/query/model/controlrows.h"
#include "features/query/server/querycolumns.h"
#include "features/reference/server/referencecolumns.h"
#include "features/rescards/server/rescardscolumns.h"
#include "features/security/server/securitycolumns.h"
#include "features/settings/server/settingscolumns.h"

#include <gtest/gtest.h>

// Every feature's column constants compile: each is checked against its declared column when built.
TEST(ColumnNamesTest, AConstantNamesItsDeclaredColumnAndFindsItsField)
{
    using namespace AccountingTables;
    const struct
    {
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
        EXPECT_EQ(&c.name.declaration(), c.table.find(c.name));
        DataSet rows;
        rows.setFieldDefs(declaredFieldDefs(c.table));
        rows.createDataSet();
        EXPECT_EQ(rows.fieldByName(c.name).fieldName(), QLatin1String(c.spelled));
        EXPECT_EQ(rows.fieldByName(c.name).dataType(), c.name.declaration().fieldType());
    }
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
        EXPECT_EQ(Control.find(column.rowsName), &column.declared.declaration());
    }
    EXPECT_EQ(ControlRows::MaxNameLength, ControlCols::ControlName.declaration().size);
    EXPECT_EQ(ControlRows::MaxTextLength, ControlCols::TextValue.declaration().size);
}
