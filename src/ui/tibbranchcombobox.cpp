/*
 * Fills a non-editable drop-down with branch lines that carry the branch number as item data, so
 * the selection is read and set by number rather than by text. LoadBranchBuffer rebuilds the lines
 * from m_buffer, and SetCurrentBranchNo runs it before searching, so a choice is checked against
 * what the buffer holds at that moment. showPopup takes the same path to refresh the list as it
 * opens.
 */
#include "ui/tibbranchcombobox.h"

#include "ui/messagepresenter.h"

#include "platform/exception.h"
#include "util/lookuplist.h"

#include <QCoreApplication>

TIBBranchComboBox::TIBBranchComboBox(QWidget *parent)
    : TVlComboBox(parent)
{
    setEditable(false);
}

void TIBBranchComboBox::SetBranchBuffer(const LookupList *buffer)
{
    m_buffer = buffer;
    LoadBranchBuffer();
}

void TIBBranchComboBox::LoadBranchBuffer()
{
    clear();
    if (m_firstLineAllItem)
        addItem(QString(), QVariant::fromValue(qint64(-1)));
    if (!m_buffer)
        return;
    for (const LookupList::Item &branch : *m_buffer)
        addItem(u'[' + QString::number(branch.object) + QStringLiteral("] ") + branch.text,
                QVariant::fromValue(branch.object));
}

void TIBBranchComboBox::SetFirstLineAllItem(bool allItem)
{
    if (allItem == m_firstLineAllItem)
        return;
    m_firstLineAllItem = allItem;
    if (allItem && count() == 0)
        addItem(QString(), QVariant::fromValue(qint64(-1)));
    else if (!allItem && count() > 0 && BranchNos(0) == -1)
        removeItem(0);
}

qint64 TIBBranchComboBox::BranchNos(int index) const
{
    return itemData(index).toLongLong();
}

void TIBBranchComboBox::SetBranchNos(int index, qint64 branchNo)
{
    setItemData(index, QVariant::fromValue(branchNo));
}

bool TIBBranchComboBox::isAllLine(int index) const
{
    return m_firstLineAllItem && index == 0 && BranchNos(0) == -1;
}

qint64 TIBBranchComboBox::CurrentBranchNo() const
{
    const int index = currentIndex();
    // A negative index must be caught before BranchNos: itemData would return an invalid value
    // there, which converts to 0, an ordinary branch number.
    if (index < 0 || isAllLine(index))
        return -1;
    return BranchNos(index);
}

void TIBBranchComboBox::SetCurrentBranchNo(qint64 branchNo)
{
    setCurrentIndex(-1);
    LoadBranchBuffer();
    setCurrentIndex(-1);
    if (branchNo == -1) {
        if (m_firstLineAllItem && count() > 0)
            setCurrentIndex(0);
        return;
    }
    for (int i = m_firstLineAllItem ? 1 : 0; i < count(); ++i) {
        if (BranchNos(i) == branchNo) {
            setCurrentIndex(i);
            return;
        }
    }
    throw Exception(QCoreApplication::translate("TIBBranchComboBox", "Could not set value to Branch number %1. Access denied.")
                        .arg(branchNo));
}

void TIBBranchComboBox::showPopup()
{
    // The error cannot leave an event handler: it is shown and the list stays closed.
    try {
        // The argument is read before the reload clears the lines. With nothing selected it is -1,
        // which selects the "all" line if there is one.
        SetCurrentBranchNo(CurrentBranchNo());
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
        return;
    }
    TVlComboBox::showPopup();
}
