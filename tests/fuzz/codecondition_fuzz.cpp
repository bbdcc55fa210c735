// The code conditions stored with views and filters and carried in request
// parameters. Beyond not crashing:
// - a condition that decodes encodes to a text that decodes to the same;
// - an empty text decodes to no condition.
#include "fuzzcheck.h"
#include "util/codecondition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = Fuzz::text(data, size);
    const std::optional<CodeCondition> condition = CodeCondition::decode(text);
    if (text.isEmpty())
        Fuzz::check(condition && condition->isEmpty(), "an empty text is no condition");
    if (!condition)
        return 0;
    (void)condition->text(QStringLiteral("CODE"));
    const QString encoded = condition->encode();
    const std::optional<CodeCondition> again = CodeCondition::decode(encoded);
    Fuzz::check(again && again->op == condition->op && again->codes == condition->codes,
                "a decoded condition encodes to the same condition", encoded);
    return 0;
}
