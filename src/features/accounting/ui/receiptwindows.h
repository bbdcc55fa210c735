#pragma once

#include "features/accounting/ui/tfmreceipt.h"

#include <QPointer>

#include <functional>

class QMdiArea;
class QMenu;

/**
 * The receipt window as the profile window's Receipt command opens it,
 * installed at login: a new receipt of the profile, shown as a child
 * window; nothing opens while the profile's own window has unsaved changes.
 */
class ReceiptWindows final
{
public:
    ReceiptWindows(std::function<ReceiptFormContext()> makeContext, TDMAppServerClient *manager, QMdiArea *mdiArea,
                   QMenu *windowsMenu);
    ~ReceiptWindows();
    ReceiptWindows(const ReceiptWindows &) = delete;
    ReceiptWindows &operator=(const ReceiptWindows &) = delete;

    void Install();
    /// Opens a new receipt; answers the window, or nullptr when the profile window holds unsaved changes.
    TfmReceipt *OpenReceipt(qint64 profileNo, const QString &name, const QString &type, const QString &businessNo);

private:
    std::function<ReceiptFormContext()> m_makeContext;
    TDMAppServerClient *m_manager;
    QPointer<QMdiArea> m_mdiArea;
    QPointer<QMenu> m_windowsMenu;
    bool m_installed = false;
};
