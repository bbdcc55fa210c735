/*
 * Builds the insert, update and delete texts for REPORTHEADERFOOTER from lists of capitalised
 * column names. A name serves as the column and, after a colon, as its parameter, so callers bind
 * by column name. Insert takes its columns from Columns(), while Update works from two lists of
 * its own, the designs and the plain columns. Update and Delete both end in ByKey, which names the
 * row and its agency.
 */
#include "features/settings/server/reportheaderfooterstatements.h"

#include "data/json/deltaroutines.h"
#include "features/settings/model/settingscolumns.h"

#include <initializer_list>

namespace Cols = SettingsTables::ReportHeaderFooterCols;

namespace {

QStringList capitalised(std::initializer_list<ColumnName> columns)
{
    QStringList names;
    for (const ColumnName &column : columns)
        names << column.toString().toUpper();
    return names;
}

// The designs, written by an update only when the row changed them.
const QStringList Designs = capitalised({Cols::Header, Cols::Footer, Cols::ReportHeader, Cols::ReportFooter});
// The other columns an update always writes, DOCTEMP_LINKNO last.
const QStringList PlainColumns = capitalised(
    {Cols::Branch_LinkNo, Cols::SetupInd, Cols::LeftMargin, Cols::TopMargin, Cols::RightMargin, Cols::BottomMargin,
     Cols::IsDefault, Cols::AppType_LinkNo, Cols::HeaderPageInd, Cols::FooterPageInd, Cols::DocTemp_LinkNo});

const QString ByKey = QStringLiteral(" where HEADERFOOTERNO=:HEADERFOOTERNO and AGENCY_LINKNO=:AGENCY_LINKNO");

} // namespace

namespace ReportHeaderFooterStatements {

const QStringList &Columns()
{
    static const QStringList columns = capitalised(
        {Cols::HeaderFooterNo, Cols::Branch_LinkNo, Cols::SetupInd, Cols::Header, Cols::Footer, Cols::LeftMargin,
         Cols::TopMargin, Cols::RightMargin, Cols::BottomMargin, Cols::IsDefault, Cols::AppType_LinkNo,
         Cols::ReportHeader, Cols::ReportFooter, Cols::HeaderPageInd, Cols::FooterPageInd, Cols::DocTemp_LinkNo});
    return columns;
}

// HEADERFOOTERNO is inserted like the other columns, so its parameter must hold the new key before
// the statement runs.
QString Insert()
{
    QStringList values;
    for (const QString &column : Columns())
        values << u':' + column;
    return QStringLiteral("insert into REPORTHEADERFOOTER (") + Columns().join(QStringLiteral(", "))
        + QStringLiteral(", AGENCY_LINKNO) values (") + values.join(QStringLiteral(", "))
        + QStringLiteral(", :AGENCY_LINKNO)");
}

QString Update(const DataSet &delta)
{
    QStringList assignments;
    for (const QString &design : Designs) {
        if (DeltaFieldChanged(delta, design))
            assignments << design + QStringLiteral("=:") + design;
    }
    // These go in whatever the row changed, so the set list cannot be empty. With HEADER as the
    // one changed design it reads HEADER=:HEADER, BRANCH_LINKNO=:BRANCH_LINKNO and so on up to
    // DOCTEMP_LINKNO.
    for (const QString &column : PlainColumns)
        assignments << column + QStringLiteral("=:") + column;
    return QStringLiteral("update REPORTHEADERFOOTER set ") + assignments.join(QStringLiteral(", ")) + ByKey;
}

QString Delete()
{
    return QStringLiteral("delete from REPORTHEADERFOOTER") + ByKey;
}

} // namespace ReportHeaderFooterStatements
