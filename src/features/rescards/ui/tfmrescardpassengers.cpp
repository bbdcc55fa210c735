#include "features/rescards/ui/tfmrescardpassengers.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/userpermissions.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/client/tdmselecttravelerclient.h"
#include "features/profiles/client/profileopener.h"
#include "features/profiles/client/travelerwindows.h"
#include "features/profiles/client/rescardtravelersreturn.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/tfmrescard.h"
#include "features/security/client/tloginsecurity.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "platform/exception.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHash>
#include <QMultiHash>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace RescardPassengersCols = RescardsTables::RescardPassengersCols;

namespace rescardpassengerswindow {

const QString PassengerNoField = QStringLiteral("PASSENGERNO");
const QString DetailsExistMessage =
    QStringLiteral("Traveler Ticket/Amount exist. Delete Reservation Traveler first.");
const QString TravelerWindowOpenMessage = QStringLiteral("A Traveler window is still open.");
const QString SaveProfileFirstMessage = QStringLiteral("Please save changes to Profile before continuing.");

QList<QPointer<TfmResCardPassengers>> &openWindows()
{
    static QList<QPointer<TfmResCardPassengers>> windows;
    return windows;
}

class PassengersOpener final : public RescardTravelersOpener
{
public:
    QWidget *ShowResCardTravelers(TfmRescard &form) override
    {
        return TfmResCardPassengers::ShowResCardTravelers(form);
    }
    bool HasUnsavedChanges(QWidget *dialog) override
    {
        auto *window = qobject_cast<TfmResCardPassengers *>(dialog);
        return window && window->RecordChanged();
    }
};

PassengersOpener &opener()
{
    static PassengersOpener instance;
    return instance;
}

/// Whether traveler `passengerNo` has an editor open (its profile in `profileNo`).
bool travelerOpen(qint64 passengerNo, qint64 *profileNo)
{
    TravelerWindows *travelers = TravelerWindows::Instance();
    return travelers && travelers->HaveTravelerOpen(passengerNo, profileNo);
}

void bringTravelerToFront(qint64 passengerNo, qint64 profileNo)
{
    if (TravelerWindows *travelers = TravelerWindows::Instance())
        travelers->BringToFrontTraveler(passengerNo, profileNo);
}

/// The travelers window the traveler editors return to.
class TravelersReturn final : public RescardTravelersReturn
{
public:
    void ReturnToRescardTravelers(qint64 rescardNo, bool applied) override
    {
        TfmResCardPassengers *window = TfmResCardPassengers::HaveResCardPassengersOpen(rescardNo);
        if (!window)
            return;
        TfmResCardPassengers::BringToFrontResCardPassengers(rescardNo);
        if (applied) {
            window->SetRecordChanged(true);
            window->RefreshTravelers();
        }
    }
};

TravelersReturn &travelersReturn()
{
    static TravelersReturn instance;
    return instance;
}

} // namespace rescardpassengerswindow

using namespace rescardpassengerswindow;

// --- opening ------------------------------------------------------------------------------------

TfmResCardPassengers::TfmResCardPassengers(QMdiArea *mdiArea, QMenu *windowsMenu, QWidget *parent)
    : TfmBaseTransactionRecord(mdiArea, windowsMenu, parent)
{
    setObjectName(QStringLiteral("fmResCardPassengers"));
    setWindowTitle(LookupString(QStringLiteral("TRAVELERSTEXT"), QStringLiteral("Travelers")));

    cblTravelers = new QListWidget(this);
    cblTravelers->setObjectName(QStringLiteral("cblTravelers"));
    pnlPassDetails = new QWidget(this);
    pnlPassDetails->setObjectName(QStringLiteral("pnlPassDetails"));
    edtLastName = new QLineEdit(pnlPassDetails);
    edtLastName->setObjectName(QStringLiteral("edtLastName"));
    edtFirstName = new QLineEdit(pnlPassDetails);
    edtFirstName->setObjectName(QStringLiteral("edtFirstName"));
    edtMiddleName = new QLineEdit(pnlPassDetails);
    edtMiddleName->setObjectName(QStringLiteral("edtMiddleName"));
    cbType = new QComboBox(pnlPassDetails);
    cbType->setObjectName(QStringLiteral("cbType"));
    chkPrimary = new QCheckBox(LookupString(QStringLiteral("PRIMARY"), QStringLiteral("Primary")), pnlPassDetails);
    chkPrimary->setObjectName(QStringLiteral("chkPrimary"));
    auto *details = new QFormLayout(pnlPassDetails);
    details->addRow(LookupString(QStringLiteral("LASTNAME"), QStringLiteral("Last Name")), edtLastName);
    details->addRow(LookupString(QStringLiteral("FIRSTNAME"), QStringLiteral("First Name")), edtFirstName);
    details->addRow(LookupString(QStringLiteral("MIDDLENAME"), QStringLiteral("Middle Name")), edtMiddleName);
    details->addRow(LookupString(QStringLiteral("TYPE"), QStringLiteral("Type")), cbType);
    details->addRow(chkPrimary);

    btnInsert = new QToolButton(this);
    btnInsert->setObjectName(QStringLiteral("btnInsert"));
    btnInsert->setText(LookupString(QStringLiteral("ADD"), QStringLiteral("Add")));
    btnInsert->setToolTip(QStringLiteral("Add a new traveler"));
    btnInsert->setPopupMode(QToolButton::InstantPopup);
    auto *addMenu = new QMenu(btnInsert);
    miAddToResCardAndProfile = addMenu->addAction(QStringLiteral("Add to Res Card and Profile"));
    miAddToResCard = addMenu->addAction(QStringLiteral("Add to Res Card"));
    btnInsert->setMenu(addMenu);
    btnLink = new QPushButton(LookupString(QStringLiteral("SEARCH"), QStringLiteral("Search")), this);
    btnLink->setObjectName(QStringLiteral("btnLink"));
    btnLink->setToolTip(QStringLiteral("Search for Travelers that are not a part of this profile"));
    btnModify = new QPushButton(LookupString(QStringLiteral("EDIT"), QStringLiteral("Edit")), this);
    btnModify->setObjectName(QStringLiteral("btnModify"));
    btnModify->setToolTip(QStringLiteral("Edit the traveler"));
    btnOk = new QPushButton(LookupString(QStringLiteral("OK"), QStringLiteral("Ok")), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(LookupString(QStringLiteral("CANCEL"), QStringLiteral("Cancel")), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *side = new QVBoxLayout;
    side->addWidget(btnInsert);
    side->addWidget(btnLink);
    side->addWidget(btnModify);
    side->addStretch();
    auto *body = new QHBoxLayout;
    body->addWidget(cblTravelers, 1);
    body->addWidget(pnlPassDetails);
    body->addLayout(side);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(ButtonRow({btnOk, btnCancel}));
    resize(640, 320);

    const auto guarded = [this](std::function<void()> action) {
        return [this, action] {
            try {
                action();
            } catch (const Exception &error) {
                MessagePresenter::instance().showError(this, error.message());
            }
        };
    };
    connect(miAddToResCardAndProfile, &QAction::triggered, this, guarded([this] { AddTravelerThroughProfile(-1); }));
    connect(miAddToResCard, &QAction::triggered, this, guarded([this] { SearchAndAddTraveler(false); }));
    connect(btnLink, &QPushButton::clicked, this, guarded([this] { SearchAndAddTraveler(true); }));
    connect(btnModify, &QPushButton::clicked, this, guarded([this] { EditTraveler(); }));
    connect(btnOk, &QPushButton::clicked, this, guarded([this] { SaveAndClose(); }));
    connect(btnCancel, &QPushButton::clicked, this, [this] { close(); });
    connect(cblTravelers, &QListWidget::currentRowChanged, this, [this] { showTravelerDetails(); });
    connect(cblTravelers, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) { itemChanged(item); });
    connect(cbType, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        TRescardPassRec *entry = selected();
        if (LoadingRecord() > 0 || m_filling || !entry)
            return;
        entry->PassengerType = text;
        SetRecordChanged(true);
    });
    connect(chkPrimary, &QCheckBox::toggled, this, [this](bool on) {
        TRescardPassRec *entry = selected();
        if (LoadingRecord() > 0 || m_filling || !entry)
            return;
        // One primary: ticking it here clears it on every other entry, ticked or not.
        if (on)
            for (const std::unique_ptr<TRescardPassRec> &other : m_entries)
                other->IsPrimary = false;
        entry->IsPrimary = on;
        SetRecordChanged(true);
    });
    const std::pair<QLineEdit *, QString TRescardPassRec::*> names[] = {
        {edtLastName, &TRescardPassRec::OwnLastName},
        {edtFirstName, &TRescardPassRec::OwnFirstName},
        {edtMiddleName, &TRescardPassRec::OwnMiddleName}};
    for (const auto &[edit, member] : names) {
        connect(edit, &QLineEdit::textChanged, this, [this, member](const QString &text) {
            TRescardPassRec *entry = selected();
            if (LoadingRecord() > 0 || m_filling || !entry || entry->IsLinkedToPassenger())
                return;
            entry->*member = text;
            refreshText(SelectedIndex());
            SetRecordChanged(true);
        });
    }
    openWindows() << this;
}

TfmResCardPassengers::~TfmResCardPassengers()
{
    openWindows().removeAll(this);
    m_entries.clear();
}

void TfmResCardPassengers::FormCreate()
{
    TfmBaseTransactionRecord::FormCreate();
    cbType->clear();
    cbType->addItems({QStringLiteral("Adult"), QStringLiteral("Child"), QStringLiteral("Infant")});
    cbType->setCurrentIndex(0);
    for (QLineEdit *edit : {edtLastName, edtFirstName, edtMiddleName})
        edit->setMaxLength(50);
    SetRecordChanged(false);
}

TfmResCardPassengers *TfmResCardPassengers::HaveResCardPassengersOpen(qint64 rescardNo)
{
    for (const QPointer<TfmResCardPassengers> &window : std::as_const(openWindows()))
        if (window && window->m_rescardForm && window->GetRecordNo() == rescardNo)
            return window;
    return nullptr;
}

void TfmResCardPassengers::BringToFrontResCardPassengers(qint64 rescardNo)
{
    TfmResCardPassengers *window = HaveResCardPassengersOpen(rescardNo);
    if (!window)
        return;
    for (QWidget *form : {static_cast<QWidget *>(window->m_rescardForm.data()), static_cast<QWidget *>(window)}) {
        if (!form)
            continue;
        if (auto *item = qobject_cast<TfmKSBase *>(form)->WindowMenuItem())
            item->trigger();
        form->raise();
        form->activateWindow();
    }
}

TfmResCardPassengers *TfmResCardPassengers::ShowResCardTravelers(TfmRescard &rescardForm)
{
    if (TfmResCardPassengers *open = HaveResCardPassengersOpen(rescardForm.GetRescardNo())) {
        BringToFrontResCardPassengers(rescardForm.GetRescardNo());
        return open;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto window = std::make_unique<TfmResCardPassengers>(rescardForm.MdiArea(), rescardForm.WindowsMenu());
    try {
        window->SetRescardForm(&rescardForm);
        QApplication::processEvents();
        window->ShowRecordMDIChild(rescardForm.GetRescardNo());
        if (window->isHidden())
            window->show();
        // The res card window takes the travelers window with it.
        connect(&rescardForm, &QObject::destroyed, window.get(), &QObject::deleteLater);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    return window.release();
}

void TfmResCardPassengers::Install()
{
    RescardTravelersOpener::SetInstance(&opener());
    RescardTravelersReturn::SetInstance(&travelersReturn());
}

void TfmResCardPassengers::Uninstall()
{
    if (RescardTravelersOpener::Instance() == &opener())
        RescardTravelersOpener::SetInstance(nullptr);
    if (RescardTravelersReturn::Instance() == &travelersReturn())
        RescardTravelersReturn::SetInstance(nullptr);
}

// --- binding and filling ------------------------------------------------------------------------

bool TfmResCardPassengers::CanEditTravelersOfProfileType(const TLoginSecurity *login, const QString &type)
{
    if (!login)
        return false;
    using K = TLoginSecurity::ProfileKind;
    using A = TLoginSecurity::AccessKind;
    const std::tuple<const char *, K, A> kinds[] = {
        {"I", K::Individual, A::IndProf}, {"C", K::Commercial, A::ComProf},    {"V", K::Vendor, A::VenProf},
        {"S", K::ServiceProvider, A::ProvProf}, {"A", K::Agent, A::AgtProf}, {"O", K::Other, A::OthProf}};
    for (const auto &[letter, kind, access] : kinds) {
        if (type == QLatin1String(letter))
            return login->ProfTabs(kind).contains(ProfileTabType::ptTravelers)
                   && login->Access(access).testFlag(TSecAccessType::atWrite);
    }
    return false;
}

QString TfmResCardPassengers::profileType() const
{
    if (!m_rescardForm || m_profileNo <= 0)
        return {};
    if (TdmSelectProfileClient *lookup = m_rescardForm->Context().selectProfile)
        return lookup->GetProfileType(m_profileNo);
    auto lookup = CreateClientDM<TdmSelectProfileClient>(m_rescardForm->Context().connection);
    return lookup->GetProfileType(m_profileNo);
}

void TfmResCardPassengers::SetRescardForm(TfmRescard *form)
{
    m_rescardForm = form;
    if (!form) {
        m_rescardData = nullptr;
        m_profileNo = -1;
        m_canAddTravelers = false;
        SetReadOnlyMode(true);
        return;
    }
    m_rescardData = &form->dmRes();
    m_profileNo = form->GetProfileNo();
    m_canAddTravelers = CanEditTravelersOfProfileType(form->Context().login, profileType())
                        && form->OkViewProfileNo(m_profileNo);
    SetReadOnlyMode(form->ReadOnlyMode());
    m_startSavingPoint = m_rescardData->cdsResPass().savePoint();
}

qint64 TfmResCardPassengers::GetRecordNo() const
{
    return m_rescardForm ? m_rescardForm->GetRescardNo() : -1;
}

void TfmResCardPassengers::ReadDataSetToForm()
{
    const LoadingScope loading(*this);
    DoAssignControlValues();
}

void TfmResCardPassengers::DoAssignControlValues()
{
    m_entries.clear();
    if (m_rescardData) {
        DataSet &rows = m_rescardData->cdsResPass();
        for (rows.first(); rows.isActive() && !rows.eof(); rows.next()) {
            auto entry = std::make_unique<TRescardPassRec>();
            entry->RescardPassengerNo = rows.fieldByName(RescardPassengersCols::RESCARDPASSENGERNO).asLargeInt();
            const Field &link = rows.fieldByName(RescardsTables::RescardPassengersCols::PASSENGER_LINKNO);
            if (!link.isNull())
                entry->PassengerNo = link.asLargeInt();
            entry->OwnFirstName = rows.fieldByName(RescardsTables::RescardPassengersCols::PASSFIRSTNAME).asString();
            entry->OwnMiddleName = rows.fieldByName(RescardsTables::RescardPassengersCols::MIDDLENAME).asString();
            entry->OwnLastName = rows.fieldByName(RescardsTables::RescardPassengersCols::PASSLASTNAME).asString();
            const QString type = rows.fieldByName(RescardsTables::RescardPassengersCols::PASSTYPE).asString();
            if (!type.isEmpty())
                entry->PassengerType = type;
            entry->IsPrimary = rows.fieldByName(RescardsTables::RescardPassengersCols::PRIMARYPASSENGER).asString() == u"Y";
            m_entries.push_back(std::move(entry));
        }
        rows.first();
    }
    loadProfileTravelers();
    m_filling = true;
    cblTravelers->clear();
    for (const std::unique_ptr<TRescardPassRec> &entry : m_entries) {
        auto *item = new QListWidgetItem(entry->DisplayFullName(), cblTravelers);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(entry->RescardPassengerNo != -1 ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
    SelectEntry(m_entries.empty() ? -1 : 0);
}

void TfmResCardPassengers::loadProfileTravelers()
{
    if (!m_rescardForm || m_profileNo <= 0)
        return;
    TDMAppServerClient *connection = m_rescardForm->Context().connection;
    auto profile = CreateClientDM<TdmProfileClient>(connection);
    profile->LoadProfile(m_profileNo, false);
    DataSet &travelers = profile->dsPassenger();
    // A profile may hold thousands of travelers: the listed entries are found by traveler number.
    QMultiHash<qint64, TRescardPassRec *> listed;
    for (const std::unique_ptr<TRescardPassRec> &entry : m_entries)
        if (entry->IsLinkedToPassenger())
            listed.insert(entry->PassengerNo, entry.get());
    if (travelers.isActive()) {
        const Field &passengerNoField = travelers.fieldByName(PassengerNoField);
        const Field &firstField = travelers.fieldByName(QStringLiteral("FIRSTNAME"));
        const Field &middleField = travelers.fieldByName(QStringLiteral("MIDDLEINIT"));
        const Field &lastField = travelers.fieldByName(QStringLiteral("LASTNAME"));
        const Field *primaryField = travelers.findField(QStringLiteral("ISPRIMARY"));
        for (travelers.first(); !travelers.eof(); travelers.next()) {
            const qint64 passengerNo = passengerNoField.asLargeInt();
            const QString first = firstField.asString();
            const QString middle = middleField.asString();
            const QString last = lastField.asString();
            bool found = false;
            for (auto it = listed.find(passengerNo); it != listed.end() && it.key() == passengerNo; ++it) {
                found = true;
                TRescardPassRec *entry = it.value();
                entry->PassFirstName = first;
                entry->PassMiddleName = middle;
                entry->PassLastName = last;
                entry->SetPassengerIsLinkedToRescardProfile(true);
            }
            if (found)
                continue;
            auto entry = std::make_unique<TRescardPassRec>();
            entry->PassengerNo = passengerNo;
            entry->PassFirstName = first;
            entry->PassMiddleName = middle;
            entry->PassLastName = last;
            entry->IsPrimary = primaryField && primaryField->asString() == u"Y";
            entry->SetPassengerIsLinkedToRescardProfile(true);
            m_entries.push_back(std::move(entry));
        }
    }
    // Travelers of other profiles take their names from the traveler search by number.
    std::unique_ptr<TdmSelectTravelerClient> search;
    for (const std::unique_ptr<TRescardPassRec> &entry : m_entries) {
        if (!entry->IsLinkedToPassenger() || entry->PassengerIsLinkedToRescardProfile())
            continue;
        if (!search)
            search = CreateClientDM<TdmSelectTravelerClient>(connection);
        search->PrepareQuery();
        search->ParamByName(PassengerNoField).setAsLargeInt(entry->PassengerNo);
        search->RunQuery();
        DataSet &found = search->GetMainQueryDataset();
        if (found.isEmpty())
            continue;
        found.first();
        entry->PassFirstName = found.fieldByName(ProfilesTables::ProfileCols::FirstName).asString();
        entry->PassMiddleName = found.fieldByName(ProfilesTables::ProfileCols::MiddleInit).asString();
        entry->PassLastName = found.fieldByName(ProfilesTables::ProfileCols::LastName).asString();
    }
}

void TfmResCardPassengers::appendEntry(std::unique_ptr<TRescardPassRec> entry, bool ticked)
{
    m_filling = true;
    auto *item = new QListWidgetItem(entry->DisplayFullName(), cblTravelers);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    m_entries.push_back(std::move(entry));
    m_filling = false;
}

void TfmResCardPassengers::RefreshTravelers()
{
    const size_t before = m_entries.size();
    loadProfileTravelers();
    m_filling = true;
    for (size_t i = before; i < m_entries.size(); ++i) {
        auto *item = new QListWidgetItem(cblTravelers);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    for (int i = 0; i < EntryCount(); ++i)
        refreshText(i);
    m_filling = false;
    SelectEntry(EntryCount() - 1);
}

// --- the list and its details ---------------------------------------------------------------------

int TfmResCardPassengers::SelectedIndex() const
{
    const int row = cblTravelers->currentRow();
    return row >= 0 && row < EntryCount() ? row : -1;
}

TRescardPassRec *TfmResCardPassengers::selected() const
{
    const int index = SelectedIndex();
    return index < 0 ? nullptr : m_entries.at(index).get();
}

void TfmResCardPassengers::SelectEntry(int index)
{
    cblTravelers->setCurrentRow(index);
    showTravelerDetails();
}

bool TfmResCardPassengers::IsTicked(int index) const
{
    return cblTravelers->item(index)->checkState() == Qt::Checked;
}

void TfmResCardPassengers::SetTicked(int index, bool ticked)
{
    cblTravelers->item(index)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TfmResCardPassengers::refreshText(int index)
{
    if (index < 0 || index >= EntryCount())
        return;
    const bool filling = m_filling;
    m_filling = true;
    cblTravelers->item(index)->setText(m_entries.at(index)->DisplayFullName());
    m_filling = filling;
}

void TfmResCardPassengers::showTravelerDetails()
{
    const LoadingScope loading(*this);
    const TRescardPassRec *entry = selected();
    pnlPassDetails->setVisible(entry != nullptr);
    if (!entry) {
        btnModify->setEnabled(false);
        return;
    }
    edtLastName->setText(entry->LastName());
    edtFirstName->setText(entry->FirstName());
    edtMiddleName->setText(entry->MiddleName());
    cbType->setCurrentIndex(cbType->findText(entry->PassengerType));
    chkPrimary->setChecked(entry->IsPrimary);
    const bool editable = !ReadOnlyMode();
    const bool ticked = IsTicked(SelectedIndex());
    btnModify->setEnabled(entry->IsLinkedToPassenger() && m_canAddTravelers);
    for (QLineEdit *edit : {edtLastName, edtFirstName, edtMiddleName})
        edit->setEnabled(editable && !entry->IsLinkedToPassenger());
    cbType->setEnabled(editable && ticked);
    chkPrimary->setEnabled(editable && ticked);
}

int TfmResCardPassengers::untickedWithDetails() const
{
    if (!m_rescardData)
        return -1;
    for (int i = 0; i < EntryCount(); ++i) {
        const TRescardPassRec &entry = *m_entries.at(i);
        if (!IsTicked(i) && entry.RescardPassengerNo != -1
            && m_rescardData->HasPassengerDetails(entry.RescardPassengerNo))
            return i;
    }
    return -1;
}

void TfmResCardPassengers::itemChanged(QListWidgetItem *item)
{
    if (m_filling)
        return;
    const int index = cblTravelers->row(item);
    // A traveler with tickets or amounts stays on the res card, whichever entry was unticked.
    if (item->checkState() == Qt::Unchecked && untickedWithDetails() == index) {
        m_filling = true;
        item->setCheckState(Qt::Checked);
        m_filling = false;
        MessagePresenter::instance().showError(this, DetailsExistMessage);
        return;
    }
    SetRecordChanged(true);
    if (index == SelectedIndex())
        showTravelerDetails();
}

// --- adding, searching, editing -------------------------------------------------------------------

bool TfmResCardPassengers::profileIsFree(qint64 profileNo, qint64 passengerNo)
{
    MessagePresenter &messages = MessagePresenter::instance();
    TravelerWindows *travelers = TravelerWindows::Instance();
    qint64 openPassengerNo = -1;
    if (QWidget *open = travelers ? travelers->TravelerWindowOfProfile(profileNo, &openPassengerNo) : nullptr) {
        if (openPassengerNo != passengerNo)
            messages.showInformation(this, TravelerWindowOpenMessage);
        travelers->BringToFrontTraveler(openPassengerNo, profileNo);
        open->raise();
        return false;
    }
    // Only a window of the profile that holds unsaved changes stops the action.
    ProfileOpener *profiles = ProfileOpener::Instance();
    auto *form = qobject_cast<TfmKSBase *>(profiles ? profiles->OpenProfileForm(profileNo) : nullptr);
    if (form && form->RecordChanged()) {
        messages.showInformation(this, SaveProfileFirstMessage);
        return false;
    }
    return true;
}

void TfmResCardPassengers::openThroughProfile(qint64 profileNo, qint64 passengerNo,
                                              std::optional<NewTravelerInfo> newTraveler)
{
    ProfileOpener *profiles = ProfileOpener::Instance();
    if (!profiles)
        throw Exception(QStringLiteral("The profile window is not available in this version."));
    ProfileOpener::Request request;
    request.profileNo = profileNo;
    request.gotoRecordNoAfterClose = GetRecordNo();
    request.gotoFormAfterClose = QStringLiteral("TfmResCardPassengers");
    request.gotoPassengerNo = passengerNo;
    request.newTraveler = std::move(newTraveler);
    profiles->ShowProfileForm(request);
}

void TfmResCardPassengers::AddTravelerThroughProfile(qint64 passengerNo, std::optional<NewTravelerInfo> newTraveler)
{
    if (!m_canAddTravelers || !profileIsFree(m_profileNo, passengerNo))
        return;
    openThroughProfile(m_profileNo, passengerNo, std::move(newTraveler));
}

void TfmResCardPassengers::SearchAndAddTraveler(bool linkToProfile)
{
    if (!m_canAddTravelers || !m_rescardForm)
        return;
    TravelerWindows *travelers = TravelerWindows::Instance();
    if (!travelers)
        return;
    std::optional<TravelerWindows::Found> found;
    {
        auto profile = CreateClientDM<TdmProfileClient>(m_rescardForm->Context().connection);
        profile->LoadProfile(m_profileNo, false);
        TravelerWindows::SearchRequest request;
        request.owner = this;
        request.profile = profile.get();
        request.profileType = profileType();
        request.connection = m_rescardForm->Context().connection;
        request.login = m_rescardForm->Context().login;
        found = travelers->SearchTraveler(request);
    }
    const TravelerWindows::Found *newInfo = found && found->isNew ? &*found : nullptr;
    const TravelerWindows::Found *chosen = found && !found->isNew ? &*found : nullptr;
    MessagePresenter &messages = MessagePresenter::instance();
    if (linkToProfile) {
        if (chosen) {
            qint64 parent = -1;
            if (travelerOpen(chosen->passengerNo, &parent)) {
                if (parent != m_profileNo)
                    messages.showInformation(this, QStringLiteral("Traveler already opened"));
                bringTravelerToFront(chosen->passengerNo, parent);
                return;
            }
            for (const std::unique_ptr<TRescardPassRec> &entry : m_entries) {
                if (entry->PassengerNo == chosen->passengerNo) {
                    messages.showInformation(this, QStringLiteral("Traveler is already linked to this Res Card."));
                    return;
                }
            }
        }
        if (newInfo)
            AddTravelerThroughProfile(-1, newInfo->travelerData);
        else if (chosen)
            AddTravelerThroughProfile(chosen->passengerNo);
        return;
    }
    auto entry = std::make_unique<TRescardPassRec>();
    if (newInfo) {
        entry->OwnFirstName = newInfo->firstName;
        entry->OwnMiddleName = newInfo->middleName;
        entry->OwnLastName = newInfo->lastName;
    } else if (chosen) {
        entry->PassengerNo = chosen->passengerNo;
        entry->PassFirstName = chosen->firstName;
        entry->PassMiddleName = chosen->middleName;
        entry->PassLastName = chosen->lastName;
    } else {
        return;
    }
    appendEntry(std::move(entry), true);
    SelectEntry(EntryCount() - 1);
    refreshText(EntryCount() - 1);
    SetRecordChanged(true);
}

qint64 TfmResCardPassengers::profileOfTraveler(qint64 passengerNo)
{
    if (!m_rescardForm)
        return -1;
    const TLoginSecurity *login = m_rescardForm->Context().login;
    auto lookup = CreateClientDM<TdmSelectProfileClient>(m_rescardForm->Context().connection);
    lookup->LoadAssociatedProfiles(passengerNo);
    DataSet &rows = lookup->GetMainQueryDataset();
    for (rows.first(); rows.isActive() && !rows.eof(); rows.next()) {
        const qint64 profileNo = rows.fieldByName(ProfilesTables::ProfileCols::ProfileNo).asLargeInt();
        const QString type = TKSUserPermissions::ProfileRightsType(
            rows.fieldByName(ProfilesTables::ProfileCols::ProfileType_LinkCode).asString(),
            rows.fieldByName(ProfilesTables::ProfileCols::ServiceProviderOnly).asString());
        if (profileNo != m_profileNo && CanEditTravelersOfProfileType(login, type))
            return profileNo;
    }
    return -1;
}

void TfmResCardPassengers::EditTraveler()
{
    const TRescardPassRec *entry = selected();
    if (!m_canAddTravelers || !entry || !entry->IsLinkedToPassenger())
        return;
    MessagePresenter &messages = MessagePresenter::instance();
    qint64 parent = -1;
    if (travelerOpen(entry->PassengerNo, &parent)) {
        if (parent != m_profileNo)
            messages.showInformation(this, QStringLiteral("Traveler already opened"));
        bringTravelerToFront(entry->PassengerNo, parent);
        return;
    }
    const qint64 profileNo =
        entry->PassengerIsLinkedToRescardProfile() ? m_profileNo : profileOfTraveler(entry->PassengerNo);
    if (profileNo == -1) {
        messages.showInformation(this, QStringLiteral("You do not have adequate rights to modify this record."));
        return;
    }
    if (!profileIsFree(profileNo, entry->PassengerNo))
        return;
    openThroughProfile(profileNo, entry->PassengerNo);
}

// --- saving and closing ----------------------------------------------------------------------------

void TfmResCardPassengers::writeRow(const TRescardPassRec &entry)
{
    DataSet &rows = m_rescardData->cdsResPass();
    if (entry.IsLinkedToPassenger())
        rows.fieldByName(RescardsTables::RescardPassengersCols::PASSENGER_LINKNO).setAsLargeInt(entry.PassengerNo);
    else
        rows.fieldByName(RescardsTables::RescardPassengersCols::PASSENGER_LINKNO).clear();
    rows.fieldByName(RescardsTables::RescardPassengersCols::PASSNAME).setAsString(entry.FullName());
    rows.fieldByName(RescardsTables::RescardPassengersCols::PASSLASTNAME).setAsString(entry.LastName());
    rows.fieldByName(RescardsTables::RescardPassengersCols::MIDDLENAME).setAsString(entry.MiddleName());
    rows.fieldByName(RescardsTables::RescardPassengersCols::PASSFIRSTNAME).setAsString(entry.FirstName());
    rows.fieldByName(RescardsTables::RescardPassengersCols::PASSTYPE).setAsString(entry.PassengerType);
    rows.fieldByName(RescardsTables::RescardPassengersCols::PRIMARYPASSENGER).setAsString(entry.IsPrimary ? QStringLiteral("Y")
                                                                                     : QStringLiteral("N"));
}

void TfmResCardPassengers::DoAssignFieldValues()
{
    if (!m_rescardData)
        return;
    DataSet &rows = m_rescardData->cdsResPass();
    QHash<qint64, int> ticked;
    for (int i = 0; i < EntryCount(); ++i)
        if (IsTicked(i) && m_entries.at(i)->RescardPassengerNo != -1)
            ticked.insert(m_entries.at(i)->RescardPassengerNo, i);
    rows.first();
    while (rows.isActive() && !rows.eof()) {
        const qint64 passNo = rows.fieldByName(RescardPassengersCols::RESCARDPASSENGERNO).asLargeInt();
        if (ticked.contains(passNo)) {
            rows.edit();
            writeRow(*m_entries.at(ticked.value(passNo)));
            rows.post();
            rows.next();
            continue;
        }
        m_rescardData->DeleteRescardPassChildRecs(passNo);
        if (rows.locate(RescardPassengersCols::RESCARDPASSENGERNO, {passNo}))
            rows.deleteRow();
    }
    for (int i = 0; i < EntryCount(); ++i) {
        if (!IsTicked(i) || m_entries.at(i)->RescardPassengerNo != -1)
            continue;
        rows.append();
        writeRow(*m_entries.at(i));
        rows.post();
        m_entries.at(i)->RescardPassengerNo = rows.fieldByName(RescardPassengersCols::RESCARDPASSENGERNO).asLargeInt();
    }
    rows.first();
}

bool TfmResCardPassengers::SaveAndClose()
{
    // The guard holds at saving too: a traveler with tickets or amounts is not taken off.
    if (const int index = untickedWithDetails(); index >= 0) {
        SelectEntry(index);
        MessagePresenter::instance().showError(this, DetailsExistMessage);
        return false;
    }
    const bool result = RecordChanged() ? SaveRecord() : true;
    if (m_rescardForm && m_rescardData) {
        m_rescardForm->SetRecordChanged(true);
        m_rescardData->UseRescardPassengerName = true;
        m_rescardForm->RefreshRescardPassengers();
    }
    if (!m_closing) {
        m_closing = true;
        close();
        m_closing = false;
    }
    return result;
}

bool TfmResCardPassengers::FormCloseQuery()
{
    if (m_closing || !RecordChanged())
        return true;
    BringFormToFront();
    const QMessageBox::StandardButton answer = MessagePresenter::instance().askYesNoCancel(
        this, LookupString(QStringLiteral("SAVECHANGESBEFORECLOSINGMSG"), QStringLiteral("Save changes before closing?")));
    if (answer == QMessageBox::Yes) {
        m_closing = true;
        bool saved = false;
        try {
            saved = SaveAndClose();
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
        }
        m_closing = false;
        return saved;
    }
    if (answer == QMessageBox::No) {
        if (m_rescardData)
            m_rescardData->cdsResPass().restoreSavePoint(m_startSavingPoint);
        return true;
    }
    return false;
}

void TfmResCardPassengers::FormClose()
{
    TfmBaseTransactionRecord::FormClose();
    if (m_rescardForm)
        m_rescardForm->RefreshRescardPassengers();
    openWindows().removeAll(this);
    m_rescardForm = nullptr;
    deleteLater();
}

// --- states ------------------------------------------------------------------------------------------

void TfmResCardPassengers::SetControlsEnabled(bool enabled)
{
    TfmBaseTransactionRecord::SetControlsEnabled(enabled);
    for (QLineEdit *edit : {edtLastName, edtFirstName, edtMiddleName})
        edit->setEnabled(false);
    cbType->setEnabled(enabled);
    cblTravelers->setEnabled(enabled);
    chkPrimary->setEnabled(enabled);
    const bool adding = enabled && m_canAddTravelers;
    btnInsert->setEnabled(adding);
    btnLink->setEnabled(adding);
    btnModify->setEnabled(adding);
    btnOk->setVisible(enabled && RecordChanged());
    btnCancel->setText(enabled ? LookupString(QStringLiteral("CANCEL"), QStringLiteral("Cancel"))
                               : LookupString(QStringLiteral("CLOSE"), QStringLiteral("Close")));
    showTravelerDetails();
}

void TfmResCardPassengers::RecordChangedColors(bool changed)
{
    TfmBaseTransactionRecord::RecordChangedColors(changed);
    const bool editing = changed && !ReadOnlyMode();
    btnOk->setVisible(editing);
    btnCancel->setText(editing ? LookupString(QStringLiteral("CANCEL"), QStringLiteral("Cancel"))
                               : LookupString(QStringLiteral("CLOSE"), QStringLiteral("Close")));
    btnModify->setText(ReadOnlyMode() ? LookupString(QStringLiteral("OPEN"), QStringLiteral("Open"))
                                      : LookupString(QStringLiteral("MODIFY"), QStringLiteral("Modify")));
}
