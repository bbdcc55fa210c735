/*
 * Finds existing travelers or contacts by name, phone, e-mail or associate ID and lets the user
 * link one to a profile, or ask for a new one when nothing matches. The dialog copies its criteria
 * into the parameters of a lazily created client module, runs the query and binds the module's
 * dataset to the list frame, which reports selection and link actions back to the dialog. The
 * outcome is left in flags and a passenger number that the caller reads after exec() returns. A
 * second window lists the profiles tied to a found traveler and masks contact details of rows the
 * login may not view. Other windows reach the dialog through one registered search object, whose
 * source function must be set first and is called anew for each search.
 */
#include "features/profiles/ui/tfmtravelersearch.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/formattabargs.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/client/tdmselecttravelerclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/quickentrytravelersearch.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "client/tkscache.h"
#include "features/settings/client/tkssettings.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"
#include "util/phonenumberfuncs.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace travelersearchdialog {

// One name serves both the search rows and the profile's own travelers, which is what lets
// LinkClick compare the two datasets.
const QString PassengerNoField = ProfilesTables::PassengerCols::PassengerNo;

// These two codes select the "Traveler" wording in titles and messages; any other type, including
// an empty one, gets the "Contact" wording.
bool isClientType(const QString &type)
{
    return type == u"I" || type == u"C";
}

// Builds one criterion box. The length limit also cuts text set from code, so a five-character
// area code passed by another window arrives in edtAC as its first four characters.
QLineEdit *criterionEdit(QWidget *parent, const char *name, int maxLength, bool upper = false)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    // textEdited fires for user input and not for setText, so the rewrite inside the handler
    // cannot call itself again. For the same reason, values filled in from code keep their case.
    if (upper)
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
            if (text != text.toUpper()) {
                // setText moves the cursor to the end, so the position is saved first and put
                // back; otherwise typing in the middle of the text would jump to its end after a
                // lower-case letter.
                const int cursor = edit->cursorPosition();
                edit->setText(text.toUpper());
                edit->setCursorPosition(cursor);
            }
        });
    return edit;
}

} // namespace travelersearchdialog

using namespace travelersearchdialog;

// Takes the settings as they stand at the time of the call. The manager and login are held as
// pointers to objects reached through the cache, so the result must not be used after the cache is
// gone.
TravelerSearchSources TravelerSearchSources::fromCache(TKSCache &cache)
{
    TravelerSearchSources sources;
    sources.manager = &cache.DMAppServerClient();
    sources.displayAssociateId = cache.GlobalSettings().DisplayAssociateId();
    sources.countryCode = cache.KSSettings().DefCountryCode();
    sources.areaCode = cache.KSSettings().DefAreaCode();
    sources.login = &cache.MyLogin();
    return sources;
}

// --- the result list ------------------------------------------------------------------------

TfrTravelerSearch::TfrTravelerSearch(TfmTravelerSearch *form, QWidget *parent)
    : TfrListView(parent)
    , m_form(form)
{
    // The frame is created inside the dialog's constructor, before the dialog's frTravelerSearch
    // pointer is assigned, so this constructor only stores the form and uses it later from
    // handlers.
    setObjectName(QStringLiteral("frTravelerSearch"));
    SetSetRecordChangedAfterChange(false);
    // Rows here are search results, so adding, deleting and reordering are hidden. The modify
    // action stays, because it is the one that links a traveler.
    miAdd->setVisible(false);
    miDelete->setVisible(false);
    btnUp->hide();
    btnDown->hide();
    pnlListViewRight->hide();
    miAssociatedProfiles = pmListView->addAction(
        LookupString(QStringLiteral("ASSOCIATEDPROFILESTEXT"), QStringLiteral("Associated Profiles")));
    miAssociatedProfiles->setObjectName(QStringLiteral("miAssociatedProfiles"));
    // Starts disabled and follows the selection through the dialog's selectionChanged, together
    // with the two buttons.
    miAssociatedProfiles->setEnabled(false);
    connect(miAssociatedProfiles, &QAction::triggered, this, [this] { m_form->AssociatedProfilesClick(); });
    SetModifyCaption(false);
}

// The first call with a connection creates the search module. Without a manager it answers null,
// which keeps dmSelectTraveler from throwing while the frame is merely being set up.
DataSet *TfrTravelerSearch::GetDataSet()
{
    return m_form->Sources().manager ? &m_form->dmSelectTraveler().GetMainQueryDataset() : nullptr;
}

void TfrTravelerSearch::AdjustColumns()
{
    TCDSListColumns &columns = listview->DefinedColumns();
    // The columns are rebuilt from nothing, so a repeated call does not add them twice. The result
    // is six columns with the Associate ID shown and five without it.
    columns.Clear();
    const struct
    {
        const char *field;
        const char *caption;
        int width;
    } fields[] = {{"FIRSTNAME", "First Name", 110},    {"MIDDLEINIT", "Middle Name", 80},
                  {"LASTNAME", "Last Name", 130},      {"EMAIL", "Primary E-mail", 170},
                  {"PHONE", "Primary Phone", 130},     {"TRAVELERID", "Associate ID", 100}};
    for (const auto &field : fields) {
        // The Associate ID is listed only where the agency shows it.
        if (QString::fromLatin1(field.field).compare(QStringLiteral("TRAVELERID"), Qt::CaseInsensitive) == 0
            && !m_form->Sources().displayAssociateId)
            continue;
        columns.Add(QString::fromLatin1(field.caption), QString::fromLatin1(field.field)).Width = field.width;
    }
}

void TfrTravelerSearch::ItemSelected(int row, bool selected)
{
    TfrListView::ItemSelected(row, selected);
    // A row of -1 means no row, so it counts as unselected even if the flag says otherwise.
    m_form->selectionChanged(selected && row >= 0);
}

void TfrTravelerSearch::SetModifyEnabled(bool value)
{
    TfrListView::SetModifyEnabled(value);
    m_form->selectionChanged(value);
}

// Linking takes the place of editing. The Link button goes through the frame's ModifyRecord rather
// than calling LinkClick itself, so the button and the list's modify action share one path.
bool TfrTravelerSearch::DoModifyRecord()
{
    m_form->LinkClick();
    return false;
}

// The argument is ignored: whatever state the base frame asks for, the action reads "Link".
void TfrTravelerSearch::SetModifyCaption(bool)
{
    miModify->setText(LookupString(QStringLiteral("LINK"), QStringLiteral("Link")));
}

// --- the dialog -----------------------------------------------------------------------------

TfmTravelerSearch::TfmTravelerSearch(const TravelerSearchSources &sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_sources(sources)
{
    setObjectName(QStringLiteral("fmTravelerSearch"));
    setWindowTitle(LookupString(QStringLiteral("TRAVELERSEARCH"), QStringLiteral("Traveler Search")));

    // The buttons and edits are made before the list frame because the frame's selection callbacks
    // switch btnLink and btnAssociatedProfiles.
    pnlMainTop = new QWidget(this);
    pnlMainTop->setObjectName(QStringLiteral("pnlMainTop"));
    edtFirstName = criterionEdit(pnlMainTop, "edtFirstName", 200);
    edtMiddleName = criterionEdit(pnlMainTop, "edtMiddleName", 200);
    edtLastName = criterionEdit(pnlMainTop, "edtLastName", 200);
    edtCC = criterionEdit(pnlMainTop, "edtCC", 5, true);
    edtAC = criterionEdit(pnlMainTop, "edtAC", 4, true);
    edtNumber = criterionEdit(pnlMainTop, "edtNumber", 40, true);
    edtEmail = criterionEdit(pnlMainTop, "edtEmail", 200);
    // The associate ID label and edit sit on a panel of their own so that one setVisible call
    // shows or hides both. A hidden edit still exists, and its text still counts in validation and
    // is still sent with the query.
    pnlMainTopAssoc = new QWidget(pnlMainTop);
    pnlMainTopAssoc->setObjectName(QStringLiteral("pnlMainTopAssoc"));
    edtTravelerID = criterionEdit(pnlMainTopAssoc, "edtTravelerID", 200);
    lblTravelerID = new QLabel(LookupString(QStringLiteral("ASSOCIATEID"), QStringLiteral("Associate ID")),
                               pnlMainTopAssoc);
    lblTravelerID->setObjectName(QStringLiteral("lblTravelerID"));
    btnSearch = new QPushButton(LookupString(QStringLiteral("SEARCH"), QStringLiteral("Search")), pnlMainTop);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));

    auto *criteria = new QGridLayout(pnlMainTop);
    criteria->addWidget(new QLabel(LookupString(QStringLiteral("FIRSTNAME"), QStringLiteral("First Name")), pnlMainTop), 0, 0);
    criteria->addWidget(edtFirstName, 0, 1);
    criteria->addWidget(new QLabel(LookupString(QStringLiteral("MIDDLENAME"), QStringLiteral("Middle Name")), pnlMainTop), 0, 2);
    criteria->addWidget(edtMiddleName, 0, 3);
    criteria->addWidget(new QLabel(LookupString(QStringLiteral("LASTNAME"), QStringLiteral("Last Name")), pnlMainTop), 0, 4);
    criteria->addWidget(edtLastName, 0, 5);
    auto *phone = new QHBoxLayout;
    phone->addWidget(new QLabel(QStringLiteral("+"), pnlMainTop));
    phone->addWidget(edtCC);
    phone->addWidget(new QLabel(QStringLiteral("("), pnlMainTop));
    phone->addWidget(edtAC);
    phone->addWidget(new QLabel(QStringLiteral(")"), pnlMainTop));
    phone->addWidget(edtNumber, 1);
    criteria->addWidget(new QLabel(LookupString(QStringLiteral("PHONE"), QStringLiteral("Phone")), pnlMainTop), 1, 0);
    criteria->addLayout(phone, 1, 1, 1, 3);
    criteria->addWidget(new QLabel(LookupString(QStringLiteral("EMAIL"), QStringLiteral("E-mail")), pnlMainTop), 1, 4);
    criteria->addWidget(edtEmail, 1, 5);
    auto *assoc = new QHBoxLayout(pnlMainTopAssoc);
    assoc->setContentsMargins(0, 0, 0, 0);
    assoc->addWidget(lblTravelerID);
    assoc->addWidget(edtTravelerID);
    criteria->addWidget(pnlMainTopAssoc, 0, 6);
    criteria->addWidget(btnSearch, 1, 6);

    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    btnAssociatedProfiles = new QPushButton(
        LookupString(QStringLiteral("ASSOCIATEDPROFILESTEXT"), QStringLiteral("Associated Profiles")), pnlMain);
    btnAssociatedProfiles->setObjectName(QStringLiteral("btnAssociatedProfiles"));
    btnAssociatedProfiles->setEnabled(false);
    btnLink = new QPushButton(LookupString(QStringLiteral("LINK"), QStringLiteral("Link")), this);
    btnLink->setObjectName(QStringLiteral("btnLink"));
    // As the default button, Link answers the Enter key once a selected row has enabled it.
    btnLink->setDefault(true);
    btnLink->setEnabled(false);
    btnCancel = new QPushButton(LookupString(QStringLiteral("CANCEL"), QStringLiteral("Cancel")), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    frTravelerSearch = new TfrTravelerSearch(this, pnlMain);
    auto *mainLayout = new QHBoxLayout(pnlMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(frTravelerSearch, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(btnAssociatedProfiles);
    side->addStretch();
    mainLayout->addLayout(side);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlMainTop);
    layout->addWidget(pnlMain, 1);
    layout->addLayout(ButtonRow({btnLink, btnCancel}));

    // Runs after the frame and its layout exist, and hands the dialog to the frame as its owner
    // form.
    frTravelerSearch->DoOnCreateFrame(this);
    resize(760, 420);
    // The Associate ID only where the agency shows it; its panel widens the form.
    pnlMainTopAssoc->setVisible(m_sources.displayAssociateId);
    // With the ID shown, the starting width is 760 + 125 = 885 pixels; the height stays 420.
    if (m_sources.displayAssociateId)
        resize(width() + 125, height());

    // Wraps a member function as a click handler that turns an Exception, such as the one for a
    // missing connection, into a message box. Exceptions must not travel out of a slot into Qt's
    // event loop.
    const auto guarded = [this](auto action) {
        return [this, action] {
            try {
                (this->*action)();
            } catch (const Exception &error) {
                MessagePresenter::instance().showError(this, error.message());
            }
        };
    };
    connect(btnSearch, &QPushButton::clicked, this, guarded(&TfmTravelerSearch::SearchClick));
    connect(btnLink, &QPushButton::clicked, this, [this] { frTravelerSearch->ModifyRecord(); });
    connect(btnAssociatedProfiles, &QPushButton::clicked, this,
            guarded(&TfmTravelerSearch::AssociatedProfilesClick));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Members are destroyed before QWidget deletes the child widgets, so the list would outlive the
// module whose dataset it shows. Unbinding it here keeps it from reading rows that are gone.
TfmTravelerSearch::~TfmTravelerSearch()
{
    if (frTravelerSearch)
        frTravelerSearch->listview->SetDataset(nullptr);
}

// Creates the module on first use, so a dialog that is only asked to validate its criteria needs
// no connection for that. Throws when there is no manager.
TdmSelectTravelerClient &TfmTravelerSearch::dmSelectTraveler()
{
    if (!m_search) {
        if (!m_sources.manager)
            throw Exception(QStringLiteral("The traveler search has no connection."));
        m_search = CreateClientDM<TdmSelectTravelerClient>(m_sources.manager);
        // Communications given to the dialog before the module existed are passed on now; once it
        // exists, SetProfileData and SetOwnCommunications forward them directly.
        if (m_profileData)
            m_search->SetPassCommDataSet(&m_profileData->dsPassCommun());
        m_search->SetPassCommunications(m_ownCommunications);
    }
    return *m_search;
}

void TfmTravelerSearch::SetProfileType(const QString &type)
{
    // The type is kept because RecordWord and the "no matching" question choose their wording from
    // it later.
    m_profileType = type;
    setWindowTitle(isClientType(type)
                       ? LookupString(QStringLiteral("TRAVELERSEARCH"), QStringLiteral("Traveler Search"))
                       : LookupString(QStringLiteral("CONTACTSEARCH"), QStringLiteral("Contact Search")));
}

// Accepts null, meaning no profile: LinkClick then skips its duplicate check. The module is not
// owned here and must outlive the dialog's use of it.
void TfmTravelerSearch::SetProfileData(TdmProfileClient *module)
{
    m_profileData = module;
    if (m_search)
        m_search->SetPassCommDataSet(module ? &module->dsPassCommun() : nullptr);
}

void TfmTravelerSearch::SetOwnCommunications(const QList<QPair<int, QString>> &communications)
{
    m_ownCommunications = communications;
    if (m_search) {
        // The dataset is detached first, so that the explicit list replaces the profile's
        // communications instead of standing beside them.
        m_search->SetPassCommDataSet(nullptr);
        m_search->SetPassCommunications(m_ownCommunications);
    }
}

QString TfmTravelerSearch::RecordWord() const
{
    return isClientType(m_profileType) ? LookupString(QStringLiteral("TRAVELERTEXT"), QStringLiteral("Traveler"))
                                       : LookupString(QStringLiteral("CONTACTTEXT"), QStringLiteral("Contact"));
}

// An explicitly set list wins over the profile's dataset, even when it is empty. With neither
// source the result is empty, which makes a search by communications invalid unless an ID or names
// are given.
QList<QPair<int, QString>> TfmTravelerSearch::ownCommunications() const
{
    if (m_profileData && !m_ownCommunications)
        return TdmSelectTravelerClient::ReadCommunications(m_profileData->dsPassCommun());
    // Phones and e-mails with a value only, as the dataset reading keeps them.
    QList<QPair<int, QString>> kept;
    // For example, the pairs (2, "5551234"), (3, "") and (1, "x") leave just the first: the second
    // has no value and the third is of another type.
    for (const auto &[type, value] : m_ownCommunications.value_or(QList<QPair<int, QString>>{}))
        if ((type == 2 || type == 3) && !value.isEmpty())
            kept.append({type, value});
    return kept;
}

// Any one communication or an associate ID is enough on its own; names are counted only when both
// are missing. In communications mode the phone and e-mail edits are ignored here in favour of the
// list.
bool TfmTravelerSearch::SearchParametersAreValid(QStringList &errors) const
{
    errors.clear();
    // Texts count as typed: blanks fill a criterion.
    const bool byCommunications = m_queryWithCommDataSet
                                      ? !ownCommunications().isEmpty()
                                      : !edtEmail->text().isEmpty() || !edtCC->text().isEmpty()
                                            || !edtAC->text().isEmpty() || !edtNumber->text().isEmpty();
    if (!byCommunications && edtTravelerID->text().isEmpty()) {
        // "Ann" plus "Lee" counts 2 and passes; "Lee" alone counts 1 and gives the error. This
        // keeps a single common name from returning a huge result.
        const int names = int(!edtFirstName->text().isEmpty()) + int(!edtMiddleName->text().isEmpty())
                          + int(!edtLastName->text().isEmpty());
        if (names < 2)
            errors << QStringLiteral("When searching by name, you must fill in at least two choices from First, "
                                     "Middle, and/or Last Name.");
    }
    return errors.isEmpty();
}

// Runs the query without checking the criteria, so callers validate first. Both the Search button
// and SimilarTravelersExist come through here.
void TfmTravelerSearch::runSearch()
{
    TdmSelectTravelerClient &search = dmSelectTraveler();
    // The query is prepared before the parameters are set, since ParamByName needs them to be
    // there.
    search.PrepareQuery();
    const std::pair<const char *, QLineEdit *> edits[] = {
        {"FIRSTNAME", edtFirstName}, {"MIDDLENAME", edtMiddleName}, {"LASTNAME", edtLastName},
        {"COUNTRYCODE", edtCC},      {"AREACODE", edtAC},           {"PHONENUMBER", edtNumber},
        {"EMAIL", edtEmail},         {"TRAVELERID", edtTravelerID}};
    for (const auto &[name, edit] : edits)
        search.ParamByName(QString::fromLatin1(name)).setAsString(edit->text());
    // Tells the query whether to match on the communications passed to the module or on the phone
    // and e-mail parameters above.
    search.ParamByName(QStringLiteral("USECOMMDATASET"))
        .setAsString(m_queryWithCommDataSet ? QStringLiteral("Y") : QStringLiteral("N"));
    // A login limited to its own profiles also sends its default agent's number to narrow the
    // result; other logins leave this parameter alone.
    if (m_sources.login && m_sources.login->ViewOwnProfilesOnly())
        search.ParamByName(QStringLiteral("WithPrimAgentNo")).setAsLargeInt(m_sources.login->DefAgentProfile_LinkNo());
    search.RunQuery();
    // The module fills its rows afresh: bind them again so the list reads them and takes clicks.
    frTravelerSearch->listview->SetDataset(nullptr);
    frTravelerSearch->listview->SetDataset(frTravelerSearch->GetDataSet());
    frTravelerSearch->LoadFrameFromData();
    // A fresh result starts with nothing selected. The explicit call with -1 also disables Link
    // and Associated Profiles, so an earlier selection cannot be acted on against new rows.
    frTravelerSearch->ClearSelection();
    frTravelerSearch->ItemSelected(-1, false);
}

// False means that a query ran and found nothing. Criteria too thin to search on give true with no
// query run, so they are not reported as "no such traveler". Exceptions pass to the caller, unlike
// those from button clicks.
bool TfmTravelerSearch::SimilarTravelersExist()
{
    QStringList errors;
    if (!SearchParametersAreValid(errors))
        return true;
    runSearch();
    return !dmSelectTraveler().GetMainQueryDataset().isEmpty();
}

void TfmTravelerSearch::SearchClick()
{
    QStringList errors;
    if (!SearchParametersAreValid(errors)) {
        MessagePresenter::instance().showError(this, errors.join(u'\n'));
        return;
    }
    runSearch();
    // With matches the dialog stays open for the user to pick one; only an empty result leads on
    // to the offer of a new record.
    if (!dmSelectTraveler().GetMainQueryDataset().isEmpty())
        return;
    const bool clients = isClientType(m_profileType);
    // The tab separates the two arguments: "travelers\ttraveler" yields "No matching travelers
    // found. Create a new traveler?".
    const QString question = FormatTabArgs(
        QStringLiteral("No matching %1 found. Create a new %2?"),
        clients ? QStringLiteral("travelers\ttraveler") : QStringLiteral("contacts\tcontact"));
    if (MessagePresenter::instance().askYesNo(this, question)) {
        // The flag is set before accept() so that the caller can tell this outcome from a link, as
        // both end with Accepted.
        m_makeNewTraveler = true;
        accept();
    }
}

bool TfmTravelerSearch::HasSelectedRow() const
{
    return frTravelerSearch->HasSelectedRecord();
}

void TfmTravelerSearch::selectionChanged(bool selected)
{
    // Can be reached while the frame is still being constructed, when the pointer has not been
    // assigned yet.
    if (!frTravelerSearch)
        return;
    btnLink->setEnabled(selected);
    btnAssociatedProfiles->setEnabled(selected);
    frTravelerSearch->miAssociatedProfiles->setEnabled(selected);
}

// Closes the dialog with the selected traveler as its answer, unless that traveler already belongs
// to the profile. In that case the dialog stays open so another can be chosen.
void TfmTravelerSearch::LinkClick()
{
    if (!HasSelectedRow())
        return;
    DataSet &rows = dmSelectTraveler().GetMainQueryDataset();
    const qint64 passengerNo = rows.fieldByName(PassengerNoField).asLargeInt();
    if (m_profileData) {
        DataSet &travelers = m_profileData->dsPassenger();
        bool linked = false;
        if (travelers.isActive()) {
            // The walk keeps the profile's cursor where it stood.
            // A profile without travelers has no row to return to.
            const Bookmark mark = travelers.bookmark();
            // Bound controls are switched off so they do not follow the cursor through the walk.
            travelers.disableControls();
            // The loop steps once more after a match before it tests linked, so the cursor ends
            // past the matching row. That does no harm, because the bookmark is restored and only
            // the flag is used.
            for (travelers.first(); !travelers.eof() && !linked; travelers.next())
                linked = travelers.fieldByName(PassengerNoField).asLargeInt() == passengerNo;
            if (travelers.bookmarkValid(mark))
                travelers.gotoBookmark(mark);
            travelers.enableControls();
        }
        if (linked) {
            MessagePresenter::instance().showError(this, QStringLiteral("Traveler is already linked to this profile."));
            return;
        }
    }
    // Number and flag are stored before accept(), ready for the caller to read once exec()
    // returns.
    m_passengerNo = passengerNo;
    m_linkTraveler = true;
    accept();
}

// Carries the typed criteria over to a new record. Names are kept as typed, while phone, e-mail
// and ID are trimmed.
TNewTravelerSearchInfo TfmTravelerSearch::MakeNewTravelerInfo() const
{
    TNewTravelerSearchInfo info;
    info.FirstName = edtFirstName->text();
    info.MiddleName = edtMiddleName->text();
    info.LastName = edtLastName->text();
    // The number itself decides: a country or area code without one gives no phone at all. The
    // default codes go along with the typed ones for formatting.
    if (!edtNumber->text().trimmed().isEmpty())
        info.PhoneNumber = PhoneNumberFuncs::FormatInternationalPhone(m_sources.countryCode, m_sources.areaCode,
                                                                      edtCC->text(), edtAC->text(), edtNumber->text())
                               .trimmed();
    info.Email = edtEmail->text().trimmed();
    info.TravelerID = edtTravelerID->text().trimmed();
    return info;
}

// Reads the row under the dataset's cursor and does not check the list's selection. It uses
// m_search directly, so it neither creates the module nor throws when no search was made, but
// returns nullopt.
std::optional<TTravelerSearchInfo> TfmTravelerSearch::MakeCurrentTravelerInfo() const
{
    if (!m_search)
        return std::nullopt;
    DataSet &rows = m_search->GetMainQueryDataset();
    if (!rows.isActive() || rows.isEmpty() || rows.eof())
        return std::nullopt;
    TTravelerSearchInfo info;
    info.PassengerNo = rows.fieldByName(PassengerNoField).asLargeInt();
    info.FirstName = rows.fieldByName(ProfilesTables::ProfileCols::FirstName).asString();
    info.MiddleName = rows.fieldByName(ProfilesTables::ProfileCols::MiddleInit).asString();
    info.LastName = rows.fieldByName(ProfilesTables::ProfileCols::LastName).asString();
    return info;
}

void TfmTravelerSearch::AssociatedProfilesClick()
{
    if (!HasSelectedRow())
        return;
    DataSet &rows = dmSelectTraveler().GetMainQueryDataset();
    TfmTravelerProfiles window(m_sources, frTravelerSearch);
    window.frAssociatedProfiles->RefreshAssociatedProfiles(rows.fieldByName(PassengerNoField).asLargeInt());
    // For a traveler Ann Lee the title becomes "Traveler: Lee/Ann Associated Profiles".
    window.setWindowTitle(RecordWord() + QStringLiteral(": ") + rows.fieldByName(ProfilesTables::ProfileCols::LastName).asString()
                          + u'/' + rows.fieldByName(ProfilesTables::ProfileCols::FirstName).asString() + u' '
                          + LookupString(QStringLiteral("ASSOCIATEDPROFILESTEXT"), QStringLiteral("Associated Profiles")));
    window.exec();
}

void TfmTravelerSearch::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // When ShowSimilarTravelers hides the criteria panel the edit is not visible, and the focus is
    // left where it is.
    if (edtFirstName->isVisible() && edtFirstName->isEnabled())
        edtFirstName->setFocus();
}

// --- associated profiles ---------------------------------------------------------------------

TfrAssociatedProfiles::TfrAssociatedProfiles(const TravelerSearchSources &sources, QWidget *parent)
    : TfrListView(parent)
    , m_sources(sources)
{
    setObjectName(QStringLiteral("frAssociatedProfiles"));
    SetSetRecordChangedAfterChange(false);
    // Without a manager m_profiles stays null; GetDataSet then answers null and a refresh does no
    // more than store the number.
    if (m_sources.manager)
        m_profiles = CreateClientDM<TdmSelectProfileClient>(m_sources.manager);
    const struct
    {
        const char *caption;
        const char *field;
        int width;
    } columns[] = {{"Profile Type", "PROFILETYPE_LINKCODE", 70}, {"Profile Name", "NAME", 200},
                   {"Primary Address Line 1", "ADDRESS1", 160},  {"Primary Address Line 2", "ADDRESS2", 120},
                   {"Primary City", "CITY", 110},                {"Primary State", "STATE", 60},
                   {"Primary Zip Code", "ZIP", 70},              {"Primary Phone Number", "PHONE", 120}};
    for (const auto &column : columns)
        listview->DefinedColumns().Add(QString::fromLatin1(column.caption), QString::fromLatin1(column.field)).Width =
            column.width;
    miAdd->setVisible(false);
    miModify->setVisible(false);
    miDelete->setVisible(false);
    pnlListViewRight->hide();
}

// The module is a member and goes before the list, a child widget, so the list has to let go of
// its dataset first.
TfrAssociatedProfiles::~TfrAssociatedProfiles()
{
    listview->SetDataset(nullptr);
}

DataSet *TfrAssociatedProfiles::GetDataSet()
{
    return m_profiles ? &m_profiles->GetMainQueryDataset() : nullptr;
}

void TfrAssociatedProfiles::RefreshAssociatedProfiles(qint64 TravelerNo)
{
    m_travelerNo = TravelerNo;
    if (!m_profiles)
        return;
    m_profiles->LoadAssociatedProfiles(TravelerNo);
    DataSet &rows = m_profiles->GetMainQueryDataset();
    // Sorts by the upper-case name, so "adams" and "Adams" sort together, and starts at the first
    // row before the list is bound.
    rows.setIndexFieldNames(QStringLiteral("NAMEUPPER"));
    rows.first();
    listview->SetDataset(&rows);
    LoadFrameFromData();
}

// Decides for the dataset's current row. A login without the own-profiles limit, or no login at
// all, sees everything; a limited one sees rows with no primary agent and those whose agent it can
// access. With no open dataset, a limited login gets no.
bool TfrAssociatedProfiles::canViewRow() const
{
    const TLoginSecurity *login = m_sources.login;
    if (!login || !login->ViewOwnProfilesOnly())
        return true;
    const DataSet *rows = listview->Dataset();
    if (!rows || !rows->isActive())
        return false;
    const Field *agent = rows->findField(ProfilesTables::ProfileCols::PrimaryAgent_LinkNo);
    return !agent || agent->isNull() || login->CanAccessAgent(agent->asLargeInt());
}

// Supplies the text of one cell of the current row. The mask is tested before anything is read, so
// a limited login gets asterisks in address and phone columns while profile type and name stay
// readable.
void TfrAssociatedProfiles::GetFieldText(int columnIndex, QString &text)
{
    DataSet *rows = listview->Dataset();
    // A column index outside the query's fields cannot be looked up, so such calls go to the base
    // frame.
    if (!rows || columnIndex < 0 || columnIndex >= listview->QueryColFields().Count()) {
        TfrListView::GetFieldText(columnIndex, text);
        return;
    }
    const QString name = listview->QueryColFields().Items(columnIndex).FieldName().toUpper();
    static const QStringList masked{QStringLiteral("ADDRESS1"), QStringLiteral("ADDRESS2"), QStringLiteral("CITY"),
                                    QStringLiteral("STATE"),    QStringLiteral("ZIP"),      QStringLiteral("PHONE")};
    if (masked.contains(name) && !canViewRow()) {
        text = QStringLiteral("****");
        return;
    }
    if (!rows->isActive()) {
        TfrListView::GetFieldText(columnIndex, text);
        return;
    }
    // The type shown depends on two fields: "I" shows as "L", and "V" with service provider "S"
    // shows as "S". Anything else appears as stored, so "V" with an empty or absent service
    // provider field remains "V".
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
    TfrListView::GetFieldText(columnIndex, text);
}

TfmTravelerProfiles::TfmTravelerProfiles(const TravelerSearchSources &sources, QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmTravelerProfiles"));
    setWindowTitle(QStringLiteral("Traveler/Contact Associated Profiles"));
    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    frAssociatedProfiles = new TfrAssociatedProfiles(sources, pnlMain);
    auto *mainLayout = new QVBoxLayout(pnlMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(frAssociatedProfiles);
    btnClose = new QPushButton(LookupString(QStringLiteral("CLOSE"), QStringLiteral("Close")), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlMain, 1);
    layout->addLayout(ButtonRow({btnClose}));
    // As in the search dialog, the frame is initialised once it is in the layout. The caller then
    // loads the rows through RefreshAssociatedProfiles before exec().
    frAssociatedProfiles->DoOnCreateFrame(this);
    resize(760, 300);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

// --- the search other windows ask --------------------------------------------------------------

namespace travelersearchdialog {

/// The quick entry's and the traveler window's search for similar travelers, through this dialog.
class DialogTravelerSearch final : public QuickEntryTravelerSearch
{
public:
    void SetSources(std::function<TravelerSearchSources()> sources) { m_sources = std::move(sources); }
    bool HasSources() const { return bool(m_sources); }
    // Calls the function each time, so every dialog starts from current settings and login. With
    // none set, the sources are default-built.
    TravelerSearchSources sources() const { return m_sources ? m_sources() : TravelerSearchSources{}; }

    // Builds a throwaway dialog that is never shown, so that the rules are the same as in the
    // dialog itself. The error texts are dropped and only the verdict is returned.
    bool SearchParametersAreValid(const Criteria &criteria) override
    {
        TfmTravelerSearch dialog(sources());
        fill(dialog, criteria);
        QStringList errors;
        return dialog.SearchParametersAreValid(errors);
    }

    // Searches first and shows the dialog only if there is something to decide. passengerNo is
    // written for Answer::Link alone; cancelling gives DoNotLink and leaves it as it was.
    Answer ShowSimilarTravelers(QWidget *owner, const Criteria &criteria, qint64 &passengerNo) override
    {
        TfmTravelerSearch dialog(sources(), owner);
        fill(dialog, criteria);
        // The criteria come from the calling window, so the user can pick from the results but not
        // change the search.
        dialog.btnSearch->hide();
        dialog.pnlMainTop->hide();
        if (!dialog.SimilarTravelersExist())
            return Answer::NotFound;
        if (dialog.exec() != QDialog::Accepted || !dialog.LinkTraveler())
            return Answer::DoNotLink;
        passengerNo = dialog.PassengerNo();
        return Answer::Link;
    }

private:
    static void fill(TfmTravelerSearch &dialog, const Criteria &criteria)
    {
        dialog.edtFirstName->setText(criteria.firstName);
        dialog.edtMiddleName->setText(criteria.middleName);
        dialog.edtLastName->setText(criteria.lastName);
        dialog.edtCC->setText(criteria.countryCode);
        dialog.edtAC->setText(criteria.areaCode);
        dialog.edtNumber->setText(criteria.number);
        dialog.edtEmail->setText(criteria.email);
        dialog.edtTravelerID->setText(criteria.travelerID);
        // Without this flag the dialog keeps its default mode, where the phone and e-mail edits
        // are the criteria.
        if (criteria.useCommunications) {
            dialog.SetQueryWithCommDataSet(true);
            dialog.SetOwnCommunications(criteria.communications);
        }
    }

    std::function<TravelerSearchSources()> m_sources;
};

DialogTravelerSearch &dialogSearch()
{
    // Created on first use and kept until the program ends, so the pointer given to SetInstance
    // stays valid. There is a single object, which lets UnregisterTravelerSearch recognise it by
    // address.
    static DialogTravelerSearch search;
    return search;
}

} // namespace travelersearchdialog

using namespace travelersearchdialog;

void RegisterTravelerSearch(TKSCache &cache)
{
    // The cache is captured by reference and read at each search, so it must stay alive until
    // UnregisterTravelerSearch or another registration replaces this function.
    RegisterTravelerSearch([&cache] { return TravelerSearchSources::fromCache(cache); });
}

void RegisterTravelerSearch(std::function<TravelerSearchSources()> sources)
{
    // The sources are set before the object is published, so whoever finds the instance finds it
    // ready. A second registration replaces the first.
    dialogSearch().SetSources(std::move(sources));
    QuickEntryTravelerSearch::SetInstance(&dialogSearch());
}

void UnregisterTravelerSearch()
{
    // Another implementation may have been installed since; it is left in place, and only this
    // object's own registration is withdrawn.
    if (QuickEntryTravelerSearch::Instance() == &dialogSearch())
        QuickEntryTravelerSearch::SetInstance(nullptr);
    dialogSearch().SetSources({});
}

bool TravelerSearchIsRegistered()
{
    return dialogSearch().HasSources();
}

TravelerSearchSources RegisteredTravelerSearchSources()
{
    // Answers default-built sources when nothing is registered, so callers that need a connection
    // should ask TravelerSearchIsRegistered first.
    return dialogSearch().sources();
}

// Returns true in two cases: a new traveler is wanted, with passengerNo -1 and newTraveler filled,
// or an existing one was picked, with its number and newTraveler empty. On false neither output
// has been touched.
bool SearchTravelerForProfile(QWidget *owner, TdmProfileClient *profile, const QString &profileType,
                              qint64 &passengerNo, std::optional<NewTravelerInfo> &newTraveler)
{
    if (!TravelerSearchIsRegistered())
        return false;
    TfmTravelerSearch search(dialogSearch().sources(), owner);
    search.SetProfileType(profileType);
    // Must come before exec(), because LinkClick checks this profile for a traveler already
    // linked.
    search.SetProfileData(profile);
    if (search.exec() != QDialog::Accepted)
        return false;
    if (search.MakeNewTraveler()) {
        passengerNo = -1;
        newTraveler = search.MakeNewTravelerInfo().TravelerData();
        return true;
    }
    if (!search.LinkTraveler())
        return false;
    passengerNo = search.PassengerNo();
    // Clears data the caller may still hold from an earlier search, so a link is not mistaken for
    // a new traveler.
    newTraveler.reset();
    return true;
}
