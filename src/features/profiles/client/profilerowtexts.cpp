/*
 * Gives result columns display texts that depend on a second column of the same row. Each
 * installer looks its columns up once and leaves a handler on the field; the handler reads the
 * other column whenever a text is asked for, so that column must live as long as the handler.
 */
#include "features/profiles/client/profilerowtexts.h"

#include "features/query/client/tdmmanagerclient.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "util/simpleongettextevents.h"
#include "util/stringfuncs.h"

#include <optional>

namespace ProfileRowTexts {

void InstallTypeText(DataSet &dataset, const QString &fieldName)
{
    Field *field = dataset.findField(fieldName);
    if (!field)
        return;
    // May be absent; the handler then passes nullopt, which keeps a missing column apart from an
    // empty value.
    const Field *serviceProviderOnly = dataset.findField(QStringLiteral("SERVICEPROVIDERONLY"));
    field->setOnGetText([serviceProviderOnly](const Field &sender, QString &text, bool) {
        text = TSimpleOnGetTextEvents::ProfTypeGetText(
            sender.asString(),
            serviceProviderOnly ? std::optional<QString>(serviceProviderOnly->asString()) : std::nullopt);
    });
}

void InstallPrimaryAgentText(DataSet &dataset, const QString &fieldName)
{
    Field *field = dataset.findField(fieldName);
    if (!field)
        return;
    const Field *name = dataset.findField(QStringLiteral("PRIMAGT1_NAMEUPPER"));
    field->setOnGetText([name](const Field &sender, QString &text, bool) {
        // Without the name column the text is empty too, instead of the field's raw value.
        text = TdmManagerClient::IsEmptyValue(sender) || !name ? QString() : StringFuncs::ProperCase(name->asString());
    });
}

} // namespace ProfileRowTexts
