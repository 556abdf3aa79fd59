/*
 * Converts the login and ad modes to and from their command-line words. Matching is exact, and the
 * words must stay the same in both directions so that a logged mode can be typed back as an
 * option.
 */
#include "platform/services/service_modes.h"

namespace platform {

std::optional<LoginMode> ParseLoginMode(std::string_view text) {
    if (text == "ok") return LoginMode::Ok;
    if (text == "fail") return LoginMode::Fail;
    if (text == "hang") return LoginMode::Hang;
    return std::nullopt;
}

std::optional<AdMode> ParseAdMode(std::string_view text) {
    if (text == "ok") return AdMode::Ok;
    if (text == "instant") return AdMode::Instant;
    if (text == "fail") return AdMode::Fail;
    if (text == "none") return AdMode::None;
    return std::nullopt;
}

std::string_view LoginModeName(LoginMode mode) {
    switch (mode) {
        case LoginMode::Ok:
            return "ok";
        case LoginMode::Fail:
            return "fail";
        case LoginMode::Hang:
            return "hang";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast. With no default
    // case, compilers can warn when a new mode is left out.
    return "?";
}

std::string_view AdModeName(AdMode mode) {
    switch (mode) {
        case AdMode::Ok:
            return "ok";
        case AdMode::Instant:
            return "instant";
        case AdMode::Fail:
            return "fail";
        case AdMode::None:
            return "none";
    }
    return "?";
}

}  // namespace platform
