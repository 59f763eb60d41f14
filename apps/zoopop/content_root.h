#pragma once

#include <filesystem>
#include <string>

namespace app {

/// Where the content root came from, in the order it is looked for.
enum class ContentSource { Option, Environment, Installed, BuiltIn };

/// The folders the resource store reads: the content and the content made at build time (the
/// synthesised sounds).
struct ContentRoots {
    std::filesystem::path root;
    std::filesystem::path generated;
    ContentSource source = ContentSource::BuiltIn;
};

/// What the choice is made from; kept apart from the process so that it can be tested.
struct ContentInputs {
    std::string option;                ///< --content, empty when not given
    std::string environment;           ///< ZOOPOP_CONTENT, empty when unset
    std::string generatedEnvironment;  ///< ZOOPOP_GENERATED_CONTENT, empty when unset
    std::filesystem::path program;     ///< the program's own file
    ContentRoots builtIn;              ///< the folders compiled in (the source and build trees)
};

/// The content folder of an installed program: beside it under share/zoopop/content
/// ("<prefix>/bin/zoopop" reads "<prefix>/share/zoopop/content").
std::filesystem::path InstalledContentDir(const std::filesystem::path& program);

/// The running program's file, symbolic links resolved (/proc/self/exe); `argv0` made absolute
/// when that cannot be read.
std::filesystem::path ProgramFile(const char* argv0);

/// Picks the roots: --content, then ZOOPOP_CONTENT, then the installed layout when it exists
/// beside the program, then the compiled-in folders. An installed program reads its generated
/// content from the installed folder, not from the build tree it was made in;
/// ZOOPOP_GENERATED_CONTENT overrides that in every case.
ContentRoots ChooseContentRoots(const ContentInputs& inputs);

/// Chooses the roots for this process (its environment and its own file) and hands them to the
/// resource store. `option` is the --content value, empty when not given.
ContentRoots UseContentRoots(const std::string& option, const char* argv0);

/// A name for log lines and tests: "option", "environment", "installed", "built-in".
const char* ToString(ContentSource source);

}  // namespace app
