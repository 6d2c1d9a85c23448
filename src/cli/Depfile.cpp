/*
 * Turns lists of targets and prerequisites into the text of one Make rule, escaping each path on
 * its own.
 */
#include "cli/Depfile.h"

namespace glyphmason::cli {

std::string depfilePath(const std::string& path) {
    std::string text;
    std::size_t backslashes = 0;
    for (const char c : path) {
        if (c == ' ' || c == '\t' || c == '#') {
            // Each backslash before it doubled, then one more for the character itself.
            text.append(backslashes, '\\');
            // For a path with one backslash before a space, the backslash already copied, one
            // appended and this one make three before the space.
            text += '\\';
        } else if (c == '$') {
            text += '$';
        }
        // Only an unbroken run counts, so any other character resets it.
        backslashes = c == '\\' ? backslashes + 1 : 0;
        text += c;
    }
    return text;
}

std::string depfileText(const std::vector<std::string>& targets,
                        const std::vector<std::string>& prerequisites) {
    std::string text;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        text += (i > 0 ? " \\\n  " : "") + depfilePath(targets[i]);
    }
    text += ':';
    for (const std::string& prerequisite : prerequisites) {
        text += " \\\n  " + depfilePath(prerequisite);
    }
    return text + '\n';
}

} // namespace glyphmason::cli
