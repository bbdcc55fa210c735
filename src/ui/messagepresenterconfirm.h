#pragma once

#include "util/iconfirm.h"

#include <QPointer>
#include <QWidget>

/**
 * The program's IConfirm: its questions and error boxes go through the
 * message presenter in use (MessagePresenter::instance()), over `parent`
 * while it lives.
 */
class MessagePresenterConfirm final : public IConfirm
{
public:
    explicit MessagePresenterConfirm(QWidget *parent = nullptr);

    bool askYesNo(const QString &text) override;
    bool askOkCancel(const QString &text) override;
    void showError(const QString &text) override;
    void showInformation(const QString &text) override;

private:
    QPointer<QWidget> m_parent;
};
