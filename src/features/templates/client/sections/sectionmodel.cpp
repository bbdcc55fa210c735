/*
 * Holds a section's elements in order and carries them to and from bytes. The stream, field,
 * string and file loads all go through `LoadFromBytes`, which picks the binary or the text form,
 * sorts the elements by `IndexNo` and clears the modified flag; the matching saves go through
 * `SaveToBytes`. After a failed load the original bytes are kept and saved back unchanged until
 * the model is modified, and `MayOverwrite` asks before they are replaced.
 */
#include "features/templates/client/sections/sectionmodel.h"

#include "data/dataset/field.h"
#include "features/templates/client/sections/sectionreaderror.h"
#include "features/templates/client/sections/tsdlistview.h"
#include "platform/ansicodepage.h"
#include "util/iconfirm.h"

#include <QFile>

#include <algorithm>

namespace {

bool isText(const TSDElement &element)
{
    return element.kind() == ctText || element.kind() == ctTextExt;
}

/// The text form as a file or stream holds it: up to the first zero byte, Windows-1252 unless a
/// UTF-8 byte-order mark says otherwise, split at CR LF, CR or LF.
QStringList sectionTextLines(const QByteArray &bytes)
{
    // The three bytes of a UTF-8 mark are cut off before decoding, so they do not end up in the
    // first line.
    QByteArray text = bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0'));
    const QString decoded = text.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(text.mid(3))
                                                            : fromWindows1252(text);
    if (decoded.isEmpty())
        return {};
    return SectionDesigner::SplitLines(decoded);
}

} // namespace

SectionModel::SectionModel(Role role) : m_role(role) {}

SectionModel::~SectionModel() = default;

int SectionModel::IndexOf(const TSDElement *element) const
{
    const auto it = std::find_if(m_elements.begin(), m_elements.end(),
                                 [element](const auto &held) { return held.get() == element; });
    return it == m_elements.end() ? -1 : int(it - m_elements.begin());
}

// The reference stays good while the list grows or is sorted, since the list holds pointers; it
// ends when the element is removed. Adding marks the model modified even during a load, and
// `LoadFromBytes` clears that afterwards.
TSDElement &SectionModel::AddElement(TChildControl kind)
{
    std::unique_ptr<TSDElement> element = createSectionElement(kind);
    if (!element)
        throw SectionReadError(QStringLiteral("The section design is damaged: unknown element kind %1.").arg(int(kind)));
    element->Font = m_defaultFont;
    if (kind == ctListView && m_listViewFields)
        static_cast<TSDListView &>(*element).Fields = *m_listViewFields;
    m_elements.push_back(std::move(element));
    m_modified = true;
    return *m_elements.back();
}

// Destroys the element. A pointer that is not in the list is ignored and does not mark the model
// modified.
void SectionModel::RemoveElement(const TSDElement *element)
{
    const int index = IndexOf(element);
    if (index < 0)
        return;
    m_elements.erase(m_elements.begin() + index);
    m_modified = true;
}

// `to` is the place after the removal: in A, B, C, moving 0 to 2 leaves B, C and then gives B, C,
// A. It must lie between 0 and the count less one.
void SectionModel::MoveElement(int from, int to)
{
    if (from == to)
        return;
    auto element = std::move(m_elements.at(from));
    m_elements.erase(m_elements.begin() + from);
    m_elements.insert(m_elements.begin() + to, std::move(element));
    m_modified = true;
}

void SectionModel::Clear()
{
    m_elements.clear();
    m_modified = true;
}

int SectionModel::CountControlsOfKind(TChildControl kind) const
{
    return int(std::count_if(m_elements.begin(), m_elements.end(),
                             [kind](const auto &element) { return element->kind() == kind; }));
}

// `n` counts from 1: 2 finds the second element of the kind, and 0 or too high a number gives -1.
int SectionModel::FindControlOfKind(TChildControl kind, int n) const
{
    for (int index = 0; index < GetSDControlCount(); ++index) {
        if (m_elements[index]->kind() == kind && --n == 0)
            return index;
    }
    return -1;
}

// The loop serves numbers with gaps, duplicates or values out of range. With A, B, C numbered 2,
// 0, 2, B goes to place 0, nothing has 1, and the first 2 found, A, goes to place 2: B, C, A.
void SectionModel::SortByIndexNo()
{
    if (placeByIndexNo())
        return;
    const int count = GetSDControlCount();
    for (int k = 0; k < count; ++k) {
        for (int index = 0; index < count; ++index) {
            const TSDElement &element = *m_elements[index];
            if (element.IndexNo == k) {
                MoveElement(index, k);
                break;
            }
        }
    }
}

bool SectionModel::placeByIndexNo()
{
    // Numbers 0 to count - 1, each once (as every saved design numbers them), are their elements' places.
    const int count = GetSDControlCount();
    std::vector<bool> taken(count);
    bool inOrder = true;
    for (int index = 0; index < count; ++index) {
        const int number = m_elements[index]->IndexNo;
        // Refusing repeats and numbers out of range leaves exactly one element for each place, so
        // no slot of `placed` stays null. The list is still untouched when this fails.
        if (number < 0 || number >= count || taken[number])
            return false;
        taken[number] = true;
        inOrder = inOrder && number == index;
    }
    // A list already in order is not marked modified.
    if (inOrder)
        return true;
    std::vector<std::unique_ptr<TSDElement>> placed(count);
    for (auto &element : m_elements)
        placed[element->IndexNo] = std::move(element);
    m_elements = std::move(placed);
    m_modified = true;
    return true;
}

// Lists the other kinds first, then rich text, then plain text, each group in list order. The
// pointers are borrowed and end with their elements.
std::vector<TSDElement *> SectionModel::LayerOrder() const
{
    std::vector<TSDElement *> order;
    for (const auto &element : m_elements) {
        if (!isText(*element) && element->kind() != ctRtfText)
            order.push_back(element.get());
    }
    for (const auto &element : m_elements) {
        if (element->kind() == ctRtfText)
            order.push_back(element.get());
    }
    for (const auto &element : m_elements) {
        if (isText(*element))
            order.push_back(element.get());
    }
    return order;
}

// Loading gets this position through `Placement` and saving passes it to `WritePropertyText`, so
// it has to be current before either.
void SectionModel::SetScrollPosition(int horizontal, int vertical)
{
    m_scrollX = horizontal;
    m_scrollY = vertical;
}

SectionPlacement SectionModel::Placement() const
{
    return {m_scrollX, m_scrollY, m_role == Role::Designer};
}

bool SectionModel::IsBinaryForm(const QByteArray &bytes)
{
    const QByteArrayView head = QByteArrayView(bytes).first(qMin<qsizetype>(bytes.size(), 100));
    // A byte below 10 (the binary form opens with 2 and 8) marks the binary form; so does a TAB in a
    // text form's first 100 bytes, which older programs took the same way.
    return std::any_of(head.begin(), head.end(), [](char c) { return quint8(c) < 10; });
}

void SectionModel::LoadFromBytes(const QByteArray &bytes)
{
    m_damagedBytes.clear();
    try {
        if (IsBinaryForm(bytes))
            LoadFromBinaryStream(bytes);
        else
            Legacy_LoadFromStrings(sectionTextLines(bytes));
    } catch (...) {
        // A null array is stored as an empty one that is not null, to tell this failure from the
        // state `clear()` leaves.
        m_damagedBytes = bytes.isNull() ? QByteArray("") : bytes;
        // What was read before the damage is still put in order. The flag is cleared after
        // sorting, which may set it, so that an untouched model saves the original bytes.
        SortByIndexNo();
        m_modified = false;
        throw;
    }
    SortByIndexNo();
    m_modified = false;
}

void SectionModel::LoadFromStream(QIODevice &stream)
{
    stream.seek(0);
    LoadFromBytes(stream.readAll());
}

QByteArray SectionModel::SaveToBytes()
{
    if (IsDamaged() && !m_modified)
        return m_damagedBytes;
    QByteArray bytes;
    writeBinaryForm(bytes);
    return bytes;
}

void SectionModel::SaveToStream(QIODevice &stream)
{
    const QByteArray bytes = SaveToBytes();
    if (stream.write(bytes) != bytes.size())
        throw Exception(QStringLiteral("The section design could not be written: %1").arg(stream.errorString()));
}

void SectionModel::LoadFromField(const Field &field)
{
    LoadFromBytes(field.value().toByteArray());
}

void SectionModel::SaveToField(Field &field)
{
    field.setValue(SaveToBytes());
}

QString SectionModel::SaveToString()
{
    return fromWindows1252(SaveToBytes());
}

void SectionModel::LoadFromString(const QString &text)
{
    LoadFromBytes(toWindows1252(text));
}

void SectionModel::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    LoadFromBytes(file.readAll());
}

void SectionModel::SaveToFile(const QString &fileName)
{
    // The bytes are built before the file is opened, since opening empties it: a failure while
    // building leaves the old file as it was.
    const QByteArray bytes = SaveToBytes();
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
}

void SectionModel::ApplyNamedValue(const QString &name, int type, const QVariant &value)
{
    // Name and type must both match, otherwise the value is ignored; list view settings also need
    // a model that has list view fields.
    if (name == QLatin1String("LISTVIEWSETTINGS") && type == 1 && m_listViewFields) {
        QStringList lines = SectionDesigner::SplitLines(value.toString());
        // The saved text ends each line with CR LF, so splitting leaves an empty last line that
        // was not in the list.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        m_listViewFields->Lines = lines;
    } else if (name == QLatin1String("DESIGNSCREENWIDTH") && type == 3) {
        DesignScreenWidth = value.toInt();
    } else if (name == QLatin1String("DESIGNSCREENHEIGHT") && type == 3) {
        DesignScreenHeight = value.toInt();
    }
}

// Groups come in the order of this table, but the number in a name is the place in the whole list:
// a text at 0 and a shape at 1 give SDShape1, then SDText0.
QStringList SectionModel::ComponentText() const
{
    static const std::pair<bool (*)(const TSDElement &), const char *> groups[] = {
        {[](const TSDElement &e) { return e.kind() == ctShape; }, "SDShape"},
        {[](const TSDElement &e) { return e.kind() == ctGraphic; }, "EnhancedImage"},
        {[](const TSDElement &e) { return e.kind() == ctGrid; }, "SDGrid"},
        {[](const TSDElement &e) { return e.kind() == ctListView; }, "SDListView"},
        {[](const TSDElement &e) { return e.kind() == ctRtfText; }, "SDRtfText"},
        {[](const TSDElement &e) { return isText(e); }, "SDText"},
    };
    QStringList lines;
    for (const auto &[wanted, name] : groups) {
        for (int index = 0; index < GetSDControlCount(); ++index) {
            if (wanted(*m_elements[index]))
                m_elements[index]->WriteComponentText(QLatin1String(name) + QString::number(index), lines);
        }
    }
    return lines;
}

bool SectionModel::MayOverwrite(IConfirm &confirm) const
{
    // Without changes a save writes the stored bytes back, so there is nothing to ask.
    if (!IsDamaged() || !m_modified)
        return true;
    return confirm.askYesNo(QStringLiteral("This design could not be read whole when it was opened, and the stored "
                                           "design is still kept as it was. Saving replaces it with what could be "
                                           "read and your changes. Save anyway?"));
}

void SectionModel::fireAfterLoad()
{
    if (OnAfterLoad)
        OnAfterLoad();
}
