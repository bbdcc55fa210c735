/*
 * Moves filter values between the value objects and two stored forms, a byte stream and CONTROL
 * rows. The query buffer walks its tabs, each tab walks its objects, and the SaveObjView functions
 * convert the single object. In the stream only the order tells values apart, so writer and reader
 * must follow the same tab list and object order. In the rows the thousands of CONTROLID pick the
 * tab and the rest picks the object, while both read loops share one dataset cursor.
 */
#include "features/query/client/querybuffers.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/client/saveobjviewdatasetfuncs.h"
#include "features/query/client/saveobjviewstreamfuncs.h"

TTabBuffer::TTabBuffer(QString className, int frameGroupNo)
    : m_className(std::move(className))
    , m_frameGroupNo(frameGroupNo)
{
}

// The first object with the tag wins, so tags must be unique within a tab for every object to be
// reachable.
TCompObj *TTabBuffer::ObjByTag(int tag) const
{
    for (const auto &obj : m_objects)
        if (obj->Tag() == tag)
            return obj.get();
    return nullptr;
}

void TTabBuffer::SaveControlsToStream(TFilerWriter &writer) const
{
    for (const auto &obj : m_objects)
        SaveObjViewStreamFuncs::WriteObjToStream(*obj, writer);
}

void TTabBuffer::ReadControlsFromStream(TFilerReader &reader)
{
    for (const auto &obj : m_objects)
        SaveObjViewStreamFuncs::ReadObjFromStream(*obj, reader);
}

void TTabBuffer::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) const
{
    for (const auto &obj : m_objects)
        SaveObjViewDatasetFuncs::SaveObjToDataset(*obj, controls, dialogLinkNo, m_frameGroupNo);
}

void TTabBuffer::ReadControlsFromDataSet(DataSet &controls)
{
    // Integer division drops the last three digits: group 3010 gives base 3000, so a row with id
    // 3025 belongs to the object with tag 25.
    const int base = (m_frameGroupNo / 1000) * 1000;
    const QString idField = QStringLiteral("CONTROLID");
    while (!controls.eof()) {
        const int id = controls.fieldByName(idField).asInteger();
        // This row belongs to another tab. Stepping back lets the caller's own next() land on it
        // again; without that the first row of the next tab would be skipped.
        if (id / 1000 != base / 1000) {
            controls.prior();
            return;
        }
        // A row whose tag has no object in this tab is passed over.
        if (TCompObj *obj = ObjByTag(id - base))
            SaveObjViewDatasetFuncs::ReadObjFromDataset(*obj, controls, base);
        controls.next();
    }
    // The rows ran out, so the cursor returns to the last one and the caller's next() reaches the
    // end again and stops its loop.
    controls.last();
}

void TTabBuffer::Reset()
{
    for (const auto &obj : m_objects)
        obj->Reset();
}

void TTabBuffer::SetLoadingData(bool value)
{
    TBufferObj::SetLoadingData(value);
    for (const auto &obj : m_objects)
        obj->SetLoadingData(value);
}

bool TTabBuffer::GetChanged() const
{
    if (TBufferObj::GetChanged())
        return true;
    for (const auto &obj : m_objects)
        if (obj->Changed())
            return true;
    return false;
}

bool TTabBuffer::IsInitialState() const
{
    for (const auto &obj : m_objects)
        if (!obj->IsInitialState())
            return false;
    return true;
}

TBaseManagerQueryL3Buffer::TBaseManagerQueryL3Buffer(QStringList tabBufferOrderList)
    : m_tabBufferOrderList(std::move(tabBufferOrderList))
{
}

TBaseManagerQueryL3Buffer::~TBaseManagerQueryL3Buffer() = default;

// Adding a tab does not enter its class in the order list. A tab whose class is not listed there
// is still reset and asked for changes, but neither save method writes it.
TTabBuffer *TBaseManagerQueryL3Buffer::AddTabBuffer(std::unique_ptr<TTabBuffer> tab)
{
    m_tabs.push_back(std::move(tab));
    return m_tabs.back().get();
}

TTabBuffer *TBaseManagerQueryL3Buffer::GetTabBuffer(const QString &className) const
{
    for (const auto &tab : m_tabs)
        if (tab->ClassName().compare(className, Qt::CaseInsensitive) == 0)
            return tab.get();
    return nullptr;
}

QByteArray TBaseManagerQueryL3Buffer::SaveToStream() const
{
    QByteArray stream;
    TFilerWriter writer(stream);
    for (const QString &className : m_tabBufferOrderList) {
        const TTabBuffer *tab = GetTabBuffer(className);
        // The flag is written for a tab that is not held as well, which keeps the reader in step:
        // for the order A, B, C without B the stream holds true, A's values, false, true, C's
        // values.
        writer.WriteBoolean(tab != nullptr);
        if (tab)
            tab->SaveControlsToStream(writer);
    }
    return stream;
}

void TBaseManagerQueryL3Buffer::LoadFromStream(const QByteArray &stream)
{
    // Resetting first makes an empty stream mean a cleared filter.
    Reset();
    if (!stream.isEmpty()) {
        TFilerReader reader(stream);
        for (const QString &className : m_tabBufferOrderList) {
            if (!reader.ReadBoolean())
                continue;
            // A stream only goes between buffers of the same kind: a tab this
            // buffer lacks cannot be skipped, as its values carry no length.
            if (TTabBuffer *tab = GetTabBuffer(className))
                tab->ReadControlsFromStream(reader);
        }
    }
    // Runs last, and for an empty stream too, so that the restrictions act on the values just
    // read.
    ProcessMyLogin();
}

void TBaseManagerQueryL3Buffer::SaveControlsToDataset(DataSet &controls, qint64 dialogLinkNo) const
{
    for (const QString &className : m_tabBufferOrderList)
        if (const TTabBuffer *tab = GetTabBuffer(className))
            tab->SaveControlsToDataSet(controls, dialogLinkNo);
}

// No Reset runs here, so an object without a row keeps the value it had before the call.
void TBaseManagerQueryL3Buffer::ReadControlsFromDataset(DataSet &controls)
{
    const QString idField = QStringLiteral("CONTROLID");
    for (controls.first(); !controls.eof(); controls.next()) {
        const int thousand = controls.fieldByName(idField).asInteger() / 1000;
        for (const auto &tab : m_tabs)
            if (tab->FrameGroupNo() / 1000 == thousand) {
                tab->ReadControlsFromDataSet(controls);
                break;
            }
    }
}

void TBaseManagerQueryL3Buffer::Reset()
{
    for (const auto &tab : m_tabs)
        tab->Reset();
}

void TBaseManagerQueryL3Buffer::SetLoadingData(bool value)
{
    TBufferObj::SetLoadingData(value);
    for (const auto &tab : m_tabs)
        tab->SetLoadingData(value);
}

bool TBaseManagerQueryL3Buffer::GetChanged() const
{
    if (TBufferObj::GetChanged())
        return true;
    for (const auto &tab : m_tabs)
        if (tab->Changed())
            return true;
    return false;
}
