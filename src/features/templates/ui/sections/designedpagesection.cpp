/*
 * Draws a saved page section in one of two ways, chosen when it is loaded. LoadFromBlob tries the
 * bytes as a design and falls back to m_text for plain text; from then on a non-null m_design
 * sends MaxHeight, Draw and DrawTo to the design, a null one to m_text. Before a design is drawn,
 * a MergeHost hooks the caller's field and picture values into the model, and outputOf supplies
 * the rich text painter.
 */
#include "features/templates/ui/sections/designedpagesection.h"

#include "data/debuglog.h"
#include "features/templates/client/sections/sectionmodel.h"
#include "features/templates/client/sections/sectionoutput.h"
#include "features/templates/client/sections/sectionvalues.h"
#include "features/templates/ui/sections/sectionrichtext.h"
#include "platform/exception.h"
#include "render/pagesectionmaker.h"

#include <cmath>

namespace {

/// The outputs of `design`, its rich texts painted as the designer paints them.
SectionOutput outputOf(const SectionModel &design)
{
    SectionOutput output(design);
    // The painter keeps a reference to the design, so the design has to outlive the returned
    // output. Both callers use the output within a single statement.
    output.richTextPainter = [&design](const TSDRtfText &element, QSize size) {
        return PaintSectionRichText(element, size, design);
    };
    return output;
}

/// Merges the fields of `design` with `field` and its picture fields with `image` while it lives.
class MergeHost
{
public:
    MergeHost(SectionModel &design, std::function<QString(const QString &)> field,
              std::function<QImage(const QString &)> image)
        : m_design(design)
    {
        m_design.OnProcessField = [field = std::move(field)](const QString &name, QString &value) {
            // Without a field function the value becomes empty text.
            value = field ? field(name) : QString();
        };
        // A field without a picture leaves the designed one.
        m_design.OnProcessImageField = [image = std::move(image)](const QString &name, SectionPicture &picture) {
            const QImage value = image ? image(name) : QImage();
            if (!value.isNull())
                picture.setBitmap(value);
        };
    }
    // The hooks may refer to the canvas or target of one drawing, while the design lives on for
    // the next, so they must not outlast the host.
    ~MergeHost()
    {
        m_design.OnProcessField = nullptr;
        m_design.OnProcessImageField = nullptr;
    }
    // A copy's destructor would clear the hooks while the first host still needs them.
    MergeHost(const MergeHost &) = delete;
    MergeHost &operator=(const MergeHost &) = delete;

private:
    SectionModel &m_design;
};

class DesignedPageSectionMaker final : public PageSectionMaker
{
public:
    std::unique_ptr<ReportPageSection> MakeSection(const QStringList &imageFieldNames) override
    {
        return std::make_unique<DesignedPageSection>(imageFieldNames);
    }
};

} // namespace

DesignedPageSection::DesignedPageSection(QStringList imageFieldNames) : m_text(std::move(imageFieldNames)) {}

DesignedPageSection::~DesignedPageSection() = default;

void DesignedPageSection::LoadFromBlob(const QByteArray &blob)
{
    Clear();
    if (blob.isEmpty())
        return;
    auto design = std::make_unique<SectionModel>(SectionModel::Role::Viewer);
    QString damage;
    // A failed load is not the end: the elements read before the error stay in the design, and the
    // message is held until it is clear whether the bytes were a design at all.
    try {
        design->LoadFromBytes(blob);
    } catch (const std::exception &error) {
        damage = messageOf(error);
    }
    // Plain text reads as a text form without elements or screen size; a binary form is a design even
    // when it holds no element (a header left empty in the designer prints nothing).
    if (!SectionModel::IsBinaryForm(blob) && design->GetSDControlCount() == 0 && design->DesignScreenWidth <= 0
        && design->DesignScreenHeight <= 0) {
        // A note such as "Thank you" that yields no element and no screen size ends here, and any
        // load error is dropped with it. A text form without elements but with a screen width of
        // 1024 stays a design.
        m_text.LoadFromBlob(blob);
        return;
    }
    if (!damage.isEmpty())
        DebugLog().Add(QStringLiteral("Page section: the design did not load whole: ") + damage);
    m_damaged = !damage.isEmpty();
    m_design = std::move(design);
}

void DesignedPageSection::Clear()
{
    m_damaged = false;
    m_design.reset();
    m_text.Clear();
}

double DesignedPageSection::MaxHeight() const
{
    if (!m_design)
        return m_text.MaxHeight();
    // Starting at 0 gives a design without elements no height. With 96 pixels per inch, elements
    // ending at 48 and 144 pixels give 144 / 96 = 1.5 inches.
    int bottom = 0;
    for (int index = 0; index < m_design->GetSDControlCount(); ++index) {
        const TSDElement &element = *m_design->GetSDControls(index);
        bottom = std::max(bottom, element.Top + element.Height);
    }
    return double(bottom) / SectionDesigner::ScreenPixelsPerInchY();
}

void DesignedPageSection::Draw(SectionCanvas &canvas, double left, double top)
{
    if (!m_design) {
        m_text.Draw(canvas, left, top);
        return;
    }
    if (!canvas.painter)
        return;
    // Needs a name: an unnamed temporary would end with its own statement and clear the hooks
    // before the drawing below.
    const MergeHost host(*m_design, canvas.field, canvas.image);
    // The output takes whole dots per inch, so a canvas of 299.7 is drawn at 300.
    const int dpi = int(std::lround(canvas.dpi));
    outputOf(*m_design).DrawToCanvas(*canvas.painter, dpi, dpi, left, top);
}

void DesignedPageSection::DrawTo(SectionTarget &target, double leftOffset, double topOffset)
{
    if (!m_design) {
        m_text.DrawTo(target, leftOffset, topOffset);
        return;
    }
    const MergeHost host(
        *m_design, [&target](const QString &name) { return target.SectionFieldValue(name); },
        [&target](const QString &name) { return target.SectionImageValue(name); });
    outputOf(*m_design).DrawToReportPage(target, leftOffset, topOffset);
}

void InstallDesignedPageSections()
{
    static DesignedPageSectionMaker maker;
    PageSectionMaker::SetInstance(&maker);
}
