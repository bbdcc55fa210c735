/*
 * Runs the Communications tab: lists the phone, fax, e-mail, web and social media entries of
 * dsProfileCommun, filters them by type, and adds, edits, deletes and reorders them. A null
 * Passenger_LinkNo marks the profile's own entry, handled directly here; a set one marks a
 * traveler's entry, which is opened by the installed opener and deleted through a traveler clone.
 * Successful changes made here end in afterChange, which flags the record and refreshes the host's
 * preview. ProcessMandatoryFields checks the primary entries against the mandatory rules, and
 * RegisterCommunicationsTab wires the tab to the cache.
 */
#include "features/profiles/ui/tfrprofcommunications.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/parentrecordinfo.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmtravelerclone.h"
#include "features/profiles/client/profileformhost.h"
#include "features/profiles/model/profilescolumns.h"
#include "ui/listtabwidgets.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/profiles/ui/tfmcommunentry.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTabWidget>

namespace {

// One opener shared by all Communications tabs, empty until SetTravelerCommOpener is called.
// Callers test it first, since calling an empty std::function throws.
TravelerCommOpener &travelerCommOpener()
{
    static TravelerCommOpener opener;
    return opener;
}

QString commTabText(const char *key, const char *text)
{
    return LookupString(QString::fromLatin1(key), QString::fromLatin1(text));
}

// The key by which an entry is found again after an edit, a move or a filter change, when its row
// position may differ.
const QString CommNoColumn = QStringLiteral("COMMNO");
// Null in this column means the entry belongs to the profile itself; otherwise it holds the number
// of the traveler who owns it.
const QString PassengerLinkColumn = ProfilesTables::CommunicationCols::Passenger_LinkNo;

/// The filter choices with the COMMTYPE_LINKNO each filters on (0: none).
struct CommFilter
{
    const char *key;
    const char *text;
    int commType;
};
// The table's order is the order of the buttons, and it differs from the type numbers: choice 1 is
// Phone with type 2, choice 2 is FAX with type 1.
const CommFilter commFilters[] = {{"ALLCOMMUNICATIONS", "All Communications", 0},
                                  {"TEXT_PHONE", "Phone", 2},
                                  {"TEXT_FAX", "FAX", 1},
                                  {"TEXT_EMAIL", "E-mail", 3},
                                  {"TEXT_WEBSITE", "Web Site", 4},
                                  {"SOCIALMEDIA", "Social Media", 5}};

// Turns a profile letter into its enum value by position plus one, so "I" gives 1 and "O" gives 6.
// The order of the letters must therefore match the order of TProfType. The length test matters
// because indexOf would find an empty text at 0 and a pair such as "CV" at 1.
TProfType commProfType(const QString &letter)
{
    static const char *const letters = "ICVSAO";
    const int at = letter.size() == 1 ? QString::fromLatin1(letters).indexOf(letter) : -1;
    return at < 0 ? TProfType::ptNoType : TProfType(at + 1);
}

} // namespace

// Used for the list column and for the copy menu. A null, invalid or unknown type gives an empty
// text, and so does social media without a known subtype.
QString CommTypeText(const QVariant &commType, const QVariant &socialMediaSubType)
{
    if (commType.isNull() || !commType.isValid())
        return {};
    switch (commType.toInt()) {
    case 1:
        return commTabText("TEXT_FAX", "FAX");
    case 2:
        return commTabText("TEXT_PHONE", "Phone");
    case 3:
        return commTabText("TEXT_EMAIL", "E-mail");
    case 4:
        return commTabText("TEXT_WEBSITE", "Web Site");
    case 5: {
        static const char *const media[] = {"Facebook", "Twitter", "LinkedIn", "Google+"};
        // A null subtype converts to 0 and falls outside 1 to 4, so it never indexes the array.
        // Subtype 1 reads media[0].
        const int subType = socialMediaSubType.toInt();
        return subType >= 1 && subType <= 4 ? QString::fromLatin1(media[subType - 1]) : QString();
    }
    default:
        return {};
    }
}

TfrProfCommunications::TfrProfCommunications(QWidget *parent)
    : TfrProfileListView(parent)
{
    setObjectName(QStringLiteral("frProfCommunications"));
    MakeRecordButtons();
    MakeListTabPanel(this, commTabText("COMMUNICATIONS", "Communications"), {btnAdd, btnModify, btnDelete});
    // Built from commFilters in table order, because GetFilterText uses the checked id as an index
    // into the same table.
    QStringList choices;
    for (const CommFilter &filter : commFilters)
        choices << commTabText(filter.key, filter.text);
    rgFilters = MakeFilterChoices(this, commTabText("FILTERS", "Filters"), choices, 6);

    // The last caption is a starting value; AdjustColumns switches it between traveler and
    // contact.
    const struct { const char *caption; const char *field; int width; } columns[] = {
        {"Primary", "ISPRIMARY", 50},       {"Type", "COMMTYPE_LINKNO", 70},     {"Comm. Entry", "COMMVALUE", 200},
        {"Comm. Description", "DESCRIPTION", 120}, {"Marketing Permission", "PERMITMARKET", 80},
        {"Valid", "ISVALID", 40},           {"Name", "TravelerName", 160},        {"Primary Traveler", "ISPRIMPASS", 90}};
    for (const auto &column : columns)
        listview->DefinedColumns().Add(QString::fromLatin1(column.caption), QString::fromLatin1(column.field)).Width =
            column.width;
    // Row order carries meaning here: DoMoveRecord moves an entry past its neighbour, and selected
    // list rows are matched to dataset rows by position.
    listview->AllowSort = false;
    pnlListViewRight->show();

    // The separator and the action are kept as members because pmListViewPopup shows or hides both
    // together.
    miCommDiv = pmListView->addSeparator();
    miCommDiv->setObjectName(QStringLiteral("miCommDiv"));
    miCopyCommValue = pmListView->addAction(commTabText("COPYCOMMVALUE", "Copy CommValue"));
    miCopyCommValue->setObjectName(QStringLiteral("miCopyCommValue"));
    // aboutToShow fires before each opening of the menu, so the copy text can follow the row
    // selected at that moment.
    connect(pmListView, &QMenu::aboutToShow, this, &TfrProfCommunications::pmListViewPopup);
    connect(miCopyCommValue, &QAction::triggered, this, &TfrProfCommunications::miCopyCommValueClick);
    connect(rgFilters, &QButtonGroup::idClicked, this, [this] { RefreshFilter(); });
}

// Takes effect for all Communications tabs. With an empty opener CanModify refuses travelers'
// entries, while deleting them does not depend on it.
void TfrProfCommunications::SetTravelerCommOpener(TravelerCommOpener opener)
{
    travelerCommOpener() = std::move(opener);
}

// Null while there is no profile client. DoModifyRecord, DoDeleteRecord and DoMoveRecord
// dereference the result directly, so a client must be in place before they run.
DataSet *TfrProfCommunications::GetDataSet()
{
    return ProfileData() ? &ProfileData()->dsProfileCommun() : nullptr;
}

void TfrProfCommunications::GetColumnsRegKey(QString &key)
{
    TfmBaseProfile *form = ProfileForm();
    key = form && form->Context().environment ? form->Context().environment->GetPROFCOMMUNGRIDREGKEY() : QString();
}

void TfrProfCommunications::AdjustColumns()
{
    TfrProfileListView::AdjustColumns();
    TfmBaseProfile *form = ProfileForm();
    const QString type = form ? form->ProfileType() : QString();
    if (TCDSListColumn *primary = listview->DefinedColumns().ColumnByFieldName(QStringLiteral("ISPRIMPASS")))
        primary->Caption = type == u"I" || type == u"C" ? commTabText("PRIMARYTRAVELER", "Primary Traveler")
                                                        : commTabText("PRIMARYCONTACT", "Primary Contact");
}

// The checked id is tested against the table, so no checked button (-1) means no filter, just like
// "All Communications". Choosing Phone, id 1, gives COMMTYPE_LINKNO=2.
void TfrProfCommunications::GetFilterText(QString &text)
{
    const int choice = rgFilters->checkedId();
    const int type = choice >= 0 && choice < int(std::size(commFilters)) ? commFilters[choice].commType : 0;
    text = type > 0 ? QStringLiteral("COMMTYPE_LINKNO=%1").arg(type) : QString();
}

void TfrProfCommunications::GetFieldText(int columnIndex, QString &text)
{
    DataSet *rows = listview->Dataset();
    if (rows && columnIndex >= 0 && columnIndex < listview->QueryColFields().Count()
        && listview->QueryColFields().Items(columnIndex).FieldName().toUpper() == u"COMMTYPE_LINKNO") {
        // The subtype is read along with the type because a social media row shows the network's
        // name instead of a type name. Null fields are passed on as empty variants, which
        // CommTypeText answers with an empty text.
        const Field &type = rows->fieldByName(ProfilesTables::CommunicationCols::CommType_LinkNo);
        const Field &subType = rows->fieldByName(ProfilesTables::CommunicationCols::SOCMedSubType_LinkNo);
        text = CommTypeText(type.isNull() ? QVariant() : QVariant(type.asInteger()),
                            subType.isNull() ? QVariant() : QVariant(subType.asInteger()));
        return;
    }
    TfrProfileListView::GetFieldText(columnIndex, text);
}

// Looks at the focused row if it is part of the selection, else at the first selected one. It
// reads by row position and so leaves the dataset's current record where it is.
bool TfrProfCommunications::selectedRowIsTravelers()
{
    DataSet *rows = GetDataSet();
    const QList<int> selected = listview->SelectedRows();
    if (!rows || !rows->isActive() || selected.isEmpty())
        return false;
    const int row = selected.contains(listview->FocusedRow()) ? listview->FocusedRow() : selected.first();
    // The row number comes from the list, so it is checked against the record count before the
    // value is read.
    return row < rows->recordCount() && !rows->valueAt(row, rows->fieldByName(PassengerLinkColumn)).isNull();
}

// Not the plain opposite of selectedRowIsTravelers: with nothing selected both answer false, which
// keeps the move commands off.
bool TfrProfCommunications::selectedRowIsProfiles()
{
    DataSet *rows = GetDataSet();
    return rows && rows->isActive() && !listview->SelectedRows().isEmpty() && !selectedRowIsTravelers();
}

// Also true when nothing is selected. A traveler's entry needs both the opener and a visible
// Travelers tab, the same conditions DoModifyRecord tests again.
bool TfrProfCommunications::CanModify()
{
    if (!selectedRowIsTravelers())
        return true;
    ProfileFormHost *host = Host();
    return travelerCommOpener() && host && host->IsTabVisible(ProfileTabType::ptTravelers);
}

// Needs no opener, unlike CanModify, because DoDeleteRecord removes a traveler's entry itself.
bool TfrProfCommunications::CanDelete()
{
    if (!selectedRowIsTravelers())
        return true;
    ProfileFormHost *host = Host();
    return host && host->IsTabVisible(ProfileTabType::ptTravelers);
}

// Travelers' entries cannot be moved from here. The neighbour is not looked at yet; DoMoveRecord
// does that.
bool TfrProfCommunications::CanMoveUp()
{
    return selectedRowIsProfiles();
}

bool TfrProfCommunications::CanMoveDown()
{
    return selectedRowIsProfiles();
}

// Adds the communication part to the form's set of changed parts, but only while the record counts
// as changed.
void TfrProfCommunications::CommunicationIsWhatChanged()
{
    if (!RecordChanged())
        return;
    if (TfmBaseProfile *form = ProfileForm())
        form->WhatChanged.insert(TfmBaseProfile::ProfilePart::Communication);
}

void TfrProfCommunications::afterChange()
{
    // The flag must be set first, because CommunicationIsWhatChanged returns at once while
    // RecordChanged is false.
    SetRecordChanged(true);
    CommunicationIsWhatChanged();
    if (ProfileFormHost *host = Host())
        host->LoadPreviewCommun();
}

bool TfrProfCommunications::DoAddRecord()
{
    TdmProfileClient *data = ProfileData();
    if (!data)
        return false;
    TProfileInfo info;
    // The owner is the profile of the main query, as a new entry has no row to take it from.
    info.SetRecordNo(data->GetMainQueryDataset().fieldByName(ProfilesTables::ProfileCols::ProfileNo).asLargeInt());
    if (!EditCommunication(this, true, -1, false, &info, data, GetDataSet()))
        return false;
    afterChange();
    return true;
}

// Opens the profile's own entry in the editor and hands a traveler's entry to the installed
// opener. Needs a dataset standing on the entry to open.
bool TfrProfCommunications::DoModifyRecord()
{
    DataSet &rows = *GetDataSet();
    const qint64 commNo = rows.fieldByName(CommNoColumn).asLargeInt();
    const Field &passenger = rows.fieldByName(PassengerLinkColumn);
    if (!passenger.isNull()) {
        ProfileFormHost *host = Host();
        if (travelerCommOpener() && host && host->IsTabVisible(ProfileTabType::ptTravelers))
            travelerCommOpener()(host, passenger.asLargeInt(), commNo);
        // False even if the opener ran: the entry is edited elsewhere, so this tab must not run
        // afterChange for it.
        return false;
    }
    TProfileInfo info;
    info.SetRecordNo(rows.fieldByName(ProfilesTables::CommunicationCols::Profile_LinkNo).asLargeInt());
    if (!EditCommunication(this, false, commNo, ReadOnlyMode(), &info, ProfileData(), &rows))
        return false;
    afterChange();
    // Returns to the edited entry by its key, since the edit may have left the dataset on another
    // row.
    rows.locate(CommNoColumn, {commNo});
    return true;
}

// Asks first, then deletes the entry, with a stronger question when the traveler belongs to
// several profiles. Any change to the data comes after the answer.
bool TfrProfCommunications::DoDeleteRecord()
{
    TdmProfileClient *data = ProfileData();
    DataSet &rows = *GetDataSet();
    if (!data)
        return false;
    const Field &passenger = rows.fieldByName(PassengerLinkColumn);
    // -1 stands for the profile's own entry and selects both the question and the way of deleting
    // below.
    const qint64 passNo = passenger.isNull() ? -1 : passenger.asLargeInt();
    const qint64 commNo = rows.fieldByName(CommNoColumn).asLargeInt();
    const QString question =
        passNo != -1 && data->IsTravelerLinkedToMultipleProfiles(passNo)
            ? commTabText("DELETESHAREDCOMMMSG",
                          "This traveler is associated with multiple profiles.  Deleting this communication will remove "
                          "entry from those profiles also.\r\n\r\nDelete?")
            : commTabText("DELETEMSG", "Delete?");
    if (!MessagePresenter::instance().askYesNo(this, question))
        return false;

    if (passNo == -1) {
        rows.deleteRow();
    } else {
        DataSet &travelers = data->dsPassenger();
        // Finding the traveler moves the shared passenger dataset, so its row is remembered here
        // and restored after the deletion.
        const int formerRecNo = travelers.recNo();
        // The clone is made from the current traveler, so the dataset must stand on the right one.
        // Failing here throws before anything is deleted.
        if (!travelers.locate(ProfilesTables::PassengerCols::PassengerNo, {passNo}))
            throw Exception(QStringLiteral("Could not find PASSENGERNO=") + QString::number(passNo));
        {
            // The clone lives only inside this block and is gone before the passenger row is put
            // back.
            TdmTravelerClone clone;
            clone.CloneCurrentTraveler(*data);
            clone.FilterForPassengerNo(passNo);
            DataSet &comms = clone.dsPassCommunCLONE();
            // The entry is searched again in the clone's own dataset, because the row to delete
            // there is not the one shown in this tab.
            if (!comms.isActive() || !comms.locate(CommNoColumn, {commNo}))
                throw Exception(QStringLiteral("Could not find communication record COMMNO=") + QString::number(commNo));
            comms.deleteRow();
            // The row was deleted in the clone's dataset; this step comes afterwards so that the
            // profile's communications take over the result.
            clone.ApplyTravelerCommToProfComm();
        }
        // Record numbers start at 1, so 0 means there was no current row. The upper test covers a
        // dataset that has become shorter.
        if (formerRecNo > 0 && formerRecNo <= travelers.recordCount())
            travelers.setRecNo(formerRecNo);
    }
    afterChange();
    return true;
}

// Moves the current entry one place past its neighbour. It answers false and changes nothing if
// there is no neighbour or if either row belongs to a traveler.
bool TfrProfCommunications::DoMoveRecord(bool up)
{
    TdmProfileClient *data = ProfileData();
    DataSet &rows = *GetDataSet();
    if (!data || !rows.isActive() || rows.isEmpty())
        return false;
    // recNo counts from 1 and valueAt from 0. Moving record 3 up gives here = 2 and there = 1.
    const int here = rows.recNo() - 1;
    const int there = up ? here - 1 : here + 1;
    // Stops the first row from moving up and the last one from moving down.
    if (there < 0 || there >= rows.recordCount())
        return false;
    const Field &link = rows.fieldByName(PassengerLinkColumn);
    if (!rows.valueAt(here, link).isNull() || !rows.valueAt(there, link).isNull())
        return false;
    const Field &commNo = rows.fieldByName(CommNoColumn);
    const Field &sortNo = rows.fieldByName(ProfilesTables::CommunicationCols::SortNo);
    // Keys and sort numbers are copied out before the change, while both row positions are still
    // valid.
    const qint64 fromNo = rows.valueAt(here, commNo).toLongLong();
    const qint64 toNo = rows.valueAt(there, commNo).toLongLong();
    int fromSort = rows.valueAt(here, sortNo).toInt();
    int toSort = rows.valueAt(there, sortNo).toInt();
    if (fromSort == toSort)
        // Rows never numbered apart still change places.
        up ? ++toSort : ++fromSort;
    data->ChangeCommSortNos(fromNo, fromSort, toNo, toSort);
    afterChange();
    // Keeps the moved entry current, so that repeated moves carry the same entry along.
    rows.locate(CommNoColumn, {fromNo});
    return true;
}

// Climbs from this frame towards the window and stops at the nearest tab widget that holds one of
// its ancestors, or the frame itself, as a page. The tab widget is the page's grandparent, hence
// the double parentWidget call. Outside a tab widget nothing happens.
void TfrProfCommunications::activateTab()
{
    // A tab page sits in the tab widget's page stack.
    for (QWidget *page = this; page && page->parentWidget(); page = page->parentWidget()) {
        if (auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget());
            tabs && tabs->indexOf(page) >= 0) {
            tabs->setCurrentWidget(page);
            return;
        }
    }
}

// Answers whether saving may go on. For each rule it looks for a filled primary entry; a missing
// mandatory one stops the save, a missing optional one asks the user. Without rules, client or an
// active dataset there is nothing to check and the answer is true.
bool TfrProfCommunications::ProcessMandatoryFields(int profType)
{
    TdmProfileClient *data = ProfileData();
    DataSet *rows = GetDataSet();
    if (!m_rules || !data || !rows || !rows->isActive())
        return true;
    TfmBaseProfile *form = ProfileForm();
    // A profType above 0 overrides the form's letter. Otherwise the letter decides, so "C" gives
    // 2, and an unknown letter ends the check with true.
    const TProfType type = profType > 0 ? TProfType(profType) : commProfType(form ? form->ProfileType() : QString());
    if (type == TProfType::ptNoType)
        return true;
    const TProfManditoryField &rules = m_rules->GetProfMandatory(type);
    const qint64 primaryTraveler = data->PassengerNoOfPrimaryPassenger();

    // Each line ties a rule to a communication type and to the field that must be filled. Phone
    // and fax appear twice, once for the value and once for the description.
    const struct { const char *key; const char *caption; int commType; const char *field; ProfField rule; } checks[] = {
        {"PRIMPHONENUMBER", "Primary Phone Number", 2, "COMMVALUE", ProfField::PrimPhoneNo},
        {"PRIMPHONEDESC", "Primary Phone Description", 2, "DESCRIPTION", ProfField::PrimPhoneDesc},
        {"PRIMFAXNUMBER", "Primary FAX Number", 1, "COMMVALUE", ProfField::PrimFAXNo},
        {"PRIMFAXDESC", "Primary FAX Description", 1, "DESCRIPTION", ProfField::PrimFAXDesc},
        {"PRIMEMAILADDRESS", "Primary E-mail Address", 3, "COMMVALUE", ProfField::PrimEmailAddr},
        {"PRIMWEBADDRESS", "Primary Web Site Address", 4, "COMMVALUE", ProfField::PrimWebAddr}};

    for (const auto &check : checks) {
        const QString rule = rules.Flag(check.rule);
        // A rule that is neither mandatory nor optional asks for nothing, so the rows are not
        // searched.
        if (!ManditoryFields::IsMandatory(rule) && !ManditoryFields::IsOptional(rule))
            continue;
        // Every entry counts, whatever the filter shows; the filter and the row come back afterwards.
        const bool wasFiltered = rows->filtered();
        // The key of the current entry, taken before the filter is lifted because the row number
        // may change with it. 0 stands for an empty list.
        const qint64 current = rows->isEmpty() ? 0 : rows->fieldByName(CommNoColumn).asLargeInt();
        // Keeps attached controls from following the temporary changes. No path leaves the loop
        // body before the matching enableControls, and that pairing must hold.
        rows->disableControls();
        rows->setFiltered(false);
        bool filled = false;
        const Field &link = rows->fieldByName(PassengerLinkColumn);
        const Field &commType = rows->fieldByName(ProfilesTables::CommunicationCols::CommType_LinkNo);
        const Field &primary = rows->fieldByName(ProfilesTables::CommunicationCols::IsPrimary);
        const Field &value = rows->fieldByName(QString::fromLatin1(check.field));
        for (int row = 0; row < rows->recordCount(); ++row) {
            const QVariant owner = rows->valueAt(row, link);
            // An entry counts if it is primary, of the wanted type, and owned by the profile or by
            // its primary traveler. A primary entry of another traveler is passed over.
            if (rows->valueAt(row, primary).toString() != u"Y" || rows->valueAt(row, commType).toInt() != check.commType
                || (!owner.isNull() && owner.toLongLong() != primaryTraveler))
                continue;
            // The first matching entry decides. If its field is empty the check fails, even if a
            // later matching entry is filled.
            filled = !rows->valueAt(row, value).toString().isEmpty();
            break;
        }
        // The filter comes back before the row is searched, so the search runs over the same rows
        // as at the start. If the entry is not found, the first row becomes current.
        rows->setFiltered(wasFiltered);
        if (!rows->isEmpty() && !rows->locate(CommNoColumn, {current}))
            rows->first();
        rows->enableControls();
        if (filled)
            continue;

        // Brings this page to the front before the message, so the user sees the list it refers
        // to.
        activateTab();
        const QString caption = commTabText(check.key, check.caption);
        MessagePresenter &messages = MessagePresenter::instance();
        bool passes = false;
        if (ManditoryFields::IsMandatory(rule)) {
            messages.showInformation(
                this, caption
                          + commTabText("FIELDISMANDATORYMSG",
                                        " field is mandatory and must be completed before saving this record."));
        } else {
            // The percent sign is replaced by the word for profile, giving "Save Profile anyway?".
            // Yes moves on to the next check, so several questions may follow one another.
            passes = messages.askYesNo(this, caption
                                                 + commTabText("FIELDNOTCOMPLETEDMSG", " field is not completed. Save % anyway?")
                                                       .replace(QLatin1Char('%'), commTabText("PROFILE", "Profile")));
        }
        if (!passes) {
            listview->setFocus();
            return false;
        }
    }
    return true;
}

// Prepares the copy command before the menu opens. It is hidden without a selection, otherwise
// named after the entry's type, such as "Copy E-mail" for type 3.
void TfrProfCommunications::pmListViewPopup()
{
    const bool selected = HasSelectedRecord();
    miCommDiv->setVisible(selected);
    miCopyCommValue->setVisible(selected);
    if (!selected)
        return;
    DataSet &rows = *GetDataSet();
    const QList<int> chosen = listview->SelectedRows();
    // List rows count from 0 and records from 1. This makes the first selected row current, the
    // same row miCopyCommValueClick copies from.
    rows.setRecNo(chosen.first() + 1);
    const Field &type = rows.fieldByName(ProfilesTables::CommunicationCols::CommType_LinkNo);
    const Field &subType = rows.fieldByName(ProfilesTables::CommunicationCols::SOCMedSubType_LinkNo);
    miCopyCommValue->setText(commTabText("COPYCOMMVALUEFMT", "Copy %1")
                                 .arg(CommTypeText(type.isNull() ? QVariant() : QVariant(type.asInteger()),
                                                   subType.isNull() ? QVariant() : QVariant(subType.asInteger()))));
}

// Tests the selection and sets the row again itself, so the copy does not rely on where the popup
// left the dataset.
void TfrProfCommunications::miCopyCommValueClick()
{
    DataSet *rows = GetDataSet();
    if (!rows || !HasSelectedRecord())
        return;
    rows->setRecNo(listview->SelectedRows().first() + 1);
    QGuiApplication::clipboard()->setText(rows->fieldByName(ProfilesTables::CommunicationCols::CommValue).asString());
}

// Both registered functions hold the cache by reference and run later, so the cache must outlive
// them.
void RegisterCommunicationsTab(TKSCache &cache)
{
    // The sources are built from the cache each time the provider is called, not once at
    // registration.
    TfmCommunEntry::SetSourcesProvider([&cache] { return CommunEntrySources::fromCache(cache); });
    ProfileTabRegistry::instance().Register(ProfileTabType::ptCommunications, [&cache](QWidget *parent) -> TfrBaseRecord * {
        auto *frame = new TfrProfCommunications(parent);
        // Hands over the rules when the frame is created. While m_rules is null,
        // ProcessMandatoryFields lets the save go on unchecked.
        frame->SetMandatoryRules(&cache.dmProfMandatory());
        return frame;
    });
}
