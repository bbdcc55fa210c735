/*
 * Filters group inventories by the address columns of their INVENTORY row. Each criterion pairs an
 * operator with a text, both held in one value list that is also walked to save and load the tab.
 * The travel category, read through the TravelCat pointer, decides whether the criteria take part
 * in the summary and the WHERE clause, but saving and loading ignore it. An entered text has no
 * effect until its operator is set.
 */
#include "features/inventory/server/invaddresstabbuffer.h"

#include "features/query/model/filerstream.h"
#include "features/query/sql/sqlgenerator.h"

using namespace Qt::StringLiterals;
using namespace TabValues;
using namespace InventoryCriteria;

// The reference members are bound to entries of m_values, which must therefore be constructed
// before them; its place as the first member of the class ensures that. The numbers are the tags
// by which ReadControlsFromDataSet finds a value again.
TInvAddressTabBuffer::TInvAddressTabBuffer(TManagerQueryBuffer *owner)
    : TManagerTabBuffer(owner),
      fbAddress1(m_values.add<Op>(u"FBADDRESS1"_s, 69)),
      fbAddress2(m_values.add<Op>(u"FBADDRESS2"_s, 70)),
      fbZip(m_values.add<Op>(u"FBZIP"_s, 71)),
      fbState(m_values.add<Op>(u"FBSTATE"_s, 72)),
      fbCity(m_values.add<Op>(u"FBCITY"_s, 73)),
      fbCountry(m_values.add<Op>(u"FBCOUNTRY"_s, 74)),
      fbPhone(m_values.add<Op>(u"FBPHONE"_s, 75)),
      fbFAX(m_values.add<Op>(u"FBFAX"_s, 76)),
      edAddress1(m_values.add<Text>(u"EDADDRESS1"_s, 77)),
      edAddress2(m_values.add<Text>(u"EDADDRESS2"_s, 78)),
      edZip(m_values.add<Text>(u"EDZIP"_s, 79)),
      edState(m_values.add<Text>(u"EDSTATE"_s, 80)),
      edCity(m_values.add<Text>(u"EDCITY"_s, 81)),
      edCountry(m_values.add<Text>(u"EDCOUNTRY"_s, 82)),
      edPhone(m_values.add<Text>(u"EDPHONE"_s, 83)),
      edFAX(m_values.add<Text>(u"EDFAX"_s, 84))
{
    Reset();
}

void TInvAddressTabBuffer::Reset()
{
    TManagerTabBuffer::Reset();
    m_values.ResetAll();
}

QString TInvAddressTabBuffer::GetTabCaption() const
{
    return u"Address"_s;
}

// No category gives 0 and leaves the criteria active, as Hotel and Miscellaneous do; Cruise, for
// example, returns true and passes them over.
bool TInvAddressTabBuffer::Gated() const
{
    const qint64 v = InventoryTravelCategory::Of(TravelCat);
    return v != 0 && v != InventoryTravelCategory::Hotel && v != InventoryTravelCategory::Miscellaneous;
}

// The saves write every value as it stands, whatever the travel category.
void TInvAddressTabBuffer::SaveControlsToStream(TFilerWriter &writer) const
{
    for (const auto &value : m_values.values())
        value->Write(writer);
}

void TInvAddressTabBuffer::ReadControlsFromStream(TFilerReader &reader)
{
    // Walks the same list as the writer, so the values are read back in the order in which they
    // were written.
    for (const auto &value : m_values.values())
        value->Read(reader);
}

void TInvAddressTabBuffer::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) const
{
    for (const auto &value : m_values.values())
        value->SaveRows(controls, dialogLinkNo, GroupBase);
}

void TInvAddressTabBuffer::ReadControlsFromDataSet(DataSet &controls)
{
    ReadGroupRows(controls, [&](int tag) {
        // Rows with a tag of zero or below, or with a tag this tab does not register, are skipped.
        if (Value *value = tag > 0 ? m_values.byTag(tag) : nullptr)
            value->ReadRows(controls, GroupBase);
        return false;
    });
}

// Only operators decide: a city typed without an operator still leaves the tab initial, and so
// does a set operator while the category gates the tab.
bool TInvAddressTabBuffer::IsInitialState(bool) const
{
    if (Gated())
        return true;
    for (const Op *op : {&fbAddress1, &fbAddress2, &fbZip, &fbState, &fbCity, &fbCountry, &fbPhone, &fbFAX}) {
        if (op->IsSet())
            return false;
    }
    return true;
}

void TInvAddressTabBuffer::AddCriteriaLines(SummaryLines &lines) const
{
    if (Gated())
        return;
    const auto text = [&](const Op &op, const QString &caption, const Text &value) {
        if (op.IsSet())
            AddLine(lines, op.Summarize(caption, value.text));
    };
    text(fbAddress1, u"Address Line 1"_s, edAddress1);
    text(fbAddress2, u"Address Line 2"_s, edAddress2);
    text(fbCity, u"City"_s, edCity);
    text(fbState, u"State"_s, edState);
    text(fbZip, u"Zip Code"_s, edZip);
    text(fbCountry, u"Country"_s, edCountry);
    text(fbPhone, u"Phone"_s, edPhone);
    text(fbFAX, u"FAX"_s, edFAX);
}

// Adds no join, because the address columns belong to the inventory row the query already selects
// from.
void TInvAddressTabBuffer::BuildFromJoin(TKSPlusSQLGenerator &g, const InventoryAliases &a) const
{
    Q_UNUSED(g);
    Q_UNUSED(a);
}

bool TInvAddressTabBuffer::BuildWhere(TKSPlusSQLGenerator &g, const InventoryAliases &a) const
{
    if (Gated())
        return false;
    const bool result = !IsInitialState(false);
    TWhereClause &w = g.Where();
    const auto str = [&](const Op &op, const char16_t *column, const Text &value) {
        // Called for each field, set or not; op.IsSet() goes along as the flag. With the alias IG,
        // the city is compared as IG.CITY.
        w.BuildExpStr(op.op, a.inv + u'.' + QString::fromUtf16(column), value.text, op.IsSet(), true, true);
    };
    str(fbAddress1, u"ADDRLINE1", edAddress1);
    str(fbAddress2, u"ADDRLINE2", edAddress2);
    str(fbZip, u"ZIP", edZip);
    str(fbState, u"STATE", edState);
    str(fbCity, u"CITY", edCity);
    str(fbCountry, u"COUNTRY", edCountry);
    str(fbPhone, u"PHONE", edPhone);
    str(fbFAX, u"FAX", edFAX);
    return result;
}
