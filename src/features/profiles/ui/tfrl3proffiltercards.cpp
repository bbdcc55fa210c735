/*
 * Edits the card criteria of a profile query and moves them between the controls and the
 * TCardsTabBuffer2 of a query buffer. The main filter type sets the kind of operators each box
 * works with, the operators lock or free the value fields, and the card type decides which codes
 * and descriptions are listed. The handlers, ClearFrame and LoadFromBuffer keep these in step
 * through ApplyFilterType, BuildCardLists and UpdateControlStates. A load must follow a fixed
 * order: filter type, card type, remaining values, then operators.
 */
#include "features/profiles/ui/tfrl3proffiltercards.h"

#include "data/cardnumbers.h"
#include "features/profiles/model/cardstabbuffer.h"
#include "features/query/ui/filterframelayout.h"
#include "features/query/ui/proffilterframes.h"
#include "features/query/ui/tabvaluecontrols.h"
#include "features/query/ui/tfieldopbox.h"
#include "features/query/ui/uppercaseinput.h"
#include "features/reference/client/tdmcardclient.h"
#include "client/tkscache.h"
#include "ui/opcombochecklist.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include <array>

namespace {

using CardsKind = TdmCardClient::Kind;

// One card type. The translated caption is both what the type list shows and what BuildCardLists
// compares the typed text with, so it has to be unique among the rows.
struct CardsTypeItem
{
    const char *caption;
    // Not the row's position: Cruise Program is 5 but stands before Other, which is 4.
    qint64 object;
    CardsKind kind;
    /// The caption of the type's group in the lists of every type.
    const char *group;
};

// In the order the type list shows them; the objects are the stored card type numbers.
constexpr std::array<CardsTypeItem, 7> CardsTypes{{
    {"Credit Card", 0, CardsKind::CreditCard, "Credit Card"},
    {"Frequent Flyer", 1, CardsKind::FrequentFlyer, "Frequent Flyer"},
    {"Hotel Program", 2, CardsKind::HotelProgram, "Hotel Program"},
    {"Car Program", 3, CardsKind::CarProgram, "Car Program"},
    {"Cruise Program", 5, CardsKind::CruiseProgram, "Cruise Program"},
    {"Other", 4, CardsKind::Other, "Other Cards"},
    {"Discount Card", 7, CardsKind::DiscountCard, "Discount Card"},
}};

// The lists of every type follow this order of groups.
constexpr std::array<CardsKind, 7> CardsGroupOrder{CardsKind::CreditCard,    CardsKind::FrequentFlyer,
                                                  CardsKind::HotelProgram,  CardsKind::CarProgram,
                                                  CardsKind::CruiseProgram, CardsKind::Other,
                                                  CardsKind::DiscountCard};

const CardsTypeItem &cardsTypeOf(CardsKind kind)
{
    for (const CardsTypeItem &item : CardsTypes)
        if (item.kind == kind)
            return item;
    // Gives the reference something to refer to; it is not reached while each kind in
    // CardsGroupOrder has a row in CardsTypes.
    return CardsTypes.front();
}

LookupList cardsSorted(const LookupList &items)
{
    // Sorts a copy, because the lists are handed over as const references.
    LookupList sorted = items;
    sorted.setSorted(true);
    return sorted;
}

/// The values of an op-combo list, each with the object of the list item of the same text (-1 for a typed one).
void cardsToValue(const TOpComboCheckList &combo, TabValues::OpCombo &value)
{
    value.Reset();
    const bool many = combo.Mode() == TComboCheckMode::ccmCheckListComboBox;
    value.mode = many ? 1 : 0;
    const QString text = combo.text().trimmed();
    // A check list yields one entry for each value in its text, a plain combo its whole trimmed
    // text as a single entry. Blank text leaves the value without entries.
    const QStringList entries = many ? TOpComboCheckList::ReadValueList(text) : QStringList{text};
    for (const QString &entry : entries) {
        if (entry.isEmpty())
            continue;
        const qsizetype at = combo.Items().indexOf(entry);
        // A match takes the text and object from the list; anything else is kept as typed with -1.
        value.Add(at >= 0 ? combo.Items().text(at) : entry, at >= 0 ? combo.Items().object(at) : -1);
    }
}

void cardsFromValue(const TabValues::OpCombo &value, TOpComboCheckList &combo)
{
    QStringList texts;
    for (const auto &entry : value.entries)
        texts << entry.text;
    // Outside mode 1 only the first entry is shown, and value(0) gives an empty string when there
    // is none. The combo's own mode is not touched, and the entries' objects are not needed, since
    // cardsToValue looks them up again on saving.
    combo.setText(value.mode == 1 ? TOpComboCheckList::WriteValueList(texts) : texts.value(0));
}

/// A typed card number as it may be kept: a whole number masked, the rest (already masked, or too short to be
/// a number) as typed.
QString cardsMaskedNumber(const QString &typed, const CardTypePrefixes &types)
{
    // A number loaded from the buffer comes back masked, so saving it again must leave it
    // unchanged.
    if (IsMaskedCardNumber(typed))
        return typed;
    const QString digits = ExtractCardDigits(typed);
    // Four digits or fewer stay as typed; from five on the text is masked one way or the other.
    if (digits.size() < 5)
        return typed;
    // A number that passes the check is masked with the help of the card type prefixes, any other
    // from the typed text alone.
    return IsValidCardNumber(digits, false) ? MaskWithTypeShort(digits, types) : MaskCardNumberShort(typed);
}

/// A whole number as its digits, whatever the locale shows; blank leaves the value empty.
void cardsNumberToValue(TNumEdit &edit, TabValues::Number &value)
{
    // Blankness is tested on the text, because Value() is a number and could not tell an empty
    // bound from an entered one.
    value.text = edit.text().trimmed().isEmpty() ? QString() : QString::number(edit.Value());
}

} // namespace

TfrL3ProfFilterCards::TfrL3ProfFilterCards(QWidget *parent) : TfrBaseL3Filter(parent)
{
    setObjectName(QStringLiteral("frL3ProfFilterCards"));
    FilterFrameLayout top(this);
    cbMainFilterType = top.make<TVlComboBox>(QStringLiteral("cbMainFilterType"));
    FillFilterTypes(cbMainFilterType, QStringLiteral("Card"));
    top.add(tr("Filter Type:"), cbMainFilterType);
    gbCards = new QGroupBox(tr("Cards"), this);
    gbCards->setObjectName(QStringLiteral("gbCards"));
    top.section(QString());
    top.grid()->addWidget(gbCards, top.grid()->rowCount(), 0, 1, 4);

    FilterFrameLayout f(gbCards, 1);
    const auto op = [&](const QString &name) { return f.make<TFieldOpBox>(name); };
    const auto list = [&](const QString &name) {
        auto *l = f.make<TOpComboCheckList>(name);
        l->SetStyle(TOpComboCheckStyle::occsEditList);
        return l;
    };
    fbCardType = op(QStringLiteral("fbCardType"));
    cbCardType = list(QStringLiteral("cbCardType"));
    f.add(tr("Card Type"), fbCardType, cbCardType);
    fbCardCode = op(QStringLiteral("fbCardCode"));
    cbCardCode = list(QStringLiteral("cbCardCode"));
    f.add(tr("Card Code"), fbCardCode, cbCardCode);
    fbCardDescription = op(QStringLiteral("fbCardDescription"));
    cbCardDescription = list(QStringLiteral("cbCardDescription"));
    f.add(tr("Card Description"), fbCardDescription, cbCardDescription);
    fbCardNumber = op(QStringLiteral("fbCardNumber"));
    edCardNumber = f.make<QLineEdit>(QStringLiteral("edCardNumber"));
    SetUpperCaseInput(edCardNumber, true);
    f.add(tr("Card Number"), fbCardNumber, edCardNumber);
    fbIssuedBy = op(QStringLiteral("fbIssuedBy"));
    edIssuedBy = f.make<QLineEdit>(QStringLiteral("edIssuedBy"));
    f.add(tr("Issued By"), fbIssuedBy, edIssuedBy);
    fbNameOnCard = op(QStringLiteral("fbNameOnCard"));
    edNameOnCard = f.make<QLineEdit>(QStringLiteral("edNameOnCard"));
    f.add(tr("Name on Card"), fbNameOnCard, edNameOnCard);
    fbExpire = op(QStringLiteral("fbExpire"));
    deExpireFrom = f.make<TVlDateEdit>(QStringLiteral("deExpireFrom"));
    deExpireTo = f.make<TVlDateEdit>(QStringLiteral("deExpireTo"));
    f.add(tr("Expiration"), fbExpire, deExpireFrom, deExpireTo);
    fbAproxMiles = op(QStringLiteral("fbAproxMiles"));
    edAproxMilesFrom = f.make<TNumEdit>(QStringLiteral("edAproxMilesFrom"));
    edAproxMilesTo = f.make<TNumEdit>(QStringLiteral("edAproxMilesTo"));
    for (TNumEdit *e : {edAproxMilesFrom, edAproxMilesTo}) {
        // Blank has to be possible, since a bound that is not given is saved as an empty text.
        e->SetAllowBlank(true);
        e->SetMax(99999999);
    }
    f.add(tr("Approx. Miles"), fbAproxMiles, edAproxMilesFrom, edAproxMilesTo);
    fbCardLimit = op(QStringLiteral("fbCardLimit"));
    edCardLimitFrom = f.make<TDecimalEdit>(QStringLiteral("edCardLimitFrom"));
    edCardLimitTo = f.make<TDecimalEdit>(QStringLiteral("edCardLimitTo"));
    for (TDecimalEdit *e : {edCardLimitFrom, edCardLimitTo}) {
        e->SetDecimals(2);
        e->SetAllowBlank(true);
        e->SetMax(999999900);
    }
    f.add(tr("Card Limit"), fbCardLimit, edCardLimitFrom, edCardLimitTo);
    fillCardTypes();
    // Has to come last: wireHandlers connects the line edits it finds among the children, so one
    // created afterwards would not mark the filter changed.
    wireHandlers();
}

TCardsTabBuffer2 *TfrL3ProfFilterCards::tab(TManagerQueryBuffer &buffer)
{
    return ProfFilterFrames::TabIn<TCardsTabBuffer2>(buffer, QStringLiteral("TCardsTabBuffer2"));
}

QList<TFieldOpBox *> TfrL3ProfFilterCards::operatorBoxes() const
{
    // ClearFrame resets the boxes listed here. A new operator box also needs its place in
    // wireHandlers, ApplyFilterType, UpdateControlStates and the tables of SaveToBuffer and
    // LoadFromBuffer.
    return {fbCardType, fbCardCode, fbCardDescription, fbCardNumber, fbIssuedBy,
            fbNameOnCard, fbExpire,  fbAproxMiles,      fbCardLimit};
}

void TfrL3ProfFilterCards::fillCardTypes()
{
    LookupList items;
    // The captions are translated anew at each fill, and BuildCardLists translates them the same
    // way when it compares.
    for (const CardsTypeItem &item : CardsTypes)
        items.add(tr(item.caption), item.object);
    cbCardType->SetItems(items);
}

void TfrL3ProfFilterCards::wireHandlers()
{
    const std::pair<TFieldOpBox *, TOpComboCheckList *> pairs[] = {
        {fbCardType, cbCardType}, {fbCardCode, cbCardCode}, {fbCardDescription, cbCardDescription}};
    // The handlers copy the pointers, because the array is gone by the time they run.
    for (const auto &[box, values] : pairs)
        connect(box, &QComboBox::currentIndexChanged, this, [this, box = box, values = values] {
            // ClearFrame and LoadFromBuffer set many operators in a row and update the control
            // states once at their end, so the single changes are ignored meanwhile.
            if (LoadingFrame() > 0)
                return;
            MarkFilterChanged();
            UpdateValueBoxForOp(box, values);
            UpdateControlStates();
        });
    // These operators belong to plain edits with no list to adapt, so only the locking follows.
    for (TFieldOpBox *box : {fbCardNumber, fbIssuedBy, fbNameOnCard, fbExpire, fbAproxMiles, fbCardLimit})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (LoadingFrame() > 0)
                return;
            MarkFilterChanged();
            UpdateControlStates();
        });
    connect(cbMainFilterType, &QComboBox::currentIndexChanged, this, [this] {
        MarkFilterChanged();
        ApplyFilterType();
    });
    // A load sets the type first, so that the lists are rebuilt before the code and description come in.
    connect(cbCardType, &QLineEdit::textChanged, this, [this] {
        MarkFilterChanged();
        // Runs on each keystroke as well: while "Credit" is typed the lists hold every type, and
        // "Credit Card" narrows them to that one.
        BuildCardLists();
    });
    // Catches the code and description lists, the dates and the number fields too, as they are
    // line edits. The type has its own handler above, and the edit inside a combo box is skipped
    // because the combo's index change is handled already.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (e != cbCardType && !qobject_cast<QComboBox *>(e->parentWidget()))
            connect(e, &QLineEdit::textChanged, this, &TfrBaseFilter::MarkFilterChanged);
}

void TfrL3ProfFilterCards::Translate()
{
    LoadTranslations(QStringLiteral("frL3ProfFilterCards"));
    TfrBaseL3Filter::Translate();
}

void TfrL3ProfFilterCards::DoOnCreateFrame()
{
    TfrBaseL3Filter::DoOnCreateFrame();
    LoadingScope loading(*this);
    SetFrameGroupNo(GroupNo);
    fillCardTypes();
    BuildCardLists();
    // Comes after the fills, because it puts the first card type into the type field.
    ClearFrame();
}

void TfrL3ProfFilterCards::ClearFrame()
{
    TfrBaseL3Filter::ClearFrame();
    LoadingScope loading(*this);
    // Set before the text, so that the type field goes back to a single value after a check list.
    cbCardType->SetMode(TComboCheckMode::ccmComboBox);
    // Its first item, also while the list is locked.
    cbCardType->setText(cbCardType->Items().isEmpty() ? QString() : cbCardType->Items().text(0));
    // cbCardType is left out because it keeps the first item set above.
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{cbCardCode, cbCardDescription, edCardNumber, edIssuedBy,
                                                          edNameOnCard, deExpireFrom, deExpireTo, edAproxMilesFrom,
                                                          edAproxMilesTo, edCardLimitFrom, edCardLimitTo})
        e->clear();
    for (TFieldOpBox *box : operatorBoxes())
        box->SetFieldOp(foNoOp);
    cbMainFilterType->setCurrentIndex(0);
    // Called directly, because setCurrentIndex sends no signal when the index is 0 already.
    ApplyFilterType();
    // If the type already showed its first item, setText sent no signal either, so the lists are
    // rebuilt explicitly.
    BuildCardLists();
    UpdateControlStates();
}

void TfrL3ProfFilterCards::ApplyFilterType()
{
    // A new data kind can move a box's current index; the scope keeps the operator handlers from
    // taking that for a change by the user.
    LoadingScope loading(*this);
    // Index 2 switches the boxes to their second set of operators, while 0 and 1 share the first.
    // The card number has the same set in both cases, and index 0 hides the whole group at the
    // end.
    const bool hasNot = cbMainFilterType->currentIndex() == 2;
    fbCardType->SetDataKind(hasNot ? dkLinkNo4 : dkLinkNo3);
    for (TFieldOpBox *box : {fbCardCode, fbCardDescription})
        box->SetDataKind(hasNot ? dkString4 : dkString3);
    fbCardNumber->SetDataKind(dkString5);
    for (TFieldOpBox *box : {fbIssuedBy, fbNameOnCard})
        box->SetDataKind(hasNot ? dkString2 : dkString);
    for (TFieldOpBox *box : {fbExpire, fbAproxMiles, fbCardLimit})
        box->SetDataKind(hasNot ? dkRange2 : dkRange);
    // The operator handlers were held back above, so the locking is brought up to date here.
    UpdateControlStates();
    gbCards->setVisible(cbMainFilterType->currentIndex() > 0);
}

void TfrL3ProfFilterCards::BuildCardLists()
{
    TKSCache *cache = Cache();
    // The client is asked for only when the cache has the cards. Without it a single type gets
    // empty lists, and the list of every type consists of headings alone.
    const TdmCardClient *cards = cache && cache->IsAvailable(TKSCache::Item::Card) ? &cache->dmCard() : nullptr;
    // Declared outside the lambdas because they return references to it.
    const LookupList none;
    const auto codes = [&](CardsKind kind) -> const LookupList & { return cards ? cards->CodeList(kind) : none; };
    const auto descriptions = [&](CardsKind kind) -> const LookupList & {
        return cards ? cards->DescList(kind) : none;
    };
    const QString type = cbCardType->text().trimmed();
    for (const CardsTypeItem &item : CardsTypes) {
        // Ignores case and surrounding blanks, so " credit card " still finds its type. An empty
        // text, a partial one or one naming two types matches no row and falls through to the
        // combined lists.
        if (type.compare(tr(item.caption), Qt::CaseInsensitive) != 0)
            continue;
        // The code and description entered so far go with the old type's lists. The combined
        // branch below does not clear them.
        cbCardCode->clear();
        cbCardDescription->clear();
        cbCardCode->SetItems(cardsSorted(codes(item.kind)));
        cbCardDescription->SetItems(cardsSorted(descriptions(item.kind)));
        return;
    }
    // No single type: every type's items, each group under a heading line that cannot be picked.
    LookupList allCodes;
    LookupList allDescriptions;
    const QString rule = QStringLiteral("------------");
    for (CardsKind kind : CardsGroupOrder) {
        // Gives for example "------------ Other Cards ------------", using the group's caption
        // instead of the type's "Other".
        const QString heading = rule + u' ' + tr(cardsTypeOf(kind).group) + u' ' + rule;
        allCodes.add(heading, TOpComboCheckList::DisabledObject);
        allDescriptions.add(heading, TOpComboCheckList::DisabledObject);
        // Each group is sorted by itself before it is appended. Sorting the combined list would
        // pull the headings away from their items.
        for (const auto &item : cardsSorted(codes(kind)))
            allCodes.add(item.text, item.object);
        for (const auto &item : cardsSorted(descriptions(kind)))
            allDescriptions.add(item.text, item.object);
    }
    cbCardCode->SetItems(allCodes);
    cbCardDescription->SetItems(allDescriptions);
}

void TfrL3ProfFilterCards::UpdateValueBoxes()
{
    UpdateValueBoxForOp(fbCardType, cbCardType);
    UpdateValueBoxForOp(fbCardCode, cbCardCode);
    UpdateValueBoxForOp(fbCardDescription, cbCardDescription);
}

void TfrL3ProfFilterCards::UpdateControlStates()
{
    SetReadOnlyByOp(fbCardType, {cbCardType});
    SetReadOnlyByOp(fbCardCode, {cbCardCode});
    SetReadOnlyByOp(fbCardDescription, {cbCardDescription});
    SetReadOnlyByOp(fbCardNumber, {edCardNumber});
    SetReadOnlyByOp(fbIssuedBy, {edIssuedBy});
    SetReadOnlyByOp(fbNameOnCard, {edNameOnCard});
    SetReadOnlyByOp(fbExpire, {deExpireFrom, deExpireTo});
    SetReadOnlyByOp(fbAproxMiles, {edAproxMilesFrom, edAproxMilesTo});
    // Depends on the read-only state set just above: a miles field that has been locked loses its
    // number, so it cannot be saved with an operator that does not use it.
    for (TNumEdit *e : {edAproxMilesFrom, edAproxMilesTo})
        if (e->isReadOnly())
            e->clear();
    SetReadOnlyByOp(fbCardLimit, {edCardLimitFrom, edCardLimitTo});
    ClearInactiveValues();
}

void TfrL3ProfFilterCards::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    using namespace TabValueControls;
    TCardsTabBuffer2 *b = tab(buffer);
    if (!b)
        return;
    // currentIndex is -1 when nothing is selected; that is saved as 0, the type that hides the
    // card group.
    b->cbMainFilterType.value = qMax(0, cbMainFilterType->currentIndex());
    ToValue(*deExpireFrom, b->deExpireFrom);
    ToValue(*deExpireTo, b->deExpireTo);
    cardsToValue(*cbCardType, b->cbCardType);
    // The type shown after a reset is no criterion while its operator is blank.
    if (fbCardType->GetFieldOp() == foNoOp)
        b->cbCardType.Reset();
    cardsToValue(*cbCardCode, b->cbCardCode);
    cardsToValue(*cbCardDescription, b->cbCardDescription);
    // The masked form goes into the buffer, while the edit keeps what was typed until the next
    // load.
    b->edCardNumber.text = cardsMaskedNumber(edCardNumber->text().trimmed(), b->CCCodeLookupList);
    b->edIssuedBy.text = edIssuedBy->text();
    b->edNameOnCard.text = edNameOnCard->text();
    cardsNumberToValue(*edAproxMilesFrom, b->edAproxMilesFrom);
    cardsNumberToValue(*edAproxMilesTo, b->edAproxMilesTo);
    ToValue(*edCardLimitFrom, b->edCardLimitFrom);
    ToValue(*edCardLimitTo, b->edCardLimitTo);
    const std::pair<TFieldOpBox *, TabValues::Op *> ops[] = {
        {fbCardType, &b->fbCardType},     {fbCardCode, &b->fbCardCode},   {fbCardDescription, &b->fbCardDescription},
        {fbCardNumber, &b->fbCardNumber}, {fbIssuedBy, &b->fbIssuedBy},   {fbNameOnCard, &b->fbNameOnCard},
        {fbAproxMiles, &b->fbAproxMiles}, {fbCardLimit, &b->fbCardLimit}, {fbExpire, &b->fbExpire}};
    for (const auto &[box, value] : ops)
        value->op = box->GetFieldOp();
}

void TfrL3ProfFilterCards::LoadFromBuffer(TManagerQueryBuffer &buffer)
{
    using namespace TabValueControls;
    TCardsTabBuffer2 *b = tab(buffer);
    if (!b)
        return;
    LoadingScope loading(*this);
    // Brings a stored number into the range of the filter types: -1 becomes 0 and 5 becomes 2.
    cbMainFilterType->setCurrentIndex(qBound(0, b->cbMainFilterType.value, 2));
    // Called even if the index did not change, and ahead of the operators, whose boxes need their
    // data kind first.
    ApplyFilterType();
    // The type first: its text rebuilds the code and description lists.
    cbCardType->SetMode(b->cbCardType.mode == 1 ? TComboCheckMode::ccmCheckListComboBox : TComboCheckMode::ccmComboBox);
    cardsFromValue(b->cbCardType, *cbCardType);
    // The text handler does not run when the type is the same as before, so the lists are rebuilt
    // here in any case.
    BuildCardLists();
    // Has to follow the rebuild, which clears the code and description when a single type is
    // chosen.
    cardsFromValue(b->cbCardCode, *cbCardCode);
    cardsFromValue(b->cbCardDescription, *cbCardDescription);
    FromValue(b->deExpireFrom, *deExpireFrom);
    FromValue(b->deExpireTo, *deExpireTo);
    edCardNumber->setText(b->edCardNumber.text);
    edIssuedBy->setText(b->edIssuedBy.text);
    edNameOnCard->setText(b->edNameOnCard.text);
    // SaveToBuffer left plain digits or nothing here, so setting the text directly keeps a blank
    // bound blank.
    edAproxMilesFrom->setText(b->edAproxMilesFrom.text);
    edAproxMilesTo->setText(b->edAproxMilesTo.text);
    FromValue(b->edCardLimitFrom, *edCardLimitFrom);
    FromValue(b->edCardLimitTo, *edCardLimitTo);
    const std::pair<const TabValues::Op *, TFieldOpBox *> ops[] = {
        {&b->fbCardType, fbCardType},     {&b->fbCardCode, fbCardCode},   {&b->fbCardDescription, fbCardDescription},
        {&b->fbCardNumber, fbCardNumber}, {&b->fbIssuedBy, fbIssuedBy},   {&b->fbNameOnCard, fbNameOnCard},
        {&b->fbAproxMiles, fbAproxMiles}, {&b->fbCardLimit, fbCardLimit}, {&b->fbExpire, fbExpire}};
    // Set after the values. Updating the control states earlier, with the previous operators,
    // could empty miles that were just loaded.
    for (const auto &[value, box] : ops)
        box->SetFieldOp(value->op);
    // The operator handlers returned early during the load, so the lists are matched to their
    // operators here, before the locking is worked out.
    UpdateValueBoxes();
    UpdateControlStates();
}
