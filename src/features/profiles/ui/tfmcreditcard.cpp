#include "features/profiles/ui/tfmcreditcard.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/cardnumbers.h"
#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/parentrecordinfo.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmtravelerclone.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/cardexpiryedit.h"
#include "features/profiles/ui/tfmconfirmationmsg.h"
#include "features/profiles/ui/tfrprofcardsdsp.h"
#include "features/reference/client/tdmcardclient.h"
#include "features/reference/client/tdmccnolookupclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/formbuilder.h"
#include "ui/hyperlabel.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

std::function<CreditCardSources()> &cardSourcesProvider()
{
    static std::function<CreditCardSources()> provider;
    return provider;
}

QString ccText(const char *key, const char *text)
{
    return LookupString(QString::fromLatin1(key), QString::fromLatin1(text));
}

const char *const CardTypeCaptions[CreditCardSources::TypeCount][2] = {
    {"TEXT_CREDIT_CARD", "Credit Card"},     {"TEXT_FREQUENT_FLYER", "Frequent Flyer"},
    {"TEXT_HOTEL_PROGRAM", "Hotel Program"}, {"TEXT_CAR_PROGRAM", "Car Program"},
    {"TEXT_CRUISE_PROGRAM", "Cruise Program"}, {"TEXT_OTHER", "Other"},
    {"TEXT_DISCOUNT_CARD", "Discount Card"}};
constexpr int CreditCardIndex = 0;
const QString CCNoColumn = QStringLiteral("CCNO");
const QString NewPassengerText = QStringLiteral("<current new passenger>");

QString cardTextOf(const DataSet &rows, QStringView column)
{
    const Field *field = rows.findField(column);
    return field && !field->isNull() ? field->asString() : QString();
}

void putText(DataSet &rows, QStringView column, const QString &value)
{
    if (Field *field = rows.findField(column)) {
        if (value.isEmpty())
            field->clear();
        else
            field->setAsString(value);
    }
}

/// Selects the item spelled `text` in any case without a change signal; the text as typed when not listed.
void selectQuietly(QComboBox *combo, const QString &text)
{
    const QSignalBlocker quiet(combo);
    const int at = text.isEmpty() ? -1 : combo->findText(text, Qt::MatchFixedString);
    if (at >= 0)
        combo->setCurrentIndex(at);
    else
        combo->setEditText(text);
}

CardTypePrefixes cardPrefixes()
{
    return TdmCCNOLookupClient::CCCodeLookupList().value_or(CardTypePrefixes{});
}

} // namespace

CreditCardSources CreditCardSources::fromCache(TKSCache &cache)
{
    CreditCardSources sources;
    sources.reloadLists = [&cache](CreditCardSources &into) {
        TdmCardClient &cards = cache.dmCard();
        for (int i = 0; i < TypeCount; ++i) {
            into.codes[i] = cards.CodeList(TdmCardClient::Kind(i)).texts();
            into.descriptions[i] = cards.DescList(TdmCardClient::Kind(i)).texts();
        }
    };
    sources.reloadLists(sources);
    sources.listController = cache.hcUserDefine();
    sources.login = &cache.MyLogin();
    sources.enableSecurityCode = cache.GlobalSettings().EnableCCSecurityCode();
    sources.environment = &cache.KSPEnviron();
    return sources;
}

TfmCreditCard::TfmCreditCard(QWidget *parent)
    : TfmRecordBase(parent)
{
    setObjectName(QStringLiteral("fmCreditCard"));
    setWindowTitle(ccText("CARDSCAPTION", "Cards (frequent flyer, credit cards, etc.)"));
    buildForm();
    if (cardSourcesProvider())
        SetSources(cardSourcesProvider()());
}

TfmCreditCard::~TfmCreditCard()
{
    // The profile's travelers go back to the traveler that was current when the card was read.
    if (m_profileDM)
        m_profileDM->RestoreCurrentTraveler(m_rememberedPassNo);
}

void TfmCreditCard::SetSourcesProvider(std::function<CreditCardSources()> provider)
{
    cardSourcesProvider() = std::move(provider);
}

void TfmCreditCard::SetSources(const CreditCardSources &sources)
{
    m_sources = sources;
    for (THyperLabel *label : {hlCardCode, hlCardDescription})
        label->SetMasterControler(m_sources.listController);
    loadCodeLists();
}

int TfmCreditCard::IndexOfCardType(qint64 cardType)
{
    for (int i = 0; i < CreditCardSources::TypeCount; ++i)
        if (CardTypeOfIndex[i] == cardType)
            return i;
    return -1;
}

int TfmCreditCard::CardTypeFromIndex(int index)
{
    return index >= 0 && index < CreditCardSources::TypeCount ? CardTypeOfIndex[index] : -1;
}

void TfmCreditCard::buildForm()
{
    const auto edit = [this](const char *name, int maxLength) {
        auto *line = new QLineEdit(this);
        Named(line, name);
        if (maxLength > 0)
            line->setMaxLength(maxLength);
        return line;
    };
    const auto listLabel = [this](const char *name, const QString &text) {
        auto *label = new THyperLabel(this);
        Named(label, name);
        label->setText(text);
        label->SetBufferID(19);
        label->SetOnMasterReturn([this](THyperLabel *, QStringList &) {
            if (m_sources.reloadLists)
                m_sources.reloadLists(m_sources);
            loadCodeLists();
        });
        return label;
    };

    Panel1 = Named(new QWidget(this), "Panel1");
    lbPassengerName = new QLabel(ccText("TRAVELERTEXT", "Traveler"), Panel1);
    Named(lbPassengerName, "lbPassengerName");
    lbTravelerName = new QLabel(Panel1);
    Named(lbTravelerName, "lbTravelerName");
    cbTraveler = new QComboBox(Panel1);
    Named(cbTraveler, "cbTraveler");
    cbTraveler->setMinimumWidth(240);
    auto *ownerRow = new QHBoxLayout(Panel1);
    ownerRow->setContentsMargins(0, 0, 0, 0);
    ownerRow->addWidget(lbPassengerName);
    ownerRow->addWidget(lbTravelerName);
    ownerRow->addWidget(cbTraveler, 1);
    Panel1->setVisible(false);

    cbCardTypeNew = new QComboBox(this);
    Named(cbCardTypeNew, "cbCardTypeNew");
    for (const auto &caption : CardTypeCaptions)
        cbCardTypeNew->addItem(ccText(caption[0], caption[1]));
    edCardNo = edit("edCardNo", 35);
    connect(edCardNo, &QLineEdit::textEdited, edCardNo, [this](const QString &text) {
        if (text != text.toUpper()) {
            const int at = edCardNo->cursorPosition();
            edCardNo->setText(text.toUpper());
            edCardNo->setCursorPosition(at);
        }
    });
    btnViewFullNumber = new QPushButton(ccText("VIEWFULLNUMBER", "View Full Number"), this);
    Named(btnViewFullNumber, "btnViewFullNumber");
    btnViewFullNumber->setAutoDefault(false);
    btnViewFullNumber->hide();
    lbSecCode = new QLabel(ccText("SECURITYCODE", "Security Code"), this);
    Named(lbSecCode, "lbSecCode");
    edSecCode = edit("edSecCode", 10);
    deExpire = new CardExpiryEdit(this);
    Named(deExpire, "deExpire");
    edNameOnCard = edit("edNameOnCard", 40);
    edIssuedBy = edit("edIssuedBy", 25);
    mmRemarks = new QPlainTextEdit(this);
    Named(mmRemarks, "mmRemarks");
    edAproxMiles = edit("edAproxMiles", 0);
    edCardLimit = edit("edCardLimit", 0);
    hlCardCode = listLabel("hlCardCode", ccText("CARDCODE", "Card Code"));
    cbCardCode = new QComboBox(this);
    Named(cbCardCode, "cbCardCode");
    cbCardCode->setEditable(true);
    cbCardCode->setInsertPolicy(QComboBox::NoInsert);
    hlCardDescription = listLabel("hlCardDescription", ccText("CARDDESCRIPTION", "Card Description"));
    cbCardDescription = new QComboBox(this);
    Named(cbCardDescription, "cbCardDescription");
    cbCardDescription->setEditable(true);
    cbCardDescription->setInsertPolicy(QComboBox::NoInsert);
    cbCardDescription->installEventFilter(this);
    lbMergeToPNR = new QLabel(ccText("MERGETOPNR", "Merge To PNR"), this);
    Named(lbMergeToPNR, "lbMergeToPNR");
    cbMergeToPNR = new QComboBox(this);
    Named(cbMergeToPNR, "cbMergeToPNR");
    cbMergeToPNR->addItems({ccText("TEXT_USE_GLOBAL_PNR_RULE", "Use Global PNR Rule"), ccText("TEXT_ALWAYS", "Always"),
                            ccText("TEXT_OPTIONAL", "Optional")});
    cbMergeToPNR->setCurrentIndex(0);
    btnOk = new QPushButton(ccText("OK", "Ok"), this);
    Named(btnOk, "btnOk");
    btnOk->setDefault(true);
    btnCancel = new QPushButton(ccText("CANCEL", "Cancel"), this);
    Named(btnCancel, "btnCancel");

    auto *grid = new QGridLayout;
    int row = 0;
    const auto addRow = [&grid, &row](QWidget *caption, QWidget *field, QWidget *extra = nullptr) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(field, row, 1);
        if (extra)
            grid->addWidget(extra, row, 2);
        ++row;
    };
    addRow(new QLabel(ccText("CARDTYPE", "Card Type"), this), cbCardTypeNew);
    addRow(new QLabel(ccText("CARDNUMBER", "Card Number"), this), edCardNo, btnViewFullNumber);
    addRow(lbSecCode, edSecCode);
    addRow(new QLabel(ccText("EXPIRATION", "Expiration"), this), deExpire);
    addRow(new QLabel(ccText("NAMEONCARD", "Name on Card"), this), edNameOnCard);
    addRow(hlCardDescription, cbCardDescription);
    addRow(hlCardCode, cbCardCode);
    addRow(new QLabel(ccText("ISSUEDBY", "Issued By"), this), edIssuedBy);
    addRow(new QLabel(ccText("APPROXMILES", "Approx. Miles"), this), edAproxMiles);
    addRow(new QLabel(ccText("CARDLIMIT", "Card Limit"), this), edCardLimit);
    addRow(lbMergeToPNR, cbMergeToPNR);
    addRow(new QLabel(ccText("REMARKS", "Remarks"), this), mmRemarks);
    grid->setColumnMinimumWidth(1, 260);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *column = new QVBoxLayout(this);
    column->addWidget(Panel1);
    column->addLayout(grid);
    column->addLayout(buttons);

    connect(cbCardTypeNew, &QComboBox::currentIndexChanged, this, [this] {
        if (LoadingRecord() > 0)
            return;
        UpdateForType();
        markChanged();
    });
    connect(cbTraveler, &QComboBox::currentIndexChanged, this, [this] {
        if (LoadingRecord() > 0)
            return;
        fillNameOnCard();
        markChanged();
    });
    connect(edCardNo, &QLineEdit::textChanged, this, [this] {
        if (LoadingRecord() == 0)
            m_cardNoChanged = true;
    });
    connect(cbCardCode, &QComboBox::currentTextChanged, this, &TfmCreditCard::codeChanged);
    connect(cbCardDescription, &QComboBox::currentTextChanged, this, &TfmCreditCard::descriptionChanged);
    connect(cbCardDescription, &QComboBox::activated, this, [this] {
        descriptionChanged();
        m_descriptionOverride = true;
    });
    connect(btnViewFullNumber, &QPushButton::clicked, this, [this] {
        try {
            btnViewFullNumberClick();
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
        }
    });
    connect(btnOk, &QPushButton::clicked, this, &TfmCreditCard::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    watchOwnedEdits();
}

void TfmCreditCard::markChanged()
{
    if (LoadingRecord() == 0 && !ReadOnlyMode())
        SetRecordChanged(true);
}

void TfmCreditCard::SetProfileDM(TdmProfileClient *value)
{
    m_profileDM = value;
    LoadTravelerList();
}

void TfmCreditCard::SetParentInfo(TParentRecordInfo *value)
{
    m_parentInfo = value;
    LoadTravelerList();
}

qint64 TfmCreditCard::CCNo() const
{
    if (IsNew())
        throw Exception(QStringLiteral("Cannot get CCNo for new record"));
    return m_ccNo;
}

void TfmCreditCard::SetCCNo(qint64 value)
{
    m_ccNo = value;
    SetIsNew(false);
}

bool TfmCreditCard::ShowTravelerInfo() const
{
    return !Panel1->isHidden();
}

void TfmCreditCard::SetShowTravelerInfo(bool value)
{
    Panel1->setVisible(value);
}

qint64 TfmCreditCard::profileNo() const
{
    if (!m_profileDM || !m_profileDM->GetMainQueryDataset().isActive())
        return -1;
    return m_profileDM->GetMainQueryDataset().fieldByName(ProfilesTables::ProfileCols::ProfileNo).asLargeInt();
}

void TfmCreditCard::LoadTravelerList()
{
    if (!m_profileDM || !m_parentInfo)
        return;
    const QString type = m_profileDM->GetMainQueryDataset().isActive()
                             ? cardTextOf(m_profileDM->GetMainQueryDataset(),
                                 ProfilesTables::ProfileCols::ProfileType_LinkCode)
                             : QString();
    lbPassengerName->setText(type == u"I" || type == u"C" ? ccText("TRAVELERTEXT", "Traveler")
                                                          : ccText("CONTACTTEXT", "Contact"));
    const LoadingScope loading(*this);
    cbTraveler->clear();
    m_travelers.clear();
    m_ownInfos.clear();
    cbTraveler->addItem(QString());
    auto *parentTraveler = dynamic_cast<TPassengerInfo *>(m_parentInfo);
    DataSet &travelers = m_profileDM->dsPassenger();
    if (!travelers.isActive() || travelers.isEmpty())
        return;
    const Field &passNo = travelers.fieldByName(ProfilesTables::PassengerCols::PassengerNo);
    const Field &name = travelers.fieldByName(ProfilesTables::PassengerCols::Name);
    for (int row = 0; row < travelers.recordCount(); ++row) {
        const qint64 number = travelers.valueAt(row, passNo).toLongLong();
        QString text = travelers.valueAt(row, name).toString();
        if (parentTraveler && parentTraveler->RecordNo() == number) {
            // The traveler being typed shows the names typed so far.
            if (parentTraveler->DBFullName() != u"/")
                text = parentTraveler->DBFullName();
            m_travelers[number] = parentTraveler;
        } else {
            auto info = std::make_unique<TPassengerInfo>();
            info->SetRecordNo(number);
            info->SetFirstName(travelers.valueAt(row, travelers.fieldByName(ProfilesTables::PassengerCols::FirstName)).toString());
            info->SetMiddleName(travelers.valueAt(row, travelers.fieldByName(ProfilesTables::PassengerCols::MiddleInit)).toString());
            info->SetLastName(travelers.valueAt(row, travelers.fieldByName(ProfilesTables::PassengerCols::LastName)).toString());
            m_travelers[number] = info.get();
            m_ownInfos.push_back(std::move(info));
        }
        cbTraveler->addItem(text, number);
    }
}

void TfmCreditCard::SelectTraveler(qint64 passNo)
{
    cbTraveler->setCurrentIndex(0);
    for (int i = 1; i < cbTraveler->count(); ++i) {
        if (cbTraveler->itemData(i).toLongLong() == passNo) {
            cbTraveler->setCurrentIndex(i);
            return;
        }
    }
}

qint64 TfmCreditCard::chosenTravelerNo() const
{
    if (cbTraveler->currentIndex() <= 0)
        return -1;
    const QVariant data = cbTraveler->currentData();
    if (!data.isValid() || m_travelers.count(data.toLongLong()) == 0)
        throw Exception(QStringLiteral("cbTraveler not set correctly"));
    return data.toLongLong();
}

void TfmCreditCard::fillNameOnCard()
{
    if (cbTraveler->currentIndex() <= 0) {
        edNameOnCard->clear();
        return;
    }
    const auto found = m_travelers.find(cbTraveler->currentData().toLongLong());
    if (found == m_travelers.end())
        return;
    const QString fullName = found->second->FullName().trimmed();
    if (!fullName.isEmpty() && fullName != NewPassengerText)
        edNameOnCard->setText(fullName);
}

void TfmCreditCard::ClearForm()
{
    TfmRecordBase::ClearForm();
    const LoadingScope loading(*this);
    cbCardTypeNew->setCurrentIndex(CreditCardIndex);
    cbMergeToPNR->setCurrentIndex(0);
    btnViewFullNumber->hide();
    DataSet *rows = RecordDataSet();
    if (!rows && m_profileDM)
        rows = &m_profileDM->dsProfileCCFF();
    if (rows && rows->isActive()) {
        if (const Field *description = rows->findField(ProfilesTables::CardCols::CardDescription))
            cbCardDescription->lineEdit()->setMaxLength(description->size() > 0 ? description->size() : 32767);
        if (const Field *code = rows->findField(ProfilesTables::CardCols::CardCode))
            cbCardCode->lineEdit()->setMaxLength(code->size() > 0 ? code->size() : 32767);
    }
    LoadTravelerList();
    if (auto *traveler = dynamic_cast<TPassengerInfo *>(m_parentInfo))
        SelectTraveler(traveler->RecordNo());
    fillNameOnCard();
    m_cardNoChanged = false;
}

QString TfmCreditCard::currentTypeCaption() const
{
    const int index = cbCardTypeNew->currentIndex();
    return index >= 0 && index < CreditCardSources::TypeCount ? QString::fromLatin1(CardTypeCaptions[index][1]) : QString();
}

void TfmCreditCard::loadCodeLists()
{
    const int index = cbCardTypeNew->currentIndex();
    const bool known = index >= 0 && index < CreditCardSources::TypeCount;
    m_lookingUp = true;
    for (QComboBox *combo : {cbCardCode, cbCardDescription}) {
        const QSignalBlocker quiet(combo);
        const QString current = combo->currentText();
        combo->clear();
        if (known) {
            QStringList items = combo == cbCardCode ? m_sources.codes[index] : m_sources.descriptions[index];
            items.sort(Qt::CaseInsensitive);
            items.removeDuplicates();
            combo->addItems(items);
        }
        selectQuietly(combo, current);
    }
    m_lookingUp = false;
}

void TfmCreditCard::UpdateForType()
{
    loadCodeLists();
    const bool creditCard = cbCardTypeNew->currentIndex() == CreditCardIndex;
    const bool securityCode = creditCard && m_sources.enableSecurityCode;
    lbSecCode->setVisible(securityCode);
    edSecCode->setVisible(securityCode);
    lbMergeToPNR->setVisible(creditCard);
    cbMergeToPNR->setVisible(creditCard);
}

void TfmCreditCard::codeChanged()
{
    if (LoadingRecord() > 0 || m_lookingUp)
        return;
    const int index = cbCardTypeNew->currentIndex();
    QString description;
    if (index >= 0 && index < CreditCardSources::TypeCount) {
        const int at = m_sources.codes[index].indexOf(cbCardCode->currentText());
        if (at >= 0 && at < m_sources.descriptions[index].size())
            description = m_sources.descriptions[index].at(at);
    }
    m_lookingUp = true;
    selectQuietly(cbCardDescription, description);
    m_lookingUp = false;
    markChanged();
}

void TfmCreditCard::descriptionChanged()
{
    if (LoadingRecord() > 0 || m_lookingUp)
        return;
    const int index = cbCardTypeNew->currentIndex();
    if (index < 0 || index >= CreditCardSources::TypeCount)
        return;
    const int at = m_sources.descriptions[index].indexOf(cbCardDescription->currentText());
    if (at < 0 || at >= m_sources.codes[index].size())
        return;
    if (cbCardCode->currentText().isEmpty() || m_codeWasBlank || m_descriptionOverride) {
        m_lookingUp = true;
        selectQuietly(cbCardCode, m_sources.codes[index].at(at));
        m_lookingUp = false;
    }
    markChanged();
    m_descriptionOverride = false;
}

bool TfmCreditCard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cbCardDescription) {
        if (event->type() == QEvent::FocusIn)
            m_codeWasBlank = cbCardCode->currentText().isEmpty();
        else if (event->type() == QEvent::FocusOut)
            m_codeWasBlank = false;
    }
    return TfmRecordBase::eventFilter(watched, event);
}

DataSet *TfmCreditCard::GetDataSetAndScrollToRecord(bool &recordFound)
{
    if (IsNew())
        throw Exception(QStringLiteral("Cannot call FindDataSetAndScrollToRecord on a new record"));
    recordFound = false;
    DataSet *rows = RecordDataSet();
    if (!rows && m_profileDM && m_parentInfo) {
        const bool traveler = dynamic_cast<TPassengerInfo *>(m_parentInfo) != nullptr;
        rows = m_profileDM->GetCCDataSetByParentInfo(traveler ? QStringLiteral("PASSENGER") : QStringLiteral("PROFILE"),
                                                     m_parentInfo->RecordNo(), m_ccNo);
    }
    if (rows && rows->isActive() && !rows->isEmpty())
        recordFound = rows->fieldByName(CCNoColumn).asLargeInt() == m_ccNo || rows->locate(CCNoColumn, {m_ccNo});
    return rows;
}

void TfmCreditCard::ReadDataSetToForm()
{
    const LoadingScope loading(*this);
    if (m_rememberedPassNo == -1 && m_profileDM) {
        DataSet &travelers = m_profileDM->dsPassenger();
        if (travelers.isActive() && !travelers.isEmpty())
            m_rememberedPassNo = travelers.fieldByName(ProfilesTables::PassengerCols::PassengerNo).asLargeInt();
    }
    bool found = false;
    DataSet *row = GetDataSetAndScrollToRecord(found);
    if (!row || !found)
        throw Exception(QStringLiteral("CC dataset or record not found"));

    const Field *link = row->findField(ProfilesTables::CardCols::Passenger_LinkNo);
    if (link && !link->isNull())
        SelectTraveler(link->asLargeInt());
    else
        cbTraveler->setCurrentIndex(0);

    const Field &type = row->fieldByName(ProfilesTables::CardCols::CardType_LinkNo);
    cbCardTypeNew->setCurrentIndex(type.isNull() ? -1 : IndexOfCardType(type.asLargeInt()));
    UpdateForType();
    selectQuietly(cbCardDescription, cardTextOf(*row, ProfilesTables::CardCols::CardDescription));
    selectQuietly(cbCardCode, cardTextOf(*row, ProfilesTables::CardCols::CardCode));
    const Field &merge = row->fieldByName(ProfilesTables::CardCols::MergeToPNR);
    cbMergeToPNR->setCurrentIndex(merge.isNull() || merge.asInteger() < 0 || merge.asInteger() > 2 ? 0 : merge.asInteger());

    const QString stored = cardTextOf(*row, ProfilesTables::CardCols::CCNumber);
    if (!type.isNull() && type.asLargeInt() == 0) {
        const QString decrypted = cardTextOf(*row, u"NumberDecrypt");
        // A number held whole (typed in this session) is shown masked like a stored one.
        edCardNo->setText(stored != decrypted ? stored : MaskCardNumber(decrypted, cardPrefixes()));
        edCardNo->setEnabled(false);
        cbCardTypeNew->setEnabled(false);
        m_fullNumberShowing = false;
        btnViewFullNumber->setVisible(!(m_sources.login && m_sources.login->MaskCreditCardNos()));
    } else {
        edCardNo->setText(stored);
        edCardNo->setEnabled(true);
        cbCardTypeNew->setEnabled(!ReadOnlyMode());
    }
    edSecCode->clear();
    const Field &expiry = row->fieldByName(ProfilesTables::CardCols::ExpDate);
    deExpire->SetDate(expiry.isNull() ? QDate() : expiry.value().toDateTime().date());
    edNameOnCard->setText(cardTextOf(*row, ProfilesTables::CardCols::NameOnAcct));
    edIssuedBy->setText(cardTextOf(*row, ProfilesTables::CardCols::IssuedBy));
    edAproxMiles->setText(cardTextOf(*row, ProfilesTables::CardCols::FFMiles));
    const Field &limit = row->fieldByName(ProfilesTables::CardCols::CardLimit);
    edCardLimit->setText(limit.isNull() ? QString()
                                        : limit.asCurrency().toString().replace(QStringLiteral("."), QLocale().decimalPoint()));
    mmRemarks->setPlainText(cardTextOf(*row, ProfilesTables::CardCols::CardDetails));
    m_cardNoChanged = false;
}

void TfmCreditCard::showEvent(QShowEvent *event)
{
    {
        const LoadingScope loading(*this);
        UpdateForType();
    }
    if (!btnViewFullNumber->text().startsWith(QStringLiteral("« ")))
        btnViewFullNumber->setText(QStringLiteral("« ") + btnViewFullNumber->text());
    TfmRecordBase::showEvent(event);
}

void TfmCreditCard::btnViewFullNumberClick()
{
    if (m_fullNumberShowing)
        return;
    if (m_sources.environment && m_sources.environment->AskViewFullCC) {
        TfmConfirmationMsg confirm(this);
        confirm.lbMsg->setText(
            ccText("VIEWFULLCCQUESTION", "Do you really need to see the full credit card number? ") + u'\n'
            + ccText("VIEWFULLCCNOTE", "To keep customer data safe you should minimize the number of times sensitive "
                                       "data is visible. Keep in mind that your access will be logged."));
        const bool yes = confirm.exec() == QDialog::Accepted;
        if (confirm.chPrompt->isChecked()) {
            m_sources.environment->WorkstationLoadFromReg();
            m_sources.environment->AskViewFullCC = false;
            m_sources.environment->WorkstationSaveToReg();
        }
        if (!yes)
            return;
    }
    bool found = false;
    DataSet *row = GetDataSetAndScrollToRecord(found);
    if (!row || !found)
        throw Exception(QStringLiteral("CC dataset or record not found"));
    const QString held = cardTextOf(*row, u"NumberDecrypt");
    QString number;
    if (m_ccNo > 0 && (held.isEmpty() || held == cardTextOf(*row, ProfilesTables::CardCols::CCNumber))) {
        // A stored card: the server deciphers it for a login with the right and logs the view.
        number = m_profileDM->ViewCardNumber(profileNo(), m_ccNo);
    } else {
        // A number typed in this session is only in memory.
        number = held;
    }
    m_fullNumberShowing = true;
    const LoadingScope loading(*this);
    edCardNo->setText(number);
    edCardNo->setEnabled(!ReadOnlyMode());
}

bool TfmCreditCard::refuse(QWidget *control, const QString &text)
{
    control->setFocus();
    MessagePresenter::instance().showInformation(this, text);
    return false;
}

bool TfmCreditCard::expiryReadable()
{
    try {
        deExpire->Date();
        return true;
    } catch (const Exception &error) {
        // Pressing Ok left the field, and leaving it has just said why.
        if (deExpire->TextRefused() && focusWidget() == deExpire)
            return false;
        return refuse(deExpire, error.message());
    }
}

void TfmCreditCard::btnOkClick()
{
    const QString miles = edAproxMiles->text();
    if (!miles.isEmpty() && std::any_of(miles.cbegin(), miles.cend(), [](QChar c) { return c < u'0' || c > u'9'; })) {
        refuse(edAproxMiles, ccText("INVALIDMILEAGE", "Invalid Mileage value.  Please re-enter a numerical value only."));
        return;
    }
    const QString limit = edCardLimit->text();
    bool limitOk = true;
    if (!limit.isEmpty())
        Currency::fromString(QString(limit).replace(QLocale().decimalPoint(), QStringLiteral(".")), &limitOk);
    if (!limitOk) {
        refuse(edCardLimit,
               ccText("INVALIDCARDLIMIT", "Invalid Card Limit value.  Please re-enter a decimal value only."));
        return;
    }
    if (edCardNo->text().trimmed().isEmpty()) {
        refuse(edCardNo, ccText("CARDNUMBERREQUIRED", "Card number must have a value."));
        return;
    }
    if (!expiryReadable())
        return;
    const bool creditCard = cbCardTypeNew->currentIndex() == CreditCardIndex;
    if (creditCard && deExpire->text().trimmed().isEmpty()) {
        refuse(deExpire, ccText("CCEXPIRATIONREQUIRED", "Expiration date required for credit card entry."));
        return;
    }
    if (creditCard && m_cardNoChanged && !IsValidCardNumber(ExtractCardDigits(edCardNo->text()), true)) {
        const QString question =
            ccText("INVALIDCCNUMBER", "The credit card number entered appears to have a typographical error or it is "
                                      "not a valid credit card.")
            + u'\n' + ccText("CONTINUESAVING", "Do you want to continue saving this record?");
        if (!MessagePresenter::instance().askYesNo(this, question)) {
            edCardNo->setFocus();
            return;
        }
        SetRecordChanged(false);
        accept();
        return;
    }
    if (RecordChanged()) {
        SetRecordChanged(false);
        accept();
    } else {
        reject();
    }
}

void TfmCreditCard::WriteFormToDataSet()
{
    if (!m_profileDM)
        throw Exception(QStringLiteral("CC dataset or record not found"));
    const qint64 chosen = chosenTravelerNo();
    // The card list of the owner chosen in the box.
    const auto targetOf = [this, chosen]() -> DataSet & {
        if (chosen == -1)
            return m_profileDM->dsProfileCCFF();
        DataSet &travelers = m_profileDM->dsPassenger();
        if (!travelers.locate(ProfilesTables::PassengerCols::PassengerNo, {chosen}))
            throw Exception(QStringLiteral("cbTraveler not set correctly"));
        return m_profileDM->dsPassCCFF();
    };
    const QString typed = edCardNo->text();
    DataSet *rows = nullptr;
    if (IsNew()) {
        rows = &targetOf();
        if (!rows->isActive())
            rows->open();
        rows->append();
        putText(*rows, ProfilesTables::CardCols::CCNumber, typed);
        putText(*rows, u"NumberDecrypt", typed);
    } else {
        bool found = false;
        rows = GetDataSetAndScrollToRecord(found);
        if (!rows || !found)
            throw Exception(QStringLiteral("CC dataset or record not found"));
        const Field *link = rows->findField(ProfilesTables::CardCols::Passenger_LinkNo);
        const qint64 owner = link && !link->isNull() ? link->asLargeInt() : -1;
        if (owner == chosen) {
            rows->edit();
            if (m_cardNoChanged) {
                putText(*rows, ProfilesTables::CardCols::CCNumber, typed);
                putText(*rows, u"NumberDecrypt", typed);
            }
        } else {
            // Another owner: the card leaves its list and joins the new owner's with its place kept.
            const QVariant sortNo = rows->fieldByName(ProfilesTables::CardCols::SortNo).value();
            const QString number = m_cardNoChanged ? typed : cardTextOf(*rows, u"NumberDecrypt");
            const QString stored = m_cardNoChanged ? typed : cardTextOf(*rows, ProfilesTables::CardCols::CCNumber);
            rows->deleteRow();
            if (owner != -1 && m_profileDM->dsProfileCCFF().isActive()
                && m_profileDM->dsProfileCCFF().locate(CCNoColumn, {m_ccNo}))
                m_profileDM->dsProfileCCFF().deleteRow();
            rows = &targetOf();
            if (!rows->isActive())
                rows->open();
            rows->append();
            rows->fieldByName(ProfilesTables::CardCols::SortNo).setValue(sortNo);
            putText(*rows, ProfilesTables::CardCols::CCNumber, stored);
            putText(*rows, u"NumberDecrypt", number);
        }
    }
    try {
        if (rows->fieldByName(CCNoColumn).isNull())
            rows->fieldByName(CCNoColumn).setAsLargeInt(GetNextTempRecNo());
        if (chosen != -1)
            rows->fieldByName(ProfilesTables::CardCols::Passenger_LinkNo).setAsLargeInt(chosen);
        else if (Field *profileLink = rows->findField(ProfilesTables::CardCols::Profile_LinkNo); profileLink && profileLink->isNull())
            profileLink->setAsLargeInt(profileNo());
        const int index = cbCardTypeNew->currentIndex();
        rows->fieldByName(ProfilesTables::CardCols::CardType_LinkNo).setAsInteger(CardTypeFromIndex(index));
        putText(*rows, u"CARDTYPEDESC", index >= 0 ? cbCardTypeNew->currentText() : QString());
        putText(*rows, ProfilesTables::CardCols::CardDescription, cbCardDescription->currentText());
        putText(*rows, ProfilesTables::CardCols::CardCode, cbCardCode->currentText());
        rows->fieldByName(ProfilesTables::CardCols::MergeToPNR)
            .setAsInteger(index == CreditCardIndex ? qMax(0, cbMergeToPNR->currentIndex()) : 0);
        // The security code is asked for but never kept.
        const QDate expiry = deExpire->text().trimmed().isEmpty() ? QDate() : deExpire->Date();
        Field &expDate = rows->fieldByName(ProfilesTables::CardCols::ExpDate);
        if (expiry.isValid())
            expDate.setValue(QDateTime(expiry, QTime()));
        else
            expDate.clear();
        putText(*rows, ProfilesTables::CardCols::NameOnAcct, edNameOnCard->text());
        putText(*rows, ProfilesTables::CardCols::IssuedBy, edIssuedBy->text());
        Field &miles = rows->fieldByName(ProfilesTables::CardCols::FFMiles);
        if (edAproxMiles->text().isEmpty())
            miles.clear();
        else
            miles.setAsLargeInt(edAproxMiles->text().toLongLong());
        Field &limit = rows->fieldByName(ProfilesTables::CardCols::CardLimit);
        if (edCardLimit->text().isEmpty())
            limit.clear();
        else
            limit.setAsCurrency(
                Currency::fromString(edCardLimit->text().replace(QLocale().decimalPoint(), QStringLiteral("."))));
        putText(*rows, ProfilesTables::CardCols::CardDetails, mmRemarks->toPlainText());
        rows->post();
    } catch (...) {
        if (rows->state() != DataSetState::Browse)
            rows->cancel();
        throw;
    }
    if (chosen != -1) {
        // The profile's list of every card takes the traveler's cards again.
        m_profileDM->dsPassenger().locate(ProfilesTables::PassengerCols::PassengerNo, {chosen});
        TdmTravelerClone clone;
        clone.CloneCurrentTraveler(*m_profileDM);
        clone.ApplyTravelerCCToProfCC();
    }
}

void TfmCreditCard::SetControlsEnabled(bool enabled)
{
    btnOk->setEnabled(enabled);
    btnCancel->setText(enabled ? ccText("CANCEL", "Cancel") : ccText("CLOSE", "Close"));
    for (QComboBox *combo : {cbTraveler, cbCardTypeNew, cbCardCode, cbCardDescription, cbMergeToPNR})
        combo->setEnabled(enabled);
    for (QLineEdit *edit : {edCardNo, edSecCode, edNameOnCard, edIssuedBy, edAproxMiles, edCardLimit})
        edit->setReadOnly(!enabled);
    deExpire->setReadOnly(!enabled);
    mmRemarks->setReadOnly(!enabled);
}

bool ShowCardForm(QWidget *owner, bool isNew, qint64 ccNo, bool readOnly, TParentRecordInfo *parentInfo,
                  TdmProfileClient *profileDM, DataSet *dataSet)
{
    TfmCreditCard dialog(owner);
    dialog.SetProfileDM(profileDM);
    dialog.SetShowTravelerInfo(dynamic_cast<TProfileInfo *>(parentInfo) || dynamic_cast<TPassengerInfo *>(parentInfo));
    if (isNew)
        dialog.SetIsNew(true);
    else
        dialog.SetCCNo(ccNo);
    dialog.SetReadOnlyMode(readOnly);
    dialog.SetParentInfo(parentInfo);
    dialog.lbTravelerName->hide();
    dialog.cbTraveler->show();
    return dialog.LoadFromDataSet(dataSet, isNew);
}

void RegisterCardDialog(TKSCache &cache)
{
    TfmCreditCard::SetSourcesProvider([&cache] { return CreditCardSources::fromCache(cache); });
    TfrProfCardsDSP::SetCardEditor([](const ProfileCardRequest &request) {
        TProfileInfo profile;
        profile.SetRecordNo(request.profileNo);
        return ShowCardForm(request.owner, request.isNew, request.ccNo, request.readOnly, &profile,
                            request.profileData, request.cards);
    });
}
