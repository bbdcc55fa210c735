#include "fmzipprogressdlg.h"

#include "util/zipfuncs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QVBoxLayout>

TfmZipProgress::TfmZipProgress(QWidget *parent)
    : QDialog(parent)
    , m_fileName(new QLabel(this))
    , m_gauge(new QProgressBar(this))
{
    m_gauge->setRange(0, 100);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fileName);
    layout->addWidget(m_gauge);
}

void TfmZipProgress::percentDone(int percent)
{
    m_gauge->setValue(percent);
    m_fileName->clear();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfmZipProgress::CompressFile(const QString &fromFile, const QString &toFile)
{
    setWindowTitle(tr("Compressing %1").arg(QFileInfo(fromFile).fileName()));
    m_gauge->setValue(0);
    show();
    const auto closeAfter = qScopeGuard([this] { close(); });
    ::CompressFile(fromFile, toFile, [this](int, int total) { percentDone(total); });
}

void TfmZipProgress::DecompressFile(const QString &baseDir, const QString &zipFile, bool showStatus)
{
    setWindowTitle(tr("Decompressing %1").arg(QStringLiteral("...")));
    m_gauge->setValue(0);
    if (showStatus)
        show();
    const auto closeAfter = qScopeGuard([this] { close(); });
    ::DecompressFile(baseDir, zipFile, [this](int, int total) { percentDone(total); });
}

bool TfmZipProgress::ZipContainsFile(const QString &zipFile, const QString &fileName)
{
    return ::ZipContainsFile(zipFile, fileName);
}
