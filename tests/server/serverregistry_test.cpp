/*
 * Exercises the registry of modules and methods a server offers, using a small probe module.
 * Adding a method set is checked against the method catalogue, which static declarations fill
 * before the tests run; a method that passes can then be run with JSON arguments on a module
 * supplied by the caller. Modules are registered by name together with their type, and the entry
 * found for a name creates the instance.
 */
#include "server/serverregistry.h"

#include "remote/remotemethodcatalogue.h"
#include "server/servedmodulemethods.h"

#include <gtest/gtest.h>

#include <stdexcept>

/*
 * What a feature's server registration may offer: a module once, and only
 * methods whose declarations put them into the method catalogue.
 */

namespace {

class ProbeModule : public TdmServerBaseDataset
{
public:
    QString ClassName() const override { return QStringLiteral("TdmRegistryProbe"); }
    qint64 Twice(qint64 value) { return 2 * value; }
    qint64 Thrice(qint64 value) { return 3 * value; }
};

const RemoteClassDeclaration ProbeClass{{.serverModule = "TdmRegistryProbe",
                                         .clientModule = "TdmRegistryProbeClient",
                                         .clientBase = "TDMBaseLocalDatasnap",
                                         .sharedSet = "TdmBaseDataSnap"}};

constexpr RemoteMethod<ProbeModule, qint64(qint64), &ProbeModule::Twice> Twice{
    .className = "TdmRegistryProbe", .name = "Twice", .args = {"Value"}};
constexpr RemoteMethodSet Declared{Twice};
// Constructing this object enters the set in the catalogue, so nothing refers to it by name;
// without it the registry would refuse Twice as it does Thrice.
const RemoteMethodDeclarations DeclaredTwice{Declared};

// Served but never declared: the catalogue knows no Thrice.
constexpr RemoteMethod<ProbeModule, qint64(qint64), &ProbeModule::Thrice> Thrice{
    .className = "TdmRegistryProbe", .name = "Thrice", .args = {"Value"}};
constexpr RemoteMethodSet Undeclared{Thrice};

// A class the catalogue does not hold at all.
constexpr RemoteMethod<ProbeModule, qint64(qint64), &ProbeModule::Twice> Stray{
    .className = "TdmNoSuchModule", .name = "Twice", .args = {"Value"}};
// Its method binds the same function as Twice, so the class name alone is what gets it refused.
constexpr RemoteMethodSet StraySet{Stray};

} // namespace

TEST(ServerRegistry, serves_a_declared_method_and_refuses_one_without_a_declaration)
{
    ServerRegistry registry;
    registry.addMethods(Declared);
    // Ends the test on an empty list, because front() below needs an element.
    ASSERT_EQ(registry.methods().size(), 1u);
    EXPECT_STREQ(registry.methods().front().name, "Twice");
    EXPECT_STREQ(registry.methods().front().owner, "TdmRegistryProbe");

    EXPECT_THROW(registry.addMethods(Undeclared), std::logic_error);
    EXPECT_THROW(registry.addMethods(StraySet), std::logic_error);
    EXPECT_EQ(registry.methods().size(), 1u) << "nothing undeclared was kept";
}

TEST(ServerRegistry, a_served_method_runs_on_the_module_it_is_handed_and_reads_its_arguments_by_type)
{
    ServerRegistry registry;
    registry.addMethods(Declared);
    const ServedMethod &twice = registry.methods().front();
    ProbeModule module;
    // Hands over the module by reference, so the call works on this local object, which must still
    // exist when the method runs.
    const ServedMethod::ModuleOf moduleOf = [&module]() -> TdmBaseDataSnap & { return module; };
    const QString command = QStringLiteral("TdmRegistryProbe.Twice");
    EXPECT_EQ(twice.run(twice.declaration, QStringLiteral("TdmRegistryProbe"), moduleOf,
                        RemoteArguments(command, QJsonArray{21})),
              QJsonArray{42});
    // The text 21 is not converted to a number: a string where a qint64 is declared raises an
    // exception.
    EXPECT_THROW(twice.run(twice.declaration, QStringLiteral("TdmRegistryProbe"), moduleOf,
                           RemoteArguments(command, QJsonArray{QStringLiteral("21")})),
                 Exception);

    // The JSON path names its arguments and its answer.
    JsonObject arguments;
    arguments.append(QStringLiteral("Value"), JsonValue(qint64(5)));
    EXPECT_EQ(twice.positional(twice.declaration, arguments), QJsonArray{5});
    // The single element of the positional answer becomes the value of result.
    const JsonObject answer = twice.named(twice.declaration, command, QJsonArray{10});
    EXPECT_EQ(answer.toJson(), QStringLiteral("{\"result\":10}"));
}

TEST(ServerRegistry, a_module_is_offered_once_and_found_in_any_letter_case)
{
    ServerRegistry registry;
    registry.addModule<ProbeModule>("TdmRegistryProbe", RemoteModuleKind::SessionMethods);
    // Differs from the first name in letter case alone, which still counts as the same module.
    EXPECT_THROW(registry.addModule<ProbeModule>("TDMREGISTRYPROBE", RemoteModuleKind::SessionMethods),
                 std::logic_error);
    const ServedModule *found = registry.findModule(QStringLiteral("tdmregistryprobe"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->create()->ClassName(), QStringLiteral("TdmRegistryProbe"));
    EXPECT_EQ(registry.findModule(QStringLiteral("TdmNoSuchModule")), nullptr);
}
