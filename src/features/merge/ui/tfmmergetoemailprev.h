#pragma once

#include "ui/tfmksbase.h"

#include <QTextBrowser>

class QPushButton;

/// A browser that shows files of this computer only: nothing is fetched from elsewhere, links are not followed.
class LocalFileBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit LocalFileBrowser(QWidget *parent = nullptr);

    QVariant loadResource(int type, const QUrl &name) override;
};

/**
 * The merged message as it will be sent, from the preview file the merge to
 * e-mail writes (HTML, or plain text for a ".txt" file). Not modal; "Close"
 * closes it.
 */
class TfmMergeToEmailPrev : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmMergeToEmailPrev(QWidget *parent = nullptr);

    /// Shows the dialog with the preview file `location`.
    void Preview(const QString &location);

    LocalFileBrowser *wbPreview = nullptr;
    QWidget *pnlBottom = nullptr;
    QPushButton *btnClose = nullptr;
};
