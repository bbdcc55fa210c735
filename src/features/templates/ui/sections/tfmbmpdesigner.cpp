/*
 * Lets the user choose a picture for an image element, with its size options and merge field.
 * ShowImageSetup drives it: it fills the dialog from the element, runs it inside the shared
 * placement setup and, once confirmed, copies the results back and adjusts the size. Inside the
 * dialog m_picture is the working copy; loading and clearing both go through SetPicture, which
 * also refreshes the preview. The element's picture is therefore untouched until the dialog is
 * accepted.
 */
#include "features/templates/ui/sections/tfmbmpdesigner.h"

#include "features/templates/client/sections/pagealign.h"
#include "features/templates/client/sections/tsdimage.h"
#include "features/templates/ui/sections/tsectiondesigner.h"
#include "ui/messagepresenter.h"
#include "ui/ttranslationmanager.h"
#include "ui/velorctl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace SectionDesigner;

namespace {

constexpr int PreviewWidth = 220;
constexpr int PreviewHeight = 160;

QString pictureFilter()
{
    return QObject::tr("Pictures (*.bmp *.png *.jpg *.jpeg *.gif *.ico *.emf *.wmf);;All files (*)");
}

} // namespace

TfmBmpDesigner::TfmBmpDesigner(QWidget *parent) : TfmElementSetup(parent)
{
    setObjectName(QStringLiteral("fmBmpDesigner"));
    setWindowTitle(tr("Picture Designer"));

    bImg = new QFrame(this);
    bImg->setObjectName(QStringLiteral("bImg"));
    bImg->setFrameShape(QFrame::Box);
    bImg->setFrameShadow(QFrame::Sunken);
    // The fixed size makes width() and height() valid before the dialog is shown, which
    // ReadjustPic relies on.
    bImg->setFixedSize(PreviewWidth, PreviewHeight);
    imPic = new QLabel(bImg);
    imPic->setObjectName(QStringLiteral("imPic"));
    // The label scales its pixmap to its own size, so ReadjustPic shapes the preview by resizing
    // the label alone. It sits at (4, 4) outside any layout, matching the 8 pixels taken off
    // there.
    imPic->setScaledContents(true);
    imPic->move(4, 4);

    btnOpen = new QPushButton(tr("Load Picture"), this);
    btnOpen->setObjectName(QStringLiteral("btnOpen"));
    btnSave = new QPushButton(tr("Save Picture"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnClear = new QPushButton(tr("Clear Picture"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    chActualSize = new QCheckBox(tr("Actual Size"), this);
    chActualSize->setObjectName(QStringLiteral("chActualSize"));
    chStretch = new QCheckBox(tr("Stretch %"), this);
    chStretch->setObjectName(QStringLiteral("chStretch"));
    deStretch = new TNumEdit(this);
    deStretch->setObjectName(QStringLiteral("deStretch"));
    deStretch->SetMin(1);
    deStretch->SetMax(1000);
    deStretch->SetValue(100);
    deStretch->setFixedWidth(70);
    chProportional = new QCheckBox(tr("Best Fit"), this);
    chProportional->setObjectName(QStringLiteral("chProportional"));
    lbMergeField = new QLabel(tr("Merge Field"), this);
    cbMergeField = new QComboBox(this);
    cbMergeField->setObjectName(QStringLiteral("cbMergeField"));
    lbMergeField->setBuddy(cbMergeField);
    // Hides the label and the box until fields are offered; both have to exist by now.
    SetMergeFields({});

    QVBoxLayout *content = ContentLayout();
    auto *preview = new QHBoxLayout;
    preview->addWidget(bImg);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(btnOpen);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClear);
    buttons->addStretch(1);
    preview->addLayout(buttons);
    content->addLayout(preview);
    auto *options = new QGridLayout;
    options->addWidget(chActualSize, 0, 0);
    options->addWidget(chProportional, 0, 1);
    options->addWidget(chStretch, 1, 0);
    options->addWidget(deStretch, 1, 1, Qt::AlignLeft);
    options->addWidget(lbMergeField, 2, 0);
    options->addWidget(cbMergeField, 2, 1);
    content->addLayout(options);
    content->addStretch(1);

    connect(btnOpen, &QPushButton::clicked, this, &TfmBmpDesigner::btnOpenClick);
    connect(btnSave, &QPushButton::clicked, this, &TfmBmpDesigner::btnSaveClick);
    connect(btnClear, &QPushButton::clicked, this, &TfmBmpDesigner::btnClearClick);
}

void TfmBmpDesigner::SetPicture(const SectionPicture &picture)
{
    m_picture = picture;
    imPic->setPixmap(QPixmap::fromImage(m_picture.shownImage()));
    ReadjustPic();
}

// The longer side of the picture fills the frame less 8 pixels and the other follows in
// proportion. With the 220 by 160 frame, a 440 by 220 picture gets 212 by 102 and a 100 by 200 one
// gets 72 by 152. A square takes the second branch. An empty picture skips the division, so the
// label keeps its former width.
void TfmBmpDesigner::ReadjustPic()
{
    const QSize size = m_picture.size();
    const int w = size.width();
    const int h = size.height();
    const int frameWidth = bImg->width();
    const int frameHeight = bImg->height();
    int width = imPic->width();
    int height = imPic->height();
    if (h < w) {
        width = frameWidth - 8;
        if (w > 0)
            height = int(double(frameWidth) / w * h) - 8;
    } else {
        height = frameHeight - 8;
        if (h > 0)
            width = int(double(w) * frameHeight / h) - 8;
    }
    // A very flat picture can fall below zero: 1000 by 10 gives a height of 2 - 8 = -6, shown as
    // 0.
    imPic->resize(std::max(0, width), std::max(0, height));
}

bool TfmBmpDesigner::Proportional() const
{
    return chProportional->isChecked();
}

void TfmBmpDesigner::SetProportional(bool on)
{
    chProportional->setChecked(on);
}

bool TfmBmpDesigner::ActualySize() const
{
    return chActualSize->isChecked();
}

void TfmBmpDesigner::SetActualySize(bool on)
{
    chActualSize->setChecked(on);
}

std::optional<int> TfmBmpDesigner::StretchPercent() const
{
    // No value means "leave the size alone", which the caller tells apart from a chosen 100.
    if (!chStretch->isChecked())
        return std::nullopt;
    return int(deStretch->Value());
}

void TfmBmpDesigner::SetMergeFields(const QStringList &fields)
{
    cbMergeField->clear();
    cbMergeField->addItems(fields);
    // A list of nothing but blank entries counts as no fields, such as the single empty entry
    // ShowImageSetup passes when the designer has none.
    const bool offered = !fields.join(QString()).trimmed().isEmpty();
    lbMergeField->setVisible(offered);
    cbMergeField->setVisible(offered);
}

QString TfmBmpDesigner::MergeField() const
{
    return cbMergeField->currentText();
}

void TfmBmpDesigner::SetMergeField(const QString &field)
{
    // A name not in the list gives index -1, and MergeField() then returns an empty string. The
    // list must thus be filled before the field is set.
    cbMergeField->setCurrentIndex(cbMergeField->findText(field));
}

void TfmBmpDesigner::SetReadOnly(bool readOnly)
{
    TfmElementSetup::SetReadOnly(readOnly);
    deStretch->setReadOnly(readOnly);
    // A read-only edit stays enabled, so the grey background is what shows the lock. Both colours
    // come from the dialog's palette, so unlocking brings the normal one back.
    QPalette colours = deStretch->palette();
    colours.setColor(QPalette::Base, readOnly ? palette().color(QPalette::Button) : palette().color(QPalette::Base));
    deStretch->setPalette(colours);
    // btnSave is left out, since saving the picture to a file does not change the element.
    for (QWidget *locked : std::initializer_list<QWidget *>{chActualSize, chStretch, chProportional, btnOpen, btnClear})
        locked->setEnabled(!readOnly);
}

bool TfmBmpDesigner::LoadPictureFile(const QString &fileName)
{
    // Loaded into a local first, so a file that fails leaves the current picture and preview as
    // they are.
    SectionPicture picture;
    QString error;
    if (!picture.loadFromFile(fileName, error)) {
        MessagePresenter::instance().showError(this, error);
        return false;
    }
    SetPicture(picture);
    return true;
}

bool TfmBmpDesigner::SavePictureFile(const QString &fileName)
{
    QString error;
    if (m_picture.saveToFile(fileName, error))
        return true;
    MessagePresenter::instance().showError(this, error);
    return false;
}

void TfmBmpDesigner::btnOpenClick()
{
    QFileDialog dlgOpen(this, tr("Load Picture"), QString(), pictureFilter());
    dlgOpen.setObjectName(QStringLiteral("dlgOpen"));
    dlgOpen.setOption(QFileDialog::DontUseNativeDialog);
    dlgOpen.setOption(QFileDialog::ReadOnly);
    dlgOpen.setFileMode(QFileDialog::ExistingFile);
    dlgOpen.setAcceptMode(QFileDialog::AcceptOpen);
    if (dlgOpen.exec() == QDialog::Accepted && !dlgOpen.selectedFiles().isEmpty())
        LoadPictureFile(dlgOpen.selectedFiles().constFirst());
}

void TfmBmpDesigner::btnSaveClick()
{
    if (m_picture.isEmpty())
        return;
    QFileDialog dlgSave(this, tr("Save Picture"), QString(), pictureFilter());
    dlgSave.setObjectName(QStringLiteral("dlgSave"));
    dlgSave.setOption(QFileDialog::DontUseNativeDialog);
    dlgSave.setAcceptMode(QFileDialog::AcceptSave);
    // Added when the typed name has no extension, so that the file name fits the type of the
    // picture held.
    dlgSave.setDefaultSuffix(SectionPicture::extensionOf(m_picture.type()));
    if (dlgSave.exec() == QDialog::Accepted && !dlgSave.selectedFiles().isEmpty())
        SavePictureFile(dlgSave.selectedFiles().constFirst());
}

void TfmBmpDesigner::btnClearClick()
{
    SetPicture(SectionPicture());
}

// The checks run in order and the first to fail ends the attempt; the dialog stays open because
// QDialog::accept is not reached. An empty picture is refused even when a merge field is chosen,
// so a cleared picture cannot be confirmed.
void TfmBmpDesigner::accept()
{
    const auto refuse = [this](const char *key, const char *text) {
        MessagePresenter::instance().showError(
            this, TranslationManager().LookupString(QLatin1String(key), QString::fromLatin1(text)));
    };
    if (!ReadableValues())
        return;
    if (m_picture.size().isEmpty())
        refuse("LOADIMAGEMSG", "Please load a image first before proceeding.");
    else if (Placement().edWidth->Value() <= 0)
        refuse("PROVIDEIMAGEWIDTHMSG", "Please provide an image Width greater than zero");
    else if (Placement().edHeight->Value() <= 0)
        refuse("PROVIDEIMAGEHEIGHTMSG", "Please provide an image Height greater than zero");
    else
        QDialog::accept();
}

bool ShowImageSetup(TSDImage &element, TSectionDesigner *designer, bool readOnly, bool actualSizeCheck,
                    QWidget *parent, const std::function<void(TfmBmpDesigner &)> &prepare)
{
    TfmBmpDesigner dialog(parent);
    // The empty first entry lets the user choose no merge field. This comes before SetMergeField
    // below, which can select listed names only.
    if (designer)
        dialog.SetMergeFields(QStringList{QString()} + designer->ImageFieldNames);
    dialog.SetReadOnly(readOnly);
    dialog.SetActualySize(actualSizeCheck);
    dialog.SetPicture(element.Picture);
    dialog.SetProportional(element.Proportional);
    dialog.SetMergeField(element.MergeField);
    // `prepare` runs when the dialog holds the element's values and just before it is executed, so
    // what it sets is what the user sees.
    const bool confirmed = RunPlacementSetup(element, designer, dialog, [&] {
        if (prepare)
            prepare(dialog);
        return dialog.Execute();
    });
    // On cancel nothing below is copied to the element.
    if (!confirmed)
        return false;
    element.Picture = dialog.Picture();
    element.MergeField = dialog.MergeField();
    // Reads the size from element.Picture, so the new picture must have been copied by now.
    if (dialog.ActualySize()) {
        element.Width = element.Picture.size().width();
        element.Height = element.Picture.size().height();
    }
    // Applied after the actual size, so the two options combine: a 300 by 200 picture with both
    // set and 50 percent becomes 150 by 100. Without the actual size, the percentage scales the
    // width and height the element has at this point.
    if (const std::optional<int> percent = dialog.StretchPercent()) {
        element.Width = RoundHalfEven(*percent / 100.0 * element.Width);
        element.Height = RoundHalfEven(*percent / 100.0 * element.Height);
    }
    element.Proportional = dialog.Proportional();
    // The size may have changed since the placement realigned the element.
    SectionDesigner::RealignToPage(element, designer ? designer->PageWidthInch() : 7.25,
                                   designer ? designer->horizontalScrollBar()->value() : 0);
    element.OriginalPicture = element.Picture;
    return true;
}
