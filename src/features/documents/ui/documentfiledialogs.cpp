/*
 * Builds the file dialogs of the document windows and runs them modally, returning the chosen
 * path.
 */
#include "features/documents/ui/documentfiledialogs.h"

namespace DocumentFileDialogs {

QFileDialog *Make(QWidget *parent, const char *name, QFileDialog::AcceptMode mode, const QString &suffix,
                  const QStringList &filters)
{
    // The parent deletes the dialog; without a parent that falls to the caller.
    auto *dialog = new QFileDialog(parent);
    dialog->setObjectName(QLatin1String(name));
    dialog->setAcceptMode(mode);
    // Saving must accept a name that does not exist yet, while opening requires an existing file.
    dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setDefaultSuffix(suffix);
    dialog->setNameFilters(filters);
    return dialog;
}

QString Choose(QFileDialog &dialog, const QString &title, const QString &fileName)
{
    dialog.setWindowTitle(title);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace DocumentFileDialogs
