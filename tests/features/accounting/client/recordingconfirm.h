#pragma once

#include "util/iconfirm.h"

#include <QList>
#include <QStringList>

/**
 * Notes what was asked, by kind ("yes/no: …", "ok/cancel: …"), and answers
 * from `script` in order, then `answer` for every further question.
 */
class RecordingConfirm final : public IConfirm
{
public:
    bool askYesNo(const QString &text) override
    {
        asked << QStringLiteral("yes/no: ") + text;
        return next();
    }
    bool askOkCancel(const QString &text) override
    {
        asked << QStringLiteral("ok/cancel: ") + text;
        return next();
    }
    void showError(const QString &text) override { asked << QStringLiteral("error: ") + text; }

    bool answer = true;
    QList<bool> script;
    QStringList asked;

private:
    bool next() { return script.isEmpty() ? answer : script.takeFirst(); }
};
