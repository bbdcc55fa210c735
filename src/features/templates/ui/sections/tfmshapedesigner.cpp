/*
 * Runs the set-up dialog of a shape and paints its live sample. The sample's Look is the working
 * copy of the shape: UpdateSampleSettings carries it into the controls, and UpdateSampleShape
 * carries the controls back into it after a change. m_updating keeps the second from running while
 * the first is still filling the controls. ShowShapeSetup puts the element into Look, lets
 * RunPlacementSetup drive the dialog, and copies the look back once the dialog is confirmed.
 */
#include "features/templates/ui/sections/tfmshapedesigner.h"

#include "features/templates/client/sections/sectionoutput.h"
#include "features/templates/client/sections/sectionmodel.h"
#include "features/templates/ui/sections/sectioncolorbox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace SectionDesigner;

ShapeSample::ShapeSample(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(120, 60);
}

void ShapeSample::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Works on a copy, so that fitting the shape to the widget leaves the placement held in Look
    // alone.
    TSDShape shape = Look;
    shape.Left = 0;
    shape.Top = 0;
    shape.Width = width();
    shape.Height = height();
    SectionModel section;
    const int ppiX = ScreenPixelsPerInchX();
    const int ppiY = ScreenPixelsPerInchY();
    SectionOutput(section).DrawElementToCanvas(shape, painter, ppiX, ppiY, 0, 0);
}

TfmShapeDesigner::TfmShapeDesigner(QWidget *parent) : TfmElementSetup(parent)
{
    setObjectName(QStringLiteral("fmShapeDesigner"));
    setWindowTitle(tr("Shape Designer"));
    gbShape = new QGroupBox(this);
    const auto list = [this](const char *name, const QStringList &items) {
        auto *box = new QComboBox(gbShape);
        box->setObjectName(QLatin1String(name));
        box->addItems(items);
        return box;
    };
    // The item order is the stored value, because UpdateSampleShape saves the index itself:
    // "stEllipse" is the fifth item and gives ShapeType 4. The same holds for the brush and pen
    // styles, so reordering a list would change the meaning of existing shapes.
    cbShape = list("cbShape", {QStringLiteral("stRectangle"), QStringLiteral("stSquare"),
                               QStringLiteral("stRoundRect"), QStringLiteral("stRoundSquare"),
                               QStringLiteral("stEllipse"), QStringLiteral("stCircle")});
    cbBrushColor = new SectionColorBox(gbShape);
    cbBrushColor->setObjectName(QStringLiteral("cbBrushColor"));
    cbBrushStyle = list("cbBrushStyle", {QStringLiteral("bsSolid"), QStringLiteral("bsClear"),
                                         QStringLiteral("bsHorizontal"), QStringLiteral("bsVertical"),
                                         QStringLiteral("bsFDiagonal"), QStringLiteral("bsBDiagonal"),
                                         QStringLiteral("bsCross"), QStringLiteral("bsDiagCross")});
    cbPenColor = new SectionColorBox(gbShape);
    cbPenColor->setObjectName(QStringLiteral("cbPenColor"));
    cbPenStyle = list("cbPenStyle", {QStringLiteral("psSolid"), QStringLiteral("psDash"), QStringLiteral("psDot"),
                                     QStringLiteral("psDashDot"), QStringLiteral("psDashDotDot"),
                                     QStringLiteral("psClear"), QStringLiteral("psInsideFrame")});
    sePenWidth = new QSpinBox(gbShape);
    sePenWidth->setObjectName(QStringLiteral("sePenWidth"));
    sePenWidth->setRange(1, 10);
    sePenWidth->setValue(1);

    // The sample lies over a line of text, so that a clear or hatched brush shows it.
    auto *sampleArea = new QWidget(gbShape);
    lbSampleText = new QLabel(QStringLiteral("Sample Sample Sample Sample Sample Sample Sample"), sampleArea);
    lbSampleText->setObjectName(QStringLiteral("lbSampleText"));
    const QSize textSize = lbSampleText->sizeHint();
    sampleArea->setFixedSize(std::max(260, textSize.width()), 70);
    lbSampleText->setGeometry(0, (sampleArea->height() - textSize.height()) / 2, sampleArea->width(), textSize.height());
    // Created after the label, so that it is stacked above its sibling and paints over the text.
    sSample = new ShapeSample(sampleArea);
    sSample->setObjectName(QStringLiteral("sSample"));
    // In an area 260 wide the sample starts at (260 - 120) / 2 = 70; the 5 pixels above it centre
    // its height of 60 in the 70 of the area.
    sSample->move((sampleArea->width() - sSample->width()) / 2, 5);

    auto *form = new QFormLayout(gbShape);
    form->addRow(tr("Shape"), cbShape);
    form->addRow(tr("Brush Color"), cbBrushColor);
    form->addRow(tr("Brush Style"), cbBrushStyle);
    form->addRow(tr("Pen Color"), cbPenColor);
    form->addRow(tr("Pen Style"), cbPenStyle);
    form->addRow(tr("Pen Width"), sePenWidth);
    form->addRow(tr("Sample"), sampleArea);
    ContentLayout()->addWidget(gbShape);
    Placement().lbTag->hide();
    Placement().edTag->hide();

    const auto changed = [this] { UpdateSampleShape(); };
    for (QComboBox *box : {cbShape, cbBrushStyle, cbPenStyle})
        connect(box, &QComboBox::currentIndexChanged, this, changed);
    connect(cbBrushColor, &ColorComboBox::ColorChanged, this, changed);
    connect(cbPenColor, &ColorComboBox::ColorChanged, this, changed);
    connect(sePenWidth, &QSpinBox::valueChanged, this, changed);
    UpdateSampleSettings();
}

void TfmShapeDesigner::UpdateSampleShape()
{
    if (m_updating)
        return;
    TSDShape &look = sSample->Look;
    // The index is -1 when the element's value has no item in the list; Look then keeps the value
    // it came with.
    if (cbShape->currentIndex() >= 0)
        look.ShapeType = cbShape->currentIndex();
    look.BrushColor = cbBrushColor->SectionValue();
    if (cbBrushStyle->currentIndex() >= 0)
        look.BrushStyle = cbBrushStyle->currentIndex();
    look.PenColor = cbPenColor->SectionValue();
    look.PenStyle = cbPenStyle->currentIndex();
    look.PenWidth = sePenWidth->value();
    sSample->update();
}

void TfmShapeDesigner::UpdateSampleSettings()
{
    // Setting a control fires its change signal. Without the flag the first one would run
    // UpdateSampleShape, which writes every control into Look: a pen width of 5 would be replaced
    // by the spin box's old 1 before it was read below.
    m_updating = true;
    const TSDShape &look = sSample->Look;
    cbShape->setCurrentIndex(look.ShapeType);
    cbBrushColor->SetSectionValue(look.BrushColor);
    cbBrushStyle->setCurrentIndex(look.BrushStyle);
    cbPenColor->SetSectionValue(look.PenColor);
    cbPenStyle->setCurrentIndex(look.PenStyle);
    // The spin box clamps to 1..10, so a width of 12 shows as 10. Look still holds 12 and loses it
    // only when some control changes and UpdateSampleShape reads the box.
    sePenWidth->setValue(look.PenWidth);
    m_updating = false;
    sSample->update();
}

bool ShowShapeSetup(TSDShape &element, TSectionDesigner *designer, bool readOnly, QWidget *parent,
                    const std::function<void(TfmShapeDesigner &)> &prepare)
{
    TfmShapeDesigner dialog(parent);
    dialog.SetReadOnly(readOnly);
    // Look has to be set first, since UpdateSampleSettings fills the controls from it.
    dialog.sSample->Look = element;
    dialog.UpdateSampleSettings();
    TSDShape look;
    const bool confirmed = RunPlacementSetup(element, designer, dialog, [&] {
        if (prepare)
            prepare(dialog);
        const bool ok = dialog.Execute();
        look = dialog.sSample->Look;
        return ok;
    });
    if (!confirmed)
        return false;
    // Copied field by field: Look also carries the placement from before the dialog, and assigning
    // it whole would undo the one RunPlacementSetup has just written back.
    element.ShapeType = look.ShapeType;
    element.BrushColor = look.BrushColor;
    element.BrushStyle = look.BrushStyle;
    element.PenColor = look.PenColor;
    element.PenStyle = look.PenStyle;
    element.PenWidth = look.PenWidth;
    return true;
}
