#pragma once

#include "features/templates/client/sections/sectionpicture.h"
#include "features/templates/client/sections/tlistviewfieldsstrings.h"
#include "features/templates/client/sections/tsdelement.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class Field;
class IConfirm;
class QIODevice;

/**
 * A page section as data, without widgets: its elements in element order, the
 * merge-field brackets and names, the default font of new elements, the design
 * screen size, the list-view field definitions the host supplies, the hooks
 * through which the host resolves merge fields, and the loading and saving of
 * the saved forms (the binary stream written today, the older text form read).
 *
 * A design that fails to load keeps its bytes with the section (IsDamaged());
 * saving it while nothing changed since (IsModified() false) writes those bytes
 * back as they were. Callers ask the user before they save over a damaged design.
 */
class SectionModel
{
public:
    enum class Role { Designer, Viewer };

    using ProcessField = std::function<void(const QString &fieldName, QString &fieldValue)>;
    using ProcessImageField = std::function<void(const QString &fieldName, SectionPicture &picture)>;
    using CalcFieldHint = std::function<void(const QString &originalText, const QString &currentText, QString &hint)>;
    using AfterLoad = std::function<void()>;

    explicit SectionModel(Role role = Role::Designer);
    ~SectionModel();
    SectionModel(const SectionModel &) = delete;
    SectionModel &operator=(const SectionModel &) = delete;

    Role role() const { return m_role; }

    int GetSDControlCount() const { return int(m_elements.size()); }
    TSDElement *GetSDControls(int index) const { return m_elements.at(index).get(); }
    int IndexOf(const TSDElement *element) const;
    /// Creates an element of a kind at the end of the element list, with the default font and, for a
    /// list view, a copy of the section's field definitions.
    TSDElement &AddElement(TChildControl kind);
    void RemoveElement(const TSDElement *element);
    void MoveElement(int from, int to);
    /// Removes every element.
    void Clear();

    int CountControlsOfKind(TChildControl kind) const;
    /// The element-list index of the n-th element (from 1) of a kind, -1 when there are fewer.
    int FindControlOfKind(TChildControl kind, int n) const;
    /// Restores the element order from IndexNo after a load: for each place k the first element numbered k
    /// moves there. Progress bars are sorted too, since the binary writer numbers them like the rest.
    void SortByIndexNo();
    /// The elements from back to front: all but texts in element order, then rich texts, then texts.
    std::vector<TSDElement *> LayerOrder() const;

    QString FieldCharBegin = QStringLiteral("\u00AB");
    QString FieldCharEnd = QStringLiteral("\u00BB");
    QStringList FieldNames;
    bool StretchContents = false;
    /// A picture whose stored format is none stays (empty) in a read-only section.
    bool ReadOnly = false;
    int DesignScreenWidth = 0;
    int DesignScreenHeight = 0;

    const SectionFont &DefaultFont() const { return m_defaultFont; }
    void SetDefaultFont(const SectionFont &font) { m_defaultFont = font; }
    /// The host's field definitions, not owned; saved with the design when set.
    TListViewFieldsStrings *ListViewFields() const { return m_listViewFields; }
    void SetListViewFields(TListViewFieldsStrings *fields) { m_listViewFields = fields; }

    ProcessField OnProcessField;
    ProcessImageField OnProcessImageField;
    CalcFieldHint OnCalcFieldHint;
    AfterLoad OnAfterLoad;

    /// The scroll positions of the designer showing the section: added to what is saved, taken off what a
    /// designer loads.
    void SetScrollPosition(int horizontal, int vertical);
    int ScrollX() const { return m_scrollX; }
    int ScrollY() const { return m_scrollY; }
    SectionPlacement Placement() const;

    /// Loads either saved form (binary when a byte below 10 is among the first 100), then sorts by IndexNo.
    /// Throws SectionReadError (or ConversionError) on a damaged design: the elements read before stay.
    void LoadFromBytes(const QByteArray &bytes);
    /// True when `bytes` are in the binary saved form (a byte below 10 among the first 100).
    static bool IsBinaryForm(const QByteArray &bytes);
    void LoadFromStream(QIODevice &stream);
    QByteArray SaveToBytes();
    void SaveToStream(QIODevice &stream);
    void LoadFromField(const Field &field);
    void SaveToField(Field &field);
    /// One character per byte of the binary form, through Windows-1252 (every byte has its character).
    QString SaveToString();
    void LoadFromString(const QString &text);
    /// A file in either form (a text file may open with a UTF-8 byte-order mark); throws on a file error.
    void LoadFromFile(const QString &fileName);
    /// Writes the binary form.
    void SaveToFile(const QString &fileName);

    /// Replaces the design by the binary form.
    void LoadFromBinaryStream(QByteArrayView bytes);
    /// The text form, one item per line.
    QStringList Legacy_SaveToStrings() const;
    void Legacy_LoadFromStrings(const QStringList &lines);

    /// A named value read with the design: the list-view definitions and the design screen size.
    void ApplyNamedValue(const QString &name, int type, const QVariant &value);

    /// The clipboard text of the design: all shapes, then pictures, grids, list views, rich texts and texts,
    /// each in element order and named by its kind and its place; progress bars are left out.
    QStringList ComponentText() const;

    /// True unless the design is damaged and changed and the user, asked, keeps the stored design.
    bool MayOverwrite(IConfirm &confirm) const;
    bool IsDamaged() const { return !m_damagedBytes.isNull(); }
    const QByteArray &DamagedBytes() const { return m_damagedBytes; }
    /// The design changed since it was loaded; element edits through the pointers call MarkModified().
    bool IsModified() const { return m_modified; }
    void MarkModified() { m_modified = true; }

private:
    void fireAfterLoad();
    /// Puts each element at its IndexNo when the numbers are 0 to count - 1, each once; false otherwise.
    bool placeByIndexNo();
    /// Writes the binary form, renumbering each element's IndexNo to its place.
    void writeBinaryForm(QByteArray &out);
    void readBinaryElement(class TaggedValueReader &reader, TChildControl kind, SectionLines &lines);
    void readNamedValues(TaggedValueReader &reader);
    int readTextNamedValue(const QStringList &lines, int index, const QString &kind, const QString &name);

    Role m_role;
    std::vector<std::unique_ptr<TSDElement>> m_elements;
    SectionFont m_defaultFont;
    TListViewFieldsStrings *m_listViewFields = nullptr;
    int m_scrollX = 0;
    int m_scrollY = 0;
    QByteArray m_damagedBytes;
    bool m_modified = false;
};
