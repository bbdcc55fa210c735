/*
 * Wraps a section designer and its two rulers into the pane that other screens use through the
 * SectionDesignerPane interface. Most calls go straight to the designer or its section model;
 * loading and adding a picture do more, since both can fail and then leave no trace in the design.
 * The m_loading flag separates changes made by a load from those made by the user.
 * InstallSectionDesignerPanes registers the factory and has to run before a screen asks for such a
 * pane.
 */
#include "features/templates/ui/sectiondesignerpanes.h"

#include "features/templates/client/sections/sectionmodel.h"
#include "features/templates/client/sections/tsdelement.h"
#include "features/templates/client/sections/tsdimage.h"
#include "features/templates/ui/sections/tfmbmpdesigner.h"
#include "features/templates/ui/sections/tsectiondesigner.h"
#include "features/templates/ui/sections/tsectionruler.h"

#include <QBuffer>
#include <QGridLayout>

#include <utility>

namespace {

constexpr int RulerThickness = 20;

class RuledPanes final : public SectionDesignerPanes
{
public:
    SectionDesignerPane *Create(QWidget *parent) override { return new RuledSectionDesignerPane(parent); }
};

} // namespace

RuledSectionDesignerPane::RuledSectionDesignerPane(QWidget *parent)
    : SectionDesignerPane(parent)
{
    m_designer = new TSectionDesigner(this);
    m_designer->setObjectName(QStringLiteral("SectionDesigner"));
    m_horzRuler = new TSectionRuler(this);
    m_horzRuler->SetRulerType(TSecRulerType::rtHorizontal);
    m_horzRuler->setFixedHeight(RulerThickness);
    m_vertRuler = new TSectionRuler(this);
    m_vertRuler->SetRulerType(TSecRulerType::rtVertical);
    m_vertRuler->setFixedWidth(RulerThickness);
    m_designer->SetScaleType(TScaleType::stInches);
    m_designer->SetHorzRuler(m_horzRuler);
    m_designer->SetVertRuler(m_vertRuler);
    m_designer->setStyleSheet(QStringLiteral("background: white"));
    SectionFont font;
    font.name = QStringLiteral("Arial");
    font.size = 10;
    m_designer->Section().SetDefaultFont(font);
    // A starting width, which stands until SetPageWidthInch is called on the pane.
    m_designer->SetPageWidthInch(7.25);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_horzRuler, 0, 1);
    layout->addWidget(m_vertRuler, 1, 0);
    layout->addWidget(m_designer, 1, 1);

    // LoadDesign sets m_loading while it fills the designer, so a load is not reported as an edit.
    // OnChange may be unset.
    connect(m_designer, &TSectionDesigner::OnChange, this, [this] {
        if (!m_loading && OnChange)
            OnChange();
    });
}

void RuledSectionDesignerPane::SetFieldNames(const QStringList &names)
{
    m_designer->Section().FieldNames = names;
}

QStringList RuledSectionDesignerPane::FieldNames() const
{
    return m_designer->Section().FieldNames;
}

void RuledSectionDesignerPane::SetImageFieldNames(const QStringList &names)
{
    m_designer->ImageFieldNames = names;
}

QStringList RuledSectionDesignerPane::ImageFieldNames() const
{
    return m_designer->ImageFieldNames;
}

void RuledSectionDesignerPane::SetPageWidthInch(double inches)
{
    m_designer->SetPageWidthInch(inches);
}

double RuledSectionDesignerPane::PageWidthInch() const
{
    return m_designer->PageWidthInch();
}

void RuledSectionDesignerPane::SetReadOnly(bool readOnly)
{
    m_designer->SetReadOnly(readOnly);
}

bool RuledSectionDesignerPane::IsReadOnly() const
{
    return m_designer->ReadOnly();
}

bool RuledSectionDesignerPane::LoadDesign(const QByteArray &bytes)
{
    // Remembers the previous value instead of assuming false, so a load started inside another
    // load does not switch the notifications back on too early.
    const bool wasLoading = std::exchange(m_loading, true);
    bool loaded = true;
    // No bytes stand for an empty design and count as loaded.
    if (bytes.isEmpty()) {
        m_designer->Clear();
    } else {
        // Read apart first: a damaged design leaves the designer as it was.
        try {
            // Bytes that cannot be read throw here, in a throwaway model, before m_designer is
            // touched. The price is that good bytes are read twice.
            SectionModel probe;
            probe.LoadFromBytes(bytes);
            m_designer->LoadFromBytes(bytes);
        } catch (const std::exception &) {
            loaded = false;
        }
    }
    m_loading = wasLoading;
    return loaded;
}

QByteArray RuledSectionDesignerPane::SaveDesign()
{
    // The buffer has to be open before the designer writes into it; data() then returns the bytes
    // collected in its own array.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    m_designer->SaveToStream(buffer);
    return buffer.data();
}

int RuledSectionDesignerPane::ElementCount() const
{
    return m_designer->Section().GetSDControlCount();
}

void RuledSectionDesignerPane::AddText(double left, double top)
{
    m_designer->AddControl(TScaleType::stInches, ctText, left, top, -1, -1);
}

void RuledSectionDesignerPane::AddRichText(double left, double top)
{
    m_designer->AddControl(TScaleType::stInches, ctRtfText, left, top, -1, -1);
}

// Adds the picture first and then asks for its set-up, because the dialog works on an existing
// element. True means the user accepted it; false means that nothing was added or that it was
// taken out again.
bool RuledSectionDesignerPane::AddPicture(double left, double top, double width, double height)
{
    TSDElement *picture = m_designer->AddControl(TScaleType::stInches, ctGraphic, left, top, width, height);
    if (!picture)
        return false;
    // A picture just added takes its file's own size unless the user says otherwise.
    if (ShowImageSetup(static_cast<TSDImage &>(*picture), m_designer, false, true, this))
        return true;
    // Deletes by selection, so it counts on the element just added being the selected one.
    m_designer->DeleteSelectedCtrls();
    return false;
}

void InstallSectionDesignerPanes()
{
    // Static because SetInstance is given a bare pointer, which has to stay valid for as long as
    // panes are created through it.
    static RuledPanes panes;
    SectionDesignerPanes::SetInstance(&panes);
}
