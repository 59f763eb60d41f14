/*
 * Decides which folder the game reads its content from and which one holds the generated content,
 * then hands both to the engine's resource store. The choice itself depends on the inputs it is
 * given and on whether the installed folder exists, while UseContentRoots gathers those inputs
 * from the process and applies the result. Only the installed folder is tested for existence, so a
 * folder named by option or environment is taken as given.
 */
#include "apps/zoopop/content_root.h"

#include <cstdlib>
#include <system_error>

#include "engine/resources/resources.h"

#ifndef ZOOPOP_INSTALLED_CONTENT_FROM_BIN
// The build passes the path from the installed program's folder to the installed content, so a
// package that moves the program (to games/, say) still finds it.
#define ZOOPOP_INSTALLED_CONTENT_FROM_BIN "../share/zoopop/content"
#endif

namespace app {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // A null pointer must not reach std::string; unset and set-but-empty thus look the same to the
    // choice.
    return value ? value : "";
}

bool IsFolder(const std::filesystem::path& path) {
    std::error_code ec;
    // With the error code, a missing or unreadable path gives false instead of throwing.
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

}  // namespace

std::filesystem::path InstalledContentDir(const std::filesystem::path& program) {
    // Works on the text alone, without touching the disk: by default /usr/bin/zoopop gives
    // /usr/bin/../share/zoopop/content, then /usr/share/zoopop/content.
    return (program.parent_path() / ZOOPOP_INSTALLED_CONTENT_FROM_BIN).lexically_normal();
}

std::filesystem::path ProgramFile(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self;
    if (!argv0 || !*argv0) return {};
    // Only a name with a folder in it tells where the program lies; a bare name came from PATH.
    std::filesystem::path given(argv0);
    if (!given.has_parent_path()) return {};
    std::filesystem::path absolute = std::filesystem::absolute(given, ec);
    return ec ? std::filesystem::path() : absolute;
}

ContentRoots ChooseContentRoots(const ContentInputs& in) {
    ContentRoots roots = in.builtIn;
    const std::filesystem::path installed =
        in.program.empty() ? std::filesystem::path() : InstalledContentDir(in.program);
    // Set apart from the root, so --content on an installed program changes the root yet still
    // takes generated content from the installed folder.
    if (IsFolder(installed)) roots.generated = installed;

    if (!in.option.empty()) {
        roots.root = in.option;
        roots.source = ContentSource::Option;
    } else if (!in.environment.empty()) {
        roots.root = in.environment;
        roots.source = ContentSource::Environment;
    } else if (IsFolder(installed)) {
        roots.root = installed;
        roots.source = ContentSource::Installed;
    } else {
        // The root is already the built-in one, copied at the top.
        roots.source = ContentSource::BuiltIn;
    }
    if (!in.generatedEnvironment.empty()) roots.generated = in.generatedEnvironment;
    return roots;
}

ContentRoots UseContentRoots(const std::string& option, const char* argv0) {
    ContentInputs in;
    in.option = option;
    in.environment = Environment("ZOOPOP_CONTENT");
    in.generatedEnvironment = Environment("ZOOPOP_GENERATED_CONTENT");
    in.program = ProgramFile(argv0);
    // Read before the setters below replace them.
    in.builtIn.root = engine::Resources::root();
    in.builtIn.generated = engine::Resources::generatedRoot();
    ContentRoots roots = ChooseContentRoots(in);
    engine::Resources::SetRoot(roots.root);
    engine::Resources::SetGeneratedRoot(roots.generated);
    return roots;
}

const char* ToString(ContentSource source) {
    switch (source) {
        case ContentSource::Option:
            return "option";
        case ContentSource::Environment:
            return "environment";
        case ContentSource::Installed:
            return "installed";
        case ContentSource::BuiltIn:
            return "built-in";
    }
    return "built-in";
}

}  // namespace app
