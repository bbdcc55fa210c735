#pragma once

#include "features/suppliers/client/tidewirefuncs.h"
#include "ui/tfmksbase.h"

class EmbeddedBrowser;
class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;

/**
 * Asks how to go on before client data are posted to an address that is not
 * secure: "Cancel", "Send Client Data without Login or Payment Info" (the
 * focused one) or "Pass All Client and Agency Data". DoSend() is 1 for the
 * second, 2 for the third, 0 otherwise.
 */
class TfmTidewireSecure : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmTidewireSecure(QWidget *parent = nullptr);

    int DoSend() const { return m_doSend; }
    /// Hides "Pass All Client and Agency Data" (providers that do not exchange booking files).
    void Show2Options();

    QLabel *Image1 = nullptr;
    QLabel *lMsg = nullptr;
    QPushButton *bCancel = nullptr;
    QPushButton *bSendNoLogin = nullptr;
    QPushButton *bSendAll = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_doSend = 0;
};

/// The program's secure-site question: TfmTidewireSecure, modal.
class ProgramSecureSiteQuestion final : public SecureSiteQuestion
{
public:
    int Ask(const TWProviderRec &LP, bool offerPassAll) override;
};

/**
 * The wait while a supplier page loads: the wait message, the load's progress
 * and "Cancel". Shown when made; Cancel and the window's close button both
 * set IsCancelled.
 */
class TfmTidewireStatus : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmTidewireStatus(QWidget *parent = nullptr);

    void SetWaitMessage(const QString &text);
    /// Both values 0 or more: `progressMax` is the total, `progress` the part done.
    void SetProgress(int progress, int progressMax);

    bool IsCancelled = false;
    QLabel *lWaitMsg = nullptr;
    QProgressBar *pbWeb = nullptr;
    QPushButton *bCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
};

/**
 * A window a supplier page opened of its own (window.open): "Tide Wire", one
 * browser filling a borderless scroll box. It belongs to a session window,
 * lists itself on that window's "Windows" menu and closes when its page asks.
 */
class TfmTidewirePopup : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmTidewirePopup(QWidget *parent = nullptr);

    /// Shows the window and lists it under `ParentMenu` with an item of its own.
    void ShowPopup(QMenu *ParentMenu);
    /// The item that lists the window; null before ShowPopup.
    QAction *WindowItem() const { return m_item; }

    EmbeddedBrowser *WebBrowser1 = nullptr;

private:
    QAction *m_item = nullptr;
};

/// Picks the booking file to import from a folder: the "*.XML" files of it, the first one selected.
class TfmTidewireFileImportPrompt : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmTidewireFileImportPrompt(QWidget *parent = nullptr);

    /// Lists the booking files of `folder`.
    void SetDirectory(const QString &folder);
    /// The selected file's full path; empty when none is selected.
    QString SelectedFile() const;

    QListWidget *flConfNum = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_folder;
};
