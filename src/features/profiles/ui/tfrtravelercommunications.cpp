/*
 * Puts the traveler's communication rows from the clone module's data set into the inherited list
 * view, with type filter buttons, move buttons and a copy item in the popup menu. GetDataSet is
 * the single source of rows, and it can be null, so the editing methods test it first. Add,
 * modify, delete and move each end in afterStep, whether they succeeded or were refused. A
 * successful change first passes through afterChange, which refreshes the header, reports new
 * duplicate criteria and marks the form as changed. The popup and copy handlers position the data
 * set on the selected list row before they read from it.
 */
#include "features/profiles/ui/tfrtravelercommunications.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/parentrecordinfo.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmtravelerclone.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/profiles/ui/tfmcommunentry.h"
#include "features/profiles/ui/tfmprofiledsp.h"
#include "features/profiles/ui/tfmtravelerdsp.h"
#include "features/profiles/ui/tfrprofcommunications.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"

#include <QAction>
#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QToolButton>

namespace {

// Identifies a communication row. It is used to find the same row again after a change may have
// moved the current record.
const QString TravCommNoColumn = QStringLiteral("COMMNO");

// One filter button: its caption key and text, and the COMMTYPE_LINKNO value it selects, where 0
// means no restriction.
struct TravelerCommFilter
{
    const char *key;
    const char *text;
    int commType;
};
// The order matters twice: AfterLoadColumns adds the choices in this order, and GetFilterText uses
// the checked button's id as an index here. The type numbers don't follow the positions: choice 1
// (Phone) filters on type 2, choice 2 (FAX) on type 1.
const TravelerCommFilter travelerCommFilters[] = {{"ALLCOMMUNICATIONS", "All Communications", 0},
                                                  {"TEXT_PHONE", "Phone", 2},
                                                  {"TEXT_FAX", "FAX", 1},
                                                  {"TEXT_EMAIL", "E-mail", 3},
                                                  {"TEXT_WEBSITE", "Web Site", 4},
                                                  {"SOCIALMEDIA", "Social Media", 5}};

QString travCommText(const char *key, const char *text)
{
    return LookupString(QString::fromLatin1(key), QString::fromLatin1(text));
}

// Keeps a null link apart from the number 0: a null field becomes an invalid QVariant instead of
// being read as an integer.
QVariant nullable(const Field &field)
{
    return field.isNull() ? QVariant() : QVariant(field.asInteger());
}

} // namespace

TfrTravelerCommunications::TfrTravelerCommunications(QWidget *parent)
    : TfrTravelerListView(parent)
{
    setObjectName(QStringLiteral("frTravelerCommunications"));
    const struct { const char *caption; const char *field; int width; } columns[] = {
        {"Primary", "ISPRIMARY", 50},          {"Type", "COMMTYPE_LINKNO", 70},
        {"Comm. Entry", "COMMVALUE", 200},     {"Comm. Description", "DESCRIPTION", 120},
        {"Marketing Permission", "PERMITMARKET", 80}, {"Valid", "ISVALID", 40}};
    for (const auto &column : columns)
        listview->DefinedColumns().Add(QString::fromLatin1(column.caption), QString::fromLatin1(column.field)).Width =
            column.width;
    // Rows are ordered by their sort number through the up and down buttons, and DoMoveRecord
    // takes the neighbouring row of the data set as the one to change places with.
    listview->AllowSort = false;
    btnUp->show();
    btnDown->show();
    pnlListViewRight->show();

    miCommDiv = pmListView->addSeparator();
    miCommDiv->setObjectName(QStringLiteral("miCommDiv"));
    miCopyCommValue = pmListView->addAction(travCommText("COPYCOMMVALUE", "Copy CommValue"));
    miCopyCommValue->setObjectName(QStringLiteral("miCopyCommValue"));
    // The copy item's caption and visibility depend on the selection, so they are worked out each
    // time the menu is about to open.
    connect(pmListView, &QMenu::aboutToShow, this, &TfrTravelerCommunications::pmListViewPopup);
    connect(miCopyCommValue, &QAction::triggered, this, &TfrTravelerCommunications::miCopyCommValueClick);
}

DataSet *TfrTravelerCommunications::GetDataSet()
{
    TdmTravelerClone *clone = dmTravelerClone();
    return clone ? &clone->dsPassCommunCLONE() : nullptr;
}

// Leaves the key empty when the form, its profile window or the environment is absent.
void TfrTravelerCommunications::GetColumnsRegKey(QString &key)
{
    TfmTravelerDSP *form = TravelerForm();
    TfmProfileDSP *profile = form ? form->ProfileForm() : nullptr;
    key = profile && profile->Context().environment ? profile->Context().environment->GetPASSCOMMGRIDREGKEY()
                                                    : QString();
}

void TfrTravelerCommunications::AfterLoadColumns()
{
    // Columns can be loaded more than once, while the filter buttons are made the first time only;
    // this keeps the user's choice.
    if (!rgFilter->buttons().isEmpty())
        return;
    QStringList choices;
    for (const TravelerCommFilter &filter : travelerCommFilters)
        choices << travCommText(filter.key, filter.text);
    SetFilterChoices(choices);
}

void TfrTravelerCommunications::GetFilterText(QString &text)
{
    const int choice = rgFilter->checkedId();
    // checkedId is -1 when no button is checked. That, or an id beyond the table, counts as type 0
    // and gives an empty filter. Choice 3 (E-mail) gives "COMMTYPE_LINKNO=3".
    const int type = choice >= 0 && choice < int(std::size(travelerCommFilters)) ? travelerCommFilters[choice].commType : 0;
    text = type > 0 ? QStringLiteral("COMMTYPE_LINKNO=%1").arg(type) : QString();
}

void TfrTravelerCommunications::GetFieldText(int columnIndex, QString &text)
{
    DataSet *rows = listview->Dataset();
    // The type column holds a number, so its text is composed from the type and the social media
    // subtype. Other columns, and an inactive data set or an index out of range, go to the base
    // class.
    if (rows && rows->isActive() && columnIndex >= 0 && columnIndex < listview->QueryColFields().Count()
        && listview->QueryColFields().Items(columnIndex).FieldName().toUpper() == u"COMMTYPE_LINKNO") {
        text = CommTypeText(nullable(rows->fieldByName(ProfilesTables::CommunicationCols::CommType_LinkNo)),
                            nullable(rows->fieldByName(ProfilesTables::CommunicationCols::SOCMedSubType_LinkNo)));
        return;
    }
    TfrTravelerListView::GetFieldText(columnIndex, text);
}

// Call this only after a change has been made; a cancelled dialog or a declined question must not
// reach it, or the form would be marked as changed.
void TfrTravelerCommunications::afterChange()
{
    RefreshCommHeader();
    DupeSearchCriteriaChanged();
    if (TfmTravelerDSP *form = TravelerForm())
        form->CommChanged = true;
}

bool TfrTravelerCommunications::editRow(bool isNew)
{
    DataSet *rows = GetDataSet();
    if (!rows)
        return false;
    // Read before the dialog opens, because the row is looked up by this number afterwards. A new
    // row has none yet and passes -1.
    const qint64 commNo = isNew ? -1 : rows->fieldByName(TravCommNoColumn).asLargeInt();
    // Owned by this method; the dialog gets a plain pointer that is valid until editRow returns.
    std::unique_ptr<TPassengerInfo> info = GetPassengerInfo();
    if (!EditCommunication(this, isNew, commNo, ReadOnlyMode(), info.get(), ProfileData(), rows))
        return false;
    afterChange();
    // Returns to the edited row, since the refresh or the edit may have left the data set on
    // another one. For a new row there is no number to look for.
    if (!isNew)
        rows->locate(TravCommNoColumn, {commNo});
    return true;
}

bool TfrTravelerCommunications::DoAddRecord()
{
    return afterStep(editRow(true));
}

bool TfrTravelerCommunications::DoModifyRecord()
{
    return afterStep(editRow(false));
}

bool TfrTravelerCommunications::DoDeleteRecord()
{
    DataSet *rows = GetDataSet();
    TdmProfileClient *data = ProfileData();
    if (!rows || !data)
        return afterStep(false);
    const Field &passenger = rows->fieldByName(ProfilesTables::CommunicationCols::Passenger_LinkNo);
    // Must be worked out while the row still exists. A row without a passenger link counts as not
    // shared and gets the short question.
    const bool shared = !passenger.isNull() && data->IsTravelerLinkedToMultipleProfiles(passenger.asLargeInt());
    const QString question =
        shared ? travCommText("DELETESHAREDCOMMMSG",
                              "This traveler is associated with multiple profiles.  Deleting this communication will "
                              "remove entry from those profiles also.\r\n\r\nDelete?")
               : travCommText("DELETEMSG", "Delete?");
    if (!MessagePresenter::instance().askYesNo(this, question))
        return afterStep(false);
    rows->deleteRow();
    afterChange();
    return afterStep(true);
}

bool TfrTravelerCommunications::DoMoveRecord(bool up)
{
    DataSet *rows = GetDataSet();
    TdmTravelerClone *clone = dmTravelerClone();
    if (!rows || !clone || !rows->isActive() || rows->isEmpty())
        return afterStep(false);
    // recNo counts from 1, while valueAt and the bounds test below count from 0. On record 1,
    // moving up gives here 0 and there -1, which is refused; on the last record, moving down is
    // refused likewise.
    const int here = rows->recNo() - 1;
    const int there = up ? here - 1 : here + 1;
    if (there < 0 || there >= rows->recordCount())
        return afterStep(false);
    const Field &commNo = rows->fieldByName(TravCommNoColumn);
    const Field &sortNo = rows->fieldByName(ProfilesTables::CommunicationCols::SortNo);
    // Both numbers are read by position, so the current record stays where it is until the locate
    // below.
    const qint64 fromNo = rows->valueAt(here, commNo).toLongLong();
    const qint64 toNo = rows->valueAt(there, commNo).toLongLong();
    int fromSort = rows->valueAt(here, sortNo).toInt();
    int toSort = rows->valueAt(there, sortNo).toInt();
    if (fromSort == toSort)
        // Rows never numbered apart still change places.
        up ? ++toSort : ++fromSort;
    clone->ChangeCommSortNos(fromNo, fromSort, toNo, toSort);
    // Keeps the moved row current, so that pressing the button again moves the same row on.
    rows->locate(TravCommNoColumn, {fromNo});
    afterChange();
    return afterStep(true);
}

void TfrTravelerCommunications::pmListViewPopup()
{
    const bool selected = HasSelectedRecord();
    miCommDiv->setVisible(selected);
    miCopyCommValue->setVisible(selected);
    DataSet *rows = GetDataSet();
    if (!selected || !rows)
        return;
    // List rows count from 0 and records from 1, so list row 0 is record 1. The first selected row
    // is used when several are selected.
    rows->setRecNo(listview->SelectedRows().first() + 1);
    miCopyCommValue->setText(travCommText("COPYCOMMVALUEFMT", "Copy %1")
                                 .arg(CommTypeText(nullable(rows->fieldByName(ProfilesTables::CommunicationCols::CommType_LinkNo)),
                                                   nullable(rows->fieldByName(ProfilesTables::CommunicationCols::SOCMedSubType_LinkNo)))));
}

void TfrTravelerCommunications::miCopyCommValueClick()
{
    DataSet *rows = GetDataSet();
    if (!rows || !HasSelectedRecord())
        return;
    // Positions again, because the current record may have changed since the menu opened.
    rows->setRecNo(listview->SelectedRows().first() + 1);
    QGuiApplication::clipboard()->setText(rows->fieldByName(ProfilesTables::CommunicationCols::CommValue).asString());
}
