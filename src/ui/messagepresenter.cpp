/*
 * Shows error and information boxes and asks questions through QMessageBox, titled with the
 * application's display name, unless another presenter is installed. instance() decides at call
 * time: it returns g_installed when that is set, else the message-box presenter. The base class
 * chains its defaults, askOkCancel to askYesNo to askYesNoCancel, so a presenter that overrides
 * only the last of these answers the simpler questions too.
 */
#include "messagepresenter.h"

#include <QApplication>

namespace {

class MessageBoxPresenter final : public MessagePresenter
{
public:
    void showError(QWidget *parent, const QString &text) override
    {
        QMessageBox::critical(parent, QApplication::applicationDisplayName(), text);
    }

    void showInformation(QWidget *parent, const QString &text) override
    {
        QMessageBox::information(parent, QApplication::applicationDisplayName(), text);
    }

    QMessageBox::StandardButton askYesNoCancel(QWidget *parent, const QString &text) override
    {
        return QMessageBox::question(parent, QApplication::applicationDisplayName(), text,
                                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                     QMessageBox::Yes);
    }

    bool askYesNo(QWidget *parent, const QString &text) override
    {
        return QMessageBox::question(parent, QApplication::applicationDisplayName(), text,
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            == QMessageBox::Yes;
    }

    bool askOkCancel(QWidget *parent, const QString &text) override
    {
        return QMessageBox::warning(parent, QApplication::applicationDisplayName(), text,
                                    QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
            == QMessageBox::Ok;
    }
};

// Not owned, so whoever installs a presenter must put the previous one back before destroying its
// own.
MessagePresenter *g_installed = nullptr;

} // namespace

MessagePresenter::~MessagePresenter() = default;

bool MessagePresenter::askYesNo(QWidget *parent, const QString &text)
{
    // No and Cancel both count as false.
    return askYesNoCancel(parent, text) == QMessageBox::Yes;
}

bool MessagePresenter::askOkCancel(QWidget *parent, const QString &text)
{
    return askYesNo(parent, text);
}

MessagePresenter &MessagePresenter::instance()
{
    // Built at the first call, even when another presenter is installed.
    static MessageBoxPresenter messageBoxes;
    return g_installed ? *g_installed : messageBoxes;
}

MessagePresenter *MessagePresenter::setInstance(MessagePresenter *presenter)
{
    MessagePresenter *previous = g_installed;
    g_installed = presenter;
    return previous;
}
