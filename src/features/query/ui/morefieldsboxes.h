#pragma once

#include "features/query/model/fieldoperation.h"
#include "features/query/model/intervaltext.h"

#include <QList>
#include <QScrollArea>
#include <QStringList>

#include <functional>
#include <memory>

class MoreFieldInputFilter;
class QCheckBox;
class QComboBox;
class TMoreFieldsCats;
class THyperLabel;
class TFieldOpBox;
class TOpComboCheckList;

/**
 * A scrolling panel of one row per user-defined field category: a caption
 * and a value control, laid out from TopOffset, LeftOffset, RightOffset and
 * VertGap. Rows are handed out by index; each control's Tag (the label's
 * BufferID) is the category number. With Columns() above one the rows flow
 * left to right, that many to a line, each ColumnWidth() wide. A hidden row
 * keeps its index and gives its place to the next shown one.
 */
class TBaseMoreFieldsBox : public QScrollArea
{
    Q_OBJECT

public:
    explicit TBaseMoreFieldsBox(QWidget *parent = nullptr);
    ~TBaseMoreFieldsBox() override;

    int TopOffset() const { return m_topOffset; }
    void SetTopOffset(int value);
    int LeftOffset() const { return m_leftOffset; }
    void SetLeftOffset(int value);
    int RightOffset() const { return m_rightOffset; }
    void SetRightOffset(int value);
    int VertGap() const { return m_vertGap; }
    void SetVertGap(int value);

    int Count() const { return int(m_valueList.size()); }
    const TIntList &MoreFieldsCatNo() const { return m_moreFieldsCatNo; }
    THyperLabel *Labels(int index) const { return m_labelList.at(index); }
    const QList<THyperLabel *> &LabelList() const { return m_labelList; }

    virtual void Add(const QString &header, int moreFieldCatNo, bool readOnly);
    virtual void Clear();
    /// The row of category `moreFieldCatNo`; -1 when it has none.
    int IndexOfCatNo(int moreFieldCatNo) const { return int(m_moreFieldsCatNo.indexOf(moreFieldCatNo)); }

    int Columns() const { return m_columns; }
    int ColumnWidth() const { return m_columnWidth; }
    int ColumnGap() const { return m_columnGap; }
    void SetColumns(int columns, int columnWidth, int columnGap);
    bool RowVisible(int index) const { return m_rowVisible.at(index); }
    void SetRowVisible(int index, bool visible);
    /// The whole box read-only or not; a row added read-only stays so either way.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    /// The widget the rows are children of.
    QWidget *Content() const { return m_content; }

    static int ControlTag(const QWidget *control);

protected:
    virtual QWidget *createValueControl() = 0;
    virtual void AfterAdd() {}
    /// Places row `index` as Add does; the filter box puts its operator box in between.
    virtual void placeRow(int index);
    /// Row extras (check box, operator box) are freed before the common controls.
    virtual void clearExtras() {}
    virtual void addExtras(int /*moreFieldCatNo*/, bool /*readOnly*/) {}
    virtual void enableExtras(int /*index*/, bool /*enabled*/) {}
    THyperLabel *createLabel(const QString &header, int moreFieldCatNo);
    int rowTop(int index) const;
    void relayout();
    void resizeEvent(QResizeEvent *event) override;
    int boxWidth() const { return width(); }
    static void setControlTag(QWidget *control, int tag);

    QList<THyperLabel *> m_labelList;
    QList<QWidget *> m_valueList;
    TIntList m_moreFieldsCatNo;

private:
    int previousShownRow(int index) const;

    QList<bool> m_rowVisible;
    QList<bool> m_rowReadOnly;
    bool m_readOnly = false;
    QWidget *m_content;
    int m_columns = 1;
    int m_columnWidth = 0;
    int m_columnGap = 0;
    int m_topOffset = 0;
    int m_leftOffset = 8;
    int m_rightOffset = 8;
    int m_vertGap = 4;
};

/**
 * Rows of a caption and an editable combo box (profile and res card editors,
 * settings forms), each named "cbMoreField<category number>".
 *
 * Given the categories, the rows made afterwards carry their category's
 * rules: the format tool tip, the key filter, and a text check that either
 * repairs the text when the row is left (the row's maximum length is the
 * category's), or checks the whole text on every change, so that a pasted
 * long value is cut at once with the format balloon; leaving such a row
 * closes the balloon and selects the pick-list item of its text.
 */
class TMoreFieldsBox : public TBaseMoreFieldsBox
{
    Q_OBJECT

public:
    enum class TTextCheck { tcOnExit, tcOnChange };

    explicit TMoreFieldsBox(QWidget *parent = nullptr);
    ~TMoreFieldsBox() override;
    QComboBox *ComboBoxes(int index) const;
    /// The combo box of category `moreFieldCatNo`; nullptr when it has no row.
    QComboBox *ComboOfCatNo(int moreFieldCatNo) const;

    void Add(const QString &header, int moreFieldCatNo, bool readOnly) override;
    /// Answers the current categories (nullptr: none); asked at every check, so a reloaded list is followed.
    using TCategorySource = std::function<const TMoreFieldsCats *()>;
    void SetCategories(TCategorySource source, TTextCheck check = TTextCheck::tcOnExit);
    /// The categories must outlive the box.
    void SetCategories(const TMoreFieldsCats *cats, TTextCheck check = TTextCheck::tcOnExit);
    /// Replaces row `index`'s pick list; its text stays and no change is signalled.
    void SetPickList(int index, const QStringList &items);

protected:
    QWidget *createValueControl() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyRules(QComboBox *combo);
    void checkWholeText(QComboBox *combo);

    const TMoreFieldsCats *cats() const { return m_cats ? m_cats() : nullptr; }

    TCategorySource m_cats;
    TTextCheck m_check = TTextCheck::tcOnExit;
    std::unique_ptr<MoreFieldInputFilter> m_filter;
};

/// The same with a check box beside each combo box (res cards and reservations).
class TResMoreFieldsBox : public TMoreFieldsBox
{
    Q_OBJECT

public:
    using TMoreFieldsBox::TMoreFieldsBox;
    void Add(const QString &header, const QString &checkBoxLabel, int moreFieldCatNo, bool readOnly);
    void Add(const QString &header, int moreFieldCatNo, bool readOnly) override;
    QCheckBox *CheckBoxes(int index) const { return m_checkBoxList.at(index); }
    const QList<QCheckBox *> &CheckBoxList() const { return m_checkBoxList; }

protected:
    void placeRow(int index) override;
    void clearExtras() override;
    void addExtras(int moreFieldCatNo, bool readOnly) override;
    void enableExtras(int index, bool enabled) override;

private:
    QList<QCheckBox *> m_checkBoxList;
    QString m_pendingCheckBoxLabel;
};

/// Rows of a caption and an operator/value drop-down.
class TMultiComboCheckListBox : public TBaseMoreFieldsBox
{
    Q_OBJECT

public:
    using TBaseMoreFieldsBox::TBaseMoreFieldsBox;
    TOpComboCheckList *ComboBoxes(int index) const;

protected:
    QWidget *createValueControl() override;
};

/// The filter rows: caption, operator box and drop-down in three aligned columns.
class TFilterMoreFieldsBox : public TMultiComboCheckListBox
{
    Q_OBJECT

public:
    explicit TFilterMoreFieldsBox(QWidget *parent = nullptr);
    TDataKind FieldOpDataKind() const { return m_fieldOpDataKind; }
    void SetFieldOpDataKind(TDataKind kind);
    TFieldOpBox *FieldOpBoxes(int index) const { return m_fieldOpBoxList.at(index); }
    const QList<TFieldOpBox *> &FieldOpBoxList() const { return m_fieldOpBoxList; }
    void AlignColumns();

protected:
    void AfterAdd() override { AlignColumns(); }
    void placeRow(int index) override;
    void clearExtras() override;
    void addExtras(int moreFieldCatNo, bool readOnly) override;
    void enableExtras(int index, bool enabled) override;

private:
    QList<TFieldOpBox *> m_fieldOpBoxList;
    TDataKind m_fieldOpDataKind = dkString;
};
