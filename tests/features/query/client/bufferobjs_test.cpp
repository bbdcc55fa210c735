/*
 * Pins down the query buffer objects: named holders of one search value or list, each with an
 * initial state, a Changed flag and a text form. Tests mostly build them through resetObj, set
 * values, then compare texts, flags or exceptions. Number texts follow the process-wide default
 * locale, and the date parser and profile name lookup are hooks shared by all objects of their
 * class, so tests that change any of these put them back or clear them at the end.
 */
#include "features/query/client/bufferobjs.h"

#include "features/query/client/saveobjviewstreamfuncs.h"
#include "features/query/model/tmorefieldscat.h"
#include "platform/exception.h"
#include "remote/serverexceptions.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <memory>

namespace {

// Changes the default QLocale for one scope. The old default is copied in the initializer list,
// before the body replaces it, and restored by the destructor even when an assertion leaves the
// test early.
class LocaleScope
{
public:
    explicit LocaleScope(const char *name) : m_saved(QLocale()) { QLocale::setDefault(QLocale(QLatin1String(name))); }
    ~LocaleScope() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

// Calls Reset before handing the object over, so tests start from the reset state and not from
// whatever the constructor leaves.
template<typename T>
std::unique_ptr<T> resetObj(const char *name, int tag = 1)
{
    auto obj = std::make_unique<T>(QLatin1String(name), tag);
    obj->Reset();
    return obj;
}

} // namespace

TEST(BufferObjsTest, reset_objects_are_in_their_initial_state_and_unchanged)
{
    // The order matters: the casts at the end of this test pick objects by position, 7 for the
    // record number, 12 for the combo and 14 for the lookup. A new type belongs at the end.
    std::vector<std::unique_ptr<TCompObj>> objects;
    objects.push_back(resetObj<TStrObj>("s"));
    objects.push_back(resetObj<TStrListObj>("sl"));
    objects.push_back(resetObj<TNumObj>("n"));
    objects.push_back(resetObj<TIntObj>("i"));
    objects.push_back(resetObj<TCheckedObj>("c"));
    objects.push_back(resetObj<TIntValObj>("iv"));
    objects.push_back(resetObj<TItemIndexObj>("ii"));
    objects.push_back(resetObj<TRecordNoObj>("r"));
    objects.push_back(resetObj<TProfileNoObj>("p"));
    objects.push_back(resetObj<TFieldOpObj>("f"));
    objects.push_back(resetObj<TCheckListObj>("cl"));
    objects.push_back(resetObj<TProfMoreFieldObj>("m"));
    objects.push_back(resetObj<TOpComboCheckObj>("o"));
    objects.push_back(resetObj<TDateObj>("d"));
    objects.push_back(resetObj<TLookupObj>("l"));
    objects.push_back(resetObj<TIntervalObj>("iv2"));
    for (const auto &obj : objects) {
        SCOPED_TRACE(obj->Name().toStdString());
        EXPECT_TRUE(obj->IsInitialState());
        EXPECT_FALSE(obj->Changed());
        // Names are stored in upper case, so "iv2" reads back as "IV2".
        EXPECT_EQ(obj->Name(), obj->Name().toUpper());
    }
    EXPECT_EQ(static_cast<TRecordNoObj &>(*objects[7]).RecordNo(), -1);
    EXPECT_EQ(static_cast<TLookupObj &>(*objects[14]).ObjectNo(), -1);
    EXPECT_EQ(static_cast<TOpComboCheckObj &>(*objects[12]).RecNoStr(), QStringLiteral("-1"));
}

TEST(BufferObjsTest, changed_marks_only_real_changes_and_clears_when_loading_ends)
{
    auto s = resetObj<TStrObj>("name");
    // Blank text on a reset object is no change, so the flag stays down.
    s->SetText(QString());
    EXPECT_FALSE(s->Changed());
    s->SetLoadingData(true);
    // While loading is on, a new value is taken without raising the flag.
    s->SetText(QStringLiteral("x"));
    EXPECT_FALSE(s->Changed());
    s->SetLoadingData(false);
    s->SetText(QStringLiteral("y"));
    EXPECT_TRUE(s->Changed());
    // Reset blanks the "y" but does not lower the flag; only the end of loading does, even without
    // a matching start.
    s->Reset();
    EXPECT_TRUE(s->Changed());
    s->SetLoadingData(false);
    EXPECT_FALSE(s->Changed());

    auto r = resetObj<TRecordNoObj>("rec");
    // SetRecordNo alone leaves the flag down, whereas Assign raises it although the number is
    // still 5.
    r->SetRecordNo(5);
    EXPECT_FALSE(r->Changed());
    r->Assign(5, QString());
    EXPECT_TRUE(r->Changed());
}

TEST(BufferObjsTest, number_text_follows_the_locale)
{
    // Decimal objects are always grouped and padded to two places, so 1234.5 becomes "1,234.50"
    // or, in German, "1.234,50". Integer objects group only when the typed text did: "1234" stays
    // as it is and "1,234" keeps its comma. Text that is no number gives a blank, while a typed 0
    // gives "0.00".
    const struct
    {
        const char *locale;
        const char *typed;
        bool integer;
        const char *text;
    } cases[] = {
        {"en_US", "1234.5", false, "1,234.50"},
        {"de_DE", "1234,5", false, "1.234,50"},
        {"en_US", "1234", true, "1234"},
        {"en_US", "1,234", true, "1,234"},
        {"de_DE", "1.234", true, "1.234"},
        {"en_US", "abc", false, ""},
        {"en_US", "0", false, "0.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        LocaleScope scope(c.locale);
        // The first arm is converted to the base pointer explicitly, because the two arms of the
        // conditional would otherwise have unrelated unique_ptr types.
        std::unique_ptr<TNumObj> n = c.integer ? std::unique_ptr<TNumObj>(resetObj<TIntObj>("n"))
                                               : resetObj<TNumObj>("n");
        n->SetText(QString::fromUtf8(c.typed));
        EXPECT_EQ(n->Text(), QString::fromUtf8(c.text));
    }
    LocaleScope scope("en_US");
    auto n = resetObj<TIntObj>("n");
    n->SetText(QStringLiteral("1,234"));
    n->SetText(QStringLiteral("5678"));
    EXPECT_EQ(n->Text(), QStringLiteral("5,678")); // the separator, once typed, stays
    EXPECT_EQ(n->Value(), 5678);
    // Zero counts as blank by default, so "0.00" is still the initial state until ZeroIsBlank is
    // turned off.
    auto zero = resetObj<TNumObj>("z");
    zero->SetText(QStringLiteral("0.00"));
    EXPECT_TRUE(zero->IsInitialState());
    zero->SetZeroIsBlank(false);
    EXPECT_FALSE(zero->IsInitialState());
}

TEST(BufferObjsTest, field_operator_restrictions)
{
    auto f = resetObj<TFieldOpObj>("op");
    // The mask has one bit per operator, at the position of its enum value.
    f->SetValidFieldOps((1u << foEqual) | (1u << foNotEqual));
    f->SetFieldOp(foContains);
    f->SetFieldOp(foNoOp);
    EXPECT_EQ(f->FieldOp(), foNoOp);
    EXPECT_FALSE(f->Changed());
    f->SetFieldOp(foEqual);
    EXPECT_EQ(f->FieldOp(), foEqual);
    // foNoOp is not in the mask either, so it cannot replace an operator already set; foEqual
    // stays.
    f->SetFieldOp(foNoOp);
    EXPECT_EQ(f->FieldOp(), foEqual);
    // Narrowing the mask keeps the stored foEqual. The conflict surfaces only when the text is
    // read, and Reset still works afterwards.
    f->SetValidFieldOps(1u << foNotEqual);
    try {
        f->Text();
        ADD_FAILURE() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Accessed denied to field operation \"Is Equal to\""));
    }
    f->Reset();
    EXPECT_TRUE(f->IsInitialState());
}

TEST(BufferObjsTest, summaries_keep_their_exact_blanks)
{
    LocaleScope scope("en_US");
    auto f = resetObj<TFieldOpObj>("op");
    const QString F = QStringLiteral("Amount");
    f->SetFieldOp(foEqual);
    // With the last argument false, zero bounds print as blanks but the words around them stay,
    // which leaves doubled spaces. The foNotEqual form below has three spaces after "From", so
    // these literals must not be tidied.
    EXPECT_EQ(f->SummarizeRangeFloat(F, 0, 0, false), QStringLiteral("Amount Is From  and  "));
    EXPECT_EQ(f->SummarizeRangeFloat(F, 0, 0, true), QStringLiteral("Amount Is From 0 and 0"));
    // An upper bound of 0 counts as open here, so only the lower bound 1.5 is named.
    EXPECT_EQ(f->SummarizeRangeFloat(F, 1.5, 0, false), QStringLiteral("Amount Greater than or Equal to 1.5"));
    EXPECT_EQ(f->SummarizeRange(F, QStringLiteral("a"), QStringLiteral("to"), QStringLiteral("b")),
              QStringLiteral("Amount Is From a to b"));
    EXPECT_EQ(f->Summarize(F, QStringLiteral("x")), QStringLiteral("Amount Is Equal to \"x\""));
    f->SetFieldOp(foNotEqual);
    EXPECT_EQ(f->SummarizeRangeFloat(F, 0, 0, false), QStringLiteral("Amount Is NOT From   and  "));
    // Excluding a range with no lower bound leaves what lies above it: 0 to 2 becomes "Greater
    // than 2".
    EXPECT_EQ(f->SummarizeRangeFloat(F, 0, 2, false), QStringLiteral("Amount Greater than 2"));
    f->SetFieldOp(foIsBlank);
    EXPECT_EQ(f->Summarize(F, QStringLiteral("x")), QStringLiteral("Amount Is BLANK"));
    // The integer version returns nothing at all for two zero bounds, unless the operator needs no
    // value, as with foIsNotBlank.
    EXPECT_EQ(BufferObjs::SummarizeRangeInt(foEqual, F, 0, 0, false), QString());
    EXPECT_EQ(BufferObjs::SummarizeRangeInt(foIsNotBlank, F, 0, 0, false), QStringLiteral("Amount Is NOT BLANK"));
    EXPECT_EQ(BufferObjs::ZeroToBlank(QStringLiteral("0,000.00")), QString());
    EXPECT_EQ(BufferObjs::ZeroToBlank(QStringLiteral("0.01")), QStringLiteral("0.01"));
}

TEST(BufferObjsTest, check_lists)
{
    auto list = resetObj<TCheckListObj>("cl");
    EXPECT_EQ(list->Text(), QStringLiteral("[]"));
    // An empty list does not count as all checked.
    EXPECT_FALSE(list->AllChecked());
    list->SetCount(2);
    // Without IDs the number is the position itself, so adding 5 to a list of two grows it to six;
    // only the added item is checked.
    list->AddCheck(5, QStringLiteral("F"));
    EXPECT_EQ(list->Count(), 6);
    EXPECT_EQ(list->Text(), QStringLiteral("[F]"));
    for (int i = 0; i < 6; ++i)
        list->SetChecked(i, true);
    EXPECT_EQ(list->Text(), QStringLiteral("[All]"));

    auto ids = resetObj<TCheckListObj>("ids");
    ids->SetUsesIDs(true);
    ids->AddCheck(5000000001LL, QStringLiteral("Big"));
    // Reset keeps the items. Adding the same ID again finds the existing one, and its caption
    // "Big" wins over "Other". The ID exceeds 32 bits, so a narrower type would lose it.
    ids->Reset();
    ids->AddCheck(5000000001LL, QStringLiteral("Other"));
    EXPECT_EQ(ids->GetItems(0), QStringLiteral("Big"));
    EXPECT_EQ(ids->GetIDs(0), 5000000001LL);
    try {
        ids->SetCount(3);
        ADD_FAILURE() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Cannot set count if list is not based on index position."));
    }
}

TEST(BufferObjsTest, more_field_rows_follow_the_viewable_categories)
{
    TMoreFieldsCats cats;
    for (int i = 1; i <= 3; ++i) {
        auto cat = std::make_unique<TMoreFieldsCat>(i);
        // Category 2 gets no access rights, so three categories give only two rows after Reset.
        cat->SetAccess(i == 2 ? TSecAccessTypes() : TSecAccessTypes(TSecAccessType::atRead));
        cats.Add(std::move(cat));
    }
    TProfMoreFieldObj obj(QStringLiteral("mf"), 3);
    obj.SetMoreFieldsCats(&cats);
    obj.Reset();
    EXPECT_EQ(obj.Count(), 2);
    EXPECT_TRUE(obj.IsInitialState());
    // Writing to row 3 grows the two rows to four, while reading row 9 below simply gives foNoOp.
    obj.SetComboText(3, QStringLiteral("x"));
    EXPECT_EQ(obj.Count(), 4);
    EXPECT_EQ(obj.GetFieldOp(9), foNoOp);
    obj.SetFieldOp(0, foContains);
    EXPECT_FALSE(obj.IsInitialState());
    EXPECT_EQ(obj.GetFieldOpText(0), QStringLiteral("Contains"));
}

TEST(BufferObjsTest, interval_object_texts)
{
    auto i = resetObj<TIntervalObj>("iv");
    const struct
    {
        double interval;
        // Intervals are in days, and the text takes the largest unit that gives a whole number:
        // 1.5 days is 36 hours, and 50 days plus one minute is 50 * 1440 + 1 = 72001 minutes. A
        // negative interval reads as "0 minutes", zero as blank.
        const char *text;
    } cases[] = {{1.5, "36 hours"}, {50 + 1.0 / 1440, "72001 minutes"}, {-3, "0 minutes"}, {0, ""}};
    for (const auto &c : cases) {
        i->SetInterval(c.interval);
        EXPECT_EQ(i->Text(), QLatin1String(c.text));
    }
    i->SetText(QStringLiteral("2 DAYS"));
    EXPECT_EQ(i->AsMinutes(), 2880);
    i->SetAsMinutes(45);
    EXPECT_EQ(i->Text(), QStringLiteral("45 minutes"));
    // Bad text is accepted and kept as typed; the error comes only when the interval is read.
    for (const char *bad : {"2 days more", "-2 days"}) {
        i->SetText(QLatin1String(bad));
        EXPECT_THROW(i->Interval(), ConversionError) << bad;
        EXPECT_EQ(i->Text(), QLatin1String(bad));
    }
}

TEST(BufferObjsTest, date_formulas_are_evaluated_at_every_read)
{
    QDate today(2026, 3, 1);
    // Captures today by reference, so moving the date below changes what the same formula gives.
    TDateObj::SetDateParser([&today](const QString &text) {
        if (text == QStringLiteral("=T+1"))
            return today.addDays(1);
        throw ConversionError(QStringLiteral("Invalid Date. Please enter again."));
    });
    auto d = resetObj<TDateObj>("d");
    d->SetText(QStringLiteral("=T+1"));
    EXPECT_EQ(TDateObj::DayNumberToDate(d->Date()), QDate(2026, 3, 2));
    today = QDate(2026, 4, 10);
    // The text has not been set again: the object keeps "=T+1" and evaluates it anew, now from 10
    // April.
    EXPECT_EQ(TDateObj::DayNumberToDate(d->Date()), QDate(2026, 4, 11));
    d->SetText(QStringLiteral("=junk"));
    EXPECT_THROW(d->Date(), ConversionError);
    d->SetText(QStringLiteral("03/05/2026"));
    d->SetDate(TDateObj::DateToDayNumber(QDate(2026, 3, 5)));
    EXPECT_EQ(TDateObj::DayNumberToDate(d->Date()), QDate(2026, 3, 5));
    // The parser refers to the local variable today, so it has to be removed before the test
    // returns.
    TDateObj::SetDateParser({});
}

TEST(BufferObjsTest, profile_number_looks_the_name_up)
{
    TProfileNoObj::SetNameLookup([](qint64 no) -> std::optional<QString> {
        if (no == 5000000001LL)
            return QStringLiteral("SMITH/JOHN");
        return std::nullopt;
    });
    auto p = resetObj<TProfileNoObj>("p");
    p->SetProfileNo(5000000001LL);
    EXPECT_EQ(p->Text(), QStringLiteral("SMITH/JOHN"));
    EXPECT_TRUE(p->Changed());
    try {
        // A failed lookup does not keep the earlier profile: the number falls back to -1 along
        // with the exception.
        p->SetProfileNo(7);
        ADD_FAILURE() << "no error";
    } catch (const ERecordNotExist &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Profile number 7 no longer exists!"));
    }
    EXPECT_EQ(p->RecordNo(), -1);
    TProfileNoObj::SetNameLookup({});
}

TEST(BufferObjsTest, op_combo_text_quotes_commas_in_check_list_mode)
{
    auto o = resetObj<TOpComboCheckObj>("o");
    o->SetMode(1);
    // Record number 0 is a real entry here and appears in RecNoStr. The caption is quoted because
    // its comma would otherwise read as a separator.
    o->Add(QStringLiteral("Smith, John"), 0);
    o->Add(QStringLiteral("Jones"), 5000000001LL);
    EXPECT_EQ(o->Text(), QStringLiteral("\"Smith, John\",Jones"));
    EXPECT_EQ(o->RecNoStr(), QStringLiteral("0,5000000001"));
    EXPECT_EQ(o->IndexOfRecNo(5000000001LL), 1);
}
