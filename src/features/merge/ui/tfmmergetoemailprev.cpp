#include "features/merge/ui/tfmmergetoemailprev.h"

#include "ui/formbuilder.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

LocalFileBrowser::LocalFileBrowser(QWidget *parent)
    : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant LocalFileBrowser::loadResource(int type, const QUrl &name)
{
    // Relative names resolve against the preview file; anything that names another host or scheme stays out.
    const QUrl resolved = source().resolved(name);
    if (!resolved.isLocalFile() || !resolved.host().isEmpty())
        return {};
    return QTextBrowser::loadResource(type, resolved);
}

TfmMergeToEmailPrev::TfmMergeToEmailPrev(QWidget *parent)
    : TfmKSBase(parent, false)
{
    setObjectName(QStringLiteral("fmMergeToEmailPrev"));
    setWindowTitle(tr("Merge to E-mail Preview"));
    wbPreview = Named(new LocalFileBrowser(this), "wbPreview");
    pnlBottom = Named(new QWidget(this), "pnlBottom");
    btnClose = NamedButton(pnlBottom, "btnClose", tr("Close"));
    auto *bottom = new QHBoxLayout(pnlBottom);
    // Stretches on both sides keep the button in the middle however the window is sized.
    bottom->addStretch(1);
    bottom->addWidget(btnClose);
    bottom->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(wbPreview, 1);
    layout->addWidget(pnlBottom);
    resize(760, 560);
    connect(btnClose, &QPushButton::clicked, this, &TfmMergeToEmailPrev::close);
}

void TfmMergeToEmailPrev::Preview(const QString &location)
{
    const QUrl file = QUrl::fromLocalFile(QFileInfo(location).absoluteFilePath());
    if (QFileInfo(location).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0) {
        wbPreview->setSource(QUrl());
        QFile text(location);
        wbPreview->setPlainText(text.open(QIODevice::ReadOnly) ? QString::fromUtf8(text.readAll()) : QString());
    } else {
        wbPreview->setSource(file, QTextDocument::HtmlResource);
    }
    show();
}
