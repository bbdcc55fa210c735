/*
 * Builds a modal dialog that edits a progress bar's placement, tag, statistic and look, and runs
 * it against an element. ShowProgressSetup hands the look to the sample, UpdateSettings copies it
 * from there into the controls, and user changes flow back through RefreshSample. On OK the look
 * is read from the sample, while the name, placement and tag come from their own controls.
 * m_loading is raised while code sets the look controls, so that their change signals do not write
 * half-set values into the sample.
 */
#include "features/templates/ui/sections/tfmprogressdesigner.h"

#include "features/templates/client/sections/sectionvalues.h"
#include "features/templates/ui/sections/sectioncolorbox.h"
#include "features/templates/ui/sections/sectionprogressbar.h"
#include "features/templates/ui/sections/tsectiondesigner.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/velorctl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace SectionDesigner;

namespace {

// The field counts in whole hundredths: with two decimals a value of 125 stands for 1.25 inches.
// That is why values are multiplied by 100 on the way in and divided by 100 on the way out.
TDecimalEdit *inchEdit(QWidget *parent, const char *name)
{
    auto *edit = new TDecimalEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetDecimals(2);
    edit->SetValue(0);
    edit->setFixedWidth(80);
    return edit;
}

// The index of an entry is what the dialog works with: the look stores it as a number, and for
// cbProgName it points into Statistics(). Reordering or inserting entries would therefore change
// what stored numbers select.
QComboBox *namesList(QWidget *parent, const char *name, const QStringList &items)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->addItems(items);
    return list;
}

} // namespace

// Widgets come first, then the layout, then the signals. UpdateSettings runs last because it reads
// the sample and writes to the look controls, so both must exist by then.
TfmProgressDesigner::TfmProgressDesigner(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmProgressDesigner"));
    setWindowTitle(QStringLiteral("Progress Bar Designer"));
    setModal(true);

    edLeft = inchEdit(this, "edLeft");
    edTop = inchEdit(this, "edTop");
    edWidth = inchEdit(this, "edWidth");
    edHeight = inchEdit(this, "edHeight");
    edTag = new QSpinBox(this);
    edTag->setObjectName(QStringLiteral("edTag"));
    // A QSpinBox covers 0 to 99 unless told otherwise and would clamp a stored tag outside that;
    // the full int range brings it through unchanged.
    edTag->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    QStringList captions;
    for (const TSDProgressBar::Statistic &statistic : TSDProgressBar::Statistics())
        captions << QString::fromLatin1(statistic.caption);
    cbProgName = namesList(this, "cbProgName", captions);
    // Filling an empty combo box selects its first entry. Clearing that keeps "none chosen" apart
    // from the first statistic, which ProgressName relies on.
    cbProgName->setCurrentIndex(-1);
    cbBarStyle = namesList(this, "cbBarStyle",
                           {QStringLiteral("bsTraditional"), QStringLiteral("bsLED"), QStringLiteral("bsGradient")});
    const auto colorBox = [this](const char *name) {
        auto *box = new SectionColorBox(this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    cbBarColor = colorBox("cbBarColor");
    cbBarColorStop = colorBox("cbBarColorStop");
    cbBackColor = colorBox("cbBackColor");
    cbBackColorStop = colorBox("cbBackColorStop");
    lSeg = new QLabel(QStringLiteral("Segments"), this);
    lSeg->setObjectName(QStringLiteral("lSeg"));
    edSegments = new TDecimalEdit(this);
    edSegments->setObjectName(QStringLiteral("edSegments"));
    edSegments->SetDecimals(0);
    edSegments->SetMin(1);
    edSegments->SetMax(100);
    edSegments->SetValue(30);
    edSegments->setFixedWidth(80);
    cbOrientation = namesList(this, "cbOrientation", {QStringLiteral("orHorizontal"), QStringLiteral("orVertical")});
    cbGradDir = namesList(this, "cbGradDir",
                          {QStringLiteral("gdDiagonalUp"), QStringLiteral("gdDiagonalDown"),
                           QStringLiteral("gdHorizontalEnd"), QStringLiteral("gdHorizontalCenter"),
                           QStringLiteral("gdHorizontalBox"), QStringLiteral("gdVerticalEnd"),
                           QStringLiteral("gdVerticalCenter"), QStringLiteral("gdVerticalBox"),
                           QStringLiteral("gdSquareBox"), QStringLiteral("gdBigSquareBox")});
    cbBorder = namesList(this, "cbBorder",
                         {QStringLiteral("fsNone"), QStringLiteral("fsFlat"), QStringLiteral("fsGroove"),
                          QStringLiteral("fsBump"), QStringLiteral("fsLowered"), QStringLiteral("fsButtonDown"),
                          QStringLiteral("fsRaised"), QStringLiteral("fsButtonUp"), QStringLiteral("fsStatus"),
                          QStringLiteral("fsPopup"), QStringLiteral("fsFlatBold"), QStringLiteral("fsFlatRounded")});
    ckShowPercent = new QCheckBox(QStringLiteral("Show Percent"), this);
    ckShowPercent->setObjectName(QStringLiteral("ckShowPercent"));
    ckShowPercent->setChecked(true);
    ckThemeAware = new QCheckBox(QStringLiteral("Theme Aware"), this);
    ckThemeAware->setObjectName(QStringLiteral("ckThemeAware"));
    ckThemeAware->setChecked(true);

    // The sample moves with its orientation inside an area of its own.
    m_sampleArea = new QWidget(this);
    // Holds both placings centred: (260 - 200) / 2 = 30 and (120 - 25) / 2 = 47 for the horizontal
    // bar, (260 - 30) / 2 = 115 and (120 - 100) / 2 = 10 for the vertical one.
    m_sampleArea->setFixedSize(260, 120);
    pbSample = new SectionProgressBar(m_sampleArea);
    pbSample->setObjectName(QStringLiteral("pbSample"));
    TSDProgressBar designLook;
    designLook.Orientation = 1;
    pbSample->SetLook(designLook);

    auto *buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOk->setDefault(true);
    // accept is virtual, so naming QDialog's slot here still runs the override below with its
    // check of the fields.
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *box = new QGridLayout;
    const std::pair<const char *, TDecimalEdit *> dims[] = {{"Left", edLeft}, {"Top", edTop}, {"Width", edWidth},
                                                            {"Height", edHeight}};
    // Counts on past the loop, so after the four dimensions the tag lands in row 4.
    int row = 0;
    for (const auto &[caption, edit] : dims) {
        box->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        box->addWidget(edit, row, 1);
        box->addWidget(new QLabel(QStringLiteral("Inches"), this), row, 2);
        ++row;
    }
    box->addWidget(new QLabel(QStringLiteral("Tag"), this), row, 0);
    box->addWidget(edTag, row, 1);
    auto *look = new QFormLayout;
    look->addRow(QStringLiteral("Progress Name"), cbProgName);
    look->addRow(QStringLiteral("Bar Style"), cbBarStyle);
    look->addRow(QStringLiteral("Bar Color"), cbBarColor);
    look->addRow(QStringLiteral("Bar Color Stop"), cbBarColorStop);
    look->addRow(QStringLiteral("Back Color"), cbBackColor);
    look->addRow(QStringLiteral("Back Color Stop"), cbBackColorStop);
    look->addRow(lSeg, edSegments);
    look->addRow(QStringLiteral("Orientation"), cbOrientation);
    look->addRow(QStringLiteral("Gradient Direction"), cbGradDir);
    look->addRow(QStringLiteral("Border"), cbBorder);
    auto *checks = new QHBoxLayout;
    checks->addWidget(ckShowPercent);
    checks->addWidget(ckThemeAware);
    look->addRow(checks);
    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addLayout(box);
    left->addWidget(m_sampleArea);
    left->addStretch(1);
    columns->addLayout(left);
    columns->addLayout(look);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);

    // Tests m_loading when the signal arrives, not when it is connected. The name, tag and
    // dimension fields are not connected to it, as they do not affect the sample.
    const auto refresh = [this] {
        if (!m_loading)
            RefreshSample();
    };
    for (QComboBox *list : {cbGradDir, cbBorder})
        connect(list, &QComboBox::currentIndexChanged, this, refresh);
    // The refresh has to come first: PlaceSample reads the orientation from the sample's look, not
    // from the list, and would otherwise use the old one.
    connect(cbOrientation, &QComboBox::currentIndexChanged, this, [this, refresh] {
        refresh();
        if (!m_loading)
            PlaceSample();
    });
    // The style has its own slot because it changes other controls before the sample may be
    // refreshed.
    connect(cbBarStyle, &QComboBox::currentIndexChanged, this, &TfmProgressDesigner::barStyleChanged);
    for (SectionColorBox *colour : {cbBarColor, cbBarColorStop, cbBackColor, cbBackColorStop})
        connect(colour, &ColorComboBox::ColorChanged, this, refresh);
    // textEdited reports typing only, so SetValue on this field does not trigger a refresh.
    connect(edSegments, &QLineEdit::textEdited, this, refresh);
    for (QCheckBox *check : {ckShowPercent, ckThemeAware})
        connect(check, &QCheckBox::toggled, this, refresh);
    UpdateSettings();
}

// Keeps the dialog open, with the error shown, while a number cannot be read. ShowProgressSetup
// reads the dimensions again after the dialog closes, outside any try block, and depends on this
// check.
void TfmProgressDesigner::accept()
{
    try {
        // The results are dropped on purpose; the calls are made for the exception that an
        // unreadable entry throws.
        for (TDecimalEdit *edit : {edLeft, edTop, edWidth, edHeight, edSegments})
            edit->Value();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
        return;
    }
    QDialog::accept();
}

// Relies on the list having been filled from Statistics() in the same order, so that the list
// index finds the key.
QString TfmProgressDesigner::ProgressName(const QString &current) const
{
    const int index = cbProgName->currentIndex();
    if (index < 0)
        return current;
    return QString::fromLatin1(TSDProgressBar::Statistics().at(index).key);
}

// The search runs to the end of the table, so if a key occurred twice the later entry would stay
// selected.
void TfmProgressDesigner::SetProgressName(const QString &key)
{
    const auto &statistics = TSDProgressBar::Statistics();
    for (int index = 0; index < int(statistics.size()); ++index) {
        if (key == QLatin1String(statistics.at(index).key))
            cbProgName->setCurrentIndex(index);
    }
}

// For example, 48 pixels at 96 per inch arrive as 0.5 and are set as 50, shown as 0.50.
void TfmProgressDesigner::SetDimensions(double left, double top, double width, double height)
{
    edLeft->SetValue(RoundHalfEven(left * 100));
    edTop->SetValue(RoundHalfEven(top * 100));
    edWidth->SetValue(RoundHalfEven(width * 100));
    edHeight->SetValue(RoundHalfEven(height * 100));
}

// Call it with m_loading raised, as both callers do: changing the tick emits toggled, which would
// otherwise refresh the sample at once. With bsLED the percent box is cleared and disabled and the
// segments are enabled; another style does the reverse and ticks the box again.
void TfmProgressDesigner::applyBarStyleRules()
{
    const bool led = cbBarStyle->currentIndex() == TSDProgressBar::bsLED;
    ckShowPercent->setChecked(!led);
    ckShowPercent->setEnabled(!led);
    lSeg->setEnabled(led);
    edSegments->setEnabled(led);
}

void TfmProgressDesigner::barStyleChanged()
{
    if (m_loading)
        return;
    // Holds back the refresh that the percent box would cause, so the sample changes once, after
    // the style's rules are complete.
    m_loading = true;
    applyBarStyleRules();
    m_loading = false;
    RefreshSample();
}

void TfmProgressDesigner::UpdateSettings()
{
    // `look` refers to the sample's own look. Without the flag, the first control to change would
    // run RefreshSample and overwrite that look with controls not yet loaded, while it is still
    // being read.
    m_loading = true;
    const TSDProgressBar &look = pbSample->Look();
    ckShowPercent->setChecked(look.ShowPercent);
    ckThemeAware->setChecked(look.ThemeAware);
    cbBarStyle->setCurrentIndex(look.BarStyle);
    cbOrientation->setCurrentIndex(look.Orientation);
    cbGradDir->setCurrentIndex(look.GradientDirection);
    cbBarColor->SetSectionValue(look.BarColor);
    cbBarColorStop->SetSectionValue(look.BarColorStop);
    edSegments->SetValue(look.NumSegments);
    cbBackColor->SetSectionValue(look.BackColor);
    cbBackColorStop->SetSectionValue(look.BackColorStop);
    cbBorder->setCurrentIndex(look.BorderOuter);
    // The box shows the style's rule; the sample keeps its own ShowPercent until a control changes.
    applyBarStyleRules();
    m_loading = false;
    // Needed here because the orientation list's handler skips placing while m_loading is set.
    PlaceSample();
}

void TfmProgressDesigner::RefreshSample()
{
    // Starts from a copy of the present look, so fields without a control here keep their values.
    TSDProgressBar look = pbSample->Look();
    look.ShowPercent = ckShowPercent->isChecked();
    look.ThemeAware = ckThemeAware->isChecked();
    look.BarStyle = cbBarStyle->currentIndex();
    look.Orientation = cbOrientation->currentIndex();
    look.GradientDirection = cbGradDir->currentIndex();
    look.BarColor = cbBarColor->SectionValue();
    look.BarColorStop = cbBarColorStop->SectionValue();
    // This field has no decimals, so its value is the count itself and is not divided by 100.
    look.NumSegments = int(edSegments->Value());
    look.BackColor = cbBackColor->SectionValue();
    look.BackColorStop = cbBackColorStop->SectionValue();
    look.BorderOuter = cbBorder->currentIndex();
    pbSample->SetLook(look);
}

// Goes by the sample's look, so the look must be set before this is called. An orientation other
// than 1 is placed as horizontal.
void TfmProgressDesigner::PlaceSample()
{
    // Within the sample's own area: horizontal 200 x 25, vertical 30 x 100.
    if (pbSample->Look().Orientation == 1)
        pbSample->setGeometry(115, 10, 30, 100);
    else
        pbSample->setGeometry(30, 47, 200, 25);
}

// The element is only read until the dialog is accepted, which is how Cancel leaves it alone.
// `prepare` runs after loading, so it sees the dialog filled and can still change it.
bool ShowProgressSetup(TSDProgressBar &element, TSectionDesigner *designer, QWidget *parent,
                       const std::function<void(TfmProgressDesigner &)> &prepare)
{
    TfmProgressDesigner dialog(parent);
    dialog.SetProgressName(element.ProgressName);
    const double ppiX = ScreenPixelsPerInchX();
    const double ppiY = ScreenPixelsPerInchY();
    // Without a designer there is no scroll offset, and the element's position is taken as it
    // stands.
    const int scrollX = designer ? designer->horizontalScrollBar()->value() : 0;
    const int scrollY = designer ? designer->verticalScrollBar()->value() : 0;
    dialog.SetDimensions((element.Left + scrollX) / ppiX, (element.Top + scrollY) / ppiY, element.Width / ppiX,
                         element.Height / ppiY);
    dialog.edTag->setValue(element.Tag);
    // Must precede UpdateSettings, which fills the controls from the sample.
    dialog.pbSample->SetLook(element);
    dialog.UpdateSettings();
    if (prepare)
        prepare(dialog);
    if (!dialog.Execute())
        return false;
    const auto inches = [](TDecimalEdit *edit) { return edit->Value() / 100.0; };
    element.ProgressName = dialog.ProgressName(QString());
    // Undoes the conversion above. With Left 10, scroll 86 and 96 pixels per inch, the dialog
    // shows 96 / 96 = 1.00, and 96 * (1.00 - 86 / 96) gives 10 again. Rounding to hundredths moves
    // a position by at most 0.005 inch, or 0.48 pixel at 96 per inch, so an unedited value returns
    // to the same pixel there.
    element.Left = RoundHalfEven(ppiX * (inches(dialog.edLeft) - scrollX / ppiX));
    element.Top = RoundHalfEven(ppiY * (inches(dialog.edTop) - scrollY / ppiY));
    element.Width = RoundHalfEven(ppiX * inches(dialog.edWidth));
    element.Height = RoundHalfEven(ppiY * inches(dialog.edHeight));
    element.Tag = dialog.edTag->value();
    // Copied field by field, because assigning the whole object would overwrite the name,
    // placement and tag just stored.
    const TSDProgressBar &look = dialog.pbSample->Look();
    element.ShowPercent = look.ShowPercent;
    element.ThemeAware = look.ThemeAware;
    element.BarStyle = look.BarStyle;
    element.Orientation = look.Orientation;
    element.GradientDirection = look.GradientDirection;
    element.BarColor = look.BarColor;
    element.BarColorStop = look.BarColorStop;
    element.NumSegments = look.NumSegments;
    element.BackColor = look.BackColor;
    element.BackColorStop = look.BackColorStop;
    element.BorderOuter = look.BorderOuter;
    return true;
}
