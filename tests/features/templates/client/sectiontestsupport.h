/*
 * Fixes the screen resolution for section tests and turns literal text into bytes or lines. The
 * resolution is set outside the fixture object, so TearDown clears it; otherwise it would outlast
 * the test.
 */
#pragma once

#include "features/templates/client/sections/sectionvalues.h"
#include "platform/exception.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

/// Every section test runs on a screen of 96 pixels per inch both ways.
class Screen96Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SectionDesigner::SetScreenResolution([](bool) { return 96; });
    }
    void TearDown() override { SectionDesigner::SetScreenResolution({}); }
};

// Spaces only group the digits: "00 7F FF" gives three bytes.
inline QByteArray hexBytes(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

inline QStringList linesOf(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char('\n'));
}
