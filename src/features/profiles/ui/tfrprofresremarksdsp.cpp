/*
 * Lists the res card remarks of a profile and lets the user add, change, delete and reorder them.
 * The rows live in the profile's data module; the frame passes its dsResRemarks and dsResRemIns
 * datasets to the functions that edit and delete, and leaves moving a row to the module itself.
 * Whether the profile is a vendor decides the registry key of the grid and the columns shown, and
 * is passed on when a remark is added or changed.
 */
#include "features/profiles/ui/tfrprofresremarksdsp.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/profiles/ui/tfmresremarks.h"
#include "features/profiles/ui/tfrbaseprofiledsp.h"
#include "features/settings/model/settingscolumns.h"
#include "ui/cdslistview.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Written in upper case because GetFieldText compares them with the upper-cased column name; a
// mixed-case entry here would never match.
const char *const RemarkDocumentFields[] = {"INCINV", "INCITIN", "INCSTMT", "INCRCPT", "INCPROP"};

} // namespace

TfrProfResRemarksDSP::TfrProfResRemarksDSP(QWidget *parent)
    : TfrProfileListView(parent)
{
    setObjectName(QStringLiteral("frProfResRemarksDSP"));
    const std::pair<const char *, const char *> columns[] = {
        {"Description", "Description"}, {"Print", "AlwaysInclude"}, {"Remarks", "Remarks"},
        {"Invoice", "INCINV"},          {"Itinerary", "INCITIN"},  {"Trip Statement", "INCSTMT"},
        {"Receipt", "INCRCPT"},         {"Trip Proposal", "INCPROP"}};
    for (const auto &[caption, field] : columns)
        listview->DefinedColumns().Add(QString::fromLatin1(caption), QString::fromLatin1(field));
    // The rows have an order of their own, which DoMoveRecord changes, so sorting by a column is
    // switched off.
    listview->AllowSort = false;

    auto *panel = new QGroupBox(LookupString(QStringLiteral("RESCARDREMARKS"), QStringLiteral("Res Card Remarks")), this);
    btnAdd = new QPushButton(LookupString(QStringLiteral("ADD"), QStringLiteral("Add")), panel);
    btnModify = new QPushButton(LookupString(QStringLiteral("TEXT_MODIFY"), QStringLiteral("Modify")), panel);
    btnDelete = new QPushButton(LookupString(QStringLiteral("DELETE"), QStringLiteral("Delete")), panel);
    auto *column = new QVBoxLayout(panel);
    for (QPushButton *button : {btnAdd, btnModify, btnDelete})
        column->addWidget(button);
    column->addStretch();
    // The new panel goes into the layout around the list's right-hand panel. If that layout is not
    // a box layout, the cast gives null and the panel is not added to it.
    if (auto *row = qobject_cast<QBoxLayout *>(pnlListViewRight->parentWidget()->layout()))
        row->addWidget(panel);
    pnlListViewRight->show();
    // Called last, once btnAdd, btnModify and btnDelete point to the buttons created above.
    ConnectRecordButtons();
}

// Joins the trimmed lines with two spaces and cuts the result to 80 characters. A text of 80 stays
// whole; one of 81 becomes its first 77 plus "...", which is 80 again.
QString TfrProfResRemarksDSP::OneLineRemark(const QString &remarks)
{
    // "\r\n" has to come first in the pattern, so that a Windows line end counts as one break.
    // Taken as two, "Window\r\nseat" would gain an empty line and be joined with four spaces
    // instead of two.
    QStringList lines = remarks.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (QString &line : lines)
        line = line.trimmed();
    QString text = lines.join(QStringLiteral("  "));
    if (text.size() > 80)
        text = text.left(77) + QStringLiteral("...");
    return text;
}

// Without a profile form the answer is false, so the frame then behaves as for any other profile
// type.
bool TfrProfResRemarksDSP::isVendor() const
{
    auto *form = ProfileFormOf(this);
    return form && form->ProfileType() == QLatin1String("V");
}

void TfrProfResRemarksDSP::DoOnCreateFrame(QWidget *sender)
{
    TfrProfileListView::DoOnCreateFrame(sender);
    UpdateButtons();
}

DataSet *TfrProfResRemarksDSP::GetDataSet()
{
    TdmProfileClient *profile = ProfileData();
    return profile ? &profile->dsResRemarks() : nullptr;
}

// Vendors have a key of their own because their grid has other columns; without an environment the
// key is empty.
void TfrProfResRemarksDSP::GetColumnsRegKey(QString &key)
{
    auto *form = ProfileFormOf(this);
    const TKSEnvironment *environment = form ? form->Context().environment : nullptr;
    key = !environment ? QString()
          : isVendor() ? environment->GetPROFRESREMVENDORGRIDREGKEY()
                       : environment->GetPROFRESREMGRIDREGKEY();
}

// Hides the Receipt column for vendors. The exclusions are positions in the defined columns
// (Receipt is 6, counted from 0), found by field name so that reordering the columns does no harm.
// They are cleared first, so nothing from an earlier call stays.
void TfrProfResRemarksDSP::SetupColumns()
{
    listview->ExcludedColumns.clear();
    if (!isVendor())
        return;
    for (int i = 0; i < listview->DefinedColumns().Count(); ++i)
        if (listview->DefinedColumns().Items(i).FieldName() == QLatin1String("INCRCPT"))
            listview->ExcludedColumns.insert(i);
}

// Here the index counts the defined columns, excluded ones included. Without an open dataset, or
// with an index out of range, the cell is blank and the base class is not asked.
void TfrProfResRemarksDSP::GetFieldText(int columnIndex, QString &text)
{
    DataSet *rows = listview->Dataset();
    if (!rows || !rows->isActive() || columnIndex < 0 || columnIndex >= listview->DefinedColumns().Count()) {
        text.clear();
        return;
    }
    const QString field = listview->DefinedColumns().Items(columnIndex).FieldName().toUpper();
    if (field == QLatin1String("REMARKS")) {
        text = OneLineRemark(rows->fieldByName(SettingsTables::ItinInvRemarksCols::Remarks).asString());
        return;
    }
    for (const char *document : RemarkDocumentFields) {
        if (field == QLatin1String(document)) {
            const Field *included = rows->findField(field);
            // Any non-empty text gives the X, whatever its value; a null or missing field gives a
            // blank cell.
            text = included && !included->asString().isEmpty() ? QStringLiteral("X") : QString();
            return;
        }
    }
    TfrProfileListView::GetFieldText(columnIndex, text);
}

// The move buttons follow the read-only mode here, next to what the base class sets.
void TfrProfResRemarksDSP::SetControlsReadOnly(bool readOnly)
{
    TfrProfileListView::SetControlsReadOnly(readOnly);
    btnUp->setEnabled(!readOnly);
    btnDown->setEnabled(!readOnly);
}

bool TfrProfResRemarksDSP::DoAddRecord()
{
    TdmProfileClient *profile = ProfileData();
    auto *form = ProfileFormOf(this);
    if (!profile || !form)
        return false;
    // The number comes from the profile's main row and ties the new remark to this profile.
    const qint64 profileNo = profile->GetMainQueryDataset().fieldByName(ProfilesTables::ProfileCols::ProfileNo).asLargeInt();
    return NewResRemark(profile->dsResRemarks(), profile->dsResRemIns(), profileNo, isVendor(), this);
}

bool TfrProfResRemarksDSP::DoModifyRecord()
{
    TdmProfileClient *profile = ProfileData();
    if (!profile)
        return false;
    DataSet &remarks = profile->dsResRemarks();
    // With a closed or empty list the number passed on is 0, which avoids reading a field where
    // there is no row.
    const qint64 remarkNo =
        remarks.isActive() && !remarks.isEmpty() ? remarks.fieldByName(SettingsTables::ItinInvRemarksCols::ItinInvRemarksNo).asLargeInt() : 0;
    // Read-only mode doesn't stop the call; it is handed on with the remark.
    return ModifyResRemark(remarks, profile->dsResRemIns(), remarkNo, isVendor(), ReadOnlyMode(), this);
}

bool TfrProfResRemarksDSP::DoDeleteRecord()
{
    TdmProfileClient *profile = ProfileData();
    return profile && DeleteResRemark(profile->dsResRemarks(), profile->dsResRemIns(), this);
}

// The result comes straight from the data module, and is false without one.
bool TfrProfResRemarksDSP::DoMoveRecord(bool up)
{
    TdmProfileClient *profile = ProfileData();
    if (!profile)
        return false;
    return up ? profile->MoveUpRemSortNo() : profile->MoveDownRemSortNo();
}
