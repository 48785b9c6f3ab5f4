/*
 * Finds where a person's files go and reads or writes them as lists of lines. Paths come from
 * folder(): an absolute environment variable, or else a folder under $HOME, or under "/" when HOME
 * is unset. state() can first prefer $STATE_DIRECTORY once usestatedirectory() has been called.
 * read() takes a shared flock, while append() and rewrite() take an exclusive one. Each opens the
 * file itself and releases the lock by closing it. A failure prints one line through complain()
 * and comes back as an empty list or false, never as an exception.
 */
#include "userfiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace userfiles {

namespace {

// One flag for the whole process, only ever switched on, so it affects every later state() call.
bool servicestate = false;  // see usestatedirectory()

std::filesystem::path folder(const char* variable, const char* underhome)
{
    const char* set = std::getenv(variable);
    // A relative value counts as unset and falls through to $HOME.
    if (set != nullptr && *set == '/')
        return std::filesystem::path(set) / "ruk";
    const char* home = std::getenv("HOME");
    // With HOME unset, a config path becomes "/.config/ruk/name".
    return std::filesystem::path(home != nullptr ? home : "/") / underhome / "ruk";
}

}  // namespace

void complain(const char* doing, const std::filesystem::path& file, int error)
{
    std::fprintf(stderr, "Cannot %s %s: %s; going on without it.\n", doing, file.c_str(),
                 std::strerror(error));
}

// Reads to end of file, retrying reads interrupted by a signal. It appends to lines without
// clearing them.
bool readlines(int fd, std::vector<std::string>& lines)
{
    std::string all;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // errno is left from the failed read, so the caller's complain() can name it.
            return false;
        }
        all.append(buffer, std::size_t(got));
    }
    std::string_view rest = all;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        lines.emplace_back(rest.substr(0, end));
        // "a\n\nb" gives "a", "" and "b"; a final newline adds no empty line, and an empty file
        // gives none.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return true;
}

bool writeall(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        // A write that puts nothing counts as a failure, so the loop cannot spin forever.
        if (put <= 0)
            return false;
        done += std::size_t(put);
    }
    return true;
}

std::filesystem::path config(const char* name)
{
    return folder("XDG_CONFIG_HOME", ".config") / name;
}

std::filesystem::path state(const char* name)
{
    const char* given = servicestate ? std::getenv("STATE_DIRECTORY") : nullptr;
    if (given != nullptr && *given == '/') {
        const std::string_view all(given);
        // Only the first of several folders is used: "/srv/a:/srv/b" gives "/srv/a/name".
        return std::filesystem::path(all.substr(0, all.find(':'))) / name;
    }
    return folder("XDG_STATE_HOME", ".local/state") / name;
}

void usestatedirectory()
{
    servicestate = true;
}

std::vector<std::string> read(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A file that does not exist yet is simply empty, with nothing printed.
        if (errno != ENOENT)
            complain("read", file, errno);
        return lines;
    }
    // A shared lock keeps this read from overlapping a writer that holds the exclusive lock.
    flock(fd, LOCK_SH);
    if (!readlines(fd, lines)) {
        complain("read", file, errno);
        // Lines read before a failure are dropped, so the caller sees all of the file or none of
        // it.
        lines.clear();
    }
    ::close(fd);
    return lines;
}

bool append(const std::filesystem::path& file, const std::string& line)
{
    std::error_code failed;
    // Errors here are ignored; a folder that could not be made shows up as the open() failure
    // below.
    std::filesystem::create_directories(file.parent_path(), failed);
    // O_APPEND makes each write land at the current end of the file, so lines from programs taking
    // turns on the lock follow one another.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        complain("write", file, errno);
        return false;
    }
    flock(fd, LOCK_EX);
    const bool fine = writeall(fd, line + '\n');
    if (!fine)
        complain("write", file, errno);
    ::close(fd);
    return fine;
}

bool rewrite(const std::filesystem::path& file,
             const std::function<void(std::vector<std::string>&)>& change)
{
    std::error_code failed;
    std::filesystem::create_directories(file.parent_path(), failed);
    // Opened without O_TRUNC, so the old text can be read under the same exclusive lock before it
    // is replaced.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        complain("write", file, errno);
        return false;
    }
    flock(fd, LOCK_EX);
    std::vector<std::string> lines;
    bool fine = readlines(fd, lines);
    if (fine) {
        // change runs only on a complete read; after a read error the file is left as it was.
        change(lines);
        std::string text;
        for (const std::string& line : lines)
            text += line + '\n';
        // Reading left the offset at the end, so it goes back to 0 before truncating and writing
        // the new text.
        fine = lseek(fd, 0, SEEK_SET) == 0 && ftruncate(fd, 0) == 0 && writeall(fd, text);
    }
    if (!fine)
        complain("write", file, errno);
    ::close(fd);
    return fine;
}

}  // namespace userfiles
