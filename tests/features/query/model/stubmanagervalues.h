/*
 * Supplies a filter tab holding a text, a flag and a key, and a template manager that owns two
 * such tabs and registers them with the buffer class it derives from. Tests set the public fields
 * directly. The values then leave and return by two routes: as control rows, where group number
 * plus tag tells them apart, or as a stream, where only the order of writes does. Summary lines
 * and the initial-state answer are computed from the same fields.
 */
#pragma once

// A small manager of two or three tabs whose values are written by hand, so
// the tests see the tab contract and the buffer without the real filter tabs.

#include "features/query/model/managerquerybuffer.h"
#include "features/query/model/tabbuffer.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/model/controlsdataset.h"
#include "features/query/model/filerstream.h"

#include <QVariant>

#include <memory>

namespace stubmanager {

inline void CreateControls(DataSet &ds)
{
    controlsdataset::Create(ds);
}

// Empty text and a zero number leave their columns unassigned, so a 0 cannot be stored through
// number. StubTab passes its key as text for that reason or not, but always with number 0: key 42
// fills TEXTVALUE with "42" and leaves NUMERICVALUE alone.
inline void AddControl(DataSet &ds, const QString &name, int id, const QString &text, double number,
                       qint64 dialog = 0)
{
    ds.append();
    ds.fieldByName(QStringLiteral("CONTROLNAME")).setAsString(name);
    ds.fieldByName(QStringLiteral("DIALOG_LINKNO")).setAsLargeInt(dialog);
    ds.fieldByName(QStringLiteral("CONTROLID")).setAsInteger(id);
    if (!text.isEmpty())
        ds.fieldByName(QStringLiteral("TEXTVALUE")).setAsString(text);
    if (number != 0)
        ds.fieldByName(QStringLiteral("NUMERICVALUE")).setAsFloat(number);
    ds.post();
}

/// Tag 1 a text ("Name"), tag 2 the filter type (secondary tabs) or a flag, tag 3 a key.
class StubTab : public TManagerTabBuffer
{
public:
    StubTab(TManagerQueryBuffer *owner, QString className, int groupBase, bool mainTab,
            QString caption = {})
        : TManagerTabBuffer(owner), m_className(std::move(className)), m_groupBase(groupBase), m_mainTab(mainTab),
          m_caption(std::move(caption))
    {
        // Inside a constructor the virtual call binds to this class's own version, so the base
        // part and the three values are cleared, but nothing a further subclass adds.
        Reset();
    }

    QString name;
    bool typeChosen = false;
    qint64 key = 0;
    // Reset, the stream and the control rows all pass over exclude and invalidOp, so a test that
    // sets one has to clear it itself.
    bool exclude = false;
    bool invalidOp = false;

    QString ClassName() const override { return m_className; }
    void Reset() override
    {
        TManagerTabBuffer::Reset();
        name.clear();
        typeChosen = false;
        key = 0;
    }
    bool IsMainTab() const override { return m_mainTab; }
    int GetGroupBase() const override { return m_groupBase; }
    QString GetTabCaption() const override { return m_caption; }
    // The main tab reports success with index -1 and no line. A secondary tab without a chosen
    // type returns false and adds nothing. With the type chosen, index is taken before the append,
    // so with three lines present it becomes 3, the position of the new "Has ..." line.
    bool AddFilterTypeLine(SummaryLines &lines, int &index) const override
    {
        index = -1;
        if (m_mainTab)
            return true;
        if (!typeChosen)
            return false;
        index = static_cast<int>(lines.count());
        lines.append(QStringLiteral("Has ") + m_className);
        return true;
    }
    void AddCriteriaLines(SummaryLines &lines) const override
    {
        if (!name.isEmpty())
            lines.append(GetIndent() + QStringLiteral("Name Is Equal to \"") + name + u'"');
        if (key > 0)
            lines.append(GetIndent() + QStringLiteral("Key Is Equal to ") + QString::number(key));
    }
    // Tests the key against 0, not for being positive, so key -1 counts as a change even though it
    // gets neither a summary line nor a control row.
    bool IsInitialState(bool ignoreMainFilterType) const override
    {
        return name.isEmpty() && key == 0 && (ignoreMainFilterType || !typeChosen);
    }
    void ReadControlsFromDataSet(DataSet &controls) override
    {
        // The tags must match the offsets added to FrameGroupNo() on saving. An empty value was
        // saved without a row, so its branch does not run and a blank result relies on the field
        // being clear beforehand.
        ReadGroupRows(controls, [&](int tag) {
            if (tag == 1)
                name = controls.fieldByName(QStringLiteral("TEXTVALUE")).asString();
            else if (tag == 2)
                typeChosen = controls.fieldByName(QStringLiteral("TEXTVALUE")).asString() == QStringLiteral("X");
            else if (tag == 3)
                key = controls.fieldByName(QStringLiteral("TEXTVALUE")).asString().toLongLong();
            return false;
        });
    }
    void SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) const override
    {
        if (!name.isEmpty())
            AddControl(controls, QStringLiteral("EDNAME"), FrameGroupNo() + 1, name, 0, dialogLinkNo);
        if (typeChosen)
            AddControl(controls, QStringLiteral("CHTYPE"), FrameGroupNo() + 2, QStringLiteral("X"), 0, dialogLinkNo);
        if (key > 0)
            AddControl(controls, QStringLiteral("EDKEY"), FrameGroupNo() + 3, QString::number(key), 0,
                       dialogLinkNo);
    }
    // All three values are written unconditionally and without a tag, so the reader must take them
    // in exactly this order. A negative key survives here, while the control rows drop it.
    void SaveControlsToStream(TFilerWriter &writer) const override
    {
        writer.WriteString(name);
        writer.WriteBoolean(typeChosen);
        writer.WriteInteger(key);
    }
    void ReadControlsFromStream(TFilerReader &reader) override
    {
        name = reader.ReadString();
        typeChosen = reader.ReadBoolean();
        key = reader.ReadInteger();
    }
    bool HasExcludeFilters() const override { return exclude; }
    /// A negative key stands for an operator the filter type forbids (it survives the stream).
    bool GetHasInvalidFieldOp() const override { return invalidOp || key < 0; }

private:
    QString m_className;
    int m_groupBase;
    bool m_mainTab;
    QString m_caption;
};

/// Profile-like: a main tab (13000) and a secondary tab (21000); the order
/// also names a tab class this manager does not have. `Base` is the buffer
/// class it fills in: the values alone, or the server's buffer that builds SQL.
template<class Base = TManagerQueryBuffer>
class StubValues : public Base
{
public:
    StubValues()
    {
        main = std::make_unique<StubTab>(this, QStringLiteral("TStubMainTab"), 13000, true);
        main->SetAlwaysInclude(true);
        // The buffer gets a plain pointer and the unique_ptr member keeps ownership. The call
        // needs this-> because Base is a template parameter, and names inherited from it are not
        // found otherwise.
        this->AddTab(main.get());
        second = std::make_unique<StubTab>(this, QStringLiteral("TStubSecondTab"), 21000, false);
        this->AddTab(second.get());
    }

    std::unique_ptr<StubTab> main;
    std::unique_ptr<StubTab> second;
    // Counts the calls of ProcessMyLogin, which does nothing else, so a test can tell whether and
    // how often it ran.
    int loginRuns = 0;

    TOriginalManagerType GetMyManagerType() const override { return omtProfile; }
    QString GetTitle() const override { return QStringLiteral("Profile"); }
    void GetTabClassNames(QStringList &names) const override
    {
        names << QStringLiteral("TStubMainTab") << QStringLiteral("TStubSecondTab")
              << QStringLiteral("TStubAbsentTab");
    }
    QString GetAllRecordsCaption() const override { return QStringLiteral("All Profiles"); }
    void ProcessMyLogin() override { ++loginRuns; }
};

} // namespace stubmanager
