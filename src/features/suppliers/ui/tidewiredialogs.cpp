#include "features/suppliers/ui/tidewiredialogs.h"

#include "ui/embeddedbrowser.h"
#include "ui/formbuilder.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

TfmTidewireSecure::TfmTidewireSecure(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmTidewireSecure"));
    setWindowTitle(tr("Confirm"));
    Image1 = Named(new QLabel(this), "Image1");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    Image1->setFixedSize(Image1->sizeHint());
    lMsg = Named(new QLabel(tr("This is not a secure site, therefore payment data and login data should not be "
                               "automatically passed. How would you like to proceed?"),
                            this),
                 "lMsg");
    lMsg->setWordWrap(true);
    bCancel = NamedButton(this, "bCancel", tr("Cancel"));
    bSendNoLogin = NamedButton(this, "bSendNoLogin", tr("Send Client Data without Login or Payment Info"));
    bSendAll = NamedButton(this, "bSendAll", tr("Pass All Client and Agency Data"));
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bSendNoLogin, &QPushButton::clicked, this, [this] {
        m_doSend = 1;
        accept();
    });
    connect(bSendAll, &QPushButton::clicked, this, [this] {
        m_doSend = 2;
        accept();
    });

    auto *message = new QHBoxLayout;
    message->addWidget(Image1, 0, Qt::AlignTop);
    message->addWidget(lMsg, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bSendNoLogin);
    buttons->addWidget(bSendAll);
    buttons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(message);
    layout->addLayout(buttons);
}

void TfmTidewireSecure::Show2Options()
{
    bSendAll->hide();
    adjustSize();
}

void TfmTidewireSecure::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    bSendNoLogin->setDefault(true);
    bSendNoLogin->setFocus();
}

int ProgramSecureSiteQuestion::Ask(const TWProviderRec &, bool offerPassAll)
{
    TfmTidewireSecure dialog(QApplication::activeWindow());
    if (!offerPassAll)
        dialog.Show2Options();
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    return dialog.DoSend() == 1 ? 2 : 1;
}

TfmTidewirePopup::TfmTidewirePopup(QWidget *parent)
    : TfmKSBase(parent, false)
{
    setObjectName(QStringLiteral("fmTidewirePopup"));
    setWindowTitle(tr("Tide Wire"));
    setWindowFlags(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose, true);
    auto *box = Named(new QScrollArea(this), "ScrollBox1");
    box->setFrameShape(QFrame::NoFrame);
    box->setWidgetResizable(true);
    WebBrowser1 = new EmbeddedBrowser(box);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    box->setWidget(WebBrowser1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    connect(WebBrowser1, &EmbeddedBrowser::WindowCloseRequested, this, [this] {
        WebBrowser1->Stop();
        close();
    });
    resize(800, 600);
}

void TfmTidewirePopup::ShowPopup(QMenu *ParentMenu)
{
    show();
    m_item = new QAction(tr("Tide Wire"), this);
    m_item->setObjectName(QStringLiteral("miPopupWindow"));
    connect(m_item, &QAction::triggered, this, [this] {
        showNormal();
        raise();
        activateWindow();
    });
    if (ParentMenu)
        ParentMenu->addAction(m_item);
}

TfmTidewireStatus::TfmTidewireStatus(QWidget *parent)
    : TfmKSBase(parent, false)
{
    setObjectName(QStringLiteral("fmTidewireStatus"));
    setWindowTitle(tr("Tide Wire"));
    // The caller owns the dialog and releases it after its wait.
    setAttribute(Qt::WA_DeleteOnClose, false);
    lWaitMsg = Named(new QLabel(this), "lWaitMsg");
    lWaitMsg->setWordWrap(true);
    pbWeb = Named(new QProgressBar(this), "pbWeb");
    pbWeb->setRange(0, 0);
    bCancel = NamedButton(this, "bCancel", tr("Cancel"));
    connect(bCancel, &QPushButton::clicked, this, [this] { IsCancelled = true; });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lWaitMsg);
    layout->addWidget(pbWeb);
    layout->addWidget(bCancel, 0, Qt::AlignRight);
    resize(360, sizeHint().height());
    show();
}

void TfmTidewireStatus::SetWaitMessage(const QString &text)
{
    lWaitMsg->setText(text);
}

void TfmTidewireStatus::SetProgress(int progress, int progressMax)
{
    if (progress < 0 || progressMax < 0)
        return;
    pbWeb->setRange(0, progressMax);
    pbWeb->setValue(progress);
}

void TfmTidewireStatus::showEvent(QShowEvent *event)
{
    IsCancelled = false;
    TfmKSBase::showEvent(event);
}

void TfmTidewireStatus::closeEvent(QCloseEvent *event)
{
    IsCancelled = true;
    event->accept();
    hide();
}

void TfmTidewireStatus::reject()
{
    // Escape counts as Cancel; the dialog stays for its owner to release.
    IsCancelled = true;
}

TfmTidewireFileImportPrompt::TfmTidewireFileImportPrompt(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmTidewireFileImportPrompt"));
    setWindowTitle(tr("Tide Wire Import"));
    flConfNum = Named(new QListWidget(this), "flConfNum");
    bOK = NamedButton(this, "bOK", tr("Import"));
    bCancel = NamedButton(this, "bCancel", tr("Cancel"));
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(flConfNum);
    layout->addLayout(buttons);
}

void TfmTidewireFileImportPrompt::SetDirectory(const QString &folder)
{
    m_folder = folder;
    flConfNum->clear();
    // The mask "*.XML" matches whatever the case of the extension.
    QDir directory(folder);
    directory.setNameFilters({QStringLiteral("*.XML")});
    directory.setFilter(QDir::Files | QDir::Readable);
    directory.setSorting(QDir::Name | QDir::IgnoreCase);
    flConfNum->addItems(directory.entryList());
}

QString TfmTidewireFileImportPrompt::SelectedFile() const
{
    const QListWidgetItem *item = flConfNum->currentItem();
    return item && item->isSelected() ? QDir(m_folder).filePath(item->text()) : QString();
}

void TfmTidewireFileImportPrompt::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    if (flConfNum->count() > 0)
        flConfNum->setCurrentRow(0);
}
