#pragma once

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;
class TfrBaseFilter;
class TNumEdit;
class TOpComboCheckList;
class TVLComboCheckList;
class TVlDateEdit;

/**
 * Makes the value controls of a filter tab on one of its pages: each named
 * (the saved view's control name), and each marking the tab's criteria as
 * changed when it is edited.
 */
class FilterControls
{
public:
    FilterControls(TfrBaseFilter &frame, QWidget *page) : m_frame(frame), m_page(page) {}

    QLineEdit *edit(const char *name, int maxLength = 0, bool upperCase = false) const;
    /// A drop-down list of `items`, the first chosen.
    QComboBox *dropDown(const char *name, const QStringList &items) const;
    /// A drop-down whose text may also be typed.
    QComboBox *typedList(const char *name, int maxLength = 0, QComboBox *made = nullptr) const;
    QCheckBox *check(const char *name, const QString &caption) const;
    TNumEdit *number(const char *name) const;
    TVlDateEdit *date(const char *name) const;
    /// A list whose items are only checked, never typed.
    TVLComboCheckList *checkList(const char *name) const;
    /// Values typed or picked from a list, the list alone when `listOnly`.
    TOpComboCheckList *valueList(const char *name, bool listOnly = false, bool upperCase = false,
                                 int maxLength = 0) const;

private:
    template<typename Control>
    Control *named(Control *control, const char *name) const;

    TfrBaseFilter &m_frame;
    QWidget *m_page;
};
