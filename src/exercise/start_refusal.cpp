/*
 * Checks a level before it starts: no card parameters refuses it first, then a minimum time of 0
 * or less, whose message adds criteriaPath of the folders.
 */
#include "exercise/start_refusal.h"

#include "exercise/card_parameters.h"
#include "shell/shared_state.h"
#include "shell/start_up.h"

namespace tsubura {

std::optional<QString> startRefusal(const SharedState &state, int level) {
    if (!cardParametersFor(level)) return QStringLiteral("レベル%1の問題はありません。").arg(level);
    if (state.criteriaOf(level).minTime <= 0)
        return QStringLiteral("レベル%1は始められません。最低タイムが 0 秒です。\n%2")
            .arg(level)
            .arg(criteriaPath(state.folders));
    return std::nullopt;
}

}  // namespace tsubura
