/*
 * Checks how a `TdmProfileClient` reads attachment files back after a program has changed them. A
 * test writes a real file, saves it as an attachment of profile 10 and then alters the file or its
 * time. The model notes the change, copies the content into the attachment row, and
 * `ApplyProfileUpdates` stores it, where the tests read it by SQL. Opening a file goes through a
 * desktop handler script, and its end is noticed only while the event loop runs.
 */
#include "features/profiles/client/tdmprofileclient.h"

#include "platform/desktopopen.h"
#include "features/profiles/client/attachmentfiles.h"
#include "util/filefuncs.h"

#include "common/desktophandlersandbox.h"
#include "common/failureof.h"
#include "tdmprofileclienttest.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

#include <functional>

using namespace ProfileClientTest;

namespace {

/// Runs the event loop until `condition` holds; false when it never does.
bool waitUntil(const std::function<bool()> &condition)
{
    // The condition is tested before the deadline, so one that already holds returns true without
    // running the loop at all. The 30 seconds only bound a failing test.
    const QDeadlineTimer deadline(30000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // A nested loop of 5 ms lets signals such as the end of a process be delivered; plain
        // sleeping would hold them back. The timer is tied to `loop` and cannot fire after it is
        // gone.
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Returns void because ASSERT_TRUE needs that. The file is closed, and its content flushed, when
// `file` goes out of scope, so a caller can look at size and time right after the call.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

class TdmProfileClientAttachmentsTest : public TdmProfileClientTest
{
protected:
    void SetUp() override
    {
        TdmProfileClientTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // The desktop's handler stands in for the user's program: it ends at once.
        m_handler.emplace(m_dir.path(), "#!/bin/sh\nexit 0\n");
    }

    void TearDown() override
    {
        // The handler is taken down while the directory holding its script still exists.
        m_handler.reset();
        TdmProfileClientTest::TearDown();
    }

    /// Profile 10 saved with one uncompressed attachment made from `fileName`; answers its number.
    qint64 savedAttachment(const QString &fileName)
    {
        seedProfile(10, "C", "Acme");
        m_module->LoadProfile(10, false);
        AddAttachment(m_module->dsAttachments(), 1, fileName, {}, false,
                      QStringLiteral("Passport"));
        m_module->ApplyProfileUpdates();
        // The reload makes the number come from the row the server saved, not from the one edited
        // locally.
        m_module->LoadProfile(10, false);
        return number(m_module->dsAttachments(), "ATTACHNO");
    }

    /// Who the server stored as the attachment's last modifier.
    static QString storedModifier(qint64 attachNo)
    {
        return value(QStringLiteral("select MODIFIEDBY from ATTACHMENT where ATTACHNO = %1").arg(attachNo)).toString();
    }

    // Reads the database and not the model, so a result proves that the update was applied.
    static QByteArray storedData(qint64 attachNo)
    {
        return value(QStringLiteral("select DATA from ATTACHMENT where ATTACHNO = %1").arg(attachNo)).toByteArray();
    }

    // Declared before the handler, so it is destroyed after it. The handler is optional because it
    // can be built only once the directory is known to be valid.
    QTemporaryDir m_dir;
    std::optional<DesktopHandlerSandbox> m_handler;
};

TEST_F(TdmProfileClientAttachmentsTest, AFileChangedByItsProgramIsReadBackOncePerChange)
{
    const QString file = m_dir.filePath(QStringLiteral("Passport.txt"));
    writeFile(file, "first version");
    const qint64 attachNo = savedAttachment(file);
    ASSERT_GT(attachNo, 0);
    TdmProfileClient &pc = *m_module;

    QObject receiver;
    EXPECT_EQ(pc.ExecuteAttachment(file, qint32(attachNo), &receiver), TExecuteStatus::esSuccess);
    // The program's end reaches the model as an event, hence the wait. Asking for changes earlier
    // would test a file still held open.
    ASSERT_TRUE(waitUntil([&] { return !pc.AnyAttachmentsOpen(); })) << "the program never ended";
    EXPECT_FALSE(pc.AnyAttachmentsChanged()) << "opened and closed without changes";
    pc.UpdateModifiedAttachments();
    EXPECT_EQ(pc.GetMainQueryDataset().changeCount(), 0);

    writeFile(file, "second, longer version");
    // The time is moved two minutes ahead, as both writes may fall within the same tick of the
    // file system's clock and a change would then be hard to see by time.
    SetFileDateTime(file, GetFileDateTime(file).addSecs(120));
    EXPECT_TRUE(pc.AnyAttachmentsChanged());
    // The marks must be taken before the read, since `UpdateModifiedAttachments` moves them on.
    // Putting them back makes the file count as changed again.
    const QList<QDateTime> beforeRead = pc.AttachmentReadMarks();
    pc.UpdateModifiedAttachments();
    EXPECT_FALSE(pc.AnyAttachmentsChanged());
    // A save that failed after the read puts the marks back: the next one reads the file again.
    pc.RestoreAttachmentReadMarks(beforeRead);
    EXPECT_TRUE(pc.AnyAttachmentsChanged());
    pc.UpdateModifiedAttachments();
    EXPECT_FALSE(pc.AnyAttachmentsChanged());
    pc.ApplyProfileUpdates();
    EXPECT_EQ(storedData(attachNo), QByteArray("second, longer version"));
    EXPECT_EQ(storedModifier(attachNo), "AGENT1");

    pc.LoadProfile(10, false);
    pc.UpdateModifiedAttachments();
    EXPECT_EQ(pc.GetMainQueryDataset().changeCount(), 0) << "the same change is not read twice";

    QFile::remove(file);
    EXPECT_FALSE(pc.AnyAttachmentsChanged()) << "a deleted file is skipped";
    pc.UpdateModifiedAttachments();
    EXPECT_EQ(pc.GetMainQueryDataset().changeCount(), 0);
}

TEST_F(TdmProfileClientAttachmentsTest, ContentIsReadWhenTheFileIsNewerOrItsSizeDiffers)
{
    const QString file = m_dir.filePath(QStringLiteral("Visa.txt"));
    writeFile(file, "visa");
    const qint64 attachNo = savedAttachment(file);
    TdmProfileClient &pc = *m_module;
    // The row's own file time lies ahead: only a size change brings new content.
    pc.dsAttachments().edit();
    pc.dsAttachments().fieldByName("FILEDATETIME").setAsDateTime(QDateTime(QDate(2099, 1, 1), QTime(0, 0)));
    pc.dsAttachments().post();
    // One minute after the file was written, yet far before 2099, so the time never makes the file
    // look newer than the row.
    const QDateTime later = GetFileDateTime(file).addSecs(60);

    struct Case
    {
        const char *name;
        QByteArray content;
        QByteArray stored;
    };
    // "VISA" and "visa" are both 4 bytes long, so the stored content stays in lower case. "visa,
    // renewed" has 13 bytes, and the difference in size alone brings it in.
    const Case cases[] = {{"same size: only the other fields", "VISA", "visa"},
                          {"another size: the content", "visa, renewed", "visa, renewed"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(file, c.content);
        pc.dsAttachments().edit();
        // A foreign name is put in the row first; the stored modifier must still be AGENT1, the
        // login name that `FixedProfileServices` answers.
        setText(pc.dsAttachments(), "MODIFIEDBY", "SOMEONE");
        pc.dsAttachments().post();
        EXPECT_TRUE(pc.UpdateAttachmentFromFile(MakeFileInfoRec(file, qint32(attachNo), later)));
        pc.ApplyProfileUpdates();
        EXPECT_EQ(storedData(attachNo), c.stored);
        EXPECT_EQ(storedModifier(attachNo), "AGENT1") << "whatever the workstation's row said";
    }

    // A file that is not on the disk is an ordinary outcome and answers false; an attachment
    // number that no row has is an error and throws.
    EXPECT_FALSE(pc.UpdateAttachmentFromFile(MakeFileInfoRec(m_dir.filePath("missing.txt"), qint32(attachNo), later)));
    EXPECT_EQ(failureOf<Exception>([&] { pc.UpdateAttachmentFromFile(MakeFileInfoRec(file, 4242, later)); }),
              "Attachment file not found saved to drive. ATTACHNO=4242");
}
