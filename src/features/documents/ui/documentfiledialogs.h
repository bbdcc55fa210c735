#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

/// The open and save dialogs of the document windows: Qt's own (not the desktop's), named for tests.
namespace DocumentFileDialogs {

QFileDialog *Make(QWidget *parent, const char *name, QFileDialog::AcceptMode mode, const QString &suffix,
                  const QStringList &filters);
/// Shows `dialog` titled `title` with `fileName` proposed; the chosen file, empty when cancelled.
QString Choose(QFileDialog &dialog, const QString &title, const QString &fileName);

} // namespace DocumentFileDialogs
