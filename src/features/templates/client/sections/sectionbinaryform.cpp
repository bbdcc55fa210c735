// The binary form of a saved section: the eight kind blocks, then the named values.
#include "features/templates/client/sections/sectionmodel.h"

#include "features/templates/client/sections/sectionreaderror.h"
#include "features/templates/client/sections/taggedvaluereader.h"
#include "features/templates/client/sections/taggedvaluewriter.h"
#include "features/templates/client/sections/tsdimage.h"
#include "features/templates/client/sections/tsdrtftext.h"
#include "features/templates/client/sections/tsdtext.h"
#include "platform/ansicodepage.h"

namespace {

// These codes are stored in saved designs, so their values must not change. `ApplyNamedValue`
// tests for 1 and 3 as plain numbers.
constexpr int NamedString = 1;
constexpr int NamedInteger = 3;
constexpr int NamedFlag = 5;
constexpr int NamedNumber = 6;
constexpr int NamedDateTime = 11;

// Name, type, size and value go out in the order `readNamedValues` takes them in. Every type but a
// string is written as an integer of size 4.
void writeNamedValue(TaggedValueWriter &writer, const QString &name, int type, const QVariant &value)
{
    writer.writeString(name);
    writer.writeInteger(type);
    if (type == NamedString) {
        const QString text = value.toString();
        writer.writeInteger(text.size());
        writer.writeString(text);
    } else {
        writer.writeInteger(4);
        writer.writeInteger(value.toInt());
    }
}

} // namespace

// Elements are grouped by kind, which loses their order in the list, so each one's place is stored
// in `IndexNo`. A graphic, a text and a graphic keep 0, 1 and 2 although the graphics are written
// together, and `SortByIndexNo` puts them back after loading.
void SectionModel::writeBinaryForm(QByteArray &out)
{
    TaggedValueWriter writer(out);
    writer.writeInteger(SectionKindCount);
    std::vector<int> ofKind;
    QString text; // each element's property text, its room kept for the next
    for (int k = 0; k < SectionKindCount; ++k) {
        const auto kind = TChildControl(k);
        ofKind.clear();
        for (int index = 0; index < GetSDControlCount(); ++index) {
            if (GetSDControls(index)->kind() == kind)
                ofKind.push_back(index);
        }
        writer.writeInteger(k);
        // A kind without elements still gets its block, with a count of 0, to match the number of
        // blocks written first.
        writer.writeInteger(qint64(ofKind.size()));
        for (const int index : ofKind) {
            TSDElement &element = *GetSDControls(index);
            element.IndexNo = index;
            text.resize(0);
            element.WritePropertyText(text, m_scrollX, m_scrollY);
            writer.writeString(text);
            if (kind != ctGraphic)
                continue;
            const SectionPicture &picture = static_cast<const TSDImage &>(element).Picture;
            writer.writeInteger(picture.type());
            // An unknown picture type is followed by neither size nor bytes; `readBinaryElement`
            // relies on the same rule.
            if (picture.type() != itUnknown) {
                writer.writeInteger(picture.bytes().size());
                writer.writeRaw(picture.bytes());
            }
        }
    }
    // The count has to equal the number of `writeNamedValue` calls below, or the reader stops
    // early or runs past the end.
    writer.writeInteger(m_listViewFields ? 3 : 2);
    writeNamedValue(writer, QStringLiteral("DESIGNSCREENWIDTH"), NamedInteger, DesignScreenWidth);
    writeNamedValue(writer, QStringLiteral("DESIGNSCREENHEIGHT"), NamedInteger, DesignScreenHeight);
    if (m_listViewFields) {
        QString text;
        for (const QString &line : m_listViewFields->Lines)
            text += line + QStringLiteral("\r\n");
        writeNamedValue(writer, QStringLiteral("LISTVIEWSETTINGS"), NamedString, text);
    }
}

// Replaces the elements with those read; no bytes at all give an empty section. When damage
// throws, the elements completed before it stay in the list and `fireAfterLoad` is not reached.
void SectionModel::LoadFromBinaryStream(QByteArrayView bytes)
{
    m_elements.clear();
    if (bytes.isEmpty()) {
        fireAfterLoad();
        return;
    }
    TaggedValueReader reader(bytes);
    SectionLines lines; // the lines of each element's text, kept for the next element's
    const int blocks = reader.readInteger();
    if (blocks < 0)
        throw SectionReadError(QStringLiteral("The section design is damaged: %1 element blocks.").arg(blocks));
    for (int block = 0; block < blocks; ++block) {
        const int code = reader.readInteger();
        // The kind decides how many bytes follow each element: an unknown kind cannot be skipped.
        if (code < 0 || code >= SectionKindCount)
            throw SectionReadError(QStringLiteral("The section design is damaged: unknown element kind %1.").arg(code));
        const int count = reader.readInteger();
        if (count < 0)
            throw SectionReadError(QStringLiteral("The section design is damaged: %1 elements of a kind.").arg(count));
        // A ctText block is loaded as ctTextExt elements.
        for (int n = 0; n < count; ++n)
            readBinaryElement(reader, code == ctText ? ctTextExt : TChildControl(code), lines);
    }
    readNamedValues(reader);
    fireAfterLoad();
}

// The element joins the list before it is read, so that a failure can take just this one out again
// and leave the earlier ones.
void SectionModel::readBinaryElement(TaggedValueReader &reader, TChildControl kind, SectionLines &lines)
{
    TSDElement &element = AddElement(kind);
    try {
        const QString text = reader.readString();
        SectionDesigner::SplitLineViews(text, lines);
        int index = 1;
        element.ReadProperties(lines, index, Placement());
        // An element still without a number takes its load order; as the last one added, its place
        // is the count less one.
        if (element.IndexNo == -1)
            element.IndexNo = GetSDControlCount() - 1;
        if (auto *text = dynamic_cast<TSDText *>(&element)) {
            text->SetOriginalText(text->Caption.trimmed());
        } else if (auto *rich = dynamic_cast<TSDRtfText *>(&element)) {
            rich->OriginalText = fromWindows1252(rich->Rtf).trimmed();
        } else if (auto *image = dynamic_cast<TSDImage *>(&element)) {
            const int format = reader.readInteger();
            // No size or data follows this type. An editable model drops the element, a read-only
            // one keeps it; after the removal `image` is gone, hence the return.
            if (format == itUnknown) {
                if (!ReadOnly)
                    RemoveElement(image);
                return;
            }
            const qint64 size = reader.readInt64();
            const QByteArray data = reader.readRaw(size);
            // The data has been read by now, so the next element starts at the right byte; this
            // one stays, with its picture not loaded.
            if (format > itWIC)
                return;
            if (!image->Picture.load(TImageType(format), data))
                throw SectionReadError(QStringLiteral("The section design is damaged: a picture does not load."));
            image->OriginalPicture = image->Picture;
        }
    } catch (...) {
        RemoveElement(&element);
        throw;
    }
}

void SectionModel::readNamedValues(TaggedValueReader &reader)
{
    // The named values are optional: a design that ends after its blocks, or goes on with
    // something other than an integer, is accepted without them.
    if (reader.atEnd() || !TaggedValueReader::isIntegerTag(reader.peekTag()))
        return;
    const int count = reader.readInteger();
    if (count < 0)
        throw SectionReadError(QStringLiteral("The section design is damaged: %1 named values.").arg(count));
    for (int n = 0; n < count; ++n) {
        const QString name = reader.readString();
        const int type = reader.readInteger();
        const int size = reader.readInteger();
        QVariant value;
        switch (type) {
        case NamedString:
            value = reader.readString();
            break;
        case NamedInteger:
            value = reader.readInteger();
            break;
        case NamedFlag:
            value = reader.readBool();
            break;
        case NamedNumber:
            value = reader.readFloat();
            break;
        case NamedDateTime:
            value = reader.readDateTime();
            break;
        default:
            // The stored size serves only here, to step over the value of an unknown type; the
            // known types are read by their own methods.
            reader.readRaw(size);
            continue;
        }
        ApplyNamedValue(name, type, value);
    }
}
