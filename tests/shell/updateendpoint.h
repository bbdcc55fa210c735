/*
 * Prepares what an update check downloads, and hands out the address and public key a test needs
 * to read it. The constructor makes the served folder and a key pair; write and writeZip then put
 * files below root(), and the first url() starts the server on that folder. Files can be added
 * before or after that call, because the server reads the disk at each request. The private key
 * lies beside www, not in it, so it is not served. The one-off tool calls go through run, which
 * records a test failure when a tool fails.
 */
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

/**
 * An update web folder for tests: files written below a temporary folder and
 * served by `python3 -m http.server` on 127.0.0.1 (a free port), zips made by
 * Python's zipfile, signatures made with an Ed25519 key of the openssl tool.
 */
class UpdateEndpoint
{
public:
    UpdateEndpoint()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("www"));
        m_keyFile = m_dir.path() + QStringLiteral("/update-key.pem");
        run(QStringLiteral("openssl"), {QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("ed25519"),
                                        QStringLiteral("-out"), m_keyFile});
        m_publicKey = run(QStringLiteral("openssl"), {QStringLiteral("pkey"), QStringLiteral("-in"), m_keyFile,
                                                      QStringLiteral("-pubout")});
    }

    ~UpdateEndpoint()
    {
        // Ends the server before the members go, so that it no longer uses the temporary folder
        // when m_dir removes it.
        if (m_server.state() != QProcess::NotRunning) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }

    QString root() const { return m_dir.path() + QStringLiteral("/www/"); }
    QByteArray publicKey() const { return m_publicKey; }

    void write(const QString &path, const QByteArray &text) const
    {
        const QString file = root() + path;
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text);
    }

    /// A zip at `path` holding one entry `entry` with `content`, signed unless told not to.
    void writeZip(const QString &path, const QString &entry, const QByteArray &content, bool sign = true) const
    {
        const QString file = root() + path;
        QDir().mkpath(QFileInfo(file).path());
        run(QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, zipfile\n"
                            "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                            "    z.writestr(sys.argv[2], sys.argv[3])\n"),
             file, entry, QString::fromUtf8(content)});
        // The signature covers the finished zip's bytes (-rawin signs the file itself, not a
        // digest), so it is made last. For a.zip it lands in a.zip.sig.
        if (sign)
            run(QStringLiteral("openssl"), {QStringLiteral("pkeyutl"), QStringLiteral("-sign"), QStringLiteral("-rawin"),
                                            QStringLiteral("-inkey"), m_keyFile, QStringLiteral("-in"), file,
                                            QStringLiteral("-out"), file + QStringLiteral(".sig")});
    }

    /// Starts the server once; answers its base address, ending in "/".
    QString url()
    {
        if (m_port == 0)
            start();
        return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
    }

    // Waits up to 30 seconds for the tool. The checks are EXPECTs, as ASSERT cannot be used in a
    // function that returns a value, so the output comes back even after a failure.
    static QByteArray run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput();
    }

private:
    void start()
    {
        m_server.setProgram(QStringLiteral("python3"));
        // Port 0 lets the system choose; -u keeps Python from buffering the line that names the
        // chosen port, which the loop below waits for.
        m_server.setArguments({QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"),
                               QStringLiteral("0"), QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                               QStringLiteral("--directory"), root()});
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start();
        ASSERT_TRUE(m_server.waitForStarted(10000));
        static const QRegularExpression portLine(QStringLiteral("port (\\d+)"));
        QByteArray output;
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            // At least 1 ms, since the remaining time may have run down to 0 after the loop's
            // check.
            m_server.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
            output += m_server.readAll();
            const auto match = portLine.match(QString::fromUtf8(output));
            if (match.hasMatch()) {
                m_port = match.captured(1).toInt();
                return;
            }
        }
        FAIL() << "the test web server did not start: " << output.toStdString();
    }

    QTemporaryDir m_dir;
    QString m_keyFile;
    QByteArray m_publicKey;
    QProcess m_server;
    // 0 until start has read the port; url takes 0 as not started.
    int m_port = 0;
};
