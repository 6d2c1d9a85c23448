#include "session/UserDialogs.h"

namespace glyphmason::session {

void UserDialogs::fileNotWritten(const std::string& /*path*/, const std::string& /*cause*/) {}

} // namespace glyphmason::session
