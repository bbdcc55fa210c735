#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

/**
 * Runs, before a suite's first test, the registrations by which the features
 * give the query engine the join rules of their managers' FROM lists: the
 * suite's statements are then re-rooted as the program's are.
 */
class JoinRulesEnvironment : public ::testing::Environment
{
public:
    explicit JoinRulesEnvironment(std::initializer_list<void (*)()> registrations)
        : m_registrations(registrations)
    {
    }
    void SetUp() override
    {
        for (void (*registerRules)() : m_registrations)
            registerRules();
    }

private:
    std::vector<void (*)()> m_registrations;
};
