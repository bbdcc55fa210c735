#include "features/profiles/model/cardstabbuffer.h"

#include "features/query/model/tabbufferfuncs.h"
#include "features/query/model/filerstream.h"

namespace {

const QString Comma = QStringLiteral(",");

struct CardTypeName
{
    qint64 recordNo;
    const char *caption;
};

// In the order the filter screen lists them; record number 6 is not used.
constexpr CardTypeName CardTypes[] = {{0, "Credit Card"},    {1, "Frequent Flyer"}, {2, "Hotel Program"},
                                      {3, "Car Program"},    {5, "Cruise Program"}, {4, "Other"},
                                      {7, "Discount Card"}};

QDate resolveCardDate(const QString &expression)
{
    return TabValues::Date::Resolve(expression);
}

} // namespace

TCardsTabBuffer2::TCardsTabBuffer2(TManagerQueryBuffer *owner)
    : TManagerTabBuffer(owner),
      cbMainFilterType(m_values.add<TabValues::Index>(QStringLiteral("CBCARDMAINFILTERTYPE"), 23)),
      deExpireFrom(m_values.add<TabValues::Date>(QStringLiteral("DEEXPIREFROM"), 5)),
      deExpireTo(m_values.add<TabValues::Date>(QStringLiteral("DEEXPIRETO"), 6)),
      cbCardType(m_values.add<TabValues::OpCombo>(QStringLiteral("CBCARDTYPE"), 1)),
      cbCardCode(m_values.add<TabValues::OpCombo>(QStringLiteral("CBCARDCODE"), 13)),
      cbCardDescription(m_values.add<TabValues::OpCombo>(QStringLiteral("CBCARDDESCRIPTION"), 2)),
      edCardNumber(m_values.add<TabValues::Text>(QStringLiteral("EDCARDNUMBER"), 4)),
      edIssuedBy(m_values.add<TabValues::Text>(QStringLiteral("EDISSUEDBY"), 12)),
      edNameOnCard(m_values.add<TabValues::Text>(QStringLiteral("EDNAMEONCARD"), 7)),
      edAproxMilesFrom(m_values.add<TabValues::Number>(QStringLiteral("EDAPROXMILESFROM"), 8, 0)),
      edAproxMilesTo(m_values.add<TabValues::Number>(QStringLiteral("EDAPROXMILESTO"), 9, 0)),
      edCardLimitFrom(m_values.add<TabValues::Number>(QStringLiteral("EDCARDLIMITFROM"), 10, 2)),
      edCardLimitTo(m_values.add<TabValues::Number>(QStringLiteral("EDCARDLIMITTO"), 11, 2)),
      fbCardType(m_values.add<TabValues::Op>(QStringLiteral("FBCARDTYPE"), 14)),
      fbCardCode(m_values.add<TabValues::Op>(QStringLiteral("FBCARDCODE"), 15)),
      fbCardDescription(m_values.add<TabValues::Op>(QStringLiteral("FBCARDDESCRIPTION"), 16)),
      fbCardNumber(m_values.add<TabValues::Op>(QStringLiteral("FBCARDNUMBER"), 17)),
      fbIssuedBy(m_values.add<TabValues::Op>(QStringLiteral("FBISSUEDBY"), 18)),
      fbNameOnCard(m_values.add<TabValues::Op>(QStringLiteral("FBNAMEONCARD"), 19)),
      fbAproxMiles(m_values.add<TabValues::Op>(QStringLiteral("FBAPROXMILES"), 21)),
      fbCardLimit(m_values.add<TabValues::Op>(QStringLiteral("FBCARDLIMIT"), 22)),
      fbExpire(m_values.add<TabValues::Op>(QStringLiteral("FBEXPIRE"), 20)),
      cbCardAttachProfPass(m_values.add<TabValues::Index>(QStringLiteral("CBCARDATTACHPROFPASS"), 24))
{
    Reset();
}

void TCardsTabBuffer2::Reset()
{
    TManagerTabBuffer::Reset();
    m_values.ResetAll();
}

QString TCardsTabBuffer2::CardTypeCaption(qint64 recordNo)
{
    for (const CardTypeName &type : CardTypes)
        if (type.recordNo == recordNo)
            return QString::fromLatin1(type.caption);
    return {};
}

bool TCardsTabBuffer2::AddFilterTypeLine(SummaryLines &lines, int &index) const
{
    index = -1;
    QString text;
    if (cbMainFilterType.value == 1)
        text = QStringLiteral("Cards Filter Type: Does Have Card Records");
    else if (cbMainFilterType.value == 2)
        text = QStringLiteral("Cards Filter Type: Does NOT Have Any Card Records");
    else
        return false;
    index = int(lines.count());
    lines.append(text);
    return true;
}

QString TCardsTabBuffer2::maskedCardNumber() const
{
    const QString &typed = edCardNumber.text;
    if (IsMaskedCardNumber(typed))
        return typed;
    const QString digits = ExtractCardDigits(typed);
    if (digits.size() < 5)
        return typed;
    return IsValidCardNumber(digits, false) ? MaskWithTypeShort(digits, CCCodeLookupList) : MaskCardNumberShort(typed);
}

void TCardsTabBuffer2::AddCriteriaLines(SummaryLines &lines) const
{
    const QString indent = GetIndent();
    const auto plain = [&](const TabValues::Op &op, const QString &caption, const QString &value) {
        if (op.IsSet())
            lines.append(indent + caption + u' ' + op.Caption() + u' ' + value);
    };
    if (fbCardType.IsSet()) {
        QString types;
        for (const auto &entry : cbCardType.entries) {
            const QString caption = CardTypeCaption(entry.recNo);
            if (!caption.isEmpty())
                types += caption + Comma;
        }
        types.chop(1);
        if (types.contains(u','))
            types = u'[' + types + u']';
        plain(fbCardType, QStringLiteral("Card Type"), types);
    }
    plain(fbCardCode, QStringLiteral("Card Code"), cbCardCode.Text());
    plain(fbCardDescription, QStringLiteral("Card Description"), cbCardDescription.Text());
    plain(fbCardNumber, QStringLiteral("Card Number"), maskedCardNumber());
    plain(fbIssuedBy, QStringLiteral("Issued By"), edIssuedBy.text);
    plain(fbNameOnCard, QStringLiteral("Name on Card"), edNameOnCard.text);
    if (fbExpire.IsSet())
        lines.append(indent
                     + fbExpire.SummarizeRange(QStringLiteral("Card Expire Date"),
                                               TabBufferFuncs::DateValueText(deExpireFrom.text, resolveCardDate),
                                               QStringLiteral("to"),
                                               TabBufferFuncs::DateValueText(deExpireTo.text, resolveCardDate)));
    if (fbAproxMiles.IsSet())
        lines.append(indent
                     + fbAproxMiles.SummarizeRange(QStringLiteral("Card Approx. Miles"), edAproxMilesFrom.text,
                                                   QStringLiteral("to"), edAproxMilesTo.text));
    if (fbCardLimit.IsSet())
        lines.append(indent
                     + fbCardLimit.SummarizeRange(QStringLiteral("Card Limit"), edCardLimitFrom.text,
                                                  QStringLiteral("to"), edCardLimitTo.text));
}

bool TCardsTabBuffer2::IsInitialState(bool ignoreMainFilterType) const
{
    if (!ignoreMainFilterType && !cbMainFilterType.IsInitialState())
        return false;
    const TabValues::Value *order[] = {&deExpireFrom,     &deExpireTo,      &cbCardType,       &cbCardCode,
                                       &cbCardDescription, &edCardNumber,   &edIssuedBy,       &edNameOnCard,
                                       &edAproxMilesFrom, &edAproxMilesTo,  &edCardLimitFrom,  &edCardLimitTo,
                                       &fbCardType,       &fbCardCode,      &fbCardDescription, &fbCardNumber,
                                       &fbIssuedBy,       &fbNameOnCard,    &fbAproxMiles,     &fbCardLimit,
                                       &fbExpire,         &cbCardAttachProfPass};
    for (const TabValues::Value *value : order)
        if (!value->IsInitialState())
            return false;
    return true;
}

bool TCardsTabBuffer2::GetHasInvalidFieldOp() const
{
    if (cbMainFilterType.value != 2)
        return false;
    for (const TabValues::Op *op : {&fbCardType, &fbCardCode, &fbCardDescription, &fbCardNumber, &fbIssuedBy,
                                    &fbNameOnCard, &fbAproxMiles, &fbCardLimit, &fbExpire})
        if (op->op == foNotEqual)
            return true;
    return false;
}

void TCardsTabBuffer2::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) const
{
    if (cbMainFilterType.value <= 0)
        return;
    const auto save = [&](const TabValues::Value &value) { value.SaveRows(controls, dialogLinkNo, GroupBase); };
    save(cbMainFilterType);
    if (fbCardType.IsSet())
        save(cbCardType);
    if (fbCardCode.IsSet())
        save(cbCardCode);
    if (fbCardDescription.IsSet())
        save(cbCardDescription);
    if (fbCardNumber.IsSet()) {
        // A saved view keeps a whole card number only in its masked form.
        TabValues::Text masked(edCardNumber.Name(), edCardNumber.Tag());
        masked.text = maskedCardNumber();
        save(masked);
    }
    if (fbExpire.IsSet()) {
        save(deExpireFrom);
        save(deExpireTo);
    }
    if (fbNameOnCard.IsSet())
        save(edNameOnCard);
    if (fbAproxMiles.IsSet()) {
        save(edAproxMilesFrom);
        save(edAproxMilesTo);
    }
    if (fbCardLimit.IsSet()) {
        save(edCardLimitFrom);
        save(edCardLimitTo);
    }
    if (fbIssuedBy.IsSet())
        save(edIssuedBy);
    for (const TabValues::Op *op : {&fbCardType, &fbCardCode, &fbCardDescription, &fbCardNumber, &fbExpire,
                                    &fbNameOnCard, &fbAproxMiles, &fbCardLimit, &fbIssuedBy})
        save(*op);
    if (!cbCardAttachProfPass.IsInitialState())
        save(cbCardAttachProfPass);
}

void TCardsTabBuffer2::ReadControlsFromDataSet(DataSet &controls)
{
    ReadGroupRows(controls, [&](int tag) {
        if (TabValues::Value *value = tag > 0 ? m_values.byTag(tag) : nullptr)
            value->ReadRows(controls, GroupBase);
        return false;
    });
    if (cbMainFilterType.value <= 0 && !IsInitialState(false))
        cbMainFilterType.value = 1;
}

namespace {

template<typename F>
void inStreamOrder(const TCardsTabBuffer2 &t, F f)
{
    const TabValues::Value *order[] = {&t.cbMainFilterType, &t.cbCardType,      &t.cbCardCode,
                                       &t.cbCardDescription, &t.edCardNumber,   &t.deExpireFrom,
                                       &t.deExpireTo,        &t.edNameOnCard,   &t.edAproxMilesFrom,
                                       &t.edAproxMilesTo,    &t.edCardLimitFrom, &t.edCardLimitTo,
                                       &t.edIssuedBy,        &t.fbCardType,     &t.fbCardCode,
                                       &t.fbCardDescription, &t.fbCardNumber,   &t.fbExpire,
                                       &t.fbNameOnCard,      &t.fbAproxMiles,   &t.fbCardLimit,
                                       &t.fbIssuedBy,        &t.cbCardAttachProfPass};
    for (const TabValues::Value *value : order)
        f(const_cast<TabValues::Value &>(*value));
}

} // namespace

void TCardsTabBuffer2::SaveControlsToStream(TFilerWriter &writer) const
{
    inStreamOrder(*this, [&](TabValues::Value &value) { value.Write(writer); });
}

void TCardsTabBuffer2::ReadControlsFromStream(TFilerReader &reader)
{
    inStreamOrder(*this, [&](TabValues::Value &value) { value.Read(reader); });
}
