#include "features/templates/model/doctemplatekinds.h"

#include <QCoreApplication>

QString DocTemplateBodyKindText(int bodyKind)
{
    switch (DocTemplateBodyKind(bodyKind)) {
    case DocTemplateBodyKind::PlainText: return QCoreApplication::translate("DocTemplateBodyKind", "Plain Text");
    case DocTemplateBodyKind::Rtf: return QCoreApplication::translate("DocTemplateBodyKind", "RTF");
    case DocTemplateBodyKind::Html: return QCoreApplication::translate("DocTemplateBodyKind", "HTML");
    }
    return {};
}
