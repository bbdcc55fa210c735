/*
 * Shows a fixed notice with an OK button and a link that opens a configured web page in the
 * browser. Prompt is the usual way in: it reads the address from the settings and runs the form
 * modally. The constructor decides once whether the address can be opened, and lbLinkClick is
 * connected only if it can.
 */
#include "features/pnrimport/ui/tfmprompterrormessageform.h"

#include "features/pnrimport/client/gdsconnectionsettings.h"
#include "ui/formbuilder.h"

#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

TfmPromptErrorMessageForm::TfmPromptErrorMessageForm(const QUrl &appCentre, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_appCentre(appCentre)
{
    setObjectName(QStringLiteral("fmPromptErrorMessage"));
    setWindowTitle(tr("Info"));
    auto *panel = Named(new QFrame(this), "pnlMessage");
    // A child widget does not paint its own background by default, so the white palette set below
    // would have no effect without this.
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    lbMessage = Named(new QLabel(MessageText(), panel), "lbMessage");
    lbMessage->setWordWrap(true);
    lbLink = Named(new QLabel(panel), "lbLink");
    const QString caption = tr("Learn more about PNR Integration Desk App");
    // Only a web page is opened from here, whatever else the setting may name.
    const bool webPage = m_appCentre.isValid() && (m_appCentre.scheme() == QLatin1String("https")
                                                    || m_appCentre.scheme() == QLatin1String("http"));
    if (webPage) {
        // The "#" is a placeholder that makes the label emit linkActivated; the handler opens
        // m_appCentre and ignores the link text. Escaping keeps characters such as & in a
        // translated caption from being read as markup.
        lbLink->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(caption.toHtmlEscaped()));
        lbLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        connect(lbLink, &QLabel::linkActivated, this, [this] { lbLinkClick(); });
    } else {
        // Without a page to open the caption is shown as plain text.
        lbLink->setText(caption);
        lbLink->setEnabled(false);
    }
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(lbMessage);
    panelLayout->addWidget(lbLink);
    btnOK = NamedButton(this, "btnOK", tr("OK"));
    btnOK->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addLayout(ButtonRow({btnOK}));
    resize(420, 160);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

QString TfmPromptErrorMessageForm::MessageText()
{
    return tr("Please make sure that you are logged into Deskline 3.0 and have the PNR Integration Desk App "
              "installed.");
}

// Blocks until the form is closed and returns nothing, so OK and closing the window are the same
// to the caller. An empty address setting gives an invalid URL and therefore the plain caption.
void TfmPromptErrorMessageForm::Prompt(QWidget *parent)
{
    TfmPromptErrorMessageForm form(QUrl(GdsConnectionSettings::Read().teskarAppCentreUrl), parent);
    form.exec();
}

void TfmPromptErrorMessageForm::lbLinkClick()
{
    QDesktopServices::openUrl(m_appCentre);
}
