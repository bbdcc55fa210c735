/*
 * Builds the communication criteria tab and moves its values between the controls and the query's
 * tab buffer. Two choices steer the rest: the filter type decides the operators and permissions on
 * offer, and the communication type decides which controls show. Each has its own Apply method,
 * which the change handlers call for the user and which the create, clear and load paths call
 * themselves. Those paths hold a LoadingScope, under which the combo handlers return early, so
 * whatever a handler would have done must be called explicitly there.
 */
#include "features/profiles/ui/tfrl3proffiltercommunications2.h"

#include "features/profiles/model/communtabbuffer.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/ui/tfieldopbox.h"
#include "features/profiles/ui/tfrproffiltergeninfo.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "client/tkscache.h"
#include "ui/hyperlabel.h"
#include "ui/messagepresenter.h"
#include "ui/opcombochecklist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Items of the communication type list.
constexpr int kCommPhone = 1;
// These constants are positions in the list from CommTypeCaptions, and SaveToBuffer stores the
// same position. Reordering the captions would therefore change both the layout tests here and the
// meaning of stored criteria.
constexpr int kCommFax = 2;
constexpr int kCommEmail = 3;
// Compared with >=, so item 5 and everything after it is treated as social media. New captions
// that are not social media have to go before it, with this number raised to match.
constexpr int kCommAllSocialMedia = 5;

constexpr int kCommDescriptionBufferId = 7;

// Picks the first operator when a box has no selection, as may happen once its operator list has
// been replaced. A selection that is still valid, for example index 3, is left alone.
void commSelectOpBlank(TFieldOpBox *box)
{
    if (box->currentIndex() < 0)
        box->setCurrentIndex(0);
}

} // namespace

// The controls must exist before the two Apply methods run, because both dereference them without
// a null check. The permission flags still have their true defaults here; DoOnCreateFrame reads
// the real settings later and applies the layout again.
TfrL3ProfFilterCommunications2::TfrL3ProfFilterCommunications2(QWidget *parent) : TfrBaseL3Filter(parent)
{
    setObjectName(QStringLiteral("frL3ProfFilterCommunications2"));
    SetFrameGroupNo(GroupNo);
    buildControls();
    LoadingScope loading(*this);
    ApplyTypeLayout();
    ApplyFilterType();
}

// Creates the controls and connects their signals last, so filling the lists during construction
// reaches none of the handlers connected here. In the grid, column 0 holds captions, column 1
// operators and column 2 onwards values.
void TfrL3ProfFilterCommunications2::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    lblMainFilterType = new QLabel(this);
    cbMainFilterType = new QComboBox(this);
    AddFilterTypeRow(*outer, lblMainFilterType, cbMainFilterType, QStringLiteral("Communication"));

    grCommunications = new QGroupBox(tr("Communications"), this);
    grCommunications->setObjectName(QStringLiteral("grCommunications"));
    outer->addWidget(grCommunications);
    outer->addStretch(1);
    auto *grid = new QGridLayout(grCommunications);

    cbCommType = new QComboBox(grCommunications);
    cbCommType->setObjectName(QStringLiteral("cbCommType"));
    cbCommType->addItems(TfrProfFilterGenInfo::CommTypeCaptions());
    chCommPrimary = new QCheckBox(tr("Primary"), grCommunications);
    chCommPrimary->setObjectName(QStringLiteral("chCommPrimary"));
    grid->addWidget(new QLabel(tr("Type"), grCommunications), 0, 0);
    grid->addWidget(cbCommType, 0, 2);
    grid->addWidget(chCommPrimary, 0, 3);

    lbProfComEntry = new QLabel(tr("Entry"), grCommunications);
    fbCommEntry = new TFieldOpBox(grCommunications);
    fbCommEntry->setObjectName(QStringLiteral("fbCommEntry"));
    edComm1 = new QLineEdit(grCommunications);
    edComm1->setObjectName(QStringLiteral("edComm1"));
    lbPlus = new QLabel(QStringLiteral("+"), grCommunications);
    edCC = new QLineEdit(grCommunications);
    edCC->setObjectName(QStringLiteral("edCC"));
    edCC->setMaxLength(2);
    lbOpenParen = new QLabel(QStringLiteral("("), grCommunications);
    edAC = new QLineEdit(grCommunications);
    edAC->setObjectName(QStringLiteral("edAC"));
    edAC->setMaxLength(4);
    lbCloseParen = new QLabel(QStringLiteral(")"), grCommunications);
    edPS = new QLineEdit(grCommunications);
    edPS->setObjectName(QStringLiteral("edPS"));
    auto *entry = new QHBoxLayout;
    // The entry text and the three number parts share one cell, and ApplyTypeLayout shows one set
    // or the other. The casts give the braced list a single element type, which the range-for
    // needs to deduce it.
    for (QWidget *w : {static_cast<QWidget *>(edComm1), static_cast<QWidget *>(lbPlus), static_cast<QWidget *>(edCC),
                       static_cast<QWidget *>(lbOpenParen), static_cast<QWidget *>(edAC),
                       static_cast<QWidget *>(lbCloseParen), static_cast<QWidget *>(edPS)})
        entry->addWidget(w);
    grid->addWidget(lbProfComEntry, 1, 0);
    grid->addWidget(fbCommEntry, 1, 1);
    grid->addLayout(entry, 1, 2, 1, 2);

    hlDescription = new THyperLabel(grCommunications);
    hlDescription->setText(tr("Description"));
    hlDescription->SetBufferID(kCommDescriptionBufferId);
    // When the label's master list returns, the description list is fetched again so that edits
    // made there appear.
    hlDescription->SetOnMasterReturn([this](THyperLabel *, QStringList &) { ReloadDescriptions(); });
    fbCommDesc1 = new TFieldOpBox(grCommunications);
    fbCommDesc1->setObjectName(QStringLiteral("fbCommDesc1"));
    edCommDesc1 = new TOpComboCheckList(grCommunications);
    edCommDesc1->setObjectName(QStringLiteral("edCommDesc1"));
    edCommDesc1->SetStyle(TOpComboCheckStyle::occsEditList);
    grid->addWidget(hlDescription, 2, 0);
    grid->addWidget(fbCommDesc1, 2, 1);
    grid->addWidget(edCommDesc1, 2, 2, 1, 2);

    lbMarkPermit = new QLabel(tr("Marketing Permission"), grCommunications);
    cbMarkPermit = new QComboBox(grCommunications);
    cbMarkPermit->setObjectName(QStringLiteral("cbMarkPermit"));
    chCommInvalid = new QCheckBox(tr("Invalid"), grCommunications);
    chCommInvalid->setObjectName(QStringLiteral("chCommInvalid"));
    grid->addWidget(lbMarkPermit, 3, 0);
    grid->addWidget(cbMarkPermit, 3, 2);
    grid->addWidget(chCommInvalid, 3, 3);
    fillMarkPermit(true);

    // What the user does; programmatic fills run with the frame loading and leave these alone.
    connect(cbMainFilterType, &QComboBox::currentIndexChanged, this, [this] {
        if (LoadingFrame() > 0)
            return;
        MarkFilterChanged();
        ApplyFilterType();
    });
    connect(cbCommType, &QComboBox::currentIndexChanged, this, [this] {
        if (LoadingFrame() > 0)
            return;
        MarkFilterChanged();
        {
            // The scope keeps the operator change below from running its own handler, so the
            // filter is marked once and the states are updated once, after the scope has closed.
            LoadingScope loading(*this);
            ApplyTypeLayout();
            fbCommEntry->SetFieldOp(foNoOp);
        }
        UpdateControlStates();
    });
    connect(fbCommEntry, &QComboBox::currentIndexChanged, this, [this] {
        if (LoadingFrame() > 0)
            return;
        MarkFilterChanged();
        UpdateControlStates();
    });
    connect(fbCommDesc1, &QComboBox::currentIndexChanged, this, [this] {
        if (LoadingFrame() > 0)
            return;
        MarkFilterChanged();
        UpdateValueBoxForOp(fbCommDesc1, edCommDesc1);
        UpdateControlStates();
    });
    // TOpComboCheckList is itself a QLineEdit, so typing or checking descriptions is reported
    // through the same textChanged signal as the plain edits.
    for (QLineEdit *e : {edComm1, edCC, edAC, edPS, static_cast<QLineEdit *>(edCommDesc1)})
        connect(e, &QLineEdit::textChanged, this, &TfrBaseFilter::MarkFilterChanged);
    connect(cbMarkPermit, &QComboBox::currentIndexChanged, this, &TfrBaseFilter::MarkFilterChanged);
    connect(chCommPrimary, &QCheckBox::toggled, this, &TfrBaseFilter::MarkFilterChanged);
    connect(chCommInvalid, &QCheckBox::toggled, this, &TfrBaseFilter::MarkFilterChanged);
}

void TfrL3ProfFilterCommunications2::DoOnCreateFrame()
{
    SetFrameGroupNo(GroupNo);
    TKSCache *cache = Cache();
    if (cache && cache->hcUserDefine())
        hlDescription->SetMasterControler(cache->hcUserDefine());
    TfrBaseL3Filter::DoOnCreateFrame();
    LoadingScope loading(*this);
    fillMarkPermit(true);
    cbMarkPermit->setCurrentIndex(0);
    // No communication type is selected at first. An index of -1 is neither phone, fax nor social
    // media, so the plain entry shows, and SaveToBuffer stores it as 0.
    cbCommType->setCurrentIndex(-1);
    // The settings must be read before ApplyTypeLayout below, which uses these flags to show or
    // hide the permission. Without a cache they keep their present values.
    if (cache) {
        TKSGlobalSettings &settings = cache->GlobalSettings();
        m_phonePermission = settings.IncPhoneMarkPerm();
        m_faxPermission = settings.IncFAXMarkPerm();
        m_emailPermission = settings.IncEmailMarkPerm();
    }
    ReloadDescriptions();
    fbCommEntry->setCurrentIndex(0);
    fbCommDesc1->setCurrentIndex(0);
    cbMainFilterType->setCurrentIndex(0);
    ApplyTypeLayout();
    ApplyFilterType();
}

void TfrL3ProfFilterCommunications2::ReloadDescriptions()
{
    TKSCache *cache = Cache();
    if (!cache)
        return;
    LoadingScope loading(*this);
    // The text is kept across the change of items, so a description already typed or checked
    // survives a reload.
    const QString text = edCommDesc1->text();
    edCommDesc1->SetItems(cache->dmKSPLookupItems().PhoneDescItemList());
    edCommDesc1->setText(text);
}

void TfrL3ProfFilterCommunications2::Translate()
{
    LoadTranslations(QStringLiteral("frL3ProfFilterCommunications2"));
    TfrBaseL3Filter::Translate();
}

// Rebuilds the permission list as blank, yes and, if withNo is set, no at index 2. The selection
// is lost on the way, so callers set it again afterwards. The scope is needed because clearing and
// filling move the current index.
void TfrL3ProfFilterCommunications2::fillMarkPermit(bool withNo)
{
    LoadingScope loading(*this);
    cbMarkPermit->clear();
    cbMarkPermit->addItems({QString(), tr("Yes (checked)")});
    if (withNo)
        cbMarkPermit->addItem(tr("No (not checked)"));
}

bool TfrL3ProfFilterCommunications2::isPhoneOrFax() const
{
    const int type = cbCommType->currentIndex();
    return type == kCommPhone || type == kCommFax;
}

bool TfrL3ProfFilterCommunications2::isSocialMedia() const
{
    return cbCommType->currentIndex() >= kCommAllSocialMedia;
}

void TfrL3ProfFilterCommunications2::ApplyFilterType()
{
    bool warn = false;
    {
        LoadingScope loading(*this);
        // Read before the list is rebuilt, which would lose it. With "No" (2) selected and the
        // filter type switched to 2, the new list has two entries, so 2 >= 2 resets the choice to
        // blank and raises the warning. "Yes" (1) still fits and is restored; -1 becomes 0.
        const int permit = cbMarkPermit->currentIndex();
        const bool doesNot = cbMainFilterType->currentIndex() == 2;
        fillMarkPermit(!doesNot);
        if (permit >= cbMarkPermit->count()) {
            // "No (not checked)" cannot be asked of records that must not exist.
            cbMarkPermit->setCurrentIndex(0);
            warn = true;
        } else {
            cbMarkPermit->setCurrentIndex(std::max(0, permit));
        }
        // The data kind decides which operators a box offers, so it is set before the blank
        // selection is repaired and before the value boxes and states are worked out from the
        // operators.
        fbCommEntry->SetDataKind(doesNot ? dkString2 : dkString);
        fbCommDesc1->SetDataKind(doesNot ? dkString4 : dkString3);
        commSelectOpBlank(fbCommEntry);
        commSelectOpBlank(fbCommDesc1);
        UpdateValueBoxes();
        UpdateControlStates();
        grCommunications->setVisible(cbMainFilterType->currentIndex() > 0);
    }
    // A filter being loaded takes its own permission next; only the user is told.
    if (warn && LoadingFrame() == 0)
        MessagePresenter::instance().showInformation(
            this, tr("This option has reset some of your filters. Please review your filters."));
}

// Sets visibility and the entry caption from the selected type, without touching any values. It
// has to run again whenever the type or the permission flags change.
void TfrL3ProfFilterCommunications2::ApplyTypeLayout()
{
    const int type = cbCommType->currentIndex();
    const bool phone = isPhoneOrFax();
    const bool social = isSocialMedia();
    lbProfComEntry->setText(social ? tr("User ID") : tr("Entry"));
    chCommPrimary->setVisible(!social);
    fbCommEntry->setVisible(!phone);
    edComm1->setVisible(!phone);
    for (QWidget *w : {static_cast<QWidget *>(edCC), static_cast<QWidget *>(edAC), static_cast<QWidget *>(edPS),
                       static_cast<QWidget *>(lbPlus), static_cast<QWidget *>(lbOpenParen),
                       static_cast<QWidget *>(lbCloseParen)})
        w->setVisible(phone);
    // Each type looks at its own flag: a fax (2) with m_faxPermission off hides the permission
    // even when phones have it on. Other types never show it.
    const bool permission = (type == kCommPhone && m_phonePermission) || (type == kCommFax && m_faxPermission)
                            || (type == kCommEmail && m_emailPermission);
    lbMarkPermit->setVisible(permission);
    cbMarkPermit->setVisible(permission);
    chCommInvalid->setVisible(type == kCommEmail);
}

void TfrL3ProfFilterCommunications2::UpdateValueBoxes()
{
    UpdateValueBoxForOp(fbCommDesc1, edCommDesc1);
}

void TfrL3ProfFilterCommunications2::UpdateControlStates()
{
    SetReadOnlyByOp(fbCommDesc1, {edCommDesc1});
    SetReadOnlyByOp(fbCommEntry, {edComm1});
    ClearInactiveValues();
}

// The filter type goes back to 0 first, so ApplyFilterType restores the full permission list
// before its selection is cleared. The operators are reset after that, which is why the value
// boxes and states are updated once more at the end.
void TfrL3ProfFilterCommunications2::ClearFrame()
{
    TfrBaseL3Filter::ClearFrame();
    LoadingScope loading(*this);
    cbMainFilterType->setCurrentIndex(0);
    ApplyFilterType();
    cbCommType->setCurrentIndex(0);
    cbMarkPermit->setCurrentIndex(0);
    chCommPrimary->setChecked(false);
    chCommInvalid->setChecked(false);
    for (QLineEdit *e : {edComm1, static_cast<QLineEdit *>(edCommDesc1), edCC, edAC, edPS})
        e->clear();
    fbCommEntry->SetFieldOp(foNoOp);
    fbCommDesc1->SetFieldOp(foNoOp);
    ApplyTypeLayout();
    UpdateValueBoxes();
    UpdateControlStates();
}

void TfrL3ProfFilterCommunications2::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    // The cast yields null when the buffer is absent or of another class, and then nothing is
    // written.
    auto *tab = dynamic_cast<TCommunTabBuffer2 *>(buffer.GetTabBufferByClass(QStringLiteral("TCommunTabBuffer2")));
    if (!tab)
        return;
    // A combo without a selection reports -1; it is stored as 0, as are the filter type and the
    // permission below.
    const int type = std::max(0, cbCommType->currentIndex());
    tab->mainFilterType = std::max(0, cbMainFilterType->currentIndex());
    tab->commType = type;
    tab->commPrimary = chCommPrimary->isChecked();
    tab->comm1 = edComm1->text();
    tab->commDesc1 = edCommDesc1->text();
    tab->cc = edCC->text();
    tab->ac = edAC->text();
    tab->ps = edPS->text();
    tab->commDescOp = fbCommDesc1->GetFieldOp();
    tab->commEntryOp = fbCommEntry->GetFieldOp();
    // The permission is a criterion of phones, faxes and e-mail addresses only.
    const bool permissionType = type == kCommPhone || type == kCommFax || type == kCommEmail;
    tab->markPermit = permissionType ? std::max(0, cbMarkPermit->currentIndex()) : 0;
    tab->commInvalid = chCommInvalid->isChecked();
}

// The order matters: the filter type fixes the operators and the length of the permission list,
// and the communication type fixes whether the permission shows, so both are applied before the
// values that depend on them. Stored indexes outside a list fall back to 0.
void TfrL3ProfFilterCommunications2::LoadFromBuffer(TManagerQueryBuffer &buffer)
{
    auto *tab = dynamic_cast<TCommunTabBuffer2 *>(buffer.GetTabBufferByClass(QStringLiteral("TCommunTabBuffer2")));
    if (!tab)
        return;
    LoadingScope loading(*this);
    cbMainFilterType->setCurrentIndex(tab->mainFilterType >= 0 && tab->mainFilterType <= 2 ? tab->mainFilterType : 0);
    ApplyFilterType();
    cbCommType->setCurrentIndex(tab->commType >= 0 && tab->commType < cbCommType->count() ? tab->commType : 0);
    ApplyTypeLayout();
    // isHidden() reports whether this combo itself was hidden by ApplyTypeLayout. isVisible()
    // would also be false while the tab or the group is not on screen, and would drop a valid
    // permission. A stored 2 under filter type 2 also becomes 0, since that list ends at 1.
    const int permit = cbMarkPermit->isHidden() ? 0 : tab->markPermit;
    cbMarkPermit->setCurrentIndex(permit >= 0 && permit < cbMarkPermit->count() ? permit : 0);
    chCommPrimary->setChecked(tab->commPrimary);
    chCommInvalid->setChecked(tab->commInvalid);
    edComm1->setText(tab->comm1);
    edCommDesc1->setText(tab->commDesc1);
    edCC->setText(tab->cc);
    edAC->setText(tab->ac);
    edPS->setText(tab->ps);
    fbCommDesc1->SetFieldOp(tab->commDescOp);
    fbCommEntry->SetFieldOp(tab->commEntryOp);
    // Run once texts and operators are both in place, because the value box and the read-only
    // states follow the loaded operators.
    UpdateValueBoxes();
    UpdateControlStates();
}
