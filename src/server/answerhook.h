#pragma once

#include <functional>

class TdmBaseDataSnap;

/**
 * A hook that dataset and query modules run after they have their rows and
 * before they answer. Only tests install it: to hold an answer while they
 * cancel it, or to see a slow call from the caller's side. The programs never
 * install one, so no request can make a module wait.
 */
using BeforeAnswerHook = std::function<void(TdmBaseDataSnap &module)>;

/// Installs `hook` for every module of the process; an empty hook removes it.
void SetBeforeAnswerHook(BeforeAnswerHook hook);

/// Runs the installed hook, if any, for `module`.
void RunBeforeAnswerHook(TdmBaseDataSnap &module);
