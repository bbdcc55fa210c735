#pragma once

#include <QString>

/// What the stored body of a document template is (DocTemplates.BodyBlobType_LinkNo).
enum class DocTemplateBodyKind { PlainText = 1, Rtf = 2, Html = 3 };

/// The set-up kind of a template's own header/footer rows (ReportHeaderFooter.SetupInd).
inline constexpr int DocTemplateSetupInd = 3;

/// "Plain Text", "RTF" or "HTML"; empty for any other value.
QString DocTemplateBodyKindText(int bodyKind);
