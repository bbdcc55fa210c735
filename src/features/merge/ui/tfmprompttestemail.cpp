#include "features/merge/ui/tfmprompttestemail.h"

#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

const QString LogFileName = QStringLiteral("kspsmtplog.txt");

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

TfmPromptTestEmail::TfmPromptTestEmail(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmPromptTestEmail"));
    setWindowTitle(tr("Initial tests PASSED!  Do you want to send a test E-mail?"));
    setMinimumWidth(400);
    gbTest = TitledGroup(tr("Do you want to send a test E-mail?"), QStringLiteral("gbTest"));
    edAddr = Named(new QLineEdit(gbTest), "edAddr");
    chLogToFile = Named(new QCheckBox(tr("Log SMTP communication to file"), gbTest), "chLogToFile");
    edLogFileName = Named(new QLineEdit(gbTest), "edLogFileName");
    edLogFileName->setReadOnly(true);
    edLogFileName->setText(DefaultLogFileName());
    btnBrowse = NamedButton(gbTest, "btnBrowse", QStringLiteral("..."), ButtonKind::Panel);
    btnYes = NamedButton(this, "btnYes", tr("Yes"));
    btnYes->setDefault(true);
    btnNo = NamedButton(this, "btnNo", tr("No"));

    auto *group = new QVBoxLayout(gbTest);
    auto *address = new QLabel(tr("E-mail Address to send Test E-mail"), gbTest);
    address->setBuddy(edAddr);
    group->addWidget(address);
    group->addWidget(edAddr);
    group->addWidget(chLogToFile);
    auto *file = new QHBoxLayout;
    file->addWidget(edLogFileName, 1);
    file->addWidget(btnBrowse);
    group->addLayout(file);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbTest);
    layout->addLayout(ButtonRow({btnYes, btnNo}));
    resize(520, sizeHint().height());

    connect(btnBrowse, &QPushButton::clicked, this, &TfmPromptTestEmail::ChooseLogFile);
    connect(btnYes, &QPushButton::clicked, this, &TfmPromptTestEmail::yesClicked);
    connect(btnNo, &QPushButton::clicked, this, &TfmPromptTestEmail::reject);
}

QString TfmPromptTestEmail::DefaultLogFileName()
{
    return QDir(documentsFolder()).filePath(LogFileName);
}

void TfmPromptTestEmail::ChooseLogFile()
{
    const QString current = edLogFileName->text().trimmed();
    const QString start = current.isEmpty() ? DefaultLogFileName() : current;
    QFileDialog dialog(this, tr("Save SMTP E-mail Log File"), start,
                       tr("SMTP Log File (*.txt)") + QStringLiteral(";;") + tr("All Files (*.*)"));
    dialog.setObjectName(QStringLiteral("dlgSaveSmtpLog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.selectFile(start);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        edLogFileName->setText(dialog.selectedFiles().first());
}

void TfmPromptTestEmail::yesClicked()
{
    if (edAddr->text().trimmed().isEmpty()) {
        edAddr->setFocus();
        MessagePresenter::instance().showInformation(this,
                                                     tr("Please provide an E-mail address to send the test E-mail to."));
        return;
    }
    if (chLogToFile->isChecked() && edLogFileName->text().trimmed().isEmpty()) {
        edAddr->setFocus();
        MessagePresenter::instance().showInformation(this, tr("Please provide a log file name."));
        return;
    }
    accept();
}
