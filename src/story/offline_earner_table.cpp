/*
 * Turns the table text into a plan: the entries fit to be placed, plus a line of explanation for
 * each refusal. A text that fails to parse ends the work with that single problem. Otherwise each
 * entry is checked by itself first and then against those already accepted, so one bad entry does
 * not cost the others their place.
 */
#include "story/offline_earner_table.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

namespace kaltor {

namespace {

bool FinitePoint(const Vec3Record& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

OfflineEarnerPlan PlanOfflineEarners(std::string_view text, std::string_view fileName) {
    OfflineEarnerPlan plan;
    platform::Parsed<OfflineEarnerTable> parsed = platform::ParseRecord<OfflineEarnerTable>(text, fileName);
    if (!parsed.ok()) {
        plan.problems.push_back(fmt::format(
            "The offline earner table does not parse ({}), so no offline-earning character stands in "
            "the world; mend content/{}.json",
            parsed.error, fileName));
        return plan;
    }
    for (size_t i = 0; i < parsed.value.earners.size(); ++i) {
        OfflineEarnerEntry& e = parsed.value.earners[i];
        const bool knownType = e.mtype == OfflieType::coin || e.mtype == OfflieType::exp;
        // The default bossID of 0 fails here, as does an mtype number outside the two kinds.
        if (e.templatePath.empty() || e.bossID <= 0 || !knownType || !FinitePoint(e.position)) {
            plan.problems.push_back(fmt::format(
                "Offline earner {} of content/{}.json needs a template, a boss drop id above 0, an "
                "mtype of 0 (coin) or 1 (exp) and a finite position; it is left out",
                i, fileName));
            continue;
        }
        // Only accepted entries hold a pair: if a coin entry for boss 7 was refused for lacking a
        // template, a later complete one is kept.
        const bool taken = std::any_of(
            plan.earners.begin(), plan.earners.end(),
            [&](const OfflineEarnerEntry& o) { return o.mtype == e.mtype && o.bossID == e.bossID; });
        if (taken) {
            plan.problems.push_back(fmt::format(
                "Offline earner {} of content/{}.json is a second {} character for boss {}; the two "
                "would share their saved earnings, so it is left out. Give it another boss",
                i, fileName, OfflineKindName(e.mtype), e.bossID));
            continue;
        }
        plan.earners.push_back(std::move(e));
    }
    return plan;
}

}  // namespace kaltor
