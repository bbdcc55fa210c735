// Each test of this binary starts with the profile tabs registered before it
// ran (and each suite with those before the suite): a test's registrations capture its own fixture's objects, and the next
// test must neither see its tabs nor call into what that fixture destroyed.
#include "features/profiles/client/profileformhost.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TabRegistryIsolation : public ::testing::EmptyTestEventListener
{
    void OnTestSuiteStart(const ::testing::TestSuite &) override
    {
        m_suiteScope = std::make_unique<ProfileTabRegistry::Scope>();
    }
    void OnTestSuiteEnd(const ::testing::TestSuite &) override { m_suiteScope.reset(); }
    void OnTestStart(const ::testing::TestInfo &) override { m_testScope = std::make_unique<ProfileTabRegistry::Scope>(); }
    void OnTestEnd(const ::testing::TestInfo &) override { m_testScope.reset(); }

    std::unique_ptr<ProfileTabRegistry::Scope> m_suiteScope;
    std::unique_ptr<ProfileTabRegistry::Scope> m_testScope;
};

[[maybe_unused]] const bool tabRegistryIsolationInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TabRegistryIsolation);
    return true;
}();

} // namespace
