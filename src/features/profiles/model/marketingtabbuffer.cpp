/*
 * Turns the check states of a shared list of marketing codes into CONTROL rows, a stream and
 * summary lines, and back. The free functions do the storing for any list; the tab's methods pass
 * on the list they were handed and cope with there being none. Both readers first uncheck every
 * code and then apply what was stored, so a load replaces the earlier state and does not add to
 * it. Rows find their code by category and value, stream entries by code ID.
 */
#include "features/profiles/model/marketingtabbuffer.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/model/filerstream.h"
#include "features/query/model/querycolumns.h"
#include "features/query/model/tabvalues.h"
#include "features/reference/model/tmarketinglist.h"
#include "platform/exception.h"
#include "util/lookupstring.h"

#include <utility>

namespace ControlCols = QueryTables::ControlCols;

namespace {

const QString MarketingListName = QStringLiteral("MARKETINGLIST");

void mkUncheckAll(TMarketingList &list)
{
    for (int i = 0; i < list.Count(); ++i)
        list.Items(i).Checked = TCheckedState::csNotChecked;
}

// A number of a CONTROLNAME, as the row's reader takes it.
qint64 mkNumber(const QString &text)
{
    // Blanks around the number are accepted; an empty text throws like any other text that is no
    // number.
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

} // namespace

// ---- Stream and CONTROL rows

namespace MarketingListStreamFuncs {

void WriteMarketingList(TFilerWriter &writer, const TMarketingList &list)
{
    // The reader loops on this count, so the counting loop and the writing loop must skip the same
    // codes.
    int count = 0;
    for (int i = 0; i < list.Count(); ++i)
        if (!list.Items(i).IsNotChecked())
            ++count;
    writer.WriteInteger(count);
    for (int i = 0; i < list.Count(); ++i) {
        const TMarketingCode &code = list.Items(i);
        if (code.IsNotChecked())
            continue;
        writer.WriteInteger(int(code.Checked));
        writer.WriteInteger(code.CodeID);
        writer.WriteInteger(code.CatID);
        writer.WriteInteger(code.CodeSortNo);
        writer.WriteInteger(code.CatSortNo);
        writer.WriteString(code.CodeValue);
        writer.WriteString(code.MergeCode);
    }
}

void ReadMarketingList(TFilerReader &reader, TMarketingList &list)
{
    mkUncheckAll(list);
    const qint64 count = reader.ReadInteger();
    for (qint64 k = 0; k < count; ++k) {
        const qint64 state = reader.ReadInteger();
        const qint64 codeId = reader.ReadInteger();
        // Only the state and the code ID are used. The other five values must still be read, in
        // the order they were written, or the next entry would start in the wrong place.
        reader.ReadInteger(); // category ID
        reader.ReadInteger(); // code sort number
        reader.ReadInteger(); // category sort number
        reader.ReadString();  // value
        reader.ReadString();  // merge code
        // 2 is excluded and 1 is checked; any other number leaves the code unchecked.
        const TCheckedState checked = state == 2 ? TCheckedState::csExcluded
            : state == 1                         ? TCheckedState::csChecked
                                                 : TCheckedState::csNotChecked;
        list.Update(codeId, checked);
    }
}

} // namespace MarketingListStreamFuncs

namespace MarketingListDataSetFuncs {

void SaveMarketingListToDataSet(DataSet &controls, const TMarketingList &list, qint64 dialogLinkNo, int controlId)
{
    for (int i = 0; i < list.Count(); ++i) {
        const TMarketingCode &code = list.Items(i);
        if (code.IsNotChecked())
            continue;
        // The code at index 3 of the list, in category 7 and excluded, gets the name
        // "MARKETINGLIST.7.3;2". Its value travels in the row's text.
        const QString name = MarketingListName + u'.' + QString::number(code.CatID) + u'.' + QString::number(i) + u';'
            + QString::number(int(code.Checked));
        TabValues::AddValueRow(controls, name, controlId, &code.CodeValue, nullptr, dialogLinkNo);
    }
}

void ReadMarketingListFromDataSet(DataSet &controls, TMarketingList &list, int groupBase)
{
    mkUncheckAll(list);
    // Fetched once, but it follows the cursor: after each next() it gives the ID of the new
    // current row.
    const Field &id = controls.fieldByName(ControlCols::ControlId);
    // The group's rows must stand together. With base 14000 the loop takes IDs 14000 to 14999 and
    // leaves the cursor on the first row outside, ready for whatever reads on from there.
    while (!controls.eof() && id.asInteger() >= groupBase && id.asInteger() <= groupBase + 999) {
        const QString name = controls.fieldByName(ControlCols::ControlName).asString();
        if ((name != MarketingListName && !name.startsWith(MarketingListName + u'.')) || id.asInteger() != groupBase + 1)
            throw Exception(QStringLiteral("PROGRAMMER'S NOTE: Invalid ControlName or ControlID for Control ")
                            + MarketingListName);
        // "MARKETINGLIST.7.3;2" leaves "7.3;2": the category is 7, and the number after the
        // semicolon gives state 2. A name without a semicolon means checked.
        const QString rest = name.section(u'.', 1).left(255);
        const qint64 category = mkNumber(rest.section(u'.', 0, 0));
        const qsizetype semicolon = rest.indexOf(u';');
        const int state = semicolon < 0 ? 1 : int(mkNumber(rest.mid(semicolon + 1)));
        const QString value = TabValues::RowText(controls).toUpper();
        // The index in the name is not used, so a row still finds its code after the list's order
        // has changed. Case is ignored, the first match wins, and a row whose code is gone is
        // passed over.
        for (int i = 0; i < list.Count(); ++i) {
            TMarketingCode &code = list.Items(i);
            if (code.CatID == category && code.CodeValue.toUpper() == value) {
                code.Checked = state == 2 ? TCheckedState::csExcluded : state == 1 ? TCheckedState::csChecked
                                                                                   : TCheckedState::csNotChecked;
                break;
            }
        }
        controls.next();
    }
}

} // namespace MarketingListDataSetFuncs

// ---- The tab

TMarketingTabBuffer2::TMarketingTabBuffer2(TManagerQueryBuffer *owner) : TManagerTabBuffer(owner)
{
    Reset();
}

void TMarketingTabBuffer2::Reset()
{
    TManagerTabBuffer::Reset();
    // The constructor comes through here before the owner has set the list, hence the test.
    if (MarketingList)
        mkUncheckAll(*MarketingList);
}

void TMarketingTabBuffer2::Clear()
{
    // Unlike Reset, this drops the codes themselves and not just their checks.
    if (MarketingList)
        MarketingList->Clear();
}

void TMarketingTabBuffer2::GetFromMarketingValues(const TMarketingList &from)
{
    if (MarketingList)
        MarketingList->CopyFrom(&from);
}

void TMarketingTabBuffer2::SetToMarketingValues(TMarketingList &to) const
{
    to.CopyFrom(MarketingList);
}

bool TMarketingTabBuffer2::AddFilterTypeLine(SummaryLines &lines, int &index) const
{
    Q_UNUSED(lines);
    index = -1;
    return true;
}

bool TMarketingTabBuffer2::IsInitialState(bool) const
{
    if (!MarketingList)
        return true;
    for (int i = 0; i < MarketingList->Count(); ++i)
        if (!MarketingList->Items(i).IsNotChecked())
            return false;
    return true;
}

bool TMarketingTabBuffer2::HasExcludeFilters() const
{
    if (!MarketingList)
        return false;
    for (int i = 0; i < MarketingList->Count(); ++i)
        if (MarketingList->Items(i).IsExcluded())
            return true;
    return false;
}

void TMarketingTabBuffer2::AddCriteriaLines(SummaryLines &lines) const
{
    if (!MarketingList)
        return;
    TMarketingList &list = *MarketingList;
    // Lines are built per run of equal category IDs, so the codes of a category must be
    // neighbours. The sort reorders the owner's list itself, although this method is const.
    list.SortByCatSortNoCodeSortNo();
    const QString marketing = LookupString(QStringLiteral("MARKETINGTABTEXT"), QStringLiteral("Marketing"));
    for (const auto &[state, caption] : {std::pair{TCheckedState::csChecked, QStringLiteral("Is Checked")},
                                         std::pair{TCheckedState::csExcluded, QStringLiteral("Is NOT Checked")}}) {
        QString head;
        QString codes;
        qint64 category = 0;
        bool first = true;
        // Named apart: clang before 16 cannot capture a structured binding.
        const QString &checkedCaption = caption;
        // Must run before head is set for the next category, because head still names the one
        // being closed. Codes A and B of a category Hobbies, followed by a code of another
        // category, give "Marketing: Hobbies Is Checked [A,B]"; the chop removes the comma after
        // B.
        const auto emitLine = [&] {
            if (!codes.isEmpty()) {
                codes.chop(1);
                lines.append(head + u' ' + checkedCaption + QStringLiteral(" [") + codes + u']');
            }
            codes.clear();
        };
        for (int i = 0; i < list.Count(); ++i) {
            const TMarketingCode &code = list.Items(i);
            if (code.Checked != state)
                continue;
            if (!first && code.CatID != category)
                emitLine();
            first = false;
            category = code.CatID;
            QString categoryName;
            if (MarketingCategories && MarketingCategories->IndexOfCatNo(code.CatID) >= 0)
                categoryName = MarketingCategories->CatNameForCatNo(code.CatID).trimmed();
            head = marketing + QStringLiteral(": ") + categoryName;
            codes += code.CodeValue.trimmed() + u',';
        }
        emitLine();
    }
}

void TMarketingTabBuffer2::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) const
{
    if (MarketingList)
        MarketingListDataSetFuncs::SaveMarketingListToDataSet(controls, *MarketingList, dialogLinkNo, GroupBase + 1);
}

void TMarketingTabBuffer2::ReadControlsFromDataSet(DataSet &controls)
{
    if (!MarketingList) {
        ReadGroupRows(controls, [](int) { return false; });
        return;
    }
    MarketingListDataSetFuncs::ReadMarketingListFromDataSet(controls, *MarketingList, GroupBase);
}

void TMarketingTabBuffer2::SaveControlsToStream(TFilerWriter &writer) const
{
    if (MarketingList) {
        MarketingListStreamFuncs::WriteMarketingList(writer, *MarketingList);
    } else {
        // A count of zero, just as a list with nothing checked writes, so the reader needs no
        // special case.
        writer.WriteInteger(0);
    }
}

void TMarketingTabBuffer2::ReadControlsFromStream(TFilerReader &reader)
{
    if (!MarketingList) {
        // The entries are read into a throwaway list so that the stream stands at the next tab's
        // values.
        TMarketingList ignored;
        MarketingListStreamFuncs::ReadMarketingList(reader, ignored);
        return;
    }
    // Codes missing from an earlier load must not empty this one's query.
    TMarketingList fresh;
    fresh.CopyFrom(MarketingList);
    MarketingList->CopyFrom(&fresh);
    MarketingListStreamFuncs::ReadMarketingList(reader, *MarketingList);
}
