#pragma once
// The espeak-ng program as a process of its own: its eSpeak NG is not the
// runtime's singleton, so it answers while the runtime's engine thread is
// busy speaking. Private to the runtime.

#include <chrono>
#include <optional>
#include <string>

namespace tovrin::speech::detail {

// `espeak-ng -q --ipa -v en-us -- TEXT`: its clauses joined by one space;
// nothing (with the reason in `error`) when the program is missing, fails
// or has not finished within `timeout` (it is then killed).
std::optional<std::string> EspeakProgramIpa(const std::string& text, std::chrono::milliseconds timeout,
                                            std::string* error);

}  // namespace tovrin::speech::detail
