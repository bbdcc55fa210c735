#pragma once

#include "util/registeredservice.h"

#include <QString>

#include <optional>
#include <utility>

class QWidget;

/**
 * The client survey as other features use it: the category choice of a survey run and one
 * profile's survey rendered to a PDF file (the merge-to-e-mail form attaches it). The reports
 * feature installs it; until it does, the merge form offers no "Client Survey".
 */
class ClientSurveyDocuments : public RegisteredService<ClientSurveyDocuments>
{
public:
    /// The categories chosen (numbers joined by ",") and whether every code of them prints.
    using Choice = std::pair<QString, bool>;

    virtual ~ClientSurveyDocuments() = default;
    /// The "Client Survey Marketing" dialog for a run; nothing is stored; nullopt when it was closed without OK.
    virtual std::optional<Choice> ChooseCategories(QWidget *parent) = 0;
    /// The survey of profile `profileNo` alone with `choice`, saved as `folder` + "ClientSurvey.pdf"; answers that path.
    virtual QString BuildClientSurveyPdf(qint64 profileNo, const Choice &choice, const QString &folder) = 0;
};
