#pragma once

#include "client/groupnames.h"
#include "util/registeredservice.h"

#include <QString>

class DataSet;
class QWidget;

/**
 * The group entry dialog of the profile editor for the group lists of other
 * features (an inventory's Groups tab, the group-contract import's "Link to a
 * Group"): one active group of a kind, a blank entry refused and, when a
 * dataset of group rows is handed in, a group those rows already hold. The
 * profile windows install it; while none is installed nothing is chosen.
 */
class GroupEntryPrompt : public RegisteredService<GroupEntryPrompt>
{
public:
    struct Request
    {
        QWidget *parent = nullptr;
        GroupNames::Kind kind = GroupNames::Kind::Client;
        /// The group rows the entry must not repeat (the current row excepted when modified); none: no check.
        DataSet *groups = nullptr;
        QString keyField;
        QString valueField;
        bool isNew = true;
        /// The group shown first (the row being modified).
        QString text;
        bool readOnly = false;
        /// What a caller puts on the dialog beyond the plain entry; empty keeps the dialog's own.
        QString objectName;
        QString caption;
        QString question;
        QString cancelCaption;
    };

    struct Answer
    {
        bool accepted = false;
        /// The chosen group, upper case and trimmed.
        QString text;
        /// The text is none of the listed groups.
        bool isNewGroup = false;
    };

    virtual ~GroupEntryPrompt() = default;
    /// Shows the dialog modally over the request's parent.
    virtual Answer AskGroup(const Request &request) = 0;

    /// The installed dialog's answer; not accepted while none is installed.
    static Answer Ask(const Request &request)
    {
        GroupEntryPrompt *prompt = Instance();
        return prompt ? prompt->AskGroup(request) : Answer{};
    }
};
