#pragma once

#include <string>

namespace pq {

class Runtime;

/// Opens `url` in the device's browser. Only an "http://" or "https://" address without
/// blanks or control characters is opened, and never through a shell; anything else is
/// refused with a log line. A headless runtime only logs the address. Returns whether it
/// was handed to the system.
bool OpenWebPage(Runtime& runtime, const std::string& url);

/// The check of `OpenWebPage`: an http or https address made of printable characters only.
bool IsWebAddress(const std::string& url);

}  // namespace pq
