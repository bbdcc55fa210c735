#pragma once

#include "features/templates/client/sections/tsdshape.h"
#include "features/templates/ui/sections/placementsetup.h"

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class SectionColorBox;

/// The live sample of the Shape Designer: a shape drawn over whatever lies below it.
class ShapeSample : public QWidget
{
    Q_OBJECT

public:
    explicit ShapeSample(QWidget *parent = nullptr);

    TSDShape Look;

protected:
    void paintEvent(QPaintEvent *event) override;
};

/**
 * The "Shape Designer": the placement panel and the shape's look (shape, brush colour and style, pen
 * colour, style and width) with a live sample over a line of text, so that clear and hatched brushes
 * show what is behind. Read-only locks the placement only.
 */
class TfmShapeDesigner : public TfmElementSetup
{
    Q_OBJECT

public:
    explicit TfmShapeDesigner(QWidget *parent = nullptr);

    /// The sample takes the look chosen in the controls.
    void UpdateSampleShape();
    /// The controls take the sample's look.
    void UpdateSampleSettings();

    QGroupBox *gbShape = nullptr;
    QComboBox *cbShape = nullptr;
    SectionColorBox *cbBrushColor = nullptr;
    QComboBox *cbBrushStyle = nullptr;
    SectionColorBox *cbPenColor = nullptr;
    QComboBox *cbPenStyle = nullptr;
    QSpinBox *sePenWidth = nullptr;
    QLabel *lbSampleText = nullptr;
    ShapeSample *sSample = nullptr;

private:
    bool m_updating = false;
};

class TSectionDesigner;

/// The set-up of a shape through the Shape Designer: placement and look in, and back on OK; Cancel changes
/// nothing. `prepare` (when given) runs on the dialog first.
bool ShowShapeSetup(TSDShape &element, TSectionDesigner *designer, bool readOnly, QWidget *parent,
                    const std::function<void(TfmShapeDesigner &)> &prepare = {});
