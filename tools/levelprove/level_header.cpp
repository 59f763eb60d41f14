/*
 * Finds the LIMIT and STARS lines in a level's text, builds a copy of the text with them replaced,
 * and loads and stores whole files. ReadHeader and RewriteHeader cut the text with the same
 * helpers, so they agree on what begins a keyword line and both work from the last ones. The
 * helpers return views into the caller's text, which must outlive them, while RewriteHeader copies
 * into a new string. The two file functions know nothing of the format, so a caller reads,
 * rewrites and stores in separate steps.
 */
#include "tools/levelprove/level_header.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "game/levels/level_text.h"

namespace levelprove {
namespace {

using game::LevelText;

constexpr std::string_view kLimit = "LIMIT";
constexpr std::string_view kStars = "STARS";
constexpr std::string_view kSize = "SIZE";
/// The game reads past a UTF-8 byte order mark; so does this, and a rewrite keeps it.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutMark(std::string_view text) {
    return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

// A line shorter than the keyword compares unequal, because substr clamps its length. The test is
// for a prefix, so nothing has to separate the keyword from what follows.
bool Begins(std::string_view line, std::string_view keyword) {
    return line.substr(0, keyword.size()) == keyword;
}

/// The numbers of a keyword line, none when a piece is not one.
std::optional<std::vector<int64_t>> Pieces(std::string_view line, std::string_view keyword) {
    std::string rest = LevelText::RemoveAll(line, keyword);
    std::vector<int64_t> numbers;
    for (std::string_view piece : LevelText::Split(LevelText::Trim(rest), "/")) {
        auto n = LevelText::ParseInt(piece);
        // One unreadable piece voids the whole line, so a caller does not see a half-read list.
        if (!n) return std::nullopt;
        numbers.push_back(*n);
    }
    return numbers;
}

/// The file's lines, each with its own ending ("\n", "\r\n" or none for the last).
std::vector<std::string_view> Lines(std::string_view text) {
    // The views joined together give back the text byte for byte, which RewriteHeader relies on to
    // keep untouched lines. "a\r\nb" yields "a\r\n" and "b", and a final newline adds no empty
    // line after it.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        size_t take = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(0, take));
        text.remove_prefix(take);
    }
    return lines;
}

std::string_view Body(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

std::string_view Ending(std::string_view line) {
    // Body is a prefix of the line, so its size is the offset where the ending starts; the result
    // is empty for a last line without a newline.
    return line.substr(Body(line).size());
}

}  // namespace

std::string LevelHeader::LimitText() const {
    if (!hasLimit) return "none (" + std::to_string(limit) + ")";
    return std::to_string(limitType) + "/" + std::to_string(limit);
}

std::string LevelHeader::StarsText() const {
    if (!hasStars) return "none";
    return std::to_string(stars[0]) + "/" + std::to_string(stars[1]) + "/" +
           std::to_string(stars[2]);
}

LevelHeader ReadHeader(std::string_view text) {
    LevelHeader header;
    for (std::string_view line : Lines(WithoutMark(text))) {
        line = Body(line);
        if (Begins(line, kLimit)) {
            auto n = Pieces(line, kLimit);
            // A line with too few numbers is passed over, so values from an earlier good line
            // stay; numbers beyond those needed are ignored.
            if (!n || n->size() < 2) continue;
            header.limitType = static_cast<int32_t>((*n)[0]);
            // As the game stores it: a negative amount is no moves at all.
            header.limit = static_cast<int32_t>(std::max<int64_t>((*n)[1], 0));
            header.hasLimit = true;
        } else if (Begins(line, kStars)) {
            auto n = Pieces(line, kStars);
            if (!n || n->size() < 3) continue;
            header.stars = {(*n)[0], (*n)[1], (*n)[2]};
            header.hasStars = true;
        }
    }
    return header;
}

std::string RewriteHeader(std::string_view text, int32_t limitType, int32_t limit,
                          const std::array<int64_t, 3>& stars) {
    // Without the mark a keyword on the first line can match; the mark itself goes back in front
    // of the output below.
    const std::string_view body = WithoutMark(text);
    std::vector<std::string_view> lines = Lines(body);
    const std::string limitLine =
        std::string(kLimit) + " " + std::to_string(limitType) + "/" + std::to_string(limit);
    const std::string starsLine = std::string(kStars) + " " + std::to_string(stars[0]) + "/" +
                                  std::to_string(stars[1]) + "/" + std::to_string(stars[2]);
    // An index of -1 means there is no such line. LIMIT and STARS track the last match, SIZE the
    // first.
    int lastLimit = -1, lastStars = -1, size = -1;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        std::string_view body = Body(lines[i]);
        if (Begins(body, kLimit)) lastLimit = i;
        if (Begins(body, kStars)) lastStars = i;
        if (Begins(body, kSize) && size < 0) size = i;
    }
    // New lines take the ending the file already uses.
    std::string_view ending = lines.empty() ? "\n" : Ending(lines.front());
    if (ending.empty()) ending = "\n";

    // The difference in size is the length of the mark, 3 bytes or 0.
    std::string out(text.substr(0, text.size() - body.size()));
    auto put = [&](std::string_view body, std::string_view end) {
        out.append(body);
        out.append(end);
    };
    // With no SIZE line to follow, missing lines go to the top, LIMIT before STARS.
    if (size < 0) {
        if (lastLimit < 0) put(limitLine, ending);
        if (lastStars < 0) put(starsLine, ending);
    }
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        // A replaced line takes over the ending of the line it replaces, so a last line without a
        // newline stays without one.
        std::string_view end = Ending(lines[i]);
        if (i == lastLimit)
            put(limitLine, end);
        else if (i == lastStars)
            put(starsLine, end);
        else
            out.append(lines[i]);
        // For a text of just "SIZE 9" with no newline, this gives "SIZE 9", an added "\n", then
        // the LIMIT and STARS lines, each ended by "\n".
        if (i == size) {
            // The SIZE line may have been the file's last, without an ending.
            if ((lastLimit < 0 || lastStars < 0) && end.empty()) out.append(ending);
            if (lastLimit < 0) put(limitLine, ending);
            if (lastStars < 0) put(starsLine, ending);
        }
    }
    return out;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text,
                         std::string& error) {
    // The temporary file sits in the target's own folder because rename cannot move a file across
    // file systems. mkstemp fills in the X's in place, so afterwards `temp` holds the real name.
    std::string temp = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        error = "cannot make a temporary file beside " + file.string() + ": " + strerror(errno);
        return false;
    }
    // For failures while `fd` is still open. The message is built first because close and unlink
    // may change errno.
    auto fail = [&](const std::string& what) {
        error = what + " " + temp + ": " + strerror(errno);
        close(fd);
        unlink(temp.c_str());
        return false;
    };
    // The new file keeps the old one's permissions (mkstemp makes it private).
    struct stat old {};
    // When there is no old file, stat fails and the new one keeps mkstemp's private mode. The mask
    // drops the file type bits from st_mode.
    if (stat(file.c_str(), &old) == 0 && fchmod(fd, old.st_mode & 07777) != 0)
        return fail("cannot set the permissions of");
    size_t done = 0;
    while (done < text.size()) {
        // write may take fewer bytes than asked, so `done` tracks the progress, and a call
        // interrupted by a signal is repeated.
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("cannot write");
        done += static_cast<size_t>(n);
    }
    // The data is flushed before the rename, so that the file's name does not come to stand for
    // contents that have not reached the disk.
    if (fsync(fd) != 0) return fail("cannot flush");
    // This does not go through `fail`, which would close the descriptor a second time.
    if (close(fd) != 0) {
        error = "cannot close " + temp + ": " + strerror(errno);
        unlink(temp.c_str());
        return false;
    }
    if (rename(temp.c_str(), file.c_str()) != 0) {
        error = "cannot replace " + file.string() + ": " + strerror(errno);
        unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace levelprove
