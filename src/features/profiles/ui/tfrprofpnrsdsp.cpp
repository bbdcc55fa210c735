/*
 * Lists the profile's PNR entries and hands adding and modifying to a registered dialog function,
 * while deleting is done here after a question. That function lives in one static shared by all
 * instances of the tab, so a single registration serves them all and decides whether Add and
 * Modify are allowed.
 */
#include "features/profiles/ui/tfrprofpnrsdsp.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/profiles/ui/tfrprofgroupsdsp.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"

#include <QAction>
#include <QPushButton>

namespace {

PnrEntryEditor &entryEditor()
{
    // Built on first use, so registering an editor does not depend on the initialization order of
    // other statics.
    static PnrEntryEditor editor;
    return editor;
}

} // namespace

QString StoredCrsDisplayName(const QString &stored)
{
    return stored == u"Vivaru Whiz" ? QStringLiteral("Vivaru") : stored;
}

TfrProfPnrsDSP::TfrProfPnrsDSP(QWidget *parent)
    : TfrProfileListView(parent)
{
    setObjectName(QStringLiteral("frProfPnrsDSP"));
    MakeRecordButtons();
    MakeListTabPanel(this, QStringLiteral("PNR"), {btnAdd, btnModify, btnDelete});
    // The second argument is the dataset field; GetFieldText recognizes the GDS column by its
    // field name "CRS", not by its caption.
    TCDSListColumns &columns = listview->DefinedColumns();
    columns.Add(QStringLiteral("PNR Entry"), QStringLiteral("Entry")).Width = 564;
    columns.Add(QStringLiteral("Description of Entry"), QStringLiteral("Description")).Width = 284;
    columns.Add(QStringLiteral("GDS"), QStringLiteral("CRS")).Width = 144;
    columns.Add(QStringLiteral("Always Move this Entry"), QStringLiteral("AlwaysMove")).Width = 121;
    columns.Add(QStringLiteral("Display on Selection Screen"), QStringLiteral("DisplayOnScreen")).Width = 145;
}

void TfrProfPnrsDSP::SetEntryEditor(PnrEntryEditor editor)
{
    entryEditor() = std::move(editor);
}

TPNREntryLevelType TfrProfPnrsDSP::EntryLevel() const
{
    TdmProfileClient *data = ProfileData();
    // Without profile data or with a closed main query the type code can't be read, and the level
    // falls back to the profile's.
    const bool agent = data && data->GetMainQueryDataset().isActive()
                       && data->GetMainQueryDataset().fieldByName(ProfilesTables::ProfileCols::ProfileType_LinkCode).asString() == u"A";
    return agent ? TPNREntryLevelType::pnrAgent : TPNREntryLevelType::pnrProfile;
}

DataSet *TfrProfPnrsDSP::GetDataSet()
{
    return ProfileData() ? &ProfileData()->dsProfilePNR() : nullptr;
}

void TfrProfPnrsDSP::GetColumnsRegKey(QString &key)
{
    TfmBaseProfile *form = ProfileForm();
    // The key becomes empty when no form or no environment is available.
    key = form && form->Context().environment ? form->Context().environment->GetPROFPNRGRIDREGKEY() : QString();
}

void TfrProfPnrsDSP::GetFieldText(int columnIndex, QString &text)
{
    TfrProfileListView::GetFieldText(columnIndex, text);
    // Only the displayed text is translated; the dataset keeps the stored name. The index is
    // checked before the column is fetched, and upper-casing lets a field named "Crs" match too.
    if (columnIndex >= 0 && columnIndex < listview->QueryColFields().Count()
        && listview->QueryColFields().Items(columnIndex).FieldName().toUpper() == u"CRS")
        text = StoredCrsDisplayName(text);
}

bool TfrProfPnrsDSP::CanAdd()
{
    return bool(entryEditor());
}

bool TfrProfPnrsDSP::CanModify()
{
    return bool(entryEditor());
}

bool TfrProfPnrsDSP::DoAddRecord()
{
    TfmBaseProfile *form = ProfileForm();
    // The editor is tested first because calling an empty std::function throws. Without a form the
    // record number is passed as -1.
    return entryEditor() && entryEditor()(*GetDataSet(), form ? form->RecordNo() : -1, EntryLevel(), ReadOnlyMode(), true);
}

bool TfrProfPnrsDSP::DoModifyRecord()
{
    DataSet *entries = GetDataSet();
    // Modifying needs a current row, so a closed or empty dataset ends here without opening the
    // dialog.
    if (!entryEditor() || !entries->isActive() || entries->isEmpty())
        return false;
    TfmBaseProfile *form = ProfileForm();
    return entryEditor()(*entries, form ? form->RecordNo() : -1, EntryLevel(), ReadOnlyMode(), false);
}

bool TfrProfPnrsDSP::DoDeleteRecord()
{
    DataSet *entries = GetDataSet();
    if (!entries->isActive() || entries->isEmpty())
        return false;
    // Answering no returns before the dataset is touched.
    if (!MessagePresenter::instance().askYesNo(
            this, LookupString(QStringLiteral("TEXT_DELETE_PNR_ENTRY"), QStringLiteral("Delete PNR Entry?"))))
        return false;
    entries->deleteRow();
    return true;
}
