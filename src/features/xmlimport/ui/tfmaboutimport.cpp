/*
 * Builds the text of a program version and shows it in the import's About box. The constructor
 * lays out fixed facts about formats and databases but leaves the version label empty; showEvent
 * fills it from the running program's file version just before the box appears.
 */
#include "features/xmlimport/ui/tfmaboutimport.h"

#include "ui/formbuilder.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

/// The date the import's document format and database versions were last revised.
const QString FormatDate = QStringLiteral("10/3/2006");

// Pads with a zero on the left: 7 becomes "07", 12 stays "12" and 115 stays "115", since the width
// is only a minimum.
QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QChar(u'0'));
}

} // namespace

QString GetVersionText(const FileVersionParts &version)
{
    const QString majorMinor = QString::number(version.major) + u'.' + twoDigits(version.minor);
    // A build number above zero selects the long form, which shows the release unchanged; only the
    // short form below subtracts one.
    if (version.build > 0)
        return majorMinor + QStringLiteral(" Release ") + twoDigits(version.release) + QStringLiteral(" (Build ")
               + twoDigits(version.build) + u')';
    return majorMinor + QStringLiteral(" Release ") + twoDigits(version.release - 1);
}

QString GetVersionText()
{
    return GetVersionText(GetFileVersionParts(GetModuleFileNameNoPrefix()));
}

TfmAboutImport::TfmAboutImport(QWidget *parent) : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmAboutImport"));
    setWindowTitle(tr("About ") + QCoreApplication::applicationName());
    auto *name = new QLabel(tr("XML to VELOR Database"), this);
    name->setObjectName(QStringLiteral("lblProductName"));
    QFont bigger = name->font();
    bigger.setBold(true);
    bigger.setPointSizeF(bigger.pointSizeF() * 1.4);
    name->setFont(bigger);
    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    auto *format = Named(new QLabel(QStringLiteral("0.10 or higher"), this), "lblFormat");
    auto *minimum = Named(new QLabel(QStringLiteral("KSP 115, VQZ 115"), this), "lblMinimumVersion");
    auto *basedOn = Named(new QLabel(QStringLiteral("KSP 2.07.00, VQZ 2.00.00"), this), "lblBasedOn");
    auto *ok = NamedButton(this, "btnOK", tr("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *facts = new QFormLayout;
    facts->addRow(tr("VELORDATA format supported:"), format);
    facts->addRow(tr("Based on database version:"), basedOn);
    facts->addRow(tr("Minimum version supported:"), minimum);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(m_version);
    layout->addLayout(facts);
    layout->addLayout(ButtonRow({ok}));
    // Keeps the dialog at its layout's preferred size, so it follows the version text set later
    // and the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Empty until the box has been shown once, because showEvent sets the text.
QString TfmAboutImport::VersionText() const
{
    return m_version->text();
}

void TfmAboutImport::showEvent(QShowEvent *event)
{
    // Set before the base class handles the event, so the label is complete when that runs.
    m_version->setText(tr("Version ") + GetVersionText() + QStringLiteral(", ") + FormatDate);
    TfmKSBase::showEvent(event);
}
