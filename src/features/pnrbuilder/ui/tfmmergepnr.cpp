#include "features/pnrbuilder/ui/tfmmergepnr.h"

#include "features/pnrbuilder/client/focalpointsender.h"
#include "features/pnrbuilder/client/iprompt.h"
#include "features/pnrbuilder/client/pnrtextfuncs.h"
#include "features/pnrbuilder/client/teskarterminalsender.h"
#include "features/pnrbuilder/client/terminaldde.h"
#include "features/pnrimport/client/gdsconnectionsettings.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/messagepresenterconfirm.h"
#include "util/ksenvironment.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>

namespace {

QString mergeText(const char *text)
{
    return QCoreApplication::translate("TfmMergePNR", text);
}

/// The terminal senders' plain messages and warnings as the program shows them.
class MergePNRPrompt final : public IPrompt
{
public:
    explicit MergePNRPrompt(QWidget *parent)
        : m_parent(parent)
    {
    }

    void showMessage(const QString &text) override { MessagePresenter::instance().showInformation(m_parent, text); }
    void showWarning(const QString &text) override { MessagePresenter::instance().showError(m_parent, text); }

private:
    QPointer<QWidget> m_parent;
};

const QStringList SystemNames = {QStringLiteral("Amadeus"), QStringLiteral("Apollo"), QStringLiteral("Galileo"),
                                 QStringLiteral("Teskar"), QStringLiteral("Worldspan")};

} // namespace

TfmMergePNR::TfmMergePNR(TKSEnvironment *environment, bool vivaruEdition, QWidget *parent)
    : TfmBasePNR(parent)
    , m_environment(environment)
{
    setObjectName(QStringLiteral("fmMergePNR"));
    const QString stored = environment ? environment->Options().ReadRegistryCRS() : QString();
    if (vivaruEdition)
        SetGdsList({QStringLiteral("Vivaru")}, QStringLiteral("Vivaru"));
    else
        SetGdsList(SystemNames, stored);
}

void TfmMergePNR::done(int result)
{
    wipeClipboard();
    if (m_environment)
        m_environment->Options().WriteRegistryCRS(CurrentCRS());
    TfmBasePNR::done(result);
}

void TfmMergePNR::FinishPreview()
{
    PnrBuilderEngine &engine = Engine();
    const QString gds = engine.Gds();
    QStringList lines = engine.PreviewLines();
    const bool oneTransmission = engine.Settings().oneTransmission == QLatin1String("T");
    if (engine.UseClipboard()) {
        if (gds == QLatin1String("Amadeus")) {
            for (QStringList list : {engine.AmadeusNonPassenger(), engine.AmadeusPassenger()}) {
                PNRTextFuncs::JoinEntryLines(QStringLiteral(";"), list);
                if (!list.isEmpty())
                    lines << list.join(QString());
            }
        } else {
            QString separator;
            if (gds == QLatin1String("Vivaru"))
                separator = QStringLiteral("\u00B6");
            else if (gds == QLatin1String("Apollo") || gds == QLatin1String("Galileo"))
                separator = QStringLiteral("+");
            else if (gds == QLatin1String("Teskar"))
                separator = QStringLiteral("\u00A7");
            else if (gds == QLatin1String("Worldspan"))
                separator = QStringLiteral("#");
            PNRTextFuncs::JoinEntryLines(separator, lines);
        }
    } else if (gds == QLatin1String("Teskar") && oneTransmission) {
        PNRTextFuncs::JoinEntryLinesLimited(QChar(0x00A7), lines, 25);
    } else if ((gds == QLatin1String("Apollo") || gds == QLatin1String("Galileo")) && oneTransmission) {
        lines << engine.ApolloPassenger() << engine.ApolloNonPassenger();
    }
    SetPreviewLines(lines);
}

bool TfmMergePNR::SendToPNR(const QStringList &lines)
{
    QStringList sent = lines;
    try {
        if (m_fullNumber)
            Engine().ApplyFullCardNumbers(sent, m_fullNumber);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
        return false;
    }
    m_sentLines = sent;
    if (Engine().UseClipboard())
        pasteThroughClipboard(sent);
    else
        sendToTerminal(sent);
    SetPNRSent(true);
    return true;
}

bool TfmMergePNR::sendToTerminal(const QStringList &lines)
{
    const QString gds = Engine().Gds();
    MessagePresenterConfirm confirm(this);
    try {
        if (gds == QLatin1String("Apollo") || gds == QLatin1String("Galileo")) {
            MergePNRPrompt prompt(this);
            FocalPointSender sender(TerminalDde::Current(), confirm, prompt);
            sender.setTimeoutSeconds(Engine().Settings().apolloTimeout);
            return sender.Send(QString(), QString(), &lines, 0, nullptr);
        }
        if (gds == QLatin1String("Teskar")) {
            const GdsConnectionSettings connection = GdsConnectionSettings::Read();
            TeskarTerminalSender sender({connection.teskarEmulatorLibrary, connection.teskarAccountCode,
                                         connection.teskarClientKey},
                                        confirm);
            return sender.Send(lines, Engine().Settings().oneTransmission == QLatin1String("T"));
        }
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
        return false;
    }
    // The Amadeus and Worldspan hosts take their entries through the clipboard on this platform.
    pasteThroughClipboard(lines);
    return true;
}

void TfmMergePNR::pasteThroughClipboard(const QStringList &lines)
{
    const QString gds = Engine().Gds();
    const QString ready = mergeText("PNR Information is ready for pasting.");
    QStringList portions;
    QString total;
    if (gds == QLatin1String("Vivaru")) {
        portions = PNRTextFuncs::ClipboardChunks(lines, 600);
    } else if (gds == QLatin1String("Worldspan")) {
        portions = PNRTextFuncs::ClipboardChunks(lines, 1000);
    } else if (gds == QLatin1String("Amadeus")) {
        portions = PNRTextFuncs::AmadeusClipboardGroups(lines);
        total = QStringLiteral("2");
    }
    if (portions.size() <= 1 && total.isEmpty()) {
        putOnClipboard(portions.isEmpty() ? lines.join(QLatin1Char('\n')) : portions.first());
        ShowInfoMessage(ready);
    } else {
        const QString of = total.isEmpty() ? QString::number(portions.size()) : total;
        for (qsizetype i = 0; i < portions.size(); ++i) {
            putOnClipboard(portions.at(i));
            const QString text = QString::number(i + 1) + mergeText(" of ") + of + mergeText(" of the ") + ready;
            if (!MessagePresenter::instance().askOkCancel(this, text))
                break;
        }
    }
    // The entries may hold full card numbers: once pasted they leave the clipboard.
    wipeClipboard();
}

void TfmMergePNR::putOnClipboard(const QString &text)
{
    PNRTextFuncs::CopyTextToClipboard(text);
    const QClipboard *clipboard = QGuiApplication::clipboard();
    m_clipboardText = clipboard ? clipboard->text() : QString();
}

void TfmMergePNR::wipeClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard && !m_clipboardText.isEmpty() && clipboard->text() == m_clipboardText)
        clipboard->clear();
    m_clipboardText.fill(QLatin1Char(' '));
    m_clipboardText.clear();
}
