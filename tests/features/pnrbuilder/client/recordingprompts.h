#pragma once

#include "features/pnrbuilder/client/iprompt.h"
#include "util/iconfirm.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

/// Answers questions from a list (No once it is used up) and keeps every text shown.
class RecordingPrompts : public IConfirm, public IPrompt
{
public:
    bool askYesNo(const QString &text) override
    {
        questions << text;
        return !answers.isEmpty() && answers.takeFirst();
    }
    void showError(const QString &text) override { errors << text; }
    void showMessage(const QString &text) override { messages << text; }
    void showWarning(const QString &text) override { warnings << text; }

    QList<bool> answers;
    QStringList questions;
    QStringList errors;
    QStringList messages;
    QStringList warnings;
};

/// Whether only the file's owner may read or write it (and nobody may run it).
inline bool OwnerOnly(const QString &path)
{
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther
                                            | QFileDevice::ExeOwner;
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    return (permissions & others) == 0 && permissions.testFlag(QFileDevice::ReadOwner)
           && permissions.testFlag(QFileDevice::WriteOwner);
}

/// A home folder of its own, so that the documents folder (and the merge log in it) is the test's.
class TemporaryHome
{
public:
    TemporaryHome()
        : m_oldHome(qgetenv("HOME"))
    {
        qputenv("HOME", m_home.path().toUtf8());
        QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }
    ~TemporaryHome() { qputenv("HOME", m_oldHome); }
    TemporaryHome(const TemporaryHome &) = delete;
    TemporaryHome &operator=(const TemporaryHome &) = delete;

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
};
