#include "data/velorfielddefs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Flag sets print as their bits on failure.
static void PrintTo(TVelorFieldFlagsSet flags, std::ostream *os)
{
    *os << "flags 0x" << std::hex << flags.toInt() << std::dec;
}

namespace {

QString thrownMessage(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &error) {
        return error.message();
    }
    return QStringLiteral("(nothing thrown)");
}

// Counts the statements alive, so tests see which ones the definitions free.
class CountedStatement : public UpdateStatement
{
public:
    explicit CountedStatement(int &alive)
        : m_alive(alive)
    {
        ++m_alive;
    }
    ~CountedStatement() override { --m_alive; }

private:
    int &m_alive;
};

} // namespace

TEST(VelorFieldDefs, builders_give_type_size_flags_and_values)
{
    TVelorFieldDefs defs;
    defs.SetTableAlias("P");
    TVelorFieldDef &key = defs.Add("KeyNo", ftInteger);
    defs.Add("Notes", ftMemo);
    defs.Add("City", ftString, "A");
    defs.Add("Total", ftCurrency, "", "(select 1 from X)");
    defs.Add("Cnt", ftInteger, tffReadOnly, "", "count(*)");
    defs.AddString("LastName", 40);
    defs.AddString("Code", 3, tffRequired, "", "upper(C)");
    defs.AddYNField("IsActive");
    defs.AddEncryptedField("CC_Encrypt");
    defs.AddAgencyLinkNo();
    defs.AddGeneratorField("ProfileNo", "PROFILE_GEN");
    defs.AddRelation("Key_LinkNo", key);
    defs.AddRelation("Branch_LinkNo", "Branch", "BranchNo");

    struct Case
    {
        const char *name;
        QString field;
        FieldType type;
        int size;
        TVelorFieldFlagsSet flags;
        QString alias;
        QString checkValues;
        QString defaultValue;
    };
    const Case cases[] = {
        {"plain field takes the list's alias", "Notes", ftMemo, 0, {}, "P", "", ""},
        {"own alias wins", "City", ftString, 0, {}, "A", "", ""},
        {"an expression makes it select-only", "Total", ftCurrency, 0, tffSelectOnly, "P", "", ""},
        {"flags add to the expression's", "Cnt", ftInteger, 0, tffSelectOnly | tffReadOnly, "P",
         "", ""},
        {"string of a size", "LastName", ftString, 40, {}, "P", "", ""},
        {"string flags are exactly the given ones", "Code", ftString, 3, tffRequired, "P", "", ""},
        {"Y/N flag", "IsActive", ftString, 1, {}, "P", "N,Y", "N"},
        {"enciphered blob", "CC_Encrypt", ftBlob, 0, tffHidden | tffEncrypted, "P", "", ""},
        {"agency key", "agency_LinkNo", ftLargeint, 0, tffInsertOnly | tffHidden, "P", "", ""},
        {"generator key", "ProfileNo", ftLargeint, 0, tffPKField | tffInsertOnly | tffAutoAssign,
         "P", "", ""},
        {"relation to a key field", "Key_LinkNo", ftLargeint, 0,
         tffRequired | tffInsertOnly | tffFKField, "P", "", ""},
        {"relation by table name", "Branch_LinkNo", ftLargeint, 0, tffFKField, "P", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TVelorFieldDef *def = defs.FindField(c.field);
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->Name(), c.field);
        EXPECT_EQ(def->DataType(), c.type);
        EXPECT_EQ(def->Size(), c.size);
        EXPECT_EQ(def->Flags(), c.flags);
        EXPECT_EQ(def->TableAlias(), c.alias);
        EXPECT_EQ(def->CheckValueList(), c.checkValues);
        EXPECT_EQ(def->DefaultValue(), c.defaultValue);
        EXPECT_EQ(def->ParentTable(), &defs);
    }
    EXPECT_EQ(defs.FindField("Key_LinkNo")->ParentField(), &key);
    EXPECT_EQ(defs.FindField("Branch_LinkNo")->ParentTableName(), "Branch");
    EXPECT_EQ(defs.FindField("Branch_LinkNo")->ParentFieldName(), "BranchNo");
    EXPECT_EQ(defs.AddRelation("Agent_LinkNo", "Agent").ParentFieldName(), "Agent_LinkNo");
}

TEST(VelorFieldDefs, setters_of_expression_column_and_generator_add_their_flags)
{
    TVelorFieldDef def;
    def.SetSQL("");
    def.SetDBFieldName("");
    def.SetGeneratorName("");
    EXPECT_EQ(def.Flags(), TVelorFieldFlagsSet());

    def.SetDBFieldName("REAL_COLUMN");
    EXPECT_EQ(def.Flags(), TVelorFieldFlagsSet(tffSelectOnly));
    def.SetGeneratorName("GEN");
    EXPECT_EQ(def.Flags(), tffSelectOnly | tffInsertOnly | tffAutoAssign);
    EXPECT_TRUE(def.ChildDefsOwned());
}

TEST(VelorFieldDefs, refuses_duplicate_names_and_empty_strings_without_changing_the_list)
{
    TVelorFieldDefs defs;
    defs.AddString("PROFILENO", 10);
    TVelorFieldDef &other = defs.Add("Other", ftInteger);

    struct Case
    {
        const char *name;
        std::function<void()> action;
        QString message;
    };
    const Case cases[] = {
        {"same name in other case", [&] { defs.Add("ProfileNo", ftInteger); },
         "Duplicate Field Def Name: ProfileNo"},
        {"string builder", [&] { defs.AddString("profileno", 5); },
         "Duplicate Field Def Name: profileno"},
        {"nested table", [&] { defs.AddChild("Profileno"); },
         "Duplicate Field Def Name: Profileno"},
        {"renaming onto another field", [&] { other.SetName("ProFileNo"); },
         "Duplicate Field Def Name: ProFileNo"},
        {"string of size 0", [&] { defs.AddString("Empty", 0); },
         "TVelorFieldDefs.Add Error: Size Must Be non-Zero for String DataType, Empty"},
        {"string of negative size", [&] { defs.AddString("Negative", -1, tffRequired); },
         "TVelorFieldDefs.Add Error: Size Must Be non-Zero for String DataType, Negative"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(thrownMessage(c.action), c.message);
        EXPECT_EQ(defs.count(), 2);
    }
    EXPECT_EQ(other.Name(), "Other");
    other.SetName("OTHER"); // its own name in another case is no clash
    EXPECT_EQ(other.Name(), "OTHER");
}

TEST(VelorFieldDefs, keeps_the_first_generator_and_lists_both_keys)
{
    TVelorFieldDefs defs;
    const TVelorFieldDef &first = defs.AddGeneratorField("KeyA", "GEN_A");
    const TVelorFieldDef &second = defs.AddGeneratorField("KeyB", "GEN_B");

    EXPECT_EQ(defs.GeneratorName(), "GEN_A");
    EXPECT_EQ(first.GeneratorName(), "GEN_A");
    EXPECT_EQ(second.GeneratorName(), "GEN_B");
    EXPECT_EQ(first.Flags(), tffPKField | tffInsertOnly | tffAutoAssign);
    EXPECT_EQ(second.Flags(), tffPKField | tffInsertOnly | tffAutoAssign);
    EXPECT_EQ(defs.GetPrimaryKeyFields(), "KeyA,KeyB");
}

TEST(VelorFieldDefs, lists_fields_left_out_of_each_statement)
{
    TVelorFieldDefs defs;
    defs.AddGeneratorField("ProfileNo", "PROFILE_GEN");
    defs.AddAgencyLinkNo();
    defs.AddString("LastName", 40);
    defs.AddString("FullName", 80, "", "LastName || FirstName");
    defs.Add("Age", ftInteger, tffCalculated);
    defs.Add("Notes", ftMemo, tffNoSelect);
    defs.Add("Modified", ftDateTime, tffUpdateOnly | tffDefault);
    defs.Add("Balance", ftCurrency, tffCustom);
    defs.Add("Stamp", ftDateTime, tffUpdateCustom);
    // Flags of nested fields never show in the parent's lists.
    defs.AddChild("Travelers").AddGeneratorField("TravelerNo", "TRAVELER_GEN");

    struct Case
    {
        const char *name;
        QString list;
        QString expected;
    };
    const Case cases[] = {
        {"primary key", defs.GetPrimaryKeyFields(), "ProfileNo"},
        {"non-select", defs.GetNonSelectFields(), "Age,Notes"},
        {"non-insert", defs.GetNonInsertFields(), "FullName,Age,Modified,Balance"},
        {"non-update", defs.GetNonUpdateFields(),
         "ProfileNo,agency_LinkNo,FullName,Age,Modified,Balance,Stamp"},
        {"hidden", defs.GetHiddenFields(), "agency_LinkNo"},
        {"no match is empty, never a lone comma", defs.GetFieldsByFlags(tffEncrypted | tffNested),
         ""},
        {"any of several flags", defs.GetFieldsByFlags(tffCustom | tffUpdateCustom),
         "Balance,Stamp"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.list, c.expected);
    }
}

TEST(VelorFieldDefs, relation_is_nested_only_inside_a_table_nested_in_the_parent_table)
{
    TVelorFieldDefs profiles;
    TVelorFieldDef &profileNo = profiles.AddGeneratorField("ProfileNo", "PROFILE_GEN");
    TVelorFieldDefs &addresses = profiles.AddChild("Addresses");
    TVelorFieldDefs &phones = addresses.AddChild("Phones");
    TVelorFieldDefs linked;
    linked.SetTableName("Notes");
    profiles.LinkChild(linked);
    TVelorFieldDefs unrelated;

    EXPECT_TRUE(addresses.AddRelation("Profile_LinkNo", profileNo).Flags().testFlag(tffNested));
    EXPECT_TRUE(linked.AddRelation("Profile_LinkNo", profileNo).Flags().testFlag(tffNested));
    EXPECT_FALSE(phones.AddRelation("Profile_LinkNo", profileNo).Flags().testFlag(tffNested));
    EXPECT_FALSE(unrelated.AddRelation("Profile_LinkNo", profileNo).Flags().testFlag(tffNested));
}

TEST(VelorFieldDefs, nested_tables_are_named_after_their_field_and_take_the_table_flags)
{
    TVelorFieldDefs defs;
    defs.SetFlags(tdfInsert | tdfUpdate);
    TVelorFieldDefs &travelers = defs.AddChild("Travelers");
    const TVelorFieldDef &field = *defs.FindField("Travelers");

    EXPECT_EQ(travelers.Name(), "Travelers");
    EXPECT_EQ(travelers.Flags(), tdfInsert | tdfUpdate);
    EXPECT_EQ(field.DataType(), ftDataSet);
    EXPECT_EQ(field.ChildDefs(), &travelers);
    EXPECT_TRUE(field.ChildDefsOwned());

    TVelorFieldDefs unnamed;
    EXPECT_EQ(unnamed.Name(), "");
    unnamed.SetTableName("Segments");
    EXPECT_EQ(unnamed.Name(), "Segments");
    unnamed.SetName("SegmentQuery");
    EXPECT_EQ(unnamed.Name(), "SegmentQuery");
}

TEST(VelorFieldDefs, linked_list_outlives_every_list_that_links_it)
{
    TVelorFieldDefs shared;
    shared.SetTableName("Travelers");
    shared.AddString("FirstName", 40);
    {
        auto first = std::make_unique<TVelorFieldDefs>();
        auto second = std::make_unique<TVelorFieldDefs>();
        EXPECT_EQ(&first->LinkChild(shared), &shared);
        second->LinkChild(shared);
        const TVelorFieldDef &link = *first->FindField("travelers");
        EXPECT_EQ(link.DataType(), ftDataSet);
        EXPECT_EQ(link.ChildDefs(), &shared);
        EXPECT_FALSE(link.ChildDefsOwned());
        EXPECT_EQ(second->FindField("FirstName"), shared.FindField("FirstName"));
        first.reset();
        EXPECT_EQ(second->FindField("Travelers")->ChildDefs()->count(), 1);
    }
    EXPECT_EQ(shared.count(), 1);
    EXPECT_EQ(shared.FindField("FIRSTNAME")->Name(), "FirstName");
}

TEST(VelorFieldDefs, finds_fields_top_level_first_then_nested_depth_first)
{
    TVelorFieldDefs resCard;
    const TVelorFieldDef &topName = resCard.AddString("Name", 40);
    TVelorFieldDefs &reservations = resCard.AddChild("Reservations");
    TVelorFieldDefs &providers = reservations.AddChild("Providers");
    const TVelorFieldDef &providerName = providers.AddString("Name", 40);
    const TVelorFieldDef &providerCode = providers.AddString("Code", 3);
    TVelorFieldDefs &travelers = resCard.AddChild("Travelers");
    const TVelorFieldDef &travelerCode = travelers.AddString("Code", 3);
    const TVelorFieldDef &sortNo = travelers.Add("SortNo", ftInteger);

    struct Case
    {
        const char *name;
        QString field;
        QString parent;
        const TVelorFieldDef *expected;
    };
    const Case cases[] = {
        {"top level wins over a nested namesake", "NAME", "", &topName},
        {"first nested match, depth first", "code", "", &providerCode},
        {"only in a later nested table", "sortno", "", &sortNo},
        {"parent at depth two", "Name", "providers", &providerName},
        {"parent picks the second table's field", "Code", "TRAVELERS", &travelerCode},
        {"field not in the named table", "SortNo", "Providers", nullptr},
        {"unknown parent", "Name", "Segments", nullptr},
        {"unknown field", "City", "", nullptr},
        {"the nested table's own field", "Providers", "", reservations.FindField("Providers")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resCard.FindField(c.field, c.parent), c.expected);
    }
}

TEST(VelorFieldDefs, generates_select_lists_from_the_definitions)
{
    TVelorFieldDefs defs;
    defs.SetTableAlias("P");
    defs.AddString("Name", 40);
    defs.AddString("City", 30, "A");
    defs.AddString("Zip", 10);
    defs.Add("Amount", ftCurrency);
    defs.AddString("FullName", 80, "", "P.Last || P.First");
    defs.FindField("FullName")->SetDistinctSQL("max(P.Last)");
    defs.AddString("Country", 40).SetDBFieldName("CountryName");
    defs.Add("Age", ftInteger, tffCalculated);
    defs.Add("Notes", ftMemo, tffNoSelect);
    defs.AddChild("Travelers").AddString("FirstName", 40);

    TVelorFieldDefs bare; // no aliases anywhere
    bare.AddString("Name", 40);
    bare.Add("Amount", ftCurrency);

    struct Case
    {
        const char *name;
        const TVelorFieldDefs &list;
        bool alias;
        QString prefix;
        QString include;
        QString exclude;
        QList<FieldType> types;
        bool distinct;
        QString expected;
    };
    const Case cases[] = {
        {"every selectable field", defs, false, "", "", "", {}, false,
         "Name,City,Zip,Amount,P.Last || P.First FullName,CountryName Country"},
        {"qualified by the field's or the list's alias", defs, true, "", "", "", {}, false,
         "P.Name,A.City,P.Zip,P.Amount,P.Last || P.First FullName,P.CountryName Country"},
        {"include list keeps definition order", defs, false, "", " city,NAME ", "", {}, false,
         "Name,City"},
        {"exclude list and types", defs, false, "", "", "zip, fullname", {ftCurrency}, false,
         "Name,City,CountryName Country"},
        {"distinct expression", defs, false, "", "FullName", "", {}, true, "max(P.Last) FullName"},
        {"no distinct expression falls back", bare, false, "", "", "", {}, true, "Name,Amount"},
        {"insert values: a colon before each column", bare, false, ":", "", "", {}, false,
         ":Name,:Amount"},
        {"prefix takes the column, not the expression", defs, false, ":", "Name,FullName", "", {},
         false, ":Name,:FullName"},
        {"without any alias the column stays bare", bare, true, "", "", "", {}, false,
         "Name,Amount"},
        {"nothing selected is empty", defs, false, "", "Unknown", "", {}, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TVelorFieldDefs::GenerateFieldList(c.list, "", c.alias, c.prefix, c.include,
                                                     c.exclude, c.types, c.distinct),
                  c.expected);
    }
}

TEST(VelorFieldDefs, nested_output_names_carry_the_table_name_within_thirty_characters)
{
    const QString name28(28, u'B');
    const QString name29 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012");
    const QString name31 = name29 + QStringLiteral("34");
    const QString name20(20, u'C');
    ASSERT_EQ(name29.size(), 29);

    TVelorFieldDefs defs;
    defs.AddString("Name", 40);
    TVelorFieldDefs &travelers = defs.AddChild("Travelers");
    travelers.SetTableAlias("T");
    for (const QString &name : {QStringLiteral("FirstName"), name20, name28, name29, name31})
        travelers.AddString(name, 10);

    struct Case
    {
        const char *name;
        QString field;
        QString expected;
    };
    // The name rule: the first (28 - length) characters of the table name,
    // "_", then the whole name; names of 30 or more are cut to 30. A name of
    // 29 therefore keeps all its characters behind the "_".
    const Case cases[] = {
        {"short name", "FirstName", "FirstName Travelers_FirstName"},
        {"20 characters leave 8 of the table name", name20, name20 + " Traveler_" + name20},
        {"28 characters leave none", name28, name28 + " _" + name28},
        {"29 characters keep the whole name", name29, name29 + " _" + name29},
        {"31 characters are cut to 30", name31, name31 + ' ' + name31.left(30)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TVelorFieldDefs::GenerateFieldList(defs, "Travelers", false, "", c.field),
                  c.expected);
    }

    EXPECT_EQ(TVelorFieldDefs::GenerateFieldList(defs, "TRAVELERS", true, "", "FirstName"),
              "T.FirstName Travelers_FirstName");
    travelers.SetUseUniqueNames(false);
    EXPECT_EQ(TVelorFieldDefs::GenerateFieldList(defs, "Travelers", true, ":", "FirstName"),
              ":T.FirstName");
}

TEST(VelorFieldDefs, generating_for_an_unknown_nested_table_raises)
{
    TVelorFieldDefs defs;
    defs.AddString("Name", 40);
    defs.AddChild("Travelers");
    for (const QString &child : {QStringLiteral("Segments"), QStringLiteral("Name")}) {
        SCOPED_TRACE(child.toStdString());
        EXPECT_EQ(thrownMessage([&] { TVelorFieldDefs::GenerateFieldList(defs, child); }),
                  "Nested Field Def Not Found: " + child);
    }
}

TEST(VelorFieldDefs, populates_a_dataset_structure_mapping_only_top_level_memos)
{
    TVelorFieldDefs defs;
    defs.AddGeneratorField("ProfileNo", "PROFILE_GEN");
    defs.AddString("Name", 40, tffRequired);
    defs.Add("Remarks", ftMemo);
    defs.Add("Letter", ftWideMemo);
    TVelorFieldDefs &travelers = defs.AddChild("Travelers");
    travelers.AddString("FirstName", 30);
    travelers.Add("Remarks", ftMemo);

    for (const bool mapMemo : {false, true}) {
        SCOPED_TRACE(mapMemo ? "memo to clob" : "memo kept");
        FieldDefs structure;
        TVelorFieldDefs::PopulateFieldDefs(defs, structure, mapMemo);
        ASSERT_EQ(structure.count(), 5);
        EXPECT_EQ(structure.at(0).type, ftLargeint);
        EXPECT_EQ(structure.at(1).name, "Name");
        EXPECT_EQ(structure.at(1).size, 40);
        EXPECT_FALSE(structure.at(1).required);
        EXPECT_EQ(structure.at(2).type, mapMemo ? ftOraClob : ftMemo);
        EXPECT_EQ(structure.at(3).type, mapMemo ? ftOraClob : ftWideMemo);
        EXPECT_EQ(structure.at(4).type, ftDataSet);
        const FieldDefs &nested = *structure.childDefs(4);
        ASSERT_EQ(nested.count(), 2);
        EXPECT_EQ(nested.at(0).size, 30);
        EXPECT_EQ(nested.at(1).type, ftMemo);
    }
}

TEST(VelorFieldDefs, value_comes_from_the_handler_or_the_same_named_field)
{
    TVelorFieldDefs defs;
    TVelorFieldDef &name = defs.AddString("Name", 40);
    TVelorFieldDef &greeting = defs.AddString("Greeting", 60);
    greeting.SetOnCalcValue([](const DataSet &source) {
        return QVariant(QStringLiteral("Hello ") + source.fieldByName("NAME").asString());
    });

    FieldDefs structure;
    TVelorFieldDefs::PopulateFieldDefs(defs, structure, false);
    DataSet source;
    source.setFieldDefs(structure);
    source.createDataSet();
    source.append();
    source.fieldByName("Name").setAsString("Ann");
    source.post();

    EXPECT_EQ(name.Value(source), QVariant("Ann"));
    EXPECT_EQ(greeting.Value(source), QVariant("Hello Ann"));
    TVelorFieldDef missing;
    missing.SetName("NoSuchField");
    EXPECT_THROW(missing.Value(source), Exception);
}

TEST(VelorFieldDefs, frees_only_the_statements_handed_over)
{
    int alive = 0;
    CountedStatement stored(alive);
    {
        TVelorFieldDefs defs;
        defs.SetUpdateQuery(&stored);
        defs.SetInsertQuery(std::make_unique<CountedStatement>(alive));
        defs.SetDeleteQuery(std::make_unique<CountedStatement>(alive));
        EXPECT_EQ(alive, 3);
        EXPECT_FALSE(defs.AutoUpdate());
        EXPECT_TRUE(defs.AutoInsert());
        EXPECT_TRUE(defs.AutoDelete());
        EXPECT_EQ(defs.UpdateQuery(), &stored);

        // Replacing an owned statement frees it; a plain pointer is not taken over.
        defs.SetDeleteQuery(&stored);
        EXPECT_EQ(alive, 2);
        EXPECT_FALSE(defs.AutoDelete());
        EXPECT_EQ(defs.DeleteQuery(), &stored);
    }
    EXPECT_EQ(alive, 1);
}
