#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class DataSet;
class TFilerReader;
class TFilerWriter;
class TManagerQueryBuffer;

/// A filter summary: one text per line, each with an object value (1 on a tab's header line).
class SummaryLines
{
public:
    void append(const QString &text, qint64 object = 0);
    void insert(qsizetype index, const QString &text, qint64 object = 0);
    void clear();
    qsizetype count() const { return m_texts.size(); }
    bool isEmpty() const { return m_texts.isEmpty(); }
    const QString &text(qsizetype index) const { return m_texts.at(index); }
    void setText(qsizetype index, const QString &text) { m_texts[index] = text; }
    qint64 object(qsizetype index) const { return m_objects.at(index); }
    const QStringList &texts() const { return m_texts; }

private:
    QStringList m_texts;
    QList<qint64> m_objects;
};

/**
 * The criteria of one filter page of a query manager, apart from the screen
 * that edits them. A tab's CONTROL rows carry CONTROLID = its group base +
 * the value's tag (tags below 1000), so the thousands of a CONTROLID name
 * the tab. In the level-3 stream a tab's values follow one another with no
 * name or length: reader and writer keep one fixed order, and a tab that
 * gains a value appends it at the end of both.
 */
class TManagerTabBuffer
{
public:
    explicit TManagerTabBuffer(TManagerQueryBuffer *owner) : m_queryBuffer(owner) {}
    virtual ~TManagerTabBuffer() = default;
    TManagerTabBuffer(const TManagerTabBuffer &) = delete;
    TManagerTabBuffer &operator=(const TManagerTabBuffer &) = delete;

    /// The tab's class name, as the manager's stream order names it.
    virtual QString ClassName() const = 0;
    /// Every value back to its default; clears UseDistinct.
    virtual void Reset() { UseDistinct = false; }
    virtual bool IsMainTab() const { return false; }
    /// One line per criterion held, each starting with GetIndent().
    virtual void AddCriteriaLines(SummaryLines &lines) const = 0;
    /// A multiple of 1000.
    virtual int GetGroupBase() const = 0;
    virtual QString GetTabCaption() const { return {}; }
    /// A tab with a has / does-NOT-have choice adds the line naming the
    /// chosen type and gives its index; false when none is chosen (the tab
    /// then adds nothing).
    virtual bool AddFilterTypeLine(SummaryLines &lines, int &index) const
    {
        Q_UNUSED(lines);
        index = -1;
        return true;
    }
    virtual bool IsInitialState(bool ignoreMainFilterType) const = 0;
    /// Entered on the first row of the tab's group; leaves the dataset on the
    /// first row after the group (or at the end), having moved at least one row.
    virtual void ReadControlsFromDataSet(DataSet &controls) = 0;
    virtual void SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) const = 0;
    virtual void SaveControlsToStream(TFilerWriter &writer) const = 0;
    virtual void ReadControlsFromStream(TFilerReader &reader) = 0;
    virtual bool HasExcludeFilters() const { return false; }
    /// An operator the current filter type does not allow.
    virtual bool GetHasInvalidFieldOp() const { return false; }

    int FrameGroupNo() const { return GetGroupBase(); }
    TManagerQueryBuffer *QueryL3Buffer() const { return m_queryBuffer; }
    bool AlwaysInclude() const { return m_alwaysInclude; }
    void SetAlwaysInclude(bool value) { m_alwaysInclude = value; }
    /// Empty for the manager's main tab, else eight blanks.
    QString GetIndent() const;
    bool HasSetInvalidFieldOp() const { return GetHasInvalidFieldOp(); }
    /// Appends the tab's summary: its filter-type line (ending in " with the
    /// following criteria" when criteria follow), its criteria and, with
    /// `includeHeader`, a "** caption ---" line before them.
    void FiltersToStrings(SummaryLines &lines, bool includeHeader) const;

    /// Set by the tab's joins when one can repeat a main row.
    bool UseDistinct = false;

protected:
    /// The CONTROL-row walk of ReadControlsFromDataSet: hands each row of the
    /// group to `readTag` (tag = CONTROLID - group base), which answers true
    /// when it moved the dataset itself; a row it leaves is stepped over.
    void ReadGroupRows(DataSet &controls, const std::function<bool(int tag)> &readTag) const;

private:
    TManagerQueryBuffer *m_queryBuffer = nullptr;
    bool m_alwaysInclude = false;
};

/**
 * The tab contract every filter tab implements, declared once: its class name
 * (the tab's C++ class, as the manager's stream order names it), its group
 * base, and the routines its source defines (reset, summary lines, initial
 * state, CONTROL rows and level-3 stream). A tab adds the optional overrides
 * (IsMainTab, AddFilterTypeLine, HasExcludeFilters, GetHasInvalidFieldOp)
 * beside it.
 */
#define KV_MANAGER_TAB_CONTRACT(TabClass, groupBase)                                                  \
    QString ClassName() const override { return QStringLiteral(#TabClass); }                          \
    int GetGroupBase() const override { return groupBase; }                                           \
    void Reset() override;                                                                             \
    void AddCriteriaLines(SummaryLines &lines) const override;                                         \
    bool IsInitialState(bool ignoreMainFilterType) const override;                                     \
    void ReadControlsFromDataSet(DataSet &controls) override;                                          \
    void SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) const override;                 \
    void SaveControlsToStream(TFilerWriter &writer) const override;                                    \
    void ReadControlsFromStream(TFilerReader &reader) override
