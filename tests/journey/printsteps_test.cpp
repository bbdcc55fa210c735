// What a printed receipt takes from the agency's designs: the client's fields and the logged-in agent's name
// and logo, as the agent issues a receipt from the client's profile window.

#include "agentsday.h"

#include "common/shownmoney.h"

#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

using namespace journey;

namespace {


QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The pictures of a PDF as pdfimages lists them, one "width x height" each.
QStringList pdfImages(const QString &file)
{
    QStringList images;
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}).split(u'\n');
    for (const QString &line : lines.mid(2)) {
        const QStringList columns = line.simplified().split(u' ');
        if (columns.size() > 4 && columns[2] == QLatin1String("image"))
            images << columns[3] + QStringLiteral(" x ") + columns[4];
    }
    return images;
}

// What the agency keeps before the agent's day, as the windows that make them store it: the receipt
// designs of the header and footer set-up, the agent's logo attached to her agent profile, and that
// profile as her login's default agent. Answers how to put everything back afterwards.
struct ReceiptPrintSetUp
{
    qint64 agentNo = 0;
    QVariant formerDefaultAgent;
    mutable bool installed = false;
    static constexpr qint64 DesignNo = 9501;
    static constexpr qint64 LogoNo = 9502;

    ReceiptPrintSetUp()
    {
        HomeInUse home;
        agentNo = value(QStringLiteral("select PROFILENO from PROFILE where PROFILETYPE_LINKCODE = 'A' and NAME = :NAME"),
                        {{QStringLiteral("NAME"), AgentName}})
                      .toLongLong();
        formerDefaultAgent = value(QStringLiteral("select KSPDEFAGENTPROFILE_LINKNO from USERPROFILE where LOGINNAME = "
                                                  ":LOGIN"),
                                   {{QStringLiteral("LOGIN"), AgentLogin}});
    }
    void install() const
    {
        installed = true;
        HomeInUse home;
        execute(QStringLiteral("insert into REPORTHEADERFOOTER (HEADERFOOTERNO, BRANCH_LINKNO, SETUPIND, REPORTHEADER, "
                               "LEFTMARGIN, TOPMARGIN, RIGHTMARGIN, BOTTOMMARGIN, HEADERPAGEIND, FOOTERPAGEIND, "
                               "APPTYPE_LINKNO, AGENCY_LINKNO) values (:NO, null, 5, :DESIGN, 0.5, 0.5, 0.5, 0.5, 0, 0, "
                               "2000, 1)"),
                {{QStringLiteral("NO"), DesignNo},
                 {QStringLiteral("DESIGN"),
                  QStringLiteral("«Primary Agent Logo»\nCLIENT «Name» OF «Primary City»\nSERVED BY «Login Agent» "
                                 "RECEIPT «Receipt No.»")
                      .toUtf8()}});
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage logo(60, 30, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        logo.save(&buffer, "PNG");
        execute(QStringLiteral("insert into ATTACHMENT (ATTACHNO, ATTACHTYPE, FILENAME, DESCRIPTION, DATA, ISCOMPRESSED, "
                               "AGENCY_LINKNO) values (:NO, 2, 'logo.png', 'Logo', :DATA, 'N', 1)"),
                {{QStringLiteral("NO"), LogoNo}, {QStringLiteral("DATA"), png}});
        execute(QStringLiteral("insert into ATTACHMENTPROFILE (ATTACHMENT_LINKNO, PROFILE_LINKNO, AGENCY_LINKNO) values "
                               "(:NO, :AGENT, 1)"),
                {{QStringLiteral("NO"), LogoNo}, {QStringLiteral("AGENT"), agentNo}});
        execute(QStringLiteral("update USERPROFILE set KSPDEFAGENTPROFILE_LINKNO = :AGENT where LOGINNAME = :LOGIN"),
                {{QStringLiteral("AGENT"), agentNo}, {QStringLiteral("LOGIN"), AgentLogin}});
    }
    // The steps after this one find the agency as they expect it.
    ~ReceiptPrintSetUp()
    {
        if (!installed)
            return;
        HomeInUse home;
        execute(QStringLiteral("update USERPROFILE set KSPDEFAGENTPROFILE_LINKNO = :AGENT where LOGINNAME = :LOGIN"),
                {{QStringLiteral("AGENT"), formerDefaultAgent}, {QStringLiteral("LOGIN"), AgentLogin}});
        execute(QStringLiteral("delete from ATTACHMENTPROFILE where ATTACHMENT_LINKNO = :NO"),
                {{QStringLiteral("NO"), LogoNo}});
        execute(QStringLiteral("delete from ATTACHMENT where ATTACHNO = :NO"), {{QStringLiteral("NO"), LogoNo}});
        execute(QStringLiteral("delete from REPORTHEADERFOOTER where HEADERFOOTERNO = :NO"),
                {{QStringLiteral("NO"), DesignNo}});
    }
};

} // namespace

// The agent logs in, issues a receipt from the client's profile window and the shown receipt carries the
// client's name and city, her own agent name and her agent profile's logo.
TEST_F(Journey, the_receipt_prints_the_clients_fields_and_the_agents_logo)
{
    ReceiptPrintSetUp agency;
    ASSERT_GT(agency.agentNo, 0) << "the agent entered herself earlier in the day";
    agency.install();
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    click(child<QAbstractButton>(profile, QStringLiteral("btnReceipt")));
    QWidget *receipt = waitForShown(QStringLiteral("fmReceipt"));
    ASSERT_NE(receipt, nullptr) << day.messages.seen().join(u'\n').toStdString();
    typeInto(child<QLineEdit>(receipt, QStringLiteral("edAmount")), typedMoney("25.00"));
    pressTab(child<QLineEdit>(receipt, QStringLiteral("edAmount")));
    chooseItem(child<QComboBox>(receipt, QStringLiteral("cbPaymentType")), QStringLiteral("Cash"));
    chooseItem(child<QComboBox>(receipt, QStringLiteral("edBranchNo")), QStringLiteral("[0] Main Office"));
    // The program's viewer shows the receipt; its Save keeps a copy to read back.
    const QString file = QDir(QDir::tempPath()).filePath(QStringLiteral("kv-journey-receipt.pdf"));
    QFile::remove(file);
    click(child<QAbstractButton>(receipt, QStringLiteral("bIssueReceipt")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmReceipt")));
    QWidget *viewer = waitForShown(QStringLiteral("fmRPPPreview"));
    ASSERT_NE(viewer, nullptr) << "the receipt is shown: " << day.messages.seen().join(u'\n').toStdString();
    whenDialog(QStringLiteral("dlgSave"), [&file](QWidget *dialog) {
        auto *name = child<QLineEdit>(dialog, QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(file);
        static_cast<QDialog *>(dialog)->accept();
    });
    click(child<QAbstractButton>(viewer, QStringLiteral("sbSave")));
    EXPECT_TRUE(waitUntil([&file] { return QFileInfo(file).size() > 0; }));
    click(child<QAbstractButton>(viewer, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRPPPreview")));
    const qint64 receiptNo =
        value(QStringLiteral("select max(INVOICENUMBER) from INVOICE where INVOICETYPE_LINKCODE = 'V'")).toLongLong();
    const QString text = run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}).simplified();
    // The client's name as the profile holds it now: first name, middle initial and last name.
    const QString name = value(QStringLiteral("select trim(FIRSTNAME || ' ' || coalesce(MIDDLEINIT, '') || ' ' || "
                                              "LASTNAME) from PROFILE where PROFILETYPE_LINKCODE = 'I' and LASTNAME = :LAST"),
                               {{QStringLiteral("LAST"), Client.lastName}})
                             .toString()
                             .simplified();
    ASSERT_TRUE(name.startsWith(Client.firstName)) << name.toStdString();
    for (const QString &part :
         {QStringLiteral("CLIENT ") + name + QStringLiteral(" OF ") + Client.city,
          QStringLiteral("SERVED BY ") + AgentName + QStringLiteral(" RECEIPT ") + QString::number(receiptNo)})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << " not in: " << text.toStdString();
    EXPECT_EQ(pdfImages(file), QStringList{QStringLiteral("60 x 30")}) << "the agent's logo heads the receipt";
    QFile::remove(file);
    EXPECT_EQ(day.messages.seen(), QStringList());
}
