#pragma once

#include "features/query/model/fieldoperation.h"
#include "util/stringfuncs.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TFilerReader;
class TFilerWriter;
class TMoreFieldsCats;
class TRescardMoreFieldsCats;

/**
 * Change tracking shared by every query buffer: Changed goes true at the
 * first real change through a marking setter and is cleared when a load
 * phase ends (LoadingData set back to false).
 */
class TBufferObj
{
public:
    TBufferObj() = default;
    virtual ~TBufferObj() = default;
    TBufferObj(const TBufferObj &) = delete;
    TBufferObj &operator=(const TBufferObj &) = delete;

    bool Changed() const { return GetChanged(); }
    bool LoadingData() const { return m_loadingData; }
    virtual void SetLoadingData(bool value);
    virtual bool GetChanged() const { return m_changed; }
    void MarkChanged();
    virtual void Reset() {}

private:
    bool m_changed = false;
    bool m_loadingData = false;
};

/// One filter control's value: its upper-case name and its number within the tab.
class TCompObj : public TBufferObj
{
public:
    TCompObj(const QString &name, int tag) : m_name(name.toUpper()), m_tag(tag) {}

    const QString &Name() const { return m_name; }
    int Tag() const { return m_tag; }
    virtual bool IsInitialState() const = 0;

    void SaveToWriter(TFilerWriter &writer) const;
    void LoadFromReader(TFilerReader &reader);

private:
    QString m_name;
    int m_tag;
};

class TStrObj : public TCompObj
{
public:
    using TCompObj::TCompObj;
    const QString &Text() const { return m_text; }
    void SetText(const QString &value);
    bool IsInitialState() const override { return m_text.isEmpty(); }
    void Reset() override { m_text.clear(); }

private:
    QString m_text;
};

class TStrListObj : public TCompObj
{
public:
    TStrListObj(const QString &name, int tag) : TCompObj(name, tag) {}
    const QStringList &Lines() const { return m_lines; }
    /// Every change of the lines marks.
    void SetLines(const QStringList &lines);
    /// The lines, each followed by CR LF.
    QString LinesText() const;
    bool IsInitialState() const override { return LinesText().isEmpty(); }
    void Reset() override { m_lines.clear(); }

private:
    QStringList m_lines;
};

/// A number kept as the text the filter shows, in the workstation's locale.
class TNumObj : public TCompObj
{
public:
    TNumObj(const QString &name, int tag) : TNumObj(name, tag, 2) {}

    const QString &Text() const { return m_text; }
    /// Normalizes to Decimal digits; a thousand separator typed once keeps them for good.
    void SetText(const QString &value);
    double Value() const;
    void SetValue(double value);
    int Decimal() const { return m_decimal; }
    void SetDecimal(int value);
    bool ZeroIsBlank() const { return m_zeroIsBlank; }
    void SetZeroIsBlank(bool value) { m_zeroIsBlank = value; }
    bool UseThousandSeparator() const { return m_useThousandSeparator; }
    void SetUseThousandSeparator(bool value) { m_useThousandSeparator = value; }
    bool IsInitialState() const override;
    void Reset() override { m_text.clear(); }

protected:
    TNumObj(const QString &name, int tag, int decimal) : TCompObj(name, tag), m_decimal(decimal) {}

private:
    bool m_zeroIsBlank = true;
    QString m_text;
    int m_decimal;
    bool m_useThousandSeparator = false;
};

class TIntObj : public TNumObj
{
public:
    TIntObj(const QString &name, int tag) : TNumObj(name, tag, 0) {}
};

class TCheckedObj : public TCompObj
{
public:
    using TCompObj::TCompObj;
    bool Checked() const { return m_checked; }
    void SetChecked(bool value);
    bool IsInitialState() const override { return !m_checked; }
    void Reset() override { m_checked = false; }

private:
    bool m_checked = false;
};

class TIntValObj : public TCompObj
{
public:
    using TCompObj::TCompObj;
    qint64 Value() const { return m_value; }
    void SetValue(qint64 value);
    bool IsInitialState() const override { return m_value < 1; }
    void Reset() override { m_value = 0; }

private:
    qint64 m_value = 0;
};

class TIntegerObj : public TIntValObj
{
public:
    using TIntValObj::TIntValObj;
};

class TItemIndexObj : public TIntValObj
{
public:
    using TIntValObj::TIntValObj;
    int ItemIndex() const { return int(Value()); }
    void SetItemIndex(int value) { SetValue(value); }
};

class TRecordNoObj : public TCompObj
{
public:
    using TCompObj::TCompObj;
    qint64 RecordNo() const { return m_recordNo; }
    const QString &Text() const { return m_text; }
    /// The plain setters do not mark; Assign always does.
    void SetRecordNo(qint64 value) { m_recordNo = value; }
    void SetText(const QString &value) { m_text = value; }
    void Assign(qint64 recordNo, const QString &text);
    bool IsInitialState() const override { return m_recordNo == -1; }
    void Reset() override;

private:
    QString m_text;
    qint64 m_recordNo = 0;
};

/// A profile chosen in a filter; SetProfileNo looks its name up.
class TProfileNoObj : public TRecordNoObj
{
public:
    /// The profile's name, or nothing when the profile no longer exists.
    using NameLookup = std::function<std::optional<QString>(qint64 profileNo)>;

    using TRecordNoObj::TRecordNoObj;
    bool IsInitialState() const override { return RecordNo() < 1; }
    /// Throws ERecordNotExist "Profile number N no longer exists!" (and resets) for a missing profile.
    void SetProfileNo(qint64 profileNo);
    static void SetNameLookup(NameLookup lookup);
};

class TFieldOpObj : public TCompObj
{
public:
    using TCompObj::TCompObj;
    TFieldOperations ValidFieldOps() const { return m_validFieldOps; }
    void SetValidFieldOps(TFieldOperations value) { m_validFieldOps = value; }
    /// Throws "Accessed denied to field operation \"caption\"" when a narrowed set no longer allows it.
    TFieldOperation FieldOp() const;
    /// Ignored when a restriction does not allow `value`.
    void SetFieldOp(TFieldOperation value);
    bool IsAllowed(TFieldOperation value) const;
    /// The ordinal as stored, without the access check.
    TFieldOperation StoredFieldOp() const { return m_fieldOp; }
    QString Text() const { return FieldOpBoxes::FieldOpCaption(FieldOp()); }
    QString Summarize(const QString &fieldName, const QString &value) const;
    QString SummarizeRange(const QString &fieldName, const QString &value1, const QString &toStr,
                           const QString &value2) const;
    QString SummarizeRangeFloat(const QString &fieldName, double value1, double value2, bool allowZero) const;
    bool IsInitialState() const override { return FieldOp() == foNoOp; }
    void Reset() override { m_fieldOp = foNoOp; }

private:
    bool restricted() const { return m_validFieldOps > 1; }

    TFieldOperations m_validFieldOps = 0;
    TFieldOperation m_fieldOp = foNoOp;
};

struct TCheckListObjItem
{
    qint64 ID = -1;
    bool Checked = false;
    QString Text;
};

class TCheckListObj : public TCompObj
{
public:
    using TCompObj::TCompObj;
    bool UsesIDs() const { return m_usesIDs; }
    void SetUsesIDs(bool value) { m_usesIDs = value; }
    int Count() const { return int(m_items.size()); }
    /// Throws "Cannot set count if list is not based on index position." for a list keyed by IDs.
    void SetCount(int value);
    bool GetChecked(int index) const;
    void SetChecked(int index, bool value);
    QString GetItems(int index) const { return m_items.at(index).Text; }
    void SetItems(int index, const QString &text);
    qint64 GetIDs(int index) const { return m_items.at(index).ID; }
    void SetIDs(int index, qint64 id) { m_items[index].ID = id; }
    int IndexOf(const QString &text) const;
    void AddCheck(qint64 idx, const QString &value);
    bool AllChecked() const;
    bool SomethingChecked() const;
    /// "[All]", "[a,b]" or "[]".
    QString Text() const;
    QString SlashText() const { return Text(); }
    /// Replaces the items (the adapters of the check-list controls use it).
    void SetItemList(const QList<TCheckListObjItem> &items) { m_items = items; }
    const QList<TCheckListObjItem> &ItemList() const { return m_items; }
    bool IsInitialState() const override { return !SomethingChecked(); }
    void Reset() override;

private:
    QList<TCheckListObjItem> m_items;
    bool m_usesIDs = false;
};

struct MoreFieldRow
{
    QString Text;
    TFieldOperation Op = foNoOp;
};

class TCustomMoreFieldObj : public TCompObj
{
public:
    using TCompObj::TCompObj;
    void Add(const QString &text, TFieldOperation op);
    int Count() const { return int(m_rows.size()); }
    void SetCount(int value);
    TFieldOperation GetFieldOp(int index) const;
    void SetFieldOp(int index, TFieldOperation op);
    QString GetComboText(int index) const;
    void SetComboText(int index, const QString &text);
    QString GetFieldOpText(int index) const { return FieldOpBoxes::FieldOpCaption(GetFieldOp(index)); }
    bool IsInitialState() const override;
    void Reset() override { m_rows.clear(); }

protected:
    /// Removes the rows and lays out one empty row per category the user may view.
    void resetForCategories(const TMoreFieldsCats *cats);

private:
    void extendTo(int index);
    QList<MoreFieldRow> m_rows;
};

class TProfMoreFieldObj : public TCustomMoreFieldObj
{
public:
    using TCustomMoreFieldObj::TCustomMoreFieldObj;
    void SetMoreFieldsCats(const TMoreFieldsCats *cats) { m_cats = cats; }
    void Reset() override { resetForCategories(m_cats); }

private:
    const TMoreFieldsCats *m_cats = nullptr;
};

class TResCardMoreFieldObj : public TCustomMoreFieldObj
{
public:
    using TCustomMoreFieldObj::TCustomMoreFieldObj;
    void SetResCardMoreFieldsCats(const TRescardMoreFieldsCats *cats);
    void Reset() override;

private:
    const TRescardMoreFieldsCats *m_cats = nullptr;
};

struct OpComboEntry
{
    QString Text;
    qint64 RecNo = 0;
};

class TOpComboCheckObj : public TCompObj
{
public:
    using TCompObj::TCompObj;
    /// 0 combo-box mode, 1 check-list mode.
    int Mode() const { return m_mode; }
    void SetMode(int value);
    void Clear() { m_entries.clear(); }
    void Add(const QString &text, qint64 recNo);
    int Count() const { return int(m_entries.size()); }
    QString GetComboText(int index) const { return m_entries.at(index).Text; }
    void SetComboText(int index, const QString &text);
    qint64 GetRecNo(int index) const { return m_entries.at(index).RecNo; }
    void SetRecNo(int index, qint64 recNo);
    int IndexOfRecNo(qint64 recNo) const;
    QString Text() const;
    QString RecNoStr() const;
    bool IsInitialState() const override { return m_entries.isEmpty(); }
    void Reset() override { Clear(); }

private:
    QList<OpComboEntry> m_entries;
    int m_mode = 0;
};

/// A date as typed, or an "=" expression evaluated again at every read.
class TDateObj : public TCompObj
{
public:
    /// The date-text parser of the date edits; throws ConversionError for text that is no date.
    using DateParser = std::function<QDate(const QString &text)>;

    using TCompObj::TCompObj;
    /// Days since 1899-12-30; an "=" text is evaluated now.
    double Date() const;
    void SetDate(double value);
    const QString &Text() const { return m_text; }
    void SetText(const QString &value);
    bool IsInitialState() const override { return m_text.isEmpty() || Date() == 0; }
    void Reset() override;
    static void SetDateParser(DateParser parser);
    /// The date of `text` by the installed parser; throws ConversionError without one.
    static QDate ParseDate(const QString &text);
    static QDate DayNumberToDate(double dayNumber);
    static double DateToDayNumber(const QDate &date);

private:
    mutable double m_date = 0;
    QString m_text;
};

class TLookupObj : public TCompObj
{
public:
    using TCompObj::TCompObj;
    const QString &Text() const { return m_text; }
    void SetText(const QString &value);
    qint64 ObjectNo() const { return m_objectNo; }
    void SetObjectNo(qint64 value);
    void Assign(qint64 objectNo, const QString &text);
    bool IsInitialState() const override { return m_objectNo == -1; }
    void Reset() override;

private:
    QString m_text;
    qint64 m_objectNo = 0;
};

class TIntervalObj : public TCompObj
{
public:
    using TCompObj::TCompObj;
    const QString &Text() const { return m_text; }
    void SetText(const QString &value);
    /// Throws "Invalid time interval \"text\"" for text that is no interval.
    double Interval() const;
    void SetInterval(double value);
    qint64 AsMinutes() const;
    void SetAsMinutes(qint64 minutes);
    bool IsInitialState() const override { return m_text.isEmpty() || Interval() == 0; }
    void Reset() override { m_text.clear(); }

private:
    QString m_text;
};

namespace BufferObjs {
QString FieldOpCaption(TFieldOperation op);
QString SummarizeOp(TFieldOperation op, const QString &fieldName, const QString &opText, const QString &value);
QString SummarizeRangeInt(TFieldOperation op, const QString &fieldName, qint64 value1, qint64 value2,
                          bool allowZero);
/// Empty text for a value made only of zeros and separators.
using StringFuncs::ZeroToBlank;
} // namespace BufferObjs
