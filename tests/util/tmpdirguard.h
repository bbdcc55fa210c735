#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Gives a test a system temporary folder of its own (TMPDIR) and puts the
// old setting back afterwards.
class TmpDirTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_hadTmpDir = qEnvironmentVariableIsSet("TMPDIR");
        m_oldTmpDir = qgetenv("TMPDIR");
        ASSERT_TRUE(QDir().mkpath(root() + "sys"));
        qputenv("TMPDIR", QFile::encodeName(root() + "sys"));
    }
    void TearDown() override
    {
        if (m_hadTmpDir)
            qputenv("TMPDIR", m_oldTmpDir);
        else
            qunsetenv("TMPDIR");
    }
    /// A scratch folder outside the temporary folder, with a trailing "/".
    QString root() const { return m_root.path() + "/"; }

private:
    QTemporaryDir m_root;
    QByteArray m_oldTmpDir;
    bool m_hadTmpDir = false;
};
