#pragma once

#include "features/query/model/tabvalues.h"

#include <QList>
#include <QString>
#include <QStringList>

/*
 * Value forms the res card filter tab keeps besides those of tabvalues.h,
 * written in the same level-3 stream and CONTROL-row forms as the filter
 * screens' value objects.
 */
namespace TabValues {

/// An operator whose box may be limited to some operators; a refused one leaves the operator as it was.
class LimitedOp : public Op
{
public:
    using Op::Op;
    /// Every operator allowed.
    void AllowAll() { m_allowed = 0xFFFF; }
    void AllowOnly(std::initializer_list<TFieldOperation> ops);
    bool IsAllowed(TFieldOperation value) const { return value == foNoOp || (m_allowed >> value) & 1; }
    /// Sets the operator when allowed; false when refused.
    bool Set(TFieldOperation value);
    void Read(TFilerReader &reader) override;
    void ReadRows(DataSet &controls, int groupBase) override;

private:
    TFieldOperations m_allowed = 0xFFFF;
};

/// A whole number entered in one box (one integer in the stream, its value in a CONTROL row); zero is blank.
class Whole : public Index
{
public:
    using Index::Index;
    bool IsInitialState() const override { return value == 0; }
    /// The value as text with a zero made empty.
    QString Text() const { return value == 0 ? QString() : QString::number(value); }
};

/// A pick of a lookup list: its object number and text; initial at -1.
class Lookup : public Value
{
public:
    using Value::Value;
    qint64 objectNo = -1;
    QString text;
    void Reset() override
    {
        objectNo = -1;
        text.clear();
    }
    bool IsInitialState() const override { return objectNo == -1; }
    void Write(TFilerWriter &writer) const override;
    void Read(TFilerReader &reader) override;
    void SaveRows(DataSet &controls, qint64 dialogLinkNo, int groupBase) const override;
    void ReadRows(DataSet &controls, int groupBase) override;
};

/// One operator and value per user-defined field category; row i stands for category i + 1.
class MoreFieldRows : public Value
{
public:
    struct Row
    {
        QString caption;
        TFieldOperation op = foNoOp;
        QString text;
    };
    struct Category
    {
        QString name;
        /// Bit 0: the login may read it.
        int access = 0;
    };

    using Value::Value;
    QList<Row> rows;
    /// The login's categories; Reset lays out one empty row per readable one.
    void SetCategories(const QList<Category> &categories) { m_categories = categories; }
    bool RowInUse(qsizetype i) const { return rows.at(i).op != foNoOp; }
    /// Takes every row's criterion away; the rows and their captions stay.
    void ClearCriteria();
    /// The criterion of category `catNo` (1 and up; rows are added up to it, a lower number is passed over); a
    /// row without a caption takes `caption`.
    void SetCategory(int catNo, TFieldOperation op, const QString &text, const QString &caption);
    /// The row of category `catNo`; nullptr when the rows do not reach it.
    const Row *RowOfCategory(int catNo) const;

    void Reset() override;
    bool IsInitialState() const override;
    void Write(TFilerWriter &writer) const override;
    void Read(TFilerReader &reader) override;
    /// One "NAME.i" row per row with an operator: its text and the operator.
    void SaveRows(DataSet &controls, qint64 dialogLinkNo, int groupBase) const override;
    void ReadRows(DataSet &controls, int groupBase) override;

private:
    QList<Category> m_categories;
};

/// A text of only "0" digits and separators counts as blank.
QString ZeroToBlank(const QString &text);

} // namespace TabValues
