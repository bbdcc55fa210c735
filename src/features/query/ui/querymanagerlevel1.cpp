/*
 * Reacts to edits and buttons of the level-1 filters, and remembers which control had the focus.
 * Most handlers do nothing while the frame is not in front, a query is running or the filter frame
 * is loading, so values set by the program do not count as edits. An accepted edit marks the
 * filter as changed, unselects the folder and resets the count; the old result is then closed, or
 * a timer is started for a new query. SaveFocusedControl and RestoreFocusedControl work as a pair
 * around a step that may take the focus away.
 */
#include "features/query/ui/querymanagerlevel1.h"

#include "data/dataset/dataset.h"
#include "features/query/ui/querymanagerforms.h"
#include "features/query/ui/tbasemanagermediator.h"
#include "features/query/ui/tfrbasefilter.h"
#include "features/query/ui/tfrquerymanager.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

bool QueryManagerLevel1::loading() const
{
    // Asks for the frame without creating it; before it exists nothing can be loading.
    TfrBaseFilterLevel1 *frame = m_frame.m_forms->MadeLevel1Frame();
    return frame && frame->IsLoading();
}

void QueryManagerLevel1::MarkChanged()
{
    // Loading is not tested here, unlike in the other change handlers.
    if (!m_frame.IsFrontFrame())
        return;
    if (TfrBaseFilterLevel1 *frame = m_frame.QueryFrameLevel1())
        frame->SetFilterChanged(true);
}

void QueryManagerLevel1::QuickQueryChange(QObject *sender)
{
    if (!m_frame.IsFrontFrame() || m_frame.QueryRunning() || loading())
        return;
    m_frame.StopQuickQuery();
    TfrBaseFilterLevel1 *frame = m_frame.QueryFrameLevel1();
    if (frame)
        frame->SetFilterChanged(true);
    if (m_frame.Mediator())
        m_frame.Mediator()->UnselectFolder();
    m_frame.ResetCount();
    QTimer *timer = m_frame.Mediator() ? m_frame.Mediator()->QuickQuery() : nullptr;
    // With a valid value and automatic querying on, the old result stays on screen while the timer
    // runs. Starting a running timer begins its interval again, so quick typing leads to one query
    // after the last key. In all other cases the result no longer fits the filter and is closed.
    if (m_frame.AutoQueryEnabled() && frame && frame->IsComponentValid(sender) && timer) {
        timer->start();
        return;
    }
    m_frame.CloseCurrentResult();
}

void QueryManagerLevel1::ValueChange()
{
    if (!m_frame.IsFrontFrame() || m_frame.QueryRunning() || loading())
        return;
    // With no open result there is nothing out of date, so the filter is not even marked as
    // changed.
    DataSet *dataset = m_frame.CurrentDataSet();
    if (!dataset || !dataset->isActive())
        return;
    if (TfrBaseFilterLevel1 *frame = m_frame.QueryFrameLevel1())
        frame->SetFilterChanged(true);
    if (m_frame.Mediator())
        m_frame.Mediator()->UnselectFolder();
    m_frame.ResetCount();
    m_frame.CloseCurrentResult();
}

void QueryManagerLevel1::FilterChange(QObject *sender)
{
    if (!m_frame.IsFrontFrame() || m_frame.QueryRunning() || loading())
        return;
    m_frame.StopQuickQuery();
    // The result is closed before UpdateFilter changes the controls, so it is never shown beside
    // filters it was not made from.
    m_frame.CloseCurrentResult();
    if (TfrBaseFilterLevel1 *frame = m_frame.QueryFrameLevel1()) {
        frame->UpdateFilter(sender);
        frame->SetFilterChanged(true);
    }
    if (m_frame.Mediator())
        m_frame.Mediator()->UnselectFolder();
    m_frame.ResetCount();
}

void QueryManagerLevel1::FindClick()
{
    // A running query or a loading frame does not stop Find at this point; the call goes straight
    // to RefreshView.
    if (!m_frame.IsFrontFrame())
        return;
    m_frame.RefreshView();
}

void QueryManagerLevel1::ResetClick()
{
    if (!m_frame.IsFrontFrame() || m_frame.QueryRunning() || loading())
        return;
    m_frame.StopQuickQuery();
    if (TfrBaseFilterLevel1 *frame = m_frame.QueryFrameLevel1()) {
        // The reset comes first, so that ProcessLogin works on the emptied controls and its
        // settings are not wiped again.
        frame->ResetFrame();
        frame->SetFilterChanged(true);
        frame->ProcessLogin();
    }
    if (m_frame.Mediator())
        m_frame.Mediator()->UnselectFolder();
    m_frame.CloseCurrentResult();
    m_frame.ResetCount();
}

void QueryManagerLevel1::SaveFocusedControl()
{
    // Old values are cleared first, so that an early return leaves no control to restore. An index
    // of -1 means there is no text cursor to put back.
    m_focusedControl = nullptr;
    m_focusedControlCharIndex = -1;
    m_focusedControlTabLevel = m_frame.TabLevel();
    if (m_focusedControlTabLevel != ptLevel1 || !m_frame.m_forms->MadeLevel1Frame())
        return;
    QWidget *focused = QApplication::focusWidget();
    // Focus outside the level-1 frame, for example in the result grid, is not remembered.
    if (!focused || !m_frame.m_forms->MadeLevel1Frame()->isAncestorOf(focused))
        return;
    m_focusedControl = focused;
    // A line edit with its cursor after the fourth character stores 4. A combo box has a line edit
    // only when it is editable; otherwise the index stays -1.
    if (auto *edit = qobject_cast<QLineEdit *>(focused))
        m_focusedControlCharIndex = edit->cursorPosition();
    else if (auto *combo = qobject_cast<QComboBox *>(focused); combo && combo->lineEdit())
        m_focusedControlCharIndex = combo->lineEdit()->cursorPosition();
}

void QueryManagerLevel1::RestoreFocusedControl()
{
    // The focus returns only on the tab level where it was saved, so changing tabs in between
    // cancels it.
    if (!m_focusedControl || m_focusedControlTabLevel != m_frame.TabLevel())
        return;
    if (!m_focusedControl->isVisible() || !m_focusedControl->isEnabled())
        return;
    m_focusedControl->setFocus();
    // Controls without a text cursor are finished once they have the focus.
    if (m_focusedControlCharIndex < 0)
        return;
    if (auto *edit = qobject_cast<QLineEdit *>(m_focusedControl.data()))
        edit->setCursorPosition(m_focusedControlCharIndex);
    else if (auto *combo = qobject_cast<QComboBox *>(m_focusedControl.data()); combo && combo->lineEdit())
        combo->lineEdit()->setCursorPosition(m_focusedControlCharIndex);
}
