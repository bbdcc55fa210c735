#include "features/profiles/ui/tfrproffiltercards.h"

#include "features/profiles/model/cardstabbuffer.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/model/tabbufferfuncs.h"
#include "features/query/ui/proffilterframes.h"
#include "features/query/ui/saveviewdatasetfuncs.h"
#include "features/reference/client/tdmcardclient.h"
#include "features/reference/client/tdmccnolookupclient.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "util/displaytexts.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"

#include "data/cardnumbers.h"
#include "data/dataset/dataset.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>

#include <array>

namespace SV = SaveViewDatasetFuncs;

namespace {


/// The card types in the order of the type list (after its empty first item), with their resource keys.
struct CardKind
{
    const char *key;
    const char *text;
    TdmCardClient::Kind kind;
};
constexpr std::array<CardKind, 7> kCardKinds{{
    {"CREDITCARDTEXT", "Credit Card", TdmCardClient::Kind::CreditCard},
    {"FREQUENTFLYERTEXT", "Frequent Flyer", TdmCardClient::Kind::FrequentFlyer},
    {"HOTELPROGRAMTEXT", "Hotel Program", TdmCardClient::Kind::HotelProgram},
    {"CARPROGRAMTEXT", "Car Program", TdmCardClient::Kind::CarProgram},
    {"CRUISEPROGRAMTEXT", "Cruise Program", TdmCardClient::Kind::CruiseProgram},
    {"OTHERCARDTEXT", "Other", TdmCardClient::Kind::Other},
    {"DISCOUNTCARDTEXT", "Discount Card", TdmCardClient::Kind::DiscountCard},
}};

QString kindText(const CardKind &kind)
{
    return LookupString(QLatin1String(kind.key), QLatin1String(kind.text));
}


/// A whole number of hundredths as the buffer's amount text in currency units, without a binary fraction.
QString hundredthsText(qint64 hundredths)
{
    const QLocale locale;
    const bool negative = hundredths < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(hundredths) : quint64(hundredths);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) + locale.decimalPoint()
        + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

/// Replaces the combo's items by `lists` joined and sorted; the typed text stays as it was.
void refill(QComboBox *combo, const std::vector<const LookupList *> &lists)
{
    LookupList joined;
    joined.setSorted(true);
    for (const LookupList *list : lists)
        for (const LookupList::Item &item : *list)
            joined.add(item.text, item.object);
    const QString text = combo->currentText();
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const LookupList::Item &item : joined)
        combo->addItem(item.text, item.object);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

void setText(QLineEdit *edit, const QString &text)
{
    if (auto *own = qobject_cast<TBaseEdit *>(edit))
        own->SetEditText(text);
    else
        edit->setText(text);
}

void dateToEdit(const TabValues::Date &date, TVlDateEdit *edit)
{
    if (date.text.isEmpty() || date.text.startsWith(u'='))
        edit->SetEditText(date.text);
    else
        edit->SetDate(date.DateValue());
}

void editToDate(TVlDateEdit *edit, TabValues::Date &date)
{
    const QString text = edit->text().trimmed();
    if (text.isEmpty() || text.startsWith(u'=')) {
        date.text = text;
        date.dayNumber = 0;
    } else {
        date.SetDate(edit->Date());
    }
}

} // namespace

TfrProfFilterCards::TfrProfFilterCards(QWidget *parent)
    : TfrBaseFilter(parent), lbCardType(new QLabel(this)), cbCardType(new QComboBox(this)),
      lbCardDescription(new QLabel(this)), cbCardDescription(new QComboBox(this)), lbCardNumber(new QLabel(this)),
      edCardNumber(new QLineEdit(this)), lbExpire(new QLabel(this)), deExpireFrom(new TVlDateEdit(this)),
      deExpireTo(new TVlDateEdit(this)), lbNameOnCard(new QLabel(this)), edNameOnCard(new QLineEdit(this)),
      lbAproxMiles(new QLabel(this)), edAproxMilesFrom(new TNumEdit(this)), edAproxMilesTo(new TNumEdit(this)),
      lbCardLimit(new QLabel(this)), edCardLimitFrom(new TDecimalEdit(this)), edCardLimitTo(new TDecimalEdit(this)),
      lbIssuedBy(new QLabel(this)), edIssuedBy(new QLineEdit(this)), lbCardCode(new QLabel(this)),
      cbCardCode(new QComboBox(this))
{
    setObjectName(QStringLiteral("frProfFilterCards"));
    SetFrameGroupNo(2000);
    const struct
    {
        QLabel *label;
        const char *labelName;
        const char *caption;
        QWidget *control;
        QWidget *secondControl;
    } rows[] = {
        {lbCardType, "lbCardType", "Card Type", cbCardType, nullptr},
        {lbCardCode, "lbCardCode", "Card Code", cbCardCode, nullptr},
        {lbCardDescription, "lbCardDescription", "Card Description", cbCardDescription, nullptr},
        {lbCardNumber, "lbCardNumber", "Card Number", edCardNumber, nullptr},
        {lbExpire, "lbExpire", "Expiration", deExpireFrom, deExpireTo},
        {lbIssuedBy, "lbIssuedBy", "Issued By", edIssuedBy, nullptr},
        {lbNameOnCard, "lbNameOnCard", "Name on Card", edNameOnCard, nullptr},
        {lbAproxMiles, "lbAproxMiles", "Approx. Miles", edAproxMilesFrom, edAproxMilesTo},
        {lbCardLimit, "lbCardLimit", "Card Limit", edCardLimitFrom, edCardLimitTo},
    };
    auto *grid = new QGridLayout(this);
    int line = 0;
    for (const auto &r : rows) {
        r.label->setObjectName(QLatin1String(r.labelName));
        r.label->setText(QLatin1String(r.caption));
        r.label->setBuddy(r.control);
        grid->addWidget(r.label, line, 0);
        grid->addWidget(r.control, line, 1);
        if (r.secondControl)
            grid->addWidget(r.secondControl, line, 2);
        ++line;
    }
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(line, 1);

    const struct
    {
        QWidget *control;
        const char *name;
        int tag;
    } controls[] = {{cbCardType, "cbCardType", 1},         {cbCardDescription, "cbCardDescription", 2},
                    {edCardNumber, "edCardNumber", 4},     {deExpireFrom, "deExpireFrom", 5},
                    {deExpireTo, "deExpireTo", 6},         {edNameOnCard, "edNameOnCard", 7},
                    {edAproxMilesFrom, "edAproxMilesFrom", 8}, {edAproxMilesTo, "edAproxMilesTo", 9},
                    {edCardLimitFrom, "edCardLimitFrom", 10},  {edCardLimitTo, "edCardLimitTo", 11},
                    {edIssuedBy, "edIssuedBy", 12},        {cbCardCode, "cbCardCode", 13}};
    for (const auto &c : controls) {
        c.control->setObjectName(QLatin1String(c.name));
        SV::SetControlTag(c.control, c.tag);
    }

    cbCardType->setEditable(false);
    cbCardDescription->setEditable(true);
    cbCardDescription->lineEdit()->setMaxLength(25);
    cbCardCode->setEditable(true);
    cbCardCode->lineEdit()->setMaxLength(8);
    edCardNumber->setMaxLength(35);
    edNameOnCard->setMaxLength(40);
    edIssuedBy->setMaxLength(25);
    for (TNumEdit *miles : {edAproxMilesFrom, edAproxMilesTo})
        miles->setMaxLength(7);
    for (TDecimalEdit *limit : {edCardLimitFrom, edCardLimitTo}) {
        limit->SetDecimals(2);
        limit->SetBlankZero(true);
    }
    // Card numbers are typed in upper case.
    connect(edCardNumber, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text != text.toUpper()) {
            const int at = edCardNumber->cursorPosition();
            edCardNumber->setText(text.toUpper());
            edCardNumber->setCursorPosition(at);
        }
    });

    connect(cbCardType, &QComboBox::currentIndexChanged, this, [this] { cardTypeChanged(); });
    for (QComboBox *combo : {cbCardCode, cbCardDescription})
        connect(combo, &QComboBox::currentTextChanged, this, &TfrBaseFilter::MarkFilterChanged);
    for (QLineEdit *edit : std::initializer_list<QLineEdit *>{edCardNumber, deExpireFrom, deExpireTo, edNameOnCard,
                                                             edAproxMilesFrom, edAproxMilesTo, edCardLimitFrom,
                                                             edCardLimitTo, edIssuedBy})
        connect(edit, &QLineEdit::textChanged, this, &TfrBaseFilter::MarkFilterChanged);
}

void TfrProfFilterCards::DoOnCreateFrame()
{
    TfrBaseFilter::DoOnCreateFrame();
    const LoadingScope loading(*this);
    SetFrameGroupNo(2000);
    fillTypes();
    UpdateCardLists();
}

void TfrProfFilterCards::fillTypes()
{
    const QSignalBlocker quiet(cbCardType);
    const int at = cbCardType->currentIndex();
    cbCardType->clear();
    cbCardType->addItem(QString(), -1);
    for (int i = 0; i < int(kCardKinds.size()); ++i)
        cbCardType->addItem(kindText(kCardKinds[std::size_t(i)]), Display_Cardtype::CardTypeFromIndex(i));
    cbCardType->setCurrentIndex(at > 0 ? at : 0);
}

void TfrProfFilterCards::Translate()
{
    LoadTranslations();
    if (cbCardType->count() > 0)
        fillTypes();
}

void TfrProfFilterCards::cardTypeChanged()
{
    MarkFilterChanged();
    // A load refreshes the lists once it has read every control, keeping what it read.
    if (LoadingFrame() == 0)
        UpdateCardLists();
}

int TfrProfFilterCards::SelectedCardType() const
{
    return cbCardType->currentIndex() > 0 ? cbCardType->currentData().toInt() : -1;
}

void TfrProfFilterCards::UpdateCardLists()
{
    refreshLists(true);
}

void TfrProfFilterCards::refreshLists(bool clearUnknown)
{
    TKSCache *cache = Cache();
    if (!cache)
        return;
    const TdmCardClient &cards = cache->dmCard();
    const int at = cbCardType->currentIndex();
    if (at <= 0) {
        std::vector<const LookupList *> codes;
        std::vector<const LookupList *> descriptions;
        for (const CardKind &kind : kCardKinds) {
            codes.push_back(&cards.CodeList(kind.kind));
            descriptions.push_back(&cards.DescList(kind.kind));
        }
        refill(cbCardCode, codes);
        refill(cbCardDescription, descriptions);
        return;
    }
    const CardKind &kind = kCardKinds[std::size_t(at - 1)];
    const auto keepKnown = [](QComboBox *combo, const LookupList &list) {
        if (!combo->currentText().isEmpty() && list.indexOf(combo->currentText()) < 0) {
            const QSignalBlocker quiet(combo);
            combo->setCurrentIndex(-1);
            combo->setEditText(QString());
        }
    };
    if (clearUnknown) {
        keepKnown(cbCardCode, cards.CodeList(kind.kind));
        keepKnown(cbCardDescription, cards.DescList(kind.kind));
    }
    refill(cbCardCode, {&cards.CodeList(kind.kind)});
    refill(cbCardDescription, {&cards.DescList(kind.kind)});
}

void TfrProfFilterCards::ClearFrame()
{
    TfrBaseFilter::ClearFrame();
    {
        const QSignalBlocker quiet(cbCardType);
        cbCardType->setCurrentIndex(cbCardType->count() > 0 ? 0 : -1);
    }
    for (QComboBox *combo : {cbCardCode, cbCardDescription}) {
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    for (QLineEdit *edit : std::initializer_list<QLineEdit *>{edCardNumber, deExpireFrom, deExpireTo, edNameOnCard,
                                                             edAproxMilesFrom, edAproxMilesTo, edCardLimitFrom,
                                                             edCardLimitTo, edIssuedBy})
        setText(edit, QString());
}

QString TfrProfFilterCards::MaskedCardNumber() const
{
    const QString typed = edCardNumber->text();
    return MaskCardNumber(typed, TdmCCNOLookupClient::CCCodeLookupList().value_or(CardTypePrefixes{}));
}

void TfrProfFilterCards::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    TCardsTabBuffer2 &tab = ProfFilterFrames::TabOf<TCardsTabBuffer2>(buffer, QStringLiteral("TCardsTabBuffer2"));
    const auto combo = [](QComboBox *box, TFieldOperation op, qint64 recNo, TabValues::OpCombo &value,
                          TabValues::Op &fieldOp) {
        value.Reset();
        const QString text = box->currentText();
        fieldOp.op = text.isEmpty() ? foNoOp : op;
        if (!text.isEmpty())
            value.Add(text, recNo);
    };
    const auto line = [](QLineEdit *edit, TFieldOperation op, TabValues::Text &value, TabValues::Op &fieldOp) {
        value.text = edit->text();
        fieldOp.op = value.text.isEmpty() ? foNoOp : op;
    };

    // 1. card type: none for the empty item.
    tab.cbCardType.Reset();
    tab.fbCardType.op = foNoOp;
    if (SelectedCardType() >= 0) {
        tab.cbCardType.Add(cbCardType->currentText(), SelectedCardType());
        tab.fbCardType.op = foEqual;
    }
    // 2. card code: the id of the listed code of that text, -1 for a code in no list.
    const int codeAt = cbCardCode->findText(cbCardCode->currentText(), Qt::MatchFixedString);
    combo(cbCardCode, foEqual, codeAt >= 0 ? cbCardCode->itemData(codeAt).toLongLong() : -1, tab.cbCardCode,
          tab.fbCardCode);
    // 3. card description.
    combo(cbCardDescription, foStartsWith, -1, tab.cbCardDescription, tab.fbCardDescription);
    // 4. card number: matched from its start.
    line(edCardNumber, foStartsWith, tab.edCardNumber, tab.fbCardNumber);
    // 5. expiration.
    editToDate(deExpireFrom, tab.deExpireFrom);
    editToDate(deExpireTo, tab.deExpireTo);
    tab.fbExpire.op = deExpireFrom->text().trimmed().isEmpty() && deExpireTo->text().trimmed().isEmpty() ? foNoOp
                                                                                                        : foEqual;
    // 6. issued by, name on card.
    line(edIssuedBy, foStartsWith, tab.edIssuedBy, tab.fbIssuedBy);
    line(edNameOnCard, foStartsWith, tab.edNameOnCard, tab.fbNameOnCard);
    // 7. approximate miles.
    for (auto [edit, value] : {std::pair{edAproxMilesFrom, &tab.edAproxMilesFrom},
                               std::pair{edAproxMilesTo, &tab.edAproxMilesTo}})
        value->text = edit->text().isEmpty() ? QString() : QString::number(edit->Value());
    tab.fbAproxMiles.op = edAproxMilesFrom->text().isEmpty() && edAproxMilesTo->text().isEmpty() ? foNoOp : foEqual;
    // 8. card limit: the edits hold hundredths, the buffer currency units.
    for (auto [edit, value] : {std::pair{edCardLimitFrom, &tab.edCardLimitFrom},
                               std::pair{edCardLimitTo, &tab.edCardLimitTo}})
        value->text = edit->text().isEmpty() ? QString() : hundredthsText(edit->Value());
    tab.fbCardLimit.op = edCardLimitFrom->text().isEmpty() && edCardLimitTo->text().isEmpty() ? foNoOp : foEqual;
    // 9. the tab takes part when it has a criterion.
    QStringList lines;
    FiltersToStrings(lines);
    tab.cbMainFilterType.value = lines.isEmpty() ? 0 : 1;
}

void TfrProfFilterCards::LoadFromBuffer(TManagerQueryBuffer &buffer)
{
    const LoadingScope loading(*this);
    TCardsTabBuffer2 &tab = ProfFilterFrames::TabOf<TCardsTabBuffer2>(buffer, QStringLiteral("TCardsTabBuffer2"));
    {
        const QSignalBlocker quiet(cbCardType);
        const QString type = tab.cbCardType.entries.isEmpty() ? QString() : tab.cbCardType.entries.first().text;
        const int at = type.isEmpty() ? 0 : cbCardType->findText(type, Qt::MatchFixedString);
        cbCardType->setCurrentIndex(at >= 0 ? at : 0);
    }
    dateToEdit(tab.deExpireFrom, deExpireFrom);
    dateToEdit(tab.deExpireTo, deExpireTo);
    for (auto [combo, value] : {std::pair{cbCardCode, &tab.cbCardCode},
                                std::pair{cbCardDescription, &tab.cbCardDescription}}) {
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(-1);
        combo->setEditText(value->Text());
    }
    setText(edCardNumber, tab.edCardNumber.text);
    setText(edIssuedBy, tab.edIssuedBy.text);
    setText(edNameOnCard, tab.edNameOnCard.text);
    setText(edAproxMilesFrom, tab.edAproxMilesFrom.text);
    setText(edAproxMilesTo, tab.edAproxMilesTo.text);
    setText(edCardLimitFrom, tab.edCardLimitFrom.text);
    setText(edCardLimitTo, tab.edCardLimitTo.text);
    // A loaded criterion is kept even when the type's list lacks it (a description is matched by its start).
    refreshLists(false);
}

void TfrProfFilterCards::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo)
{
    const auto id = [this](QWidget *control) { return FrameGroupNo() + SV::ControlTag(control); };
    // A drop-down with only its empty item chosen stands for no card type.
    if (cbCardType->currentIndex() > 0)
        SV::SaveControlToView(*cbCardType, controls, dialogLinkNo, id(cbCardType));
    SV::SaveControlToView(*cbCardCode, controls, dialogLinkNo, id(cbCardCode));
    SV::SaveControlToView(*cbCardDescription, controls, dialogLinkNo, id(cbCardDescription));
    if (!edCardNumber->text().isEmpty())
        SV::WriteViewControlText(controls, edCardNumber->objectName().toUpper(), dialogLinkNo, id(edCardNumber),
                                 MaskedCardNumber());
    SV::SaveControlToView(*deExpireFrom, controls, dialogLinkNo, id(deExpireFrom));
    SV::SaveControlToView(*deExpireTo, controls, dialogLinkNo, id(deExpireTo));
    SV::SaveControlToView(*edNameOnCard, controls, dialogLinkNo, id(edNameOnCard));
    SV::SaveControlToView(*edAproxMilesFrom, controls, dialogLinkNo, id(edAproxMilesFrom));
    SV::SaveControlToView(*edAproxMilesTo, controls, dialogLinkNo, id(edAproxMilesTo));
    SV::SaveControlToView(*edCardLimitFrom, controls, dialogLinkNo, id(edCardLimitFrom));
    SV::SaveControlToView(*edCardLimitTo, controls, dialogLinkNo, id(edCardLimitTo));
    SV::SaveControlToView(*edIssuedBy, controls, dialogLinkNo, id(edIssuedBy));
}

void TfrProfFilterCards::ReadControlsFromDataSet(DataSet &controls)
{
    const int group = FrameGroupNo();
    ReadControlRows(controls, [&](int tag) {
        switch (tag) {
        case 1:
            SV::LoadControlFromView(*cbCardType, controls, group);
            break;
        case 2:
            SV::LoadControlFromView(*cbCardDescription, controls, group);
            break;
        case 13:
            SV::LoadControlFromView(*cbCardCode, controls, group);
            break;
        case 4:
            SV::LoadControlFromView(*edCardNumber, controls, group);
            break;
        case 7:
            SV::LoadControlFromView(*edNameOnCard, controls, group);
            break;
        case 12:
            SV::LoadControlFromView(*edIssuedBy, controls, group);
            break;
        case 5:
            SV::LoadControlFromView(*deExpireFrom, controls, group);
            break;
        case 6:
            SV::LoadControlFromView(*deExpireTo, controls, group);
            break;
        case 8:
            SV::LoadControlFromView(*edAproxMilesFrom, controls, group);
            break;
        case 9:
            SV::LoadControlFromView(*edAproxMilesTo, controls, group);
            break;
        case 10:
            SV::LoadControlFromView(*edCardLimitFrom, controls, group);
            break;
        case 11:
            SV::LoadControlFromView(*edCardLimitTo, controls, group);
            break;
        default:
            break;
        }
    });
    const LoadingScope loading(*this);
    refreshLists(false);
}

void TfrProfFilterCards::FiltersToStrings(QStringList &lines)
{
    namespace F = TabBufferFuncs;
    const qsizetype start = lines.size();
    const auto add = [&](const QString &line) {
        if (!line.isEmpty())
            lines << line;
    };
    if (cbCardType->currentIndex() > 0)
        add(F::EqualToSummaryNoQuotes(lbCardType->text(), cbCardType->currentText()));
    if (!cbCardCode->currentText().isEmpty())
        add(F::EqualToSummary(lbCardCode->text(), cbCardCode->currentText()));
    if (!cbCardDescription->currentText().isEmpty())
        add(F::StartsWithSummary(lbCardDescription->text(), cbCardDescription->currentText()));
    if (!edCardNumber->text().isEmpty())
        add(F::EqualToSummary(lbCardNumber->text(), MaskedCardNumber()));
    const auto dateOf = [](TVlDateEdit *edit) {
        return [edit](const QString &) { return edit->Date(); };
    };
    const QString expireFrom = F::DateValueText(deExpireFrom->text().trimmed(), dateOf(deExpireFrom));
    const QString expireTo = F::DateValueText(deExpireTo->text().trimmed(), dateOf(deExpireTo));
    add(F::RangeSummary(lbExpire->text(), expireFrom, expireTo));
    if (!edIssuedBy->text().isEmpty())
        add(F::StartsWithSummary(lbIssuedBy->text(), edIssuedBy->text()));
    if (!edNameOnCard->text().isEmpty())
        add(F::StartsWithSummary(lbNameOnCard->text(), edNameOnCard->text()));
    add(F::RangeSummary(lbAproxMiles->text(), edAproxMilesFrom->text(), edAproxMilesTo->text()));
    add(F::RangeSummary(lbCardLimit->text(), edCardLimitFrom->text(), edCardLimitTo->text()));
    ProfFilterFrames::FrameLines(lines, start, LookupString(QStringLiteral("CARDSTABTEXT"), QStringLiteral("Cards")));
}
