/*
 * Lets the user choose which sections of merged profiles move to the master and whether the merged
 * profile is deleted or set inactive. Constant rows tie each check box to one flag of the caller's
 * record, and a lookup by type letter picks the rows a master type offers. LoadOptions has to run
 * before the dialog is shown. Showing it fills the record from forced flags, stored defaults and
 * overrides, then builds the boxes from that record; OK reads the boxes back and stores them as
 * the next defaults. The caller's record is thus already changed before OK, and the dialog result
 * tells whether the choices count.
 */
#include "features/profiles/ui/tfmmergeprofile.h"

#include "features/security/client/tloginsecurity.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Travelers and Activities captions contain words looked up at run time, so the constant rows
// below cannot hold them and mergeBoxCaption works them out.
enum class MergeBoxCaption { Plain, Travelers, Activities };

// The name serves as the box's object name and as the key by which a box shared by several master
// types is recognised, so it has to be unique among the rows. The caption is used for the Plain
// kind alone.
struct MergeBoxSpec
{
    const char *name;
    bool TMergeSection::*flag;
    const char *caption;
    MergeBoxCaption kind = MergeBoxCaption::Plain;
};

const MergeBoxSpec kMergeAddresses{"chkAddresses", &TMergeSection::Addresses, "Profile Addresses"};
const MergeBoxSpec kMergeCommunications{"chkCommunications", &TMergeSection::Communications,
                                        "Profile Communications"};
const MergeBoxSpec kMergeSpecialDates{"chkSpecialDates", &TMergeSection::SpecialDates, "Special Dates"};
const MergeBoxSpec kMergeCards{"chkCards", &TMergeSection::Cards, "Profile Cards"};
const MergeBoxSpec kMergePNREntries{"chkPNREntries", &TMergeSection::PNREntries, "Profile PNR Entries"};
const MergeBoxSpec kMergePassengers{"chkPassengers", &TMergeSection::Passengers, "", MergeBoxCaption::Travelers};
const MergeBoxSpec kMergeGroups{"chkGroups", &TMergeSection::Groups, "Groups"};
const MergeBoxSpec kMergeAttachments{"chkAttachments", &TMergeSection::Attachments, "Profile Attachments"};
const MergeBoxSpec kMergeTidewire{"chkTidewireProviders", &TMergeSection::TidewireProviders, "Tide Wire Providers"};
const MergeBoxSpec kMergeActivities{"chkActivities", &TMergeSection::Activities, "", MergeBoxCaption::Activities};
const MergeBoxSpec kMergeMarketing{"chkMarketingCodes", &TMergeSection::MarketingCodes, "Marketing"};
const MergeBoxSpec kMergeResCards{"chkResCards", &TMergeSection::ResCards, "Res Cards (including Attachments)"};
const MergeBoxSpec kMergeInvoices{"chkInvoices", &TMergeSection::Invoices, "Invoices"};
const MergeBoxSpec kMergePayments{"chkPayments", &TMergeSection::Payments, "Payments"};
const MergeBoxSpec kMergeUnapplied{"chkUnappliedBalances", &TMergeSection::UnappliedBalances, "Unapplied Balances"};
const MergeBoxSpec kMergeBookings{"chkBookings", &TMergeSection::Bookings, "Bookings"};
const MergeBoxSpec kMergeInventory{"chkInventory", &TMergeSection::Inventory, "Inventory"};

/// What one master type offers: the boxes the user chooses (also the ones read back on OK), the boxes of
/// the sections that always move (shown checked and disabled), and whether its travelers are also travelers
/// rather than contacts only.
struct MergeTypeSections
{
    QList<const MergeBoxSpec *> chosen;
    QList<const MergeBoxSpec *> forced;
    bool forcesLumrPub = false;
    bool travelersAndContacts = false;
};

// No section is chosen for one type and forced for another. AddSectionCheckBox and readBack lean
// on this: a shared box has the same enabled state whichever type creates it, and reading the
// chosen boxes never touches a forced flag. An unknown letter gives two empty lists and so no
// boxes.
MergeTypeSections mergeSectionsOf(QChar typeCode)
{
    switch (typeCode.unicode()) {
    case 'I':
    case 'C':
        return {{&kMergeAddresses, &kMergeCommunications, &kMergeSpecialDates, &kMergeCards, &kMergePNREntries,
                 &kMergePassengers, &kMergeGroups, &kMergeAttachments},
                {&kMergeActivities, &kMergeMarketing, &kMergeResCards, &kMergeInvoices, &kMergePayments,
                 &kMergeUnapplied},
                false,
                true};
    case 'A':
        return {{&kMergeAddresses, &kMergeCommunications, &kMergeSpecialDates, &kMergePNREntries, &kMergePassengers,
                 &kMergeGroups, &kMergeAttachments},
                {&kMergeActivities, &kMergeResCards, &kMergePayments},
                true,
                false};
    case 'O':
        return {{&kMergeAddresses, &kMergeCommunications, &kMergeSpecialDates, &kMergePassengers, &kMergeGroups,
                 &kMergeAttachments},
                {&kMergeActivities, &kMergePayments},
                false,
                false};
    case 'V':
        return {{&kMergeAddresses, &kMergeCommunications, &kMergeTidewire, &kMergePassengers, &kMergeGroups,
                 &kMergeAttachments},
                {&kMergeActivities, &kMergeBookings, &kMergeResCards, &kMergeInventory, &kMergePayments,
                 &kMergeUnapplied},
                false,
                false};
    default:
        return {};
    }
}

QString mergeTravelersCaption(bool travelersAndContacts)
{
    const QString contacts = LookupString(QStringLiteral("CONTACTSTEXT"), QStringLiteral("Contacts"));
    const QString who = travelersAndContacts
                            ? LookupString(QStringLiteral("TRAVELERSTEXT"), QStringLiteral("Travelers")) + u'/' + contacts
                            : contacts;
    return QCoreApplication::translate("TfmMergeProfile", "%1 (including Addresses, Cards, Communications, and PNR)")
        .arg(who);
}

QString mergeBoxCaption(const MergeBoxSpec &spec, bool travelersAndContacts)
{
    switch (spec.kind) {
    case MergeBoxCaption::Travelers:
        return mergeTravelersCaption(travelersAndContacts);
    case MergeBoxCaption::Activities:
        return LookupString(QStringLiteral("TEXT_ACTIVITIES"), QStringLiteral("Activities"));
    case MergeBoxCaption::Plain:
        break;
    }
    // The explicit context is the class name that tr() uses, so these free functions share the
    // dialog's translations.
    return QCoreApplication::translate("TfmMergeProfile", spec.caption);
}

QString mergeTypeWord(QChar typeCode)
{
    switch (typeCode.unicode()) {
    case 'A':
        return QCoreApplication::translate("TfmMergeProfile", "Agent");
    case 'I':
    case 'C':
        return QCoreApplication::translate("TfmMergeProfile", "Client");
    case 'O':
        return QCoreApplication::translate("TfmMergeProfile", "Other");
    case 'V':
        return QCoreApplication::translate("TfmMergeProfile", "Vendor");
    default:
        return {};
    }
}

} // namespace

TfmMergeProfile::TfmMergeProfile(TKSEnvironment *environment, const TLoginSecurity *login, qint64 syncGuidNo,
                                 QWidget *parent)
    : TfmKSBase(parent, true), m_environment(environment), m_login(login), m_syncGuidNo(syncGuidNo)
{
    setObjectName(QStringLiteral("fmMergeProfile"));
    setWindowTitle(tr("Merge Profiles"));
    rgDelete = new QGroupBox(tr("After Merging Profile:"), this);
    rgDelete->setObjectName(QStringLiteral("rgDelete"));
    rbDelete = new QRadioButton(tr("Delete Profile"), rgDelete);
    rbInactive = new QRadioButton(tr("Set Profile to INACTIVE"), rgDelete);
    m_deleteItems = new QButtonGroup(this);
    // The button ids are the AfterMerge values themselves, so checkedId() can go straight to
    // SetAfterMerge.
    m_deleteItems->addButton(rbDelete, amDelete);
    m_deleteItems->addButton(rbInactive, amInactive);
    rbDelete->setChecked(true);
    grpOptions = new QGroupBox(tr("Sections To Merge"), this);
    grpOptions->setObjectName(QStringLiteral("grpOptions"));
    grpOptions->setMinimumWidth(420);
    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *deleteItems = new QVBoxLayout(rgDelete);
    deleteItems->addWidget(rbDelete);
    deleteItems->addWidget(rbInactive);
    auto *options = new QVBoxLayout(grpOptions);
    options->setSpacing(3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rgDelete);
    layout->addWidget(grpOptions);
    layout->addLayout(buttons);
    // The boxes are created on show, so the window takes its size from the layout each time they
    // change.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOK, &QPushButton::clicked, this, &TfmMergeProfile::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    EnsureCreated();
}

// "OCA" becomes "IAO", and letters other than I, C, A, V and O are dropped. The record has to stay
// alive until the dialog has closed. Without this call the pointer is null: FormShow builds no
// boxes and OK merely closes.
void TfmMergeProfile::LoadOptions(const QString &profileTypes, TMergeSection *mergeSection)
{
    m_mergeSection = mergeSection;
    m_masterProfileTypes.clear();
    if (profileTypes.contains(u'I') || profileTypes.contains(u'C'))
        m_masterProfileTypes += u'I';
    for (QChar type : {u'A', u'V', u'O'}) {
        if (profileTypes.contains(type))
            m_masterProfileTypes += type;
    }
}

void TfmMergeProfile::showEvent(QShowEvent *event)
{
    FormShow();
    TfmKSBase::showEvent(event);
}

void TfmMergeProfile::FormShow()
{
    // Focus starts on Cancel, so pressing Space straight away leaves the dialog instead of
    // accepting it.
    btnCancel->setFocus();
    // Emptied together with m_boxes: an entry left behind would make AddSectionCheckBox take its
    // box as present and create none.
    m_chkProfiles.clear();
    // A second show builds the boxes afresh.
    qDeleteAll(m_boxes);
    m_boxes.clear();
    if (!m_mergeSection)
        return;
    for (QChar type : std::as_const(m_masterProfileTypes))
        buildSection(type);
    AdjustSectionCaptions();
}

void TfmMergeProfile::buildSection(QChar typeCode)
{
    const MergeTypeSections sections = mergeSectionsOf(typeCode);
    TMergeSection &record = *m_mergeSection;
    for (const MergeBoxSpec *spec : sections.forced)
        record.*spec->flag = true;
    if (sections.forcesLumrPub)
        record.LumrPub = true;
    // Sets flags of chosen sections and AfterMerge but no forced flag. It has to come before the
    // overrides below, which the stored AfterMerge would otherwise replace.
    LoadMergeOptions();
    // A sync-activated database takes precedence over the login: the outcome is fixed to inactive
    // even where the login rule would fix it to deletion.
    if (m_syncGuidNo > 0) {
        record.AfterMerge = amInactive;
        rgDelete->setEnabled(false);
    } else if (m_login && m_login->DisableProfileStatus()) {
        record.AfterMerge = amDelete;
        rgDelete->setEnabled(false);
    }
    // Checking works in a disabled group too, so btnOKClick later reads an override from the
    // buttons like any other choice.
    m_deleteItems->button(record.AfterMerge == amInactive ? amInactive : amDelete)->setChecked(true);
    for (const MergeBoxSpec *spec : sections.chosen)
        AddSectionCheckBox(typeCode, QString::fromLatin1(spec->name), true, record.*spec->flag,
                           mergeBoxCaption(*spec, sections.travelersAndContacts));
    for (const MergeBoxSpec *spec : sections.forced)
        AddSectionCheckBox(typeCode, QString::fromLatin1(spec->name), false, record.*spec->flag,
                           mergeBoxCaption(*spec, sections.travelersAndContacts));
}

void TfmMergeProfile::AddSectionCheckBox(QChar typeCode, const QString &name, bool enabled, bool checked,
                                         const QString &caption)
{
    for (TChkProfiles &entry : m_chkProfiles) {
        if (entry.Name == name) {
            if (!entry.ProfileTypes.contains(typeCode))
                entry.ProfileTypes += typeCode;
            return;
        }
    }
    // Entry and box are added as a pair, which is why AdjustSectionCaptions can use the result of
    // SectionBox without a null check.
    m_chkProfiles.append({name, QString(typeCode)});
    auto *box = new QCheckBox(caption, grpOptions);
    box->setObjectName(name);
    box->setChecked(checked);
    box->setEnabled(enabled);
    grpOptions->layout()->addWidget(box);
    m_boxes.append(box);
}

QCheckBox *TfmMergeProfile::SectionBox(const QString &name) const
{
    for (QCheckBox *box : m_boxes) {
        if (box->objectName() == name)
            return box;
    }
    return nullptr;
}

void TfmMergeProfile::AdjustSectionCaptions()
{
    const QString &types = m_masterProfileTypes;
    // Replaces the whole text, so it has to come before the suffix loop. An agent, vendor or other
    // master alone shows contacts only; with "AV" the box built for A gets the wider travelers
    // caption here.
    if (QCheckBox *travelers = SectionBox(QString::fromLatin1(kMergePassengers.name))) {
        if (types.contains(u'I') || types.contains(u'C')
            || (types.contains(u'A') && (types.contains(u'V') || types.contains(u'O'))))
            travelers->setText(mergeTravelersCaption(true));
    }
    const QString profilesWord = LookupString(QStringLiteral("TEXT_PROFILES"), QStringLiteral("Profiles"));
    for (const TChkProfiles &entry : std::as_const(m_chkProfiles)) {
        if (entry.ProfileTypes.size() >= types.size())
            continue;
        QStringList words;
        for (QChar type : entry.ProfileTypes)
            words << mergeTypeWord(type);
        QCheckBox *box = SectionBox(entry.Name);
        box->setText(box->text() + QStringLiteral(" (") + words.join(u'/') + u' ' + profilesWord + u' ' + tr("Only")
                     + u')');
    }
}

int TfmMergeProfile::deleteIndex() const
{
    return m_deleteItems->checkedId();
}

// Any index but 1 means deletion, including the -1 of a group with nothing checked. Button ids and
// the stored integer both pass through here, so the inactive choice survives the round trip only
// while amInactive equals 1.
void TfmMergeProfile::SetAfterMerge(int index)
{
    m_mergeSection->AfterMerge = index == 1 ? amInactive : amDelete;
}

// Without an environment the record keeps what the caller put in it. Flags that have no box in
// this run, such as Remarks or Tide Wire without a vendor, are loaded as well, so SaveMergeOptions
// writes them back unchanged.
void TfmMergeProfile::LoadMergeOptions()
{
    if (!m_environment)
        return;
    ProfileDupeCheckerSettings stored;
    m_environment->Options().ReadProfileDupeCheckerSettings(stored);
    TMergeSection &record = *m_mergeSection;
    record.Addresses = stored.MergeAddresses;
    record.Communications = stored.MergeCommunications;
    record.Attachments = stored.MergeAttachments;
    record.Groups = stored.MergeGroups;
    record.PNREntries = stored.MergePNREntries;
    record.Cards = stored.MergeCards;
    record.Passengers = stored.MergePassengers;
    record.Remarks = stored.MergeRemarks;
    record.SpecialDates = stored.MergeSpecialDates;
    record.TidewireProviders = stored.MergeTidewireProviders;
    SetAfterMerge(stored.AfterMerge);
}

void TfmMergeProfile::SaveMergeOptions()
{
    if (!m_environment)
        return;
    const TMergeSection &record = *m_mergeSection;
    ProfileDupeCheckerSettings stored;
    stored.MergeAddresses = record.Addresses;
    stored.MergeCommunications = record.Communications;
    stored.MergeTidewireProviders = record.TidewireProviders;
    stored.MergeSpecialDates = record.SpecialDates;
    stored.MergeRemarks = record.Remarks;
    stored.MergePassengers = record.Passengers;
    stored.MergeCards = record.Cards;
    stored.MergePNREntries = record.PNREntries;
    stored.MergeGroups = record.Groups;
    stored.MergeAttachments = record.Attachments;
    stored.AfterMerge = int(record.AfterMerge);
    m_environment->Options().WriteProfileDupeCheckerSettings(stored);
}

void TfmMergeProfile::readBack(QChar typeCode)
{
    SetAfterMerge(deleteIndex());
    // Forced sections are left out, since their flags were set on show and their boxes are
    // disabled. A box shared by two types is read twice with the same result.
    for (const MergeBoxSpec *spec : mergeSectionsOf(typeCode).chosen) {
        if (const QCheckBox *box = SectionBox(QString::fromLatin1(spec->name)))
            m_mergeSection->*spec->flag = box->isChecked();
    }
}

void TfmMergeProfile::btnOKClick()
{
    if (m_mergeSection) {
        // Has to finish for all types before saving, because SaveMergeOptions takes its values
        // from the record and not from the boxes.
        for (QChar type : std::as_const(m_masterProfileTypes))
            readBack(type);
        // Every master type keeps its choices for the next merge, agents' included.
        if (!m_masterProfileTypes.isEmpty())
            SaveMergeOptions();
    }
    accept();
}
