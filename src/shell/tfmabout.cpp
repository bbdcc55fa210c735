#include "shell/tfmabout.h"

#include "client/tdmappserverclient.h"
#include "features/settings/client/tdmclientdmfactory.h"
#include "features/settings/client/tdmlocalappmethods.h"
#include "data/debuglog.h"
#include "data/firebird/fbclient.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

TfmAboutKS::TfmAboutKS(QWidget *parent)
    : TfmLoadingApp(parent, true)
    , m_pnGeneral(new QPlainTextEdit(body()))
    , m_btnOk(new QPushButton(tr("OK"), body()))
{
    setObjectName(QStringLiteral("TfmAboutKS"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setMaximumWidth(465);
    setMinimumHeight(450);
    m_pnGeneral->setObjectName(QStringLiteral("pnGeneral"));
    m_pnGeneral->setReadOnly(true);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnOk->setDefault(true);
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);

    auto *copy = new QAction(tr("Copy"), this);
    copy->setObjectName(QStringLiteral("Copy1"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    connect(copy, &QAction::triggered, this, [this] { QApplication::clipboard()->setText(CopyText()); });
    addAction(copy);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // The text box would take Ctrl+C for its own selection.
    m_pnGeneral->setContextMenuPolicy(Qt::NoContextMenu);
    m_pnGeneral->setTextInteractionFlags(Qt::NoTextInteraction);
    m_pnGeneral->setFocusPolicy(Qt::NoFocus);

    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pnGeneral, 1);
    layout->addWidget(m_btnOk, 0, Qt::AlignHCenter);
}

AboutDatabaseInfo TfmAboutKS::CurrentDatabaseInfo()
{
    AboutDatabaseInfo info;
    TDMAppServerClient *connection = ProcessAppServerClient();
    TDMLocalAppMethods *methods = connection ? connection->LocalAppMethodsDM() : nullptr;
    if (!connection || !connection->Connected() || !methods || !methods->LoggedIn())
        return info;
    try {
        info.serverVersion = methods->DBServerVersionStr();
        info.clientVersion = methods->DBClientVersionStr();
        info.serverMajorVersion = methods->DBServerVersion();
        info.odsVersion = methods->DBODSVersion();
        info.sweepInterval = methods->DBSweepInterval();
        info.forcedWrites = methods->DBWriteMode() != 0;
        info.euaEnabled = methods->EUAEnabled();
        info.connected = true;
    } catch (const std::exception &error) {
        DebugLog().Add(QStringLiteral("About: reading the database's versions failed: ")
                       + QString::fromUtf8(error.what()));
    }
    return info;
}

QString TfmAboutKS::GeneralText(const AboutDatabaseInfo &database)
{
    QStringList sections;
    sections << QStringLiteral("O/S: ") + QSysInfo::prettyProductName() + QStringLiteral(" (Kernel ")
                    + QSysInfo::kernelVersion() + u')';

    QStringList lines;
    if (database.connected) {
        lines << QStringLiteral("IB Server version: ") + database.serverVersion;
        lines << QStringLiteral("IB Client version: ") + database.clientVersion;
        QString ods = QStringLiteral("IB Database File version: ") + QString::number(database.odsVersion);
        if (database.serverMajorVersion > 6 && database.odsVersion < 11)
            ods += QStringLiteral(" (IB6 or lower!)");
        else if (database.serverMajorVersion <= 6 && database.odsVersion >= 11)
            ods += QStringLiteral(" (IB7 or higher!)");
        lines << ods;
        lines << QStringLiteral("IB Sweep Interval: ") + QString::number(database.sweepInterval);
        lines << (database.forcedWrites ? QStringLiteral("IB Forced Writes: Enabled")
                                        : QStringLiteral("IB Forced Writes: Disabled"));
        sections << lines.join(u'\n');
        sections << QStringLiteral("CC Encryption Done: TRUE\nEUA Enabled: ")
                        + (database.euaEnabled ? QStringLiteral("Yes") : QStringLiteral("No"));
    } else {
        sections << QStringLiteral("IB Server version: <not connected to database>");
    }

    // The libraries this program runs on, where the original listed its data-packet library.
    QString client;
    try {
        client = FbClient::clientVersionText();
    } catch (const std::exception &) {
        client = QStringLiteral("<unknown>");
    }
    sections << QStringLiteral("Driver Information\nQt: ") + QString::fromLatin1(qVersion())
                    + QStringLiteral("\nFirebird client: ") + (client.isEmpty() ? QStringLiteral("<none>") : client);
    return sections.join(QStringLiteral("\n\n"));
}

void TfmAboutKS::FillGeneral()
{
    m_pnGeneral->setPlainText(GeneralText(CurrentDatabaseInfo()));
}

QString TfmAboutKS::CopyText() const
{
    return lbVersion()->text() + u'\n' + m_pnGeneral->toPlainText();
}

void TfmAboutKS::ShowAbout()
{
    FillGeneral();
    setWindowTitle(tr("About") + u' ' + QStringLiteral("Kestrovane"));
    exec();
}
