#include "features/query/server/dialogcontrolrows.h"

#include "data/dataset/dataset.h"
#include "features/query/model/querycolumns.h"
#include "features/query/model/querytables.h"
#include "platform/exception.h"
#include "server/columntable.h"
#include "server/parameterbinder.h"

#include <QCoreApplication>

namespace ControlCols = QueryTables::ControlCols;

namespace {

QString updateOf(const QString &table, const QStringList &columns, const QString &keyColumn, const QString &scope)
{
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3=:%3 AND %4")
        .arg(table, assignmentList(columns.mid(1)), keyColumn, scope);
}

} // namespace

DialogControlStatements::DialogControlStatements(const QString &ownerTable, const QString &ownerKey,
                                                 const QString &dialogLink)
{
    const QString dialogScope =
        QStringLiteral("EXISTS (SELECT 1 FROM %1 O WHERE O.%2=DIALOG.%3 AND O.AGENCY_LINKNO=:AGENCY_LINKNO)")
            .arg(ownerTable, ownerKey, dialogLink);
    const QString controlScope =
        QStringLiteral("EXISTS (SELECT 1 FROM DIALOG D JOIN %1 O ON O.%2=D.%3 WHERE D.DIALOGNO=CONTROL.DIALOG_LINKNO "
                       "AND O.AGENCY_LINKNO=:AGENCY_LINKNO)")
            .arg(ownerTable, ownerKey, dialogLink);

    const QStringList dialogs = recordColumnsOf(QueryTables::Dialog);
    dialogInsert = recordInsertSql(QueryTables::Dialog, false);
    dialogUpdate = updateOf(QStringLiteral("DIALOG"), dialogs, QStringLiteral("DIALOGNO"), dialogScope);
    dialogDelete = QStringLiteral("DELETE FROM DIALOG WHERE DIALOGNO=:DIALOGNO AND %1").arg(dialogScope);

    QStringList controls = recordColumnsOf(QueryTables::Control);
    controlInsert = recordInsertSql(QueryTables::Control, false);
    controlUpdate = updateOf(QStringLiteral("CONTROL"), controls, QStringLiteral("CONTROLNO"), controlScope);
    controls.removeIf(
        [](const QString &name) { return name.compare(ControlCols::BlobValue, Qt::CaseInsensitive) == 0; });
    controlUpdateNoBlob = updateOf(QStringLiteral("CONTROL"), controls, QStringLiteral("CONTROLNO"), controlScope);
    controlDelete = QStringLiteral("DELETE FROM CONTROL WHERE CONTROLNO=:CONTROLNO AND %1").arg(controlScope);

    ownerOfAgency = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=:PARENTNO AND AGENCY_LINKNO=:AGENCY_LINKNO")
                        .arg(ownerTable, ownerKey);
    dialogOfAgency = QStringLiteral("SELECT COUNT(*) FROM DIALOG D JOIN %1 O ON O.%2=D.%3 "
                                    "WHERE D.DIALOGNO=:PARENTNO AND O.AGENCY_LINKNO=:AGENCY_LINKNO")
                         .arg(ownerTable, ownerKey, dialogLink);
}

void RequireControlFits(const DataSet &delta)
{
    const QString name = ParameterBinder::deltaValue(delta.fieldByName(ControlCols::ControlName)).toString();
    const QString text = ParameterBinder::deltaValue(delta.fieldByName(ControlCols::TextValue)).toString();
    const int nameSize = ControlCols::ControlName.declaration().size;
    const int textSize = ControlCols::TextValue.declaration().size;
    if (name.size() > nameSize)
        throw Exception(QCoreApplication::translate("DialogControlStatements",
                                                    "The control name %1 is longer than %2 characters.")
                            .arg(name)
                            .arg(nameSize));
    if (text.size() > textSize)
        throw Exception(QCoreApplication::translate("DialogControlStatements",
                                                    "The value of control %1 is longer than %2 characters.")
                            .arg(name)
                            .arg(textSize));
}
