#pragma once

#include "features/query/sql/fieldoperation.h"
#include "features/query/sql/intervaltext.h"

#include <QList>
#include <QScrollArea>

class QCheckBox;
class QComboBox;
class THyperLabel;
class TFieldOpBox;
class TOpComboCheckList;

/**
 * A scrolling panel of one row per user-defined field category: a caption
 * and a value control, laid out from TopOffset, LeftOffset, RightOffset and
 * VertGap. Rows are handed out by index; each control's Tag (the label's
 * BufferID) is the category number.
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
    THyperLabel *createLabel(const QString &header, int moreFieldCatNo);
    int rowTop(int index) const;
    void relayout();
    int boxWidth() const { return width(); }
    static void setControlTag(QWidget *control, int tag);

    QList<THyperLabel *> m_labelList;
    QList<QWidget *> m_valueList;
    TIntList m_moreFieldsCatNo;

private:
    QWidget *m_content;
    int m_topOffset = 0;
    int m_leftOffset = 8;
    int m_rightOffset = 8;
    int m_vertGap = 4;
};

/// Rows of a caption and a combo box (profile and res card editors, settings forms).
class TMoreFieldsBox : public TBaseMoreFieldsBox
{
    Q_OBJECT

public:
    using TBaseMoreFieldsBox::TBaseMoreFieldsBox;
    QComboBox *ComboBoxes(int index) const;

protected:
    QWidget *createValueControl() override;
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

private:
    QList<TFieldOpBox *> m_fieldOpBoxList;
    TDataKind m_fieldOpDataKind = dkString;
};
