#pragma once
// How the desktop stand-ins answer, chosen on the command line so every path of the game's SDK
// handling can be played through by hand: `--login=ok|fail|hang`, `--ads=ok|instant|fail|none`.

#include <optional>
#include <string_view>

namespace platform {

enum class LoginMode { Ok, Fail, Hang };
enum class AdMode { Ok, Instant, Fail, None };

// Accepts the lowercase names above; nothing for any other text.
std::optional<LoginMode> ParseLoginMode(std::string_view text);
std::optional<AdMode> ParseAdMode(std::string_view text);
std::string_view LoginModeName(LoginMode mode);
std::string_view AdModeName(AdMode mode);

}  // namespace platform
