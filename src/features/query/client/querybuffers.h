#pragma once

#include "features/query/client/bufferobjs.h"

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <vector>

class DataSet;

/**
 * The buffer of one level-3 filter tab: its value objects in the tab's fixed
 * order, written to and read from the filter stream in that order, and to
 * and from CONTROL rows under the tab's group base (a multiple of 1000).
 */
class TTabBuffer : public TBufferObj
{
public:
    TTabBuffer(QString className, int frameGroupNo);

    const QString &ClassName() const { return m_className; }
    int FrameGroupNo() const { return m_frameGroupNo; }

    /// Takes `obj` into the tab's order; the tab owns it.
    template<typename T>
    T *AddObj(std::unique_ptr<T> obj)
    {
        T *raw = obj.get();
        m_objects.push_back(std::move(obj));
        return raw;
    }
    const std::vector<std::unique_ptr<TCompObj>> &Objects() const { return m_objects; }
    /// The object whose Tag is `tag`, else nullptr.
    TCompObj *ObjByTag(int tag) const;

    virtual void SaveControlsToStream(TFilerWriter &writer) const;
    virtual void ReadControlsFromStream(TFilerReader &reader);
    virtual void SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) const;
    /// Consumes the rows of this tab's thousand from the current one; leaves the cursor on the last of them.
    virtual void ReadControlsFromDataSet(DataSet &controls);

    void Reset() override;
    void SetLoadingData(bool value) override;
    bool GetChanged() const override;
    bool IsInitialState() const;

private:
    QString m_className;
    int m_frameGroupNo;
    std::vector<std::unique_ptr<TCompObj>> m_objects;
};

/**
 * The query buffer of a manager's level-3 filter: its tab buffers and the
 * fixed order of tab classes that the level-3 stream frame follows (per
 * class a Boolean, then that tab's values when the buffer holds it).
 */
class TBaseManagerQueryL3Buffer : public TBufferObj
{
public:
    explicit TBaseManagerQueryL3Buffer(QStringList tabBufferOrderList);
    ~TBaseManagerQueryL3Buffer() override;

    const QStringList &TabBufferOrderList() const { return m_tabBufferOrderList; }
    TTabBuffer *AddTabBuffer(std::unique_ptr<TTabBuffer> tab);
    /// The tab buffer of that class (without regard to case), else nullptr.
    TTabBuffer *GetTabBuffer(const QString &className) const;

    QByteArray SaveToStream() const;
    /// Resets, reads a non-empty stream, then applies the login's restrictions.
    void LoadFromStream(const QByteArray &stream);
    void SaveControlsToDataset(DataSet &controls, qint64 dialogLinkNo) const;
    /// Walks the CONTROL rows from the first; rows of tabs this buffer lacks are skipped.
    void ReadControlsFromDataset(DataSet &controls);

    void Reset() override;
    void SetLoadingData(bool value) override;
    bool GetChanged() const override;

protected:
    /// Narrows the value objects to what the current login may use; nothing by default.
    virtual void ProcessMyLogin() {}

private:
    QStringList m_tabBufferOrderList;
    std::vector<std::unique_ptr<TTabBuffer>> m_tabs;
};
