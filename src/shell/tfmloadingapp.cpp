#include "shell/tfmloadingapp.h"

#include "client/tdmappserverclient.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "util/commonstrings.h"
#include "util/countrycodetype.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The edition suffix of a country edition; the others show none.
QString editionSuffix(int countryVersionNo)
{
    switch (TCountryCodeType(countryVersionNo)) {
    case TCountryCodeType::Ver_Canada:
        return QStringLiteral("(CAN)");
    case TCountryCodeType::Ver_UK:
        return QStringLiteral("(UK)");
    case TCountryCodeType::Ver_Australia:
        return QStringLiteral("(AUS)");
    case TCountryCodeType::Ver_AMEA:
        return QStringLiteral("(AMEA)");
    case TCountryCodeType::Ver_VIVARU:
        return QStringLiteral("(VIVARU)");
    case TCountryCodeType::Ver_LAD:
        return QStringLiteral("(LAD)");
    default:
        return {};
    }
}

} // namespace

TfmLoadingApp::TfmLoadingApp(QWidget *parent, bool modal)
    : TfmKSBase(parent, modal)
    , m_imKSPlus(new QLabel(QStringLiteral("Kestrovane"), this))
    , m_lbVersion(new QLabel(VersionText(), this))
    , m_bgBar(new QWidget(this))
    , m_lbProgress(new QLabel(this))
    , m_btnCancel(new QPushButton(tr("Cancel"), this))
    , m_body(new QWidget(this))
{
    setObjectName(QStringLiteral("TfmLoadingApp"));
    setWindowTitle(QStringLiteral("Kestrovane"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumWidth(380);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_imKSPlus->setObjectName(QStringLiteral("imKSPlus"));
    QFont productFont = m_imKSPlus->font();
    productFont.setPointSize(productFont.pointSize() * 2);
    productFont.setBold(true);
    m_imKSPlus->setFont(productFont);
    m_imKSPlus->setAlignment(Qt::AlignCenter);
    m_lbVersion->setObjectName(QStringLiteral("lbVersion"));
    m_lbVersion->setAlignment(Qt::AlignCenter);
    m_bgBar->setObjectName(QStringLiteral("bgBar"));
    m_bgBar->setFixedHeight(6);
    m_bgBar->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                          "stop:0 #f0f0f0, stop:1 #808080);"));
    m_lbProgress->setObjectName(QStringLiteral("lbProgress"));
    m_lbProgress->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->hide();
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { m_cancel = true; });
    m_body->setObjectName(QStringLiteral("body"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_imKSPlus);
    layout->addWidget(m_lbVersion);
    layout->addWidget(m_bgBar);
    layout->addWidget(m_lbProgress);
    layout->addWidget(m_btnCancel, 0, Qt::AlignRight);
    layout->addWidget(m_body, 1);
}

QString TfmLoadingApp::VersionText()
{
    QString text = StrVersionLine.isEmpty() ? StrExeVersion : StrVersionLine;
    TDMAppServerClient *connection = ProcessAppServerClient();
    TDMLocalAppMethods *methods = connection ? connection->LocalAppMethodsDM() : nullptr;
    if (connection && connection->Connected() && methods && methods->LoggedIn()) {
        const QString suffix = editionSuffix(methods->CountryVersionNo());
        if (!suffix.isEmpty())
            text += u' ' + suffix;
    }
    return text;
}

void TfmLoadingApp::showNow(const QString &caption)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    setWindowTitle(caption);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        adjustSize();
        move(screen->availableGeometry().center() - rect().center());
    }
    show();
    repaint();
}

void TfmLoadingApp::ShowInitial()
{
    showNow(tr("Initializing") + u' ' + QStringLiteral("Kestrovane") + QStringLiteral("..."));
}

void TfmLoadingApp::ShowLoading()
{
    showNow(tr("Loading") + u' ' + QStringLiteral("Kestrovane") + QStringLiteral("..."));
}

void TfmLoadingApp::ShowStep(const QString &text)
{
    m_lbProgress->setText(text);
    repaint();
}

void TfmLoadingApp::ShowMsg(const QString &text, bool showCancel)
{
    m_lbProgress->setText(text);
    m_btnCancel->setVisible(showCancel);
    if (!showCancel)
        m_cancel = false;
    repaint();
    QCoreApplication::processEvents();
}
