#pragma once

#include "platform/programinfo.h"
#include "ui/tfmksbase.h"

class QLabel;

/**
 * The version text of a program version: "2.07 Release 05 (Build 03)", or
 * without a build "2.07 Release 04" (the release number less one).
 */
QString GetVersionText(const FileVersionParts &version);
/// The version text of the running program.
QString GetVersionText();

/**
 * The XML import's About box: the program's version, the document format it
 * reads and the database versions it is made for, with one OK button.
 * Named apart from the main window's About box.
 */
class TfmAboutImport : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmAboutImport(QWidget *parent = nullptr);

    QString VersionText() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_version = nullptr;
};
