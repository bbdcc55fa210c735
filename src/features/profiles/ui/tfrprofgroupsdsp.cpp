/*
 * Shows the marketing rows of the loaded profile as its groups and adds, changes or deletes them.
 * Add and Modify share one routine: it derives the group kind from the profile's type letter, runs
 * a modal dialog and writes the dataset only once the dialog is accepted. Delete asks the user
 * first. Each completed change ends by asking the form's host, where there is one, to reload its
 * group preview.
 */
#include "features/profiles/ui/tfrprofgroupsdsp.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/profileformhost.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/profiles/ui/tfmgroupitem.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

GroupNames::Kind GroupKindOfProfileType(const QString &profileType)
{
    if (profileType == u"V" || profileType == u"S")
        return GroupNames::Kind::Vendor;
    if (profileType == u"C" || profileType == u"I")
        return GroupNames::Kind::Client;
    if (profileType == u"O")
        return GroupNames::Kind::Other;
    if (profileType == u"A")
        return GroupNames::Kind::Agent;
    throw Exception(QStringLiteral("ProfileType unknown (\"%1\")").arg(profileType));
}

TfrProfGroupsDSP::TfrProfGroupsDSP(QWidget *parent)
    : TfrProfileListView(parent)
{
    setObjectName(QStringLiteral("frProfGroupsDSP"));
    MakeRecordButtons();
    MakeListTabPanel(this, QStringLiteral("Groups"), {btnAdd, btnModify, btnDelete}, &lblTitle);
    listview->DefinedColumns()
        .Add(QStringLiteral("Group Name"), ProfilesTables::MarketingCols::MarketingValue)
        .Width = 772;
}

DataSet *TfrProfGroupsDSP::GetDataSet()
{
    return ProfileData() ? &ProfileData()->dsZRDMarketing() : nullptr;
}

bool TfrProfGroupsDSP::editGroup(bool isNew)
{
    DataSet *dataSet = GetDataSet();
    TfmBaseProfile *form = ProfileForm();
    // Without a profile form the type is empty, so this throws before the dialog is made or a row
    // is touched.
    const GroupNames::Kind kind = GroupKindOfProfileType(form ? form->ProfileType() : QString());
    TfmGroupItem dialog(this);
    dialog.EnsureCreated();
    dialog.SetGroupKind(kind);
    dialog.LoadGroupsDataSet(isNew, dataSet, QStringLiteral("MARKETINGNO"), QStringLiteral("MARKETINGVALUE"));
    if (!isNew) {
        dialog.SetReadOnlyMode(ReadOnlyMode());
        dialog.SetGroupText(dataSet->fieldByName(ProfilesTables::MarketingCols::MarketingValue).asString());
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The row is opened for insert or edit only after the dialog is accepted, so a cancelled
    // dialog leaves no half-made row to undo.
    if (isNew) {
        dataSet->append();
        dataSet->fieldByName(ProfilesTables::MarketingCols::MarketingType_LinkNo).setAsLargeInt(1);
    } else {
        dataSet->edit();
    }
    dataSet->fieldByName(ProfilesTables::MarketingCols::MarketingValue).setAsString(dialog.GroupText());
    dataSet->post();
    if (ProfileFormHost *host = Host())
        host->LoadPreviewGroups();
    return true;
}

bool TfrProfGroupsDSP::DoAddRecord()
{
    return editGroup(true);
}

bool TfrProfGroupsDSP::DoModifyRecord()
{
    return editGroup(false);
}

bool TfrProfGroupsDSP::DoDeleteRecord()
{
    if (!MessagePresenter::instance().askYesNo(
            this, LookupString(QStringLiteral("TEXT_DELETE_PROFILE_GROUP"), QStringLiteral("Delete Profile's Group?"))))
        return false;
    GetDataSet()->deleteRow();
    if (ProfileFormHost *host = Host())
        host->LoadPreviewGroups();
    return true;
}
