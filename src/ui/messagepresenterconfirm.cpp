/*
 * Passes questions and messages to MessagePresenter::instance(), with m_parent as the parent
 * widget. The presenter is looked up at call time, so one installed after construction is used;
 * m_parent reads as null once its widget is destroyed.
 */
#include "ui/messagepresenterconfirm.h"

#include "ui/messagepresenter.h"

MessagePresenterConfirm::MessagePresenterConfirm(QWidget *parent)
    : m_parent(parent)
{
}

bool MessagePresenterConfirm::askYesNo(const QString &text)
{
    return MessagePresenter::instance().askYesNo(m_parent, text);
}

bool MessagePresenterConfirm::askOkCancel(const QString &text)
{
    return MessagePresenter::instance().askOkCancel(m_parent, text);
}

void MessagePresenterConfirm::showError(const QString &text)
{
    MessagePresenter::instance().showError(m_parent, text);
}

void MessagePresenterConfirm::showInformation(const QString &text)
{
    MessagePresenter::instance().showInformation(m_parent, text);
}
