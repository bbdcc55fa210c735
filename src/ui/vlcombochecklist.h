#pragma once

#include "util/codecondition.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QStringList>

class Param;
class QMenu;

/**
 * A set of checked codes in one line: the edit shows a summary ("[All]",
 * "[None]" or the checked texts joined by "/") and its button (or Space)
 * drops down a check list of all entries. Each entry has a code, by default
 * its position plus LookupValueOffset; the checked codes come out as a comma
 * list, a bit map or a code condition. The summary cannot be typed over.
 */
class TVLComboCheckList : public QLineEdit
{
    Q_OBJECT

public:
    /// Entries a popup menu lists one by one at most.
    static constexpr int MaxMenuEntries = 250;
    /// The bit map value of "every entry checked".
    static constexpr int AllBits = 65535;

    explicit TVLComboCheckList(QWidget *parent = nullptr);

    QStringList Items() const;
    /// Copies the entries, all unchecked, each coded by its position.
    void SetItems(const QStringList &items);
    QStringList Lookup() const { return m_lookup; }
    /**
     * One code per entry is copied; any other list keeps, for each given code
     * and each entry in order, the code that equals the entry's first word.
     */
    void SetLookup(const QStringList &codes);
    int LookupValueOffset() const { return m_lookupValueOffset; }
    void SetLookupValueOffset(int offset);

    bool GetChecked(int index) const;
    void SetChecked(int index, bool checked);
    bool AllChecked() const;
    void SetAllChecked(bool checked);
    bool SomethingChecked() const { return CheckedCount() > 0; }
    int CheckedCount() const;
    QString CheckedValueList() const;
    QString LiteralValueList() const;
    int CheckedValueBitMap() const;
    void SetCheckedValueBitMap(int bits);
    QString InitValues() const { return m_initValues; }
    /// "*" checks every entry; else each comma-separated code checks its first entry.
    void SetInitValues(const QString &values);
    bool ShowNone() const { return m_showNone; }
    void SetShowNone(bool show);
    int MaxHeight() const { return m_maxHeight; }
    void SetMaxHeight(int rows) { m_maxHeight = rows; }
    int MaxDropDownWidth() const { return m_maxDropDownWidth; }
    void SetMaxDropDownWidth(int width);
    bool AutoAdjustDropDownWidth() const { return m_autoAdjust; }
    void SetAutoAdjustDropDownWidth(bool adjust) { m_autoAdjust = adjust; }

    /// "*" when all are checked, "" when none, else the checked codes; the number is 0.
    void GetControlValue(QString &txtValue, qint64 &numValue) const;
    void SetControlValue(const QString &txtValue, qint64 numValue);

    /// The condition over the checked entries' codes (see BuildCodeCondition).
    CodeCondition Condition(bool optimize = true) const;
    /// What a query is handed: the optimised condition while some but not all entries are checked.
    CodeCondition ParamCondition() const;
    /// Puts ParamCondition() into `param` in its encoded form (the server binds each code);
    /// with all or nothing checked `param` is left alone.
    void SetParamValue(Param &param) const;

    /// Drops the check list down, or closes it when it is showing.
    void DropDown();
    QListWidget *List() const { return m_list; }
    /// The context menu as it would open now.
    QMenu *BuildPopupMenu();

signals:
    void OnValueChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString code(int index) const;
    void refreshSummary();
    void closeList();

    QListWidget *m_list = nullptr;
    QAction *m_button = nullptr;
    QStringList m_lookup;
    QString m_initValues;
    QString m_hint;
    int m_lookupValueOffset = 0;
    bool m_showNone = true;
    int m_maxHeight = -1;
    int m_maxDropDownWidth = 0;
    bool m_autoAdjust = false;
    bool m_updating = false;
};
