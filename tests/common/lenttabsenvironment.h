#pragma once

#include <gtest/gtest.h>

/**
 * Runs, before a suite's first test, the registration by which a feature
 * lends its filter tabs to the profile filter: the suite's profile filters
 * then hold the tabs, and read and write the streams, the program's do.
 */
class LentTabsEnvironment : public ::testing::Environment
{
public:
    explicit LentTabsEnvironment(void (*registerTabs)()) : m_registerTabs(registerTabs) {}
    void SetUp() override { m_registerTabs(); }

private:
    void (*m_registerTabs)();
};
