/*
 * Turns the drawing calls of a report into calls on one document writer, which makes the output
 * file. Initialize creates the writer, sets up its page, names the file and begins the document;
 * Finalize ends the document, or on cancel drops the writer and deletes the file. While there is
 * no writer nothing is drawn, and the page size is worked out from the paper code instead. Lines
 * and rectangles are left out of plain text.
 */
#include "render/documentrenderengine.h"

#include "platform/exception.h"
#include "render/flowdocumentwriters.h"
#include "util/privatetempdir.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <array>

namespace {

QString engineText(const char *text)
{
    return QCoreApplication::translate("DocumentRenderEngine", text);
}

/// The program's private folder of report files; it goes with everything in it when the program ends.
PrivateTempDir &reportFolder()
{
    static PrivateTempDir folder(QStringLiteral("rep"));
    return folder;
}

// With "pdf", "Bill.PDF" stays as it is and "Bill.v2" becomes "Bill.v2.pdf".
QString withExtension(const QString &name, const QString &extension)
{
    return name.endsWith(u'.' + extension, Qt::CaseInsensitive) ? name : name + u'.' + extension;
}

} // namespace

DocumentRenderEngine::~DocumentRenderEngine() = default;

QString DocumentRenderEngine::GenerateFileName(const QString &fileName, ReportOutputFormat format, bool overWrite)
{
    const QString extension = OutputFormatExtension(format);
    if (fileName.isEmpty()) {
        const QString folder = reportFolder().path();
        for (int attempt = 0; attempt < 9; ++attempt) {
            // The 32 random bits are padded with zeros to 8 digits, so 255 gives 000000FF.
            const QString candidate = folder
                + QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')).toUpper()
                + u'.' + extension;
            QFile file(candidate);
            // NewOnly makes the open fail when the file exists, so testing the name and claiming
            // it are one step. The empty file stays behind and holds the name until the writer
            // fills it.
            if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                return candidate;
            }
        }
        throw Exception(engineText("No free name for a report file was found in \"%1\".").arg(folder));
    }
    QString candidate = withExtension(fileName, extension);
    // Here a name is only chosen and no file is made. With `overWrite` the loop ends at once and
    // the first candidate is returned, whether it exists or not.
    for (int number = 2; !overWrite && QFileInfo::exists(candidate); ++number)
        candidate = withExtension(QStringLiteral("%1 (%2)").arg(fileName).arg(number), extension);
    return candidate;
}

QPageSize DocumentRenderEngine::PaperOf(unsigned paperCode)
{
    // The printer paper codes 1 to 41 in their order; 41 (custom) has no size of its own.
    static const std::array<QPageSize::PageSizeId, 41> papers = {
        QPageSize::Letter, QPageSize::Letter, QPageSize::Tabloid, QPageSize::Ledger, QPageSize::Legal,
        QPageSize::Statement, QPageSize::Executive, QPageSize::A3, QPageSize::A4, QPageSize::A4,
        QPageSize::A5, QPageSize::JisB4, QPageSize::JisB5, QPageSize::Folio, QPageSize::Quarto,
        QPageSize::Imperial10x14, QPageSize::Tabloid, QPageSize::Note, QPageSize::Envelope10,
        QPageSize::Envelope11, QPageSize::Envelope12, QPageSize::Envelope14, QPageSize::AnsiC, QPageSize::AnsiD,
        QPageSize::AnsiE, QPageSize::EnvelopeDL, QPageSize::EnvelopeC5, QPageSize::EnvelopeC3,
        QPageSize::EnvelopeC4, QPageSize::EnvelopeC6, QPageSize::EnvelopeC65, QPageSize::EnvelopeB4,
        QPageSize::EnvelopeB5, QPageSize::EnvelopeB6, QPageSize::EnvelopeItalian, QPageSize::EnvelopeMonarch,
        QPageSize::EnvelopePersonal, QPageSize::FanFoldUS, QPageSize::FanFoldGerman, QPageSize::FanFoldGermanLegal,
        QPageSize::Letter};
    // Code 9 reads papers[8], which is A4. Code 0 has to be turned away before the subtraction, as
    // the unsigned value would wrap around.
    if (paperCode >= 1 && paperCode <= papers.size())
        return QPageSize(papers[paperCode - 1]);
    return QPageSize(QPageSize::Letter);
}

QString DocumentRenderEngine::ReportFilename()
{
    // Without a writer and a name the answer is empty. Naming also creates the file, so it happens
    // once for each document.
    if (m_reportFilename.isEmpty() && m_writer)
        m_reportFilename = GenerateFileName(QString(), OutputFormat, true);
    return m_reportFilename;
}

void DocumentRenderEngine::Initialize()
{
    RenderEngine::Initialize();
    if (OutputFormat == ReportOutputFormat::Mailmerge)
        throw Exception(engineText("A mail merge writes no document."));
    // The old name must go before ReportFilename is read below, or the new document would be
    // written over the previous file.
    m_reportFilename.clear();
    m_writer = DocumentWriter::Create(OutputFormat);
    if (isText())
        m_defaultFontName = QStringLiteral("Courier New");
    m_writer->SetPageSize(PaperOf(PaperSize));
    m_writer->SetOrientation(Orientation);
    m_writer->SetMargins(0, 0, 0, 0);
    m_writer->BeginDoc(ReportFilename());
    RestoreDefaultFont();
}

void DocumentRenderEngine::Finalize(bool cancel)
{
    if (!m_writer)
        return;
    if (!cancel) {
        // The writer is kept after EndDoc, so Initialized stays true and page sizes still come
        // from it.
        m_writer->EndDoc();
        return;
    }
    // A cancelled document is never ended: no file of it is left.
    m_writer.reset();
    // The name itself is kept, so ReportFilename still answers it after a cancel.
    QFile::remove(m_reportFilename);
}

void DocumentRenderEngine::SetFont(const ReportFont &font)
{
    RenderEngine::SetFont(font);
    if (m_writer)
        m_writer->SetFont(font);
}

// Without a font the writer's current one is measured. With a font the default font is in force
// afterwards, not the one set before the call, so a caller that needs its own font must set it
// again.
double DocumentRenderEngine::GetLineHeight(const ReportFont *font)
{
    if (isText())
        return TextDocumentWriter::LineHeight;
    if (!m_writer)
        return 0;
    if (!font)
        return m_writer->TextHeight();
    SetFont(*font);
    const double height = m_writer->TextHeight();
    RestoreDefaultFont();
    return height;
}

double DocumentRenderEngine::PageHeight() const
{
    if (m_writer)
        return m_writer->PageHeight();
    const QSizeF size = PaperOf(PaperSize).size(QPageSize::Inch);
    // Landscape swaps the sides: a Letter page, 8.5 by 11 inches, is then 8.5 high.
    return Orientation == QPageLayout::Landscape ? size.width() : size.height();
}

double DocumentRenderEngine::PageWidth() const
{
    if (m_writer)
        return m_writer->PageWidth();
    const QSizeF size = PaperOf(PaperSize).size(QPageSize::Inch);
    return Orientation == QPageLayout::Landscape ? size.height() : size.width();
}

double DocumentRenderEngine::MeasureText(const QString &text)
{
    return m_writer ? m_writer->TextWidth(text) : 0;
}

void DocumentRenderEngine::OutputText(const QString &text, double x)
{
    if (m_writer)
        m_writer->TextOut(x, YPos, text);
}

void DocumentRenderEngine::NewPage()
{
    // At position 0 nothing has been placed yet, so no page is added; the position still moves to
    // the top margin.
    if (YPos > 0 && m_writer)
        m_writer->NewPage();
    YPos = TopMargin;
}

void DocumentRenderEngine::DrawLine(double x, double width, double y)
{
    if (m_writer && !isText())
        m_writer->Line(x, y, x + width, y);
}

void DocumentRenderEngine::DrawRectangle(bool border, bool filled, double x, double y, double width, double height,
                                         const QColor &fillColor)
{
    // A border makes the box 0.02 higher: a height of 0.2 is drawn as 0.22.
    if (m_writer && !isText())
        m_writer->Rectangle(QRectF(x, y, width, height + (border ? 0.02 : 0)), border, filled, fillColor);
    // This runs even where nothing was drawn, so the position does not depend on the format.
    if (border)
        CalcPos(0.01, 0);
}

void DocumentRenderEngine::DrawImage(const QImage &picture, double left, double top, double right, double bottom)
{
    if (m_writer)
        m_writer->DrawImage(QRectF(QPointF(left, top), QPointF(right, bottom)), picture);
}

void DocumentRenderEngine::DrawMetaFile(const QPicture &picture, double left, double top, double right, double bottom)
{
    // Recorded pictures are played into PDF only; the other formats leave them out.
    if (m_writer && OutputFormat == ReportOutputFormat::PDF)
        m_writer->PlayPicture(QRectF(QPointF(left, top), QPointF(right, bottom)), picture);
}
