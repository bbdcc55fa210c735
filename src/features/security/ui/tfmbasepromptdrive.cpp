/*
 * Runs the dialogs that write a password to a removable drive and read passwords back from one.
 * The base class builds the window, keeps the drive list and catches errors; on OK it hands the
 * chosen drive to the derived dialog's OkWithDrive, which does the work and calls accept once it
 * has succeeded. A drive is held as item data of the combo box, while the item text is its native
 * spelling. When no drive is chosen OkWithDrive gets an empty string, which each derived dialog
 * handles itself.
 */
#include "features/security/ui/tfmbasepromptdrive.h"

#include "features/security/client/pwdlogobjs.h"
#include "features/security/client/recoverydrives.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"

#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QTextDocument>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <functional>

namespace {

// A drive list that is refreshed just before it opens.
class DriveComboBox final : public QComboBox
{
public:
    DriveComboBox(QWidget *parent, std::function<void()> beforeOpening)
        : QComboBox(parent)
        , m_beforeOpening(std::move(beforeOpening))
    {
    }

    // The callback runs before the base class opens the popup, so a drive plugged in since the
    // last look is already in the list.
    void showPopup() override
    {
        m_beforeOpening();
        QComboBox::showPopup();
    }

private:
    std::function<void()> m_beforeOpening;
};

QString driveCaption(const QString &drive)
{
    return QDir::toNativeSeparators(drive);
}

} // namespace

TfmBasePromptDrive::TfmBasePromptDrive(QWidget *parent)
    : TfmKSBase(parent, true)
    , m_lbDrive(new QLabel(tr("Drive"), this))
    , m_cbTargetDrive(new DriveComboBox(this, [this] { RefreshDrives(); }))
    , m_imgDrive(new QLabel(this))
    , m_mmInstructions(new QPlainTextEdit(this))
    , m_btnOk(new QPushButton(tr("OK"), this))
    , m_btnCancel(new QPushButton(tr("Cancel"), this))
{
    m_lbDrive->setObjectName(QStringLiteral("lbDrive"));
    m_cbTargetDrive->setObjectName(QStringLiteral("cbTargetDrive"));
    m_imgDrive->setObjectName(QStringLiteral("imgDrive"));
    m_mmInstructions->setObjectName(QStringLiteral("mmInstructions"));
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_cbTargetDrive->setEditable(false);
    m_cbTargetDrive->setMinimumContentsLength(24);
    m_lbDrive->setBuddy(m_cbTargetDrive);
    m_mmInstructions->setReadOnly(true);
    m_mmInstructions->setFocusPolicy(Qt::NoFocus);
    m_btnOk->setDefault(true);

    auto *driveRow = new QHBoxLayout;
    driveRow->addWidget(m_lbDrive);
    driveRow->addWidget(m_cbTargetDrive, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(m_imgDrive, 0, Qt::AlignTop);
    auto *right = new QVBoxLayout;
    right->addLayout(driveRow);
    right->addWidget(m_mmInstructions);
    top->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(ButtonRow({m_btnOk, m_btnCancel}));

    // An Exception from OkWithDrive is shown here and the dialog stays open, since accept was not
    // reached; the user can change the disk and press OK again.
    connect(m_btnOk, &QPushButton::clicked, this, [this] {
        try {
            OkWithDrive(ChosenDrive());
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
        }
    });
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cbTargetDrive, &QComboBox::currentIndexChanged, this, [this] { updatePicture(); });

    const QStringList drives = RecoveryDrives::Current().RemovableDrives();
    for (const QString &drive : drives)
        m_cbTargetDrive->addItem(driveCaption(drive), drive);
    // When the preferred drive is not in the list, findData gives -1 and the box shows no choice.
    // The explicit updatePicture below also covers an empty list, for which no index change is
    // signalled.
    m_cbTargetDrive->setCurrentIndex(m_cbTargetDrive->findData(RecoveryDrives::PreferredDrive(drives)));
    updatePicture();
}

QString TfmBasePromptDrive::ChosenDrive() const
{
    return m_cbTargetDrive->currentData().toString();
}

void TfmBasePromptDrive::RefreshDrives()
{
    const QString chosen = ChosenDrive();
    // Clearing and refilling would signal several index changes; they are held back and the
    // picture is updated once at the end.
    const QSignalBlocker blocker(m_cbTargetDrive);
    m_cbTargetDrive->clear();
    for (const QString &drive : RecoveryDrives::Current().RemovableDrives())
        m_cbTargetDrive->addItem(driveCaption(drive), drive);
    // Looks the drive up by its data, not its position: with E: chosen at index 0 and D: now
    // listed before it, E: is found at index 1. A drive that has gone gives -1, which also undoes
    // the selection that adding the first item makes.
    m_cbTargetDrive->setCurrentIndex(m_cbTargetDrive->findData(chosen));
    updatePicture();
}

void TfmBasePromptDrive::setInstructions(const QStringList &lines)
{
    m_mmInstructions->setPlainText(lines.join(u'\n'));
    // The lines are laid out as written: the memo is as wide and as tall as they are.
    m_mmInstructions->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_mmInstructions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_mmInstructions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFontMetrics metrics = m_mmInstructions->fontMetrics();
    int width = 0;
    for (const QString &line : lines)
        width = qMax(width, metrics.horizontalAdvance(line));
    // Room on both sides for the frame and the document margin, plus 4 pixels: a frame of 1 and a
    // margin of 4 give 2 * (1 + 4) + 4 = 14, so five lines of 16 pixels get a height of 94. Empty
    // lines count too.
    const int frame = 2 * (m_mmInstructions->frameWidth() + int(m_mmInstructions->document()->documentMargin())) + 4;
    m_mmInstructions->setFixedSize(width + frame, metrics.lineSpacing() * int(lines.size()) + frame);
}

void TfmBasePromptDrive::updatePicture()
{
    // Every drive offered is a removable one (there are no floppy drive letters here).
    const int size = style()->pixelMetric(QStyle::PM_LargeIconSize);
    m_imgDrive->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(size, size));
}

// --- create -----------------------------------------------------------------

TfmCreatePasswordRecoveryDisk::TfmCreatePasswordRecoveryDisk(QWidget *parent)
    : TfmBasePromptDrive(parent)
{
    setObjectName(QStringLiteral("fmCreatePasswordRecoveryDisk"));
    setWindowTitle(tr("Create Password Recovery Disk"));
    lbDrive()->setText(tr("Save to Drive"));
    setInstructions({tr("Please insert your password recovery drive/disk and select the "),
                     tr("appropriate drive letter to archive the password. To refresh "),
                     tr("the drive list, click the drop down arrow."), QString(),
                     tr("Then press OK to continue or Cancel to stop the process.")});
}

// The password is stored before exec because OkWithDrive reads it from the member when OK is
// clicked.
bool TfmCreatePasswordRecoveryDisk::ShowArchivePassword(const QString &password)
{
    m_password = password;
    return exec() == QDialog::Accepted;
}

void TfmCreatePasswordRecoveryDisk::OkWithDrive(const QString &drive)
{
    if (drive.isEmpty())
        return; // nothing to write to
    // An exception from Execute skips the message and accept, so true from ShowArchivePassword
    // means that Execute returned normally.
    TPasswordArchive(PasswordArchiveKeys::fromInstallation()).Execute(drive, m_password);
    MessagePresenter::instance().showInformation(this, tr("Password successfully archived"));
    accept();
}

// --- load -------------------------------------------------------------------

TfmLoadPasswordRecoveryDisk::TfmLoadPasswordRecoveryDisk(QWidget *parent)
    : TfmBasePromptDrive(parent)
{
    setObjectName(QStringLiteral("fmLoadPasswordRecoveryDisk"));
    setWindowTitle(tr("Recover Password from Disk"));
    lbDrive()->setText(tr("Load from Drive"));
    setInstructions({tr("Please insert your password recovery drive/disk and select the "),
                     tr("appropriate drive letter to load your password. To refresh the "),
                     tr("drive list, click the down arrow."), QString(),
                     tr("Then press OK to continue or Cancel to stop the process.")});
}

void TfmLoadPasswordRecoveryDisk::OkWithDrive(const QString &drive)
{
    if (drive.isEmpty()) {
        MessagePresenter::instance().showInformation(this, tr("Please select a drive to scan for passwords"));
        return;
    }
    TPasswordArchiveLogs logs(PasswordArchiveKeys::fromInstallation());
    // Scans that found nothing have left the member list empty and the dialog open. The first scan
    // with a result closes the dialog, and the caller then reads GetPasswordList.
    m_passwords << logs.ScanLocationByDateTimeOnly(drive);
    if (!m_passwords.isEmpty()) {
        accept();
        return;
    }
    MessagePresenter::instance().showInformation(
        this, tr("There are no passwords on this drive. Please select another drive or disk to scan for passwords"));
}
