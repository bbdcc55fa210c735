#pragma once

#include "platform/desktopopen.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

/**
 * Opens every file with a shell script of the test's, written into `folder`
 * as "handler.sh", in place of the desktop's program, for the lifetime of the
 * object; the script gets the file as its one argument.
 */
class DesktopHandlerSandbox
{
public:
    DesktopHandlerSandbox(const QString &folder, const QByteArray &script)
    {
        const QString handler = QDir(folder).filePath(QStringLiteral("handler.sh"));
        QFile file(handler);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(script);
        file.close();
        QFile::setPermissions(handler, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        SetDesktopHandlerOverride(handler);
    }

    ~DesktopHandlerSandbox() { SetDesktopHandlerOverride({}); }

    DesktopHandlerSandbox(const DesktopHandlerSandbox &) = delete;
    DesktopHandlerSandbox &operator=(const DesktopHandlerSandbox &) = delete;
};
