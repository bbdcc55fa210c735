#pragma once

#include "ui/icombochecklist.h"
#include "util/lookuplist.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

class QAction;

enum class TOpComboCheckStyle { occsEditList, occsListOnly };

/**
 * The value box of the filter screens: in combo mode the user picks or types
 * one value (a drop-down list under the box, Up and Down step through the
 * items); in check-list mode a button opens a small window in which several
 * values are checked, written back as a value list (comma-separated, a value
 * holding a comma in double quotes). An item whose object is DisabledObject
 * cannot be checked. A click on the arrow within half a second of the list
 * closing is the click that closed it and is ignored.
 */
class TOpComboCheckList : public QLineEdit, public IComboCheckList
{
    Q_OBJECT

public:
    static constexpr qint64 DisabledObject = 2147483647;
    static constexpr int MinCheckListWidth = 166;
    /// QLineEdit's own limit, which stands for "no limit".
    static constexpr int NoMaxLength = 32767;

    explicit TOpComboCheckList(QWidget *parent = nullptr);
    ~TOpComboCheckList() override;

    /// Values of a value-list text: trimmed, quoted commas kept, quotes of a quoted value dropped, empties skipped.
    static QStringList ReadValueList(const QString &text);
    static QString WriteValueList(const QStringList &values);

    TComboCheckMode Mode() const override { return m_mode; }
    void SetMode(TComboCheckMode mode);
    const LookupList &Items() const { return m_items; }
    void SetItems(const LookupList &items);
    bool Sorted() const { return m_sorted; }
    void SetSorted(bool sorted) { m_sorted = sorted; }
    bool CheckedSorted() const { return m_checkedSorted; }
    void SetCheckedSorted(bool sorted) { m_checkedSorted = sorted; }
    TOpComboCheckStyle Style() const { return m_style; }
    void SetStyle(TOpComboCheckStyle style);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    /// The longest text the box takes; 0 means no limit.
    int MaxLength() const { return maxLength() >= NoMaxLength ? 0 : maxLength(); }
    void SetMaxLength(int length) { setMaxLength(length <= 0 ? NoMaxLength : length); }
    bool AutoAdjustDropDownWidth() const { return m_autoAdjust; }
    void SetAutoAdjustDropDownWidth(bool adjust) { m_autoAdjust = adjust; }
    int MaxDropDownWidth() const { return m_maxDropDownWidth; }
    /// A width below the box's own is stored as 0 (no limit).
    void SetMaxDropDownWidth(int width);
    /// -1 in check-list mode; writing is ignored there.
    int ItemIndex() const;
    void SetItemIndex(int index);
    /// Item `index` is one of the values in the text.
    bool GetItemChecked(int index) const;

    QAction *ArrowButton() const { return m_arrow; }
    QAction *CheckListButton() const { return m_checkButton; }

    /// The arrow: opens the list, or closes an open one.
    void DropDownArrow();
    /// The open combo list, nullptr while closed.
    QListWidget *DropDownList() const { return m_list; }
    /// The check-list window filled from the text (not shown); ApplyCheckList takes its result.
    std::unique_ptr<QDialog> BuildCheckListWindow();
    QListWidget *CheckList() const { return m_checkList; }
    /// What OK does: the checked entries become the text and all entries the items.
    void ApplyCheckList();
    /// The check-list button: the window modally, OK applied.
    void ShowCheckList();

    QString checkListText() const override { return text(); }
    void setCheckListText(const QString &text) override { setText(text); }
    bool checkListHasSelectedText() const override { return hasSelectedText(); }
    int checkListMaxLength() const override { return maxLength(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyButtons();
    void closeDropDown();
    void takeListItem(bool close);
    int itemOfText() const;
    QStringList orderedItemTexts() const;

    TComboCheckMode m_mode = TComboCheckMode::ccmComboBox;
    LookupList m_items;
    bool m_sorted = false;
    bool m_checkedSorted = true;
    TOpComboCheckStyle m_style = TOpComboCheckStyle::occsEditList;
    bool m_readOnly = false;
    bool m_autoAdjust = true;
    int m_maxDropDownWidth = 0;
    int m_itemIndex = -1;
    QAction *m_arrow = nullptr;
    QAction *m_checkButton = nullptr;
    QPointer<QFrame> m_window;
    QPointer<QListWidget> m_list;
    QPointer<QListWidget> m_checkList;
    QElapsedTimer m_closedAt;
};
