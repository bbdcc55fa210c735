/*
 * Lists the traveler's associated profiles in a grid whose one action is to open the current row's
 * profile in its own window. The rows come from the traveler form through GetDataSet, and without
 * that form there are none. GetFieldText turns a row into cell text, while CanModify and
 * DoModifyRecord decide on and carry out the opening. CanViewAssociatedProfile is asked by both
 * the text and the opening side, so a row with masked cells also refuses to open.
 */
#include "features/profiles/ui/tfrtravelerprofiles.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/profileopener.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/tfmprofiledsp.h"
#include "features/profiles/ui/tfmtravelerdsp.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"

#include <QAction>
#include <QPushButton>

TfrTravelerProfiles::TfrTravelerProfiles(QWidget *parent)
    : TfrTravelerListView(parent)
{
    setObjectName(QStringLiteral("frTravelerProfiles"));
    const struct { const char *caption; const char *field; int width; } columns[] = {
        {"Profile Type", "PROFILETYPE_LINKCODE", 70}, {"Profile Name", "NAME", 200},
        {"Primary Address Line 1", "ADDRESS1", 160},  {"Primary Address Line 2", "ADDRESS2", 120},
        {"Primary City", "CITY", 110},                {"Primary State", "STATE", 60},
        {"Primary Zip Code", "ZIP", 70},              {"Primary Phone Number", "PHONE", 120}};
    for (const auto &column : columns)
        listview->DefinedColumns().Add(QString::fromLatin1(column.caption), QString::fromLatin1(column.field)).Width =
            column.width;
    // Button and menu entry are hidden in pairs, to match CanAdd and CanDelete, which return false
    // here.
    btnAdd->hide();
    btnDelete->hide();
    miAdd->setVisible(false);
    miDelete->setVisible(false);
    // Called here because a base class constructor cannot reach this override. The button then
    // copies the menu entry's text, so the order of these two lines matters.
    SetModifyCaption(false);
    btnModify->setText(miModify->text());
}

// The argument is ignored: opening a profile has the same caption whether or not the tab is
// read-only.
void TfrTravelerProfiles::SetModifyCaption(bool)
{
    miModify->setText(LookupString(QStringLiteral("OPEN"), QStringLiteral("Open")));
}

DataSet *TfrTravelerProfiles::GetDataSet()
{
    TfmTravelerDSP *form = TravelerForm();
    return form ? form->AssociatedProfilesDataSet() : nullptr;
}

void TfrTravelerProfiles::GetColumnsRegKey(QString &key)
{
    TfmTravelerDSP *form = TravelerForm();
    TfmProfileDSP *profile = form ? form->ProfileForm() : nullptr;
    // The key stays empty when the form, the profile window or its environment is missing.
    key = profile && profile->Context().environment ? profile->Context().environment->GetPASSAPGRIDREGKEY()
                                                    : QString();
}

bool TfrTravelerProfiles::CanViewAssociatedProfile()
{
    TfmTravelerDSP *form = TravelerForm();
    TfmProfileDSP *profile = form ? form->ProfileForm() : nullptr;
    const TLoginSecurity *login = profile ? profile->Context().login : nullptr;
    // Without a login, or with one not limited to its own profiles, the answer is yes before the
    // rows are looked at. The agent check below concerns limited logins only.
    if (!login || !login->ViewOwnProfilesOnly())
        return true;
    DataSet *rows = GetDataSet();
    // For a limited login, closed or absent rows count as not viewable, so nothing shows by
    // default.
    if (!rows || !rows->isActive())
        return false;
    const Field *agent = rows->findField(ProfilesTables::ProfileCols::PrimaryAgent_LinkNo);
    // A row without an agent belongs to nobody in particular and stays viewable; otherwise the
    // login must have access to that agent.
    return !agent || agent->isNull() || login->CanAccessAgent(agent->asLargeInt());
}

void TfrTravelerProfiles::GetFieldText(int columnIndex, QString &text)
{
    DataSet *rows = listview->Dataset();
    // The column index is checked before Items() is called with it; what falls outside goes to the
    // base class.
    if (!rows || !rows->isActive() || columnIndex < 0 || columnIndex >= listview->QueryColFields().Count()) {
        TfrTravelerListView::GetFieldText(columnIndex, text);
        return;
    }
    // Upper case lets the name match the literals below however the column was defined.
    const QString name = listview->QueryColFields().Items(columnIndex).FieldName().toUpper();
    // The shown letter differs from the stored code: "I" becomes "L", and "V" becomes "S" when the
    // service provider flag is "S". A "V" with an empty flag falls to the last branch and stays
    // "V".
    if (name == u"PROFILETYPE_LINKCODE") {
        const QString type = rows->fieldByName(name).asString();
        const Field *spOnly = rows->findField(ProfilesTables::ProfileCols::ServiceProviderOnly);
        const QString serviceProvider = spOnly ? spOnly->asString() : QString();
        if (type == u"I")
            text = QStringLiteral("L");
        else if (type == u"V" && serviceProvider == u"S")
            text = QStringLiteral("S");
        else if (type == u"V" && serviceProvider == u"N")
            text = QStringLiteral("V");
        else
            text = type;
        return;
    }
    static const QStringList masked{QStringLiteral("ADDRESS1"), QStringLiteral("ADDRESS2"), QStringLiteral("CITY"),
                                    QStringLiteral("STATE"),    QStringLiteral("ZIP"),      QStringLiteral("PHONE")};
    // Only address and phone columns are masked, so the profile's type and name stay readable in a
    // masked row.
    if (masked.contains(name) && !CanViewAssociatedProfile()) {
        text = QStringLiteral("****");
        return;
    }
    TfrTravelerListView::GetFieldText(columnIndex, text);
}

bool TfrTravelerProfiles::CanModify()
{
    DataSet *rows = GetDataSet();
    if (!TfrTravelerListView::CanModify() || !rows || !rows->isActive() || rows->isEmpty()
        || !CanViewAssociatedProfile())
        return false;
    // A row for the profile this window already belongs to cannot be opened from here.
    return rows->fieldByName(ProfilesTables::ProfileCols::ProfileNo).asLargeInt() != GetParentRecordNo();
}

bool TfrTravelerProfiles::DoModifyRecord()
{
    // CanModify is asked again here, so the rules hold even if the call does not come from an
    // enabled button. Every path ends in afterStep(false), also after a successful opening, since
    // no row of this list was changed.
    DataSet *rows = GetDataSet();
    if (!rows || !rows->isActive() || rows->eof() || !CanModify())
        return afterStep(false);
    ProfileOpener *opener = ProfileOpener::Instance();
    if (!opener)
        return afterStep(false);
    ProfileOpener::Request request;
    request.profileNo = rows->fieldByName(ProfilesTables::ProfileCols::ProfileNo).asLargeInt();
    request.gotoRecordNoAfterClose = GetTravelerRecordNo();
    request.gotoFormAfterClose = QStringLiteral("TfmTravelerDSP");
    request.gotoPassengerNo = 0;
    try {
        opener->ShowProfileForm(request);
    } catch (const Exception &error) {
        // A failed opening is reported to the user and goes no further; exceptions of other types
        // still leave the method.
        MessagePresenter::instance().showError(this, error.message());
    }
    return afterStep(false);
}
